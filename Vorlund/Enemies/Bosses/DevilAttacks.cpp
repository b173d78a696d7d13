// The final boss's aim and its five weapon attacks: lava bombs, the laser, the fire breath, rockets and
// the electricity ray. Each attack stops, raises and grabs its weapon, aims, fires its volley and puts
// the weapon back: one procedure over a row per attack, with code of its own only for its shot.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <algorithm>

namespace {

constexpr TIME tmTick = CTimer::TickQuantum;
// The enemy must stay within 30 degrees of the front, for the lock and after every shot.
const FLOAT fCosFront = Cos(30.0f);
// A shot, a bomb or a burst of the ray takes this long, its aim included.
constexpr TIME tmShotCycle = 0.8;
// Set as the shot count, it ends the volley after the current shot.
constexpr INDEX iVolleyOver = 10000;
// The raise is cut short so that the grab blends in before its end.
constexpr TIME tmRaiseCut = 0.1;
constexpr ULONG ulOnce = AOF_SMOOTHCHANGE;
constexpr ULONG ulHeld = AOF_SMOOTHCHANGE | AOF_LOOPING;
constexpr SLONG slVoice = SOF_3D;
constexpr SLONG slVoiceLooping = SOF_3D | SOF_LOOP;
static_assert(ulOnce == 8 && ulHeld == 10 && slVoice == 2 && slVoiceLooping == 3);

// The lock refreshes the aim this often.
constexpr TIME tmLockStep = 0.05;
// The lock ends at once when the enemy leaves the front: its start is pushed this far into the past.
constexpr FLOAT tmLockGivenUp = -10000.0f;
// The weapon is back at rest this long after the volley.
constexpr TIME tmRestore = 0.25;
// The projectile gun lobs: its pitch rises from the lowest at the boss's feet to the highest from this
// distance on.
constexpr FLOAT fLobFar = 250.0f;
constexpr ANGLE aLobHighest = 20.0f;
constexpr ANGLE aLobRise = 50.0f;

// The ray: the wait before it is switched on, how long it burns, how fast its end crawls after the
// enemy and how near it stays put, what it deals, and the sparks at its end.
constexpr TIME tmRayCharge = 0.4;
constexpr TIME tmRayBurn = 0.75;
constexpr FLOAT fRayCrawl = 10.0f;
constexpr FLOAT fRayNear = 1.0f;
constexpr FLOAT fRayDamagePerHalfSecond = 50.0f;
constexpr INDEX dmtRay = DMT_BULLET;
static_assert(dmtRay == 4);
constexpr TIME tmSparksAfter = 0.125;
constexpr TIME tmSparksSpread = 0.125;
const FLOAT3D vSparksUp = FLOAT3D(0, 2, 0);
constexpr FLOAT tmSparksLife = 6.0f;
constexpr FLOAT fSparksSize = 0.025f;
static_assert(ET_HIT_GROUND == 3);

// The breath: from the mouth, toward the enemy's feet and below, in a fan of shots.
const FLOAT3D vMouth = FLOAT3D(0.035866f, 1.4f, -0.792264f) * CDevil::STRETCH;
const FLOAT3D vBreathBelow = FLOAT3D(0, 20, 0);
constexpr TIME tmBreathPause = 0.45;
static_assert(PRT_DEVIL_GUIDED == 57);
// Shot i of the fan turns its heading by a cosine and its pitch by a sine of steps of i.
struct FanRow {
  ANGLE fr_aHeading;
  ANGLE fr_aHeadingStep;
  ANGLE fr_aPitch;
  ANGLE fr_aPitchStep;
};
constexpr FanRow frBreath = {.fr_aHeading = 10.0f, .fr_aHeadingStep = 60.0f, .fr_aPitch = -20.0f, .fr_aPitchStep = 30.0f};
ANGLE3D FanOffset(INDEX iShot) {
  return ANGLE3D(frBreath.fr_aHeading * Cos(frBreath.fr_aHeadingStep * iShot),
                 frBreath.fr_aPitch * Sin(frBreath.fr_aPitchStep * iShot), 0);
}

// No weapon: the breath comes from the mouth.
constexpr INDEX iNoAttachment = -1;
constexpr INDEX iNoAnim = -1;

}  // namespace

// ---- the aim

