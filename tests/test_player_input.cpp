// The composition of a player's action packet from axis input and held keys, the layout of the
// controls block the executable writes, and the player settings record.
#include "Harness.h"
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/Player/PlayerSettings.h>
#include <gtest/gtest.h>
#include <cstring>
#include <dlfcn.h>
#include <initializer_list>
#include <vector>

namespace {

using Key = INDEX ControlsBlock::*;

// Each test starts from released keys, default tuning and a real time far past any earlier press.
class PlayerInputTest : public ::testing::Test {
protected:
  ANGLE3D m_aRotation;
  ANGLE3D m_aViewRotation;
  FLOAT3D m_vTranslation;
  vl::PlayerAccumulators m_acc{m_aRotation, m_aViewRotation, m_vTranslation};
  DOUBLE m_tmRealBefore = 0;
  FLOAT m_afTuningBefore[5] = {};

  void SetUp() override {
    m_tmRealBefore = _pTimer->tm_tmRealTime;
    const FLOAT afTuning[5] = {ctl_tmComputerDoubleClick, ctl_fButtonRotationSpeedH, ctl_fButtonRotationSpeedP,
                               ctl_fButtonRotationSpeedB, ctl_fAxisStrafingModifier};
    memcpy(m_afTuningBefore, afTuning, sizeof(afTuning));
    Reset();
  }
  void TearDown() override {
    memset(ctl_pvPlayerControls, 0, ctl_slPlayerControlsSize);
    _pTimer->tm_tmRealTime = m_tmRealBefore;
    ctl_tmComputerDoubleClick = m_afTuningBefore[0];
    ctl_fButtonRotationSpeedH = m_afTuningBefore[1];
    ctl_fButtonRotationSpeedP = m_afTuningBefore[2];
    ctl_fButtonRotationSpeedB = m_afTuningBefore[3];
    ctl_fAxisStrafingModifier = m_afTuningBefore[4];
  }

  void Reset() {
    static DOUBLE tmBase = 1000.0;
    tmBase += 100.0;
    _pTimer->tm_tmRealTime = tmBase;
    m_aRotation = m_aViewRotation = ANGLE3D(0, 0, 0);
    m_vTranslation = FLOAT3D(0, 0, 0);
    memset(ctl_pvPlayerControls, 0, ctl_slPlayerControlsSize);
    ctl_tmComputerDoubleClick = 0.5f;
    ctl_fButtonRotationSpeedH = 300.0f;
    ctl_fButtonRotationSpeedP = 150.0f;
    ctl_fButtonRotationSpeedB = 150.0f;
    ctl_fAxisStrafingModifier = 1.0f;
  }

