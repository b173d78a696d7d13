// Console commands from arbitrary bytes, then the same bytes as a persistent configuration. Whatever
// a save writes must load back.
#include <Engine/Shell/Shell.h>
#include <Engine/Base/Recorder.h>
#include <Engine/Base/Stream.h>
#include <cstdlib>
#include <cstring>

static INDEX _iVar;
static FLOAT _fVar;
static CTString _strVar;
static INDEX _aiArray[30 + 1];
static FLOAT _afPersistent[4];
static FLOAT _fConst;
static INDEX _ctCalls;

static void Touch(void) { _ctCalls++; }
static INDEX Sum4(INDEX a, INDEX b, INDEX c, INDEX d) {
  return (INDEX)((uint32_t)a + (uint32_t)b + (uint32_t)c + (uint32_t)d);
}
static FLOAT Mix(FLOAT f, INDEX i, FLOAT g) { return f * 0.5f + g * 0.25f + (FLOAT)(i & 0xFF); }

static void Declare(CShell &sh) {
  sh.DeclareSymbol("persistent user INDEX iVar;", &_iVar);
  sh.DeclareSymbol("persistent user FLOAT fVar ;", &_fVar);
  sh.DeclareSymbol("persistent CTString strVar;", &_strVar);
  sh.DeclareSymbol("user INDEX aArray[30+1];", _aiArray);
  sh.DeclareSymbol("persistent FLOAT aPersistent[4];", _afPersistent);
  sh.DeclareSymbol("user const FLOAT fConst;", &_fConst);
  sh.DeclareSymbol("user void Touch(void);", (void *)&Touch);
  sh.DeclareSymbol("INDEX Sum4(INDEX, INDEX, INDEX, INDEX);", (void *)&Sum4);
  sh.DeclareSymbol("FLOAT Mix(FLOAT, INDEX, FLOAT);", (void *)&Mix);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  CShell &sh = *_pShell;
  _iVar = 0;
  _fVar = 0;
  _strVar = "";
  memset(_aiArray, 0, sizeof(_aiArray));
  memset(_afPersistent, 0, sizeof(_afPersistent));
  _fConst = 1.5f;
  Declare(sh);

  const CTString strInput(std::string((const char *)data, size));
  sh.Execute(strInput);
  if (_fConst != 1.5f) abort();  // const is never written by commands

  // Once as commands, once as a configuration file; a save must always read back.
  try {
    CTMemoryStream strmIn(data, size);
    sh.LoadPersistent_t(strmIn);
  } catch (const CEngineError &) {
  }
  CTMemoryStream strmSaved;
  sh.SavePersistent_t(strmSaved);
  sh.Clear();
  Declare(sh);
  strmSaved.SetPos_t(0);
  sh.LoadPersistent_t(strmSaved);  // throws (and so fails the run) if the save was not readable
  CTMemoryStream strmAgain;
  sh.SavePersistent_t(strmAgain);
  if (strmAgain.mstrm_aubData != strmSaved.mstrm_aubData) abort();

  sh.Clear();
  _pRecorder->Clear();
  return 0;
}
