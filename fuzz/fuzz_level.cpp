// Level text from anywhere must either load or fail with an error that leaves the world empty; a
// level that loads must run, save, load back and play on. This target brings a class of its own with one
// of every kind a level may set, and also builds levels of the module's own classes (ClassLevel.h).
//
// The first byte of an input may say how the rest is read. 0x01 (CLASS_LEVEL_MARK): the rest are choices
// for a level of the module's classes. 0x02 (PLAYER_MARK): the rest is level text, and a player joins it.
// 0x03: both. Any other first byte starts level text that plays without a player. A joined player comes
// in as the host brings one (slot 0, on the entity named "Player Start", in a new single-player game) and
// holds fire for the longer play, so that enemies see her, attack and are killed.
#include "ClassLevel.h"
#include <Vorlund/Common/ClassUnit.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Engine/World/LevelFile.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string_view>
#include <utility>

enum FuzzKind : INDEX { FK_ZERO = 0, FK_ROCK = 3, FK_UNNAMED = 9 };
VL_DECLARE_ENUM(FuzzKind);
VL_ENUM_DESCRIPTOR(FuzzKind, {FK_ZERO, "Zero"}, {FK_ROCK, "Rock "}, {FK_UNNAMED, ""});

class VL_API CFuzzProbe : public CRationalEntity {
  VL_ENTITY_CLASS(CFuzzProbe, CRationalEntity, 9190)
public:
  FuzzKind m_eKind;
  BOOL m_bOn;
  FLOAT m_fWait;
  COLOR m_col;
  CTString m_strName;
  FLOAT m_fRange;
  CEntityPointer m_penTarget;
  CTFileName m_fnm;
  INDEX m_iCount;
  INDEX m_iAnim;
  INDEX m_iLight;
  FLOATaabbox3D m_box;
  ANGLE m_a;
  FLOAT3D m_v;
  ANGLE3D m_aDir;
  CTString m_strWorld;
  CTString m_strText;
  ULONG m_ulBits;
  FLOAT m_fHidden;
  CPlacement3D m_plSpot;
  VL_MAIN();
  VL_STATE(TakeEverything, 1);
};

VL_PROPERTIES(CFuzzProbe,
  VL_PROPERTY_ENUM(FuzzKind, 1, m_eKind, "Kind", 0, FK_ZERO),
  VL_PROPERTY(BOOL, 2, m_bOn, "On", 0, FALSE),
  VL_PROPERTY(FLOAT, 3, m_fWait, "Wait", 0, 0.0f),
  VL_PROPERTY(COLOR, 4, m_col, "Color", 0, 0u),
  VL_PROPERTY(STRING, 5, m_strName, "Name", 'N', CTString("")),
  VL_PROPERTY(RANGE, 6, m_fRange, "Range", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 7, m_penTarget, "Target", 0, nullptr),
  VL_PROPERTY(FILENAME, 8, m_fnm, "File", 0, CTFileName("")),
  VL_PROPERTY(INDEX, 9, m_iCount, "Count", 0, 0),
  VL_PROPERTY(ANIMATION, 10, m_iAnim, "Animation", 0, 0),
  VL_PROPERTY(ILLUMINATIONTYPE, 11, m_iLight, "Illumination", 0, 0),
  VL_PROPERTY(FLOATAABBOX3D, 12, m_box, "Box", 0, FLOATaabbox3D()),
  VL_PROPERTY(ANGLE, 13, m_a, "Angle", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 14, m_v, "Vector", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(ANGLE3D, 15, m_aDir, "Direction", 0, ANGLE3D(0, 0, 0)),
  VL_PROPERTY(FILENAMENODEP, 16, m_strWorld, "World", 0, CTString("")),
  VL_PROPERTY(STRINGTRANS, 17, m_strText, "Text", 0, CTString("")),
  VL_PROPERTY_FLAGS(FuzzKind, 18, m_ulBits, "Flags", 0, 0u),
  VL_PROPERTY(FLOAT, 19, m_fHidden, "", 0, 0.0f),
  VL_PROPERTY(PLACEMENT3D, 20, m_plSpot, "Spot", 0, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0))))
