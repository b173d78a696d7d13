#include <Vorlund/Effects/ParticlesHolder.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

VL_ENUM_DESCRIPTOR(ParticlesHolderType, {PHT_SPIRAL, "Spiral"}, {PHT_EMANATE, "Emanate"}, {PHT_STARDUST, "Stardust"},
                   {PHT_ATOMIC, "Atomic"}, {PHT_RISING, "Rising"}, {PHT_FOUNTAIN, "Fountain"}, {PHT_SMOKE, "Smoke"},
                   {PHT_BLOOD, "Blood"}, {PHT_EMANATE_PLANE, "EmanatePlane"}, {PHT_SAND_FLOW, "SandFlow"},
                   {PHT_WATER_FLOW, "WaterFlow"}, {PHT_LAVA_FLOW, "Lava Flow"}, {PHT_LAVA_ERUPTING, "Lava Erupting"},
                   {PHT_WATERFALL_FOAM, "Waterfall foam"}, {PHT_CHIMNEY_SMOKE, "Chimney smoke"},
                   {PHT_WATERFALL, "Waterfall"}, {PHT_TWISTER, "Twister"}, {PHT_ROCKET_MOTOR, "Rocket motor"},
                   {PHT_COLLECT_ENERGY, "Collect energy"});
template VL_API void ClearToDefault<ParticlesHolderType>(ParticlesHolderType &);

