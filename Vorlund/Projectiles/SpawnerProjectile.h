#pragma once
// The summoner's invisible lob: drawn as an afterburner trail, it turns into a live copy of its template
// enemy where it first touches something, with a burst at the spot.
#include <Vorlund/Common/Global.h>

// Its code is the twister's too: the two share class ID 507.
class VL_API ESpawnerProjectile : public TEntityEvent<ESpawnerProjectile, EVENTCODE(507, 0)> {
public:
  CEntityPointer penOwner;
  CEntityPointer penTemplate;
};

class VL_API CSpawnerProjectile : public CMovableModelEntity {
  VL_ENTITY_CLASS(CSpawnerProjectile, CMovableModelEntity, 507)
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x1FB01;
  static constexpr SLONG MODEL_INVISIBLE = 0x1FB0A;

  CEntityPointer m_penOwner;
  CEntityPointer m_penTemplate;
  FLOAT m_fEyeHeightShare;
  FLOAT m_fLaunchRandom;
  BOOL m_bLanded;
  FLOAT m_fSpareDelay;
  FLOAT m_tmLanding;
  FLOAT m_tmLaunch;  // the trail's time origin

  void RenderParticles() override;
  void SpawnTemplateCopy();
  void SpawnLandingEffects();

  VL_MAIN();
  VL_STATE(WaitForLanding, 1);
  VL_STATE(Landing, 2);
  VL_STATE(WaitAfterLanding, 3);
  VL_STATE(Finish, 4);
};
