#pragma once
// The frames of a run (--frames DIR, --every N): the host's player's screen, drawn with OpenGL off
// screen, written to the folder as "tick-NNNNNN.png" at every tick that is a multiple of N.
#include <Engine/Engine.h>
#include <future>
#include <memory>
#include <string>
#include <vector>

class CGLRaster;

class FrameWriter {
public:
  // The folder is checked and the raster made before the first tick: a folder that cannot be written,
  // or no GL context to draw with, stops the run there.
  static std::unique_ptr<FrameWriter> Open_t(const std::string &strFolder, PIX pixWidth, PIX pixHeight, INDEX ctEvery);
  ~FrameWriter();
  FrameWriter(const FrameWriter &) = delete;
  FrameWriter &operator=(const FrameWriter &) = delete;

  // What the screen is drawn on.
  CGLRaster &Raster() { return *fw_pra; }
  // Takes what the raster holds as the frame of the tick, when the tick is one that takes a frame, and
  // writes it on a worker while the run goes on; the frame before is finished first. What the run
  // prints meanwhile is held until the frame is written (Text.h).
  void Write_t(INDEX iTick);
  // Waits for the frame being written: its failure is thrown, as it was when the frame was taken, and
  // what was held is dropped; otherwise what was held is printed. Before anything of the run that
  // reaches outside it (a shell command, a save, the summary), at the run's end, and when the run fails
  // with another error (a frame that failed before it is the run's error).
  void Finish_t();

private:
  FrameWriter(std::string strFolder, std::unique_ptr<CGLRaster> pra, INDEX ctEvery);
  struct Written {
    std::vector<UBYTE> w_aubPixels;  // back for the next frame
    BOOL w_bWritten = FALSE;
    CTString w_strError;
  };
  std::string fw_strFolder;
  std::unique_ptr<CGLRaster> fw_pra;
  INDEX fw_ctEvery;
  std::vector<UBYTE> fw_aubPixels, fw_aubSpare;
  std::future<Written> fw_fuWriting;
};

// Frames of a run with no player in slot 0 before its first tick and none the script joins would be
// none at all: the run stops there instead.
void CheckFramesHaveAPlayer_t(bool bPlayerIn, bool bScriptJoins);
