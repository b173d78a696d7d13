// The air elemental's damage intake, its health triggers and its growth in three steps.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Enemies/Special/AirElemental.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// A growth step: the share of the maximum health it starts below, and the stretch it grows to.
struct GrowthRow {
  FLOAT fHealth;
  FLOAT fStretch;
};
constexpr GrowthRow agrGrowth[] = {{.fHealth = 0.8f, .fStretch = 25}, {.fHealth = 0.6f, .fStretch = 50},
                                   {.fHealth = 0.4f, .fStretch = 100}};
constexpr INDEX iLastGrowthStep = (INDEX)std::size(agrGrowth) - 1;
// The shares of the maximum health that fire the health triggers, in the order of the trigger properties.
constexpr FLOAT afTriggerFractions[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.05f};
static_assert(std::size(afTriggerFractions) == std::extent_v<decltype(CAirElemental::m_apenHealthTriggers)>);

constexpr FLOAT fCannonBallShare = 0.6f;
// Within a growth step after the last row, a hit may take the health down to this.
constexpr FLOAT fLastFloor = 1.0f;
// The box of the next size comes when the stretch passes this share of the way.
constexpr FLOAT fBoxChangeShare = 0.33f;
constexpr FLOAT fBobHeight = 2.0f;
constexpr FLOAT fBobSpeed = 2.0f;
constexpr FLOAT fParticleGrowth = 6.0f;

// A saved or level-set step outside the rows reads the nearest row.
const GrowthRow &Growth(INDEX iStep) { return agrGrowth[std::clamp(iStep, (INDEX)0, iLastGrowthStep)]; }

// Hits it never takes: telefrags, melee, bullets, impacts and chainsaws.
bool IsIgnoredDamage(INDEX dmtType) {
  return dmtType == DMT_TELEFRAG || dmtType == DMT_CLOSERANGE || dmtType == DMT_BULLET || dmtType == DMT_IMPACT ||
         dmtType == DMT_CHAINSAW;
}

// Whether the health went from at or above the threshold to strictly below it.
bool Passed(FLOAT fBefore, FLOAT fAfter, FLOAT fThreshold) { return fAfter < fThreshold && fThreshold <= fBefore; }
}  // namespace

void CAirElemental::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                                  const FLOAT3D &vDirection) {
  if (m_bInvulnerable) return;
  const FLOAT fHealth0 = GetHealth();
  const auto &ei = *static_cast<const EntityInfo *>(GetEntityInfo());
  const FLOAT fDamage = DamageStrength((EntityInfoBodyType)ei.eil_eibtBodyType, dmtType) * fDamageAmmount *
                        GetGameDamageMultiplier();
  // While growing, a hit that would break the floor of the step pushes and sprays but takes no health.
  // The intake gets only what leaves at least 1 health, so that it never sends a death the restored
  // health would contradict.
  if (m_bGrowing) {
    const FLOAT fFloor = m_iGrowthStep < iLastGrowthStep ? Growth(m_iGrowthStep + 1).fHealth * m_fMaxHealth : fLastFloor;
    if (fHealth0 - fDamage < fFloor) {
      const FLOAT fSurvivable = fDamage > 0 ? std::max(0.0f, (fHealth0 - fLastFloor) / fDamage) : 1.0f;
      CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount * std::min(1.0f, fSurvivable), vHitPoint,
                                vDirection);
      SetHealth(fHealth0);
      return;
    }
  }
  if (penInflictor != nullptr && penInflictor->IsOfClass(vl::names::AirElemental)) return;
  if (IsIgnoredDamage(dmtType)) return;
  if (dmtType == DMT_CANNONBALL) fDamageAmmount *= fCannonBallShare;

  const FLOAT fHealth1 = GetHealth();
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
  const FLOAT fHealth2 = GetHealth();

  // One hit past several shares fires every one of them, the higher first.
  for (size_t i = 0; i < std::size(afTriggerFractions); i++) {
    if (!Passed(fHealth1, fHealth2, afTriggerFractions[i] * m_fMaxHealth) || m_apenHealthTriggers[i] == nullptr) continue;
    SendToTarget(m_apenHealthTriggers[i], EET_TRIGGER, FixupCausedToPlayer(this, m_penEnemy, TRUE));
  }
  // A hit past two rows sends two events; the fields keep the later row.
  for (INDEX i = 0; i <= iLastGrowthStep; i++) {
    if (!Passed(fHealth1, fHealth2, agrGrowth[i].fHealth * m_fMaxHealth)) continue;
    m_fTargetStretch = agrGrowth[i].fStretch;
    m_iGrowthStep = i;
    SendEvent(EElementalGrow());
  }
}

