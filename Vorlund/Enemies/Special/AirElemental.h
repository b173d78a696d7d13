#pragma once
// The air elemental: a boss made of wind. Placed hidden, a trigger makes it appear; from then on it stands
// where it was placed, turns to its enemy and attacks with volleys of wind blasts and salvos of twisters.
// As its health falls past 80, 60 and 40 % it grows in three steps, and ten targets are triggered as its
// health passes 90 % down to 5 %, so that a level can script the fight around it. It is seen as a whirl
// of puffs on its body's vertices.
// One class in three files: its data (AirElemental.cpp), its damage and growth (AirElementalGrowth.cpp),
// its appearance, attacks and death (AirElementalAttacks.cpp).
#include <Vorlund/Enemies/Roster/RosterShape.h>
#include <Vorlund/Particles/Emiter.h>

// Sent only to itself as its health passes a growth row: the elemental grows a step. Its code is the
// summoner's too, so only an EElementalGrow itself is read as one.
class VL_API EElementalGrow : public TEntityEvent<EElementalGrow, EVENTCODE(347, 0)> {};

class VL_API CAirElemental : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CAirElemental, vl::roster::Shape<CEnemyBase>, 347)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x15B00;
  static constexpr SLONG CLASS_TWISTER = 0x15B01;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x15B02;
  static constexpr SLONG CLASS_PROJECTILE = 0x15B03;
  static constexpr SLONG MODEL_ELEMENTAL = 0x15B0A;
  static constexpr SLONG MODEL_BODY = 0x15B0B;
  static constexpr SLONG TEXTURE_BODY = 0x15B0C;
  static constexpr SLONG TEXTURE_DETAIL = 0x15B0D;
  static constexpr SLONG SOUND_BLASTFIRE = 0x15BC8;
  static constexpr SLONG SOUND_FIRE = 0x15BC9;
  static constexpr SLONG SOUND_ANGER = 0x15BCA;
  static constexpr SLONG SOUND_DEATH = 0x15BCB;
  static constexpr SLONG SOUND_EXPLOSION = 0x15BCC;

  // Animations of the body (attachment 0) and of the entity's model.
  static constexpr INDEX BODY_ANIM_APPEAR = 1;
  static constexpr INDEX BODY_ANIM_STAND = 2;
  static constexpr INDEX BODY_ANIM_BLAST = 3;
  static constexpr INDEX BODY_ANIM_TWISTER = 4;
  static constexpr INDEX BODY_ANIM_DEATH = 5;
  static constexpr INDEX ANIM_IDLE = 0;
  static constexpr INDEX ANIM_GROWN = 1;
  static constexpr INDEX ATTACH_BODY = 0;

  // ---- properties
  BOOL m_bFloating;
  FLOAT m_fBodyRestHeight;
  BOOL m_bInvulnerable;
  CEntityPointer m_apenHealthTriggers[10];  // 90 % to 5 %, in the order of the trigger fractions
  FLOAT m_fBodyStretch;
  FLOAT m_fStartStretch;
  FLOAT m_fFinalStretch;
  FLOAT m_fTargetStretch;
  BOOL m_bGrowing;
  INDEX m_iGrowthStep;
  FLOAT m_fStretchLast;
  FLOAT m_fStretchNow;
  FLOAT m_fGrowSpeed;
  FLOAT m_tmNextWindFire;
  FLOAT m_fWindFireTimeMin;
  FLOAT m_fWindFireTimeMax;
  INDEX m_iWindBlastCount;
  BOOL m_bExploding;
  FLOAT m_tmDeath;
  FLOAT m_fExplosionWait;
  FLOAT3D m_vWindFireOffsetFirst;
  FLOAT3D m_vWindFireOffsetLast;
  FLOAT m_fSpareValue;
  CEntityPointer m_penKiller;
  BOOL m_bParticlesOn;
  CSoundObject m_soVoice;
  CSoundObject m_soExplosion;
  COLOR m_colParticles;

  CEmiter m_emEmiter;  // no property: saved in its own chunk after the entity's

  // ---- its records and the operations it overrides (AirElemental.cpp)
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Read_t(CTStream *istr) override;
  void Write_t(CTStream *ostr) override;
  void Precache() override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void *GetEntityInfo() override;
  void PreMoving() override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  void SizeModel() override {}
  void BlowUp() override {}
  void StandingAnim() override;
  void StandingAnimFight() override;
  void WalkingAnim() override;
  void RunningAnim() override;
  void RotatingAnim() override;
  INDEX AnimForDamage(FLOAT fDamage) override;
  INDEX AnimForDeath() override;
  void IdleSound() override {}
  void WoundSound() override {}
  void EnemyPostInit() override;
  // The body: the model of attachment 0, which the class animates and stretches.
  CAttachmentModelObject *BodyAttachment();
  CModelObject *Body();
  void PlayBodyAnim(INDEX iAnim, ULONG ulFlags);
  FLOAT BodyAnimLength(INDEX iAnim);

  // ---- damage and growth (AirElementalGrowth.cpp)
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  void RenderParticles() override;
  // How far the body has grown from its start stretch towards its final one; not clamped.
  FLOAT GetGrowthRatio();
  // One tick of a growth step: turning to the enemy, the stretch, the box at a third of the way.
  void GrowTick();

  // ---- attacks (AirElementalAttacks.cpp)
  // The enemy a step reads after a wait: it may have gone or died meanwhile.
  BOOL EnemyStillThere();
  void LaunchTwister(const FLOAT3D &vOffset);
  void LaunchTwisterSalvo();
  void ShootWindBlast();

  // ---- states, in the order they run
  VL_MAIN();
  VL_STATE(WaitFirstTick, 0x26);
  VL_STATE(Hidden, 0x27);
  VL_STATE(Appearing, 0x28);
  VL_STATE(Appeared, 0x29);
  VL_STATE(ElementalLoop, 0x23);
  VL_STATE(ElementalWait, 0x24);
  // Growing a step, a tick at a time, then back to the fight.
  VL_STATE(Grow, 0x1e);
  VL_STATE(GrowTickStep, 0x1f);
  VL_STATE(GrowDone, 0x20);
  // Fire: a volley of wind blasts when it is due, else a twister salvo. Hit is the same.
  VL_STATE(Fire, 0x06);
  VL_STATE(WaitBeforeBlasts, 0x07);
  VL_STATE(NextBlast, 0x08);
  VL_STATE(WaitAfterBlast, 0x09);
  VL_STATE(WaitVolleyEnd, 0x0a);
  VL_STATE(VolleyEnd, 0x0b);
  VL_STATE(WaitVolleySettle, 0x0c);
  VL_STATE(VolleyDone, 0x0d);
  VL_STATE(WaitBeforeTwisters, 0x0e);
  VL_STATE(LaunchTwisters, 0x0f);
  VL_STATE(WaitSalvoEnd, 0x10);
  VL_STATE(SalvoEnd, 0x11);
  VL_STATE(WaitSalvoSettle, 0x12);
  VL_STATE(SalvoDone, 0x13);
  VL_STATE(Hit, 0x18);
  // Dying: its own dissolve and explosion, then the framework's death.
  VL_STATE(Die, 0x01);
  VL_STATE(WaitDeathAnim, 0x02);
  VL_STATE(Explode, 0x03);
  VL_STATE(WaitExplosion, 0x04);
  VL_STATE(DieAsEnemy, 0x05);
  VL_STATE(Death, 0x19);
  VL_STATE(WaitBeforeBaseDeath, 0x1a);
  VL_STATE(AwaitBaseDeath, 0x1b);
  VL_STATE(DeathDone, 0x1c);
  // IDs the class keeps that no step enters.
  VL_RESERVED_STATES({0x14, 0x17}, 0x1d, {0x21, 0x22}, 0x25, {0x2a, 0x2b});
};
