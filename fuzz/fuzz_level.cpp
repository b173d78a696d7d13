// Level text from anywhere must either load or fail with an error that leaves the world empty; a
// level that loads must run, save, load back and play on. This target brings a class of its own with one
// of every kind a level may set, and also builds levels of the module's own classes (ClassLevel.h).
#include "ClassLevel.h"
#include <Vorlund/Common/ClassUnit.h>
#include <Engine/World/LevelFile.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string_view>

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

// Ticks a level plays before it is saved, and that the loaded world plays on after.
static constexpr INDEX ctPlayTicks = 20;
static constexpr INDEX ctPlayOnTicks = 10;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::vector<CDLLEntityClass *> apdecModule = ModuleClasses();
  std::string strBuilt;
  std::string_view strLevel((const char *)data, size);
  if (size > 0 && data[0] == CLASS_LEVEL_MARK) {
    strBuilt = CClassLevelBuilder(apdecModule).Build(data + 1, size - 1);
    strLevel = strBuilt;
    if (getenv("FUZZ_LEVEL_VERBOSE") != nullptr) fprintf(stderr, "%s", strBuilt.c_str());
  }
  _pNetwork->ClearGameFinished();
  _pNetwork->ga_alcLevelChanges.clear();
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
      wo.RunTicks(ctPlayTicks);
      CTMemoryStream strm;
      wo.Save_t(strm);
      strm.SetPos_t(0);
      CWorld woLoaded;
      woLoaded.MakeCurrent();
      woLoaded.Load_t(strm);  // throws, and so fails the run, if the save was not readable
      if (woLoaded.EntityCount() != wo.EntityCount()) abort();
      woLoaded.RunTicks(ctPlayOnTicks);
      CTMemoryStream strmOn;
      woLoaded.Save_t(strmOn);
      if (getenv("FUZZ_LEVEL_VERBOSE") != nullptr) fprintf(stderr, "loaded %d entities\n", (int)wo.EntityCount());
    }
  } catch (const CFatalError &err) {
    // The game ends on purpose (a precached file that cannot be loaded, say): the host reports it.
    if (getenv("FUZZ_LEVEL_VERBOSE") != nullptr) fprintf(stderr, "fatal: %s\n", err.what());
  }
  _pRecorder->Clear();
  return 0;
}
