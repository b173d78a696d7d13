// The player animator itself (its class file in the write root, before the stand-in of the test data) on
// a player carrying the real weapons and the default body: the weapon models hung on the body by row and
// mirrored to the render model, weapons that share a body position, the double colt's two holders, a held
// item, the flares and the minigun's barrels, precaching by mask, the reminders, and its catalogue entry.
#include "HostCatalogue.h"
#include "WeaponsHarness.h"
#include <Vorlund/Player/PlayerAppearance.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using A = CPlayerAnimator;
// Checks the animator by its effects on two model trees, the player's own body and the render
// model's body. A test sets the current weapon directly, calls the animator's attach, remove or
// pre-render method, and then walks the attachments by position number to see what hangs there.
// Time is set by writing the timer, so flares and barrel angles can be checked frame by frame
// without running the world. Precaching is read from the recorder's list, the reminders go through
// real ticks, and the catalogue entry comes from a run of the host program.
constexpr const char *FLARE_MODEL = "Models\\Effects\\Weapons\\Flare02\\Flare.mdl";

class AnimatorTest : public WeaponsTest {
protected:
  // Taken from the player's m_penPlayerAnimator and not deleted by the fixture. It must not be
  // used after the animator has ended or the world has been replaced.
  A *m_ppa = nullptr;

  void SetUp() override {
    WeaponsTest::SetUp();
    std::ofstream(m_pathWrite / "Classes" / "PlayerAnimator.ecl") << "library Vorlund\nclass CPlayerAnimator\n";
    JoinArmed();
    // The default appearance: legs, the body on 0 with its weapon and item positions, the head on the body.
    CTString strName;
    SetPlayerAppearance(m_ppl->GetModelObject(), nullptr, strName, FALSE);
    SetPlayerAppearance(&m_ppl->m_moRender, nullptr, strName, FALSE);
    m_ppa = vl::OfClass<A>(m_ppl->m_penPlayerAnimator);
    ASSERT_NE(m_ppa, nullptr);
    ASSERT_NE(m_ppa->GetBody(), nullptr);
    ASSERT_NE(m_ppa->GetBodyRen(), nullptr);
  }

  // Writes the field alone, without any draw or selection. SetWeapon reads the number from there.
  void Hold(WeaponType wt) { m_ppw->m_iCurrentWeapon = wt; }
  // Does not take the old weapon off. Tests that need bare positions call RemoveWeapon first or
  // use Change.
  void Attach(WeaponType wt) {
    Hold(wt);
    m_ppa->SetWeapon();
  }
  // The weapon change as the body's draw makes it: the old weapon's models off, the new one's on.
  void Change(WeaponType wt) {
    // Holding the new weapon before the removal does no harm: RemoveWeapon goes by
    // m_iAttachedWeapon, which still names the old one until SetWeapon records the new one.
    Hold(wt);
    m_ppa->RemoveWeapon();
    m_ppa->SetWeapon();
  }

  // The body positions 1 to 13 that carry something.
  static std::vector<INDEX> Carried(CModelObject *pmoBody) {
    // Position 0 is skipped, so whatever hangs there does not count as carried. The result ascends
    // and can be compared directly with a row's aiPositions; the double colt gives {1, 12}.
    std::vector<INDEX> ai;
    for (INDEX i = 1; i <= A::BODY_ATTACHMENT_ITEM; i++) {
      if (pmoBody->GetAttachmentModel(i) != nullptr) ai.push_back(i);
    }
    return ai;
  }
  // Follows the path one attachment at a time and gives the name of the model at its end. Once a
  // step finds nothing the pointer stays null through the remaining steps, so a broken path yields
  // "(none)" instead of a crash. From the body, {10, 1, 0} means the holder at position 10, its
  // part 1, and what hangs at 0 on that part.
  static std::string ModelAt(CModelObject *pmo, std::initializer_list<INDEX> aiPath) {
    for (INDEX i : aiPath) {
      CAttachmentModelObject *pamo = pmo != nullptr ? pmo->GetAttachmentModel(i) : nullptr;
      pmo = pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
    }
    return pmo != nullptr ? std::string(pmo->GetName().c_str()) : std::string("(none)");
  }
  // Starts at the legs of the player's own model, so a path needs a leading 0 to reach the body.
  // It returns the attachment and not a name, because the callers read its placement and stretch.
  // A missing step, or an empty path, gives null.
  CAttachmentModelObject *FromLegs(std::initializer_list<INDEX> aiPath) {
    CModelObject *pmo = m_ppl->GetModelObject();
    CAttachmentModelObject *pamo = nullptr;
    for (INDEX i : aiPath) {
      pamo = pmo != nullptr ? pmo->GetAttachmentModel(i) : nullptr;
      pmo = pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
    }
    return pamo;
  }
  // Sets the clock without running a tick, so no entity moves or handles events. A tick is 0.05 s,
  // so tick 7 stands for 0.35 s; the factor of 1 puts the frame at the full tick.
  static void AtTick(INDEX iTick, FLOAT fLerp = 1.0f) {
    _pTimer->tm_iTick = iTick;
    _pTimer->tm_fLerpFactor = fLerp;
  }
};

// ---- the weapons' models on the body