VL_NO_COMPONENTS(CFuzzProbe)
VL_STATES(CFuzzProbe, VL_PROCEDURE(Main, 1), VL_STEP(TakeEverything, 0x23e60001))
VL_CLASS_RECORD(CFuzzProbe, "FuzzProbe", "")

BOOL CFuzzProbe::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  // Pokes its target, so that events between level entities run too.
  if (m_penTarget != nullptr) m_penTarget->SendEvent(EBegin());
  Jump(stTakeEverything, FALSE, EBegin());
  return TRUE;
}
BOOL CFuzzProbe::TakeEverything(const CEntityEvent &__eeInput) { return TRUE; }

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pClassLibrary->RegisterLibrary("FuzzLevel", dlopen(nullptr, RTLD_NOW));
  _pRecorder->rec_bEvents = FALSE;
  return 0;
}

// Ticks a level plays before it is saved, and that the loaded world plays on after; a level with a player
// plays long enough for a fight.
static constexpr INDEX ctPlayTicks = 20;
static constexpr INDEX ctPlayerTicks = 120;
static constexpr INDEX ctPlayOnTicks = 10;
// The most events a tick of a fuzzed world delivers. A level's logic can send events round a loop
// without end (a trigger that targets itself with no wait); the engine cuts such a tick off with a
// warning at its own bound, which would take seconds here. The corpus's arena of every combat class
// delivers about 22 a tick.
static constexpr size_t ctFuzzDeliveriesPerTick = 1024;

constexpr uint8_t PLAYER_MARK = 0x02;

// The session of a new single-player game as the host starts one: these fields, each factor 1, the rest
// zero.
constexpr std::pair<SessionOffset, INDEX> _aiNewGame[] = {
    {SP_PLAYER_LIMIT, 1}, {SP_COOPERATIVE, 1}, {SP_SINGLE_PLAYER, 1}, {SP_DIFFICULTY, GD_NORMAL},
    {SP_PLAY_ENTIRE_GAME, 1}, {SP_ALLOW_HEALTH, 1}, {SP_ALLOW_ARMOR, 1}, {SP_CREDITS, -1}, {SP_CREDITS_LEFT, -1},
    {SP_BLOOD, 2 /* red */}, {SP_GIBS, 1}, {SP_EXTRA_ENEMIES, 1}};
constexpr SessionOffset _aoffFactors[] = {SP_ENEMY_MOVEMENT_SPEED, SP_DAMAGE_TO_PLAYERS, SP_AMMO_QUANTITY, SP_MANA_TRANSFER};

static void StartNewGame() {
  for (const auto &[off, i] : _aiNewGame) _pNetwork->SetSessionINDEX(off, i);
  for (SessionOffset off : _aoffFactors) _pNetwork->SetSessionFLOAT(off, 1.0f);
}

// The module's packet composer, under the plain C name the host looks it up by.
typedef void ComposeActionPacketFn(const CPlayerCharacter &pc, CPlayerAction &pa, BOOL bAccumulateOnly);
static ComposeActionPacketFn *Composer() {
  static ComposeActionPacketFn *const pfn =
      (ComposeActionPacketFn *)dlsym(_pClassLibrary->OpenLibrary_t("Vorlund"), "vl_ComposeActionPacket");
  if (pfn == nullptr) abort();
  return pfn;
}

