// The effector's tables, its rows by type and its life: a short wait, the set-up from its row, then a
// quarter-second loop until its life is over (or, for the types that wait, until a trigger has started it
// and its life is over after that). Its hooks are in EffectorRendering.cpp.
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/World/LensFlares.h>
#include <algorithm>

VL_ENUM_DESCRIPTOR(EffectorEffectType, {ET_NONE, "None"}, {ET_DESTROY_OBELISK, "Destroy obelisk"},
                   {ET_DESTROY_PYLON, "Destroy pylon"}, {ET_HIT_GROUND, "Hit ground"}, {ET_LIGHTNING, "Lightning"},
                   {ET_SIZING_BIG_BLUE_FLARE, "Sizing big blue flare"}, {ET_SIZING_RING_FLARE, "Sizing ring flare"},
                   {ET_MOVING_RING, "Moving ring"}, {ET_PORTAL_LIGHTNING, "Portal lightnings"},
                   {ET_MORPH_MODELS, "Morph two models"}, {ET_DISAPPEAR_MODEL, "Disappear model"},
                   {ET_APPEAR_MODEL, "Appear model"}, {ET_DISAPPEAR_MODEL_NOW, "Disappear model now"},
                   {ET_APPEAR_MODEL_NOW, "Appear model now"});
template VL_API void ClearToDefault<EffectorEffectType>(EffectorEffectType &);
template VL_API void ClearToDefault<ESpawnEffector>(ESpawnEffector &);

namespace {
using F = CEffector;
// Moved by the engine, touching as a touch box does, seen through.
constexpr ULONG EFFECTOR_PHYSICS = EPF_MOVABLE;
constexpr ULONG EFFECTOR_COLLISION = ECF_TOUCHMODEL;
constexpr ULONG EFFECTOR_FLAGS = ENF_SEETHROUGH;
constexpr ULONG FLARE_LIGHT = LSF_LENSFLAREONLY;
// Pins the numeric values of the engine's flags, so that a change to one of them stops the build
// instead of quietly changing how effectors move, collide or light.
static_assert(EFFECTOR_PHYSICS == 0x200 && EFFECTOR_COLLISION == 0x200810 && EFFECTOR_FLAGS == 0x40 &&
              FLARE_LIGHT == 0x40);
// Types whose clock starts at the spawn have already used up this tenth of a second when they are
// set up.
constexpr TIME TM_BEFORE_SET_UP = 0.1;
// The life is tested only this often, so an effect can outlast it by up to a quarter of a second.
constexpr TIME TM_LOOP = 0.25;
// Near enough to set off at full speed at once.
constexpr FLOAT RING_ACCELERATION = 1000000.0f;
constexpr COLOR FLARE_COLOUR = 0xFFFFFFFF;

// Found by searching for the type, so the order of the rows does not matter. A field left out
// keeps its default from EffectorSetup, which stands for "not used".
const EffectorSetup _aefsSetups[] = {
  {.efs_eetType = ET_NONE},
  {.efs_eetType = ET_DESTROY_OBELISK, .efs_edDraw = EFD_OBELISK},
  {.efs_eetType = ET_DESTROY_PYLON, .efs_edDraw = EFD_PYLON},
  {.efs_eetType = ET_HIT_GROUND, .efs_edDraw = EFD_HIT_GROUND},
  {.efs_eetType = ET_LIGHTNING, .efs_edDraw = EFD_RAYS},
  {.efs_eetType = ET_SIZING_BIG_BLUE_FLARE, .efs_bLight = TRUE, .efs_iLightAnimation = 1,
   .efs_plftFlare = &LensFlare_BlueStarBlueReflections, .efs_fHotSpot = 500, .efs_fFallOff = 1000,
   .efs_bRadiiBySize = TRUE},
  {.efs_eetType = ET_SIZING_RING_FLARE, .efs_bLight = TRUE, .efs_iLightAnimation = 0,
   .efs_plftFlare = &LensFlare_WhiteGlowStarNoGlare, .efs_fHotSpot = 100, .efs_fFallOff = 300},
  {.efs_eetType = ET_MOVING_RING, .efs_bRing = TRUE, .efs_idModel = F::MODEL_POWER_RING,
   .efs_idTexture = F::TEXTURE_POWER_RING, .efs_vStretch = FLOAT3D(36, 72, 36), .efs_fFallSpeed = 550},
  {.efs_eetType = ET_PORTAL_LIGHTNING, .efs_edDraw = EFD_PORTAL},
  {.efs_eetType = ET_MORPH_MODELS, .efs_esStart = EFS_AT_TRIGGER, .efs_emfFade = EFM_MORPH},
  {.efs_eetType = ET_DISAPPEAR_MODEL, .efs_esStart = EFS_AT_TRIGGER, .efs_emfFade = EFM_OUT},
  {.efs_eetType = ET_APPEAR_MODEL, .efs_esStart = EFS_AT_TRIGGER, .efs_emfFade = EFM_IN},
  {.efs_eetType = ET_DISAPPEAR_MODEL_NOW, .efs_esStart = EFS_AT_SET_UP, .efs_emfFade = EFM_OUT},
  {.efs_eetType = ET_APPEAR_MODEL_NOW, .efs_esStart = EFS_AT_SET_UP, .efs_emfFade = EFM_IN},
};
// A row for every type.
static_assert(sizeof(_aefsSetups) / sizeof(_aefsSetups[0]) == ET_APPEAR_MODEL_NOW + 1);
}  // namespace

