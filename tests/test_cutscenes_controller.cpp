// The player controller on a player carrying the real weapons entity: switched off it does nothing,
// switched on it finds them first and then keeps every condition each 0.1 s; the last one on stays on;
// a cheater dies; the information lines come back when the class goes. Both add-ons save a "DEAD" chunk
// before their base's data (one typed suite), and the catalogue shows both classes' tables.
#include "HostCatalogue.h"
#include "WeaponsHarness.h"
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/CutScenes/PlayerAddOns.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Ticks in 0.1 s, the controller's period and its first wait.
constexpr INDEX TICKS_PER_PERIOD = 2;

class AddOnTest : public WeaponsTest {
protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    JoinArmed();
    hud_bShowInfo = 1;
    SessionFloat(SP_DAMAGE_TO_PLAYERS, 1.0f);
  }
  // The module's variables outlive the test.
  void TearDown() override {
    ResetCheats();
    hud_bShowInfo = 1;
    WeaponsTest::TearDown();
  }
  static void ResetCheats() {
    for (INDEX *pi : {&cht_bGod, &cht_bFly, &cht_bGhost, &cht_bInvisible, &cht_bGiveAll, &cht_bKillAll, &cht_bOpen,
                      &cht_bAllMessages, &cht_bRefresh}) {
      *pi = 0;
    }
    cht_fTranslationMultiplier = 1.0f;
  }
  template <class C, class Setup> C *Place(Setup &&setup) {
    const std::string strFile = std::string("Classes\\") + C::ClassRecord().dec_strName + ".ecl";
    return CreateStarted<C>(strFile.c_str(), CPlacement3D(FLOAT3D(4, 0, 0), ANGLE3D(0, 0, 0)), setup);
  }
  template <class C> C *Place() {
    return Place<C>([](C &) {});
  }
  // Past its first wait, switched on: the start reaches it in the next tick.
  template <class C> void SwitchOn(C *pen) {
    Ticks(TICKS_PER_PERIOD);
    pen->SendEvent(EStart());
  }
};

class ControllerTest : public AddOnTest {
protected:
  // Switched on and through its first tick, which only finds the player and the weapons.
  template <class Setup> CPlayerController *Running(Setup &&setup) {
    CPlayerController *pen = Place<CPlayerController>(setup);
    SwitchOn(pen);
    Ticks(1 + TICKS_PER_PERIOD);
    EXPECT_EQ(pen->m_penPlayer.ep_pen, m_ppl);
    EXPECT_EQ(pen->m_penWeapons.ep_pen, m_ppw);
    return pen;
  }
  CPlayerController *Running() {
    return Running([](CPlayerController &) {});
  }
  // The player's state that a controller sets: ammunition low, the information lines shown, the
  // third-person view, the colt in hand and the weapon hidden.
  void Disarrange() {
    Arm({WEAPON_COLT, WEAPON_KNIFE});
    for (INDEX *pi : {&m_ppw->m_iMaxBullets, &m_ppw->m_iMaxShells, &m_ppw->m_iMaxRockets}) *pi = 5;
    hud_bShowInfo = 1;
    m_ppl->m_iViewMode = PVT_3RDPERSONVIEW;
    m_ppl->GetSettings()->ps_ulFlags |= PSF_HIDEWEAPON | PSF_NOQUOTES;
  }
  std::vector<CRecordedDamage> DamageBy(const CEntity *pen) const {
    std::vector<CRecordedDamage> ad;
    for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) {
      if (rd.slInflictor == (SLONG)pen->en_ulID) ad.push_back(rd);
    }
    return ad;
  }
};

const std::vector<INDEX> aiStock = {500, 100, 50, 50, 500, 400, 30, 50};

