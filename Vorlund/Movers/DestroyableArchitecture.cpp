/*
 * Takes a brush from standing to destroyed along two paths that meet in one last state. Damage
 * passes the filter in ReceiveDamage and wears down the entity's health, and the EDeath that
 * follows makes WaitForDestruction call BreakIntoCubes. The boss's event skips the health and has
 * Shatter throw the parts listed in the table of the obelisk or the pylon. Both BreakIntoCubes and
 * Shatter end by hiding the brush through Vanish, which also resets the properties, so whatever
 * reads a setting has to run before it.
 */
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/Movers/BrushDamage.h>
#include <Vorlund/Movers/DestroyableArchitecture.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/World/Light.h>
#include <algorithm>
#include <cmath>

template VL_API void ClearToDefault<EBrushDestroyedByDevil>(EBrushDestroyedByDevil &);

namespace {
using Self = CDestroyableArchitecture;
// The height (after the stretch) that the parts' speeds are measured against.
constexpr FLOAT fSetPieceHeight = 120.0f;
constexpr FLOAT fPartSpeed = 160.0f;
constexpr TIME tmCollapse = 6.0f;
}  // namespace

// The parts from the top down.
const Self::SetPiece &Self::Obelisk() {
  // Built once, on the first call, and shared by all obelisks. With a blow weight of 0 the launch
  // is random alone: FRnd minus 0.5 pushes a part up to half a unit either way along x and z.
  static const SetPiece sp = {
      .eetType = ET_DESTROY_OBELISK,
      .idTexture = TEXTURE_OBELISK,
      .aParts = {{{MODEL_OBELISK_01 + 0, FLOAT3D(0, 114.4989f, 0)},
                  {MODEL_OBELISK_01 + 1, FLOAT3D(0.035f, 106.8628f, 0)},
                  {MODEL_OBELISK_01 + 2, FLOAT3D(0, 98.628f, 0)},
                  {MODEL_OBELISK_01 + 3, FLOAT3D(0, 90.4996f, 0)},
                  {MODEL_OBELISK_01 + 4, FLOAT3D(0, 82.174f, 0)},
                  {MODEL_OBELISK_01 + 5, FLOAT3D(0, 71.0425f, 0)},
                  {MODEL_OBELISK_01 + 6, FLOAT3D(0, 59.2f, 0)},
                  {MODEL_OBELISK_01 + 7, FLOAT3D(0, 46.65f, 0)},
                  {MODEL_OBELISK_01 + 8, FLOAT3D(0, 36.6f, 0)}}},
      .fBlowWeight = 0.0f,
      .fSideCentre = 0.5f,
      .bHighFliesFastest = FALSE,
      .fSpin = 200.0f,
      .bEffectorTakesBlow = FALSE,
  };
  return sp;
}

const Self::SetPiece &Self::Pylon() {
  // The heights run from 28.6 to 58.0, so at stretch 1 the factors in Shatter run from about 0.24
  // to 0.48. The blow direction counts double, and the random push along z, 0 to 1, is added to it
  // before the scaling.
  static const SetPiece sp = {
      .eetType = ET_DESTROY_PYLON,
      .idTexture = TEXTURE_PYLON,
      .aParts = {{{MODEL_PYLON_01 + 0, FLOAT3D(-17.3379f, 55.92f, 0)},
                  {MODEL_PYLON_01 + 1, FLOAT3D(-10.525f, 58.045f, 0)},
                  {MODEL_PYLON_01 + 2, FLOAT3D(-17.66f, 42.32f, 0)},
                  {MODEL_PYLON_01 + 3, FLOAT3D(-0.815f, 54.69f, 0)},
                  {MODEL_PYLON_01 + 4, FLOAT3D(14.795f, 51.65f, 0)},
                  {MODEL_PYLON_01 + 5, FLOAT3D(0.02f, 36.18f, 0)},
                  {MODEL_PYLON_01 + 6, FLOAT3D(-10.289f, 33.982f, 0)},
                  {MODEL_PYLON_01 + 7, FLOAT3D(-22.9152f, 28.6205f, 0)},
                  {MODEL_PYLON_01 + 8, FLOAT3D(21.932f, 47.2453f, 0)}}},
      // Thrown along the blow, the random push only forward.
      .fBlowWeight = 2.0f,
      .fSideCentre = 0.0f,
      .bHighFliesFastest = TRUE,
      .fSpin = 300.0f,
      .bEffectorTakesBlow = TRUE,
  };
  return sp;
}

