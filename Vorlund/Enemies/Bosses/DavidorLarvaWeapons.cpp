// The larva boss's attacks: plasma volleys from its arm guns, offspring from its tail, and once it is
// armless the charged back laser; and what it draws, the beams and the charging energy.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/DavidorLarva.h>
#include <Vorlund/Enemies/Bosses/DavidorLarvaCharger.h>
#include <Vorlund/Enemies/Bosses/LarvaOffspring.h>
#include <Vorlund/Particles/EffectCalls.h>

namespace {

constexpr ULONG ulOneShot = SOF_3D;
constexpr TIME tmGunStep = 0.25;
constexpr TIME tmLaserCharge = 3.0;
constexpr TIME tmProximityTick = 0.5;
constexpr FLOAT fOffspringHealth = 0.1f;  // of the maximum: at or below it no offspring come
constexpr FLOAT fPlayerClose = 9.0f;
const ANGLE3D aOffspringLaunch(0, -10, 0);

// What one draw of Fire (0 to 8) does: an offspring (not while in the recharge pose), and how many plasma
// volleys; -1 ends Fire at once, 0 goes through the volley loop only for its target check.
struct FireDraw {
  // The draw only asks for an offspring: Fire also wants the larva out of the recharge pose and
  // MayLaunchOffspring to agree.
  bool fd_bOffspring;
  INDEX fd_iVolleys;
  INDEX fd_iVolleysInRechargePose;
};
// The row number is the draw, so the order matters. Out of the recharge pose, three draws of nine
// fire volleys and five end Fire at once, two of those after trying for an offspring. In the pose
// the last two rows fire three volleys instead, so five draws of nine shoot.
constexpr FireDraw afdDraws[] = {
  {.fd_bOffspring = false, .fd_iVolleys = 0, .fd_iVolleysInRechargePose = 0},
  {.fd_bOffspring = false, .fd_iVolleys = 1, .fd_iVolleysInRechargePose = 1},
  {.fd_bOffspring = false, .fd_iVolleys = 2, .fd_iVolleysInRechargePose = 2},
  {.fd_bOffspring = false, .fd_iVolleys = 3, .fd_iVolleysInRechargePose = 3},
  {.fd_bOffspring = false, .fd_iVolleys = -1, .fd_iVolleysInRechargePose = -1},
  {.fd_bOffspring = false, .fd_iVolleys = -1, .fd_iVolleysInRechargePose = -1},
  {.fd_bOffspring = false, .fd_iVolleys = -1, .fd_iVolleysInRechargePose = -1},
  {.fd_bOffspring = true, .fd_iVolleys = -1, .fd_iVolleysInRechargePose = 3},
  {.fd_bOffspring = true, .fd_iVolleys = -1, .fd_iVolleysInRechargePose = 3},
};
constexpr INDEX ctFireDraws = sizeof(afdDraws) / sizeof(afdDraws[0]);
// Fire draws modulo the row count, so a row added or dropped changes the odds of all the others;
// this stops the build until the count is changed here too.
static_assert(ctFireDraws == 9);
// The armless draw (0 to 9): an offspring above the first, a laser charge below the second.
constexpr INDEX ctArmlessDraws = 10;
// Draws 7, 8 and 9 may bring an offspring, 0 to 3 may charge the laser, and 4 to 6 do neither. The
// two ranges do not overlap, so one draw never does both.
constexpr INDEX iArmlessOffspringAbove = 6;
constexpr INDEX iArmlessLaserBelow = 4;

// The two guns, by arm.
struct GunRow {
  INDEX gr_iArm;
  INDEX gr_iBodyAttachment;
  // Pointers to members let one set of gun functions serve both arms; they are applied to the
  // larva with this->*.
  BOOL CDavidorLarva::*gr_pbActive;
  FLOAT3D CDavidorLarva::*gr_pvOffset;
  CSoundObject CDavidorLarva::*gr_psoSound;
};
constexpr GunRow agrGuns[] = {
  {.gr_iArm = CDavidorLarva::ARM_LEFT, .gr_iBodyAttachment = CDavidorLarva::ATT_LEFT_ARM,
   .gr_pbActive = &CDavidorLarva::m_bLeftArmActive, .gr_pvOffset = &CDavidorLarva::m_vLeftGunOffset,
   .gr_psoSound = &CDavidorLarva::m_soLeftGun},
  {.gr_iArm = CDavidorLarva::ARM_RIGHT, .gr_iBodyAttachment = CDavidorLarva::ATT_RIGHT_ARM,
   .gr_pbActive = &CDavidorLarva::m_bRightArmActive, .gr_pvOffset = &CDavidorLarva::m_vRightGunOffset,
   .gr_psoSound = &CDavidorLarva::m_soRightGun},
};
// Every value other than ARM_LEFT gets the right gun's row; the index is not checked.
const GunRow &GunOf(INDEX iArm) { return iArm == CDavidorLarva::ARM_LEFT ? agrGuns[0] : agrGuns[1]; }

// The two laser beams, the left first: where each starts on the back (in units of the stretch), and
// what the larva keeps of it.
struct BeamRow {
  FLOAT3D br_vSource;
  FLOAT3D CDavidorLarva::*br_pvSource;
  BOOL CDavidorLarva::*br_pbOn;
  FLOAT3D CDavidorLarva::*br_pvHit;
};
const BeamRow abrBeams[] = {
  {.br_vSource = FLOAT3D(-2.2f, 4.58f, -3.57f), .br_pvSource = &CDavidorLarva::m_vLeftLaserSource,
   .br_pbOn = &CDavidorLarva::m_bLeftLaserOn, .br_pvHit = &CDavidorLarva::m_vLeftLaserHit},
  {.br_vSource = FLOAT3D(2.31f, 4.56f, -3.57f), .br_pvSource = &CDavidorLarva::m_vRightLaserSource,
   .br_pbOn = &CDavidorLarva::m_bRightLaserOn, .br_pvHit = &CDavidorLarva::m_vRightLaserHit},
};
constexpr FLOAT fRayRadius = 0.1f;
constexpr FLOAT fRayDamage = 25.0f;
constexpr FLOAT fBlastDamage = 25.0f;
constexpr FLOAT fBlastHotSpot = 5.0f;
constexpr FLOAT fBlastFallOff = 25.0f;
constexpr BasicEffectType abetImpact[] = {BEF_CANNON, BEF_EXPLOSION_DEBRIS, BEF_EXPLOSION_SMOKE};

}  // namespace

