// The model holder's life: its event loop, the damage it takes with a destruction linked, and the
// destruction that leaves debris, dust and a replacement behind.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Movers/ModelDestruction.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <Vorlund/World/Light.h>
#include <cmath>

namespace {
// Hits less than this many ticks apart add their kicks up. Times are whole ticks kept as FLOAT seconds,
// so they are compared half a tick short, where rounding cannot move a tick across the line.
constexpr FLOAT fDamageTicks = 3.0f - 0.5f;
// A spray at most this often, unless the damage since the last one is large.
constexpr FLOAT fSprayTicks = 8.0f - 0.5f;
constexpr FLOAT fSprayDamage = 50.0f;

// The bit of the player that caused an event, or 0 for anything else.
ULONG PlayerBit(const CEntity *pen) {
  if (pen == nullptr || !pen->IsOfClass(vl::names::Player)) return 0;
  const auto *ppl = dynamic_cast<const CPlayerEntity *>(pen);
  const INDEX iPlayer = ppl != nullptr ? ppl->GetMyPlayerIndex() : -1;
  return iPlayer >= 0 ? 1u << (iPlayer % 32) : 0u;
}

// A death by the kicks carries the hit that sent it, so that its arrival can tell whether the kicks
// that came with it in the same step cancelled it again.
EDeath KickDeath(CEntity *penInflictor, INDEX dmtType, FLOAT fAmount) {
  EDeath e;
  e.eLastDamage.penInflictor = penInflictor;
  e.eLastDamage.dmtType = dmtType;
  e.eLastDamage.fAmount = fAmount;
  return e;
}

BOOL IsExplosive(INDEX dmt) { return dmt == DMT_EXPLOSION || dmt == DMT_CANNONBALL || dmt == DMT_CANNONBALL_EXPLOSION; }
}  // namespace

BOOL CModelHolder2::Main(const CEntityEvent &__eeInput) {
  SetupModel();
  vl::model::PrecomputeFade(*this);
  if (m_penDestruction != nullptr && !m_penDestruction->IsOfClass(vl::names::ModelDestruction)) {
    WarningMessage("Destruction '%s' is wrong class!", m_penDestruction->GetName().c_str());
    m_penDestruction = nullptr;
  }
  return vl::WaitForEvents(*this, stEventLoop);
}

BOOL CModelHolder2::EventLoop(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) {
    if (const CModelDestruction *pmd = GetDestructionEntity()) SetHealth(pmd->m_fHealth);
  } else if (__eeInput.Is<EStart>()) {
    m_iVisibleMask = (INDEX)((ULONG)m_iVisibleMask | PlayerBit(__eeInput.As<EStart>().penCaused.ep_pen));
  } else if (__eeInput.Is<ETrigger>()) {
    m_iVisibleMask = (INDEX)((ULONG)m_iVisibleMask & ~PlayerBit(__eeInput.As<ETrigger>().penCaused.ep_pen));
  } else if (__eeInput.Is<EEnvironmentStart>()) {
    m_iVisibleMask = 1;
  } else if (__eeInput.Is<EEnvironmentStop>()) {
    m_iVisibleMask = 0;
  } else if (__eeInput.Is<EActivate>()) {
    SwitchToModel();
    m_bActive = TRUE;
    if (m_bColliding) {
      SetPhysicsFlags(0);
      SetCollisionFlags(ECF_MODEL_HOLDER);
    }
  } else if (__eeInput.Is<EDeactivate>()) {
    SwitchToEditorModel();
    SetPhysicsFlags(0);
    SetCollisionFlags(ECF_IMMATERIAL);
    m_bActive = FALSE;
  } else if (__eeInput.Is<EDeath>()) {
    // Two hits of one step from opposite sides leave the holder standing: its own kick death is
    // weighed again when it arrives. Any other death (a chainsaw cut, a switch, a level) is final.
    if (m_penDestruction != nullptr && DeathStands(__eeInput.As<EDeath>())) {
      Jump(stDie, TRUE, EVoid());
      return TRUE;
    }
  } else if (__eeInput.Is<ERangeModelDestruction>()) {
    // Removal with what hangs on it: no debris, no replacement, no destruction target.
    vl::model::SendToChildren(*this, ERangeModelDestruction());
    Destroy();
  } else if (__eeInput.Is<EChangeAnim>()) {
    vl::model::ChangeAnim(*this, __eeInput.As<EChangeAnim>());
  }
  return TRUE;
}