// The default health of -1 makes a piece ignore damage until the designer sets a value; the boss's
// blow still collapses it, since that path does not ask for the health.
VL_PROPERTIES(CDestroyableArchitecture,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("DestroyableArchitecture")),
  VL_PROPERTY(FLOAT, 2, m_fHealth, "Health", 'H', -1.0f),
  VL_PROPERTY_ENUM(EffectorEffectType, 3, m_etType, "Type", 'Y', ET_DESTROY_OBELISK),
  VL_PROPERTY(FLOAT3D, 4, m_vDamageDir, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 5, m_fStretch, "Stretch", 'S', 1.0f),
  VL_PROPERTY_PTR(CGradientMarker, 6, m_penGradient, "Gradient", 'R'),
  VL_PROPERTY(COLOR, 10, m_colDebrises, "Color of debrises", 0, 0xFFFFFF00u),
  VL_PROPERTY(INDEX, 11, m_ctDebrises, "Debris count", 0, 12),
  VL_PROPERTY(FLOAT, 12, m_fDebrisBlowPower, "Debris blow power", 0, 0.0f),
  VL_PROPERTY(FLOAT, 13, m_fCubeFactor, "Cube factor", 0, 1.0f),
  VL_PROPERTY(BOOL, 14, m_bBlowupByDamager, "Blowup by Damager", 0, FALSE),
  VL_PROPERTY(FLOAT, 15, m_fDustStretch, "Dust stretch", 0, 0.0f))
VL_COMPONENTS(CDestroyableArchitecture,
  VL_COMPONENT(TEXTURE, Self::TEXTURE_OBELISK, "EFNMModels\\CutSequences\\Obelisk\\Obelisk.tex"),
  VL_COMPONENT(MODEL, Self::MODEL_OBELISK_01 + 0, "EFNMModels\\CutSequences\\Obelisk\\Part01.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_OBELISK_01 + 1, "EFNMModels\\CutSequences\\Obelisk\\Part02.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_OBELISK_01 + 2, "EFNMModels\\CutSequences\\Obelisk\\Part03.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_OBELISK_01 + 3, "EFNMModels\\CutSequences\\Obelisk\\Part04.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_OBELISK_01 + 4, "EFNMModels\\CutSequences\\Obelisk\\Part05.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_OBELISK_01 + 5, "EFNMModels\\CutSequences\\Obelisk\\Part06.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_OBELISK_01 + 6, "EFNMModels\\CutSequences\\Obelisk\\Part07.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_OBELISK_01 + 7, "EFNMModels\\CutSequences\\Obelisk\\Part08.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_OBELISK_01 + 8, "EFNMModels\\CutSequences\\Obelisk\\Part09.mdl"),
  VL_COMPONENT(TEXTURE, Self::TEXTURE_PYLON, "EFNMModels\\CutSequences\\Pylon\\Pylon.tex"),
  VL_COMPONENT(MODEL, Self::MODEL_PYLON_01 + 0, "EFNMModels\\CutSequences\\Pylon\\Part01.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_PYLON_01 + 1, "EFNMModels\\CutSequences\\Pylon\\Part02.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_PYLON_01 + 2, "EFNMModels\\CutSequences\\Pylon\\Part03.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_PYLON_01 + 3, "EFNMModels\\CutSequences\\Pylon\\Part04.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_PYLON_01 + 4, "EFNMModels\\CutSequences\\Pylon\\Part05.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_PYLON_01 + 5, "EFNMModels\\CutSequences\\Pylon\\Part06.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_PYLON_01 + 6, "EFNMModels\\CutSequences\\Pylon\\Part07.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_PYLON_01 + 7, "EFNMModels\\CutSequences\\Pylon\\Part08.mdl"),
  VL_COMPONENT(MODEL, Self::MODEL_PYLON_01 + 8, "EFNMModels\\CutSequences\\Pylon\\Part09.mdl"),
  VL_COMPONENT(CLASS, Self::CLASS_DEBRIS, "EFNMClasses\\Debris.ecl"),
  VL_COMPONENT(CLASS, Self::CLASS_EFFECTOR, "EFNMClasses\\Effector.ecl"),
  VL_COMPONENT(MODEL, Self::MODEL_STONE, "EFNMModels\\Effects\\Debris\\Stone\\Stone.mdl"),
  VL_COMPONENT(TEXTURE, Self::TEXTURE_STONE, "EFNMModels\\Effects\\Debris\\Stone\\Stone.tex"))
VL_STATES(CDestroyableArchitecture,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForDestruction, 0x006b0000),
  VL_STEP(Destroyed, 0x006b0001))
