#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/Headman.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <array>

using namespace vl::roster;

VL_PROPERTIES(CHeadman,
  VL_PROPERTY_ENUM(HeadmanType, 1, m_hdtType, "Type", 'Y', HDT_FIRECRACKER),
  VL_PROPERTY(BOOL, 5, m_bExploded, "", 0, FALSE),
  VL_PROPERTY(BOOL, 6, m_bScreaming, "", 0, FALSE))
VL_COMPONENTS(CHeadman,
  VL_COMPONENT(CLASS, CHeadman::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CHeadman::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CHeadman::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_HEADMAN, "EFNMModels\\Enemies\\Headman\\Headman.mdl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_HEAD, "EFNMModels\\Enemies\\Headman\\Head.mdl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_FIRECRACKERHEAD, "EFNMModels\\Enemies\\Headman\\FirecrackerHead.mdl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_CHAINSAW, "EFNMModels\\Enemies\\Headman\\ChainSaw.mdl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_ROCKETLAUNCHER, "EFNMModels\\Enemies\\Headman\\RocketLauncher.mdl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_BOMB, "EFNMModels\\Enemies\\Headman\\Projectile\\Bomb.mdl"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_BOMBERMAN, "EFNMModels\\Enemies\\Headman\\Bomberman.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_FIRECRACKER, "EFNMModels\\Enemies\\Headman\\Firecracker.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_KAMIKAZE, "EFNMModels\\Enemies\\Headman\\Kamikaze.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_ROCKETMAN, "EFNMModels\\Enemies\\Headman\\Rocketman.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_HEAD, "EFNMModels\\Enemies\\Headman\\Head.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_FIRECRACKERHEAD, "EFNMModels\\Enemies\\Headman\\FirecrackerHead.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_CHAINSAW, "EFNMModels\\Enemies\\Headman\\Chainsaw.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_ROCKETLAUNCHER, "EFNMModels\\Enemies\\Headman\\RocketLauncher.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_BOMB, "EFNMModels\\Enemies\\Headman\\Projectile\\Bomb.tex"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_IDLE, "EFNMModels\\Enemies\\Headman\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_IDLE_KAMIKAZE, "EFNMModels\\Enemies\\Headman\\Sounds\\IdleKamikaze.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_SIGHT, "EFNMModels\\Enemies\\Headman\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_WOUND, "EFNMModels\\Enemies\\Headman\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_FIRE_ROCKETMAN, "EFNMModels\\Enemies\\Headman\\Sounds\\FireRocketman.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_FIRE_FIRECRACKER, "EFNMModels\\Enemies\\Headman\\Sounds\\FireFirecracker.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_FIRE_BOMBERMAN, "EFNMModels\\Enemies\\Headman\\Sounds\\FireBomberman.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_ATTACK_KAMIKAZE, "EFNMModels\\Enemies\\Headman\\Sounds\\AttackKamikaze.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_DEATH, "EFNMModels\\Enemies\\Headman\\Sounds\\Death.wav"))
VL_STATES(CHeadman,
  VL_OVERRIDE(InitializeAttack, 0x012f0000, CEnemyBase::stInitializeAttack),
  VL_OVERRIDE(StopAttack, 0x012f0001, CEnemyBase::stStopAttack),
  VL_OVERRIDE(Fire, 0x012f0002, CEnemyBase::stFire),
  VL_STEP(AwaitKindsAttack, 0x012f0003),
  VL_STEP(KindsAttackDone, 0x012f0004),
  VL_STEP(Reserved_0x05, 0x012f0005),
  VL_STEP(Reserved_0x06, 0x012f0006),
  VL_STEP(Reserved_0x07, 0x012f0007),
  VL_STEP(Reserved_0x08, 0x012f0008),
  VL_STEP(Reserved_0x09, 0x012f0009),
  VL_STEP(Reserved_0x0a, 0x012f000a),
  VL_STEP(Reserved_0x0b, 0x012f000b),
  VL_STEP(Reserved_0x0c, 0x012f000c),
  VL_STEP(Reserved_0x0d, 0x012f000d),
  VL_STEP(Reserved_0x0e, 0x012f000e),
  VL_PROCEDURE(ThrowBomb, 0x012f000f),
  VL_STEP(WaitBeforeThrow, 0x012f0010),
  VL_STEP(SwingBomb, 0x012f0011),
  VL_STEP(WaitSwing, 0x012f0012),
  VL_STEP(TakeBomb, 0x012f0013),
  VL_STEP(WaitBombInHand, 0x012f0014),
  VL_STEP(LaunchBomb, 0x012f0015),
  VL_STEP(WaitAfterThrow, 0x012f0016),
  VL_STEP(ThrowDone, 0x012f0017),
  VL_PROCEDURE(FireFirecracker, 0x012f0018),
  VL_STEP(WaitBeforeFirecrackers, 0x012f0019),
  VL_STEP(SwingFirecrackers, 0x012f001a),
  VL_STEP(WaitFirecrackerSwing, 0x012f001b),
  VL_STEP(SoundFirecrackers, 0x012f001c),
  VL_STEP(WaitFirecrackerSound, 0x012f001d),
  VL_STEP(FirstFirecracker, 0x012f001e),
  VL_STEP(WaitFirstFirecracker, 0x012f001f),
  VL_STEP(SecondFirecracker, 0x012f0020),
  VL_STEP(WaitSecondFirecracker, 0x012f0021),
  VL_STEP(ThirdFirecracker, 0x012f0022),
  VL_STEP(WaitThirdFirecracker, 0x012f0023),
  VL_STEP(FourthFirecracker, 0x012f0024),
  VL_STEP(WaitFourthFirecracker, 0x012f0025),
  VL_STEP(FifthFirecracker, 0x012f0026),
  VL_STEP(WaitAfterFirecrackers, 0x012f0027),
  VL_STEP(FirecrackersDone, 0x012f0028),
  VL_PROCEDURE(FireRocketman, 0x012f0029),
  VL_STEP(WaitBeforeRocket, 0x012f002a),
  VL_STEP(LaunchRocket, 0x012f002b),
  VL_STEP(WaitAfterRocket, 0x012f002c),
  VL_STEP(RocketDone, 0x012f002d),
  VL_OVERRIDE(Death, 0x012f002e, CEnemyBase::stDeath),
  VL_STEP(AwaitBaseDeath, 0x012f002f),
  VL_STEP(DeathDone, 0x012f0030),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CHeadman, vl::names::Headman, "Thumbnails\\Headman.tbn")

static_assert(vl_unit_CHeadman::ctProperties == 3 && vl_unit_CHeadman::ctComponents == 27 &&
              vl_unit_CHeadman::ctStates == 50);

VL_ENUM_DESCRIPTOR(HeadmanType, {HDT_FIRECRACKER, "Fire Cracker"}, {HDT_ROCKETMAN, "Rocketman"},
                   {HDT_BOMBERMAN, "Bomberman"}, {HDT_KAMIKAZE, "Kamikaze"});
template VL_API void ClearToDefault<HeadmanType>(HeadmanType &);

namespace {
// What the four kinds set up differently.
struct HeadmanKind {
  SLONG slTexture;
  std::array<Attachment, 2> aatAttachments;
  Speeds sp;
  Ranges rg;
  FLOAT fBlowUpAmount;
  FLOAT fScore;
  const char *strStatistics;  // appended to the class name in the statistics
  const char *strMessage;     // the computer message of the kind
};

constexpr Drawn drWalk = {1.5f, 1.0f}, drWalkRotate = {500.0f, 10.0f}, drRotate = {245.0f, 50.0f};
const HeadmanKind ahkKinds[] = {
  {CHeadman::TEXTURE_FIRECRACKER,
   {{{0, CHeadman::MODEL_FIRECRACKERHEAD, CHeadman::TEXTURE_FIRECRACKERHEAD}, {2, CHeadman::MODEL_CHAINSAW, CHeadman::TEXTURE_CHAINSAW}}},
   {drWalk, drWalkRotate, {5, 1}, drRotate, {5, 1}, drRotate}, {50, 0, 8, 2, 1, 200}, 65, 200,
   " Firecracker", "Data\\Messages\\Enemies\\Firecracker.txt"},
  {CHeadman::TEXTURE_ROCKETMAN,
   {{{0, CHeadman::MODEL_HEAD, CHeadman::TEXTURE_HEAD}, {1, CHeadman::MODEL_ROCKETLAUNCHER, CHeadman::TEXTURE_ROCKETLAUNCHER}}},
   {drWalk, drWalkRotate, {6, 2}, drRotate, {6, 2}, drRotate}, {50, 0, 8, 2, 1, 200}, 65, 100,
   " Rocketman", "Data\\Messages\\Enemies\\Rocketman.txt"},
  {CHeadman::TEXTURE_BOMBERMAN,
   {{{0, CHeadman::MODEL_HEAD, CHeadman::TEXTURE_HEAD}, {-1, 0, 0}}},
   {drWalk, drWalkRotate, {4, 1}, drRotate, {4, 1}, drRotate}, {45, 0, 20, 2, 1.5f, 150}, 65, 500,
   " Bomberman", "Data\\Messages\\Enemies\\Bomberman.txt"},
  {CHeadman::TEXTURE_KAMIKAZE,
   {{{CHeadman::ATTACH_BOMB_RIGHT, CHeadman::MODEL_BOMB, CHeadman::TEXTURE_BOMB},
     {CHeadman::ATTACH_BOMB_LEFT, CHeadman::MODEL_BOMB, CHeadman::TEXTURE_BOMB}}},
   {drWalk, drWalkRotate, {10, 2}, {600, 100}, {10, 2}, {600, 100}}, {50, 10, 0, 2, 0.5f, 250}, 0, 2500,
   " Kamikaze", "Data\\Messages\\Enemies\\Kamikaze.txt"},
};

// The kind's row, none for a type the editor does not offer.
const HeadmanKind *Kind(HeadmanType hdt) {
  return hdt >= HDT_FIRECRACKER && hdt <= HDT_KAMIKAZE ? &ahkKinds[hdt] : nullptr;
}

constexpr FLOAT fHealth = 19.5f;
constexpr FLOAT fStretch = 1.25f;
// A kamikaze this near its enemy blows itself up.
constexpr FLOAT fKamikazeReach = 2.5f;
constexpr FLOAT tmKamikazeCloseStep = 0.1f;
// The fan of firecrackers, and the steepest line above the thrower it is thrown along (45 degrees).
constexpr ANGLE aaFirecrackerHeadings[] = {-16.0f, -8.0f, 0.0f, 8.0f, 16.0f};
constexpr FLOAT fSteepest = 1.41421f;
constexpr FLOAT tmBetweenFirecrackers = 0.05f;
// The bomb goes out when the target is within this cone, at this pitch.
constexpr ANGLE aBombCone = 80.0f;
constexpr ANGLE aBombPitch = 45.0f;
}  // namespace

// ---- the operations it overrides

void CHeadman::Precache() {
  CEnemyBase::Precache();
  PrecacheSound(SOUND_IDLE);
  PrecacheSound(SOUND_SIGHT);
  PrecacheSound(SOUND_WOUND);
  PrecacheSound(SOUND_DEATH);
  switch (m_hdtType) {
    case HDT_FIRECRACKER:
      PrecacheSound(SOUND_FIRE_FIRECRACKER);
      PrecacheClass(CLASS_PROJECTILE, PRT_FIRECRACKER);
      break;
    case HDT_ROCKETMAN:
      PrecacheSound(SOUND_FIRE_ROCKETMAN);
      PrecacheClass(CLASS_PROJECTILE, PRT_ROCKETMAN);
      break;
    case HDT_BOMBERMAN:
      PrecacheSound(SOUND_FIRE_BOMBERMAN);
      PrecacheClass(CLASS_PROJECTILE, PRT_BOMBERMAN);
      PrecacheModel(MODEL_BOMB);
      PrecacheTexture(TEXTURE_BOMB);
      break;
    case HDT_KAMIKAZE:
      PrecacheSound(SOUND_ATTACK_KAMIKAZE);
      PrecacheSound(SOUND_IDLE_KAMIKAZE);
      PrecacheClass(CLASS_BASIC_EFFECT, BEF_BOMB);
      PrecacheModel(MODEL_BOMB);
      PrecacheTexture(TEXTURE_BOMB);
      break;
  }
}

// The fire cracker's and rocketman's shots spare every headman; bombs do not. A death by chainsaw bursts
// the body whenever gibs are allowed.
void CHeadman::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                             const FLOAT3D &vDirection) {
  if (auto *penHeadman = dynamic_cast<CHeadman *>(penInflictor)) {
    if (penHeadman->m_hdtType == HDT_FIRECRACKER || penHeadman->m_hdtType == HDT_ROCKETMAN) return;
  }
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
  if (dmtType == DMT_CHAINSAW && GetHealth() <= 0) m_fBlowUpLimit = 0;
}

void *CHeadman::GetEntityInfo() {
  static EntityInfo eiHeadman = {EIBT_FLESH, 100.0f, {0, 1.9f, 0}, {0, 1.0f, 0}};
  return &eiHeadman;
}

BOOL CHeadman::FillEntityStatistics(CEntityStatistics *pes) {
  CEnemyBase::FillEntityStatistics(pes);
  if (const HeadmanKind *phk = Kind(m_hdtType)) pes->es_strName += phk->strStatistics;
  return TRUE;
}

CTString CHeadman::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  CTString str;
  if (eDeath.eLastDamage.dmtType == DMT_EXPLOSION) {
    if (m_hdtType == HDT_BOMBERMAN) str.PrintF(TRANS("%s was bombed by a Bomberman"), strPlayerName.c_str());
    else str.PrintF(TRANS("%s fell victim of a Kamikaze"), strPlayerName.c_str());
  } else if (m_hdtType == HDT_ROCKETMAN) {
    str.PrintF(TRANS("A Rocketeer tickled %s to death"), strPlayerName.c_str());
  } else if (m_hdtType == HDT_FIRECRACKER) {
    str.PrintF(TRANS("A Firecracker tickled %s to death"), strPlayerName.c_str());
  }
  return str;
}