FLOAT CAirElemental::GetGrowthRatio() {
  CModelObject *pmo = Body();
  const FLOAT fSpan = m_fFinalStretch - m_fStartStretch;
  // A level that gives both stretches alike has nothing to grow through.
  if (pmo == nullptr || fSpan == 0) return 0.0f;
  return (pmo->mo_Stretch(1) - m_fStartStretch) / fSpan;
}

void CAirElemental::RenderParticles() {
  if (m_bFloating) {
    if (CAttachmentModelObject *pamo = BodyAttachment()) {
      const FLOAT t = (FLOAT)_pTimer->GetLerpedCurrentTick();
      const FLOAT fSin = std::sin(fBobSpeed * t);
      pamo->amo_plRelative.pl_PositionVector(2) =
          m_fBodyRestHeight + fBobHeight * fSin * fSin * m_fBodyStretch / m_fStartStretch;
    }
  }
  if (m_bGrowing) {
    const FLOAT s = m_fStretchLast + _pTimer->GetLerpFactor() * (m_fStretchNow - m_fStretchLast);
    if (CModelObject *pmo = Body()) pmo->StretchModel(FLOAT3D(s, s, s));
  }
  if (m_bParticlesOn) {
    Particles_AirElemental(this, fParticleGrowth * GetGrowthRatio() + 1, 1.0f, m_tmDeath, m_colParticles);
  }
}

// ---- Grow: called by ElementalLoop at each EElementalGrow; a new one restarts it from the settled stretch

BOOL CAirElemental::Grow(const CEntityEvent &__eeInput) {
  m_fStretchNow = m_fBodyStretch;
  m_fStretchLast = m_fStretchNow;
  PlaySound(m_soSound, SOUND_ANGER, SOF_3D);
  PlayBodyAnim(BODY_ANIM_STAND, AOF_NORESTART);
  SetDesiredRotation(ANGLE3D(0, 0, 0));
  m_bGrowing = TRUE;
  return vl::WaitFor(*this, _pTimer->TickQuantum, stGrowTickStep);
}

BOOL CAirElemental::GrowTickStep(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    if (m_fStretchLast >= m_fTargetStretch) return vl::GoOn(*this, stGrowDone);
    GrowTick();
    return vl::WaitFor(*this, _pTimer->TickQuantum, stGrowTickStep);
  });
}

void CAirElemental::GrowTick() {
  if (m_penEnemy != nullptr) {
    ANGLE3D aToEnemy;
    DirectionVectorToAngles(m_penEnemy->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector, aToEnemy);
    const FLOAT fDelta = aToEnemy(1) - GetPlacement().pl_OrientationAngle(1);
    const FLOAT fTurn = std::fmod(std::fmod(fDelta + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f;
    SetDesiredRotation(ANGLE3D(fTurn / 2, 0, 0));
  }
  m_fStretchLast = m_fStretchNow;
  m_fStretchNow += m_fGrowSpeed * (FLOAT)_pTimer->TickQuantum;
  const FLOAT fBoxAt = m_fBodyStretch + (m_fTargetStretch - m_fBodyStretch) * fBoxChangeShare;
  if (m_fStretchLast <= fBoxAt && fBoxAt < m_fStretchNow) {
    // The last size must come even where it does not fit: the body is already that big.
    if (m_iGrowthStep < iLastGrowthStep) ChangeCollisionBoxIndexWhenPossible(m_iGrowthStep + 1);
    else ForceCollisionBoxIndexChange(m_iGrowthStep + 1);
  }
}

BOOL CAirElemental::GrowDone(const CEntityEvent &__eeInput) {
  m_bGrowing = FALSE;
  m_fBodyStretch = Growth(m_iGrowthStep).fStretch;
  m_fGrowSpeed *= 2;
  if (m_iGrowthStep == 1) GetModelObject()->PlayAnim(ANIM_GROWN, AOF_LOOPING);
  Jump(CEnemyBase::stMainLoop, FALSE, EVoid());
  return TRUE;
}
