/*
 * Loads the height map and particle texture named by the level and turns start and stop events
 * into rain and snow intensities. Main settles the properties, puts the switch times out of reach
 * and goes on to WaitForSwitch, which does no more than stamp times. Nothing is stepped from frame
 * to frame: the two factor getters work the fade out from those times through Ramp whenever they
 * are asked. Main has to come first, since it fills the textures and times that the getters read.
 */
#include <Vorlund/Effects/EnvironmentParticlesHolder.h>

// Main looks these names up for the holder's description, so a changed name changes that text too.
VL_ENUM_DESCRIPTOR(EnvironmentParticlesHolderType, {EPTH_NONE, "None"}, {EPTH_GROWTH, "Growth"}, {EPTH_RAIN, "Rain"},
                   {EPTH_SNOW, "Snow"});
template VL_API void ClearToDefault<EnvironmentParticlesHolderType>(EnvironmentParticlesHolderType &);

// Stops the build if the engine's flag ever changes the combined mask that Precache and
// GetHeightMapData pass to Force.
static_assert(CEnvironmentParticlesHolder::HEIGHT_MAP_FORCE == 0x860);

VL_PROPERTIES(CEnvironmentParticlesHolder,
  VL_PROPERTY(STRING, 0x01, m_strName, "Name", 'N', CTString("Env. particles holder")),
  VL_PROPERTY(STRING, 0x06, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(FILENAME, 0x02, m_fnHeightMap, "Height map", 'R', CTFileName("")),
  VL_PROPERTY(FLOATAABBOX3D, 0x03, m_boxHeightMap, "Height map box", 'B',
              FLOATaabbox3D(FLOAT3D(0, 0, 0), FLOAT3D(1, 1, 1))),
  VL_PROPERTY_ENUM(EnvironmentParticlesHolderType, 0x04, m_eptType, "Type", 'Y', EPTH_NONE),
  VL_PROPERTY_PTR(CEnvironmentParticlesHolder, 0x05, m_penNextHolder, "Next env. particles holder", 'T'),
  VL_PROPERTY(FLOAT, 0x0A, m_tmRainStart, "", 0, -1.0f),
  VL_PROPERTY(FLOAT, 0x0B, m_tmRainEnd, "", 0, -1.0f),
  VL_PROPERTY(FLOAT, 0x0C, m_tmSnowStart, "", 0, -1.0f),
  VL_PROPERTY(FLOAT, 0x0D, m_tmSnowEnd, "", 0, -1.0f),
  VL_PROPERTY(MODELOBJECT, 0x14, m_moHeightMapHolder, "", 0),
  VL_PROPERTY(MODELOBJECT, 0x16, m_moParticleTextureHolder, "", 0),
  VL_PROPERTY(FILENAME, 0x28, m_fnTexture, "Particle Texture", 0, CTFileName("")),
  VL_PROPERTY(FLOAT, 0x32, m_fGrowthRenderingStep, "Growth frequency", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x33, m_fGrowthRenderingRadius, "Growth radius", 0, 50.0f),
  VL_PROPERTY(FLOAT, 0x34, m_fGrowthRenderingRadiusFade, "Growth fade radius", 0, 50.0f),
  VL_PROPERTY(BOOL, 0x35, m_bGrowthHighresMap, "Growth high res map", 0, TRUE),
  VL_PROPERTY(INDEX, 0x36, m_iGrowthMapX, "Growth map tiles X", 0, 1),
  VL_PROPERTY(INDEX, 0x37, m_iGrowthMapY, "Growth map tiles Y", 0, 1),
  VL_PROPERTY(FLOAT, 0x38, m_fGrowthMinSize, "Growth min. size", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x39, m_fGrowthMaxSize, "Growth max. size", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x3A, m_fParticlesSinkFactor, "Growth sink factor", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x46, m_fRainAppearLen, "Rain start duration", 0, 10.0f),
  VL_PROPERTY(FLOAT, 0x47, m_fSnowAppearLen, "Snow start duration", 0, 10.0f))
VL_COMPONENTS(CEnvironmentParticlesHolder,
  VL_COMPONENT(MODEL, CEnvironmentParticlesHolder::MODEL_HOLDER, "EFNMModelsMP\\Editor\\EnvironmentParticlesHolder.mdl"),
  VL_COMPONENT(TEXTURE, CEnvironmentParticlesHolder::TEXTURE_HOLDER,
               "EFNMModelsMP\\Editor\\EnvironmentParticlesHolder.tex"))
VL_STATES(CEnvironmentParticlesHolder,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForSwitch, 0x00ed0001))
VL_CLASS_RECORD(CEnvironmentParticlesHolder, vl::names::EnvironmentParticlesHolder,
                "Thumbnails\\EnvironmentParticlesHolder.tbn")

