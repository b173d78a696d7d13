// Save streams from anywhere must load cleanly or fail with an error, and a stream that loads must
// save, load and save again to identical bytes.
#include <Engine/Engine.h>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pRecorder->rec_bEvents = FALSE;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  CWorld wo;
  wo.MakeCurrent();
  CTMemoryStream strm(data, size);
  try {
    wo.Load_t(strm);
  } catch (const CEngineError &) {
    _pRecorder->Clear();
    return 0;
  }
  CTMemoryStream strmFirst;
  wo.Save_t(strmFirst);
  CWorld wo2;
  wo2.MakeCurrent();
  strmFirst.SetPos_t(0);
  wo2.Load_t(strmFirst);
  CTMemoryStream strmSecond;
  wo2.Save_t(strmSecond);
  if (strmFirst.mstrm_aubData != strmSecond.mstrm_aubData) abort();
  _pRecorder->Clear();
  return 0;
}
