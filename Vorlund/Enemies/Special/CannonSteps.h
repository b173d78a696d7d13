#pragma once
// The rotating and the static cannon are twins over the common enemy: the same set-up, sighting slit,
// pitch rule, barrel turn, launch, kill credit and blow-up, written once here over the class. What
// differs (score, the pitch clamp, the blow-up's kick and debris) is a row per class; the rotating
// cannon's sweep is its own loop, and each class answers its sighting axes, its model, its muzzle and the
// wait after a shot. Each class's state table names these steps for its own state IDs (VL_STATES_SHARING).
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Projectiles/CannonBall.h>

#include <array>
#include <cmath>

struct CannonDebrisPiece {
  SLONG cdp_idModel = 0;
  SLONG cdp_idTexture = 0;
  FLOAT cdp_fSizeFactor = 1;  // of the cannon's size
};

// What a twin class is besides its code.
struct CannonRow {
  FLOAT cr_fScore = 0;
  FLOAT cr_fPitchClamp = 0;  // the highest pitch beyond the close range
  FLOAT cr_fKickUp = 0;      // the blow-up's upward kick, plus up to 10 at random
  std::array<CannonDebrisPiece, 6> cr_acdpDebris = {};
  SLONG cr_idBasicEffect = 0;
  const char *cr_strMessage = "";
  // The rotating cannon works its muzzle out as it aims; the static one after a barrel turn that moved.
  BOOL cr_bMuzzleAtAim = FALSE;
};

// The twins' sums, outside any entity.
namespace vl::cannon {
constexpr FLOAT fBarrelTurnSpeed = 45;  // degrees per second
constexpr FLOAT fLeastBarrelTurn = 5;
constexpr FLOAT fLoopWait = 0.2f;
constexpr FLOAT fStartWait = 0.05f;
// The pitch of a shot at an angle K (degrees) off the forward axis, at a distance, below the turret's
// plane or not.
VL_API FLOAT ShotPitch(FLOAT fAngle, BOOL bBelow, FLOAT fDistance, FLOAT fClose, FLOAT fFar, FLOAT fMaxPitch,
                       FLOAT fClamp);
// The debris speed of a blow-up from the summed damage and the blow-up amount, the kick added; a sum
// whose part above the amount is nothing gives no push but the kick.
VL_API FLOAT3D BlowUpSpeed(const FLOAT3D &vDamage, FLOAT fAmount, FLOAT fKick);
// Whether the unit direction lies in the slit of the side and forward axes.
VL_API BOOL InSlit(const FLOAT3D &vDirection, const FLOAT3D &vSide, const FLOAT3D &vForward, FLOAT fHalfAngle);
// A seen player is taken only alive and not about to go.
VL_API BOOL MayTarget(CEntity *pen);
}  // namespace vl::cannon

