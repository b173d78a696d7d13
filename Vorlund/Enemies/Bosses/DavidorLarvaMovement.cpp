// The larva boss on its marker grid: a step from navigation marker to navigation marker toward its enemy
// or its charger, turned toward the enemy and landed on each marker; the player it fights, its screen
// shakes, and its trips to the charger to heal.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Bosses/DavidorLarva.h>
#include <Vorlund/Enemies/Bosses/DavidorLarvaCharger.h>
#include <Vorlund/Enemies/Framework/PathFinding.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <algorithm>
#include <cmath>

namespace {
constexpr FLOAT fOnMarker = 0.1f;
constexpr FLOAT fAtRecharger = 5.0f;
constexpr FLOAT fPlayerReach = 200.0f;
constexpr TIME tmTargetSwitch = 5.0;
constexpr TIME tmRechargeTick = 1.0;
constexpr FLOAT fTurnRate = 2.0f;  // degrees per second for each degree off
// The shares of the maximum health: the trip to the charger starts below the first (of the starting
// health), and the charging ends above the second.
constexpr FLOAT fGoRecharge = 0.7f;
constexpr FLOAT fRecharged = 0.95f;
constexpr FLOAT fShakeRange = 450.0f;
constexpr FLOAT fShakeDecay = 3.0f;

BOOL IsLiving(const CEntity *pen) { return pen != nullptr && (pen->GetFlags() & ENF_ALIVE) && !(pen->GetFlags() & ENF_DELETED); }
}  // namespace

// ---- the grid walk

ULONG CDavidorLarva::SetDesiredMovement() {
  CEntity *penTarget = nullptr;
  if (m_ltTarget == LT_ENEMY && m_penEnemy != nullptr) {
    penTarget = m_penEnemy;
  } else if (m_ltTarget == LT_RECHARGER) {
    penTarget = m_penRecharger;
  }
  if (penTarget == nullptr) return 0;

  if (IsAtGridMarker(m_penGridMarker)) {
    CEntityPointer penMarker = m_penGridMarker;
    FLOAT3D vPath;
    PATH_FindNextMarker(penTarget, GetPlacement().pl_PositionVector, penTarget->GetPlacement().pl_PositionVector,
                        penMarker, vPath);
    if (penMarker != nullptr) {
      m_penLastGridMarker = m_penGridMarker;
      m_penGridMarker = penMarker;
    }
  }
  MoveToGridMarker(m_penGridMarker);
  if (m_ltTarget == LT_ENEMY && (m_penEnemy->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector).Length() <
                                    m_fMinDistFromPlayer) {
    ForceFullStop();
  }
  return 1;
}

void CDavidorLarva::MoveToGridMarker(CEntity *penMarker) {
  if (penMarker == nullptr) return;
  const FLOAT3D vDelta = penMarker->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector;
  const FLOAT fDistance = vDelta.Length();
  if (fDistance > 0) SetDesiredTranslation(vDelta / fDistance * m_fAttackRunSpeed);
}

BOOL CDavidorLarva::IsAtGridMarker(CEntity *penMarker) const {
  return penMarker != nullptr &&
         (penMarker->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector).Length() < fOnMarker;
}

FLOAT CDavidorLarva::HorizontalDistance(CEntity *penA, CEntity *penB) {
  const FLOAT3D vDelta = penA->GetPlacement().pl_PositionVector - penB->GetPlacement().pl_PositionVector;
  return std::sqrt(vDelta(1) * vDelta(1) + vDelta(3) * vDelta(3));
}

