// What the player's animator works out each tick and each frame: which animation the legs play for the
// way the player moves, which one the upper body plays for the weapon in hand, the walking and strafing
// bank, and the soft eye height that takes the jolt out of steps; and how these reach the player's view
// and the body and head that others see.
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Player/PlayerSettings.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <cmath>

namespace {

// The legs' animations in the player's model.
enum LegAnimation : INDEX {
  LEGS_STAND = 1,
  LEGS_BACKPEDAL = 2,
  LEGS_RUNBACK = 3,
  LEGS_JUMP = 4,
  LEGS_LAND = 5,
  LEGS_TURNLEFT = 6,
  LEGS_TURNRIGHT = 7,
  LEGS_RUN = 8,
  LEGS_WALK = 9,
  LEGS_CROUCH = 10,
  LEGS_RISE = 11,
  LEGS_CROUCHSTILL = 12,
  LEGS_CROUCHTURNLEFT = 13,
  LEGS_CROUCHTURNRIGHT = 14,
  LEGS_CROUCHWALK = 15,
  LEGS_CROUCHBACK = 16,
  LEGS_SWIM = 17,
  LEGS_TREAD = 18,
};
// A cycle goes on without restarting when it is asked for again; a one-shot plays to its end.
constexpr ULONG LEGS_CYCLE = AOF_LOOPING | AOF_NORESTART;
constexpr ULONG LEGS_ONCE = AOF_NORESTART;
static_assert(LEGS_CYCLE == 6 && LEGS_ONCE == 4);

// Speeds in metres per second (both the wish and the real motion must pass them), turns in degrees
// per second.
constexpr FLOAT fRunSpeed = 5.0f;
constexpr FLOAT fWalkSpeed = 2.0f;
constexpr FLOAT fSwimSpeed = 1.0f;
constexpr FLOAT fBobSpeed = 1.0f;
constexpr FLOAT fStrafeSpeed = 1.0f;
constexpr FLOAT fTurnSpeed = 0.5f;
// What counts as moving or turning at all for the idle clock.
constexpr FLOAT fActivityThreshold = 0.01f;
constexpr TIME tmBoredAfter = 10.0;

// The legs on the ground, standing or crouched: the first speed the player passes picks the pair, the
// direction of its motion one of the two.
struct GroundLegs {
  FLOAT fRun;  // the crouched legs run no faster than they walk
  LegAnimation iRunForward, iRunBack;
  LegAnimation iWalkForward, iWalkBack;
  LegAnimation iTurnLeft, iTurnRight;
  LegAnimation iStill;
};
constexpr GroundLegs glStanding{.fRun = fRunSpeed,
                                .iRunForward = LEGS_RUN,
                                .iRunBack = LEGS_RUNBACK,
                                .iWalkForward = LEGS_WALK,
                                .iWalkBack = LEGS_BACKPEDAL,
                                .iTurnLeft = LEGS_TURNLEFT,
                                .iTurnRight = LEGS_TURNRIGHT,
                                .iStill = LEGS_STAND};
constexpr GroundLegs glCrouched{.fRun = fWalkSpeed,
                                .iRunForward = LEGS_CROUCHWALK,
                                .iRunBack = LEGS_CROUCHBACK,
                                .iWalkForward = LEGS_CROUCHWALK,
                                .iWalkBack = LEGS_CROUCHBACK,
                                .iTurnLeft = LEGS_CROUCHTURNLEFT,
                                .iTurnRight = LEGS_CROUCHTURNRIGHT,
                                .iStill = LEGS_CROUCHSTILL};

// The upper body's animations by the group of the weapon in hand.
enum BodyGroup : INDEX { BG_NONE, BG_PISTOL, BG_RIFLE, BG_HEAVY };
constexpr BodyGroup abgWeaponGroup[] = {
    BG_NONE,                                        // none
    BG_PISTOL, BG_PISTOL, BG_PISTOL,                // knife, colt, double colt
    BG_RIFLE,  BG_RIFLE,  BG_RIFLE,                 // the shotguns, tommygun
    BG_HEAVY,  BG_HEAVY,  BG_HEAVY,  BG_HEAVY,      // minigun, rocket and grenade launchers, chainsaw
    BG_RIFLE,  BG_RIFLE,  BG_RIFLE,                 // flamer, laser, sniper
    BG_HEAVY,                                       // cannon
};
static_assert(std::size(abgWeaponGroup) == WEAPON_IRONCANNON + 1);
// Swimming, each group has its own animations this many numbers further on.
constexpr INDEX aiWaterRaise[] = {0, 6, 5, 5};

struct BodyRow {
  INDEX iNone, iPistol, iRifle, iHeavy;
};
constexpr BodyRow brStill{48, 1, 13, 23};
constexpr BodyRow brWalk{52, 1, 13, 23};
constexpr BodyRow brPush{48, 2, 14, 24};
constexpr BodyRow brPull{48, 3, 15, 25};
constexpr ULONG BODY_CYCLE = AOF_LOOPING | AOF_NORESTART;
constexpr ULONG BODY_ONCE = 0;
constexpr INDEX BODY_PULLITEM = 46;
constexpr INDEX BODY_PICKITEM = 55;

// The soft eyes: a spring that pulls the eye height back after a step, and how far it may lag.
// Module values, each kept within its range where it is used.
FLOAT fSoftEyesSmoothing = 0.4f;
FLOAT fSoftEyesUpLimit = 0.1f;
FLOAT fSoftEyesDownLimit = 0.4f;
FLOAT fSoftEyesWaterLimit = 0.1f;

// Walking bank: the phase swings -1 to 1, and the view banks by its square so that it lingers at the
// turns; strafing leans the view, both within a few degrees.
constexpr FLOAT fBobStep = 0.35f;
constexpr FLOAT fBobReturn = 0.1f;
constexpr FLOAT fStrafeStep = 0.4f;
constexpr FLOAT fBobBankScale = 0.25f;
constexpr FLOAT fViewBankLimit = 5.0f;
// Swimming sways the view by a few degrees, each angle at its own pace (radians per second).
constexpr FLOAT fSwaySize = 2.0f;
constexpr FLOAT fSwayHeading = 0.9f, fSwayPitch = 1.7f, fSwayBanking = 2.5f;
constexpr FLOAT fBreathingPace = 1.5f, fBreathingSize = 0.05f;
constexpr FLOAT fEyeShiftLimit = 1.0f;
// The body and head lean four times as much as the view does.
constexpr FLOAT fBodyBankScale = 4.0f;
constexpr FLOAT fBodyBankLimit = 5.0f;
// For half a second after a jump the rise is the jump's and the eyes follow it.
constexpr TIME tmJumpRise = 0.5;

// Exactly a at 0 and b at 1, whatever the rounding between them.
FLOAT LerpEnds(FLOAT a, FLOAT b, FLOAT f) { return f == 0.0f ? a : f == 1.0f ? b : a + (b - a) * f; }

// How the player moves: its wish and its real motion in its own axes.
struct Motion {
  FLOAT3D vWish;      // desired translation, relative
  FLOAT3D vRelative;  // current velocity, relative
  FLOAT fHeading;     // desired heading speed
  BOOL FasterThan(FLOAT f) const { return vWish.Length() > f && vRelative.Length() > f; }
  BOOL Forward() const { return vRelative(3) < 0; }
};
Motion MotionOf(const CPlayer &pl) {
  return Motion{.vWish = pl.en_vDesiredTranslationRelative,
                .vRelative = pl.en_vCurrentTranslationAbsolute * pl.GetRotationMatrix(),
                .fHeading = pl.en_aDesiredRotationRelative(1)};
}

// The ground's choice, and whether it is more than standing still.
LegAnimation ChooseOnGround(const GroundLegs &gl, const Motion &m) {
  if (m.FasterThan(gl.fRun)) return m.Forward() ? gl.iRunForward : gl.iRunBack;
  if (m.FasterThan(fWalkSpeed)) return m.Forward() ? gl.iWalkForward : gl.iWalkBack;
  if (m.fHeading > fTurnSpeed) return gl.iTurnLeft;
  if (m.fHeading < -fTurnSpeed) return gl.iTurnRight;
  return gl.iStill;
}

FLOAT LegLength(CPlayer &pl, LegAnimation iAnim) {
  const CModelObject *pmo = pl.GetModelObject();
  return pmo != nullptr ? pmo->GetAnimLength(iAnim) : 0.0f;
}

BOOL NoBobbing(CPlayer &pl) { return (pl.GetSettings()->ps_ulFlags & PSF_NOBOBBING) != 0; }

INDEX CurrentWeapon(CPlayer &pl) {
  const CPlayerWeapons *ppw = pl.GetPlayerWeapons();
  return ppw != nullptr ? (INDEX)ppw->m_iCurrentWeapon : (INDEX)WEAPON_NONE;
}
BOOL IsWeapon(INDEX iWeapon) { return iWeapon >= WEAPON_NONE && iWeapon <= WEAPON_IRONCANNON; }

// One step of a damped spring back to 0.
void Spring(FLOAT &fValue, FLOAT &fSpeed, FLOAT k) {
  fSpeed = (fSpeed - k * fValue) * (1.0f - k);
  fValue += fSpeed;
}

// A phase moved towards 0 by a step, stopping there.
FLOAT TowardsZero(FLOAT f, FLOAT fStep) { return f > 0 ? ClampDn(f - fStep, 0.0f) : ClampUp(f + fStep, 0.0f); }

}  // namespace

