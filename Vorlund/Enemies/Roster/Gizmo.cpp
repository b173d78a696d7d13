/*
 * Runs a hopping enemy that attacks by throwing itself at its target and bursts into slime when it
 * touches a player. Main sets up the body and enters the main loop; an attack tests whether to go
 * on, pauses on the spot and jumps. In the air, SteerInAir and InAir pass control back and forth
 * on a short timer until contact with a brush ends the jump. Contact with a player goes to
 * BurstOnPlayer, which bites, drops the gizmo's own health and sends the death event. ShouldBlowUp
 * and BlowUpNotify serve that death, and m_bExploded keeps its spray and splash to one set.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Enemies/Framework/Watcher.h>
#include <Vorlund/Enemies/Roster/Gizmo.h>

using namespace vl::roster;

VL_PROPERTIES(CGizmo, VL_PROPERTY(BOOL, 1, m_bExploded, "", 0, FALSE))
VL_COMPONENTS(CGizmo,
  VL_COMPONENT(CLASS, CGizmo::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CGizmo::CLASS_BLOOD_SPRAY, "EFNMClasses\\BloodSpray.ecl"),
  VL_COMPONENT(CLASS, CGizmo::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(MODEL, CGizmo::MODEL_GIZMO, "EFNMModels\\Enemies\\Gizmo\\Gizmo.mdl"),
  VL_COMPONENT(TEXTURE, CGizmo::TEXTURE_GIZMO, "EFNMModels\\Enemies\\Gizmo\\Gizmo.tex"),
  VL_COMPONENT(SOUND, CGizmo::SOUND_IDLE, "EFNMModels\\Enemies\\Gizmo\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CGizmo::SOUND_JUMP, "EFNMModels\\Enemies\\Gizmo\\Sounds\\Jump.wav"),
  VL_COMPONENT(SOUND, CGizmo::SOUND_JUMP_DEATH, "EFNMModels\\Enemies\\Gizmo\\Sounds\\JumpDeath.wav"),
  VL_COMPONENT(SOUND, CGizmo::SOUND_SIGHT, "EFNMModels\\Enemies\\Gizmo\\Sounds\\Sight.wav"))
VL_STATES(CGizmo,
  VL_OVERRIDE(PerformAttack, 0x014f0000, CEnemyBase::stPerformAttack),
  VL_STEP(AttackLoopTest, 0x014f0001),
  VL_STEP(WaitPause, 0x014f0002),
  VL_STEP(CallJump, 0x014f0003),
  VL_STEP(JumpLanded, 0x014f0004),
  VL_RESERVED_STEPS(0x014f0005, 2),
  VL_PROCEDURE(JumpOnEnemy, 0x014f0007),
  VL_STEP(SteerInAir, 0x014f0008),
  VL_STEP(InAir, 0x014f0009),
  VL_RESERVED_STEPS(0x014f000a, 2),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CGizmo, vl::names::Gizmo, "Thumbnails\\Gizmo.tbn")

static_assert(vl_unit_CGizmo::ctProperties == 1 && vl_unit_CGizmo::ctComponents == 9 && vl_unit_CGizmo::ctStates == 13);

namespace {
// The drawn speeds keep gizmos from moving in step: 15 + 5 * Rnd() gives a run between 15 and 20.
// The close run has a draw of its own and is the base of each jump speed in JumpOnEnemy.
const Variant vGizmo = {
  .idTexture = CGizmo::TEXTURE_GIZMO,
  .fHealth = 9.5f,
  .fScore = 500,
  .speeds = {.walk = 1.5f + Rnd(), .walkRotate = 500 + 10 * Rnd(), .attackRun = 15 + 5 * Rnd(),
             .attackRotate = 600 + 100 * Rnd(), .closeRun = 15 + 5 * Rnd(), .closeRotate = 360.0f},
  .ranges = {.fAttackDistance = 400, .fCloseDistance = 250, .fStopDistance = 0, .fAttackFireTime = 2,
             .fCloseFireTime = 0.5f, .fIgnoreRange = 500},
  .fBlowUpAmount = 0,
  .ctBodyParts = 0,
  .fWoundDamage = 0,
  .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 100, .eil_afSourceOffset = {0, 1.3f, 0},
             .eil_afTargetOffset = {0, 1, 0}},
  .fnmMessage = "Data\\Messages\\Enemies\\Gizmo.txt"};
// Gait, wounds and the other sounds keep the defaults of Look. The two jump sounds are not part of
// the voice; JumpOnEnemy plays them itself.
const Look lookGizmo = {.voice = {.idIdle = CGizmo::SOUND_IDLE, .idSight = CGizmo::SOUND_SIGHT}};

constexpr FLOAT tmHoldBreath = 5;
constexpr FLOAT fDensity = 2000;
constexpr FLOAT fDebrisSize = 2;
constexpr FLOAT fDeceleration = 150;
constexpr FLOAT fStretch = 1.25f;
// The pause before each jump.
constexpr FLOAT tmPause = 0.25f;
constexpr FLOAT tmPauseSpread = 0.4f;
constexpr FLOAT tmSteer = 0.1f;
// Near and in front (within 30 degrees): the full leap, faster and higher than its run.
constexpr FLOAT fNearSpeed = 1.5f;
constexpr FLOAT fNearTurn = 0.5f;
constexpr FLOAT fNearUp = 10;
constexpr ANGLE aLeapCone = 30;
// Near but aside: a low turning hop, half as high and a quarter as far.
constexpr FLOAT fAsideTurn = 1.5f;
constexpr FLOAT fAsideUp = 5;
constexpr FLOAT fAsideForward = 4;
// Far: a hop of random width, height and length.
constexpr FLOAT fFarSideways = 10;
constexpr FLOAT fFarUp = 5;
constexpr FLOAT fFarUpSpread = 5;
constexpr FLOAT fFarForwardSpread = 2.5f;
// The bite when it lands on a player, and the burst that ends it.
constexpr FLOAT fBite = 10;
constexpr FLOAT fBurstHealth = -10000;
constexpr FLOAT fBurstPush = 10000;
// The spray and the splash of the burst.
constexpr FLOAT fSprayPower = 2;
constexpr FLOAT fSprayBox = 1;
constexpr FLOAT fSpraySpill = 8;
// The stain: only where the floor is this near, a little above it, three quarters of its size.
constexpr FLOAT fStainReach = 0.5f;
constexpr FLOAT fStainLift = 0.02f;
constexpr FLOAT fStainSize = 0.75f;
}  // namespace

// ---- its records, and the operations that differ

const Look &CGizmo::RosterLook() const { return lookGizmo; }
const Variant &CGizmo::RosterVariant() const { return vGizmo; }

void CGizmo::Precache() {
  CEnemyBase::Precache();
  for (SLONG sl : {SOUND_SIGHT, SOUND_IDLE, SOUND_JUMP, SOUND_JUMP_DEATH}) PrecacheSound(sl);
  PrecacheClass(CLASS_BASIC_EFFECT, BEF_GIZMO_SPLASH_FX);
  PrecacheClass(CLASS_BLOOD_SPRAY, -1);
}

// The call names CEnemyBase outright, so an override in a class between the two would be passed
// over. Type and amount go on unchanged.
void CGizmo::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                           const FLOAT3D &vDirection) {
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

CTString CGizmo::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return KillText(TRANS("%s ate a gizmo"), strPlayerName);
}

// Agrees whatever the damage was, so the zero fBlowUpAmount of the variant plays no part in this
// answer.
BOOL CGizmo::ShouldBlowUp() { return TRUE; }

void CGizmo::LeaveStain(BOOL bGrow) {
  FLOATaabbox3D box;
  GetBoundingBox(box);
  FLOAT3D vPoint;
  FLOATplane3D plPlane;
  FLOAT fDistanceToEdge;
  if (GetNearestPolygon(vPoint, plPlane, fDistanceToEdge) == nullptr) return;
  // Measured from the gizmo's origin to the nearest point of the polygon: at 0.4 a stain is left,
  // at 0.5 or more none, as after a burst high in the air.
  if ((vPoint - GetPlacement().pl_PositionVector).Length() >= fStainReach) return;
  // The diagonal of the bounding box: a box of 1 by 2 by 2 gives 3, and so a stain 2.25 across.
  const FLOAT fSize = box.Size().Length();
  // The lift varies from 0.01 to 0.03 along the polygon's normal, which keeps the stain off the
  // surface on slopes too and makes it unlikely that two overlapping stains share a plane and
  // flicker.
  const CPlacement3D plStain(vPoint + plPlane.Normal() * (fStainLift * (FRnd() + 0.5f)), ANGLE3D(0, 0, 0));
  ESpawnEffect eSpawn;
  eSpawn.betType = BEF_GIZMO_STAIN;
  eSpawn.vNormal = plPlane.Normal();
  eSpawn.vDirection = FLOAT3D(0, 0, 0);
  eSpawn.vStretch = FLOAT3D(fStainSize * fSize, fStainSize * fSize, 1);
  if (CEntity *penStain = CreateEntity(plStain, CLASS_BASIC_EFFECT)) penStain->Initialize(eSpawn);
}

void CGizmo::WalkingAnim() { CEnemyBase::WalkingAnim(); }
// Running is a series of jumps, so the animation plays once instead of looping. The far hop in
// JumpOnEnemy uses it too.
void CGizmo::RunningAnim() { StartModelAnim(ANIM_JUMP, AOF_ONCE); }
void CGizmo::RotatingAnim() { CEnemyBase::RotatingAnim(); }

void CGizmo::BlowUpNotify() { SpawnSplash(); }

void CGizmo::SpawnSplash() {
  if (m_bExploded) return;
  // Raised before anything is spawned, so a repeated call adds no second burst.
  m_bExploded = TRUE;
  if (CEntity *penSpray = CreateEntity(GetPlacement(), CLASS_BLOOD_SPRAY)) {
    penSpray->SetParent(this);
    ESpawnSpray eSpray;
    eSpray.sptType = SPT_SLIME;
    eSpray.fDamagePower = fSprayPower;
    eSpray.fSizeMultiplier = fSprayBox;
    // The spray keeps an eighth of the gizmo's velocity: a burst at speed 24 throws it on at 3.
    eSpray.vDirection = en_vCurrentTranslationAbsolute / fSpraySpill;
    eSpray.penOwner = this;
    eSpray.colSprayColor = 0xFFFFFFFF;
    penSpray->Initialize(eSpray);
  }
  ESpawnEffect eSplash;
  eSplash.betType = BEF_GIZMO_SPLASH_FX;
  eSplash.colMuliplier = 0xFFFFFFFF;
  if (CEntity *penSplash = CreateEntity(GetPlacement(), CLASS_BASIC_EFFECT)) penSplash->Initialize(eSplash);
}

// Several touches may come in one tick: only the first bites, and it dies by its own burst.
void CGizmo::BurstOnPlayer(CEntity *penPlayer) {
  // SendEvent only queues the death, so the gizmo can still be in InAir when the next touch
  // arrives; the health set below turns that one away.
  if (GetHealth() <= 0) return;
  InflictDirectDamage(penPlayer, this, DMT_IMPACT, fBite, GetPlacement().pl_PositionVector, -en_vGravityDir);
  SetHealth(fBurstHealth);
  m_vDamageSum = FLOAT3D(0, fBurstPush, 0);
  SendEvent(EDeath());
}

// ---- states

BOOL CGizmo::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER_BREATHING);
  en_tmMaxHoldBreath = tmHoldBreath;
  en_fDensity = fDensity;
  m_fDebrisSize = fDebrisSize;
  // The model must be there before the variant's texture and the stretch can be applied to it.
  SetModel(MODEL_GIZMO);
  SetUpVariant(vGizmo);
  m_sptSprayType = SPT_SLIME;
  en_fDeceleration = fDeceleration;
  StretchBody(fStretch);
  StandingAnim();
  EnterMainLoop();
  return TRUE;
}

// ---- the attack: a pause, then a jump

BOOL CGizmo::AttackLoopTest(const CEntityEvent &__eeInput) {
  if (ShouldCeaseAttack()) {
    // The target is dropped before the attack returns, so the caller does not find the same enemy
    // still set.
    SetTargetNone();
    return vl::Done(*this);
  }
  // Takes away the speed left from the last hop, which would otherwise carry it along during the
  // pause.
  StopMoving();
  return vl::WaitFor(*this, tmPause + tmPauseSpread * FRnd(), stWaitPause);
}

// Noises and the watcher do not break the pause.
BOOL CGizmo::WaitPause(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ESound>() || __eeInput.Is<EWatch>()) return TRUE;
  return vl::OnTimer(*this, __eeInput, stCallJump);
}

BOOL CGizmo::JumpOnEnemy(const CEntityEvent &__eeInput) {
  // The enemy may have gone during the pause. No timer is running yet, so there is nothing to
  // unset.
  if (m_penEnemy == nullptr) return vl::Done(*this);
  // Taken once, at take-off: in the air it turns toward where the enemy stood then, and a player
  // who sidesteps is not followed.
  m_vDesiredPosition = m_penEnemy->GetPlacement().pl_PositionVector;
  m_fMoveFrequency = tmSteer;
  FLOAT3D vJump;
  // Only the distance in the plane counts, so an enemy on a ledge right above is near as well.
  if (CalcPlaneDist(m_penEnemy) < fNearJump) {
    m_fMoveSpeed = fNearSpeed * m_fCloseRunSpeed;
    m_aRotateSpeed = fNearTurn * m_aCloseRotateSpeed;
    // Forward is negative z. With a close run of 16 the speed is 24 and the leap is (0, 10, -24);
    // the hop aside turns it into (0, 5, -6).
    vJump = FLOAT3D(0, fNearUp, -m_fMoveSpeed);
    // The test takes the cosine of the half angle: an enemy 20 degrees off the heading gets the
    // leap, one 45 degrees off the hop.
    if (!IsInFrustum(m_penEnemy, Cos(aLeapCone))) {
      m_aRotateSpeed = fAsideTurn * m_aCloseRotateSpeed;
      vJump(2) = fAsideUp;
      vJump(3) /= fAsideForward;
      PlaySound(m_soSound, SOUND_JUMP, SOF_ONCE_3D);
    } else {
      PlaySound(m_soSound, SOUND_JUMP_DEATH, SOF_ONCE_3D);
    }
    SetDesiredTranslation(vJump);
    StartModelAnim(ANIM_JUMP, AOF_ONCE);
  } else {
    m_fMoveSpeed = m_fCloseRunSpeed;
    m_aRotateSpeed = m_aCloseRotateSpeed;
    // Each draw in its own statement: sideways, up, forward.
    vJump(1) = (FRnd() - 0.5f) * fFarSideways;
    // With a close run of 16 the hop goes up to 5 to either side, 5 to 10 up and 16 to 18.5
    // forward.
    vJump(2) = fFarUpSpread * FRnd() + fFarUp;
    vJump(3) = -m_fMoveSpeed - fFarForwardSpread * FRnd();
    SetDesiredTranslation(vJump);
    RunningAnim();
    PlaySound(m_soSound, SOUND_JUMP, SOF_ONCE_3D);
  }
  return vl::GoOn(*this, stSteerInAir);
}

// It turns toward the target and keeps the way it was thrown.
BOOL CGizmo::SteerInAir(const CEntityEvent &__eeInput) {
  // With no speed of its own, SetDesiredMovement contributes only the turn. It would also replace
  // the translation, so the thrown one is read before the call and put back after it.
  m_fMoveSpeed = 0;
  m_aRotateSpeed = m_aCloseRotateSpeed;
  const FLOAT3D vThrown = GetDesiredTranslation();
  SetDesiredMovement();
  SetDesiredTranslation(vThrown);
  return vl::WaitFor(*this, m_fMoveFrequency, stInAir);
}

// It lands on the level's geometry or on a player; touching anything else goes on.
BOOL CGizmo::InAir(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETouch>()) {
    CEntity *penOther = __eeInput.As<ETouch>().penOther;
    // Moving brushes such as doors and platforms count as ground too.
    if (penOther != nullptr && (penOther->GetRenderType() & RT_BRUSH)) {
      // The steering timer is still pending here; left set, it would go off in whatever state runs
      // next.
      UnsetTimer();
      return vl::Done(*this);
    }
    // The state stays in place after the bite; the queued death event is what takes the gizmo out
    // of the jump.
    if (penOther != nullptr && penOther->IsDerivedFromClass(vl::names::Player)) BurstOnPlayer(penOther);
    return TRUE;
  }
  if (__eeInput.Is<ESound>() || __eeInput.Is<EWatch>()) return TRUE;
  return vl::OnTimer(*this, __eeInput, stSteerInAir);
}
