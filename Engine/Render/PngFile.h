#pragma once
// PNG files of RGBA pixels, the top row first, at host paths: the frames the host writes and the pictures
// texture descriptions take their texels from.
#include <Engine/Base/CTString.h>
#include <Engine/Render/Raster.h>
#include <vector>

// The largest side read: a bigger picture is refused before its pixels are allocated.
constexpr PIX PNG_MAX_SIDE = 16384;

// Writes the pixels (pixWidth x pixHeight x 4 bytes) to the file. The file is written beside its target
// and renamed into place, so a failed write leaves no file and an old one as it was. FALSE, with an
// error naming the file, on any failure.
ENGINE_API BOOL PNG_Write(const CTString &strPath, PIX pixWidth, PIX pixHeight, const std::vector<UBYTE> &aubRGBA,
                          CTString &strError);
// Reads a PNG of any colour type and depth as 8-bit RGBA. FALSE, with an error naming the file, when it
// cannot be read or is no PNG; the outputs are then left as they were.
ENGINE_API BOOL PNG_Read(const CTString &strPath, PIX &pixWidth, PIX &pixHeight, std::vector<UBYTE> &aubRGBA,
                         CTString &strError);
