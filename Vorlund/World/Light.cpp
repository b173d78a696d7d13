/*
 * Turns the properties of a placed light into the parameter record that the engine lights with.
 * Main clamps the properties, dresses the entity in an editor model, loads the animations and
 * hands the record over; later events change the properties and hand over a new one. Each path
 * fills a fresh CLightSource through SetupLightSource, so the properties stay the place where the
 * values are kept. m_bLightSourceSet remembers whether the first hand-over has happened, which
 * lets GetLightSource catch up when Main has not run in this session.
 */
#include <Vorlund/World/Light.h>
#include <Vorlund/World/LensFlares.h>
#include <cmath>

VL_ENUM_DESCRIPTOR(LightType, {LT_POINT, "Point light"}, {LT_AMBIENT, "Ambient light"},
                   {LT_STRONG_AMBIENT, "Strong ambient light"}, {LT_DIRECTIONAL, "Directional light"},
                   {LT_STRONG_POINT, "Strong point light"});
// A new flare type needs its text here and a case in LensFlareFor; without the case, choosing it
// leaves the flare pointer as it was.
VL_ENUM_DESCRIPTOR(LensFlareType, {LFT_NONE, "None"}, {LFT_STANDARD, "Standard"},
                   {LFT_STANDARD_REFLECTIONS, "Standard reflections"},
                   {LFT_YELLOW_STAR_RED_RING, "Yellow star with red ring"},
                   {LFT_WHITE_GLOW_STAR_RED_RING, "White glow star with red ring"},
                   {LFT_WHITE_GLOW_STAR, "White glow star"},
                   {LFT_WHITE_STAR_RED_RING_STREAKS, "White star with red ring and streaks"},
                   {LFT_WHITE_STAR_RED_REFLECTIONS, "White star with red reflections"},
                   {LFT_BLUE_STAR_BLUE_REFLECTIONS, "Blue star with blue reflections"},
                   {LFT_PV_SPACE_SHIP_WINDOW_FLARE, "Pyramid valley space ship window flare"},
                   {LFT_YELLOW_STAR_RED_RING_FAR, "Yellow star with red ring far"},
                   {LFT_WHITE_GLOW_FAR, "White glow far"},
                   {LFT_WHITE_GLOW_STAR_NG, "White glow star no glare"});
// Explicit instantiation emits the code for these types in this module, so other files can link to
// it.
template VL_API void ClearToDefault<LightType>(LightType &);
template VL_API void ClearToDefault<LensFlareType>(LensFlareType &);
template VL_API void ClearToDefault<EChangeAnim>(EChangeAnim &);

VL_PROPERTIES(CLight,
  VL_PROPERTY(COLOR, 0x02, m_colColor, "Color", 'C', 0x7F7F7F00u),
  VL_PROPERTY(COLOR, 0x09, m_colDirectionalAmbient, "Directional ambient", 'E', 0u),
  VL_PROPERTY_X(RANGE, nullptr, 0x01, m_rFallOff, "Fall-off", 'F', 0x7F0000FFu, 1, 8.0f),
  VL_PROPERTY_X(RANGE, nullptr, 0x04, m_rHotSpot, "Hot-spot", 'H', 0x7F0000FFu, 1, 0.0f),
  VL_PROPERTY(ILLUMINATIONTYPE, 0x07, m_iPolygonIllumination, "Polygon illumination", 'I', 0),
  VL_PROPERTY_ENUM(LightType, 0x08, m_eType, "Type", 'Y', LT_POINT),
  VL_PROPERTY(STRING, 0x0A, m_strDescription, "", 0, CTString()),
  VL_PROPERTY(STRING, 0x0B, m_strName, "Name", 'N', CTString("Light")),
  VL_PROPERTY(BOOL, 0x0C, m_bDarkLight, "Dark light", 'A', FALSE),
  VL_PROPERTY(FLOAT, 0x0D, m_fClipNear, "Clip near", 0, 0.1f),
  VL_PROPERTY(FLOAT, 0x0E, m_fClipFar, "Clip far", 0, 0.01f),
  VL_PROPERTY(BOOL, 0x0F, m_bSubstractSectorAmbient, "Substract sector ambient", 'S', FALSE),
  VL_PROPERTY(BOOL, 0x10, m_bRenderAsSmall, "Render as small", 'R', FALSE),
  VL_PROPERTY_ENUM(LensFlareType, 0x11, m_eLensFlare, "Lens flare", 'L', LFT_NONE),
  VL_PROPERTY(BOOL, 0x12, m_bBackground, "Background", 'B', FALSE),
  VL_PROPERTY(BOOL, 0x13, m_bLensFlareOnly, "Lens flare only", 'O', FALSE),
  VL_PROPERTY(FILENAME, 0x14, m_fnmLightAnimationFile, "Light animation file", 0, CTFileName()),
  VL_PROPERTY(ANIMATION, 0x15, m_iLightAnimation, "Light animation", 0, 0),
  VL_PROPERTY(FLOAT, 0x19, m_fLightAnimationOffset, "Light animation offset", 0, 0.0f),
  VL_PROPERTY(ANIMOBJECT, 0x16, m_aoLightAnimation, "", 0),
  VL_PROPERTY(BOOL, 0x18, m_bTargetable, "Targetable", 0, FALSE),
  VL_PROPERTY(BOOL, 0x1A, m_bDynamic, "Dynamic", 0, FALSE),
  VL_PROPERTY(BOOL, 0x1B, m_bDiffusion, "Diffusion", 'D', TRUE),
  VL_PROPERTY(FILENAME, 0x1E, m_fnmAmbientLightAnimationFile, "Ambient light animation file", 0, CTFileName()),
  VL_PROPERTY(ANIMATION, 0x1F, m_iAmbientLightAnimation, "Ambient light animation", 0, 0),
  VL_PROPERTY(ANIMOBJECT, 0x20, m_aoAmbientLightAnimation, "", 0))
