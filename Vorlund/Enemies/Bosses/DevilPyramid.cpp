// The final boss's last turns: into the pyramid by a jump or a teleport, the regeneration impulse, the
// pyramid fight's start, its wound and its death.
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/World/WorldSettingsController.h>

namespace {

constexpr TIME tmTick = CTimer::TickQuantum;
// The animations these sequences play start at once, not blended in; the voices are positional.
constexpr ULONG ulAnim = AOF_ONCE;
constexpr SLONG slVoice = SOF_3D;
constexpr SLONG slWideVoice = SOF_3D | SOF_VOLUMETRIC;
static_assert(ulAnim == 0 && slVoice == 2 && slWideVoice == 6);
// The anger is left this much before its end, so that the grab blends in from it.
constexpr TIME tmAngerCut = 0.1;

// The jump: in the air, then a turn to face into the pyramid, then the landing's shake and the rest of
// the animation, of which the air and the turn take this much.
constexpr TIME tmJumpAir = 7.0;
constexpr TIME tmJumpTurn = 0.7;
constexpr FLOAT fJumpTurnSpeed = 50.0f;  // degrees a second, down the heading
constexpr TIME tmJumpBeforeLanding = 7.335;
constexpr FLOAT fLandingShake = 1.5f;

// In the pyramid it fights at medium power on the whole arena.
constexpr FLOAT fPyramidRadius = 1000000.0f;
constexpr FLOAT fPyramidRunSpeed = 8.0f;

// The impulse adds its health evenly over its time, uncapped; its particles stop early enough to fade.
constexpr TIME tmImpulse = 4.0;
constexpr FLOAT fImpulseHealth = 10000.0f;
constexpr TIME tmImpulseParticlesFade = 1.5;

// The death: the fall, the shake of the body hitting the ground, the glare, the disappearance.
constexpr ULONG ulAlive = ENF_ALIVE;
static_assert(ulAlive == 0x08);
constexpr ULONG ulDeadCollision = ECF_MODEL;
static_assert(ulDeadCollision == 0x00037C02);
constexpr TIME tmDeathFall = 4.66;
constexpr FLOAT fDeathShake = 5.0f;
constexpr TIME tmBeforeDisappearing = 1.5;
constexpr TIME tmDisappearing = 0.25;
// The glare starts as it disappears and lasts a second.
struct Glare {
  COLOR g_col;
  TIME g_tmDelay;
  TIME g_tmLength;
  FLOAT g_fRise;
  FLOAT g_fFall;
};
constexpr Glare gDeath = {.g_col = 0xFFFFFF00, .g_tmDelay = tmBeforeDisappearing, .g_tmLength = 1.0, .g_fRise = 0.2f,
                          .g_fFall = 0.7f};

TIME Now() { return _pTimer->CurrentTick(); }

// A loop of the sequences from m_tmLoopStart: a tick at a time while its time lasts, then on.
BOOL LoopOn(CDevil &en, TIME tmFor, SLONG slTick, SLONG slAfter) {
  if (Now() + CTimer::TimeEpsilon < en.m_tmLoopStart + tmFor) return vl::WaitFor(en, tmTick, slTick);
  return vl::GoOn(en, slAfter);
}

// A beam hit only pauses the healing: the wound would end the sequence that runs.
BOOL NotesBeamHit(CDevil &en, const CEntityEvent &ee) {
  if (!ee.Is<EHitBySpaceShipBeam>()) return FALSE;
  en.m_tmHitBySpaceShipBeam = Now();
  return TRUE;
}

// Nothing ends the entry, which alone leaves the state it runs in: a command is dropped (5 and 6 have
// acted before the state machine), an impulse is asked for again once it fights in the pyramid.
BOOL TakenInEntry(CDevil &en, const CEntityEvent &ee) {
  return NotesBeamHit(en, ee) || ee.Is<EDevilCommand>() || ee.Is<ERegenerationImpuls>();
}

BOOL ShowAnger(CDevil &en, SLONG slWait) {
  en.ChooseAngryAnim();
  en.GetModelObject()->PlayAnim(en.m_iAngryAnim, ulAnim);
  en.PlaySound(en.m_soSound, en.m_iAngrySound, slVoice);
  return vl::WaitFor(en, en.GetAnimLength(en.m_iAngryAnim) - tmAngerCut, slWait);
}

// Both entries end armed with all four weapons, fighting in the pyramid.
BOOL GrabAndFightInPyramid(CDevil &en, const CEntityEvent &ee) {
  return vl::CallThen(en, ee, CDevil::stGrabAllWeapons, [&] {
    en.m_dsDevilState = DS_PYRAMID_FIGHT;
    en.m_dapAttackPower = DAP_MEDIUM_POWER_ATTACK;
    en.m_fAttackRadius = fPyramidRadius;
    en.m_fAttackRunSpeed = fPyramidRunSpeed;
    return vl::Done(en);
  }) || TakenInEntry(en, ee);
}

}  // namespace

