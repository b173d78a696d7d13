#pragma once
// A marker of a chain of scripted player actions: each marker names what the player does there. The
// player reads its action while it runs the chain; the marker's other parameters come with the chain.
#include <Vorlund/World/Marker.h>

enum PlayerAutoAction : INDEX {
  PAA_RUN = 1,
  PAA_WAIT = 2,
  PAA_USEITEM = 3,
  PAA_STOREWEAPON = 4,
  PAA_DRAWWEAPON = 5,
  PAA_LOOKAROUND = 6,
  PAA_RUNANDSTOP = 7,
  PAA_RECORDSTATS = 8,
  PAA_ENDOFGAME = 9,
  PAA_SHOWSTATS = 10,
  PAA_APPEARING = 11,
  PAA_WAITFOREVER = 12,
  PAA_TELEPORT = 13,
  PAA_PICKITEM = 14,
  PAA_FALLDOWN = 15,
  PAA_FALLTOABYSS = 16,
  PAA_RELEASEPLAYER = 17,
  PAA_STARTCOMPUTER = 18,
  PAA_TRAVELINGINBEAM = 19,
  PAA_LOGOFIREMINIGUN = 20,
  PAA_STARTCREDITS = 21,
  PAA_STARTINTROSCROLL = 22,
  PAA_STOPSCROLLER = 23,
  PAA_NOGRAVITY = 24,
  PAA_TURNONGRAVITY = 25,
  PAA_RKLOGOFIRE = 26,
  PAA_RKLOGODRAWWEAPON = 27,
  PAA_STOPANDWAIT = 28,
  PAA_TAKEWEAPONS = 29,
  PAA_GIVEWEAPONS = 30,
};
VL_DECLARE_ENUM(PlayerAutoAction);

class VL_API CPlayerActionMarker : public CMarker {
  VL_ENTITY_CLASS(CPlayerActionMarker, CMarker, 407)
  PlayerAutoAction m_paaAction;
};
