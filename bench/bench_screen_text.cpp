// One frame of the credits and of the scroll drawn into a 1920 x 1080 recording port: a credits holder of
// 200 entries at its last group (the group walk passes every entry before it) and a scroll holder of 500
// lines in the middle of its text. The port's record is emptied each frame, as part of it.
#include "BenchLevel.h"
#include <Engine/Engine.h>
#include <Vorlund/Logic/CreditsHolder.h>
#include <Vorlund/Logic/ScrollHolder.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr INDEX ctEntries = 200;
constexpr INDEX ctLinesInGroup = 4;
constexpr INDEX ctScrollLines = 500;

struct TextWorld {
  std::filesystem::path pathRoot;
  std::unique_ptr<CWorld> pwo;
  ~TextWorld() {
    pwo.reset();
    std::error_code ec;
    std::filesystem::remove_all(pathRoot, ec);
  }
};

// A world of its own below a data root of its own, where the texts are written.
std::unique_ptr<TextWorld> MakeTextWorld(const char *strFile, const std::string &strText) {
  vl_bench::SetUpEngine();
  auto ptw = std::make_unique<TextWorld>();
  ptw->pathRoot = std::filesystem::temp_directory_path() / ("vorlund-bench-text-" + std::to_string(::getpid()));
  std::filesystem::create_directories(ptw->pathRoot);
  std::ofstream(ptw->pathRoot / strFile, std::ios::binary) << strText;
  _pFileSystem->SetDataRoot(ptw->pathRoot.c_str());
  _pFileSystem->AddDataRoot(VL_DATA_DIR);
  ptw->pwo = std::make_unique<CWorld>();
  ptw->pwo->MakeCurrent();
  return ptw;
}

// A frame that draws no text measures nothing: the benchmark says so instead.
BOOL DrewTexts() {
  for (const CRecordedCall &rc : _pRecorder->rec_acDraws) {
    if (rc.strCall == "PutTextC") return TRUE;
  }
  return FALSE;
}

template <class C> C *Started(CWorld &wo, const char *strClass, const char *strFile) {
  auto *pen = static_cast<C *>(wo.CreateEntity_t(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), CTFileName(strClass)));
  pen->m_fnmMessage = CTFileName(strFile);
  pen->Initialize();
  wo.RunTicks(3);
  return pen;
}

void BM_CreditsFrame(benchmark::State &state) {
  std::string strText = "CREDITS\n";
  for (INDEX i = 0; i < ctEntries; i++) {
    const BOOL bLast = (i + 1) % ctLinesInGroup == 0;
    strText += "\nENTRY\n320," + std::to_string(40 + 60 * (i % ctLinesInGroup)) + "\n1\nCENTER\nTitle " + std::to_string(i) +
               "\nAva\nand the others\n" + (bLast ? "5" : "0") + "\n";
  }
  std::unique_ptr<TextWorld> ptw = MakeTextWorld("Credits.txt", strText);
  auto *pen = Started<CCreditsHolder>(*ptw->pwo, "Classes\\CreditsHolder.ecl", "Credits.txt");
  CDrawPort dp(1920, 1080);
  DrawCredits(pen, &dp);  // the first draw loads
  pen->m_fMyTimer = pen->m_fMyTimerLast = 5.0f * (ctEntries / ctLinesInGroup) - 2.5f;
  _pRecorder->rec_acDraws.clear();
  DrawCredits(pen, &dp);
  if (!DrewTexts()) state.SkipWithError("the frame draws no text");
  for (auto _ : state) {
    benchmark::DoNotOptimize(DrawCredits(pen, &dp));
    _pRecorder->rec_acDraws.clear();
  }
}
BENCHMARK(BM_CreditsFrame);

void BM_ScrollFrame(benchmark::State &state) {
  std::string strText;
  for (INDEX i = 0; i < ctScrollLines; i++) strText += "Line " + std::to_string(i) + " of the long scroll\n";
  std::unique_ptr<TextWorld> ptw = MakeTextWorld("Scroll.txt", strText);
  auto *pen = Started<CScrollHolder>(*ptw->pwo, "Classes\\ScrollHolder.ecl", "Scroll.txt");
  CDrawPort dp(1920, 1080);
  DrawScrollText(pen, &dp);  // the first draw loads
  pen->m_fMyTimer = pen->m_fMyTimerLast = ctScrollLines / 2 + 0.5f;
  _pRecorder->rec_acDraws.clear();
  DrawScrollText(pen, &dp);
  if (!DrewTexts()) state.SkipWithError("the frame draws no text");
  for (auto _ : state) {
    benchmark::DoNotOptimize(DrawScrollText(pen, &dp));
    _pRecorder->rec_acDraws.clear();
  }
}
BENCHMARK(BM_ScrollFrame);

}  // namespace
