// Stand-ins for what the physics moves and meets: a body that can walk, fly or be launched, and a brush
// that can be a wall, a touch field or a moving platform. Both count what happens to them in properties,
// so tests read it and saves keep it.
#include <Vorlund/Common/ClassUnit.h>
#include <Engine/World/WorldParams.h>

namespace {
// What a body does when it touches something.
enum : INDEX { OT_NOTHING = 0, OT_DESTROY = 1, OT_EXPLODE = 2, OT_SPAWN = 3 };
}

// Ids 1 to 15 in the property table set the body up and ids from 20 on hold the results, except
// Hook, which is an input too. Main reads the inputs once, so changing most of them later has no
// effect; On touch and Hook are looked up again at each touch and each move.
class VL_API CPhysicsProbe : public CMovableModelEntity {
  VL_ENTITY_CLASS(CPhysicsProbe, CMovableModelEntity, 9500)
public:
  CTString m_strName;
  INDEX m_iPhysics;
  INDEX m_iCollision;
  // Main tests for RT_EDITORMODEL and RT_VOID; any other value gives a plain model.
  INDEX m_iRender;
  FLOAT3D m_vDesired;
  FLOAT3D m_aRotation;
  FLOAT3D m_vLaunch;
  INDEX m_iLaunchMode;  // 0 none, 1 free, 2 propelled
  CEntityPointer m_penLauncher;
  FLOAT m_fHealth;
  BOOL m_bAlive;
  // Negative means "keep the engine's value", here and in the next two fields. Zero is a real
  // setting.
  FLOAT m_fStepUp;
  FLOAT m_fStepDn;
  FLOAT m_fDensity;
  // One of the OT_ values. OT_SPAWN goes back to OT_NOTHING once it has been used.
  INDEX m_iOnTouch;
  // What happened.
  INDEX m_ctTouches;
  INDEX m_ctPasses;
  INDEX m_ctWouldFalls;
  INDEX m_ctBlocks;
  INDEX m_ctDeaths;
  INDEX m_ctTeleports;
  FLOAT m_fDamageTaken;
  // Shared by touches, passes and blocks, so it names the other entity of whichever came last.
  CEntityPointer m_penLastOther;
  FLOAT3D m_vLastNormal;
  FLOAT m_fLastPlaneDistance;
  FLOAT3D m_vLastFallDirection;
  BOOL m_bLastThisMoved;
  FLOAT3D m_vLastVelocity;  // what the last touch says this body hit with
  // Stays at -1 until the first touch is handled, which tells "never touched" from "no health
  // left".
  FLOAT m_fHealthAtFirstTouch;  // what it had left when it handled its first touch
  INDEX m_iHook;  // 1: destroys itself in PreMoving, 2: spawns a body in PostMoving (each once)

  void PreMoving() override;
  void PostMoving() override;
  VL_MAIN();
  VL_STATE(CountWhatHappens, 1);
};