// Built once for the run; an unknown type reads the rocketman's.
const CTFileName &CHeadman::GetComputerMessageName() const {
  static const CTFileName afnm[] = {CTFileName(ahkKinds[0].strMessage), CTFileName(ahkKinds[1].strMessage),
                                    CTFileName(ahkKinds[2].strMessage), CTFileName(ahkKinds[3].strMessage)};
  return Kind(m_hdtType) != nullptr ? afnm[m_hdtType] : afnm[HDT_ROCKETMAN];
}

FLOAT CHeadman::GetAttackMoveFrequency(FLOAT fEnemyDistance) {
  if (m_hdtType == HDT_KAMIKAZE && fEnemyDistance < m_fCloseDistance) return tmKamikazeCloseStep;
  return CEnemyBase::GetAttackMoveFrequency(fEnemyDistance);
}

// Within reach the kamikaze dies on the spot with a burst straight up, which blows it up: its death
// has no inflictor, so the kill goes to its enemy.
void CHeadman::SetSpeedsToDesiredPosition(const FLOAT3D &vPosDelta, FLOAT fPosDist, BOOL bGoingToPlayer) {
  if (m_hdtType == HDT_KAMIKAZE && m_penEnemy != nullptr && CalcDist(m_penEnemy) < fKamikazeReach) {
    SetHealth(-10000.0f);
    m_vDamageSum = FLOAT3D(0, 10000.0f, 0);
    SendEvent(EDeath());
    return;
  }
  CEnemyBase::SetSpeedsToDesiredPosition(vPosDelta, fPosDist, bGoingToPlayer);
}

