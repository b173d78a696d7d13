#pragma once
// A level's sky for the lightning and the storm: the world settings controller behind the background
// viewer, markers for the bolts to end at, the thunder sounds with lengths of their own, and the entity's
// random generator set so that its next IRnd gives a chosen value.
#include "Harness.h"
#include "WorldSettingsHarness.h"
#include <Vorlund/Effects/Lightning.h>
#include <cmath>

namespace storm_test {

constexpr char THUNDER1[] = "Sounds\\Environment\\Thunders\\Thunder1.wav";
constexpr char THUNDER2[] = "Sounds\\Environment\\Thunders\\Thunder2.wav";
constexpr char THUNDER3[] = "Sounds\\Environment\\Thunders\\Thunder3.wav";
constexpr FLOAT THUNDER1_LENGTH = 4.0f;
constexpr FLOAT THUNDER2_LENGTH = 2.0f;
constexpr FLOAT THUNDER3_LENGTH = 3.0f;

// The seed whose next step of the entity's generator gives ulDrawn from IRnd, after ctBefore draws of
// either kind (each one step).
inline ULONG SeedDrawing(ULONG ulDrawn, INDEX ctBefore = 0) {
  constexpr ULONG A = 1664525u, C = 1013904223u;
  // The inverse of A modulo 2^32, by Newton's steps.
  ULONG ulInverse = A;
  for (INDEX i = 0; i < 5; i++) ulInverse *= 2u - A * ulInverse;
  ULONG ulSeed = (ulDrawn << 16) | 0x8000u;
  for (INDEX i = 0; i <= ctBefore; i++) ulSeed = (ulSeed - C) * ulInverse;
  return ulSeed;
}

class StormTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    _pAssets->RegisterSound(THUNDER1, THUNDER1_LENGTH);
    _pAssets->RegisterSound(THUNDER2, THUNDER2_LENGTH);
    _pAssets->RegisterSound(THUNDER3, THUNDER3_LENGTH);
  }
  // The world settings controller, through the world's background viewer.
  CWorldSettingsController *Controller() {
    return StartWorldSettings(*m_pwo);
  }
  CEntity *Marker(const FLOAT3D &v) {
    CEntity *pen = Create("Classes\\Marker.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0)));
    pen->Initialize();
    return pen;
  }
  // A lightning as the level gives it, past its set-up's wait.
  template <class Setup> CLightning *Lightning(const FLOAT3D &v, Setup &&setup) {
    CLightning *pli = CreateStarted<CLightning>("Classes\\Lightning.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0)), setup);
    RunSeconds(0.2f);
    return pli;
  }
  void RunSeconds(FLOAT tm) { m_pwo->RunTicks((INDEX)std::lround(tm / CTimer::TickQuantum)); }
  // The event sent between ticks is handled before the next one runs: the tick it is handled at.
  INDEX Send(CEntity *pen, const CEntityEvent &ee) {
    const INDEX iHandled = _pTimer->tm_iTick;
    pen->SendEvent(ee);
    m_pwo->RunTicks(1);
    return iHandled;
  }
  static FLOAT Now() { return (FLOAT)_pTimer->CurrentTick(); }
  static FLOAT TimeOf(INDEX iTick) { return (FLOAT)(iTick * CTimer::TickQuantum); }
  // The sounds started from a mark on, of one owner.
  static std::vector<CRecordedSound> SoundsOf(const CEntity *pen, size_t iFrom) {
    std::vector<CRecordedSound> as;
    for (size_t i = iFrom; i < _pRecorder->rec_asSounds.size(); i++) {
      const CRecordedSound &s = _pRecorder->rec_asSounds[i];
      if (s.slOwner == (SLONG)pen->en_ulID && !s.bStop && !s.bPause && !s.bResume) as.push_back(s);
    }
    return as;
  }
  static size_t SoundMark() { return _pRecorder->rec_asSounds.size(); }
};

}  // namespace storm_test
