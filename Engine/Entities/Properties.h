#pragma once
// Operations the engine performs on an entity through its property tables. The engine's own: the
// module does not see them (Engine/Engine.h leaves this header out).
#include <Engine/Entities/Entity.h>

namespace Properties {
// Copies every property value of the chain from src to dst (entity pointers counted).
void CopyAll(CEntity &enDst, const CEntity &enSrc);
// Writes and reads the property chunk; pointers by entity ID through the world.
void Write_t(CEntity &en, CStreamRun &strm);
void Read_t(CEntity &en, CTStream &strm);
// Clears every entity-pointer property.
void ClearPointers(CEntity &en);
}  // namespace Properties
