#pragma once
// The holders a player's view draws over the screen with fades, placed by level text behind a world
// settings controller: one fixture over a kind, as the HUD picture holder and the text effect holder
// share their life and differ in the files they read and in what a draw puts on the port.
#include "ScreenTextHarness.h"
#include <Vorlund/View/HudPicHolder.h>
#include <Vorlund/View/TextFXHolder.h>
#include <string>
#include <vector>

// A file a holder of the kind may show: its name, what it holds (pictures are registered, not written)
// and what a draw of it puts on the port.
struct OverlayFile {
  const char *strName;
  const char *strText;
  std::vector<std::string> astrShown;
};

// The picture holder: its files are pictures the asset registry holds, a draw puts one texture.
struct HudPicKind {
  using Holder = CHudPicHolder;
  static constexpr const char *strKind = "HudPicHolder";
  static constexpr const char *strClassName = vl::names::HudPicHolder;
  static constexpr const char *strClassFile = "Classes\\HudPicHolder.ecl";
  static constexpr ULONG ulClassID = 241;
  static constexpr const char *strFileProperty = "Picture file";
  static constexpr char chFileKey = 'P';
  static constexpr const char *strDefaultName = "Hud pic holder";
  static constexpr const char *strDescription = "Wide";  // the first file's name
  static constexpr const char *strIcon = "Thumbnails\\HudPicHolder.tbn";
  static constexpr SLONG slAnnouncement = EHudPicFX::Code;
  static constexpr const char *strWide = "Pictures\\Wide.tex";
  static constexpr const char *strTall = "Pictures\\Tall.tex";
  static constexpr const char *strMissing = "Pictures\\Gone.tex";
  static constexpr const char *strOutside = "..\\Pictures\\Wide.tex";
  static std::vector<OverlayFile> Files() {
    return {{.strName = strWide, .strText = nullptr, .astrShown = {strWide}},
            {.strName = strTall, .strText = nullptr, .astrShown = {strTall}}};
  }
  static void Picture(const char *strFile, INDEX iWidth, INDEX iHeight, INDEX iFirstMip = 0) {
    CTextureData td;
    td.td_iWidth = iWidth;
    td.td_iHeight = iHeight;
    td.td_iFirstMip = iFirstMip;
    _pAssets->RegisterTexture(CTFileName(strFile), td);
  }
  // The shared picture as the module has it after loading: nothing loaded by a draw, nothing failed.
  // Later draws load only a file the picture does not hold.
  static void Forget() {
    _hpHudPicture.hp_to.SetData(nullptr);
    _hpHudPicture.hp_fnmHeld = CTFileName();
    _hpHudPicture.hp_bLoaded = FALSE;
    _hpHudPicture.hp_bFailed = FALSE;
  }
  static void Prepare() {
    Forget();
    Picture(strWide, 256, 128);
    Picture(strTall, 128, 256);
    _pAssets->MarkMissing(CTFileName(strMissing));
  }
  static BOOL HoldsNothing() { return _hpHudPicture.hp_to.GetData() == nullptr; }
  static CTFileName &File(Holder &en) { return en.m_fnmPicture; }
  static CEntity *Active(CWorldSettingsController &wsc) { return wsc.m_penActiveHudPic.ep_pen; }
  static BOOL Draw(Holder &en, CDrawPort &dp) { return en.DrawHudPic(&dp); }
  static BOOL IsShown(const CRecordedCall &c) { return c.strCall == "PutTexture"; }
};

// The text holder: its files are text files below the writable data root, a draw puts a text a line.
struct TextFXKind {
  using Holder = CTextFXHolder;
  static constexpr const char *strKind = "TextFXHolder";
  static constexpr const char *strClassName = vl::names::TextFXHolder;
  static constexpr const char *strClassFile = "Classes\\TextFXHolder.ecl";
  static constexpr ULONG ulClassID = 7239;
  static constexpr const char *strFileProperty = "Text file";
  static constexpr char chFileKey = 'T';
  static constexpr const char *strDefaultName = "Text FX holder";
  static constexpr const char *strDescription = "Text";
  static constexpr const char *strIcon = "Thumbnails\\TextFXHodler.tbn";
  static constexpr SLONG slAnnouncement = ETextFX::Code;
  static constexpr const char *strMissing = "Missing.txt";
  static constexpr const char *strOutside = "..\\Text.txt";
  static std::vector<OverlayFile> Files() {
    return {{.strName = "Text.txt", .strText = "one\ntwo\n", .astrShown = {"one", "two"}},
            {.strName = "Two.txt", .strText = "two\nzwei\n", .astrShown = {"two", "zwei"}}};
  }
  static void Forget() {}
  static void Prepare() {}
  static BOOL HoldsNothing() { return _astrTextLines.Lines().empty(); }
  static CTFileName &File(Holder &en) { return en.m_fnmText; }
  static CEntity *Active(CWorldSettingsController &wsc) { return wsc.m_penActiveTextFX.ep_pen; }
  static BOOL Draw(Holder &en, CDrawPort &dp) { return en.DrawTextFX(&dp); }
  static BOOL IsShown(const CRecordedCall &c) { return std::string(c.strCall.c_str()).rfind("PutText", 0) == 0; }
};

