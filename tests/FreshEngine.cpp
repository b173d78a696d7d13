// Every test starts from the engine's process-wide state as a new process has it, whatever the test
// before it in the same process set: CTest runs each test in a process of its own, and the whole
// program run as one process must pass the same. The engine's objects are put back as newly made, so
// that a field added to one later is reset as well.
#include <Engine/Engine.h>
#include <Engine/Assets/Registry.h>
#include <Engine/Render/GfxLibrary.h>
#include <Engine/Render/ModelRender.h>
#include <Engine/Render/RenderView.h>
#include <Engine/Render/Stereo.h>
#include <gtest/gtest.h>

namespace {

void ResetEngineGlobals() {
  // The timer's lerp factors, clocks and calendar, the time-stamp counter and the module's random stream.
  *_pTimer = CTimer();
  ClearTimeStampCounter();
  SRand15(1);
  // Every list, count, switch and sink of the recorder.
  *_pRecorder = CRecorder();
  // The session settings, the player slots, their actions and latencies, the pause, the demo, the end
  // of the game and the level changes asked for.
  *_pNetwork = CNetworkLibrary();
  // The shell's symbols (the engine's own declared again at their defaults).
  _pShell->Clear();
  // The display: graphics and model settings, stereo, the viewer's light.
  *_pGfx = CGfxLibrary();
  _mrpModelRenderPrefs = CModelRenderPrefs();
  Stereo_Enable(FALSE);
  _vViewerLightDirection = _vWorldLightDirection;
  _colViewerLight = _colWorldLight;
  _colViewerAmbient = _colWorldAmbient;
  // The assets and the data roots they were found below.
  _pAssets->Clear();
  *_pFileSystem = CFileSystem();
}

class FreshEngine : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo &) override { ResetEngineGlobals(); }
};

// Listening from the start: the listener runs before each test's fixture is made.
const bool bFreshEngine = (::testing::UnitTest::GetInstance()->listeners().Append(new FreshEngine), true);

}  // namespace
