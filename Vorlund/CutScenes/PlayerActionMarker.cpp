/*
 * Defines the marker that starts a player's scripted chain and the editor's view of it. Main runs
 * once, sets the editor model and raises too short a wait; it sets up no further state, so from
 * then on the marker acts only through HandleEvent. There a trigger caused by a player is turned
 * into an EAutoAction sent back to that player with this marker as the start. The remaining
 * methods serve the editor, building the description from the action's table name and the target.
 */
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Player/Player.h>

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

// The default wait of 0 lies below MIN_WAIT, so a marker left as it is ends up with 0.05 after
// Main.
VL_PROPERTIES(CPlayerActionMarker,
  VL_PROPERTY_ENUM(PlayerAutoAction, 1, m_paaAction, "Action", 'A', PAA_RUN),
  VL_PROPERTY(FLOAT, 2, m_tmWait, "Wait", 'W', 0.0f),
  VL_PROPERTY(ENTITYPTR, 3, m_penDoorController, "Door for item", 'D', nullptr),
  VL_PROPERTY(ENTITYPTR, 4, m_penTrigger, "Trigger", 'G', nullptr),
  VL_PROPERTY(FLOAT, 5, m_fSpeed, "Speed", 'S', 1.0f),
  VL_PROPERTY(ENTITYPTR, 6, m_penItem, "Item to pick", 'I', nullptr),
  VL_PROPERTY(INDEX, 7, m_iWeapons, "Weapons to take/give", 0, 0))
VL_COMPONENTS(CPlayerActionMarker,
  VL_COMPONENT(MODEL, CPlayerActionMarker::MODEL_MARKER, "EFNMModels\\Editor\\PlayerActionMarker.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerActionMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\PlayerActionMarker.tex"))
VL_STATES(CPlayerActionMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CPlayerActionMarker, vl::names::PlayerActionMarker, "Thumbnails\\PlayerActionMarker.tbn")

template VL_API void ClearToDefault<PlayerAutoAction>(PlayerAutoAction &);

// A trigger from a player starts that player's chain here; any other trigger is swallowed.
BOOL CPlayerActionMarker::HandleEvent(const CEntityEvent &ee) {
  // Events other than a trigger return FALSE here without being handed to CMarker's handler.
  if (!ee.Is<ETrigger>()) return FALSE;
  CEntity *penCaused = ee.As<ETrigger>().penCaused;
  // The null test must come first, as a trigger may carry no cause. Classes derived from the
  // player's count as well.
  if (penCaused != nullptr && penCaused->IsDerivedFromClass(vl::names::Player)) {
    EAutoAction eAutoAction;
    // The chain starts at this marker, not at its target, so this marker's own action is part of
    // it.
    eAutoAction.penStartMarker = this;
    penCaused->SendEvent(eAutoAction);
  }
  return TRUE;
}

// "NAME (ACTION)->TARGET", the target "<none>" without one.
const CTString &CPlayerActionMarker::GetDescription() const {
  // A value without a name in the table gives null, which is printed as an empty action.
  const char *strAction = PlayerAutoAction_enum.NameForValue(m_paaAction);
  CTString strTarget;
  DescribeTarget(strTarget, m_penTarget.ep_pen);
  m_strDescription.PrintF("%s (%s)%s", m_strName.c_str(), strAction != nullptr ? strAction : "", strTarget.c_str());
  return m_strDescription;
}

// A chain of action markers grows marker by marker.
BOOL CPlayerActionMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\PlayerActionMarker.ecl");
}

// Seen in the editor only; a wait of next to nothing would be no wait at all.
BOOL CPlayerActionMarker::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MARKER, TEXTURE_MARKER);
  // Written as a negated >= so that a NaN, which fails every comparison, is replaced as well; a
  // plain < would let it through.
  if (!(m_tmWait >= MIN_WAIT)) m_tmWait = MIN_WAIT;
  return TRUE;
}