  static void Hold(std::initializer_list<Key> akeys, INDEX bHeld = 1) {
    for (Key key : akeys) ctl_Controls.*key = bHeld;
  }
  // A final composition with no axis input.
  CPlayerAction Compose(ULONG ulFlags = 0) {
    CPlayerAction pa;
    vl::ComposeAction(pa, FALSE, &m_acc, ulFlags);
    return pa;
  }
  // One composition with the combined key pressed, then released, at the given real time.
  ULONG PressUseOrComputer(DOUBLE tmReal, ULONG ulFlags = 0) {
    _pTimer->tm_tmRealTime = tmReal;
    Hold({&ControlsBlock::ctl_bUseOrComputer});
    const ULONG ulButtons = Compose(ulFlags).pa_ulButtons;
    Hold({&ControlsBlock::ctl_bUseOrComputer}, 0);
    Compose(ulFlags);
    return ulButtons & (BUTTON_USE | BUTTON_COMPUTER);
  }
};

void ExpectVector(const FLOAT3D &v, FLOAT x, FLOAT y, FLOAT z) {
  EXPECT_FLOAT_EQ(v(1), x);
  EXPECT_FLOAT_EQ(v(2), y);
  EXPECT_FLOAT_EQ(v(3), z);
}

struct KeyCase {
  const char *strName;
  std::vector<Key> akeys;
  FLOAT3D vAxis;      // translation input, 1 = full speed
  FLOAT fAxisH;       // heading delta of the rotation input
  FLOAT3D vExpected;  // translation of the packet
  FLOAT fTurnH;       // change of the accumulated heading
  ULONG ulButtons;
};

TEST_F(PlayerInputTest, KeysGiveSpeedsTurnsAndButtons) {
  using C = ControlsBlock;
  const FLOAT3D v0(0, 0, 0);
  const KeyCase acases[] = {
      {.strName = "forward", .akeys = {&C::ctl_bMoveForward}, .vAxis = v0, .fAxisH = 0, .vExpected = FLOAT3D(0, 0, -10),
       .fTurnH = 0, .ulButtons = 0},
      {.strName = "forward walking", .akeys = {&C::ctl_bMoveForward, &C::ctl_bWalk}, .vAxis = v0, .fAxisH = 0,
       .vExpected = FLOAT3D(0, 0, -5), .fTurnH = 0, .ulButtons = 0},
      {.strName = "backward", .akeys = {&C::ctl_bMoveBackward}, .vAxis = v0, .fAxisH = 0,
       .vExpected = FLOAT3D(0, 0, 10), .fTurnH = 0, .ulButtons = 0},
      {.strName = "forward and backward cancel", .akeys = {&C::ctl_bMoveForward, &C::ctl_bMoveBackward}, .vAxis = v0,
       .fAxisH = 0, .vExpected = v0, .fTurnH = 0, .ulButtons = 0},
      {.strName = "up walking keeps vertical speed", .akeys = {&C::ctl_bMoveUp, &C::ctl_bWalk}, .vAxis = v0,
       .fAxisH = 0, .vExpected = FLOAT3D(0, 11, 0), .fTurnH = 0, .ulButtons = 0},
      {.strName = "down", .akeys = {&C::ctl_bMoveDown}, .vAxis = v0, .fAxisH = 0, .vExpected = FLOAT3D(0, -11, 0),
       .fTurnH = 0, .ulButtons = 0},
      {.strName = "left and right", .akeys = {&C::ctl_bMoveLeft, &C::ctl_bMoveRight}, .vAxis = v0, .fAxisH = 0,
       .vExpected = v0, .fTurnH = 0, .ulButtons = 0},
      {.strName = "strafe right", .akeys = {&C::ctl_bMoveRight}, .vAxis = v0, .fAxisH = 0,
       .vExpected = FLOAT3D(10, 0, 0), .fTurnH = 0, .ulButtons = 0},
      {.strName = "turn left", .akeys = {&C::ctl_bTurnLeft}, .vAxis = v0, .fAxisH = 0, .vExpected = v0, .fTurnH = 15,
       .ulButtons = 0},
      {.strName = "turn right", .akeys = {&C::ctl_bTurnRight}, .vAxis = v0, .fAxisH = 0, .vExpected = v0, .fTurnH = -15,
       .ulButtons = 0},
      {.strName = "turn left while strafing moves left", .akeys = {&C::ctl_bTurnLeft, &C::ctl_bStrafe}, .vAxis = v0,
       .fAxisH = 0, .vExpected = FLOAT3D(-10, 0, 0), .fTurnH = 0, .ulButtons = 0},
      {.strName = "strafe key and turn key do not add",
       .akeys = {&C::ctl_bMoveLeft, &C::ctl_bTurnLeft, &C::ctl_bStrafe}, .vAxis = v0, .fAxisH = 0,
       .vExpected = FLOAT3D(-10, 0, 0), .fTurnH = 0, .ulButtons = 0},
      {.strName = "heading axis while strafing", .akeys = {&C::ctl_bStrafe}, .vAxis = v0, .fAxisH = 1,
       .vExpected = FLOAT3D(-10, 0, 0), .fTurnH = 0, .ulButtons = 0},
      {.strName = "axis backward and forward key", .akeys = {&C::ctl_bMoveForward}, .vAxis = FLOAT3D(0, 0, 0.5f),
       .fAxisH = 0, .vExpected = FLOAT3D(0, 0, -5), .fTurnH = 0, .ulButtons = 0},
      {.strName = "axis forward walking", .akeys = {&C::ctl_bWalk}, .vAxis = FLOAT3D(0.5f, 1, -1), .fAxisH = 0,
       .vExpected = FLOAT3D(2.5f, 11, -5), .fTurnH = 0, .ulButtons = 0},
      {.strName = "fire", .akeys = {&C::ctl_bFire}, .vAxis = v0, .fAxisH = 0, .vExpected = v0, .fTurnH = 0,
       .ulButtons = BUTTON_FIRE},
      {.strName = "reload", .akeys = {&C::ctl_bReload}, .vAxis = v0, .fAxisH = 0, .vExpected = v0, .fTurnH = 0,
       .ulButtons = BUTTON_RELOAD},
      {.strName = "weapon next, prev, flip", .akeys = {&C::ctl_bWeaponNext, &C::ctl_bWeaponPrev, &C::ctl_bWeaponFlip},
       .vAxis = v0, .fAxisH = 0, .vExpected = v0, .fTurnH = 0, .ulButtons = 0x1C},
      {.strName = "use", .akeys = {&C::ctl_bUse}, .vAxis = v0, .fAxisH = 0, .vExpected = v0, .fTurnH = 0,
       .ulButtons = 0x1220},
      {.strName = "computer", .akeys = {&C::ctl_bComputer}, .vAxis = v0, .fAxisH = 0, .vExpected = v0, .fTurnH = 0,
       .ulButtons = BUTTON_COMPUTER},
      {.strName = "view change", .akeys = {&C::ctl_b3rdPersonView}, .vAxis = v0, .fAxisH = 0, .vExpected = v0,
       .fTurnH = 0, .ulButtons = BUTTON_VIEW_CHANGE},
      {.strName = "centre view", .akeys = {&C::ctl_bCenterView}, .vAxis = v0, .fAxisH = 0, .vExpected = v0, .fTurnH = 0,
       .ulButtons = BUTTON_CENTER_VIEW},
      {.strName = "zoom in and out", .akeys = {&C::ctl_bSniperZoomIn, &C::ctl_bSniperZoomOut}, .vAxis = v0, .fAxisH = 0,
       .vExpected = v0, .fTurnH = 0, .ulButtons = 0xC00},
      {.strName = "bomb", .akeys = {&C::ctl_bFireBomb}, .vAxis = v0, .fAxisH = 0, .vExpected = v0, .fTurnH = 0,
       .ulButtons = BUTTON_FIRE_BOMB},
  };
  for (const KeyCase &kc : acases) {
    SCOPED_TRACE(kc.strName);
    Reset();
    m_aRotation = ANGLE3D(100, 0, 0);
    for (Key key : kc.akeys) ctl_Controls.*key = 1;
    CPlayerAction pa;
    pa.pa_vTranslation = kc.vAxis;
    pa.pa_aRotation = ANGLE3D(kc.fAxisH, 0, 0);
    pa.pa_ulButtons = 0xFFFFFFFF;
    vl::ComposeAction(pa, FALSE, &m_acc, 0);
    ExpectVector(pa.pa_vTranslation, kc.vExpected(1), kc.vExpected(2), kc.vExpected(3));
    EXPECT_FLOAT_EQ(m_aRotation(1), 100 + kc.fTurnH);
    // The packet carries the absolute heading, not the turn.
    EXPECT_FLOAT_EQ(pa.pa_aRotation(1), m_aRotation(1));
    EXPECT_EQ(pa.pa_ulButtons, kc.ulButtons);
  }
}

TEST_F(PlayerInputTest, LookAndTurnKeysMoveTheirOwnAxes) {
  Hold({&ControlsBlock::ctl_bTurnUp, &ControlsBlock::ctl_bTurnBankingRight, &ControlsBlock::ctl_bLookLeft,
        &ControlsBlock::ctl_bLookDown, &ControlsBlock::ctl_bLookBankingLeft});
  ctl_fButtonRotationSpeedP = 100.0f;
  const CPlayerAction pa = Compose();
  ExpectVector(m_aRotation, 0, 5, -7.5f);
  ExpectVector(m_aViewRotation, 15, -5, 7.5f);
  ExpectVector(pa.pa_aRotation, 0, 5, -7.5f);
  ExpectVector(pa.pa_aViewRotation, 15, -5, 7.5f);
}

TEST_F(PlayerInputTest, ViewAxisTurnsBodyAndViewAndSumsRun) {
  CPlayerAction pa;
  pa.pa_aRotation = ANGLE3D(1, 2, 0);
  pa.pa_aViewRotation = ANGLE3D(3, 0, 0);
  pa.pa_vTranslation = FLOAT3D(0, 0, -1);
  vl::ComposeAction(pa, FALSE, &m_acc, 0);
  ExpectVector(m_aRotation, 4, 2, 0);
  ExpectVector(m_aViewRotation, 3, 0, 0);
  ExpectVector(m_vTranslation, 0, 0, -10);

  // The sums are never wrapped: a second packet adds to the first.
  CPlayerAction pa2;
  pa2.pa_aRotation = ANGLE3D(359, 0, 0);
  vl::ComposeAction(pa2, FALSE, &m_acc, 0);
  EXPECT_FLOAT_EQ(pa2.pa_aRotation(1), 363);
}

TEST_F(PlayerInputTest, StrafingModifierScalesTheHeadingAxis) {
  Hold({&ControlsBlock::ctl_bStrafe});
  ctl_fAxisStrafingModifier = 2.0f;
  CPlayerAction pa;
  pa.pa_aRotation = ANGLE3D(0.25f, 0, 0);
  vl::ComposeAction(pa, FALSE, &m_acc, 0);
  ExpectVector(pa.pa_vTranslation, -5, 0, 0);
  EXPECT_FLOAT_EQ(m_aRotation(1), 0);
}

TEST_F(PlayerInputTest, CentreViewDropsPitchInput) {
  Hold({&ControlsBlock::ctl_bCenterView});
  CPlayerAction pa;
  pa.pa_aRotation = ANGLE3D(2, 5, 0);
  vl::ComposeAction(pa, FALSE, &m_acc, 0);
  ExpectVector(m_aRotation, 2, 0, 0);
}

TEST_F(PlayerInputTest, AccumulateOnlyLeavesKeysAndButtons) {
  Hold({&ControlsBlock::ctl_bUseOrComputer, &ControlsBlock::ctl_bTurnLeft, &ControlsBlock::ctl_bMoveForward});
  CPlayerAction pa;
  pa.pa_aRotation = ANGLE3D(2, 0, 0);
  pa.pa_vTranslation = FLOAT3D(1, 0, 0);
  pa.pa_ulButtons = 0xABCD;
  vl::ComposeAction(pa, TRUE, &m_acc, 0);
  EXPECT_EQ(pa.pa_ulButtons, 0xABCDu);
  EXPECT_EQ(ctl_Controls.ctl_bUseOrComputerPrev, 0);
  ExpectVector(m_aRotation, 2, 0, 0);
  ExpectVector(pa.pa_vTranslation, 10, 0, 0);
  ExpectVector(m_vTranslation, 10, 0, 0);
  // The press is still new for the final composition.
  EXPECT_EQ(Compose().pa_ulButtons & BUTTON_USE, (ULONG)BUTTON_USE);
}

TEST_F(PlayerInputTest, NoPlayerOnlyScalesTheAxes) {
  Hold({&ControlsBlock::ctl_bMoveForward, &ControlsBlock::ctl_bFire, &ControlsBlock::ctl_bStrafe});
  CPlayerAction pa;
  pa.pa_vTranslation = FLOAT3D(0, 1, 0.5f);
  pa.pa_aRotation = ANGLE3D(0.5f, 0, 0);
  pa.pa_aViewRotation = ANGLE3D(0, 1, 0);
  pa.pa_ulButtons = 0x77;
  vl::ComposeAction(pa, FALSE, nullptr, 0);
  ExpectVector(pa.pa_vTranslation, -5, 11, 5);
  ExpectVector(pa.pa_aRotation, 0, 1, 0);
  ExpectVector(pa.pa_aViewRotation, 0, 1, 0);
  EXPECT_EQ(pa.pa_ulButtons, 0x77u);
}

TEST_F(PlayerInputTest, WeaponSelectionTakesTheLowestNumber) {
  struct {
    std::vector<INDEX> aiHeld;
    ULONG ulButtons;
  } const acases[] = {
      {{3, 5}, 0xC000}, {{0}, 0}, {{30}, 0}, {{29}, 29u << 14}, {{1, 30}, 1u << 14}, {{}, 0},
  };
  for (const auto &wc : acases) {
    Reset();
    for (INDEX i : wc.aiHeld) ctl_Controls.ctl_bSelectWeapon[i] = 1;
    const ULONG ulButtons = Compose().pa_ulButtons;
    EXPECT_EQ(ulButtons, wc.ulButtons) << "first held " << (wc.aiHeld.empty() ? -1 : wc.aiHeld[0]);
    EXPECT_EQ(ulButtons & ~0x7FFFFu, 0u);
  }
}

TEST_F(PlayerInputTest, UseOrComputerHeldActsOnThePressOnly) {
  Hold({&ControlsBlock::ctl_bUseOrComputer});
  EXPECT_EQ(Compose().pa_ulButtons, 0x1220u);
  EXPECT_EQ(ctl_Controls.ctl_bUseOrComputerPrev, 1);
  _pTimer->tm_tmRealTime += 0.1;
  EXPECT_EQ(Compose().pa_ulButtons, 0x1200u);
  EXPECT_EQ(Compose().pa_ulButtons, 0x1200u);
}

TEST_F(PlayerInputTest, UseOrComputerDoublePressWindow) {
  const DOUBLE tm0 = _pTimer->tm_tmRealTime;
  struct {
    const char *strName;
    FLOAT tmWindow;
    ULONG ulFlags;
    DOUBLE tmGap;
    ULONG ulFirst, ulSecond, ulThird;
  } const acases[] = {
      {.strName = "within the window", .tmWindow = 0.5f, .ulFlags = 0, .tmGap = 0.4, .ulFirst = BUTTON_USE,
       .ulSecond = BUTTON_COMPUTER, .ulThird = BUTTON_COMPUTER},
      {.strName = "past the window", .tmWindow = 0.5f, .ulFlags = 0, .tmGap = 0.6, .ulFirst = BUTTON_USE,
       .ulSecond = BUTTON_USE, .ulThird = BUTTON_USE},
      {.strName = "on the boundary", .tmWindow = 0.5f, .ulFlags = 0, .tmGap = 0.5, .ulFirst = BUTTON_USE,
       .ulSecond = BUTTON_COMPUTER, .ulThird = BUTTON_COMPUTER},
      {.strName = "no window", .tmWindow = 0.0f, .ulFlags = 0, .tmGap = 0.1, .ulFirst = 0x60, .ulSecond = 0x60,
       .ulThird = 0x60},
      {.strName = "single-press setting", .tmWindow = 0.5f, .ulFlags = PSF_COMPSINGLECLICK, .tmGap = 0.1,
       .ulFirst = 0x60, .ulSecond = 0x60, .ulThird = 0x60},
      {.strName = "unread setting bits", .tmWindow = 0.5f, .ulFlags = ~ULONG(PSF_COMPSINGLECLICK), .tmGap = 0.4,
       .ulFirst = BUTTON_USE, .ulSecond = BUTTON_COMPUTER, .ulThird = BUTTON_COMPUTER},
  };
  DOUBLE tm = tm0;
  for (const auto &dc : acases) {
    SCOPED_TRACE(dc.strName);
    ctl_tmComputerDoubleClick = dc.tmWindow;
    tm += 50.0;
    EXPECT_EQ(PressUseOrComputer(tm, dc.ulFlags), dc.ulFirst);
    EXPECT_EQ(PressUseOrComputer(tm + dc.tmGap, dc.ulFlags), dc.ulSecond);
    EXPECT_EQ(PressUseOrComputer(tm + 2 * dc.tmGap, dc.ulFlags), dc.ulThird);
  }
}

TEST(PlayerControlsBlock, LayoutIsTheExecutables) {
  EXPECT_EQ(ctl_slPlayerControlsSize, 296);
  EXPECT_EQ(ctl_pvPlayerControls, (void *)&ctl_Controls);
  const UBYTE *pub = static_cast<const UBYTE *>(ctl_pvPlayerControls);
  auto offset = [&](const INDEX &i) { return (size_t)(reinterpret_cast<const UBYTE *>(&i) - pub); };
  const ControlsBlock &c = ctl_Controls;
  EXPECT_EQ(offset(c.ctl_bMoveForward), 36u);
  EXPECT_EQ(offset(c.ctl_bTurnLeft), 60u);
  EXPECT_EQ(offset(c.ctl_bCenterView), 84u);
  EXPECT_EQ(offset(c.ctl_bLookLeft), 88u);
  EXPECT_EQ(offset(c.ctl_bSelectWeapon[0]), 112u);
  EXPECT_EQ(offset(c.ctl_bSelectWeapon[30]), 232u);
  EXPECT_EQ(offset(c.ctl_bWalk), 248u);
  EXPECT_EQ(offset(c.ctl_bStrafe), 252u);
  EXPECT_EQ(offset(c.ctl_bFire), 256u);
  EXPECT_EQ(offset(c.ctl_bUseOrComputer), 272u);
  EXPECT_EQ(offset(c.ctl_bUseOrComputerPrev), 276u);
  EXPECT_EQ(offset(c.ctl_b3rdPersonView), 280u);
  EXPECT_EQ(offset(c.ctl_bFireBomb), 292u);
}

TEST(PlayerControlsBlock, TuningDefaults) {
  EXPECT_FLOAT_EQ(ctl_tmComputerDoubleClick, 0.5f);
  EXPECT_FLOAT_EQ(ctl_fButtonRotationSpeedH, 300.0f);
  EXPECT_FLOAT_EQ(ctl_fButtonRotationSpeedP, 150.0f);
  EXPECT_FLOAT_EQ(ctl_fButtonRotationSpeedB, 150.0f);
  EXPECT_FLOAT_EQ(ctl_fAxisStrafingModifier, 1.0f);
}

TEST(PlayerActionPacket, LayoutIsTheExecutables) {
  EXPECT_EQ(sizeof(CPlayerAction), 48u);
  EXPECT_EQ(offsetof(CPlayerAction, pa_aRotation), 12u);
  EXPECT_EQ(offsetof(CPlayerAction, pa_aViewRotation), 24u);
  EXPECT_EQ(offsetof(CPlayerAction, pa_ulButtons), 36u);
}

TEST(PlayerSettingsRecord, ReadsTheAppearanceBytes) {
  UBYTE aubAppearance[32] = {};
  memcpy(aubAppearance, "RunnerModelNo16c", 16);  // 16 characters, no terminator
  aubAppearance[16] = 3;
  aubAppearance[17] = 0xFF;
  aubAppearance[18] = 'x';
  aubAppearance[19] = 'y';
  aubAppearance[20] = 0x12;
  aubAppearance[23] = 0x80;
  aubAppearance[24] = 'z';  // beyond the record
  CPlayerSettings ps;
  memcpy(&ps, aubAppearance, sizeof(ps));
  EXPECT_EQ(ps.GetModelName(), CTString("RunnerModelNo16c"));
  EXPECT_EQ(ps.ps_iWeaponAutoSelect, PS_WAS_BETTER);
  EXPECT_EQ(ps.ps_iCrossHairType, -1);
  EXPECT_EQ(ps.ps_ulFlags, 0x80000012u);
  EXPECT_TRUE(ps.ps_ulFlags & PSF_COMPSINGLECLICK);

  memset(ps.ps_achModelFile, 0, sizeof(ps.ps_achModelFile));
  memcpy(ps.ps_achModelFile, "Ada", 3);
  EXPECT_EQ(ps.GetModelName(), CTString("Ada"));
  memset(ps.ps_achModelFile, 0, sizeof(ps.ps_achModelFile));
  EXPECT_EQ(ps.GetModelName(), CTString(""));
}

}  // namespace