VL_COMPONENTS(CLight,
  VL_COMPONENT(MODEL, CLight::MODEL_LIGHT, "EFNMModels\\Editor\\LightSource.mdl"),
  VL_COMPONENT(TEXTURE, CLight::TEXTURE_POINT, "EFNMModels\\Editor\\PointLight.tex"),
  VL_COMPONENT(TEXTURE, CLight::TEXTURE_AMBIENT, "EFNMModels\\Editor\\AmbientLight.tex"),
  VL_COMPONENT(TEXTURE, CLight::TEXTURE_REAL_AMBIENT, "EFNMModels\\Editor\\RealAmbientLight.tex"),
  VL_COMPONENT(MODEL, CLight::MODEL_SPOT, "EFNMModels\\Editor\\SpotLight.mdl"),
  VL_COMPONENT(TEXTURE, CLight::TEXTURE_SPOT, "EFNMModels\\Editor\\SpotLight.tex"))
VL_STATES(CLight, VL_PROCEDURE(Main, 1))
// The lens-flare types live as long as the light class: its init fills them, its end empties them.
VL_CLASS_RECORD(CLight, vl::names::Light, "Thumbnails\\Light.tbn",
                .dec_OnInitClass = &SetupLensFlareTypes, .dec_OnEndClass = &FreeLensFlareTypes)

namespace {

// Returns the address of a shared flare type, so lights with the same choice point at one object
// and none of them owns it. A number outside the enum falls through the switch and gives back
// plftOld, which leaves the record's flare unchanged.
CLensFlareType *LensFlareFor(LensFlareType eLensFlare, CLensFlareType *plftOld) {
  switch (eLensFlare) {
    case LFT_NONE: return nullptr;
    case LFT_STANDARD: return &LensFlare_Standard;
    case LFT_STANDARD_REFLECTIONS: return &LensFlare_StandardReflections;
    case LFT_YELLOW_STAR_RED_RING: return &LensFlare_YellowStarRedRing;
    case LFT_WHITE_GLOW_STAR_RED_RING: return &LensFlare_WhiteGlowStarRedRing;
    case LFT_WHITE_GLOW_STAR: return &LensFlare_WhiteGlowStar;
    case LFT_WHITE_STAR_RED_RING_STREAKS: return &LensFlare_WhiteStarRedRingStreaks;
    case LFT_WHITE_STAR_RED_REFLECTIONS: return &LensFlare_WhiteStarRedReflections;
    case LFT_BLUE_STAR_BLUE_REFLECTIONS: return &LensFlare_BlueStarBlueReflections;
    case LFT_PV_SPACE_SHIP_WINDOW_FLARE: return &LensFlare_SpaceShipWindow;
    case LFT_YELLOW_STAR_RED_RING_FAR: return &LensFlare_YellowStarRedRingFar;
    case LFT_WHITE_GLOW_FAR: return &LensFlare_WhiteGlowFar;
    case LFT_WHITE_GLOW_STAR_NG: return &LensFlare_WhiteGlowStarNoGlare;
  }
  return plftOld;
}

}  // namespace

