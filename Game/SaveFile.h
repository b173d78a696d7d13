#pragma once
// Saves of a run (--save FILE, a host path).
#include <Engine/Engine.h>
#include <string>

// A save may replace a file the user can write, never a folder or a read-only file, in a folder that
// exists; checked before the run, and again when it saves.
void CheckSaveTarget_t(const std::string &strPath);
// The world saved to the file, which is replaced only by a save written whole.
void SaveWorld_t(CWorld &wo, const std::string &strPath);