// Whatever its properties ask, a controller never switched on leaves the player as it was; nor does a
// start that comes in its first 0.1 s.
TEST_F(ControllerTest, NeverSwitchedOnOrStartedTooEarlyItEnforcesNothing) {
  for (const bool bStartedEarly : {false, true}) {
    SCOPED_TRACE(bStartedEarly ? "started at once" : "never started");
    Disarrange();
    const std::vector<INDEX> aiCounts = Counts();
    auto *pen = Place<CPlayerController>([](CPlayerController &pc) { pc.m_bHideWeapon = FALSE; });
    if (bStartedEarly) pen->SendEvent(EStart());
    Ticks(20);
    EXPECT_EQ(pen->m_penReminder, nullptr);
    EXPECT_EQ(pen->m_penPlayer, nullptr);
    EXPECT_EQ(Counts(), aiCounts);
    EXPECT_EQ(hud_bShowInfo, 1);
    EXPECT_EQ(m_ppl->m_iViewMode, PVT_3RDPERSONVIEW);
    EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_COLT);
    EXPECT_NE(m_ppl->GetSettings()->ps_ulFlags & PSF_HIDEWEAPON, 0u);
    pen->Destroy();
    Tick();
  }
}

// Its first tick only finds the player and its weapons; from the second on it keeps every condition:
// the stock written over the maxima, the information lines hidden, the weapon put away ("None"), the
// player's own eyes and the weapon shown, the other settings untouched.
TEST_F(ControllerTest, SwitchedOnItFindsThemFirstAndThenKeepsEveryCondition) {
  Disarrange();
  const std::vector<INDEX> aiCounts = Counts();
  auto *pen = Place<CPlayerController>();
  SwitchOn(pen);
  Tick();
  ASSERT_NE(pen->m_penReminder, nullptr);
  Ticks(TICKS_PER_PERIOD);
  EXPECT_EQ(pen->m_penPlayer.ep_pen, m_ppl);
  EXPECT_EQ(Counts(), aiCounts) << "the finding tick does nothing else";
  EXPECT_EQ(hud_bShowInfo, 1);

  Ticks(TICKS_PER_PERIOD);
  EXPECT_EQ(Counts(), aiStock);
  EXPECT_EQ(m_ppw->m_iMaxBullets, 5) << "the maxima are not looked at";
  EXPECT_EQ(hud_bShowInfo, 0);
  EXPECT_EQ(m_ppw->m_iWantedWeapon, WEAPON_NONE);
  EXPECT_EQ(m_ppl->m_iViewMode, PVT_PLAYEREYES);
  EXPECT_EQ(m_ppl->GetSettings()->ps_ulFlags, (ULONG)PSF_NOQUOTES);
  ASSERT_GE(TicksUntilIdle(), 0);
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_NONE);
}

// Each condition off leaves its part to the player, or in the HUD's and the weapon's case forces the
// other way every tick, over what the player set since.
TEST_F(ControllerTest, ConditionsSwitchedOffLeaveOrForceTheOtherWay) {
  Disarrange();
  auto *pen = Running([](CPlayerController &pc) {
    pc.m_bRefillAmmo = FALSE;
    pc.m_bHideHud = FALSE;
    pc.m_bDisable3rdPerson = FALSE;
    pc.m_bHideWeapon = FALSE;
    pc.m_dwtWeapon = DWT_COLT;
  });
  const std::vector<INDEX> aiCounts = Counts();
  for (INDEX i = 0; i < 3; i++) {
    hud_bShowInfo = 0;
    m_ppl->GetSettings()->ps_ulFlags |= PSF_HIDEWEAPON;
    Ticks(TICKS_PER_PERIOD);
    EXPECT_EQ(hud_bShowInfo, 1);
    EXPECT_EQ(m_ppl->GetSettings()->ps_ulFlags, (ULONG)PSF_NOQUOTES);
  }
  EXPECT_EQ(Counts(), aiCounts);
  EXPECT_EQ(m_ppl->m_iViewMode, PVT_3RDPERSONVIEW);
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_COLT) << "the colt in hand is the weapon asked for";
  EXPECT_EQ(EventsTo(m_ppw, ESelectWeapon::Code).size(), 0u);

  // Hidden: set every tick, whatever the player cleared.
  pen->m_bHideWeapon = TRUE;
  m_ppl->GetSettings()->ps_ulFlags = 0;
  Ticks(TICKS_PER_PERIOD);
  EXPECT_EQ(m_ppl->GetSettings()->ps_ulFlags, (ULONG)PSF_HIDEWEAPON);
  // Only the third-person view is dropped.
  pen->m_bDisable3rdPerson = TRUE;
  m_ppl->m_iViewMode = PVT_PLAYERAUTOVIEW;
  Ticks(TICKS_PER_PERIOD);
  EXPECT_EQ(m_ppl->m_iViewMode, PVT_PLAYERAUTOVIEW);
}