BOOL CHeadman::ShouldBlowUp() {
  if (m_hdtType == HDT_KAMIKAZE && GetHealth() <= 0) return TRUE;
  return CEnemyBase::ShouldBlowUp();
}

void CHeadman::StandingAnim() {
  StartModelAnim(ANIM_STAND, AOF_LOOPING_FORM);
  if (m_hdtType == HDT_KAMIKAZE) StopKamikazeScream();
}

void CHeadman::StandingAnimFight() {
  StartModelAnim(ANIM_FIGHT_STANCE, AOF_LOOPING_FORM);
  if (m_hdtType == HDT_KAMIKAZE) StopKamikazeScream();
}

void CHeadman::WalkingAnim() { StartModelAnim(ANIM_WALK, AOF_LOOPING_FORM); }

void CHeadman::RunningAnim() {
  if (m_hdtType == HDT_KAMIKAZE) {
    StartKamikazeScream();
    StartModelAnim(ANIM_KAMIKAZE_RUN, AOF_LOOPING_FORM);
  } else {
    StartModelAnim(ANIM_RUN, AOF_LOOPING_FORM);
  }
}

void CHeadman::RotatingAnim() { RunningAnim(); }

INDEX CHeadman::AnimForDamage(FLOAT fDamage) {
  const INDEX iAnim = IRnd() % 2 == 0 ? ANIM_WOUND1 : ANIM_WOUND2;
  StartModelAnim(iAnim, AOF_ONCE);
  return iAnim;
}

