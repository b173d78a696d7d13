/*
 * Runs a trigger loop that calls Explode as a procedure of its own for each trigger it takes.
 * Explode waits out the delay, counts the trigger and branches on the type; the blast procedure
 * then ends the call, and the EReturn that follows puts the loop back to listening. The visible
 * parts are separate effect entities set up through one reused spawn event, while the damage is
 * dealt directly from here. The number of blasts left is the state carried from one trigger to the
 * next.
 */
#include <Vorlund/Effects/Explosion.h>
#include <Vorlund/Common/Finite.h>

VL_ENUM_DESCRIPTOR(ExplosionType, {EXT_ROCKET, "Rocket"}, {EXT_GRENADE, "Grenade"}, {EXT_CANNONBALL, "Cannonball"});
template VL_API void ClearToDefault<ExplosionType>(ExplosionType &);

VL_PROPERTIES(CExplosion,
  VL_PROPERTY(STRING, 0x01, m_strName, "Name", 'N', CTString("Explosion")),
  VL_PROPERTY_ENUM(ExplosionType, 0x02, m_eetType, "Type", 'E', EXT_ROCKET),
  VL_PROPERTY(FLOAT, 0x0A, m_fSize, "Size Multiplier", 'S', 1.0f),
  VL_PROPERTY(FLOAT, 0x0B, m_fDamage, "Damage", 'D', 0.0f),
  VL_PROPERTY(FLOAT, 0x0C, m_tmWait, "Waiting Time", 'W', 0.0f),
  VL_PROPERTY(INDEX, 0x0D, m_iMaxTrigs, "Max Trigs", 'M', 1),
  VL_PROPERTY(SOUNDOBJECT, 0x1E, m_soSound, "", 0))
