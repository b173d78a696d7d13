#pragma once
// Files a level names in a property rather than a class component (a character's own voice or face),
// loaded ahead of their use and remembered. A file that cannot be loaded (missing, of another kind, a
// name that leaves the data root) is reported on the console once, as "%s\n" with the error, and then
// held as failed: its user plays or shows nothing of it and is not told again.
#include <Engine/Assets/Registry.h>
#include <Engine/Base/FileName.h>

class ENGINE_API CAutoPrecacheSound {
public:
  CTFileName aps_fnm;               // the file asked for last
  CSoundData *aps_psd = nullptr;    // its data; none for an empty name or one that failed
  BOOL aps_bFailed = FALSE;

  // Loads the file, unless it is the one asked for last; TRUE when its data is there. An empty name
  // holds nothing and fails nothing.
  BOOL Precache(const CTFileName &fnm);
};

class ENGINE_API CAutoPrecacheTexture {
public:
  CTFileName apt_fnm;
  CAssetHold<CTextureData> apt_ptd;  // held while the object lives
  BOOL apt_bFailed = FALSE;

  BOOL Precache(const CTFileName &fnm);
};