// ---- legs

void CPlayerAnimator::AnimatePlayer() {
  if (m_bAnimationOff) return;
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  CPlayer &pl = *ppl;
  const TIME tmNow = _pTimer->CurrentTick();
  const Motion m = MotionOf(pl);

  if (pl.en_vDesiredTranslationRelative.ManhattanNorm() > fActivityThreshold ||
      pl.en_aDesiredRotationRelative.ManhattanNorm() > fActivityThreshold) {
    m_tmLastActivity = (FLOAT)tmNow;
  }

  if (m_bInWater) {
    pl.StartModelAnim(m.FasterThan(fSwimSpeed) ? LEGS_SWIM : LEGS_TREAD, LEGS_CYCLE);
    BodyStillAnimation();
  } else if (m_bOnGround) {
    // Only the tick the jump starts in sees it: later ticks in the air play nothing new until a landing.
    if (pl.en_tmJumped <= tmNow && tmNow <= pl.en_tmJumped + CTimer::TickQuantum) {
      m_bOnGround = FALSE;
      pl.StartModelAnim(LEGS_JUMP, LEGS_ONCE);
      BodyStillAnimation();
      m_tmLastActivity = (FLOAT)tmNow;
    } else if (!m_bLandingWait && m_ctCrouchWaits == 0 && m_ctRiseWaits == 0) {
      // A landing, crouch or rise still playing keeps the legs where they are.
      const GroundLegs &gl = m_bCrouched ? glCrouched : glStanding;
      const LegAnimation iAnim = ChooseOnGround(gl, m);
      pl.StartModelAnim(iAnim, LEGS_CYCLE);
      BodyStillAnimation();
      if (iAnim != gl.iStill) m_tmLastActivity = (FLOAT)tmNow;
    }
  } else if (pl.GetReference() != nullptr) {
    m_bOnGround = TRUE;
    pl.StartModelAnim(LEGS_LAND, LEGS_ONCE);
    BodyStillAnimation();
    SpawnReminder(this, LegLength(pl, LEGS_LAND), REMINDER_LANDED);
    m_bLandingWait = TRUE;
  }

  if (tmNow - m_tmLastActivity > tmBoredAfter) {
    m_tmLastActivity = (FLOAT)tmNow;
    if (pl.m_penPlayerWeapons != nullptr) pl.m_penPlayerWeapons->SendEvent(EBoringWeapon());
  }

  if (m_bOnGround && m.FasterThan(fBobSpeed)) {
    m_bWalkBob = TRUE;
    m_bStrafeRight = m.vWish(1) > fStrafeSpeed && m.vRelative(1) > fStrafeSpeed;
    m_bStrafeLeft = !m_bStrafeRight && m.vWish(1) < -fStrafeSpeed && m.vRelative(1) < -fStrafeSpeed;
  } else {
    m_bWalkBob = FALSE;
    m_bStrafeLeft = FALSE;
    m_bStrafeRight = FALSE;
  }
}