template <class K> class OverlayHolderTest : public ScreenTextTest {
protected:
  using HolderType = typename K::Holder;

  void SetUp() override {
    ScreenTextTest::SetUp();
    K::Prepare();
  }
  // A world of its own for a case of a table, the shared picture or lines holding nothing.
  void Fresh() {
    FreshWorld();
    K::Forget();
  }
  // The kind's file of that number, there to be read.
  const char *Provide(size_t iFile = 0) {
    const OverlayFile f = K::Files()[iFile];
    if (f.strText != nullptr) WriteText(f.strName, f.strText);
    return f.strName;
  }
  static std::string HolderLines(const char *strFile, const std::string &strMore = "", const char *strName = "T") {
    return Named(K::strClassFile, std::string("  \"") + K::strFileProperty + "\" = \"" + strFile + "\"\n" + strMore,
                 strName);
  }
  // The level with the controller and a holder of the kind's first file, started.
  HolderType *Placed(const std::string &strMore = "") {
    Play(Controller() + HolderLines(Provide(), strMore));
    return Holder<HolderType>();
  }
  CEntity *Active() { return K::Active(*Wsc()); }
  static void At(FLOAT tm) { _pTimer->tm_iTick = (INDEX)(tm / CTimer::TickQuantum + 0.5); }
  static void ShownFromTo(HolderType *pen, FLOAT tmStarted, FLOAT tmStopped) {
    pen->m_tmStarted = tmStarted;
    pen->m_tmStopped = tmStopped;
  }
  // One draw on a locked port of that size, as the player's view makes it: where the draw record stood
  // before it, and what the draw returned.
  static size_t DrawOnce(HolderType *pen, PIX pixWidth, PIX pixHeight, BOOL *pbResult) {
    CDrawPort dp(pixWidth, pixHeight);
    dp.Lock();
    const size_t iFrom = DrawMark();
    const BOOL bResult = K::Draw(*pen, dp);
    if (pbResult != nullptr) *pbResult = bResult;
    EXPECT_EQ(dp.dp_ctLocks, 1) << "the port is left locked as it came";
    return iFrom;
  }
  // What one draw on a port of that size put (the pictures' files, the lines' texts), and what it returned.
  static std::vector<std::string> Shown(HolderType *pen, PIX pixWidth = 640, PIX pixHeight = 480,
                                        BOOL *pbResult = nullptr, std::vector<ULONG> *pacolColours = nullptr) {
    const size_t iFrom = DrawOnce(pen, pixWidth, pixHeight, pbResult);
    std::vector<std::string> astr;
    const auto &ac = _pRecorder->rec_acDraws;
    for (size_t i = iFrom; i < ac.size(); i++) {
      if (!K::IsShown(ac[i])) continue;
      astr.push_back(ac[i].strText.c_str());
      if (pacolColours != nullptr) pacolColours->push_back(ac[i].ulColor);
    }
    return astr;
  }
  // The first draw loads the file and draws nothing.
  static void Loaded(HolderType *pen) {
    BOOL bResult = FALSE;
    EXPECT_TRUE(Shown(pen, 640, 480, &bResult).empty());
    EXPECT_TRUE(bResult);
  }
  // The holder started long ago and never stopped, and its file loaded.
  HolderType *Showing(const std::string &strMore = "") {
    HolderType *pen = Placed(strMore);
    Loaded(pen);
    At(100.0f);
    ShownFromTo(pen, 10.0f, 1000000.0f);
    return pen;
  }
};
