// The first-person weapon: the models each weapon is built from, the flares and their prediction,
// drawing over the view (projection, placement, light, opacity), the sway, the weapon positions by field
// of view, the minigun's smoke, and the default and idle animations with the catalogue's lengths.
#include "WeaponsHarness.h"
#include <Vorlund/Player/PlayerConsole.h>
#include <cmath>
#include <ostream>

namespace {

// Puts the first-person weapon through its paces and compares what it leaves behind with
// written-out values. SetUp joins an armed player; a test then takes up a weapon with Hold, sets
// fields of the player, the weapons entity m_ppw or the timer by hand, and calls one of m_ppw's
// methods. Drawing goes through Render, which hands back the calls the recorder took down, and
// Models narrows these to the drawn models. Other tests read the model objects, sound channels or
// placements directly. The parameterized classes further down derive from this one, so each table
// row starts from the same armed player.
class WeaponsModelTest : public WeaponsTest {
protected:
  CDrawPort m_dp{640, 480};
  void SetUp() override {
    WeaponsTest::SetUp();
    JoinArmed();
    // At a factor of 1 an interpolated value is simply that of the current tick. Tests about
    // values between two ticks set their own factor, such as 0.5 for the sway or 0.25 for the
    // barrels.
    _pTimer->tm_fLerpFactor = 1.0f;
  }
  // The name is turned into a std::string so that EXPECT_EQ compares the text; two plain character
  // pointers would be compared by address.
  static std::string Name(const CModelObject &mo) { return mo.GetName().c_str(); }
  static std::string Name(const CTextureObject &to) { return to.GetName().c_str(); }
  // Gives the model hung on an attachment, or null when the model has none of that index. Nested
  // uses such as At(*At(mo, 1), 0) reach a part of a part; they dereference the inner result at
  // once, so the outer part has to exist.
  static CModelObject *At(CModelObject &mo, INDEX iAttachment) {
    CAttachmentModelObject *pamo = mo.GetAttachmentModel(iAttachment);
    return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
  }
  // Draws the weapon in a 90-degree view; the draws recorded by it.
  std::vector<CRecordedCall> Render(BOOL bRender = TRUE, COLOR colLight = 0xFFFFFFFF, COLOR colAmbient = 0x404040FF) {
    CPerspectiveProjection3D pr;
    pr.FOVL() = 90.0f;
    // Emptied before the call, so the returned list holds the draws of this one rendering and none
    // from an earlier one in the same test.
    _pRecorder->rec_acDraws.clear();
    m_ppw->RenderWeaponModel(pr, &m_dp, FLOAT3D(0, -1, 0), colLight, colAmbient, bRender, 0);
    // The weapon is drawn with a field of view of its own, yet the caller's projection must come
    // back unchanged. An EXPECT is needed here, as googletest's ASSERT macros do not compile in a
    // function that returns a value.
    EXPECT_EQ(pr.FOVL(), 90.0f) << "the given projection's field of view is put back";
    return _pRecorder->rec_acDraws;
  }
  // Keeps the order of drawing, so index 0 is the model drawn first. Attachments do not appear as
  // entries of their own: the colt has three parts and still gives one entry, the pair of colts
  // two.
  static std::vector<CRecordedCall> Models(const std::vector<CRecordedCall> &ac) {
    std::vector<CRecordedCall> apc;
    for (const CRecordedCall &c : ac) {
      if (c.strCall == CTString("RenderModel")) apc.push_back(c);
    }
    return apc;
  }
};

// ---- the models of each weapon

struct PartCase {
  // The attachment's index on the weapon's model, not the place in the list. The single shotgun
  // lists its parts as 1, 0, 2, and each is looked up by this number.
  INDEX iAttachment;
  const char *strModel, *strTexture, *strReflection, *strSpecular;
};
struct ModelCase {
  const char *strName;
  // Googletest calls this when it prints a parameter, so a failing row is reported by its weapon's
  // name and not as a dump of bytes.
  friend void PrintTo(const ModelCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iWeapon;
  const char *strModel, *strTexture;
  std::vector<PartCase> aParts;
  // Index of the part that carries the flare; the flare itself is attachment 0 of that part. It
  // must be one of the indices in aParts, because the test dereferences that part after checking
  // only the listed ones.
  INDEX iFlarePart;  // -1: none
};
// The fixture is already a googletest class, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second test base.
class WeaponModelTest : public WeaponsModelTest, public ::testing::WithParamInterface<ModelCase> {};

const char *const LM = "Models\\ReflectionTextures\\LightMetal01.tex";
const char *const MED = "Models\\SpecularTextures\\Medium.tex";
const char *const LBM = "Models\\ReflectionTextures\\LightBlueMetal01.tex";

TEST_P(WeaponModelTest, IsBuiltFromItsPartsWithTheirTextures) {
  const ModelCase &c = GetParam();
  Hold(c.iWeapon);
  CModelObject &mo = m_ppw->m_moWeapon;
  EXPECT_EQ(Name(mo), c.strModel);
  EXPECT_EQ(Name(mo.mo_toTexture), c.strTexture);
  EXPECT_EQ(Name(mo.mo_toReflection), "");
  // The loop below looks only at the parts listed, so this count is what catches an extra part.
  // The flare is not counted, since it hangs on a part and not on the weapon itself.
  EXPECT_EQ(mo.mo_lhAttachments.size(), c.aParts.size());
  for (const PartCase &p : c.aParts) {
    CModelObject *pmo = At(mo, p.iAttachment);
    // Leaves the test at the first missing part, because the lines after it dereference the
    // pointer. The streamed index tells which attachment was absent.
    ASSERT_NE(pmo, nullptr) << p.iAttachment;
    EXPECT_EQ(Name(*pmo), p.strModel);
    EXPECT_EQ(Name(pmo->mo_toTexture), p.strTexture);
    EXPECT_EQ(Name(pmo->mo_toReflection), p.strReflection) << p.strModel;
    EXPECT_EQ(Name(pmo->mo_toSpecular), p.strSpecular) << p.strModel;
    EXPECT_EQ(Name(pmo->mo_toBump), "");
  }
  if (c.iFlarePart >= 0) {
    // Two steps down: the part first, then its attachment 0. For the colt that is ColtMain.mdl at
    // 0 and the flare on it. A row with -1 skips the check, so it does not prove that there is no
    // flare.
    CModelObject *pmoFlare = At(*At(mo, c.iFlarePart), 0);
    ASSERT_NE(pmoFlare, nullptr);
    EXPECT_EQ(Name(*pmoFlare), "Models\\Effects\\Weapons\\Flare01\\Flare.mdl");
    EXPECT_EQ(Name(pmoFlare->mo_toTexture), "Models\\Effects\\Weapons\\Flare01\\Flare.tex");
  }
}

// Each row becomes a test of its own, and the lambda at the end supplies its suffix, as in the one
// ending in /Colt. Googletest wants these names unique and made of letters, digits and
// underscores. Identical models still need one entry per attachment: the rocket launcher lists
// Rocket.mdl at 2, 3 and 4, the laser its barrel at 1 to 4.
INSTANTIATE_TEST_SUITE_P(
    Weapons, WeaponModelTest,
    ::testing::Values(
        ModelCase{.strName = "Knife", .iWeapon = WEAPON_KNIFE, .strModel = "Models\\Weapons\\Knife\\Knife.mdl",
                  .strTexture = "Models\\Weapons\\Hand.tex",
                  .aParts = {{.iAttachment = 0, .strModel = "Models\\Weapons\\Knife\\KnifeItem.mdl",
                              .strTexture = "Models\\Weapons\\Knife\\KnifeItem.tex",
                              .strReflection = "Models\\ReflectionTextures\\BWRiples02.tex",
                              .strSpecular = "Models\\SpecularTextures\\Weak.tex"}}, .iFlarePart = -1},
        ModelCase{.strName = "Colt", .iWeapon = WEAPON_COLT, .strModel = "Models\\Weapons\\Colt\\Colt.mdl",
                  .strTexture = "Models\\Weapons\\Hand.tex",
                  .aParts = {{.iAttachment = 0, .strModel = "Models\\Weapons\\Colt\\ColtMain.mdl",
                              .strTexture = "Models\\Weapons\\Colt\\ColtMain.tex", .strReflection = LBM,
                              .strSpecular = MED},
                             {.iAttachment = 1, .strModel = "Models\\Weapons\\Colt\\ColtBullets.mdl",
                              .strTexture = "Models\\Weapons\\Colt\\ColtBullets.tex", .strReflection = LBM,
                              .strSpecular = MED},
                             {.iAttachment = 2, .strModel = "Models\\Weapons\\Colt\\ColtCock.mdl",
                              .strTexture = "Models\\Weapons\\Colt\\ColtCock.tex", .strReflection = LBM,
                              .strSpecular = MED}}, .iFlarePart = 0},
        ModelCase{.strName = "SingleShotgun", .iWeapon = WEAPON_SINGLESHOTGUN,
                  .strModel = "Models\\Weapons\\SingleShotgun\\SingleShotgun.mdl",
                  .strTexture = "Models\\Weapons\\Hand.tex",
                  .aParts = {{.iAttachment = 1, .strModel = "Models\\Weapons\\SingleShotgun\\Barrels.mdl",
                              .strTexture = "Models\\Weapons\\SingleShotgun\\Barrels.tex",
                              .strReflection = "Models\\ReflectionTextures\\DarkMetal.tex",
                              .strSpecular = "Models\\SpecularTextures\\Weak.tex"},
                             {.iAttachment = 0, .strModel = "Models\\Weapons\\SingleShotgun\\Handle.mdl",
                              .strTexture = "Models\\Weapons\\SingleShotgun\\Handle.tex",
                              .strReflection = "Models\\ReflectionTextures\\DarkMetal.tex", .strSpecular = MED},
                             {.iAttachment = 2, .strModel = "Models\\Weapons\\SingleShotgun\\Slider.mdl",
                              .strTexture = "Models\\Weapons\\SingleShotgun\\Barrels.tex",
                              .strReflection = "Models\\ReflectionTextures\\DarkMetal.tex", .strSpecular = MED}},
                  .iFlarePart = 1},
        ModelCase{.strName = "DoubleShotgun", .iWeapon = WEAPON_DOUBLESHOTGUN,
                  .strModel = "Models\\Weapons\\DoubleShotgun\\DoubleShotgun.mdl",
                  .strTexture = "Models\\Weapons\\Hand.tex",
                  .aParts = {{.iAttachment = 1, .strModel = "Models\\Weapons\\DoubleShotgun\\Dshotgunbarrels.mdl",
                              .strTexture = "Models\\Weapons\\DoubleShotgun\\Barrels.tex",
                              .strReflection = "Models\\ReflectionTextures\\BWRiples01.tex", .strSpecular = MED},
                             {.iAttachment = 0, .strModel = "Models\\Weapons\\DoubleShotgun\\Dshotgunhandle.mdl",
                              .strTexture = "Models\\Weapons\\DoubleShotgun\\Handle.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 2, .strModel = "Models\\Weapons\\DoubleShotgun\\Switch.mdl",
                              .strTexture = "Models\\Weapons\\DoubleShotgun\\Switch.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 3, .strModel = "Models\\Weapons\\DoubleShotgun\\Ammo.mdl",
                              .strTexture = "Models\\Weapons\\DoubleShotgun\\Ammo.tex", .strReflection = "",
                              .strSpecular = ""}}, .iFlarePart = 1},
        ModelCase{.strName = "Tommygun", .iWeapon = WEAPON_TOMMYGUN,
                  .strModel = "Models\\Weapons\\TommyGun\\TommyGun.mdl", .strTexture = "Models\\Weapons\\Hand.tex",
                  .aParts = {{.iAttachment = 0, .strModel = "Models\\Weapons\\TommyGun\\Body.mdl",
                              .strTexture = "Models\\Weapons\\TommyGun\\Body.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 1, .strModel = "Models\\Weapons\\TommyGun\\Slider.mdl",
                              .strTexture = "Models\\Weapons\\TommyGun\\Body.tex", .strReflection = "",
                              .strSpecular = MED}}, .iFlarePart = 0},
        ModelCase{.strName = "Minigun", .iWeapon = WEAPON_MINIGUN, .strModel = "Models\\Weapons\\MiniGun\\MiniGun.mdl",
                  .strTexture = "Models\\Weapons\\Hand.tex",
                  .aParts = {{.iAttachment = 1, .strModel = "Models\\Weapons\\MiniGun\\Barrels.mdl",
                              .strTexture = "Models\\Weapons\\MiniGun\\Barrels.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 0, .strModel = "Models\\Weapons\\MiniGun\\Body.mdl",
                              .strTexture = "Models\\Weapons\\MiniGun\\Body.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 2, .strModel = "Models\\Weapons\\MiniGun\\Engine.mdl",
                              .strTexture = "Models\\Weapons\\MiniGun\\Barrels.tex", .strReflection = LM,
                              .strSpecular = MED}}, .iFlarePart = 0},
        ModelCase{.strName = "RocketLauncher", .iWeapon = WEAPON_ROCKETLAUNCHER,
                  .strModel = "Models\\Weapons\\RocketLauncher\\RocketLauncher.mdl",
                  .strTexture = "Models\\Weapons\\RocketLauncher\\Body.tex",
                  .aParts = {{.iAttachment = 0, .strModel = "Models\\Weapons\\RocketLauncher\\Body.mdl",
                              .strTexture = "Models\\Weapons\\RocketLauncher\\Body.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 1, .strModel = "Models\\Weapons\\RocketLauncher\\RotatingPart.mdl",
                              .strTexture = "Models\\Weapons\\RocketLauncher\\RotatingPart.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 2, .strModel = "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl",
                              .strTexture = "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex",
                              .strReflection = LM, .strSpecular = MED},
                             {.iAttachment = 3, .strModel = "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl",
                              .strTexture = "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex",
                              .strReflection = LM, .strSpecular = MED},
                             {.iAttachment = 4, .strModel = "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl",
                              .strTexture = "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex",
                              .strReflection = LM, .strSpecular = MED}}, .iFlarePart = -1},
        ModelCase{.strName = "GrenadeLauncher", .iWeapon = WEAPON_GRENADELAUNCHER,
                  .strModel = "Models\\Weapons\\GrenadeLauncher\\GrenadeLauncher.mdl",
                  .strTexture = "Models\\Weapons\\GrenadeLauncher\\Body.tex",
                  .aParts = {{.iAttachment = 1, .strModel = "Models\\Weapons\\GrenadeLauncher\\Body.mdl",
                              .strTexture = "Models\\Weapons\\GrenadeLauncher\\Body.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 2, .strModel = "Models\\Weapons\\GrenadeLauncher\\MovingPipe.mdl",
                              .strTexture = "Models\\Weapons\\GrenadeLauncher\\MovingPipe.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 0, .strModel = "Models\\Weapons\\GrenadeLauncher\\GrenadeBack.mdl",
                              .strTexture = "Models\\Weapons\\GrenadeLauncher\\MovingPipe.tex", .strReflection = LM,
                              .strSpecular = MED}}, .iFlarePart = -1},
        ModelCase{.strName = "Chainsaw", .iWeapon = WEAPON_CHAINSAW,
                  .strModel = "ModelsMP\\Weapons\\Chainsaw\\Chainsaw.mdl", .strTexture = "Models\\Weapons\\Hand.tex",
                  .aParts = {{.iAttachment = 0, .strModel = "ModelsMP\\Weapons\\Chainsaw\\Body.mdl",
                              .strTexture = "ModelsMP\\Weapons\\Chainsaw\\Body.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 1, .strModel = "ModelsMP\\Weapons\\Chainsaw\\Blade.mdl",
                              .strTexture = "ModelsMP\\Weapons\\Chainsaw\\Blade.tex", .strReflection = LM,
                              .strSpecular = MED}}, .iFlarePart = -1},
        ModelCase{.strName = "Flamer", .iWeapon = WEAPON_FLAMER, .strModel = "ModelsMP\\Weapons\\Flamer\\Flamer.mdl",
                  .strTexture = "Models\\Weapons\\Hand.tex",
                  .aParts = {{.iAttachment = 0, .strModel = "ModelsMP\\Weapons\\Flamer\\Body.mdl",
                              .strTexture = "ModelsMP\\Weapons\\Flamer\\Body.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 1, .strModel = "ModelsMP\\Weapons\\Flamer\\FuelReservoir.mdl",
                              .strTexture = "ModelsMP\\Weapons\\Flamer\\FuelReservoir.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 2, .strModel = "ModelsMP\\Weapons\\Flamer\\Flame.mdl",
                              .strTexture = "ModelsMP\\Effects\\Flame\\Flame.tex", .strReflection = "",
                              .strSpecular = ""}}, .iFlarePart = -1},
        ModelCase{.strName = "Laser", .iWeapon = WEAPON_LASER, .strModel = "Models\\Weapons\\Laser\\Laser.mdl",
                  .strTexture = "Models\\Weapons\\Hand.tex",
                  .aParts = {{.iAttachment = 0, .strModel = "Models\\Weapons\\Laser\\Body.mdl",
                              .strTexture = "Models\\Weapons\\Laser\\Body.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 1, .strModel = "Models\\Weapons\\Laser\\Barrel.mdl",
                              .strTexture = "Models\\Weapons\\Laser\\Barrel.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 2, .strModel = "Models\\Weapons\\Laser\\Barrel.mdl",
                              .strTexture = "Models\\Weapons\\Laser\\Barrel.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 3, .strModel = "Models\\Weapons\\Laser\\Barrel.mdl",
                              .strTexture = "Models\\Weapons\\Laser\\Barrel.tex", .strReflection = LM,
                              .strSpecular = MED},
                             {.iAttachment = 4, .strModel = "Models\\Weapons\\Laser\\Barrel.mdl",
                              .strTexture = "Models\\Weapons\\Laser\\Barrel.tex", .strReflection = LM,
                              .strSpecular = MED}}, .iFlarePart = -1},
        ModelCase{.strName = "Sniper", .iWeapon = WEAPON_SNIPER, .strModel = "ModelsMP\\Weapons\\Sniper\\Sniper.mdl",
                  .strTexture = "ModelsMP\\Weapons\\Sniper\\Body.tex",
                  .aParts = {{.iAttachment = 0, .strModel = "ModelsMP\\Weapons\\Sniper\\Body.mdl",
                              .strTexture = "ModelsMP\\Weapons\\Sniper\\Body.tex", .strReflection = LM,
                              .strSpecular = MED}}, .iFlarePart = 0},
        ModelCase{.strName = "IronCannon", .iWeapon = WEAPON_IRONCANNON,
                  .strModel = "Models\\Weapons\\Cannon\\Cannon.mdl", .strTexture = "Models\\Weapons\\Cannon\\Body.tex",
                  .aParts = {{.iAttachment = 0, .strModel = "Models\\Weapons\\Cannon\\Body.mdl",
                              .strTexture = "Models\\Weapons\\Cannon\\Body.tex", .strReflection = LM,
                              .strSpecular = MED}}, .iFlarePart = -1}),
    [](const ::testing::TestParamInfo<ModelCase> &info) { return std::string(info.param.strName); });

// The teeth are a part of the blade, one level below what the parts table covers; that table
// counts only the body and the blade for this weapon.
TEST_F(WeaponsModelTest, TheChainsawsTeethRunRoundItsBlade) {
  Hold(WEAPON_CHAINSAW);
  CModelObject *pmoTeeth = At(*At(m_ppw->m_moWeapon, 1), 0);
  ASSERT_NE(pmoTeeth, nullptr);
  EXPECT_EQ(Name(*pmoTeeth), "ModelsMP\\Weapons\\Chainsaw\\Teeth.mdl");
  EXPECT_EQ(Name(pmoTeeth->mo_toTexture), "ModelsMP\\Weapons\\Chainsaw\\Teeth.tex");
}

// The left colt is the right one's mirror image; the double shotgun's second model is the loading hand.
TEST_F(WeaponsModelTest, TheSecondModelIsTheLeftColtOrTheLoadingHand) {
  Hold(WEAPON_DOUBLECOLT);
  // One reference is kept through all the weapon changes below, so each Hold is checked for what
  // it does to a second model still set up for the weapon before.
  CModelObject &mo2 = m_ppw->m_moWeaponSecond;
  EXPECT_EQ(Name(mo2), "Models\\Weapons\\Colt\\Colt.mdl");
  EXPECT_EQ(mo2.mo_Stretch, FLOAT3D(-1, 1, 1));
  EXPECT_EQ(At(mo2, 0)->mo_Stretch, FLOAT3D(-1, 1, 1)) << "the parts are mirrored with it";
  ASSERT_NE(At(*At(mo2, 0), 0), nullptr) << "and carry its own flare";
  // Animation 4 is the colt's default pose, the same index the animation table below gives. Both
  // hands must start in it.
  EXPECT_EQ(mo2.GetAnim(), 4);
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), 4);
  Hold(WEAPON_DOUBLESHOTGUN);
  EXPECT_EQ(Name(mo2), "Models\\Weapons\\DoubleShotgun\\HandWithAmmo.mdl");
  EXPECT_EQ(Name(mo2.mo_toTexture), "Models\\Weapons\\Hand.tex");
  // The same object was stretched by -1 in x for the left colt just before. Without setting the
  // stretch back, the loading hand would come out mirrored.
  EXPECT_EQ(mo2.mo_Stretch, FLOAT3D(1, 1, 1));
  Hold(WEAPON_TOMMYGUN);
  EXPECT_EQ(Name(mo2), "") << "no second model";
  Hold(WEAPON_NONE);
  EXPECT_EQ(Name(m_ppw->m_moWeapon), "") << "empty hands";
}

