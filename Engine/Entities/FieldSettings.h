#pragma once
// How the renderer draws a field brush (touch fields): its texture and colour, owned by the entity,
// which fills them on first use; CEntity::GetFieldSettings of an entity without them gives none.
#include <Engine/Entities/Assets.h>

class ENGINE_API CFieldSettings {
public:
  CTextureObject fs_toTexture;
  COLOR fs_colColor = 0;
};