// "None" puts the weapon away each time the player draws one, within the period.
TEST_F(ControllerTest, WeaponNonePutsAwayEveryWeaponDrawn) {
  Arm({WEAPON_COLT, WEAPON_KNIFE});
  Running();
  Ticks(TICKS_PER_PERIOD);
  ASSERT_GE(TicksUntilIdle(), 0);
  ASSERT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_NONE);
  for (INDEX i = 0; i < 2; i++) {
    Send(Select(2));
    Tick();
    ASSERT_EQ(m_ppw->m_iWantedWeapon, WEAPON_COLT) << "the player drew the colt";
    Ticks(TICKS_PER_PERIOD);
    EXPECT_EQ(m_ppw->m_iWantedWeapon, WEAPON_NONE);
    ASSERT_GE(TicksUntilIdle(), 0);
    EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_NONE);
  }
  const std::vector<CRecordedEvent> aev = EventsTo(m_ppw, ESelectWeapon::Code);
  ASSERT_FALSE(aev.empty());
  EXPECT_EQ(aev.back().iValue, 0) << "the selector that puts the weapon away";
}

// Two switched on in turn: the start of the second stops the first, which would otherwise stop the second
// at its own next tick, before the second's first enforcement. By the second one's second tick (its first
// only finds) the first has no reminder; the second stays on.
TEST_F(ControllerTest, OfTwoSwitchedOnInTurnTheLastStaysOn) {
  auto *penFirst = Running();
  auto *penSecond = Place<CPlayerController>();
  SwitchOn(penSecond);
  Tick();
  ASSERT_NE(penSecond->m_penReminder, nullptr);
  Ticks(2 * TICKS_PER_PERIOD);
  EXPECT_EQ(penFirst->m_penReminder, nullptr);
  EXPECT_NE(penSecond->m_penReminder, nullptr);
  EXPECT_EQ(penFirst->m_penPlayer.ep_pen, m_ppl) << "what it found stays found";
  Ticks(4 * TICKS_PER_PERIOD);
  EXPECT_NE(penSecond->m_penReminder, nullptr) << "nothing stops it since";
}

