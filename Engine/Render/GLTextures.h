#pragma once
// Textures of the GL raster: each texture record's texels, uploaded once at first use.
#include <Engine/Assets/AssetData.h>

class CTextureObject;

// The largest side uploaded: a larger texture is sampled down to it (the nearest texel), as no picture
// drawn here needs more.
constexpr INDEX GL_MAX_TEXTURE_SIDE = 512;

// The GL texture name of the data's texels (RGBA, linear filters, repeating), or 0 for none. The GL
// context must be current. The texture stays while the record lives and is dropped with the next upload
// after the record is freed.
ENGINE_API unsigned int GL_Texture(const CTextureData *ptd);
// The texture of the object's data, or 0 for an object without data.
ENGINE_API unsigned int GL_Texture(const CTextureObject *pto);