void CHeadman::BlowUpNotify() {
  if (m_hdtType == HDT_BOMBERMAN || m_hdtType == HDT_KAMIKAZE) KamikazeExplosion();
}

INDEX CHeadman::AnimForDeath() {
  const INDEX iAnim = ChooseDeathAnim(*this, {ANIM_DEATH_FRONT_STRONG, ANIM_DEATH_FRONT_WEAK, ANIM_DEATH_BACK_STRONG,
                                              ANIM_DEATH_BACK_WEAK});
  StartModelAnim(iAnim, AOF_ONCE);
  return iAnim;
}

// The dust rises when the body hits the floor, lower after a fall forward.
FLOAT CHeadman::WaitForDust(FLOAT3D &vStretch) {
  vStretch = FLOAT3D(1, 1, 2);
  struct Dust {
    INDEX iAnim;
    FLOAT fFactor;
    FLOAT tmWait;
  };
  static constexpr Dust adDust[] = {{ANIM_DEATH_FRONT_WEAK, 0.3f, 0.864f}, {ANIM_DEATH_FRONT_STRONG, 0.75f, 0.48f},
                                    {ANIM_DEATH_BACK_WEAK, 0.3f, 1.12f}, {ANIM_DEATH_BACK_STRONG, 0.75f, 1.035f}};
  const INDEX iAnim = GetModelObject() != nullptr ? GetModelObject()->GetAnim() : -1;
  for (const Dust &d : adDust) {
    if (d.iAnim != iAnim) continue;
    vStretch *= d.fFactor;
    return d.tmWait;
  }
  return -1.0f;
}

