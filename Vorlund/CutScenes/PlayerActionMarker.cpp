#include <Vorlund/CutScenes/PlayerActionMarker.h>

VL_ENUM_DESCRIPTOR(PlayerAutoAction,
  {PAA_RUN, "Run"},
  {PAA_WAIT, "Wait"},
  {PAA_USEITEM, "UseItem"},
  {PAA_STOREWEAPON, "StoreWeapon"},
  {PAA_DRAWWEAPON, "DrawWeapon"},
  {PAA_LOOKAROUND, "LookAround"},
  {PAA_RUNANDSTOP, "RunAndStop"},
  {PAA_RECORDSTATS, "RecordStats"},
  {PAA_ENDOFGAME, "EndOfGame"},
  {PAA_SHOWSTATS, "ShowStats"},
  {PAA_APPEARING, "Appearing"},
  {PAA_WAITFOREVER, "WaitForever"},
  {PAA_TELEPORT, "Teleport"},
  {PAA_PICKITEM, "PickItem"},
  {PAA_FALLDOWN, "FallDown"},
  {PAA_FALLTOABYSS, "FallToAbyss"},
  {PAA_RELEASEPLAYER, "ReleasePlayer"},
  {PAA_STARTCOMPUTER, "StartComputer"},
  {PAA_TRAVELINGINBEAM, "TravelingInBeam"},
  {PAA_LOGOFIREMINIGUN, "LogoFireMinigun"},
  {PAA_STARTCREDITS, "StartCredits"},
  {PAA_STARTINTROSCROLL, "StartIntroScroll"},
  {PAA_STOPSCROLLER, "StopScroller"},
  {PAA_NOGRAVITY, "NoGravity"},
  {PAA_TURNONGRAVITY, "TurnOnGravity"},
  {PAA_RKLOGOFIRE, "RK Logo Fire"},
  {PAA_RKLOGODRAWWEAPON, "RK Logo draw weapon"},
  {PAA_STOPANDWAIT, "StopAndWait"},
  {PAA_TAKEWEAPONS, "Take Weapons"},
  {PAA_GIVEWEAPONS, "Give Weapons"});

VL_PROPERTIES(CPlayerActionMarker,
  VL_PROPERTY_ENUM(PlayerAutoAction, 1, m_paaAction, "Action", 'A', PAA_RUN))
VL_NO_COMPONENTS(CPlayerActionMarker)
VL_NO_STATES(CPlayerActionMarker)
VL_CLASS_RECORD(CPlayerActionMarker, vl::names::PlayerActionMarker, "Thumbnails\\PlayerActionMarker.tbn")

template VL_API void ClearToDefault<PlayerAutoAction>(PlayerAutoAction &);
