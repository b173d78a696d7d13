#pragma once
// A box of the level in which growth, rain or snow is drawn around whoever looks. It draws nothing
// itself: the viewer-local pass walks the chain of holders from the world settings controller and asks
// each for its kind, box, height map and intensity. Rain and snow fade in after EStart and out after
// EStop, each over its own duration; growth is never switched.
#include <Vorlund/Common/Global.h>
#include <list>
#include <vector>

enum EnvironmentParticlesHolderType : INDEX {
  EPTH_NONE = 0,
  EPTH_GROWTH = 1,
  EPTH_RAIN = 2,
  EPTH_SNOW = 3,
};
VL_DECLARE_ENUM(EnvironmentParticlesHolderType);

// One planted growth sprite of a draw port's cache.
struct GrowthParticle {
  FLOAT3D gp_vPosition = FLOAT3D(0, 0, 0);
  FLOAT gp_fDepth = 0;  // written each frame
  FLOAT gp_fSize = 0;   // half the sprite's height and width
  INDEX gp_iColumn = 0;
  INDEX gp_iRow = 0;
  UBYTE gp_ubBrightness = 0;  // 0: no particle
  UBYTE gp_ubAlpha = 0;       // written each frame
};

// The growth one draw port planted around its viewer: the growth renderer fills it, the viewer-local pass
// frees it once the holder is out of that port's reach. Never saved.
struct GrowthCache {
  INDEX gc_iDrawPortID = 0;
  FLOAT3D gc_vGridPosition = FLOAT3D(0, 0, 0);
  FLOAT gc_fDensityStep = 0;
  std::vector<GrowthParticle> gc_agpParticles;
};

class VL_API CEnvironmentParticlesHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CEnvironmentParticlesHolder, CRationalEntity, 237)
  enum : SLONG {
    MODEL_HOLDER = (237 << 8) + 0x01,
    TEXTURE_HOLDER = (237 << 8) + 0x02,
  };
  // The height map stays resident with its texels readable: the static readable word and the engine's
  // keep-resident bit.
  static constexpr ULONG HEIGHT_MAP_FORCE = TXF_STATICREADABLE | 0x800;

  CTString m_strName;
  CTString m_strDescription;
  CTFileName m_fnHeightMap;
  FLOATaabbox3D m_boxHeightMap;  // relative to the holder's position
  EnvironmentParticlesHolderType m_eptType;
  CEntityPointer m_penNextHolder;
  FLOAT m_tmRainStart;
  FLOAT m_tmRainEnd;
  FLOAT m_tmSnowStart;
  FLOAT m_tmSnowEnd;
  CModelObject m_moHeightMapHolder;  // its texture holds the loaded height map
  CModelObject m_moParticleTextureHolder;  // its texture holds the loaded particle texture
  CTFileName m_fnTexture;
  FLOAT m_fGrowthRenderingStep;
  FLOAT m_fGrowthRenderingRadius;
  FLOAT m_fGrowthRenderingRadiusFade;
  BOOL m_bGrowthHighresMap;
  INDEX m_iGrowthMapX;
  INDEX m_iGrowthMapY;
  FLOAT m_fGrowthMinSize;
  FLOAT m_fGrowthMaxSize;
  FLOAT m_fParticlesSinkFactor;
  FLOAT m_fRainAppearLen;
  FLOAT m_fSnowAppearLen;

  std::list<GrowthCache> m_lhCache;  // one per draw port; the holder itself never touches it

  void Precache() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override { return m_strDescription; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;

  // The intensities now (at the interpolated tick), 0 to 1.
  FLOAT GetRainFactor();
  FLOAT GetSnowFactor();
  // The loaded height map (kept resident), or none; the box in world coordinates.
  void GetHeightMapData(CTextureData *&ptdHeightMap, FLOATaabbox3D &boxHeightMap);

  VL_MAIN();
  VL_STATE(WaitForSwitch, 0x01);  // takes EStart and EStop for ever
};
