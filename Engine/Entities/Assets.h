#pragma once
// Objects bound to hidden properties (models, animations, sounds, skeletal models). They hold what a
// save keeps of them; simulation of models, animations and sounds builds on these.
#include <Engine/Base/FileName.h>
#include <Engine/Base/Stream.h>
#include <Engine/Math/Math.h>

class CEntity;

// Texture data and model data come from the asset registry; these are their handles.
class CTextureData;
class CModelData;
class CAnimData;

class ENGINE_API CTextureObject {
public:
  CTFileName to_fnmTexture;
  CTextureData *to_ptdData = nullptr;
  // Loads the texture's data; throws when the file is missing.
  void SetData_t(const CTFileName &fnmTexture);
  void SetData(CTextureData *ptd);
  CTextureData *GetData() const { return to_ptdData; }
  INDEX GetWidth() const;
  INDEX GetHeight() const;
};

class ENGINE_API CAnimObject {
public:
  CTFileName ao_fnmAnimData;
  INDEX ao_iCurrentAnim = 0;
  INDEX ao_iLastAnim = 0;
  ULONG ao_ulFlags = 0;
  TIME ao_tmAnimStart = 0;
  CAnimData *ao_padData = nullptr;

  void SetData_t(const CTFileName &fnmAnim);
  void SetData(CAnimData *pad);
  void PlayAnim(INDEX iNew, ULONG ulFlags);
  FLOAT GetAnimLength(INDEX iAnim) const;
  FLOAT GetCurrentAnimLength() const;

  void Read_t(CTStream &strm);
  void Write_t(CTStream &strm) const;
};

class ENGINE_API CModelObject {
public:
  CTFileName mo_fnmModel;
  CTFileName mo_fnmTexture;
  CTFileName mo_fnmReflection;
  CTFileName mo_fnmSpecular;
  CTFileName mo_fnmBump;
  CAnimObject mo_aoAnim;
  FLOAT3D mo_Stretch = FLOAT3D(1, 1, 1);
  COLOR mo_colBlendColor = 0xFFFFFFFF;

  void Read_t(CTStream &strm);
  void Write_t(CTStream &strm) const;
};

class ENGINE_API CSoundObject {
public:
  CEntity *so_penEntity = nullptr;  // owner; not counted, the owner outlives its sounds
  CTFileName so_fnmSound;
  ULONG so_ulFlags = 0;
  FLOAT so_fFalloff = 0, so_fHotSpot = 0, so_fVolume = 1, so_fPitch = 1;

  void Read_t(CTStream &strm);
  void Write_t(CTStream &strm) const;
};

class ENGINE_API CModelInstance {
public:
  CTFileName mi_fnmSource;
  FLOAT3D mi_vStretch = FLOAT3D(1, 1, 1);
  COLOR mi_colModelColor = 0xFFFFFFFF;

  void Read_t(CTStream &strm);
  void Write_t(CTStream &strm) const;
};
