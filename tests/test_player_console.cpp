// The player class's start-up: the controls block, the module's console variables with their texts,
// defaults and storage, the precaches in their order, and the console's SetPlayerAppearance, which
// takes only handles the host registered.
#include "Harness.h"
#include <Vorlund/Player/PlayerAppearance.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Loading the player class runs its start-up, and the tests compare what that leaves in the shell,
// in the module's globals and in the recorder with tables written out here. The base fixture puts
// the globals back to their defaults around a test but leaves the loading to the test, because
// some tests must dirty the controls block or feed the shell stored values first. Precaches are
// read back from the recorder and checked by position, so their order matters as well as their
// content. The derived fixture loads the class in its set-up, registers a model, a character and a
// name, and calls the console function through script text.
extern "C" CDLLEntityClass CPlayer_DLLClass;

namespace {

// One row ties a console name to the global behind it. The storage pointer has lost its type, so
// stType decides how it is read and written: SHT_FLOAT means a FLOAT, the other rows hold an
// INDEX. A row with the wrong type still compiles but reinterprets the bytes.
struct VariableCase {
  const char *strName;
  ShellType stType;
  // One field serves both types: an INDEX default such as -1 is kept as -1.0f and cast back to -1
  // on use.
  FLOAT fDefault;  // INDEX defaults are whole numbers
  // Compared for equality with the shell's answers, so they must be exactly TRUE or FALSE.
  BOOL bPersistent, bUser, bConst;
  void *pvStorage;
};

// Everything the player class declares besides the controls block and the array variables.
const VariableCase _avcVariables[] = {
  {.strName = "ctl_tmComputerDoubleClick", .stType = SHT_FLOAT, .fDefault = 0.5f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &ctl_tmComputerDoubleClick},
  {.strName = "ctl_fButtonRotationSpeedH", .stType = SHT_FLOAT, .fDefault = 300.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &ctl_fButtonRotationSpeedH},
  {.strName = "ctl_fButtonRotationSpeedP", .stType = SHT_FLOAT, .fDefault = 150.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &ctl_fButtonRotationSpeedP},
  {.strName = "ctl_fButtonRotationSpeedB", .stType = SHT_FLOAT, .fDefault = 150.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &ctl_fButtonRotationSpeedB},
  {.strName = "ctl_fAxisStrafingModifier", .stType = SHT_FLOAT, .fDefault = 1.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &ctl_fAxisStrafingModifier},
  {.strName = "plr_fSwimSoundDelay", .stType = SHT_FLOAT, .fDefault = 0.8f, .bPersistent = FALSE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &plr_fSwimSoundDelay},
  {.strName = "plr_fDiveSoundDelay", .stType = SHT_FLOAT, .fDefault = 1.6f, .bPersistent = FALSE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &plr_fDiveSoundDelay},
  {.strName = "plr_fWalkSoundDelay", .stType = SHT_FLOAT, .fDefault = 0.5f, .bPersistent = FALSE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &plr_fWalkSoundDelay},
  {.strName = "plr_fRunSoundDelay", .stType = SHT_FLOAT, .fDefault = 0.3f, .bPersistent = FALSE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &plr_fRunSoundDelay},
  {.strName = "cli_fPredictPlayersRange", .stType = SHT_FLOAT, .fDefault = 0.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &cli_fPredictPlayersRange},
  {.strName = "cli_fPredictItemsRange", .stType = SHT_FLOAT, .fDefault = 3.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &cli_fPredictItemsRange},
  {.strName = "cli_tmPredictFoe", .stType = SHT_FLOAT, .fDefault = 10.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &cli_tmPredictFoe},
  {.strName = "cli_tmPredictAlly", .stType = SHT_FLOAT, .fDefault = 10.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &cli_tmPredictAlly},
  {.strName = "cli_tmPredictEnemy", .stType = SHT_FLOAT, .fDefault = 10.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &cli_tmPredictEnemy},
  {.strName = "hud_bShowAll", .stType = SHT_INDEX, .fDefault = 1, .bPersistent = FALSE, .bUser = FALSE, .bConst = FALSE,
   .pvStorage = &hud_bShowAll},
  {.strName = "hud_bShowInfo", .stType = SHT_INDEX, .fDefault = 1, .bPersistent = FALSE, .bUser = TRUE, .bConst = FALSE,
   .pvStorage = &hud_bShowInfo},
  {.strName = "net_tmLatencyAvg", .stType = SHT_FLOAT, .fDefault = 0.0f, .bPersistent = FALSE, .bUser = TRUE,
   .bConst = TRUE, .pvStorage = &net_tmLatencyAvg},
  {.strName = "hud_bShowLatency", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &hud_bShowLatency},
  {.strName = "hud_iShowPlayers", .stType = SHT_INDEX, .fDefault = -1, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &hud_iShowPlayers},
  {.strName = "hud_iSortPlayers", .stType = SHT_INDEX, .fDefault = -1, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &hud_iSortPlayers},
  {.strName = "hud_bShowWeapon", .stType = SHT_INDEX, .fDefault = 1, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &hud_bShowWeapon},
  {.strName = "hud_bShowMessages", .stType = SHT_INDEX, .fDefault = 1, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &hud_bShowMessages},
  {.strName = "hud_fScaling", .stType = SHT_FLOAT, .fDefault = 1.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &hud_fScaling},
  {.strName = "hud_fOpacity", .stType = SHT_FLOAT, .fDefault = 0.9f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &hud_fOpacity},
  {.strName = "hud_tmWeaponsOnScreen", .stType = SHT_FLOAT, .fDefault = 3.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &hud_tmWeaponsOnScreen},
  {.strName = "hud_tmLatencySnapshot", .stType = SHT_FLOAT, .fDefault = 1.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &hud_tmLatencySnapshot},
  {.strName = "plr_fBreathingStrength", .stType = SHT_FLOAT, .fDefault = 0.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &plr_fBreathingStrength},
  {.strName = "cht_bKillFinalBoss", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = FALSE,
   .bConst = FALSE, .pvStorage = &cht_bKillFinalBoss},
  {.strName = "cht_bDebugFinalBoss", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = FALSE,
   .bConst = FALSE, .pvStorage = &cht_bDebugFinalBoss},
  {.strName = "cht_bDumpFinalBossData", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = FALSE,
   .bConst = FALSE, .pvStorage = &cht_bDumpFinalBossData},
  {.strName = "cht_bDebugFinalBossAnimations", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = FALSE,
   .bConst = FALSE, .pvStorage = &cht_bDebugFinalBossAnimations},
  {.strName = "cht_bDumpPlayerShading", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = FALSE,
   .bConst = FALSE, .pvStorage = &cht_bDumpPlayerShading},
  {.strName = "hud_bShowMatchInfo", .stType = SHT_INDEX, .fDefault = 1, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &hud_bShowMatchInfo},
  {.strName = "cht_bGod", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = TRUE, .bConst = FALSE,
   .pvStorage = &cht_bGod},
  {.strName = "cht_bFly", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = TRUE, .bConst = FALSE,
   .pvStorage = &cht_bFly},
  {.strName = "cht_bGhost", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = TRUE, .bConst = FALSE,
   .pvStorage = &cht_bGhost},
  {.strName = "cht_bInvisible", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &cht_bInvisible},
  {.strName = "cht_bGiveAll", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = TRUE, .bConst = FALSE,
   .pvStorage = &cht_bGiveAll},
  {.strName = "cht_bKillAll", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = TRUE, .bConst = FALSE,
   .pvStorage = &cht_bKillAll},
  {.strName = "cht_bOpen", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = TRUE, .bConst = FALSE,
   .pvStorage = &cht_bOpen},
  {.strName = "cht_bAllMessages", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &cht_bAllMessages},
  {.strName = "cht_fTranslationMultiplier", .stType = SHT_FLOAT, .fDefault = 1.0f, .bPersistent = FALSE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &cht_fTranslationMultiplier},
  {.strName = "cht_bRefresh", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = TRUE, .bConst = FALSE,
   .pvStorage = &cht_bRefresh},
  {.strName = "cht_bEnable", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = FALSE, .bUser = FALSE, .bConst = FALSE,
   .pvStorage = &cht_bEnable},
  {.strName = "cht_iGoToMarker", .stType = SHT_INDEX, .fDefault = -1, .bPersistent = FALSE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &cht_iGoToMarker},
  {.strName = "plr_fFOV", .stType = SHT_FLOAT, .fDefault = 90.0f, .bPersistent = TRUE, .bUser = TRUE, .bConst = FALSE,
   .pvStorage = &plr_fFOV},
  {.strName = "plr_fFrontClipDistance", .stType = SHT_FLOAT, .fDefault = 0.25f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &plr_fFrontClipDistance},
  {.strName = "plr_bRenderPicked", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &plr_bRenderPicked},
  {.strName = "plr_bRenderPickedParticles", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &plr_bRenderPickedParticles},
  {.strName = "plr_bOnlyDax", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = TRUE, .bUser = TRUE, .bConst = FALSE,
   .pvStorage = &plr_bOnlyDax},
  {.strName = "ent_bReportBrokenChains", .stType = SHT_INDEX, .fDefault = 0, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &ent_bReportBrokenChains},
  {.strName = "ent_tmMorvaneIn", .stType = SHT_FLOAT, .fDefault = 0.5f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &ent_tmMorvaneIn},
  {.strName = "ent_tmMorvaneOut", .stType = SHT_FLOAT, .fDefault = 0.75f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &ent_tmMorvaneOut},
  {.strName = "ent_tmMorvaneFade", .stType = SHT_FLOAT, .fDefault = 0.5f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &ent_tmMorvaneFade},
  {.strName = "gfx_fEnvParticlesDensity", .stType = SHT_FLOAT, .fDefault = 1.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &gfx_fEnvParticlesDensity},
  {.strName = "gfx_fEnvParticlesRange", .stType = SHT_FLOAT, .fDefault = 1.0f, .bPersistent = TRUE, .bUser = TRUE,
   .bConst = FALSE, .pvStorage = &gfx_fEnvParticlesRange},
};

// Holds the first element of a FLOAT table but not its length. The loops over these rows assume 17
// values, so a table of another size needs its own handling.
struct ArrayCase {
  const char *strName;
  FLOAT *pfStorage;
};
// These names are used both to query the shell and to build script lines such as
// "wpn_fRecoilSpeed[0]=1.5;", so they must be spelled as the console knows them.
const ArrayCase _aacRecoil[] = {
  {"wpn_fRecoilSpeed", wpn_fRecoilSpeed},     {"wpn_fRecoilLimit", wpn_fRecoilLimit},
  {"wpn_fRecoilDampUp", wpn_fRecoilDampUp},   {"wpn_fRecoilDampDn", wpn_fRecoilDampDn},
  {"wpn_fRecoilOffset", wpn_fRecoilOffset},   {"wpn_fRecoilFactorP", wpn_fRecoilFactorP},
  {"wpn_fRecoilFactorZ", wpn_fRecoilFactorZ},
};

// Pairs a console name with the address of its word inside the live block, so a test can see
// whether an assignment landed on exactly that word.
struct ControlCase {
  const char *strName;
  INDEX *piWord;
};
// A short alias for the table below. It refers to the block itself and not to a copy, so the
// stored addresses see what the shell writes.
ControlsBlock &_c = ctl_Controls;
// Every word of the block that the shell sees (all but the nine reserved words and the composition's
// own edge state).
const ControlCase _accControls[] = {
  {"ctl_bMoveForward", &_c.ctl_bMoveForward},           {"ctl_bMoveBackward", &_c.ctl_bMoveBackward},
  {"ctl_bMoveLeft", &_c.ctl_bMoveLeft},                 {"ctl_bMoveRight", &_c.ctl_bMoveRight},
  {"ctl_bMoveUp", &_c.ctl_bMoveUp},                     {"ctl_bMoveDown", &_c.ctl_bMoveDown},
  {"ctl_bTurnLeft", &_c.ctl_bTurnLeft},                 {"ctl_bTurnRight", &_c.ctl_bTurnRight},
  {"ctl_bTurnUp", &_c.ctl_bTurnUp},                     {"ctl_bTurnDown", &_c.ctl_bTurnDown},
  {"ctl_bTurnBankingLeft", &_c.ctl_bTurnBankingLeft},   {"ctl_bTurnBankingRight", &_c.ctl_bTurnBankingRight},
  {"ctl_bCenterView", &_c.ctl_bCenterView},             {"ctl_bLookLeft", &_c.ctl_bLookLeft},
  {"ctl_bLookRight", &_c.ctl_bLookRight},               {"ctl_bLookUp", &_c.ctl_bLookUp},
  {"ctl_bLookDown", &_c.ctl_bLookDown},                 {"ctl_bLookBankingLeft", &_c.ctl_bLookBankingLeft},
  {"ctl_bLookBankingRight", &_c.ctl_bLookBankingRight}, {"ctl_bWalk", &_c.ctl_bWalk},
  {"ctl_bStrafe", &_c.ctl_bStrafe},                     {"ctl_bFire", &_c.ctl_bFire},
  {"ctl_bReload", &_c.ctl_bReload},                     {"ctl_bUse", &_c.ctl_bUse},
  {"ctl_bComputer", &_c.ctl_bComputer},                 {"ctl_bUseOrComputer", &_c.ctl_bUseOrComputer},
  {"ctl_b3rdPersonView", &_c.ctl_b3rdPersonView},       {"ctl_bWeaponNext", &_c.ctl_bWeaponNext},
  {"ctl_bWeaponPrev", &_c.ctl_bWeaponPrev},             {"ctl_bWeaponFlip", &_c.ctl_bWeaponFlip},
  {"ctl_bSniperZoomIn", &_c.ctl_bSniperZoomIn},         {"ctl_bSniperZoomOut", &_c.ctl_bSniperZoomOut},
  {"ctl_bFireBomb", &_c.ctl_bFireBomb},
};

// Compares the block byte for byte, so it also covers the reserved words and the edge state that
// the controls table leaves out.
BOOL BlockIsZero() {
  static const ControlsBlock cbZero = {};
  return memcmp(&ctl_Controls, &cbZero, sizeof(ControlsBlock)) == 0;
}

// Keeps tests independent although the variables are globals that outlive a test. Tests call
// LoadPlayerClass themselves, since what happens before the class init is part of what some of
// them check.
class PlayerConsoleTest : public EngineTest {
protected:
  // The engine is set up first, then the globals are reset, so a test starts from the table's
  // defaults whatever ran before it.
  void SetUp() override {
    EngineTest::SetUp();
    ResetVariables();
  }
  // Runs in the reverse order of SetUp: the globals are restored while the engine still stands,
  // then the base cleans up.
  void TearDown() override {
    ResetVariables();
    EngineTest::TearDown();
  }
  // The tests change variables through the shell; the module keeps them between tests.
  static void ResetVariables() {
    // Writes straight to the storage and not through the shell. That works before the class has
    // declared its variables, and it also resets net_tmLatencyAvg, which the console may not
    // assign.
    for (const VariableCase &vc : _avcVariables) {
      if (vc.stType == SHT_FLOAT) *(FLOAT *)vc.pvStorage = vc.fDefault;
      else *(INDEX *)vc.pvStorage = (INDEX)vc.fDefault;
    }
    // Seventeen elements, indices 0 to 16; the end pointer is one past the last.
    for (const ArrayCase &ac : _aacRecoil) std::fill(ac.pfStorage, ac.pfStorage + 17, 0.0f);
    // Gives the all-zero state that BlockIsZero looks for, including words no shell variable
    // reaches.
    memset(&ctl_Controls, 0, sizeof(ctl_Controls));
  }
  // Loading triggers the class init: afterwards the variables exist in the shell and the precaches
  // are in the recorder. Anything that must come before the init has to be done before this call.
  static void LoadPlayerClass() { _pClassLibrary->LoadClass_t(CTFileName("Classes\\Player.ecl")); }
  // Matches one whole recorded entry, line end included, so callers must append the "\n"
  // themselves.
  static BOOL Printed(const std::string &str) {
    for (const CTString &s : _pRecorder->rec_astrConsole) {
      if (str == s.c_str()) return TRUE;
    }
    return FALSE;
  }
  // Matches the beginning of an entry, for lines whose full wording is not pinned down. The tests
  // use it with "Shell: " to detect that the shell complained.
  static BOOL PrintedStarting(const char *strPrefix) {
    for (const CTString &s : _pRecorder->rec_astrConsole) {
      if (strncmp(s.c_str(), strPrefix, strlen(strPrefix)) == 0) return TRUE;
    }
    return FALSE;
  }
};

TEST_F(PlayerConsoleTest, ClassInitZeroesTheWholeControlsBlock) {
  // SetUp has already zeroed the block, so without this fill the test would pass even if the init
  // did nothing. 0xA5 makes every byte nonzero, so a word the init skipped shows up.
  memset(&ctl_Controls, 0xA5, sizeof(ctl_Controls));
  LoadPlayerClass();
  EXPECT_TRUE(BlockIsZero());
}

TEST_F(PlayerConsoleTest, ControlsAreShellVariablesOnTheirWordsOfTheBlock) {
  LoadPlayerClass();
  // Each control is set to 1 by script, checked on its own word, and cleared by hand. If the block
  // is then not entirely zero, the assignment also touched some other word.
  for (const ControlCase &cc : _accControls) {
    SCOPED_TRACE(cc.strName);
    EXPECT_TRUE(_pShell->IsUser(cc.strName));
    EXPECT_FALSE(_pShell->IsPersistent(cc.strName));
    // Builds a line such as "ctl_bMoveForward=1;" and takes the same path as a typed command, so
    // name lookup and assignment are both exercised.
    _pShell->Execute(CTString((std::string(cc.strName) + "=1;").c_str()));
    EXPECT_EQ(*cc.piWord, 1);
    *cc.piWord = 0;
    EXPECT_TRUE(BlockIsZero()) << "another word was written";
  }
  // The weapon keys are one array over all 31 words.
  _pShell->Execute("ctl_bSelectWeapon[0]=1; ctl_bSelectWeapon[30]=2;");
  // Indices 0 and 30 are the two ends of the array; the different values 1 and 2 show that the
  // subscript picks the element.
  EXPECT_EQ(ctl_Controls.ctl_bSelectWeapon[0], 1);
  EXPECT_EQ(ctl_Controls.ctl_bSelectWeapon[30], 2);
  _pShell->Execute("ctl_bSelectWeapon[31]=1;");
  // Index 31 is one past the end. The shell must report it, and ctl_bWeaponNext must stay 0, which
  // shows the value was not written there.
  EXPECT_TRUE(PrintedStarting("Shell: "));
  EXPECT_EQ(ctl_Controls.ctl_bWeaponNext, 0);
  // The composition's edge state is not the console's.
  EXPECT_FALSE(_pShell->HasSymbol("ctl_bUseOrComputerPrev"));
}

TEST_F(PlayerConsoleTest, EveryVariableHasItsDefaultAttributesAndStorage) {
  LoadPlayerClass();
  // The streamed text is evaluated only when the check fails, and then there is at least one
  // warning, so reading element 0 is within range.
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty()) << _pRecorder->rec_astrWarnings[0].c_str();
  for (const VariableCase &vc : _avcVariables) {
    SCOPED_TRACE(vc.strName);
    // A fatal check, because the queries that follow mean nothing for a name the shell does not
    // know.
    ASSERT_TRUE(_pShell->HasSymbol(vc.strName));
    EXPECT_EQ(_pShell->IsPersistent(vc.strName), vc.bPersistent);
    EXPECT_EQ(_pShell->IsUser(vc.strName), vc.bUser);
    // Being const stops script assignments but not the host: the row for net_tmLatencyAvg goes
    // through the same SetFLOAT step below and must take the new value.
    EXPECT_EQ(_pShell->IsConst(vc.strName), vc.bConst);
    // The shell reads the storage, and writing through it writes the storage.
    if (vc.stType == SHT_FLOAT) {
      // The default is checked in the global and through the shell before anything is written.
      // Exact comparison of floats is fine here, since the value is expected to arrive unchanged.
      EXPECT_EQ(*(FLOAT *)vc.pvStorage, vc.fDefault);
      EXPECT_EQ(_pShell->GetFLOAT(vc.strName), vc.fDefault);
      // 1234.5 differs from every default and is exact in binary, so equality holds without a
      // tolerance. Its fraction also tells a FLOAT variable from an INDEX one.
      _pShell->SetFLOAT(vc.strName, 1234.5f);
      EXPECT_EQ(*(FLOAT *)vc.pvStorage, 1234.5f);
      // An INDEX variable would truncate the value.
      EXPECT_EQ(_pShell->GetFLOAT(vc.strName), 1234.5f);
    } else {
      EXPECT_EQ(*(INDEX *)vc.pvStorage, (INDEX)vc.fDefault);
      EXPECT_EQ(_pShell->GetINDEX(vc.strName), (INDEX)vc.fDefault);
      _pShell->SetINDEX(vc.strName, 1234);
      EXPECT_EQ(*(INDEX *)vc.pvStorage, 1234);
      // Setting a fraction on an INDEX variable must cut it off and not round: 2.75 becomes 2, not
      // 3.
      _pShell->SetFLOAT(vc.strName, 2.75f);
      EXPECT_EQ(*(INDEX *)vc.pvStorage, 2);
    }
  }
  // The recoil tables are checked apart from the scalars because they are read by subscript, and
  // their default is zero throughout.
  for (const ArrayCase &ac : _aacRecoil) {
    SCOPED_TRACE(ac.strName);
    EXPECT_TRUE(_pShell->IsPersistent(ac.strName));
    EXPECT_TRUE(_pShell->IsUser(ac.strName));
    for (INDEX i = 0; i < 17; i++) EXPECT_EQ(_pShell->GetFLOAT(ac.strName, i), 0.0f);
  }
  // The console function must be registered by the same class init as the variables.
  EXPECT_TRUE(_pShell->HasSymbol("SetPlayerAppearance"));
}