// The player joins where the host would put her, and holds fire from then on.
static void JoinPlayer_t(CWorld &wo) {
  CPlayerCharacter pc;
  pc.pc_strName = "Ava";
  pc.pc_aubGUID[0] = 1;
  CEntity *penStart = wo.EntityWithName("Player Start");
  _pNetwork->JoinPlayer_t(0, pc, penStart != nullptr ? penStart->GetPlacement() : CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  _pShell->Execute("ctl_bFire=1;");
}

// Ticks as the game runs them: before each, the slot-0 player's packet from the keys held.
static void Play(CWorld &wo, INDEX ct) {
  for (INDEX i = 0; i < ct; i++) {
    if (auto *ppl = dynamic_cast<CPlayerEntity *>(_pNetwork->GetPlayerEntity(0)); ppl != nullptr) {
      CPlayerAction pa;
      pa.pa_llCreated = _pTimer->tm_iTick + 1;
      Composer()(ppl->GetCharacter(), pa, FALSE);
      _pNetwork->SetPlayerAction(0, pa);
    }
    wo.wo_ctMaxDeliveriesPerTick = ctFuzzDeliveriesPerTick;
    wo.RunTick();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::vector<CDLLEntityClass *> apdecModule = ModuleClasses();
  uint8_t ubMode = 0;
  if (size > 0 && data[0] >= CLASS_LEVEL_MARK && data[0] <= (CLASS_LEVEL_MARK | PLAYER_MARK)) {
    ubMode = data[0];
    data++;
    size--;
  }
  const bool bPlayer = (ubMode & PLAYER_MARK) != 0;
  std::string strBuilt;
  std::string_view strLevel((const char *)data, size);
  if (ubMode & CLASS_LEVEL_MARK) {
    strBuilt = CClassLevelBuilder(apdecModule).Build(data, size);
    strLevel = strBuilt;
    if (getenv("FUZZ_LEVEL_VERBOSE") != nullptr) fprintf(stderr, "%s", strBuilt.c_str());
  }
  // Nothing of the run before may change this one: the session, the level changes, the clock.
  _pNetwork->ClearSessionProperties();
  if (bPlayer) StartNewGame();
  _pNetwork->ClearGameFinished();
  _pNetwork->ga_alcLevelChanges.clear();
  _pTimer->tm_tmRealTime = 0;
  try {
    CWorld wo;
    bool bLoaded = true;
    try {
      ParseLevel_t(wo, strLevel, "Levels\\Fuzz.lvl");
    } catch (const CEngineError &err) {
      // FUZZ_LEVEL_VERBOSE=1 shows why a corpus file does not load.
      if (getenv("FUZZ_LEVEL_VERBOSE") != nullptr) fprintf(stderr, "%s\n", err.what());
      bLoaded = false;
    }
    if (!bLoaded) {
      if (wo.EntityCount() != 0 || !_pRecorder->rec_aeCreated.empty()) abort();
    } else {
      if (bPlayer) JoinPlayer_t(wo);
      Play(wo, bPlayer ? ctPlayerTicks : ctPlayTicks);
      CTMemoryStream strm;
      wo.Save_t(strm);
      strm.SetPos_t(0);
      CWorld woLoaded;
      woLoaded.MakeCurrent();
      woLoaded.Load_t(strm);  // throws, and so fails the run, if the save was not readable
      if (woLoaded.EntityCount() != wo.EntityCount()) abort();
      Play(woLoaded, ctPlayOnTicks);
      CTMemoryStream strmOn;
      woLoaded.Save_t(strmOn);
      if (getenv("FUZZ_LEVEL_VERBOSE") != nullptr) {
        // The joined player keeps her ID through the save.
        const CEntity *penPlayer = _pNetwork->GetPlayerEntity(0);
        const size_t ctByPlayer = std::count_if(_pRecorder->rec_adDamage.begin(), _pRecorder->rec_adDamage.end(),
            [&](const CRecordedDamage &d) { return penPlayer != nullptr && d.slInflictor == (SLONG)penPlayer->en_ulID; });
        fprintf(stderr, "loaded %d entities, %zu damages dealt, %zu by the player\n", (int)wo.EntityCount(),
                _pRecorder->rec_adDamage.size(), ctByPlayer);
      }
    }
  } catch (const CFatalError &err) {
    // The game ends on purpose (a precached file that cannot be loaded, say): the host reports it.
    if (getenv("FUZZ_LEVEL_VERBOSE") != nullptr) fprintf(stderr, "fatal: %s\n", err.what());
  }
  _pRecorder->Clear();
  return 0;
}