struct WeaponCase {
  WeaponType wt;
  std::vector<INDEX> aiPositions;  // the body positions that carry it, ascending
  const char *strHolder;
  INDEX ctParts;                   // the holder's attachments
  INDEX iFlarePart;                // the part that carries the flare, -1 for none
};
// Holder, part count and flare part hold for each position in a row, so the double colt's row
// checks the same colt holder at 1 and at 12. Rows may share a position, as the minigun and the
// chainsaw do at 10.
const WeaponCase _awcWeapons[] = {
    {.wt = WEAPON_KNIFE, .aiPositions = {2}, .strHolder = "Models\\Weapons\\Knife\\KnifeItem.mdl", .ctParts = 0,
     .iFlarePart = -1},
    {.wt = WEAPON_COLT, .aiPositions = {1}, .strHolder = "Models\\Weapons\\Colt\\ColtItem.mdl", .ctParts = 3,
     .iFlarePart = 0},
    {.wt = WEAPON_DOUBLECOLT, .aiPositions = {1, 12}, .strHolder = "Models\\Weapons\\Colt\\ColtItem.mdl", .ctParts = 3,
     .iFlarePart = 0},
    {.wt = WEAPON_SINGLESHOTGUN, .aiPositions = {3}, .strHolder = "Models\\Weapons\\SingleShotgun\\SingleShotgunItem.mdl",
     .ctParts = 3, .iFlarePart = 1},
    {.wt = WEAPON_DOUBLESHOTGUN, .aiPositions = {4}, .strHolder = "Models\\Weapons\\DoubleShotgun\\DoubleShotgunItem.mdl",
     .ctParts = 3, .iFlarePart = 1},
    {.wt = WEAPON_TOMMYGUN, .aiPositions = {6}, .strHolder = "Models\\Weapons\\TommyGun\\TommyGunItem.mdl", .ctParts = 2,
     .iFlarePart = 0},
    {.wt = WEAPON_MINIGUN, .aiPositions = {10}, .strHolder = "Models\\Weapons\\MiniGun\\MiniGunItem.mdl", .ctParts = 3,
     .iFlarePart = 0},
    {.wt = WEAPON_ROCKETLAUNCHER, .aiPositions = {11},
     .strHolder = "Models\\Weapons\\RocketLauncher\\RocketLauncherItem.mdl", .ctParts = 6, .iFlarePart = -1},
    {.wt = WEAPON_GRENADELAUNCHER, .aiPositions = {8},
     .strHolder = "Models\\Weapons\\GrenadeLauncher\\GrenadeLauncherItem.mdl", .ctParts = 3, .iFlarePart = -1},
    {.wt = WEAPON_CHAINSAW, .aiPositions = {10}, .strHolder = "ModelsMP\\Weapons\\Chainsaw\\ChainsawForPlayer.mdl",
     .ctParts = 2, .iFlarePart = -1},
    {.wt = WEAPON_FLAMER, .aiPositions = {5}, .strHolder = "ModelsMP\\Weapons\\Flamer\\FlamerItem.mdl", .ctParts = 3,
     .iFlarePart = -1},
    {.wt = WEAPON_LASER, .aiPositions = {9}, .strHolder = "Models\\Weapons\\Laser\\LaserItem.mdl", .ctParts = 5,
     .iFlarePart = -1},
    {.wt = WEAPON_SNIPER, .aiPositions = {5}, .strHolder = "ModelsMP\\Weapons\\Sniper\\Sniper.mdl", .ctParts = 1,
     .iFlarePart = 0},
    {.wt = WEAPON_IRONCANNON, .aiPositions = {7}, .strHolder = "Models\\Weapons\\Cannon\\Cannon.mdl", .ctParts = 1,
     .iFlarePart = -1},
};

// Each weapon hangs its holder where its row says, with its parts and its flare, and the render model
// carries copies of the same tree; taking it off again leaves both bodies bare.
TEST_F(AnimatorTest, EachWeaponHangsAtItsBodyPositionsAndTheRenderModelMirrorsIt) {
  for (const WeaponCase &wc : _awcWeapons) {
    SCOPED_TRACE(wc.strHolder);
    // Takes off the previous row's weapon. Without it the lists would add up: the colt's pass
    // would find the knife's 2 beside its own 1.
    m_ppa->RemoveWeapon();
    Attach(wc.wt);
    EXPECT_EQ(m_ppa->m_iAttachedWeapon, wc.wt);
    EXPECT_EQ(Carried(m_ppa->GetBody()), wc.aiPositions);
    EXPECT_EQ(Carried(m_ppa->GetBodyRen()), wc.aiPositions);
    for (INDEX iPosition : wc.aiPositions) {
      CModelObject &moHolder = m_ppa->GetBody()->GetAttachmentModel(iPosition)->amo_moModelObject;
      EXPECT_EQ(std::string(moHolder.GetName().c_str()), wc.strHolder);
      EXPECT_EQ((INDEX)moHolder.mo_lhAttachments.size(), wc.ctParts);
      // A holder takes its model and main texture only; its parts shine.
      EXPECT_EQ(moHolder.mo_toReflection.GetData() != nullptr, wc.wt == WEAPON_KNIFE);
      for (const CAttachmentModelObject &amo : moHolder.mo_lhAttachments) {
        // Comparing two truth values for inequality makes this an exclusive or: the specular
        // texture must be there, except on the flamer's part at position 2, where it must be
        // missing. The knife has no parts, so this loop does not run for it and the reflection is
        // expected on its holder instead.
        EXPECT_NE(amo.amo_moModelObject.mo_toSpecular.GetData() != nullptr,
                  wc.wt == WEAPON_FLAMER && amo.amo_iAttachedPosition == 2)
            << amo.amo_iAttachedPosition;
      }
      // The flare hangs at position 0 of the part named by the row. For the single shotgun the
      // path is {3, 1, 0}; rows with -1 have no flare to look for.
      if (wc.iFlarePart >= 0) {
        EXPECT_EQ(ModelAt(m_ppa->GetBody(), {iPosition, wc.iFlarePart, 0}), FLARE_MODEL);
        EXPECT_EQ(ModelAt(m_ppa->GetBodyRen(), {iPosition, wc.iFlarePart, 0}), FLARE_MODEL);
      }
    }
  }
  m_ppa->RemoveWeapon();
  EXPECT_TRUE(Carried(m_ppa->GetBody()).empty());
  EXPECT_TRUE(Carried(m_ppa->GetBodyRen()).empty());
}

TEST_F(AnimatorTest, TheChainsawsTeethHangOnItsBladeAndTheRocketLauncherCarriesFourRockets) {
  Attach(WEAPON_CHAINSAW);
  EXPECT_EQ(ModelAt(m_ppa->GetBodyRen(), {10, 1}), "ModelsMP\\Weapons\\Chainsaw\\Blade.mdl");
  // The teeth sit two levels below the holder, so finding them on the render model shows that the
  // mirror copies nested attachments and not just the holder's direct parts.
  EXPECT_EQ(ModelAt(m_ppa->GetBodyRen(), {10, 1, 0}), "ModelsMP\\Weapons\\Chainsaw\\Teeth.mdl");
  Change(WEAPON_ROCKETLAUNCHER);
  // Of the launcher's six parts, those at 2 to 5 are the rockets.
  for (INDEX i : {2, 3, 4, 5}) {
    EXPECT_EQ(ModelAt(m_ppa->GetBody(), {11, i}), "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl") << i;
  }
}