// Each cheat alone, in the order they are tested: the player dies of the controller's blow (type 3,
// 3e38, at the origin), and the seven resets run; opening, the messages and the refresh are not reset.
// The multiplier at exactly 1 is no cheat.
TEST_F(ControllerTest, ACheaterIsResetAndKilled) {
  struct CheatCase {
    const char *strName;
    FLOAT fValue;
    bool bCheat;
  };
  const CheatCase aCases[] = {
    {"cht_bGod", 1, true}, {"cht_bFly", 1, true}, {"cht_bGhost", 1, true}, {"cht_bInvisible", 1, true},
    {"cht_bGiveAll", 1, true}, {"cht_bKillAll", 1, true}, {"cht_bOpen", 1, true}, {"cht_bAllMessages", 1, true},
    {"cht_fTranslationMultiplier", 1.01f, true}, {"cht_fTranslationMultiplier", 1.0f, false},
    {"cht_fTranslationMultiplier", 0.5f, false}, {"cht_bRefresh", 1, true}, {"cht_bRefresh", -1, true},
  };
  const char *astrReset[] = {"cht_bGod", "cht_bFly", "cht_bGhost", "cht_bInvisible", "cht_bGiveAll", "cht_bKillAll"};
  for (const CheatCase &c : aCases) {
    SCOPED_TRACE(std::string(c.strName) + " = " + std::to_string(c.fValue));
    ResetCheats();
    NewWorld();
    JoinArmed();
    auto *pen = Running();
    _pRecorder->rec_adDamage.clear();
    _pShell->SetFLOAT(c.strName, c.fValue);
    Ticks(TICKS_PER_PERIOD);
    const std::vector<CRecordedDamage> ad = DamageBy(pen);
    if (!c.bCheat) {
      EXPECT_TRUE(ad.empty());
      EXPECT_FLOAT_EQ(_pShell->GetFLOAT(c.strName), c.fValue);
      EXPECT_GT(m_ppl->GetHealth(), 0.0f);
      continue;
    }
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0].slTarget, (SLONG)m_ppl->en_ulID);
    EXPECT_EQ(ad[0].dmtType, DMT_CLOSERANGE);
    EXPECT_EQ(ad[0].fAmount, 3e38f);
    EXPECT_LE(m_ppl->GetHealth(), 0.0f);
    for (const char *strReset : astrReset) EXPECT_EQ(_pShell->GetINDEX(strReset), 0) << strReset;
    EXPECT_EQ(cht_fTranslationMultiplier, 1.0f);
    for (const char *strKept : {"cht_bOpen", "cht_bAllMessages", "cht_bRefresh"}) {
      if (strcmp(strKept, c.strName) == 0) {
        EXPECT_EQ(_pShell->GetFLOAT(strKept), c.fValue) << strKept;
      }
    }
  }
}

// Player 0 dead: nothing is reset and nothing is dealt, whichever player the controller found.
TEST_F(ControllerTest, ADeadPlayerZeroIsNeitherResetNorDamaged) {
  auto *pen = Running([](CPlayerController &pc) { pc.m_bKillCheater = TRUE; });
  m_ppl->en_ulFlags &= ~ENF_ALIVE;
  cht_bGod = 1;
  cht_fTranslationMultiplier = 2.0f;
  Ticks(2 * TICKS_PER_PERIOD);
  EXPECT_TRUE(DamageBy(pen).empty());
  EXPECT_EQ(cht_bGod, 1);
  EXPECT_EQ(cht_fTranslationMultiplier, 2.0f);
  // Nor is a cheater killed where the level lets cheats be.
  m_ppl->en_ulFlags |= ENF_ALIVE;
  pen->m_bKillCheater = FALSE;
  Ticks(2 * TICKS_PER_PERIOD);
  EXPECT_TRUE(DamageBy(pen).empty());
  EXPECT_EQ(cht_bGod, 1);
}

// Switched off it stops at once and keeps what it found; switched on again it enforces from its first
// tick.
TEST_F(ControllerTest, SwitchedOffItStopsAndKeepsWhatItFound) {
  auto *pen = Running();
  const ULONG ulReminder = pen->m_penReminder->en_ulID;
  pen->SendEvent(EStop());
  Tick();
  EXPECT_EQ(pen->m_penReminder, nullptr);
  EXPECT_FALSE(IsInWorld(ulReminder));
  EXPECT_EQ(pen->m_penWeapons.ep_pen, m_ppw);
  m_ppw->m_iBullets = 3;
  Ticks(4 * TICKS_PER_PERIOD);
  EXPECT_EQ(m_ppw->m_iBullets, 3);
  pen->SendEvent(EStart());
  Ticks(1 + TICKS_PER_PERIOD);
  EXPECT_EQ(m_ppw->m_iBullets, 500);
}

