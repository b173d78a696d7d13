// Weapon, ammunition and ammunition-pack items, offered to the player's weapons: the recording stand-in
// shows what the items hand on, the module's weapons what the player answers.
#include "ItemHarness.h"
#include <Vorlund/Items/AmmoItem.h>
#include <Vorlund/Items/AmmoPack.h>
#include <Vorlund/Items/WeaponItem.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <set>
#include <string>
#include <utility>

namespace {

// Fixture for weapons, ammunition and packs. Ava joins with the recording weapons, which write a
// "weapons:" line for what they are handed; a test that needs a real answer swaps in the module's
// weapons and then looks at the item, its sounds and the counts instead.
class WeaponItemsTest : public ItemTest {
protected:
  CPlayer *m_pplAva = nullptr;
  void SetUp() override {
    ItemTest::SetUp();
    m_pplAva = Join(FLOAT3D(-5, 0, 0), 0, TRUE, "Ava");
  }
  // The weapons entity of the module instead of the recording stand-in.
  CPlayerWeapons *GiveModuleWeapons(CPlayer *ppl) {
    CEntity *pen = m_pwo->CreateEntity_t(ppl->GetPlacement(), CTFileName("Classes\\ModulePlayerWeapons.ecl"));
    EWeaponsInit eInit;
    // The new weapons learn their player from this event, so the owner has to be filled in before
    // they are initialized.
    eInit.penOwner = ppl;
    pen->Initialize(eInit);
    // The old weapons are destroyed while the player's pointer still leads to them; the next line
    // overwrites it.
    ppl->m_penPlayerWeapons->Destroy();
    ppl->m_penPlayerWeapons = pen;
    return static_cast<CPlayerWeapons *>(pen);
  }
  // Makes the recording weapons refuse or accept ammunition. The flag is reached by its property
  // name, so their class need not be known here, but the weapons must have that property: call
  // this before any swap to the module's weapons.
  static void SetAmmoFull(CPlayer *ppl, BOOL bFull) {
    CEntity *pen = ppl->m_penPlayerWeapons;
    pen->PropertyValue<BOOL>(pen->PropertyForName("Ammo full")) = bFull;
  }
  // A weapon as a dying player's weapons drop it.
  CWeaponItem *Drop(INDEX iType, const FLOAT3D &vPos = FLOAT3D(5, 0, 0)) {
    auto *pwi = static_cast<CWeaponItem *>(
        m_pwo->CreateEntity_t(CPlacement3D(vPos, ANGLE3D(0, 0, 0)), CTFileName("Classes\\WeaponItem.ecl")));
    m_apenPlaced.push_back(pwi);
    // The type and the dropped flag go in before initialization, because the item's start decides
    // from them, for instance, whether it gets a flare.
    pwi->m_eType = (WeaponItemType)iType;
    pwi->m_bDropped = TRUE;
    static_cast<CEntity *>(pwi)->Initialize(EVoid());
    return pwi;
  }
  // The parts on the item model, by attachment, with their models.
  static std::set<std::pair<INDEX, std::string>> Parts(CItem *pit) {
    // A set of position and model pairs makes the comparison independent of the order of the
    // attachments, yet four equal rockets at positions 2 to 5 still count as four. Only direct
    // parts are listed, not parts hung on parts.
    std::set<std::pair<INDEX, std::string>> aParts;
    CAttachmentModelObject *pamoItem = pit->GetModelObject()->GetAttachmentModel(CItem::ITEMHOLDER_ATTACHMENT_ITEM);
    // An item without a model yields an empty set, which a comparison with the expected parts then
    // reports.
    if (pamoItem == nullptr) return aParts;
    for (const CAttachmentModelObject &amo : pamoItem->amo_moModelObject.mo_lhAttachments) {
      aParts.insert({amo.amo_iAttachedPosition, amo.amo_moModelObject.GetName().c_str()});
    }
    return aParts;
  }
  // Gives null where the holder has no item attached, so a caller can assert on it before reading
  // the model.
  static CModelObject *ItemModel(CItem *pit) {
    CAttachmentModelObject *pamo = pit->GetModelObject()->GetAttachmentModel(CItem::ITEMHOLDER_ATTACHMENT_ITEM);
    return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
  }
  static std::string Quoted(const char *str) { return std::string("  \"Type\" = \"") + str + "\"\n"; }
};

// ---- weapons

struct WeaponRow {
  const char *strType;
  const char *strName;
  const char *strModel;
  // The expected parts by attachment position, in the form that Parts returns them.
  std::set<std::pair<INDEX, std::string>> aParts;
  FLOAT fStretch;
  // In seconds. A dropped weapon lasts for this same delay when it has no time of its own.
  FLOAT fRespawn;
};
// These two must stay above the table. Objects in one source file are initialized from top to
// bottom, and the table's rows join these strings while it is being built.
const std::string strRL = "Models\\Weapons\\RocketLauncher\\", strLS = "Models\\Weapons\\Laser\\";
// The cannon differs from the others with its delay of 30 s instead of 10. The last row repeats
// the laser's look under the type name "obsolete".
const WeaponRow _awrWeapons[] = {
  {"Colt", "Colt", "Models\\Weapons\\Colt\\ColtItem.mdl",
   {{0, "Models\\Weapons\\Colt\\ColtMain.mdl"}, {1, "Models\\Weapons\\Colt\\ColtBullets.mdl"},
    {2, "Models\\Weapons\\Colt\\ColtCock.mdl"}}, 4.5f, 10},
  {"Single shotgun", "Single Shotgun", "Models\\Weapons\\SingleShotgun\\SingleShotgunItem.mdl",
   {{0, "Models\\Weapons\\SingleShotgun\\Handle.mdl"}, {1, "Models\\Weapons\\SingleShotgun\\Barrels.mdl"},
    {2, "Models\\Weapons\\SingleShotgun\\Slider.mdl"}}, 3.5f, 10},
  {"Double shotgun", "Double Shotgun", "Models\\Weapons\\DoubleShotgun\\DoubleShotgunItem.mdl",
   {{0, "Models\\Weapons\\DoubleShotgun\\Dshotgunhandle.mdl"}, {1, "Models\\Weapons\\DoubleShotgun\\Dshotgunbarrels.mdl"},
    {2, "Models\\Weapons\\DoubleShotgun\\Switch.mdl"}}, 3, 10},
  {"Tommygun", "Tommygun", "Models\\Weapons\\TommyGun\\TommyGunItem.mdl",
   {{0, "Models\\Weapons\\TommyGun\\Body.mdl"}, {1, "Models\\Weapons\\TommyGun\\Slider.mdl"}}, 3, 10},
  {"Minigun", "Minigun", "Models\\Weapons\\MiniGun\\MiniGunItem.mdl",
   {{0, "Models\\Weapons\\MiniGun\\Body.mdl"}, {1, "Models\\Weapons\\MiniGun\\Barrels.mdl"},
    {2, "Models\\Weapons\\MiniGun\\Engine.mdl"}}, 1.75f, 10},
  {"Rocket launcher", "Rocket launcher", "Models\\Weapons\\RocketLauncher\\RocketLauncherItem.mdl",
   {{0, strRL + "Body.mdl"}, {1, strRL + "RotatingPart.mdl"}, {2, strRL + "Projectile\\Rocket.mdl"},
    {3, strRL + "Projectile\\Rocket.mdl"}, {4, strRL + "Projectile\\Rocket.mdl"}, {5, strRL + "Projectile\\Rocket.mdl"}},
   2.5f, 10},
  {"Grenade launcher", "Grenade launcher", "Models\\Weapons\\GrenadeLauncher\\GrenadeLauncherItem.mdl",
   {{0, "Models\\Weapons\\GrenadeLauncher\\GrenadeBack.mdl"}, {1, "Models\\Weapons\\GrenadeLauncher\\Body.mdl"},
    {2, "Models\\Weapons\\GrenadeLauncher\\MovingPipe.mdl"}}, 2.5f, 10},
  {"Sniper", "Sniper", "ModelsMP\\Weapons\\Sniper\\Sniper.mdl", {{0, "ModelsMP\\Weapons\\Sniper\\Body.mdl"}}, 3, 10},
  {"Flamer", "Flamer", "ModelsMP\\Weapons\\Flamer\\FlamerItem.mdl",
   {{0, "ModelsMP\\Weapons\\Flamer\\Body.mdl"}, {1, "ModelsMP\\Weapons\\Flamer\\FuelReservoir.mdl"},
    {2, "ModelsMP\\Weapons\\Flamer\\Flame.mdl"}}, 2.5f, 10},
  {"Laser", "Laser", "Models\\Weapons\\Laser\\LaserItem.mdl",
   {{0, strLS + "Body.mdl"}, {1, strLS + "Barrel.mdl"}, {2, strLS + "Barrel.mdl"}, {3, strLS + "Barrel.mdl"},
    {4, strLS + "Barrel.mdl"}}, 2.5f, 10},
  {"Chainsaw", "Chainsaw", "ModelsMP\\Weapons\\Chainsaw\\ChainsawItem.mdl",
   {{0, "ModelsMP\\Weapons\\Chainsaw\\Body.mdl"}, {1, "ModelsMP\\Weapons\\Chainsaw\\Blade.mdl"}}, 2, 10},
  {"Cannon", "Cannon", "Models\\Weapons\\Cannon\\Cannon.mdl", {{0, "Models\\Weapons\\Cannon\\Body.mdl"}}, 3, 30},
  // An old level's obsolete weapon is the laser.
  {"obsolete", "Laser", "Models\\Weapons\\Laser\\LaserItem.mdl",
   {{0, strLS + "Body.mdl"}, {1, strLS + "Barrel.mdl"}, {2, strLS + "Barrel.mdl"}, {3, strLS + "Barrel.mdl"},
    {4, strLS + "Barrel.mdl"}}, 2.5f, 10},
};

TEST_F(WeaponItemsTest, WeaponKindsShowTheirPartsUnderTheirNames) {
  for (const WeaponRow &wr : _awrWeapons) {
    SCOPED_TRACE(wr.strType);
    CItem *pit = Place("WeaponItem", Quoted(wr.strType));
    EXPECT_EQ(pit->m_strDescription, CTString(wr.strName));
    // Stops here if the item has no model, since the checks below read through this pointer.
    ASSERT_NE(ItemModel(pit), nullptr);
    EXPECT_EQ(ItemModel(pit)->GetName(), CTFileName(wr.strModel));
    EXPECT_EQ(Parts(pit), wr.aParts);
    EXPECT_VEC_NEAR(ItemModel(pit)->mo_Stretch, FLOAT3D(wr.fStretch, wr.fStretch, wr.fStretch), 1e-6f);
    EXPECT_FLOAT_EQ(pit->m_fRespawnDelay, wr.fRespawn);
    // Attachment 2 of the holder is the flare, the same one a dropped weapon has to lack.
    ASSERT_NE(pit->GetModelObject()->GetAttachmentModel(2), nullptr);
    EXPECT_VEC_NEAR(pit->GetModelObject()->GetAttachmentModel(2)->amo_moModelObject.mo_Stretch, FLOAT3D(3, 3, 0.3f), 1e-6f);
    EXPECT_EQ(pit->en_iCollisionBox, 2);
    EXPECT_EQ(pit->GetModelObject()->GetAnim(), 3);
    CEntityStatistics es;
    EXPECT_TRUE(pit->FillEntityStatistics(&es));
    // Statistics and description share one name for weapons, unlike ammunition, whose description
    // also carries the amount.
    EXPECT_EQ(es.es_strName, CTString(wr.strName));
    EXPECT_EQ(es.es_ctAmmount, 1);
    EXPECT_FLOAT_EQ(es.es_fValue, 1);
  }
  // The look alone would not show whether the type itself was changed, and it is the type that is
  // handed on at a pick-up.
  CItem *pitObsolete = Place("WeaponItem", Quoted("obsolete"));
  EXPECT_EQ(static_cast<CWeaponItem *>(pitObsolete)->m_eType, WIT_LASER);
  // The rifle's body moves; the chainsaw's blade carries its teeth.
  CItem *pitSniper = Place("WeaponItem", Quoted("Sniper"));
  EXPECT_EQ(ItemModel(pitSniper)->GetAttachmentModel(0)->amo_moModelObject.GetAnim(), 1);
  CItem *pitChainsaw = Place("WeaponItem", Quoted("Chainsaw"));
  // The teeth hang on the blade, which is part 1 of the saw, so they lie one level deeper than
  // Parts looks and are checked on their own.
  CAttachmentModelObject *pamoTeeth =
      ItemModel(pitChainsaw)->GetAttachmentModel(1)->amo_moModelObject.GetAttachmentModel(0);
  ASSERT_NE(pamoTeeth, nullptr);
  EXPECT_EQ(pamoTeeth->amo_moModelObject.GetName(), CTFileName("ModelsMP\\Weapons\\Chainsaw\\Teeth.mdl"));
}

TEST_F(WeaponItemsTest, WhileWeaponsStayEachPlayerTakesAWeaponOnce) {
  ItemsStay();
  CPlayer *pplBo = Join(FLOAT3D(-8, 0, 0), 1, FALSE, "Bo");
  CItem *pit = Place("WeaponItem", Quoted("Rocket launcher"));
  Settle();
  const size_t iLines = Mark(), iSounds = SoundMark();
  Pass(pit, m_pplAva);
  // Ava's second pass must not even reach her weapons: three passes leave two "ReceiveWeapon"
  // lines, one for each player.
  Pass(pit, m_pplAva);
  Pass(pit, pplBo);
  EXPECT_EQ(Lines(iLines, "weapons: Receive"),
            (std::vector<std::string>{"weapons: ReceiveWeapon 6 -1 0\n", "weapons: ReceiveWeapon 6 -1 0\n"}));
  const std::vector<CRecordedSound> as = SoundsOf(iSounds, pit);
  ASSERT_EQ(as.size(), 2u);
  EXPECT_EQ(as[0].strFile, CTString("Sounds\\Items\\Weapon.wav"));
  EXPECT_EQ(Feedback(), std::vector<std::string>{"PU_Weapon"}) << "for the local player only";
  EXPECT_TRUE(IsShown(pit));
  // Both players are turned towards the weapon so that it is in their views; at() would throw if
  // it were not.
  for (CPlayer *ppl : {m_pplAva, pplBo}) Face(ppl, pit->GetPlacement().pl_PositionVector);
  // While weapons stay, the item itself remains shown and is hidden separately in the view of each
  // player who took it, by way of the mip factor.
  EXPECT_EQ(View(m_pplAva).at(pit->en_ulID).eiv_fMipFactor, CItem::MIP_FACTOR_HIDDEN);
  EXPECT_EQ(View(pplBo).at(pit->en_ulID).eiv_fMipFactor, CItem::MIP_FACTOR_HIDDEN);
}

TEST_F(WeaponItemsTest, ADroppedWeaponGoesAfterItsDelayUnlessTakenAndShowsNoFlare) {
  // The ticks are the delay at 20 a second plus 10 for the half second: the cannon's 30 s give 610
  // and the Colt's 10 s give 210. A respawn time of 0 means the weapon's own delay, while the 2 s
  // of the last row replace it and give 40 + 10 = 50.
  struct Case {
    INDEX iType;
    FLOAT fRespawnTime;
    INDEX ctTicks;  // until it is gone: the delay and half a second
  } const acCases[] = {{WIT_CANNON, 0, 610}, {WIT_COLT, 0, 210}, {WIT_COLT, 2, 50}};
  for (const Case &c : acCases) {
    SCOPED_TRACE(testing::Message() << c.iType << " " << c.fRespawnTime);
    CWeaponItem *pwi = static_cast<CWeaponItem *>(
        m_pwo->CreateEntity_t(CPlacement3D(FLOAT3D(5, 0, 0), ANGLE3D(0, 0, 0)), CTFileName("Classes\\WeaponItem.ecl")));
    m_apenPlaced.push_back(pwi);
    pwi->m_eType = (WeaponItemType)c.iType;
    pwi->m_bDropped = TRUE;
    // Set before initialization like the other two, which is why Drop, which initializes at once,
    // does not serve here.
    pwi->m_fCustomRespawnTime = c.fRespawnTime;
    static_cast<CEntity *>(pwi)->Initialize(EVoid());
    EXPECT_EQ(pwi->GetModelObject()->GetAttachmentModel(2), nullptr) << "no flare";
    // One tick short of the end the weapon must still exist, and the next tick must remove it.
    Ticks(c.ctTicks - 1);
    EXPECT_FALSE(IsGone(pwi));
    Tick();
    EXPECT_TRUE(IsGone(pwi));
  }
}

TEST_F(WeaponItemsTest, ADroppedWeaponTakenWhileWeaponsStayGoesForEverybody) {
  // The stays flags are on, yet a dropped weapon must not follow them: it hides for everybody on
  // the first pick-up.
  ItemsStay();
  CWeaponItem *pwi = Drop(WIT_MINIGUN);
  Settle();
  Pass(pwi, m_pplAva);
  EXPECT_FALSE(IsShown(pwi));
  // These 20 ticks are far fewer than the 210 an untaken weapon with a 10 s delay lasts, so it is
  // the pick-up that removes it.
  Ticks(20);
  EXPECT_TRUE(IsGone(pwi));
}

TEST_F(WeaponItemsTest, TheModulesWeaponsTakeEveryWeapon) {
  // Nothing is recorded as "weapons:" lines in this case; the item hiding is the proof that the
  // module's weapons accepted it.
  GiveModuleWeapons(m_pplAva);
  CItem *pit = Place("WeaponItem", Quoted("Cannon"));
  Settle();
  Pass(pit, m_pplAva);
  EXPECT_FALSE(IsShown(pit));
}

// ---- ammunition

struct AmmoRow {
  const char *strType;
  // The number is expected twice: as the item's type after its start, and as the first argument
  // handed to the weapons.
  INDEX iType;
  FLOAT fAmount;
  const char *strDescription;
  const char *strModel;
  FLOAT fStretch;
  // How many parts hang on the model; their names are not compared, unlike those of weapons.
  size_t ctParts;
  const char *strStatistics;
  // The worth of a single piece. The statistics show the whole item's: 10 shells at 70 make 700,
  // and 50 bullets at 10 make 500.
  FLOAT fValueEach;
};
// The "obsolete" row expects type 1 and everything the shells have, so such an item becomes shells
// on its start. The two old packs hold a single piece of a very high value.
const AmmoRow _aarAmmo[] = {
  {"Shells", 1, 10, "Shells: 10", "Models\\Items\\Ammo\\Shells\\Shells.mdl", 0.75f, 0, "Shells", 70},
  {"Bullets", 2, 50, "Bullets: 50", "Models\\Items\\Ammo\\Bullets\\Bullets.mdl", 0.75f, 0, "Bullets", 10},
  {"Rockets", 3, 5, "Rockets: 5", "Models\\Items\\Ammo\\Rockets\\Rockets.mdl", 0.75f, 5, "Rockets", 150},
  {"Grenades", 4, 5, "Grenades: 5", "Models\\Items\\Ammo\\Grenades\\Grenades.mdl", 0.75f, 0, "Grenades", 150},
  {"Electricity", 5, 50, "Electricity: 50", "Models\\Items\\Ammo\\Electricity\\Electricity.mdl", 0.75f, 3,
   "Electricity", 250},
  {"obsolete", 1, 10, "Shells: 10", "Models\\Items\\Ammo\\Shells\\Shells.mdl", 0.75f, 0, "Shells", 70},
  {"IronBalls", 7, 4, "Iron balls: 4", "Models\\Items\\Ammo\\Cannonball\\CannonballQuad.mdl", 0.75f, 0, "Ironballs", 700},
  {"ValkorPack - don't use", 8, 1, "ValkorPack: 1", "Models\\Items\\PowerUps\\ValkorPack\\ValkorPack.mdl", 0.5f, 0,
   "ValkorPack", 100000},
  {"BackPack - don't use", 9, 1, "BackPack: 1", "Models\\Items\\PowerUps\\BackPack\\BackPack.mdl", 0.5f, 0, "BackPack",
   100000},
  {"Napalm", 10, 100, "Napalm: 100", "ModelsMP\\Items\\Ammo\\Napalm\\Napalm.mdl", 1.25f, 0, "Napalm", 200},
  {"Sniper bullets", 11, 5, "Sniper bullets: 5", "ModelsMP\\Items\\Ammo\\SniperBullets\\SniperBullets.mdl", 1.25f, 0,
   "Sniper bullets", 200},
};

TEST_F(WeaponItemsTest, AmmunitionKindsSetUpByTheirRowsAndOfferWhatTheyHold) {
  for (const AmmoRow &ar : _aarAmmo) {
    SCOPED_TRACE(ar.strType);
    CItem *pit = Place("AmmoItem", Quoted(ar.strType));
    // The type is read after the start, so for "obsolete" this is already the replacement.
    EXPECT_EQ(static_cast<CAmmoItem *>(pit)->m_eType, ar.iType);
    EXPECT_FLOAT_EQ(pit->m_fAmount, ar.fAmount);
    EXPECT_EQ(pit->m_strDescription, CTString(ar.strDescription));
    EXPECT_EQ(ItemModel(pit)->GetName(), CTFileName(ar.strModel));
    EXPECT_EQ(Parts(pit).size(), ar.ctParts);
    EXPECT_VEC_NEAR(ItemModel(pit)->mo_Stretch, FLOAT3D(ar.fStretch, ar.fStretch, ar.fStretch), 1e-6f);
    EXPECT_FLOAT_EQ(pit->m_fRespawnDelay, 30);
    EXPECT_EQ(pit->en_iCollisionBox, 1);
    CEntityStatistics es;
    EXPECT_TRUE(pit->FillEntityStatistics(&es));
    EXPECT_EQ(es.es_strName, CTString(ar.strStatistics));
    EXPECT_FLOAT_EQ(es.es_fValue, ar.fAmount * ar.fValueEach);
    EXPECT_EQ(es.es_ctAmmount, (INDEX)ar.fAmount);
    Settle();
    const size_t iLines = Mark();
    Pass(pit, m_pplAva);
    // The whole list is compared, so one pass must give exactly one hand-over. For rockets that is
    // "ReceiveAmmo 3 5": the type, then the amount.
    EXPECT_EQ(Lines(iLines, "weapons: "),
              std::vector<std::string>{"weapons: ReceiveAmmo " + std::to_string(ar.iType) + " " +
                                       std::to_string((INDEX)ar.fAmount) + "\n"});
  }
  // The rockets of the rocket box play their animation.
  CItem *pitRockets = Place("AmmoItem", Quoted("Rockets"));
  // All five parts that the rocket row counts have to be running animation 1.
  for (INDEX i = 0; i < 5; i++) EXPECT_EQ(ItemModel(pitRockets)->GetAttachmentModel(i)->amo_moModelObject.GetAnim(), 1);
}

TEST_F(WeaponItemsTest, TheSessionsFactorRoundsTheAmountUpWhileTheDescriptionKeepsItsOwn) {
  // The amount given is the kind's own times the factor, rounded up: 5 rockets times 1.5 are 7.5
  // and become 8, and times 0.1 they are 0.5 and become 1, so a small factor never leaves these
  // items empty. The description goes on naming the amount before the factor.
  struct Case {
    const char *strType;
    FLOAT fFactor;
    INDEX iGiven;
    const char *strDescription;
  } const acCases[] = {
    {"Rockets", 1.5f, 8, "Rockets: 5"}, {"Shells", 0.5f, 5, "Shells: 10"}, {"Bullets", 2, 100, "Bullets: 50"},
    {"Rockets", 0.1f, 1, "Rockets: 5"}, {"Napalm", 1, 100, "Napalm: 100"},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(testing::Message() << c.strType << " times " << c.fFactor);
    // The factor is in place before the item is, because the item's amount is worked out from it
    // on its start.
    _pNetwork->SetSessionFLOAT(SP_AMMO_QUANTITY, c.fFactor);
    CItem *pit = Place("AmmoItem", Quoted(c.strType));
    Settle();
    EXPECT_FLOAT_EQ(pit->m_fAmount, (FLOAT)c.iGiven);
    EXPECT_EQ(pit->m_strDescription, CTString(c.strDescription));
    const size_t iLines = Mark();
    Pass(pit, m_pplAva);
    const std::vector<std::string> astr = Lines(iLines, "weapons: ");
    // Exactly one hand-over is needed before its text is read.
    ASSERT_EQ(astr.size(), 1u);
    // The leading space and the newline hold the match to the whole last number: a given 5 would
    // not be found in a line ending in 15.
    EXPECT_NE(astr[0].find(" " + std::to_string(c.iGiven) + "\n"), std::string::npos) << astr[0];
  }
}

TEST_F(WeaponItemsTest, UnderInfiniteAmmunitionAmmunitionGoesUnlessALevelNeedsItAndIsTakenForNothing) {
  // Set before the items are placed, since they decide on their start whether to remain.
  _pNetwork->SetSessionINDEX(SP_INFINITE_AMMO, 1);
  GiveModuleWeapons(m_pplAva);
  for (const char *strClass : {"AmmoItem", "AmmoPack"}) {
    SCOPED_TRACE(strClass);
    CItem *pitPlain = Place(strClass);
    CItem *pitNeeded = Place(strClass);
    // A target is what tells the item that a level needs it. It is set before settling, by the end
    // of which the untargeted item is gone.
    pitNeeded->m_penTarget = Named("Floor");
    Settle();
    EXPECT_TRUE(IsGone(pitPlain));
    // Asserted, because walking a player through an item that no longer exists would make no
    // sense.
    ASSERT_FALSE(IsGone(pitNeeded));
    Pass(pitNeeded, m_pplAva);
    EXPECT_FALSE(IsShown(pitNeeded)) << "accepted, though it gives nothing";
  }
}

// The module's weapons take ammunition below its maximum, and a full kind leaves the item where it is.
TEST_F(WeaponItemsTest, TheModulesWeaponsTakeAmmunitionUntilItIsFull) {
  CPlayerWeapons *ppw = GiveModuleWeapons(m_pplAva);
  for (const char *strClass : {"AmmoItem", "AmmoPack"}) {
    SCOPED_TRACE(strClass);
    // Emptied for each class, so that the shells found below came from this item and not from the
    // one before.
    ppw->m_iShells = 0;
    CItem *pit = Place(strClass);
    Settle();
    const size_t iSounds = SoundMark();
    Pass(pit, m_pplAva);
    EXPECT_FALSE(IsShown(pit));
    EXPECT_EQ(SoundsOf(iSounds, pit).size(), 1u);
    EXPECT_GT(ppw->m_iShells, 0);
  }
  // Fills every kind of ammunition, which turns the same two items from accepted into refused.
  ppw->CheatGiveAll();
  for (const char *strClass : {"AmmoItem", "AmmoPack"}) {
    SCOPED_TRACE(strClass);
    CItem *pit = Place(strClass);
    Settle();
    const size_t iSounds = SoundMark();
    Pass(pit, m_pplAva);
    EXPECT_TRUE(IsShown(pit)) << "full: refused";
    EXPECT_TRUE(SoundsOf(iSounds, pit).empty());
  }
}

// A player whose ammunition is full passes a staying item by and may come back for it once it is not.
TEST_F(WeaponItemsTest, APlayerWithFullAmmunitionLeavesAStayingItemForLater) {
  ItemsStay();
  for (const char *strClass : {"AmmoItem", "AmmoPack"}) {
    SCOPED_TRACE(strClass);
    CItem *pit = Place(strClass);
    Settle();
    // Only the weapons' answer is changed between the two passes; the item and the player stay as
    // they are.
    SetAmmoFull(m_pplAva, TRUE);
    const size_t iSounds = SoundMark();
    Pass(pit, m_pplAva);
    EXPECT_TRUE(SoundsOf(iSounds, pit).empty());
    // A refusal must leave no mark. With one, the item would be hidden from Ava and closed to her
    // for good.
    EXPECT_EQ(pit->m_ulPickedByMask, 0);
    Face(m_pplAva, pit->GetPlacement().pl_PositionVector);
    EXPECT_LT(View(m_pplAva).at(pit->en_ulID).eiv_fMipFactor, 7.0f) << "still shown to the player";
    SetAmmoFull(m_pplAva, FALSE);
    Pass(pit, m_pplAva);
    // The mark dates from before the refused pass, so this one sound covers both passes.
    ASSERT_EQ(SoundsOf(iSounds, pit).size(), 1u);
    EXPECT_EQ(SoundsOf(iSounds, pit)[0].strFile, CTString("Sounds\\Items\\Ammo.wav"));
    EXPECT_EQ(pit->m_ulPickedByMask, 1);
    EXPECT_TRUE(IsShown(pit));
  }
}

TEST_F(WeaponItemsTest, TheOldPacksWarnAndSoundTheirOwnWhileWaitingForTheAmmunitionSound) {
  // The two sounds get different lengths, so that the length found below tells which of them the
  // item waited for.
  _pAssets->RegisterSound(CTFileName("Sounds\\Items\\Ammo.wav"), 1.25f);
  _pAssets->RegisterSound(CTFileName("Sounds\\Default.wav"), 0.3f);
  for (const char *strType : {"ValkorPack - don't use", "BackPack - don't use", "Shells"}) {
    SCOPED_TRACE(strType);
    // Compared as a string object, because comparing two char pointers would compare addresses and
    // not text.
    const BOOL bOld = std::string(strType) != "Shells";
    CItem *pit = Place("AmmoItem", Quoted(strType));
    Settle();
    const size_t iLines = Mark(), iSounds = SoundMark();
    _pRecorder->rec_acFeedback.clear();
    Pass(pit, m_pplAva);
    ASSERT_EQ(SoundsOf(iSounds, pit).size(), 1u);
    EXPECT_EQ(SoundsOf(iSounds, pit)[0].strFile, CTString(bOld ? "Sounds\\Default.wav" : "Sounds\\Items\\Ammo.wav"));
    // All three items keep the ammunition sound's 1.25 s, even the old packs, which play the
    // default sound of 0.3 s.
    EXPECT_FLOAT_EQ(pit->m_fPickSoundLength, 1.25f);
    // The marks were set after settling, so the warning must come from the pick-up and not from
    // the start. Both old kinds give the same line; shells give none.
    EXPECT_EQ(Lines(iLines, "^cFF0000"),
              bOld ? std::vector<std::string>{"^cFF0000^f5Warning!!! Replace old valkor pack with new, BackPack entity!^r\n"}
                   : std::vector<std::string>{});
    EXPECT_EQ(Feedback(), std::vector<std::string>{"PU_Ammo"});
  }
}

// ---- packs

TEST_F(WeaponItemsTest, APacksCountsAreHeldToAFullPacksAndNameItsDescription) {
  // The properties as a level holds them, then the description and the hand-over they must lead
  // to. Counts are held between 0 and a full pack's: -20 shells become 0, 900 bullets 500 and 60
  // rockets 50. The hand-over lists shells, bullets, rockets, grenades, napalm, electricity, iron
  // balls and sniper bullets. The description begins with "Custom:" or "Valkor:" and adds ": name
  // (count)" for each kind above 0, hence the double colon.
  struct Case {
    const char *strProperties;
    const char *strDescription;
    const char *strOffer;
  } const acCases[] = {
    {"  \"Shells\" = -20\n  \"Bullets\" = 900\n",
     "Custom:: Bullets (500): Rockets (50): Grenades (50): Napalm (500): Electricity (400): Iron balls (30): Sniper "
     "bullets (50)",
     "weapons: ReceivePackAmmo 0 500 50 50 500 400 30 50\n"},
    {"  \"Bullets\" = 0\n  \"Rockets\" = 0\n  \"Grenades\" = 0\n  \"Napalm\" = 0\n  \"Electricity\" = 0\n"
     "  \"Iron balls\" = 0\n  \"Sniper bullets\" = 0\n",
     "Custom:: Shells (100)", "weapons: ReceivePackAmmo 100 0 0 0 0 0 0 0\n"},
    {"  \"Type\" = \"Valkor pack\"\n  \"Shells\" = 7\n  \"Bullets\" = 0\n  \"Rockets\" = 60\n  \"Grenades\" = 0\n"
     "  \"Napalm\" = 0\n  \"Electricity\" = 0\n  \"Iron balls\" = -1\n  \"Sniper bullets\" = 2147483647\n",
     "Valkor:: Shells (7): Rockets (50): Sniper bullets (50)", "weapons: ReceivePackAmmo 7 0 50 0 0 0 0 50\n"},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strDescription);
    auto *pap = static_cast<CAmmoPack *>(Place("AmmoPack", c.strProperties));
    EXPECT_EQ(pap->m_strDescription, CTString(c.strDescription));
    // The pack counts as one piece whatever it holds; its contents are in the separate counts.
    EXPECT_FLOAT_EQ(pap->m_fAmount, 1);
    EXPECT_FLOAT_EQ(pap->m_fRespawnDelay, 30);
    EXPECT_EQ(ItemModel(pap)->GetName(),
              CTFileName(pap->m_eType == APT_VALKOR ? "Models\\Items\\PowerUps\\ValkorPack\\ValkorPack.mdl"
                                                    : "Models\\Items\\PowerUps\\BackPack\\BackPack.mdl"));
    EXPECT_VEC_NEAR(ItemModel(pap)->mo_Stretch, FLOAT3D(0.5f, 0.5f, 0.5f), 1e-6f);
    Settle();
    const size_t iLines = Mark();
    Pass(pap, m_pplAva);
    EXPECT_EQ(Lines(iLines, "weapons: "), std::vector<std::string>{c.strOffer});
  }
  auto *pap = static_cast<CAmmoPack *>(Place("AmmoPack", "  \"Shells\" = -20\n  \"Bullets\" = 900\n"));
  // The clamping is written back to the properties themselves and is not just applied to the text
  // and the hand-over.
  EXPECT_EQ(pap->m_iShells, 0) << "the properties hold the clamped counts";
  EXPECT_EQ(pap->m_iBullets, 500);
}