VL_CLASS_RECORD(CDestroyableArchitecture, vl::names::DestroyableArchitecture, "Thumbnails\\DestroyableArchitecture.tbn")

void CDestroyableArchitecture::Precache() {
  PrecacheClass(CLASS_DEBRIS, -1);
  PrecacheClass(CLASS_EFFECTOR, -1);
  PrecacheModel(MODEL_STONE);
  PrecacheTexture(TEXTURE_STONE);
  // The stone above is needed for either type, because death by damage breaks both into cubes. Of
  // the parts, the chosen set piece's alone are loaded; another type has none.
  const SetPiece *psp = m_etType == ET_DESTROY_OBELISK ? &Obelisk() : m_etType == ET_DESTROY_PYLON ? &Pylon() : nullptr;
  if (psp == nullptr) return;
  PrecacheTexture(psp->idTexture);
  for (const Part &part : psp->aParts) PrecacheModel(part.idModel);
}

SLONG CDestroyableArchitecture::GetUsedMemory() {
  return CMovableBrushEntity::GetUsedMemory() + m_strName.Length() + 56;
}

BOOL CDestroyableArchitecture::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  if (penTarget == nullptr) return FALSE;
  // The offset tells which pointer property is being set. The gradient slot takes gradient markers
  // only; other slots follow the general entity rule.
  if (slPropertyOffset == (SLONG)offsetof(CDestroyableArchitecture, m_penGradient)) {
    return penTarget->IsDerivedFromClass(vl::names::GradientMarker);
  }
  return CEntity::IsTargetValid(slPropertyOffset, penTarget);
}

// Its one gradient is number 1.
const CTString &CDestroyableArchitecture::GetGradientName(INDEX iGradient) {
  // Static because the method returns a reference: a local string would be gone before the caller
  // could read it.
  static const CTString strEmpty;
  static const CTString strNotSet("Marker not set");
  if (iGradient != 1) return strEmpty;
  CGradientMarker *pgm = vl::DerivedOf<CGradientMarker>(m_penGradient);
  return pgm != nullptr ? pgm->GetGradientName() : strNotSet;
}

BOOL CDestroyableArchitecture::GetGradient(INDEX iGradient, CGradientParameters &gpGradient) {
  if (iGradient != 1 || m_penGradient == nullptr) return FALSE;
  // The brush counts its gradient as 1, but asks the marker for number 0. On FALSE the caller's
  // gpGradient is left as it was.
  return m_penGradient->GetGradient(0, gpGradient);
}

// Breakable by damage, explosions, projectiles and cannon balls wear it down; one meant for the damager
// only by the damager's blows.
BOOL CDestroyableArchitecture::PassesDamage(INDEX dmtType) const {
  if (m_bBlowupByDamager) return dmtType == DMT_DAMAGER;
  return dmtType == DMT_EXPLOSION || dmtType == DMT_PROJECTILE || dmtType == DMT_CANNONBALL;
}

