// The fire states of the heavy weapons: the minigun's spin-up, fire and spin-down, the rocket launcher's,
// the grenade launcher's and the laser's shots, the flamer's stream, the chainsaw's sawing and the iron
// cannon's charge and shot. The minigun, the flamer, the chainsaw and the cannon make a whole run of a
// firing and end it in Idle themselves.
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <algorithm>
#include <cmath>

namespace {

using W = CPlayerWeapons;

constexpr FLOAT TICK = (FLOAT)CTimer::TickQuantum;

// The minigun: its barrels speed up to 500 degrees a second at 1000 a second a second and slow down from
// it in three seconds; at full speed it fires a bullet a tick.
constexpr FLOAT MINIGUN_FULL_SPEED = 500, MINIGUN_SPIN_UP = 1000, MINIGUN_SPIN_DOWN = 166.66667f;
constexpr FLOAT MINIGUN_RANGE = 750, MINIGUN_DAMAGE = 10, MINIGUN_RANGE_SOUND = 60;
constexpr FLOAT MINIGUN_JITTER[2] = {0.01f, 0.03f}, MINIGUN_BULLET_SIZE[2] = {0.5f, 0};
const FLOAT3D MINIGUN_SHELL_OFFSET(0.2f, 0, -0.31f);
const FLOAT3D MINIGUN_SHELL_OFFSET_3RD_PERSON(0.2f, 0.2f, -0.31f);
// How long the charging weapons may be held, in ticks: the grenade launcher 0.75 s, the cannon 1 s.
constexpr INDEX GRENADE_CHARGE_TICKS = 15, CANNON_CHARGE_TICKS = 20;
static_assert(GRENADE_CHARGE_TICKS * CTimer::TickQuantum == 0.75 && CANNON_CHARGE_TICKS * CTimer::TickQuantum == 1.0);
// The chainsaw bites every 0.05 s, for 200 a second in a cooperative game and 250 in another.
constexpr FLOAT CHAINSAW_CUT_PERIOD = 0.05f;
constexpr FLOAT CHAINSAW_DAMAGE_PER_SECOND[2] = {200, 250};

// The laser's barrels: the attachment of the model that fires, and the channel that is heard.
struct LaserFireRow {
  INDEX lf_iAttachment;
  INDEX lf_iChannel;
};
constexpr LaserFireRow _alfLaserBarrels[] = {{1, 1}, {2, 3}, {3, 4}, {4, 2}};

enum : INDEX { BODY_HEAVY = 26, BODY_MINIGUN = 27 };
constexpr ULONG LOOP_NO_RESTART = AOF_LOOPING | AOF_NORESTART;
constexpr ULONG SOUND_FOLLOWS = W::SOUND_WEAPON | SOF_SMOOTHCHANGE;
constexpr ULONG SOUND_LOOP_FOLLOWS = W::SOUND_WEAPON_LOOP | SOF_SMOOTHCHANGE;

FLOAT Now() { return (FLOAT)_pTimer->CurrentTick(); }

// The whole ticks since a tick time: what fire was held for, counted as the engine counts its ticks.
INDEX TicksSince(FLOAT tmStart) {
  return (INDEX)std::floor(((DOUBLE)_pTimer->CurrentTick() - (DOUBLE)tmStart) / CTimer::TickQuantum + 1e-3);
}

// The model on an attachment of a weapon model, or none where the model lacks it.
CModelObject *Attached(CModelObject &mo, INDEX iAttachment) {
  CAttachmentModelObject *pamo = mo.GetAttachmentModel(iAttachment);
  return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
}

// One tick of the barrels at their speed; the model draws between the two angles.
void TurnBarrels(W &pw) {
  pw.m_fMinigunAngleLast = pw.m_fMinigunAngle;
  pw.m_fMinigunAngle += pw.m_fMinigunSpinSpeed * TICK;
}

void StampActivity(W &pw) {
  if (CPlayerAnimator *ppa = pw.GetAnimator()) ppa->m_tmLastActivity = Now();
}

void BodyFireOff(W &pw) {
  if (CPlayerAnimator *ppa = pw.GetAnimator()) ppa->FireAnimationOff();
}

BOOL IsDiving(const CPlayer *ppl) { return ppl != nullptr && ppl->m_pstState == PST_DIVE; }

// A wait of one step that goes on in another procedure, by a jump its override may take.
BOOL WaitThenJump(W &pw, const CEntityEvent &ee, SLONG slProcedure) {
  if (ee.Is<EBegin>()) return TRUE;
  if (ee.ee_slEvent != EVENTCODE_ETimer) return FALSE;
  pw.Jump(slProcedure, TRUE, EVoid());
  return TRUE;
}

}  // namespace

