// Applying the action, tick by tick: turning speeds and clamped movement, the button rules, the bomb,
// cut-scene cameras, scripted actions, the dead player's respawn and credits, the message reminder and
// the go-to-marker cheat.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/View/PlayerView.h>
#include <Vorlund/View/ViewPlacement.h>
#include <cmath>
#include <optional>


namespace {

// The tick length as a FLOAT. The tests that steer by marker divide by it, because the engine
// fields hold rates per second: 0.3 units covered in one tick is a speed of 0.3 / tmTick, and 30
// degrees in one tick is a rotation of 30 / tmTick.
constexpr FLOAT tmTick = (FLOAT)CTimer::TickQuantum;

// The tests share one pattern. A player joins on a bare floor, the test writes the fields that
// describe the situation straight into the entities, runs ticks with a chosen action, and then
// reads fields, recorded text lines or recorded events. A press or release is a difference between
// two successive ticks, so button tests need a tick before the one they check.
class PlayerActionsTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Level(Floor());
    // Both globals live outside the world, so building a new level does not reset them. A leftover
    // player pointer or marker number would change what the first tick of this test does.
    cmp_ppenPlayer = nullptr;
    cht_iGoToMarker = -1;
  }
  void TearDown() override {
    // Cleared again on the way out, so a test that ends with the computer open or a marker number
    // pending hands neither to the next test in the process.
    cmp_ppenPlayer = nullptr;
    cht_iGoToMarker = -1;
    PlayerTest::TearDown();
  }

  // The SP_ constants are offsets into the session properties, and the value is written there
  // directly. Calling this before or after Join makes no difference to the write itself, but the
  // property must be set before the tick that reads it.
  static void Session(size_t offset, INDEX iValue) { _pNetwork->SetSessionINDEX(offset, iValue); }
  // Most cases run cooperatively: outside it the movement speeds a deathmatch player up.
  static void Cooperative() { Session(SP_COOPERATIVE, 1); }
  // Changes the cooperative property alone. A test that also depends on SP_SINGLE_PLAYER or on the
  // credits has to set those itself.
  static void Deathmatch() { Session(SP_COOPERATIVE, 0); }

  static TIME Now() { return _pTimer->CurrentTick(); }
  // The time of the tick that runs next.
  static FLOAT NextTick() { return (FLOAT)(Now() + CTimer::TickQuantum); }

  // Ticks until the next tick would run at tm or later.
  void TickUntil(FLOAT tm, const CPlayerAction &pa = CPlayerAction()) {
    while (NextTick() < tm - 1e-4f) Tick(pa);
  }
  // A fresh world for the next case of a table.
  void Restart() {
    // The network keeps its own pointers to the player entities, so they are taken out before the
    // world they belong to is replaced. Session properties are deliberately outside this reset:
    // the button table sets cooperative play once before its loop and relies on it surviving,
    // while the credits table clears them itself.
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    NewWorld();
    // Emptying the recorder lets the next case count events from zero. Marks taken before this
    // call no longer point at anything useful.
    _pRecorder->Clear();
    Level(Floor());
    cmp_ppenPlayer = nullptr;
    cht_iGoToMarker = -1;
  }

  // Takes no mark, so it counts from the last time the recorder was cleared. Tests that check
  // twice therefore compare running totals: an unchanged 1 means that no further event was sent.
  size_t CountEvents(const CEntity *pen, SLONG slCode) const { return EventsTo(pen, slCode).size(); }

  // Gives the lines with the weapons prefix recorded since the mark. Passing 0 as the mark covers
  // the whole recording, which is how some tests show that nothing fired at any point.
  std::vector<std::string> WeaponLines(size_t iMark) const { return Lines(iMark, "weapons: "); }

  CCamera *Camera() { return static_cast<CCamera *>(Create("Classes\\Camera.ecl")); }
  CEntity *BreakTarget() {
    CEntity *pen = Create("Classes\\TestBreakTarget.ecl");
    pen->Initialize();
    return pen;
  }
  // The marker does nothing until a test stores it in the player's m_penCurrentActionMarker; from
  // then on the player counts as scripted. The action is a plain field, so tests may change it
  // between ticks on the same marker.
  CPlayerActionMarker *ActionMarker(const FLOAT3D &vPos, PlayerAutoAction paa) {
    auto *ppam = static_cast<CPlayerActionMarker *>(
        Create("Classes\\PlayerActionMarker.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0))));
    ppam->m_paaAction = paa;
    return ppam;
  }

  // A dead player who may respawn with the next release of Fire, holding Fire in the tick run here.
  void DieReadyHoldingFire(CPlayer *ppl) {
    // Clears the alive flag by hand instead of dealing damage, so the run contains no death
    // sequence. Readiness 2 is the last of three stages: at 0 releases are ignored, at 1 a release
    // moves it to 2, and at 2 a release asks for the respawn. The tick with Fire down is needed
    // because the caller's next tick must see a release.
    ppl->en_ulFlags &= ~ENF_ALIVE;
    ppl->m_iRespawnReadiness = 2;
    Tick(Act(FLOAT3D(0, 0, 0), BUTTON_FIRE));
  }
};

// ---- what the editor and the levels see

TEST_F(PlayerActionsTest, CameraBreakAndMarkerActionAreSetByTheirEditorNames) {
  // Properties are looked up by the name the editor shows, so renaming one or changing its id,
  // type or shortcut fails here. The id packs two numbers: (220 << 8) + 6 is 56326.
  CCamera *pcam = Camera();
  const CEntityProperty *pep = pcam->PropertyForName("OnBreak");
  ASSERT_NE(pep, nullptr);
  EXPECT_EQ(pep->ep_eptType, CEntityProperty::EPT_ENTITYPTR);
  EXPECT_EQ(pep->ep_ulID, (220u << 8) + 6);
  EXPECT_EQ(pep->ep_chShortcut, 'B');
  EXPECT_EQ(pep->ep_ulColor, 0xFF7F7FFFu);

  // The camera belongs to the world dropped here, so from now on pcam must not be used; pep is
  // looked up afresh on a marker below.
  Restart();
  // The first marker gives its action as the display name of an enum value, which the loader has
  // to turn into PAA_RKLOGOFIRE. The second leaves the property out, so it shows the default.
  Level("entity \"Classes\\PlayerActionMarker.ecl\"\n  \"Name\" = \"Logo\"\n  \"Action\" = \"RK Logo Fire\"\nend\n"
        "entity \"Classes\\PlayerActionMarker.ecl\"\n  \"Name\" = \"Plain\"\nend\n");
  auto *ppamLogo = static_cast<CPlayerActionMarker *>(Named("Logo"));
  auto *ppamPlain = static_cast<CPlayerActionMarker *>(Named("Plain"));
  EXPECT_EQ(ppamLogo->m_paaAction, PAA_RKLOGOFIRE);
  EXPECT_EQ(ppamPlain->m_paaAction, PAA_RUN) << "a new marker runs";
  pep = ppamPlain->PropertyForName("Action");
  ASSERT_NE(pep, nullptr);
  EXPECT_EQ(pep->ep_ulID, (407u << 8) + 1);
  EXPECT_EQ(pep->ep_chShortcut, 'A');
  EXPECT_EQ(pep->ep_pepetEnumType, &PlayerAutoAction_enum);
  // Adding or removing an action changes this count. Value 0 is not one of the thirty, and asking
  // for its name gives null, so callers of NameForValue have to expect that.
  EXPECT_EQ(PlayerAutoAction_enum.epet_ctValues, 30);
  EXPECT_STREQ(PlayerAutoAction_enum.NameForValue(PAA_RKLOGODRAWWEAPON), "RK Logo draw weapon");
  EXPECT_STREQ(PlayerAutoAction_enum.NameForValue(PAA_GIVEWEAPONS), "Give Weapons");
  EXPECT_EQ(PlayerAutoAction_enum.NameForValue(0), nullptr);
}

// ---- turning and moving

TEST_F(PlayerActionsTest, TurningWhileZoomedIsSlowedByTheFieldOfViewAndMeasuredFromTheRealAngles) {
  // The rotation in an action is a running total, and the player turns by its difference from the
  // previous action. Zoomed, that difference is scaled by 22.5 / 90 = 0.25, so 40 degrees turns
  // the head by 10.
  Cooperative();
  CPlayer *ppl = Join();
  CPlayerWeapons *ppw = Weapons(ppl);
  ppw->m_fSniperUnzoomedFOV = 90.0f;
  ppw->m_fSniperFOV = 22.5f;
  ppl->m_ulPlayerFlags |= PLF_ISZOOMING;

  Tick(Act(FLOAT3D(0, 0, 0), 0, ANGLE3D(40, 0, 0)));
  EXPECT_NEAR(ppl->en_plViewpoint.pl_OrientationAngle(1), 10.0f, 1e-3);
  EXPECT_EQ(ppl->m_aPrevActionRotation(1), 40.0f);

  // The previous angle is kept unscaled: 80 - 40 = 40, times 0.25, adds 10 and gives 20. Had the
  // scaled 10 been stored instead, the difference would be 70 and the head would jump by 17.5.
  Tick(Act(FLOAT3D(0, 0, 0), 0, ANGLE3D(80, 0, 0)));
  EXPECT_NEAR(ppl->en_plViewpoint.pl_OrientationAngle(1), 20.0f, 1e-3);
  EXPECT_EQ(ppl->m_aPrevActionRotation(1), 80.0f);
  // The view lerps from where the head was in the tick before.
  EXPECT_NEAR(ppl->en_plLastViewpoint.pl_OrientationAngle(1), 10.0f, 1e-3);

  // Unzoomed, the same mouse turn counts in full.
  ppl->m_ulPlayerFlags &= ~PLF_ISZOOMING;
  // 100 - 80 = 20 degrees now count in full, so the heading goes from 20 to 40. Leaving the zoom
  // causes no jump, because the stored angle was the real one all along.
  Tick(Act(FLOAT3D(0, 0, 0), 0, ANGLE3D(100, 0, 0)));
  EXPECT_NEAR(ppl->en_plViewpoint.pl_OrientationAngle(1), 40.0f, 1e-3);
}

// One row of the movement table: the requested translation and the sideways and forward parts
// expected back. The vertical part is not compared.
struct TranslationCase {
  const char *strName;
  FLOAT3D vInput;
  FLOAT fExpectedX, fExpectedZ;
  FLOAT fStepDnHeight;  // 1.5 walking, -1 running
};

TEST_F(PlayerActionsTest, TranslationIsClampedAndDiagonalsAreNoFaster) {
  // Each axis is first limited to 10, then a vector longer than 10 is scaled down to that length.
  // (10, 0, -10) is 14.14 long and becomes 7.07 on both axes. The order shows in (-40, 0, 25):
  // clamped to (-10, 0, 10) it gives 7.07 each, whereas scaling first would give about -8.48 and
  // 5.30. The step height tells running from walking, with 5.0 still walking and 5.1 running.
  const TranslationCase acases[] = {
      {.strName = "diagonal at full speed", .vInput = FLOAT3D(10, 0, -10), .fExpectedX = 7.0710678f,
       .fExpectedZ = -7.0710678f, .fStepDnHeight = -1.0f},
      {.strName = "slow diagonal walks unchanged", .vInput = FLOAT3D(3, 0, -3), .fExpectedX = 3.0f, .fExpectedZ = -3.0f,
       .fStepDnHeight = 1.5f},
      {.strName = "beyond the speeds is clamped first", .vInput = FLOAT3D(-40, 0, 25), .fExpectedX = -7.0710678f,
       .fExpectedZ = 7.0710678f, .fStepDnHeight = -1.0f},
      {.strName = "half speed sideways runs", .vInput = FLOAT3D(5.1f, 0, 0), .fExpectedX = 5.1f, .fExpectedZ = 0.0f,
       .fStepDnHeight = -1.0f},
      {.strName = "just under half speed walks", .vInput = FLOAT3D(0, 0, -5.0f), .fExpectedX = 0.0f,
       .fExpectedZ = -5.0f, .fStepDnHeight = 1.5f},
      {.strName = "standing still", .vInput = FLOAT3D(0, 0, 0), .fExpectedX = 0.0f, .fExpectedZ = 0.0f,
       .fStepDnHeight = 1.5f},
  };
  Cooperative();
  CPlayer *ppl = Join();
  // One player goes through all the rows without a restart, since the request is worked out again
  // from the input of each tick. The row that stands still comes last and so also shows that the
  // earlier speed does not linger.
  for (const TranslationCase &c : acases) {
    SCOPED_TRACE(c.strName);
    Tick(Act(c.vInput));
    EXPECT_NEAR(ppl->en_vDesiredTranslationRelative(1), c.fExpectedX, 1e-4);
    EXPECT_NEAR(ppl->en_vDesiredTranslationRelative(3), c.fExpectedZ, 1e-4);
    EXPECT_EQ(ppl->en_fStepDnHeight, c.fStepDnHeight);
  }
}

// The second angle is the pitch. From 30 it reaches 0 in one tick, because 30 is under the limit
// of 45. From -80 the first tick gives -80 + 45 = -35 and the second covers the remaining 35
// without overshooting.
TEST_F(PlayerActionsTest, CentreViewBringsThePitchBackAtMostFortyFiveDegreesPerTick) {
  Cooperative();
  CPlayer *ppl = Join();
  ppl->en_plViewpoint.pl_OrientationAngle(2) = 30.0f;
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_CENTER_VIEW));
  EXPECT_NEAR(ppl->en_plViewpoint.pl_OrientationAngle(2), 0.0f, 1e-3);

  ppl->en_plViewpoint.pl_OrientationAngle(2) = -80.0f;
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_CENTER_VIEW));
  EXPECT_NEAR(ppl->en_plViewpoint.pl_OrientationAngle(2), -35.0f, 1e-3);
  // It acts while held, not only on the press.
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_CENTER_VIEW));
  EXPECT_NEAR(ppl->en_plViewpoint.pl_OrientationAngle(2), 0.0f, 1e-3);

  // Without the button a tilted view has to stay tilted; a player looking up must not drift back
  // to level.
  ppl->en_plViewpoint.pl_OrientationAngle(2) = 20.0f;
  Tick(Act());
  EXPECT_NEAR(ppl->en_plViewpoint.pl_OrientationAngle(2), 20.0f, 1e-3);
}