// A model file without the attachment a part or a flare hangs on leaves that step out, and whatever looks
// the attachment up later finds nothing and goes on.
TEST_F(WeaponsModelTest, AModelWithoutAnAttachmentLeavesItsStepOut) {
  // A model with a single animation and no attachment positions. Registered under the names of the
  // real files, it takes their place for the models built afterwards, so it has to be registered
  // before the first Hold.
  CModelData mdBare;
  mdBare.ad_aAnims.emplace_back("Still", 0.5f, 10);
  // Four weapon models and one part. Colt.mdl serves the single colt and the pair, while the bare
  // blade lets the chainsaw keep its own parts and lose only what hangs on the blade.
  for (const char *strModel : {"Models\\Weapons\\Colt\\Colt.mdl", "Models\\Weapons\\MiniGun\\MiniGun.mdl",
                               "Models\\Weapons\\GrenadeLauncher\\GrenadeLauncher.mdl",
                               "Models\\Weapons\\RocketLauncher\\RocketLauncher.mdl", "ModelsMP\\Weapons\\Chainsaw\\Blade.mdl"}) {
    _pAssets->RegisterModel(CTFileName(strModel), mdBare);
  }
  for (INDEX w : {WEAPON_COLT, WEAPON_DOUBLECOLT, WEAPON_MINIGUN, WEAPON_GRENADELAUNCHER, WEAPON_ROCKETLAUNCHER, WEAPON_CHAINSAW}) {
    Hold(w);
    // Both flares are asked for and a charge is set, so that the drawing and the offset below go
    // into the steps that look for a flare, a pipe or barrels, and find none.
    m_ppw->m_iFlareState = m_ppw->m_iSecondFlareState = 2;
    m_ppw->m_fChargeOffset = 0.5f;
    const std::vector<CRecordedCall> ac = Render();
    EXPECT_FALSE(Models(ac).empty()) << w << ": the model is still drawn";
    // Nothing is compared for these two calls. Coming back from them without the attachments they
    // look up is the whole check.
    FLOAT3D v(0, 0, 0);
    m_ppw->WeaponMovingOffset(v);
    m_ppw->RotateMinigun();
  }
  Hold(WEAPON_COLT);
  EXPECT_TRUE(m_ppw->m_moWeapon.mo_lhAttachments.empty());
  Hold(WEAPON_CHAINSAW);
  EXPECT_TRUE(At(m_ppw->m_moWeapon, 1)->mo_lhAttachments.empty()) << "no teeth without the blade's attachment";
  // A stop puts the rocket back where there is none.
  Hold(WEAPON_ROCKETLAUNCHER);
  Send(EStop());
  Tick();
  // Reaching this state shows that the stop was carried through to its end, although the bare
  // launcher has no rocket to put back.
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitForStart);
}