// What both cannons declare alike: their shared properties, the operations they override, the twins'
// calls, and the states whose steps are those below.
#define VL_CANNON_MEMBERS                                                                                 \
  FLOAT m_fCannonHealth;                                                                                 \
  FLOAT m_fFiringRangeClose;                                                                             \
  FLOAT m_fFiringRangeFar;                                                                               \
  FLOAT m_fCannonSize;                                                                                   \
  FLOAT m_fMaxPitch;                                                                                     \
  FLOAT m_fViewAngle;                                                                                    \
  BOOL m_bActive;                                                                                        \
  FLOAT3D m_vBarrelSpeed;                                                                                \
  FLOAT m_fTargetDistance;                                                                               \
  FLOAT m_fDesiredPitch;                                                                                 \
  FLOAT3D m_vMuzzleOffset;                                                                               \
  FLOAT3D m_vTargetPoint;                                                                                \
  FLOAT3D m_vBarrelAnglesLast;                                                                           \
  FLOAT3D m_vBarrelAngles;                                                                               \
                                                                                                         \
  void Precache() override;                                                                              \
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;   \
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint, \
                     const FLOAT3D &vDirection) override;                                                \
  void *GetEntityInfo() override;                                                                        \
  void PreMoving() override;                                                                             \
  void PostMoving() override;                                                                            \
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;       \
  const CTFileName &GetComputerMessageName() const override;                                             \
  INDEX AnimForDamage(FLOAT) override { return 0; }                                                      \
  INDEX AnimForDeath() override { return 0; }                                                            \
  static const CannonRow &Row();                                                                         \
  void AdvanceAngles();                                                                                  \
  void CalcMuzzleOffset();                                                                               \
  void SetUpModel();                                                                                     \
  FLOAT FireWait() const;                                                                                \
  /* the rotation that turns the cannon's own axes into the slit's */                                    \
  FLOATmatrix3D SightRotation() const;                                                                   \
  BOOL IsInSightSlit(CEntity *penPlayer, FLOAT fHalfAngle) const;                                        \
  BOOL IsPlayerVisible(CEntity *penPlayer) { return IsVisible(penPlayer); }                              \
  CEntity *FindVisiblePlayer();                                                                          \
  void CannonBlowUp();                                                                                   \
                                                                                                         \
  VL_SHARED_MAIN();                                                                                      \
  VL_SHARED_STATE(CannonActive, 0x00);                                                                   \
  VL_SHARED_STATE(ActiveWait, 0x01)