TEST_F(PlayerConsoleTest, OddlySpacedDeclarationsAreFoundUnderTheirPlainNames) {
  LoadPlayerClass();
  // The four new values differ from the defaults 1, 1.0, 0.5 and 0.75, so an assignment that went
  // nowhere cannot pass unnoticed.
  _pShell->Execute("hud_bShowAll=0; cht_fTranslationMultiplier=2.5; ent_tmMorvaneIn=1.25; ent_tmMorvaneOut=1.5;");
  // No complaint from the shell means the four names were found; the checks that follow show the
  // values reached the globals.
  EXPECT_FALSE(PrintedStarting("Shell: "));
  EXPECT_EQ(hud_bShowAll, 0);
  EXPECT_EQ(cht_fTranslationMultiplier, 2.5f);
  EXPECT_EQ(ent_tmMorvaneIn, 1.25f);
  EXPECT_EQ(ent_tmMorvaneOut, 1.5f);
}

TEST_F(PlayerConsoleTest, TheConsoleCannotSetTheLatencyAverage) {
  LoadPlayerClass();
  // The refusal has two sides: the shell prints a line, and the global keeps its default 0.
  _pShell->Execute("net_tmLatencyAvg=1;");
  EXPECT_TRUE(PrintedStarting("Shell: "));
  EXPECT_EQ(net_tmLatencyAvg, 0.0f);
}