BOOL CDevil::HoldLockOnEnemy(const CEntityEvent &__eeInput) {
  StopMoving();
  ChargeAnim();
  m_fLockStartTime = _pTimer->CurrentTick();
  return vl::GoOn(*this, stLockStep);
}

BOOL CDevil::LockStep(const CEntityEvent &__eeInput) {
  if (_pTimer->CurrentTick() + CTimer::TimeEpsilon >= m_fLockStartTime + GetPropA(m_fLockOnEnemyTime)) {
    StopRotating();
    return vl::Done(*this);
  }
  m_fMoveFrequency = tmLockStep;
  return vl::WaitFor(*this, tmLockStep, stLockWait);
}

// An enemy gone is no longer in front either.
BOOL CDevil::LockWait(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) {
    if (m_penEnemy != nullptr) m_vDesiredPosition = PlayerDestinationPos();
    if (m_penEnemy == nullptr || !IsInPlaneFrustum(m_penEnemy, fCosFront)) {
      m_fLockStartTime = tmLockGivenUp;
      UnsetTimer();
      return vl::GoOn(*this, stLockStep);
    }
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stLockStep);
}

// The turn is spread evenly over the ticks of the aim time; an aim shorter than a tick, a weapon not
// attached or no enemy to aim at leaves the weapon as it stands.
BOOL CDevil::AdjustWeapon(const CEntityEvent &__eeInput) {
  m_fFireTime = (FLOAT)(_pTimer->CurrentTick() + m_fAdjustWeaponTime);
  CAttachmentModelObject *pamo = AdjustedAttachment();
  if (pamo == nullptr || m_penEnemy == nullptr || !(m_fAdjustWeaponTime >= tmTick - CTimer::TimeEpsilon)) {
    return vl::Done(*this);
  }
  const CPlacement3D &plBody = GetPlacement();
  const FLOAT3D vPivot = plBody.pl_PositionVector + GetRotationMatrix() * GetWeaponOffset();
  const FLOAT3D vEnemy = m_penEnemy->GetPlacement().pl_PositionVector;
  CPlacement3D plAim(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  DirectionVectorToAngles(SafelyNormalized(vEnemy - vPivot), plAim.pl_OrientationAngle);
  plAim.AbsoluteToRelative(plBody);
  const ANGLE aHeading = plAim.pl_OrientationAngle(1);
  ANGLE aPitch = plAim.pl_OrientationAngle(2);
  if (m_iAdjustedWeapon == WEAPON_PROJECTILEGUN) {
    const FLOAT fNear = 1.0f - std::min((vEnemy - plBody.pl_PositionVector).Length() / fLobFar, 1.0f);
    aPitch = aLobHighest - fNear * aLobRise;
  }
  const FLOAT fTicks = (FLOAT)(m_fAdjustWeaponTime / tmTick);
  const ANGLE3D &aNow = pamo->amo_plRelative.pl_OrientationAngle;
  m_fAdjustHeadingSpeed = (aHeading - aNow(1)) / fTicks;
  m_fAdjustPitchSpeed = (aPitch - aNow(2)) / fTicks;
  return vl::GoOn(*this, stAdjustStep);
}

BOOL CDevil::TurnStep(FLOAT fSign, SLONG slWait) {
  if (_pTimer->CurrentTick() + CTimer::TimeEpsilon >= m_fFireTime) return vl::Done(*this);
  if (CAttachmentModelObject *pamo = AdjustedAttachment()) {
    pamo->amo_plRelative.pl_OrientationAngle(1) += fSign * m_fAdjustHeadingSpeed;
    pamo->amo_plRelative.pl_OrientationAngle(2) += fSign * m_fAdjustPitchSpeed;
  }
  return vl::WaitFor(*this, tmTick, slWait);
}

BOOL CDevil::AdjustStep(const CEntityEvent &__eeInput) { return TurnStep(1.0f, stAdjustWait); }
BOOL CDevil::AdjustWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAdjustStep); }

BOOL CDevil::RestoreWeapon(const CEntityEvent &__eeInput) {
  m_fFireTime = (FLOAT)(_pTimer->CurrentTick() + tmRestore);
  const FLOAT fTicks = (FLOAT)(tmRestore / tmTick);
  const CAttachmentModelObject *pamo = AdjustedAttachment();
  const ANGLE3D aNow = pamo != nullptr ? pamo->amo_plRelative.pl_OrientationAngle : ANGLE3D(0, 0, 0);
  m_fAdjustHeadingSpeed = aNow(1) / fTicks;
  m_fAdjustPitchSpeed = aNow(2) / fTicks;
  return vl::GoOn(*this, stRestoreStep);
}

