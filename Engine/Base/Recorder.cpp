/*
 * Holds the recorder that _pRecorder points to from the start, and empties, feeds and joins its
 * lists.
 */
#include <Engine/Base/Recorder.h>

static CRecorder _recorder;
CRecorder *_pRecorder = &_recorder;

SQUAD CRecorder::NextTextureCountsLife() {
  static SQUAD _iLife = 0;
  // One counter serves all recorders and starts at 1, so 0 is never handed out as a life.
  return ++_iLife;
}

// The order counter, watched states, switches and sinks are left alone, so numbering runs on after
// a clear.
void CRecorder::Clear() {
  rec_astrConsole.clear();
  rec_astrWarnings.clear();
  rec_awWarnings.clear();
  rec_aeEvents.clear();
  rec_aeCreated.clear();
  rec_aeDestroyed.clear();
  rec_ahHooks.clear();
  rec_apPrecaches.clear();
  rec_asSounds.clear();
  rec_acParticles.clear();
  rec_acDraws.clear();
  rec_acFeedback.clear();
  rec_adDamage.clear();
  rec_alLaunches.clear();
  rec_atTeleports.clear();
  rec_ajJumps.clear();
  rec_aiImpulses.clear();
  rec_apParents.clear();
  rec_alListens.clear();
  rec_asStates.clear();
  rec_ctEvents = 0;
  rec_ctParticlePrimitives = 0;
  // The textures stay, at 0, so a pass that draws them again allocates nothing.
  for (auto &[strTexture, ct] : rec_mapParticlePrimitivesByTexture) ct = 0;
  rec_ctDraws = 0;
  rec_ctDrawQuads = 0;
  rec_ctDrawTexts = 0;
}

void CRecorder::RecordEvent(const CRecordedEvent &re) {
  rec_ctEvents++;
  // The sink runs before the append: it finds the event counted but not yet in rec_aeEvents.
  if (rec_pEventSink) rec_pEventSink(re);
  if (rec_bEvents) rec_aeEvents.push_back(re);
}

CTString CRecorder::ConsoleText() const {
  CTString str;
  for (const CTString &s : rec_astrConsole) str += s;
  return str;
}