TEST_F(PlayerConsoleTest, EnableAndTheRecoilTablesCanBeSet) {
  LoadPlayerClass();
  _pShell->Execute("cht_bEnable=1;");
  EXPECT_EQ(cht_bEnable, 1);
  for (const ArrayCase &ac : _aacRecoil) {
    SCOPED_TRACE(ac.strName);
    const std::string strName = ac.strName;
    // Writes both ends of the table in one script, for example "wpn_fRecoilSpeed[0]=1.5;
    // wpn_fRecoilSpeed[16]=-2;". The fifteen elements between them must stay 0.
    _pShell->Execute(CTString((strName + "[0]=1.5; " + strName + "[16]=-2;").c_str()));
    EXPECT_EQ(ac.pfStorage[0], 1.5f);
    EXPECT_EQ(ac.pfStorage[16], -2.0f);
    for (INDEX i = 1; i < 16; i++) EXPECT_EQ(ac.pfStorage[i], 0.0f);
    // Seventeen values, no more.
    const size_t iLines = _pRecorder->rec_astrConsole.size();
    // The number of console lines is compared before and after, because a complaint about an
    // earlier table is still in the record and a search by prefix would find that one.
    _pShell->Execute(CTString((strName + "[17]=3;").c_str()));
    EXPECT_GT(_pRecorder->rec_astrConsole.size(), iLines);
  }
  // The tables lie side by side; none spilled into the next.
  EXPECT_EQ(wpn_fRecoilLimit[0], 1.5f);
  EXPECT_EQ(wpn_fRecoilLimit[16], -2.0f);
}