VL_COMPONENTS(CExplosion,
  VL_COMPONENT(MODEL, CExplosion::MODEL_AXIS, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CExplosion::TEXTURE_VECTOR, "EFNMModels\\Editor\\Vector.tex"),
  VL_COMPONENT(CLASS, CExplosion::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"))
VL_STATES(CExplosion,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(ExplodeRocket, 0x00EA0000),
  VL_PROCEDURE(ExplodeGrenade, 0x00EA0001),
  VL_PROCEDURE(ExplodeCannonball, 0x00EA0002),
  VL_PROCEDURE(Explode, 0x00EA0003),
  VL_STEP(WaitDelay, 0x00EA0004),
  VL_STEP(DelayOver, 0x00EA0005),
  VL_STEP(CountTrigger, 0x00EA0006),
  VL_PROCEDURE(WaitForTriggers, 0x00EA0007),
  VL_STEP(AwaitTrigger, 0x00EA0008),
  VL_RESERVED_STEP(0x00EA0009),
  VL_STEP(Listen, 0x00EA000A),
  VL_RESERVED_STEP(0x00EA000B),
  VL_STEP(WaitStart, 0x00EA000C),
  VL_STEP(Started, 0x00EA000D))

namespace {

// The effects it shows, precached with the class in this order.
constexpr BasicEffectType abetPrecached[] = {BEF_ROCKET, BEF_GRENADE, BEF_CANNON, BEF_EXPLOSIONSTAIN,
                                             BEF_CANNONEXPLOSIONSTAIN, BEF_SHOCKWAVE, BEF_CANNONSHOCKWAVE,
                                             BEF_ROCKET_PLANE, BEF_GRENADE_PLANE};

void Explosion_OnInitClass() {
  // Each effect type is precached as a parameter of the same effect class, so a type added to the
  // list needs no further code here.
  for (BasicEffectType bet : abetPrecached) CExplosion::ClassRecord().PrecacheClass(CExplosion::CLASS_BASIC_EFFECT, bet);
}

// Seconds that Main lets pass before the trigger loop is entered.
constexpr TIME tmSettle = 0.1f;
// A surface nearer than this, in units times the size for the rocket and the grenade, takes the stain
// and the shock wave; the cannonball's reach is not scaled.
constexpr FLOAT fSurfaceReach = 3.5f;
// The flat blast stands this far off the surface, so that it is not drawn into it.
constexpr FLOAT fPlaneLift = 0.02f;
constexpr COLOR colPlain = 0xFFFFFFFF;

// Range damage: full within the hot spot, none beyond the fall-off, both times the size.
struct BlastReach {
  FLOAT fHotSpot;
  FLOAT fFallOff;
};
// At size 2 the damage is full within 8 units and gone beyond 16.
constexpr BlastReach brSmall{.fHotSpot = 4.0f, .fFallOff = 8.0f};
// A smaller core but a longer tail than the small blasts: at size 2, full within 4 units and gone
// beyond 24.
constexpr BlastReach brCannonball{.fHotSpot = 2.0f, .fFallOff = 12.0f};

// The cannonball's four blasts, the first of which lights, marks and shakes; stretches times the size,
// held within a float as the saved effects need them.
struct CannonBlastRow {
  // Moves the explosion alone; the search for a surface and the damage stay at the entity's own
  // position.
  FLOAT3D vOffset;
  FLOAT fExplosionStretch;
  FLOAT fGroundStretch;
  BOOL bExplosion = TRUE;
  BOOL bShockWave = FALSE;
  BOOL bStain = FALSE;
  BOOL bLight = FALSE;
};
// Rows after the first leave light, stain and shock wave at FALSE, so one cannonball searches for
// a surface once. At size 2 the stretches come to 6, 6, 6 and 8.
const CannonBlastRow acbCannonball[] = {
  {.vOffset = FLOAT3D(0, 0, 0), .fExplosionStretch = 3, .fGroundStretch = 3, .bShockWave = TRUE, .bStain = TRUE,
   .bLight = TRUE},
  {.vOffset = FLOAT3D(1, 1.5f, 1.5f), .fExplosionStretch = 3, .fGroundStretch = 3},
  {.vOffset = FLOAT3D(-2, 1, -1.5f), .fExplosionStretch = 3, .fGroundStretch = 3},
  {.vOffset = FLOAT3D(-1, 0.5f, 1), .fExplosionStretch = 4, .fGroundStretch = 4},
};

FLOAT3D Uniform(FLOAT f) { return FLOAT3D(f, f, f); }

}  // namespace

VL_CLASS_RECORD(CExplosion, vl::names::Explosion, "Thumbnails\\Explosion.tbn", .dec_OnInitClass = &Explosion_OnInitClass)

void CExplosion::SpawnEffect(const CPlacement3D &pl, const ESpawnEffect &ese) {
  // The event given to Initialize carries the type, stretch and normal of the new effect. Callers
  // change and pass the same event again, so a field stays set until it is overwritten.
  CEntityPointer penEffect = CreateEntity(pl, CLASS_BASIC_EFFECT);
  penEffect->Initialize(ese);
}

// Shared by the rocket and the grenade, which differ in two effect types and nothing else. The
// blast and the damage happen with or without a surface nearby.
void CExplosion::ExplodeSmall(BasicEffectType betBlast, BasicEffectType betPlane) {
  const FLOAT s = m_fSize;
  const FLOAT3D vPos = GetPlacement().pl_PositionVector;
  ESpawnEffect ese;
  ese.colMuliplier = colPlain;
  ese.vStretch = Uniform(s);
  ese.betType = betBlast;
  SpawnEffect(GetPlacement(), ese);

  FLOAT3D vPoint;
  FLOATplane3D plPlane;
  FLOAT fDistanceToEdge;
  // The polygon test has to come first, because the point is of use only when a polygon was found.
  // At size 2 the reach is 7 units; a surface at exactly that distance is left unmarked.
  if (GetNearestPolygon(vPoint, plPlane, fDistanceToEdge) != nullptr && (vPoint - vPos).Length() < fSurfaceReach * s) {
    // Surface effects are placed with zero angles and get their direction from this normal, so it
    // must be set before the first of them is spawned.
    ese.vNormal = plPlane.Normal();
    const CPlacement3D plSurface(vPoint, ANGLE3D(0, 0, 0));
    ese.betType = BEF_EXPLOSIONSTAIN;
    SpawnEffect(plSurface, ese);
    ese.betType = BEF_SHOCKWAVE;
    SpawnEffect(plSurface, ese);
    ese.betType = betPlane;
    // On a floor at height 10 whose normal points straight up, the flat blast sits at 10.02.
    SpawnEffect(CPlacement3D(vPoint + ese.vNormal * fPlaneLift, ANGLE3D(0, 0, 0)), ese);
  }
  // Centred on the entity, not on the surface point found above.
  InflictRangeDamage(this, DMT_EXPLOSION, m_fDamage, vPos, vl::FiniteProduct(brSmall.fHotSpot, s),
                     vl::FiniteProduct(brSmall.fFallOff, s));
}

void CExplosion::CannonBlast(const FLOAT3D &vOffset, FLOAT fExplosionStretch, FLOAT fGroundStretch, BOOL bExplosion,
                             BOOL bShockWave, BOOL bStain, BOOL bLight) {
  ESpawnEffect ese;
  ese.colMuliplier = colPlain;
  if (bExplosion) {
    // The unlit variant keeps the three side blasts from each adding a light of its own.
    ese.betType = bLight ? BEF_CANNON : BEF_CANNON_NOLIGHT;
    ese.vStretch = Uniform(fExplosionStretch);
    // The offset is in world axes, neither turned nor scaled.
    CPlacement3D pl = GetPlacement();
    // Changes a local copy of the placement; the entity itself does not move.
    pl.pl_PositionVector += vOffset;
    SpawnEffect(pl, ese);
  }
  // Side blasts leave here and are spared the polygon search.
  if (!bShockWave && !bStain) return;
  FLOAT3D vPoint;
  FLOATplane3D plPlane;
  FLOAT fDistanceToEdge;
  // Written as a negated less-than so that a distance that is not a number also counts as out of
  // reach.
  if (GetNearestPolygon(vPoint, plPlane, fDistanceToEdge) == nullptr ||
      !((vPoint - GetPlacement().pl_PositionVector).Length() < fSurfaceReach)) {
    return;
  }
  ese.vNormal = plPlane.Normal();
  // Replaces the explosion's stretch left in the shared event.
  ese.vStretch = Uniform(fGroundStretch);
  const CPlacement3D plSurface(vPoint, ANGLE3D(0, 0, 0));
  if (bStain) {
    ese.betType = BEF_CANNONEXPLOSIONSTAIN;
    SpawnEffect(plSurface, ese);
  }
  if (bShockWave) {
    ese.betType = BEF_CANNONSHOCKWAVE;
    SpawnEffect(plSurface, ese);
  }
}

// ---- the start

BOOL CExplosion::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_AXIS, TEXTURE_VECTOR);
  return vl::WaitFor(*this, tmSettle, stWaitStart);
}

