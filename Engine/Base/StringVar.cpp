/*
 * Saves one text value as a file and turns any engine error on the way into a console line.
 */
#include <Engine/Base/Errors.h>
#include <Engine/Base/Stream.h>
#include <Engine/Base/StringVar.h>

void SaveStringVar(const CTFileName &fnmVar, const CTString &strVar) {
  try {
    CTFileStream strm;
    strm.Create_t(fnmVar);
    strm.PutString_t(strVar.c_str());
    strm.Close_t();
  } catch (const CEngineError &err) {
    CPrintF("Cannot save variable '%s': %s\n", fnmVar.c_str(), err.what());
  }
}
