/*
 * Runs the demon as timed chains of states. Main builds the body from the records below and hands
 * over to the base's main loop; Fire and Hit override the base's attack states, and each ends by
 * returning to its caller. Between steps a timer wait leads to the next one, so whatever breaks a
 * chain leaves its later steps undone. The cast therefore keeps what needs clearing up in the
 * fireball attachment and m_penEnergyEffect, which the damage, death and reminder handlers clear
 * from outside the chain.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Roster/Demon.h>
#include <algorithm>

using namespace vl::roster;

// The static_assert after these tables counts their rows: 2 properties, 12 components and 19
// states, reserved ones included. A row added or dropped must change the count there too.
VL_PROPERTIES(CDemon,
  VL_PROPERTY(INDEX, 2, m_iSpareIndex, "", 0, 0),
  VL_PROPERTY(ENTITYPTR, 3, m_penEnergyEffect, "", 0, nullptr))
VL_COMPONENTS(CDemon,
  VL_COMPONENT(CLASS, CDemon::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CDemon::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CDemon::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(MODEL, CDemon::MODEL_DEMON, "EFNMModelsMP\\Enemies\\Demon\\Demon.mdl"),
  VL_COMPONENT(TEXTURE, CDemon::TEXTURE_DEMON, "EFNMModelsMP\\Enemies\\Demon\\Demon.tex"),
  VL_COMPONENT(MODEL, CDemon::MODEL_FIREBALL, "EFNMModelsMP\\Enemies\\Demon\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CDemon::TEXTURE_FIREBALL, "EFNMModelsMP\\Enemies\\Demon\\Projectile\\Projectile.tex"),
  VL_COMPONENT(SOUND, CDemon::SOUND_IDLE, "EFNMModelsMP\\Enemies\\Demon\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CDemon::SOUND_SIGHT, "EFNMModelsMP\\Enemies\\Demon\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CDemon::SOUND_WOUND, "EFNMModelsMP\\Enemies\\Demon\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CDemon::SOUND_DEATH, "EFNMModelsMP\\Enemies\\Demon\\Sounds\\Death.wav"),
  VL_COMPONENT(SOUND, CDemon::SOUND_CAST, "EFNMModelsMP\\Enemies\\Demon\\Sounds\\Cast.wav"))
VL_STATES(CDemon,
  VL_OVERRIDE(Fire, 0x01500000, CEnemyBase::stFire),
  VL_STEP(AwaitCast, 0x01500001),
  VL_STEP(StartCast, 0x01500002),
  VL_STEP(WaitEnergy, 0x01500003),
  VL_STEP(GatherEnergy, 0x01500004),
  VL_STEP(WaitFireball, 0x01500005),
  VL_STEP(GrowFireball, 0x01500006),
  VL_STEP(WaitThrow, 0x01500007),
  VL_STEP(ThrowFireball, 0x01500008),
  VL_STEP(WaitAfterThrow, 0x01500009),
  VL_STEP(CastDone, 0x0150000a),
  VL_OVERRIDE(Hit, 0x0150000b, CEnemyBase::stHit),
  VL_STEP(WaitStrike, 0x0150000c),
  VL_STEP(Strike, 0x0150000d),
  VL_STEP(WaitAfterStrike, 0x0150000e),
  VL_STEP(StrikeDone, 0x0150000f),
  VL_RESERVED_STEP(0x01500011),
  VL_RESERVED_STEP(0x01500010),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CDemon, vl::names::Demon, "Thumbnails\\Demon.tbn")

static_assert(vl_unit_CDemon::ctProperties == 2 && vl_unit_CDemon::ctComponents == 12 && vl_unit_CDemon::ctStates == 19);

namespace {
// A speed with Rnd() in it is a range: walk lies between 12 and 13, attackRotate between 900 and
// 1000. The close distance of 12 is wider than what Hit accepts, so a target between 6 and 12 is
// close by these ranges and still gets no strike.
const Variant vDemon = {
  .idTexture = CDemon::TEXTURE_DEMON,
  .fHealth = 500,
  .fScore = 5000,
  .speeds = {.walk = 12 + Rnd(), .walkRotate = 50 + 20 * Rnd(), .attackRun = 9 + Rnd(), .attackRotate = 900 + 100 * Rnd(),
             .closeRun = 13 + Rnd(), .closeRotate = 900 + 100 * Rnd()},
  .ranges = {.fAttackDistance = 650, .fCloseDistance = 12, .fStopDistance = 5, .fAttackFireTime = 5,
             .fCloseFireTime = 1, .fIgnoreRange = 800},
  .fBlowUpAmount = 10000,
  .ctBodyParts = 4,
  .fWoundDamage = 1000,
  .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 1600, .eil_afSourceOffset = {0, 2, 0},
             .eil_afTargetOffset = {0, 1.5f, 0}},
  .fnmMessage = "DataMP\\Messages\\Enemies\\Demon.txt"};

const Look lookDemon = {
  .gait = {.iStand = CDemon::ANIM_STAND, .iRun = CDemon::ANIM_RUN, .iRotate = CDemon::ANIM_RUN},
  .wounds = {CDemon::ANIM_WOUND},
  .deaths = {.iFront = CDemon::ANIM_DEATH, .iBack = CDemon::ANIM_DEATH},
  .adDust = {{{.iAnim = CDemon::ANIM_DEATH, .tmDust = 1.1f, .vStretch = FLOAT3D(3, 3, 6)}}},
  .voice = {.idIdle = CDemon::SOUND_IDLE, .idSight = CDemon::SOUND_SIGHT, .idWound = CDemon::SOUND_WOUND,
            .idDeath = CDemon::SOUND_DEATH},
  .iCorpseBox = 1,
  .fCorpseDensity = 500};

constexpr FLOAT fDensity = 1100;
constexpr FLOAT fStretch = 4.2f;
constexpr FLOAT fLockOnTime = 3;
constexpr FLOAT tmLeastGiveUp = 10;
// The hand, in its own frame: the energy gathers there and the fireball leaves from there.
const FLOAT3D vFireballOffset(0.15f, 6.5f, 0.375f);
constexpr FLOAT fFireballStretch = 2.5f;
// The cast: the reminder comes when the fireball has long left the hand.
constexpr FLOAT tmCastReminder = 3;
constexpr FLOAT tmBeforeEnergy = 1;
constexpr FLOAT tmEnergy = 1.4f;
// Counted from StartCast, the throw comes at 1 + 1.4 + 0.54 = 2.94 seconds, just ahead of the
// reminder at 3. Lengthen one of these waits and tmCastReminder has to grow with it, or the
// reminder empties the hand before the throw.
constexpr FLOAT tmFireballInHand = 0.54f;
constexpr FLOAT tmAfterThrow = 1;
// The strike: only a target nearer than the first; it lands within the second and a cone of 60 degrees.
constexpr FLOAT fStrikeStart = 6;
// Wider than the start distance, so backing off during the wind-up is not enough: a target at 5
// when the strike starts and at 9 when it lands is still hit, one at 10 is not.
constexpr FLOAT fStrikeReach = 10;
constexpr FLOAT fStrikeCosine = 0.5f;
constexpr FLOAT fStrikeDamage = 50;
constexpr FLOAT tmStrikeWindUp = 0.45f;
constexpr FLOAT tmAfterStrike = 1.5f;
constexpr FLOAT tmNoHit = 0.5f;
}  // namespace

// ---- its records, and the operations that differ

const Look &CDemon::RosterLook() const { return lookDemon; }
const Variant &CDemon::RosterVariant() const { return vDemon; }

void CDemon::Precache() {
  CEnemyBase::Precache();
  for (SLONG sl : {SOUND_IDLE, SOUND_SIGHT, SOUND_WOUND, SOUND_DEATH, SOUND_CAST}) PrecacheSound(sl);
  PrecacheModel(MODEL_DEMON);
  PrecacheTexture(TEXTURE_DEMON);
  PrecacheModel(MODEL_FIREBALL);
  PrecacheTexture(TEXTURE_FIREBALL);
  // The projectile class is precached for this one projectile kind, the same that ThrowFireball
  // shoots.
  PrecacheClass(CLASS_PROJECTILE, PRT_DEMON_FIREBALL);
}

// Only the cast's own reminder is its: the framework's (a stay at a marker) go on to the framework.
BOOL CDemon::HandleEvent(const CEntityEvent &ee) {
  // Handled here and not in a state, because a cast that was cut short has left its states by the
  // time the reminder arrives. After a full cast it finds the hand already empty.
  if (ee.Is<EReminder>() && ee.As<EReminder>().iValue == iCastReminder) {
    RemoveAttachment(ATTACH_FIREBALL);
    return TRUE;
  }
  return CEnemyBase::HandleEvent(ee);
}

void CDemon::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                           const FLOAT3D &vDirection) {
  // Must come before the base call, which applies the amount it is given.
  fDamageAmmount = HalveHeavyBullet(dmtType, fDamageAmmount);
  Base::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

CTString CDemon::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return KillText(TRANS("A Demon executed %s"), strPlayerName);
}

BOOL CDemon::ForcesCannonballToExplode() { return TRUE; }

INDEX CDemon::AnimForDamage(FLOAT fDamage) {
  // The wound animation takes over from the cast's, so the fireball must not stay in the hand. The
  // energy effect is left alone here; AnimForDeath is what stops it.
  RemoveAttachment(ATTACH_FIREBALL);
  return Base::AnimForDamage(fDamage);
}

// A dying demon lets its energy go as well.
INDEX CDemon::AnimForDeath() {
  // Null before the first cast, or when the effect could not be created. Clearing it after the
  // stop keeps a second call from sending another.
  if (m_penEnergyEffect != nullptr) {
    m_penEnergyEffect->SendEvent(EStop());
    m_penEnergyEffect = nullptr;
  }
  RemoveAttachment(ATTACH_FIREBALL);
  return Base::AnimForDeath();
}

// The cast and the strike both play on m_soSound, so this one setting covers them as well as the
// voice.
void CDemon::EnemyPostInit() { CarryFar({&m_soSound}, s3dFarLoud); }

// The offset is turned with the body, so the point stays at the hand whichever way the demon
// faces. It is not multiplied by fStretch: a change of the body's size needs a new vFireballOffset
// too.
CPlacement3D CDemon::HandPlacement() const {
  CPlacement3D pl = GetPlacement();
  pl.pl_PositionVector += GetRotationMatrix() * vFireballOffset;
  return pl;
}

// ---- states

BOOL CDemon::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER);
  en_fDensity = fDensity;
  SetModel(MODEL_DEMON);
  StandingAnim();
  SetUpVariant(vDemon);
  m_fLockOnEnemyTime = fLockOnTime;
  // Raises the time but never lowers it: 6 becomes 10, while 15 stays 15.
  m_tmGiveUp = std::max(m_tmGiveUp, tmLeastGiveUp);
  StretchBody(fStretch);
  // Comes last, since the loop it enters relies on the body, numbers and size set above.
  EnterMainLoop();
  return TRUE;
}

// ---- the cast: it walks on into it, then stands

BOOL CDemon::Fire(const CEntityEvent &__eeInput) {
  // Forward is negative Z. With a speed of zero the present translation is left as it is;
  // StartCast stops the demon in either case.
  if (m_fMoveSpeed > 0) SetDesiredTranslation(FLOAT3D(0, 0, -m_fMoveSpeed));
  StartModelAnim(ANIM_CAST, AOF_ONCE);
  return vl::GoOn(*this, stAwaitCast);
}

BOOL CDemon::StartCast(const CEntityEvent &__eeInput) {
  SetDesiredTranslation(FLOAT3D(0, 0, 0));
  PlaySound(m_soSound, SOUND_CAST, SOF_ONCE_3D);
  SpawnReminder(this, tmCastReminder, iCastReminder);
  return vl::WaitFor(*this, tmBeforeEnergy, stWaitEnergy);
}

BOOL CDemon::GatherEnergy(const CEntityEvent &__eeInput) {
  ESpawnEffect eSpawn;
  eSpawn.betType = BEF_COLLECT_ENERGY;
  eSpawn.vStretch = FLOAT3D(1, 1, 1);
  m_penEnergyEffect = CreateEntity(HandPlacement(), CLASS_BASIC_EFFECT);
  // Without an effect the cast still goes on to its fireball; only the show is lost.
  if (m_penEnergyEffect != nullptr) m_penEnergyEffect->Initialize(eSpawn);
  return vl::WaitFor(*this, tmEnergy, stWaitFireball);
}

BOOL CDemon::GrowFireball(const CEntityEvent &__eeInput) {
  AddAttachment(ATTACH_FIREBALL, MODEL_FIREBALL, TEXTURE_FIREBALL);
  if (CModelObject *pmo = GetModelObject()) {
    // The attachment can be looked up only once it has been added. The stretch alters the ball in
    // the hand alone, not the projectile thrown later.
    if (CAttachmentModelObject *pamo = pmo->GetAttachmentModel(ATTACH_FIREBALL)) {
      pamo->amo_moModelObject.StretchModel(FLOAT3D(fFireballStretch, fFireballStretch, fFireballStretch));
    }
  }
  return vl::WaitFor(*this, tmFireballInHand, stWaitThrow);
}

// Unseen, the target is fired at where it was last seen.
BOOL CDemon::ThrowFireball(const CEntityEvent &__eeInput) {
  // Taken out before the shot, so that the ball in the hand and the one in flight are not seen
  // together.
  RemoveAttachment(ATTACH_FIREBALL);
  // May change m_penEnemy, so it has to come before the test of whether the enemy is visible.
  MaybeSwitchToAnotherPlayer();
  if (m_penEnemy != nullptr && IsVisible(m_penEnemy)) {
    ShootProjectile(PRT_DEMON_FIREBALL, vFireballOffset, ANGLE3D(0, 0, 0));
  } else {
    ShootProjectileAt(m_vPlayerSpotted, PRT_DEMON_FIREBALL, vFireballOffset, ANGLE3D(0, 0, 0));
  }
  return vl::WaitFor(*this, tmAfterThrow, stWaitAfterThrow);
}

// ---- the strike

BOOL CDemon::Hit(const CEntityEvent &__eeInput) {
  if (m_penEnemy == nullptr || CalcDist(m_penEnemy) >= fStrikeStart) {
    // Puts the next attack off by half a second instead of striking at nothing: refused at 20, the
    // time becomes 20.5. No animation or sound has started yet.
    m_fShootTime = (FLOAT)_pTimer->CurrentTick() + tmNoHit;
    return vl::Done(*this);
  }
  StartModelAnim(ANIM_WOUND, AOF_ONCE);
  return vl::WaitFor(*this, tmStrikeWindUp, stWaitStrike);
}

BOOL CDemon::Strike(const CEntityEvent &__eeInput) {
  PlaySound(m_soSound, SOUND_WOUND, SOF_ONCE_3D);
  // Tested afresh, because the enemy may have gone or moved during the wind-up. The sound above
  // plays even when the blow misses.
  if (m_penEnemy != nullptr && CalcDist(m_penEnemy) < fStrikeReach && IsInPlaneFrustum(m_penEnemy, fStrikeCosine)) {
    StrikeEnemy(*this, DMT_CLOSERANGE, fStrikeDamage);
  }
  return vl::WaitFor(*this, tmAfterStrike, stWaitAfterStrike);
}

BOOL CDemon::StrikeDone(const CEntityEvent &__eeInput) {
  // The target is switched only after the blow and its recovery, whereas the cast does so just
  // before its shot.
  MaybeSwitchToAnotherPlayer();
  return vl::Done(*this);
}
