// The blood spray's tables, its four seconds and what each spray type draws: a row per type naming only
// what differs from the plain spray of its own kind.
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/Particles.h>
#include <cmath>
#include <iterator>

template VL_API void ClearToDefault<ESpawnSpray>(ESpawnSpray &);

namespace {
using S = CBloodSpray;
constexpr FLOAT LIFE = 4.0f;
// A body the engine does not move falls along its own down axis at the usual strength.
constexpr FLOAT STATIC_GRAVITY = 30.0f;
constexpr FLOAT BOX_DEFAULT = 0.01f;
const FLOATaabbox3D DEFAULT_BOX(FLOAT3D(-BOX_DEFAULT, -BOX_DEFAULT, -BOX_DEFAULT),
                                FLOAT3D(BOX_DEFAULT, BOX_DEFAULT, BOX_DEFAULT));
// The sparks every electric type adds: size, height and count.
constexpr FLOAT SPARKS_SIZE = 5.0f;
constexpr FLOAT SPARKS_HEIGHT = 0.0f;
constexpr INDEX SPARKS_COUNT = 32;
constexpr FLOAT LEAVES_GRAVITY_DIVISOR = 2.0f;
static_assert(EPF_MOVABLE == 0x200 && RT_SKAMODEL == 9);

#define VL_PLAIN_SPRAY(spt) {.sd_sptType = spt, .sd_sptSpray = spt}
const SprayDraw _asdDraws[] = {
  VL_PLAIN_SPRAY(SPT_BLOOD),
  VL_PLAIN_SPRAY(SPT_BONES),
  VL_PLAIN_SPRAY(SPT_FEATHER),
  VL_PLAIN_SPRAY(SPT_STONES),
  VL_PLAIN_SPRAY(SPT_WOOD),
  VL_PLAIN_SPRAY(SPT_SLIME),
  VL_PLAIN_SPRAY(SPT_LAVA_STONES),
  // A hit machine bleeds a little, in white.
  {.sd_sptType = SPT_ELECTRICITY_SPARKS, .sd_bMetalAndSmoke = TRUE, .sd_sptSpray = SPT_BLOOD, .sd_fPowerDivisor = 2,
   .sd_scColour = SC_WHITE, .sd_bSparks = TRUE},
  VL_PLAIN_SPRAY(SPT_BEAST_PROJECTILE_SPRAY),
  VL_PLAIN_SPRAY(SPT_SMALL_LAVA_STONES),
  VL_PLAIN_SPRAY(SPT_AIRSPOUTS),
  {.sd_sptType = SPT_ELECTRICITY_SPARKS_NO_BLOOD, .sd_bMetalAndSmoke = TRUE, .sd_bSparks = TRUE},
  {.sd_sptType = SPT_PLASMA, .sd_sptSpray = SPT_PLASMA, .sd_scColour = SC_WHITE, .sd_bSmokeAfter = TRUE,
   .sd_bSparks = TRUE},
  VL_PLAIN_SPRAY(SPT_GOO),
  // A tree spills splinters and sheds its leaves.
  {.sd_sptType = SPT_TREE01, .sd_sptSpray = SPT_WOOD, .sd_fGravityDivisor = 1.5f, .sd_fPowerDivisor = 2,
   .sd_bLeaves = TRUE},
  {.sd_sptType = SPT_COLOREDSTONE, .sd_sptSpray = SPT_COLOREDSTONE, .sd_scColour = SC_LEAVES_TIMES_SPRAY},
};
#undef VL_PLAIN_SPRAY
static_assert(std::size(_asdDraws) == 16);

}  // namespace

const SprayDraw *FindSprayDraw(SprayParticlesType spt) {
  for (const SprayDraw &sd : _asdDraws) {
    if (sd.sd_sptType == spt) return &sd;
  }
  return nullptr;
}
const SprayDraw *SprayDraws(INDEX &ct) {
  ct = (INDEX)std::size(_asdDraws);
  return _asdDraws;
}

VL_PROPERTIES(CBloodSpray,
  VL_PROPERTY_ENUM(SprayParticlesType, 0x01, m_sptType, "", 0, SPT_NONE),
  VL_PROPERTY(FLOAT, 0x02, m_tmSpawn, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0x03, m_vDirection, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(ENTITYPTR, 0x05, m_penOwner, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 0x06, m_fDamagePower, "", 0, 1.0f),
  VL_PROPERTY(FLOATAABBOX3D, 0x08, m_boxSizedOwner, "", 0, DEFAULT_BOX),
  VL_PROPERTY(FLOAT3D, 0x09, m_vGDir, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 0x0A, m_fGA, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0B, m_fLeavesFactor, "", 0, 1.0f),
  VL_PROPERTY(COLOR, 0x0C, m_colLeavesColor, "", 0, 0xFFFFFFFF),
  VL_PROPERTY(FLOATAABBOX3D, 0x0D, m_boxOriginalOwner, "", 0, DEFAULT_BOX),
  VL_PROPERTY(COLOR, 0x0E, m_colSprayColor, "", 0, 0xFFFFFFFF),
  VL_PROPERTY(ENTITYPTR, 0xFF, m_penPrediction, "", 0, nullptr))

VL_COMPONENTS(CBloodSpray,
  VL_COMPONENT(MODEL, S::MODEL_MARKER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, S::TEXTURE_MARKER, "EFNMModels\\Editor\\Vector.tex"))

VL_STATES(CBloodSpray,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitLife, 0x025B0001),
  VL_STEP(LifeOver, 0x025B0002))

