#pragma once
// File names as the module writes them: relative to the data root, backslashes as separators.
#include <Engine/Base/CTString.h>

class ENGINE_API CTFileName : public CTString {
public:
  CTFileName() = default;
  CTFileName(const char *str) : CTString(str) {}
  CTFileName(INDEX ctSkip, const char *str) : CTString(ctSkip, str) {}
  CTFileName(const CTString &str) : CTString(str) {}

  // "Models\Player\Player.mdl": FileDir "Models\Player\", FileName "Player", FileExt ".mdl".
  CTFileName FileDir() const;
  CTFileName FileName() const;
  CTFileName FileExt() const;
  CTFileName NoExt() const;
};

// File-name literal: the "EFNM" marker is skipped.
#define CTFILENAME(str) CTFileName(4, "EFNM" str)
