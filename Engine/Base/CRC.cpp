/*
 * Computes the 256-entry table for the byte-wise CRC at compile time and spreads it into a plain C
 * array, whose constant initialisers make it ready before any dynamic initialiser runs.
 */
#include <Engine/Base/CRC.h>

namespace {
struct CRCTable {
  ULONG aul[256];
  constexpr CRCTable() : aul() {
    for (ULONG i = 0; i < 256; i++) {
      ULONG ul = i;
      // Entry 128 takes seven plain shifts down to 1, then the eighth yields 0xEDB88320.
      for (INDEX iBit = 0; iBit < 8; iBit++) ul = (ul & 1) ? (ul >> 1) ^ 0xEDB88320u : ul >> 1;
      aul[i] = ul;
    }
  }
};
constexpr CRCTable _crcTable;
}  // namespace

extern "C" const ULONG crc_aulCRCTable[256] = {
#define VL_CRC_ROW(i) _crcTable.aul[i], _crcTable.aul[i + 1], _crcTable.aul[i + 2], _crcTable.aul[i + 3]
#define VL_CRC_16(i) VL_CRC_ROW(i), VL_CRC_ROW(i + 4), VL_CRC_ROW(i + 8), VL_CRC_ROW(i + 12)
    VL_CRC_16(0),   VL_CRC_16(16),  VL_CRC_16(32),  VL_CRC_16(48),  VL_CRC_16(64),  VL_CRC_16(80),
    VL_CRC_16(96),  VL_CRC_16(112), VL_CRC_16(128), VL_CRC_16(144), VL_CRC_16(160), VL_CRC_16(176),
    VL_CRC_16(192), VL_CRC_16(208), VL_CRC_16(224), VL_CRC_16(240),
#undef VL_CRC_16
#undef VL_CRC_ROW
};
