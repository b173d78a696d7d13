// The enemy's tactic: the values it draws from its tactics holder when the tactic starts, and how they
// bend its way to its enemy at every movement update while it heads for it. A turn that would divide by
// nothing (no fade distance, no line to keep off, no turning speed) leaves the way as it is.
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/TacticsHolder.h>
#include <algorithm>
#include <cmath>

namespace {
// The side of the angle or steering drawn: the parameters' common sign, else at random.
FLOAT DrawSide(FLOAT fP1, FLOAT fP2, CEntity &en) {
  if (fP1 > 0 && fP2 > 0) return 1.0f;
  if (fP1 < 0 && fP2 < 0) return -1.0f;
  const FLOAT f = en.FRnd() - 0.5f;
  return f > 0 ? 1.0f : f < 0 ? -1.0f : 0.0f;
}
// The band an enemy runs parallel in is never narrower than this.
constexpr FLOAT fLeastParallelBand = 2.0f;
}  // namespace

CTacticsHolder *CEnemyBase::TacticsHolder() const { return vl::OfClass<CTacticsHolder>(m_penTacticsHolder); }

FLOAT3D CEnemyBase::TurnedByHeading(const FLOAT3D &vDirection, ANGLE aHeading) const {
  FLOATmatrix3D mTurn;
  MakeRotationMatrixFast(mTurn, ANGLE3D(aHeading, 0, 0));
  const FLOATmatrix3D &mThis = GetRotationMatrix();
  return mThis * (mTurn * (!mThis * vDirection));
}

// Any time the holder was activated at is later than -1.
void CEnemyBase::StartTacticsNow() { m_tmTacticsStart = -1.0f; }

void CEnemyBase::InitializeTactics() {
  const CTacticsHolder *pth = TacticsHolder();
  if (pth == nullptr || m_penEnemy == nullptr) return;
  m_tmTacticsStart = (FLOAT)_pTimer->CurrentTick();
  m_vTacticsStartPosition = GetPlacement().pl_PositionVector;
  const FLOAT fP1 = pth->m_fParam1, fP2 = pth->m_fParam2;
  const FLOAT fSide = DrawSide(fP1, fP2, *this);
  auto DrawnWithSide = [&]() { return fSide * (std::fabs(fP1) + (std::fabs(fP2) - std::fabs(fP1)) * FRnd()); };
  const FLOAT3D &vEnemy = m_penEnemy->GetPlacement().pl_PositionVector;
  switch (pth->m_tctType) {
    case TCT_DAMP_ANGLE_STRAFE:
      m_fTacticsVar1 = DrawnWithSide();
      m_fTacticsVar2 = pth->m_fParam4;
      m_fTacticsVar3 = pth->m_fParam3;
      m_fTacticsVar4 = (vEnemy - m_vTacticsStartPosition).Length();
      m_fTacticsVar5 = pth->m_fParam5;
      break;
    case TCT_PARALLEL_RANDOM_DISTANCE:
      m_fTacticsVar1 = pth->m_fParam4 + (pth->m_fParam5 - pth->m_fParam4) * FRnd();
      m_fTacticsVar4 = DrawnWithSide();
      // The distance covered while turning half round; without a turning speed there is none, and the
      // band is left out.
      m_fTacticsVar2 = 0;
      if (m_aAttackRotateSpeed != 0) {
        m_fTacticsVar2 = std::max(m_fAttackRunSpeed * 2.0f * 90.0f / m_aAttackRotateSpeed, fLeastParallelBand);
      }
      m_fTacticsVar3 = pth->m_fParam3;
      m_fTacticsVar5 = CalcDist(m_penEnemy);
      break;
    case TCT_STATIC_RANDOM_V_DISTANCE:
      m_fTacticsVar1 = DrawnWithSide();
      m_fTacticsVar2 = pth->m_fParam3 + (pth->m_fParam4 - pth->m_fParam3) * FRnd();
      break;
    default: break;
  }
}

void CEnemyBase::ApplyTactics(FLOAT3D &vDesiredPos) {
  const CTacticsHolder *pth = TacticsHolder();
  if (pth == nullptr || m_penEnemy == nullptr) return;
  if (pth->m_tmLastActivation == -1.0f || pth->m_tctType == TCT_NONE) {
    m_bTacticsActive = FALSE;
  } else if (m_tmTacticsStart < pth->m_tmLastActivation) {
    InitializeTactics();
    m_bTacticsActive = TRUE;
  }
  if (!m_bTacticsActive) return;
  const FLOAT3D &vThis = GetPlacement().pl_PositionVector;
  const FLOAT3D &vEnemy = m_penEnemy->GetPlacement().pl_PositionVector;
  switch (pth->m_tctType) {
    // The angle fades from full at the start distance to nothing at Var3 of it, and over Var2 seconds.
    case TCT_DAMP_ANGLE_STRAFE: {
      const FLOAT fDistance = CalcDist(m_penEnemy);
      if (fDistance < m_fTacticsVar5) m_bTacticsActive = FALSE;
      FLOAT fByDistance = 1.0f;
      if (m_fTacticsVar3 > 0) {
        const FLOAT fFade = (1.0f - m_fTacticsVar3) * m_fTacticsVar4;
        if (fFade == 0) return;
        fByDistance = Clamp(fDistance - m_fTacticsVar4 * m_fTacticsVar3, 0.0f, m_fTacticsVar4) / fFade;
      }
      FLOAT fByTime = 1.0f;
      if (m_fTacticsVar2 > 0) fByTime = 1.0f - std::min(((FLOAT)_pTimer->CurrentTick() - m_tmTacticsStart) / m_fTacticsVar2, 1.0f);
      vDesiredPos = TurnedByHeading(vDesiredPos, fByDistance * m_fTacticsVar1 * fByTime);
      break;
    }
    // Steers toward the band Var1 to Var1 + Var2 off the line from its start to its enemy, and runs
    // parallel to the line within it.
    case TCT_PARALLEL_RANDOM_DISTANCE: {
      const FLOAT3D vLine = m_vTacticsStartPosition - vEnemy;
      const FLOAT3D vFromEnemy = vThis - vEnemy;
      if (vFromEnemy.Length() < m_fTacticsVar1) {
        m_bTacticsActive = FALSE;
        return;
      }
      const FLOAT fLine = vLine.Length();
      if (fLine == 0 || !(m_fTacticsVar2 > 0)) return;
      const FLOAT3D vAlong = SafelyNormalized(vLine);
      const FLOAT3D vOnLine = vEnemy + vAlong * ((vFromEnemy % vLine) / fLine);
      const FLOAT fOff = (vThis - vOnLine).Length();
      if (fOff < m_fTacticsVar1) vDesiredPos = TurnedByHeading(vDesiredPos, m_fTacticsVar4 / std::max(fOff, 1.0f));
      else if (fOff > m_fTacticsVar1 + m_fTacticsVar2) vDesiredPos = TurnedByHeading(vDesiredPos, -m_fTacticsVar4 / std::max(fOff, 1.0f));
      else vDesiredPos = -vAlong;
      break;
    }
    case TCT_STATIC_RANDOM_V_DISTANCE:
      if (_pTimer->CurrentTick() < m_tmTacticsStart + m_fTacticsVar2) vDesiredPos = TurnedByHeading(vDesiredPos, m_fTacticsVar1);
      else m_bTacticsActive = FALSE;
      break;
    default: break;
  }
}