BOOL CDavidorLarva::MayLaunchOffspring() const { return GetHealth() > fOffspringHealth * m_fMaxHealth; }

// ---- Fire

BOOL CDavidorLarva::Fire(const CEntityEvent &__eeInput) {
  // Refreshes the stored world positions of the beam sources, which FireLaserRays reads as they
  // stand instead of working them out itself.
  CalculateLaserSources();
  // One arm left is enough to stay with the volleys; the lost one is skipped in each volley
  // because FireGun returns FALSE for it.
  if (!m_bLeftArmActive && !m_bRightArmActive) return vl::GoOn(*this, stArmlessFire);
  // The field holds the draw at first and the volley count further down. fd is bound to the table
  // row, so overwriting the field does not change which row is read.
  m_iVolleys = (INDEX)(IRnd() % ctFireDraws);
  const FireDraw &fd = afdDraws[m_iVolleys];
  if (fd.fd_bOffspring && !m_bRechargePose && MayLaunchOffspring()) LaunchOffspringWithSound();
  m_iVolleys = m_bRechargePose ? fd.fd_iVolleysInRechargePose : fd.fd_iVolleys;
  // A negative count ends here without CheckTargetSwitch, while 0 goes on to VolleyTest, which
  // makes that check before it ends.
  if (m_iVolleys < 0) return vl::Done(*this);
  return vl::GoOn(*this, stVolleyTest);
}