// ---- the button rules

struct ButtonCase {
  const char *strName;
  WeaponType wtCurrent;
  // Stored in m_bSniperZoomed. With it set, the next and previous weapon buttons change the zoom
  // and no longer reach the weapon selection.
  BOOL bSniping;
  ULONG ulBefore;  // buttons of the tick before
  ULONG ulNow;
  std::vector<std::string> astrWeapons;  // what the weapons entity is asked in the second tick
  // Whether the computer opens; none where it is up to what Use does with the press.
  std::optional<bool> obComputer;
};

TEST_F(PlayerActionsTest, ButtonRules) {
  // The selection key is a number held in a bit field, and the press is found bit by bit. Going
  // straight from key 3 (binary 011) to key 5 (101) leaves 100 as the newly set bits, so weapon 4
  // is selected. From no key at all, key 5 selects 5.
  const ULONG ulKey3 = 3UL << BUTTON_WEAPON_SHIFT, ulKey5 = 5UL << BUTTON_WEAPON_SHIFT;
  // The negative selections stand for moves: -1 next, -2 previous, -3 flip. Fire acts on both
  // edges, while reload acts on its release; that is why the last row puts reload in the tick
  // before. That row also fixes the order within a tick: selection, next, previous, flip, fire,
  // reload.
  const ButtonCase acases[] = {
      {.strName = "selection key goes down", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE, .ulBefore = 0,
       .ulNow = ulKey3, .astrWeapons = {"weapons: select 3\n"}, .obComputer = false},
      {.strName = "selection key held", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE, .ulBefore = ulKey3,
       .ulNow = ulKey3, .astrWeapons = {}, .obComputer = false},
      {.strName = "second key without release: the newly set bits", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE,
       .ulBefore = ulKey3, .ulNow = ulKey5, .astrWeapons = {"weapons: select 4\n"}, .obComputer = false},
      {.strName = "next weapon", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE, .ulBefore = 0,
       .ulNow = BUTTON_WEAPON_NEXT, .astrWeapons = {"weapons: select -1\n"}, .obComputer = false},
      {.strName = "next while sniping zooms", .wtCurrent = WEAPON_SNIPER, .bSniping = TRUE, .ulBefore = 0,
       .ulNow = BUTTON_WEAPON_NEXT, .astrWeapons = {}, .obComputer = false},
      {.strName = "previous weapon", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE, .ulBefore = 0,
       .ulNow = BUTTON_WEAPON_PREV, .astrWeapons = {"weapons: select -2\n"}, .obComputer = false},
      {.strName = "previous while sniping zooms", .wtCurrent = WEAPON_SNIPER, .bSniping = TRUE, .ulBefore = 0,
       .ulNow = BUTTON_WEAPON_PREV, .astrWeapons = {}, .obComputer = false},
      {.strName = "flip also while sniping", .wtCurrent = WEAPON_SNIPER, .bSniping = TRUE, .ulBefore = 0,
       .ulNow = BUTTON_WEAPON_FLIP, .astrWeapons = {"weapons: select -3\n"}, .obComputer = false},
      {.strName = "fire pressed", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE, .ulBefore = 0, .ulNow = BUTTON_FIRE,
       .astrWeapons = {"weapons: fire\n"}, .obComputer = false},
      {.strName = "fire held", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE, .ulBefore = BUTTON_FIRE,
       .ulNow = BUTTON_FIRE, .astrWeapons = {}, .obComputer = false},
      {.strName = "fire released", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE, .ulBefore = BUTTON_FIRE, .ulNow = 0,
       .astrWeapons = {"weapons: release\n"}, .obComputer = false},
      {.strName = "reload pressed does nothing yet", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE, .ulBefore = 0,
       .ulNow = BUTTON_RELOAD, .astrWeapons = {}, .obComputer = false},
      {.strName = "reload released", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE, .ulBefore = BUTTON_RELOAD,
       .ulNow = 0, .astrWeapons = {"weapons: reload\n"}, .obComputer = false},
      {.strName = "computer", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE, .ulBefore = 0, .ulNow = BUTTON_COMPUTER,
       .astrWeapons = {}, .obComputer = true},
      {.strName = "use and computer together with the sniper rifle is use", .wtCurrent = WEAPON_SNIPER,
       .bSniping = FALSE, .ulBefore = 0, .ulNow = BUTTON_USE | BUTTON_COMPUTER, .astrWeapons = {}, .obComputer = false},
      {.strName = "use and computer together with another weapon go to use", .wtCurrent = WEAPON_KNIFE,
       .bSniping = FALSE, .ulBefore = 0, .ulNow = BUTTON_USE | BUTTON_COMPUTER, .astrWeapons = {},
       .obComputer = std::nullopt},
      {.strName = "use control with the sniper rifle is use, not computer", .wtCurrent = WEAPON_SNIPER,
       .bSniping = FALSE, .ulBefore = 0, .ulNow = BUTTON_USE_ZOOM | BUTTON_COMPUTER, .astrWeapons = {},
       .obComputer = false},
      {.strName = "use control with another weapon leaves the computer", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE,
       .ulBefore = 0, .ulNow = BUTTON_USE_ZOOM | BUTTON_COMPUTER, .astrWeapons = {}, .obComputer = true},
      {.strName = "zoom in", .wtCurrent = WEAPON_SNIPER, .bSniping = TRUE, .ulBefore = 0, .ulNow = BUTTON_ZOOM_IN,
       .astrWeapons = {}, .obComputer = false},
      {.strName = "zoom out", .wtCurrent = WEAPON_SNIPER, .bSniping = TRUE, .ulBefore = 0, .ulNow = BUTTON_ZOOM_OUT,
       .astrWeapons = {}, .obComputer = false},
      {.strName = "everything at once, in order", .wtCurrent = WEAPON_KNIFE, .bSniping = FALSE,
       .ulBefore = BUTTON_RELOAD,
       .ulNow = ulKey5 | BUTTON_WEAPON_NEXT | BUTTON_WEAPON_PREV | BUTTON_WEAPON_FLIP | BUTTON_FIRE,
       .astrWeapons = {"weapons: select 5\n", "weapons: select -1\n", "weapons: select -2\n", "weapons: select -3\n",
                       "weapons: fire\n", "weapons: reload\n"},
       .obComputer = false},
  };
  Cooperative();
  for (const ButtonCase &c : acases) {
    SCOPED_TRACE(c.strName);
    // A new world for each row, so that buttons, weapon and an opened computer from the row before
    // cannot leak into this one. The cooperative setting made above the loop stays in force.
    Restart();
    CPlayer *ppl = Join();
    CPlayerWeapons *ppw = Weapons(ppl);
    // Current and wanted weapon are set together so that no weapon change is pending while the
    // buttons are tested.
    ppw->m_iCurrentWeapon = ppw->m_iWantedWeapon = c.wtCurrent;
    ppw->m_bSniperZoomed = c.bSniping;
    // This tick puts the earlier buttons in place. Whatever they trigger is recorded before the
    // mark and not counted: in the "fire held" row the fire line belongs to this tick, and the
    // second one must add nothing.
    Tick(Act(FLOAT3D(0, 0, 0), c.ulBefore));
    const size_t iMark = Mark();
    Tick(Act(FLOAT3D(0, 0, 0), c.ulNow));
    EXPECT_EQ(WeaponLines(iMark), c.astrWeapons);
    // When a result is given, both signs of an open computer have to agree: the player's own flag
    // and the global pointer to the player using it. The row without a value skips the check, as
    // the outcome is left to the use action.
    if (c.obComputer.has_value()) {
      EXPECT_EQ(ppl->m_bComputerOpened != FALSE, *c.obComputer);
      EXPECT_EQ(cmp_ppenPlayer == ppl, *c.obComputer);
    }
  }
}

