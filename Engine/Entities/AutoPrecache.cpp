#include <Engine/Base/Errors.h>
#include <Engine/Entities/AutoPrecache.h>

namespace {
// A name is loaded when it differs from the one asked for last, so a failure is told once. Obtain gives
// the data or throws.
template <class Data, class Obtain>
BOOL PrecacheOnce(CTFileName &fnmLast, Data &data, BOOL &bFailed, const CTFileName &fnm, Obtain &&obtain) {
  if (fnm == fnmLast) return !bFailed && !fnm.IsEmpty();
  fnmLast = fnm;
  data = nullptr;
  bFailed = FALSE;
  if (fnm.IsEmpty()) return FALSE;
  try {
    data = obtain(fnm);
  } catch (const CEngineError &err) {
    bFailed = TRUE;
    CPrintF("%s\n", err.what());
  }
  return !bFailed;
}
}  // namespace

BOOL CAutoPrecacheSound::Precache(const CTFileName &fnm) {
  return PrecacheOnce(aps_fnm, aps_psd, aps_bFailed, fnm, [](const CTFileName &f) { return _pAssets->ObtainSound_t(f); });
}

BOOL CAutoPrecacheTexture::Precache(const CTFileName &fnm) {
  return PrecacheOnce(apt_fnm, apt_ptd, apt_bFailed, fnm, [](const CTFileName &f) { return _pAssets->ObtainTexture_t(f); });
}