BOOL CExplosion::WaitStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStarted); }

BOOL CExplosion::Started(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWaitForTriggers); }

// ---- waiting for triggers

BOOL CExplosion::WaitForTriggers(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stListen); }

BOOL CExplosion::Listen(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stAwaitTrigger); }

// Stays current while Explode runs on top of it, and so is the one to receive the EReturn at its
// end.
BOOL CExplosion::AwaitTrigger(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) return TRUE;
  if (__eeInput.Is<ETrigger>()) {
    Call(stExplode, TRUE, EVoid());
    return TRUE;
  }
  // Going back through Listen sets up the wait anew for the next trigger.
  if (__eeInput.Is<EReturn>()) return vl::GoOn(*this, stListen);
  return FALSE;
}

// ---- one trigger

BOOL CExplosion::Explode(const CEntityEvent &__eeInput) {
  // The delay comes before the count, so the trigger that removes the entity waits as well: with a
  // wait of 2, the entity goes 2 seconds after it. A wait of 0 or less goes straight to the count.
  if (m_tmWait > 0) return vl::WaitFor(*this, m_tmWait, stWaitDelay);
  return vl::GoOn(*this, stCountTrigger);
}

// The delay takes every event but a deactivation, which goes by: triggers that come meanwhile are lost
// and do not count.
BOOL CExplosion::WaitDelay(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EDeactivate>()) return FALSE;
  // The result is dropped on purpose of the TRUE below: the timer moves on to DelayOver, and other
  // events are swallowed.
  vl::OnTimer(*this, __eeInput, stDelayOver);
  return TRUE;
}

BOOL CExplosion::DelayOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stCountTrigger); }

// Only a count of 0 or more runs down, so a negative one never ends.
BOOL CExplosion::CountTrigger(const CEntityEvent &__eeInput) {
  if (m_iMaxTrigs >= 0) {
    // With a limit of 1, the first trigger takes the count to 0 and explodes; the second takes it
    // to -1 and destroys. A limit of 0 destroys on the first trigger without a blast.
    m_iMaxTrigs--;
    if (m_iMaxTrigs < 0) {
      Destroy();
      // Leaves before the switch, so the removing trigger shows no blast and deals no damage.
      return vl::Done(*this);
    }
  }
  switch (m_eetType) {
    case EXT_ROCKET: return vl::GoOn(*this, stExplodeRocket);
    case EXT_GRENADE: return vl::GoOn(*this, stExplodeGrenade);
    case EXT_CANNONBALL: return vl::GoOn(*this, stExplodeCannonball);
    // A type outside the three ends the call quietly, though the trigger has already been counted.
    default: return vl::Done(*this);
  }
}

BOOL CExplosion::ExplodeRocket(const CEntityEvent &__eeInput) {
  ExplodeSmall(BEF_ROCKET, BEF_ROCKET_PLANE);
  return vl::Done(*this);
}

BOOL CExplosion::ExplodeGrenade(const CEntityEvent &__eeInput) {
  ExplodeSmall(BEF_GRENADE, BEF_GRENADE_PLANE);
  return vl::Done(*this);
}

BOOL CExplosion::ExplodeCannonball(const CEntityEvent &__eeInput) {
  const FLOAT s = m_fSize;
  for (const CannonBlastRow &cb : acbCannonball) {
    CannonBlast(cb.vOffset, vl::FiniteProduct(cb.fExplosionStretch, s), vl::FiniteProduct(cb.fGroundStretch, s),
                cb.bExplosion, cb.bShockWave, cb.bStain, cb.bLight);
  }
  // Dealt once for the whole cannonball, after the four blasts, so their number does not multiply
  // the damage.
  InflictRangeDamage(this, DMT_EXPLOSION, m_fDamage, GetPlacement().pl_PositionVector,
                     vl::FiniteProduct(brCannonball.fHotSpot, s), vl::FiniteProduct(brCannonball.fFallOff, s));
  return vl::Done(*this);
}
