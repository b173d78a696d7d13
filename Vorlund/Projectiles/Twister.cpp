/*
 * Runs a twister entity as a chain of timed states: Main copies the launch event and sizes the
 * model, a short random wait and a spin-up follow, then wandering legs repeat until the end time
 * has passed, and a fade ends in destruction. The states only set velocity and turn speed;
 * PreMoving bends the path between them, and the render methods read the same birth and fade
 * times. While it wanders, an entity that passes through is handed to SpinEntity, which hangs a
 * spinner on it and hurts it. A twister that isn't free roaming goes through the same states but
 * never gets a travel speed.
 */
#include <Vorlund/Effects/Spinner.h>
#include <Vorlund/Enemies/Special/AirElemental.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <Vorlund/Projectiles/Twister.h>
#include <algorithm>
#include <cmath>

// The fade start defaults to a time far ahead because RenderParticles passes it on from the first
// frame, long before FadeOut sets the real one.
VL_PROPERTIES(CTwister,
  VL_PROPERTY(ENTITYPTR, 1, m_penOwner, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 2, m_fSize, "", 0, 1.0f),
  VL_PROPERTY(FLOAT3D, 3, m_vTravelVelocity, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(INDEX, 4, m_iSpinDirection, "", 0, 1),
  VL_PROPERTY(BOOL, 5, m_bAnimated, "", 0, TRUE),
  VL_PROPERTY(FLOAT, 6, m_tmLastTurn, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 7, m_vTurnSpeed, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(BOOL, 8, m_bTurning, "", 0, FALSE),
  VL_PROPERTY(BOOL, 9, m_bFreeRoaming, "", 0, TRUE),
  VL_PROPERTY(FLOAT3D, 10, m_vSpare1, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 11, m_vSpare2, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 12, m_tmEnd, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 13, m_fSizeScale, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 14, m_fSizeScaleCopy, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 15, m_fLiftScale, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 16, m_fSizeScaleHalf, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 20, m_bFading, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 21, m_tmFadeStart, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 22, m_fFadeTime, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 23, m_tmBirth, "", 0, 0.0f),
  VL_PROPERTY(SOUNDOBJECT, 50, m_soSound, "", 0))
VL_COMPONENTS(CTwister,
  VL_COMPONENT(CLASS, CTwister::CLASS_SPINNER, "EFNMClasses\\Spinner.ecl"),
  VL_COMPONENT(MODEL, CTwister::MODEL_TWISTER, "EFNMModelsMP\\Enemies\\AirElemental\\Twister.mdl"),
  VL_COMPONENT(TEXTURE, CTwister::TEXTURE_TWISTER, "EFNMModelsMP\\Enemies\\AirElemental\\Twister.tex"),
  VL_COMPONENT(SOUND, CTwister::SOUND_SPIN, "EFNMModelsMP\\Enemies\\AirElemental\\Sounds\\TwisterSpin.wav"))
VL_STATES(CTwister,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeSpinUp, 0x01fb0001),
  VL_STEP(SpinUp, 0x01fb0002),
  VL_STEP(WaitSpinUp, 0x01fb0003),
  VL_STEP(StartWandering, 0x01fb0004),
  VL_STEP(Wander, 0x01fb0005),
  VL_STEP(NextTurn, 0x01fb0006),
  VL_STEP(WanderLoop, 0x01fb0007),
  VL_STEP(FadeOut, 0x01fb0008),
  VL_STEP(WaitFadeOut, 0x01fb0009),
  VL_STEP(Finish, 0x01fb000a))

static void CTwister_Precache(CDLLEntityClass *pdec, INDEX) {
  pdec->PrecacheClass(CTwister::CLASS_SPINNER);
  pdec->PrecacheModel(CTwister::MODEL_TWISTER);
  pdec->PrecacheTexture(CTwister::TEXTURE_TWISTER);
  pdec->PrecacheSound(CTwister::SOUND_SPIN);
}
VL_CLASS_RECORD(CTwister, vl::names::Twister, "", .dec_OnPrecache = &CTwister_Precache)

template VL_API void ClearToDefault<ETwister>(ETwister &);

namespace {
// Component ids are the class id shifted left by 8 plus a local number: 507 is 0x1FB, so the
// sound, number 200, is 0x1FBC8.
static_assert(CTwister::SOUND_SPIN == (507 << 8) + 200);
// A walker that moves in world axes; stopped by the world and what stands in it, told of what it overlaps.
constexpr ULONG TWISTER_PHYSICS = EPF_ONBLOCK_CLIMBORSLIDE | EPF_ABSOLUTETRANSLATE | EPF_MOVABLE | EPF_GRAVITY_MASK;
constexpr ULONG TWISTER_COLLISION = ECF_IS_MODEL | ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL | ECF_BLOCK_PROJECTILE_MAGIC |
                                    ECF_BLOCK_PROJECTILE_SOLID | ECF_BLOCK_ITEM | ECF_BLOCK_CORPSE | ECF_PASS_MODEL |
                                    ECF_PASS_PROJECTILE_MAGIC | ECF_PASS_PROJECTILE_SOLID | ECF_PASS_ITEM | ECF_PASS_CORPSE;
// Pins the combined flags, so that a changed flag constant stops the build here and doesn't
// quietly alter what the twister collides with.
static_assert(TWISTER_PHYSICS == 0x40000223 && TWISTER_COLLISION == 0x3E0FC02);
// What it can grab is drawn as a field or a void at least (bits 0x1 and 0x2 of the render type).
constexpr ULONG RT_GRABBABLE_BITS = RT_FIELD | RT_VOID;
static_assert(RT_GRABBABLE_BITS == 3);
const EntityInfo _eiTwister = {.eil_eibtBodyType = EIBT_AIR,
                               .eil_fMass = 0.0f,
                               .eil_afSourceOffset = {0, 1.0f, 0},
                               .eil_afTargetOffset = {0, 0.75f, 0}};
constexpr FLOAT fGrabDamage = 2.0f;
constexpr FLOAT fFadeTime = 2.0f;

// How one kind of grabbed entity is spun: rotation speed (times -spin direction), spin time, lift.
struct SpinKind {
  FLOAT sk_fRotation = 0;
  FLOAT sk_tmSpin = 0;
  FLOAT sk_fLift = 0;  // times the twister's lift scale; a player's is drawn at random
};
constexpr SpinKind _skHeavyProjectile = {.sk_fRotation = 250, .sk_tmSpin = 2.5f, .sk_fLift = 0.75f};
constexpr SpinKind _skProjectile = {.sk_fRotation = 180, .sk_tmSpin = 1.5f, .sk_fLift = 0.2f};
constexpr SpinKind _skCannonBall = {.sk_fRotation = 500, .sk_tmSpin = 0.2f, .sk_fLift = 3.0f};
constexpr SpinKind _skPlayer = {.sk_fRotation = 220, .sk_tmSpin = 3.0f};
constexpr SpinKind _skOther = {.sk_fRotation = 180, .sk_tmSpin = 0.5f, .sk_fLift = 1.0f};
// Projectile types that use the heavy row; a projectile whose type isn't listed gets the lighter,
// shorter spin.
constexpr ProjectileType _aprtHeavy[] = {PRT_GRENADE, PRT_BOMBERMAN, PRT_LAVA_COMET, PRT_BEAST, PRT_BEAST_BIG, PRT_DEMON_FIREBALL,
                                         PRT_SHOOTER_FIREBALL};
}  // namespace

void *CTwister::GetEntityInfo() { return (void *)&_eiTwister; }

BOOL CTwister::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  if (m_bFading) {
    // The lerped tick makes the fade smooth between game ticks, and the clamp holds it at 0 once
    // the time is up.
    const FLOAT fLeft = std::max(0.0f, m_tmFadeStart + m_fFadeTime - (FLOAT)_pTimer->GetLerpedCurrentTick());
    CModelObject *pmo = GetModelObject();
    // Only the low byte, the alpha, is replaced; the model's colour stays. With 1 s left of 2 it
    // becomes 127.
    pmo->SetModelColor((pmo->GetModelColor() & 0xFFFFFF00) | (COLOR)(INDEX)(fLeft / m_fFadeTime * 255.0f));
  }
  return CMovableModelEntity::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
}

