/*
 * Sets up the static cannon's tables and runs its watch: the carriage keeps the heading it was
 * placed with and only the barrel turns. Each pass waits in WatchPass, then hands over to the
 * shared LookForPlayer; after a call to fire, FireCannonDone waits out the shooting period before
 * NextPass starts again. Sighting, firing, blowing up and switching on and off are steps of
 * vl::cannon, shared with the rotating cannon. Those steps set the barrel's speed, PreMoving turns
 * it into angles each tick, and drawing blends the last angles with the current ones.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/RosterShape.h>
#include <Vorlund/Enemies/Special/CannonStatic.h>

// The same IDs carry other meanings in the rotating cannon's table (n 8 is its scanning angle there).
VL_PROPERTIES(CCannonStatic,
  VL_PROPERTY(FLOAT, 1, m_fCannonHealth, "Cannon Health", 0, 100.0f),
  VL_PROPERTY(RANGE, 2, m_fFiringRangeClose, "Cannon Firing Close Range", 0, 50.0f),
  VL_PROPERTY(RANGE, 3, m_fFiringRangeFar, "Cannon Firing Far Range", 0, 150.0f),
  VL_PROPERTY(FLOAT, 4, m_fShootingPeriod, "Cannon Shooting Period", 0, 5.0f),
  VL_PROPERTY(FLOAT, 5, m_fCannonSize, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 6, m_fMaxPitch, "Cannon Max Pitch", 0, 20.0f),
  VL_PROPERTY(FLOAT, 7, m_fViewAngle, "Cannon View Angle", 0, 2.5f),
  VL_PROPERTY(BOOL, 8, m_bActive, "Cannon Active", 0, TRUE),
  VL_PROPERTY(FLOAT3D, 20, m_vBarrelSpeed, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 25, m_fTargetDistance, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 26, m_fDesiredPitch, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 27, m_fScanDirection, "", 0, 1),
  VL_PROPERTY(FLOAT3D, 28, m_vMuzzleOffset, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 29, m_vTargetPoint, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 40, m_vBarrelAnglesLast, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 41, m_vBarrelAngles, "", 0, FLOAT3D(0, 0, 0)))
VL_COMPONENTS(CCannonStatic,
  VL_COMPONENT(CLASS, CCannonStatic::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CCannonStatic::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CCannonStatic::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CCannonStatic::CLASS_CANNONBALL, "EFNMClasses\\CannonBall.ecl"),
  VL_COMPONENT(MODEL, CCannonStatic::MODEL_CARRIAGE, "EFNMModelsMP\\Enemies\\CannonStatic\\Turret.mdl"),
  VL_COMPONENT(MODEL, CCannonStatic::MODEL_BARREL, "EFNMModelsMP\\Enemies\\CannonStatic\\Cannon.mdl"),
  VL_COMPONENT(TEXTURE, CCannonStatic::TEXTURE_CARRIAGE, "EFNMModelsMP\\Enemies\\CannonStatic\\Turret.tex"),
  VL_COMPONENT(TEXTURE, CCannonStatic::TEXTURE_BARREL, "EFNMModels\\Weapons\\Cannon\\Body.tex"),
  VL_COMPONENT(MODEL, CCannonStatic::MODEL_DEBRIS_CANNON, "EFNMModelsMP\\Enemies\\CannonStatic\\Debris\\Cannon.mdl"),
  VL_COMPONENT(MODEL, CCannonStatic::MODEL_DEBRIS_2, "EFNMModelsMP\\Enemies\\CannonStatic\\Debris\\Wheel.mdl"),
  VL_COMPONENT(MODEL, CCannonStatic::MODEL_DEBRIS_3, "EFNMModelsMP\\Enemies\\CannonStatic\\Debris\\Wood.mdl"),
  VL_COMPONENT(MODEL, CCannonStatic::MODEL_BALL, "EFNMModels\\Weapons\\Cannon\\Projectile\\CannonBall.mdl"),
  VL_COMPONENT(TEXTURE, CCannonStatic::TEXTURE_BALL, "EFNMModels\\Weapons\\Cannon\\Projectile\\IronBall.tex"),
  VL_COMPONENT(SOUND, CCannonStatic::SOUND_FIRE, "EFNMModelsMP\\Enemies\\CannonStatic\\Sounds\\Fire.wav"))
VL_STATES_SHARING(CCannonStatic, vl::cannon,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(WaitStartTick, 0x01590018),
  VL_RESERVED_STEP(0x01590019),
  VL_SHARED_STEP(CannonActive, 0x01590000),
  VL_SHARED_STEP(ActiveWait, 0x01590001),
  VL_RESERVED_STEP(0x01590002),
  VL_SHARED_STEP(CannonDeath, 0x01590003),
  VL_SHARED_STEP(RotateBarrel, 0x01590004),
  VL_SHARED_STEP(WaitBarrel, 0x01590005),
  VL_SHARED_STEP(BarrelTurned, 0x01590006),
  VL_SHARED_STEP(FireCannon, 0x01590007),
  VL_SHARED_STEP(CallRotateBarrel, 0x01590008),
  VL_SHARED_STEP(LaunchBall, 0x01590009),
  VL_STEP(WatchLoop, 0x0159000a),
  VL_STEP(WatchPass, 0x0159000b),
  VL_STEP(WaitWatchPass, 0x0159000c),
  VL_SHARED_STEP(LookForPlayer, 0x0159000d),
  VL_SHARED_STEP(CallFireCannon, 0x0159000e),
  VL_STEP(FireCannonDone, 0x0159000f),
  VL_STEP(WaitShootingPeriod, 0x01590010),
  VL_STEP(NextPass, 0x01590011),
  VL_SHARED_STEP(PlayerInSight, 0x01590012),
  VL_RESERVED_STEPS(0x01590013, 2),
  VL_SHARED_STEP(CannonInactive, 0x01590015),
  VL_SHARED_STEP(InactiveWait, 0x01590016),
  VL_RESERVED_STEP(0x01590017))
VL_CLASS_RECORD(CCannonStatic, vl::names::CannonStatic, "Thumbnails\\CannonStatic.tbn")

static_assert(vl_unit_CCannonStatic::ctProperties == 16 && vl_unit_CCannonStatic::ctComponents == 14 &&
              vl_unit_CCannonStatic::ctStates == 27);
// The IDs lie in the same block as the rotating cannon's, 345 * 256 = 0x15900, so a bare number
// does not tell the two apart: 0x15915 is the barrel's texture here and the mechanism's there. Use
// the constants of the right class.
static_assert(CCannonStatic::SOUND_FIRE == (345 << 8) + 50 && CCannonStatic::TEXTURE_BARREL == (345 << 8) + 21);

namespace {
// Shared by all static cannons through a plain pointer. The unnamed namespace keeps it apart from
// the record of the same name in the rotating cannon's source.
EntityInfo eiCannon = {
  .eil_eibtBodyType = EIBT_WOOD, .eil_fMass = 10000, .eil_afSourceOffset = {0, 3, 0}, .eil_afTargetOffset = {0, 1, 0}};

// What sets this cannon apart in the shared code. Wheel and wood are listed twice and the ball
// once to fill the six debris entries; wheels and wood both wear the carriage's texture.
const CannonRow rowStatic = {
  .cr_fScore = 750,
  .cr_fPitchClamp = 80,
  .cr_fKickUp = 10,
  .cr_acdpDebris = {{{CCannonStatic::MODEL_DEBRIS_CANNON, CCannonStatic::TEXTURE_BARREL, 1},
                     {CCannonStatic::MODEL_DEBRIS_2, CCannonStatic::TEXTURE_CARRIAGE, 1},
                     {CCannonStatic::MODEL_DEBRIS_2, CCannonStatic::TEXTURE_CARRIAGE, 1},
                     {CCannonStatic::MODEL_DEBRIS_3, CCannonStatic::TEXTURE_CARRIAGE, 1},
                     {CCannonStatic::MODEL_DEBRIS_3, CCannonStatic::TEXTURE_CARRIAGE, 1},
                     {CCannonStatic::MODEL_BALL, CCannonStatic::TEXTURE_BALL, 0.5f}}},
  .cr_idBasicEffect = CCannonStatic::CLASS_BASIC_EFFECT,
  .cr_strMessage = "DataMP\\Messages\\Enemies\\CannonStatic.txt",
  .cr_bMuzzleAtAim = FALSE,
};
}  // namespace

const CannonRow &CCannonStatic::Row() { return rowStatic; }
void *CCannonStatic::GetEntityInfo() { return &eiCannon; }
void CCannonStatic::Precache() { vl::cannon::Precache(*this); }
// The shooting period plays the part that the wait after fire has in the rotating cannon.
FLOAT CCannonStatic::FireWait() const { return m_fShootingPeriod; }

void CCannonStatic::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                                  const FLOAT3D &vDirection) {
  // The amount is adjusted for the damage type before the base class sees it, so health and any
  // reaction there work with the adjusted figure.
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, vl::cannon::BulletDamage(dmtType, fDamageAmmount), vHitPoint, vDirection);
}

CTString CCannonStatic::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &) {
  return vl::roster::KillText(TRANS("A Cannon killed %s"), strPlayerName);
}

const CTFileName &CCannonStatic::GetComputerMessageName() const {
  // Kept in a static because the caller gets a reference, which would dangle if the name were a
  // local.
  static const CTFileName fnm(rowStatic.cr_strMessage);
  return fnm;
}

CAttachmentModelObject *CCannonStatic::Barrel() {
  // The barrel hangs directly on the carriage, with no part between. Null before a model is set or
  // without the attachment, so each caller tests the result.
  CModelObject *pmo = GetModelObject();
  return pmo != nullptr ? pmo->GetAttachmentModel(ATTACH_BARREL) : nullptr;
}

void CCannonStatic::SetUpModel() {
  // The carriage comes first, as the barrel is attached to the model set here.
  SetModel(MODEL_CARRIAGE);
  SetModelMainTexture(TEXTURE_CARRIAGE);
  AddAttachment(ATTACH_BARREL, MODEL_BARREL, TEXTURE_BARREL);
}

BOOL CCannonStatic::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  // Poses the barrel for the moment being drawn, between the last tick's angles and the current
  // ones; without this it would jump once per tick. A pitch going from 4 to 6 shows as 5 at a
  // factor of 0.5. The carriage has no angles of its own to blend.
  if (CAttachmentModelObject *pamo = Barrel()) {
    pamo->amo_plRelative.pl_OrientationAngle =
      vl::cannon::Lerped(m_vBarrelAnglesLast, m_vBarrelAngles, _pTimer->GetLerpFactor());
  }
  return CEnemyBase::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
}

void CCannonStatic::AdvanceAngles() {
  // Saved first, so that the pair spans exactly one tick for the blending. When the speed is zero,
  // the two become equal on the next tick and the barrel is drawn at rest.
  m_vBarrelAnglesLast = m_vBarrelAngles;
  m_vBarrelAngles += m_vBarrelSpeed * (FLOAT)CTimer::TickQuantum;
}

void CCannonStatic::PreMoving() {
  // Runs before the base movement and whatever the state, so a barrel given a speed keeps turning
  // until a step clears it.
  AdvanceAngles();
  CMovableModelEntity::PreMoving();
}

void CCannonStatic::PostMoving() {
  CMovableEntity::PostMoving();
  // Has to follow the base call, which could otherwise leave the flag set.
  SetFlags(GetFlags() & ~ENF_INRENDERING);
}

// The muzzle sits a little above the barrel's axis.
void CCannonStatic::CalcMuzzleOffset() {
  FLOATmatrix3D mBarrel;
  MakeRotationMatrixFast(mBarrel, ANGLE3D(m_vBarrelAnglesLast(1), m_vBarrelAnglesLast(2), m_vBarrelAnglesLast(3)));
  // With the default size of 2 and a level barrel this is (0, 0.8, -2): 0.8 up and 2 forward. The
  // rise turns with the barrel, so pointing straight up gives (0, 2, 0.8), with the 0.8 now lying
  // backwards. The barrel's place on the carriage is added afterwards, unturned.
  FLOAT3D v = mBarrel * FLOAT3D(0, 0.4f * m_fCannonSize, -m_fCannonSize);
  if (CAttachmentModelObject *pamo = Barrel()) v += pamo->amo_plRelative.pl_PositionVector;
  m_vMuzzleOffset = v;
}

// The slit lies along the heading the cannon was placed with.
FLOATmatrix3D CCannonStatic::SightRotation() const { return GetRotationMatrix(); }

BOOL CCannonStatic::IsInSightSlit(CEntity *penPlayer, FLOAT fHalfAngle) const {
  // For a half-angle of 2.5 degrees the slit sum in vl::cannon allows a sideways part of cos 87.5,
  // about 0.044, to either side.
  return vl::cannon::IsInSightSlit(*this, penPlayer, fHalfAngle);
}
CEntity *CCannonStatic::FindVisiblePlayer() { return vl::cannon::FindVisiblePlayer(*this); }
void CCannonStatic::CannonBlowUp() { vl::cannon::BlowUp(*this); }

// Entered once at the start of the watch; the passes themselves go round from WatchPass.
BOOL CCannonStatic::WatchLoop(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWatchPass); }
// Without this wait a cannon with nobody in sight could go round the loop without end in one tick.
BOOL CCannonStatic::WatchPass(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, vl::cannon::fLoopWait, stWaitWatchPass); }
BOOL CCannonStatic::WaitWatchPass(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLookForPlayer); }
// The period follows every call, also one that fired nothing.
BOOL CCannonStatic::FireCannonDone(const CEntityEvent &__eeInput) {
  // The cannon does not look for players during this wait. With the default period of 5 s and the
  // pass's own 0.2 s, the next look comes about 5.2 s after the call ends.
  return vl::WaitFor(*this, m_fShootingPeriod, stWaitShootingPeriod);
}
BOOL CCannonStatic::WaitShootingPeriod(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stNextPass); }
// Goes back to the wait and not straight to the look, so even a period of 0 leaves a pause between
// two calls.
BOOL CCannonStatic::NextPass(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWatchPass); }