// Away from the double colt, both of its holders go, from the body and the render model in one sync.
TEST_F(AnimatorTest, LeavingTheDoubleColtTakesPositionsTwelveAndOneOffBothBodies) {
  Attach(WEAPON_DOUBLECOLT);
  // Both positions must be on the render model beforehand, otherwise finding them empty after the
  // change would say nothing about the removal.
  ASSERT_EQ(Carried(m_ppa->GetBodyRen()), (std::vector<INDEX>{1, 12}));
  Change(WEAPON_TOMMYGUN);
  EXPECT_EQ(Carried(m_ppa->GetBody()), std::vector<INDEX>{6});
  EXPECT_EQ(Carried(m_ppa->GetBodyRen()), std::vector<INDEX>{6});
}

// Minigun and chainsaw share 10, flamer and sniper 5: each change leaves only the new weapon there.
TEST_F(AnimatorTest, WeaponsSharingAPositionReplaceEachOther) {
  // Each pair is tried in both directions, so a leftover shows whichever of the two weapons has
  // more parts.
  const struct {
    WeaponType wtFrom, wtTo;
    INDEX iPosition;
    const char *strHolder;
  } aCases[] = {
      {WEAPON_MINIGUN, WEAPON_CHAINSAW, 10, "ModelsMP\\Weapons\\Chainsaw\\ChainsawForPlayer.mdl"},
      {WEAPON_CHAINSAW, WEAPON_MINIGUN, 10, "Models\\Weapons\\MiniGun\\MiniGunItem.mdl"},
      {WEAPON_FLAMER, WEAPON_SNIPER, 5, "ModelsMP\\Weapons\\Sniper\\Sniper.mdl"},
      {WEAPON_SNIPER, WEAPON_FLAMER, 5, "ModelsMP\\Weapons\\Flamer\\FlamerItem.mdl"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strHolder);
    Change(c.wtFrom);
    Change(c.wtTo);
    EXPECT_EQ(Carried(m_ppa->GetBodyRen()), std::vector<INDEX>{c.iPosition});
    EXPECT_EQ(ModelAt(m_ppa->GetBodyRen(), {c.iPosition}), c.strHolder);
    // The sniper has one part, the flamer three: nothing of the other stays on the holder.
    const INDEX ctParts = (INDEX)m_ppa->GetBodyRen()->GetAttachmentModel(c.iPosition)->amo_moModelObject.mo_lhAttachments.size();
    // Expected parts by the new weapon: sniper 1, chainsaw 2, and 3 for both the minigun and the
    // flamer. A change from flamer to sniper that left old parts behind would show more than 1.
    EXPECT_EQ(ctParts, c.wtTo == WEAPON_SNIPER ? 1 : c.wtTo == WEAPON_CHAINSAW ? 2 : 3);
  }
}

// The body's draw always takes the old weapon off first; a weapon hung over another one at the same
// position without that reaches the render model all the same.
TEST_F(AnimatorTest, AWeaponHungOverAnotherAtItsPositionReplacesItOnTheRenderModel) {
  Attach(WEAPON_FLAMER);
  Attach(WEAPON_SNIPER);
  EXPECT_EQ(ModelAt(m_ppa->GetBodyRen(), {5}), "ModelsMP\\Weapons\\Sniper\\Sniper.mdl");
  EXPECT_EQ(ModelAt(m_ppa->GetBodyRen(), {5, 0, 0}), FLARE_MODEL);
  // The flamer fills three part positions and the sniper one. Something at part 1 here would be a
  // flamer part that survived because the trees were merged instead of replaced.
  EXPECT_EQ(ModelAt(m_ppa->GetBodyRen(), {5, 1}), "(none)");
}

// A new animator has attached nothing: taking its weapon off touches no position. With weapon 0 recorded
// it clears the knife's position 2.
TEST_F(AnimatorTest, RemoveWeaponBeforeAnyWeaponRemovesNothingAndWeaponNoneClearsPositionTwo) {
  Attach(WEAPON_KNIFE);
  // The second animator is given the same player, so both work on the same two bodies, but each
  // keeps its own m_iAttachedWeapon. The knife hung by the first is therefore unknown to the
  // second.
  auto *ppaNew = vl::OfClass<A>(Create("Classes\\PlayerAnimator.ecl"));
  ASSERT_NE(ppaNew, nullptr);
  EAnimatorInit eInit;
  eInit.penPlayer = m_ppl;
  ppaNew->Initialize(eInit);
  EXPECT_EQ(ppaNew->m_iAttachedWeapon, -1);
  ppaNew->RemoveWeapon();
  EXPECT_EQ(Carried(ppaNew->GetBody()), std::vector<INDEX>{2});
  EXPECT_EQ(Carried(ppaNew->GetBodyRen()), std::vector<INDEX>{2});
  // With 0 recorded the knife does go, although this animator did not hang it: the removal looks
  // at the position belonging to the recorded number and not at who attached the model.
  ppaNew->m_iAttachedWeapon = WEAPON_NONE;
  ppaNew->RemoveWeapon();
  EXPECT_TRUE(Carried(ppaNew->GetBody()).empty());
  EXPECT_TRUE(Carried(ppaNew->GetBodyRen()).empty());
}

// Weapon 0 and a number no weapon has attach nothing, and a recorded number outside 0 to 14 removes
// nothing; the render model is synchronised all the same.
TEST_F(AnimatorTest, NoWeaponAndUnknownNumbersAttachAndRemoveNothing) {
  Attach(WEAPON_COLT);
  // The colt is taken off the render model alone, so the two bodies disagree. Finding it there
  // again after a removal that removes nothing shows that the synchronisation ran anyway.
  m_ppa->GetBodyRen()->RemoveAttachmentModel(1);
  m_ppa->m_iAttachedWeapon = 15;
  m_ppa->RemoveWeapon();
  EXPECT_EQ(Carried(m_ppa->GetBody()), std::vector<INDEX>{1});
  EXPECT_EQ(Carried(m_ppa->GetBodyRen()), std::vector<INDEX>{1});
  // The true number is put back so that the colt can come off; the loop below expects an empty
  // body from its first pass.
  m_ppa->m_iAttachedWeapon = WEAPON_COLT;
  m_ppa->RemoveWeapon();
  for (INDEX iWeapon : {(INDEX)WEAPON_NONE, (INDEX)WEAPON_LAST, (INDEX)-3}) {
    m_ppw->m_iCurrentWeapon = (WeaponType)iWeapon;
    m_ppa->SetWeapon();
    // The number is recorded even when nothing is attached for it, so m_iAttachedWeapon may hold a
    // value that is no weapon, -3 included. RemoveWeapon has to cope with that.
    EXPECT_EQ(m_ppa->m_iAttachedWeapon, iWeapon);
    EXPECT_TRUE(Carried(m_ppa->GetBody()).empty()) << iWeapon;
  }
}

