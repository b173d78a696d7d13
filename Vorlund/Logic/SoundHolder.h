#pragma once
// A placed 3D sound: a sound file with its fall-off and hot-spot ranges, its volume and how it plays.
// It plays at its own place when started and stops when stopped. It is also the record of a sound
// setting (Common/SoundSetting.h): moving brushes, model destruction and debris point at a holder and
// play its sound with its settings on their own sound objects.
#include <Vorlund/Common/SoundSetting.h>

class VL_API CSoundHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CSoundHolder, CRationalEntity, 204)
  static constexpr SLONG MODEL_SOUNDHOLDER = (204 << 8) + 1;
  static constexpr SLONG TEXTURE_SOUNDHOLDER = (204 << 8) + 2;

  // Other entities read the setting, so it stays public. The ranges and the volume are clamped and the
  // flags built when Main has run; before that the flags are 0.
  CTFileName m_fnSound;
  FLOAT m_rFallOff;
  FLOAT m_rHotSpot;
  FLOAT m_fVolume;
  BOOL m_bLoop;
  BOOL m_bSurround;
  BOOL m_bVolumetric;
  CTString m_strName;
  CTString m_strDescription;
  BOOL m_bAutoStart;
  INDEX m_iPlayType;
  CSoundObject m_soSound;
  BOOL m_bDestroyable;

  // Plays the setting on another entity's sound object (or on the holder's own). A sound that is not a
  // file below the data root plays nothing.
  void PlayOn(CEntity &enPlayer, CSoundObject &so) const;
  // TRUE when 'Sound' names a file below the data root, the only kind the holder plays.
  BOOL HasPlayableSound() const;
  // A holder started for one play (the copies debris releases) ends once its sound has played; a
  // looping one plays on. A reminder to itself does it, so it needs nobody to stay.
  void EndOncePlayed();

  void Precache() override;
  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override { return m_strDescription; }
  BOOL IsTargetable() const override { return TRUE; }
  void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) override;

  VL_MAIN();
  VL_STATE(WaitForLevelStart, 0);  // events of the level's first half second are lost
  VL_STATE(AfterLevelStart, 1);
  VL_STATE(Listen, 2);
  VL_STATE(WaitForCommands, 3);    // plays, stops, ends or is destroyed with what it hangs on
  VL_STATE(Finish, 4);
};
