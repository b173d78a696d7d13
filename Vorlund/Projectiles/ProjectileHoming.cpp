// The homing flights: every 0.1 s a step turns the projectile toward its target and sets its speed, by the
// rules of its variant; the waits between the steps decide what counts as a hit.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <algorithm>
#include <cstdlib>

namespace {
// How fast it flies: the slow modes slow down for a target behind them, the fast ones speed up.
enum HomingSpeed : INDEX { HS_SLOW, HS_FAST, HS_SLIDE, HS_PRECISE };
// How it turns while the target lies ahead.
enum HomingAhead : INDEX { HA_WOBBLE, HA_STEER, HA_STEER_HALF_PITCH, HA_WOBBLE_FLAT, HA_PRECISE };
// Which touches count: none at all, or steep ones of anything but one class.
enum HomingTouch : INDEX { HT_NONE, HT_STEEP };
}  // namespace

struct HomingVariant {
  SLONG hv_stWait, hv_stNext, hv_stSteer, hv_stEnd;
  BOOL hv_bAimAtEyes = FALSE;     // the target's eyes, else its position
  FLOAT hv_fHeadingLimit = 0;     // 0: the turn rate as it was before the step
  HomingSpeed hv_hsSpeed = HS_SLOW;
  FLOAT hv_fTurnRate = 0;         // the new turn rate's base; 0 leaves it
  INDEX hv_ctDraws = 0;           // wobble draws per step: heading, then pitch
  HomingAhead hv_haAhead = HA_WOBBLE;
  BOOL hv_bFastOff = FALSE;       // off its heading it pitches hard and levels its banking once
  BOOL hv_bBeastBigFuse = FALSE;  // a beast's big projectile near its target goes off 1.5 s later
  HomingTouch hv_htTouch = HT_NONE;
  const char *hv_strNotTouched = nullptr;  // the class a steep touch does not count for
  // Kinds whose passes through other projectiles do not count.
  ProjectileType hv_aprtNoShots[2] = {(ProjectileType)-1, (ProjectileType)-1};
  BOOL hv_bKindFilterOnPass = TRUE;
};

namespace {
using P = CProjectile;
const HomingVariant HV_GUIDED_FLY = {
    .hv_stWait = P::stGuidedFlyWait, .hv_stNext = P::stGuidedFlyNextStep, .hv_stSteer = P::stGuidedFlySteer,
    .hv_stEnd = P::stGuidedFlyEnd, .hv_hsSpeed = HS_SLOW, .hv_fTurnRate = 75, .hv_ctDraws = 2, .hv_haAhead = HA_WOBBLE};
const HomingVariant HV_GUIDED_VERY_FAST_FLY = {
    .hv_stWait = P::stGuidedVeryFastFlyWait, .hv_stNext = P::stGuidedVeryFastFlyNextStep,
    .hv_stSteer = P::stGuidedVeryFastFlySteer, .hv_stEnd = P::stGuidedVeryFastFlyEnd, .hv_fHeadingLimit = 5,
    .hv_hsSpeed = HS_FAST, .hv_fTurnRate = 75, .hv_haAhead = HA_STEER_HALF_PITCH, .hv_bFastOff = TRUE,
    .hv_htTouch = HT_STEEP, .hv_strNotTouched = vl::names::Beast, .hv_aprtNoShots = {PRT_DEMON_FIREBALL, PRT_BEAST_GIANT}};
const HomingVariant HV_GUIDED_FAST_FLY = {
    .hv_stWait = P::stGuidedFastFlyWait, .hv_stNext = P::stGuidedFastFlyNextStep, .hv_stSteer = P::stGuidedFastFlySteer,
    .hv_stEnd = P::stGuidedFastFlyEnd, .hv_fHeadingLimit = 5, .hv_hsSpeed = HS_FAST, .hv_fTurnRate = 110,
    .hv_haAhead = HA_STEER, .hv_bFastOff = TRUE, .hv_bBeastBigFuse = TRUE, .hv_htTouch = HT_STEEP,
    .hv_strNotTouched = vl::names::Demon, .hv_aprtNoShots = {PRT_DEMON_FIREBALL, PRT_BEAST_BIG}};
const HomingVariant HV_GUIDED_SLIDE = {
    .hv_stWait = P::stGuidedSlideWait, .hv_stNext = P::stGuidedSlideNextStep, .hv_stSteer = P::stGuidedSlideSteer,
    .hv_stEnd = P::stGuidedSlideEnd, .hv_bAimAtEyes = TRUE, .hv_hsSpeed = HS_SLIDE, .hv_fTurnRate = 75,
    .hv_ctDraws = 1, .hv_haAhead = HA_WOBBLE_FLAT};
// Passes through other projectiles never count for it, whatever their kind.
const HomingVariant HV_GUIDED_PE = {
    .hv_stWait = P::stGuidedPEWait, .hv_stNext = P::stGuidedPENextStep, .hv_stSteer = P::stGuidedPESteer,
    .hv_stEnd = P::stGuidedPEEnd, .hv_bAimAtEyes = TRUE, .hv_fHeadingLimit = 2000, .hv_hsSpeed = HS_PRECISE,
    .hv_haAhead = HA_PRECISE, .hv_bKindFilterOnPass = FALSE};

constexpr FLOAT STEP = 0.1f;
// Below this a direction is none: the step looks straight ahead instead.
constexpr FLOAT MIN_DISTANCE = 1e-6f;
}  // namespace