BOOL CDevil::RestoreStep(const CEntityEvent &__eeInput) { return TurnStep(-1.0f, stRestoreWait); }
BOOL CDevil::RestoreWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stRestoreStep); }

// ---- the attacks

// One attack: the raise and the grab, each weapon's attachment and aims, the volley's length by the
// count it was given, what opens and closes its fire, the wait after the volley, and its steps.
struct CDevil::AttackRow {
  INDEX ar_iRaiseAnim;
  INDEX ar_iGrabAnim;
  ULONG ar_ulGrabFlags = ulHeld;
  // The mouth waits until its animations have started; the arms are timed by the raise's length.
  BOOL ar_bAwaitAnims = FALSE;
  SLONG ar_idGrabSound = 0;  // on the left footstep's sound object
  INDEX ar_iAttachment = iNoAttachment;
  TIME ar_tmInitialAim = 0;  // none: no aim before the volley
  TIME ar_tmShotAim = 0;     // each shot's own aim, none where the shot locks on instead
  INDEX ar_ctShotsPerCount = 1;
  void (CDevil::*ar_pOpen)() = nullptr;
  void (CDevil::*ar_pVolleyOver)() = nullptr;
  void (CDevil::*ar_pClose)() = nullptr;
  INDEX ar_iClosingAnim = iNoAnim;
  SLONG ar_slSettle = stRestoreWeapon;
  BOOL ar_bFrustum = TRUE;
  // A locked shot's pause, by the pause factor and from a base, and the shot.
  FLOAT ar_fPauseStretch = 0;
  TIME ar_tmPauseBase = 0;
  void (CDevil::*ar_pFire)() = nullptr;
  // Its steps.
  SLONG ar_slStop;
  SLONG ar_slRaise;
  SLONG ar_slGrab;
  SLONG ar_slGrabbed;
  SLONG ar_slAim;
  SLONG ar_slLoop;
  SLONG ar_slShot;
  SLONG ar_slPause = 0;
  SLONG ar_slSettleStep;
};

