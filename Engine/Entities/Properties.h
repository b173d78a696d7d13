#pragma once
// Operations the engine performs on an entity through its property tables.
#include <Engine/Entities/Entity.h>

namespace Properties {
// Copies every property value of the chain from src to dst (entity pointers counted).
ENGINE_API void CopyAll(CEntity &enDst, const CEntity &enSrc);
// Writes and reads the property chunk; pointers by entity ID through the world.
ENGINE_API void Write_t(CEntity &en, CTStream &strm);
ENGINE_API void Read_t(CEntity &en, CTStream &strm);
// Clears every entity-pointer property.
ENGINE_API void ClearPointers(CEntity &en);
// Sets the class's own properties to their declared defaults (not the bases').
ENGINE_API void ApplyOwnDefaults(CEntity &en, const CDLLEntityClass *pdec);
}  // namespace Properties
