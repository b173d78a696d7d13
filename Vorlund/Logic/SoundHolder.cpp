#include <Vorlund/Logic/SoundHolder.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/World/Light.h>
#include <algorithm>
#include <cmath>

namespace {
constexpr FLOAT fMaxVolume = 4.0f;
// Holders created or copied during play listen at once; those of a loading level wait for it to start.
constexpr TIME tmLevelStarting = 0.1f;
constexpr TIME tmLevelStartWait = 0.5f;
// The reminder's value that ends a holder once its sound has played.
constexpr INDEX iPlayedReminder = 1;
}  // namespace

VL_PROPERTIES(CSoundHolder,
  VL_PROPERTY(FILENAME, 1, m_fnSound, "Sound", 'S', CTFileName("Sounds\\Default.wav")),
  VL_PROPERTY(RANGE, 2, m_rFallOff, "Fall-off", 'F', 100.0f),
  VL_PROPERTY(RANGE, 3, m_rHotSpot, "Hot-spot", 'H', 50.0f),
  VL_PROPERTY(FLOAT, 4, m_fVolume, "Volume", 'V', 1.0f),
  VL_PROPERTY(BOOL, 6, m_bLoop, "Looping", 'L', TRUE),
  VL_PROPERTY(BOOL, 7, m_bSurround, "Surround", 'R', FALSE),
  VL_PROPERTY(BOOL, 8, m_bVolumetric, "Volumetric", 'O', TRUE),
  VL_PROPERTY(STRING, 9, m_strName, "Name", 'N', CTString("")),
  VL_PROPERTY(STRING, 10, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(BOOL, 11, m_bAutoStart, "Auto start", 'A', FALSE),
  VL_PROPERTY(INDEX, 12, m_iPlayType, "", 0, 0),
  VL_PROPERTY(SOUNDOBJECT, 13, m_soSound, "", 0),
  VL_PROPERTY(BOOL, 14, m_bDestroyable, "Destroyable", 'Q', FALSE))
VL_COMPONENTS(CSoundHolder,
  VL_COMPONENT(MODEL, CSoundHolder::MODEL_SOUNDHOLDER, "EFNMModels\\Editor\\SoundHolder.mdl"),
  VL_COMPONENT(TEXTURE, CSoundHolder::TEXTURE_SOUNDHOLDER, "EFNMModels\\Editor\\SoundHolder.tex"))
VL_STATES(CSoundHolder,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLevelStart, 0x00cc0000),
  VL_STEP(AfterLevelStart, 0x00cc0001),
  VL_STEP(Listen, 0x00cc0002),
  VL_STEP(WaitForCommands, 0x00cc0003),
  VL_STEP(Finish, 0x00cc0004))
VL_CLASS_RECORD(CSoundHolder, vl::names::SoundHolder, "Thumbnails\\SoundHolder.tbn")

BOOL CSoundHolder::HasPlayableSound() const { return !m_fnSound.IsEmpty() && CFileSystem::IsNameBelowRoot(m_fnSound); }

// The name is checked again at each play: a loaded game or a property change may have set it since.
void CSoundHolder::PlayOn(CEntity &enPlayer, CSoundObject &so) const {
  if (!HasPlayableSound()) return;
  so.Set3DParameters(m_rFallOff, m_rHotSpot, m_fVolume, 1.0f);
  enPlayer.PlaySoundA(so, m_fnSound, m_iPlayType);
}

// A sound that cannot be loaded plays nothing: the holder then ends in the next tick.
void CSoundHolder::EndOncePlayed() {
  if (m_bLoop) return;
  FLOAT fLength = 0.0f;
  if (HasPlayableSound()) {
    try {
      fLength = _pAssets->ObtainSound_t(m_fnSound)->GetSecondsLength();
    } catch (const CEngineError &) {
    }
  }
  SpawnReminder(this, std::max(fLength, (FLOAT)CTimer::TickQuantum), iPlayedReminder);
}

void vl::PlaySetting(CEntity &enPlayer, CEntity *penSetting, CSoundObject &so) {
  if (const CSoundHolder *psh = vl::OfClass<CSoundHolder>(penSetting)) psh->PlayOn(enPlayer, so);
}

// Precaching is a hint: a sound that cannot be loaded is reported when it is played.
void CSoundHolder::Precache() {
  if (!HasPlayableSound()) return;
  try {
    _pAssets->ObtainSound_t(m_fnSound);
  } catch (const CEngineError &) {
  }
}

SLONG CSoundHolder::GetUsedMemory() {
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CSoundHolder) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length() + m_strDescription.Length() + m_fnSound.Length();
}

void CSoundHolder::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {
  m_rFallOff *= fStretch;
  m_rHotSpot *= fStretch;
}

BOOL CSoundHolder::Main(const CEntityEvent &__eeInput) {
  m_rHotSpot = std::max(m_rHotSpot, 0.0f);
  m_rFallOff = std::max(m_rFallOff, m_rHotSpot);
  m_fVolume = std::clamp(m_fVolume, 0.0f, fMaxVolume);

  m_iPlayType = SOF_3D;
  if (m_bLoop) m_iPlayType |= SOF_LOOP;
  if (m_bSurround) m_iPlayType |= SOF_SURROUND;
  if (m_bVolumetric) m_iPlayType |= SOF_VOLUMETRIC;

  // A level's file names are checked when it is read; a save or a property change may still bring one
  // that leaves the data root. It is named once and dropped, so the holder plays nothing.
  if (!m_fnSound.IsEmpty() && !HasPlayableSound()) {
    WarningMessage("%s: the sound \"%s\" is not a file below the data root; the holder plays none\n",
                   GetClassName(), m_fnSound.c_str());
    m_fnSound = CTFileName("");
  }

  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  SetModel(MODEL_SOUNDHOLDER);
  SetModelMainTexture(TEXTURE_SOUNDHOLDER);
  // The editor model shows the reach.
  const FLOAT fSize = std::max(std::log2(m_rFallOff), 1.0f);
  GetModelObject()->StretchModel(FLOAT3D(fSize, fSize, fSize));

  m_strDescription = m_fnSound.FileName();

  if (_pTimer->CurrentTick() > tmLevelStarting) return vl::GoOn(*this, stListen);
  return vl::WaitFor(*this, tmLevelStartWait, stWaitForLevelStart);
}

BOOL CSoundHolder::WaitForLevelStart(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stAfterLevelStart);
}

BOOL CSoundHolder::AfterLevelStart(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stListen); }

BOOL CSoundHolder::Listen(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitForCommands); }

BOOL CSoundHolder::WaitForCommands(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) {
    if (m_bAutoStart) PlayOn(*this, m_soSound);
    return TRUE;
  }
  if (__eeInput.Is<EStart>()) {
    PlayOn(*this, m_soSound);
    return TRUE;
  }
  if (__eeInput.Is<EStop>()) {
    m_soSound.Stop();
    return TRUE;
  }
  if (__eeInput.Is<EReminder>() && __eeInput.As<EReminder>().iValue == iPlayedReminder) {
    SendEvent(EEnd());
    return TRUE;
  }
  // A holder that is not destroyable plays on, but no longer listens.
  if (__eeInput.Is<ERangeModelDestruction>()) {
    if (m_bDestroyable) m_soSound.Stop();
    return vl::Done(*this);
  }
  return vl::OnEvent<EEnd>(*this, __eeInput, [&] {
    UnsetTimer();
    return vl::GoOn(*this, stFinish);
  });
}

BOOL CSoundHolder::Finish(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this);
}
