// The summoner's damage intake by its summoning table's rows, its set-up check, and the particles that
// rise from its staff.
#include <Vorlund/Enemies/Bosses/Summoner.h>
#include <Vorlund/Particles/EffectCalls.h>

namespace {
constexpr FLOAT fCannonBallShare = 0.5f;
// The staff's particles: two a tick, flying 8 m/s out of the tip, each 2.5 s.
constexpr INDEX ctStaffParticlesPerTick = 2;
constexpr FLOAT fStaffSpeed = 8.0f;
constexpr FLOAT fStaffRotationSpeed = 360.0f;
constexpr FLOAT fStaffLife = 2.5f;
constexpr FLOAT fStaffStretch = 1.0f;
constexpr COLOR colStaff = 0xFFFF7FFFu;
constexpr FLOAT fStaffGravityShare = 0.5f;
constexpr FLOAT tmDisappearParticles = 4.0f;

// The C library's rand() as the module draws it, over its range.
FLOAT Rand01() { return (FLOAT)Rand15() / 32767.0f; }

// A point and orientation moved through an attachment's placement and its model's stretch.
void ThroughPlacement(const CPlacement3D &pl, const FLOAT3D &vStretch, FLOAT3D &vPos, FLOATmatrix3D &mRot) {
  FLOATmatrix3D m;
  MakeRotationMatrix(m, pl.pl_OrientationAngle);
  const FLOAT3D &v = pl.pl_PositionVector;
  vPos = vPos + mRot * FLOAT3D(v(1) * vStretch(1), v(2) * vStretch(2), v(3) * vStretch(3));
  mRot = mRot * m;
}
}  // namespace

// Only players hurt it, and not while it is immaterial: hits without an inflictor are no player's.
void CSummoner::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                              const FLOAT3D &vDirection) {
  if (m_bImmaterial) return;
  if (penInflictor == nullptr || !penInflictor->IsOfClass(vl::names::Player)) return;
  if (dmtType == DMT_TELEFRAG) return;
  if (dmtType == DMT_CANNONBALL) fDamageAmmount *= fCannonBallShare;

  const FLOAT fBefore = GetHealth();
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
  const FLOAT fAfter = GetHealth();
  m_fDamageSinceSummon += fBefore - fAfter;

  // The lowest row whose threshold the hit crossed; one ending exactly on a threshold crosses none.
  for (INDEX i = 0; i < ctSummonRows; i++) {
    const FLOAT fThreshold = m_fMaxHealth * (FLOAT)asrSummoning[i].sr_iHealthPercent / 100.0f;
    if (fAfter < fThreshold && fThreshold <= fBefore) m_iSummonStep = i;
  }
  m_fCurrentMaxFuss = m_fMaxBeginFuss + (1.0f - fAfter / m_fMaxHealth) * (m_fMaxEndFuss - m_fMaxBeginFuss);
  // Burning greys the common enemy's model; the summoner keeps its colour.
  m_colBurning = 0xFFFFFFFF;
}

BOOL CSummoner::ValidateSetup() {
  struct Check {
    BOOL bFails;
    const char *strWarning;
  };
  const Check achChecks[] = {
    {m_penSpawnMarker == nullptr, "No valid Spawn Marker for Summoner boss! Destroying boss...\n"},
    {m_penTeleportMarker == nullptr, "No valid Teleport Marker for Summoner boss! Destroying boss...\n"},
    {m_penDeathMarker == nullptr, "No valid Death Marker for Summoner boss! Destroying boss...\n"},
    {m_penControlArea == nullptr, "No valid Area Marker for Summoner boss! Destroying boss...\n"},
    {m_iGroup01Count == 0 || m_iGroup02Count == 0 || m_iGroup03Count == 0,
     "At least one template in each group required! Destroying boss...\n"},
  };
  for (const Check &ch : achChecks) {
    if (ch.bFails) {
      WarningMessage("%s", ch.strWarning);
      return FALSE;
    }
  }
  return TRUE;
}

// The tip of the staff: attachment 0 of the body, then the staff model's own attachment point 0.
void CSummoner::StaffTip(FLOAT3D &vPos, FLOATmatrix3D &mRot) {
  vPos = FLOAT3D(0, 0, 0);
  mRot.Diagonal(1.0f);
  CModelObject &mo = *GetModelObject();
  CAttachmentModelObject *pamo = mo.GetAttachmentModel(ATT_STAFF);
  if (pamo == nullptr) return;
  ThroughPlacement(pamo->amo_plRelative, mo.mo_Stretch, vPos, mRot);
  CModelObject &moStaff = pamo->amo_moModelObject;
  const CModelData *pmd = moStaff.GetData();
  if (const CAttachmentSlot *pas = pmd != nullptr ? pmd->Slot(ATT_STAFF_TIP) : nullptr) {
    ThroughPlacement(pas->as_plRelative, moStaff.mo_Stretch, vPos, mRot);
  }
}

void CSummoner::AddStaffParticles() {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  FLOAT3D vTip;
  FLOATmatrix3D mTip;
  StaffTip(vTip, mTip);
  const FLOATmatrix3D &mSummoner = GetRotationMatrix();
  const FLOAT3D vPos = GetPlacement().pl_PositionVector + mSummoner * vTip;
  for (INDEX i = 0; i < ctStaffParticlesPerTick; i++) {
    // Each draw in its own statement: their order is part of the behaviour.
    const FLOAT u1 = Rand01();
    const FLOAT u2 = Rand01();
    const FLOAT u3 = Rand01();
    FLOAT3D vDir(u3 - 0.4f, u2 - 0.4f, -0.5f - u1);
    vDir.SafeNormalize();
    const FLOAT3D vSpeed = mSummoner * (mTip * (vDir * fStaffSpeed));
    const FLOAT fRot = (Rand01() - 0.5f) * 360.0f;
    m_emEmiter.AddParticle(vPos, vSpeed, fRot, fStaffRotationSpeed, tmNow + i * (FLOAT)_pTimer->TickQuantum / 2,
                           fStaffLife, fStaffStretch, colStaff);
  }
}

void CSummoner::RenderParticles() {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  if (m_tmDisappearStart < tmNow && tmNow < m_tmDisappearStart + tmDisappearParticles) {
    Particles_SummonerDisappear(this, m_tmDisappearStart);
  }
  // At most once a tick, however many frames it draws.
  if (tmNow > m_tmLastStaffParticles) {
    if (!m_bImmaterial && !m_bExploded && GetHealth() > 0) AddStaffParticles();
    m_emEmiter.em_vGravity = CEmiter::GetGravity(this) * fStaffGravityShare;
    m_emEmiter.AnimateParticles();
    m_tmLastStaffParticles = tmNow;
  }
  m_emEmiter.RenderParticles();
}
