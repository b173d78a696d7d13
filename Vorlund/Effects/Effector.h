#pragma once
// A short-lived, timed set-piece effect: the collapse of an obelisk or pylon, a boss's hit on the ground,
// lightning rays, growing flares, a falling power ring, lightnings over a portal, models fading. Code makes
// it on demand from its class file and starts it with ESpawnEffector; it sets itself up by its type (a
// row each, below), lives its life (some types first wait for a trigger) and goes. Its drawing is in
// EffectorRendering.cpp.
#include <Vorlund/Common/Global.h>

enum EffectorEffectType : INDEX {
  ET_NONE = 0,
  ET_DESTROY_OBELISK = 1,
  ET_DESTROY_PYLON = 2,
  ET_HIT_GROUND = 3,
  ET_LIGHTNING = 4,
  ET_SIZING_BIG_BLUE_FLARE = 5,
  ET_SIZING_RING_FLARE = 6,
  ET_MOVING_RING = 7,
  ET_PORTAL_LIGHTNING = 8,
  ET_MORPH_MODELS = 9,
  ET_DISAPPEAR_MODEL = 10,
  ET_APPEAR_MODEL = 11,
  ET_DISAPPEAR_MODEL_NOW = 12,
  ET_APPEAR_MODEL_NOW = 13,
};
VL_DECLARE_ENUM(EffectorEffectType);

// Which effect, its two points, how long it runs, and what the model effects work on.
class VL_API ESpawnEffector : public TEntityEvent<ESpawnEffector, EVENTCODE(608, 0)> {
public:
  EffectorEffectType eetType = ET_NONE;
  FLOAT3D vDamageDir = FLOAT3D(0, 1, 0);    // the pylon's
  FLOAT3D vDestination = FLOAT3D(0, 1, 0);  // where the rays go; the ring stops at its height
  FLOAT tmLifeTime = 0.0f;
  FLOAT fSize = 0.0f;
  INDEX ctCount = 0;
  CEntityPointer penModel;
  CEntityPointer penModel2;
};

// When the effect's clock starts: at the spawn, again at the set-up, or at a trigger it waits for.
enum EffectorStart : INDEX { EFS_AT_SPAWN, EFS_AT_SET_UP, EFS_AT_TRIGGER };
// What the particle hook draws.
enum EffectorDraw : INDEX { EFD_NONE, EFD_OBELISK, EFD_PYLON, EFD_HIT_GROUND, EFD_RAYS, EFD_PORTAL };
// What the mip hook does to the models it works on.
enum EffectorModelFade : INDEX { EFM_NONE, EFM_OUT, EFM_IN, EFM_MORPH };

struct EffectorSetup {
  EffectorEffectType efs_eetType;
  EffectorStart efs_esStart = EFS_AT_SPAWN;
  EffectorDraw efs_edDraw = EFD_NONE;
  EffectorModelFade efs_emfFade = EFM_NONE;
  // The falling ring: its model and texture, its stretch, the speed it falls at.
  BOOL efs_bRing = FALSE;
  SLONG efs_idModel = 0;
  SLONG efs_idTexture = 0;
  FLOAT3D efs_vStretch = FLOAT3D(1, 1, 1);
  FLOAT efs_fFallSpeed = 0;
  // A lens flare only: its animation, its type, its radii (times the size where the row says so).
  BOOL efs_bLight = FALSE;
  INDEX efs_iLightAnimation = -1;
  CLensFlareType *efs_plftFlare = nullptr;
  FLOAT efs_fHotSpot = 0;
  FLOAT efs_fFallOff = 0;
  BOOL efs_bRadiiBySize = FALSE;
};

// The row of a type; none for the numbers that are no type.
VL_API const EffectorSetup *FindEffectorSetup(EffectorEffectType eet);
// Every row, for the tests' tables.
VL_API const EffectorSetup *EffectorSetups(INDEX &ct);
// The precache hook: what the row of the type the user value names shows.
VL_API void CEffector_Precache(CDLLEntityClass *pdec, INDEX iUser);

class VL_API CEffector : public CMovableModelEntity {
  VL_ENTITY_CLASS(CEffector, CMovableModelEntity, 608)
  enum : SLONG {
    MODEL_MARKER = (608 << 8) + 0x01,
    TEXTURE_MARKER = (608 << 8) + 0x02,
    MODEL_POWER_RING = (608 << 8) + 0x03,
    TEXTURE_POWER_RING = (608 << 8) + 0x04,
  };

  EffectorEffectType m_eetType;
  FLOAT m_tmStarted;        // -1 while a trigger is awaited
  FLOAT3D m_vDamageDir;
  FLOAT3D m_vFXDestination;
  FLOAT m_tmLifeTime;
  FLOAT m_fSize;
  INDEX m_ctCount;
  BOOL m_bLightSource;
  CAnimObject m_aoLightAnimation;
  INDEX m_iLightAnimation;  // negative: none
  BOOL m_bAlive;            // cleared to end the ring
  CEntityPointer m_penModel;
  CEntityPointer m_penModel2;
  BOOL m_bWaitTrigger;

  // Built from the properties whenever needed, never saved.
  CLightSource m_lsLightSource;

  void Read_t(CTStream *istr) override;
  CLightSource *GetLightSource() override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void AdjustMipFactor(FLOAT &fMipFactor) override;
  void RenderParticles() override;

  // The row of its type; the empty row for a number that is no type.
  const EffectorSetup &Setup() const;
  void SetupFromRow(const EffectorSetup &efs);
  // The flare, its animation started unless a load brought it back as it stood.
  void SetupLightSource(BOOL bStartAnimation);
  // The time since the start and the fade over the life (fade-in and fade-out fractions of it).
  FLOAT Age() const;
  FLOAT LifeFade(FLOAT fIn, FLOAT fOut) const;
  void RenderPortalLightnings();

  VL_MAIN();
  VL_STATE(WaitBeforeSetUp, 0x01);
  VL_STATE(SetUp, 0x02);
  VL_STATE(Living, 0x03);
  VL_STATE(RingHeightTest, 0x04);
  VL_STATE(LoopTest, 0x05);
  VL_STATE(End, 0x06);
};