void CDestroyableArchitecture::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount,
                                             const FLOAT3D &vHitPoint, const FLOAT3D &vDirection) {
  // m_fHealth is the gate, not the running count: Main copies it into the entity's health, and
  // hits are taken from that copy. A piece set to 0 passes the gate and dies of its first accepted
  // hit; once destroyed, the field is -1 and further damage stops here.
  if (m_fHealth < 0 || !PassesDamage(dmtType)) return;
  vl::brush::TakeDamage(*this, penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

// Call it last: the reset wipes the blow direction, the stretch and the debris settings that
// BreakIntoCubes and Shatter read. It also puts m_fHealth at its default of -1, so damage stays
// refused.
void CDestroyableArchitecture::Vanish() {
  ForceFullStop();
  SetDefaultProperties();
  NotifyCollisionChanged();
  SetFlags(GetFlags() | ENF_HIDDEN);
  SetCollisionFlags(ECF_IMMATERIAL);
}

void CDestroyableArchitecture::BreakIntoCubes() {
  FLOATaabbox3D box;
  GetSize(box);
  const FLOAT3D vSize = box.Size();
  // At least one cube; no more than a blow-up may throw.
  m_ctDebrises = DebrisPieces(std::max(m_ctDebrises, (INDEX)1));
  // The box's volume is shared out among the cubes, and the cube root gives the edge. A box of 4
  // by 4 by 4 in 8 pieces leaves 8 for each, an edge of 2; a cube factor of 0.5 makes that 1.
  const FLOAT fCubeSize = std::cbrt(vSize(1) * vSize(2) * vSize(3) / m_ctDebrises) * m_fCubeFactor;
  // Sets what the Debris_Spawn calls below have in common, so it has to come before the loop. A
  // blow power of 0 passes 1 and 0; a power of 4 passes 3 and 4.
  Debris_Begin(EIBT_ROCK, DPT_NONE, BEF_NONE, fCubeSize, FLOAT3D(1, 2, 3), FLOAT3D(0, 0, 0),
               1.0f + m_fDebrisBlowPower / 2.0f, m_fDebrisBlowPower, m_colDebrises);
  for (INDEX i = 0; i < m_ctDebrises; i++) {
    // Each draw in its own statement: the order of the draws is part of the behaviour.
    const FLOAT fZ = 0.1f + 0.8f * FRnd();
    // The three values lie between 0.1 and 0.9 (a draw of 0.5 gives 0.5), which keeps the cubes'
    // starting points off the faces of the box. They are drawn Z, Y, X but passed as X, Y, Z.
    const FLOAT fY = 0.1f + 0.8f * FRnd();
    const FLOAT fX = 0.1f + 0.8f * FRnd();
    const INDEX iAnim = (INDEX)(IRnd() % 4);
    Debris_Spawn(this, this, MODEL_STONE, TEXTURE_STONE, 0, 0, 0, iAnim, 1.0f, FLOAT3D(fX, fY, fZ));
  }
  SendToChildren(EBrushDestroyed());
  m_fHealth = -1.0f;
  Vanish();
  // The children get this second event only when the brush breaks into cubes; Shatter sends them
  // EBrushDestroyed alone.
  SendToChildren(ERangeModelDestruction());
}

void CDestroyableArchitecture::Shatter(const SetPiece &sp) {
  const FLOAT3D vBase = GetPlacement().pl_PositionVector;
  for (const Part &part : sp.aParts) {
    // The offsets are stretched like the part models, so the parts still meet: at stretch 0.5 the
    // obelisk's top part stands 57.2 above the base instead of 114.5. The brush's own rotation is
    // not applied.
    const FLOAT3D vOffset = part.vOffset * m_fStretch;
    CEntity *penPart = CreateEntity(CPlacement3D(vBase + vOffset, ANGLE3D(0, 0, 0)), CLASS_DEBRIS);
    ESpawnDebris eSpawn = ComponentDebris(this, part.idModel, sp.idTexture, m_fStretch);
    eSpawn.Eeibt = EIBT_ROCK;
    eSpawn.fDustStretch = m_fDustStretch;
    penPart->Initialize(eSpawn);

    const FLOAT fHeight = vOffset(2) / fSetPieceHeight;
    // At stretch 1 the obelisk's top part has a height of 0.954 and a factor of 0.046, so its
    // random push is at most 3.7 along an axis; the lowest, at 36.6, has 0.695 and up to 55.6. The
    // pylon uses the height itself, so its higher parts are faster.
    const FLOAT fFactor = sp.bHighFliesFastest ? fHeight : 1.0f - fHeight;
    // Each draw in its own statement: the order of the draws is part of the behaviour.
    const FLOAT fSideX = FRnd() - 0.5f;
    const FLOAT fSideZ = FRnd() - sp.fSideCentre;
    FLOAT3D vLaunch(fSideX, 0, fSideZ);
    if (sp.fBlowWeight != 0.0f) vLaunch += m_vDamageDir * sp.fBlowWeight;
    vLaunch *= fFactor * fPartSpeed;
    const FLOAT fSpinH = FRnd() - 0.5f;
    // Only the pitch rate follows the height factor. Heading and banking reach half of fSpin
    // either way, 100 degrees per second for the obelisk and 150 for the pylon.
    const FLOAT fSpinP = (FRnd() - 0.5f) * fFactor;
    const FLOAT fSpinB = FRnd() - 0.5f;
    // The draws are made before this test, so a part that cannot move uses up as many as one that
    // can.
    if (auto *pmenPart = dynamic_cast<CMovableEntity *>(penPart)) {
      pmenPart->LaunchAsFreeProjectile(vLaunch, nullptr);
      pmenPart->SetDesiredRotation(ANGLE3D(fSpinH, fSpinP, fSpinB) * sp.fSpin);
    }
  }
  SendToChildren(EBrushDestroyed());
  m_fHealth = -1.0f;
  // The effector is made before the reset to the defaults clears the blow it may take.
  ESpawnEffector eEffector;
  eEffector.eetType = sp.eetType;
  eEffector.tmLifeTime = tmCollapse;
  if (sp.bEffectorTakesBlow) eEffector.vDamageDir = m_vDamageDir;
  CEntity *penEffector = CreateEntity(GetPlacement(), CLASS_EFFECTOR);
  penEffector->Initialize(eEffector);
  Vanish();
}

BOOL CDestroyableArchitecture::Main(const CEntityEvent &__eeInput) {
  InitAsBrush();
  SetPhysicsFlags(EPF_BRUSH_PUSHING);
  SetCollisionFlags(ECF_BRUSH_SOLID);
  // The brush is there to be hit and removed, so it must not divide the world into sectors.
  SetFlags(GetFlags() & ~ENF_ZONING);
  SetHealth(m_fHealth);
  return vl::WaitForEvents(*this, stWaitForDestruction);
}

BOOL CDestroyableArchitecture::WaitForDestruction(const CEntityEvent &__eeInput) {
  // The shared way out of this state: it drops a pending timer before going on to Destroyed, so
  // that no late timer event follows.
  const auto destroyed = [&] {
    UnsetTimer();
    return vl::GoOn(*this, stDestroyed);
  };
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.Is<EDeath>()) {
    // Killed, it breaks into cubes whatever its set piece.
    BreakIntoCubes();
    return destroyed();
  }
  if (__eeInput.Is<EBrushDestroyedByDevil>()) {
    // Stored before Shatter runs, which reads it for the pylon's launch and for the effector.
    m_vDamageDir = __eeInput.As<EBrushDestroyedByDevil>().vDirection;
    if (m_etType == ET_DESTROY_OBELISK) Shatter(Obelisk());
    else if (m_etType == ET_DESTROY_PYLON) Shatter(Pylon());
    return destroyed();
  }
  if (__eeInput.Is<EReturn>()) return destroyed();
  // Not handled here: the event is left to whatever state waits below.
  return FALSE;
}

// From here on no event is handled.
BOOL CDestroyableArchitecture::Destroyed(const CEntityEvent &__eeInput) { return vl::Done(*this, EVoid()); }