// ---- a held item

TEST_F(AnimatorTest, AnItemWithoutAModelIsTheStatueAndAGivenModelHangsUnscaledAtTheOrigin) {
  m_ppa->SetItem(nullptr);
  EXPECT_EQ(ModelAt(m_ppa->GetBodyRen(), {13}), "Models\\Ages\\Egypt\\Gods\\Amon\\AmonGold.mdl");
  CAttachmentModelObject *pamoStatue = m_ppa->GetBody()->GetAttachmentModel(13);
  EXPECT_NE(pamoStatue->amo_moModelObject.mo_toReflection.GetData(), nullptr);

  CModelObject moItem;
  moItem.SetData_t(CTFILENAME("Models\\Items\\Test\\Held.mdl"));
  // The stretch of 3 differs from the expected 1, so a copy that took over the item's own scale
  // would be noticed.
  moItem.StretchModel(FLOAT3D(3, 3, 3));
  m_ppa->SetItem(&moItem);
  CAttachmentModelObject *pamo = m_ppa->GetBodyRen()->GetAttachmentModel(13);
  ASSERT_NE(pamo, nullptr);
  EXPECT_EQ(std::string(pamo->amo_moModelObject.GetName().c_str()), "Models\\Items\\Test\\Held.mdl");
  EXPECT_EQ(pamo->amo_moModelObject.mo_Stretch, FLOAT3D(1, 1, 1));
  EXPECT_EQ(pamo->amo_plRelative.pl_PositionVector, FLOAT3D(0, 0, 0));
  EXPECT_EQ(pamo->amo_plRelative.pl_OrientationAngle, ANGLE3D(0, 0, 0));

  // The item has its own removal; the given model leaves position 13 on both bodies in the same
  // call.
  m_ppa->BodyRemoveItem();
  EXPECT_TRUE(Carried(m_ppa->GetBody()).empty());
  EXPECT_TRUE(Carried(m_ppa->GetBodyRen()).empty());
}

// ---- flares and the minigun's barrels

// Requested on tick 7, the colt's flare shows at once and on the next tick, and goes on the first frame
// more than a tick later.
TEST_F(AnimatorTest, AMainFlareShowsForOneTickAfterItsRequest) {
  Attach(WEAPON_COLT);
  // The path runs from the legs to the body at 0, the colt at 1, its part 0 and the flare at 0 on
  // that part.
  CAttachmentModelObject *pamoFlare = FromLegs({0, 1, 0, 0});
  ASSERT_NE(pamoFlare, nullptr);
  AtTick(7);
  m_ppa->m_iMainFlareState = FLS_SHOW;
  m_ppa->OnPreRender();
  // The frame uses the request up: the state falls back to hidden at once, and from then on the
  // recorded time, 7 * 0.05 = 0.35 s, decides how long the flare stays. The flare model remains
  // attached throughout; a stretch of 1 shows it and a stretch of 0 hides it.
  EXPECT_EQ(m_ppa->m_iMainFlareState, FLS_HIDDEN);
  EXPECT_FLOAT_EQ(m_ppa->m_tmMainFlareShown, 0.35f);
  EXPECT_EQ(pamoFlare->amo_moModelObject.mo_Stretch, FLOAT3D(1, 1, 1));
  // Since the request these frames lie 0, 0.05 and 0.10 s on. One whole tick still counts as
  // shown, so the flare goes at tick 9.
  const struct {
    INDEX iTick;
    BOOL bShown;
  } aFrames[] = {{7, TRUE}, {8, TRUE}, {9, FALSE}};
  for (const auto &f : aFrames) {
    AtTick(f.iTick);
    m_ppa->OnPreRender();
    EXPECT_EQ(pamoFlare->amo_moModelObject.mo_Stretch, f.bShown ? FLOAT3D(1, 1, 1) : FLOAT3D(0, 0, 0)) << f.iTick;
  }
}

// The second colt's flare lasts only until the next frame; a weapon with no flare takes the request and
// shows nothing.
TEST_F(AnimatorTest, TheSecondColtsFlareLastsOneFrameAndAWeaponWithoutFlareIgnoresTheRequest) {
  Attach(WEAPON_DOUBLECOLT);
  CAttachmentModelObject *pamoSecond = FromLegs({0, 12, 0, 0});
  ASSERT_NE(pamoSecond, nullptr);
  AtTick(20);
  m_ppa->m_iSecondFlareState = FLS_SHOW;
  m_ppa->OnPreRender();
  EXPECT_EQ(m_ppa->m_iSecondFlareState, FLS_HIDDEN);
  EXPECT_EQ(pamoSecond->amo_moModelObject.mo_Stretch, FLOAT3D(1, 1, 1));
  // The clock still stands at tick 20. The flare goes because a second frame was drawn and not
  // because time passed, which is where it differs from the main flare.
  m_ppa->OnPreRender();
  EXPECT_EQ(pamoSecond->amo_moModelObject.mo_Stretch, FLOAT3D(0, 0, 0));

  Change(WEAPON_ROCKETLAUNCHER);
  m_ppa->m_iMainFlareState = FLS_SHOW;
  m_ppa->OnPreRender();
  EXPECT_EQ(m_ppa->m_iMainFlareState, FLS_HIDDEN);
  // The holder at 12 went with the double colt, so the path breaks there. pamoSecond pointed into
  // that holder and must not be read after the change.
  EXPECT_TRUE(FromLegs({0, 12, 0, 0}) == nullptr);
}