// ---- flares

struct FlareCase {
  const char *strName;
  friend void PrintTo(const FlareCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iWeapon;
  INDEX iAttachment;  // the part the flare hangs on, -1 for a weapon without a flare
  // The stretch of the shown flare, the same on all three axes. Rows with attachment -1 leave the
  // test before it is read.
  FLOAT fSize;
};
class WeaponFlareTest : public WeaponsModelTest, public ::testing::WithParamInterface<FlareCase> {};

// Asked for by a shot (2), a flare shows at the next drawing with a new roll from the module's generator
// and goes idle (1); the drawing after hides it.
TEST_P(WeaponFlareTest, ShowsForOneDrawingWithANewRoll) {
  const FlareCase &c = GetParam();
  Hold(c.iWeapon);
  m_ppw->m_iFlareState = 2;
  // Seeding with 7 and drawing once tells which number comes first; seeding with 7 again makes the
  // drawing receive that same number. This works as long as the flare's roll is the first number
  // that Render takes from this generator.
  SRand15(7);
  const INDEX iRand = Rand15();
  SRand15(7);
  Render();
  if (c.iAttachment < 0) {
    EXPECT_EQ(m_ppw->m_iFlareState, 2) << "a weapon without a flare leaves the state alone";
    return;
  }
  EXPECT_EQ(m_ppw->m_iFlareState, 1);
  // The pointer is kept across the second Render. The flare stays attached all the time: it is
  // hidden by a stretch of zero and shown by a stretch of its size, not by being taken off and put
  // back.
  CAttachmentModelObject *pamo = At(m_ppw->m_moWeapon, c.iAttachment)->GetAttachmentModel(0);
  ASSERT_NE(pamo, nullptr);
  EXPECT_EQ(pamo->amo_moModelObject.mo_Stretch, FLOAT3D(c.fSize, c.fSize, c.fSize));
  // The 15-bit number is spread over a full turn: 0 gives 0 degrees, 16384 about 180 and 32767 the
  // whole 360.
  EXPECT_NEAR(pamo->amo_plRelative.pl_OrientationAngle(3), iRand * 360.0f / 32767.0f, 1e-3);
  Render();
  EXPECT_EQ(pamo->amo_moModelObject.mo_Stretch, FLOAT3D(0, 0, 0));
}

// The attachment given here is the part named by iFlarePart in the models table, so a flare moved
// to another part needs a change in both. The DoubleColt row covers the main colt alone; the left
// one has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Weapons, WeaponFlareTest,
    ::testing::Values(FlareCase{"Colt", WEAPON_COLT, 0, 0.75f}, FlareCase{"DoubleColt", WEAPON_DOUBLECOLT, 0, 0.75f},
                      FlareCase{"SingleShotgun", WEAPON_SINGLESHOTGUN, 1, 1.0f},
                      FlareCase{"DoubleShotgun", WEAPON_DOUBLESHOTGUN, 1, 1.75f},
                      FlareCase{"Tommygun", WEAPON_TOMMYGUN, 0, 0.5f}, FlareCase{"Minigun", WEAPON_MINIGUN, 0, 1.25f},
                      FlareCase{"Sniper", WEAPON_SNIPER, 0, 0.5f}, FlareCase{"RocketLauncher", WEAPON_ROCKETLAUNCHER, -1, 0},
                      FlareCase{"Knife", WEAPON_KNIFE, -1, 0}),
    [](const ::testing::TestParamInfo<FlareCase> &info) { return std::string(info.param.strName); });

