// Asset registry files from anywhere must parse or fail with an error naming the line, never crash.
#include <Engine/Engine.h>
#include <Engine/Assets/Registry.h>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string str(reinterpret_cast<const char *>(data), size);
  try {
    _pAssets->Parse_t(CTString(str), "fuzz.txt");
  } catch (const CEngineError &) {
  }
  _pAssets->Clear();
  _pRecorder->Clear();
  return 0;
}