TEST_F(PlayerConsoleTest, APersistentValueLoadedBeforeClassInitReachesTheStorage) {
  // Covers three kinds of stored value: a plain FLOAT, a single array element and an INDEX. Each
  // differs from its default (90, 0 and -1), so a default that overwrote the stored value would
  // show.
  const std::string str = "plr_fFOV=75;\nwpn_fRecoilOffset[4]=0.5;\nhud_iSortPlayers=3;\n";
  CTMemoryStream strm(str.data(), str.size());
  // This must come before LoadPlayerClass. The shell has to keep values for names not yet declared
  // and hand them over at declaration, in place of the defaults.
  _pShell->LoadPersistent_t(strm);
  LoadPlayerClass();
  EXPECT_EQ(plr_fFOV, 75.0f);
  EXPECT_EQ(wpn_fRecoilOffset[4], 0.5f);
  EXPECT_EQ(hud_iSortPlayers, 3);
}

// ---- precaches

// The player's sound components by their number in its component table, in the precache's order.
const INDEX _aiSoundOrder[] = {
  6,  7,  8,  9,  26, 27, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 28, 29, 30, 31, 20, 21, 75, 76,
  22, 23, 24, 25, 74, 32, 33, 34, 35, 36, 37, 72, 73, 71, 77, 39, 40, 41, 42, 59, 60, 43, 44, 45,
  46, 47, 48, 49, 50, 51, 52, 61, 62, 63, 64, 53, 54, 55, 56, 57, 58, 65, 66, 67, 68, 69, 70, 38,
};

