#pragma once
// A placed model that spits projectiles: while the environment is on, one of a chosen kind at a time into
// a random direction of a cone around its forward axis, at a random speed and a fixed rhythm; on every
// trigger one aimed at the causer, straight or on an arc that leads a moving target. Its looks and damage
// are the model holder's; its Main replaces the holder's, whose events it then takes without effect.
#include <Vorlund/Movers/ModelHolder2.h>
#include <Vorlund/Projectiles/Projectile.h>

class VL_API CEruptor : public CModelHolder2 {
  VL_ENTITY_CLASS(CEruptor, CModelHolder2, 213)
  static constexpr SLONG CLASS_PROJECTILE = (213 << 8) + 1;

  FLOAT m_fErStretchAll;
  FLOAT m_fErStretchX;
  FLOAT m_fErStretchY;
  FLOAT m_fErStretchZ;
  BOOL m_bErStretchRandom;
  FLOAT m_fErStretchHeight;  // fractions of the random stretch per axis
  FLOAT m_fErStretchWidth;
  FLOAT m_fErStretchDepth;
  FLOAT m_fAngle;            // the cone's half angle, degrees
  FLOAT m_fSpeedMax;
  FLOAT m_fSpeedMin;
  FLOAT m_tmSpawn;
  FLOAT m_tmRandomWait;      // a fixed pause after each projectile, for all its name
  ProjectileType m_ptType;
  BOOL m_bShootInArc;
  FLOAT m_fProjectileStretch;

  // One projectile from the placement at the speed; the cone's, and the aimed one (false when the target
  // cannot be shot at).
  void Launch(const CPlacement3D &pl, FLOAT fSpeed);
  void SpawnInCone();
  BOOL ShootAtTarget(CEntity *penTarget);
  // The heading and speed that put a shot from the source at the eruptor's pitch onto the moving target;
  // false where no arc reaches it.
  static BOOL SolveArc(const FLOAT3D &vSource, const CMovableEntity &enTarget, ANGLE aPitch, ANGLE &aHeading,
                       FLOAT &fSpeed);

  void Precache() override;
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(MainWait, 15);     // takes every event: triggers shoot
  VL_STATE(Inactive, 3);      // a procedure, called from the main wait
  VL_STATE(InactiveWait, 4);
  VL_STATE(Active, 0);        // a procedure, jumped to from the inactive one
  VL_STATE(ActiveWait, 1);
  VL_STATE(SpawnLoop, 6);     // a procedure, called from the active wait
  VL_STATE(SpawnWait, 7);
  VL_STATE(Spawn, 8);
  VL_STATE(RandomWait, 9);
};
