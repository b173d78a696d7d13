#pragma once
// A marker of a chain of scripted player actions: each marker names what the player does there and
// holds what that action needs. Triggered by a player, it sends the player into its chain from here;
// the player walks the chain itself.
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
  static constexpr SLONG MODEL_MARKER = (407 << 8) + 1;
  static constexpr SLONG TEXTURE_MARKER = (407 << 8) + 2;
  // The shortest wait a marker keeps.
  static constexpr FLOAT MIN_WAIT = 0.05f;

  PlayerAutoAction m_paaAction;
  FLOAT m_tmWait;                  // seconds; also the level's estimated time for "RecordStats"
  CEntityPointer m_penDoorController;  // what "UseItem" passes the player through
  CEntityPointer m_penTrigger;     // triggered, the player as cause, as the player leaves the marker
  FLOAT m_fSpeed;                  // running speed factor for "Run" and "RunAndStop"
  CEntityPointer m_penItem;        // the key item "UseItem" and "PickItem" show, and "PickItem" picks up
  INDEX m_iWeapons;                // kept; no action reads it

  BOOL HandleEvent(const CEntityEvent &ee) override;
  const CTString &GetDescription() const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;

  VL_MAIN();
};