void CHeadman::DeathNotify() {
  ChangeCollisionBoxIndexWhenPossible(1);
  en_fDensity = 500.0f;
}

void CHeadman::IdleSound() {
  if (!m_bScreaming) PlaySound(m_soSound, m_hdtType == HDT_KAMIKAZE ? SOUND_IDLE_KAMIKAZE : SOUND_IDLE, SOF_ONCE_3D);
}
void CHeadman::SightSound() {
  if (!m_bScreaming) PlaySound(m_soSound, SOUND_SIGHT, SOF_ONCE_3D);
}
void CHeadman::WoundSound() {
  if (!m_bScreaming) PlaySound(m_soSound, SOUND_WOUND, SOF_ONCE_3D);
}
void CHeadman::DeathSound() {
  if (!m_bScreaming) PlaySound(m_soSound, SOUND_DEATH, SOF_ONCE_3D);
}

void CHeadman::StartKamikazeScream() {
  if (m_bScreaming) return;
  m_bScreaming = TRUE;
  PlaySound(m_soSound, SOUND_ATTACK_KAMIKAZE, SOF_LOOP_3D);
}

void CHeadman::StopKamikazeScream() {
  if (!m_bScreaming) return;
  m_soSound.Stop();
  m_bScreaming = FALSE;
}