// Fire is down in both ticks and so is in neither the pressed nor the released mask. Use is new
// and reload is gone. After the tick m_ulPrevTickButtons already holds the current word, ready for
// the next comparison, while m_ulButtonsLastTick still holds the one before.
TEST_F(PlayerActionsTest, ButtonMasksFollowTheWord) {
  Cooperative();
  CPlayer *ppl = Join();
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_FIRE | BUTTON_RELOAD));
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_FIRE | BUTTON_USE));
  EXPECT_EQ(ppl->m_ulButtonsHeld, (ULONG)(BUTTON_FIRE | BUTTON_USE));
  EXPECT_EQ(ppl->m_ulButtonsLastTick, (ULONG)(BUTTON_FIRE | BUTTON_RELOAD));
  EXPECT_EQ(ppl->m_ulButtonsPressed, (ULONG)BUTTON_USE);
  EXPECT_EQ(ppl->m_ulButtonsReleased, (ULONG)BUTTON_RELOAD);
  EXPECT_EQ(ppl->m_ulPrevTickButtons, (COLOR)(BUTTON_FIRE | BUTTON_USE));
}

// The latch goes up with the press, is left alone while the button stays down and drops with the
// release. The zoom test below depends on when in the tick this happens.
TEST_F(PlayerActionsTest, UseHeldLatchFollowsTheRiseAndFall) {
  Cooperative();
  CPlayer *ppl = Join();
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_USE_HOLD));
  EXPECT_TRUE(ppl->m_bUseHeldForZoom);
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_USE_HOLD));
  EXPECT_TRUE(ppl->m_bUseHeldForZoom);
  Tick(Act());
  EXPECT_FALSE(ppl->m_bUseHeldForZoom);
}

TEST_F(PlayerActionsTest, HoldingUseZoomsTheSniperRifleStepByStepDownToItsMinimum) {
  Cooperative();
  CPlayer *ppl = Join();
  CPlayerWeapons *ppw = Weapons(ppl);
  ppw->m_iCurrentWeapon = ppw->m_iWantedWeapon = WEAPON_SNIPER;
  ppw->m_bSniperZoomed = TRUE;
  // Both values start equal, so the view is at rest. The last value is where the drawn field of
  // view starts from between two ticks, and the current one is where it ends.
  ppw->m_fSniperFOV = ppw->m_fSniperFOVLast = 20.0f;
  ppw->m_fSniperMinimumFOV = 14.2f;
  ppw->m_fSniperZoomStep = 2.0f;
  ppl->m_ulPlayerFlags |= PLF_ISZOOMING;
  const CPlayerAction paHold = Act(FLOAT3D(0, 0, 0), BUTTON_USE_HOLD);

  // The latch rises after this tick's zoom step, so zooming starts with the next tick.
  Tick(paHold);
  EXPECT_EQ(ppw->m_fSniperFOV, 20.0f);
  // The latch was up before this tick began, so one step of 2 is taken, 20 to 18, and the last
  // value keeps the 20 the view moves from.
  Tick(paHold);
  EXPECT_NEAR(ppw->m_fSniperFOV, 18.0f, 1e-4);
  EXPECT_NEAR(ppw->m_fSniperFOVLast, 20.0f, 1e-4);
  // Two more steps: 18 to 16, then 16 to 14, which is raised to the minimum of 14.2. The last
  // value ends on 14.2 as well, so the picture stands still once the limit is reached.
  Ticks(2, paHold);
  EXPECT_NEAR(ppw->m_fSniperFOV, 14.2f, 1e-4) << "16 - 2 falls below the minimum";
  EXPECT_NEAR(ppw->m_fSniperFOVLast, 14.2f, 1e-4);
  size_t iSound = SoundMark();
  Tick(paHold);
  EXPECT_EQ(Sounds(iSound, ppl), std::vector<std::string>{"Sounds\\Misc\\Silence.wav"}) << "repeats at the minimum";

  // The tick that lets go still zooms one step, then the view stops between two ticks.
  ppw->m_fSniperFOV = 30.0f;
  // The release lowers the latch after the zoom step, just as the press raises it after, so this
  // tick still goes from 30 to 28. Setting the last value equal to the current one then ends the
  // motion, and the silent sound replaces the zoom sound.
  iSound = SoundMark();
  Tick(Act());
  EXPECT_NEAR(ppw->m_fSniperFOV, 28.0f, 1e-4);
  EXPECT_EQ(ppw->m_fSniperFOVLast, ppw->m_fSniperFOV);
  EXPECT_EQ(Sounds(iSound, ppl), std::vector<std::string>{"Sounds\\Misc\\Silence.wav"});
}