namespace {
// Starts a posture's legs, with a reminder after their length where the ground must wait for them;
// FALSE while the animation is off, and nothing of the posture changes then.
constexpr INDEX NO_REMINDER = -1;
BOOL StartPosture(CPlayerAnimator &pa, LegAnimation iAnim, ULONG ulFlags, INDEX iReminder = NO_REMINDER) {
  CPlayer *ppl = pa.GetPlayer();
  if (pa.m_bAnimationOff || ppl == nullptr) return FALSE;
  ppl->StartModelAnim(iAnim, ulFlags);
  if (iReminder != NO_REMINDER) SpawnReminder(&pa, LegLength(*ppl, iAnim), iReminder);
  return TRUE;
}
}  // namespace

// The engine keeps no older network versions, so every posture but the crouch stands the legs up.
void CPlayerAnimator::Crouch() {
  if (!StartPosture(*this, LEGS_CROUCH, LEGS_ONCE, REMINDER_CROUCHED)) return;
  m_ctCrouchWaits++;
  m_bCrouched = TRUE;
}

void CPlayerAnimator::Rise() {
  if (!StartPosture(*this, LEGS_RISE, LEGS_ONCE, REMINDER_RISEN)) return;
  m_ctRiseWaits++;
  m_bCrouched = FALSE;
}

