// The air elemental's appearance, its fight loop, its two attacks and its death.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Special/AirElemental.h>
#include <Vorlund/Projectiles/Twister.h>

namespace {
// Seen, it collides as a model that lets projectiles and items through; it stands and turns as a walker.
constexpr ULONG AIR_COLLISION = ECF_IS_MODEL | ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL | ECF_BLOCK_PROJECTILE_MAGIC |
                                ECF_BLOCK_PROJECTILE_SOLID | ECF_BLOCK_ITEM | ECF_BLOCK_CORPSE | ECF_PASS_MODEL |
                                ECF_PASS_PROJECTILE_MAGIC | ECF_PASS_PROJECTILE_SOLID | ECF_PASS_ITEM | ECF_PASS_CORPSE;
static_assert(AIR_COLLISION == 0x03E0FC02 && EPF_WALKER == 0x40000207);
// Animation flags as the body plays them: once without restarting, and blended into the stand.
constexpr ULONG AOF_BLENDED_LOOP = AOF_SMOOTHCHANGE | AOF_LOOPING;
static_assert(AOF_BLENDED_LOOP == 10);

constexpr FLOAT tmFirstVolleyAfter = 10;
constexpr FLOAT tmBeforeBlasts = 1.8f;
constexpr FLOAT tmBetweenBlasts = 0.1f;
constexpr FLOAT tmBlastAnimTail = 1.75f;
constexpr INDEX ctBlasts = 5;
constexpr FLOAT tmBeforeTwisters = 4;
constexpr FLOAT tmSettle = 0.05f;
constexpr FLOAT tmDeathAnimEarly = 0.1f;
constexpr FLOAT tmExplosionWait = 4;
constexpr FLOAT tmBeforeBaseDeath = 2;
// Where the twisters leave: its mouth, in body units.
const FLOAT3D vMouth(-0.04f, 0.91f, -1.06f);
// A running enemy's speed counts up to this.
constexpr FLOAT fMostLeadSpeed = 15;
}  // namespace

// ---- Main's steps: hidden until a trigger, then the appearance

BOOL CAirElemental::WaitFirstTick(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    m_emEmiter.Initialize(this);
    m_emEmiter.em_iType = ET_AIR_ELEMENTAL;
    m_tmDeath = 1000000.0f;
    return vl::WaitForEvents(*this, stHidden);
  });
}

// Hidden, it answers nothing but a trigger.
BOOL CAirElemental::Hidden(const CEntityEvent &__eeInput) {
  if (!__eeInput.Is<ETrigger>()) return TRUE;
  UnsetTimer();
  SetCollisionFlags(AIR_COLLISION);
  SetPhysicsFlags(EPF_WALKER);
  PlayBodyAnim(BODY_ANIM_APPEAR, AOF_NORESTART);
  m_bParticlesOn = TRUE;
  m_bInvulnerable = TRUE;
  return vl::WaitFor(*this, BodyAnimLength(BODY_ANIM_APPEAR), stAppearing);
}

BOOL CAirElemental::Appearing(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAppeared); }

BOOL CAirElemental::Appeared(const CEntityEvent &__eeInput) {
  ChangeCollisionBoxIndexWhenPossible(0);
  GetModelObject()->PlayAnim(ANIM_IDLE, AOF_LOOPING);
  PlayBodyAnim(BODY_ANIM_STAND, AOF_LOOPING);
  m_bInvulnerable = FALSE;
  m_bFloating = TRUE;
  m_tmNextWindFire = (FLOAT)_pTimer->CurrentTick() + tmFirstVolleyAfter;
  Jump(stElementalLoop, TRUE, EVoid());
  return TRUE;
}

// ---- the fight: the framework's main loop above a wait that answers the growth event

BOOL CAirElemental::ElementalLoop(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stElementalWait); }

// A growth event ends the main loop and whatever it called; the growth step jumps back to it when done.
BOOL CAirElemental::ElementalWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) {
    Call(CEnemyBase::stMainLoop, FALSE, EVoid());
  } else if (dynamic_cast<const EElementalGrow *>(&__eeInput) != nullptr) {
    Call(stGrow, FALSE, EVoid());
  }
  return TRUE;
}

// ---- Fire: a volley when it is due, else a twister salvo; Hit is the same

BOOL CAirElemental::Fire(const CEntityEvent &__eeInput) {
  if ((FLOAT)_pTimer->CurrentTick() > m_tmNextWindFire) {
    PlayBodyAnim(BODY_ANIM_BLAST, AOF_NORESTART);
    m_iWindBlastCount = 0;
    PlaySound(m_soVoice, SOUND_BLASTFIRE, SOF_3D);
    return vl::WaitFor(*this, tmBeforeBlasts, stWaitBeforeBlasts);
  }
  PlayBodyAnim(BODY_ANIM_TWISTER, AOF_NORESTART);
  PlaySound(m_soVoice, SOUND_FIRE, SOF_3D);
  return vl::WaitFor(*this, tmBeforeTwisters, stWaitBeforeTwisters);
}