// Searches the table from the top and returns a pointer into it, which the caller must not free.
// Null means the number is no type.
const EffectorSetup *FindEffectorSetup(EffectorEffectType eet) {
  for (const EffectorSetup &efs : _aefsSetups) {
    if (efs.efs_eetType == eet) return &efs;
  }
  return nullptr;
}

const EffectorSetup *EffectorSetups(INDEX &ct) {
  // One row per type from ET_NONE to ET_APPEAR_MODEL_NOW, which makes 14.
  ct = (INDEX)(sizeof(_aefsSetups) / sizeof(_aefsSetups[0]));
  return _aefsSetups;
}

// Only the ring has anything to precache.
void CEffector_Precache(CDLLEntityClass *pdec, INDEX iUser) {
  const EffectorSetup *pefs = FindEffectorSetup((EffectorEffectType)iUser);
  // A user value that is no type has no row and is passed over quietly, like the types without a
  // ring.
  if (pefs == nullptr || !pefs->efs_bRing) return;
  pdec->PrecacheModel((ULONG)pefs->efs_idModel);
  pdec->PrecacheTexture((ULONG)pefs->efs_idTexture);
}

// Only the type is kept, never its row: Setup finds the row again from m_eetType, also after a
// load.
VL_PROPERTIES(CEffector,
  VL_PROPERTY_ENUM(EffectorEffectType, 0x01, m_eetType, "", 0, ET_NONE),
  VL_PROPERTY(FLOAT, 0x02, m_tmStarted, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0x03, m_vDamageDir, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x04, m_vFXDestination, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 0x05, m_tmLifeTime, "", 0, 5.0f),
  VL_PROPERTY(FLOAT, 0x06, m_fSize, "", 0, 1.0f),
  VL_PROPERTY(INDEX, 0x08, m_ctCount, "", 0, 0),
  VL_PROPERTY(BOOL, 0x0a, m_bLightSource, "", 0, FALSE),
  VL_PROPERTY(ANIMOBJECT, 0x0b, m_aoLightAnimation, "", 0),
  VL_PROPERTY(INDEX, 0x0c, m_iLightAnimation, "", 0, -1),
  VL_PROPERTY(BOOL, 0x0d, m_bAlive, "", 0, TRUE),
  VL_PROPERTY(ENTITYPTR, 0x0e, m_penModel, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x0f, m_penModel2, "", 0, nullptr),
  VL_PROPERTY(BOOL, 0x10, m_bWaitTrigger, "", 0, FALSE))

VL_COMPONENTS(CEffector,
  VL_COMPONENT(MODEL, F::MODEL_MARKER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, F::TEXTURE_MARKER, "EFNMModels\\Editor\\Vector.tex"),
  VL_COMPONENT(MODEL, F::MODEL_POWER_RING, "EFNMModels\\CutSequences\\SpaceShip\\PowerRing.mdl"),
  VL_COMPONENT(TEXTURE, F::TEXTURE_POWER_RING, "EFNMModels\\CutSequences\\SpaceShip\\PowerRing.tex"))

VL_STATES(CEffector,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeSetUp, 0x02600001),
  VL_STEP(SetUp, 0x02600002),
  VL_STEP(Living, 0x02600003),
  VL_STEP(RingHeightTest, 0x02600004),
  VL_STEP(LoopTest, 0x02600005),
  VL_STEP(End, 0x02600006))