// ---- the jump

// It jumps on the city walk's flags, on which nothing stops it, from where it stood.
BOOL CDevil::JumpIntoPyramid(const CEntityEvent &__eeInput) {
  SetCityPhysics();
  StopMoving();
  RemoveWeapons();
  SetTargetNone();
  SetPlacement(m_plPyramidEntry);
  GetModelObject()->PlayAnim(ANIM_JUMP, ulAnim);
  PlaySound(m_soDevil4, SOUND_ENTER, slVoice);
  return vl::WaitFor(*this, tmJumpAir, stJumping);
}

BOOL CDevil::Jumping(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    m_tmLoopStart = Now();
    return vl::GoOn(*this, stTurnInJump);
  }) || TakenInEntry(*this, __eeInput);
}

BOOL CDevil::TurnInJump(const CEntityEvent &__eeInput) { return LoopOn(*this, tmJumpTurn, stJumpTurnTick, stLand); }

BOOL CDevil::JumpTurnTick(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stTurnInJump, [&] {
    CPlacement3D pl = GetPlacement();
    pl.pl_OrientationAngle(1) -= fJumpTurnSpeed * (FLOAT)tmTick;
    SetPlacement(pl);
  }) || TakenInEntry(*this, __eeInput);
}

// The rest of the animation is waited for, and at least a tick.
BOOL CDevil::Land(const CEntityEvent &__eeInput) {
  ShakeGroundFar((FLOAT)Now(), fLandingShake);
  return vl::WaitFor(*this, GetAnimLength(ANIM_JUMP) - tmJumpBeforeLanding - tmTick, stWaitForLanding);
}

BOOL CDevil::WaitForLanding(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return ShowAnger(*this, stAngerAfterJump); }) || TakenInEntry(*this, __eeInput);
}

BOOL CDevil::AngerAfterJump(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    StopMoving();
    StopRotating();
    SetNormalPhysics();
    return vl::GoOn(*this, stGrabAfterJump);
  }) || TakenInEntry(*this, __eeInput);
}

BOOL CDevil::GrabAfterJump(const CEntityEvent &__eeInput) { return GrabAndFightInPyramid(*this, __eeInput); }

// ---- the teleport: no air, no turn, no shake

BOOL CDevil::TeleportIntoPyramid(const CEntityEvent &__eeInput) {
  RemoveWeapons();
  SetTargetNone();
  Teleport(m_plPyramidEntry, FALSE);
  StopMoving();
  StopRotating();
  return ShowAnger(*this, stAngerAfterTeleport);
}

BOOL CDevil::AngerAfterTeleport(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    SetNormalPhysics();
    return vl::GoOn(*this, stGrabAfterTeleport);
  }) || TakenInEntry(*this, __eeInput);
}

BOOL CDevil::GrabAfterTeleport(const CEntityEvent &__eeInput) { return GrabAndFightInPyramid(*this, __eeInput); }

// ---- the regeneration impulse: no damage while it lasts, then the state it found

