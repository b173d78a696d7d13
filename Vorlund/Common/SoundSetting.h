#pragma once
// A sound setting: a sound file with its ranges, volume and way of playing, which other entities play
// on their own sound objects. The sound holder is one; movers and destructions point at a holder and
// play it through here, so that they need nothing of the level logic.
#include <Vorlund/Common/Global.h>

namespace vl {

class VL_API SoundSetting {
public:
  // Plays the setting on enPlayer's sound object so.
  virtual void PlayOn(CEntity &enPlayer, CSoundObject &so) const = 0;

protected:
  ~SoundSetting() = default;
};

// What pointing at no setting, or at an entity that is none, plays: nothing.
inline void PlaySetting(CEntity &enPlayer, CEntity *penSetting, CSoundObject &so) {
  if (const auto *pss = dynamic_cast<const SoundSetting *>(penSetting)) pss->PlayOn(enPlayer, so);
}

}  // namespace vl