// Left at its defaults, a probe is a living model with 100 health that obeys gravity, is not
// launched and does nothing but count when touched.
VL_PROPERTIES(CPhysicsProbe,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Probe")),
  VL_PROPERTY(INDEX, 2, m_iPhysics, "Physics", 0, (INDEX)(EPF_ONBLOCK_CLIMBORSLIDE | EPF_MOVABLE | EPF_PUSHABLE | EPF_TRANSLATEDBYGRAVITY | EPF_ORIENTEDBYGRAVITY)),
  VL_PROPERTY(INDEX, 3, m_iCollision, "Collision", 0, (INDEX)ECF_MODEL),
  VL_PROPERTY(INDEX, 4, m_iRender, "Render", 0, (INDEX)RT_MODEL),
  VL_PROPERTY(FLOAT3D, 5, m_vDesired, "Desired", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(ANGLE3D, 6, m_aRotation, "Rotation", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 7, m_vLaunch, "Launch", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(INDEX, 8, m_iLaunchMode, "Launch mode", 0, 0),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 9, m_penLauncher, "Launcher", 0, 0x7F0000FFu, 0, nullptr),
  VL_PROPERTY(FLOAT, 10, m_fHealth, "Health", 0, 100.0f),
  VL_PROPERTY(BOOL, 11, m_bAlive, "Alive", 0, TRUE),
  VL_PROPERTY(FLOAT, 12, m_fStepUp, "Step up", 0, -1.0f),
  VL_PROPERTY(FLOAT, 13, m_fStepDn, "Step down", 0, -1.0f),
  VL_PROPERTY(FLOAT, 14, m_fDensity, "Density", 0, -1.0f),
  VL_PROPERTY(INDEX, 15, m_iOnTouch, "On touch", 0, 0),
  VL_PROPERTY(INDEX, 20, m_ctTouches, "Touches", 0, 0),
  VL_PROPERTY(INDEX, 21, m_ctPasses, "Passes", 0, 0),
  VL_PROPERTY(INDEX, 22, m_ctWouldFalls, "Would falls", 0, 0),
  VL_PROPERTY(INDEX, 23, m_ctBlocks, "Blocks", 0, 0),
  VL_PROPERTY(INDEX, 24, m_ctDeaths, "Deaths", 0, 0),
  VL_PROPERTY(INDEX, 25, m_ctTeleports, "Teleports", 0, 0),
  VL_PROPERTY(FLOAT, 26, m_fDamageTaken, "Damage taken", 0, 0.0f),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 27, m_penLastOther, "Last other", 0, 0x7F0000FFu, 0, nullptr),
  VL_PROPERTY(FLOAT3D, 28, m_vLastNormal, "Last normal", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 29, m_fLastPlaneDistance, "Last plane distance", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 30, m_vLastFallDirection, "Last fall direction", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(BOOL, 31, m_bLastThisMoved, "Last this moved", 0, FALSE),
  VL_PROPERTY(INDEX, 32, m_iHook, "Hook", 0, 0),
  VL_PROPERTY(FLOAT3D, 33, m_vLastVelocity, "Last velocity", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 34, m_fHealthAtFirstTouch, "Health at first touch", 0, -1.0f))
VL_COMPONENTS(CPhysicsProbe, VL_COMPONENT(CLASS, 1, "EFNMClasses\\TestPhysicsProbe.ecl"))
VL_STATES(CPhysicsProbe, VL_PROCEDURE(Main, 1), VL_STEP(CountWhatHappens, 0x251c0001))
VL_CLASS_RECORD(CPhysicsProbe, "PhysicsProbe", "")

void CPhysicsProbe::PreMoving() {
  CMovableModelEntity::PreMoving();
  if (m_iHook == 1) {
    // Cleared before the action, so a further call of PreMoving cannot destroy the body a second
    // time.
    m_iHook = 0;
    Destroy();
  }
}

void CPhysicsProbe::PostMoving() {
  CMovableModelEntity::PostMoving();
  if (m_iHook == 2) {
    m_iHook = 0;
    // Only the placement is handed over. The new body starts from its own property values, so this
    // one's hook and counts do not carry over to it.
    CEntity *pen = CreateEntity(GetPlacement(), 1);
    pen->Initialize();
  }
}

BOOL CPhysicsProbe::Main(const CEntityEvent &__eeInput) {
  if (m_iRender == RT_EDITORMODEL) InitAsEditorModel();
  else if (m_iRender == RT_VOID) InitAsVoid();
  else InitAsModel();
  SetPhysicsFlags((ULONG)m_iPhysics);
  SetCollisionFlags((ULONG)m_iCollision);
  // This can only add the flag: with m_bAlive FALSE the flags stay as they were. The OR keeps the
  // other flags.
  if (m_bAlive) SetFlags(GetFlags() | ENF_ALIVE);
  SetHealth(m_fHealth);
  // The test is >= 0 so that zero can be set. For example, 0 gives a step height of zero, while
  // the default -1 leaves en_fStepUpHeight alone.
  if (m_fStepUp >= 0) en_fStepUpHeight = m_fStepUp;
  if (m_fStepDn >= 0) en_fStepDnHeight = m_fStepDn;
  if (m_fDensity >= 0) en_fDensity = m_fDensity;
  SetDesiredTranslation(m_vDesired);
  SetDesiredRotation(m_aRotation);
  // The cast gives null both for an empty pointer and for a launcher that is not a CMovableEntity;
  // a launch then gets null as its launcher.
  CMovableEntity *penLauncher = dynamic_cast<CMovableEntity *>(m_penLauncher.ep_pen);
  // Comes after the desired motion is set, so whatever the launch sets stands over it. Modes other
  // than 1 and 2 launch nothing.
  if (m_iLaunchMode == 1) LaunchAsFreeProjectile(m_vLaunch, penLauncher);
  else if (m_iLaunchMode == 2) LaunchAsPropelledProjectile(m_vLaunch, penLauncher);
  AddToMovers();
  Jump(stCountWhatHappens, FALSE, EBegin());
  return TRUE;
}

// No branch jumps to another state, so the body keeps counting here until it is destroyed. A death
// is only counted too: it does not remove the body.
BOOL CPhysicsProbe::CountWhatHappens(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_ETouch: {
      const ETouch &e = __eeInput.As<ETouch>();
      // The count is compared before it is raised, so only the first touch stores the health. It
      // is read when the event is handled: a body that began with 100 and has 70 left by then
      // records 70. This must stay ahead of the reactions below, which may deal damage or destroy
      // the body.
      if (m_ctTouches++ == 0) m_fHealthAtFirstTouch = GetHealth();
      m_penLastOther = e.penOther;
      m_vLastNormal = e.plCollision.Normal();
      m_fLastPlaneDistance = e.plCollision.pl_distance;
      m_bLastThisMoved = e.bThisMoved;
      m_vLastVelocity = e.vVelocity;
      if (m_iOnTouch == OT_DESTROY) Destroy();
      else if (m_iOnTouch == OT_EXPLODE) {
        // The blast names this body as its inflictor and is centred on its placement, so it has to
        // go before Destroy.
        InflictRangeDamage(this, 1, 50.0f, GetPlacement().pl_PositionVector, 2.0f, 6.0f);
        Destroy();
      } else if (m_iOnTouch == OT_SPAWN) {
        CEntity *pen = CreateEntity(GetPlacement(), 1);
        pen->Initialize();
        // Without this reset every later touch would spawn another body.
        m_iOnTouch = OT_NOTHING;
      }
      return TRUE;
    }
    // A pass leaves the normal, plane distance and velocity alone, so those still describe the
    // last touch.
    case EVENTCODE_EPass: {
      const EPass &e = __eeInput.As<EPass>();
      m_ctPasses++;
      m_penLastOther = e.penOther;
      m_bLastThisMoved = e.bThisMoved;
      return TRUE;
    }
    case EVENTCODE_EWouldFall:
      m_ctWouldFalls++;
      m_vLastFallDirection = __eeInput.As<EWouldFall>().vDirection;
      return TRUE;
    case EVENTCODE_EBlock:
      m_ctBlocks++;
      m_penLastOther = __eeInput.As<EBlock>().penOther;
      return TRUE;
    case EVENTCODE_EDamage:
      // Adds up the amounts the events report: 30 and then 20 give 50. Health is not changed here.
      m_fDamageTaken += __eeInput.As<EDamage>().fAmount;
      return TRUE;
    case EVENTCODE_EDeath:
      m_ctDeaths++;
      return TRUE;
    case EVENTCODE_ETeleport:
      m_ctTeleports++;
      return TRUE;
    // Takes the EBegin that Main sends, and any other event, as handled without recording it.
    default:
      return TRUE;
  }
}

