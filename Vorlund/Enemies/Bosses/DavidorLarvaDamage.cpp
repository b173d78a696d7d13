// The larva boss's damage intake, held at its stages so that each arm is lost in its own scripted
// sequence, and that sequence: blasts, the arm and its gun thrown off as debris.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Enemies/Bosses/DavidorLarva.h>

namespace {

constexpr FLOAT fBulletUnscaled = 100.0f;  // a bullet hit above this is cut
constexpr FLOAT fBulletScale = 0.66f;
constexpr FLOAT fCannonBallScale = 0.5f;
constexpr FLOAT fSprayFlood = 50.0f;
constexpr FLOAT fArmDebrisSpeed = 12.0f;
constexpr FLOAT fArmDebrisLift = 15.0f;
constexpr ULONG ulOneShot = SOF_3D;

// The stage clamps, the first that applies taking the hit: with the health above a stage and the hit's
// type-scaled amount taking it below another, the larva is left one point above the stage it may not
// pass yet. While an arm is lost the lower stage and death wait for the sequence's end; otherwise the
// lower stage may be passed but not death. Shares of the maximum health; a stage of 0 is death.
enum class WhileArm { Any, Destroying, NotDestroying };
struct StageClamp {
  WhileArm sc_wWhen;
  FLOAT sc_fHealthAbove;
  FLOAT sc_fProjectedBelow;
  FLOAT sc_fLeftAbove;
};
constexpr FLOAT fNoFloor = -1e30f;
constexpr StageClamp ascClamps[] = {
  {.sc_wWhen = WhileArm::Any, .sc_fHealthAbove = CDavidorLarva::STAGE_UPPER, .sc_fProjectedBelow = CDavidorLarva::STAGE_LOWER,
   .sc_fLeftAbove = CDavidorLarva::STAGE_UPPER},
  {.sc_wWhen = WhileArm::Destroying, .sc_fHealthAbove = CDavidorLarva::STAGE_LOWER,
   .sc_fProjectedBelow = CDavidorLarva::STAGE_LOWER, .sc_fLeftAbove = CDavidorLarva::STAGE_LOWER},
  {.sc_wWhen = WhileArm::Destroying, .sc_fHealthAbove = fNoFloor, .sc_fProjectedBelow = 0, .sc_fLeftAbove = 0},
  {.sc_wWhen = WhileArm::NotDestroying, .sc_fHealthAbove = CDavidorLarva::STAGE_LOWER, .sc_fProjectedBelow = 0,
   .sc_fLeftAbove = 0},
};

// The arms' loss: which body attachment goes, how its debris flies and whom it tells.
struct ArmRow {
  INDEX ar_iArm;
  INDEX ar_iBodyAttachment;
  BOOL CDavidorLarva::*ar_pbActive;
  FLOAT ar_fStage;         // lost below this share of the maximum health
  FLOAT ar_fSide;          // the debris flies to this side
  ANGLE ar_aHeadingTurn;   // the left arm's debris faces the other way
  CEntityPointer CDavidorLarva::*ar_ppenTarget;
};
constexpr ArmRow aarArms[] = {
  {.ar_iArm = CDavidorLarva::ARM_RIGHT, .ar_iBodyAttachment = CDavidorLarva::ATT_RIGHT_ARM,
   .ar_pbActive = &CDavidorLarva::m_bRightArmActive, .ar_fStage = CDavidorLarva::STAGE_UPPER, .ar_fSide = 1.0f, .ar_aHeadingTurn = 0.0f,
   .ar_ppenTarget = &CDavidorLarva::m_penArmBlow1Target},
  {.ar_iArm = CDavidorLarva::ARM_LEFT, .ar_iBodyAttachment = CDavidorLarva::ATT_LEFT_ARM,
   .ar_pbActive = &CDavidorLarva::m_bLeftArmActive, .ar_fStage = CDavidorLarva::STAGE_LOWER, .ar_fSide = -1.0f, .ar_aHeadingTurn = 180.0f,
   .ar_ppenTarget = &CDavidorLarva::m_penArmBlow2Target},
};
const ArmRow *ArmOf(INDEX iArm) {
  for (const ArmRow &ar : aarArms) {
    if (ar.ar_iArm == iArm) return &ar;
  }
  return nullptr;
}

}  // namespace