// Weapons that left the world count as none: the controller looks again, enforces nothing meanwhile,
// and keeps the conditions on the weapons the player has next.
TEST_F(ControllerTest, WeaponsThatLeftTheWorldAreLookedForAgain) {
  auto *pen = Running();
  Ticks(TICKS_PER_PERIOD);
  m_ppw->Destroy();
  Tick();
  hud_bShowInfo = 1;
  Ticks(2 * TICKS_PER_PERIOD);
  EXPECT_EQ(hud_bShowInfo, 1) << "nothing is enforced while it has no weapons";
  m_ppl->m_penPlayerWeapons = m_ppl->CreateEntity(m_ppl->GetPlacement(), CPlayer::CLASS_WEAPONS);
  EWeaponsInit eWeapons;
  eWeapons.penOwner = m_ppl;
  m_ppl->m_penPlayerWeapons->Initialize(eWeapons);
  m_ppw = Weapons(m_ppl);
  m_ppw->m_iBullets = 3;
  Ticks(2 * TICKS_PER_PERIOD);
  EXPECT_EQ(pen->m_penWeapons.ep_pen, m_ppw);
  EXPECT_EQ(m_ppw->m_iBullets, 500);
  EXPECT_EQ(hud_bShowInfo, 0);
}

// The class's end puts the information lines back on, however the level left them.
TEST_F(ControllerTest, TheClassEndShowsTheInformationLines) {
  Running();
  Ticks(TICKS_PER_PERIOD);
  ASSERT_EQ(hud_bShowInfo, 0);
  _pClassLibrary->ReleaseClasses();
  EXPECT_EQ(hud_bShowInfo, 1);
  EXPECT_EQ(_pShell->GetINDEX("hud_bShowInfo"), 1);
}

// ---- the save chunk both add-ons write

template <class C> class AddOnSave : public AddOnTest {};
using AddOnClasses = ::testing::Types<CPlayerController, CFlashlight>;
TYPED_TEST_SUITE(AddOnSave, AddOnClasses);

std::vector<UBYTE> Bytes(const std::function<void(CTStream *)> &fnWrite) {
  CTMemoryStream strm;
  fnWrite(&strm);
  return strm.mstrm_aubData;
}

// "DEAD", then 256 integers of 256, then exactly what the base writes.
TYPED_TEST(AddOnSave, TheDeadChunkStandsBeforeTheBasesData) {
  TypeParam *pen = this->template Place<TypeParam>();
  this->Ticks(3);
  const std::vector<UBYTE> aubOwn = Bytes([&](CTStream *pstrm) { pen->Write_t(pstrm); });
  const std::vector<UBYTE> aubBase = Bytes([&](CTStream *pstrm) { pen->CRationalEntity::Write_t(pstrm); });
  ASSERT_EQ(aubOwn.size(), aubBase.size() + 1028);
  EXPECT_EQ(std::string(aubOwn.begin(), aubOwn.begin() + 4), "DEAD");
  for (size_t i = 0; i < 256; i++) {
    const UBYTE *pub = &aubOwn[4 + 4 * i];
    ASSERT_EQ(pub[0] | pub[1] << 8 | pub[2] << 16 | pub[3] << 24, 256) << i;
  }
  EXPECT_EQ(std::vector<UBYTE>(aubOwn.begin() + 1028, aubOwn.end()), aubBase);
}