BOOL CDavidorLarva::VolleyTest(const CEntityEvent &__eeInput) {
  // Head of the volley loop: left shot, left reload, right shot, right reload, then VolleyDone
  // counts down and comes back here. Each gun takes two steps of 0.25 s, so a volley lasts about
  // one second with both arms and half that with one; a draw of three volleys with both arms takes
  // about three seconds.
  if (m_iVolleys <= 0) {
    CheckTargetSwitch();
    return vl::Done(*this);
  }
  if (FireGun(ARM_LEFT)) return vl::WaitFor(*this, tmGunStep, stLeftShotWait);
  return vl::GoOn(*this, stRightGun);
}

BOOL CDavidorLarva::LeftShotWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLeftReload); }

BOOL CDavidorLarva::LeftReload(const CEntityEvent &__eeInput) {
  ReloadAnim(ARM_LEFT);
  return vl::WaitFor(*this, tmGunStep, stLeftReloadWait);
}

BOOL CDavidorLarva::LeftReloadWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLeftReloaded); }

BOOL CDavidorLarva::LeftReloaded(const CEntityEvent &__eeInput) {
  ReloadShot(ARM_LEFT);
  return vl::GoOn(*this, stRightGun);
}

BOOL CDavidorLarva::RightGun(const CEntityEvent &__eeInput) {
  if (FireGun(ARM_RIGHT)) return vl::WaitFor(*this, tmGunStep, stRightShotWait);
  return vl::GoOn(*this, stVolleyDone);
}

BOOL CDavidorLarva::RightShotWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stRightReload); }

BOOL CDavidorLarva::RightReload(const CEntityEvent &__eeInput) {
  ReloadAnim(ARM_RIGHT);
  return vl::WaitFor(*this, tmGunStep, stRightReloadWait);
}

BOOL CDavidorLarva::RightReloadWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stRightReloaded); }

BOOL CDavidorLarva::RightReloaded(const CEntityEvent &__eeInput) {
  ReloadShot(ARM_RIGHT);
  return vl::GoOn(*this, stVolleyDone);
}

BOOL CDavidorLarva::VolleyDone(const CEntityEvent &__eeInput) {
  // Counted down whether or not a gun fired. If both arms are lost during the loop, the volleys
  // left over pass without a wait and the loop still ends.
  m_iVolleys--;
  return vl::GoOn(*this, stVolleyTest);
}

BOOL CDavidorLarva::ArmlessFire(const CEntityEvent &__eeInput) {
  m_iVolleys = (INDEX)(IRnd() % ctArmlessDraws);
  if (m_iVolleys > iArmlessOffspringAbove && !m_bRechargePose && MayLaunchOffspring()) LaunchOffspringWithSound();
  const TIME tmNow = _pTimer->CurrentTick();
  // A low draw before the interval has passed does nothing but the target check below.
  if (m_iVolleys < iArmlessLaserBelow && tmNow > m_tmNextLaser) {
    PlaySound(m_soLaser, SOUND_LASER_CHARGE, ulOneShot);
    // The charge runs on a reminder, so Fire ends at once and does not wait out the three seconds.
    SpawnReminder(this, tmLaserCharge, REMINDER_LASER_RAYS);
    // The interval counts from the start of the charge, not from the rays. With an interval of 10
    // s, a charge begun at 50 sends its reminder at 53, and the next can begin only after 60.
    m_tmNextLaser = (FLOAT)(tmNow + m_fMinLaserInterval);
  }
  CheckTargetSwitch();
  return vl::Done(*this);
}

// ---- the guns

CModelObject *CDavidorLarva::GunModel(INDEX iArm) {
  // The gun hangs two levels deep: the arm is attached to the body, the gun to the arm. Either may
  // be absent, so callers must expect a null result.
  CAttachmentModelObject *pamoArm = GetModelObject()->GetAttachmentModel(GunOf(iArm).gr_iBodyAttachment);
  if (pamoArm == nullptr) return nullptr;
  CAttachmentModelObject *pamoGun = pamoArm->amo_moModelObject.GetAttachmentModel(ATT_GUN);
  return pamoGun != nullptr ? &pamoGun->amo_moModelObject : nullptr;
}

