/*
 * Holds the world's shared effect settings: storm, flash and plate times, screen shake, and which
 * holder currently shows each kind of overlay. Other code finds the one controller through GetWSC,
 * which goes from an entity to its world, the background viewer and the controller linked there.
 * Writers store start times and parameters, as StartScreenShake does, and readers work out the
 * present state from them and the clock, as GetStormFactor does. Overlay events change only the
 * active-holder slots. Main has to run before the storm times mean anything.
 */
#include <Vorlund/World/WorldSettingsController.h>
#include <Vorlund/World/BackgroundViewer.h>

// The times are points on the game clock. A flash start of -1 means none, and AnimateWorldTextures
// tests for exactly that value. The plates and the morph room wait at 1000000 instead, a start
// that is not reached in normal play.
VL_PROPERTIES(CWorldSettingsController,
  VL_PROPERTY(FLOAT, 0x01, m_tmStormBegin, "", 0, -1.0f),
  VL_PROPERTY(STRING, 0x02, m_strName, "Name", 'N', "World settings controller"),
  VL_PROPERTY(FLOAT, 0x03, m_tmFlashStart, "", 0, -1.0f),
  VL_PROPERTY(FLOAT, 0x04, m_fFlashStrength, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x05, m_tmStormFinish, "", 0, -1.0f),
  VL_PROPERTY(FLOAT, 0x06, m_tmPlatesAppear, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x07, m_tmPlate1On, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x08, m_tmPlate1Off, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x09, m_tmPlate2On, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x0A, m_tmPlate2Off, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x0B, m_tmPlate3On, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x0C, m_tmPlate3Off, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x0D, m_tmPlate4On, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x0E, m_tmPlate4Off, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x0F, m_tmMorphRoomOn, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x14, m_tmShakeBegin, "", 0, -1.0f),
  VL_PROPERTY(FLOAT3D, 0x15, m_vShakeCentre, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 0x16, m_fShakeRange, "", 0, 100.0f),
  VL_PROPERTY(FLOAT, 0x17, m_fShakeDecay, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x18, m_fShakeAmplitudeY, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x19, m_fShakeRateY, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x1A, m_fShakeAmplitudeB, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x1B, m_fShakeRateB, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x1F, m_fShakeAmplitudeZ, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x20, m_fShakeRateZ, "", 0, 1.0f),
  VL_PROPERTY(BOOL, 0x21, m_bShakeGrows, "", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 0x1C, m_penEnvironmentParticles, "Environment Particles Holder", 'T', nullptr),
  VL_PROPERTY(BOOL, 0x1D, m_bNoQuickSaveOnStart, "No QuickSave on level start", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x29, m_tmGlareOn, "", 0, -1.0f),
  VL_PROPERTY(FLOAT, 0x2A, m_tmGlareOff, "", 0, -1.0f),
  VL_PROPERTY(FLOAT, 0x2B, m_fGlareRiseRatio, "", 0, 0.1f),
  VL_PROPERTY(FLOAT, 0x2C, m_fGlareFallRatio, "", 0, 0.1f),
  VL_PROPERTY(COLOR, 0x2D, m_colGlare, "", 0, 0xFFFFFF00u),
  VL_PROPERTY(COLOR, 0x32, m_colSkyBlendFrom, "", 0, 0xFFFFFF00u),
  VL_PROPERTY(COLOR, 0x33, m_colSkyBlendTo, "", 0, 0xFFFFFFFFu),
  VL_PROPERTY(COLOR, 0x34, m_colSkyShadeFrom, "", 0, 0xFFFFFFFFu),
  VL_PROPERTY(COLOR, 0x35, m_colSkyShadeTo, "", 0, 0x7F7F7FFFu),
  VL_PROPERTY(BOOL, 0x37, m_bShadeModels, "Apply shading to models", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x3E, m_tmStormFadeIn, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 0x3F, m_tmStormFadeOut, "", 0, 10.0f),
  VL_PROPERTY(ENTITYPTR, 0x46, m_penActiveScroll, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x47, m_penActiveTextFX, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x48, m_penActiveCredits, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x49, m_penActiveHudPic, "", 0, nullptr))
VL_COMPONENTS(CWorldSettingsController,
  VL_COMPONENT(MODEL, CWorldSettingsController::MODEL_WORLDSETTINGSCONTROLLER,
               "EFNMModels\\Editor\\WorldSettingsController.mdl"),
  VL_COMPONENT(TEXTURE, CWorldSettingsController::TEXTURE_WORLDSETTINGSCONTROLLER,
               "EFNMModels\\Editor\\WorldSettingsController.tex"))
VL_STATES(CWorldSettingsController, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CWorldSettingsController, vl::names::WorldSettingsController, "Thumbnails\\WorldSettingsController.tbn")

namespace {
// A start puts its holder in the slot over whatever showed; a stop clears the slot only for the holder
// that shows, so a late stop from another holder leaves the new one alone.
void KeepActiveHolder(CEntityPointer &penSlot, BOOL bStart, CEntity *penSender) {
  // If A starts, B starts and then A stops, the slot still holds B.
  if (bStart) penSlot = penSender;
  else if (penSlot.ep_pen == penSender) penSlot = nullptr;
}
}  // namespace

