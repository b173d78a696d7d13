#pragma once
// The world's vocabulary of materials: names of texture transformations, blendings and illuminations,
// and the surface, content and environment types, written into the engine's world tables.
#include <Vorlund/Common/Global.h>

// The world-init hook of the world base: fills the tables of a world the engine sets up.
VL_API void SetupWorldTables(CWorld *pwo);
