#pragma once
// Levels as text: the entities of a world by class, their visible properties by editor name and
// their placements. docs/levels.md describes the format.
#include <Engine/World/World.h>
#include <optional>
#include <string>
#include <string_view>

struct ENGINE_API CLevelOptions {
  // Seeds the entities' random streams instead of the level's own "seed" line (the host's --seed).
  std::optional<ULONG> lo_oulSeed;
  // The name errors and warnings give the file by (the path the user typed, say); by default the name it
  // is read by.
  std::string lo_strShownAs;
};

// Reads a level below the data root and adds its entities to the world, initialised in file order.
// Everything is checked before the first entity is created: on an error (CEngineError with
// "file:line: message") the world is left as it was.
ENGINE_API void LoadLevel_t(CWorld &wo, const CTFileName &fnmLevel, const CLevelOptions &lo = {});
// The same from a text in memory; strFileName names it in errors and becomes the world's file name.
ENGINE_API void ParseLevel_t(CWorld &wo, const char *strText, const char *strFileName, const CLevelOptions &lo = {});
// Text that may hold any bytes (a NUL byte is an error, not the end).
ENGINE_API void ParseLevel_t(CWorld &wo, std::string_view strText, const char *strFileName, const CLevelOptions &lo = {});