FLOAT CDavidorLarva::StagedDamage(FLOAT fScaled, FLOAT fFinal) const {
  const FLOAT fHealth = GetHealth();
  const FLOAT fProjected = fHealth - fScaled;
  for (const StageClamp &sc : ascClamps) {
    if (sc.sc_wWhen == WhileArm::Destroying && !m_bArmDestroying) continue;
    if (sc.sc_wWhen == WhileArm::NotDestroying && m_bArmDestroying) continue;
    if (fHealth > sc.sc_fHealthAbove * m_fMaxHealth && fProjected < sc.sc_fProjectedBelow * m_fMaxHealth) {
      return fHealth - sc.sc_fLeftAbove * m_fMaxHealth - 1;
    }
  }
  return fFinal;
}

// Its own intake: no EDamage reaches the state machine, and no hit pushes it. A dead larva, or one whose
// death has begun, takes nothing more; an inflictor that is none is of no class.
void CDavidorLarva::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                                  const FLOAT3D &vDirection) {
  if (m_bInvulnerable || vl::OfClass<CDavidorLarva>(penInflictor) != nullptr) return;
  const BOOL bDying = !m_bLarvaActive && !m_bArmDestroying;
  if (GetHealth() <= 0 || bDying) return;

  FLOAT fScaled = fDamageAmmount;
  if (dmtType == DMT_BULLET && fScaled > fBulletUnscaled) fScaled *= fBulletScale;
  if (dmtType == DMT_CANNONBALL) fScaled *= fCannonBallScale;
  const FLOAT fFinal = fScaled * DamageStrength((EntityInfoBodyType)BodyInfo().eil_eibtBodyType, dmtType) * GetGameDamageMultiplier();
  const FLOAT fAmount = StagedDamage(fScaled, fFinal);
  if (fAmount == 0) return;

  SprayAt(fAmount, vHitPoint, vDirection);
  SetHealth(GetHealth() - fAmount);
  if (GetHealth() <= 0) {
    SendEvent(EDeath());
  } else {
    // A killing hit loses no arm: its sequence would end the death.
    for (const ArmRow &ar : aarArms) {
      const FLOAT fStage = ar.ar_fStage * m_fMaxHealth;
      if (!(this->*ar.ar_pbActive) || !(fStage > GetHealth())) continue;
      ELarvaArmDestroyed eArm;
      eArm.iArm = ar.ar_iArm;
      SendEvent(eArm);
      m_bArmDestroying = TRUE;
    }
  }
  m_colBurning = 0xFFFFFFFF;
}

// Blood, or in one hit of four sparks, bouncing off the body's side.
void CDavidorLarva::SprayAt(FLOAT fDamage, const FLOAT3D &vHitPoint, const FLOAT3D &vDirection) {
  CEntity *penSpray = CreateEntity(CPlacement3D(vHitPoint, ANGLE3D(0, 0, 0)), CLASS_BLOOD_SPRAY);
  m_penBloodSpray = penSpray;
  ESpawnSpray eSpawn;
  eSpawn.colSprayColor = 0xFFFFFFFF;
  eSpawn.fDamagePower = m_fMaxDamageAmmount > 10 ? 3.0f : fDamage + m_fSprayDamage > fSprayFlood ? 2.0f : 1.0f;
  if (IRnd() % 4 < 3) {
    eSpawn.sptType = SPT_BLOOD;
    penSpray->SetParent(this);
  } else {
    eSpawn.sptType = SPT_ELECTRICITY_SPARKS;
  }
  eSpawn.fSizeMultiplier = 1.0f;
  const FLOAT3D vGravity = en_vGravityDir;
  const FLOAT3D vHit = vHitPoint - GetPlacement().pl_PositionVector;
  FLOAT3D vSide = vHit - vGravity * (vHit % vGravity);
  const FLOAT fSide = vSide.Length();
  FLOAT3D vSpill = vDirection - vGravity * 0.5f;
  // A hit on the body's vertical axis has no side to bounce off.
  if (fSide > 0) {
    vSide /= fSide;
    vSide(1) /= 5.0f;
    vSpill -= vSide * (2.0f * (vDirection % vSide));
  }
  eSpawn.vDirection = vSpill;
  eSpawn.penOwner = this;
  penSpray->Initialize(eSpawn);
  m_tmSpraySpawned = (FLOAT)_pTimer->CurrentTick();
  m_fSprayDamage = 0;
  m_fMaxDamageAmmount = 0;
}

