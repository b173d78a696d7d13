#pragma once
// The session settings block: owned by the game executable, read here at fixed offsets, written in
// two fields only. Its layout is a format, so fields are reached by offset, never as a native struct.
#include <Vorlund/Common/ClassUnit.h>
#include <cstring>

enum SessionOffset : size_t {
  SP_PLAYER_LIMIT = 0,
  SP_QUICK_TEST = 8,
  SP_COOPERATIVE = 12,
  SP_SINGLE_PLAYER = 16,
  SP_USE_FRAGS = 20,
  SP_PER_PLAYER_CAMERAS = 24,
  SP_GAME_MODE = 32,
  SP_DIFFICULTY = 36,
  SP_MORVANE_MODE = 44,
  SP_SCORE_LIMIT = 48,
  SP_FRAG_LIMIT = 52,
  SP_TIME_LIMIT = 56,
  SP_FRIENDLY_FIRE = 64,
  SP_WEAPONS_STAY = 68,
  SP_AMMO_STAYS = 72,
  SP_HEALTH_ARMOR_STAYS = 76,
  SP_PLAY_ENTIRE_GAME = 80,
  SP_ALLOW_HEALTH = 84,
  SP_ALLOW_ARMOR = 88,
  SP_INFINITE_AMMO = 92,
  SP_RESPAWN_IN_PLACE = 96,
  SP_ENEMY_MOVEMENT_SPEED = 100,
  SP_DAMAGE_TO_PLAYERS = 108,
  SP_AMMO_QUANTITY = 112,
  SP_MANA_TRANSFER = 116,
  SP_INITIAL_MANA = 120,
  SP_EXTRA_ENEMY_STRENGTH = 124,
  SP_EXTRA_ENEMY_STRENGTH_PER_PLAYER = 128,
  SP_CREDITS = 132,
  SP_CREDITS_LEFT = 136,
  SP_SPAWN_INVULNERABILITY = 140,
  SP_BLOOD = 144,
  SP_GIBS = 148,
  SP_VISITED_LEVELS = 156,
  SP_EXTRA_ENEMIES = 160,
};

// The block as the engine's network object gives it.
VL_API const void *GetSP();

// Typed reads of one field (little-endian, unaligned-safe).
inline INDEX SP_INDEX(SessionOffset off) {
  INDEX i;
  memcpy(&i, static_cast<const UBYTE *>(GetSP()) + off, 4);
  return i;
}
inline BOOL SP_BOOL(SessionOffset off) { return SP_INDEX(off) != 0; }
inline FLOAT SP_FLOAT(SessionOffset off) {
  FLOAT f;
  memcpy(&f, static_cast<const UBYTE *>(GetSP()) + off, 4);
  return f;
}
inline ULONG SP_ULONG(SessionOffset off) { return (ULONG)SP_INDEX(off); }

// The difficulties of the session's difficulty field.
enum GameDifficulty : INDEX { GD_TOURIST = -1, GD_EASY = 0, GD_NORMAL = 1, GD_HARD = 2, GD_VALKOR = 3 };
inline GameDifficulty SP_Difficulty() { return (GameDifficulty)SP_INDEX(SP_DIFFICULTY); }

// What the session is asked when it picks one of two values.
enum SessionTest : INDEX {
  SES_ALWAYS,       // the first value, whatever the session
  SES_COOPERATIVE,  // a cooperative game
  SES_ABOVE_EASY,   // difficulty normal or harder
};
inline BOOL SessionHolds(SessionTest st) {
  switch (st) {
    case SES_COOPERATIVE: return SP_BOOL(SP_COOPERATIVE);
    case SES_ABOVE_EASY: return SP_Difficulty() > GD_EASY;
    default: return TRUE;
  }
}
// The first value when the session passes the test, the second otherwise.
template <class T> T BySession(SessionTest st, T tThen, T tElse) { return SessionHolds(st) ? tThen : tElse; }

// The two fields the module writes.
VL_API void SP_SetCreditsLeft(INDEX iCreditsLeft);
VL_API void SP_SetVisitedLevels(ULONG ulVisited);