namespace {

constexpr CDevil::AttackRow arLaser = {
  .ar_iRaiseAnim = CDevil::ANIM_RAISE_LOWER_WEAPON, .ar_iGrabAnim = CDevil::ANIM_AIM_LOWER_WEAPON,
  .ar_iAttachment = CDevil::WEAPON_LASER, .ar_tmInitialAim = 0.25, .ar_ctShotsPerCount = 10,
  .ar_pOpen = &CDevil::BeginLaserFire, .ar_pClose = &CDevil::EndLaserFire, .ar_fPauseStretch = 0.1f,
  .ar_pFire = &CDevil::FireLaserShot, .ar_slStop = CDevil::stLaserStop, .ar_slRaise = CDevil::stLaserRaise,
  .ar_slGrab = CDevil::stLaserGrab, .ar_slGrabbed = CDevil::stLaserGrabbed, .ar_slAim = CDevil::stLaserAim,
  .ar_slLoop = CDevil::stLaserLoop, .ar_slShot = CDevil::stLaserLock, .ar_slPause = CDevil::stLaserPause,
  .ar_slSettleStep = CDevil::stLaserSettle};
constexpr CDevil::AttackRow arRocket = {
  .ar_iRaiseAnim = CDevil::ANIM_RAISE_UPPER_WEAPON, .ar_iGrabAnim = CDevil::ANIM_AIM_UPPER_WEAPON,
  .ar_iAttachment = CDevil::WEAPON_ROCKETLAUNCHER, .ar_tmInitialAim = 0.5, .ar_pOpen = &CDevil::BeginRocketFire,
  .ar_pClose = &CDevil::EndRocketFire, .ar_fPauseStretch = 0.3f, .ar_tmPauseBase = 0.5,
  .ar_pFire = &CDevil::FireRocketShot, .ar_slStop = CDevil::stRocketStop, .ar_slRaise = CDevil::stRocketRaise,
  .ar_slGrab = CDevil::stRocketGrab, .ar_slGrabbed = CDevil::stRocketGrabbed, .ar_slAim = CDevil::stRocketAim,
  .ar_slLoop = CDevil::stRocketLoop, .ar_slShot = CDevil::stRocketLock, .ar_slPause = CDevil::stRocketPause,
  .ar_slSettleStep = CDevil::stRocketSettle};
constexpr CDevil::AttackRow arLavaBomb = {
  .ar_iRaiseAnim = CDevil::ANIM_RAISE_LOWER_WEAPON, .ar_iGrabAnim = CDevil::ANIM_AIM_LOWER_WEAPON,
  .ar_iAttachment = CDevil::WEAPON_PROJECTILEGUN, .ar_tmInitialAim = 0.5, .ar_tmShotAim = 0.45,
  .ar_iClosingAnim = CDevil::ANIM_LOWER_LAVABOMB_GUN, .ar_slStop = CDevil::stLavaBombStop,
  .ar_slRaise = CDevil::stLavaBombRaise, .ar_slGrab = CDevil::stLavaBombGrab,
  .ar_slGrabbed = CDevil::stLavaBombGrabbed, .ar_slAim = CDevil::stLavaBombAim, .ar_slLoop = CDevil::stLavaBombLoop,
  .ar_slShot = CDevil::stLavaBombLift, .ar_slSettleStep = CDevil::stLavaBombSettle};
constexpr CDevil::AttackRow arElectricity = {
  .ar_iRaiseAnim = CDevil::ANIM_RAISE_UPPER_WEAPON, .ar_iGrabAnim = CDevil::ANIM_AIM_UPPER_WEAPON,
  .ar_iAttachment = CDevil::WEAPON_ELECTRICITYGUN, .ar_tmShotAim = 0.45,
  .ar_iClosingAnim = CDevil::ANIM_LOWER_ELECTRICITY_GUN, .ar_slStop = CDevil::stElectricityStop,
  .ar_slRaise = CDevil::stElectricityRaise, .ar_slGrab = CDevil::stElectricityGrab,
  .ar_slGrabbed = CDevil::stElectricityGrabbed, .ar_slAim = CDevil::stElectricityAim,
  .ar_slLoop = CDevil::stElectricityLoop, .ar_slShot = CDevil::stElectricityLift,
  .ar_slSettleStep = CDevil::stElectricitySettle};
// The breath has no weapon to turn back: once its particles stop it lets its animation play out.
constexpr CDevil::AttackRow arFireBreath = {
  .ar_iRaiseAnim = CDevil::ANIM_BREATH_START, .ar_iGrabAnim = CDevil::ANIM_BREATH, .ar_ulGrabFlags = ulOnce,
  .ar_bAwaitAnims = TRUE, .ar_idGrabSound = CDevil::SOUND_ATTACK_BREATH_START, .ar_pOpen = &CDevil::OpenBreath,
  .ar_pVolleyOver = &CDevil::StopFireBreath, .ar_pClose = &CDevil::CloseBreath,
  .ar_iClosingAnim = CDevil::ANIM_BREATH_END, .ar_slSettle = CDevil::stWaitCurrentAnim, .ar_bFrustum = FALSE,
  .ar_slStop = CDevil::stFireBreathStop, .ar_slRaise = CDevil::stFireBreathRaise,
  .ar_slGrab = CDevil::stFireBreathGrab, .ar_slGrabbed = CDevil::stFireBreathGrabbed,
  .ar_slAim = CDevil::stFireBreathAim, .ar_slLoop = CDevil::stFireBreathLoop, .ar_slShot = CDevil::stFireBreathShot,
  .ar_slSettleStep = CDevil::stFireBreathSettle};
static_assert(CDevil::ANIM_RAISE_LOWER_WEAPON == 10 && CDevil::ANIM_AIM_LOWER_WEAPON == 11 && CDevil::ANIM_LOWER_LAVABOMB_GUN == 12 &&
              CDevil::ANIM_RAISE_UPPER_WEAPON == 13 && CDevil::ANIM_AIM_UPPER_WEAPON == 14 &&
              CDevil::ANIM_LOWER_ELECTRICITY_GUN == 15 && CDevil::ANIM_BREATH_START == 17 && CDevil::ANIM_BREATH == 18 &&
              CDevil::ANIM_BREATH_END == 19);

}  // namespace