void CPlayerAnimator::Fall() {
  if (!StartPosture(*this, LEGS_JUMP, LEGS_ONCE)) return;
  m_bCrouched = FALSE;
  m_bOnGround = FALSE;
}

void CPlayerAnimator::Swim() {
  if (!StartPosture(*this, LEGS_SWIM, LEGS_CYCLE)) return;
  m_bCrouched = FALSE;
  m_bInWater = TRUE;
}

void CPlayerAnimator::Stand() {
  if (!StartPosture(*this, LEGS_STAND, LEGS_CYCLE)) return;
  m_bCrouched = FALSE;
  m_bInWater = FALSE;
}

// ---- the upper body

void CPlayerAnimator::Initialize() {
  m_bOnGround = TRUE;
  m_bLandingWait = FALSE;
  m_bCrouched = FALSE;
  m_bBodyAnimHeld = FALSE;
  m_bInWater = FALSE;
  m_bFiringAnim = FALSE;
  m_ctCrouchWaits = 0;
  m_ctRiseWaits = 0;
  m_fEyeOffsetPrev = m_fEyeOffset = m_fEyeOffsetSpeed = 0.0f;
  m_fWeaponDropPrev = m_fWeaponDrop = m_fWeaponDropSpeed = 0.0f;
  m_bWalkBob = FALSE;
  m_fWalkBobPrev = m_fWalkBob = 0.0f;
  m_bWalkBobDown = FALSE;
  m_bStrafeLeft = FALSE;
  m_bStrafeRight = FALSE;
  m_fStrafeBankPrev = m_fStrafeBank = 0.0f;
  SetWeapon();
  SetBodyAnimation(LEGS_STAND, BODY_CYCLE);
}

void CPlayerAnimator::SetBodyAnimation(INDEX iAnim, ULONG ulFlags) {
  // A put-away, a draw or a shot keeps the body until it is over.
  if (m_bBodyAnimHeld || m_bFiringAnim) return;
  CModelObject *pmoBody = GetBody();
  if (pmoBody == nullptr) return;
  pmoBody->PlayAnim(iAnim, ulFlags);
  m_fBodyAnimLength = pmoBody->GetAnimLength(iAnim);
}

void CPlayerAnimator::BodyAnimationTemplate(INDEX iNone, INDEX iColt, INDEX iShotgun, INDEX iMinigun, ULONG ulFlags) {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  const INDEX iWeapon = CurrentWeapon(*ppl);
  if (!IsWeapon(iWeapon)) return;
  const BodyGroup bg = abgWeaponGroup[iWeapon];
  const INDEX aiByGroup[] = {iNone, iColt, iShotgun, iMinigun};
  SetBodyAnimation(aiByGroup[bg] + (m_bInWater ? aiWaterRaise[bg] : 0), ulFlags);
}

namespace {
void PlayBodyRow(CPlayerAnimator &pa, const BodyRow &br, ULONG ulFlags) {
  pa.BodyAnimationTemplate(br.iNone, br.iPistol, br.iRifle, br.iHeavy, ulFlags);
}
}  // namespace

