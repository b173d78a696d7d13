// The golem's attacks, its damage intake and the children it breaks off.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Enemies/Special/Elemental.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <algorithm>
#include <cmath>

namespace {
// The health lost per child is counted up to this many children from damage; death allows two more.
constexpr INDEX ctMostChildren = 10;
constexpr INDEX ctDeathChildren = 2;
// A Big golem takes heavy bullets in part.
constexpr FLOAT fHeavyBullet = 100;
constexpr FLOAT fBigBulletDivisor = 2.5f;
// The Large bomb's pitch: from low close by, up to its highest from this distance on.
constexpr FLOAT fBombPitchRange = 150;
constexpr ANGLE aBombPitchSpan = 45;
constexpr FLOAT fBombPitchShift = 0.75f;
constexpr FLOAT fBombHeightDrop = 2;
// The Big bomb: from its hand, at a fixed pitch.
const FLOAT3D vSmallBombOffset = FLOAT3D(-0.432948f, 1.51133f, -0.476662f) * 5;
constexpr ANGLE aSmallBombPitch = 20;
constexpr FLOAT fSmallBombHeightDrop = 0.5f;
// The child's lava spray.
constexpr FLOAT fChildSprayPower = 4;
constexpr FLOAT fChildSpraySize = 0.5f;
const FLOAT3D vChildSprayDirection(0, -0.5f, 0);
// The stomp's shake of the screen: a blow's.
constexpr FLOAT fShakeRange = 450;
constexpr FLOAT fShakeDecay = 3;
constexpr FLOAT fShockWaveRise = 0.1f;
}  // namespace

CEntity *CElemental::EnemyThere() const {
  CEntity *pen = m_penEnemy.ep_pen;
  if (pen == nullptr || (pen->GetFlags() & ENF_DELETED) || !(pen->GetFlags() & ENF_ALIVE)) return nullptr;
  return pen;
}

INDEX CElemental::ChildrenAllowed(FLOAT fHealth) const {
  const FLOAT fSteps = (m_fMaxHealth - fHealth) / m_fSpawnHealthStep;
  // Truncated toward zero, then clamped: a healed golem allows none, however far the fraction.
  if (!(fSteps > 0)) return 0;
  return (INDEX)std::min(fSteps, (FLOAT)ctMostChildren);
}

// ---- the intake

void CElemental::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                               const FLOAT3D &vDirection) {
  // Golems do not hurt each other, nor themselves.
  if (vl::roster::IsHitOfOwnClass(*this, penInflictor)) return;
  if (m_EecChar == ELC_LARGE && dmtType == DMT_TELEFRAG) return;
  if (m_EecChar == ELC_BIG && dmtType == DMT_BULLET && fDamageAmmount > fHeavyBullet) fDamageAmmount /= fBigBulletDivisor;
  // Counted with the health before this hit, so a child comes at the wound after the step is passed.
  if (m_bHasAttacked && m_bSpawnWhenHarmed && !IsSmall() && m_iSpawnCount < ChildrenAllowed(GetHealth())) {
    SendEvent(EForceWound());
  }
  if (m_esCurrentState != ELS_NORMAL) return;
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

void CElemental::BlowUp() {
  SwitchToEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
}

// ---- children

void CElemental::BreakOffGolem() {
  INDEX ctAllowed = ChildrenAllowed(GetHealth());
  if (m_bSpawnOnBlowUp && !IsSmall() && GetHealth() <= 0) ctAllowed += ctDeathChildren;
  if (m_iSpawnCount >= ctAllowed) return;
  const Size &sz = MySize();
  // Each draw in its own statement: the pitch is drawn before the heading.
  CPlacement3D pl(sz.vChildAt, ANGLE3D(0, 0, 0));
  pl.pl_OrientationAngle(2) = sz.aChildPitch + sz.aChildPitchSpread * FRnd();
  pl.pl_OrientationAngle(1) = -90 + 180 * FRnd();
  pl.RelativeToAbsolute(GetPlacement());
  auto *penChild = static_cast<CElemental *>(GetWorld()->CreateEntity(pl, GetClass()));
  if (penChild == nullptr) return;
  penChild->m_EecType = m_EecType;
  penChild->m_EecChar = sz.elcChild;
  penChild->m_EesStartState = ELS_BOX;
  penChild->m_fDensity = m_fDensity;
  penChild->m_colColor = m_colColor;
  penChild->m_penEnemy = m_penEnemy;
  penChild->m_ttTarget = m_ttTarget;
  penChild->m_bSpawned = TRUE;
  penChild->Initialize(EVoid());
  penChild->LaunchAsFreeProjectile(FLOAT3D(0, 0, -sz.fChildSpeed), this);
  penChild->SetDesiredRotation(ANGLE3D(0, 0, -180 + 360 * FRnd()));
  if (CEntity *penSpray = CreateEntity(penChild->GetPlacement(), CLASS_BLOOD_SPRAY)) {
    penSpray->SetParent(penChild);
    ESpawnSpray eSpawn;
    eSpawn.sptType = SPT_LAVA_STONES;
    eSpawn.fDamagePower = fChildSprayPower;
    eSpawn.fSizeMultiplier = fChildSpraySize;
    eSpawn.vDirection = vChildSprayDirection;
    eSpawn.penOwner = penChild;
    eSpawn.colSprayColor = 0xFFFFFFFF;
    penSpray->Initialize(eSpawn);
  }
  m_iSpawnCount++;
}

// ---- the throws

void CElemental::LavaBomb(const FLOAT3D &vOffset) {
  CEntity *penEnemy = EnemyThere();
  if (penEnemy == nullptr) return;
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, GetPlacement().pl_OrientationAngle);
  const FLOAT3D vShooting = GetPlacement().pl_PositionVector + vOffset * m;
  const FLOAT3D vTarget = penEnemy->GetPlacement().pl_PositionVector;
  FLOAT3D vSpeed(0, 0, 0);
  if (auto *penMovable = dynamic_cast<CMovableEntity *>(penEnemy)) vSpeed = penMovable->en_vCurrentTranslationAbsolute;
  const ANGLE aPitch = (std::min((vTarget - vShooting).Length() / fBombPitchRange, 1.0f) - fBombPitchShift) * aBombPitchSpan;
  const EntityInfo *pei = static_cast<const EntityInfo *>(penEnemy->GetEntityInfo());
  const FLOAT fTargetHeight = pei != nullptr ? pei->eil_afTargetOffset[1] : 0;
  FLOAT fSpeed;
  ANGLE aHeading;
  CalculateAngularLaunchParams(vShooting, fTargetHeight - fBombHeightDrop, vTarget, vSpeed, aPitch, fSpeed, aHeading);
  FLOAT3D vAim = vTarget;
  if (pei != nullptr) GetEntityInfoPosition(penEnemy, pei->eil_afTargetOffset, vAim);
  CPlacement3D pl;
  PrepareFreeFlyingProjectile(pl, vAim, vOffset, ANGLE3D(aHeading, aPitch, 0));
  if (CEntity *penBomb = CreateEntity(pl, CLASS_PROJECTILE)) LaunchProjectile(*penBomb, this, PRT_LAVAMAN_BIG_BOMB, fSpeed);
}