BOOL CModelHolder2::DeathStands(const EDeath &eDeath) const {
  const EDamage &eHit = eDeath.eLastDamage;
  return !(eHit.fAmount > 0 && eHit.dmtType != DMT_CHAINSAW && !(m_vDamage.Length() > GetHealth()));
}

BOOL CModelHolder2::AfterLoop(const CEntityEvent &__eeInput) { return TRUE; }

BOOL CModelHolder2::Die(const CEntityEvent &__eeInput) {
  vl::model::SendToChildren(*this, ERangeModelDestruction());
  if (CModelDestruction *pmd = GetDestructionEntity()) {
    pmd->SpawnDebris(*this);
    PutReplacement(*pmd);
  }
  if (m_penDestroyTarget != nullptr) SendToTarget(m_penDestroyTarget, EET_TRIGGER, m_penLastDamager);
  Destroy();
  return vl::Done(*this, EVoid());
}

void CModelHolder2::PutReplacement(CModelDestruction &md) {
  CModelHolder2 *pmhTemplate = md.PickRandomModel();
  if (pmhTemplate == nullptr) return;
  CEntity *penCopy = GetWorld()->CopyEntityInWorld(*pmhTemplate, GetPlacement(), TRUE);
  auto *pmhCopy = vl::OfClass<CModelHolder2>(penCopy);
  if (pmhCopy == nullptr) return;
  if (pmhCopy->GetModelObject() != nullptr && GetModelObject() != nullptr) {
    pmhCopy->GetModelObject()->StretchModel(GetModelObject()->mo_Stretch);
    pmhCopy->ModelChangeNotify();
  }
  pmhCopy->m_colBurning = m_colBurning;
  pmhCopy->m_fChainSawCutDamage = m_fChainSawCutDamage;
  if (md.m_iStartAnim != -1 && pmhCopy->GetModelObject() != nullptr) pmhCopy->GetModelObject()->PlayAnim(md.m_iStartAnim, 0);
  pmhCopy->m_cstCustomShading = m_cstCustomShading;
  pmhCopy->m_colLight = m_colLight;
  pmhCopy->m_colAmbient = m_colAmbient;
  pmhCopy->m_fMipFadeDist = m_fMipFadeDist;
  pmhCopy->m_fMipFadeLen = m_fMipFadeLen;
  pmhCopy->m_fMipAdd = m_fMipAdd;
  pmhCopy->m_fMipMul = m_fMipMul;
  if (m_dmtLastDamageType == DMT_CHAINSAW) {
    pmhCopy->m_fChainSawCutDamage = 0;
    pmhCopy->m_dmtLastDamageType = DMT_CHAINSAW;
    pmhCopy->m_iCutGeneration = m_iCutGeneration + 1;
    // The cut goes on through the replacements, but not for ever: a copy with this very destruction
    // would break into itself again, and a longer ring of destructions ends after a few generations.
    if (pmhCopy->m_penDestruction.ep_pen != m_penDestruction.ep_pen && pmhCopy->m_iCutGeneration < MAX_CUT_GENERATIONS) {
      pmhCopy->SendEvent(EDeath());
    }
  }
}

// ---- damage