namespace {

class ComposeThroughThePlayer : public EngineTest {};

// The executable's entry finds the local player by its character and works on that player's sums; the
// host's plain-named entry is the same composer.
TEST_F(ComposeThroughThePlayer, FindsThePlayerByCharacterAndKeepsItsSums) {
  // The module's player, not started: the composer needs only its sums.
  auto *pen = static_cast<CPlayerEntity *>(Create("Classes\\Player.ecl"));
  pen->en_pcCharacter.pc_aubGUID[0] = 7;
  _pNetwork->SetPlayerEntity(3, pen);
  CPlayerCharacter pc;
  pc.pc_aubGUID[0] = 7;
  CPlayerAction pa;
  pa.pa_aRotation = ANGLE3D(5, 0, 0);
  ctl_ComposeActionPacket(pc, pa, TRUE);
  auto *pfnPlain = (decltype(&ctl_ComposeActionPacket))dlsym(_pClassLibrary->OpenLibrary_t("Vorlund"),
                                                             "vl_ComposeActionPacket");
  ASSERT_NE(pfnPlain, nullptr);
  pfnPlain(pc, pa, TRUE);
  const ANGLE3D &aSum = pen->PropertyValue<ANGLE3D>(pen->PropertyForID((401u << 8) + 0x9A));
  EXPECT_FLOAT_EQ(aSum(1), 10.0f);
  // Another character has no player: its packet keeps the caller's buttons.
  CPlayerCharacter pcOther;
  pcOther.pc_aubGUID[0] = 8;
  CPlayerAction paOther;
  paOther.pa_ulButtons = 0x1234;
  ctl_ComposeActionPacket(pcOther, paOther, FALSE);
  EXPECT_EQ(paOther.pa_ulButtons, 0x1234u);
  EXPECT_FLOAT_EQ(aSum(1), 10.0f);
}

TEST_F(ComposeThroughThePlayer, TheCharacterIsSavedWithThePlayer) {
  auto *pen = static_cast<CPlayerEntity *>(Create("Classes\\Player.ecl"));
  pen->en_pcCharacter.pc_strName = "Ada";
  pen->en_pcCharacter.pc_aubAppearance[20] = 0x10;
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  auto *penLoaded = static_cast<CPlayerEntity *>(m_pwo->EntityFromID(1));
  EXPECT_EQ(penLoaded->GetPlayerName(), "Ada");
  EXPECT_EQ(penLoaded->en_pcCharacter.pc_aubAppearance[20], 0x10);
}

}  // namespace