// ---- the bomb

TEST_F(PlayerActionsTest, BombFiresAtMostEveryFourSecondsFromTheLastBombAndNotWithoutBombs) {
  Cooperative();
  CPlayer *ppl = Join();
  ppl->m_iBombsLeft = 3;
  const CPlayerAction paBomb = Act(FLOAT3D(0, 0, 0), BUTTON_FIRE_BOMB);
  // The bomb reports its owner by entity id, so the test needs the id of the player who joined
  // here.
  const std::string strOwner = "bomb: owner " + std::to_string(ppl->en_ulID) + "\n";

  size_t iMark = Mark();
  const FLOAT tmFirst = NextTick();
  Tick(paBomb);
  EXPECT_EQ(Lines(iMark, "bomb: "), std::vector<std::string>{strOwner});
  EXPECT_EQ(ppl->m_iBombsLeft, 2);
  // This field keeps the count from before the shot, so it trails m_iBombsLeft by one after each
  // bomb: 3 and 2 here, 1 and 0 after the third.
  EXPECT_EQ(ppl->m_iBombsBeforeLast, 3);
  EXPECT_EQ(ppl->m_tmLastBombFired, tmFirst);

  // Held past the four seconds the button is not pressed again.
  iMark = Mark();
  // The button stays down beyond the wait, which shows that the end of the wait alone launches
  // nothing. The empty tick after it releases the button, so the following tick is a real press.
  TickUntil(tmFirst + 4.5f, paBomb);
  Tick();
  EXPECT_TRUE(Lines(iMark, "bomb: ").empty());
  const FLOAT tmSecond = NextTick();
  Tick(paBomb);
  EXPECT_EQ(ppl->m_iBombsLeft, 1);
  EXPECT_EQ(ppl->m_tmLastBombFired, tmSecond);
  Tick();

  // Pressed three seconds after a bomb: refused, and not kept for later.
  TickUntil(tmSecond + 3.0f);
  // The mark is set before the refused press and read about 1.45 seconds later, past the
  // four-second limit. A press that had been queued would show up in that stretch.
  iMark = Mark();
  Tick(paBomb);
  Tick();
  TickUntil(tmSecond + 4.45f);
  EXPECT_TRUE(Lines(iMark, "bomb: ").empty());
  EXPECT_EQ(ppl->m_iBombsLeft, 1);
  // Over four seconds after the bomb, though under one and a half after the refused press: fired.
  iMark = Mark();
  // The wait is measured from m_tmLastBombFired, which a refused press leaves alone. If the
  // refusal restarted it, this press, about 1.45 seconds after the refused one, would be turned
  // down too.
  Tick(paBomb);
  EXPECT_EQ(Lines(iMark, "bomb: ").size(), 1u);
  EXPECT_EQ(ppl->m_iBombsLeft, 0);
  EXPECT_EQ(ppl->m_iBombsBeforeLast, 1);

  // None left.
  Tick();
  // Five seconds is longer than the wait, so an empty stock is the one reason left for refusing
  // the next press.
  TickUntil(NextTick() + 5.0f);
  iMark = Mark();
  Tick(paBomb);
  EXPECT_TRUE(Lines(iMark, "bomb: ").empty());
  EXPECT_EQ(ppl->m_iBombsLeft, 0);
}

// ---- cameras and scripted actions

TEST_F(PlayerActionsTest, FireOrUseEndsTheCameraViewOfAFreePlayer) {
  // A free player here is one without an action marker. The camera is given a break target all the
  // same, to show that ending the view does not trigger it.
  Cooperative();
  CPlayer *ppl = Join();
  CCamera *pcam = Camera();
  pcam->m_penOnBreak = BreakTarget();
  ppl->m_penActiveCamera = pcam;

  // Held still, and computer does not end the view.
  size_t iMark = Mark();
  // Movement, turning and a button arrive together while the camera is shown. All are dropped, so
  // the request stays zero although the input asks for 10 forward.
  Tick(Act(FLOAT3D(0, 0, -10), BUTTON_COMPUTER, ANGLE3D(30, 0, 0)));
  EXPECT_EQ(ppl->m_penActiveCamera.ep_pen, pcam);
  EXPECT_EQ(ppl->en_vDesiredTranslationRelative, FLOAT3D(0, 0, 0));
  EXPECT_EQ(ppl->en_plViewpoint.pl_OrientationAngle(1), 0.0f);
  EXPECT_FALSE(ppl->m_bComputerOpened) << "no button rules while a camera is shown";

  for (ULONG ulButton : {(ULONG)BUTTON_FIRE, (ULONG)BUTTON_USE}) {
    SCOPED_TRACE(ulButton);
    // The press before cleared the camera, so it is put back for each button. The empty tick then
    // releases the earlier button and makes the next one a fresh press.
    ppl->m_penActiveCamera = pcam;
    Tick();
    iMark = Mark();
    Tick(Act(FLOAT3D(0, 0, 0), ulButton));
    EXPECT_EQ(ppl->m_penActiveCamera, nullptr);
    EXPECT_TRUE(WeaponLines(iMark).empty()) << "the press that ends the view does not fire";
    EXPECT_TRUE(Lines(iMark, "break: ").empty());
  }
  // With the view back, the next press fires.
  Tick();
  iMark = Mark();
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_FIRE));
  EXPECT_EQ(WeaponLines(iMark), std::vector<std::string>{"weapons: fire\n"});
}

// The action marker makes the difference to the test above: with one set, a press leaves the
// camera in place and sends a trigger to its break target, naming the player as the cause. Here
// the computer button counts as well.
TEST_F(PlayerActionsTest, FireUseOrComputerUnderScriptedActionsTriggersTheCameraBreak) {
  Cooperative();
  CPlayer *ppl = Join();
  CCamera *pcam = Camera();
  CEntity *penBreak = BreakTarget();
  pcam->m_penOnBreak = penBreak;
  ppl->m_penActiveCamera = pcam;
  ppl->m_penCurrentActionMarker = ActionMarker(FLOAT3D(0, 0, -20), PAA_WAIT);
  const std::string strBreak = "break: trigger by " + std::to_string(ppl->en_ulID) + "\n";

  for (ULONG ulButton : {(ULONG)BUTTON_FIRE, (ULONG)BUTTON_USE, (ULONG)BUTTON_COMPUTER}) {
    SCOPED_TRACE(ulButton);
    Tick();
    const size_t iMark = Mark();
    Tick(Act(FLOAT3D(0, 0, 0), ulButton));
    EXPECT_EQ(Lines(iMark, "break: "), std::vector<std::string>{strBreak});
    EXPECT_EQ(ppl->m_penActiveCamera.ep_pen, pcam) << "the camera goes on";
    EXPECT_TRUE(WeaponLines(iMark).empty());
  }
  // Held buttons are no new press; other buttons do nothing.
  size_t iMark = Mark();
  // The computer button was the last one pressed in the loop, so this tick only continues to hold
  // it. Reload in the next tick is a new press but not one of the three that count.
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_COMPUTER));
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_RELOAD));
  EXPECT_TRUE(Lines(iMark, "break: ").empty());
  // Without a break target, or without a camera, a press does nothing.
  pcam->m_penOnBreak = nullptr;
  Tick();
  iMark = Mark();
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_FIRE));
  EXPECT_TRUE(Lines(iMark, "break: ").empty());
  pcam->m_penOnBreak = penBreak;
  // The break target is back and the camera is gone, the reverse of the step before; both are
  // needed for a trigger.
  ppl->m_penActiveCamera = nullptr;
  Tick();
  iMark = Mark();
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_FIRE));
  EXPECT_TRUE(Lines(iMark, "break: ").empty());
}

