#pragma once
// What a command line asks of vorlund run.
#include "Session.h"
#include <Engine/Engine.h>
#include <optional>
#include <string>
#include <vector>

// The largest side --screen takes: what the GL raster of --frames draws at a bearable pace (16384 a side
// takes the software rasteriser most of a minute a frame and gigabytes), so a larger one is refused
// before the first tick rather than found out during it.
constexpr PIX MAX_SCREEN_SIDE = 8192;

struct RunOptions {
  std::string ro_strLevel;
  INDEX ro_ctTicks = 100;
  std::optional<ULONG> ro_oulSeed;
  std::string ro_strSave;
  std::string ro_strLoad;
  bool ro_bEvents = false;
  bool ro_bJson = false;  // each line as a JSON object
  // The data roots in search order; the first is written to. --data given again adds a root.
  std::vector<std::string> ro_astrData;
  std::optional<std::string> ro_ostrPlayer;  // joins slot 0 before the first tick
  std::string ro_strInput;                   // an input script below the data root
  bool ro_bDemo = false;                     // the run plays back a demo
  // The calendar's first second, or the computer's clock; by default the engine's fixed start.
  std::optional<SQUAD> ro_osqCalendar;
  bool ro_bRealCalendar = false;
  SessionChoices ro_asc;                     // what the options change in the session
  bool ro_bStrict = false;                   // a warning makes the run fail once it has finished
  PIX ro_pixScreenWidth = 640;               // the recording port the slot-0 player's screen is drawn on
  PIX ro_pixScreenHeight = 480;
  std::string ro_strFrames;                  // a folder (a host path) the screen is written to as PNG files
  INDEX ro_ctEvery = 1;                      // a frame at every tick that is a multiple of this
};

// The options of the command line; a bad one throws UsageError.
RunOptions ParseRunOptions(const std::vector<std::string> &astrGiven);
