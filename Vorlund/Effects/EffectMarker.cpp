/*
 * Turns an event sent to the marker into one effect, chosen by a table row that its type indexes.
 * HandleEvent looks the row up and hands a trigger to Act, whose switch runs the row's action; an
 * activation or deactivation skips Act and goes straight to SpawnEffector. The types that work in
 * two steps share m_penEffector: one trigger spawns an effector and remembers it there, and later
 * triggers are passed on to it. The other actions work at once on the marker's target, on the two
 * FX entities or on the world settings controller, and do nothing when an entity they need is
 * missing.
 */
#include <Vorlund/Effects/EffectMarker.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <iterator>

VL_ENUM_DESCRIPTOR(EffectMarkerType, {EMT_NONE, "None"}, {EMT_PLAYER_APPEAR, "Player appear"},
                   {EMT_APPEAR_BIG_BLUE_FLARE, "Appear big blue flare"}, {EMT_BLEND_MODELS, "Blend two models"},
                   {EMT_DISAPPEAR_MODEL, "Disappear model"}, {EMT_APPEAR_MODEL, "Appear model"},
                   {EMT_HIDE_ENTITY, "Hide entity"}, {EMT_SHOW_ENTITY, "Show entity"}, {EMT_SHAKE, "Shake it baby"},
                   {EMT_APPEAR_OR_DISAPPEAR, "Appear or Disappear model"}, {EMT_TELEPORT, "Teleport"},
                   {EMT_SET_PARENT, "Set parent"}, {EMT_CLEAR_PARENT, "Clear parent"}, {EMT_BASIC_EFFECT, "Basic effect"},
                   {EMT_GLARE, "Glare"});
template VL_API void ClearToDefault<EffectMarkerType>(EffectMarkerType &);

// "FX Life time" serves both the spawned effectors and the glare, while the stretch and the basic
// effect type serve the basic effect alone. With the default values the shake moves on Y and B
// only, since the Z intensity starts at 0.
VL_PROPERTIES(CEffectMarker,
  VL_PROPERTY_ENUM(EffectMarkerType, 0x01, m_emtType, "Effect type", 'Y', EMT_NONE),
  VL_PROPERTY(ENTITYPTR, 0x02, m_penModel, "FX Entity 1", 'E', nullptr),
  VL_PROPERTY(FLOAT, 0x03, m_tmLifeTime, "FX Life time", 'L', 10.0f),
  VL_PROPERTY(ENTITYPTR, 0x04, m_penModel2, "FX Entity 2", 'R', nullptr),
  VL_PROPERTY(ENTITYPTR, 0x05, m_penEffector, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 0x06, m_fShakeFalloff, "Shake fall off", 0, 250.0f),
  VL_PROPERTY(FLOAT, 0x07, m_fShakeFade, "Shake fade", 0, 3.0f),
  VL_PROPERTY(FLOAT, 0x08, m_fShakeIntensityY, "Shake intensity Y", 0, 0.1f),
  VL_PROPERTY(FLOAT, 0x09, m_fShakeFrequencyY, "Shake frequency Y", 0, 5.0f),
  VL_PROPERTY(FLOAT, 0x0A, m_fShakeIntensityB, "Shake intensity B", 0, 2.5f),
  VL_PROPERTY(FLOAT, 0x0B, m_fShakeFrequencyB, "Shake frequency B", 0, 7.2f),
  VL_PROPERTY(FLOAT, 0x0C, m_fShakeIntensityZ, "Shake intensity Z", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0D, m_fShakeFrequencyZ, "Shake frequency Z", 0, 5.0f),
  VL_PROPERTY_ENUM(BasicEffectType, 0x14, m_betType, "Basic effect type", 'P', BEF_ROCKET),
  VL_PROPERTY(FLOAT, 0x15, m_fStretch, "Stretch", 'S', 1.0f),
  VL_PROPERTY(COLOR, 0x16, m_colGlare, "FX color", 'C', 0xFFFFFF00))
