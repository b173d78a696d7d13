/*
 * Appends one record for each listener to the recorder's list, stamped with the current tick. A
 * listener without an entity is written as -1, and its integer filter is widened to FLOAT.
 */
#include <Engine/Base/Recorder.h>
#include <Engine/Entities/Entity.h>
#include <Engine/Sound/SoundLibrary.h>
#include <Engine/World/Timer.h>

static CSoundLibrary _sound;
CSoundLibrary *_pSound = &_sound;

void CSoundLibrary::Listen(CSoundListener &sl) {
  _pRecorder->rec_alListens.push_back(CRecordedListen{
      .iTick = _pTimer->tm_iTick,
      .vPosition = sl.sli_vPosition,
      .mRotation = sl.sli_mRotation,
      .vSpeed = sl.sli_vSpeed,
      .fVolume = sl.sli_fVolume,
      .fFilter = (FLOAT)sl.sli_iFilter,
      .slEntity = sl.sli_penEntity != nullptr ? (SLONG)sl.sli_penEntity->en_ulID : -1,
      .iEnvironmentType = sl.sli_iEnvironment,
      .fEnvironmentSize = sl.sli_fEnvironmentSize,
  });
}