TEST_F(PlayerActionsTest, ScriptedActionsIgnoreTheInputAndRunToTheMarker) {
  // The marker lies 20 units straight ahead, far enough for the full speed of 10, so the request
  // is exactly -10 along z. Input that pulls sideways, backwards and round must leave no trace,
  // and its Fire must not reach the weapons.
  Cooperative();
  CPlayer *ppl = Join();
  ppl->m_fAutoMoveSpeed = 10.0f;

  // Straight ahead (forward is -z): full speed, no turning, whatever the input says.
  ppl->m_penCurrentActionMarker = ActionMarker(FLOAT3D(0, 0, -20), PAA_RUN);
  Tick(Act(FLOAT3D(10, 0, 10), BUTTON_FIRE, ANGLE3D(30, 0, 0)));
  EXPECT_VEC_NEAR(ppl->en_vDesiredTranslationRelative, FLOAT3D(0, 0, -10), 1e-4);
  EXPECT_NEAR(ppl->en_aDesiredRotationRelative(1), 0.0f, 1e-3);
  EXPECT_TRUE(Lines(0, "weapons: ").empty());
}

TEST_F(PlayerActionsTest, RunAndStopSlowsDownToStopOnTheMarkerAndNothingHappensOnIt) {
  Cooperative();
  CPlayer *ppl = Join();
  ppl->m_fAutoMoveSpeed = 10.0f;
  CPlayerActionMarker *ppam = ActionMarker(FLOAT3D(0, 0, -0.3f), PAA_RUNANDSTOP);
  ppl->m_penCurrentActionMarker = ppam;
  // At full speed the player would run past a marker 0.3 away, so the speed is lowered to the one
  // that covers exactly 0.3 in a tick.
  Tick();
  EXPECT_NEAR(ppl->en_vDesiredTranslationRelative(3), -0.3f / tmTick, 1e-2) << "the distance covered in one tick";

  // A plain run to the same marker does not slow down.
  ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  ppam->m_paaAction = PAA_RUN;
  Tick();
  EXPECT_NEAR(ppl->en_vDesiredTranslationRelative(3), -10.0f, 1e-4);

  // Within 0.1 of the marker the player neither runs nor turns.
  ppam->SetPlacement(CPlacement3D(ppl->GetPlacement().pl_PositionVector + FLOAT3D(0.05f, 0, 0), ANGLE3D(0, 0, 0)));
  ppam->m_paaAction = PAA_RUNANDSTOP;
  Tick();
  EXPECT_VEC_NEAR(ppl->en_vDesiredTranslationRelative, FLOAT3D(0, 0, 0), 1e-4);
  EXPECT_NEAR(ppl->en_aDesiredRotationRelative(1), 0.0f, 1e-3);
}

TEST_F(PlayerActionsTest, RunningToAMarkerAtTheSideTurnsAtMostThirtyDegreesPerTick) {
  // The marker is 90 degrees to the left, so the limit of 30 decides the result. The field is a
  // rate, hence the division by the tick length.
  Cooperative();
  CPlayer *ppl = Join();
  ppl->m_fAutoMoveSpeed = 10.0f;
  // Positive heading turns left, and left is -x.
  ppl->m_penCurrentActionMarker = ActionMarker(FLOAT3D(-20, 0, 0), PAA_RUN);
  Tick();
  EXPECT_NEAR(ppl->en_aDesiredRotationRelative(1), 30.0f / tmTick, 1e-1);
  // Within 5 degrees it runs on without turning.
  ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  // The heading of the view has to be reset along with the placement, or the turn from the tick
  // before would count in the next angle.
  ppl->en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 0);
  // One unit left over twenty ahead is about 2.9 degrees, inside the 5 degrees that are tolerated.
  // The player keeps full speed and accepts the small error, which avoids constant tiny
  // corrections.
  ppl->m_penCurrentActionMarker->SetPlacement(CPlacement3D(FLOAT3D(-1, 0, -20), ANGLE3D(0, 0, 0)));
  Tick();
  EXPECT_NEAR(ppl->en_aDesiredRotationRelative(1), 0.0f, 1e-3);
  EXPECT_NEAR(ppl->en_vDesiredTranslationRelative(3), -10.0f, 1e-4);
  // Slowing down to stop on a marker close by, it turns all the way at once.
  ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  ppl->en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 0);
  // A marker 0.3 away would be passed or circled if the turn took three ticks, so with RUNANDSTOP
  // the limit of 30 does not apply and the whole 90 degrees are asked for in one.
  ppl->m_penCurrentActionMarker->SetPlacement(CPlacement3D(FLOAT3D(-0.3f, 0, 0), ANGLE3D(0, 0, 0)));
  static_cast<CPlayerActionMarker *>(ppl->m_penCurrentActionMarker.ep_pen)->m_paaAction = PAA_RUNANDSTOP;
  Tick();
  EXPECT_NEAR(ppl->en_aDesiredRotationRelative(1), 90.0f / tmTick, 1e-1);
}

TEST_F(PlayerActionsTest, WithoutRunningTheScriptedTranslationIsUsedUnlessMovementIsSuppressed) {
  // Waiting is not a running action, so the translation comes from m_vAutoMoveTranslation and the
  // player's own forward input is ignored.
  Cooperative();
  CPlayer *ppl = Join();
  ppl->m_penCurrentActionMarker = ActionMarker(FLOAT3D(0, 0, -20), PAA_WAIT);
  ppl->m_vAutoMoveTranslation = FLOAT3D(0, 0, 4);
  Tick(Act(FLOAT3D(0, 0, -10)));
  EXPECT_VEC_NEAR(ppl->en_vDesiredTranslationRelative, FLOAT3D(0, 0, 4), 1e-4);

  // With this flag set no new request is made at all. The old value of 4 stays, neither replaced
  // by -7 nor reset to zero.
  ppl->m_ulPlayerFlags |= PLF_AUTOMOVEMENTS;
  ppl->m_vAutoMoveTranslation = FLOAT3D(0, 0, -7);
  Tick();
  // No movement this tick: the request stays what it was.
  EXPECT_VEC_NEAR(ppl->en_vDesiredTranslationRelative, FLOAT3D(0, 0, 4), 1e-4);
}

// Time is relative to the tick under test; a negative value means the sway starts in the future.
struct SwayCase {
  PlayerAutoAction paa;
  FLOAT t;  // seconds since the sway started
};

// Heading and pitch the sway asks for over one tick, in degrees.
static void ExpectedSway(PlayerAutoAction paa, FLOAT t, FLOAT &fH, FLOAT &fP) {
  // Works out the expected angles separately from the player code. From 0.75 seconds on, the
  // heading follows cos(t - 0.75 + PI / 2) and the pitch half of cos(t - 0.75): at t = 1 that is
  // about -0.25 and 0.48 degrees. Earlier times give zero for both.
  fH = fP = 0;
  if (t >= 0.75f) {
    fH = std::cos(t - 0.75f + PI / 2);
    fP = 0.5f * std::cos(t - 0.75f);
  }
  // For this action the pitch is replaced, not added to, while the heading from above stays. The
  // shake fades in over the first tenth of 4.75 seconds and out over the last: at t = 0.4, f is
  // 0.03 and e about 0.32. After 2.5 seconds the view also climbs, by 2 degrees at t = 3 and by 14
  // at t = 6, when the shake is over.
  if (paa == PAA_RKLOGOFIRE) {
    FLOAT e = 0;
    if (t > 0.25f && t < 5.0f) {
      const FLOAT f = (t - 0.25f) / 4.75f;
      e = f < 0.1f ? f / 0.1f : f > 0.9f ? (1 - f) / 0.1f : 1.0f;
    }
    fP = 2 * std::sin(200 * t) * e + (t > 2.5f ? (t - 2.5f) * 4 : 0);
  }
}

