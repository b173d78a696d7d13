#pragma once
// The cannon ball: fired at a power, it flies, rolls and bounces under the engine's physics. It rolls on
// through the living things whose health its impact exceeds and explodes on anything else it passes
// through, on another ball, on a destructible brush, when it stops, when told to or when its time is up:
// an iron ball in four blasts at once, a nuke ball in thirteen over two seconds.
#include <Vorlund/Common/Global.h>

enum CannonBallType : INDEX {
  CBT_IRON = 0,
  CBT_NUKE = 1,
};
VL_DECLARE_ENUM(CannonBallType);

class VL_API ELaunchCannonBall : public TEntityEvent<ELaunchCannonBall, EVENTCODE(506, 0)> {
public:
  CEntityPointer penLauncher;
  CannonBallType cbtType = CBT_IRON;
  FLOAT fLaunchPower = 0.0f;
  FLOAT fSize = 0.0f;
};
// Makes a bouncing ball explode; the ball sends it to itself when it stops or its time is up.
class VL_API EForceExplode : public TEntityEvent<EForceExplode, EVENTCODE(506, 1)> {};

class ESpawnEffect;

class VL_API CCannonBall : public CMovableModelEntity {
  VL_ENTITY_CLASS(CCannonBall, CMovableModelEntity, 506)

  // Components, by number n of the table: ID (506 << 8) + n.
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x1FA01;
  static constexpr SLONG CLASS_LIGHT = 0x1FA02;
  static constexpr SLONG MODEL_BALL = 0x1FA0A;
  static constexpr SLONG TEXTURE_NUKE_BALL = 0x1FA0B;
  static constexpr SLONG SOUND_BALL_BOUNCE = 0x1FA0C;
  static constexpr SLONG TEXTURE_IRON_BALL = 0x1FA0D;
  static constexpr SLONG TEXTURE_BALL_REFLECTION = 0x1FAC8;
  static constexpr SLONG TEXTURE_BALL_SPECULAR = 0x1FAD3;

  // ---- properties, in table order (the saved state)
  CEntityPointer m_penLauncher;  // the inflictor of all its damage
  FLOAT m_fLaunchPower;          // speed along its heading at the launch
  FLOAT m_fBallSize;             // the model's stretch
  FLOAT m_tmLauncherIgnoreTime;  // passing through the launcher counts only after this time
  FLOAT m_tmLaunchTime;          // the launch, for the timed rules
  INDEX m_iBounceChannel;        // the bounce sound object that plays next
  BOOL m_bBounceFinished;        // the bounce phase is over; nothing reads it
  CSoundObject m_soBounce0;
  CSoundObject m_soBounce1;
  CSoundObject m_soBounce2;
  CSoundObject m_soBounce3;
  CSoundObject m_soBounce4;
  CannonBallType m_cbtBallType;
  FLOAT m_fVisibilityDelay;      // drawn see-through until the launch plus this
  FLOAT m_fBoxChangeDelay;       // after the launch plus this it asks for its rolling box; 0 once asked
  FLOAT m_tmExplosionTime;       // the ball explodes when the game time reaches it

  // ---- engine operations
  void Read_t(CTStream *istr) override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void RenderParticles() override;
  void PreMoving() override;
  void PostMoving() override;

  // ---- the ball's own operations
  // Model, textures, physics and the launch velocity. The engine's start of an entity keeps its name.
  using CEntity::Initialize;
  void Initialize();
  // The impact of the ball's speed: full at 140 units per second and above.
  FLOAT CalculateDamageToInflict();
  // Damages what it passes through: TRUE when it explodes on it.
  BOOL BallTouchExplode(CEntityPointer penHit);
  // One blast at an offset: its effects and range damage.
  void Explosion(FLOAT3D vOffset, const FLOAT3D &vStretchExplosion, const FLOAT3D &vStretchShockwave, BOOL bHasExplosion,
                 BOOL bHasShockWave, BOOL bHasStain, BOOL bHasLight);
  void RangeDamage();
  void SpawnEffect(const CPlacement3D &plEffect, const ESpawnEffect &eSpawn);
  void BounceSound(FLOAT fSpeed);

  // ---- the state machine, in the order its states run
  VL_MAIN();
  VL_STATE(WaitForLaunch, 0x05);      // its own EReturn: the launch ray comes once it stands in the world
  VL_STATE(CallBounce, 0x06);
  VL_STATE(Bounce, 0x02);
  VL_STATE(BounceUntilDone, 0x03);
  VL_STATE(BounceDone, 0x04);
  VL_STATE(Explode, 0x07);
  VL_STATE(NukeBlast, 0x08);          // the nuke's thirteen, each followed by its wait
  VL_STATE(WaitNextBlast, 0x09);
  VL_STATE(Exploded, 0x0a);
};

// The cannon ball class's precache hook: its effects, model, textures and sound.
VL_API void CCannonBall_Precache(CDLLEntityClass *pdec, INDEX iUser);