void CLight::SetupLightSource(CLightSource &lsNew) {
  // The type sets the base flags by plain assignment, which wipes whatever the record held. It
  // must therefore run before the options below are added with OR.
  switch (m_eType) {
    case LT_POINT:
    case LT_STRONG_POINT: lsNew.ls_ulFlags = LSF_SHADOWS; break;
    case LT_DIRECTIONAL: lsNew.ls_ulFlags = LSF_DIRECTIONAL | LSF_SHADOWS; break;
    case LT_AMBIENT:
    case LT_STRONG_AMBIENT: lsNew.ls_ulFlags = 0; break;
  }
  if (m_bSubstractSectorAmbient) lsNew.ls_ulFlags |= LSF_SUBSTRACTSECTORAMBIENT;
  if (m_bLensFlareOnly) lsNew.ls_ulFlags |= LSF_LENSFLAREONLY;
  if (m_bDynamic) lsNew.ls_ulFlags |= LSF_DYNAMIC;
  if (m_bDarkLight) {
    // A directional light cannot darken.
    if (m_eType == LT_DIRECTIONAL) {
      lsNew.ls_ulFlags &= ~(ULONG)LSF_DARKLIGHT;
      // The property is cleared along with the flag, so the choice is really dropped: a later
      // change to another type does not bring the darkness back.
      m_bDarkLight = FALSE;
    } else {
      lsNew.ls_ulFlags |= LSF_DARKLIGHT;
    }
  }
  if (m_bDiffusion) {
    // Dynamic and ambient lights do not diffuse.
    if (m_bDynamic || m_eType == LT_AMBIENT || m_eType == LT_STRONG_AMBIENT) {
      lsNew.ls_ulFlags &= ~(ULONG)LSF_DIFFUSION;
      // Diffusion is on by default, so a new light switched to ambient loses it here and does not
      // regain it when switched back to point.
      m_bDiffusion = FALSE;
    } else {
      lsNew.ls_ulFlags |= LSF_DIFFUSION;
    }
  }
  // Strong lights reach nearly full strength all the way out.
  lsNew.ls_rHotSpot = (m_eType == LT_STRONG_AMBIENT || m_eType == LT_STRONG_POINT) ? m_rFallOff * 0.9f : m_rHotSpot;
  // The strong types leave m_rHotSpot unread and unchanged: with a fall-off of 8 they get a
  // hot-spot of 7.2, whatever the property says.
  lsNew.ls_rFallOff = m_rFallOff;
  lsNew.ls_colColor = m_colColor;
  // HandleEvent writes m_colDirectionalAmbient for every type, so the flag is tested here to keep
  // that colour away from lights that are not directional.
  lsNew.ls_colAmbient = (lsNew.ls_ulFlags & LSF_DIRECTIONAL) ? m_colDirectionalAmbient : 0;
  // The cast keeps the low eight bits only; an index of 256 would arrive as 0.
  lsNew.ls_ubPolygonalMask = (UBYTE)m_iPolygonIllumination;
  lsNew.ls_fNearClipDistance = m_fClipNear;
  lsNew.ls_fFarClipDistance = m_fClipFar;
  lsNew.ls_plftLensFlare = LensFlareFor(m_eLensFlare, lsNew.ls_plftLensFlare);
  // The record points into this entity instead of holding a copy, so PlayAnim on the member takes
  // effect without another hand-over. The animations must be loaded before this runs, because an
  // object without data is passed as null.
  lsNew.ls_paoLightAnimation = m_aoLightAnimation.GetData() != nullptr ? &m_aoLightAnimation : nullptr;
  lsNew.ls_paoAmbientLightAnimation =
      m_aoAmbientLightAnimation.GetData() != nullptr ? &m_aoAmbientLightAnimation : nullptr;
}

// Replaces the parameters of a source that is already set up. The owner and m_bLightSourceSet are
// not touched here; Main and GetLightSource set them.
void CLight::ApplyNewLightSource() {
  CLightSource lsNew;
  SetupLightSource(lsNew);
  m_lsLightSource.SetLightSource(lsNew);
}