TEST_F(PlayerActionsTest, LogoFiringSwaysTheView) {
  // The times are picked around the changes of the curve: before the start, either side of 0.75,
  // then for the second action before the fade-in, within it, at full strength, with the climb
  // added, in the fade-out and after the end.
  const SwayCase acases[] = {
      {PAA_LOGOFIREMINIGUN, -1.0f}, {PAA_LOGOFIREMINIGUN, 0.5f}, {PAA_LOGOFIREMINIGUN, 0.75f}, {PAA_LOGOFIREMINIGUN, 1.0f},
      {PAA_LOGOFIREMINIGUN, 2.5f},  {PAA_RKLOGOFIRE, 0.2f},      {PAA_RKLOGOFIRE, 0.4f},
      {PAA_RKLOGOFIRE, 1.3f},       {PAA_RKLOGOFIRE, 3.0f},      {PAA_RKLOGOFIRE, 4.9f},
      {PAA_RKLOGOFIRE, 6.0f},
  };
  Cooperative();
  CPlayer *ppl = Join();
  CPlayerActionMarker *ppam = ActionMarker(FLOAT3D(0, 0, -20), PAA_LOGOFIREMINIGUN);
  ppl->m_penCurrentActionMarker = ppam;
  for (const SwayCase &c : acases) {
    SCOPED_TRACE(testing::Message() << c.paa << " at " << c.t);
    ppam->m_paaAction = c.paa;
    // The start is set back from the coming tick, so that the sway is c.t seconds old when that
    // tick runs. The view is reset because the sway adds to the angles already there.
    ppl->m_tmLogoFireStart = NextTick() - c.t;
    ppl->en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 0);
    Tick();
    FLOAT fH, fP;
    // The age is computed again from the stored start and not taken from c.t. The shake runs as
    // sin(200 t), where a rounding error of a thousandth of a second could shift the pitch by up
    // to 0.4 degrees, far beyond the tolerance.
    ExpectedSway(c.paa, (FLOAT)Now() - ppl->m_tmLogoFireStart, fH, fP);
    EXPECT_NEAR(ppl->en_plViewpoint.pl_OrientationAngle(1), fH, 1e-3);
    EXPECT_NEAR(ppl->en_plViewpoint.pl_OrientationAngle(2), fP, 1e-3);
  }
  // No sway without a start time, nor for other actions.
  for (PlayerAutoAction paa : {PAA_LOGOFIREMINIGUN, PAA_RUN}) {
    ppam->m_paaAction = paa;
    // Each round removes one condition. The firing action gets -1, which means no start time, and
    // the run gets a valid start two seconds ago but the wrong action.
    ppl->m_tmLogoFireStart = paa == PAA_RUN ? (FLOAT)Now() - 2.0f : -1.0f;
    ppl->en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 0);
    Tick();
    EXPECT_EQ(ppl->en_plViewpoint.pl_OrientationAngle, ANGLE3D(0, 0, 0)) << paa;
  }
}

// Running on from a "Run" marker to a logo marker at the side, the sway comes on top of the turn.
TEST_F(PlayerActionsTest, TheSwayAddsToTheTurnOfARun) {
  // The marker is 90 degrees to the side, so the turn is cut to 30 first and the sway of about
  // -0.25 degrees is added afterwards. Were the limit applied to the sum, the sway would disappear
  // and exactly 30 would remain.
  Cooperative();
  CPlayer *ppl = Join();
  ppl->m_fAutoMoveSpeed = 10.0f;
  ppl->m_penCurrentActionMarker = ActionMarker(FLOAT3D(-20, 0, 0), PAA_LOGOFIREMINIGUN);
  ppl->m_tmLogoFireStart = NextTick() - 1.0f;
  Tick();
  FLOAT fH, fP;
  ExpectedSway(PAA_LOGOFIREMINIGUN, 1.0f, fH, fP);
  EXPECT_NEAR(ppl->en_aDesiredRotationRelative(1), (30.0f + fH) / tmTick, 1e-1);
}

// ---- living housekeeping

TEST_F(PlayerActionsTest, WoundsFadeFasterThanLinearlyAndAreGoneAfterFourSeconds) {
  Cooperative();
  CPlayer *ppl = Join();
  Ticks(10);
  ppl->m_tmLastWound = (FLOAT)Now();
  ppl->m_fWoundAmount = 50.0f;
  FLOAT fExpected = 50.0f;
  // Each tick multiplies what is left by 1 - t / 4, where t is the age of the wound. The factors
  // build up: the tick at one second takes off a quarter of the remainder, the one at two seconds
  // half. The expected value has to be carried along in the same way, as no single formula in t
  // gives it.
  while ((FLOAT)NextTick() - ppl->m_tmLastWound < 4.0f) {
    const FLOAT t = (FLOAT)NextTick() - ppl->m_tmLastWound;
    fExpected *= 1.0f - t / 4.0f;
    Tick();
    ASSERT_NEAR(ppl->m_fWoundAmount, fExpected, 1e-4f * 50.0f) << "at " << t;
  }
  // Something is still left in the last tick before four seconds. The exact zero in the next tick
  // therefore comes from the time limit, not from the fading itself.
  EXPECT_GT(ppl->m_fWoundAmount, 0.0f);
  Tick();
  EXPECT_EQ(ppl->m_fWoundAmount, 0.0f);
}

TEST_F(PlayerActionsTest, UninitialisedPlayerIgnoresItsInput) {
  Cooperative();
  CPlayer *ppl = Join();
  // Clearing this flag alone is enough to shut the input out. Heading, latency and cheat are given
  // telling values first, so that any part of the tick that did run would leave a mark.
  ppl->m_ulPlayerFlags &= ~PLF_INITIALIZED;
  ppl->en_plViewpoint.pl_OrientationAngle = ANGLE3D(5, 0, 0);
  _pNetwork->SetPlayerLatency(0, 0.25f);
  cht_iGoToMarker = 2;
  Ticks(3, Act(FLOAT3D(0, 0, -10), BUTTON_FIRE, ANGLE3D(20, 0, 0)));
  EXPECT_TRUE(WeaponLines(0).empty());
  EXPECT_EQ(ppl->m_ulButtonsHeld, 0u);
  EXPECT_EQ(ppl->m_ulPrevTickButtons, 0u);
  EXPECT_EQ(ppl->m_aPrevActionRotation, ANGLE3D(0, 0, 0));
  EXPECT_FALSE(ppl->IsConnected()) << "no action was applied, so its post-moving step froze it";
  EXPECT_EQ(ppl->m_tmLatencyAvgStart, 0.0f) << "no latency window was opened";
  EXPECT_EQ(ppl->m_iLatencySamples, 0);
  // The viewpoint was set to 5, yet the last viewpoint is still 0: even the copy made for lerping
  // is skipped.
  EXPECT_EQ(ppl->en_plLastViewpoint.pl_OrientationAngle, ANGLE3D(0, 0, 0));
  EXPECT_EQ(cht_iGoToMarker, 2);
  EXPECT_EQ(CountEvents(ppl, ERebirth::Code), 0u);

  // Once initialised, the same input counts; the first latency window closes at once.
  ppl->m_ulPlayerFlags |= PLF_INITIALIZED;
  // The real time is moved well past the unset window start of 0, so the latency window counts as
  // over and a new start time is stored. The cheat is cleared so that this tick does not also
  // cause a rebirth.
  _pTimer->tm_tmRealTime = 10.0;
  cht_iGoToMarker = -1;
  Tick(Act(FLOAT3D(0, 0, -10), BUTTON_FIRE, ANGLE3D(20, 0, 0)));
  EXPECT_EQ(WeaponLines(0), std::vector<std::string>{"weapons: fire\n"});
  EXPECT_TRUE(ppl->IsConnected()) << "the applied action thawed it";
  EXPECT_GT(ppl->m_tmLatencyAvgStart, 0.0f);
}

TEST_F(PlayerActionsTest, AnArrivingActionReconnectsAndRemotePlayersArePredictable) {
  Cooperative();
  CPlayer *ppl = Join();
  CPlayer *pplRemote = Join(FLOAT3D(5, 0, 0), 1, FALSE, "Bo");
  // Builds the state of a player who dropped out: flag set, gravity and blocking collision off.
  // The coming action has to undo all three. The predictable flag is set on the local player so
  // that its removal can be seen.
  ppl->m_ulPlayerFlags |= PLF_NOTCONNECTED;
  ppl->SetPhysicsFlags(ppl->GetPhysicsFlags() & ~(EPF_ORIENTEDBYGRAVITY | EPF_TRANSLATEDBYGRAVITY));
  ppl->SetCollisionFlags(ppl->GetCollisionFlags() & ~(ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL));
  ppl->en_ulFlags |= ENF_PREDICTABLE;
  // The second player gets an action of its own here, so that it too has one to apply in this
  // tick.
  _pNetwork->SetPlayerAction(1, CPlayerAction());
  Tick();
  EXPECT_EQ(ppl->m_ulPlayerFlags & PLF_NOTCONNECTED, 0);
  EXPECT_EQ(ppl->GetPhysicsFlags() & 0x3, 0x3u);
  EXPECT_EQ(ppl->GetCollisionFlags() & 0xC00, 0xC00u);
  EXPECT_EQ(ppl->GetFlags() & ENF_PREDICTABLE, 0u) << "a local player is not predicted";
  EXPECT_NE(pplRemote->GetFlags() & ENF_PREDICTABLE, 0u);
}

