/*
 * Turns a trigger that reaches a marker into one command event for the boss, and gives the marker
 * its editor properties, model, name and description. The marker's action picks a row of the relay
 * table, which names the command and what travels with it; CommandFor fills the event from the
 * marker's own fields, and HandleEvent sends it only if that succeeds. Main, the sole procedure,
 * ends once the marker is set up, so triggers are answered in HandleEvent and not in a waiting
 * state.
 */
#include <Vorlund/Enemies/Bosses/DevilMarker.h>

// These strings are also the text that Main puts in the marker's name and GetDescription prints,
// so rewording one changes both.
VL_ENUM_DESCRIPTOR(DevilActionType, {DAT_NONE, "None"}, {DAT_WALK, "Walk"}, {DAT_RISE, "Rise"}, {DAT_ROAR, "Roar"},
                   {DAT_PUNCH_LEFT, "Punch left - obsolete"}, {DAT_PUNCH_RIGHT, "Punch right - obsolete"},
                   {DAT_HIT_GROUND, "Hit ground"}, {DAT_JUMP, "Jump"}, {DAT_WAIT, "Wait"},
                   {DAT_STOP_DESTROYING, "Stop destroying"}, {DAT_NEXT_ACTION, "Next action"},
                   {DAT_GRAB_LOWER_WEAPONS, "Grab lower weapons"}, {DAT_STOP_MOVING, "Stop moving"},
                   {DAT_JUMP_INTO_PYRAMID, "Jump into pyramid"}, {DAT_SMASH_LEFT, "Smash left - obsolete"},
                   {DAT_SMASH_RIGHT, "Smash right - obsolete"}, {DAT_PUNCH, "Punch"}, {DAT_SMASH, "Smash"},
                   {DAT_FORCE_ATTACK_RADIUS, "Force attack radius"},
                   {DAT_TELEPORT_INTO_PYRAMID, "Teleport into pyramid"},
                   {DAT_DECREASE_ATTACK_RADIUS, "Decrease attack radius"});
template VL_API void ClearToDefault<DevilActionType>(DevilActionType &);

VL_PROPERTIES(CDevilMarker,
  VL_PROPERTY_ENUM(DevilActionType, 0x01, m_datAction, "Action", 'A', DAT_NONE),
  VL_PROPERTY(INDEX, 0x04, m_iWaitIdles, "Wait idles", 'W', 2),
  VL_PROPERTY(ENTITYPTR, 0x05, m_penDevil, "Devil", 'D', nullptr),
  VL_PROPERTY(ENTITYPTR, 0x06, m_penTrigger, "Trigger", 'G', nullptr),
  VL_PROPERTY(ENTITYPTR, 0x07, m_penDestroyTarget1, "Destroy target 1", 'E', nullptr),
  VL_PROPERTY(ENTITYPTR, 0x08, m_penDestroyTarget2, "Destroy target 2", 'R', nullptr),
  VL_PROPERTY(RANGE, 0x09, m_fAttackRadius, "Attack radius", 'S', 100.0f))
VL_COMPONENTS(CDevilMarker,
  VL_COMPONENT(MODEL, CDevilMarker::MODEL_MARKER, "EFNMModels\\Editor\\EnemyMarker.mdl"),
  VL_COMPONENT(TEXTURE, CDevilMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\DevilMarker.tex"))
VL_STATES(CDevilMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CDevilMarker, vl::names::DevilMarker, "Thumbnails\\EnemyMarker.tbn")

namespace {

// What a relayed command carries besides its type.
enum class Carries { Nothing, Target, Marker, Area };
// The two enums number the same deed differently (the jump into the pyramid is action 13 but
// command 4), so a row has to pair them; a cast would send the wrong command.
struct Relay {
  DevilActionType rl_datAction;
  DevilCommandType rl_dctCommand;
  Carries rl_carries;
};
// The actions a trigger relays; the others only matter on the boss's route. None sends "Stop attacking".
constexpr Relay arlRelays[] = {
  {DAT_NEXT_ACTION, DCT_FORCE_NEXT_ACTION, Carries::Target},
  {DAT_GRAB_LOWER_WEAPONS, DCT_GRAB_LOWER_WEAPONS, Carries::Nothing},
  {DAT_STOP_MOVING, DCT_STOP_MOVING, Carries::Nothing},
  {DAT_JUMP_INTO_PYRAMID, DCT_JUMP_INTO_PYRAMID, Carries::Marker},
  {DAT_FORCE_ATTACK_RADIUS, DCT_FORCE_ATTACK_RADIUS, Carries::Area},
  {DAT_TELEPORT_INTO_PYRAMID, DCT_TELEPORT_INTO_PYRAMID, Carries::Marker},
  {DAT_DECREASE_ATTACK_RADIUS, DCT_DECREASE_ATTACK_RADIUS, Carries::Nothing},
};

}  // namespace

// The type is written before the payload is checked, so after FALSE the event may be half filled
// and must not be sent.
BOOL CDevilMarker::CommandFor(EDevilCommand &edc) const {
  for (const Relay &rl : arlRelays) {
    if (rl.rl_datAction != m_datAction) continue;
    edc.dctType = rl.rl_dctCommand;
    switch (rl.rl_carries) {
      case Carries::Nothing: break;
      case Carries::Target:
        if (m_penTarget == nullptr) return FALSE;
        edc.penEntity = m_penTarget;
        break;
      // The boss takes its pyramid entry from the placement of the entity it is sent, so the
      // marker sends itself; the cast is needed because this method is const.
      case Carries::Marker: edc.penEntity = const_cast<CDevilMarker *>(this); break;
      case Carries::Area:
        // The boss copies both values: a marker left at the default makes its attack radius 100,
        // centred on the marker. The decrease carries nothing, as the boss subtracts a fixed step
        // from the radius it holds.
        edc.fRadius = m_fAttackRadius;
        edc.vCenter = GetPlacement().pl_PositionVector;
        break;
    }
    return TRUE;
  }
  return FALSE;
}

// A trigger relays the action's command to the boss; what is not relayed stays unhandled, and the
// base's handling is not asked.
BOOL CDevilMarker::HandleEvent(const CEntityEvent &ee) {
  if (!ee.Is<ETrigger>() || m_penDevil == nullptr) return FALSE;
  EDevilCommand edc;
  if (!CommandFor(edc)) return FALSE;
  m_penDevil->SendEvent(edc);
  return TRUE;
}

// The text is rebuilt in a member on each call, so the returned reference shows the latest text,
// not a snapshot. An action without a name leaves the brackets empty.
const CTString &CDevilMarker::GetDescription() const {
  const char *strAction = DevilActionType_enum.NameForValue(m_datAction);
  CTString strTarget;
  DescribeTarget(strTarget, m_penTarget);
  m_strDescription.PrintF("%s (%s)%s", m_strName.c_str(), strAction != nullptr ? strAction : "", strTarget.c_str());
  return m_strDescription;
}

BOOL CDevilMarker::MovesByTargetedRoute(CTString &strTargetProperty) const { return TargetedRoute(strTargetProperty); }

BOOL CDevilMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\DevilMarker.ecl");
}

// Seen only in the editor, and named after its action each time it starts (a typed name is lost).
BOOL CDevilMarker::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  // An action no editor offers (a level's number) keeps the name it has.
  if (const char *strAction = DevilActionType_enum.NameForValue(m_datAction)) m_strName = strAction;
  SetModel(MODEL_MARKER);
  SetModelMainTexture(TEXTURE_MARKER);
  return TRUE;
}