// A plain copy of one recorded precache, made of standard types so that whole lists can be
// compared with one check.
struct Precache {
  std::string strKind, strFile;
  INDEX iUser;
  // Compares kind, file and user value member by member; the vector comparisons below rest on it.
  bool operator==(const Precache &other) const = default;
};
// Lets the test library print a readable entry, such as "Class Classes\BasicEffect.ecl 17", when
// two lists differ.
std::ostream &operator<<(std::ostream &os, const Precache &p) {
  return os << p.strKind << " " << p.strFile << " " << p.iUser;
}

// Filters the record by class name but keeps its order. Other classes precache during the same
// load, and their entries would shift the positions being checked.
std::vector<Precache> PlayerPrecaches() {
  std::vector<Precache> ap;
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
    if (rp.strClass == CTString("CPlayer")) ap.push_back({rp.strKind.c_str(), rp.strFile.c_str(), rp.iUser});
  }
  return ap;
}

TEST_F(PlayerConsoleTest, PrecachesSoundsThenEffectsThenDebrisInOrder) {
  LoadPlayerClass();
  const std::vector<Precache> ap = PlayerPrecaches();
  // Fatal, because the table is indexed by the numbers in _aiSoundOrder, which go up to 77 and
  // need a table at least that long.
  ASSERT_EQ(CPlayer_DLLClass.dec_ctComponents, 91);
  const size_t ctSounds = sizeof(_aiSoundOrder) / sizeof(_aiSoundOrder[0]);
  // 72 sounds and 17 other entries make 89. The check is fatal because the loop and the iterator
  // range below rely on that many entries.
  ASSERT_EQ(ap.size(), ctSounds + 17);

  // Sounds first, by component number, male and female alike.
  std::vector<std::string> astrSounds, astrAllSounds;
  for (size_t i = 0; i < ctSounds; i++) {
    // The position in the record gives the component number: position 4 holds number 26, so the
    // fifth precache must be the file of component 26.
    const CEntityComponent &ec = CPlayer_DLLClass.dec_aecComponents[_aiSoundOrder[i]];
    EXPECT_EQ(ap[i], (Precache{"Sound", ec.FileName(), 0})) << "sound " << i;
    astrSounds.push_back(ap[i].strFile);
  }
  // Fixed paths at four positions anchor the order to real files. Without them, the loop above
  // would also accept a component table whose entries had changed places.
  EXPECT_EQ(ap[0].strFile, "Sounds\\Player\\WaterEnter.wav");
  EXPECT_EQ(ap[4].strFile, "Sounds\\Player\\WalkSandL.wav");
  EXPECT_EQ(ap[39].strFile, "SoundsMP\\Player\\Female\\WaterEnter.wav");
  EXPECT_EQ(ap[71].strFile, "SoundsMP\\Player\\BlowUp.wav");
  // ...and every sound component once.
  for (INDEX n = 0; n < CPlayer_DLLClass.dec_ctComponents; n++) {
    // Gathers the sound files straight from the component table, independently of the order list,
    // so a sound missing from that list is noticed.
    const CEntityComponent &ec = CPlayer_DLLClass.dec_aecComponents[n];
    if (ec.ec_ectType == ECT_SOUND) astrAllSounds.push_back(ec.FileName());
  }
  // The two lists are in different orders, so both are sorted first. Equality then rules out
  // missing and doubled entries alike.
  std::sort(astrSounds.begin(), astrSounds.end());
  std::sort(astrAllSounds.begin(), astrAllSounds.end());
  EXPECT_EQ(astrSounds, astrAllSounds);

  // Then the effect classes with their values, four of the six debris models, all seven textures, and
  // the effect class once per effect kind.
  const std::vector<Precache> apRest(ap.begin() + ctSounds, ap.end());
  // Two classes, four models, seven textures and four more classes make the 17 entries. The effect
  // class returns with different user values, so entries with the same file must not be merged.
  const std::vector<Precache> apExpected = {
    {"Class", "Classes\\BasicEffect.ecl", 17},
    {"Class", "Classes\\ValkorBomb.ecl", -1},
    {"Model", "Models\\Effects\\Debris\\Flesh\\Flesh.mdl", 0},
    {"Model", "Models\\Effects\\Debris\\Fruits\\Apple.mdl", 0},
    {"Model", "Models\\Effects\\Debris\\Fruits\\Banana.mdl", 0},
    {"Model", "Models\\Effects\\Debris\\Fruits\\CheeseBurger.mdl", 0},
    {"Texture", "Models\\Effects\\Debris\\Flesh\\FleshRed.tex", 0},
    {"Texture", "Models\\Effects\\Debris\\Flesh\\FleshGreen.tex", 0},
    {"Texture", "Models\\Effects\\Debris\\Fruits\\Apple.tex", 0},
    {"Texture", "Models\\Effects\\Debris\\Fruits\\Banana.tex", 0},
    {"Texture", "Models\\Effects\\Debris\\Fruits\\CheeseBurger.tex", 0},
    {"Texture", "Models\\Effects\\Debris\\Fruits\\LollyPop.tex", 0},
    {"Texture", "Models\\Effects\\Debris\\Fruits\\Orange.tex", 0},
    {"Class", "Classes\\BasicEffect.ecl", 10},
    {"Class", "Classes\\BasicEffect.ecl", 11},
    {"Class", "Classes\\BasicEffect.ecl", 19},
    {"Class", "Classes\\BasicEffect.ecl", 12},
  };
  EXPECT_EQ(apRest, apExpected);
}