void CHeadman::SpawnExplosionEffect(BasicEffectType betType) {
  CEntity *penEffect = CreateEntity(GetPlacement(), CLASS_BASIC_EFFECT);
  if (penEffect == nullptr) return;
  ESpawnEffect eSpawn;
  eSpawn.betType = betType;
  eSpawn.vStretch = FLOAT3D(1, 1, 1);
  eSpawn.colMuliplier = 0xFFFFFFFF;
  penEffect->Initialize(eSpawn);
}

void CHeadman::KamikazeExplosion() {
  if (m_bExploded) return;
  m_bExploded = TRUE;
  const FLOAT3D vUp = GetRotationMatrix().GetColumn(2);
  const FLOAT3D vCentre = GetPlacement().pl_PositionVector + vUp * ((const EntityInfo *)GetEntityInfo())->eil_afTargetOffset[1];
  if (m_hdtType == HDT_BOMBERMAN) {
    InflictDirectDamage(this, this, DMT_EXPLOSION, 100.0f, vCentre, vUp);
    InflictRangeDamage(this, DMT_EXPLOSION, 15.0f, vCentre, 1.0f, 6.0f);
  } else {
    InflictDirectDamage(this, this, DMT_CLOSERANGE, 100.0f, vCentre, vUp);
    InflictRangeDamage(this, DMT_EXPLOSION, 30.0f, vCentre, 2.75f, 8.0f);
  }
  SpawnExplosionEffect(BEF_BOMB);
  SpawnExplosionEffect(BEF_EXPLOSION_DEBRIS);
  SpawnExplosionEffect(BEF_EXPLOSION_SMOKE);
}

// ---- states

BOOL CHeadman::Main(const CEntityEvent &__eeInput) {
  InitBody(*this, EPF_WALKER_BREATHING, fHealth);
  en_tmMaxHoldBreath = 5.0f;
  en_fDensity = 2000.0f;
  m_fDebrisSize = 2.0f;
  m_iDebrisCount = 4;
  m_fWoundThreshold = 0.0f;
  SetModel(MODEL_HEADMAN);
  if (const HeadmanKind *phk = Kind(m_hdtType)) {
    SetModelMainTexture(phk->slTexture);
    for (const Attachment &at : phk->aatAttachments) {
      if (at.iPosition >= 0) AddAttachments(*this, {at});
    }
    SetSpeeds(*this, phk->sp);
    SetRanges(*this, phk->rg);
    m_fBlowUpLimit = phk->fBlowUpAmount;
    m_iScore = phk->fScore;
  }
  StretchBody(*this, fStretch);
  StandingAnim();
  EnterMainLoop(*this);
  return TRUE;
}

BOOL CHeadman::InitializeAttack(const CEntityEvent &__eeInput) {
  if (m_hdtType == HDT_KAMIKAZE) StartKamikazeScream();
  Jump(CEnemyBase::stInitializeAttack, FALSE, __eeInput);
  return TRUE;
}