TEST_F(PlayerActionsTest, WeaponPositionStaysAtTheEyesWhenTheViewIsFromAnotherEntity) {
  Cooperative();
  CPlayer *ppl = Join(FLOAT3D(2, 0, 3));
  Tick();
  CPlacement3D pl;
  ppl->GetLerpedWeaponPosition(FLOAT3D(0.1f, -0.2f, -0.5f), pl);
  // Taking the offset away from the result gives (2, 1.9, 3), so the eyes are 1.9 above the
  // player's origin. The global flag that forces the eye placement has to be down again after the
  // call, or later view queries would be answered from the eyes as well.
  EXPECT_VEC_NEAR(pl.pl_PositionVector, FLOAT3D(2.1f, 1.7f, 2.5f), 1e-3);
  EXPECT_FALSE(_bForceEyesPlacement);

  // In the third-person view the weapon is still placed at the player's eyes.
  auto *ppv = static_cast<CPlayerView *>(
      Create("Classes\\PlayerView.ecl", CPlacement3D(FLOAT3D(20, 5, 20), ANGLE3D(0, 0, 0))));
  // The other view is placed far from the player, so a weapon computed from it could not pass for
  // one at the eyes.
  ppv->m_fCameraDistance = 4.0f;
  ppl->m_pen3rdPersonView = ppv;
  ppl->m_iViewMode = PVT_3RDPERSONVIEW;
  ppl->GetLerpedWeaponPosition(FLOAT3D(0.1f, -0.2f, -0.5f), pl);
  EXPECT_VEC_NEAR(pl.pl_PositionVector, FLOAT3D(2.1f, 1.7f, 2.5f), 1e-3);
  CPlacement3D plView;
  ppl->GetLerpedAbsoluteViewPlacement(plView);
  // The view itself is the other entity's.
  EXPECT_VEC_NEAR(plView.pl_PositionVector, FLOAT3D(20, 5, 20), 1e-3);
}

// ---- the dead player

TEST_F(PlayerActionsTest, DyingWithFireHeldNeedsOneReleaseBeforeARespawn) {
  // Traces the readiness from 1. Holding Fire for five ticks leaves it there, the first release
  // makes it 2, the next press changes nothing and the release after it sends EEnd. Someone who
  // dies while shooting therefore does not respawn by simply letting go.
  Deathmatch();
  CPlayer *ppl = Join();
  const CPlayerAction paFire = Act(FLOAT3D(0, 0, 0), BUTTON_FIRE);
  Tick(paFire);
  ppl->en_ulFlags &= ~ENF_ALIVE;
  ppl->m_iRespawnReadiness = 1;
  Ticks(5, paFire);
  EXPECT_EQ(ppl->m_iRespawnReadiness, 1);
  Tick();
  EXPECT_EQ(ppl->m_iRespawnReadiness, 2) << "the first release only makes it ready";
  EXPECT_EQ(CountEvents(ppl, EEnd::Code), 0u);
  Tick(paFire);
  EXPECT_EQ(CountEvents(ppl, EEnd::Code), 0u) << "a press does not respawn";
  Tick();
  EXPECT_EQ(CountEvents(ppl, EEnd::Code), 1u);
  EXPECT_EQ(WeaponLines(0), std::vector<std::string>{"weapons: fire\n"}) << "the dead player's buttons fire nothing";
}

// At readiness 0 a full press and release neither respawns nor moves the stage on, so clicks made
// during the wait are not saved up.
TEST_F(PlayerActionsTest, NoRespawnBeforeTheDeathWaitIsOver) {
  Deathmatch();
  CPlayer *ppl = Join();
  ppl->en_ulFlags &= ~ENF_ALIVE;
  ppl->m_iRespawnReadiness = 0;
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_FIRE));
  Tick();
  EXPECT_EQ(ppl->m_iRespawnReadiness, 0);
  EXPECT_EQ(CountEvents(ppl, EEnd::Code), 0u);
}

TEST_F(PlayerActionsTest, SinglePlayerRespawnLoadsTheQuickSave) {
  // Both properties are set: although the game counts as cooperative, the single-player path is
  // taken. It asks for a quick load through the shell variable and sends no EEnd, so no respawn
  // event reaches the player.
  Session(SP_SINGLE_PLAYER, 1);
  Session(SP_COOPERATIVE, 1);
  CPlayer *ppl = Join();
  DieReadyHoldingFire(ppl);
  EXPECT_EQ(_pShell->GetINDEX("gam_bQuickLoad"), 0);
  Tick();
  EXPECT_EQ(_pShell->GetINDEX("gam_bQuickLoad"), 1);
  EXPECT_EQ(CountEvents(ppl, EEnd::Code), 0u);
}

TEST_F(PlayerActionsTest, DeathViewLooksAroundWithTheBodyControls) {
  Deathmatch();
  CPlayer *ppl = Join();
  ppl->en_ulFlags &= ~ENF_ALIVE;
  ppl->m_penViewEntity = Create("Classes\\Camera.ecl");
  // The viewpoint starts at eye height with a heading of 5. The input adds 20 to the heading and
  // -10 to the pitch, giving 25 and -10, and the height is set to 1 while the player is dead.
  ppl->en_plViewpoint = CPlacement3D(FLOAT3D(0, 1.9f, 0), ANGLE3D(5, 0, 0));
  Tick(Act(FLOAT3D(0, 0, 0), 0, ANGLE3D(20, -10, 0)));
  EXPECT_VEC_NEAR(ppl->en_plViewpoint.pl_PositionVector, FLOAT3D(0, 1, 0), 1e-6);
  EXPECT_VEC_NEAR(ppl->en_plViewpoint.pl_OrientationAngle, FLOAT3D(25, -10, 0), 1e-3);
}

struct CreditCase {
  const char *strName;
  // ctCredits is the setting of the game: -1 for unlimited, 0 for no respawns. ctLeft is what
  // remains of it and matters when the setting is positive.
  INDEX ctCredits, ctLeft;
  BOOL bReloadHeld;
  std::vector<std::string> astrLines;
  size_t ctRespawns;
  INDEX ctLeftAfter;
  BOOL bRespawnInPlaceAfter;
};

TEST_F(PlayerActionsTest, CooperativeRespawnSpendsCredits) {
  // The credit is taken first and the remainder printed, so 3 left reports 2. Unlimited play
  // prints no count and leaves the stored number alone. Running out gives a message, while a game
  // without credits stays silent. The last row shows that reload clears the respawn-in-place flag
  // even when no respawn follows.
  const CreditCase acases[] = {
      {.strName = "unlimited", .ctCredits = -1, .ctLeft = 0, .bReloadHeld = FALSE,
       .astrLines = {"Ava is riding the gun again\n"}, .ctRespawns = 1, .ctLeftAfter = 0, .bRespawnInPlaceAfter = TRUE},
      {.strName = "three left", .ctCredits = 3, .ctLeft = 3, .bReloadHeld = FALSE,
       .astrLines = {"Ava is riding the gun again\n", "  2 credits left\n"}, .ctRespawns = 1, .ctLeftAfter = 2,
       .bRespawnInPlaceAfter = TRUE},
      {.strName = "the last one", .ctCredits = 3, .ctLeft = 1, .bReloadHeld = FALSE,
       .astrLines = {"Ava is riding the gun again\n", "  no more credits left!\n"}, .ctRespawns = 1, .ctLeftAfter = 0,
       .bRespawnInPlaceAfter = TRUE},
      {.strName = "none left", .ctCredits = 3, .ctLeft = 0, .bReloadHeld = FALSE,
       .astrLines = {"Ava rests in peace - out of credits\n"}, .ctRespawns = 0, .ctLeftAfter = 0,
       .bRespawnInPlaceAfter = TRUE},
      {.strName = "no credits at all", .ctCredits = 0, .ctLeft = 0, .bReloadHeld = FALSE, .astrLines = {},
       .ctRespawns = 0, .ctLeftAfter = 0, .bRespawnInPlaceAfter = TRUE},
      {.strName = "reload asks for a start marker", .ctCredits = 3, .ctLeft = 2, .bReloadHeld = TRUE,
       .astrLines = {"Ava is riding the gun again\n", "  1 credits left\n"}, .ctRespawns = 1, .ctLeftAfter = 1,
       .bRespawnInPlaceAfter = FALSE},
      {.strName = "reload with no credits at all", .ctCredits = 0, .ctLeft = 0, .bReloadHeld = TRUE, .astrLines = {},
       .ctRespawns = 0, .ctLeftAfter = 0, .bRespawnInPlaceAfter = FALSE},
  };
  for (const CreditCase &c : acases) {
    SCOPED_TRACE(c.strName);
    Restart();
    // Restart leaves session properties standing, so without this the credits spent in one row
    // would still be there in the next.
    _pNetwork->ClearSessionProperties();
    Cooperative();
    Session(SP_CREDITS, c.ctCredits);
    Session(SP_CREDITS_LEFT, c.ctLeft);
    CPlayer *ppl = Join();
    ppl->m_ulPlayerFlags |= PLF_RESPAWNINPLACE;
    DieReadyHoldingFire(ppl);
    const size_t iMark = Mark();
    // Fire is up in this tick, which makes it the release that counts; reload is read in the same
    // tick. The lines are then compared without a prefix filter, so any extra output would fail
    // the row.
    Tick(Act(FLOAT3D(0, 0, 0), c.bReloadHeld ? (ULONG)BUTTON_RELOAD : 0UL));
    EXPECT_EQ(Lines(iMark), c.astrLines);
    EXPECT_EQ(CountEvents(ppl, EEnd::Code), c.ctRespawns);
    EXPECT_EQ(_pNetwork->GetSessionINDEX(SP_CREDITS_LEFT), c.ctLeftAfter);
    EXPECT_EQ((ppl->m_ulPlayerFlags & PLF_RESPAWNINPLACE) != 0, c.bRespawnInPlaceAfter != FALSE);
  }
}