TEST_F(PlayerConsoleTest, ClassPrecachesHandTheirValuesToThePrecachedClass) {
  LoadPlayerClass();
  std::vector<std::pair<std::string, INDEX>> aHooks;
  for (const CRecordedHook &rh : _pRecorder->rec_ahHooks) {
    // Keeps just the precache hooks, with the receiving class and the value it was handed. The
    // last six expected pairs carry the same values as the class entries in the player's own list:
    // 17, -1, 10, 11, 19, 12.
    if (rh.strHook == CTString("Precache")) aHooks.push_back({rh.strClass.c_str(), rh.iUser});
  }
  // The class files of the test data name the recording stand-ins of the two classes; the weapons' part
  // of the class init comes first and precaches the bullet for the knife and the colt, which precaches
  // the marks it leaves, then the animator's part its reminder.
  const std::vector<std::pair<std::string, INDEX>> aExpected = {
    {"CBullet", -1},             {"CBasicEffectStandin", 30}, {"CBasicEffectStandin", 31}, {"CBasicEffectStandin", 38},
    {"CBasicEffectStandin", 32}, {"CBasicEffectStandin", 34}, {"CBasicEffectStandin", 35}, {"CBasicEffectStandin", 39},
    {"CBasicEffectStandin", 36}, {"CBasicEffectStandin", 10}, {"CBasicEffectStandin", 20}, {"CReminder", 0},
    {"CBasicEffectStandin", 17}, {"CValkorBombStandin", -1}, {"CBasicEffectStandin", 10},
    {"CBasicEffectStandin", 11}, {"CBasicEffectStandin", 19}, {"CBasicEffectStandin", 12},
  };
  // Compares order as well as content, so moving one part of the class init before another makes
  // this fail.
  EXPECT_EQ(aHooks, aExpected);
}