namespace {
// Until started, rain and snow lie far ahead in the level's time; started, they stop far later still.
constexpr FLOAT OFF_START = 99999.0f;
constexpr FLOAT OFF_STOP = 100000.0f;
constexpr FLOAT ON_STOP = 1000000.0f;

// The fade shared by rain and snow over the duration d. A stop during the fade-in fades out from the
// stop on, from just under 1: the fade-out does not start from the level the fade-in had reached.
FLOAT Ramp(FLOAT t, FLOAT tmStart, FLOAT tmStop, FLOAT d) {
  // A fade of 0 is settled by this line as well: whatever passes it lies strictly between start
  // and stop, skips the next branch and gets 1, so there is no division by 0.
  if (t <= tmStart || t >= tmStop + d) return 0.0f;
  if (t <= tmStart + d || t >= tmStop) {
    // With start 100, stop 200 and d 10, tick 104 gives 0.4 and tick 203 gives 0.7.
    const FLOAT f = t > tmStop ? 1.0f - (t - tmStop) / d : (t - tmStart) / d;
    // Exactly at the stop the fade-in formula still applies. In the same example it gives (200 -
    // 100) / 10 = 10, which the clamp brings down to 1.
    return Clamp(f, 0.0f, 1.0f);
  }
  return 1.0f;
}

// A texture named by the level: one that cannot be loaded (missing, or a name outside the data root)
// is a warning and leaves the texture empty.
void LoadInto(CTextureObject &to, const CTFileName &fnm) {
  // An empty name is no error: the object is left as it is, without a warning.
  if (fnm.IsEmpty()) return;
  try {
    to.SetData_t(fnm);
  } catch (const CEngineError &err) {
    WarningMessage("%s", err.what());
    to.SetData(nullptr);
  }
}
}  // namespace

void CEnvironmentParticlesHolder::Precache() {
  CTextureData *ptd = m_moHeightMapHolder.mo_toTexture.GetData();
  if (ptd != nullptr) ptd->Force(HEIGHT_MAP_FORCE);
}

BOOL CEnvironmentParticlesHolder::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  // The offset tells which property is being linked. The chain takes holders alone; other
  // properties are judged by the base class.
  if (slPropertyOffset == (SLONG)offsetof(CEnvironmentParticlesHolder, m_penNextHolder)) {
    return vl::OfClass<CEnvironmentParticlesHolder>(penTarget) != nullptr;
  }
  return CEntity::IsTargetValid(slPropertyOffset, penTarget);
}

FLOAT CEnvironmentParticlesHolder::GetRainFactor() {
  return Ramp((FLOAT)_pTimer->GetLerpedCurrentTick(), m_tmRainStart, m_tmRainEnd, m_fRainAppearLen);
}

FLOAT CEnvironmentParticlesHolder::GetSnowFactor() {
  return Ramp((FLOAT)_pTimer->GetLerpedCurrentTick(), m_tmSnowStart, m_tmSnowEnd, m_fSnowAppearLen);
}

// The box is filled in even when there is no height map, so callers have to test the pointer by
// itself.
void CEnvironmentParticlesHolder::GetHeightMapData(CTextureData *&ptdHeightMap, FLOATaabbox3D &boxHeightMap) {
  ptdHeightMap = m_moHeightMapHolder.mo_toTexture.GetData();
  if (ptdHeightMap != nullptr) ptdHeightMap->Force(HEIGHT_MAP_FORCE);
  const FLOAT3D &vPos = GetPlacement().pl_PositionVector;
  // The box is moved but not turned with the holder: the default box of 0 to 1 on a holder at (10,
  // 0, 5) becomes (10, 0, 5) to (11, 1, 6).
  boxHeightMap = FLOATaabbox3D(m_boxHeightMap.Min() + vPos, m_boxHeightMap.Max() + vPos);
}

BOOL CEnvironmentParticlesHolder::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_HOLDER, TEXTURE_HOLDER);
  LoadInto(m_moHeightMapHolder.mo_toTexture, m_fnHeightMap);
  LoadInto(m_moParticleTextureHolder.mo_toTexture, m_fnTexture);

  // The fade radius may not exceed the full one: 60 with a radius of 50 becomes 50.
  if (m_fGrowthRenderingRadiusFade > m_fGrowthRenderingRadius) m_fGrowthRenderingRadiusFade = m_fGrowthRenderingRadius;
  m_fParticlesSinkFactor = Clamp(m_fParticlesSinkFactor, 0.0f, 1.0f);

  // The declared defaults of -1 would not do as an off state: with a fade of 10, Ramp at tick 2
  // would give 1 - 3 / 10 = 0.7.
  m_tmRainStart = m_tmSnowStart = OFF_START;
  m_tmRainEnd = m_tmSnowEnd = OFF_STOP;

  const char *strType = EnvironmentParticlesHolderType_enum.NameForValue(m_eptType);
  m_strDescription = strType != nullptr ? strType : "";
  return vl::WaitForEvents(*this, stWaitForSwitch);
}

// Both pairs of times are set whatever the type: only the pair of the holder's own kind shows.
BOOL CEnvironmentParticlesHolder::WaitForSwitch(const CEntityEvent &__eeInput) {
  // Entering the step is itself an event; it is taken here so that it is not tested as a switch.
  if (vl::IsStepEntry(__eeInput)) return TRUE;
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  if (__eeInput.Is<EStart>()) {
    // A repeated start moves this time to now, so the fade-in begins again from 0.
    m_tmRainStart = m_tmSnowStart = tmNow;
    m_tmRainEnd = m_tmSnowEnd = ON_STOP;
    return TRUE;
  }
  if (__eeInput.Is<EStop>()) {
    // The start time stays, as Ramp needs it behind now for the fade-out to show. A stop before
    // the first start therefore leaves the factor at 0.
    m_tmRainEnd = m_tmSnowEnd = tmNow;
    return TRUE;
  }
  return FALSE;
}