// Each kind of overlay has its own slot, so a text effect does not displace a scroll or a picture.
// The event code is matched before the event is read as its specific type. The four overlay events
// count as handled; others return FALSE.
BOOL CWorldSettingsController::HandleEvent(const CEntityEvent &ee) {
  switch (ee.ee_slEvent) {
    case EScroll::Code: {
      const EScroll &e = ee.As<EScroll>();
      KeepActiveHolder(m_penActiveScroll, e.bStart, e.penSender);
      return TRUE;
    }
    case ETextFX::Code: {
      const ETextFX &e = ee.As<ETextFX>();
      KeepActiveHolder(m_penActiveTextFX, e.bStart, e.penSender);
      return TRUE;
    }
    case EHudPicFX::Code: {
      const EHudPicFX &e = ee.As<EHudPicFX>();
      KeepActiveHolder(m_penActiveHudPic, e.bStart, e.penSender);
      return TRUE;
    }
    case ECredits::Code: {
      const ECredits &e = ee.As<ECredits>();
      KeepActiveHolder(m_penActiveCredits, e.bStart, e.penSender);
      return TRUE;
    }
    default: return FALSE;
  }
}

const CTString &CWorldSettingsController::GetName() const { return m_strName; }
BOOL CWorldSettingsController::IsTargetable() const { return TRUE; }
BOOL CWorldSettingsController::IsImportant() const { return TRUE; }

BOOL CWorldSettingsController::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  if (slPropertyOffset == (SLONG)offsetof(CWorldSettingsController, m_penEnvironmentParticles)) {
    // This link takes just one class of entity, and clearing it with a null target is not accepted
    // as valid. Other properties follow the base class's rule.
    return penTarget != nullptr && penTarget->IsOfClass(vl::names::EnvironmentParticlesHolder);
  }
  return CEntity::IsTargetValid(slPropertyOffset, penTarget);
}

// Gives 0 outside the storm, 1 at its height and a linear ramp at both ends. With a beginning of
// 100, a finish of 200 and fades of 10, it is 0.5 at 105, 1 at 150, 0.5 at 205 and 0 from 210 on.
FLOAT CWorldSettingsController::GetStormFactor() {
  const FLOAT t = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const FLOAT tmBegin = m_tmStormBegin, tmFinish = m_tmStormFinish;
  if (t <= tmBegin) return 0.0f;
  // This test and the next also keep zero fade times away from the divisions: with no fade-out the
  // storm ends here at its finish, and with no fade-in the full strength is returned at once.
  if (t >= tmFinish + m_tmStormFadeOut) return 0.0f;
  if (t > tmBegin + m_tmStormFadeIn && t <= tmFinish) return 1.0f;
  if (t > tmFinish) return 1.0f - (t - tmFinish) / m_tmStormFadeOut;
  // Only times after the beginning, within the fade-in and not past the finish get this far.
  return (t - tmBegin) / m_tmStormFadeIn;
}

// Resets the overlays and the storm but leaves the flash, plate and shake values alone.
BOOL CWorldSettingsController::Main(const CEntityEvent &__eeInput) {
  // Scroll and text overlays do not outlive a restart; credits and pictures do.
  m_penActiveScroll = nullptr;
  m_penActiveTextFX = nullptr;
  vl::InitAsEditorOnly(*this, MODEL_WORLDSETTINGSCONTROLLER, TEXTURE_WORLDSETTINGSCONTROLLER);
  // No storm shows until a storm controller sets real times.
  m_tmStormBegin = 99999.0f;
  // The property defaults of -1 would not do: at time 4, with a fade-out of 10, they would read as
  // a storm that is halfway through fading, 1 - 5 / 10 = 0.5.
  m_tmStormFinish = 100000.0f;
  return TRUE;
}

// The entity serves only to find its world, so any entity of that world gives the same answer.
// Callers have to expect null, which covers a missing entity, world, viewer or controller.
CWorldSettingsController *GetWSC(CEntity *pen) {
  if (pen == nullptr || pen->GetWorld() == nullptr) return nullptr;
  // The world's slot takes any entity, so both ends are checked for their class before they are read.
  CEntity *penViewer = pen->GetWorld()->GetBackgroundViewer();
  CBackgroundViewer *pbv = vl::DerivedOf<CBackgroundViewer>(penViewer);
  if (pbv == nullptr) return nullptr;
  return vl::OfClass<CWorldSettingsController>(pbv->m_penWorldSettingsController.ep_pen);
}

// There is one set of shake values per world, so a new shake replaces one that is still running.
// Without a controller the call does nothing.
void vl::StartScreenShake(CEntity &enSource, const ScreenShake &shake) {
  CWorldSettingsController *pwsc = GetWSC(&enSource);
  if (pwsc == nullptr) return;
  pwsc->m_tmShakeBegin = shake.tmBegin;
  // The centre is the source's position at this moment; the shake does not follow the source if it
  // moves afterwards.
  pwsc->m_vShakeCentre = enSource.GetPlacement().pl_PositionVector;
  pwsc->m_fShakeRange = shake.fRange;
  pwsc->m_fShakeDecay = shake.fDecay;
  pwsc->m_fShakeAmplitudeY = shake.fAmplitudeY;
  pwsc->m_fShakeRateY = shake.fRateY;
  pwsc->m_fShakeAmplitudeB = shake.fAmplitudeB;
  pwsc->m_fShakeRateB = shake.fRateB;
  pwsc->m_fShakeAmplitudeZ = shake.fAmplitudeZ;
  pwsc->m_fShakeRateZ = shake.fRateZ;
  pwsc->m_bShakeGrows = shake.bGrows;
}
