#pragma once
// Small text values kept in files between runs (a level marked as visited, say).
#include <Engine/Base/CTString.h>
#include <Engine/Base/FileName.h>

// Writes the text as the whole file, below the writable data root. A name that is refused or a file
// that cannot be written is reported on the console; nothing is thrown.
ENGINE_API void SaveStringVar(const CTFileName &fnmVar, const CTString &strVar);