// The weapons ask on the predicted animator; its predictor, which is drawn, takes the request from there.
TEST_F(AnimatorTest, APredictorTakesTheFlareRequestFromThePredictedAnimator) {
  Attach(WEAPON_COLT);
  // The predictor is built by hand: a copy of the animator, the two flags, and a pair link in both
  // directions so that each can reach the other. Both belong to the same player, so either one's
  // frame changes the same flare.
  auto *ppaCopy = vl::OfClass<A>(m_pwo->CopyEntityInWorld(*m_ppa, m_ppa->GetPlacement()));
  ASSERT_NE(ppaCopy, nullptr);
  ppaCopy->SetFlags(ppaCopy->GetFlags() | ENF_PREDICTOR);
  m_ppa->SetFlags(m_ppa->GetFlags() | ENF_PREDICTED);
  ppaCopy->SetPredictionPair(m_ppa);
  m_ppa->SetPredictionPair(ppaCopy);
  CAttachmentModelObject *pamoFlare = FromLegs({0, 1, 0, 0});
  ASSERT_NE(pamoFlare, nullptr);
  AtTick(30);
  ppaCopy->OnPreRender();
  // A frame without a request hides the flare, which gives the later check a known starting point.
  ASSERT_EQ(pamoFlare->amo_moModelObject.mo_Stretch, FLOAT3D(0, 0, 0));
  m_ppa->m_iMainFlareState = FLS_SHOW;
  ppaCopy->OnPreRender();
  // The request is cleared and the time is written on the predicted animator: 30 * 0.05 = 1.5 s.
  // The copy keeps its -1, so the state of the flare lives in one place while the predictor does
  // the drawing.
  EXPECT_EQ(m_ppa->m_iMainFlareState, FLS_HIDDEN);
  EXPECT_FLOAT_EQ(m_ppa->m_tmMainFlareShown, 1.5f);
  EXPECT_EQ(ppaCopy->m_tmMainFlareShown, -1.0f);
  EXPECT_EQ(pamoFlare->amo_moModelObject.mo_Stretch, FLOAT3D(1, 1, 1));
}

TEST_F(AnimatorTest, TheMinigunsBarrelsTurnByTheWeaponsInterpolatedAngle) {
  Attach(WEAPON_MINIGUN);
  m_ppw->m_fMinigunAngleLast = 10.0f;
  m_ppw->m_fMinigunAngle = 30.0f;
  // The angle runs from last to current by the frame's factor: 10 + 0.25 * (30 - 10) = 15. The
  // tick stays at 4 in all three frames, so the difference comes from the factor alone.
  for (const auto &c : {std::pair{0.0f, 10.0f}, std::pair{0.25f, 15.0f}, std::pair{1.0f, 30.0f}}) {
    AtTick(4, c.first);
    m_ppa->OnPreRender();
    EXPECT_FLOAT_EQ(FromLegs({0, 10, 1})->amo_plRelative.pl_OrientationAngle(3), c.second) << c.first;
  }
}

// ---- precaching

// What the animator's own record precached, in order.
std::vector<std::string> AnimatorPrecaches() {
  std::vector<std::string> astr;
  // Entries are matched by the class's export name, which leaves out files precached under other
  // classes, such as the shells. Order and repeats are kept, so a texture used by two models is
  // listed twice.
  const CTString strClass = _pClassLibrary->RuntimeOf(&A::ClassRecord())->cr_strExportName;
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
    if (rp.strClass == strClass) astr.push_back(std::string(rp.strFile.c_str()));
  }
  return astr;
}

// The double colt's bit alone precaches what every weapon shares and the shells; the colt's bit adds its
// own models and textures after them.
TEST_F(AnimatorTest, PrecachingTheDoubleColtsBitAloneTakesOnlyWhatEveryWeaponShares) {
  const std::vector<std::string> astrCommon = {
      "Models\\ReflectionTextures\\BWRiples01.tex", "Models\\ReflectionTextures\\BWRiples02.tex",
      "Models\\ReflectionTextures\\LightMetal01.tex", "Models\\ReflectionTextures\\LightBlueMetal01.tex",
      "Models\\ReflectionTextures\\DarkMetal.tex", "Models\\ReflectionTextures\\Purple01.tex",
      "Models\\SpecularTextures\\Weak.tex", "Models\\SpecularTextures\\Medium.tex",
      "Models\\SpecularTextures\\Strong.tex", "Models\\Effects\\Weapons\\Flare02\\Flare.mdl",
      "Models\\Effects\\Weapons\\Flare02\\Flare.tex", "Models\\Ages\\Egypt\\Gods\\Amon\\AmonGold.mdl",
      "Models\\Ages\\Egypt\\Gods\\Amon\\AmonGold.tex", "Models\\ReflectionTextures\\Gold01.tex",
      "Classes\\Reminder.ecl"};
  // The record is emptied first, so that files precached while the player was set up do not count.
  _pRecorder->rec_apPrecaches.clear();
  PrecacheAnimatorWeapons(WeaponBit(WEAPON_DOUBLECOLT));
  EXPECT_EQ(AnimatorPrecaches(), astrCommon);
  // The shells come from the weapons' effects.
  const size_t ctAll = _pRecorder->rec_apPrecaches.size();
  // More entries in the whole record than in the animator's own list means that other classes
  // precached something too.
  EXPECT_GT(ctAll, astrCommon.size());

  _pRecorder->rec_apPrecaches.clear();
  PrecacheAnimatorWeapons(WeaponBit(WEAPON_COLT) | WeaponBit(WEAPON_DOUBLECOLT));
  std::vector<std::string> astrColt = astrCommon;
  // Four model and texture pairs: the holder, then its three parts. ColtMain.tex stands twice
  // because the holder and the main part share it.
  for (const char *str : {"Models\\Weapons\\Colt\\ColtItem.mdl", "Models\\Weapons\\Colt\\ColtMain.tex",
                          "Models\\Weapons\\Colt\\ColtBullets.mdl", "Models\\Weapons\\Colt\\ColtBullets.tex",
                          "Models\\Weapons\\Colt\\ColtCock.mdl", "Models\\Weapons\\Colt\\ColtCock.tex",
                          "Models\\Weapons\\Colt\\ColtMain.mdl", "Models\\Weapons\\Colt\\ColtMain.tex"}) {
    astrColt.push_back(str);
  }
  EXPECT_EQ(AnimatorPrecaches(), astrColt);
  // After the shells: the colt's come last.
  EXPECT_EQ(std::string(_pRecorder->rec_apPrecaches.back().strFile.c_str()), "Models\\Weapons\\Colt\\ColtMain.tex");
  // The colt's bit adds exactly these 8 entries to the whole record, so the shells are not
  // precached a second time for it.
  EXPECT_EQ(_pRecorder->rec_apPrecaches.size(), ctAll + 8);
}