// The second flare has a state of its own and is drawn at stretch 1, where the main colt's flare
// uses 0.75. Only the second is asked for here, which shows that one state does not set off the
// other.
TEST_F(WeaponsModelTest, TheSecondColtsFlareShowsWhole) {
  Hold(WEAPON_DOUBLECOLT);
  m_ppw->m_iSecondFlareState = 2;
  Render();
  EXPECT_EQ(m_ppw->m_iSecondFlareState, 1);
  EXPECT_EQ(At(*At(m_ppw->m_moWeaponSecond, 0), 0)->mo_Stretch, FLOAT3D(1, 1, 1));
  EXPECT_EQ(At(*At(m_ppw->m_moWeapon, 0), 0)->mo_Stretch, FLOAT3D(0, 0, 0)) << "the main flare stays hidden";
}

// Drawn or not, a pending flare is turned into an idle one, and the flare is set on the hidden model.
TEST_F(WeaponsModelTest, APendingFlareIsTakenUpWhenNothingIsDrawn) {
  // One reason for drawing nothing: the flag passed to the drawing, the weapon in hand, or the
  // player's settings. Each row changes one of the three and leaves the other two as they are for
  // a drawn colt.
  struct NotDrawn {
    const char *strWhy;
    BOOL bRender;
    INDEX iWeapon;
    ULONG ulSettings;
  };
  for (const NotDrawn &c : {NotDrawn{"render flag", FALSE, WEAPON_COLT, 0}, NotDrawn{"no weapon", TRUE, WEAPON_NONE, 0},
                            NotDrawn{"hidden weapon", TRUE, WEAPON_COLT, PSF_HIDEWEAPON}}) {
    Hold(WEAPON_COLT);
    // The field is written directly, after Hold has built the colt. The no weapon case therefore
    // still has the colt's model, and only the number of the current weapon differs.
    m_ppw->m_iCurrentWeapon = (WeaponType)c.iWeapon;
    // The whole flag word is replaced in each round, so no setting of an earlier case reaches a
    // later one.
    m_ppl->GetSettings()->ps_ulFlags = c.ulSettings;
    m_ppw->m_iFlareState = 2;
    const std::vector<CRecordedCall> ac = Render(c.bRender);
    EXPECT_TRUE(ac.empty()) << c.strWhy;
    // With no weapon the request stays at 2, just as for a weapon without a flare. In the other
    // two cases it goes to 1 although the list of draws is empty, so a shot fired while hidden
    // does not leave a late flash waiting.
    EXPECT_EQ(m_ppw->m_iFlareState, c.iWeapon == WEAPON_NONE ? 2 : 1) << c.strWhy;
  }
  m_ppw->m_iCurrentWeapon = WEAPON_COLT;
  // The last round was the hidden colt. Its flare has been given the full size on the model even
  // though no call was recorded.
  EXPECT_EQ(At(*At(m_ppw->m_moWeapon, 0), 0)->mo_Stretch, FLOAT3D(0.75f, 0.75f, 0.75f));
}

// Under prediction a shot is counted once: only the newest prediction sets the states, on the predicted
// entity that is drawn and on that player's animator; the drawn entity reads them from there.
TEST_F(WeaponsModelTest, FlaresAreSetByThePredictionHeadOnTheTail) {
  Hold(WEAPON_COLT);
  // The pair is put together by hand: a copy of the weapons entity becomes the predictor, and the
  // entity itself the predicted one. The copy's predicted flag is cleared as its predictor flag is
  // set, so neither entity plays both roles.
  CPlayerWeapons *ppwPredictor = static_cast<CPlayerWeapons *>(m_pwo->CopyEntityInWorld(*m_ppw, m_ppw->GetPlacement()));
  ppwPredictor->SetFlags((ppwPredictor->GetFlags() & ~ENF_PREDICTED) | ENF_PREDICTOR);
  m_ppw->SetFlags(m_ppw->GetFlags() | ENF_PREDICTED);
  // The link is needed in both directions. Through it the predictor finds the entity whose states
  // it must set, and the predicted entity can tell that it is not the newest.
  ppwPredictor->SetPredictionPair(m_ppw);
  m_ppw->SetPredictionPair(ppwPredictor);

  // Asked of the predicted entity, the flare is refused and the state stays idle. Were it
  // accepted, the same shot would be counted here and again by the predictor.
  m_ppw->SetFlare(WFL_MAIN, FLS_SHOW);
  EXPECT_EQ(m_ppw->m_iFlareState, 1) << "the predicted entity is no head";
  ppwPredictor->SetFlare(WFL_MAIN, FLS_SHOW);
  ppwPredictor->SetFlare(WFL_SECOND, FLS_SHOW);
  EXPECT_EQ(m_ppw->m_iFlareState, 2);
  EXPECT_EQ(m_ppw->m_iSecondFlareState, 2);
  // The predictor writes to the other end of the pair and leaves its own field alone. A state kept
  // on the predictor would not be seen by the entity that is drawn.
  EXPECT_EQ(ppwPredictor->m_iFlareState, 1);
  EXPECT_EQ(Animator()->m_iMainFlareState, 2);
  EXPECT_EQ(Animator()->m_iSecondFlareState, 2);
  // The predictor's drawing takes the state up from the tail.
  CPerspectiveProjection3D pr;
  // Called directly, because Render draws m_ppw. The request is used up on the predicted entity,
  // whose state falls to 1, while the flare is enlarged on the predictor's own model.
  ppwPredictor->RenderWeaponModel(pr, &m_dp, FLOAT3D(0, -1, 0), 0xFFFFFFFF, 0x404040FF, TRUE, 0);
  EXPECT_EQ(m_ppw->m_iFlareState, 1);
  EXPECT_EQ(At(*At(ppwPredictor->m_moWeapon, 0), 0)->mo_Stretch, FLOAT3D(0.75f, 0.75f, 0.75f));
}