// Switched on and saved, it loads back of its own class and writes itself again byte for byte, switched
// on, with what it found; its reminder goes on reminding it.
TYPED_TEST(AddOnSave, ASaveLoadsBackAndPlaysOn) {
  TypeParam *pen = this->template Place<TypeParam>([](TypeParam &en) { en.m_strName = "Kept"; });
  this->SwitchOn(pen);
  this->Ticks(1 + TICKS_PER_PERIOD);
  ASSERT_NE(pen->m_penReminder, nullptr);
  const std::vector<UBYTE> aubOwn = Bytes([&](CTStream *pstrm) { pen->Write_t(pstrm); });
  const ULONG ulID = pen->en_ulID;
  CTMemoryStream strm = this->Save();
  this->NewWorld();
  this->m_pwo->Load_t(strm);
  auto *penLoaded = dynamic_cast<TypeParam *>(this->m_pwo->EntityFromID(ulID));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(Bytes([&](CTStream *pstrm) { penLoaded->Write_t(pstrm); }), aubOwn);
  EXPECT_EQ(penLoaded->m_strName, "Kept");
  ASSERT_NE(penLoaded->m_penReminder, nullptr);
  EXPECT_NE(penLoaded->m_penPlayer, nullptr);
  EXPECT_NE(penLoaded->m_penWeapons, nullptr);
  _pRecorder->rec_aeEvents.clear();
  this->m_pwo->RunTicks(2 * TICKS_PER_PERIOD);
  EXPECT_GE(this->EventsTo(penLoaded, EReminder::Code).size(), 2u);
}

// Another chunk where "DEAD" stands fails the whole load, which leaves the world as it was.
TYPED_TEST(AddOnSave, AWrongChunkFailsTheLoad) {
  TypeParam *pen = this->template Place<TypeParam>();
  this->Ticks(3);
  CTMemoryStream strm = this->Save();
  std::vector<UBYTE> &aub = strm.mstrm_aubData;
  const std::string strBytes(aub.begin(), aub.end());
  const size_t pos = strBytes.find("DEAD");
  ASSERT_NE(pos, std::string::npos);
  ASSERT_EQ(strBytes.find("DEAD", pos + 1), std::string::npos) << "one chunk in the save";
  aub[pos + 3] = 'F';
  const INDEX ctBefore = this->m_pwo->EntityCount();
  const std::string strError = ErrorOf([&] { this->m_pwo->Load_t(strm); });
  EXPECT_NE(strError.find("Expected chunk 'DEAD' but found 'DEAF'"), std::string::npos) << strError;
  EXPECT_EQ(this->m_pwo->EntityCount(), ctBefore);
  EXPECT_EQ(this->m_pwo->EntityFromID(pen->en_ulID), pen);
}

// ---- the catalogue

class HostPlayerAddOns : public host_test::CatalogueHost {};

