#pragma once
// The 32-bit checksum of the synchronisation check: the reflected CRC-32 (polynomial 0xEDB88320).
// A value goes in byte by byte, each by crc := (crc >> 8) ^ crc_aulCRCTable[(crc ^ b) & 0xFF].
#include <Engine/Base/Types.h>
#include <cstring>

extern "C" ENGINE_API const ULONG crc_aulCRCTable[256];

inline void CRC_AddBYTE(ULONG &ulCRC, UBYTE ub) { ulCRC = (ulCRC >> 8) ^ crc_aulCRCTable[(ulCRC ^ ub) & 0xFF]; }
// Four bytes, the most significant first.
inline void CRC_AddLONG(ULONG &ulCRC, ULONG ul) {
  CRC_AddBYTE(ulCRC, UBYTE(ul >> 24));
  CRC_AddBYTE(ulCRC, UBYTE(ul >> 16));
  CRC_AddBYTE(ulCRC, UBYTE(ul >> 8));
  CRC_AddBYTE(ulCRC, UBYTE(ul));
}
// A float by its bit pattern, so that machines agree only when the bits do.
inline void CRC_AddFLOAT(ULONG &ulCRC, FLOAT f) {
  ULONG ul;
  memcpy(&ul, &f, 4);
  CRC_AddLONG(ulCRC, ul);
}
