#pragma once
// What a run prints of the world besides its console: printers, each of one concern, and the one list
// the run walks at its start, after each tick and after a level change.
#include "Text.h"
#include <Engine/Engine.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class FrameWriter;
class RecorderPrinter;
class ScreenPrinter;

// A number as printf's %g writes it, as the lines have always given amounts and speeds.
std::string Number(double d);

// The player in slot 0, the host's, or nullptr.
CPlayerEntity *HostPlayer();
// The host's player in its lines: `player 0 "NAME"`.
CHostLine &PlayerSlot(CHostLine &hl, const std::string &strName);
CHostLine &PlayerSlot(CHostLine &hl, const CPlayerEntity *ppl);
// A player of any slot in its lines: `player S "NAME"`.
CHostLine &PlayerSlot(CHostLine &hl, INDEX iSlot, const CPlayerEntity *ppl);
// A level's title and what it holds, as the lines of a level loaded or changed to end:
// ` ("TITLE"): N entities alive`.
CHostLine &TitleAndCount(CHostLine &hl, CWorld &wo);

// An entity of the world by its ID, or one the tick destroyed, as the lines name it.
class EntityNames {
public:
  explicit EntityNames(CWorld &wo) : en_wo(wo) {}
  // The entities destroyed since the recorder last let go of them, which the world no longer holds.
  void Gone(const std::vector<CRecordedEntity> &aeDestroyed);
  void ForgetGone();
  EntityRef Of(SLONG slID) const;

private:
  CWorld &en_wo;
  std::unordered_map<SLONG, std::pair<std::string, std::string>> en_mapGone;  // class and name
  size_t en_iGone = 0;  // the recorder's destroyed entities taken
};

// One concern of what a run prints. Each moment is told to every printer of the run's list in the
// list's order, which is the order of their lines.
class Printer {
public:
  virtual ~Printer() = default;
  // The world is loaded, a level or a save, and its line printed; the host's player is not in yet.
  virtual void Start() {}
  // The first tick comes next, with the host's player in if it joined at the start: what it sees now
  // is taken as seen.
  virtual void Prime() {}
  // A tick has run.
  virtual void Tick() {}
  // The level change the tick asked for has put the world in the level of that name.
  virtual void LevelChanged(const CTString &strLevel) {}
  // The tick is over: the recorder lets go of what it holds, and a printer of how far it had read it.
  virtual void Forget() {}
};

// The printers of a run, in the order of their lines within a tick: what the recorder saw, the set
// pieces, the players' auto actions, the shell variables set for the game, the HUD, the screen, the
// enemies, the routes, the level change, the game's speed, the effects, the elementals, the
// cannons, the big heads, the player add-ons, the larva fight's pieces, the summoner.
class PrinterList {
public:
  // With frames, the screen is also drawn on their raster and written.
  PrinterList(CWorld &wo, bool bEvents, PIX pixScreenWidth, PIX pixScreenHeight, FrameWriter *pfw);
  ~PrinterList();
  PrinterList(const PrinterList &) = delete;
  PrinterList &operator=(const PrinterList &) = delete;

  // The first printer: a join or a leave of the host's player prints what it saw before the line of its own.
  RecorderPrinter &Recorder() { return *pl_prp; }
  // The entities as the lines name them.
  const EntityNames &Names() const;
  // The host player's screen rendered, once a tick, for the summary.
  SQUAD Frames() const;

  void Start() { Tell(&Printer::Start); }
  void Prime() { Tell(&Printer::Prime); }
  void Tick() { Tell(&Printer::Tick); }
  void LevelChanged(const CTString &strLevel) {
    for (const std::unique_ptr<Printer> &pp : pl_apPrinters) pp->LevelChanged(strLevel);
  }
  void Forget() { Tell(&Printer::Forget); }

private:
  std::vector<std::unique_ptr<Printer>> pl_apPrinters;
  RecorderPrinter *pl_prp;
  const ScreenPrinter *pl_pscp;
  void Tell(void (Printer::*pMoment)()) {
    for (const std::unique_ptr<Printer> &pp : pl_apPrinters) ((*pp).*pMoment)();
  }
};