VL_CLASS_RECORD(CBloodSpray, vl::names::BloodSpray, "")

// ---- life

BOOL CBloodSpray::Main(const CEntityEvent &__eeInput) {
  const ESpawnSpray &eSpawn = vl::InitEvent<ESpawnSpray>(__eeInput);
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  // The marker sits where the body was hit: the player's aim, which meets what the editor shows, looks
  // through it at the body.
  SetFlags(GetFlags() | ENF_SEETHROUGH);
  SetModel(MODEL_MARKER);
  SetModelMainTexture(TEXTURE_MARKER);
  SetPredictable(TRUE);
  m_sptType = eSpawn.sptType;
  m_vDirection = eSpawn.vDirection;
  m_penOwner = eSpawn.penOwner;
  m_fDamagePower = eSpawn.fDamagePower;
  m_fLeavesFactor = eSpawn.fLeavesFactor;
  m_colSprayColor = eSpawn.colSprayColor;
  m_colLeavesColor = eSpawn.colLeavesColor;
  m_tmSpawn = (FLOAT)_pTimer->CurrentTick();

  CEntity *penOwner = m_penOwner.ep_pen;
  const BOOL bSkeletal = penOwner != nullptr && penOwner->GetRenderType() == RT_SKAMODEL;
  const BOOL bModel = penOwner != nullptr && (bSkeletal ? penOwner->GetModelInstance() != nullptr
                                                        : penOwner->GetModelObject() != nullptr);
  if (!bModel) {
    Destroy();
    return vl::Done(*this, EVoid());
  }
  TakeOwnerBoxes(*penOwner, eSpawn.fSizeMultiplier);
  TakeOwnerGravity(*penOwner);
  return vl::WaitFor(*this, LIFE, stWaitLife);
}

// Four seconds whatever happens to the owner.
BOOL CBloodSpray::WaitLife(const CEntityEvent &__eeInput) {
  vl::OnTimer(*this, __eeInput, stLifeOver);
  return TRUE;
}

BOOL CBloodSpray::LifeOver(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}

// A skeletal body sprays from its current collision box and leaves its own box at the default. The
// engine's model box already carries the model's stretch, so only the size factor scales it here.
void CBloodSpray::TakeOwnerBoxes(CEntity &enOwner, FLOAT fSizeMultiplier) {
  if (enOwner.GetRenderType() == RT_SKAMODEL) {
    m_boxSizedOwner = enOwner.GetModelInstance()->GetCurrentColisionBox();
    return;
  }
  FLOATaabbox3D box;
  enOwner.GetModelObject()->GetCurrentFrameBBox(box);
  m_boxOriginalOwner = box;
  const FLOAT fFactor = std::fabs(fSizeMultiplier);
  m_boxSizedOwner = box.StretchByVector(FLOAT3D(fFactor, fFactor, fFactor));
}

void CBloodSpray::TakeOwnerGravity(CEntity &enOwner) {
  auto *penMovable = dynamic_cast<CMovableEntity *>(&enOwner);
  if (penMovable != nullptr && (enOwner.GetPhysicsFlags() & EPF_MOVABLE)) {
    m_vGDir = penMovable->en_vGravityDir;
    m_fGA = penMovable->en_fGravityA;
    return;
  }
  // Its down axis: the rotation's second column, negated (upwards for a body turned over).
  const FLOATmatrix3D &m = enOwner.GetRotationMatrix();
  m_vGDir = -FLOAT3D(m(1, 2), m(2, 2), m(3, 2));
  m_fGA = STATIC_GRAVITY;
}

// ---- drawing

void CBloodSpray::RenderParticles() {
  const SprayDraw *psd = FindSprayDraw(m_sptType);
  if (psd == nullptr) return;
  const FLOAT3D vSource = GetLerpedPlacement().pl_PositionVector;
  const COLOR colMixed = MulColors(m_colLeavesColor, m_colSprayColor);
  if (psd->sd_bMetalAndSmoke) {
    Particles_MetalParts(this, m_tmSpawn, m_boxSizedOwner, m_fDamagePower);
    Particles_DamageSmoke(this, m_tmSpawn, m_boxSizedOwner, m_fDamagePower);
  }
  if (psd->sd_sptSpray != SPT_NONE) {
    const COLOR col = psd->sd_scColour == SC_WHITE ? 0xFFFFFFFF
                      : psd->sd_scColour == SC_LEAVES_TIMES_SPRAY ? colMixed : m_colSprayColor;
    Particles_BloodSpray(psd->sd_sptSpray, vSource, m_vGDir, m_fGA / psd->sd_fGravityDivisor, m_boxSizedOwner,
                         m_vDirection, m_tmSpawn, m_fDamagePower / psd->sd_fPowerDivisor, col);
  }
  if (psd->sd_bSmokeAfter) Particles_DamageSmoke(this, m_tmSpawn, m_boxSizedOwner, m_fDamagePower);
  if (psd->sd_bSparks) Particles_ElectricitySparks(this, m_tmSpawn, SPARKS_SIZE, SPARKS_HEIGHT, SPARKS_COUNT);
  if (psd->sd_bLeaves) {
    Particles_Leaves(m_penOwner.ep_pen, m_boxOriginalOwner, vSource, m_fDamagePower, m_fDamagePower * m_fLeavesFactor,
                     m_vGDir, m_fGA / LEAVES_GRAVITY_DIVISOR, m_tmSpawn, colMixed);
  }
}