void CModelHolder2::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                                  const FLOAT3D &vDirection) {
  const CModelDestruction *pmd = GetDestructionEntity();
  if (pmd == nullptr) return;
  if (dmtType == DMT_BURNING) {
    const INDEX iRed = (INDEX)((m_colBurning >> 24) & 0xFF) - 4;
    const UBYTE ub = (UBYTE)(iRed < 32 ? 32 : iRed);
    m_colBurning = ((COLOR)ub << 24) | ((COLOR)ub << 16) | ((COLOR)ub << 8) | (m_colBurning & 0xFF);
  }
  const FLOAT fScaled = fDamageAmmount * DamageStrength(pmd->m_eibtBodyType, dmtType);
  if (fScaled == 0) return;

  FLOAT fKick = fScaled;
  if (dmtType == DMT_EXPLOSION || dmtType == DMT_IMPACT || dmtType == DMT_CANNONBALL_EXPLOSION) fKick *= 1.5f;
  if (dmtType == DMT_CLOSERANGE || dmtType == DMT_BURNING || dmtType == DMT_CHAINSAW) fKick = 0;
  if (dmtType == DMT_BULLET && pmd->m_eibtBodyType == EIBT_ROCK) fKick = 0;

  const FLOAT tmNow = _pTimer->CurrentTick();
  const FLOAT tmSince = tmNow - m_tmLastDamage;
  m_tmLastDamage = tmNow;
  m_penLastDamager = penInflictor;
  if (tmSince >= fDamageTicks * _pTimer->TickQuantum) m_vDamage = FLOAT3D(0, 0, 0);
  const BOOL bHasDirection = std::fabs(vDirection(1)) + std::fabs(vDirection(2)) + std::fabs(vDirection(3)) > 0.5f;
  m_vDamage += (bHasDirection ? vDirection : FLOAT3D(0, 1, 0)) * fKick;

  if (m_vDamage.Length() > GetHealth() && (!pmd->m_bRequireExplosion || IsExplosive(dmtType))) {
    m_dmtLastDamageType = dmtType;
    SendEvent(KickDeath(penInflictor, dmtType, fDamageAmmount));
  }
  if (m_fMaxDamageAmmount < fDamageAmmount) m_fMaxDamageAmmount = fDamageAmmount;
  if (dmtType != DMT_BURNING && dmtType != DMT_CHAINSAW &&
      (tmNow - m_tmSpraySpawned >= fSprayTicks * _pTimer->TickQuantum || fScaled + m_fSprayDamage > fSprayDamage)) {
    SpawnSpray(fScaled, vHitPoint, vDirection);
  }
  if (dmtType == DMT_CHAINSAW && m_fChainSawCutDamage > 0) {
    m_fChainSawCutDamage -= fDamageAmmount;
    if (m_fChainSawCutDamage <= 0) {
      m_dmtLastDamageType = DMT_CHAINSAW;
      SendEvent(EDeath());
    }
  }
  m_fSprayDamage += fScaled;
}

void CModelHolder2::SpawnSpray(FLOAT fScaled, const FLOAT3D &vHitPoint, const FLOAT3D &vDirection) {
  const CModelDestruction &md = *GetDestructionEntity();
  CEntity *penSpray = CreateEntity(CPlacement3D(vHitPoint, ANGLE3D(0, 0, 0)), CLASS_BLOODSPRAY);
  m_penSpray = penSpray;
  penSpray->SetParent(this);

  ESpawnSpray eSpawn;
  eSpawn.sptType = md.m_sptType;
  eSpawn.fDamagePower = m_fMaxDamageAmmount > 10.0f ? 3.0f : fScaled + m_fSprayDamage > fSprayDamage ? 2.0f : 1.0f;
  eSpawn.fSizeMultiplier = md.m_fParticleSize;
  // Mirrored on the outward normal of a cylinder around the holder's up axis, and lifted.
  const FLOATmatrix3D &m = GetRotationMatrix();
  const FLOAT3D vUp(m(1, 2), m(2, 2), m(3, 2));
  const FLOAT3D vToHit = vHitPoint - GetPlacement().pl_PositionVector;
  FLOAT3D vNormal = vToHit - vUp * (vToHit % vUp);
  // A hit on the axis itself has no outward normal: the up axis stands in.
  if (vNormal.Length() < 1e-6f) vNormal = vUp;
  else vNormal.Normalize();
  const FLOAT3D vMirrored = vDirection - vNormal * (2 * (vDirection % vNormal));
  eSpawn.vDirection = vMirrored + vUp * 0.5f;
  eSpawn.penOwner = this;
  eSpawn.colLeavesColor = md.m_colParticles;
  eSpawn.fLeavesFactor = md.m_fParticleLaunchPower;
  eSpawn.colSprayColor = m_colBurning;
  penSpray->Initialize(eSpawn);

  m_tmSpraySpawned = _pTimer->CurrentTick();
  m_fSprayDamage = 0;
  m_fMaxDamageAmmount = 0;
}