// A twister held by an air elemental grows with it; one held by anything else draws at its own size.
void CTwister::RenderParticles() {
  if (m_bFreeRoaming) {
    // The particles are scaled against a size of 15: at that size the factor is 1.
    Particles_Twister(this, m_fSize / 15.0f, m_tmBirth, m_tmFadeStart, 1.0f);
    return;
  }
  CAirElemental *penElemental = vl::OfClass<CAirElemental>(GetParent());
  // A growth ratio of 0.5 gives r = 4, so the particles are four times as large and the last
  // argument is 2, where a roaming twister passes 1. Without an elemental as parent r stays 1.
  const FLOAT r = penElemental != nullptr ? 1.0f + 6.0f * penElemental->GetGrowthRatio() : 1.0f;
  Particles_Twister(this, r * m_fSize / 15.0f, m_tmBirth, m_tmFadeStart, 0.5f * r);
}

// Turns the travel velocity by the angle due since the last turn, so the path curves at the same
// rate whatever the step: at 10 degrees a second, 0.05 s turns it by half a degree. The rotation
// keeps the speed's length. The new translation must be set before the base class prepares the
// move.
void CTwister::PreMoving() {
  if (m_bTurning) {
    const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
    FLOATmatrix3D m;
    MakeRotationMatrix(m, m_vTurnSpeed * (tmNow - m_tmLastTurn));
    m_vTravelVelocity = m * m_vTravelVelocity;
    SetDesiredTranslation(m_vTravelVelocity);
    m_tmLastTurn = tmNow;
  }
  CMovableModelEntity::PreMoving();
}