// ---- drawing

// In a view of its own at the eyes: the weapon's clip distance, the front tenth of the depth buffer and
// the weapon's field of view, its model where the view table puts it.
TEST_F(WeaponsModelTest, TheWeaponIsDrawnInAViewOfItsOwnAtTheEyes) {
  // A player moved and turned by 90 degrees. At the origin with no turn, a drawing that ignored
  // the player's placement could pass the same checks.
  m_ppl->SetPlacement(CPlacement3D(FLOAT3D(3, 0, -4), ANGLE3D(90, 0, 0)));
  Hold(WEAPON_KNIFE);
  std::vector<CRecordedCall> ac = Render();
  // The adjustment to the eye, the begin call, the one model and the end call. An ASSERT is used
  // since the lines below index into the list.
  ASSERT_EQ(ac.size(), 4u);
  // The view is first moved to the eye drawn.
  EXPECT_EQ(ac[0].strCall, "Stereo_AdjustProjection");
  EXPECT_EQ(ac[0].afArgs, (std::vector<FLOAT>{0, 0.1f}));
  // With the adjustment gone the remaining three calls move up, so from here 0 is the begin call,
  // 1 the model and 2 the end.
  ac.erase(ac.begin());
  EXPECT_EQ(ac[0].strCall, "BeginModelRenderingView");
  CPlacement3D plView = m_ppl->en_plViewpoint;
  plView.RelativeToAbsolute(m_ppl->GetPlacement());
  // 41.5 is the knife's own field of view; the 90 degrees set by Render must not turn up here.
  // These five values are passed through and compared exactly, while the placement after them is
  // computed and gets a tolerance.
  const std::vector<FLOAT> afView = {(FLOAT)m_dp.GetID(), 41.5f, 0.1f, 0, 0.1f};
  EXPECT_EQ(std::vector<FLOAT>(ac[0].afArgs.begin(), ac[0].afArgs.begin() + 5), afView);
  EXPECT_VEC_NEAR(FLOAT3D(ac[0].afArgs[5], ac[0].afArgs[6], ac[0].afArgs[7]), plView.pl_PositionVector, 1e-5);
  EXPECT_NEAR(ac[0].afArgs[8], 90, 1e-4);
  EXPECT_EQ(ac[1].strCall, "RenderModel");
  EXPECT_EQ(ac[1].strText, "Models\\Weapons\\Knife\\Knife.mdl");
  // The knife's offset and angles from the view table, given relative to the eyes. Carried through
  // plView they become the world placement that the recorder saw.
  CPlacement3D plWeapon(FLOAT3D(0.23f, -0.28f, -0.44f), ANGLE3D(-1, 10, 6));
  plWeapon.RelativeToAbsoluteSmooth(plView);
  EXPECT_VEC_NEAR(FLOAT3D(ac[1].afArgs[0], ac[1].afArgs[1], ac[1].afArgs[2]), plWeapon.pl_PositionVector, 1e-4);
  EXPECT_VEC_NEAR(FLOAT3D(ac[1].afArgs[3], ac[1].afArgs[4], ac[1].afArgs[5]), plWeapon.pl_OrientationAngle, 1e-3);
  // The flags are compared by name and then by number, so a changed value of one of the constants
  // is noticed too. 0x480 is small enough for a FLOAT to hold exactly.
  EXPECT_EQ(ac[1].afArgs[6], (FLOAT)(MRT_TEXTURE | MRT_SHADING));
  EXPECT_EQ(ac[1].afArgs[6], 0x480);
  EXPECT_EQ(ac[1].afArgs[7], (FLOAT)RMF_WEAPON);
  EXPECT_EQ(ac[2].strCall, "EndModelRenderingView");
}

// The left colt and the loading hand are drawn first, the left colt mirrored about the view's middle.
TEST_F(WeaponsModelTest, TheSecondModelIsDrawnFirstAndTheLeftColtMirrored) {
  Hold(WEAPON_DOUBLECOLT);
  const std::vector<CRecordedCall> apc = Models(Render());
  ASSERT_EQ(apc.size(), 2u);
  // At the origin the view is the eyes' placement, so the mirror shows in the x and the angles.
  EXPECT_NEAR(apc[0].afArgs[0], -0.19f, 1e-5);
  // The main colt comes second with x at 0.19 and a heading of -1, the left one before it at -0.19
  // and 1. Mirroring turns the sign of both, not of the position alone.
  EXPECT_NEAR(apc[1].afArgs[0], 0.19f, 1e-5);
  EXPECT_NEAR(apc[0].afArgs[3], 1, 1e-4);
  EXPECT_NEAR(apc[1].afArgs[3], -1, 1e-4);
  // Like the left colt this second model is drawn first, but its x keeps the sign it has in the
  // view. Mirroring therefore belongs to the pair of colts and not to second models as such.
  Hold(WEAPON_DOUBLESHOTGUN);
  const std::vector<CRecordedCall> apcShotgun = Models(Render());
  ASSERT_EQ(apcShotgun.size(), 2u);
  EXPECT_EQ(apcShotgun[0].strText, "Models\\Weapons\\DoubleShotgun\\HandWithAmmo.mdl");
  EXPECT_NEAR(apcShotgun[0].afArgs[0], 0.13f, 1e-5) << "the hand is not mirrored";
}

// The smallest of red, green and blue is raised to 32, all three by the same amount; no alpha is passed.
TEST_F(WeaponsModelTest, ADarkLightIsRaisedTo32) {
  Hold(WEAPON_COLT);
  struct LightCase {
    COLOR colIn, colOut;
  };
  // In 0x0A32C8FF red is the smallest at 10, so 22 is added to each: 10, 50 and 200 become 32, 72
  // and 222, or 0x20, 0x48 and 0xDE. In 0xF010F0FF the 16 added to 240 would make 256, so red and
  // blue stop at 255. Grey 0x80 is above the limit and stays as it is.
  for (const LightCase &c : {LightCase{0x000000FF, 0x20202000}, LightCase{0x0A32C8FF, 0x2048DE00},
                             LightCase{0xF010F0FF, 0xFF20FF00}, LightCase{0x808080FF, 0x80808000}}) {
    // The same colour goes in as light and as ambient light, so one expected value serves for
    // both.
    const std::vector<CRecordedCall> apc = Models(Render(TRUE, c.colIn, c.colIn));
    ASSERT_EQ(apc.size(), 1u);
    EXPECT_EQ(apc[0].ulColor, c.colOut) << std::hex << c.colIn;
    // The recorder keeps the ambient colour as four separate numbers, arguments 11 to 14. They are
    // put together again in the order red, green, blue, alpha to compare them as one colour.
    const COLOR colAmbient = ((ULONG)apc[0].afArgs[11] << 24) | ((ULONG)apc[0].afArgs[12] << 16) |
                             ((ULONG)apc[0].afArgs[13] << 8) | (ULONG)apc[0].afArgs[14];
    EXPECT_EQ(colAmbient, c.colOut);
  }
}

// An invisible player's weapon is faint; in the last three seconds it pulses once a second between 85
// (at whole seconds left) and 254 (at half seconds).
TEST_F(WeaponsModelTest, AnInvisiblePlayersWeaponPulsesInItsLastSeconds) {
  Hold(WEAPON_COLT);
  struct OpacityCase {
    FLOAT tmLeft;  // -1: not invisible
    INDEX iAlpha;
  };
  // With 10 seconds left the pulse has not begun and the weapon is steadily at 85. At 2.0 and 2.5
  // it is at the two ends of the pulse; at 1.25 it is half-way, where 85 and 254 average 169.5 and
  // the fraction is dropped.
  for (const OpacityCase &c : {OpacityCase{-1, 255}, OpacityCase{10, 85}, OpacityCase{2.0f, 85}, OpacityCase{2.5f, 254},
                               OpacityCase{1.25f, 169}}) {
    // The field holds the time at which the invisibility ends, so the seconds left are added to
    // the interpolated time now. With -1 that end has already passed.
    m_ppl->m_tmInvisibility = (FLOAT)_pTimer->GetLerpedCurrentTick() + c.tmLeft;
    const std::vector<CRecordedCall> apc = Models(Render());
    ASSERT_EQ(apc.size(), 1u);
    EXPECT_EQ(apc[0].afArgs[18], (FLOAT)c.iAlpha) << c.tmLeft;
  }
}

