#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Roster/RosterCharge.h>

namespace vl::roster {

namespace {
// Slower than this it cannot tell which way it runs into what it touches: the touch is no hit.
constexpr FLOAT fLeastContactSpeed = 0.01f;
// A kick this near straight ahead still goes to the side it leans to, and from -0.1 on that is the right.
constexpr FLOAT fKickAsideFrom = -0.1f;
}  // namespace

void Charger::SetUpCharger(SLONG idModel) {
  const Charge &ch = RosterCharge();
  InitBody(EPF_WALKER);
  en_fDensity = ch.fDensity;
  SetModel(idModel);
  SetUpVariant(RosterVariant());
  StandingAnim();
  if (ch.fRunStopDistance) m_fChargeEndDistance = *ch.fRunStopDistance;
  if (ch.bChargeAnim) m_bChargeAnimEnabled = *ch.bChargeAnim;
  if (ch.fChargeAnimDistance) m_fChargeAnimDistance = *ch.fChargeAnimDistance;
  if (ch.tmRunAway) m_fRunAwayDuration = *ch.tmRunAway;
  m_aChargeRotateSpeed = m_aAttackRotateSpeed;
}

void Charger::Precache() {
  CEnemyBase::Precache();
  for (SLONG idSound : RosterCharge().aidSounds) {
    if (idSound != 0) PrecacheSound(idSound);
  }
}

FLOAT Charger::GetCrushHealth() { return RosterCharge().fCrushHealth; }

void Charger::AdjustDifficulty() {}

void Charger::EnemyPostInit() {
  CarryFar({&m_soRun}, RosterCharge().s3dRun);
  m_bRunSoundPlaying = FALSE;
  CarryFar({&m_soSound});
}

// The harder the more head-on; a touch of something it does not run toward is no hit. The blow goes
// along the way to what it hits, which needs no current enemy.
void Charger::LiveEntityTouched(ETouch eTouch) {
  const Charge &ch = RosterCharge();
  CEntity *penTouched = eTouch.penOther;
  if (penTouched == nullptr) return;
  if (penTouched == m_penLastTouched && _pTimer->CurrentTick() + tmSameMoment < m_tmLastHit + ch.tmTouchGuard) return;
  const FLOAT fSpeed = en_vCurrentTranslationAbsolute.Length();
  if (fSpeed < fLeastContactSpeed) return;
  const FLOAT3D vNormal = eTouch.plCollision.Normal();
  const FLOAT fHeadOn = vNormal % (en_vCurrentTranslationAbsolute / fSpeed);
  if (!(fHeadOn < 0)) return;
  // Its own kind weighs nothing toward the limit (by name, as its own kind's hits are told).
  if (!penTouched->IsOfClass(GetClass()->dec_strName)) IncreaseKickedMass(penTouched);
  PlaySound(m_soSound, ch.idImpactSound, SOF_ONCE_3D);
  m_penLastTouched = penTouched;
  m_tmLastHit = _pTimer->CurrentTick();
  const FLOAT3D vToTouched =
      SafelyNormalized(penTouched->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector);
  InflictDirectDamage(penTouched, this, ch.dmtContact, -ch.fContactDamage * fHeadOn, FLOAT3D(0, 0, 0), vToTouched);
  FLOAT3D vKick = (-vNormal * ch.fKickBack) * GetRotationMatrix();
  vKick(1) += vKick(1) >= fKickAsideFrom ? ch.fKickAside : -ch.fKickAside;
  vKick(2) = ch.fKickUp;
  KickEntity(penTouched, GetRotationMatrix() * vKick);
}

BOOL Charger::HigherMass() { return m_fKickedMass > RosterCharge().fMassLimit; }

INDEX Charger::AnimForDeath() {
  const Charge &ch = RosterCharge();
  const INDEX iAnim =
      en_vCurrentTranslationAbsolute.Length() > ch.fRunningDeathSpeed ? ch.iDeathRunning : ch.iDeathStanding;
  if (ch.iDeathBox >= 0) ChangeCollisionBoxIndexWhenPossible(ch.iDeathBox);
  StartModelAnim(iAnim, AOF_ONCE);
  StopRunSound();
  return iAnim;
}

void Charger::DeathNotify() {
  LayCorpse(*this, RosterLook());
  SetCollisionFlags(ECF_MODEL);
}

void Charger::StartRunSound() {
  if (m_bRunSoundPlaying) return;
  PlaySound(m_soRun, RosterCharge().idRunSound, SOF_LOOP_3D);
  m_bRunSoundPlaying = TRUE;
}

void Charger::StopRunSound() {
  m_soRun.Stop();
  m_bRunSoundPlaying = FALSE;
}

// ---- the close blow

// A target that is gone is out of reach.
void Charger::LookForTarget() {
  if (m_penEnemy != nullptr && CalcDist(m_penEnemy) < RosterCharge().fReach) m_bTargetInReach = TRUE;
}

BOOL Charger::BeginBlow(SLONG stWaitWindUp, SLONG stBlowDone) {
  const Charge &ch = RosterCharge();
  if (m_penEnemy == nullptr || !(CalcDist(m_penEnemy) < ch.fReach)) return vl::GoOn(*this, stBlowDone);
  StartModelAnim(ch.iBlowAnim, AOF_ONCE);
  SwingStarts();
  m_bTargetInReach = FALSE;
  return vl::WaitFor(*this, ch.tmWindUp, stWaitWindUp);
}

BOOL Charger::SoundBlowAndLook(SLONG stWait) {
  PlaySound(m_soSound, RosterCharge().idBlowSound, SOF_ONCE_3D);
  return LookAndWait(stWait);
}

BOOL Charger::LookAndWait(SLONG stWait) {
  LookForTarget();
  return vl::WaitFor(*this, RosterCharge().tmLook, stWait);
}

void Charger::StrikeIfInReach() {
  const Charge &ch = RosterCharge();
  LookForTarget();
  if (!m_bTargetInReach || m_penEnemy == nullptr) return;
  const FLOAT3D vToTarget = SafelyNormalized(CalcDelta(m_penEnemy));
  InflictDirectDamage(m_penEnemy, this, ch.dmtBlow, ch.fBlowDamage, FLOAT3D(0, 0, 0), vToTarget);
  KickEntity(m_penEnemy, BlowKick(vToTarget));
}

BOOL Charger::EndBlow() {
  m_fShootTime = (FLOAT)(_pTimer->CurrentTick() + RosterCharge().tmBlowPause);
  return vl::Done(*this);
}

}  // namespace vl::roster
