#pragma once
// What the host's player sees: its HUD's news and its screen.
#include "ClassProperty.h"
#include "Printers.h"
#include <Vorlund/Common/ClassNames.h>

// What the HUD would show of the slot-0 player, printed when it changes: the weapon in hand (the weapon
// its weapons entity holds, which is what the weapons give the console variable wpn_iCurrent), the last
// pick-up (the picked-up time, text and amount the player keeps for its HUD), and what the crosshair
// shows: the entity aimed at and a text that comes under it (the weapons' target, text and the time the
// text shows until). All is read from the world, and what it was when the run started is taken as seen,
// so a loaded run goes on as the unbroken one.
class HudPrinter : public Printer {
public:
  explicit HudPrinter(const EntityNames &en) : hp_en(en) {}
  // Takes what the HUD shows now as seen, without a line.
  void Prime() override;
  void Tick() override;

private:
  struct Seen {
    INDEX s_iWeapon = -1;  // -1: no weapons entity
    bool s_bPicked = false;  // the player keeps the pick-up for its HUD
    FLOAT s_tmPicked = 0;
    FLOAT s_fAmount = 0;
    CTString s_strPicked;
    ULONG s_ulTarget = 0;  // 0: nothing aimed at
    bool s_bTextShown = false;
    CTString s_strText;
  };
  const EntityNames &hp_en;
  Seen hp_s;
  FloatProperty hp_cpPicked{vl::names::Player, "m_tmLastPicked"};
  StringProperty hp_cpPickedName{vl::names::Player, "m_strPickedName"};
  FloatProperty hp_cpPickedAmount{vl::names::Player, "m_fPickedAmount"};
  PointerProperty hp_cpWeapons{vl::names::Player, "m_penPlayerWeapons"};
  // Each weapons class that runs the weapons' code keeps what they show in its own table (the second
  // weapons class renumbers the first's); a class that only derives the weapons shows nothing.
  EnumProperty hp_cpWeapon{vl::names::PlayerWeapons, "m_iCurrentWeapon", PropertyScope::OWN};
  PointerProperty hp_cpTarget{vl::names::PlayerWeapons, "m_penTargetedEntity", PropertyScope::OWN};
  StringProperty hp_cpTargetText{vl::names::PlayerWeapons, "m_strTargetText", PropertyScope::OWN};
  FloatProperty hp_cpTargetTextUntil{vl::names::PlayerWeapons, "m_tmTargetTextUntil", PropertyScope::OWN};

  Seen Look(const CPlayerEntity *ppl, const Seen &sBefore) const;
  static void PrintHeld(const CPlayerEntity *ppl, INDEX iWeapon);
};

// The slot-0 player's screen, rendered after every tick as the game executable renders it (the frame at
// the tick itself, with the weapon, tints and HUD), and what it shows: the texts that render drew, in
// order and as given, printed when they differ from the ones printed last, and the entity the world was
// rendered from (the player's eyes, a view entity behind it, a camera), printed when it changes. What is
// read of the draw list is let go at once, so a long run keeps no frames.
class ScreenPrinter : public Printer {
public:
  // With a frame writer the screen is drawn on its raster, and written as the frames it takes.
  ScreenPrinter(const EntityNames &en, PIX pixWidth, PIX pixHeight, FrameWriter *pfw);
  // Takes what the screen shows when the run starts as seen, without a line; the frame is not counted.
  void Prime() override;
  void Tick() override;
  SQUAD Frames() const { return sp_ctFrames; }

private:
  const EntityNames &sp_en;
  CDrawPort sp_dp;
  // The size the port was made with (--screen): a screen may leave the raster another (the alternate
  // player's draws its view at the off-screen buffers' size), and each frame starts on this one again.
  PIX sp_pixRasterWidth, sp_pixRasterHeight;
  FrameWriter *sp_pfw;
  SQUAD sp_ctFrames = 0;
  std::vector<std::string> sp_astrPrinted;  // the texts printed last, or seen when the run started
  std::vector<const char *> sp_astrFields;  // of the texts rendered last, the HUD value each is, or nullptr
  // The entity the last render was seen from, or -1 before one was: a screen that renders no world (the
  // player not yet started) changes nothing, so the first seen is taken as seen, without a line. A player
  // that comes into the slot anew (joined again) starts seen as well.
  SLONG sp_slViewer = -1;
  ULONG sp_ulViewingPlayer = 0;
  SLONG sp_slRendered = -1;  // of the render just done, -1 when it rendered no world

  std::vector<std::string> Render(CPlayerEntity *ppl);
};