BOOL CDevil::AttackStop(const CEntityEvent &ee, const AttackRow &ar) {
  return vl::CallThen(*this, ee, stStopWalkingBeforeAttack, [&] {
    StartModelAnim(ar.ar_iRaiseAnim, ulOnce);
    if (ar.ar_bAwaitAnims) return vl::GoOn(*this, ar.ar_slRaise);
    return vl::WaitFor(*this, GetAnimLength(ar.ar_iRaiseAnim) - tmRaiseCut, ar.ar_slRaise);
  });
}

BOOL CDevil::AttackRaise(const CEntityEvent &ee, const AttackRow &ar) {
  if (ar.ar_bAwaitAnims) return vl::CallThen(*this, ee, stWaitUntilScheduledAnimStarts, ar.ar_slGrab);
  return vl::OnTimer(*this, ee, ar.ar_slGrab);
}

BOOL CDevil::AttackGrab(const AttackRow &ar) {
  if (ar.ar_idGrabSound != 0) PlaySound(m_soLeft, ar.ar_idGrabSound, slVoice);
  StartModelAnim(ar.ar_iGrabAnim, ar.ar_ulGrabFlags);
  if (ar.ar_iAttachment != iNoAttachment) m_iAdjustedWeapon = ar.ar_iAttachment;
  if (ar.ar_tmInitialAim > 0) m_fAdjustWeaponTime = (FLOAT)ar.ar_tmInitialAim;
  return vl::GoOn(*this, ar.ar_slGrabbed);
}

BOOL CDevil::AttackGrabbed(const CEntityEvent &ee, const AttackRow &ar) {
  if (ar.ar_bAwaitAnims) return vl::CallThen(*this, ee, stWaitUntilScheduledAnimStarts, ar.ar_slAim);
  return vl::GoOn(*this, ar.ar_slAim);
}

BOOL CDevil::AttackAim(const CEntityEvent &ee, const AttackRow &ar) {
  const auto open = [&] {
    if (ar.ar_pOpen != nullptr) (this->*ar.ar_pOpen)();
    m_iFiredProjectiles = 0;
    return vl::GoOn(*this, ar.ar_slLoop);
  };
  if (ar.ar_tmInitialAim <= 0) return open();
  return vl::CallThen(*this, ee, stAdjustWeapon, open);
}

// The enemy is read at every shot: once it is gone (a command stopped the attack, or the player left)
// the volley is over and the weapon goes back.
BOOL CDevil::AttackLoop(const AttackRow &ar) {
  if (m_penEnemy != nullptr && m_iFiredProjectiles < ar.ar_ctShotsPerCount * m_iToFireProjectiles) {
    if (ar.ar_tmShotAim > 0) m_fAdjustWeaponTime = (FLOAT)ar.ar_tmShotAim;
    return vl::GoOn(*this, ar.ar_slShot);
  }
  if (ar.ar_pVolleyOver != nullptr) (this->*ar.ar_pVolleyOver)();
  return vl::GoOn(*this, ar.ar_slSettleStep);
}

BOOL CDevil::AttackSettle(const CEntityEvent &ee, const AttackRow &ar) {
  return vl::CallThen(*this, ee, ar.ar_slSettle, [&] {
    if (ar.ar_pClose != nullptr) (this->*ar.ar_pClose)();
    if (ar.ar_iClosingAnim != iNoAnim) StartModelAnim(ar.ar_iClosingAnim, ulOnce);
    MaybeSwitchToAnotherPlayer();
    return vl::Done(*this);
  });
}

// An enemy that left the front ends the volley after this shot.
BOOL CDevil::ShotDone(const AttackRow &ar) {
  m_iFiredProjectiles++;
  if (ar.ar_bFrustum && (m_penEnemy == nullptr || !IsInFrustum(m_penEnemy, fCosFront))) m_iFiredProjectiles = iVolleyOver;
  return vl::GoOn(*this, ar.ar_slLoop);
}

// ---- the shots

BOOL CDevil::LockedShotLock(const CEntityEvent &ee, const AttackRow &ar) {
  return vl::CallThen(*this, ee, stHoldLockOnEnemy, [&] {
    m_tmLastPause = (FLOAT)(m_fPauseStretcher * ar.ar_fPauseStretch + ar.ar_tmPauseBase);
    return vl::WaitFor(*this, m_tmLastPause, ar.ar_slPause);
  });
}

