#pragma once
// The player's screen-clearing bomb: a blast sound, a white glare and two view shakes through the world
// settings controller, and twice, a quarter second apart, every enemy but a boss within 250 units
// killed outright. It is gone some 3.5 s after the blast.
#include <Vorlund/Common/Global.h>

class VL_API EValkorBomb : public TEntityEvent<EValkorBomb, EVENTCODE(354, 0)> {
public:
  CEntityPointer penOwner;
};

class VL_API CValkorBomb : public CRationalEntity {
  VL_ENTITY_CLASS(CValkorBomb, CRationalEntity, 354)
  static constexpr SLONG SOUND_BLOW = 0x16264;

  CEntityPointer m_penOwner;
  CSoundObject m_soBlow;

  void StartShaking(FLOAT tmStart, FLOAT fScale, FLOAT fFade, BOOL bFadeIn);
  void StartGlaring(FLOAT tmDelay, FLOAT tmDuration, FLOAT fRise, FLOAT fFall);
  void DamageEnemiesInRange();

  VL_MAIN();
  VL_STATE(WaitBeforeFirstBlow, 1);
  VL_STATE(FirstBlow, 2);
  VL_STATE(WaitBeforeSecondBlow, 3);
  VL_STATE(SecondBlow, 4);
  VL_STATE(WaitBeforeEnd, 5);
  VL_STATE(WaitOver, 6);
  VL_STATE(Finish, 7);
};