// The chainsaw shakes with the player's view.
TEST_F(WeaponsModelTest, TheChainsawFollowsThePlayersShake) {
  Hold(WEAPON_CHAINSAW);
  m_ppl->m_fShakeOffsetX = 0.1f;
  m_ppl->m_fShakeOffsetY = -0.2f;
  const std::vector<CRecordedCall> apc = Models(Render());
  ASSERT_EQ(apc.size(), 1u);
  // Of the shake 0.35 is passed on: 0.1 gives 0.035 in x and -0.2 gives -0.07 in y. The rest is
  // the chainsaw's table offset and the eye height of 1.9, so x ends at 0.16 and y at 1.54.
  EXPECT_NEAR(apc[0].afArgs[0], 0.125f + 0.035f, 1e-4);
  EXPECT_NEAR(apc[0].afArgs[1], 1.9f - 0.29f - 0.07f, 1e-4);
}

// ---- sway

TEST_F(WeaponsModelTest, TheWeaponSwaysWithTheWalkingBankAndDropsAfterAFall) {
  Hold(WEAPON_COLT);
  CPlayerAnimator *ppa = Animator();
  ppa->m_fWalkBobPrev = 0.5f;
  ppa->m_fWalkBob = 1.0f;
  ppa->m_fWeaponDropPrev = 0.0f;
  ppa->m_fWeaponDrop = -0.2f;
  _pTimer->tm_fLerpFactor = 0.5f;
  FLOAT3D v(0, 0, 0);
  m_ppw->WeaponMovingOffset(v);
  // Bank 0.75 and drop -0.1 between the ticks.
  const FLOAT dx = -0.02f * 0.75f;
  // With dx at -0.015 the weapon rises by 30 * 0.000225 = 0.00675 along a parabola, to whichever
  // side it sways. The drop takes off 0.15 * 0.1 = 0.015, which leaves y at -0.00825.
  EXPECT_VEC_NEAR(v, FLOAT3D(dx, 30 * dx * dx + 0.15f * -0.1f, 0), 1e-6);
  _pTimer->tm_fLerpFactor = 0.0f;
  // Cleared so that nothing of the first result can show in the second.
  v = FLOAT3D(0, 0, 0);
  m_ppw->WeaponMovingOffset(v);
  // At a tick the value of the tick before, exactly.
  EXPECT_VEC_NEAR(v, FLOAT3D(-0.01f, 30 * 0.0001f, 0), 1e-6);
}

// A charging grenade launcher pulls its pipe and half of itself back, a charging cannon all of itself,
// and both shake once the charge shakes them.
TEST_F(WeaponsModelTest, AChargingWeaponPullsBackAndShakes) {
  Hold(WEAPON_GRENADELAUNCHER);
  // The last and the current offset are made equal, so the interpolation gives 0.2 whatever the
  // timer's factor is.
  m_ppw->m_fChargeOffsetLast = m_ppw->m_fChargeOffset = 0.2f;
  FLOAT3D v(0, 0, 0);
  m_ppw->WeaponMovingOffset(v);
  EXPECT_NEAR(v(3), 0.1f, 1e-6);
  // The pipe, attachment 2, takes the whole 0.2 while the launcher itself moves back by 0.1.
  EXPECT_NEAR(m_ppw->m_moWeapon.GetAttachmentModel(2)->amo_plRelative.pl_PositionVector(3), 0.2f, 1e-6);
  Hold(WEAPON_IRONCANNON);
  m_ppw->m_fChargeOffsetLast = m_ppw->m_fChargeOffset = 0.2f;
  // The clock is run on first, and the start of the shaking is then dated 0.3 seconds before the
  // present time.
  Ticks(10);
  m_ppw->m_tmShakeStartTime = (FLOAT)_pTimer->GetLerpedCurrentTick() - 0.3f;
  v = FLOAT3D(0, 0, 0);
  m_ppw->WeaponMovingOffset(v);
  EXPECT_NEAR(v(3), 0.2f, 1e-6);
  // Sin takes degrees. 3600 * 0.3 is 1080, three whole turns, so x is expected to be about 0; 2160
  // * 0.3 is 648, which is 288 after one turn, so y is expected at about -0.0014.
  EXPECT_NEAR(v(1), 0.3f * 0.0125f * Sin(3600 * 0.3f) / 2, 1e-4);
  EXPECT_NEAR(v(2), 0.3f * 0.01f * Sin(2160 * 0.3f) / 2, 1e-4);
}

// ---- weapon positions