CLightSource *CLight::GetLightSource() {
  if (!m_bLightSourceSet) {
    // A light read from a saved game has not handed the engine its parameters yet.
    CLightSource lsNew;
    SetupLightSource(lsNew);
    m_lsLightSource.ls_penEntity = this;
    m_lsLightSource.SetLightSourceWithNoDiscarding(lsNew);
    m_bLightSourceSet = TRUE;
  }
  // A predictor gets null, so callers must be ready for a light without a source. The test comes
  // after the set-up, which a predictor therefore goes through as well.
  if (GetFlags() & ENF_PREDICTOR) return nullptr;
  return &m_lsLightSource;
}

// TRUE is returned only where new parameters were handed over; an event that merely switches
// animations, or is unknown here, returns FALSE.
BOOL CLight::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_slEvent == ERangeModelDestruction::Code) {
    // What the light hung on is gone; its animations keep playing, on a black colour.
    m_colColor = 0;
    m_colDirectionalAmbient = 0;
    // The colours have to be in the properties by now, since the new record is filled from them.
    ApplyNewLightSource();
    return TRUE;
  }
  if (ee.ee_slEvent == EChangeAnim::Code) {
    const EChangeAnim &eChange = ee.As<EChangeAnim>();
    // The index is stored even when there is no animation data to play it on. The two animations
    // are independent: a light may have either, both or neither.
    m_iLightAnimation = eChange.iLightAnim;
    if (m_aoLightAnimation.GetData() != nullptr) {
      m_aoLightAnimation.PlayAnim(m_iLightAnimation, eChange.bLightLoop ? AOF_LOOPING : AOF_ONCE);
    }
    m_iAmbientLightAnimation = eChange.iAmbientLightAnim;
    if (m_aoAmbientLightAnimation.GetData() != nullptr) {
      m_aoAmbientLightAnimation.PlayAnim(m_iAmbientLightAnimation, eChange.bAmbientLightLoop ? AOF_LOOPING : AOF_ONCE);
    }
    // An animated light takes its colours from the animation, not from the event.
    if (m_aoLightAnimation.GetData() == nullptr && m_aoAmbientLightAnimation.GetData() == nullptr) {
      // One animation is enough to keep the event's colours out. An event whose colours were never
      // filled in carries 0xFFFFFFFF for both, and that is what an unanimated light then takes.
      m_colColor = eChange.colDiffuse;
      m_colDirectionalAmbient = eChange.colAmbient;
      ApplyNewLightSource();
      return TRUE;
    }
    return FALSE;
  }
  return FALSE;
}

const CTString &CLight::GetName() const { return m_strName; }

const CTString &CLight::GetDescription() const { return m_strDescription; }

BOOL CLight::IsTargetable() const { return m_bTargetable; }

BOOL CLight::IsImportant() const { return m_eType == LT_DIRECTIONAL; }

// Finds the animation data that the index property at this offset chooses from. The result is null
// while no animation is loaded, and a further animation index in this class would need its own
// line here.
CAnimData *CLight::GetAnimData(SLONG slPropertyOffset) {
  if (slPropertyOffset == (SLONG)offsetof(CLight, m_iLightAnimation)) return m_aoLightAnimation.GetData();
  if (slPropertyOffset == (SLONG)offsetof(CLight, m_iAmbientLightAnimation)) return m_aoAmbientLightAnimation.GetData();
  return CEntity::GetAnimData(slPropertyOffset);
}

// All four values are distances, so they scale with the stretch and mirroring does not affect
// them: a fall-off of 8 stretched by 2 becomes 16. Only the properties change; the engine's record
// follows at the next hand-over.
void CLight::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {
  m_rFallOff *= fStretch;
  m_rHotSpot *= fStretch;
  m_fClipNear *= fStretch;
  m_fClipFar *= fStretch;
}

SLONG CLight::GetUsedMemory() {
  // The base class answers for its own part, so only the size added by CLight is counted, followed
  // by the text its strings hold.
  SLONG slUsed = CEntity::GetUsedMemory() + (SLONG)(sizeof(CLight) - sizeof(CEntity));
  return slUsed + m_strDescription.Length() + m_strName.Length() + m_fnmLightAnimationFile.Length() +
         m_fnmAmbientLightAnimationFile.Length();
}

