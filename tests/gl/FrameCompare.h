#pragma once
// Frames compared with expected pictures in tests/Data/Frames, within what the rasteriser's rounding
// changes between runs and machines.
//
// A frame matches when no more than FRAME_STRAY_SHARE of its pixels differ from the expected picture by
// more than FRAME_CHANNEL_TOLERANCE in any of red, green, blue and alpha. The tolerance takes filtering
// and blending that round one or two steps the other way; the share takes a few stray pixels on the
// edges of polygons (0.02 % is 61 pixels of 640 x 480), while a HUD block moved by a few pixels changes
// a strip along two of its sides, far more than that, and a wrong colour changes all of it.
//
// A frame that does not match is written to VL_OUTPUT_DIR/frames as NAME-actual.png beside
// NAME-diff.png (the expected picture darkened, the pixels out of tolerance red), and the failure names
// both. With VL_UPDATE_FRAMES=1 the frame is written as the expected picture instead (tools/frames.sh
// --update); CI never sets it.
#include <Engine/Render/PngFile.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

constexpr int FRAME_CHANNEL_TOLERANCE = 6;
constexpr double FRAME_STRAY_SHARE = 0.0002;

struct Frame {
  PIX fr_pixWidth = 0, fr_pixHeight = 0;
  std::vector<UBYTE> fr_aubRGBA;  // the top row first

  BOOL Read(const std::string &strPath, CTString &strError) {
    return PNG_Read(CTString(strPath), fr_pixWidth, fr_pixHeight, fr_aubRGBA, strError);
  }
  BOOL Write(const std::string &strPath, CTString &strError) const {
    return PNG_Write(CTString(strPath), fr_pixWidth, fr_pixHeight, fr_aubRGBA, strError);
  }
  UBYTE *At(PIX i, PIX j) { return &fr_aubRGBA[((size_t)j * (size_t)fr_pixWidth + (size_t)i) * 4]; }
};

struct FrameDifference {
  bool fd_bSizesDiffer = false;
  size_t fd_ctOff = 0;     // pixels out of tolerance
  int fd_iLargest = 0;     // the largest difference of a channel
  Frame fd_frPicture;      // the expected picture darkened, the pixels out of tolerance red
};

inline FrameDifference CompareFrames(const Frame &frActual, const Frame &frExpected) {
  FrameDifference fd;
  if (frActual.fr_pixWidth != frExpected.fr_pixWidth || frActual.fr_pixHeight != frExpected.fr_pixHeight ||
      frActual.fr_aubRGBA.size() != frExpected.fr_aubRGBA.size()) {
    fd.fd_bSizesDiffer = true;
    return fd;
  }
  fd.fd_frPicture = frExpected;
  std::vector<UBYTE> &aubDiff = fd.fd_frPicture.fr_aubRGBA;
  for (size_t i = 0; i < frActual.fr_aubRGBA.size(); i += 4) {
    int iLargest = 0;
    for (size_t c = 0; c < 4; c++) iLargest = std::max(iLargest, std::abs(frActual.fr_aubRGBA[i + c] - frExpected.fr_aubRGBA[i + c]));
    fd.fd_iLargest = std::max(fd.fd_iLargest, iLargest);
    if (iLargest > FRAME_CHANNEL_TOLERANCE) {
      fd.fd_ctOff++;
      aubDiff[i] = 255, aubDiff[i + 1] = 0, aubDiff[i + 2] = 0;
    } else {
      for (size_t c = 0; c < 3; c++) aubDiff[i + c] = (UBYTE)(aubDiff[i + c] / 4);
    }
    aubDiff[i + 3] = 255;
  }
  return fd;
}

inline bool WithinTolerance(const FrameDifference &fd, size_t ctPixels) {
  return !fd.fd_bSizesDiffer && (double)fd.fd_ctOff <= FRAME_STRAY_SHARE * (double)ctPixels;
}

// Compares the frame with NAME.png of the folder (by default tests/Data/Frames); see above.
inline ::testing::AssertionResult FrameMatches(const std::string &strName, const Frame &frActual,
                                               const std::string &strExpectedDir = VL_TEST_DATA_DIR "/Frames") {
  namespace fs = std::filesystem;
  const std::string strExpected = strExpectedDir + "/" + strName + ".png";
  CTString strError;
  const char *strUpdate = getenv("VL_UPDATE_FRAMES");
  if (strUpdate != nullptr && std::string(strUpdate) == "1") {
    fs::create_directories(strExpectedDir);
    if (!frActual.Write(strExpected, strError)) return ::testing::AssertionFailure() << strError.c_str();
    return ::testing::AssertionSuccess() << "wrote " << strExpected;
  }
  Frame frExpected;
  const bool bRead = frExpected.Read(strExpected, strError);
  FrameDifference fd;
  if (bRead) {
    fd = CompareFrames(frActual, frExpected);
    if (WithinTolerance(fd, frActual.fr_aubRGBA.size() / 4)) return ::testing::AssertionSuccess();
  }
  const std::string strOut = std::string(VL_OUTPUT_DIR) + "/frames";
  fs::create_directories(strOut);
  const std::string strActual = strOut + "/" + strName + "-actual.png", strDiff = strOut + "/" + strName + "-diff.png";
  CTString strWriteError;
  ::testing::AssertionResult ar = ::testing::AssertionFailure();
  if (!frActual.Write(strActual, strWriteError)) ar << strWriteError.c_str() << "; ";
  if (!bRead) return ar << strError.c_str() << "; the frame is " << strActual << " (VL_UPDATE_FRAMES=1 writes it as expected)";
  if (fd.fd_bSizesDiffer) {
    return ar << "frame " << strActual << " is " << frActual.fr_pixWidth << " x " << frActual.fr_pixHeight << ", "
              << strExpected << " " << frExpected.fr_pixWidth << " x " << frExpected.fr_pixHeight;
  }
  if (!fd.fd_frPicture.Write(strDiff, strWriteError)) ar << strWriteError.c_str() << "; ";
  return ar << "frame " << strActual << " differs from " << strExpected << " in " << fd.fd_ctOff << " pixels by more than "
            << FRAME_CHANNEL_TOLERANCE << " (at most " << (size_t)(FRAME_STRAY_SHARE * (double)(frActual.fr_aubRGBA.size() / 4))
            << " may), the largest difference " << fd.fd_iLargest << "; the differences are in " << strDiff;
}