void CPlayerAnimator::BodyStillAnimation() { PlayBodyRow(*this, brStill, BODY_CYCLE); }
void CPlayerAnimator::BodyWalkAnimation() { PlayBodyRow(*this, brWalk, BODY_CYCLE); }

void CPlayerAnimator::BodyPushAnimation() {
  m_bFiringAnim = FALSE;
  m_bBodyAnimHeld = FALSE;
  PlayBodyRow(*this, brPush, BODY_ONCE);
  // The body keeps the put-away pose until the next weapon is drawn.
  m_bBodyAnimHeld = TRUE;
}

void CPlayerAnimator::BodyPullAnimation() {
  // Off with the old models before the new ones go on: weapons that share a place on the body replace
  // each other only in this order.
  RemoveWeapon();
  SetWeapon();
  m_bBodyAnimHeld = FALSE;
  PlayBodyRow(*this, brPull, BODY_ONCE);
  CPlayer *ppl = GetPlayer();
  if (ppl != nullptr && CurrentWeapon(*ppl) != WEAPON_NONE) {
    m_bBodyAnimHeld = TRUE;
    SpawnReminder(this, m_fBodyAnimLength, REMINDER_BODYRELEASED);
  }
  SyncWeapon();
}

namespace {
void PlayItemAnimation(CPlayerAnimator &pa, INDEX iAnim) {
  pa.RemoveWeapon();
  pa.m_bBodyAnimHeld = FALSE;
  pa.SetBodyAnimation(iAnim, BODY_ONCE);
  pa.m_bBodyAnimHeld = TRUE;
  SpawnReminder(&pa, pa.m_fBodyAnimLength, CPlayerAnimator::REMINDER_BODYRELEASED);
  pa.SyncWeapon();
}
}  // namespace

void CPlayerAnimator::BodyPullItemAnimation() { PlayItemAnimation(*this, BODY_PULLITEM); }
void CPlayerAnimator::BodyPickItemAnimation() { PlayItemAnimation(*this, BODY_PICKITEM); }

void CPlayerAnimator::FireAnimation(INDEX iAnim, ULONG ulFlags) {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  const INDEX iWeapon = CurrentWeapon(*ppl);
  if (m_bInWater && IsWeapon(iWeapon)) iAnim += aiWaterRaise[abgWeaponGroup[iWeapon]];
  m_bFiringAnim = FALSE;
  m_bBodyAnimHeld = FALSE;
  SetBodyAnimation(iAnim, ulFlags);
  // A looping shot holds the body until the weapons let go of it; a single one until it has played,
  // and a later shot moves that end, so the earlier reminder finds it not yet reached.
  if (!(ulFlags & AOF_LOOPING)) {
    SpawnReminder(this, m_fBodyAnimLength, REMINDER_FIRINGENDED);
    m_tmFiringAnimEnd = (FLOAT)_pTimer->CurrentTick() + m_fBodyAnimLength;
  }
  m_bFiringAnim = TRUE;
}

void CPlayerAnimator::FireAnimationOff() { m_bFiringAnim = FALSE; }

// ---- the small motions of the view

void CPlayerAnimator::StoreLast() {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  m_vPrevPlayerPos = ppl->GetPlacement().pl_PositionVector;
  m_fEyeOffsetPrev = m_fEyeOffset;
  m_fWeaponDropPrev = m_fWeaponDrop;
  m_fWalkBobPrev = m_fWalkBob;
  m_fStrafeBankPrev = m_fStrafeBank;
}

void CPlayerAnimator::AnimateBanking() {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  if (m_bWalkBob) {
    if (!m_bWalkBobDown) {
      m_fWalkBob += fBobStep;
      if (m_fWalkBob > 1.0f) {
        m_fWalkBob = 1.0f;
        m_bWalkBobDown = TRUE;
      }
    } else {
      m_fWalkBob -= fBobStep;
      if (m_fWalkBob < -1.0f) {
        m_fWalkBob = -1.0f;
        m_bWalkBobDown = FALSE;
      }
    }
    if (m_bStrafeLeft) m_fStrafeBank = ClampUp(m_fStrafeBank + fStrafeStep, 1.0f);
    if (m_bStrafeRight) m_fStrafeBank = ClampDn(m_fStrafeBank - fStrafeStep, -1.0f);
  } else {
    m_fWalkBob = TowardsZero(m_fWalkBob, fBobReturn);
    m_fStrafeBank = TowardsZero(m_fStrafeBank, fStrafeStep);
  }
  if (NoBobbing(*ppl)) {
    m_fWalkBob = 0.0f;
    m_fStrafeBank = 0.0f;
  }
}