BOOL CDevil::LockedShotPause(const CEntityEvent &ee, const AttackRow &ar) {
  return vl::OnTimer(*this, ee, [&] {
    (this->*ar.ar_pFire)();
    return ShotDone(ar);
  });
}

// Every second shot leads the enemy fully; the others aim almost where it stands, a little up or down.
void CDevil::FireLaserShot() {
  // Each draw in its own statement: the order of the draws is part of the behaviour.
  FLOAT fPrediction = (FRnd() - 0.5f) * 0.25f;
  const ANGLE aPitch = FRnd() - 0.5f;
  if (m_iFiredProjectiles & 1) fPrediction = 1.0f;
  FireLaser(fPrediction, aPitch);
}

void CDevil::FireRocketShot() { FireRocket(1.0f); }

BOOL CDevil::LavaBombLift(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stAdjustWeapon, [&] {
    FireLavaBomb();
    return vl::WaitFor(*this, tmShotCycle - m_fAdjustWeaponTime, stLavaBombAfter);
  });
}
BOOL CDevil::LavaBombAfter(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return ShotDone(arLavaBomb); });
}

// The enemy's point that shots aim at; FALSE when there is no enemy.
BOOL CDevil::EnemyTargetPoint(FLOAT3D &vTarget) {
  if (m_penEnemy == nullptr) return FALSE;
  const auto *pei = static_cast<const EntityInfo *>(m_penEnemy->GetEntityInfo());
  GetEntityInfoPosition(m_penEnemy, pei != nullptr ? pei->eil_afTargetOffset : nullptr, vTarget);
  return TRUE;
}

BOOL CDevil::ElectricityLift(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stAdjustWeapon, [&] {
    m_vElectricitySource = GetMuzzleAbsolute();
    if (!EnemyTargetPoint(m_vElectricityTarget)) return vl::GoOn(*this, stElectricityLoop);
    return vl::WaitFor(*this, tmRayCharge, stElectricityCharge);
  });
}

// The first sparks come at the ray's first tick.
BOOL CDevil::ElectricityCharge(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    const TIME tmNow = _pTimer->CurrentTick();
    m_bRenderElectricity = TRUE;
    m_tmLoopStart = (FLOAT)tmNow;
    m_tmNextFXTime = (FLOAT)(tmNow - tmTick);
    PlayWeaponSound(SOUND_GHOSTBUSTER);
    return vl::GoOn(*this, stElectricityRay);
  });
}

void CDevil::StopRay() {
  m_soSound.Stop();
  m_bRenderElectricity = FALSE;
}

// A tick of burning at the start of each one-tick wait. With the enemy gone the ray goes off and the
// volley ends.
BOOL CDevil::ElectricityRay(const CEntityEvent &__eeInput) {
  if (m_penEnemy == nullptr) {
    StopRay();
    return vl::GoOn(*this, stElectricityLoop);
  }
  if (_pTimer->CurrentTick() + CTimer::TimeEpsilon < m_tmLoopStart + tmRayBurn) {
    BurnWithRay();
    return vl::WaitFor(*this, tmTick, stElectricityRayWait);
  }
  StopRay();
  return vl::WaitFor(*this, tmShotCycle - m_fAdjustWeaponTime, stElectricityAfter);
}
BOOL CDevil::ElectricityRayWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stElectricityRay); }
BOOL CDevil::ElectricityAfter(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return ShotDone(arElectricity); });
}