struct PositionCase {
  const char *strName;
  friend void PrintTo(const PositionCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iWeapon;
  FLOAT3D vModel;  // the view table's model offset
  // The weapon's own field of view in degrees, from which the scale of the offset is worked out.
  FLOAT fFOV;
  // The point on the weapon that the shot leaves from, relative to the model's offset. The test
  // passes it in itself, so a row checks the calculation and not which point a weapon's shot uses.
  FLOAT3D vFireSource;
};
class WeaponPositionTest : public WeaponsModelTest, public ::testing::WithParamInterface<PositionCase> {};

// From the fire source: the model's offset plus the source, scaled by the sine of half the weapon's field
// of view over that of 45 degrees, at the eyes, turned with the player.
TEST_P(WeaponPositionTest, ShotsStartAtTheFireSourceScaledByTheFieldOfView) {
  const PositionCase &c = GetParam();
  Hold(c.iWeapon);
  // Position, heading and a lowered eye are all set, so leaving out any one of them moves the
  // result.
  m_ppl->SetPlacement(CPlacement3D(FLOAT3D(10, 2, -5), ANGLE3D(90, 0, 0)));
  Animator()->m_fEyeOffset = -0.1f;
  CPlacement3D pl;
  m_ppw->CalcWeaponPosition(c.vFireSource, pl, FALSE);
  // At 90 degrees the scale would be 1; narrower weapons pull the point closer to the eye. For the
  // colt it is Sin(28.5) / Sin(45), about 0.675, so its x of 0.19 becomes about 0.128.
  const FLOAT fScale = Sin(c.fFOV / 2) / Sin(45);
  CPlacement3D plExpected(FLOAT3D((c.vModel + c.vFireSource) * fScale), ANGLE3D(0, 0, 0));
  // The offset is taken into the eyes' frame first, at 1.9 - 0.1 = 1.8 above the player's feet,
  // and only then into the world. The player's heading thus turns the offset together with the
  // eye.
  plExpected.RelativeToAbsoluteSmooth(CPlacement3D(FLOAT3D(0, 1.9f - 0.1f, 0), ANGLE3D(0, 0, 0)));
  plExpected.RelativeToAbsoluteSmooth(m_ppl->GetPlacement());
  EXPECT_VEC_NEAR(pl.pl_PositionVector, plExpected.pl_PositionVector, 1e-4);
  EXPECT_VEC_NEAR(pl.pl_OrientationAngle, ANGLE3D(90, 0, 0), 1e-3);
  // With reset z the weapon's depth falls away.
  m_ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  // The player was put at the origin without a turn, so the world's z is the weapon's own depth.
  // It must be 0 even for the sniper, whose model offset and source together reach to -1.85.
  m_ppw->CalcWeaponPosition(c.vFireSource, pl, TRUE);
  EXPECT_NEAR(pl.pl_PositionVector(3), 0, 1e-6);
}

// Empty hands have a row in the view table too: with a field of view of 2 the scale is about
// 0.025, which leaves the shot almost at the eye. The sniper's source is the one with a depth of
// its own.
INSTANTIATE_TEST_SUITE_P(
    Weapons, WeaponPositionTest,
    ::testing::Values(PositionCase{.strName = "None", .iWeapon = WEAPON_NONE, .vModel = FLOAT3D(0.08f, 0, 0), .fFOV = 2,
                                   .vFireSource = FLOAT3D(0, 0, 0)},
                      PositionCase{.strName = "Colt", .iWeapon = WEAPON_COLT, .vModel = FLOAT3D(0.19f, -0.21f, -0.1f),
                                   .fFOV = 57, .vFireSource = FLOAT3D(0, 0, 0)},
                      PositionCase{.strName = "RocketLauncher", .iWeapon = WEAPON_ROCKETLAUNCHER,
                                   .vModel = FLOAT3D(0.17f, -0.325f, -0.24f), .fFOV = 66,
                                   .vFireSource = FLOAT3D(-0.1f, 0.11f, 0)},
                      PositionCase{.strName = "Flamer", .iWeapon = WEAPON_FLAMER,
                                   .vModel = FLOAT3D(0.204f, -0.306f, -0.57f), .fFOV = 50,
                                   .vFireSource = FLOAT3D(0.05f, 0.03f, 0)},
                      PositionCase{.strName = "Laser", .iWeapon = WEAPON_LASER,
                                   .vModel = FLOAT3D(0.141f, -0.174f, -0.175f), .fFOV = 70.5f,
                                   .vFireSource = FLOAT3D(-0.1f, -0.4f, 0)},
                      PositionCase{.strName = "Sniper", .iWeapon = WEAPON_SNIPER,
                                   .vModel = FLOAT3D(0.095f, -0.26f, -0.85f), .fFOV = 23,
                                   .vFireSource = FLOAT3D(0, 0, -1)},
                      PositionCase{.strName = "IronCannon", .iWeapon = WEAPON_IRONCANNON,
                                   .vModel = FLOAT3D(0.17f, -0.3f, -0.625f), .fFOV = 50,
                                   .vFireSource = FLOAT3D(0.25f, -0.5f, 0)}),
    [](const ::testing::TestParamInfo<PositionCase> &info) { return std::string(info.param.strName); });

// With the scope up the model's offset is the eye, so only the shot's offset, scaled, is left; the
// second colt fires from the mirrored side, scope or not; seen from outside, the body's eye height holds
// and the scope does not.
TEST_F(WeaponsModelTest, TheScopeTheSecondColtAndTheThirdPersonView) {
  const FLOAT fScale = Sin(23.0f / 2) / Sin(45);
  Hold(WEAPON_SNIPER);
  m_ppw->m_bSniperZoomed = TRUE;
  CPlacement3D pl;
  m_ppw->CalcWeaponPosition(FLOAT3D(0, 0, -1), pl, FALSE);
  EXPECT_VEC_NEAR(pl.pl_PositionVector, FLOAT3D(0, 1.9f, -fScale), 1e-5);
  m_ppw->CalcWeaponPosition3rdPersonView(FLOAT3D(0, 0, -1), pl, FALSE);
  // The model's offset is back although the scope is still up: the depth is -0.85 - 1 = -1.85
  // before scaling. The scale for 23 degrees is about 0.282, which puts y at about 1.178.
  EXPECT_VEC_NEAR(pl.pl_PositionVector, FLOAT3D(0.095f * fScale, 1.25118f - 0.26f * fScale, -1.85f * fScale), 1e-5);
  m_ppw->m_bMirrorFire = TRUE;
  // The scope is still up here, yet the x of the model is used and turned over: -0.095 + 0.01 =
  // -0.085, scaled to about -0.024. Were the source mirrored as well, the sum would be -0.105.
  m_ppw->CalcWeaponPosition(FLOAT3D(0.01f, 0, 0), pl, FALSE);
  EXPECT_NEAR(pl.pl_PositionVector(1), (-0.095f + 0.01f) * fScale, 1e-5) << "the offset itself is not mirrored";
  // A saved weapon number no weapon bears reads the zero row: the eye itself.
  m_ppw->m_bMirrorFire = FALSE;
  m_ppw->m_iCurrentWeapon = WEAPON_LAST;
  // A source well away from zero is passed on purpose. A field of view of 0 makes the scale 0, so
  // the source vanishes along with the model's offset.
  m_ppw->CalcWeaponPosition(FLOAT3D(0.5f, 0.5f, 0.5f), pl, FALSE);
  EXPECT_VEC_NEAR(pl.pl_PositionVector, FLOAT3D(0, 1.9f, 0), 1e-6);
}

// The pitch is drawn first, then the heading, each spread over the imprecision.
TEST_F(WeaponsModelTest, AnImpreciseShotDrawsItsPitchThenItsHeading) {
  Hold(WEAPON_TOMMYGUN);
  // The entity's seed is kept, the two expected numbers are drawn, and the seed is put back so
  // that the call draws the same two again.
  const ULONG ulSeed = m_ppw->en_ulRandomSeed;
  // Pitch and heading are taken in separate statements, which fixes which of them gets the first
  // number. An imprecision of 10 spreads each over -5 to 5 degrees; a draw of 0.7, for example,
  // gives 2.
  const FLOAT fPitch = (m_ppw->FRnd() - 0.5f) * 10.0f;
  const FLOAT fHeading = (m_ppw->FRnd() - 0.5f) * 10.0f;
  m_ppw->en_ulRandomSeed = ulSeed;
  CPlacement3D pl;
  m_ppw->CalcWeaponPositionImprecise(FLOAT3D(0, 0, 0), pl, FALSE, 10.0f);
  EXPECT_VEC_NEAR(pl.pl_OrientationAngle, ANGLE3D(fHeading, fPitch, 0), 1e-3);
}

TEST_F(WeaponsModelTest, TheLerpedPositionIsInThePlayersInterpolatedView) {
  Hold(WEAPON_COLT);
  CPlacement3D plLerped, plExpected;
  m_ppw->CalcLerpedWeaponPosition(FLOAT3D(0, 0, 0), plLerped, FALSE);
  const FLOAT fScale = Sin(57.0f / 2) / Sin(45);
  // The expected place comes from the player's own method, fed with the colt's offset already
  // scaled. What is checked is that the weapon scales first and then leaves the interpolation to
  // the player.
  m_ppl->GetLerpedWeaponPosition(FLOAT3D(0.19f, -0.21f, -0.1f) * fScale, plExpected);
  EXPECT_VEC_NEAR(plLerped.pl_PositionVector, plExpected.pl_PositionVector, 1e-5);
}

// ---- the minigun

// One puff of smoke for every ten bullets of the burst, two hundred counting at most.
TEST_F(WeaponsModelTest, TheMinigunSmokesOncePerTenBulletsOfTheBurst) {
  Hold(WEAPON_MINIGUN);
  struct SmokeCase {
    INDEX ctFired;
    INDEX ctPuffs;
    FLOAT fSize;
  };
  // 25 bullets make two puffs, as the five left over do not count. Both sizes lie on 0.75 plus a
  // fiftieth per bullet: 0.75 + 0.5 = 1.25 and 0.75 + 4 = 4.75. At 350 the count is held at 200,
  // so the puffs and their size stay the same.
  for (const SmokeCase &c : {SmokeCase{9, 0, 0}, SmokeCase{25, 2, 1.25f}, SmokeCase{200, 20, 4.75f}, SmokeCase{350, 20, 4.75f}}) {
    m_ppl->ClearShellLaunchData();
    // The ring starts at its first place again, so the puffs of this round are at index 0 and up,
    // where the loop below looks for them.
    m_ppl->m_iShellRingNext = 0;
    m_ppw->m_iBulletsAtFireStart = 400;
    // The length of the burst is not stored; it is the bullets at its start less those left, here
    // 400 - (400 - fired).
    m_ppw->m_iBullets = 400 - c.ctFired;
    m_ppw->MinigunSmoke();
    // The next place wraps round at the end of the ring, hence the remainder. The loop indexes the
    // ring without wrapping, so a new case must not ask for more puffs than the ring has places.
    EXPECT_EQ(m_ppl->m_iShellRingNext, c.ctPuffs % MAX_FLYING_SHELLS) << c.ctFired;
    for (INDEX i = 0; i < c.ctPuffs; i++) {
      EXPECT_EQ(m_ppl->m_asldShellRing[i].sld_estType, 3);
      EXPECT_NEAR(m_ppl->m_asldShellRing[i].sld_fSize, c.fSize, 1e-6);
      // The puffs are entered all at once with launch times 0.05 seconds apart, so the twentieth
      // is dated 0.95 seconds ahead.
      EXPECT_NEAR(m_ppl->m_asldShellRing[i].sld_tmLaunch, (FLOAT)_pTimer->CurrentTick() + i * 0.05f, 1e-5);
    }
  }
  // None under water, and none while the weapon is not shown.
  m_ppl->m_iShellRingNext = 0;
  // The burst still started at 400, so 100 bullets count as fired and there would be smoke if
  // nothing held it back.
  m_ppw->m_iBullets = 300;
  m_ppl->m_pstState = PST_DIVE;
  m_ppw->MinigunSmoke();
  // The player stands again before the weapon is switched off, so the second call is stopped by
  // the hidden weapon alone.
  m_ppl->m_pstState = PST_STAND;
  hud_bShowWeapon = 0;
  m_ppw->MinigunSmoke();
  // Put back before the check, as this setting is not a member of the fixture that goes away with
  // the test.
  hud_bShowWeapon = 1;
  EXPECT_EQ(m_ppl->m_iShellRingNext, 0);
}

TEST_F(WeaponsModelTest, TheBarrelsTurnByTheInterpolatedAngle) {
  Hold(WEAPON_MINIGUN);
  m_ppw->m_fMinigunAngleLast = 10.0f;
  m_ppw->m_fMinigunAngle = 30.0f;
  _pTimer->tm_fLerpFactor = 0.25f;
  Render();
  // A quarter of the way from 10 to 30 is 15. The barrels are attachment 1 of the minigun and turn
  // about the third angle.
  EXPECT_NEAR(m_ppw->m_moWeapon.GetAttachmentModel(1)->amo_plRelative.pl_OrientationAngle(3), 15.0f, 1e-4);
}

// ---- animations

struct AnimCase {
  const char *strName;
  friend void PrintTo(const AnimCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iWeapon;
  INDEX iDefault;                   // -1: none
  // The indices PlayBoringAnimation may leave playing. The knife and the sniper have their default
  // pose as the sole entry.
  std::vector<INDEX> aiBoring;      // the idle animations it may pick
};
class WeaponAnimTest : public WeaponsModelTest, public ::testing::WithParamInterface<AnimCase> {};

// The default pose loops, goes on when it plays already and blends in; an idle animation plays once and
// the weapons wait its length, as the model's catalogue gives it.
TEST_P(WeaponAnimTest, TheDefaultAndTheIdleAnimations) {
  const AnimCase &c = GetParam();
  Hold(c.iWeapon);
  // Animation 0 is started first because no row has it as its default, so the check after it sees
  // a real change made by PlayDefaultAnim.
  m_ppw->m_moWeapon.PlayAnim(0, AOF_ONCE);
  m_ppw->PlayDefaultAnim();
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), c.iDefault);
  EXPECT_EQ(m_ppw->m_moWeapon.ao_ulFlags, 14u);
  // The choice among the idle animations is not known beforehand, so several are played and each
  // must be in the row's list. The test does not ask that every entry of the list turns up.
  for (INDEX i = 0; i < 8; i++) {
    const FLOAT fLength = m_ppw->PlayBoringAnimation();
    const INDEX iAnim = m_ppw->m_moWeapon.GetAnim();
    EXPECT_NE(std::find(c.aiBoring.begin(), c.aiBoring.end(), iAnim), c.aiBoring.end()) << iAnim;
    EXPECT_EQ(m_ppw->m_moWeapon.ao_ulFlags, (ULONG)AOF_SMOOTHCHANGE);
    // The expected length is looked up by the model's file name and the animation that was picked.
    // The check after it keeps two lengths of zero from passing as equal.
    EXPECT_EQ(fLength, AnimLength(m_ppw->m_moWeapon.GetName().c_str(), iAnim));
    EXPECT_GT(fLength, 0);
  }
}