// ---- the minigun

BOOL CPlayerWeapons::MiniGunSpinUp(const CEntityEvent &__eeInput) {
  m_moWeapon.PlayAnim(1, LOOP_NO_RESTART);
  StampActivity(*this);
  PlayOnChannel(1, SOUND_SILENCE);
  SetChannel3D(1, 50, 5, 2, 1);
  SetChannel3D(2, 50, 5, 1, 1);
  SetChannel3D(3, 50, 5, 1, 1);
  PlayOnChannel(3, SOUND_MINIGUN_CLICK);
  PlayOnChannel(2, SOUND_MINIGUN_SPINUP);
  Feedback("Minigun_rotateup");
  Jump(stSpinUp, FALSE, EInternal());
  return TRUE;
}

// From whatever speed the barrels still have.
BOOL CPlayerWeapons::SpinUp(const CEntityEvent &__eeInput) {
  if (m_fMinigunSpinSpeed < MINIGUN_FULL_SPEED && HoldingFire()) WaitFor(TICK, stWaitSpinUpTick);
  else Jump(stSpinUpDone, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::WaitSpinUpTick(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.ee_slEvent != EVENTCODE_ETimer) return FALSE;
  TurnBarrels(*this);
  m_fMinigunSpinSpeed += MINIGUN_SPIN_UP * TICK;
  Jump(stSpinUp, FALSE, EInternal());
  return TRUE;
}

// Fires in the tick the barrels reach full speed; a release before that only spins them down.
BOOL CPlayerWeapons::SpinUpDone(const CEntityEvent &__eeInput) {
  m_fMinigunSpinSpeed = std::min(m_fMinigunSpinSpeed, MINIGUN_FULL_SPEED);
  Jump(HoldingFire() ? stMiniGunFire : stMiniGunSpinDown, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::MiniGunFire(const CEntityEvent &__eeInput) {
  PlayOnChannel(2, SOUND_MINIGUN_ROTATE, SOUND_LOOP_FOLLOWS);
  Feedback("Minigun_rotate");
  if (HoldingFire() && m_iBullets > 0) {
    PlayOnChannel(1, SOUND_MINIGUN_FIRE, SOUND_WEAPON_LOOP);
    PlayLightAnim(3, AOF_LOOPING);
    BodyFireAnimation(BODY_MINIGUN, AOF_LOOPING);
  }
  m_iBulletsAtFireStart = m_iBullets;
  Jump(stMiniGunFireTick, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::MiniGunFireTick(const CEntityEvent &__eeInput) {
  if (!HoldingFire()) {
    Jump(stMiniGunFireDone, FALSE, EInternal());
    return TRUE;
  }
  // Bullets came back while the barrels turned empty: it fires again.
  if (!m_bFireHasAmmo && m_iBullets > 0) {
    PlayOnChannel(1, SOUND_MINIGUN_FIRE, SOUND_WEAPON_LOOP);
    Feedback("Minigun_fire");
    PlayLightAnim(3, AOF_LOOPING);
    BodyFireAnimation(BODY_MINIGUN, AOF_LOOPING);
    m_bFireHasAmmo = TRUE;
  }
  if (m_iBullets < 1) {
    // Dry: the barrels go on turning, without fire, sound or shells, while fire is held.
    if (m_bFireHasAmmo) MinigunSmoke();
    m_bFireHasAmmo = FALSE;
    PlayOnChannel(1, SOUND_SILENCE);
    PlayLightAnim(5, AOF_LOOPING);
    BodyFireOff(*this);
  } else {
    const FLOAT3D vSource = FireSource(WEAPON_MINIGUN);
    FireMachineBullet(vSource(1), vSource(2), MINIGUN_RANGE, MINIGUN_DAMAGE, ByMode(MINIGUN_JITTER[0], MINIGUN_JITTER[1]),
                      ByMode(MINIGUN_BULLET_SIZE[0], MINIGUN_BULLET_SIZE[1]));
    SpawnRangeSound(MINIGUN_RANGE_SOUND);
    SpendAmmo(m_iBullets, 1);
    SetFlare(0, 2);
    // Seen from outside, the shells leave the weapon the body carries.
    CPlayer *ppl = GetPlayer();
    CPlacement3D pl;
    if (ppl != nullptr && (ppl->m_penActiveCamera != nullptr || ppl->m_pen3rdPersonView != nullptr)) {
      CalcWeaponPosition3rdPersonView(MINIGUN_SHELL_OFFSET_3RD_PERSON, pl, FALSE);
    } else {
      CalcWeaponPosition(MINIGUN_SHELL_OFFSET, pl, FALSE);
    }
    AddShellRecord(0, pl, RandomShellSpeed(), FALSE);
    if (IsDiving(ppl)) {
      CalcWeaponPosition(MINIGUN_SHELL_OFFSET, pl, FALSE);
      AddShellRecord(2, pl, FLOAT3D(0.3f, 0, 0), FALSE);
    }
  }
  WaitFor(TICK, stWaitMiniGunTick);
  return TRUE;
}

BOOL CPlayerWeapons::WaitMiniGunTick(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.ee_slEvent != EVENTCODE_ETimer) return FALSE;
  TurnBarrels(*this);
  Jump(stMiniGunFireTick, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::MiniGunFireDone(const CEntityEvent &__eeInput) {
  if (m_bFireHasAmmo) MinigunSmoke();
  BodyFireOff(*this);
  // Volume 0 ends the looping fire sound.
  SetChannel3D(1, 50, 5, 0, 1);
  PlayLightAnim(5, AOF_LOOPING);
  Jump(stMiniGunSpinDown, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::MiniGunSpinDown(const CEntityEvent &__eeInput) {
  PlayOnChannel(4, SOUND_MINIGUN_CLICK);
  PlayOnChannel(2, SOUND_MINIGUN_SPINDOWN, SOUND_FOLLOWS);
  Feedback("Minigun_rotate", FALSE);
  Feedback("Minigun_rotatedown");
  Jump(stSpinDown, FALSE, EInternal());
  return TRUE;
}

// Fire pressed again with bullets left ends the spin-down at the speed it has.
BOOL CPlayerWeapons::SpinDown(const CEntityEvent &__eeInput) {
  if (m_fMinigunSpinSpeed > 0 && !(HoldingFire() && m_iBullets > 0)) WaitFor(TICK, stWaitSpinDownTick);
  else Jump(stSpinDownDone, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::WaitSpinDownTick(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.ee_slEvent != EVENTCODE_ETimer) return FALSE;
  TurnBarrels(*this);
  m_fMinigunSpinSpeed -= MINIGUN_SPIN_DOWN * TICK;
  if (m_iBullets < 1) SelectNewWeapon();
  // A change stops the barrels dead.
  if (m_bChangeWeaponRequested) {
    m_fMinigunSpinSpeed = 0;
    m_fMinigunAngleLast = m_fMinigunAngle;
    BodyFireOff(*this);
    Jump(stIdle, TRUE, EVoid());
    return TRUE;
  }
  Jump(stSpinDown, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::SpinDownDone(const CEntityEvent &__eeInput) {
  m_fMinigunSpinSpeed = std::max(m_fMinigunSpinSpeed, 0.0f);
  m_fMinigunAngleLast = m_fMinigunAngle;
  if (HoldingFire() && m_iBullets > 0) {
    Jump(stMiniGunSpinUp, TRUE, EVoid());
    return TRUE;
  }
  StampActivity(*this);
  if (m_iBullets < 1) Jump(stWaitForBullets, FALSE, EInternal());
  else Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::WaitForBullets(const CEntityEvent &__eeInput) {
  if (HoldingFire() && m_iBullets < 1) WaitFor(0.1f, stWaitEmptyTick);
  else Jump(stEmptyMiniGunDone, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::WaitEmptyTick(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stWaitForBullets); }

BOOL CPlayerWeapons::EmptyMiniGunDone(const CEntityEvent &__eeInput) {
  if (m_iBullets < 1) SelectNewWeapon();
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

// ---- the rocket launcher

BOOL CPlayerWeapons::FireRocketLauncher(const CEntityEvent &__eeInput) {
  if (m_iRockets <= 0) return EndEmpty();
  BodyFireAnimation(BODY_HEAVY, AOF_ONCE);
  m_moWeapon.PlayAnim(3, AOF_ONCE);
  FireRocket();
  SpawnRangeSound(20);
  Feedback("Rocketlauncher_fire");
  SpendAmmo(m_iRockets, 1);
  // Shots in quick succession are heard over each other.
  const CSoundObject *pso1 = Channel(1);
  PlayOnChannel(pso1 != nullptr && pso1->IsPlaying() ? 2 : 1, SOUND_ROCKETLAUNCHER_FIRE);
  WaitFor(0.05f, stWaitRocketLeaves);
  return TRUE;
}

BOOL CPlayerWeapons::WaitRocketLeaves(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stHideNextRocket); }

// The rocket in the launcher is gone until the reload has played.
BOOL CPlayerWeapons::HideNextRocket(const CEntityEvent &__eeInput) {
  if (CModelObject *pmo = Attached(m_moWeapon, 2)) pmo->StretchModel(FLOAT3D(0, 0, 0));
  WaitFor(m_moWeapon.GetAnimLength(3) - 0.05f, stWaitRocketLauncherCycle);
  return TRUE;
}

BOOL CPlayerWeapons::WaitRocketLauncherCycle(const CEntityEvent &__eeInput) {
  return WaitAndGoOn(__eeInput, stRocketShotDone);
}

BOOL CPlayerWeapons::RocketShotDone(const CEntityEvent &__eeInput) {
  if (CModelObject *pmo = Attached(m_moWeapon, 2)) pmo->StretchModel(FLOAT3D(1, 1, 1));
  if (m_iRockets < 1) SelectNewWeapon();
  Return(EEnd());
  return TRUE;
}

// ---- the grenade launcher: the longer fire is held, the farther it throws

BOOL CPlayerWeapons::FireGrenadeLauncher(const CEntityEvent &__eeInput) {
  // The charge's start, the start of its power count and its step live in the barrels' fields.
  m_fMinigunAngle = m_fMinigunSpinSpeed = Now();
  m_fMinigunAngleLast = 0;
  m_fChargeOffset = 0;
  m_tmShakeStartTime = Now();
  Jump(stChargeGrenade, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::ChargeGrenade(const CEntityEvent &__eeInput) {
  if (HoldingFire() && TicksSince(m_fMinigunAngle) < GRENADE_CHARGE_TICKS) WaitFor(TICK, stWaitGrenadeCharge);
  else Jump(stReleaseGrenade, FALSE, EInternal());
  return TRUE;
}

// The pipe pulls back by ever smaller steps.
BOOL CPlayerWeapons::WaitGrenadeCharge(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.ee_slEvent != EVENTCODE_ETimer) return FALSE;
  m_fMinigunAngleLast = 0.125f / (FLOAT)(TicksSince(m_fMinigunAngle) + 2);
  m_fChargeOffsetLast = m_fChargeOffset;
  m_fChargeOffset += m_fMinigunAngleLast;
  Jump(stChargeGrenade, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::ReleaseGrenade(const CEntityEvent &__eeInput) {
  m_tmShakeStartTime = 0;
  const INDEX iPower = TicksSince(m_fMinigunSpinSpeed);
  // The start time is no speed for the barrels.
  m_fMinigunSpinSpeed = 0;
  if (m_iGrenades <= 0) return EndEmpty();
  FireGrenade(iPower);
  SpawnRangeSound(10);
  Feedback("Gnadelauncher");
  SpendAmmo(m_iGrenades, 1);
  PlayOnChannel(1, SOUND_GRENADELAUNCHER_FIRE);
  BodyFireAnimation(BODY_HEAVY, AOF_ONCE);
  m_fChargeOffsetLast = m_fChargeOffset;
  Jump(stGrenadeRecoil, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::GrenadeRecoil(const CEntityEvent &__eeInput) {
  if (m_fChargeOffset > 0) WaitFor(TICK, stWaitGrenadeRecoil);
  else Jump(stGrenadeRecoilDone, FALSE, EInternal());
  return TRUE;
}

// It springs back ten times faster each tick.
BOOL CPlayerWeapons::WaitGrenadeRecoil(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.ee_slEvent != EVENTCODE_ETimer) return FALSE;
  m_fChargeOffsetLast = m_fChargeOffset;
  m_fChargeOffset = std::max(m_fChargeOffset - m_fMinigunAngleLast, 0.0f);
  m_fMinigunAngleLast *= 10;
  Jump(stGrenadeRecoil, FALSE, EInternal());
  return TRUE;
}

// No pause after the last grenade: the next weapon comes at once.
BOOL CPlayerWeapons::GrenadeRecoilDone(const CEntityEvent &__eeInput) {
  ResetWeaponMovingOffset();
  if (m_iGrenades < 1) {
    SelectNewWeapon();
    Return(EEnd());
    return TRUE;
  }
  WaitFor(0.25f, stWaitGrenadeReady);
  return TRUE;
}

BOOL CPlayerWeapons::WaitGrenadeReady(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stGrenadeShotDone); }

BOOL CPlayerWeapons::GrenadeShotDone(const CEntityEvent &__eeInput) {
  Return(EEnd());
  return TRUE;
}

// ---- the flamer: a flame at the start, one every tenth of a second, a free one at the stop

BOOL CPlayerWeapons::FlamerStart(const CEntityEvent &__eeInput) {
  m_tmFlamerStartTime = Now();
  m_tmFlamerStopTime = 1e9f;
  m_moWeapon.PlayAnim(1, AOF_ONCE);
  WaitFor(m_moWeapon.GetAnimLength(1), stWaitFlamerIgnition);
  return TRUE;
}

BOOL CPlayerWeapons::WaitFlamerIgnition(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stIgniteFlamer); }

BOOL CPlayerWeapons::IgniteFlamer(const CEntityEvent &__eeInput) {
  SetChannel3D(1, 50, 5, 2, 0.31f);
  SetChannel3D(3, 50, 5, 2, 0.3f);
  PlayOnChannel(1, SOUND_FL_FIRE, SOUND_WEAPON_LOOP);
  Feedback("FlamethrowerFire");
  PlayOnChannel(3, SOUND_FL_START);
  Feedback("FlamethrowerStart");
  FireFlame();
  SpendAmmo(m_iNapalm, 1);
  WaitFor(0.05f, stWaitFirstFlame);
  return TRUE;
}

BOOL CPlayerWeapons::WaitFirstFlame(const CEntityEvent &__eeInput) { return WaitThenJump(*this, __eeInput, stFlamerFire); }

BOOL CPlayerWeapons::FlamerFire(const CEntityEvent &__eeInput) {
  Jump(stFeedFlames, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::FeedFlames(const CEntityEvent &__eeInput) {
  if (!HoldingFire() || m_iNapalm <= 0) {
    Jump(stFlamesDone, FALSE, EInternal());
    return TRUE;
  }
  FireFlame();
  SpendAmmo(m_iNapalm, 1);
  SpawnRangeSound(30);
  WaitFor(0.1f, stWaitNextFlame);
  return TRUE;
}

BOOL CPlayerWeapons::WaitNextFlame(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stFeedFlames); }

BOOL CPlayerWeapons::FlamesDone(const CEntityEvent &__eeInput) {
  if (m_iNapalm < 1) m_bFireHasAmmo = FALSE;
  Jump(stFlamerStop, TRUE, EVoid());
  return TRUE;
}

// The last flame ends the stream: it is drawn to nothing, and the next firing starts a new one.
BOOL CPlayerWeapons::FlamerStop(const CEntityEvent &__eeInput) {
  m_tmFlamerStopTime = Now();
  PlayOnChannel(1, SOUND_FL_STOP, SOUND_FOLLOWS);
  Feedback("FlamethrowerFire", FALSE);
  Feedback("FlamethrowerStop");
  FireFlame();
  if (CProjectile *ppr = dynamic_cast<CProjectile *>(m_penCurrentFlame.ep_pen); ppr != nullptr && !ppr->IsDeleted()) {
    ppr->m_penFlameLink = nullptr;
  }
  m_penCurrentFlame = nullptr;
  m_moWeapon.PlayAnim(2, AOF_ONCE);
  WaitFor(m_moWeapon.GetAnimLength(2), stWaitFlamerStop);
  return TRUE;
}

BOOL CPlayerWeapons::WaitFlamerStop(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stFlamerStopped); }

BOOL CPlayerWeapons::FlamerStopped(const CEntityEvent &__eeInput) {
  if (m_iNapalm < 1) SelectNewWeapon();
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

// ---- the chainsaw: it bites every 0.05 s while fire is held, and uses nothing

BOOL CPlayerWeapons::ChainsawFire(const CEntityEvent &__eeInput) {
  SetChannel3D(1, 50, 5, 1.5f, 1);
  PlayOnChannel(1, SOUND_CS_BEGINFIRE);
  Feedback("ChainsawBeginFire");
  m_moWeapon.PlayAnim(1, AOF_ONCE);
  // Ends a cut early: the first bite comes as the start has played.
  WaitFor(m_moWeapon.GetAnimLength(1) - CHAINSAW_CUT_PERIOD, stWaitChainsawStart);
  return TRUE;
}

BOOL CPlayerWeapons::WaitChainsawStart(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stStartSawing); }

BOOL CPlayerWeapons::StartSawing(const CEntityEvent &__eeInput) {
  BodyFireAnimation(BODY_HEAVY, AOF_ONCE);
  if (CModelObject *pmoTeeth = GetChainSawTeeth()) pmoTeeth->PlayAnim(1, LOOP_NO_RESTART);
  // The idle engine quietens while it saws.
  SetChannel3D(5, 30, 3, 0.5f, 1);
  PlayOnChannel(1, SOUND_CS_FIRE, SOUND_LOOP_FOLLOWS);
  Feedback("ChainsawIdle", FALSE);
  Feedback("ChainsawFire");
  m_moWeapon.PlayAnim(3, LOOP_NO_RESTART);
  if (CModelObject *pmoBlade = Attached(m_moWeapon, 1)) {
    if (CModelObject *pmoTeeth = Attached(*pmoBlade, 0)) pmoTeeth->PlayAnim(1, AOF_LOOPING);
  }
  Jump(stSaw, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::Saw(const CEntityEvent &__eeInput) {
  if (HoldingFire()) WaitFor(CHAINSAW_CUT_PERIOD, stWaitCut);
  else Jump(stStopSawing, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::WaitCut(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.ee_slEvent != EVENTCODE_ETimer) return FALSE;
  CutWithChainsaw(0, 0, 3, 2, 1, ByMode(CHAINSAW_DAMAGE_PER_SECOND[0], CHAINSAW_DAMAGE_PER_SECOND[1]) * CHAINSAW_CUT_PERIOD);
  Jump(stSaw, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::StopSawing(const CEntityEvent &__eeInput) {
  PlayOnChannel(1, SOUND_CS_ENDFIRE, SOUND_FOLLOWS);
  Feedback("ChainsawFire", FALSE);
  Feedback("ChainsawEnd");
  Feedback("ChainsawIdle");
  SetChannel3D(5, 30, 3, 1, 1);
  m_moWeapon.PlayAnim(2, AOF_ONCE);
  WaitFor(m_moWeapon.GetAnimLength(2), stWaitChainsawEnd);
  return TRUE;
}

BOOL CPlayerWeapons::WaitChainsawEnd(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stChainsawStopped); }

BOOL CPlayerWeapons::ChainsawStopped(const CEntityEvent &__eeInput) {
  if (CModelObject *pmoBlade = Attached(m_moWeapon, 1)) {
    if (CModelObject *pmoTeeth = Attached(*pmoBlade, 0)) pmoTeeth->PlayAnim(0, AOF_ONCE);
  }
  if (CModelObject *pmoTeeth = GetChainSawTeeth()) pmoTeeth->PlayAnim(0, AOF_ONCE);
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::ChainsawBringUp(const CEntityEvent &__eeInput) {
  m_moWeapon.PlayAnim(2, AOF_ONCE);
  WaitFor(m_moWeapon.GetAnimLength(2), stWaitChainsawBringUp);
  return TRUE;
}

BOOL CPlayerWeapons::WaitChainsawBringUp(const CEntityEvent &__eeInput) {
  return WaitAndGoOn(__eeInput, stChainsawBroughtUp);
}

BOOL CPlayerWeapons::ChainsawBroughtUp(const CEntityEvent &__eeInput) {
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

// ---- the laser: four barrels in turn, the shot at the end of its tenth of a second

BOOL CPlayerWeapons::FireLaser(const CEntityEvent &__eeInput) {
  if (m_iElectricity <= 0) return EndEmpty();
  WaitFor(0.1f, stWaitLaserCycle);
  return TRUE;
}

BOOL CPlayerWeapons::WaitLaserCycle(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stShootLaser); }

BOOL CPlayerWeapons::ShootLaser(const CEntityEvent &__eeInput) {
  m_moWeapon.PlayAnim(1, LOOP_NO_RESTART);
  FireLaserRay();
  Feedback("Laser_fire");
  SpendAmmo(m_iElectricity, 1);
  SpawnRangeSound(20);
  const LaserFireRow &lf = _alfLaserBarrels[Clamp(m_iLaserBarrel, 0, 3)];
  if (CModelObject *pmoBarrel = Attached(m_moWeapon, lf.lf_iAttachment)) pmoBarrel->PlayAnim(1, AOF_ONCE);
  PlayOnChannel(lf.lf_iChannel, SOUND_LASER_FIRE);
  m_iLaserBarrel = (m_iLaserBarrel + 1) % 4;
  if (m_iElectricity < 1) SelectNewWeapon();
  Return(EEnd());
  return TRUE;
}

// ---- the iron cannon: charged while fire is held; two shots in a row are heard on different channels

namespace {

INDEX ChargeChannel(const W &pw) { return (pw.m_iIronBalls & 1) ? 1 : 2; }
INDEX FireChannel(const W &pw) { return (pw.m_iIronBalls & 1) ? 3 : 4; }

}  // namespace

BOOL CPlayerWeapons::CannonFireStart(const CEntityEvent &__eeInput) {
  // The charge's start and step live in the barrels' fields.
  m_tmShakeStartTime = m_fMinigunAngle = Now();
  m_fMinigunAngleLast = 0;
  m_fChargeOffset = 0;
  const INDEX iChannel = ChargeChannel(*this);
  SetChannel3D(iChannel, 50, 5, 3, 1);
  PlayOnChannel(iChannel, SOUND_CANNON_PREPARE);
  Feedback("Canon_prepare");
  Jump(stChargeCannon, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::ChargeCannon(const CEntityEvent &__eeInput) {
  if (HoldingFire() && TicksSince(m_fMinigunAngle) < CANNON_CHARGE_TICKS) WaitFor(TICK, stWaitCannonCharge);
  else Jump(stReleaseCannonBall, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::WaitCannonCharge(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.ee_slEvent != EVENTCODE_ETimer) return FALSE;
  m_fMinigunAngleLast = 0.25f / (FLOAT)(TicksSince(m_fMinigunAngle) + 2);
  m_fChargeOffsetLast = m_fChargeOffset;
  m_fChargeOffset += m_fMinigunAngleLast;
  Jump(stChargeCannon, FALSE, EInternal());
  return TRUE;
}

// The louder the longer it was charged.
BOOL CPlayerWeapons::ReleaseCannonBall(const CEntityEvent &__eeInput) {
  m_tmShakeStartTime = 0;
  SetChannel3D(ChargeChannel(*this), 50, 5, 0, 1);
  if (m_iIronBalls <= 0 || m_iCurrentWeapon != WEAPON_IRONCANNON) {
    m_bFireHasAmmo = FALSE;
    m_bFireHeld = FALSE;
    Jump(stIdle, TRUE, EVoid());
    return TRUE;
  }
  const INDEX iPower = TicksSince(m_fMinigunAngle);
  BodyFireAnimation(BODY_HEAVY, AOF_ONCE);
  const INDEX iChannel = FireChannel(*this);
  SetChannel3D(iChannel, ByMode(100, 150), ByMode(25, 30), 2.0f + 0.05f * (FLOAT)iPower, 1);
  PlayOnChannel(iChannel, SOUND_CANNON);
  m_moWeapon.PlayAnim(1, AOF_ONCE);
  FireCannonBall(iPower);
  Feedback("Canon");
  SpendAmmo(m_iIronBalls, 1);
  SpawnRangeSound(30);
  // From here the field keeps the time of the shot.
  m_fMinigunAngle = Now();
  m_fChargeOffsetLast = m_fChargeOffset;
  Jump(stCannonRecoil, FALSE, EInternal());
  return TRUE;
}

// At least as long as the shot animation.
BOOL CPlayerWeapons::CannonRecoil(const CEntityEvent &__eeInput) {
  const TIME tmSinceShot = (TIME)TicksSince(m_fMinigunAngle) * CTimer::TickQuantum;
  if (m_fChargeOffset > 0 || tmSinceShot < m_moWeapon.GetAnimLength(1) - CTimer::TimeEpsilon) {
    WaitFor(TICK, stWaitCannonRecoil);
  } else {
    Jump(stCannonShotDone, FALSE, EInternal());
  }
  return TRUE;
}

BOOL CPlayerWeapons::WaitCannonRecoil(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.ee_slEvent != EVENTCODE_ETimer) return FALSE;
  m_fChargeOffsetLast = m_fChargeOffset;
  m_fChargeOffset = std::max(m_fChargeOffset - m_fMinigunAngleLast, 0.0f);
  m_fMinigunAngleLast *= 2;
  Jump(stCannonRecoil, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::CannonShotDone(const CEntityEvent &__eeInput) {
  ResetWeaponMovingOffset();
  if (m_iIronBalls < 1 && m_iCurrentWeapon == WEAPON_IRONCANNON) SelectNewWeapon();
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}