// The event's code is the spawner projectile's too: only an ETwister itself is read as one.
BOOL CTwister::Main(const CEntityEvent &__eeInput) {
  // With any other event these defaults apply: size 0, not roaming and an end time of now, so the
  // first check in WanderLoop already leads to the fade.
  static const ETwister eNone;
  const auto *peTwister = dynamic_cast<const ETwister *>(&__eeInput);
  const ETwister &e = peTwister != nullptr ? *peTwister : eNone;
  m_penOwner = e.penOwner;
  // The direction is a factor in both the twister's own rotation and that of its victims, so 0
  // would stop both.
  m_iSpinDirection = e.iSpinDirection == 0 ? 1 : e.iSpinDirection;
  m_fSize = e.fSize;
  m_bAnimated = e.bAnimated;
  m_bFreeRoaming = e.bFreeRoaming;
  // The duration runs from here, so the random wait and the spin-up are part of it.
  m_tmEnd = (FLOAT)_pTimer->CurrentTick() + e.fDuration;
  InitAsEditorModel();
  SetPhysicsFlags(TWISTER_PHYSICS);
  SetCollisionFlags(TWISTER_COLLISION);
  SetFlags(GetFlags() | ENF_SEETHROUGH);
  SetModel(MODEL_TWISTER);
  SetModelMainTexture(TEXTURE_TWISTER);
  // About the cube root of the size, times ten: size 8 gives about 20.
  m_fSizeScale = 10.0f * std::pow(m_fSize, 0.33333f);
  m_fSizeScaleCopy = m_fSizeScale;
  m_fSizeScaleHalf = m_fSizeScale / 2.0f;
  // The lift grows with the square root of the size: at size 4 the scale is 2, and a cannon ball
  // is lifted at 3 * 2 = 6.
  m_fLiftScale = std::sqrt(m_fSize);
  GetModelObject()->StretchModel(FLOAT3D(m_fSize, m_fSize, m_fSize));
  ModelChangeNotify();
  m_tmBirth = (FLOAT)_pTimer->CurrentTick();
  // A random wait of up to a quarter second keeps twisters launched together from spinning up in
  // step.
  return vl::WaitFor(*this, 0.25f * FRnd(), stWaitBeforeSpinUp);
}

BOOL CTwister::WaitBeforeSpinUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSpinUp); }

BOOL CTwister::SpinUp(const CEntityEvent &__eeInput) {
  m_soSound.Set3DParameters(50.0f, 10.0f, 1.0f, 1.0f);
  PlaySound(m_soSound, SOUND_SPIN, SOF_3D | SOF_LOOP);
  SetDesiredRotation(ANGLE3D((50.0f + 50.0f * FRnd()) * (FLOAT)m_iSpinDirection, 0, 0));
  if (m_bAnimated) GetModelObject()->PlayAnim(0, AOF_NORESTART | AOF_SMOOTHCHANGE);
  // The wait is the length of animation 0 even when the twister isn't animated and the animation
  // was never started.
  return vl::WaitFor(*this, GetModelObject()->GetAnimLength(0), stWaitSpinUp);
}

BOOL CTwister::WaitSpinUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStartWandering); }

BOOL CTwister::StartWandering(const CEntityEvent &__eeInput) {
  const FLOAT fSpeed = 5.0f + 5.0f * FRnd();
  const FLOAT fAngle = 360.0f * FRnd() * (FLOAT)M_PI / 180.0f;
  // A level velocity in a random direction, 5 to 10 units a second. It is only stored here;
  // PreMoving applies it.
  m_vTravelVelocity = FLOAT3D(std::cos(fAngle) * fSpeed, 0, std::sin(fAngle) * fSpeed);
  // Only a roaming twister turns, and PreMoving sets the translation only while turning, so a held
  // one gets no travel speed of its own.
  m_bTurning = m_bFreeRoaming;
  return vl::GoOn(*this, stWanderLoop);
}

BOOL CTwister::WanderLoop(const CEntityEvent &__eeInput) {
  // The end is checked only between legs. With a duration of 10 s, a leg begun at 9.9 s may last 4
  // s, so the fade can start as late as 13.9 s.
  if ((FLOAT)_pTimer->CurrentTick() >= m_tmEnd) return vl::GoOn(*this, stFadeOut);
  const FLOAT tmWait = 2.0f + 2.0f * FRnd();
  m_vTurnSpeed = FLOAT3D(8.0f + 8.0f * FRnd(), 0, 0);
  // Restarts the turn clock with the new turn speed, so PreMoving doesn't apply that speed to time
  // before this leg.
  m_tmLastTurn = (FLOAT)_pTimer->CurrentTick();
  return vl::WaitFor(*this, tmWait, stWander);
}