VL_COMPONENTS(CEffectMarker,
  VL_COMPONENT(MODEL, CEffectMarker::MODEL_MARKER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CEffectMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\Vector.tex"),
  VL_COMPONENT(CLASS, CEffectMarker::CLASS_EFFECTOR, "EFNMClasses\\Effector.ecl"),
  VL_COMPONENT(CLASS, CEffectMarker::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"))
VL_STATES(CEffectMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CEffectMarker, vl::names::EffectMarker, "Thumbnails\\EffectMarker.tbn")

namespace {

// The glare rises over its first fifth and falls over its last seven tenths.
constexpr FLOAT fGlareRise = 0.2f;
constexpr FLOAT fGlareFall = 0.7f;

// A model holder, whose model the effectors fade, morph and climb over.
BOOL IsModelHolder(const CEntity *pen) { return pen != nullptr && pen->IsOfClass(vl::names::ModelHolder2); }
// Stricter than IsModelHolder, since a holder may have no model object yet. The class test comes
// first, so a null pointer is never dereferenced.
BOOL HasModel(CEntity *pen) { return IsModelHolder(pen) && pen->GetModelObject() != nullptr; }

}  // namespace

// The whole behaviour of one marker type. The defaults mean "do nothing", so a row in the table
// names only what its type does differently.
struct CEffectMarker::Row {
  // What a type does on a trigger.
  enum class Action { NOTHING, EFFECTOR, HIDE, SHOW, SHAKE, TELEPORT, SET_PARENT, CLEAR_PARENT, BASIC_EFFECT, GLARE };
  // Read only by RowsInOrder; the look-up itself goes by the row's place in the table.
  EffectMarkerType emt;
  Action maTrigger = Action::NOTHING;
  // Used only when maTrigger is EFFECTOR.
  EffectorEffectType eetTrigger = ET_NONE;
  // What EActivate and EDeactivate spawn; ET_NONE: they do nothing.
  EffectorEffectType eetActivate = ET_NONE;
  EffectorEffectType eetDeactivate = ET_NONE;
  // The effector stands at the marker and works on no model; else at FX Entity 1, on its model.
  BOOL bAtMarker = FALSE;
  // When set, the second model is required too: without it nothing is spawned.
  BOOL bModel2 = FALSE;     // FX Entity 2 is the second model
  // Looked at on the trigger path only; an activation or deactivation always asks for its effector
  // to be remembered.
  BOOL bRemembers = FALSE;  // the effector is kept, and a later trigger goes to it instead of spawning
  // Handed to the effector as its size. For the big blue flare it multiplies the light's radii, so
  // 1 keeps them at 500 and 1000.
  FLOAT fSize = 0.0f;
};

namespace {

using A = CEffectMarker::Row::Action;
// RowOf indexes this table by type number, so a new type needs its row at exactly the place its
// enum value gives.
constexpr CEffectMarker::Row _aRows[] = {
  {.emt = EMT_NONE},
  {.emt = EMT_PLAYER_APPEAR, .maTrigger = A::EFFECTOR, .eetTrigger = ET_PORTAL_LIGHTNING},
  {.emt = EMT_APPEAR_BIG_BLUE_FLARE, .maTrigger = A::EFFECTOR, .eetTrigger = ET_SIZING_BIG_BLUE_FLARE, .bAtMarker = TRUE,
   .fSize = 1.0f},
  {.emt = EMT_BLEND_MODELS, .maTrigger = A::EFFECTOR, .eetTrigger = ET_MORPH_MODELS, .bModel2 = TRUE, .bRemembers = TRUE},
  {.emt = EMT_DISAPPEAR_MODEL, .maTrigger = A::EFFECTOR, .eetTrigger = ET_DISAPPEAR_MODEL, .bRemembers = TRUE},
  {.emt = EMT_APPEAR_MODEL, .maTrigger = A::EFFECTOR, .eetTrigger = ET_APPEAR_MODEL, .bRemembers = TRUE},
  {.emt = EMT_HIDE_ENTITY, .maTrigger = A::HIDE},
  {.emt = EMT_SHOW_ENTITY, .maTrigger = A::SHOW},
  {.emt = EMT_SHAKE, .maTrigger = A::SHAKE},
  {.emt = EMT_APPEAR_OR_DISAPPEAR, .eetActivate = ET_APPEAR_MODEL_NOW, .eetDeactivate = ET_DISAPPEAR_MODEL_NOW,
   .bRemembers = TRUE},
  {.emt = EMT_TELEPORT, .maTrigger = A::TELEPORT},
  {.emt = EMT_SET_PARENT, .maTrigger = A::SET_PARENT},
  {.emt = EMT_CLEAR_PARENT, .maTrigger = A::CLEAR_PARENT},
  {.emt = EMT_BASIC_EFFECT, .maTrigger = A::BASIC_EFFECT},
  {.emt = EMT_GLARE, .maTrigger = A::GLARE},
};
// A row per type, at its type's place.
constexpr bool RowsInOrder() {
  // Catches a row out of place or given twice, but not rows missing from the end.
  for (size_t i = 0; i < std::size(_aRows); i++) {
    if ((size_t)_aRows[i].emt != i) return false;
  }
  // The count closes that gap: EMT_GLARE is 14, so 15 rows are needed. A type added after
  // EMT_GLARE must replace it here.
  return std::size(_aRows) == EMT_GLARE + 1;
}
static_assert(RowsInOrder());

}  // namespace

// Gives the row by direct indexing, or null for a number outside the table such as -1 or 15.
// Callers must test for null.
const CEffectMarker::Row *CEffectMarker::RowOf(EffectMarkerType emt) {
  if ((INDEX)emt < 0 || (size_t)emt >= std::size(_aRows)) return nullptr;
  return &_aRows[(size_t)emt];
}

// The basic effect's type goes along with the class, so what gets precached is for the very type
// that SpawnBasicEffect will ask for.
void CEffectMarker::Precache() {
  if (m_emtType == EMT_BASIC_EFFECT) PrecacheClass(CLASS_BASIC_EFFECT, m_betType);
}

// The marker answers for nobody: every event goes on as not handled, and none reaches the base marker.
BOOL CEffectMarker::HandleEvent(const CEntityEvent &ee) {
  // Looked up anew for each event, so a change of m_emtType counts from the next event on.
  const Row *prow = RowOf(m_emtType);
  if (prow == nullptr) return FALSE;
  // Every trigger goes to Act, even for a row whose action is NOTHING. The two events below need
  // an effector type in the row, which only EMT_APPEAR_OR_DISAPPEAR has.
  if (ee.Is<ETrigger>()) Act(*prow);
  else if (ee.Is<EActivate>() && prow->eetActivate != ET_NONE) SpawnEffector(*prow, prow->eetActivate, TRUE);
  else if (ee.Is<EDeactivate>() && prow->eetDeactivate != ET_NONE) SpawnEffector(*prow, prow->eetDeactivate, TRUE);
  return FALSE;
}

// Runs the row's trigger action. The pointers are read without a test, so each case must check the
// ones it uses.
void CEffectMarker::Act(const Row &row) {
  using A = Row::Action;
  CEntity *penTarget = m_penTarget.ep_pen;
  CEntity *pen1 = m_penModel.ep_pen;
  CEntity *pen2 = m_penModel2.ep_pen;
  switch (row.maTrigger) {
    case A::NOTHING: return;
    case A::EFFECTOR:
      // This also guards the remembered effector: if a holder has gone, the second trigger is not
      // passed on. Whether the holders have models is left to SpawnEffector.
      if (!row.bAtMarker && (!IsModelHolder(pen1) || (row.bModel2 && !IsModelHolder(pen2)))) return;
      // The second step of a fade or morph: the effector that waits starts, or restarts while it lives.
      if (row.bRemembers && m_penEffector != nullptr) {
        // With EMT_DISAPPEAR_MODEL, for example, the first trigger only spawns an effector that
        // waits; this second one starts the fade.
        m_penEffector->SendEvent(ETrigger());
        return;
      }
      SpawnEffector(row, row.eetTrigger, row.bRemembers);
      return;
    case A::HIDE:
      // Hiding and showing work on the marker's own target, not on the FX entities, and change
      // only the one flag bit.
      if (penTarget != nullptr) penTarget->SetFlags(penTarget->GetFlags() | ENF_HIDDEN);
      return;
    case A::SHOW:
      if (penTarget != nullptr) penTarget->SetFlags(penTarget->GetFlags() & ~ENF_HIDDEN);
      return;
    case A::SHAKE: StartShake(); return;
    case A::TELEPORT:
      // Entity 1 is the one that moves; entity 2 only gives the place.
      if (pen1 != nullptr && pen2 != nullptr) pen1->Teleport(pen2->GetPlacement(), FALSE);
      return;
    case A::SET_PARENT:
      if (pen1 != nullptr && pen2 != nullptr) pen1->SetParent(pen2);
      return;
    case A::CLEAR_PARENT:
      if (pen1 != nullptr) pen1->SetParent(nullptr);
      return;
    case A::BASIC_EFFECT: SpawnBasicEffect(); return;
    case A::GLARE: StartGlare(); return;
  }
}

// Creates an effector at the marker or at FX Entity 1 and starts it with a filled-in event. Fields
// not set here, such as the ray count and destination, keep the event's defaults.
void CEffectMarker::SpawnEffector(const Row &row, EffectorEffectType eetType, BOOL bRemember) {
  CEntity *penAt = this;
  if (!row.bAtMarker) {
    // Needed although Act has checked the holders: activation and deactivation arrive here without
    // passing through Act, and a holder may lack a model.
    if (!HasModel(m_penModel.ep_pen) || (row.bModel2 && !HasModel(m_penModel2.ep_pen))) return;
    penAt = m_penModel.ep_pen;
  }
  ESpawnEffector eSpawn;
  eSpawn.eetType = eetType;
  // For the types that wait, this time is counted from the trigger that starts them, not from the
  // spawn.
  eSpawn.tmLifeTime = m_tmLifeTime;
  eSpawn.fSize = row.fSize;
  if (!row.bAtMarker) eSpawn.penModel = m_penModel;
  if (row.bModel2) eSpawn.penModel2 = m_penModel2;
  CEntity *penEffector = CreateEntity(penAt->GetPlacement(), CLASS_EFFECTOR);
  penEffector->Initialize(eSpawn);
  // The one remembered before goes on living; only the newest is triggered again.
  if (bRemember) m_penEffector = penEffector;
}

// The basic effect's own colour: "FX color" is the glare's.
void CEffectMarker::SpawnBasicEffect() {
  ESpawnEffect eSpawn;
  eSpawn.betType = m_betType;
  eSpawn.vStretch = FLOAT3D(m_fStretch, m_fStretch, m_fStretch);
  eSpawn.colMuliplier = 0xFFFFFFFF;
  // Not remembered, so each trigger makes another one, whether or not an earlier one is still
  // there.
  CreateEntity(GetPlacement(), CLASS_BASIC_EFFECT)->Initialize(eSpawn);
}

// Strongest at the marker, nothing beyond the fall-off; it dies away, never builds up.
void CEffectMarker::StartShake() {
  // The shake begins at the current tick. "FX Life time" plays no part in it; "Shake fade" sets
  // how it dies away.
  vl::StartScreenShake(*this, {.tmBegin = (FLOAT)_pTimer->CurrentTick(),
                               .fRange = m_fShakeFalloff,
                               .fDecay = m_fShakeFade,
                               .fAmplitudeY = m_fShakeIntensityY,
                               .fRateY = m_fShakeFrequencyY,
                               .fAmplitudeB = m_fShakeIntensityB,
                               .fRateB = m_fShakeFrequencyB,
                               .fAmplitudeZ = m_fShakeIntensityZ,
                               .fRateZ = m_fShakeFrequencyZ});
}

// Writes the glare into the settings controller, which holds one glare at a time: a later one,
// from this or another marker using the same controller, replaces it. Without a controller nothing
// happens.
void CEffectMarker::StartGlare() {
  CWorldSettingsController *pwsc = GetWSC(this);
  if (pwsc == nullptr) return;
  pwsc->m_colGlare = m_colGlare;
  pwsc->m_tmGlareOn = (FLOAT)_pTimer->CurrentTick();
  // Both times are absolute: a glare started at 50 with a life time of 10 ends at 60.
  pwsc->m_tmGlareOff = pwsc->m_tmGlareOn + m_tmLifeTime;
  pwsc->m_fGlareRiseRatio = fGlareRise;
  pwsc->m_fGlareFallRatio = fGlareFall;
}

// The editor offers only model holders for the two effect entities.
BOOL CEffectMarker::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  // Null is refused for every property. Past the two offsets below any entity will do, so the
  // target to hide or show need not be a model holder.
  if (penTarget == nullptr) return FALSE;
  if (slPropertyOffset == (SLONG)offsetof(CEffectMarker, m_penModel) ||
      slPropertyOffset == (SLONG)offsetof(CEffectMarker, m_penModel2)) {
    return IsModelHolder(penTarget);
  }
  return TRUE;
}

// Sets the marker up and returns without waiting for anything; all later work starts in
// HandleEvent.
BOOL CEffectMarker::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  SetModel(MODEL_MARKER);
  SetModelMainTexture(TEXTURE_MARKER);
  // Forgets any effector from before, so the next trigger of a two-step type spawns one instead of
  // passing the trigger on.
  m_penEffector = nullptr;
  return TRUE;
}