// The engine's precache of the animator takes the weapons its player owns.
TEST_F(AnimatorTest, ItsPrecacheTakesThePlayersAvailableWeapons) {
  // A single owned weapon leaves one place for its files, the end of the list after the shared
  // ones. The cannon's holder and its body use the same texture, so Body.tex is expected twice.
  m_ppw->m_iAvailableWeapons = (INDEX)WeaponBit(WEAPON_IRONCANNON);
  _pRecorder->rec_apPrecaches.clear();
  m_ppa->Precache();
  const std::vector<std::string> astr = AnimatorPrecaches();
  ASSERT_GE(astr.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(astr.end() - 4, astr.end()),
            (std::vector<std::string>{"Models\\Weapons\\Cannon\\Cannon.mdl", "Models\\Weapons\\Cannon\\Body.tex",
                                      "Models\\Weapons\\Cannon\\Body.mdl", "Models\\Weapons\\Cannon\\Body.tex"}));
}

// ---- the state machine

EReminder Reminder(INDEX iValue) {
  EReminder e;
  e.iValue = iValue;
  return e;
}

// Each reminder releases what its value names; a firing reminder that comes before the last firing's
// end leaves the firing on.
TEST_F(AnimatorTest, RemindersReleaseTheWaitsTheyNameAndTheAnimatorGoesAtItsEnd) {
  EXPECT_EQ(m_ppa->GetRenderType(), RT_VOID);
  EXPECT_NE(m_ppa->GetFlags() & ENF_CROSSESLEVELS, 0u);
  // Tick 100 is 5.0 s and the firing ends at 5.5 s, so the first reminder of value 4 comes too
  // early and must leave m_bFiringAnim set. Tick 110 is 5.5 s, and the same reminder then clears
  // it.
  AtTick(100);
  m_ppa->m_bLandingWait = TRUE;
  // Starting at 2 shows that a reminder takes one wait off the count instead of clearing them all;
  // the rise count goes from 1 to 0 in the same way.
  m_ppa->m_ctCrouchWaits = 2;
  m_ppa->m_ctRiseWaits = 1;
  m_ppa->m_bBodyAnimHeld = TRUE;
  m_ppa->m_bFiringAnim = TRUE;
  m_ppa->m_tmFiringAnimEnd = 5.5f;
  // All six are queued before the tick and are dealt with during that one tick. Each must be
  // reported as handled, whether or not it releases something.
  for (INDEX i : {0, 1, 2, 3, 4, 7}) m_ppa->SendEvent(Reminder(i));
  m_pwo->RunTick();
  EXPECT_FALSE(m_ppa->m_bLandingWait);
  EXPECT_EQ(m_ppa->m_ctCrouchWaits, 1);
  EXPECT_EQ(m_ppa->m_ctRiseWaits, 0);
  EXPECT_FALSE(m_ppa->m_bBodyAnimHeld);
  EXPECT_TRUE(m_ppa->m_bFiringAnim);
  AtTick(110);
  m_ppa->SendEvent(Reminder(4));
  m_pwo->RunTick();
  EXPECT_FALSE(m_ppa->m_bFiringAnim);
  for (const CRecordedEvent &ev : EventsTo(m_ppa, EReminder::Code)) EXPECT_TRUE(ev.bHandled);

  // Read before the end event, since the animator is gone after the tick and only its ID can still
  // be asked about.
  const ULONG ulID = m_ppa->en_ulID;
  m_ppa->SendEvent(EEnd());
  m_pwo->RunTick();
  EXPECT_FALSE(IsInWorld(ulID));
}

// The save keeps which weapon hangs on the body: after a load the animator takes the same holders off.
TEST_F(AnimatorTest, AfterALoadItTakesOffTheWeaponItHadAttached) {
  Attach(WEAPON_DOUBLECOLT);
  // A value other than the default of -1, so finding it after the load shows that it was saved.
  m_ppa->m_tmMainFlareShown = 2.5f;
  // Loaded once: the player placed by hand does not save again byte for byte.
  const ULONG ulID = m_ppa->en_ulID;
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  A *ppaLoaded = vl::OfClass<A>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(ppaLoaded, nullptr);
  EXPECT_EQ(ppaLoaded->m_iAttachedWeapon, WEAPON_DOUBLECOLT);
  EXPECT_EQ(ppaLoaded->m_tmMainFlareShown, 2.5f);
  ASSERT_NE(ppaLoaded->GetPlayer(), nullptr);
  ASSERT_NE(ppaLoaded->GetBody(), nullptr);
  EXPECT_EQ(Carried(ppaLoaded->GetBody()), (std::vector<INDEX>{1, 12}));
  // This works only if both halves were restored: the holders in the body's model and the recorded
  // weapon. With the default of -1 the removal would touch nothing and 1 and 12 would stay.
  ppaLoaded->RemoveWeapon();
  EXPECT_TRUE(Carried(ppaLoaded->GetBody()).empty());
}

// ---- the catalogue

class HostAnimator : public host_test::CatalogueHost {};

// n, kind (1 texture, 2 model, 3 class) and file of every component, in table order.
struct ComponentCase {
  // The low byte of the component's catalogue ID. Table order is not number order: 99 stands
  // before 90, and the rows must stay that way because the JSON arrays are compared element by
  // element.
  INDEX n;
  int iKind;
  const char *strFile;
};