void CPlayerAnimator::AnimateSoftEyes() {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  const FLOATmatrix3D &m = ppl->GetRotationMatrix();
  const FLOAT3D vUp(m(1, 2), m(2, 2), m(3, 2));
  FLOAT fDelta = (ppl->GetPlacement().pl_PositionVector - m_vPrevPlayerPos) % vUp;
  if (_pTimer->CurrentTick() - tmJumpRise < ppl->en_tmJumped && fDelta > 0) fDelta = 0.0f;

  // The eyes stay where they were and spring after the body; the weapon only sinks on the way down.
  m_fEyeOffset -= fDelta;
  m_fWeaponDrop -= ClampUp(fDelta, 0.0f);
  const FLOAT k = Clamp(fSoftEyesSmoothing, 0.0f, 1.0f);
  Spring(m_fEyeOffset, m_fEyeOffsetSpeed, k);
  Spring(m_fWeaponDrop, m_fWeaponDropSpeed, k);

  const FLOAT fUp = m_bInWater ? Clamp(fSoftEyesWaterLimit, 0.0f, 2.0f) : Clamp(fSoftEyesUpLimit, 0.0f, 2.0f);
  const FLOAT fDown = m_bInWater ? Clamp(fSoftEyesWaterLimit, 0.0f, 2.0f) : Clamp(fSoftEyesDownLimit, 0.0f, 2.0f);
  m_fEyeOffset = Clamp(m_fEyeOffset, -fDown, fUp);
  m_fWeaponDrop = Clamp(m_fWeaponDrop, -fDown, fUp);
}

void CPlayerAnimator::ChangeView(CPlacement3D &plView) {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  const FLOAT T = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const FLOAT f = _pTimer->GetLerpFactor();
  ANGLE3D &a = plView.pl_OrientationAngle;

  if (!NoBobbing(*ppl)) {
    FLOAT fBank = LerpEnds(m_fWalkBobPrev, m_fWalkBob, f);
    fBank = fBank * fBank * Sgn(fBank) * fBobBankScale;
    fBank += LerpEnds(m_fStrafeBankPrev, m_fStrafeBank, f);
    a(3) += Clamp(fBank, -fViewBankLimit, fViewBankLimit);
  }
  if (m_bInWater) {
    a(1) += fSwaySize * std::sin(fSwayHeading * T);
    a(2) += fSwaySize * std::sin(fSwayPitch * T);
    a(3) += fSwaySize * std::sin(fSwayBanking * T);
  }
  const FLOAT fEye = LerpEnds(m_fEyeOffsetPrev, m_fEyeOffset, f) +
                     std::sin(fBreathingPace * T) * fBreathingSize * plr_fBreathingStrength;
  plView.pl_PositionVector(2) += Clamp(fEye, -fEyeShiftLimit, fEyeShiftLimit);
}

void CPlayerAnimator::BodyAndHeadOrientation(const CPlacement3D &plView) {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr || ppl->GetModelObject() == nullptr) return;
  // A dead body lies as it fell, whatever the view does.
  const ANGLE3D a = (ppl->GetFlags() & ENF_ALIVE) ? plView.pl_OrientationAngle : ANGLE3D(0, 0, 0);
  const ANGLE fBank = Clamp(fBodyBankScale * a(3), -fBodyBankLimit, fBodyBankLimit);
  CAttachmentModelObject *pamoBody = ppl->GetModelObject()->GetAttachmentModel(0);
  if (pamoBody == nullptr) return;
  pamoBody->amo_plRelative.pl_OrientationAngle = ANGLE3D(a(1), a(2), fBank);
  CAttachmentModelObject *pamoHead = pamoBody->amo_moModelObject.GetAttachmentModel(0);
  if (pamoHead != nullptr) pamoHead->amo_plRelative.pl_OrientationAngle = ANGLE3D(0, 0, fBank);
}