VL_PROPERTIES(CParticlesHolder,
  VL_PROPERTY_ENUM(ParticlesHolderType, 0x01, m_phtType, "Type", 'Y', PHT_SPIRAL),
  VL_PROPERTY_ENUM(ParticleTexture, 0x02, m_ptTexture, "Texture", 'T', PT_STAR01),
  VL_PROPERTY(INDEX, 0x03, m_ctCount, "Count", 'C', 16),
  VL_PROPERTY(FLOAT, 0x04, m_fStretchAll, "StretchAll", 'S', 1.0f),
  VL_PROPERTY(FLOAT, 0x05, m_fStretchX, "StretchX", 'X', 1.0f),
  VL_PROPERTY(FLOAT, 0x06, m_fStretchY, "StretchY", 'Y', 1.0f),
  VL_PROPERTY(FLOAT, 0x07, m_fStretchZ, "StretchZ", 'Z', 1.0f),
  VL_PROPERTY(STRING, 0x08, m_strName, "Name", 'N', CTString("")),
  VL_PROPERTY(STRING, 0x0C, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(BOOL, 0x0D, m_bBackground, "Background", 'B', FALSE),
  VL_PROPERTY(BOOL, 0x15, m_bTargetable, "Targetable", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x1E, m_fSize, "Size", 0, 0.1f),
  VL_PROPERTY(FLOAT, 0x1F, m_fParam1, "Param1", 'P', 1.0f),
  VL_PROPERTY(FLOAT, 0x20, m_fParam2, "Param2", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x21, m_fParam3, "Param3", 0, 1.0f),
  VL_PROPERTY(BOOL, 0x22, m_bActive, "Active", 'A', TRUE),
  VL_PROPERTY(FLOAT, 0x23, m_tmActivated, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x24, m_tmDeactivated, "", 0, -10000.0f),
  VL_PROPERTY(FLOAT, 0x25, m_fMipFactorDisappear, "Disappear mip factor", 0, 8.0f))
VL_COMPONENTS(CParticlesHolder,
  VL_COMPONENT(MODEL, CParticlesHolder::MODEL_TELEPORT, "EFNMModels\\Editor\\Teleport.mdl"),
  VL_COMPONENT(TEXTURE, CParticlesHolder::TEXTURE_BOUNDING_BOX, "EFNMModels\\Editor\\BoundingBox.tex"))
VL_STATES(CParticlesHolder,
  VL_PROCEDURE(Main, 1),
  VL_STEP(Active, 0x00df0001),
  VL_STEP(Pause, 0x00df0002),
  VL_STEP(Inactive, 0x00df0003),
  VL_STEP(InactiveWait, 0x00df0004))
VL_CLASS_RECORD(CParticlesHolder, vl::names::ParticlesHolder, "Thumbnails\\ParticlesHolder.tbn")

namespace {

using H = CParticlesHolder;

// A switch-off far after the switch-on: while on, nothing fades out.
constexpr FLOAT OFF_AFTER_ON = 10000.0f;
// The energy collects for two seconds from the switch-on; the twister's fade-out never comes.
constexpr FLOAT ENERGY_TIME = 2.0f;
constexpr FLOAT TWISTER_NEVER = 1000000.0f;
// The holder's own fields besides the base's, as the memory count gives them.
constexpr SLONG OWN_FIELDS_SIZE = 76;
// What renderers that use the entity's gravity read: straight down, as fast as the world's.
const ANGLE3D GRAVITY_ANGLES(0, -90, 0);
constexpr FLOAT GRAVITY_ACCELERATION = 30.0f;

// ---- the renderer of each type, and where each of its arguments comes from

// What an argument after the entity is taken from. S is "StretchAll", X to Z the three axes.
enum HolderArg : INDEX {
  HA_NONE,            // no more arguments
  HA_STRETCH_ALL,     // S
  HA_HALF_STRETCH,    // S / 2, the height of the item clouds
  HA_STRETCH_X,
  HA_STRETCH_Y,
  HA_STRETCH_Z,
  HA_STRETCH_XYZ,     // the vector (X, Y, Z)
  HA_SIZE,
  HA_TEXTURE,
  HA_COUNT,           // a whole number, or a float where the renderer takes one
  HA_MIP_DISAPPEAR,
  HA_PARAM1,
  HA_PARAM2,
  HA_PARAM3,
  HA_ACTIVATED,
  HA_DEACTIVATED,
  HA_ENERGY_STOP,     // two seconds after the switch-on
  HA_ONE,             // the twister's fixed numbers
  HA_ZERO,
  HA_NEVER,           // a fade-out that never comes
};

// The kinds of argument a renderer takes after the entity, and of value a source gives.
enum ArgKind : INDEX { AK_FLOAT, AK_INDEX, AK_TEXTURE, AK_VECTOR };

constexpr ArgKind KindOfSource(HolderArg ha) {
  switch (ha) {
    case HA_TEXTURE: return AK_TEXTURE;
    case HA_COUNT: return AK_INDEX;
    case HA_STRETCH_XYZ: return AK_VECTOR;
    default: return AK_FLOAT;
  }
}
// A count goes where a float is taken too (the rocket motor's), converted.
constexpr bool Fits(HolderArg ha, ArgKind akParam) {
  const ArgKind ak = KindOfSource(ha);
  return ak == akParam || (ak == AK_INDEX && akParam == AK_FLOAT);
}

template <class T> constexpr ArgKind KindOfParam() {
  if constexpr (std::is_same_v<T, FLOAT>) return AK_FLOAT;
  else if constexpr (std::is_same_v<T, INDEX>) return AK_INDEX;
  else if constexpr (std::is_same_v<T, ParticleTexture>) return AK_TEXTURE;
  else {
    static_assert(std::is_same_v<T, FLOAT3D>, "a holder hands on floats, counts, textures and vectors only");
    return AK_VECTOR;
  }
}

// One argument, read from the holder as the renderer's parameter takes it.
struct Source {
  const H &s_h;
  HolderArg s_ha;
  operator FLOAT() const {
    switch (s_ha) {
      case HA_STRETCH_ALL: return s_h.m_fStretchAll;
      case HA_HALF_STRETCH: return s_h.m_fStretchAll / 2;
      case HA_STRETCH_X: return s_h.m_fStretchX;
      case HA_STRETCH_Y: return s_h.m_fStretchY;
      case HA_STRETCH_Z: return s_h.m_fStretchZ;
      case HA_SIZE: return s_h.m_fSize;
      case HA_COUNT: return (FLOAT)s_h.m_ctCount;
      case HA_MIP_DISAPPEAR: return s_h.m_fMipFactorDisappear;
      case HA_PARAM1: return s_h.m_fParam1;
      case HA_PARAM2: return s_h.m_fParam2;
      case HA_PARAM3: return s_h.m_fParam3;
      case HA_ACTIVATED: return s_h.m_tmActivated;
      case HA_DEACTIVATED: return s_h.m_tmDeactivated;
      case HA_ENERGY_STOP: return s_h.m_tmActivated + ENERGY_TIME;
      case HA_ONE: return 1.0f;
      case HA_NEVER: return TWISTER_NEVER;
      case HA_ZERO:
      default: return 0.0f;
    }
  }
  operator INDEX() const { return s_h.m_ctCount; }
  operator ParticleTexture() const { return s_h.m_ptTexture; }
  operator FLOAT3D() const { return FLOAT3D(s_h.m_fStretchX, s_h.m_fStretchY, s_h.m_fStretchZ); }
};

constexpr INDEX MAX_ARGS = 9;
using Args = std::array<HolderArg, MAX_ARGS>;

// A renderer as a row calls it: how many arguments follow the entity, of which kinds, and the call.
struct Renderer {
  void (*r_pDraw)(H &h, const Args &aha) = nullptr;
  INDEX r_ctArgs = 0;
  std::array<ArgKind, MAX_ARGS> r_aakParams = {};
};

template <auto pfn> struct RendererShape;
template <class... Params, void (*pfn)(CEntity *, Params...)> struct RendererShape<pfn> {
  static_assert(sizeof...(Params) <= MAX_ARGS);
  template <size_t... i> static void Call(H &h, const Args &aha, std::index_sequence<i...>) {
    pfn(&h, Source{h, aha[i]}...);
  }
  static void Draw(H &h, const Args &aha) { Call(h, aha, std::index_sequence_for<Params...>()); }
  static constexpr Renderer Of() {
    return {.r_pDraw = &Draw,
            .r_ctArgs = (INDEX)sizeof...(Params),
            .r_aakParams = {KindOfParam<std::remove_cvref_t<Params>>()...}};
  }
};
template <auto pfn> constexpr Renderer RendererOf = RendererShape<pfn>::Of();

struct HolderRow {
  ParticlesHolderType hr_phtType;
  Renderer hr_rRenderer;
  Args hr_ahaArgs = {};
};

// In the order of the types, so that a type's row is its number less one.
constexpr HolderRow _ahrRows[] = {
  {.hr_phtType = PHT_SPIRAL, .hr_rRenderer = RendererOf<&Particles_Spiral>,
   .hr_ahaArgs = {HA_STRETCH_ALL, HA_HALF_STRETCH, HA_TEXTURE, HA_COUNT}},
  {.hr_phtType = PHT_EMANATE, .hr_rRenderer = RendererOf<&Particles_Emanate>,
   .hr_ahaArgs = {HA_STRETCH_ALL, HA_HALF_STRETCH, HA_TEXTURE, HA_COUNT, HA_MIP_DISAPPEAR}},
  {.hr_phtType = PHT_STARDUST, .hr_rRenderer = RendererOf<&Particles_Stardust>,
   .hr_ahaArgs = {HA_STRETCH_ALL, HA_HALF_STRETCH, HA_TEXTURE, HA_COUNT}},
  {.hr_phtType = PHT_ATOMIC, .hr_rRenderer = RendererOf<&Particles_Atomic>,
   .hr_ahaArgs = {HA_STRETCH_ALL, HA_HALF_STRETCH, HA_TEXTURE, HA_COUNT}},
  {.hr_phtType = PHT_RISING, .hr_rRenderer = RendererOf<&Particles_Rising>,
   .hr_ahaArgs = {HA_ACTIVATED, HA_DEACTIVATED, HA_STRETCH_ALL, HA_STRETCH_X, HA_STRETCH_Y, HA_STRETCH_Z, HA_SIZE,
                  HA_TEXTURE, HA_COUNT}},
  {.hr_phtType = PHT_FOUNTAIN, .hr_rRenderer = RendererOf<&Particles_Fountain>,
   .hr_ahaArgs = {HA_STRETCH_ALL, HA_HALF_STRETCH, HA_TEXTURE, HA_COUNT}},
  {.hr_phtType = PHT_SMOKE, .hr_rRenderer = RendererOf<&Particles_GrenadeTrail>},
  {.hr_phtType = PHT_BLOOD, .hr_rRenderer = RendererOf<&Particles_BloodTrail>},
  {.hr_phtType = PHT_EMANATE_PLANE, .hr_rRenderer = RendererOf<&Particles_EmanatePlane>,
   .hr_ahaArgs = {HA_STRETCH_X, HA_STRETCH_Y, HA_STRETCH_Z, HA_SIZE, HA_PARAM1, HA_PARAM2, HA_TEXTURE, HA_COUNT,
                  HA_MIP_DISAPPEAR}},
  {.hr_phtType = PHT_SAND_FLOW, .hr_rRenderer = RendererOf<&Particles_SandFlow>,
   .hr_ahaArgs = {HA_STRETCH_ALL, HA_SIZE, HA_PARAM1, HA_ACTIVATED, HA_DEACTIVATED, HA_COUNT}},
  {.hr_phtType = PHT_WATER_FLOW, .hr_rRenderer = RendererOf<&Particles_WaterFlow>,
   .hr_ahaArgs = {HA_STRETCH_ALL, HA_SIZE, HA_PARAM1, HA_ACTIVATED, HA_DEACTIVATED, HA_COUNT}},
  {.hr_phtType = PHT_LAVA_FLOW, .hr_rRenderer = RendererOf<&Particles_LavaFlow>,
   .hr_ahaArgs = {HA_STRETCH_ALL, HA_SIZE, HA_PARAM1, HA_ACTIVATED, HA_DEACTIVATED, HA_COUNT}},
  {.hr_phtType = PHT_LAVA_ERUPTING, .hr_rRenderer = RendererOf<&Particles_LavaErupting>,
   .hr_ahaArgs = {HA_STRETCH_ALL, HA_SIZE, HA_STRETCH_X, HA_STRETCH_Y, HA_STRETCH_Z, HA_ACTIVATED}},
  {.hr_phtType = PHT_WATERFALL_FOAM, .hr_rRenderer = RendererOf<&Particles_WaterfallFoam>,
   .hr_ahaArgs = {HA_STRETCH_X, HA_STRETCH_Y, HA_STRETCH_Z, HA_SIZE, HA_PARAM1, HA_PARAM2, HA_PARAM3, HA_COUNT}},
  {.hr_phtType = PHT_CHIMNEY_SMOKE, .hr_rRenderer = RendererOf<&Particles_ChimneySmoke>,
   .hr_ahaArgs = {HA_COUNT, HA_STRETCH_ALL, HA_MIP_DISAPPEAR}},
  {.hr_phtType = PHT_WATERFALL, .hr_rRenderer = RendererOf<&Particles_Waterfall>,
   .hr_ahaArgs = {HA_COUNT, HA_STRETCH_ALL, HA_STRETCH_X, HA_STRETCH_Y, HA_STRETCH_Z, HA_SIZE, HA_MIP_DISAPPEAR,
                  HA_PARAM1}},
  {.hr_phtType = PHT_TWISTER, .hr_rRenderer = RendererOf<&Particles_Twister>,
   .hr_ahaArgs = {HA_ONE, HA_ZERO, HA_NEVER, HA_ONE}},
  {.hr_phtType = PHT_ROCKET_MOTOR, .hr_rRenderer = RendererOf<&Particles_RocketMotorBurning>,
   .hr_ahaArgs = {HA_COUNT, HA_STRETCH_XYZ, HA_SIZE, HA_COUNT}},
  {.hr_phtType = PHT_COLLECT_ENERGY, .hr_rRenderer = RendererOf<&Particles_CollectEnergy>,
   .hr_ahaArgs = {HA_ACTIVATED, HA_ENERGY_STOP}},
};
constexpr INDEX CT_TYPES = (INDEX)std::size(_ahrRows);

// Every type has its row at its place, and each row hands its renderer as many arguments as it takes,
// each of a kind it takes.
constexpr bool RowsFit() {
  for (INDEX i = 0; i < CT_TYPES; i++) {
    const HolderRow &hr = _ahrRows[i];
    if (hr.hr_phtType != i + 1) return false;
    for (INDEX iArg = 0; iArg < MAX_ARGS; iArg++) {
      const HolderArg ha = hr.hr_ahaArgs[iArg];
      const bool bTaken = iArg < hr.hr_rRenderer.r_ctArgs;
      if (bTaken != (ha != HA_NONE)) return false;
      if (bTaken && !Fits(ha, hr.hr_rRenderer.r_aakParams[iArg])) return false;
    }
  }
  return CT_TYPES == PHT_COLLECT_ENERGY;
}
static_assert(RowsFit());

// One pause of the loop while on; one of 0 or less still lasts a tick (WaitFor), so a lava holder with
// such pauses erupts anew each tick and the loop never runs round within one.
BOOL WaitOnePause(H &h) { return vl::WaitFor(h, h.m_fParam2 + h.FRnd() * h.m_fParam3, H::stPause); }

// Near nothing becomes a hundredth, positive; a huge stretch a hundred, with its sign kept.
FLOAT ClampAxisStretch(FLOAT f) {
  if (std::fabs(f) < H::MIN_STRETCH) return H::MIN_STRETCH;
  if (std::fabs(f) > H::MAX_STRETCH) return std::copysign(H::MAX_STRETCH, f);
  return f;
}

}  // namespace

static_assert(CParticlesHolder::MODEL_TELEPORT == 0xDF01 && CParticlesHolder::TEXTURE_BOUNDING_BOX == 0xDF02);

SLONG CParticlesHolder::GetUsedMemory() {
  return Base::GetUsedMemory() + m_strName.Length() + m_strDescription.Length() + OWN_FIELDS_SIZE;
}

void CParticlesHolder::RenderParticles() {
  if (!m_bActive || m_phtType < PHT_SPIRAL || m_phtType > CT_TYPES) return;
  const HolderRow &hr = _ahrRows[m_phtType - 1];
  hr.hr_rRenderer.r_pDraw(*this, hr.hr_ahaArgs);
}

void CParticlesHolder::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {
  m_fStretchAll *= fStretch;
  if (bMirrorX) m_fStretchX = -m_fStretchX;
}

BOOL CParticlesHolder::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);

  m_fStretchX = ClampAxisStretch(m_fStretchX);
  m_fStretchY = ClampAxisStretch(m_fStretchY);
  m_fStretchZ = ClampAxisStretch(m_fStretchZ);
  m_fStretchAll = Clamp(m_fStretchAll, MIN_STRETCH, MAX_STRETCH);
  GetModelObject()->StretchModel(
      FLOAT3D(m_fStretchAll * m_fStretchX, m_fStretchAll * m_fStretchY, m_fStretchAll * m_fStretchZ));
  ModelChangeNotify();

  SetModel(MODEL_TELEPORT);
  SetModelMainTexture(TEXTURE_BOUNDING_BOX);
  if (m_bBackground) SetFlags(GetFlags() | ENF_BACKGROUND);
  else SetFlags(GetFlags() & ~ENF_BACKGROUND);
  AnglesToDirectionVector(GRAVITY_ANGLES, en_vGravityDir);
  en_fGravityA = GRAVITY_ACCELERATION;

  // A holder placed on is as one switched on at time 0: a stop long past would keep a flow from ever
  // pouring.
  m_tmActivated = 0.0f;
  m_tmDeactivated = m_bActive ? OFF_AFTER_ON : -OFF_AFTER_ON;
  return vl::GoOn(*this, m_bActive ? stActive : stInactive);
}

BOOL CParticlesHolder::Active(const CEntityEvent &__eeInput) {
  m_bActive = TRUE;
  return WaitOnePause(*this);
}

BOOL CParticlesHolder::Pause(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EDeactivate>()) {
    m_tmDeactivated = (FLOAT)_pTimer->CurrentTick();
    UnsetTimer();
    return vl::GoOn(*this, stInactive);
  }
  return vl::OnTimer(*this, __eeInput, [&] {
    if (m_phtType == PHT_LAVA_ERUPTING) m_tmActivated = (FLOAT)_pTimer->CurrentTick();
    return WaitOnePause(*this);
  });
}

BOOL CParticlesHolder::Inactive(const CEntityEvent &__eeInput) {
  m_bActive = FALSE;
  return vl::WaitForEvents(*this, stInactiveWait);
}

BOOL CParticlesHolder::InactiveWait(const CEntityEvent &__eeInput) {
  return vl::OnEvent<EActivate>(*this, __eeInput, [&] {
    const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
    m_tmActivated = tmNow;
    m_tmDeactivated = tmNow + OFF_AFTER_ON;
    return vl::GoOn(*this, stActive);
  });
}