// A brush: solid by default; a touch field with "Field"; a platform with "Physics" and "Desired".
// Force 1 pulls along +x, force 2 is weightless, force 3 is a field that drives along +x (up to 5 m/s);
// the rest keep the engine's default gravity.
class VL_API CPhysicsBrush : public CMovableBrushEntity {
  VL_ENTITY_CLASS(CPhysicsBrush, CMovableBrushEntity, 9501)
public:
  CTString m_strName;
  INDEX m_iPhysics;
  INDEX m_iCollision;
  BOOL m_bField;
  FLOAT3D m_vDesired;
  FLOAT3D m_aRotation;
  INDEX m_ctTouches;
  INDEX m_ctPasses;
  INDEX m_ctBlocks;
  // Summed by ReceiveDamage itself, not from EDamage events as the probe does it.
  FLOAT m_fDamageTaken;
  CEntityPointer m_penLastOther;
  FLOAT3D m_vLastVelocity;

  void GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  VL_MAIN();
  VL_STATE(CountContacts, 1);
};

// Left at its defaults this is a solid brush with no physics flags and no desired motion. Ids 1 to
// 6 are inputs that Main reads once; ids from 20 on are results.
VL_PROPERTIES(CPhysicsBrush,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Brush")),
  VL_PROPERTY(INDEX, 2, m_iPhysics, "Physics", 0, 0),
  VL_PROPERTY(INDEX, 3, m_iCollision, "Collision", 0, (INDEX)ECF_BRUSH_SOLID),
  VL_PROPERTY(BOOL, 4, m_bField, "Field", 0, FALSE),
  VL_PROPERTY(FLOAT3D, 5, m_vDesired, "Desired", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(ANGLE3D, 6, m_aRotation, "Rotation", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(INDEX, 20, m_ctTouches, "Touches", 0, 0),
  VL_PROPERTY(INDEX, 21, m_ctPasses, "Passes", 0, 0),
  VL_PROPERTY(INDEX, 22, m_ctBlocks, "Blocks", 0, 0),
  VL_PROPERTY(FLOAT, 23, m_fDamageTaken, "Damage taken", 0, 0.0f),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 24, m_penLastOther, "Last other", 0, 0x7F0000FFu, 0, nullptr),
  VL_PROPERTY(FLOAT3D, 25, m_vLastVelocity, "Last velocity", 0, FLOAT3D(0, 0, 0)))
VL_NO_COMPONENTS(CPhysicsBrush)
VL_STATES(CPhysicsBrush, VL_PROCEDURE(Main, 1), VL_STEP(CountContacts, 0x251d0001))
VL_CLASS_RECORD(CPhysicsBrush, "PhysicsBrush", "")

void CPhysicsBrush::GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) {
  // Each branch fills only one of the two structures and leaves the other as the caller passed it;
  // for an index other than 1 to 3 both stay untouched. The point is not used, so a force is the
  // same everywhere in the brush.
  if (iForce == 1) {
    fsGravity.fs_vDirection = FLOAT3D(1, 0, 0);
    fsGravity.fs_fAcceleration = 30.0f;
    fsGravity.fs_fVelocity = 70.0f;
  } else if (iForce == 2) {
    // The direction is still a unit vector; the weightlessness comes from the zero acceleration
    // and velocity.
    fsGravity.fs_vDirection = FLOAT3D(1, 0, 0);
    fsGravity.fs_fAcceleration = 0.0f;
    fsGravity.fs_fVelocity = 0.0f;
  } else if (iForce == 3) {
    // Only the field is written, so this drive adds to whatever gravity the caller already has.
    fsField.fs_vDirection = FLOAT3D(1, 0, 0);
    fsField.fs_fAcceleration = 10.0f;
    fsField.fs_fVelocity = 5.0f;
  }
}