VL_CLASS_RECORD(CEffector, vl::names::Effector, "", .dec_OnPrecache = &CEffector_Precache)

// ---- life

BOOL CEffector::Main(const CEntityEvent &__eeInput) {
  // Everything the effect needs from the spawn event is copied into properties here, because the
  // later steps and the drawing hooks read only those.
  const ESpawnEffector &eSpawn = vl::InitEvent<ESpawnEffector>(__eeInput);
  InitAsEditorModel();
  SetPhysicsFlags(EFFECTOR_PHYSICS);
  SetCollisionFlags(EFFECTOR_COLLISION);
  SetFlags(GetFlags() | EFFECTOR_FLAGS);
  // All types start out as an editor model; only the ring is switched to a real one, in
  // SetupFromRow.
  SetModel(MODEL_MARKER);
  SetModelMainTexture(TEXTURE_MARKER);
  m_eetType = eSpawn.eetType;
  m_vDamageDir = eSpawn.vDamageDir;
  m_tmLifeTime = eSpawn.tmLifeTime;
  m_vFXDestination = eSpawn.vDestination;
  m_fSize = eSpawn.fSize;
  m_ctCount = eSpawn.ctCount;
  m_penModel = eSpawn.penModel;
  m_penModel2 = eSpawn.penModel2;
  // This stands for the types that start at the spawn. SetupFromRow overwrites it for the others.
  m_tmStarted = (FLOAT)_pTimer->CurrentTick();
  m_bAlive = TRUE;
  m_bWaitTrigger = FALSE;
  return vl::WaitFor(*this, TM_BEFORE_SET_UP, stWaitBeforeSetUp);
}

BOOL CEffector::WaitBeforeSetUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSetUp); }

BOOL CEffector::SetUp(const CEntityEvent &__eeInput) {
  // Must come before the first LoopTest, which relies on the ring's computed life and on
  // m_bWaitTrigger being set.
  SetupFromRow(Setup());
  return vl::GoOn(*this, stLoopTest);
}

// A type that waits loops until it is triggered, whatever its life.
BOOL CEffector::LoopTest(const CEntityEvent &__eeInput) {
  // With a life of 1 second from a spawn at 0, the tests fall at about 0.1, 0.35, 0.6, 0.85 and
  // 1.1, and the last one ends the effect.
  const BOOL bLiving = (FLOAT)_pTimer->CurrentTick() < m_tmStarted + m_tmLifeTime && m_bAlive;
  // The wait has to override the life: m_tmStarted is -1 until the trigger, so the life would
  // nearly always seem to be over.
  if (bLiving || m_bWaitTrigger) return vl::WaitFor(*this, TM_LOOP, stLiving);
  return vl::GoOn(*this, stEnd);
}

// A trigger starts (or starts again) a type that waits for one; others swallow it. The wait goes on.
BOOL CEffector::Living(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    if (Setup().efs_esStart == EFS_AT_TRIGGER) {
      // The clock restarts even in the middle of a run: a fade of 10 seconds triggered again after
      // 4 runs another full 10 from here.
      m_tmStarted = (FLOAT)_pTimer->CurrentTick();
      // From now on LoopTest goes by the life again, so the effector ends by itself once it is
      // over.
      m_bWaitTrigger = FALSE;
      m_bAlive = TRUE;
    }
    // The event counts as handled and no new timer is set; the one already running brings the next
    // test.
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stRingHeightTest);
}

BOOL CEffector::RingHeightTest(const CEntityEvent &__eeInput) {
  // At 550 units a second the ring falls 137.5 units between two tests, so it can be well below
  // the height before this notices. The life worked out in SetupFromRow is the other limit.
  if (Setup().efs_bRing && GetPlacement().pl_PositionVector(2) < m_vFXDestination(2)) m_bAlive = FALSE;
  return vl::GoOn(*this, stLoopTest);
}

BOOL CEffector::End(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this);
}

// ---- the set-up by type

const EffectorSetup &CEffector::Setup() const {
  // An unknown type gets the empty row, so callers need no null test. That depends on the ET_NONE
  // row staying in the table.
  const EffectorSetup *pefs = FindEffectorSetup(m_eetType);
  return pefs != nullptr ? *pefs : *FindEffectorSetup(ET_NONE);
}

