/*
 * Defines the beast enemy in three sizes that share one set of states and differ by a row of the
 * size table. Main applies the common settings and then those of the size; later, attack, kick and
 * death read their numbers from the same row. An attack runs as a chain of timed steps around
 * m_iShotCounter, which has to be zeroed before a volley's first test. HasBigDeath parts the small
 * beast from the others: it selects the look, the volleys, the anger at half health and the staged
 * death.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/Beast.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <algorithm>

using namespace vl::roster;

// The shot counter is a property because a volley is spread over many timed steps, and no local
// variable lives from one to the next.
VL_PROPERTIES(CBeast,
  VL_PROPERTY_ENUM(BeastType, 1, m_bstType, "Character", 'C', BST_SMALL),
  VL_PROPERTY(INDEX, 2, m_iShotCounter, "", 0, 0),
  VL_PROPERTY(BOOL, 3, m_bBeastBoss, "Boss", 'B', FALSE))
VL_COMPONENTS(CBeast,
  VL_COMPONENT(CLASS, CBeast::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CBeast::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CBeast::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(MODEL, CBeast::MODEL_BEAST, "EFNMModels\\Enemies\\Beast\\Beast.mdl"),
  VL_COMPONENT(TEXTURE, CBeast::TEXTURE_SMALL, "EFNMModels\\Enemies\\Beast\\Beast.tex"),
  VL_COMPONENT(TEXTURE, CBeast::TEXTURE_BIG, "EFNMModels\\Enemies\\Beast\\BeastBig.tex"),
  VL_COMPONENT(TEXTURE, CBeast::TEXTURE_HUGE, "EFNMModelsMP\\Enemies\\Beast\\BeastBiggest.tex"),
  VL_COMPONENT(SOUND, CBeast::SOUND_IDLE, "EFNMModels\\Enemies\\Beast\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CBeast::SOUND_SIGHT, "EFNMModels\\Enemies\\Beast\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CBeast::SOUND_WOUND, "EFNMModels\\Enemies\\Beast\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CBeast::SOUND_FIRE, "EFNMModels\\Enemies\\Beast\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CBeast::SOUND_KICK, "EFNMModels\\Enemies\\Beast\\Sounds\\Kick.wav"),
  VL_COMPONENT(SOUND, CBeast::SOUND_DEATH, "EFNMModels\\Enemies\\Beast\\Sounds\\Death.wav"),
  VL_COMPONENT(SOUND, CBeast::SOUND_DEATH_BIG, "EFNMModels\\Enemies\\Beast\\Sounds\\DeathBig.wav"),
  VL_COMPONENT(SOUND, CBeast::SOUND_ANGER, "EFNMModels\\Enemies\\Beast\\Sounds\\Anger.wav"))
VL_STATES(CBeast,
  VL_OVERRIDE(Death, 0x01500000, CEnemyBase::stDeath),
  VL_STEP(WaitFirstShake, 0x01500001),
  VL_STEP(FirstShake, 0x01500002),
  VL_STEP(WaitSecondShake, 0x01500003),
  VL_STEP(SecondShake, 0x01500004),
  VL_STEP(WaitDeathEnd, 0x01500005),
  VL_STEP(DeathDone, 0x01500006),
  VL_OVERRIDE(Fire, 0x01500007, CEnemyBase::stFire),
  VL_STEP(AwaitAttackStart, 0x01500008),
  VL_STEP(ChooseVolley, 0x01500009),
  VL_STEP(SmallShotTest, 0x0150000a),
  VL_STEP(AwaitSmallShotAnim, 0x0150000b),
  VL_STEP(SmallShotSound, 0x0150000c),
  VL_STEP(WaitSmallShot, 0x0150000d),
  VL_STEP(SmallShot, 0x0150000e),
  VL_STEP(WaitAfterSmallShot, 0x0150000f),
  VL_STEP(QuickVolley, 0x01500010),
  VL_STEP(QuickShotTest, 0x01500011),
  VL_STEP(AwaitQuickShotAnim, 0x01500012),
  VL_STEP(QuickShotSound, 0x01500013),
  VL_STEP(WaitQuickShot, 0x01500014),
  VL_STEP(QuickShot, 0x01500015),
  VL_STEP(QuickVolleyDone, 0x01500016),
  VL_STEP(MeasuredVolley, 0x01500017),
  VL_STEP(MeasuredShotTest, 0x01500018),
  VL_STEP(AwaitMeasuredShotAnim, 0x01500019),
  VL_STEP(MeasuredShotSound, 0x0150001a),
  VL_STEP(WaitMeasuredShot, 0x0150001b),
  VL_STEP(MeasuredShot, 0x0150001c),
  VL_STEP(AttackTail, 0x0150001d),
  VL_STEP(WaitAttackTail, 0x0150001e),
  VL_STEP(CloseAttack, 0x0150001f),
  VL_STEP(AwaitCloseAnim, 0x01500020),
  VL_STEP(WaitCloseAnim, 0x01500021),
  VL_STEP(FireDone, 0x01500022),
  VL_RESERVED_STEPS(0x01500023, 20),
  VL_OVERRIDE(Hit, 0x01500037, CEnemyBase::stHit),
  VL_STEP(WaitKick, 0x01500038),
  VL_STEP(Kick, 0x01500039),
  VL_STEP(WaitAfterKick, 0x0150003a),
  VL_STEP(KickDone, 0x0150003b),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CBeast, vl::names::Beast, "Thumbnails\\Beast.tbn")

static_assert(vl_unit_CBeast::ctProperties == 3 && vl_unit_CBeast::ctComponents == 15 && vl_unit_CBeast::ctStates == 61);

VL_ENUM_DESCRIPTOR(BeastType, {BST_SMALL, "Small"}, {BST_BIG, "Big"}, {BST_HUGE, "Huge"});
template VL_API void ClearToDefault<BeastType>(BeastType &);

namespace {
// What every size sets up alike, first.
const Variant vCommon = {
  .speeds = {.walk = 5 + 2 * Rnd(), .walkRotate = 50 + 20 * Rnd(), .closeRun = 10 + Rnd(), .closeRotate = 900 + 100 * Rnd()},
  .ranges = {.fAttackDistance = 500, .fCloseDistance = 7, .fStopDistance = 5, .fCloseFireTime = 1, .fIgnoreRange = 750}};

// SizeOf picks rows by position, so they must stay in the order small, big, huge. Heights follow
// fStretch: the source offset is 2 times it, the target offset and fShotHeight 1.5 times, as 24,
// 18 and 18 for a stretch of 12. Change them together, or shots leave from the wrong part of the
// body. A range given here takes the place of the one in vCommon, so the big beast has a close
// distance of 20, not 7.
const CBeast::Size assSizes[] = {
  {.variant = {.idTexture = CBeast::TEXTURE_SMALL,
               .fHealth = 400,
               .fScore = 5000,
               .speeds = {.attackRun = 6, .attackRotate = 3600},
               .ranges = {.fAttackFireTime = 3},
               .fBlowUpAmount = 10000,
               .ctBodyParts = 4,
               .fWoundDamage = 250,
               .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 1500, .eil_afSourceOffset = {0, 4, 0},
                          .eil_afTargetOffset = {0, 3, 0}},
               .fnmMessage = "Data\\Messages\\Enemies\\BeastNormal.txt"},
   .fStretch = 2,
   .sptSpray = SPT_SLIME,
   .fCrushHealth = 0,
   .prtShot = PRT_BEAST,
   .fShotHeight = 3,
   .fKickDamage = 40},
  {.variant = {.idTexture = CBeast::TEXTURE_BIG,
               .fHealth = 3000,
               .fScore = 25000,
               .speeds = {.attackRun = 25, .attackRotate = 600},
               .ranges = {.fCloseDistance = 20, .fStopDistance = 15, .fAttackFireTime = 5},
               .fBlowUpAmount = 10000,
               .ctBodyParts = 6,
               .fWoundDamage = 650,
               .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 5000, .eil_afSourceOffset = {0, 24, 0},
                          .eil_afTargetOffset = {0, 18, 0}},
               .fnmMessage = "Data\\Messages\\Enemies\\BeastBig.txt"},
   .fStretch = 12,
   .sptSpray = SPT_BLOOD,
   .fCrushHealth = 100,
   .prtShot = PRT_BEAST_BIG,
   .fShotHeight = 18,
   .fKickDamage = 80,
   .fAngryFireTime = 7,
   .afShakes = {2, 5}},
  {.variant = {.idTexture = CBeast::TEXTURE_HUGE,
               .fHealth = 6000,
               .fScore = 40000,
               .speeds = {.attackRun = 35, .attackRotate = 600},
               .ranges = {.fAttackDistance = 1000, .fCloseDistance = 80, .fStopDistance = 75, .fAttackFireTime = 5,
                          .fIgnoreRange = 1200},
               .fBlowUpAmount = 100000,
               .ctBodyParts = 6,
               .fWoundDamage = 1650,
               .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 10000, .eil_afSourceOffset = {0, 60, 0},
                          .eil_afTargetOffset = {0, 45, 0}},
               .fnmMessage = "DataMP\\Messages\\Enemies\\BeastBiggest.txt"},
   .fStretch = 30,
   .sptSpray = SPT_BLOOD,
   .fCrushHealth = 200,
   .prtShot = PRT_BEAST_BIG,
   .fShotHeight = 45,
   .fKickDamage = 120,
   .fAngryFireTime = 7,
   .afShakes = {3, 7}},
};

// One walking animation serves for walking, running and turning, and one death for falls to either
// side. The dust of the fall is listed here because the small beast dies through the base class's
// procedure, not through the steps below.
const Look lookSmall = {
  .gait = {.iStand = CBeast::ANIM_STAND, .iWalk = CBeast::ANIM_WALK, .iRun = CBeast::ANIM_WALK, .iRotate = CBeast::ANIM_WALK},
  .deaths = {.iFront = CBeast::ANIM_DEATH, .iBack = CBeast::ANIM_DEATH},
  .adDust = {{{.iAnim = CBeast::ANIM_DEATH, .tmDust = 0.3f, .vStretch = FLOAT3D(2, 2, 4)}}},
  .voice = {.idIdle = CBeast::SOUND_IDLE, .idSight = CBeast::SOUND_SIGHT, .idWound = CBeast::SOUND_WOUND,
            .idDeath = CBeast::SOUND_DEATH},
  .iCorpseBox = 1,
  .fCorpseDensity = 500};
// The big and huge ones walk and fall in their own way, raise their dust themselves and die louder.
const Look lookBig = {
  .gait = {.iStand = CBeast::ANIM_STAND, .iWalk = CBeast::ANIM_WALK_BIG, .iRun = CBeast::ANIM_WALK_BIG,
           .iRotate = CBeast::ANIM_WALK_BIG},
  .deaths = {.iFront = CBeast::ANIM_DEATH_BIG, .iBack = CBeast::ANIM_DEATH_BIG},
  .voice = {.idIdle = CBeast::SOUND_IDLE, .idSight = CBeast::SOUND_SIGHT, .idWound = CBeast::SOUND_WOUND,
            .idDeath = CBeast::SOUND_DEATH_BIG},
  .iCorpseBox = 1,
  .fCorpseDensity = 500};

// Of the living body; the looks give the corpse a density of its own, 500.
constexpr FLOAT fDensity = 1100;
// A floor, not a fixed value: Main raises a give-up time of 4 to 10 and leaves one of 15 alone.
constexpr FLOAT tmLeastGiveUp = 10;
// A big one (not a huge one) takes this much of a cannon ball.
constexpr FLOAT fBigCannonBallShare = 0.3333f;
// Beyond this many close distances the attack ends with its closing animation.
constexpr FLOAT fFarAttack = 1.25f;
// From the start of the kick's animation to the moment its reach is tested. With the wait after
// it, a kick takes about 0.9 s.
constexpr FLOAT tmKickWindUp = 0.45f;
constexpr FLOAT tmAfterKick = 0.45f;
// The big death: the shakes after these waits, the rest of the animation after that.
constexpr FLOAT tmFirstShake = 0.9f;
// Counted from the first shake, so the second comes about 2.3 s into the fall.
constexpr FLOAT tmSecondShake = 1.4f;
// The dust falls from a third of the way up the beast's middle, of one size for both.
constexpr FLOAT fDustStretch = 15;
// Comes to 5.25, added to the height of the beast's position.
constexpr FLOAT fDustRise = 0.35f * fDustStretch;
const FLOAT3D vDustStretch(fDustStretch, fDustStretch, 2 * fDustStretch);

// The shake of the big death: a blow's, felt within its range, dying away at its rate.
constexpr FLOAT fShakeRange = 400;
constexpr FLOAT fShakeDecay = 3;
}  // namespace

// A single shot, turned up to 15 to either side and raised by up to 10. Spreads and waits that a
// volley leaves out count as none in VolleyShot.
const CBeast::Volley CBeast::vlSmall = {.iAnim = ANIM_SHOT, .ctShots = 1, .tmBeforeShot = 0.51f, .tmAfterShot = 0.3f,
                                        .aHeadingSpread = 30, .aPitchSpread = 10};
// Six shots with 0.34 s before each, about 2 s of waiting besides the starts of the animations.
const CBeast::Volley CBeast::vlQuick = {.iAnim = ANIM_QUICK_SHOT, .ctShots = 6, .tmBeforeShot = 0.34f};
// Three shots with 0.5 s before each, all straight ahead.
const CBeast::Volley CBeast::vlMeasured = {.iAnim = ANIM_SHOT, .ctShots = 3, .tmBeforeShot = 0.5f};

const Variant &CBeast::Shared() { return vCommon; }
std::span<const CBeast::Size> CBeast::Sizes() { return assSizes; }
// Any value other than big or huge falls back to the small row, so the index stays within the
// table.
const CBeast::Size &CBeast::SizeOf(BeastType bst) { return assSizes[bst == BST_BIG ? 1 : bst == BST_HUGE ? 2 : 0]; }

// ---- its records, and the operations that differ

const Look &CBeast::RosterLook() const { return MySize().HasBigDeath() ? lookBig : lookSmall; }
const Variant &CBeast::RosterVariant() const { return MySize().variant; }

// Half health itself counts: with a maximum of 3000, the beast is angry at 1500 and below. The
// small one never is. The answer is worked out from the current health at each call, so it can
// change between two steps of one attack.
BOOL CBeast::IsAngry() const { return MySize().HasBigDeath() && GetHealth() <= m_fMaxHealth / 2; }

void CBeast::Precache() {
  CEnemyBase::Precache();
  for (SLONG sl : {SOUND_IDLE, SOUND_SIGHT, SOUND_WOUND, SOUND_ANGER, SOUND_FIRE, SOUND_KICK}) PrecacheSound(sl);
  PrecacheModel(MODEL_BEAST);
  PrecacheTexture(TEXTURE_SMALL);
  PrecacheTexture(TEXTURE_BIG);
  // Only the death sound and the projectile this size uses are loaded, so m_bstType must be set by
  // now.
  PrecacheSound(MySize().HasBigDeath() ? SOUND_DEATH_BIG : SOUND_DEATH);
  PrecacheClass(CLASS_PROJECTILE, MySize().prtShot);
}

void CBeast::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                           const FLOAT3D &vDirection) {
  fDamageAmmount = HalveHeavyBullet(dmtType, fDamageAmmount);
  // For a big beast a cannon ball of 300 is passed on as about 100; the other sizes pass it on
  // whole.
  if (dmtType == DMT_CANNONBALL && m_bstType == BST_BIG) fDamageAmmount *= fBigCannonBallShare;
  Base::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

CTString CBeast::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  // One text for shots and kicks alike: eDeath is not looked at.
  return KillText(TRANS("A Reptiloid killed %s"), strPlayerName);
}

FLOAT CBeast::GetCrushHealth() { return MySize().fCrushHealth; }
BOOL CBeast::ForcesCannonballToExplode() { return TRUE; }

INDEX CBeast::AnimForDamage(FLOAT fDamage) {
  const INDEX iAnim = IsAngry() ? ANIM_WOUND_ANGRY : ANIM_WOUND;
  StartModelAnim(iAnim, AOF_ONCE);
  return iAnim;
}

// The anger sound takes the place of the wound sound, on the same sound object that the shots and
// the kick use.
void CBeast::WoundSound() {
  if (IsAngry()) {
    PlaySound(m_soSound, SOUND_ANGER, SOF_ONCE_3D);
    return;
  }
  Base::WoundSound();
}

void CBeast::EnemyPostInit() { CarryFar({&m_soSound}, s3dFarLoud); }

// Only the start and the power vary; range and decay are the same for every shake. The start is a
// time on the game's clock, not a delay, which is why callers pass the current tick.
void CBeast::StartScreenShake(FLOAT tmStart, FLOAT fPower) {
  vl::StartScreenShake(*this, vl::BlowShake{.tmBegin = tmStart, .fPower = fPower, .fRange = fShakeRange, .fDecay = fShakeDecay});
}

// ---- states

BOOL CBeast::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER);
  en_fDensity = fDensity;
  SetModel(MODEL_BEAST);
  StandingAnim();
  // The common settings go first and the size's own after them, so that where both give a value
  // the size's wins: the huge beast ends with an attack distance of 1000 instead of 500.
  SetUpVariant(vCommon);
  m_bBoss = m_bBeastBoss;
  m_tmGiveUp = std::max(m_tmGiveUp, tmLeastGiveUp);
  SetUpVariant(RosterVariant());
  StretchBody(MySize().fStretch);
  m_sptSprayType = MySize().sptSpray;
  EnterMainLoop();
  return TRUE;
}

// ---- the attack

BOOL CBeast::Fire(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_ATTACK_START, AOF_SMOOTHCHANGE);
  return vl::GoOn(*this, stAwaitAttackStart);
}

BOOL CBeast::AwaitAttackStart(const CEntityEvent &__eeInput) { return AwaitAnimStart(__eeInput, stChooseVolley); }

BOOL CBeast::ChooseVolley(const CEntityEvent &__eeInput) {
  // The small beast goes straight to its shot test, so its counter is zeroed here; the other two
  // volleys zero it in their own first step.
  if (!MySize().HasBigDeath()) {
    m_iShotCounter = 0;
    return vl::GoOn(*this, stSmallShotTest);
  }
  return vl::GoOn(*this, IsAngry() ? stQuickVolley : stMeasuredVolley);
}

// The head of a volley's loop. The counter is the number of shots already fired: with ctShots 3 it
// lets 0, 1 and 2 through, and at 3 goes on to stAfter. A counter not zeroed beforehand would
// shorten the volley or skip it.
BOOL CBeast::VolleyTest(const Volley &vy, SLONG stAwaitAnim, SLONG stAfter) {
  if (m_iShotCounter >= vy.ctShots) return vl::GoOn(*this, stAfter);
  StartModelAnim(vy.iAnim, AOF_SMOOTHCHANGE);
  return vl::GoOn(*this, stAwaitAnim);
}

// The sound comes at the start of the wind-up, tmBeforeShot ahead of the projectile.
BOOL CBeast::VolleyShotSound(const Volley &vy, SLONG stWait) {
  PlaySound(m_soSound, SOUND_FIRE, SOF_ONCE_3D);
  return vl::WaitFor(*this, vy.tmBeforeShot, stWait);
}

// Each draw in its own statement: the heading's spread is drawn before the pitch's.
BOOL CBeast::VolleyShot(const Volley &vy, SLONG stNext) {
  // A random draw of 0.75 gives the small beast's shot a heading of 7.5; the same draw for the
  // pitch gives 7.5 too, but the pitch never goes below zero. A volley without a spread makes no
  // draw, and so leaves the random sequence as it was.
  ANGLE3D aShot(0, 0, 0);
  if (vy.aHeadingSpread > 0) aShot(1) = (FRnd() - 0.5f) * vy.aHeadingSpread;
  if (vy.aPitchSpread > 0) aShot(2) = FRnd() * vy.aPitchSpread;
  ShootProjectile(MySize().prtShot, FLOAT3D(0, MySize().fShotHeight, 0), aShot);
  // Counted before the wait, so that the next test already sees this shot.
  m_iShotCounter++;
  if (vy.tmAfterShot > 0) return vl::WaitFor(*this, vy.tmAfterShot, stNext);
  return vl::GoOn(*this, stNext);
}

BOOL CBeast::QuickVolley(const CEntityEvent &__eeInput) {
  m_iShotCounter = 0;
  return vl::GoOn(*this, stQuickShotTest);
}

BOOL CBeast::QuickVolleyDone(const CEntityEvent &__eeInput) {
  // Raised from 5 to 7 after the first quick volley; these states do not set it back, even if the
  // beast's health recovers.
  m_fAttackFireTime = MySize().fAngryFireTime;
  return vl::GoOn(*this, stMeasuredVolley);
}

// Health is asked again: the quick volley may have been its first at half health.
BOOL CBeast::MeasuredVolley(const CEntityEvent &__eeInput) {
  // A beast still angry after its quick volley has fired its six shots and goes to the tail. One
  // that is not angry fires the three measured ones.
  if (IsAngry()) return vl::GoOn(*this, stAttackTail);
  m_iShotCounter = 0;
  return vl::GoOn(*this, stMeasuredShotTest);
}

BOOL CBeast::AttackTail(const CEntityEvent &__eeInput) {
  // The switch comes before the wait, so CloseAttack measures the distance to the enemy chosen
  // here.
  MaybeSwitchToAnotherPlayer();
  // Between one tick and half a second more. The added tick keeps the wait from being zero when
  // the draw is.
  return vl::WaitFor(*this, FRnd() / 2 + CTimer::TickQuantum, stWaitAttackTail);
}

BOOL CBeast::CloseAttack(const CEntityEvent &__eeInput) {
  // The enemy may be gone after the wait, so the pointer is tested before the distance. At 1.25
  // close distances the limit is 8.75 for the small beast, 25 for the big and 100 for the huge;
  // only beyond it does the closing animation play.
  if (m_penEnemy == nullptr || CalcDist(m_penEnemy) <= fFarAttack * m_fCloseDistance) return vl::Done(*this);
  StartModelAnim(ANIM_ATTACK_CLOSE, AOF_SMOOTHCHANGE);
  return vl::GoOn(*this, stAwaitCloseAnim);
}

BOOL CBeast::AwaitCloseAnim(const CEntityEvent &__eeInput) {
  return AwaitAnimStart(__eeInput, [&] {
    // Half the animation less one tick: for one of 2 s, a wait of a tick under 1 s.
    return vl::WaitFor(*this, GetAnimLength(ANIM_ATTACK_CLOSE) / 2 - CTimer::TickQuantum, stWaitCloseAnim);
  });
}

// ---- the kick: it sounds whether or not it reaches, and pushes nobody

BOOL CBeast::Hit(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_KICK, AOF_ONCE);
  return vl::WaitFor(*this, tmKickWindUp, stWaitKick);
}

BOOL CBeast::Kick(const CEntityEvent &__eeInput) {
  PlaySound(m_soSound, SOUND_KICK, SOF_ONCE_3D);
  // Reach is tested now, after the wind-up, so an enemy that has stepped back to the close
  // distance or beyond takes no damage.
  if (m_penEnemy != nullptr && CalcDist(m_penEnemy) < m_fCloseDistance) StrikeEnemy(*this, DMT_CLOSERANGE, MySize().fKickDamage);
  return vl::WaitFor(*this, tmAfterKick, stWaitAfterKick);
}

BOOL CBeast::KickDone(const CEntityEvent &__eeInput) {
  MaybeSwitchToAnotherPlayer();
  return vl::Done(*this);
}

// ---- the big death: it falls for the length of its animation, the shakes and the dust on the way

BOOL CBeast::Death(const CEntityEvent &__eeInput) {
  // FALSE asks for the base class's procedure itself. With overrides looked up, the jump would
  // lead back to this state and never get to a death.
  if (!MySize().HasBigDeath()) {
    Jump(CEnemyBase::stDeath, FALSE, EVoid());
    return TRUE;
  }
  StopMoving();
  DeathSound();
  LeaveStain(TRUE);
  // All the changes to a corpse are made before the first wait, so the body is one for the whole
  // fall and not only at its end.
  SetPhysicsFlags(EPF_CORPSE);
  SetCollisionFlags(ECF_CORPSE);
  SetFlags(GetFlags() | ENF_SEETHROUGH);
  RemoveFromFuss();
  DeathNotify();
  AnimForDeath();
  return vl::WaitFor(*this, tmFirstShake, stWaitFirstShake);
}

BOOL CBeast::FirstShake(const CEntityEvent &__eeInput) {
  // The table gives the first shake the lesser power, 2 for the big beast and 3 for the huge; the
  // second has 5 and 7.
  StartScreenShake((FLOAT)_pTimer->CurrentTick(), MySize().afShakes[0]);
  return vl::WaitFor(*this, tmSecondShake, stWaitSecondShake);
}

// The rest of the animation: none when the animation is shorter than the two waits before.
BOOL CBeast::SecondShake(const CEntityEvent &__eeInput) {
  StartScreenShake((FLOAT)_pTimer->CurrentTick(), MySize().afShakes[1]);
  CPlacement3D plDust = GetPlacement();
  // Raises a copy of the placement, so the dust starts higher while the beast stays where it is.
  plDust.pl_PositionVector(2) += fDustRise;
  ESpawnEffect eSpawn;
  eSpawn.betType = BEF_DUSTFALL;
  eSpawn.vStretch = vDustStretch;
  SpawnEffect(plDust, eSpawn);
  // An animation of 4 s leaves 1.7 s; one of 2 s would leave less than nothing, which the next
  // line turns into no wait.
  const FLOAT tmRest = GetAnimLength(ANIM_DEATH_BIG) - tmFirstShake - tmSecondShake;
  return vl::WaitFor(*this, std::max(tmRest, 0.0f), stWaitDeathEnd);
}