BOOL CDevil::RegenerationImpulse(const CEntityEvent &__eeInput) {
  m_dsSavedState = m_dsDevilState;
  m_dsDevilState = DS_REGENERATION_IMPULSE;
  GetModelObject()->PlayAnim(ANIM_REGENERATION, ulAnim);
  PlaySound(m_soSound, SOUND_HEAL, slVoice);
  StopFireBreath();
  m_tmRegenerationStart = (FLOAT)Now();
  m_tmRegenerationStop = m_tmRegenerationStart + (FLOAT)(tmImpulse - tmImpulseParticlesFade);
  m_tmLoopStart = (FLOAT)Now();
  return vl::GoOn(*this, stImpulseGoesOn);
}

BOOL CDevil::ImpulseGoesOn(const CEntityEvent &__eeInput) { return LoopOn(*this, tmImpulse, stImpulseTick, stImpulseOver); }

BOOL CDevil::ImpulseTick(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stImpulseGoesOn,
                     [&] { SetHealth(GetHealth() + fImpulseHealth * (FLOAT)(tmTick / tmImpulse)); }) ||
         NotesBeamHit(*this, __eeInput);
}

BOOL CDevil::ImpulseOver(const CEntityEvent &__eeInput) {
  m_dsDevilState = m_dsSavedState;
  return vl::Done(*this);
}

// ---- the pyramid fight at once, with the power and the area it has

BOOL CDevil::StartPyramidFight(const CEntityEvent &__eeInput) {
  m_dsDevilState = DS_PYRAMID_FIGHT;
  Jump(stBehaveAsEnemy, FALSE, EVoid());
  return TRUE;
}

// ---- the wound

BOOL CDevil::BeWounded(const CEntityEvent &__eeInput) {
  StopMoving();
  const INDEX iAnim = AnimForDamage(vl::InitEvent<EDamage>(__eeInput).fAmount);
  return vl::WaitFor(*this, GetAnimLength(iAnim), stWoundPlays);
}

BOOL CDevil::WoundPlays(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}

// ---- the death: it falls, shakes the ground, glares and disappears

BOOL CDevil::Death(const CEntityEvent &__eeInput) {
  SetFlags(GetFlags() & ~ulAlive);
  StopFireBreath();
  StopRegeneration();
  StopMoving();
  DeathSound();
  SetCollisionFlags(ulDeadCollision);
  AnimForDeath();
  return vl::WaitFor(*this, tmDeathFall, stFalls);
}

BOOL CDevil::Falls(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    ShakeGroundFar((FLOAT)Now(), fDeathShake);
    return vl::WaitFor(*this, GetAnimLength(ANIM_DEATH) - tmDeathFall, stLiesDead);
  });
}

// Without a world settings controller it dies the same, without the glare.
BOOL CDevil::LiesDead(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    m_tmDeathTime = (FLOAT)Now();
    if (CWorldSettingsController *pwsc = GetWSC(this)) {
      pwsc->m_colGlare = gDeath.g_col;
      pwsc->m_tmGlareOn = (FLOAT)(Now() + gDeath.g_tmDelay);
      pwsc->m_tmGlareOff = pwsc->m_tmGlareOn + (FLOAT)gDeath.g_tmLength;
      pwsc->m_fGlareRiseRatio = gDeath.g_fRise;
      pwsc->m_fGlareFallRatio = gDeath.g_fFall;
    }
    return vl::WaitFor(*this, tmBeforeDisappearing, stBeforeDisappearing);
  });
}

BOOL CDevil::BeforeDisappearing(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    PlaySound(m_soLeft, SOUND_DISAPPEAR, slWideVoice);
    return vl::WaitFor(*this, tmDisappearing, stDisappears);
  });
}

BOOL CDevil::Disappears(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    SwitchToEditorModel();
    PlaySound(m_soRight, SOUND_DEATH_PARTICLES, slVoice);
    return vl::Done(*this, EEnd());
  });
}
