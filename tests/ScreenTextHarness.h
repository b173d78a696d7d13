#pragma once
// Holders the player's view draws over the screen (credits, scroll, pictures, text effects): placed by
// level text behind a world settings controller, their files written below the writable data root, drawn
// into the engine's recording draw port as the player's rendering hands it to them.
#include "LogicHarness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <fstream>
#include <string>
#include <vector>

// Lines "line 0" to "line <ct - 1>", each ended by a line feed.
inline std::string NumberedLines(INDEX ct) {
  std::string str;
  for (INDEX i = 0; i < ct; i++) str += "line " + std::to_string(i) + "\n";
  return str;
}

// Typed suites over kinds of holders name each kind's tests by its strKind.
struct KindNames {
  template <class K> static std::string GetName(int) { return K::strKind; }
};

class ScreenTextTest : public LogicTest {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    ResetClocks();
  }
  void TearDown() override {
    ResetClocks();
    LogicTest::TearDown();
  }
  static void ResetClocks() {
    _pNetwork->SetRealTimeFactor(1.0f);
    _pTimer->tm_fLerpFactor = 1.0f;
  }
  // A file of that name (no folder) below the writable data root.
  void WriteText(const char *strName, const std::string &strText) {
    std::ofstream(m_pathWrite / strName, std::ios::binary) << strText;
  }
  void RemoveText(const char *strName) { std::filesystem::remove(m_pathWrite / strName); }
  // The controller behind the world's background viewer, so that holders can show themselves.
  static std::string Controller() {
    return "entity \"Classes\\WorldSettingsController.ecl\"\n  \"Name\" = \"WSC\"\nend\n"
           "entity \"Classes\\BackgroundViewer.ecl\"\n  \"World settings controller\" = @\"WSC\"\nend\n";
  }
  CWorldSettingsController *Wsc() { return static_cast<CWorldSettingsController *>(m_pwo->EntityWithName("WSC")); }
  template <class C> C *Holder(const char *strName = "T") { return dynamic_cast<C *>(m_pwo->EntityWithName(strName)); }

  // The texts drawn from a mark of the draw record on.
  struct Text {
    std::string strCall;
    INDEX iX, iY;
    FLOAT fScaling;
    std::string strText;
    ULONG ulColour;
  };
  static size_t DrawMark() { return _pRecorder->rec_acDraws.size(); }
  static std::vector<Text> TextsFrom(size_t iFrom) {
    std::vector<Text> at;
    const auto &ac = _pRecorder->rec_acDraws;
    for (size_t i = iFrom; i < ac.size(); i++) {
      const std::string strCall = ac[i].strCall.c_str();
      if (strCall.rfind("PutText", 0) != 0) continue;
      at.push_back({strCall, (INDEX)ac[i].afArgs[0], (INDEX)ac[i].afArgs[1], ac[i].afArgs[2], ac[i].strText.c_str(),
                    ac[i].ulColor});
    }
    return at;
  }
  static std::vector<std::string> FontsFrom(size_t iFrom) {
    std::vector<std::string> astr;
    const auto &ac = _pRecorder->rec_acDraws;
    for (size_t i = iFrom; i < ac.size(); i++) {
      if (ac[i].strCall == "SetFont") astr.push_back(ac[i].strText.c_str());
    }
    return astr;
  }
  // How many ECredits or EScroll the controller got.
  size_t Announced(SLONG slCode) { return EventsTo(Wsc(), slCode).size(); }
};
