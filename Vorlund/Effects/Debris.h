#pragma once
// One flying piece of a body blown apart: a gib, a stone, a plank, a shard, a piece of a robot. Its
// spawners (Common/SpawnHelpers.h) create it, initialise it with ESpawnDebris (Common/SpawnEvents.h) and
// launch it; it bounces under the engine's physics, trails while it moves, leaves up to six stains,
// releases what hangs below its template at its first wall touch, and after 3 to 5 s fades over 5 s and
// goes.
#include <Vorlund/Common/SpawnEvents.h>

// What a body type changes of a piece: whether it floats, how it bounces and whether a wall blows it up.
struct DebrisBody {
  EntityInfoBodyType db_eibt;
  FLOAT db_fDensity = 5000.0f;     // sinks; water is 1000
  FLOAT db_fBounceParallel = 0.5f;
  FLOAT db_fBounceNormal = 0.15f;
  BOOL db_bBlowsUp = FALSE;        // at its first wall touch, as a small bomb
};
// The row of a body type; the common one for a type without its own.
VL_API const DebrisBody &FindDebrisBody(INDEX iBodyType);

class VL_API CDebris : public CMovableModelEntity {
  VL_ENTITY_CLASS(CDebris, CMovableModelEntity, 602)
  static constexpr SLONG CLASS_BASIC_EFFECT = (602 << 8) + 0x01;

  DebrisParticlesType m_dptParticles;
  INDEX m_iBodyType;
  BOOL m_bFade;
  FLOAT m_fFadeStartTime;
  FLOAT m_fFadeTime;
  FLOAT3D m_fLastStainHitPoint;
  BasicEffectType m_betStain;
  INDEX m_ctLeftStains;
  FLOAT m_tmStarted;
  FLOAT m_fStretch;  // kept in saves, never read
  ANGLE3D m_aShadingDirection;
  BOOL m_bCustomShading;
  COLOR m_colCustomAmbient;
  COLOR m_colCustomDiffuse;
  BOOL m_bImmaterialASAP;
  FLOAT m_fDustStretch;
  BOOL m_bTouchedGround;  // has touched a wall
  CEntityPointer m_penFallFXPapa;  // the template it was cut from

  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void RenderParticles() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  void *GetEntityInfo() override;

  // ---- at a wall
  void TouchWall();
  void ReleaseTemplateChildren();
  void SpawnDust();
  void PlaceDebrisStain();
  void ExplodeRobotDebris();
  // A basic effect of the class component, started with the event.
  void SpawnEffect(const CPlacement3D &pl, const ESpawnEffect &ese);

  VL_MAIN();
  VL_STATE(Fly, 0x01);       // 3 to 5 s: touching, staining, trailing
  VL_STATE(Fade, 0x02);
  VL_STATE(WaitFade, 0x03);  // 5 s, answering nothing but the timer
  VL_STATE(FadeOver, 0x04);
};