namespace vl::cannon {

template <class C> FLOAT3D SlitForward(const C &en) { return en.SightRotation() * FLOAT3D(0, 0, -1); }

template <class C> BOOL IsInSightSlit(const C &en, CEntity *penPlayer, FLOAT fHalfAngle) {
  const FLOATmatrix3D m = en.SightRotation();
  FLOAT3D vDirection = penPlayer->GetPlacement().pl_PositionVector - en.GetPlacement().pl_PositionVector;
  const FLOAT fLength = vDirection.Length();
  if (!(fLength > 0)) return FALSE;
  vDirection = vDirection / fLength;
  return InSlit(vDirection, m * FLOAT3D(1, 0, 0), m * FLOAT3D(0, 0, -1), fHalfAngle);
}

// The first player in slot order below the far range, in the slit and in sight; not the nearest.
template <class C> CEntity *FindVisiblePlayer(C &en) {
  for (INDEX i = 0; i < CEntity::GetMaxPlayers(); i++) {
    CEntity *pen = CEntity::GetPlayerEntity(i);
    if (pen == nullptr) continue;
    if (!(en.CalcDist(pen) < en.m_fFiringRangeFar)) continue;
    if (!en.IsInSightSlit(pen, en.m_fViewAngle)) continue;
    if (!en.IsPlayerVisible(pen)) continue;
    return pen;
  }
  return nullptr;
}

template <class C> void Precache(C &en) {
  en.CEnemyBase::Precache();
  for (SLONG id : {C::MODEL_DEBRIS_CANNON, C::MODEL_DEBRIS_2, C::MODEL_DEBRIS_3, C::MODEL_BALL}) en.PrecacheModel(id);
  en.PrecacheTexture(C::TEXTURE_BALL);
  en.PrecacheSound(C::SOUND_FIRE);
  en.PrecacheClass(C::CLASS_CANNONBALL, -1);
}

// Bullets of more than 100 are halved; exactly 100 is taken whole.
inline FLOAT BulletDamage(INDEX dmtType, FLOAT fDamage) { return dmtType == DMT_BULLET && fDamage > 100 ? fDamage / 2 : fDamage; }

// An attachment has its placement but no last one: the cannon lerps its own angles for the frame.
inline ANGLE3D Lerped(const FLOAT3D &vLast, const FLOAT3D &vNow, FLOAT fLerp) {
  const FLOAT3D v = vLast + (vNow - vLast) * fLerp;
  return ANGLE3D(v(1), v(2), v(3));
}

// The shot's way from the cannon: the muzzle offset is added, as the cannons have always aimed.
template <class C> void Aim(C &en) {
  CEntity *penEnemy = en.m_penEnemy;
  FLOAT3D vDelta = penEnemy->GetPlacement().pl_PositionVector - en.GetPlacement().pl_PositionVector + en.m_vMuzzleOffset;
  const FLOAT3D vDirection = CEnemyBase::SafelyNormalized(vDelta);
  const FLOAT fCos = Clamp(vDirection % SlitForward(en), -1.0f, 1.0f);
  const FLOAT fAngle = std::acos(fCos) * 180.0f / PI;
  const FLOAT3D vUp = en.GetRotationMatrix() * FLOAT3D(0, 1, 0);
  en.m_fDesiredPitch = ShotPitch(fAngle, vDirection % vUp < 0, en.m_fTargetDistance, en.m_fFiringRangeClose,
                                 en.m_fFiringRangeFar, en.m_fMaxPitch, C::Row().cr_fPitchClamp);
  en.m_vTargetPoint = penEnemy->GetPlacement().pl_PositionVector;
}

// The iron ball on its arc, aimed at where the enemy's body is aimed at now.
template <class C> void Launch(C &en) {
  CEntity *penEnemy = en.m_penEnemy;
  const FLOAT3D vStart = en.GetPlacement().pl_PositionVector + en.m_vMuzzleOffset;
  const EntityInfo *pei = static_cast<const EntityInfo *>(penEnemy->GetEntityInfo());
  const EntityInfo eiNone{};
  const EntityInfo &ei = pei != nullptr ? *pei : eiNone;
  FLOAT fSpeed = 0;
  ANGLE aHeading = 0;
  en.CalculateAngularLaunchParams(vStart, ei.eil_afTargetOffset[1] - 2.0f, en.m_vTargetPoint, FLOAT3D(0, 0, 0),
                                  en.m_fDesiredPitch, fSpeed, aHeading);
  FLOAT3D vAim;
  GetEntityInfoPosition(penEnemy, ei.eil_afTargetOffset, vAim);
  CPlacement3D pl;
  en.PrepareFreeFlyingProjectile(pl, vAim, en.m_vMuzzleOffset, ANGLE3D(aHeading, en.m_fDesiredPitch, 0));
  CEntity *penBall = en.CreateEntity(pl, C::CLASS_CANNONBALL);
  ELaunchCannonBall eLaunch;
  eLaunch.penLauncher = &en;
  eLaunch.cbtType = CBT_IRON;
  eLaunch.fLaunchPower = fSpeed;
  eLaunch.fSize = 1.0f;
  penBall->Initialize(eLaunch);
  en.ShotFired();
}

template <class C> void BlowUp(C &en) {
  const CannonRow &row = C::Row();
  const FLOAT3D vSpeed = BlowUpSpeed(en.m_vDamageSum, en.m_fBlowUpLimit, row.cr_fKickUp + 10 * en.FRnd());
  const FLOAT3D vBody = en.Flattened(en.en_vCurrentTranslationAbsolute);
  Debris_Begin(EIBT_WOOD, DPT_NONE, BEF_NONE, 1.0f, vSpeed, vBody, 5.0f, 2.0f, 0xFFFFFF00);
  for (const CannonDebrisPiece &cdp : row.cr_acdpDebris) {
    // Each axis drawn in its own statement: the order of the draws is part of the behaviour.
    const FLOAT fX = 0.2f + 0.6f * en.FRnd();
    const FLOAT fY = 0.2f + 0.6f * en.FRnd();
    const FLOAT fZ = 0.2f + 0.6f * en.FRnd();
    Debris_Spawn(&en, &en, cdp.cdp_idModel, cdp.cdp_idTexture, 0, 0, 0, 0, en.m_fCannonSize * cdp.cdp_fSizeFactor,
                 FLOAT3D(fX, fY, fZ));
  }
  const FLOAT fStretch = en.m_fDebrisSize;
  for (BasicEffectType bet : {BEF_CANNON, BEF_CANNONSHOCKWAVE}) {
    ESpawnEffect eSpawn;
    eSpawn.betType = bet;
    eSpawn.vStretch = FLOAT3D(fStretch, fStretch, fStretch);
    eSpawn.colMuliplier = 0xFFFFFFFF;
    CEntity *penEffect = en.CreateEntity(en.GetPlacement(), row.cr_idBasicEffect);
    penEffect->Initialize(eSpawn);
  }
  en.SwitchToEditorModel();
  en.SetPhysicsFlags(0);
  en.SetCollisionFlags(0);
}

// ---- the steps

// A model that stands still and never walks; health of at least 1, a far range beyond the close one.
template <class C> BOOL Main(C &en, const CEntityEvent &__eeInput) {
  const CannonRow &row = C::Row();
  en.InitAsModel();
  en.SetPhysicsFlags(EPF_WALKER_BREATHING);
  en.SetCollisionFlags(ECF_MODEL);
  en.SetFlags(en.GetFlags() | ENF_ALIVE);
  en.en_fDensity = 2000.0f;
  en.SetUpModel();
  en.m_fWalkSpeed = 0;
  en.m_aWalkRotateSpeed = 0;
  en.m_fAttackRunSpeed = 0;
  en.m_aAttackRotateSpeed = 0;
  en.m_fCloseRunSpeed = 0;
  en.m_aCloseRotateSpeed = 0;
  en.m_fStopDistance = 100;
  en.m_fBlowUpLimit = 100;
  en.m_iDebrisCount = 4;
  en.m_fWoundThreshold = 0;
  en.m_iScore = row.cr_fScore;
  en.m_sptSprayType = SPT_WOOD;
  en.m_fAttackFireTime = en.FireWait();
  en.m_fCloseFireTime = en.FireWait();
  if (en.m_fCannonHealth <= 0) en.m_fCannonHealth = 1;
  en.SetHealth(en.m_fCannonHealth);
  en.m_fMaxHealth = en.m_fCannonHealth;
  if (en.m_fFiringRangeFar < en.m_fFiringRangeClose) en.m_fFiringRangeFar = en.m_fFiringRangeClose + 1;
  en.GetModelObject()->StretchModel(FLOAT3D(en.m_fCannonSize, en.m_fCannonSize, en.m_fCannonSize));
  en.ModelChangeNotify();
  return vl::WaitFor(en, fStartWait, C::stWaitStartTick);
}
template <class C> BOOL WaitStartTick(C &en, const CEntityEvent &__eeInput) {
  return vl::OnTimer(en, __eeInput, [&] {
    en.SetDesiredTranslation(FLOAT3D(0, 0, 0));
    en.CalcMuzzleOffset();
    en.Jump(en.m_bActive ? C::stCannonActive : C::stCannonInactive, TRUE, EVoid());
    return TRUE;
  });
}

// The loop runs as a call below this wait, so a deactivation or a death ends the loop, the aiming and
// the barrel turn wherever they are.
template <class C> BOOL CannonActive(C &en, const CEntityEvent &__eeInput) { return vl::WaitForEvents(en, C::stActiveWait); }
template <class C> BOOL ActiveWait(C &en, const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) {
    en.Call(C::stLoop, TRUE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EDeactivate>()) {
    en.Jump(C::stCannonInactive, TRUE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EDeath>()) {
    en.Jump(C::stCannonDeath, TRUE, __eeInput);
    return TRUE;
  }
  return FALSE;
}

// Still, it takes damage and dies; nothing else reaches it.
template <class C> BOOL CannonInactive(C &en, const CEntityEvent &__eeInput) {
  en.StopTurning();
  return vl::WaitForEvents(en, C::stInactiveWait);
}
template <class C> BOOL InactiveWait(C &en, const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EActivate>()) {
    en.Jump(C::stCannonActive, TRUE, EVoid());
  } else if (__eeInput.Is<EDeath>()) {
    en.Jump(C::stCannonDeath, TRUE, __eeInput);
  }
  return TRUE;
}

// A seen player stops the search: the class stops its turret, and fires when it is due. The sight is a
// step of its own, so that what watches the cannon tells a pass that saw a player from one that did not.
template <class C> BOOL LookForPlayer(C &en, const CEntityEvent &__eeInput) {
  CEntity *pen = en.FindVisiblePlayer();
  if (!MayTarget(pen)) return vl::GoOn(en, C::stNextPass);
  en.m_penEnemy = pen;
  return vl::GoOn(en, C::stPlayerInSight);
}
template <class C> BOOL PlayerInSight(C &en, const CEntityEvent &__eeInput) {
  CEntity *pen = en.m_penEnemy;
  en.PlayerSighted(pen);
  en.m_fTargetDistance = en.CalcDist(pen);
  return vl::GoOn(en, en.FireDue() ? C::stCallFireCannon : C::stNextPass);
}
template <class C> BOOL CallFireCannon(C &en, const CEntityEvent &__eeInput) {
  return vl::CallThen(en, __eeInput, C::stFireCannon, C::stFireCannonDone);
}

template <class C> BOOL FireCannon(C &en, const CEntityEvent &__eeInput) {
  if (C::Row().cr_bMuzzleAtAim) en.CalcMuzzleOffset();
  if (en.m_penEnemy == nullptr || en.m_fTargetDistance > en.m_fFiringRangeFar) return vl::Done(en);
  Aim(en);
  return vl::GoOn(en, C::stCallRotateBarrel);
}
template <class C> BOOL CallRotateBarrel(C &en, const CEntityEvent &__eeInput) {
  return vl::CallThen(en, __eeInput, C::stRotateBarrel, C::stLaunchBall);
}
// The barrel turned for a while: the enemy may have died or gone meanwhile, and the shot is abandoned.
template <class C> BOOL LaunchBall(C &en, const CEntityEvent &__eeInput) {
  if (MayTarget(en.m_penEnemy)) Launch(en);
  return vl::Done(en);
}

template <class C> BOOL RotateBarrel(C &en, const CEntityEvent &__eeInput) {
  const FLOAT fDelta = en.m_fDesiredPitch - en.m_vBarrelAnglesLast(2);
  if (!(std::fabs(fDelta) >= fLeastBarrelTurn)) return vl::Done(en);
  en.m_vBarrelSpeed = FLOAT3D(0, fDelta > 0 ? fBarrelTurnSpeed : -fBarrelTurnSpeed, 0);
  return vl::WaitFor(en, std::fabs(fDelta) / fBarrelTurnSpeed, C::stWaitBarrel);
}
template <class C> BOOL WaitBarrel(C &en, const CEntityEvent &__eeInput) { return vl::OnTimer(en, __eeInput, C::stBarrelTurned); }
template <class C> BOOL BarrelTurned(C &en, const CEntityEvent &__eeInput) {
  en.m_vBarrelSpeed = FLOAT3D(0, 0, 0);
  if (!C::Row().cr_bMuzzleAtAim) en.CalcMuzzleOffset();
  return vl::Done(en);
}

// The killer is credited and the targets told before the blow-up.
template <class C> BOOL CannonDeath(C &en, const CEntityEvent &__eeInput) {
  en.SetFlags(en.GetFlags() & ~ENF_ALIVE);
  CEntity *penKiller = en.FindKiller(vl::InitEvent<EDeath>(__eeInput));
  if (penKiller != nullptr) {
    EReceiveScore eScore;
    eScore.iPoints = vl::SaturatedIndex(en.m_iScore);
    penKiller->SendEvent(eScore);
    if (en.CountAsKill()) penKiller->SendEvent(EKilledEnemy());
    const CTFileName &fnmMessage = en.GetComputerMessageName();
    if (!fnmMessage.IsEmpty()) {
      EComputerMessage eMessage;
      eMessage.fnmMessage = fnmMessage;
      penKiller->SendEvent(eMessage);
    }
  }
  SendToTarget(en.m_penDeathTarget, en.m_eetDeathType, penKiller);
  if (en.m_penSpawner != nullptr) SendToTarget(en.m_penSpawner, EET_TRIGGER, &en);
  en.CannonBlowUp();
  en.Destroy();
  return vl::Done(en);
}

}  // namespace vl::cannon
