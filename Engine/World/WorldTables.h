#pragma once
// The six tables of a world that brush polygons and sectors refer to by index. The engine owns them
// with its defaults; the game fills them when the world is set up.
#include <Engine/Base/CTString.h>
#include <vector>

struct ENGINE_API CTextureTransformation {
  CTString tt_strName;
  FLOAT tt_afMapping[6] = {1, 0, 0, 1, 0, 0};  // the fifth is the U offset, the sixth the V offset
};

struct ENGINE_API CTextureBlending {
  CTString tb_strName;
  ULONG tb_ulBlendingType = 0;  // bits 4-5: 0x00 opaque, 0x10 alpha blend, 0x20 additive, 0x30 shade
  COLOR tb_colMultiply = 0xFFFFFFFF;
};

struct ENGINE_API CIlluminationType {
  CTString it_strName;
};

struct ENGINE_API CSurfaceType {
  FLOAT st_fFriction = 1.0f;
  FLOAT st_fStairsHeight = 1.0f;      // the highest step a walker climbs
  FLOAT st_fJumpSlopeCos = 0.707f;    // cosine of the steepest slope a jump starts from
  FLOAT st_fClimbSlopeCos = 0.707f;   // cosine of the steepest slope climbed without sliding
  INDEX st_iWalkDamageType = 0;
  FLOAT st_fWalkDamageAmount = 0.0f;
  FLOAT st_tmWalkDamageDelay = 0.0f;
  FLOAT st_tmWalkDamageFrequency = 0.0f;
  ULONG st_ulFlags = 0;               // 1 sliding, 2 no impact
  CTString st_strName;
};

struct ENGINE_API CContentType {
  CTString ct_strName;
  ULONG ct_ulFlags = 0;
  FLOAT ct_fDensity = 0.0f;           // water is 1000
  FLOAT ct_fFluidFriction = 0.0f;
  FLOAT ct_fControlMultiplier = 1.0f;
  FLOAT ct_fSpeedMultiplier = 1.0f;
  INDEX ct_iSwimDamageType = 0;
  FLOAT ct_fSwimDamageAmount = 0.0f;
  FLOAT ct_tmSwimDamageDelay = 0.0f;
  FLOAT ct_tmSwimDamageFrequency = 0.0f;
  FLOAT ct_fDrowningDamageAmount = 0.0f;
  FLOAT ct_tmDrowningDamageFrequency = 0.0f;
  FLOAT ct_fKillImmersion = 0.0f;
  INDEX ct_iKillDamageType = 0;
};

struct ENGINE_API CEnvironmentType {
  CTString et_strName;
  INDEX et_iType = 0;
  FLOAT et_fSize = 0.0f;
};

struct ENGINE_API CWorldTables {
  static constexpr INDEX Rows = 256;
  std::vector<CTextureTransformation> wt_attTransformations = std::vector<CTextureTransformation>(Rows);
  std::vector<CTextureBlending> wt_atbBlendings = std::vector<CTextureBlending>(Rows);
  std::vector<CIlluminationType> wt_aitIlluminations = std::vector<CIlluminationType>(Rows);
  std::vector<CSurfaceType> wt_astSurfaces = std::vector<CSurfaceType>(Rows);
  std::vector<CContentType> wt_actContents = std::vector<CContentType>(Rows);
  std::vector<CEnvironmentType> wt_aetEnvironments = std::vector<CEnvironmentType>(Rows);
};