// The homing flights start with the overlap test of every flight and go straight to their first step.
BOOL CProjectile::HomingStart(const CEntityEvent &ee, const HomingVariant &hv) {
  if (HitOverlapAtStart(FALSE)) return TRUE;
  return vl::GoOn(*this, hv.hv_stSteer);
}

BOOL CProjectile::HomingWait(const CEntityEvent &ee, const HomingVariant &hv) {
  // The slow ones do not take touches at all; they go to Main, which ignores them.
  if (ee.Is<ETouch>() && hv.hv_htTouch != HT_NONE) {
    const ETouch &eTouch = ee.As<ETouch>();
    CEntity *penOther = eTouch.penOther.ep_pen;
    m_tmIgnoreLauncherUntil = 0;
    // A glancing touch lets it slide on; only a steep one, by the way it came in, is a hit.
    const FLOAT3D vIn = FLOAT3D(eTouch.vVelocity).Normalize();
    const BOOL bSteep = std::fabs(vIn % eTouch.plCollision.Normal()) > 0.35f;
    if (!KindFilter(penOther) || (penOther != nullptr && penOther->IsOfClass(hv.hv_strNotTouched)) || !bSteep) return TRUE;
    ProjectileTouch(penOther);
    return EndVia(hv.hv_stEnd);
  }
  if (ee.Is<EPass>()) {
    CEntity *penOther = ee.As<EPass>().penOther.ep_pen;
    if (!LauncherFilter(penOther) || !TwisterFilter(penOther)) return TRUE;
    if (hv.hv_bKindFilterOnPass && !KindFilter(penOther)) return TRUE;
    const BOOL bNoShots = !hv.hv_bKindFilterOnPass || m_prtType == hv.hv_aprtNoShots[0] || m_prtType == hv.hv_aprtNoShots[1];
    if (bNoShots && penOther != nullptr && penOther->IsOfClass(vl::names::Projectile)) return TRUE;
    ProjectileTouch(penOther);
    return EndVia(hv.hv_stEnd);
  }
  if (ee.Is<EDeath>()) {
    if (!m_bExplodesWhenKilled) return TRUE;
    ProjectileHit();
    return EndVia(hv.hv_stEnd);
  }
  return vl::OnTimer(*this, ee, hv.hv_stNext);
}