BOOL CHeadman::StopAttack(const CEntityEvent &__eeInput) {
  StopKamikazeScream();
  Jump(CEnemyBase::stStopAttack, FALSE, __eeInput);
  return TRUE;
}

// The kamikaze has no shot: it attacks by running into its target.
BOOL CHeadman::Fire(const CEntityEvent &__eeInput) {
  if (m_hdtType == HDT_KAMIKAZE || Kind(m_hdtType) == nullptr) {
    Return(EReturn());
    return TRUE;
  }
  Jump(stAwaitKindsAttack, FALSE, EBegin());
  return TRUE;
}

BOOL CHeadman::AwaitKindsAttack(const CEntityEvent &__eeInput) {
  const SLONG stAttack = m_hdtType == HDT_FIRECRACKER ? stFireFirecracker
                         : m_hdtType == HDT_ROCKETMAN ? stFireRocketman
                                                      : stThrowBomb;
  return CallForEnd(*this, __eeInput, stAttack, stKindsAttackDone);
}

BOOL CHeadman::KindsAttackDone(const CEntityEvent &__eeInput) {
  Return(EReturn());
  return TRUE;
}

// ---- the bomberman's throw: a ballistic arc at 45 degrees onto where the target stands

BOOL CHeadman::ThrowBomb(const CEntityEvent &__eeInput) {
  if (!IsInFrustum(m_penEnemy, Cos(aBombCone))) {
    Return(EEnd());
    return TRUE;
  }
  return StartWait(*this, 0.2f + FRnd() / 4.0f, stWaitBeforeThrow);
}

BOOL CHeadman::WaitBeforeThrow(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stSwingBomb); }

BOOL CHeadman::SwingBomb(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_THROW_BOMB, AOF_ONCE);
  PlaySound(m_soSound, SOUND_FIRE_BOMBERMAN, SOF_ONCE_3D);
  return StartWait(*this, 0.15f, stWaitSwing);
}

BOOL CHeadman::WaitSwing(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stTakeBomb); }

BOOL CHeadman::TakeBomb(const CEntityEvent &__eeInput) {
  AddAttachments(*this, {{ATTACH_BOMB_RIGHT, MODEL_BOMB, TEXTURE_BOMB}});
  return StartWait(*this, 0.3f, stWaitBombInHand);
}

BOOL CHeadman::WaitBombInHand(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stLaunchBomb); }

BOOL CHeadman::LaunchBomb(const CEntityEvent &__eeInput) {
  RemoveAttachment(ATTACH_BOMB_RIGHT);
  if (m_penEnemy != nullptr) {
    FLOAT fLaunchSpeed = 0;
    ANGLE aHeading = 0;
    CalculateAngularLaunchParams(GetPlacement().pl_PositionVector, 0.0f, m_penEnemy->GetPlacement().pl_PositionVector,
                                 FLOAT3D(0, 0, 0), aBombPitch, fLaunchSpeed, aHeading);
    FLOAT3D vTarget;
    const auto *pei = static_cast<const EntityInfo *>(m_penEnemy->GetEntityInfo());
    GetEntityInfoPosition(m_penEnemy, pei != nullptr ? pei->eil_afTargetOffset : nullptr, vTarget);
    CPlacement3D pl;
    PrepareFreeFlyingProjectile(pl, vTarget, FLOAT3D(0, 1.5f, 0), ANGLE3D(0, aBombPitch, 0));
    if (CEntity *penBomb = CreateEntity(pl, CLASS_PROJECTILE)) LaunchProjectile(*penBomb, this, PRT_BOMBERMAN, fLaunchSpeed);
  }
  return StartWait(*this, 0.45f + FRnd() / 2.0f, stWaitAfterThrow);
}

BOOL CHeadman::WaitAfterThrow(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stThrowDone); }

BOOL CHeadman::ThrowDone(const CEntityEvent &__eeInput) {
  Return(EEnd());
  return TRUE;
}

