// Saves a level's world with its environment bases walking their routes, for the host to play with
// --load: nothing a level holds starts them yet. Every base with a route is started once it listens.
//   bench_walking_world DATA_ROOT LEVEL SAVE_FILE
#include <Engine/Engine.h>
#include <Engine/World/LevelFile.h>
#include <Vorlund/World/EnvironmentBase.h>
#include <cstdio>

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: bench_walking_world DATA_ROOT LEVEL SAVE_FILE\n");
    return 2;
  }
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pFileSystem->SetDataRoot(argv[1]);
  _pRecorder->rec_bEvents = FALSE;
  int iResult = 0;
  try {
    CWorld wo;
    wo.MakeCurrent();
    LoadLevel_t(wo, CTFileName(argv[2]));
    // Past the first wait (at most 3 s), when a base starts listening.
    wo.RunTicks(61);
    wo.ForEachEntity([](CEntity *pen) {
      CEnvironmentBase *penBase = dynamic_cast<CEnvironmentBase *>(pen);
      if (penBase != nullptr && penBase->m_penTarget != nullptr) pen->SendEvent(EEnvironmentStart());
    });
    CTMemoryStream strmMem;
    wo.Save_t(strmMem);
    CTFileStream strm;
    strm.CreateHostPath_t(argv[3]);
    strm.Write_t(strmMem.mstrm_aubData.data(), strmMem.mstrm_aubData.size());
  } catch (const CEngineError &err) {
    fprintf(stderr, "bench_walking_world: %s\n", err.what());
    iResult = 1;
  }
  _pClassLibrary->ReleaseClasses();
  return iResult;
}