BOOL CProjectile::HomingStep(const CEntityEvent &ee, const HomingVariant &hv) {
  const TIME tmNow = _pTimer->CurrentTick();
  // Its time is up: it ends where it is, without a blast.
  if ((TIME)m_tmStartTime + m_fFlyTime <= tmNow + CTimer::TimeEpsilon) return vl::GoOn(*this, hv.hv_stEnd);
  // A target that has left the world is followed no more.
  CEntity *penTarget = m_penTarget.ep_pen;
  if (penTarget != nullptr && penTarget->IsDeleted()) penTarget = nullptr;
  const FLOAT3D vPos = GetPlacement().pl_PositionVector;
  if (hv.hv_bBeastBigFuse && m_prtType == PRT_BEAST_BIG && penTarget != nullptr) {
    if ((penTarget->GetPlacement().pl_PositionVector - vPos).Length() < 20.0f &&
        (TIME)m_tmStartTime + m_fFlyTime - tmNow > 1.5) {
      m_fFlyTime = (FLOAT)(tmNow - (TIME)m_tmStartTime + 1.5);
    }
  }
  if (penTarget != nullptr) {
    // The eyes of a target without a body record are its position.
    FLOAT3D vAim = penTarget->GetPlacement().pl_PositionVector;
    if (hv.hv_bAimAtEyes) {
      const EntityInfo *pei = static_cast<const EntityInfo *>(penTarget->GetEntityInfo());
      GetEntityInfoPosition(penTarget, pei != nullptr ? pei->eil_afSourceOffset : nullptr, vAim);
    }
    const FLOAT3D vTo = vAim - vPos;
    const FLOAT fDistance = vTo.Length();
    const FLOAT3D vDir = fDistance < MIN_DISTANCE ? FLOAT3D(0, 0, -1) : vTo / fDistance;
    const ANGLE aHeading = GetRelativeHeading(vDir);
    const FLOAT fHeadingLimit = hv.hv_fHeadingLimit > 0 ? hv.hv_fHeadingLimit : m_fRotationSpeed;
    const FLOAT fTurnH = GetRotationSpeed(aHeading, fHeadingLimit, STEP);
    const INDEX iHeading = std::abs((INDEX)aHeading);
    const FLOAT fHeadingFactor = (180 - iHeading) / 180.0f;

    if (hv.hv_haAhead == HA_PRECISE) {
      const FLOAT fTurnP = GetRotationSpeed(GetRelativePitch(vDir), 2000.0f, STEP);
      if ((penTarget->GetPlacement().pl_PositionVector - vPos).Length() < 2.0f) {
        ProjectileTouch(penTarget);
        return vl::GoOn(*this, hv.hv_stEnd);
      }
      SetDesiredRotation(ANGLE3D(fTurnH, fTurnP, 0));
      SetDesiredTranslation(FLOAT3D(0, 0, -m_fGuidedSpeed * 1.5f));
    } else {
      const FLOAT fRange = std::max(fDistance / 100.0f, 1.0f);
      FLOAT fSpeed = 0;
      switch (hv.hv_hsSpeed) {
        case HS_SLOW: fSpeed = fRange * m_fGuidedSpeed * (0.5f * fHeadingFactor + 0.5f); break;
        case HS_FAST: fSpeed = fRange * m_fGuidedSpeed * (10.0f - 9.0f * fHeadingFactor); break;
        case HS_SLIDE: fSpeed = fRange * 30.0f * (0.5f * fHeadingFactor + 0.5f); break;
        default: break;
      }
      SetDesiredTranslation(FLOAT3D(0, 0, -fSpeed));
      if (hv.hv_fTurnRate > 0) m_fRotationSpeed = (0.5f * fHeadingFactor + 1.0f) * hv.hv_fTurnRate;
      // The draws are made in every step, whichever way it turns.
      const FLOAT fWobble = std::min(fDistance / 50.0f, 4.0f);
      const FLOAT fWobbleH = hv.hv_ctDraws >= 1 ? (FRnd() - 0.5f) * 180.0f * fWobble : 0.0f;
      const FLOAT fWobbleP = hv.hv_ctDraws >= 2 ? (FRnd() - 0.5f) * 90.0f * fWobble : 0.0f;
      if (iHeading < 30) {
        const FLOAT fTurnP = GetRotationSpeed(GetRelativePitch(vDir), 1.5f * m_fRotationSpeed, STEP);
        switch (hv.hv_haAhead) {
          case HA_WOBBLE: SetDesiredRotation(ANGLE3D(fTurnH + fWobbleH, fTurnP + fWobbleP, 0)); break;
          case HA_STEER: SetDesiredRotation(ANGLE3D(fTurnH, fTurnP, 0)); break;
          case HA_STEER_HALF_PITCH: SetDesiredRotation(ANGLE3D(fTurnH, fTurnP / 2.0f, 0)); break;
          case HA_WOBBLE_FLAT: SetDesiredRotation(ANGLE3D(fTurnH + fWobbleH, 0, 0)); break;
          default: break;
        }
        if (hv.hv_bFastOff) m_bPitchSteering = TRUE;
      } else if (hv.hv_bFastOff) {
        // Lost the target: level the banking once, then pull up hard while the heading turns slowly.
        if (m_bPitchSteering) {
          CPlacement3D pl = GetPlacement();
          pl.pl_OrientationAngle(3) = 0;
          SetPlacement(pl);
          m_bPitchSteering = FALSE;
        }
        SetDesiredRotation(ANGLE3D(fTurnH, 400.0f, 0));
      } else if (hv.hv_haAhead == HA_WOBBLE) {
        SetDesiredRotation(ANGLE3D(fTurnH, 40.0f * fWobble, 0));
      } else {
        SetDesiredRotation(ANGLE3D(fTurnH, 0, 0));
      }
    }
  }
  return vl::WaitFor(*this, STEP, hv.hv_stWait);
}

// Each homing flight's states, by its variant.
#define VL_HOMING_STATES(Name, hv)                                                                               \
  BOOL CProjectile::Projectile##Name(const CEntityEvent &__eeInput) { return HomingStart(__eeInput, hv); }     \
  BOOL CProjectile::Name##Wait(const CEntityEvent &__eeInput) { return HomingWait(__eeInput, hv); }            \
  BOOL CProjectile::Name##NextStep(const CEntityEvent &__eeInput) { return vl::GoOn(*this, hv.hv_stSteer); }   \
  BOOL CProjectile::Name##Steer(const CEntityEvent &__eeInput) { return HomingStep(__eeInput, hv); }           \
  BOOL CProjectile::Name##End(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }
VL_HOMING_STATES(GuidedFly, HV_GUIDED_FLY)
VL_HOMING_STATES(GuidedVeryFastFly, HV_GUIDED_VERY_FAST_FLY)
VL_HOMING_STATES(GuidedFastFly, HV_GUIDED_FAST_FLY)
VL_HOMING_STATES(GuidedSlide, HV_GUIDED_SLIDE)
VL_HOMING_STATES(GuidedPE, HV_GUIDED_PE)
#undef VL_HOMING_STATES