// The loaded shot leaves the gun; an arm already lost fires nothing.
BOOL CDavidorLarva::FireGun(INDEX iArm) {
  const GunRow &gr = GunOf(iArm);
  if (!(this->*gr.gr_pbActive)) return FALSE;
  PlaySound(this->*gr.gr_psoSound, SOUND_FIRE_PLASMA, ulOneShot);
  ShootProjectile(PRT_LARVA_PLASMA, this->*gr.gr_pvOffset, ANGLE3D(0, 0, 0));
  // Takes the loaded shot off the gun as the projectile leaves; ReloadShot puts a new one on two
  // steps later. Without a gun model the projectile is still fired and only this visual change is
  // skipped.
  if (CModelObject *pmo = GunModel(iArm)) RemoveAttachmentFromModel(*pmo, ATT_SHOT);
  return TRUE;
}

void CDavidorLarva::ReloadAnim(INDEX iArm) {
  if (CModelObject *pmo = GunModel(iArm)) pmo->PlayAnim(ANIM_GUN_RELOAD, 0);
}

void CDavidorLarva::ReloadShot(INDEX iArm) {
  CModelObject *pmo = GunModel(iArm);
  if (pmo == nullptr) return;
  AddAttachmentToModel(this, *pmo, ATT_SHOT, MODEL_SHOT, TEXTURE_SHOT, 0, 0, 0);
  // The shot is attached anew at each reload, so it has to be given the larva's stretch each time
  // as well.
  if (CAttachmentModelObject *pamo = pmo->GetAttachmentModel(ATT_SHOT)) {
    pamo->amo_moModelObject.StretchModel(FLOAT3D(m_fStretch, m_fStretch, m_fStretch));
  }
}

// ---- offspring

void CDavidorLarva::LaunchOffspring() {
  if (m_penEnemy == nullptr) return;
  const auto *pei = static_cast<const EntityInfo *>(m_penEnemy->GetEntityInfo());
  // The enemy's own position is the fallback aim; where it has entity info, the target offset from
  // there refines the point.
  FLOAT3D vTarget = m_penEnemy->GetPlacement().pl_PositionVector;
  if (pei != nullptr) GetEntityInfoPosition(m_penEnemy, pei->eil_afTargetOffset, vTarget);
  CPlacement3D pl;
  PreparePropelledProjectile(pl, vTarget, m_vTailOffset, aOffspringLaunch);
  ELaunchLarvaOffspring eLaunch;
  eLaunch.penLauncher = this;
  CreateEntity(pl, CLASS_OFFSPRING)->Initialize(eLaunch);
}

void CDavidorLarva::LaunchOffspringWithSound() {
  PlaySound(m_soTail, SOUND_FIRE_TAIL, ulOneShot);
  LaunchOffspring();
}

// Every half second: an offspring for a player close by, and now and then for an enemy out of sight.
void CDavidorLarva::ProximityTick() {
  // Comes first so that a dead or missing enemy is replaced before the tests below, since
  // LaunchOffspring aims at m_penEnemy.
  AcquirePlayer();
  // Any living player this close sets off the launch, but the offspring is aimed at m_penEnemy,
  // which may be a different player. Unlike the draws in Fire, this one is not held back by the
  // recharge pose.
  if (IsPlayerWithin(fPlayerClose) && MayLaunchOffspring()) {
    CalculateLaserSources();
    LaunchOffspringWithSound();
  } else if (m_penEnemy != nullptr && MayLaunchOffspring() && !IsVisible(m_penEnemy) && IRnd() % 6 > 4) {
    // Only a remainder of 5 out of 0 to 5 passes, one tick in six; at two ticks a second that is
    // about one offspring every three seconds while the enemy stays hidden.
    CalculateLaserSources();
    LaunchOffspringWithSound();
  }
  // Each reminder brings one tick, so it is set again on every path; a return placed above it
  // would end the ticks.
  SpawnReminder(this, tmProximityTick, REMINDER_PROXIMITY_TICK);
}

// ---- the back laser

void CDavidorLarva::CalculateLaserSources() {
  const FLOAT3D &vPos = GetPlacement().pl_PositionVector;
  // The offset is stretched in the larva's own axes, then rotated and moved into the world. At a
  // stretch of 2 the left source lies at (-4.4, 9.16, -7.14) before the rotation.
  for (const BeamRow &br : abrBeams) this->*br.br_pvSource = vPos + GetRotationMatrix() * (br.br_vSource * m_fStretch);
}