// From the golem's own position, its hand's height taken from the drop.
void CElemental::LavaBombSmall() {
  CEntity *penEnemy = EnemyThere();
  if (penEnemy == nullptr) return;
  const FLOAT3D vTarget = penEnemy->GetPlacement().pl_PositionVector;
  FLOAT3D vSpeed(0, 0, 0);
  if (auto *penMovable = dynamic_cast<CMovableEntity *>(penEnemy)) vSpeed = penMovable->en_vCurrentTranslationAbsolute;
  const EntityInfo *pei = static_cast<const EntityInfo *>(penEnemy->GetEntityInfo());
  const FLOAT fTargetHeight = pei != nullptr ? pei->eil_afTargetOffset[1] : 0;
  FLOAT fSpeed;
  ANGLE aHeading;
  CalculateAngularLaunchParams(GetPlacement().pl_PositionVector, vSmallBombOffset(2) - fTargetHeight - fSmallBombHeightDrop,
                               vTarget, vSpeed, aSmallBombPitch, fSpeed, aHeading);
  FLOAT3D vAim = vTarget;
  if (pei != nullptr) GetEntityInfoPosition(penEnemy, pei->eil_afTargetOffset, vAim);
  CPlacement3D pl;
  PrepareFreeFlyingProjectile(pl, vAim, vSmallBombOffset, ANGLE3D(aHeading, aSmallBombPitch, 0));
  if (CEntity *penBomb = CreateEntity(pl, CLASS_PROJECTILE)) LaunchProjectile(*penBomb, this, PRT_LAVAMAN_BOMB, fSpeed);
}

// ---- the stomp

void CElemental::Stomp() {
  FLOAT3D vCentre = GetPlacement().pl_PositionVector;
  if (CEntity *penEnemy = EnemyThere()) {
    FLOATmatrix3D m;
    MakeRotationMatrixFast(m, penEnemy->GetPlacement().pl_OrientationAngle);
    vCentre += m.GetColumn(2);
  }
  const StompRow &st = MySize().stomp;
  InflictRangeDamage(this, DMT_IMPACT, st.fDamage, vCentre, st.fHotSpot, m_fCloseDistance);
  if (st.fShake > 0) ShakeScreen((FLOAT)_pTimer->CurrentTick(), st.fShake);
  ShockWave(st.fShockWave);
}

void CElemental::ShakeScreen(FLOAT tmStart, FLOAT fStrength) {
  vl::StartScreenShake(*this, vl::BlowShake{.tmBegin = tmStart, .fPower = fStrength, .fRange = fShakeRange, .fDecay = fShakeDecay});
}

void CElemental::ShockWave(FLOAT fStretch) {
  CPlacement3D pl = GetPlacement();
  pl.pl_PositionVector(2) += fShockWaveRise;
  CEntity *penEffect = CreateEntity(pl, CLASS_BASIC_EFFECT);
  if (penEffect == nullptr) return;
  ESpawnEffect eSpawn;
  eSpawn.betType = BEF_CANNONSHOCKWAVE;
  eSpawn.vStretch = FLOAT3D(fStretch, fStretch, fStretch);
  eSpawn.colMuliplier = 0xFFFFFFFF;
  penEffect->Initialize(eSpawn);
}
