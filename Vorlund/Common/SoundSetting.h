#pragma once
// A sound setting: a sound file with its ranges, volume and way of playing, which other entities play
// on their own sound objects. The sound holder is the record of one and defines this; movers and
// destructions point at a holder and play it through here, so that they need nothing of the level logic.
#include <Vorlund/Common/Global.h>

namespace vl {

// Plays the setting penSetting holds on enPlayer's sound object so; pointing at no holder, or at an
// entity that is none, plays nothing.
void PlaySetting(CEntity &enPlayer, CEntity *penSetting, CSoundObject &so);

}  // namespace vl