BOOL CTwister::Wander(const CEntityEvent &__eeInput) {
  // Passing entities are grabbed only in this state, not during the spin-up or the fade. Returning
  // TRUE keeps the state, and the leg's timer runs on.
  if (__eeInput.Is<EPass>()) {
    CEntity *pen = __eeInput.As<EPass>().penOther;
    if ((pen->GetRenderType() & RT_GRABBABLE_BITS) && (pen->GetPhysicsFlags() & EPF_MOVABLE) &&
        !pen->IsOfClass(vl::names::Twister)) {
      SpinEntity(pen);
    }
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stNextTurn);
}

BOOL CTwister::NextTurn(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWanderLoop); }

// What is already spun, the thrower's own kind, items and its wind blasts go through untouched. Only a
// projectile of the projectile class has a kind to read; another class under its name has none.
void CTwister::SpinEntity(CEntity *pen) {
  if (pen->IsOfClass(vl::names::AirElemental) || pen->IsOfClass(vl::names::Twister) ||
      pen->IsDerivedFromClass(vl::names::Item)) {
    return;
  }
  const CProjectile *ppr = vl::OfClass<CProjectile>(pen);
  const BOOL bProjectile = ppr != nullptr;
  // The rocket type is a mere filler for what isn't a projectile; each use of the type below is
  // guarded by bProjectile.
  const ProjectileType prt = bProjectile ? ppr->m_prtType : PRT_ROCKET;
  if (bProjectile && prt == PRT_WIND_BLAST) return;
  // Leaving here also skips the damage at the end, so an entity that stays inside is hurt once per
  // spinner and not at every pass event.
  if (!(pen->GetPhysicsFlags() & EPF_MOVABLE) || pen->GetChildOfClass(vl::names::Spinner) != nullptr) return;
  const SpinKind *psk = &_skOther;
  if (bProjectile) {
    psk = std::find(std::begin(_aprtHeavy), std::end(_aprtHeavy), prt) != std::end(_aprtHeavy) ? &_skHeavyProjectile : &_skProjectile;
  } else if (pen->IsOfClass(vl::names::CannonBall)) {
    psk = &_skCannonBall;
  } else if (pen->IsOfClass(vl::names::Player)) {
    psk = &_skPlayer;
  }
  ESpinnerInit eSpin;
  eSpin.penSpun = pen;
  eSpin.penTwister = this;
  // The minus sign spins the victim against the twister's own direction: with direction 1 an
  // ordinary entity gets -180.
  eSpin.vRotationAngle = FLOAT3D(psk->sk_fRotation * (FLOAT)-m_iSpinDirection, 0, 0);
  eSpin.tmSpinTime = psk->sk_tmSpin;
  // The row's address tells that the victim is a player. Its lift is drawn here, 0.4 to 0.8 times
  // the lift scale (0.8 to 1.6 at size 4), and only players get the impulse, for 1.4 to 1.9 s.
  if (psk == &_skPlayer) {
    eSpin.fUpSpeed = (0.4f + 0.4f * FRnd()) * m_fLiftScale;
    eSpin.bImpulse = TRUE;
    eSpin.tmImpulseDuration = 1.4f + 0.5f * FRnd();
  } else {
    eSpin.fUpSpeed = psk->sk_fLift * m_fLiftScale;
  }
  CEntity *penSpinner = CreateEntity(pen->GetPlacement(), CLASS_SPINNER);
  penSpinner->Initialize(eSpin);
  // The spinner may already be deleted after its initialization, and then it must not be attached.
  // Attaching it is what makes the test above see the victim as held.
  if (!penSpinner->IsDeleted()) penSpinner->SetParent(pen);
  FLOAT3D vFacing;
  AnglesToDirectionVector(GetPlacement().pl_OrientationAngle, vFacing);
  // The damage is dealt in the name of the twister's owner, with the twister's position as the hit
  // point and its facing as the direction.
  InflictDirectDamage(pen, m_penOwner, DMT_IMPACT, fGrabDamage, GetPlacement().pl_PositionVector, vFacing);
}

BOOL CTwister::FadeOut(const CEntityEvent &__eeInput) {
  // The alpha is worked out from this start and fade time, and the state waits just as long, so
  // the twister is destroyed when it has become transparent. Turning isn't switched off, so a
  // roaming one drifts on while it fades.
  m_tmFadeStart = (FLOAT)_pTimer->CurrentTick();
  m_bFading = TRUE;
  m_fFadeTime = fFadeTime;
  return vl::WaitFor(*this, fFadeTime, stWaitFadeOut);
}

BOOL CTwister::WaitFadeOut(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFinish); }

BOOL CTwister::Finish(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}