BOOL CAirElemental::Hit(const CEntityEvent &__eeInput) {
  Jump(stFire, TRUE, __eeInput);
  return TRUE;
}

BOOL CAirElemental::WaitBeforeBlasts(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stNextBlast); }

BOOL CAirElemental::NextBlast(const CEntityEvent &__eeInput) {
  if (m_iWindBlastCount < ctBlasts) {
    ShootWindBlast();
    m_iWindBlastCount++;
    return vl::WaitFor(*this, tmBetweenBlasts, stWaitAfterBlast);
  }
  const FLOAT r = FRnd();
  m_tmNextWindFire = (FLOAT)_pTimer->CurrentTick() + m_fWindFireTimeMin + (m_fWindFireTimeMax - m_fWindFireTimeMin) * r;
  return vl::WaitFor(*this, BodyAnimLength(BODY_ANIM_BLAST) - tmBlastAnimTail, stWaitVolleyEnd);
}

BOOL CAirElemental::WaitAfterBlast(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stNextBlast); }
BOOL CAirElemental::WaitVolleyEnd(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stVolleyEnd); }

BOOL CAirElemental::VolleyEnd(const CEntityEvent &__eeInput) {
  PlayBodyAnim(BODY_ANIM_STAND, AOF_BLENDED_LOOP);
  return vl::WaitFor(*this, tmSettle, stWaitVolleySettle);
}

BOOL CAirElemental::WaitVolleySettle(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stVolleyDone); }
BOOL CAirElemental::VolleyDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// Five blasts fanned from 30 to -10 degrees off the aim, their firing points moving across the body.
void CAirElemental::ShootWindBlast() {
  const FLOAT f = m_iWindBlastCount * 0.25f;
  const FLOAT3D vFirst = m_vWindFireOffsetFirst * m_fBodyStretch;
  const FLOAT3D vLast = m_vWindFireOffsetLast * m_fBodyStretch;
  ShootProjectile(PRT_WIND_BLAST, vFirst + (vLast - vFirst) * f, ANGLE3D(30.0f - 10.0f * m_iWindBlastCount, 0, 0));
}

BOOL CAirElemental::WaitBeforeTwisters(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stLaunchTwisters);
}

// The enemy was chosen before the wait; one that has died or gone meanwhile gets no twisters.
BOOL CAirElemental::LaunchTwisters(const CEntityEvent &__eeInput) {
  if (EnemyStillThere()) LaunchTwisterSalvo();
  return vl::WaitFor(*this, BodyAnimLength(BODY_ANIM_TWISTER) - tmBeforeTwisters, stWaitSalvoEnd);
}

BOOL CAirElemental::WaitSalvoEnd(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSalvoEnd); }

BOOL CAirElemental::SalvoEnd(const CEntityEvent &__eeInput) {
  PlayBodyAnim(BODY_ANIM_STAND, AOF_BLENDED_LOOP);
  return vl::WaitFor(*this, tmSettle, stWaitSalvoSettle);
}

BOOL CAirElemental::WaitSalvoSettle(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSalvoDone); }
BOOL CAirElemental::SalvoDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }

BOOL CAirElemental::EnemyStillThere() {
  CEntity *pen = m_penEnemy.ep_pen;
  return pen != nullptr && (pen->GetFlags() & ENF_ALIVE) && !(pen->GetFlags() & ENF_DELETED);
}

// A standing enemy gets one twister between itself and the elemental and two at its sides; a moving one
// one where it is and two near where it will be in 2 to 3 s. Each draw in its own statement: the order
// of the draws, the twisters' own among them, is part of the behaviour.
void CAirElemental::LaunchTwisterSalvo() {
  const FLOAT3D vP = GetPlacement().pl_PositionVector;
  const FLOAT3D vQ = m_penEnemy->GetPlacement().pl_PositionVector;
  const auto *penMovable = dynamic_cast<const CMovableEntity *>(m_penEnemy.ep_pen);
  FLOAT3D vSpeed = penMovable != nullptr ? penMovable->en_vCurrentTranslationAbsolute : FLOAT3D(0, 0, 0);
  const FLOATmatrix3D &mEnemy = m_penEnemy->GetRotationMatrix();
  if (vSpeed.Length() == 0) {
    const FLOAT fBetween = 5 + 10 * FRnd();
    LaunchTwister(SafelyNormalized(vP - vQ) * fBetween);
    const FLOAT fLeft = 15 + 5 * FRnd();
    const FLOAT fAlong = (FRnd() - 0.5f) * 20;
    LaunchTwister(mEnemy * FLOAT3D(-fLeft, 0, fAlong));
    const FLOAT fRight = 15 + 5 * FRnd();
    LaunchTwister(mEnemy * FLOAT3D(fRight, 0, 20));
    return;
  }
  if (vSpeed.Length() > fMostLeadSpeed) vSpeed = vSpeed / vSpeed.Length() * fMostLeadSpeed;
  const FLOAT k = 2 + FRnd();
  const FLOAT3D w = SafelyNormalized(vQ - vP);
  const FLOAT r = 15 + 5 * FRnd();
  const FLOAT3D o = vSpeed * k - w * r;
  LaunchTwister(o);
  LaunchTwister(FLOAT3D(0, 0, 0));
  const FLOAT a = FRnd();
  const FLOAT b = FRnd();
  LaunchTwister(o + FLOAT3D(5 + 5 * b, 0, -15 - 5 * a));
}

