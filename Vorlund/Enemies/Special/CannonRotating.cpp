/*
 * Sets up the rotating cannon's tables and runs its sweep, while looking for players, firing and
 * blowing up are left to the steps in vl::cannon that the static cannon uses too. States never
 * move the parts themselves: they set the turret's and barrel's speeds, and PreMoving turns those
 * into angles each tick. A pass waits in ScanPass, sets the turret's speed in Sweep and hands over
 * to the shared LookForPlayer; NextPass begins the next one. Each angle is kept twice, as of the
 * last tick and as of now: sweep, sight and muzzle read the last one, and drawing blends the two.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/RosterShape.h>
#include <Vorlund/Enemies/Special/CannonRotating.h>

// With these defaults the turret swings 30 degrees to each side at 20 degrees per second, so one
// crossing takes three seconds. The last shot starts at -1000 so that a fresh cannon may fire at
// once: at time 0 FireDue compares 0 with -1000 + 3.
VL_PROPERTIES(CCannonRotating,
  VL_PROPERTY(FLOAT, 1, m_fCannonHealth, "Cannon Health", 0, 100.0f),
  VL_PROPERTY(RANGE, 2, m_fFiringRangeClose, "Cannon Firing Close Range", 0, 50.0f),
  VL_PROPERTY(RANGE, 3, m_fFiringRangeFar, "Cannon Firing Far Range", 0, 150.0f),
  VL_PROPERTY(FLOAT, 4, m_fWaitAfterFire, "Cannon Wait After Fire", 0, 3.0f),
  VL_PROPERTY(FLOAT, 5, m_fCannonSize, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 6, m_fMaxPitch, "Cannon Max Pitch", 0, 20.0f),
  VL_PROPERTY(FLOAT, 7, m_fViewAngle, "Cannon View Angle", 0, 2.5f),
  VL_PROPERTY(FLOAT, 8, m_fScanAngle, "Cannon Scanning Angle", 0, 60.0f),
  VL_PROPERTY(FLOAT, 9, m_fRotationSpeed, "Cannon Rotation Speed", 0, 20.0f),
  VL_PROPERTY(BOOL, 10, m_bActive, "Cannon Active", 0, TRUE),
  VL_PROPERTY(FLOAT3D, 20, m_vBarrelSpeed, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 21, m_vTurretSpeed, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 25, m_fTargetDistance, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 26, m_fDesiredPitch, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 27, m_fScanDirection, "", 0, 1.0f),
  VL_PROPERTY(FLOAT3D, 28, m_vMuzzleOffset, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 29, m_vTargetPoint, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 30, m_tmLastFire, "", 0, -1000.0f),
  VL_PROPERTY(FLOAT3D, 40, m_vBarrelAnglesLast, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 41, m_vBarrelAngles, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 42, m_vTurretAnglesLast, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 43, m_vTurretAngles, "", 0, FLOAT3D(0, 0, 0)))
VL_COMPONENTS(CCannonRotating,
  VL_COMPONENT(CLASS, CCannonRotating::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CCannonRotating::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CCannonRotating::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CCannonRotating::CLASS_CANNONBALL, "EFNMClasses\\CannonBall.ecl"),
  VL_COMPONENT(MODEL, CCannonRotating::MODEL_TURRET, "EFNMModelsMP\\Enemies\\CannonRotating\\Turret.mdl"),
  VL_COMPONENT(MODEL, CCannonRotating::MODEL_MECHANISM, "EFNMModelsMP\\Enemies\\CannonRotating\\RotatingMechanism.mdl"),
  VL_COMPONENT(MODEL, CCannonRotating::MODEL_BARREL, "EFNMModelsMP\\Enemies\\CannonStatic\\Cannon.mdl"),
  VL_COMPONENT(TEXTURE, CCannonRotating::TEXTURE_TURRET, "EFNMModelsMP\\Enemies\\CannonRotating\\Turret.tex"),
  VL_COMPONENT(TEXTURE, CCannonRotating::TEXTURE_MECHANISM, "EFNMModelsMP\\Enemies\\CannonRotating\\RotatingMechanism.tex"),
  VL_COMPONENT(TEXTURE, CCannonRotating::TEXTURE_BARREL, "EFNMModels\\Weapons\\Cannon\\Body.tex"),
  VL_COMPONENT(MODEL, CCannonRotating::MODEL_DEBRIS_CANNON, "EFNMModelsMP\\Enemies\\CannonRotating\\Debris\\Cannon.mdl"),
  VL_COMPONENT(MODEL, CCannonRotating::MODEL_DEBRIS_2, "EFNMModelsMP\\Enemies\\CannonRotating\\Debris\\RotatingMechanism.mdl"),
  VL_COMPONENT(MODEL, CCannonRotating::MODEL_DEBRIS_3, "EFNMModelsMP\\Enemies\\CannonRotating\\Debris\\Turret.mdl"),
  VL_COMPONENT(MODEL, CCannonRotating::MODEL_BALL, "EFNMModels\\Weapons\\Cannon\\Projectile\\CannonBall.mdl"),
  VL_COMPONENT(TEXTURE, CCannonRotating::TEXTURE_BALL, "EFNMModels\\Weapons\\Cannon\\Projectile\\IronBall.tex"),
  VL_COMPONENT(SOUND, CCannonRotating::SOUND_FIRE, "EFNMModelsMP\\Enemies\\CannonRotating\\Sounds\\Fire.wav"))
VL_STATES_SHARING(CCannonRotating, vl::cannon,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(WaitStartTick, 0x0159001a),
  VL_RESERVED_STEP(0x0159001b),
  VL_SHARED_STEP(CannonActive, 0x01590000),
  VL_SHARED_STEP(ActiveWait, 0x01590001),
  VL_RESERVED_STEP(0x01590002),
  VL_STEP(ScanLoop, 0x01590003),
  VL_STEP(ScanPass, 0x01590004),
  VL_STEP(WaitScanPass, 0x01590005),
  VL_STEP(Sweep, 0x01590006),
  VL_STEP(WaitAfterTurn, 0x01590007),
  VL_SHARED_STEP(LookForPlayer, 0x01590008),
  VL_SHARED_STEP(CallFireCannon, 0x01590009),
  VL_STEP(FireCannonDone, 0x0159000a),
  VL_STEP(NextPass, 0x0159000b),
  VL_SHARED_STEP(PlayerInSight, 0x0159000c),
  VL_RESERVED_STEPS(0x0159000d, 3),
  VL_SHARED_STEP(CannonDeath, 0x01590010),
  VL_SHARED_STEP(RotateBarrel, 0x01590011),
  VL_SHARED_STEP(WaitBarrel, 0x01590012),
  VL_SHARED_STEP(BarrelTurned, 0x01590013),
  VL_SHARED_STEP(FireCannon, 0x01590014),
  VL_SHARED_STEP(CallRotateBarrel, 0x01590015),
  VL_SHARED_STEP(LaunchBall, 0x01590016),
  VL_SHARED_STEP(CannonInactive, 0x01590017),
  VL_SHARED_STEP(InactiveWait, 0x01590018),
  VL_RESERVED_STEP(0x01590019))
VL_CLASS_RECORD(CCannonRotating, vl::names::CannonRotating, "Thumbnails\\CannonRotating.tbn")

static_assert(vl_unit_CCannonRotating::ctProperties == 22 && vl_unit_CCannonRotating::ctComponents == 16 &&
              vl_unit_CCannonRotating::ctStates == 29);
// A component's ID is 345 shifted left by eight bits plus its own small number: 345 * 256 is
// 0x15900, and 50 more gives the 0x15932 written in the header. The build stops if the two ways of
// writing it drift apart.
static_assert(CCannonRotating::SOUND_FIRE == (345 << 8) + 50 && CCannonRotating::TEXTURE_BALL == (345 << 8) + 36);

namespace {
// Both cannons are of wood: the same body as the static one's.
EntityInfo eiCannon = {
  .eil_eibtBodyType = EIBT_WOOD, .eil_fMass = 10000, .eil_afSourceOffset = {0, 3, 0}, .eil_afTargetOffset = {0, 1, 0}};

// What the shared cannon code has to know about this one. The mechanism's piece and the ball are
// each listed twice to fill the six debris entries, and the pieces wear the textures of the whole
// cannon, so the component table has no separate debris textures.
const CannonRow rowRotating = {
  .cr_fScore = 1000,
  .cr_fPitchClamp = 60,
  .cr_fKickUp = 15,
  .cr_acdpDebris = {{{CCannonRotating::MODEL_DEBRIS_CANNON, CCannonRotating::TEXTURE_BARREL, 1},
                     {CCannonRotating::MODEL_DEBRIS_2, CCannonRotating::TEXTURE_MECHANISM, 1},
                     {CCannonRotating::MODEL_DEBRIS_2, CCannonRotating::TEXTURE_MECHANISM, 1},
                     {CCannonRotating::MODEL_DEBRIS_3, CCannonRotating::TEXTURE_TURRET, 1},
                     {CCannonRotating::MODEL_BALL, CCannonRotating::TEXTURE_BALL, 0.5f},
                     {CCannonRotating::MODEL_BALL, CCannonRotating::TEXTURE_BALL, 0.5f}}},
  .cr_idBasicEffect = CCannonRotating::CLASS_BASIC_EFFECT,
  .cr_strMessage = "DataMP\\Messages\\Enemies\\CannonRotating.txt",
  .cr_bMuzzleAtAim = TRUE,
};

// Seconds the turret stands still at either end of its sweep.
constexpr FLOAT fTurnWait = 0.5f;
}  // namespace

const CannonRow &CCannonRotating::Row() { return rowRotating; }
// One record serves all rotating cannons and goes out as a plain pointer, so a write through it
// would change every one of them.
void *CCannonRotating::GetEntityInfo() { return &eiCannon; }
void CCannonRotating::Precache() { vl::cannon::Precache(*this); }
// Lets shared code ask for the wait without knowing the field, which has another name in the
// static cannon.
FLOAT CCannonRotating::FireWait() const { return m_fWaitAfterFire; }

void CCannonRotating::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                                    const FLOAT3D &vDirection) {
  // Only the amount is altered, according to the damage type; everything else reaches the base
  // class as it came.
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, vl::cannon::BulletDamage(dmtType, fDamageAmmount), vHitPoint, vDirection);
}

// The death event is ignored, so the text is the same however the cannon killed the player.
CTString CCannonRotating::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &) {
  return vl::roster::KillText(TRANS("A Cannon killed %s"), strPlayerName);
}

const CTFileName &CCannonRotating::GetComputerMessageName() const {
  // Static because a reference is returned: the name is built on the first call and must outlive
  // it.
  static const CTFileName fnm(rowRotating.cr_strMessage);
  return fnm;
}

CAttachmentModelObject *CCannonRotating::Mechanism() {
  // Looked up afresh on each call, so no pointer is kept that a change of model could leave
  // dangling. Null without a model or without the attachment, and callers test for it.
  CModelObject *pmo = GetModelObject();
  return pmo != nullptr ? pmo->GetAttachmentModel(ATTACH_MECHANISM) : nullptr;
}

CAttachmentModelObject *CCannonRotating::Barrel() {
  // The barrel is two levels down, in the mechanism's own model, so its angles are relative to the
  // mechanism and it swings along when that turns. Null if either level is absent.
  CAttachmentModelObject *pamo = Mechanism();
  return pamo != nullptr ? pamo->amo_moModelObject.GetAttachmentModel(ATTACH_BARREL) : nullptr;
}

void CCannonRotating::SetUpModel() {
  SetModel(MODEL_TURRET);
  SetModelMainTexture(TEXTURE_TURRET);
  AddAttachment(ATTACH_MECHANISM, MODEL_MECHANISM, TEXTURE_MECHANISM);
  // The mechanism has to be attached before this point, since the barrel is added to its model and
  // not to the turret's. Without a mechanism the barrel is left out.
  if (CAttachmentModelObject *pamo = Mechanism()) {
    AddAttachmentToModel(this, pamo->amo_moModelObject, ATTACH_BARREL, MODEL_BARREL, TEXTURE_BARREL, 0, 0, 0);
  }
}

BOOL CCannonRotating::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  // Drawing falls between two ticks, so the parts are posed here, just before they are shown, and
  // not in the tick itself. If the heading was 10 degrees at the last tick and is 11 now, a factor
  // of 0.5 shows 10.5. Only the angles are replaced; the attachments' positions stay as they were.
  const FLOAT fLerp = _pTimer->GetLerpFactor();
  if (CAttachmentModelObject *pamo = Mechanism()) {
    pamo->amo_plRelative.pl_OrientationAngle = vl::cannon::Lerped(m_vTurretAnglesLast, m_vTurretAngles, fLerp);
  }
  if (CAttachmentModelObject *pamo = Barrel()) {
    pamo->amo_plRelative.pl_OrientationAngle = vl::cannon::Lerped(m_vBarrelAnglesLast, m_vBarrelAngles, fLerp);
  }
  return CEnemyBase::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
}

// Each component on its own, without wrapping: the sweep's bounds compare the plain heading.
void CCannonRotating::AdvanceAngles() {
  // The old angles must be saved before the speeds are added, or both copies would be equal and
  // the motion would show in jumps. At 20 degrees per second and a tick of 0.05 s the heading
  // grows by one degree.
  m_vBarrelAnglesLast = m_vBarrelAngles;
  m_vTurretAnglesLast = m_vTurretAngles;
  m_vTurretAngles += m_vTurretSpeed * (FLOAT)CTimer::TickQuantum;
  m_vBarrelAngles += m_vBarrelSpeed * (FLOAT)CTimer::TickQuantum;
}

void CCannonRotating::PreMoving() {
  // The angles advance here in every state, also while a state only waits for its timer. The base
  // call names CMovableModelEntity and so passes over CEnemyBase.
  AdvanceAngles();
  CMovableModelEntity::PreMoving();
}

void CCannonRotating::PostMoving() {
  CMovableEntity::PostMoving();
  // Cleared after the base call, so that the flag is off at the end of the tick even if that call
  // has set it.
  SetFlags(GetFlags() & ~ENF_INRENDERING);
}

// The turret's rotation first, then the barrel's; the cannon's own orientation is not applied, and the
// attachments' places are added unturned.
void CCannonRotating::CalcMuzzleOffset() {
  FLOATmatrix3D mTurret, mBarrel;
  MakeRotationMatrixFast(mTurret, ANGLE3D(m_vTurretAnglesLast(1), m_vTurretAnglesLast(2), m_vTurretAnglesLast(3)));
  MakeRotationMatrixFast(mBarrel, ANGLE3D(m_vBarrelAnglesLast(1), m_vBarrelAnglesLast(2), m_vBarrelAnglesLast(3)));
  // Forward is -z: with both parts at rest and the default size of 2 this gives (0, 0, -2), to
  // which the attachments' positions are added. The rotations keep the length, so the size is the
  // muzzle's distance from the pivot. The result is an offset and not a place in the world.
  FLOAT3D v = mBarrel * (mTurret * FLOAT3D(0, 0, -m_fCannonSize));
  if (CAttachmentModelObject *pamo = Mechanism()) v += pamo->amo_plRelative.pl_PositionVector;
  if (CAttachmentModelObject *pamo = Barrel()) v += pamo->amo_plRelative.pl_PositionVector;
  m_vMuzzleOffset = v;
}

// The turret's rotation applied to the cannon's world axes.
FLOATmatrix3D CCannonRotating::SightRotation() const {
  // Because the turret's heading goes into it, the slit sweeps along with the turret. The last
  // tick's angles are used, as in SweepStep and CalcMuzzleOffset, so all three agree on where the
  // turret points.
  FLOATmatrix3D mTurret;
  MakeRotationMatrixFast(mTurret, ANGLE3D(m_vTurretAnglesLast(1), m_vTurretAnglesLast(2), m_vTurretAnglesLast(3)));
  return mTurret * GetRotationMatrix();
}

BOOL CCannonRotating::IsInSightSlit(CEntity *penPlayer, FLOAT fHalfAngle) const {
  return vl::cannon::IsInSightSlit(*this, penPlayer, fHalfAngle);
}
CEntity *CCannonRotating::FindVisiblePlayer() { return vl::cannon::FindVisiblePlayer(*this); }
void CCannonRotating::CannonBlowUp() { vl::cannon::BlowUp(*this); }

void CCannonRotating::StopTurning() {
  // Only the speeds are cleared. The angles stay, so the parts hold their pose, and one tick later
  // the last and the current angles are equal.
  m_vBarrelSpeed = FLOAT3D(0, 0, 0);
  m_vTurretSpeed = FLOAT3D(0, 0, 0);
}

// The barrel's speed is left alone. The scan direction is kept too, so the sweep later goes on the
// same way.
void CCannonRotating::PlayerSighted(CEntity *) { m_vTurretSpeed = FLOAT3D(0, 0, 0); }

// The comparison is strict: after a shot at 10 s with a wait of 3 s, the cannon is not yet due at
// 13 s but is on the next tick. Checking the time instead of waiting in a state lets the sweep go
// on between shots.
BOOL CCannonRotating::FireDue() const { return _pTimer->CurrentTick() > m_tmLastFire + m_fWaitAfterFire; }

// Past either end of the sweep the turret heads back; a change of direction is a turn.
BOOL CCannonRotating::SweepStep() {
  // Take a sweep of 60 and a turret moving in direction 1 that has reached 31. As 31 > 30, the
  // direction becomes -1, the turret stops and TRUE is returned. On the next pass it still stands
  // at 31, but the direction is already -1, so this is no turn and the speed of -20 holds.
  const FLOAT fHeading = m_vTurretAnglesLast(1);
  const FLOAT fHalf = m_fScanAngle / 2;
  BOOL bTurn = FALSE;
  if (fHeading > fHalf) {
    m_vTurretSpeed = FLOAT3D(-m_fRotationSpeed, 0, 0);
    // Must be read before the direction is overwritten on the next line, or no turn would ever be
    // noticed.
    bTurn = m_fScanDirection != -1;
    m_fScanDirection = -1;
  } else if (fHeading < -fHalf) {
    m_vTurretSpeed = FLOAT3D(m_fRotationSpeed, 0, 0);
    bTurn = m_fScanDirection != 1;
    m_fScanDirection = 1;
  } else {
    // Also restarts a turret that was stopped for a player between the two ends.
    m_vTurretSpeed = FLOAT3D(m_fScanDirection * m_fRotationSpeed, 0, 0);
  }
  // Overrides the speed set above, so the turret rests at the end until a later pass sets it
  // again.
  if (bTurn) m_vTurretSpeed = FLOAT3D(0, 0, 0);
  return bTurn;
}

// The header names this state stLoop, the way into the loop; later passes go back to ScanPass.
BOOL CCannonRotating::ScanLoop(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stScanPass); }
// The wait in each pass keeps the loop from going round endlessly within one tick.
BOOL CCannonRotating::ScanPass(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, vl::cannon::fLoopWait, stWaitScanPass); }
BOOL CCannonRotating::WaitScanPass(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSweep); }
BOOL CCannonRotating::Sweep(const CEntityEvent &__eeInput) {
  // A turn delays the look for a player by the rest but does not skip it, as WaitAfterTurn leads
  // to the same state.
  if (SweepStep()) return vl::WaitFor(*this, fTurnWait, stWaitAfterTurn);
  return vl::GoOn(*this, stLookForPlayer);
}
BOOL CCannonRotating::WaitAfterTurn(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLookForPlayer); }
// No wait here, unlike in the static cannon: the time of the last shot holds back the next one.
BOOL CCannonRotating::FireCannonDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stNextPass); }
BOOL CCannonRotating::NextPass(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stScanPass); }