// Turned toward the enemy about its heading alone, and landed on its marker; it stands while inactive
// and while its laser burns.
void CDavidorLarva::PreMoving() {
  if (!m_bLarvaActive || m_bLeftLaserOn || m_bRightLaserOn) {
    ForceFullStop();
    CMovableModelEntity::PreMoving();
    return;
  }
  ANGLE3D aRotation(0, 0, 0);
  if (m_penEnemy != nullptr) {
    ANGLE3D aToEnemy;
    DirectionVectorToAngles(m_penEnemy->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector, aToEnemy);
    const FLOAT fOff = aToEnemy(1) - GetPlacement().pl_OrientationAngle(1);
    const FLOAT fWrapped = std::fmod(std::fmod(fOff + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f;
    aRotation(1) = fTurnRate * fWrapped;
  }
  SetDesiredRotation(aRotation);
  if (m_penGridMarker != nullptr) {
    const FLOAT3D vToMarker = m_penGridMarker->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector;
    const FLOAT tmTick = (FLOAT)CTimer::TickQuantum;
    if (en_vCurrentTranslationAbsolute.Length() * tmTick * 2 > vToMarker.Length()) SetDesiredTranslation(vToMarker / tmTick);
  }
  if (IsAtGridMarker(m_penGridMarker)) ForceStopTranslation();
  CMovableModelEntity::PreMoving();
}

// ---- the enemy

// The enemy it has while that lives; else the last living player in reach.
void CDavidorLarva::AcquirePlayer() {
  if (IsLiving(m_penEnemy)) return;
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CEntity *penPlayer = GetPlayerEntity(i);
    if (!IsLiving(penPlayer)) continue;
    if (CalcDist(penPlayer) < fPlayerReach) m_penEnemy = penPlayer;
  }
}

BOOL CDavidorLarva::IsPlayerWithin(FLOAT fDistance) const {
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CEntity *penPlayer = GetPlayerEntity(i);
    if (IsLiving(penPlayer) && CalcDist(penPlayer) < fDistance) return TRUE;
  }
  return FALSE;
}

void CDavidorLarva::CheckTargetSwitch() {
  if (m_penEnemy == nullptr) return;
  const TIME tmNow = _pTimer->CurrentTick();
  if (tmNow <= m_tmLastTargetSwitch + tmTargetSwitch) return;
  MaybeSwitchToAnotherPlayer();
  m_tmLastTargetSwitch = (FLOAT)tmNow;
}

void CDavidorLarva::ShakeWorld(FLOAT tmStart, FLOAT fIntensity, BOOL bFadeIn) {
  vl::StartScreenShake(*this, vl::BlowShake{.tmBegin = tmStart,
                                            .fPower = fIntensity,
                                            .fRange = fShakeRange,
                                            .fDecay = fShakeDecay,
                                            .bGrows = bFadeIn});
}

// ---- recharging

BOOL CDavidorLarva::IsRechargerPowered() const {
  const CDavidorLarvaCharger *penCharger = Recharger();
  return penCharger != nullptr && penCharger->m_bPowered;
}

void CDavidorLarva::SendPose(INDEX iPose) {
  ELarvaRechargePose ePose;
  ePose.iPose = iPose;
  SendEvent(ePose);
}

void CDavidorLarva::SendBeam(BOOL bActivate) {
  if (m_penRecharger == nullptr) return;
  EActivateBeam eBeam;
  eBeam.bActivate = bActivate;
  m_penRecharger->SendEvent(eBeam);
}

// Once a second while the charger has power; once it has none the larva never heals again.
void CDavidorLarva::RechargeTick() {
  if (!IsRechargerPowered()) {
    m_bGoingToRecharge = FALSE;
    m_ltTarget = LT_ENEMY;
    SendPose(0);
    return;
  }
  SpawnReminder(this, tmRechargeTick, REMINDER_RECHARGE_TICK);

  if (m_bLarvaActive && m_bGoingToRecharge && HorizontalDistance(this, m_penRecharger) < fAtRecharger) {
    if (!m_bRechargePose) {
      SendPose(1);
      return;
    }
    if (!Recharger()->m_bBeamActive) {
      SendBeam(TRUE);
      return;
    }
    if (!m_bFirstRechargeDone) {
      if (m_penFirstRechargeTarget != nullptr) {
        SendToTarget(m_penFirstRechargeTarget, EET_TRIGGER, FixupCausedToPlayer(this, m_penEnemy));
      }
      m_bFirstRechargeDone = TRUE;
    }
    SetHealth(std::min(GetHealth() + m_fRechargePerSecond, m_fMaxHealth * m_fRechargeLimit));
    if (GetHealth() > m_fMaxHealth * fRecharged) {
      m_ltTarget = LT_ENEMY;
      m_bGoingToRecharge = FALSE;
      SendBeam(FALSE);
      SendPose(0);
    }
    return;
  }
  if (m_fLarvaHealth * fGoRecharge > GetHealth()) {
    m_bGoingToRecharge = TRUE;
    m_ltTarget = LT_RECHARGER;
  }
}