void CAirElemental::LaunchTwister(const FLOAT3D &vOffset) {
  if (m_penEnemy == nullptr) return;
  const FLOAT3D vMouthOffset = vMouth * m_fBodyStretch;
  const FLOAT3D vShooting = GetPlacement().pl_PositionVector + GetRotationMatrix() * vMouthOffset;
  const FLOAT3D vTarget = m_penEnemy->GetPlacement().pl_PositionVector + vOffset;
  const auto *pei = static_cast<const EntityInfo *>(m_penEnemy->GetEntityInfo());
  const FLOAT fTargetHeight = pei != nullptr ? pei->eil_afTargetOffset[1] : 0.0f;
  FLOAT fLaunchSpeed = 0;
  ANGLE aHeading = 0;
  CalculateAngularLaunchParams(vShooting, fTargetHeight - 2, vTarget, FLOAT3D(0, 0, 0), 0, fLaunchSpeed, aHeading);
  CPlacement3D pl;
  PrepareFreeFlyingProjectile(pl, vTarget, vMouthOffset, ANGLE3D(aHeading, 0, 0));
  CEntity *pen = CreateEntity(pl, CLASS_TWISTER);
  if (pen == nullptr) return;
  ETwister et;
  et.penOwner = this;
  et.fSize = 10 * FRnd() + m_fBodyStretch / 5 + 3;
  et.fDuration = 20 + FRnd();
  const FLOAT fSpin = FRnd() - 0.5f;
  et.iSpinDirection = fSpin > 0 ? 1 : fSpin < 0 ? -1 : 0;
  et.bAnimated = TRUE;
  et.bFreeRoaming = TRUE;
  pen->Initialize(et);
  if (auto *penTwister = dynamic_cast<CMovableEntity *>(pen)) {
    penTwister->LaunchAsFreeProjectile(FLOAT3D(0, 0, -fLaunchSpeed), this);
  }
}

// ---- dying: the dissolve, the explosion, then the framework's death

BOOL CAirElemental::Die(const CEntityEvent &__eeInput) {
  SetDesiredRotation(ANGLE3D(0, 0, 0));
  PlaySound(m_soVoice, SOUND_DEATH, SOF_3D);
  PlayBodyAnim(BODY_ANIM_DEATH, AOF_NORESTART);
  m_tmDeath = (FLOAT)_pTimer->CurrentTick() + BodyAnimLength(BODY_ANIM_DEATH);
  m_bFloating = FALSE;
  return vl::WaitFor(*this, BodyAnimLength(BODY_ANIM_DEATH) - tmDeathAnimEarly, stWaitDeathAnim);
}

BOOL CAirElemental::WaitDeathAnim(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stExplode); }

BOOL CAirElemental::Explode(const CEntityEvent &__eeInput) {
  PlaySound(m_soExplosion, SOUND_EXPLOSION, SOF_3D);
  m_bExploding = TRUE;
  m_fExplosionWait = tmExplosionWait;
  return vl::WaitFor(*this, m_fExplosionWait, stWaitExplosion);
}

BOOL CAirElemental::WaitExplosion(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stDieAsEnemy); }

// The killer stays empty, so the framework credits the current enemy or the nearest player.
BOOL CAirElemental::DieAsEnemy(const CEntityEvent &__eeInput) {
  EDeath eDeath;
  eDeath.eLastDamage.penInflictor = m_penKiller;
  Jump(CEnemyBase::stDie, FALSE, eDeath);
  return TRUE;
}

BOOL CAirElemental::Death(const CEntityEvent &__eeInput) {
  return vl::WaitFor(*this, tmBeforeBaseDeath, stWaitBeforeBaseDeath);
}

BOOL CAirElemental::WaitBeforeBaseDeath(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stAwaitBaseDeath);
}

BOOL CAirElemental::AwaitBaseDeath(const CEntityEvent &__eeInput) { return CallBaseDeath(__eeInput, stDeathDone); }
BOOL CAirElemental::DeathDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }
