// The final boss's work of every tick: its run speed by the distance to its target, its footsteps, which
// hurt what stands at its feet and shake the ground, its regeneration by health band, the damage its
// phase lets through, its particles and its two sets of physics flags.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <cmath>
#include <iterator>

namespace {

// On its city walk it climbs or slides, keeps upright and does not fall, and every body passes through it.
constexpr ULONG ulCityPhysics = EPF_ONBLOCK_CLIMBORSLIDE | EPF_ORIENTEDBYGRAVITY | EPF_PUSHABLE | EPF_MOVABLE;
static_assert(ulCityPhysics == 0x40000205);
constexpr ULONG ulCityCollision = ECF_TOUCHMODEL;
static_assert(ulCityCollision == 0x00200810);
// In the fight it walks as every walking enemy does.
constexpr ULONG ulNormalPhysics = EPF_WALKER;
static_assert(ulNormalPhysics == 0x40000207);
constexpr ULONG ulNormalCollision = ECF_MODEL;
static_assert(ulNormalCollision == 0x00037C02);

// The run speed grows from the near distance to the far one.
constexpr FLOAT fNearDistance = 75.0f;
constexpr FLOAT fFarDistance = 200.0f;
constexpr FLOAT fNearSpeed = 6.0f;
constexpr FLOAT fFarSpeed = 14.0f;

// A footstep hurts what stands within this of the foot.
constexpr FLOAT fStompDamage = 1000.0f;
constexpr FLOAT fStompHotSpot = 12.5f;
constexpr FLOAT fStompFallOff = 12.5f;
constexpr FLOAT fStepPower = 1.0f;
// A step whose time lies no more than this after the last shake's start has been taken.
constexpr TIME tmStepMemory = 0.1;

// Where the walk cycle of this tick starts and when in it each foot comes down: the first row that
// matches wins. While a new animation blends in, the cycle is still the animation before it.
struct StepCycle {
  INDEX sc_iAnim;
  BOOL sc_bBlendingOut;  // the animation is the previous one and the current one has not started yet
  TIME sc_tmLeft;
  TIME sc_tmRight;
};
constexpr StepCycle ascCycles[] = {
  {.sc_iAnim = CDevil::ANIM_WALK, .sc_bBlendingOut = TRUE, .sc_tmLeft = 0.4, .sc_tmRight = 2.05},
  {.sc_iAnim = CDevil::ANIM_WALK, .sc_bBlendingOut = FALSE, .sc_tmLeft = 0.4, .sc_tmRight = 2.05},
  {.sc_iAnim = CDevil::ANIM_WALK_STOP, .sc_bBlendingOut = TRUE, .sc_tmLeft = 0.6, .sc_tmRight = 1.7},
  {.sc_iAnim = CDevil::ANIM_WALK_STOP, .sc_bBlendingOut = FALSE, .sc_tmLeft = 0.6, .sc_tmRight = 1.7},
};
static_assert(std::size(ascCycles) == 4);

// The feet: where each comes down in model units (times the stretch in the boss's axes), and what it
// sounds with.
struct Foot {
  FLOAT f_afOffset[3];
  SLONG f_slSound;
  CSoundObject CDevil::*f_pso;
};
enum FootIndex : size_t { FOOT_LEFT = 0, FOOT_RIGHT = 1 };
constexpr Foot afFeet[] = {
  {.f_afOffset = {0.374725f, 0.0776713f, 0.0754253f}, .f_slSound = CDevil::SOUND_WALK_LEFT, .f_pso = &CDevil::m_soLeft},
  {.f_afOffset = {-0.402306f, 0.0864595f, 0.292397f}, .f_slSound = CDevil::SOUND_WALK_RIGHT, .f_pso = &CDevil::m_soRight},
};
static_assert(std::size(afFeet) == 2 && afFeet[FOOT_RIGHT].f_slSound == CDevil::SOUND_WALK_RIGHT);

// The two ground shakes: one near its feet, one felt far off that dies away slower.
struct GroundShake {
  FLOAT gs_fFallOff;
  FLOAT gs_fFade;
};
constexpr GroundShake gsNear = {.gs_fFallOff = 400.0f, .gs_fFade = 3.0f};
constexpr GroundShake gsFar = {.gs_fFallOff = 2048.0f, .gs_fFade = 2.0f};

// A step hurts at the foot, shakes the ground from the step's own time and sounds on the foot's channel.
void Footstep(CDevil &en, const Foot &f, TIME tmStep) {
  en.StompRangeDamage(FLOAT3D(f.f_afOffset[0], f.f_afOffset[1], f.f_afOffset[2]) * CDevil::STRETCH);
  en.ShakeGroundNear((FLOAT)tmStep, fStepPower);
  en.PlaySound(en.*f.f_pso, f.f_slSound, SOF_3D);
}

void ShakeGround(CDevil &en, const GroundShake &gs, FLOAT tmStart, FLOAT fPower) {
  vl::StartScreenShake(en, vl::BlowShake{.tmBegin = tmStart, .fPower = fPower, .fRange = gs.gs_fFallOff, .fDecay = gs.gs_fFade});
}

// It heals up to 15000 of its 40000 and no further, faster the lower it is; below the lowest band it asks
// for its impulse instead.
constexpr FLOAT fImpulseBelow = 5000.0f;
struct RegenerationBand {
  FLOAT rb_fBelow;
  FLOAT rb_fPerSecond;
};
constexpr RegenerationBand arbBands[] = {
  {.rb_fBelow = 7500.0f, .rb_fPerSecond = 295.9f * 0.75f},
  {.rb_fBelow = 10000.0f, .rb_fPerSecond = 180.0f * 0.75f},
  {.rb_fBelow = 15000.0f, .rb_fPerSecond = 180.0f * 0.25f},
};
constexpr FLOAT fRegenerationTop = 15000.0f;
static_assert(std::size(arbBands) == 3 && arbBands[std::size(arbBands) - 1].rb_fBelow == fRegenerationTop);
// A beam hit holds the healing off for this long.
constexpr TIME tmBeamPause = 0.5;

// In the phase it must survive, a hit takes at most this share of its health, and none below the floor.
constexpr FLOAT fHitShareCap = 0.5f;
constexpr FLOAT fNoDamageBelow = 1000.0f;

// The electricity ray as its renderer draws it.
constexpr INDEX ctElectricityRays = 24;
constexpr FLOAT fElectricitySize = 2.0f;
constexpr FLOAT fElectricityPower = 2.0f;
constexpr FLOAT fElectricityKinks = 96.0f;
constexpr FLOAT fRegenerationHeight = 1.0f;
constexpr FLOAT fDeathHeight = 0.25f;
constexpr FLOAT tmDeathSparks = 2.0f;
constexpr FLOAT tmDeathEffect = 4.0f;

}  // namespace

// ---- the run speed

// The farther its target, the faster it runs to close in; without one it keeps the speeds it had.
void CDevil::SetSpeedsToDesiredPosition(const FLOAT3D &vPosDelta, FLOAT fPosDist, BOOL bGoingToPlayer) {
  if (m_penEnemy != nullptr) {
    const FLOAT fDistance = CalcDist(m_penEnemy);
    const FLOAT fRatio = Clamp((fDistance - fNearDistance) / (fFarDistance - fNearDistance), 0.0f, 1.0f);
    const FLOAT fSpeed = fNearSpeed + (fFarSpeed - fNearSpeed) * fRatio;
    m_fAttackRunSpeed = fSpeed;
    m_fCloseRunSpeed = fSpeed;
    if (cht_bDebugFinalBoss) CPrintF("Enm dist:%g, Speed=%g\n", fDistance, fSpeed);
  }
  CEnemyBase::SetSpeedsToDesiredPosition(vPosDelta, fPosDist, bGoingToPlayer);
}

// ---- every tick

// In this order: the steps of the pose it moved in, the engine's own work, then the healing, which the
// kill cheat may end instead.
void CDevil::PostMoving() {
  CheckFootsteps();
  CEnemyBase::PostMoving();
  SetFlags(GetFlags() & ~ENF_INRENDERING);
  Regenerate();
}

void CDevil::CheckFootsteps() {
  const CModelObject &mo = *GetModelObject();
  const TIME tmNow = _pTimer->CurrentTick();
  const BOOL bBlending = mo.ao_tmAnimStart > tmNow;
  const StepCycle *psc = nullptr;
  for (const StepCycle &sc : ascCycles) {
    const INDEX iAnim = sc.sc_bBlendingOut ? mo.ao_iLastAnim : mo.ao_iCurrentAnim;
    if (iAnim == sc.sc_iAnim && bBlending == sc.sc_bBlendingOut) {
      psc = &sc;
      break;
    }
  }
  if (psc == nullptr) return;
  const CWorldSettingsController *pwsc = GetWSC(this);
  if (pwsc == nullptr) return;
  // Both animations with steps step on the walk's cycle.
  const TIME tmCycle = GetAnimLength(ANIM_WALK);
  if (!(tmCycle > 0)) return;
  const TIME tmOrigin = bBlending ? mo.ao_tmAnimStart - tmCycle : mo.ao_tmAnimStart;
  // A tick's time may sit a hair below a step's: the same time all the same.
  const TIME tmSince = tmNow - tmOrigin + CTimer::TimeEpsilon;
  const TIME tmCycleStart = tmOrigin + std::trunc(tmSince / tmCycle) * tmCycle;
  const TIME tmLeft = tmCycleStart + psc->sc_tmLeft;
  const TIME tmRight = tmCycleStart + psc->sc_tmRight;
  // The shake a step starts keeps its time: the step is taken once. The right foot is looked at first.
  const TIME tmLastShake = pwsc->m_tmShakeBegin;
  if (tmNow + CTimer::TimeEpsilon >= tmRight && tmRight - tmStepMemory > tmLastShake) {
    Footstep(*this, afFeet[FOOT_RIGHT], tmRight);
  } else if (tmNow + CTimer::TimeEpsilon >= tmLeft && tmLeft - tmStepMemory > tmLastShake) {
    Footstep(*this, afFeet[FOOT_LEFT], tmLeft);
  }
}

void CDevil::ShakeGroundNear(FLOAT tmStart, FLOAT fPower) { ShakeGround(*this, gsNear, tmStart, fPower); }
void CDevil::ShakeGroundFar(FLOAT tmStart, FLOAT fPower) { ShakeGround(*this, gsFar, tmStart, fPower); }

void CDevil::StompRangeDamage(const FLOAT3D &vOffset) {
  const CPlacement3D &pl = GetPlacement();
  const FLOAT3D vCentre = pl.pl_PositionVector + GetRotationMatrix() * vOffset;
  InflictRangeDamage(this, DMT_IMPACT, fStompDamage, vCentre, fStompHotSpot, fStompFallOff);
}

// The kill cheat works in a game of one only; elsewhere it stays set and is ignored.
void CDevil::Regenerate() {
  if (cht_bKillFinalBoss && SP_BOOL(SP_SINGLE_PLAYER)) {
    cht_bKillFinalBoss = 0;
    SetHealth(-1.0f);
    return;
  }
  const FLOAT fHealth = GetHealth();
  if (m_dsDevilState == DS_REGENERATION_IMPULSE || fHealth <= 0 || fHealth >= fRegenerationTop) return;
  // The beam's time is kept in a FLOAT: the tick half a second on is that time, not a hair before it.
  if (_pTimer->CurrentTick() + CTimer::TimeEpsilon < m_tmHitBySpaceShipBeam + tmBeamPause) return;
  // Every tick below the impulse's health asks again, until the impulse has begun; not while it enters
  // the pyramid, which the impulse would break off.
  if (fHealth < fImpulseBelow && m_dsDevilState == DS_JUMPING_INTO_PYRAMID) return;
  if (fHealth < fImpulseBelow) {
    SendEvent(ERegenerationImpuls());
    return;
  }
  for (const RegenerationBand &rb : arbBands) {
    if (fHealth >= rb.rb_fBelow) continue;
    SetHealth(fHealth + (FLOAT)CTimer::TickQuantum * rb.rb_fPerSecond);
    return;
  }
}

// ---- damage

// It takes damage only in its two fights, never its own; before the pyramid a hit takes at most half its
// health and none below the floor, so that it cannot die there.
void CDevil::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                           const FLOAT3D &vDirection) {
  if (dmtType == DMT_TELEFRAG) return;
  if (m_dsDevilState != DS_ENEMY && m_dsDevilState != DS_PYRAMID_FIGHT) return;
  if (penInflictor == this) return;
  if (m_dsDevilState == DS_ENEMY) {
    const FLOAT fHealth = GetHealth();
    if (fHealth < fNoDamageBelow) return;
    // The cap is on what the common intake makes of the hit: a session that weighs damage up (the
    // tourist's doubling) must not take more than the share either.
    const FLOAT fWeight = DamageStrength((EntityInfoBodyType)BodyInfo().eil_eibtBodyType, dmtType) * GetGameDamageMultiplier();
    const FLOAT fCap = fHealth * fHitShareCap;
    if (fWeight > 0 && fDamageAmmount * fWeight > fCap) fDamageAmmount = fCap / fWeight;
  }
  // The kill cheat leaves it alive at -1 health, which no hit takes down to zero: the next hit that
  // reaches it is its death.
  const BOOL bCheatedDead = GetHealth() <= 0 && (GetFlags() & ENF_ALIVE);
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
  if (!bCheatedDead || !(GetFlags() & ENF_ALIVE)) return;
  EDeath eDeath;
  eDeath.eLastDamage.penInflictor = penInflictor;
  eDeath.eLastDamage.vDirection = vDirection;
  eDeath.eLastDamage.vHitPoint = vHitPoint;
  eDeath.eLastDamage.fAmount = fDamageAmmount;
  eDeath.eLastDamage.dmtType = dmtType;
  SendEvent(eDeath);
}

// ---- particles

// Each effect that has run out of particles after its stop switches itself off.
void CDevil::RenderParticles() {
  const TIME tmNow = _pTimer->CurrentTick();
  if (m_bRenderElectricity) {
    Particles_Ghostbuster(m_vElectricitySource, m_vElectricityTarget, ctElectricityRays, fElectricitySize,
                          fElectricityPower, fElectricityKinks);
  }
  if (tmNow > m_tmFireBreathStart) {
    const INDEX ctLeft = Particles_FireBreath(this, m_vFireBreathSource, m_vFireBreathTarget, m_tmFireBreathStart,
                                              m_tmFireBreathStop);
    if (tmNow > m_tmFireBreathStop && ctLeft == 0) m_tmFireBreathStart = TM_NEVER;
  }
  if (tmNow > m_tmRegenerationStart) {
    const INDEX ctLeft =
        Particles_Regeneration(this, m_tmRegenerationStart, m_tmRegenerationStop, fRegenerationHeight, FALSE);
    if (tmNow > m_tmRegenerationStop && ctLeft == 0) m_tmRegenerationStart = TM_NEVER;
  }
  if (m_tmDeathTime != -1.0f && tmNow > m_tmDeathTime && tmNow < m_tmDeathTime + tmDeathEffect) {
    Particles_Regeneration(this, m_tmDeathTime, m_tmDeathTime + tmDeathSparks, fDeathHeight, TRUE);
  }
  CEnemyBase::RenderParticles();
}

void CDevil::DeathNotify() {
  StopFireBreath();
  StopRegeneration();
}

void CDevil::StopFireBreath() { m_tmFireBreathStop = (FLOAT)_pTimer->CurrentTick(); }
void CDevil::StopRegeneration() { m_tmRegenerationStop = (FLOAT)_pTimer->CurrentTick(); }

// ---- physics

void CDevil::SetNormalPhysics() {
  SetPhysicsFlags(ulNormalPhysics);
  SetCollisionFlags(ulNormalCollision);
}

void CDevil::SetCityPhysics() {
  SetPhysicsFlags(ulCityPhysics);
  SetCollisionFlags(ulCityCollision);
}