TEST_F(HostPlayerAddOns, TheControllerAndFlashlightTablesFieldByField) {
  const host_test::ClassProperty aController[] = {
    {.ulID = 0x106D01, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "PlayerController"},
    {.ulID = 0x106D02, .strKind = "ENTITYPTR", .strMember = "m_penWeapons", .jDefault = nullptr},
    {.ulID = 0x106D03, .strKind = "ENTITYPTR", .strMember = "m_penPlayer", .jDefault = nullptr},
    {.ulID = 0x106D05, .strKind = "ENUM", .strName = "Weapon", .strMember = "m_dwtWeapon", .strEnum = "DescriptiveWeaponType",
     .jDefault = {{"value", 0}, {"name", "None"}}},
    {.ulID = 0x106D06, .strKind = "BOOL", .strName = "Hide HUD", .strMember = "m_bHideHud", .jDefault = true},
    {.ulID = 0x106D07, .strKind = "BOOL", .strName = "Disable 3rd person", .strMember = "m_bDisable3rdPerson", .jDefault = true},
    {.ulID = 0x106D08, .strKind = "BOOL", .strName = "Kill cheater", .strMember = "m_bKillCheater", .jDefault = true},
    {.ulID = 0x106D09, .strKind = "ENTITYPTR", .strMember = "m_penReminder", .jDefault = nullptr},
    {.ulID = 0x106D0A, .strKind = "BOOL", .strName = "Refill ammo", .strMember = "m_bRefillAmmo", .jDefault = true},
    {.ulID = 0x106D0B, .strKind = "BOOL", .strName = "Hide weapon", .strMember = "m_bHideWeapon", .jDefault = false},
  };
  const host_test::ComponentRow aControllerComponents[] = {
    {1, 2, "Models\\Editor\\MessageHolder.mdl"}, {2, 1, "Models\\Editor\\MessageHolder.tex"}};
  ExpectTables({.strEditorName = vl::names::PlayerController, .strClass = "CPlayerController", .iClassID = 4205,
                .strBase = "CRationalEntity", .strThumbnail = "Thumbnails\\MessageHolder.tbn", .aProperties = aController,
                .aComponents = aControllerComponents, .aslStates = {1, 4205 << 16, (4205 << 16) + 1}});

  const host_test::ClassProperty aFlashlight[] = {
    {.ulID = 0x106E01, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "Flashlight"},
    {.ulID = 0x106E02, .strKind = "ENTITYPTR", .strMember = "m_penWeapons", .jDefault = nullptr},
    {.ulID = 0x106E03, .strKind = "ENTITYPTR", .strMember = "m_penPlayer", .jDefault = nullptr},
    {.ulID = 0x106E04, .strKind = "ENTITYPTR", .strName = "Light", .strMember = "m_penLight", .jDefault = nullptr},
    {.ulID = 0x106E05, .strKind = "ENTITYPTR", .strMember = "m_penReminder", .jDefault = nullptr},
    {.ulID = 0x106E06, .strKind = "COLOR", .strName = "Color near", .strMember = "m_colNear", .jDefault = 0x7F7F7F00u},
    {.ulID = 0x106E07, .strKind = "COLOR", .strName = "Color far", .strMember = "m_colFar", .jDefault = 0x3F3F3F00u},
    {.ulID = 0x106E08, .strKind = "RANGE", .strName = "Range near", .strMember = "m_rNear", .jDefault = 8.0},
    {.ulID = 0x106E09, .strKind = "RANGE", .strName = "Range far", .strMember = "m_rFar", .jDefault = 20.0},
    {.ulID = 0x106E0A, .strKind = "FLOAT", .strName = "Fall off near", .strMember = "m_fFallOffNear", .jDefault = 4.0},
    {.ulID = 0x106E0B, .strKind = "FLOAT", .strName = "Fall off far", .strMember = "m_fFallOffFar", .jDefault = 10.0},
    {.ulID = 0x106E0C, .strKind = "FLOAT", .strName = "Hot spot near", .strMember = "m_fHotSpotNear", .jDefault = 1.0},
    {.ulID = 0x106E0D, .strKind = "FLOAT", .strName = "Hot spot far", .strMember = "m_fHotSpotFar", .jDefault = 4.0},
  };
  const host_test::ComponentRow aFlashlightComponents[] = {
    {1, 2, "Models\\Editor\\SpotLight.mdl"}, {2, 1, "Models\\Editor\\SpotLight.tex"}};
  ExpectTables({.strEditorName = vl::names::Flashlight, .strClass = "CFlashlight", .iClassID = 4206,
                .strBase = "CRationalEntity", .strThumbnail = "Thumbnails\\Light.tbn", .aProperties = aFlashlight,
                .aComponents = aFlashlightComponents, .aslStates = {1, 4206 << 16, (4206 << 16) + 1}});

  // The enumeration with its fifteen editor names.
  const nlohmann::json jAll = Catalogue();
  nlohmann::json jValues;
  for (const nlohmann::json &jEnum : jAll["enums"]) {
    if (jEnum["name"] == "DescriptiveWeaponType") jValues = jEnum["values"];
  }
  const char *astrNames[] = {"None", "Knife", "Colt", "Double colt", "Single shotgun", "Double shotgun", "Tommygun",
                             "Minigun", "Rocket launcher", "Grenade launcher", "Chainsaw", "Flamer", "Laser", "Sniper",
                             "Cannon"};
  ASSERT_EQ(jValues.size(), std::size(astrNames)) << jValues;
  for (size_t i = 0; i < std::size(astrNames); i++) {
    EXPECT_EQ(jValues[i], nlohmann::json({{"value", (int)i}, {"name", astrNames[i]}}));
  }
}

}  // namespace