// ---- SetPlayerAppearance from the console

class AppearanceConsoleTest : public PlayerConsoleTest {
protected:
  // The objects behind the handles belong to the fixture, so they outlive the handles, which
  // TearDown gives back before the fixture is destroyed.
  CModelObject m_mo;
  CPlayerCharacter m_pc;
  CTString m_strName = "Ava";
  INDEX m_hModel = 0, m_hCharacter = 0, m_hName = 0;

  // The class must be loaded before a test calls the function, as the class init is what makes it
  // known to the shell. Registration takes the object's address, and the pointer's type settles
  // which kind of handle results.
  void SetUp() override {
    PlayerConsoleTest::SetUp();
    LoadPlayerClass();
    m_hModel = vl::RegisterAppearanceHandle(&m_mo);
    m_hCharacter = vl::RegisterAppearanceHandle(&m_pc);
    m_hName = vl::RegisterAppearanceHandle(&m_strName);
  }
  // Handles go first, while their objects still exist. A test may already have given back
  // m_hModel, so unregistering a handle twice has to be harmless.
  void TearDown() override {
    vl::UnregisterAppearanceHandle(m_hModel);
    vl::UnregisterAppearanceHandle(m_hCharacter);
    vl::UnregisterAppearanceHandle(m_hName);
    PlayerConsoleTest::TearDown();
  }
  // Runs the console function with these arguments and returns its result.
  static INDEX Call(INDEX iModel, INDEX iCharacter, INDEX iName, INDEX iPreview) {
    // Presets a value that is neither 0 nor 1. If the script fails before the assignment, the
    // caller sees -99 and does not mistake it for a refusal, which gives 0.
    _pShell->SetINDEX("iResult", -99);
    // With the arguments 5, 6, 7 and 0 the text is "iResult=SetPlayerAppearance(5,6,7,0);". The
    // handles thus pass through the shell as plain numbers.
    const std::string str = "iResult=SetPlayerAppearance(" + std::to_string(iModel) + "," + std::to_string(iCharacter) +
                            "," + std::to_string(iName) + "," + std::to_string(iPreview) + ");";
    _pShell->Execute(CTString(str.c_str()));
    return _pShell->GetINDEX("iResult");
  }
};