FLOAT3D CDavidorLarva::AttachmentPosition(INDEX iBodyAttachment, BOOL bGun) {
  CModelObject &mo = *GetModelObject();
  CAttachmentModelObject *pamo = mo.GetAttachmentModel(iBodyAttachment);
  if (pamo == nullptr) return FLOAT3D(0, 0, 0);
  auto stretched = [](const FLOAT3D &v, const FLOAT3D &vStretch) {
    return FLOAT3D(v(1) * vStretch(1), v(2) * vStretch(2), v(3) * vStretch(3));
  };
  FLOAT3D v = stretched(pamo->amo_plRelative.pl_PositionVector, mo.mo_Stretch);
  if (bGun) {
    CModelObject &moArm = pamo->amo_moModelObject;
    if (CAttachmentModelObject *pamoGun = moArm.GetAttachmentModel(ATT_GUN)) {
      v += stretched(pamoGun->amo_plRelative.pl_PositionVector, moArm.mo_Stretch);
    }
  }
  return v;
}

void CDavidorLarva::SpawnBlast(const CPlacement3D &pl, BasicEffectType bet, FLOAT fStretch) {
  ESpawnEffect eSpawn;
  eSpawn.betType = bet;
  eSpawn.colMuliplier = 0xFFFFFFFF;
  eSpawn.vStretch = FLOAT3D(fStretch, fStretch, fStretch);
  SpawnEffect(pl, eSpawn);
}

// ---- the loss of an arm

BOOL CDavidorLarva::DestroyArm(const CEntityEvent &__eeInput) {
  m_bLarvaActive = FALSE;
  const ArmRow *par = ArmOf(m_iArmDestroyed);
  const FLOAT3D vPos = GetPlacement().pl_PositionVector;
  const FLOATmatrix3D &mRot = GetRotationMatrix();
  if (par != nullptr) {
    m_plArmDebris = CPlacement3D(vPos + mRot * AttachmentPosition(par->ar_iBodyAttachment, FALSE), GetPlacement().pl_OrientationAngle);
    m_plArmDebris.pl_OrientationAngle(1) += par->ar_aHeadingTurn;
    m_plGunDebris = CPlacement3D(vPos + mRot * AttachmentPosition(par->ar_iBodyAttachment, TRUE), GetPlacement().pl_OrientationAngle);
    m_vDebrisSpeed = FLOAT3D(par->ar_fSide * fArmDebrisSpeed, fArmDebrisLift, 0);
    CEntity *penTarget = this->*par->ar_ppenTarget;
    if (penTarget != nullptr) SendToTarget(penTarget, EET_TRIGGER, FixupCausedToPlayer(this, m_penEnemy, TRUE));
  }
  for (FLOAT3D *pv : {&m_aArmDebrisRotation, &m_aGunDebrisRotation}) {
    for (INDEX i = 1; i <= 3; i++) (*pv)(i) = FRnd() * 360.0f - 180.0f;
  }
  m_vDebrisSpeed = mRot * m_vDebrisSpeed;
  if (par != nullptr) this->*par->ar_pbActive = FALSE;
  PlaySound(m_soArm, SOUND_ARM_DESTROY, ulOneShot);

  ShakeWorld((FLOAT)_pTimer->CurrentTick(), 0.5f, FALSE);
  CPlacement3D plRaised = GetPlacement();
  plRaised.pl_PositionVector(2) += BODY_LIFT;
  SpawnBlast(plRaised, BEF_CANNON, 0.5f * m_fStretch);
  return vl::WaitFor(*this, 0.15f + 0.25f * FRnd(), stFirstBlastWait);
}

