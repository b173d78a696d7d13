#pragma once
// Scalar names used across the engine layer and the module.
#include <cstdint>
#include <cstddef>

typedef int32_t  BOOL;
typedef int32_t  INDEX;
typedef int32_t  SLONG;
typedef uint32_t ULONG;
typedef int16_t  SWORD;
typedef uint16_t UWORD;
typedef int8_t   SBYTE;
typedef uint8_t  UBYTE;
typedef float    FLOAT;
typedef double   DOUBLE;
typedef uint32_t COLOR;   // 0xRRGGBBAA: red in the top byte, alpha in the low byte
typedef double   TIME;    // game time in seconds
typedef float    ANGLE;   // degrees
typedef int64_t  SQUAD;
typedef uint64_t UQUAD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define ENGINE_API __attribute__((visibility("default")))

#define ARRAYCOUNT(a) (sizeof(a) / sizeof((a)[0]))

// Four-character chunk ID as written in streams.
struct CChunkID {
  char cid_ID[5] = {0, 0, 0, 0, 0};
  CChunkID() = default;
  explicit CChunkID(const char *str) {
    // Stops at the terminator so that a short ID never reads past its text.
    for (int i = 0; i < 4 && str[i] != 0; i++) cid_ID[i] = str[i];
  }
  bool operator==(const CChunkID &o) const {
    return cid_ID[0] == o.cid_ID[0] && cid_ID[1] == o.cid_ID[1] && cid_ID[2] == o.cid_ID[2] && cid_ID[3] == o.cid_ID[3];
  }
};