// ---- the fire cracker's fan, never at a target steeply above

BOOL CHeadman::FireFirecracker(const CEntityEvent &__eeInput) {
  const FLOAT3D vDelta = CalcDelta(m_penEnemy);
  if (vDelta % GetRotationMatrix().GetColumn(2) > vDelta.Length() / fSteepest) {
    Return(EEnd());
    return TRUE;
  }
  return StartWait(*this, 0.2f + FRnd() / 4.0f, stWaitBeforeFirecrackers);
}

BOOL CHeadman::WaitBeforeFirecrackers(const CEntityEvent &__eeInput) {
  return WaitStep(*this, __eeInput, stSwingFirecrackers);
}

BOOL CHeadman::SwingFirecrackers(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_THROW_FIRECRACKER, AOF_ONCE);
  return StartWait(*this, 0.15f, stWaitFirecrackerSwing);
}

BOOL CHeadman::WaitFirecrackerSwing(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stSoundFirecrackers); }

BOOL CHeadman::SoundFirecrackers(const CEntityEvent &__eeInput) {
  PlaySound(m_soSound, SOUND_FIRE_FIRECRACKER, SOF_ONCE_3D);
  return StartWait(*this, 0.52f, stWaitFirecrackerSound);
}

BOOL CHeadman::WaitFirecrackerSound(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stFirstFirecracker); }

BOOL CHeadman::FirecrackerShot(INDEX iShot) {
  static constexpr SLONG astWaits[] = {stWaitFirstFirecracker, stWaitSecondFirecracker, stWaitThirdFirecracker,
                                       stWaitFourthFirecracker, stWaitAfterFirecrackers};
  ShootProjectile(PRT_FIRECRACKER, FLOAT3D(0, 0.5f, 0), ANGLE3D(aaFirecrackerHeadings[iShot], 0, 0));
  const BOOL bLast = iShot == (INDEX)std::size(astWaits) - 1;
  return StartWait(*this, bLast ? 0.5f + FRnd() / 3.0f : tmBetweenFirecrackers, astWaits[iShot]);
}

BOOL CHeadman::FirecrackersDone(const CEntityEvent &__eeInput) {
  Return(EEnd());
  return TRUE;
}

// ---- the rocketman's single rocket

BOOL CHeadman::FireRocketman(const CEntityEvent &__eeInput) {
  StandingAnimFight();
  return StartWait(*this, 0.2f + FRnd() / 4.0f, stWaitBeforeRocket);
}

BOOL CHeadman::WaitBeforeRocket(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stLaunchRocket); }

BOOL CHeadman::LaunchRocket(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_SHOOT_ROCKET, AOF_ONCE);
  ShootProjectile(PRT_ROCKETMAN, FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0));
  PlaySound(m_soSound, SOUND_FIRE_ROCKETMAN, SOF_ONCE_3D);
  return StartWait(*this, 1.0f + FRnd() / 3.0f, stWaitAfterRocket);
}

BOOL CHeadman::WaitAfterRocket(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stRocketDone); }

BOOL CHeadman::RocketDone(const CEntityEvent &__eeInput) {
  Return(EEnd());
  return TRUE;
}

// ---- dying: a bomberman that was not blown up goes off once its body has fallen

BOOL CHeadman::Death(const CEntityEvent &__eeInput) {
  if (m_hdtType == HDT_KAMIKAZE) StopKamikazeScream();
  Jump(stAwaitBaseDeath, FALSE, EBegin());
  return TRUE;
}

BOOL CHeadman::AwaitBaseDeath(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: Call(CEnemyBase::stDeath, FALSE, EVoid()); return TRUE;
    case EEnd::Code: Jump(stDeathDone, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}

BOOL CHeadman::DeathDone(const CEntityEvent &__eeInput) {
  if (m_hdtType == HDT_BOMBERMAN) KamikazeExplosion();
  Return(EEnd());
  return TRUE;
}