// The pair of colts has no row, since an idle animation there may land on either model and leave
// the main one in its pose. It is tested on its own below.
INSTANTIATE_TEST_SUITE_P(
    Weapons, WeaponAnimTest,
    ::testing::Values(AnimCase{"Knife", WEAPON_KNIFE, 3, {3}}, AnimCase{"Colt", WEAPON_COLT, 4, {7, 8}},
                      AnimCase{"SingleShotgun", WEAPON_SINGLESHOTGUN, 1, {2, 3}},
                      AnimCase{"DoubleShotgun", WEAPON_DOUBLESHOTGUN, 3, {4, 5, 6}},
                      AnimCase{"Tommygun", WEAPON_TOMMYGUN, 2, {3, 4}}, AnimCase{"Minigun", WEAPON_MINIGUN, 1, {2, 3, 4}},
                      AnimCase{"RocketLauncher", WEAPON_ROCKETLAUNCHER, 4, {5}},
                      AnimCase{"GrenadeLauncher", WEAPON_GRENADELAUNCHER, 2, {3}},
                      AnimCase{"Chainsaw", WEAPON_CHAINSAW, 5, {6, 7, 8}}, AnimCase{"Flamer", WEAPON_FLAMER, 5, {6, 7, 8, 9}},
                      AnimCase{"Laser", WEAPON_LASER, 4, {5}}, AnimCase{"Sniper", WEAPON_SNIPER, 4, {4}},
                      AnimCase{"IronCannon", WEAPON_IRONCANNON, 4, {5, 6, 7}}),
    [](const ::testing::TestParamInfo<AnimCase> &info) { return std::string(info.param.strName); });

// Either colt of the pair may fidget; the knife stands ready only in its first and third stance; empty
// hands play nothing.
TEST_F(WeaponsModelTest, ThePairTheKnifesStanceAndEmptyHands) {
  Hold(WEAPON_DOUBLECOLT);
  m_ppw->PlayDefaultAnim();
  EXPECT_EQ(m_ppw->m_moWeaponSecond.GetAnim(), 4);
  BOOL abFidgeted[2] = {FALSE, FALSE};
  // Twenty rounds are played to see each colt fidget at least once. If both sides were equally
  // likely, one of them would be left out about once in half a million runs.
  for (INDEX i = 0; i < 20; i++) {
    m_ppw->PlayDefaultAnim();
    // Both colts are put back into pose 4 before every try. The colt's idle animations are 7 and
    // 8, so any other index afterwards marks the one that moved in this round.
    m_ppw->m_moWeapon.PlayAnim(4, 14);
    m_ppw->m_moWeaponSecond.PlayAnim(4, 14);
    m_ppw->PlayBoringAnimation();
    abFidgeted[0] |= m_ppw->m_moWeapon.GetAnim() != 4;
    abFidgeted[1] |= m_ppw->m_moWeaponSecond.GetAnim() != 4;
    // The two comparisons must differ, which means that exactly one colt moved: neither both
    // together nor none.
    EXPECT_NE(m_ppw->m_moWeapon.GetAnim() != 4, m_ppw->m_moWeaponSecond.GetAnim() != 4) << "one of them";
  }
  EXPECT_TRUE(abFidgeted[0] && abFidgeted[1]);
  Hold(WEAPON_KNIFE);
  // Animation 1 is not the knife's default. In stance 2 it must still be there after
  // PlayDefaultAnim, and in stance 3 it must give way to 3.
  m_ppw->m_moWeapon.PlayAnim(1, AOF_ONCE);
  m_ppw->m_iKnifeStand = 2;
  m_ppw->PlayDefaultAnim();
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), 1);
  m_ppw->m_iKnifeStand = 3;
  m_ppw->PlayDefaultAnim();
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), 3);
  Hold(WEAPON_NONE);
  EXPECT_EQ(m_ppw->PlayBoringAnimation(), 0.0f);
}

// Firing sets the weapon channels up for the shots and silences the ambient one.
TEST_F(WeaponsModelTest, TheSoundChannelsAreSetUpForFiring) {
  m_ppw->Setup3DSoundParameters();
  for (CSoundObject *pso : {&m_ppl->m_soWeapon1, &m_ppl->m_soWeapon2, &m_ppl->m_soWeapon3, &m_ppl->m_soWeapon4}) {
    // The four values are falloff, hot spot, volume and pitch. Compared as one vector, a mismatch
    // prints all of them for the channel.
    EXPECT_EQ((std::vector<FLOAT>{pso->so_fFalloff, pso->so_fHotSpot, pso->so_fVolume, pso->so_fPitch}),
              (std::vector<FLOAT>{50, 5, 1, 1}));
  }
  // The channel silenced is this one, through its volume of 0. Its falloff and hot spot are still
  // set, to 30 and 3.
  const CSoundObject &so = m_ppl->m_soWeaponSwitch;
  EXPECT_EQ((std::vector<FLOAT>{so.so_fFalloff, so.so_fHotSpot, so.so_fVolume, so.so_fPitch}), (std::vector<FLOAT>{30, 3, 0, 1}));
}

// The same call is made twice, before and after the animation data is loaded. The order matters:
// the first call has to find the object without data and leave it at animation 0.
TEST_F(WeaponsModelTest, TheLightAnimationPlaysOnlyWithItsData) {
  m_ppw->PlayLightAnim(PLA_LIGHTOFF, AOF_ONCE);
  EXPECT_EQ(m_ppl->m_aoLightAnimation.GetAnim(), 0) << "no data, no animation";
  m_ppl->m_aoLightAnimation.SetData_t(CTFileName("Animations\\BasicEffects.ani"));
  m_ppw->PlayLightAnim(PLA_LIGHTOFF, AOF_ONCE);
  EXPECT_EQ(m_ppl->m_aoLightAnimation.GetAnim(), 5);
}

}  // namespace
