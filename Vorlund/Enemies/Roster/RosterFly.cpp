/*
 * Writes a flyer's air row onto its properties and supplies steps its states are built from:
 * putting off an attack, judging where the enemy stands, ending a shot and starting a charge.
 * ChargeAtEnemy stores the blow's numbers in the m_iChargeHit group of members before the state
 * that awaits the outcome begins. The steps read m_penEnemy afresh.
 */
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Roster/RosterFly.h>

namespace vl::roster {

namespace {
constexpr FLOAT tmPutOff = 0.25f;
}  // namespace

void SetUpAir(CEnemyFly &en, const AirVariant &av) {
  SetSpeeds(en, av.speeds, {&en.m_fAirWalkSpeed, &en.m_aAirWalkRotateSpeed, &en.m_fAirAttackRunSpeed,
                            &en.m_aAirAttackRotateSpeed, &en.m_fAirCloseRunSpeed, &en.m_aAirCloseRotateSpeed});
  SetRanges(av.ranges, {&en.m_fAirAttackDistance, &en.m_fAirCloseDistance, &en.m_fAirStopDistance,
                        &en.m_fAirAttackFireTime, &en.m_fAirCloseFireTime, &en.m_fAirIgnoreRange});
  if (av.fClimbSpeed) en.m_fTakeOffSpeed = en.m_fLandingSpeed = *av.fClimbSpeed;
  // Must follow SetSpeeds, which fills m_fAirCloseRunSpeed; it overrules fClimbSpeed when a row
  // gives both.
  if (av.bClimbAtCloseRun) en.m_fTakeOffSpeed = en.m_fLandingSpeed = en.m_fAirCloseRunSpeed;
  if (av.tmRiseMin) en.m_fClimbTimeMin = *av.tmRiseMin;
  if (av.tmRiseMax) en.m_fClimbTimeMax = *av.tmRiseMax;
  if (av.fFlyingHeight) en.m_fHoverHeight = *av.fFlyingHeight;
}

FLOAT PlayModeChange(CEnemyFly &en, INDEX iAnim) {
  // Without an animation the length is one tick, never zero.
  if (iAnim < 0) return (FLOAT)CTimer::TickQuantum;
  en.StartModelAnim(iAnim, AOF_ONCE);
  return en.GetAnimLength(iAnim);
}

BOOL Flyer::PutOffBeyond(FLOAT fReach) {
  if (m_penEnemy != nullptr && CalcDist(m_penEnemy) <= fReach) return FALSE;
  m_fShootTime = (FLOAT)_pTimer->CurrentTick() + tmPutOff;
  return TRUE;
}

BOOL Flyer::EnemyStandsInTheOpen() {
  const auto *pmen = dynamic_cast<const CMovableEntity *>(m_penEnemy.ep_pen);
  // An enemy that is no movable entity counts as in the open.
  if (pmen == nullptr) return TRUE;
  const auto &actContents = GetWorld()->GetTables().wt_actContents;
  return (actContents[(size_t)Clamp(pmen->en_iDnContent, 0, CWorldTables::Rows - 1)].ct_ulFlags & CTF_OPENAIR) != 0;
}

BOOL Flyer::EndShot(SLONG stWait) {
  StandingAnim();
  return vl::WaitFor(*this, FRnd() / 2 + (FLOAT)CTimer::TickQuantum, stWait);
}

// Toward where it heads for the enemy (in the air the point above it), in its own frame.
BOOL Flyer::ChargeAtEnemy(const Lunge &ch, const ChargeBlow &cb, SLONG stAwait) {
  StartModelAnim(ch.iAnim, ch.ulAnimFlags);
  FLOAT3D vCharge = SafelyNormalized(PlayerDestinationPos() - GetPlacement().pl_PositionVector);
  // The inverse rotation turns the world direction into its own frame, which SetDesiredTranslation
  // expects.
  vCharge = !GetRotationMatrix() * vCharge * (ch.fSpeedFactor * GetPropA(m_fCloseRunSpeed));
  if (ch.fHop) vCharge(2) = *ch.fHop;
  SetDesiredTranslation(vCharge);
  PlaySound(m_soSound, ch.idSound, SOF_ONCE_3D);
  // Wakes the awaiting state after tmStop even if nothing was struck.
  SpawnReminder(this, ch.tmStop, 0);
  m_iChargeHitAnim = ch.iAnim;
  m_fChargeHitDamage = cb.fDamage;
  m_fChargeHitAngle = cb.aAngle;
  m_fChargeHitSpeed = cb.fKick;
  return vl::GoOn(*this, stAwait);
}

}  // namespace vl::roster