// The same entity is put back into the dead, ready state each round. Three rounds use up the
// credits, 3 to 2 to 1 to 0, and the fourth is refused, so four deaths give three EEnd events.
TEST_F(PlayerActionsTest, ThreeCreditsLastThreeRespawns) {
  Cooperative();
  Session(SP_CREDITS, 3);
  Session(SP_CREDITS_LEFT, 3);
  CPlayer *ppl = Join();
  std::vector<std::string> astrCounts;
  for (INDEX i = 0; i < 4; i++) {
    DieReadyHoldingFire(ppl);
    const size_t iMark = Mark();
    Tick();
    for (const std::string &str : Lines(iMark)) astrCounts.push_back(str);
  }
  EXPECT_EQ(astrCounts, (std::vector<std::string>{
                            "Ava is riding the gun again\n", "  2 credits left\n",
                            "Ava is riding the gun again\n", "  1 credits left\n",
                            "Ava is riding the gun again\n", "  no more credits left!\n",
                            "Ava rests in peace - out of credits\n"}));
  EXPECT_EQ(CountEvents(ppl, EEnd::Code), 3u);
}

// ---- the message reminder

TEST_F(PlayerActionsTest, MessageReminderComesASecondAfterTheAnalysisInSinglePlayerOnly) {
  // The message player class is used because it records centred texts as lines with the "player: "
  // prefix, which makes the reminder visible to the test.
  Session(SP_SINGLE_PLAYER, 1);
  Session(SP_COOPERATIVE, 1);
  CPlayer *ppl = Join(FLOAT3D(0, 0, 0), 0, TRUE, "Ava", "Classes\\TestMessagePlayer.ecl");
  const std::string strReminder = "player: center 'Press USE to read the message!' 5.0 0\n";

  // A player who never received a message is never reminded.
  Ticks(60);
  EXPECT_TRUE(Lines(0, "player: ").empty());

  // Between two ticks, so that the first tick within two ticks of it is known.
  const FLOAT tmAnalysis = (FLOAT)Now() + 1.025f;
  ppl->m_tmAnalysisDone = tmAnalysis;
  // -1 means not seen yet. Both times are taken once, at the first tick in which the change shows.
  TIME tmInbox = -1, tmShown = -1;
  size_t ctShown = 0;
  for (INDEX i = 0; i < 80; i++) {
    const size_t iMark = Mark();
    Tick();
    if (tmInbox < 0 && ppl->m_tmInboxAnimStart >= 0) tmInbox = Now();
    const std::vector<std::string> astr = Lines(iMark, "player: ");
    for (const std::string &str : astr) EXPECT_EQ(str, strReminder);
    if (!astr.empty() && tmShown < 0) tmShown = Now();
    ctShown += astr.size();
  }
  // The analysis lies halfway between two ticks and counts as done up to two ticks early, so the
  // inbox starts 1.5 ticks before it. The time is then set to zero, which keeps the same analysis
  // from being handled again on the next tick.
  EXPECT_NEAR(tmInbox, tmAnalysis - 1.5 * tmTick, 1e-3);
  EXPECT_EQ(ppl->m_tmAnalysisDone, 0.0f);
  // A second later, counted as due up to two ticks early; and shown once, not on every tick it is due.
  EXPECT_GE(tmShown, tmInbox + 1.0 - 2 * tmTick - 1e-3);
  EXPECT_LE(tmShown, tmInbox + 1.0 - tmTick + 1e-3);
  EXPECT_EQ(ctShown, 1u);
}

TEST_F(PlayerActionsTest, MessageReminderShowsNoTextOutsideSinglePlayerOrOnceTheComputerWasOpened) {
  // Each round blocks the text for one reason: the first is not a single-player game, the second
  // is one whose computer was already opened. The flag is set directly, so no button press is
  // involved.
  for (BOOL bSingle : {FALSE, TRUE}) {
    SCOPED_TRACE(bSingle);
    Restart();
    _pNetwork->ClearSessionProperties();
    Session(SP_SINGLE_PLAYER, bSingle);
    Cooperative();
    CPlayer *ppl = Join(FLOAT3D(0, 0, 0), 0, TRUE, "Ava", "Classes\\TestMessagePlayer.ecl");
    if (bSingle) ppl->m_bComputerOpened = TRUE;
    Ticks(5);
    ppl->m_tmAnalysisDone = (FLOAT)Now() + 0.5f;
    const size_t iMark = Mark();
    Ticks(60);
    EXPECT_TRUE(Lines(iMark, "player: ").empty());
    EXPECT_GT(ppl->m_tmInboxAnimStart, 0.0f) << "the inbox still animates";
    EXPECT_FALSE(ppl->m_bMessageReminderDue);
  }
}

TEST_F(PlayerActionsTest, OpeningTheComputerDropsAPendingReminder) {
  Session(SP_SINGLE_PLAYER, 1);
  Session(SP_COOPERATIVE, 1);
  CPlayer *ppl = Join(FLOAT3D(0, 0, 0), 0, TRUE, "Ava", "Classes\\TestMessagePlayer.ecl");
  Ticks(5);
  ppl->m_tmAnalysisDone = (FLOAT)Now() + 0.5f;
  Ticks(15);
  // This has to hold before the button is pressed; if no reminder were pending, the silence
  // checked below would prove nothing.
  ASSERT_GT(ppl->m_tmMessageReminder, (FLOAT)Now());
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_COMPUTER));
  EXPECT_EQ(cmp_ppenPlayer, ppl);
  EXPECT_EQ(ppl->m_tmMessageReminder, 0.0f);
  const size_t iMark = Mark();
  // Forty ticks run well past the time the reminder was due, so its absence is due to the cleared
  // time and not to stopping early.
  Ticks(40);
  EXPECT_TRUE(Lines(iMark, "player: ").empty());
}

// ---- the go-to-marker cheat

TEST_F(PlayerActionsTest, GoToMarkerRebirthHappensOnceInEveryKindOfGame) {
  for (BOOL bCooperative : {FALSE, TRUE}) {
    SCOPED_TRACE(bCooperative);
    Restart();
    Session(SP_COOPERATIVE, bCooperative);
    CPlayer *ppl = Join();
    ppl->m_iViewMode = PVT_3RDPERSONVIEW;
    // The two view modes start out different, so the copy of the current mode into the previous
    // one can be seen.
    ppl->m_iPrevViewMode = PVT_PLAYEREYES;
    EXPECT_EQ(ppl->m_iGoToMarker, -1);
    cht_iGoToMarker = 3;
    // The first tick takes the number over into the player and sets the global back to -1. The
    // other nine ticks find nothing pending, hence a single rebirth.
    Ticks(10);
    EXPECT_EQ(CountEvents(ppl, ERebirth::Code), 1u);
    EXPECT_EQ(ppl->m_iGoToMarker, 3);
    EXPECT_EQ(cht_iGoToMarker, -1);
    EXPECT_EQ(ppl->m_iPrevViewMode, PVT_3RDPERSONVIEW);
  }
}

TEST_F(PlayerActionsTest, GoToMarkerWaitsForALivingPlayer) {
  Deathmatch();
  CPlayer *ppl = Join();
  ppl->en_ulFlags &= ~ENF_ALIVE;
  cht_iGoToMarker = 2;
  Ticks(5);
  // The number stays pending while the player is dead and is used in the first tick after the
  // alive flag returns, so a request made at the wrong moment is delayed, not lost.
  EXPECT_EQ(cht_iGoToMarker, 2);
  EXPECT_EQ(CountEvents(ppl, ERebirth::Code), 0u);
  ppl->en_ulFlags |= ENF_ALIVE;
  Tick();
  EXPECT_EQ(CountEvents(ppl, ERebirth::Code), 1u);
  EXPECT_EQ(ppl->m_iGoToMarker, 2);

  // 0 is no marker for the cheat.
  cht_iGoToMarker = 0;
  // The total of one rebirth is unchanged and the 0 is still in the global: a number that is not
  // positive is neither acted on nor reset.
  Ticks(3);
  EXPECT_EQ(CountEvents(ppl, ERebirth::Code), 1u);
  EXPECT_EQ(cht_iGoToMarker, 0);
}

}  // namespace