// The end never jumps: it crawls after the enemy's point and rests within a unit of it. What the ray
// meets first between the muzzle and its end burns, the enemy or not; the sparks come at the end
// whether it met anything or not.
void CDevil::BurnWithRay() {
  FLOAT3D vTarget;
  if (!EnemyTargetPoint(vTarget)) return;
  const FLOAT3D vToTarget = vTarget - m_vElectricityTarget;
  const FLOAT fToTarget = vToTarget.Length();
  if (fToTarget > fRayNear) m_vElectricityTarget += vToTarget / fToTarget * (FLOAT)(fRayCrawl * tmTick);

  CCastRay cr(this, m_vElectricitySource, m_vElectricityTarget);
  cr.cr_bHitTranslucentPortals = FALSE;
  cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
  cr.cr_bPhysical = FALSE;
  GetWorld()->CastRay(cr);
  if (cr.cr_penHit != nullptr) {
    InflictDirectDamage(cr.cr_penHit, this, dmtRay, (FLOAT)(fRayDamagePerHalfSecond * tmTick / 0.5),
                        FLOAT3D(0, 0, 0), SafelyNormalized(m_vElectricitySource - m_vElectricityTarget));
  }

  const TIME tmNow = _pTimer->CurrentTick();
  if (tmNow > m_tmNextFXTime) {
    m_tmNextFXTime = (FLOAT)(tmNow + tmSparksAfter + FRnd() * tmSparksSpread);
    ESpawnEffector ese;
    ese.eetType = ET_HIT_GROUND;
    ese.vDamageDir = vSparksUp;
    ese.tmLifeTime = tmSparksLife;
    ese.fSize = fSparksSize;
    CEntity *penSparks = CreateEntity(CPlacement3D(m_vElectricityTarget, ANGLE3D(0, 0, 0)), CLASS_EFFECTOR);
    if (penSparks != nullptr) penSparks->Initialize(ese);
  }
}

// The breath's particles run from the mouth toward below the enemy's feet, open until it stops.
void CDevil::OpenBreath() {
  PlaySound(m_soRight, SOUND_ATTACK_BREATH, slVoiceLooping);
  m_tmFireBreathStart = (FLOAT)_pTimer->CurrentTick();
  m_tmFireBreathStop = TM_NEVER;
  m_vFireBreathSource = GetPlacement().pl_PositionVector + GetRotationMatrix() * vMouth;
  if (m_penEnemy != nullptr) m_vFireBreathTarget = m_penEnemy->GetPlacement().pl_PositionVector - vBreathBelow;
}

void CDevil::CloseBreath() {
  PlaySound(m_soSound, SOUND_ATTACK_BREATH_END, slVoice);
  m_soRight.Stop();
}

BOOL CDevil::FireBreathShot(const CEntityEvent &__eeInput) {
  m_tmLastPause = (FLOAT)tmBreathPause;
  return vl::WaitFor(*this, m_tmLastPause, stFireBreathPause);
}
BOOL CDevil::FireBreathPause(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    ShootProjectile(PRT_DEVIL_GUIDED, vMouth, FanOffset(m_iFiredProjectiles));
    PlayWeaponSound(SOUND_BREATH_PROJECTILE);
    return vl::WaitFor(*this, tmShotCycle - m_tmLastPause, stFireBreathAfter);
  });
}
BOOL CDevil::FireBreathAfter(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return ShotDone(arFireBreath); });
}

// ---- each attack's steps, bound to its row

BOOL CDevil::LaserAttack(const CEntityEvent &__eeInput) { return vl::GoOn(*this, arLaser.ar_slStop); }
BOOL CDevil::LaserStop(const CEntityEvent &__eeInput) { return AttackStop(__eeInput, arLaser); }
BOOL CDevil::LaserRaise(const CEntityEvent &__eeInput) { return AttackRaise(__eeInput, arLaser); }
BOOL CDevil::LaserGrab(const CEntityEvent &__eeInput) { return AttackGrab(arLaser); }
BOOL CDevil::LaserGrabbed(const CEntityEvent &__eeInput) { return AttackGrabbed(__eeInput, arLaser); }
BOOL CDevil::LaserAim(const CEntityEvent &__eeInput) { return AttackAim(__eeInput, arLaser); }
BOOL CDevil::LaserLoop(const CEntityEvent &__eeInput) { return AttackLoop(arLaser); }
BOOL CDevil::LaserLock(const CEntityEvent &__eeInput) { return LockedShotLock(__eeInput, arLaser); }
BOOL CDevil::LaserPause(const CEntityEvent &__eeInput) { return LockedShotPause(__eeInput, arLaser); }
BOOL CDevil::LaserSettle(const CEntityEvent &__eeInput) { return AttackSettle(__eeInput, arLaser); }