TEST_F(AppearanceConsoleTest, HandlesAreNeverZeroNorGivenOutTwice) {
  // A null object gets 0, the value that stands for no handle. The cast is there to choose the
  // overload, as a bare nullptr has no kind.
  EXPECT_EQ(vl::RegisterAppearanceHandle((CModelObject *)nullptr), 0);
  EXPECT_NE(m_hModel, 0);
  EXPECT_NE(m_hModel, m_hCharacter);
  EXPECT_NE(m_hCharacter, m_hName);
  vl::UnregisterAppearanceHandle(m_hModel);
  // Registering the same object again must yield a new number, so a script still holding the old
  // handle cannot reach the object through it.
  const INDEX hAgain = vl::RegisterAppearanceHandle(&m_mo);
  EXPECT_NE(hAgain, m_hModel);
  // TearDown knows only the handle from SetUp, so this one must be given back here.
  vl::UnregisterAppearanceHandle(hAgain);
}

TEST_F(AppearanceConsoleTest, RefusesWhatIsNotAHandleOfTheRightKind) {
  CModelObject moGone;
  // Issued and withdrawn at once, which leaves a number that was once valid while its object is
  // still alive. It must be refused because it is no longer registered.
  const INDEX hStale = vl::RegisterAppearanceHandle(&moGone);
  vl::UnregisterAppearanceHandle(hStale);
  // The address of a live model object typed as a number.
  const INDEX iRaw = (INDEX)(intptr_t)&m_mo;
  const INDEX m = m_hModel, c = m_hCharacter, n = m_hName;
  // A row holds the four arguments and says which one must be named in the printed line, together
  // with the kind of object expected there.
  struct RefusedCase {
    const char *strWhat;
    INDEX aiArgs[4];
    INDEX iArg;           // the argument the line names
    const char *strKind;
  };
  // Each row spoils exactly one argument and keeps the others valid, so the refusal can come from
  // that argument alone. Zero is refused for the model and the name; for the character it is
  // allowed and has no row here.
  const RefusedCase arc[] = {
    {"raw address as model", {iRaw, c, n, 0}, 0, "model object"},
    {"stale model handle", {hStale, c, n, 0}, 0, "model object"},
    {"no model", {0, c, n, 0}, 0, "model object"},
    {"name as model", {n, c, n, 0}, 0, "model object"},
    {"model as character", {m, m, n, 0}, 1, "player character"},
    {"raw number as character", {m, 7777777, n, 0}, 1, "player character"},
    {"character as name", {m, c, c, 0}, 2, "name string"},
    {"no name", {m, c, 0, 0}, 2, "name string"},
  };
  for (const RefusedCase &rc : arc) {
    SCOPED_TRACE(rc.strWhat);
    const INDEX *ai = rc.aiArgs;
    // Cleared for each row, so a line printed for an earlier one cannot satisfy the check.
    _pRecorder->rec_astrConsole.clear();
    EXPECT_EQ(Call(ai[0], ai[1], ai[2], ai[3]), 0);
    // For the row "no model" the expected entry is "SetPlayerAppearance: 0 is not a registered
    // model object" with its line end. The number is taken from the arguments by iArg.
    EXPECT_TRUE(Printed("SetPlayerAppearance: " + std::to_string(ai[rc.iArg]) + " is not a registered " + rc.strKind + "\n"))
        << _pRecorder->ConsoleText().c_str();
    // The appearance function never ran: the name is as it was.
    EXPECT_EQ(m_strName, CTString("Ava"));
  }
}

TEST_F(AppearanceConsoleTest, RegisteredHandlesReachTheAppearanceFunction) {
  // The second round passes 0 for the character, which must reach the function as a null pointer
  // and not be refused.
  for (INDEX iCharacter : {m_hCharacter, 0}) {
    SCOPED_TRACE(iCharacter == 0 ? "without a character" : "with a character");
    // What the function itself gives for the same objects.
    CModelObject mo;
    // The direct call gets its own name and model, so it cannot disturb the objects behind the
    // handles.
    CTString strName = "Ava";
    const BOOL bDirect = SetPlayerAppearance(&mo, iCharacter == 0 ? nullptr : &m_pc, strName, TRUE);

    // The function may change the name it is given, so the name is put back before the console
    // call to give both calls the same input.
    m_strName = "Ava";
    _pRecorder->rec_astrConsole.clear();
    // Compared with the direct result and not with a fixed value, so the test holds whether or not
    // the function succeeds for these objects.
    EXPECT_EQ(Call(m_hModel, iCharacter, m_hName, 1), bDirect);
    EXPECT_EQ(m_strName, strName);
    // Needed beside the result check: if the direct call returns 0, a refused handle would give
    // the same 0, and only the missing refusal line tells the two apart.
    EXPECT_FALSE(PrintedStarting("SetPlayerAppearance: ")) << _pRecorder->ConsoleText().c_str();
  }
}

}  // namespace
