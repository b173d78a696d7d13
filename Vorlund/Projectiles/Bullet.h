#pragma once
// The hit-scan shot of the whole game. A shooter makes one at its muzzle, starts it with EBulletInit, aims
// it, launches it (once, or once per pellet of a volley) and destroys it, all within one call: a bullet
// never lives through a tick. A launch casts one ray through what lets bullets through, damages everything
// it meets on the way and marks where it stopped.
#include <Vorlund/Common/Global.h>

class VL_API EBulletInit : public TEntityEvent<EBulletInit, EVENTCODE(502, 0)> {
public:
  CEntityPointer penOwner;
  FLOAT fDamage = 0.0f;
};

class VL_API CBullet : public CEntity {
  VL_ENTITY_CLASS(CBullet, CEntity, 502)

  static constexpr SLONG CLASS_BASIC_EFFECT = 0x1F601;
  // The most casts one launch makes, passages through what lets bullets through included.
  static constexpr INDEX MAX_CASTS = 10;

  // ---- properties, in table order (the saved state)
  CEntityPointer m_penOwner;  // the ray's origin, the inflictor, whose damage multiplier applies
  FLOAT m_fDamage;
  FLOAT3D m_vTarget;          // where the next launch casts to
  FLOAT3D m_vTargetBase;      // the aim before any spread; spreads always start from it
  FLOAT3D m_vHitPoint;        // where the ray last met something; kept when a launch meets nothing
  INDEX m_iSpareIndex;
  INDEX m_dmtDamageType;      // DamageType
  FLOAT m_fBulletWidth;       // the ray's radius

  // Whether the last launch met anything: the hit point of an earlier launch, or a hit at the origin, does
  // not tell. The bullet lives within its shooter's call, so nothing saves this.
  BOOL m_bLaunchHit = FALSE;

  // Aims along the bullet's heading, or along the line to an entity's aiming point, for the whole range.
  void CalcTarget(FLOAT fRange);
  void CalcTarget(CEntity *pen, FLOAT fRange);
  // Spreads the aim: within a ball of the radius, or by a fixed offset in the bullet's own right and up
  // axes with a square jitter around it.
  void CalcJitterTarget(FLOAT fR);
  void CalcJitterTargetFixed(FLOAT fX, FLOAT fY, FLOAT fJitter);
  // Casts, damages and marks the hits (their sounds with bSound); bTrail draws a tracer. bHitFX changes
  // nothing: every shooter passes TRUE.
  void LaunchBullet(BOOL bSound, BOOL bTrail, BOOL bHitFX);
  void DestroyBullet();
  void SetDamage(FLOAT fDamage);
  void SpawnTrail();

  VL_MAIN();
};

// The bullet class's precache hook: the effects a bullet may spawn.
VL_API void CBullet_Precache(CDLLEntityClass *pdec, INDEX iUser);