TEST_F(WeaponItemsTest, AnEmptyPackIsRefusedAndStaysWithoutMarkingAnybody) {
  ItemsStay();
  // Bo answers with the module's weapons and Ava with the recording ones, so the empty pack has to
  // be refused by both.
  GiveModuleWeapons(Join(FLOAT3D(-8, 0, 0), 1, FALSE, "Bo"));
  CItem *pit = Place("AmmoPack",
                     "  \"Shells\" = 0\n  \"Bullets\" = 0\n  \"Rockets\" = 0\n  \"Grenades\" = 0\n  \"Napalm\" = 0\n"
                     "  \"Electricity\" = 0\n  \"Iron balls\" = 0\n  \"Sniper bullets\" = 0\n");
  // With every count at 0 only the head of the description is left, with a single colon.
  EXPECT_EQ(pit->m_strDescription, CTString("Custom:"));
  Settle();
  const size_t iSounds = SoundMark();
  Pass(pit, m_pplAva);
  Pass(pit, Named("Bo"));
  EXPECT_TRUE(SoundsOf(iSounds, pit).empty());
  EXPECT_TRUE(IsShown(pit));
  // Neither player is marked, although items stay and both have passed.
  EXPECT_EQ(pit->m_ulPickedByMask, 0);
}

TEST_F(WeaponItemsTest, APacksStatisticsNameAndWeighItsCounts) {
  // Eight different counts, so that two kinds swapped in the name or in the sum would show.
  CItem *pit = Place("AmmoPack", "  \"Shells\" = 1\n  \"Bullets\" = 2\n  \"Rockets\" = 3\n  \"Grenades\" = 4\n"
                                 "  \"Napalm\" = 5\n  \"Electricity\" = 6\n  \"Iron balls\" = 7\n  \"Sniper bullets\" = 8\n");
  CEntityStatistics es;
  EXPECT_TRUE(pit->FillEntityStatistics(&es));
  EXPECT_EQ(es.es_strName, CTString("Back pack: 1 Shells, 2 Bullets, 3 Rockets, 4 Grenades, 5 Napalm, 6 Electricity, "
                                    "7 Iron balls, 8 Sniper bullets"));
  EXPECT_EQ(es.es_ctCount, 1);
  EXPECT_EQ(es.es_ctAmmount, 1);
  // Each count times the worth of one piece, the same as for single ammunition items: 1 x 70, 2 x
  // 10, 3 x 150, 4 x 150, 5 x 200, 6 x 250, 7 x 700 and 8 x 200, together 10140.
  EXPECT_FLOAT_EQ(es.es_fValue, 70 + 20 + 450 + 600 + 1000 + 1500 + 4900 + 1600);
}

}  // namespace
