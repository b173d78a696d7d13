#pragma once
// The particle library: its textures and random tables, and the renderers that draw through the
// engine's particle interface.
#include <Vorlund/Common/ClassUnit.h>

// Loads the library's textures and fills its tables; a texture that cannot be loaded is fatal.
VL_API void InitParticles();
// Releases what InitParticles loaded.
VL_API void CloseParticles();