BOOL CDavidorLarva::FirstBlastWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSecondBlast); }

BOOL CDavidorLarva::SecondBlast(const CEntityEvent &__eeInput) {
  ShakeWorld((FLOAT)_pTimer->CurrentTick(), 0.5f, FALSE);
  const FLOAT3D vMiddle = (m_plArmDebris.pl_PositionVector + m_plGunDebris.pl_PositionVector) * 0.5f;
  SpawnBlast(CPlacement3D(vMiddle, m_plArmDebris.pl_OrientationAngle), BEF_CANNON, m_fStretch);
  return vl::WaitFor(*this, 0.15f + 0.15f * FRnd(), stSecondBlastWait);
}

BOOL CDavidorLarva::SecondBlastWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFinalBlast); }

BOOL CDavidorLarva::FinalBlast(const CEntityEvent &__eeInput) {
  ShakeWorld((FLOAT)_pTimer->CurrentTick(), 1.0f, FALSE);
  CPlacement3D plRaised = GetPlacement();
  plRaised.pl_PositionVector(2) += BODY_LIFT;
  SpawnBlast(plRaised, BEF_CANNON, 1.5f * m_fStretch);
  SpawnBlast(m_plGunDebris, BEF_ROCKET, 1.5f * m_fStretch);
  SpawnArmDebris();
  RemoveArm(m_iArmDestroyed);
  return vl::WaitFor(*this, 1.5f, stFinalBlastWait);
}

BOOL CDavidorLarva::FinalBlastWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stArmGone); }

// Back to the fight: the main loop's EBegin restarts the common enemy's loop.
BOOL CDavidorLarva::ArmGone(const CEntityEvent &__eeInput) {
  m_bArmDestroying = FALSE;
  m_bLarvaActive = TRUE;
  SendEvent(EBegin());
  return vl::Done(*this);
}

void CDavidorLarva::SpawnArmDebris() {
  const FLOAT s = m_fStretch;
  Debris_Begin(EIBT_FLESH, DPT_BLOODTRAIL, BEF_BLOODSTAIN, 1.0f, m_vDebrisSpeed, en_vCurrentTranslationAbsolute, 5.0f,
               2.0f, 0xFFFFFF00);
  const FLOAT3D vSpeed = m_vDebrisSpeed + en_vCurrentTranslationAbsolute;
  Debris_Spawn_Independent(this, this, MODEL_ARM, TEXTURE_ARM, 0, 0, 0, 0, s, m_plArmDebris, vSpeed, m_aArmDebrisRotation);
  const FLOAT fX = FRnd() * 4 - 2;
  const FLOAT fY = FRnd() * 4 - 2;
  const FLOAT fZ = FRnd() * 4 - 2;
  Debris_Spawn_Independent(this, this, MODEL_PLASMA_GUN, TEXTURE_PLASMA_GUN, 0, 0, 0, 0, s, m_plGunDebris,
                           vSpeed + FLOAT3D(fX, fY, fZ), m_aGunDebrisRotation);
}

void CDavidorLarva::RemoveArm(INDEX iArm) {
  if (const ArmRow *par = ArmOf(iArm)) RemoveAttachmentFromModel(*GetModelObject(), par->ar_iBodyAttachment);
}
