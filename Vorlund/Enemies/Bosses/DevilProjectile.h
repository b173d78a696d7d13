#pragma once
// The final boss's homing flare: a glowing model that flies at a fixed speed toward its target, turning
// after it, and deals a light blow in its launcher's name to the first thing it passes through (its
// launcher only after its first second or its first touch, a twister never). It lasts at most 15 s and
// goes without an effect. Only EDevilProjectile gives it a launcher and a target; a flare without a
// target, or whose target is gone, flies straight on.
#include <Vorlund/Common/Global.h>

class VL_API EDevilProjectile : public TEntityEvent<EDevilProjectile, EVENTCODE(511, 0)> {
public:
  CEntityPointer penLauncher;
  CEntityPointer penTarget;
};

class VL_API CDevilProjectile : public CMovableModelEntity {
  VL_ENTITY_CLASS(CDevilProjectile, CMovableModelEntity, 511)
  // Declared by the class, used by none of its code.
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x1ff01;
  static constexpr SLONG CLASS_LIGHT = 0x1ff02;
  static constexpr SLONG MODEL_FLARE = 0x1ff0a;
  static constexpr SLONG TEXTURE_FLARE = 0x1ff0b;

  CEntityPointer m_penLauncher;  // credited with the damage
  CEntityPointer m_penTarget;
  FLOAT m_tmIgnoreLauncher;      // passes through the launcher count only after this
  FLOAT m_tmStart;
  FLOAT3D m_vDesiredDirection;   // unit, toward the aim point
  BOOL m_bFly;
  CSoundObject m_soEffect;       // never played

  // Built when it starts and after loading; not saved.
  CLightSource m_lsLightSource;

  void Read_t(CTStream *istr) override;
  CLightSource *GetLightSource() override;

  void SetupLightSource();
  // The target, while there is one that is not gone.
  CEntity *Target() const;
  // 2 m up the target's own up axis.
  FLOAT3D AimPoint(CEntity *penTarget) const;
  void CalculateDesiredDirection(CEntity *penTarget);
  void RotateTowardTarget();
  void MoveTowardTarget(CEntity *penTarget);
  // The course of one cycle: after the target, or straight on without one.
  void FlyTowardTarget();
  void HitEntity(CEntity *pen);
  // What a pass stops at: anything but a twister, and the launcher only once it is free to.
  BOOL Hits(CEntity *penOther) const;

  VL_MAIN();
  VL_STATE(CallFlight, 0x06);  // calls the flight and waits for its EEnd
  VL_STATE(Vanish, 0x07);
  VL_STATE(HomeOnTarget, 0x01);
  VL_STATE(NextCycle, 0x04);   // the loop's test: in flight and within 15 s, the course, then a cycle
  VL_STATE(Cycle, 0x02);       // 0.1 s of touches and passes
  VL_STATE(CycleOver, 0x03);
  VL_STATE(FlightOver, 0x05);
};
