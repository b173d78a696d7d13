#pragma once
// A level's meteor shower: while the environment is on, every tick it rolls against its density and may
// launch one meteor from far away along its shooting direction, so that it lands on a random point of a
// ring around the shower. The projectile does the flying, hitting and exploding; the shower only chooses
// where it comes from, and keeps nothing of it.
#include <Vorlund/Common/Global.h>

class VL_API CMeteorShower : public CRationalEntity {
  VL_ENTITY_CLASS(CMeteorShower, CRationalEntity, 615)
  enum : SLONG {
    MODEL_MARKER = (615 << 8) + 0x01,
    TEXTURE_MARKER = (615 << 8) + 0x02,
    CLASS_PROJECTILE = (615 << 8) + 0x05,
  };

  CTString m_strName;
  ANGLE3D m_aShootDir;   // the way every meteor flies, and how it is turned
  INDEX m_iDensity;      // a meteor on a tick whose roll of 0 to 99 is at most this
  FLOAT m_fStretchMin;
  FLOAT m_fStretchMax;
  FLOAT m_fSafeArea;     // the ring's inner radius
  FLOAT m_fArea;         // its outer radius
  FLOAT m_fSpeed;
  FLOAT m_fLaunchDistance;  // from the point it lands on back to where it starts

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  void Precache() override;

  // One roll of the density and, when it comes up, one meteor onto the ring.
  void PickMeteorLaunch();
  void LaunchMeteor(const CPlacement3D &plLaunch);

  VL_MAIN();
  VL_STATE(WaitSetUp, 1);
  VL_STATE(Idle, 2);    // for EEnvironmentStart
  VL_STATE(Active, 3);  // a tick of the shower; EEnvironmentStop goes idle
};
