#pragma once
// The frames of a run (--frames DIR, --every N): the host's player's screen, drawn with OpenGL off
// screen, written to the folder as "tick-NNNNNN.png" at every tick that is a multiple of N.
#include <Engine/Engine.h>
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
  // Writes what the raster holds as the frame of the tick, when the tick is one that takes a frame.
  void Write_t(INDEX iTick);

private:
  FrameWriter(std::string strFolder, std::unique_ptr<CGLRaster> pra, INDEX ctEvery);
  std::string fw_strFolder;
  std::unique_ptr<CGLRaster> fw_pra;
  INDEX fw_ctEvery;
  std::vector<UBYTE> fw_aubPixels;
};

// Frames of a run with no player in slot 0 before its first tick and none the script joins would be
// none at all: the run stops there instead.
void CheckFramesHaveAPlayer_t(bool bPlayerIn, bool bScriptJoins);