// Does not call the base class, so damage is added to the sum and has no other effect on the
// brush.
void CPhysicsBrush::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                                  const FLOAT3D &vDirection) {
  m_fDamageTaken += fDamageAmmount;
}

BOOL CPhysicsBrush::Main(const CEntityEvent &__eeInput) {
  if (m_bField) InitAsFieldBrush();
  else InitAsBrush();
  SetPhysicsFlags((ULONG)m_iPhysics);
  // Set after the Init call from its own property, whichever kind of brush was chosen: a field
  // left at the default collision gets ECF_BRUSH_SOLID, so a level sets both properties for a
  // touch field.
  SetCollisionFlags((ULONG)m_iCollision);
  SetDesiredTranslation(m_vDesired);
  SetDesiredRotation(m_aRotation);
  Jump(stCountContacts, FALSE, EBegin());
  return TRUE;
}

// Handles contacts only, and stays in this state for good. Passes and blocks update the last other
// entity but not the velocity, which belongs to the last touch.
BOOL CPhysicsBrush::CountContacts(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_ETouch:
      m_ctTouches++;
      m_penLastOther = __eeInput.As<ETouch>().penOther;
      m_vLastVelocity = __eeInput.As<ETouch>().vVelocity;
      return TRUE;
    case EVENTCODE_EPass:
      m_ctPasses++;
      m_penLastOther = __eeInput.As<EPass>().penOther;
      return TRUE;
    case EVENTCODE_EBlock:
      m_ctBlocks++;
      m_penLastOther = __eeInput.As<EBlock>().penOther;
      return TRUE;
    default:
      return TRUE;
  }
}
