#pragma once
// The multiplayer player list, the match information and the latency readout, with the sorted table of
// players that the list and the player's statistics texts share.
#include <Vorlund/View/HudPass.h>

class CPlayer;

// The orders of CollectSortedPlayers and the values of hud_iSortPlayers.
enum HudPlayerOrder : INDEX {
  HPO_BY_GAME_KIND = -1,  // hud_iSortPlayers only
  HPO_SLOTS = 0,          // player-slot order
  HPO_NAME = 1,           // the first 8 characters, ignoring case, ascending
  HPO_HEALTH = 2,         // descending, from here on
  HPO_SCORE = 3,
  HPO_MANA = 4,
  HPO_FRAGS = 5,  // equal frags: fewer deaths first
  HPO_DEATHS = 6,
};

constexpr INDEX CT_SORTED_PLAYERS = 16;
// The players the last CollectSortedPlayers found, its count of them valid until the next call.
VL_API extern CPlayer *_apenSortedPlayers[CT_SORTED_PLAYERS];
// Gathers the players in slot order (at most 16) and sorts them by the order; an order outside 1 to 6
// keeps the slot order. Players with equal keys keep their slot order. Returns the count.
VL_API INDEX CollectSortedPlayers(INDEX iOrder);

// What the player list of a pass finds for the score boxes: white for a value the drawn player leads in
// (no listed player has more), grey otherwise, and the sum of the listed players' game scores. Not
// written in single play, which has no list.
struct HudStandings {
  COLOR hs_colScore = HUD_COL_WHITE;
  COLOR hs_colMana = HUD_COL_WHITE;
  COLOR hs_colFrags = HUD_COL_WHITE;
  COLOR hs_colDeaths = HUD_COL_WHITE;
  INDEX hs_iScoreSum = 0;
};
VL_API extern HudStandings _hsStandings;

void DrawPlayerList();
void DrawMatchInfo();
void DrawLatency();