TEST_F(HostAnimator, TheCatalogueShowsItsPropertiesAndComponents) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::PlayerAnimator) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CPlayerAnimator");
  EXPECT_EQ(j["id"], 406);
  EXPECT_EQ(j["base"], "CRationalEntity");
  EXPECT_EQ(j["thumbnail"], "");
  // All hidden, each numbered within the class's ID.
  constexpr ULONG OWN = 406 << 8;
  // IDs are 406 * 256 = 103936 plus the property's number, so m_iAttachedWeapon, number 38, has
  // 103974. Numbers must stay within 255 to keep inside the class's range. The two wait counters
  // are declared BOOL, so their default shows as false although the animator counts with them.
  const host_test::ClassProperty aProperties[] = {
      {.ulID = OWN + 1, .strKind = "ENTITYPTR", .strMember = "m_penPlayer", .jDefault = nullptr},
      {.ulID = OWN + 5, .strKind = "BOOL", .strMember = "m_bOnGround", .jDefault = false},
      {.ulID = OWN + 6, .strKind = "FLOAT", .strMember = "m_tmLastActivity", .jDefault = 0.0},
      {.ulID = OWN + 7, .strKind = "INDEX", .strMember = "m_iUnused", .jDefault = 0},
      {.ulID = OWN + 8, .strKind = "BOOL", .strMember = "m_bLandingWait", .jDefault = false},
      {.ulID = OWN + 9, .strKind = "BOOL", .strMember = "m_bCrouched", .jDefault = false},
      {.ulID = OWN + 10, .strKind = "BOOL", .strMember = "m_ctCrouchWaits", .jDefault = false},
      {.ulID = OWN + 11, .strKind = "BOOL", .strMember = "m_ctRiseWaits", .jDefault = false},
      {.ulID = OWN + 12, .strKind = "BOOL", .strMember = "m_bBodyAnimHeld", .jDefault = false},
      {.ulID = OWN + 13, .strKind = "BOOL", .strMember = "m_bInWater", .jDefault = false},
      {.ulID = OWN + 14, .strKind = "INDEX", .strMember = "m_iMainFlareState", .jDefault = 1},
      {.ulID = OWN + 15, .strKind = "INDEX", .strMember = "m_iSecondFlareState", .jDefault = 1},
      {.ulID = OWN + 16, .strKind = "BOOL", .strMember = "m_bFiringAnim", .jDefault = false},
      {.ulID = OWN + 19, .strKind = "FLOAT", .strMember = "m_tmFiringAnimEnd", .jDefault = -1.0},
      {.ulID = OWN + 17, .strKind = "FLOAT", .strMember = "m_tmMainFlareShown", .jDefault = -1.0},
      {.ulID = OWN + 18, .strKind = "BOOL", .strMember = "m_bAnimationOff", .jDefault = false},
      {.ulID = OWN + 20, .strKind = "FLOAT3D", .strMember = "m_vPrevPlayerPos", .jDefault = {0.0, 0.0, 0.0}},
      {.ulID = OWN + 21, .strKind = "FLOAT", .strMember = "m_fEyeOffsetPrev", .jDefault = 0.0},
      {.ulID = OWN + 22, .strKind = "FLOAT", .strMember = "m_fEyeOffset", .jDefault = 0.0},
      {.ulID = OWN + 23, .strKind = "FLOAT", .strMember = "m_fEyeOffsetSpeed", .jDefault = 0.0},
      {.ulID = OWN + 27, .strKind = "FLOAT", .strMember = "m_fWeaponDropPrev", .jDefault = 0.0},
      {.ulID = OWN + 28, .strKind = "FLOAT", .strMember = "m_fWeaponDrop", .jDefault = 0.0},
      {.ulID = OWN + 29, .strKind = "FLOAT", .strMember = "m_fWeaponDropSpeed", .jDefault = 0.0},
      {.ulID = OWN + 30, .strKind = "BOOL", .strMember = "m_bWalkBob", .jDefault = false},
      {.ulID = OWN + 31, .strKind = "FLOAT", .strMember = "m_fWalkBobPrev", .jDefault = 0.0},
      {.ulID = OWN + 32, .strKind = "FLOAT", .strMember = "m_fWalkBob", .jDefault = 0.0},
      {.ulID = OWN + 33, .strKind = "BOOL", .strMember = "m_bWalkBobDown", .jDefault = false},
      {.ulID = OWN + 34, .strKind = "BOOL", .strMember = "m_bStrafeLeft", .jDefault = false},
      {.ulID = OWN + 35, .strKind = "BOOL", .strMember = "m_bStrafeRight", .jDefault = false},
      {.ulID = OWN + 36, .strKind = "FLOAT", .strMember = "m_fStrafeBankPrev", .jDefault = 0.0},
      {.ulID = OWN + 37, .strKind = "FLOAT", .strMember = "m_fStrafeBank", .jDefault = 0.0},
      {.ulID = OWN + 38, .strKind = "INDEX", .strMember = "m_iAttachedWeapon", .jDefault = -1},
      {.ulID = OWN + 39, .strKind = "FLOAT", .strMember = "m_fBodyAnimLength", .jDefault = -1.0},
      {.ulID = OWN + 200, .strKind = "BOOL", .strMember = "m_bUnused", .jDefault = false},
      {.ulID = OWN + 255, .strKind = "ENTITYPTR", .strMember = "m_penUnused", .jDefault = nullptr},
  };
  // A fatal failure inside the helper leaves just the helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(j["properties"], aProperties));

  const ComponentCase aComponents[] = {
      {1, 3, "Classes\\Reminder.ecl"},
      {20, 2, "Models\\Weapons\\Knife\\KnifeItem.mdl"},
      {22, 1, "Models\\Weapons\\Knife\\KnifeItem.tex"},
      {30, 2, "Models\\Weapons\\Colt\\ColtItem.mdl"},
      {31, 2, "Models\\Weapons\\Colt\\ColtCock.mdl"},
      {32, 2, "Models\\Weapons\\Colt\\ColtMain.mdl"},
      {33, 2, "Models\\Weapons\\Colt\\ColtBullets.mdl"},
      {34, 1, "Models\\Weapons\\Colt\\ColtBullets.tex"},
      {35, 1, "Models\\Weapons\\Colt\\ColtMain.tex"},
      {36, 1, "Models\\Weapons\\Colt\\ColtCock.tex"},
      {40, 2, "Models\\Weapons\\SingleShotgun\\SingleShotgunItem.mdl"},
      {41, 2, "Models\\Weapons\\SingleShotgun\\Slider.mdl"},
      {42, 2, "Models\\Weapons\\SingleShotgun\\Handle.mdl"},
      {43, 2, "Models\\Weapons\\SingleShotgun\\Barrels.mdl"},
      {44, 1, "Models\\Weapons\\SingleShotgun\\Handle.tex"},
      {45, 1, "Models\\Weapons\\SingleShotgun\\Barrels.tex"},
      {50, 2, "Models\\Weapons\\DoubleShotgun\\DoubleShotgunItem.mdl"},
      {51, 2, "Models\\Weapons\\DoubleShotgun\\Dshotgunhandle.mdl"},
      {52, 2, "Models\\Weapons\\DoubleShotgun\\Dshotgunbarrels.mdl"},
      {54, 2, "Models\\Weapons\\DoubleShotgun\\Switch.mdl"},
      {56, 1, "Models\\Weapons\\DoubleShotgun\\Handle.tex"},
      {57, 1, "Models\\Weapons\\DoubleShotgun\\Barrels.tex"},
      {58, 1, "Models\\Weapons\\DoubleShotgun\\Switch.tex"},
      {70, 2, "Models\\Weapons\\TommyGun\\TommyGunItem.mdl"},
      {71, 2, "Models\\Weapons\\TommyGun\\Body.mdl"},
      {72, 2, "Models\\Weapons\\TommyGun\\Slider.mdl"},
      {73, 1, "Models\\Weapons\\TommyGun\\Body.tex"},
      {80, 2, "Models\\Weapons\\MiniGun\\MiniGunItem.mdl"},
      {81, 2, "Models\\Weapons\\MiniGun\\Barrels.mdl"},
      {82, 2, "Models\\Weapons\\MiniGun\\Body.mdl"},
      {83, 2, "Models\\Weapons\\MiniGun\\Engine.mdl"},
      {84, 1, "Models\\Weapons\\MiniGun\\Body.tex"},
      {99, 1, "Models\\Weapons\\MiniGun\\Barrels.tex"},
      {90, 2, "Models\\Weapons\\RocketLauncher\\RocketLauncherItem.mdl"},
      {91, 2, "Models\\Weapons\\RocketLauncher\\Body.mdl"},
      {92, 1, "Models\\Weapons\\RocketLauncher\\Body.tex"},
      {93, 2, "Models\\Weapons\\RocketLauncher\\RotatingPart.mdl"},
      {94, 1, "Models\\Weapons\\RocketLauncher\\RotatingPart.tex"},
      {95, 2, "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl"},
      {96, 1, "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex"},
      {100, 2, "Models\\Weapons\\GrenadeLauncher\\GrenadeLauncherItem.mdl"},
      {101, 2, "Models\\Weapons\\GrenadeLauncher\\Body.mdl"},
      {102, 2, "Models\\Weapons\\GrenadeLauncher\\MovingPipe.mdl"},
      {103, 2, "Models\\Weapons\\GrenadeLauncher\\GrenadeBack.mdl"},
      {104, 1, "Models\\Weapons\\GrenadeLauncher\\Body.tex"},
      {105, 1, "Models\\Weapons\\GrenadeLauncher\\MovingPipe.tex"},
      {110, 2, "ModelsMP\\Weapons\\Sniper\\Sniper.mdl"},
      {111, 2, "ModelsMP\\Weapons\\Sniper\\Body.mdl"},
      {112, 1, "ModelsMP\\Weapons\\Sniper\\Body.tex"},
      {130, 2, "ModelsMP\\Weapons\\Flamer\\FlamerItem.mdl"},
      {131, 2, "ModelsMP\\Weapons\\Flamer\\Body.mdl"},
      {132, 2, "ModelsMP\\Weapons\\Flamer\\FuelReservoir.mdl"},
      {133, 2, "ModelsMP\\Weapons\\Flamer\\Flame.mdl"},
      {134, 1, "ModelsMP\\Weapons\\Flamer\\Body.tex"},
      {135, 1, "ModelsMP\\Effects\\Flame\\Flame.tex"},
      {136, 1, "ModelsMP\\Weapons\\Flamer\\FuelReservoir.tex"},
      {140, 2, "Models\\Weapons\\Laser\\LaserItem.mdl"},
      {141, 2, "Models\\Weapons\\Laser\\Body.mdl"},
      {142, 2, "Models\\Weapons\\Laser\\Barrel.mdl"},
      {143, 1, "Models\\Weapons\\Laser\\Body.tex"},
      {144, 1, "Models\\Weapons\\Laser\\Barrel.tex"},
      {150, 2, "ModelsMP\\Weapons\\Chainsaw\\ChainsawForPlayer.mdl"},
      {151, 2, "ModelsMP\\Weapons\\Chainsaw\\BodyForPlayer.mdl"},
      {152, 2, "ModelsMP\\Weapons\\Chainsaw\\Blade.mdl"},
      {153, 2, "ModelsMP\\Weapons\\Chainsaw\\Teeth.mdl"},
      {154, 1, "ModelsMP\\Weapons\\Chainsaw\\Body.tex"},
      {155, 1, "ModelsMP\\Weapons\\Chainsaw\\Blade.tex"},
      {156, 1, "ModelsMP\\Weapons\\Chainsaw\\Teeth.tex"},
      {170, 2, "Models\\Weapons\\Cannon\\Cannon.mdl"},
      {171, 2, "Models\\Weapons\\Cannon\\Body.mdl"},
      {173, 1, "Models\\Weapons\\Cannon\\Body.tex"},
      {180, 2, "Models\\Ages\\Egypt\\Gods\\Amon\\AmonGold.mdl"},
      {181, 1, "Models\\Ages\\Egypt\\Gods\\Amon\\AmonGold.tex"},
      {200, 1, "Models\\ReflectionTextures\\BWRiples01.tex"},
      {201, 1, "Models\\ReflectionTextures\\BWRiples02.tex"},
      {202, 1, "Models\\ReflectionTextures\\LightMetal01.tex"},
      {203, 1, "Models\\ReflectionTextures\\LightBlueMetal01.tex"},
      {204, 1, "Models\\ReflectionTextures\\DarkMetal.tex"},
      {205, 1, "Models\\ReflectionTextures\\Purple01.tex"},
      {206, 1, "Models\\ReflectionTextures\\Gold01.tex"},
      {210, 1, "Models\\SpecularTextures\\Weak.tex"},
      {211, 1, "Models\\SpecularTextures\\Medium.tex"},
      {212, 1, "Models\\SpecularTextures\\Strong.tex"},
      {250, 2, "Models\\Effects\\Weapons\\Flare02\\Flare.mdl"},
      {251, 1, "Models\\Effects\\Weapons\\Flare02\\Flare.tex"},
  };
  // A row lost or added in the table by mistake stops the build here, before any comparison runs.
  static_assert(std::size(aComponents) == 85);
  nlohmann::json jComponents = nlohmann::json::array();
  for (const ComponentCase &c : aComponents) {
    // The ID is built as for the properties, so component 20 becomes 103936 + 20 = 103956.
    jComponents.push_back({{"kind", c.iKind}, {"id", (406 << 8) + c.n}, {"file", c.strFile}});
  }

  const nlohmann::json jClass = CatalogueRow("CPlayerAnimator");
  // Checked before indexing, so a class without a row is reported as such and not as a difference
  // in its components.
  ASSERT_FALSE(jClass.is_null());
  // The array comparison covers kind, ID, file, order and count at once. Of the state IDs below,
  // the three large ones are 406 * 65536 = 26607616 plus 1, 2 and 3, so they change if the class's
  // ID does.
  EXPECT_EQ(jClass["components"], jComponents);
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}, {"id": 26607617, "base": -1},
    {"id": 26607618, "base": -1}, {"id": 26607619, "base": -1}])"));
}

}  // namespace