// Each beam burns the first thing it meets; past a model it goes on to the next obstacle for its end,
// which takes no damage.
void CDavidorLarva::FireLaserRays() {
  if (m_penEnemy == nullptr) return;
  // With the enemy out of sight the beams go to the stored m_vPlayerSpotted instead of following
  // it behind cover.
  const FLOAT3D vAim = IsVisible(m_penEnemy) ? m_penEnemy->GetPlacement().pl_PositionVector : m_vPlayerSpotted;
  for (const BeamRow &br : abrBeams) {
    const FLOAT3D vSource = this->*br.br_pvSource;
    CCastRay cr(this, vSource, vAim);
    cr.cr_fTestR = fRayRadius;
    cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
    cr.cr_bHitTranslucentPortals = FALSE;
    cr.cr_bPhysical = FALSE;
    GetWorld()->CastRay(cr);
    if (cr.cr_penHit == nullptr) {
      // Only this beam goes out; the other is still cast and may stay lit.
      this->*br.br_pbOn = FALSE;
      continue;
    }
    // This flag also makes PreMoving hold the larva still, RenderParticles draw the beam and
    // SpawnLaserExplosions set off a blast at its end.
    this->*br.br_pbOn = TRUE;
    this->*br.br_pvHit = cr.cr_vHit;
    CEntityPointer penHit = cr.cr_penHit;
    // Damage is dealt before the cast goes on, because ContinueCast puts its next hit into the
    // same fields of cr.
    InflictDirectDamage(penHit, this, DMT_BURNING, fRayDamage, FLOAT3D(0, 0, 0), SafelyNormalized(cr.cr_vHit - vSource));
    if (penHit->en_RenderType == RT_BRUSH) continue;
    GetWorld()->ContinueCast(cr);
    // If nothing lies beyond the model, the beam keeps the model's hit point as its end.
    if (cr.cr_penHit != nullptr) this->*br.br_pvHit = cr.cr_vHit;
  }
}

void CDavidorLarva::SpawnLaserExplosions() {
  for (const BeamRow &br : abrBeams) {
    // Works from the flags and end points FireLaserRays left, so it has to run after it. A beam
    // that passed a model blasts at the obstacle behind, not at the model.
    if (!(this->*br.br_pbOn)) continue;
    const FLOAT3D vAt = this->*br.br_pvHit;
    for (BasicEffectType bet : abetImpact) SpawnBlast(CPlacement3D(vAt, ANGLE3D(0, 0, 0)), bet, 0.5f * m_fStretch);
    // Each lit beam deals its own range damage, so a target near both ends is hit twice, for up to
    // 50 in all.
    InflictRangeDamage(this, DMT_EXPLOSION, fBlastDamage, vAt, fBlastHotSpot, fBlastFallOff);
  }
}

void CDavidorLarva::RenderParticles() {
  if (m_bLeftLaserOn || m_bRightLaserOn) {
    // The sources are worked out again from the interpolated placement, so the beams stay on the
    // drawn model between ticks; the stored sources are only as fresh as the last
    // CalculateLaserSources.
    const CPlacement3D pl = GetLerpedPlacement();
    FLOATmatrix3D m;
    MakeRotationMatrix(m, pl.pl_OrientationAngle);
    for (const BeamRow &br : abrBeams) {
      if (this->*br.br_pbOn) {
        Particles_DavidorLarvaLaser(this, pl.pl_PositionVector + m * (br.br_vSource * m_fStretch), this->*br.br_pvHit);
      }
    }
  }
  const CDavidorLarvaCharger *penCharger = Recharger();
  // The pose alone is not enough: the energy shows only once the charger's beam is active too,
  // which RechargeTick asks for on a later tick than the pose.
  if (m_bRechargePose && penCharger != nullptr && penCharger->m_bBeamActive) {
    Particles_LarvaEnergy(this, FLOAT3D(0, BODY_LIFT * m_fStretch, 0));
  }
}