// Applies the row to the entity once, after the short wait. The light comes last, because
// SetupLightSource reads the animation number stored here.
void CEffector::SetupFromRow(const EffectorSetup &efs) {
  if (efs.efs_bRing) {
    SetModel(efs.efs_idModel);
    SetModelMainTexture(efs.efs_idTexture);
    en_fAcceleration = RING_ACCELERATION;
    SetDesiredTranslation(FLOAT3D(0, -efs.efs_fFallSpeed, 0));
    // It lives as long as it takes to fall to the height it stops at.
    m_tmLifeTime = (GetPlacement().pl_PositionVector(2) - m_vFXDestination(2)) / efs.efs_fFallSpeed;
    SwitchToModel();
    // The stretch goes on the ring model set above, and the notification follows so that the
    // engine sees the final size.
    GetModelObject()->StretchModel(efs.efs_vStretch);
    ModelChangeNotify();
  }
  if (efs.efs_bLight) {
    // This flag is a saved property, and it tells Read_t to build the light again after a load.
    m_bLightSource = TRUE;
    m_iLightAnimation = efs.efs_iLightAnimation;
  }
  switch (efs.efs_esStart) {
    case EFS_AT_TRIGGER:
      m_bWaitTrigger = TRUE;
      // Also a marker for the drawing code: AdjustMipFactor compares with exactly -1 to show the
      // models as they were before the effect.
      m_tmStarted = -1.0f;
      break;
    case EFS_AT_SET_UP:
      m_bWaitTrigger = FALSE;
      // Restarting the clock gives the fade its whole length: with a life of 1 second it would
      // otherwise begin a tenth of the way in.
      m_tmStarted = (FLOAT)_pTimer->CurrentTick();
      break;
    default: break;
  }
  if (m_bLightSource) SetupLightSource(TRUE);
}

// ---- light

void CEffector::SetupLightSource(BOOL bStartAnimation) {
  if (bStartAnimation && m_iLightAnimation >= 0) {
    // A missing animation file costs only the animation: the error becomes a warning and the flare
    // is still set up below.
    try {
      m_aoLightAnimation.SetData_t(CTFILENAME("Animations\\Effector.ani"));
    } catch (const CEngineError &err) {
      WarningMessage(TRANS("Cannot load Animations\\Effector.ani: %s"), err.what());
    }
    // The data is still null after a failed load, and then there is nothing to play.
    if (m_aoLightAnimation.GetData() != nullptr) m_aoLightAnimation.PlayAnim(m_iLightAnimation, 0);
  }
  const EffectorSetup &efs = Setup();
  // A big blue flare of size 2 gets radii of 1000 and 2000. The ring flare's row does not ask for
  // scaling, so it stays at 100 and 300 whatever its size.
  const FLOAT fScale = efs.efs_bRadiiBySize ? m_fSize : 1.0f;
  CLightSource lsNew;
  lsNew.ls_ulFlags = FLARE_LIGHT;
  lsNew.ls_colColor = FLARE_COLOUR;
  lsNew.ls_rHotSpot = efs.efs_fHotSpot * fScale;
  lsNew.ls_rFallOff = efs.efs_fFallOff * fScale;
  lsNew.ls_plftLensFlare = efs.efs_plftFlare;
  // Points at this entity's own animation object, so a light built here must not be used after the
  // entity has gone.
  lsNew.ls_paoLightAnimation = m_aoLightAnimation.GetData() != nullptr ? &m_aoLightAnimation : nullptr;
  lsNew.ls_penEntity = this;
  m_lsLightSource.SetLightSource(lsNew);
}

// The light is not saved; the animation object comes back as it was saved, so a flare goes on sizing
// from where it stood instead of starting over at every load.
void CEffector::Read_t(CTStream *istr) {
  // Has to come first: it restores m_bLightSource, the type and the animation object, from which
  // the light is rebuilt.
  CMovableModelEntity::Read_t(istr);
  if (m_bLightSource) SetupLightSource(FALSE);
}

// A prediction copy never offers its light.
CLightSource *CEffector::GetLightSource() {
  // Null as well for the types without a flare, and for every type until its set-up has run, since
  // only SetupFromRow sets the flag.
  return m_bLightSource && !(GetFlags() & ENF_PREDICTOR) ? &m_lsLightSource : nullptr;
}