BOOL CDevil::RocketAttack(const CEntityEvent &__eeInput) { return vl::GoOn(*this, arRocket.ar_slStop); }
BOOL CDevil::RocketStop(const CEntityEvent &__eeInput) { return AttackStop(__eeInput, arRocket); }
BOOL CDevil::RocketRaise(const CEntityEvent &__eeInput) { return AttackRaise(__eeInput, arRocket); }
BOOL CDevil::RocketGrab(const CEntityEvent &__eeInput) { return AttackGrab(arRocket); }
BOOL CDevil::RocketGrabbed(const CEntityEvent &__eeInput) { return AttackGrabbed(__eeInput, arRocket); }
BOOL CDevil::RocketAim(const CEntityEvent &__eeInput) { return AttackAim(__eeInput, arRocket); }
BOOL CDevil::RocketLoop(const CEntityEvent &__eeInput) { return AttackLoop(arRocket); }
BOOL CDevil::RocketLock(const CEntityEvent &__eeInput) { return LockedShotLock(__eeInput, arRocket); }
BOOL CDevil::RocketPause(const CEntityEvent &__eeInput) { return LockedShotPause(__eeInput, arRocket); }
BOOL CDevil::RocketSettle(const CEntityEvent &__eeInput) { return AttackSettle(__eeInput, arRocket); }

BOOL CDevil::LavaBombAttack(const CEntityEvent &__eeInput) { return vl::GoOn(*this, arLavaBomb.ar_slStop); }
BOOL CDevil::LavaBombStop(const CEntityEvent &__eeInput) { return AttackStop(__eeInput, arLavaBomb); }
BOOL CDevil::LavaBombRaise(const CEntityEvent &__eeInput) { return AttackRaise(__eeInput, arLavaBomb); }
BOOL CDevil::LavaBombGrab(const CEntityEvent &__eeInput) { return AttackGrab(arLavaBomb); }
BOOL CDevil::LavaBombGrabbed(const CEntityEvent &__eeInput) { return AttackGrabbed(__eeInput, arLavaBomb); }
BOOL CDevil::LavaBombAim(const CEntityEvent &__eeInput) { return AttackAim(__eeInput, arLavaBomb); }
BOOL CDevil::LavaBombLoop(const CEntityEvent &__eeInput) { return AttackLoop(arLavaBomb); }
BOOL CDevil::LavaBombSettle(const CEntityEvent &__eeInput) { return AttackSettle(__eeInput, arLavaBomb); }

BOOL CDevil::ElectricityAttack(const CEntityEvent &__eeInput) { return vl::GoOn(*this, arElectricity.ar_slStop); }
BOOL CDevil::ElectricityStop(const CEntityEvent &__eeInput) { return AttackStop(__eeInput, arElectricity); }
BOOL CDevil::ElectricityRaise(const CEntityEvent &__eeInput) { return AttackRaise(__eeInput, arElectricity); }
BOOL CDevil::ElectricityGrab(const CEntityEvent &__eeInput) { return AttackGrab(arElectricity); }
BOOL CDevil::ElectricityGrabbed(const CEntityEvent &__eeInput) { return AttackGrabbed(__eeInput, arElectricity); }
BOOL CDevil::ElectricityAim(const CEntityEvent &__eeInput) { return AttackAim(__eeInput, arElectricity); }
BOOL CDevil::ElectricityLoop(const CEntityEvent &__eeInput) { return AttackLoop(arElectricity); }
BOOL CDevil::ElectricitySettle(const CEntityEvent &__eeInput) { return AttackSettle(__eeInput, arElectricity); }

BOOL CDevil::FireBreathAttack(const CEntityEvent &__eeInput) { return vl::GoOn(*this, arFireBreath.ar_slStop); }
BOOL CDevil::FireBreathStop(const CEntityEvent &__eeInput) { return AttackStop(__eeInput, arFireBreath); }
BOOL CDevil::FireBreathRaise(const CEntityEvent &__eeInput) { return AttackRaise(__eeInput, arFireBreath); }
BOOL CDevil::FireBreathGrab(const CEntityEvent &__eeInput) { return AttackGrab(arFireBreath); }
BOOL CDevil::FireBreathGrabbed(const CEntityEvent &__eeInput) { return AttackGrabbed(__eeInput, arFireBreath); }
BOOL CDevil::FireBreathAim(const CEntityEvent &__eeInput) { return AttackAim(__eeInput, arFireBreath); }
BOOL CDevil::FireBreathLoop(const CEntityEvent &__eeInput) { return AttackLoop(arFireBreath); }
BOOL CDevil::FireBreathSettle(const CEntityEvent &__eeInput) { return AttackSettle(__eeInput, arFireBreath); }
