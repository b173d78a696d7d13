#pragma once
// The holders whose text the player's view draws over the game (credits, scroll), placed by level text
// behind a world settings controller with the end target A: one fixture over a kind, as the two share
// their life and differ in the files they read and in how they draw them.
#include "ScreenTextHarness.h"
#include <Vorlund/Logic/CreditsHolder.h>
#include <Vorlund/Logic/ScrollHolder.h>
#include <string>

// One block of a credits file; the lines of the entry are its title followed by 2 and 3.
struct EntryText {
  std::string strTitle;
  std::string strTime = "0";
  std::string strAlignment = "LEFT";
  std::string strPosition = "10,20";
  std::string strSize = "1";
  std::string strKeyword = "ENTRY";
  BOOL bFirstLine = TRUE;
};
inline std::string Entry(const EntryText &e) {
  return (e.bFirstLine ? std::string("\n") : std::string()) + e.strKeyword + "\n" + e.strPosition + "\n" + e.strSize +
         "\n" + e.strAlignment + "\n" + e.strTitle + "\n" + e.strTitle + "2\n" + e.strTitle + "3\n" + e.strTime + "\n";
}
inline std::string Entry(const char *strTitle, const char *strTime = "0") {
  return Entry({.strTitle = strTitle, .strTime = strTime});
}

// The credits holder: a credits file of timed groups; its run ends only when it is stopped.
struct CreditsKind {
  using Holder = CCreditsHolder;
  static constexpr const char *strKind = "CreditsHolder";
  static constexpr const char *strClassName = vl::names::CreditsHolder;
  static constexpr const char *strClassFile = "Classes\\CreditsHolder.ecl";
  static constexpr ULONG ulClassID = 240;
  static constexpr const char *strEndTrigger = "EndCredits trigger";
  static constexpr const char *strFile = "Credits.txt";
  static constexpr const char *strOutside = "..\\Credits.txt";
  static constexpr const char *strDescription = "Credits";
  static constexpr SLONG slAnnouncement = ECredits::Code;
  // A refused file is named by the holder itself, once.
  static constexpr const char *strRefusal = "Error loading credits file";
  static constexpr size_t ctRefusals = 1;
  static std::string Usual() { return "CREDITS\n" + Entry("A", "5"); }
  static CEntity *Active(CWorldSettingsController &wsc) { return wsc.m_penActiveCredits.ep_pen; }
  static FLOAT Draw(Holder *pen, CDrawPort *pdp) { return DrawCredits(pen, pdp); }
  static BOOL HoldsText(const Holder &en) { return !en.m_aceEntries.empty(); }
};

// The scroll holder: a text of lines that goes up the screen and ends its run once it has gone by.
struct ScrollKind {
  using Holder = CScrollHolder;
  static constexpr const char *strKind = "ScrollHolder";
  static constexpr const char *strClassName = vl::names::ScrollHolder;
  static constexpr const char *strClassFile = "Classes\\ScrollHolder.ecl";
  static constexpr ULONG ulClassID = 238;
  static constexpr const char *strEndTrigger = "EndScroll trigger";
  static constexpr const char *strFile = "Scroll.txt";
  static constexpr const char *strOutside = "..\\Scroll.txt";
  static constexpr const char *strDescription = "Scroll";
  static constexpr SLONG slAnnouncement = EScroll::Code;
  // No message of its own: the stream's error says it.
  static constexpr const char *strRefusal = "Error loading";
  static constexpr size_t ctRefusals = 0;
  static std::string Usual() { return NumberedLines(40); }
  static CEntity *Active(CWorldSettingsController &wsc) { return wsc.m_penActiveScroll.ep_pen; }
  static FLOAT Draw(Holder *pen, CDrawPort *pdp) { return DrawScrollText(pen, pdp); }
  static BOOL HoldsText(const Holder &en) { return !en.m_astrLines.empty(); }
};

template <class K> class ScreenTextHolderTest : public ScreenTextTest {
protected:
  using HolderType = typename K::Holder;

  static std::string HolderLines(const char *strFile, const char *strName = "T") {
    return Named(K::strClassFile,
                 std::string("  \"Scroll Text\" = \"") + strFile + "\"\n  \"" + K::strEndTrigger + "\" = @\"A\"\n",
                 strName);
  }
  // The level with the controller, the end target A and a holder of the kind's file, past its start.
  HolderType *Placed(const std::string &strText = K::Usual()) {
    WriteText(K::strFile, strText);
    Play(Controller() + Listener("A") + HolderLines(K::strFile));
    return Holder<HolderType>();
  }
  CEntity *Active() { return K::Active(*Wsc()); }
  // The holder's clock stopped at t, the frame on its tick.
  static void ClockAt(HolderType *pen, FLOAT t) {
    pen->m_fMyTimer = t;
    pen->m_fMyTimerLast = t;
  }
};