// A file that cannot be loaded is named once and forgotten, so the light works on without it.
void CLight::LoadAnimation(CTFileName &fnm, CAnimObject &ao, INDEX iAnim) {
  try {
    ao.SetData_t(fnm);
  } catch (const CEngineError &err) {
    WarningMessage(TRANS("Cannot load '%s': %s"), fnm.c_str(), err.what());
    fnm = CTFileName();
  }
  // The object is asked, not the file name: without data there is nothing to play and no length to
  // shift by.
  if (ao.GetData() != nullptr) {
    ao.PlayAnim(iAnim, AOF_LOOPING);
    // The offset is a fraction of the animation's length: 0.25 of a two-second animation shifts it
    // by half a second. PlayAnim must come first, as the length is that of the current animation.
    // Both animations share this one offset.
    ao.OffsetPhase(ao.GetCurrentAnimLength() * m_fLightAnimationOffset);
  }
}

BOOL CLight::Main(const CEntityEvent &__eeInput) {
  // The fall-off is corrected first because the hot-spot is then limited by it: -3 and 5 end as 0
  // and 0.
  if (m_rFallOff < 0) m_rFallOff = 0;
  if (m_rHotSpot < 0) m_rHotSpot = 0;
  if (m_rHotSpot > m_rFallOff) m_rHotSpot = m_rFallOff;
  if (m_fClipNear <= 0.01f) m_fClipNear = 0.01f;
  if (m_fClipFar <= 0) m_fClipFar = 0;
  if (m_eType != LT_DIRECTIONAL) m_colDirectionalAmbient = 0;

  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);

  // The editor model shows the light's reach.
  if (m_bRenderAsSmall || m_eType != LT_DIRECTIONAL) {
    FLOAT fSize = 0.25f;
    // A fall-off of 8 gives log2 = 3 and a size of 1.5; from 2 downwards the size stays at 0.5. A
    // fall-off of 0 gives minus infinity, which max replaces with 0.5, while a negative one would
    // give no number at all, hence the clamp above.
    if (!m_bRenderAsSmall) fSize = std::max(std::log2(m_rFallOff) * 0.5f, 0.5f);
    GetModelObject()->StretchModel(FLOAT3D(fSize, fSize, fSize));
  }

  CTString strKind;
  switch (m_eType) {
    case LT_POINT:
    case LT_STRONG_POINT:
      SetModel(MODEL_LIGHT);
      SetModelMainTexture(TEXTURE_POINT);
      strKind = "point";
      break;
    case LT_AMBIENT:
      SetModel(MODEL_LIGHT);
      SetModelMainTexture(TEXTURE_AMBIENT);
      strKind = "ambient";
      break;
    // Both ambient types share the word in the description; only the texture tells them apart.
    case LT_STRONG_AMBIENT:
      SetModel(MODEL_LIGHT);
      SetModelMainTexture(TEXTURE_REAL_AMBIENT);
      strKind = "ambient";
      break;
    case LT_DIRECTIONAL:
      SetModel(MODEL_SPOT);
      SetModelMainTexture(TEXTURE_SPOT);
      strKind = "directional";
      break;
  }
  if (m_bDarkLight) strKind += ", dark";

  // Must precede SetupLightSource, which passes an animation on only if its data is loaded.
  LoadAnimation(m_fnmLightAnimationFile, m_aoLightAnimation, m_iLightAnimation);
  LoadAnimation(m_fnmAmbientLightAnimationFile, m_aoAmbientLightAnimation, m_iAmbientLightAnimation);

  CLightSource lsNew;
  SetupLightSource(lsNew);
  // The flag is cleared as well as set, so running Main again after the property was switched off
  // takes effect.
  if (m_bBackground) SetFlags(GetFlags() | ENF_BACKGROUND);
  else SetFlags(GetFlags() & ~(ULONG)ENF_BACKGROUND);
  m_lsLightSource.ls_penEntity = this;
  // A repeated run replaces parameters the engine already has; the first run has none to replace.
  if (m_bLightSourceSet) {
    m_lsLightSource.SetLightSource(lsNew);
  } else {
    m_lsLightSource.SetLightSourceWithNoDiscarding(lsNew);
    m_bLightSourceSet = TRUE;
  }
  // The numbers come from the properties, so a dark point light with the default ranges reads
  // "point, dark:0-8".
  m_strDescription.PrintF("%s:%g-%g", strKind.c_str(), (double)m_rHotSpot, (double)m_rFallOff);
  return TRUE;
}
