/*
 * Defines a two-legged enemy in two sizes: the small one fires a run of lasers, the big one two
 * rockets. One character property picks a row of a constant table, and Main copies that row's
 * look, weapons, scale and threat distance into the entity before it enters the main loop.
 * Behaviour is a chain of short states, each of which does its work and then names the next,
 * either at once, after a timer, or after a lock-on call returns. Firing and dying replace the
 * base enemy's states and hand control back with Done. The looping walk sound is shared by the
 * animation methods and these states, so whatever ends the walking also has to stop it.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Roster/Walker.h>

using namespace vl::roster;

// Only the character carries a visible name and a shortcut key. Main overwrites the size and the
// threat distance from the character's row, so the defaults here hold only until it has run.
VL_PROPERTIES(CWalker,
  VL_PROPERTY_ENUM(WalkerChar, 1, m_EwcChar, "Character", 'C', WLC_SOLDIER),
  VL_PROPERTY(INDEX, 2, m_iLoopCounter, "", 0, 0),
  VL_PROPERTY(FLOAT, 3, m_fSize, "", 0, 1.0f),
  VL_PROPERTY(BOOL, 4, m_bWalkSoundPlaying, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 5, m_fThreatDistance, "", 0, 5.0f),
  VL_PROPERTY(SOUNDOBJECT, 10, m_soFeet, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 11, m_soFire1, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 12, m_soFire2, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 13, m_soFire3, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 14, m_soFire4, "", 0))
VL_COMPONENTS(CWalker,
  VL_COMPONENT(CLASS, CWalker::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CWalker::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CWalker::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(MODEL, CWalker::MODEL_WALKER, "EFNMModels\\Enemies\\Walker\\Walker.mdl"),
  VL_COMPONENT(TEXTURE, CWalker::TEXTURE_WALKER_SOLDIER, "EFNMModels\\Enemies\\Walker\\Walker02.tex"),
  VL_COMPONENT(TEXTURE, CWalker::TEXTURE_WALKER_SERGEANT, "EFNMModels\\Enemies\\Walker\\Walker01.tex"),
  VL_COMPONENT(MODEL, CWalker::MODEL_LASER, "EFNMModels\\Enemies\\Walker\\Laser.mdl"),
  VL_COMPONENT(TEXTURE, CWalker::TEXTURE_LASER, "EFNMModels\\Enemies\\Walker\\Laser.tex"),
  VL_COMPONENT(MODEL, CWalker::MODEL_ROCKETLAUNCHER, "EFNMModels\\Enemies\\Walker\\RocketLauncher.mdl"),
  VL_COMPONENT(TEXTURE, CWalker::TEXTURE_ROCKETLAUNCHER, "EFNMModels\\Enemies\\Walker\\RocketLauncher.tex"),
  VL_COMPONENT(SOUND, CWalker::SOUND_SOLDIER_IDLE, "EFNMModels\\Enemies\\Walker\\Sounds\\Soldier\\Idle.wav"),
  VL_COMPONENT(SOUND, CWalker::SOUND_SOLDIER_SIGHT, "EFNMModels\\Enemies\\Walker\\Sounds\\Soldier\\Sight.wav"),
  VL_COMPONENT(SOUND, CWalker::SOUND_SOLDIER_FIRE, "EFNMModels\\Enemies\\Walker\\Sounds\\Soldier\\Fire.wav"),
  VL_COMPONENT(SOUND, CWalker::SOUND_SOLDIER_DEATH, "EFNMModels\\Enemies\\Walker\\Sounds\\Soldier\\Death.wav"),
  VL_COMPONENT(SOUND, CWalker::SOUND_SOLDIER_WALK, "EFNMModels\\Enemies\\Walker\\Sounds\\Soldier\\Walk.wav"),
  VL_COMPONENT(SOUND, CWalker::SOUND_SERGEANT_IDLE, "EFNMModels\\Enemies\\Walker\\Sounds\\Sergeant\\Idle.wav"),
  VL_COMPONENT(SOUND, CWalker::SOUND_SERGEANT_SIGHT, "EFNMModels\\Enemies\\Walker\\Sounds\\Sergeant\\Sight.wav"),
  VL_COMPONENT(SOUND, CWalker::SOUND_SERGEANT_FIRE, "EFNMModels\\Enemies\\Walker\\Sounds\\Sergeant\\Fire.wav"),
  VL_COMPONENT(SOUND, CWalker::SOUND_SERGEANT_DEATH, "EFNMModels\\Enemies\\Walker\\Sounds\\Sergeant\\Death.wav"),
  VL_COMPONENT(SOUND, CWalker::SOUND_SERGEANT_WALK, "EFNMModels\\Enemies\\Walker\\Sounds\\Sergeant\\Walk.wav"))
VL_STATES(CWalker,
  VL_OVERRIDE(Fire, 0x01440000, CEnemyBase::stFire),
  VL_STEP(LockOnBeforeFiring, 0x01440001),
  VL_STEP(FirstRocket, 0x01440002),
  VL_STEP(LockOnSecondRocket, 0x01440003),
  VL_STEP(SecondRocket, 0x01440004),
  VL_STEP(StopFiring, 0x01440005),
  VL_STEP(WaitStopFiring, 0x01440006),
  VL_STEP(StandAfterFiring, 0x01440007),
  VL_STEP(WaitAfterFiring, 0x01440008),
  VL_STEP(FireDone, 0x01440009),
  VL_STEP(LaserBurstTest, 0x0144000a),
  VL_STEP(Laser, 0x0144000b),
  VL_STEP(LockOnNextLaser, 0x0144000c),
  VL_STEP(NextLaser, 0x0144000d),
  VL_RESERVED_STEPS(0x0144000e, 2),
  VL_OVERRIDE(Death, 0x01440010, CEnemyBase::stDeath),
  VL_STEP(WaitCollapse, 0x01440011),
  VL_STEP(LastShot, 0x01440012),
  VL_STEP(WaitLastShot, 0x01440013),
  VL_STEP(RaiseDust, 0x01440014),
  VL_STEP(WaitDust, 0x01440015),
  VL_STEP(DeathDone, 0x01440016),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CWalker, vl::names::Walker, "Thumbnails\\Walker.tbn")
static_assert(vl_unit_CWalker::ctProperties == 10 && vl_unit_CWalker::ctComponents == 20 && vl_unit_CWalker::ctStates == 24);
// The sergeant's sounds must lie at one fixed distance, SOUND_SERGEANT, from the soldier's, in the
// same order. Callers name the soldier's ID and pass it through CharSound. The first and last of
// the run are tested here, so a sound moved between them would go unnoticed.
static_assert(CWalker::SOUND_SERGEANT_IDLE == CWalker::SOUND_SOLDIER_IDLE + CWalker::SOUND_SERGEANT &&
              CWalker::SOUND_SERGEANT_WALK == CWalker::SOUND_SOLDIER_WALK + CWalker::SOUND_SERGEANT);

VL_ENUM_DESCRIPTOR(WalkerChar, {WLC_SOLDIER, "Soldier"}, {WLC_SERGEANT, "Sergeant"});
template VL_API void ClearToDefault<WalkerChar>(WalkerChar &);

namespace {
// What both sizes set up alike: the corpse never bursts, and no hit makes it flinch.
const Variant vWalker = {
  .ranges = {.fAttackDistance = 150, .fCloseDistance = 0, .fStopDistance = 15, .fAttackFireTime = 3, .fCloseFireTime = 1,
             .fIgnoreRange = 300},
  .fBlowUpAmount = 1e10f,
  .ctBodyParts = 8,
  .fWoundDamage = 100000,
  .fStepHeight = 4};

// Both rows take this same block, so mass and offsets are given once and not per size.
const EntityInfo eiWalker = {
  .eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 1000, .eil_afSourceOffset = {0, 5.4f, 0}, .eil_afTargetOffset = {0, 4.5f, 0}};

// A size: its row (the second weapon mirrored), its look, and what the class keeps of it.
struct WalkerSize {
  Variant variant = {};
  Look look = {};
  FLOAT fSize = 1;  // the model's stretch and the launch offsets' scale
  FLOAT fThreatDistance = 5;
};
// The order matters: Size() takes row 0 for the soldier and row 1 for the sergeant. In each row
// the second attachment is the one Main mirrors.
const WalkerSize awsSizes[] = {
  {.variant = {.idTexture = CWalker::TEXTURE_WALKER_SOLDIER,
               .aatAttachments = {{{.iPosition = 2, .idModel = CWalker::MODEL_LASER, .idTexture = CWalker::TEXTURE_LASER},
                                   {.iPosition = 3, .idModel = CWalker::MODEL_LASER, .idTexture = CWalker::TEXTURE_LASER}}},
               .fHealth = 150,
               .fScore = 2000,
               .eiBody = eiWalker,
               .fnmMessage = "Data\\Messages\\Enemies\\WalkerSmall.txt"},
   .look = {.gait = {.iStand = CWalker::ANIM_STAND, .iFightStance = CWalker::ANIM_FIGHT_STANCE,
                     .iWalk = CWalker::ANIM_WALK_SOLDIER},
            .voice = {.idIdle = CWalker::SOUND_SOLDIER_IDLE, .idSight = CWalker::SOUND_SOLDIER_SIGHT,
                      .idDeath = CWalker::SOUND_SOLDIER_DEATH}},
   .fSize = 0.5f,
   .fThreatDistance = 5},
  {.variant = {.idTexture = CWalker::TEXTURE_WALKER_SERGEANT,
               .aatAttachments = {{{.iPosition = 0, .idModel = CWalker::MODEL_ROCKETLAUNCHER,
                                    .idTexture = CWalker::TEXTURE_ROCKETLAUNCHER},
                                   {.iPosition = 1, .idModel = CWalker::MODEL_ROCKETLAUNCHER,
                                    .idTexture = CWalker::TEXTURE_ROCKETLAUNCHER}}},
               .fHealth = 750,
               .fScore = 7500,
               .eiBody = eiWalker,
               .fnmMessage = "Data\\Messages\\Enemies\\WalkerBig.txt"},
   .look = {.gait = {.iStand = CWalker::ANIM_STAND, .iFightStance = CWalker::ANIM_FIGHT_STANCE,
                     .iWalk = CWalker::ANIM_WALK_SERGEANT},
            .voice = {.idIdle = CWalker::SOUND_SERGEANT_IDLE, .idSight = CWalker::SOUND_SERGEANT_SIGHT,
                      .idDeath = CWalker::SOUND_SERGEANT_DEATH}},
   .fSize = 1,
   .fThreatDistance = 15},
};
// Any value other than the sergeant falls back to the soldier's row, so a bad character value
// can't index past the table.
const WalkerSize &Size(WalkerChar wlc) { return awsSizes[wlc == WLC_SERGEANT ? 1 : 0]; }

// The muzzles at full size: left and right weapon, and the two points a collapsing walker fires from.
const FLOAT3D vMuzzleLeft(-2.5f, 5, 0), vMuzzleRight(2.5f, 5, 0);
// Like the muzzles, these are full-size offsets and must be multiplied by m_fSize before use. For
// a soldier at 0.5 the side point becomes (1.875, 2.1, -1.25).
const FLOAT3D vDeathShotSide(3.75f, 4.2f, -2.5f), vDeathShotTop(0, 7, -2);
// Bullets of more than this much are cut by a third.
constexpr FLOAT fHeavyBullet = 100.0f;
// A bullet of 150 comes down to 99.9, while one of exactly 100 is left as it is.
constexpr FLOAT fHeavyBulletFactor = 0.666f;
}  // namespace

// ---- its records, and the operations that differ

const Look &CWalker::RosterLook() const { return Size(m_EwcChar).look; }
// The row is looked up at each call, so the result follows the character property. The reference
// points into the constant table and stays valid for the whole run.
const Variant &CWalker::RosterVariant() const { return Size(m_EwcChar).variant; }

void CWalker::Precache() {
  CEnemyBase::Precache();
  PrecacheModel(MODEL_WALKER);
  // The list names the soldier's sounds for both sizes; CharSound turns each into the one this
  // character uses.
  for (SLONG sl : {SOUND_SOLDIER_IDLE, SOUND_SOLDIER_SIGHT, SOUND_SOLDIER_DEATH, SOUND_SOLDIER_FIRE, SOUND_SOLDIER_WALK}) {
    PrecacheSound(CharSound(sl));
  }
  // Only this character's skin, weapon and projectile are loaded. A new weapon for one size has to
  // be added to its branch here as well as to its table row.
  if (IsSergeant()) {
    PrecacheTexture(TEXTURE_WALKER_SERGEANT);
    PrecacheModel(MODEL_ROCKETLAUNCHER);
    PrecacheTexture(TEXTURE_ROCKETLAUNCHER);
    PrecacheClass(CLASS_PROJECTILE, PRT_WALKER_ROCKET);
  } else {
    PrecacheTexture(TEXTURE_WALKER_SOLDIER);
    PrecacheModel(MODEL_LASER);
    PrecacheTexture(TEXTURE_LASER);
    PrecacheClass(CLASS_PROJECTILE, PRT_CYBORG_LASER);
  }
}

// A walker of the other size hurts it; its own size does not.
void CWalker::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                            const FLOAT3D &vDirection) {
  // The cut applies to bullets alone; other damage types pass through at full strength, however
  // large.
  if (dmtType == DMT_BULLET && fDamageAmmount > fHeavyBullet) fDamageAmmount *= fHeavyBulletFactor;
  if (const CWalker *penWalker = vl::OfClass<CWalker>(penInflictor)) {
    // Returning before the base call drops the hit entirely. This also covers a walker that is
    // named as the inflictor of its own damage.
    if (penWalker->m_EwcChar == m_EwcChar) return;
  }
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

CTString CWalker::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return KillText(TRANS("A Vizodev blew %s away"), strPlayerName);
}

FLOAT CWalker::GetCrushHealth() { return IsSergeant() ? 100.0f : 0.0f; }
// The sergeant always makes a cannonball explode; for the soldier the base class decides.
BOOL CWalker::ForcesCannonballToExplode() { return IsSergeant() ? TRUE : CEnemyBase::ForcesCannonballToExplode(); }
FLOAT CWalker::GetThreatDistance() { return m_fThreatDistance; }

void CWalker::StandingAnim() {
  StopWalkSound();
  Base::StandingAnim();
}

void CWalker::StandingAnimFight() {
  StopWalkSound();
  Base::StandingAnimFight();
}

// This may be called again and again while the walker moves. StartWalkSound ignores repeats, so
// the loop runs on without restarting.
void CWalker::WalkingAnim() {
  StartWalkSound();
  Base::WalkingAnim();
}

// Running and turning share the walk animation, and through it the walk sound. The pace differs
// only by the speeds set in Main.
void CWalker::RunningAnim() { WalkingAnim(); }
void CWalker::RotatingAnim() { WalkingAnim(); }

void CWalker::EnemyPostInit() { CarryFar({&m_soSound, &m_soFeet, &m_soFire1, &m_soFire2, &m_soFire3, &m_soFire4}); }

void CWalker::StartWalkSound() {
  // Without this test each new call for a walking animation would start the loop from its
  // beginning.
  if (m_bWalkSoundPlaying) return;
  PlaySound(m_soFeet, CharSound(SOUND_SOLDIER_WALK), SOF_LOOP_3D);
  m_bWalkSoundPlaying = TRUE;
}

// May be called when nothing is playing. Clearing the flag is what lets the next StartWalkSound
// play again.
void CWalker::StopWalkSound() {
  m_soFeet.Stop();
  m_bWalkSoundPlaying = FALSE;
}

void CWalker::LaunchDeathShot(const FLOAT3D &vOffset, ProjectileType prt) {
  // The shot leaves tilted by a random pitch: with FRnd between 0 and 1 it lies from -5 to -15
  // degrees, and a draw of 0.5 gives -10. Offset and angle are relative to the walker until the
  // next line turns them into world placement.
  CPlacement3D pl(vOffset, ANGLE3D(0, -5.0f - 10.0f * FRnd(), 0));
  pl.RelativeToAbsolute(GetPlacement());
  if (CEntity *pen = CreateEntity(pl, CLASS_PROJECTILE)) LaunchProjectile(*pen, this, prt);
}

void CWalker::LaunchDeathRocket(const FLOAT3D &vOffset) { LaunchDeathShot(vOffset, PRT_WALKER_ROCKET); }
void CWalker::LaunchDeathLaser(const FLOAT3D &vOffset) { LaunchDeathShot(vOffset, PRT_CYBORG_LASER); }

// Sets how long the next lock-on lasts, so it must be called before the state that calls
// stLockOnEnemy. The first argument is for difficulties above easy.
void CWalker::SetLockOn(FLOAT tmAboveEasy, FLOAT tmEasy) { m_fLockOnEnemyTime = BySession(SES_ABOVE_EASY, tmAboveEasy, tmEasy); }

// ---- states

BOOL CWalker::Main(const CEntityEvent &__eeInput) {
  const WalkerSize &ws = Size(m_EwcChar);
  InitBody(EPF_WALKER);
  en_fDensity = 3000.0f;
  m_sptSprayType = SPT_ELECTRICITY_SPARKS;
  SetModel(MODEL_WALKER);
  // The values common to both sizes go in first, then the row of this size.
  SetUpVariant(vWalker);
  SetUpVariant(ws.variant);
  StretchBody(ws.fSize);
  // Both weapons use one model, so the second is flipped by a negative x stretch: (-0.5, 0.5, 0.5)
  // for a soldier. If there is no attachment at that position, nothing is stretched.
  if (CAttachmentModelObject *pamo = GetModelObject()->GetAttachmentModel(ws.variant.aatAttachments[1].iPosition)) {
    pamo->amo_moModelObject.StretchModel(FLOAT3D(-ws.fSize, ws.fSize, ws.fSize));
  }
  // Kept in properties because the firing and death states scale their offsets by the size, and
  // GetThreatDistance returns the distance.
  m_fSize = ws.fSize;
  m_fThreatDistance = ws.fThreatDistance;
  StandingAnim();
  // One draw of each serves all three speeds: it walks at half its running speed and turns at half its
  // walking turn while it fights.
  const FLOAT fSpeed = 9.0f + 1.5f * FRnd();
  const FLOAT aRotate = 500.0f + 50.0f * FRnd();
  // With both draws at 0.5, it runs at 9.75 and walks at 4.875, and turns at 525 while walking and
  // 262.5 while fighting.
  m_fWalkSpeed = fSpeed / 2;
  m_aWalkRotateSpeed = aRotate;
  m_fAttackRunSpeed = m_fCloseRunSpeed = fSpeed;
  m_aAttackRotateSpeed = m_aCloseRotateSpeed = aRotate / 2;
  EnterMainLoop();
  return TRUE;
}

BOOL CWalker::Fire(const CEntityEvent &__eeInput) {
  StopWalkSound();
  StartModelAnim(ANIM_START_FIRING, AOF_ONCE);
  // The first lock-on lasts exactly as long as the weapons take to come up, so no shot leaves
  // before the animation ends.
  m_fLockOnEnemyTime = GetAnimLength(ANIM_START_FIRING);
  // ShotsLeft() yields a reference, so this stores the burst length: eight lasers above easy, four
  // otherwise. The sergeant needs no count, as its two rockets are two separate states.
  if (!IsSergeant()) ShotsLeft() = BySession(SES_ABOVE_EASY, 8, 4);
  return vl::GoOn(*this, stLockOnBeforeFiring);
}

BOOL CWalker::LockOnBeforeFiring(const CEntityEvent &__eeInput) {
  // The lock-on runs as a called state; when it returns, the sergeant goes to its rockets and the
  // soldier to the burst loop.
  return vl::CallThen(*this, __eeInput, CEnemyBase::stLockOnEnemy, IsSergeant() ? stFirstRocket : stLaserBurstTest);
}

BOOL CWalker::FirstRocket(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_FIRE_RIGHT, AOF_LOOPING);
  ShootProjectile(PRT_WALKER_ROCKET, vMuzzleRight * m_fSize, ANGLE3D(0, 0, 0));
  // Each rocket has its own channel, so the second launch does not cut off the sound of the first.
  PlaySound(m_soFire1, SOUND_SERGEANT_FIRE, SOF_ONCE_3D);
  SetLockOn(0.5f, 1.0f);
  return vl::GoOn(*this, stLockOnSecondRocket);
}

BOOL CWalker::LockOnSecondRocket(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, CEnemyBase::stLockOnEnemy, stSecondRocket);
}

BOOL CWalker::SecondRocket(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_FIRE_LEFT, AOF_LOOPING);
  ShootProjectile(PRT_WALKER_ROCKET, vMuzzleLeft * m_fSize, ANGLE3D(0, 0, 0));
  PlaySound(m_soFire2, SOUND_SERGEANT_FIRE, SOF_ONCE_3D);
  // No lock-on follows the second rocket; the attack goes straight to lowering the weapons.
  return vl::GoOn(*this, stStopFiring);
}

BOOL CWalker::LaserBurstTest(const CEntityEvent &__eeInput) {
  return vl::GoOn(*this, ShotsLeft() > 0 ? stLaser : stStopFiring);
}

// The lasers alternate sides, odd counts from the left, and the sounds go round four channels.
BOOL CWalker::Laser(const CEntityEvent &__eeInput) {
  // A burst of eight starts on the right, since 8 is even, and ends on the left at count 1.
  const BOOL bLeft = ShotsLeft() % 2 == 1;
  StartModelAnim(bLeft ? ANIM_FIRE_LEFT : ANIM_FIRE_RIGHT, AOF_LOOPING);
  ShootProjectile(PRT_CYBORG_LASER, (bLeft ? vMuzzleLeft : vMuzzleRight) * m_fSize, ANGLE3D(0, 0, 0));
  CSoundObject *apsoChannels[] = {&m_soFire1, &m_soFire2, &m_soFire3, &m_soFire4};
  // The count modulo 4 picks the channel: 8 gives m_soFire1, 7 gives m_soFire4, 6 gives m_soFire3,
  // 5 gives m_soFire2, then round again. A sound is thus cut off only by the fourth shot after it.
  PlaySound(*apsoChannels[ShotsLeft() % 4], SOUND_SOLDIER_FIRE, SOF_ONCE_3D);
  // The last laser skips the lock-on, as no shot follows it. It still passes through NextLaser,
  // which brings the count to 0 and so ends the loop.
  if (ShotsLeft() == 1) return vl::GoOn(*this, stNextLaser);
  SetLockOn(0.1f, 0.4f);
  return vl::GoOn(*this, stLockOnNextLaser);
}

BOOL CWalker::LockOnNextLaser(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, CEnemyBase::stLockOnEnemy, stNextLaser);
}

BOOL CWalker::NextLaser(const CEntityEvent &__eeInput) {
  // The only place where the count falls. It must come after the shot, because side and channel
  // are both chosen from the count.
  ShotsLeft()--;
  return vl::GoOn(*this, stLaserBurstTest);
}

BOOL CWalker::StopFiring(const CEntityEvent &__eeInput) {
  StopMoving();
  MaybeSwitchToAnotherPlayer();
  StartModelAnim(ANIM_STOP_FIRING, AOF_ONCE);
  return vl::WaitFor(*this, GetAnimLength(ANIM_STOP_FIRING), stWaitStopFiring);
}

BOOL CWalker::WaitStopFiring(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStandAfterFiring); }

BOOL CWalker::StandAfterFiring(const CEntityEvent &__eeInput) {
  StandingAnimFight();
  // A random pause of 0.1 to 0.2 seconds in the fighting stance before control returns to the
  // caller of Fire.
  return vl::WaitFor(*this, 0.1f + 0.1f * FRnd(), stWaitAfterFiring);
}

BOOL CWalker::WaitAfterFiring(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFireDone); }

BOOL CWalker::FireDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// The wreck stays solid until the framework dissolves it.
BOOL CWalker::Death(const CEntityEvent &__eeInput) {
  StopMoving();
  DeathSound();
  // The walk sound is a loop and would play on over the wreck if it were not stopped here.
  StopWalkSound();
  SetCollisionFlags(ECF_MODEL);
  SetFlags(GetFlags() | ENF_SEETHROUGH);
  ChangeCollisionBoxIndexWhenPossible(1);
  StartModelAnim(ANIM_COLLAPSE, AOF_ONCE);
  // The delay is a fixed 0.9 seconds and does not depend on the length of the collapse animation.
  return vl::WaitFor(*this, 0.9f, stWaitCollapse);
}

BOOL CWalker::WaitCollapse(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLastShot); }

BOOL CWalker::LastShot(const CEntityEvent &__eeInput) {
  // An even chance between the side and the top point, scaled to the walker's size. From the top,
  // a soldier fires at (0, 3.5, -1).
  const FLOAT3D vOffset = (IRnd() % 2 == 1 ? vDeathShotSide : vDeathShotTop) * m_fSize;
  if (IsSergeant()) {
    LaunchDeathRocket(vOffset);
    PlaySound(m_soSound, SOUND_SERGEANT_FIRE, SOF_ONCE_3D);
  } else {
    LaunchDeathLaser(vOffset);
    PlaySound(m_soFire2, SOUND_SOLDIER_FIRE, SOF_ONCE_3D);
  }
  return vl::WaitFor(*this, 0.25f, stWaitLastShot);
}

BOOL CWalker::WaitLastShot(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stRaiseDust); }

BOOL CWalker::RaiseDust(const CEntityEvent &__eeInput) {
  // One factor scales both the height and the spread of the dust. A sergeant gets it 1.4 up with a
  // stretch of (6, 4, 4), a soldier 0.7 up with (3, 2, 2).
  const FLOAT k = IsSergeant() ? 4.0f : 2.0f;
  CPlacement3D pl = GetPlacement();
  pl.pl_PositionVector += FLOAT3D(0, 0.35f * k, 0);
  if (CEntity *penDust = CreateEntity(pl, CLASS_BASIC_EFFECT)) {
    ESpawnEffect eSpawn;
    eSpawn.betType = BEF_DUSTFALL;
    eSpawn.vNormal = FLOAT3D(0, 1, 0);
    eSpawn.vStretch = FLOAT3D(1.5f * k, k, k);
    penDust->Initialize(eSpawn);
  }
  // The wait follows whether or not the dust was created, so the death always runs on to its end.
  // With the earlier waits of 0.9 and 0.25 this makes about 1.5 seconds from death to DeathDone.
  return vl::WaitFor(*this, 0.35f, stWaitDust);
}

BOOL CWalker::WaitDust(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stDeathDone); }

// Unlike FireDone, this hands an EEnd event back to whoever called the death state.
BOOL CWalker::DeathDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }
