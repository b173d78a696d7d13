// The fire states of the heavy weapons: the minigun's spin-up, fire and spin-down, the rocket launcher's,
// the grenade launcher's and the laser's shots, the flamer's stream, the chainsaw's sawing and the iron
// cannon's charge and shot. The minigun, the flamer, the chainsaw and the cannon make a whole run of a
// firing and end it in Idle themselves.
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/Steps.h>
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
// Its spread and bullet size, in a cooperative game and in another.
constexpr FLOAT MINIGUN_JITTER[2] = {0.01f, 0.03f}, MINIGUN_BULLET_SIZE[2] = {0.5f, 0};
const FLOAT3D MINIGUN_SHELL_OFFSET(0.2f, 0, -0.31f);
const FLOAT3D MINIGUN_SHELL_OFFSET_3RD_PERSON(0.2f, 0.2f, -0.31f);
// The chainsaw bites every 0.05 s, for 200 a second in a cooperative game and 250 in another.
constexpr FLOAT CHAINSAW_CUT_PERIOD = 0.05f;
constexpr FLOAT CHAINSAW_DAMAGE_PER_SECOND[2] = {200, 250};

// The laser's barrels: the attachment of the model that fires, and the channel that is heard.
struct LaserFireRow {
  INDEX lf_iAttachment = 0;
  INDEX lf_iChannel = 0;
};
constexpr LaserFireRow _alfLaserBarrels[] = {
  {.lf_iAttachment = 1, .lf_iChannel = 1},
  {.lf_iAttachment = 2, .lf_iChannel = 3},
  {.lf_iAttachment = 3, .lf_iChannel = 4},
  {.lf_iAttachment = 4, .lf_iChannel = 2},
};

// The charging weapons: how many ticks fire may charge them, the pull-back of a charge's n-th tick (this
// over n + 2, ever smaller steps), and by how much the step of the spring back grows each tick.
struct ChargeRow {
  INDEX ch_ctTicks = 0;
  FLOAT ch_fPullBack = 0;
  FLOAT ch_fRecoilGrowth = 0;
};
constexpr ChargeRow GRENADE_CHARGE = {.ch_ctTicks = 15, .ch_fPullBack = 0.125f, .ch_fRecoilGrowth = 10};
constexpr ChargeRow CANNON_CHARGE = {.ch_ctTicks = 20, .ch_fPullBack = 0.25f, .ch_fRecoilGrowth = 2};
static_assert(GRENADE_CHARGE.ch_ctTicks * CTimer::TickQuantum == 0.75 && CANNON_CHARGE.ch_ctTicks * CTimer::TickQuantum == 1.0);
// They have no barrels and charge in the barrels' saved fields: the time the charge began (the cannon's
// shot time once it has fired), the step of the pull-back, and the start of the grenade's power count.
FLOAT &ChargeStart(W &pw) { return pw.m_fMinigunAngle; }
FLOAT &ChargeStep(W &pw) { return pw.m_fMinigunAngleLast; }
FLOAT &PowerStart(W &pw) { return pw.m_fMinigunSpinSpeed; }

enum : INDEX { BODY_HEAVY = 26, BODY_MINIGUN = 27 };

FLOAT Now() { return (FLOAT)_pTimer->CurrentTick(); }

// The whole ticks since a tick time: what fire was held for, counted as the engine counts its ticks.
INDEX TicksSince(FLOAT tmStart) {
  return (INDEX)std::floor(((DOUBLE)_pTimer->CurrentTick() - (DOUBLE)tmStart) / CTimer::TickQuantum + 1e-3);
}

// A charge begins: the weapon is not pulled back yet.
void StartCharge(W &pw) {
  ChargeStart(pw) = Now();
  ChargeStep(pw) = 0;
  pw.m_fChargeOffset = 0;
}

BOOL Charging(W &pw, const ChargeRow &ch) { return pw.HoldingFire() && TicksSince(ChargeStart(pw)) < ch.ch_ctTicks; }

// One tick of the charge: pulled back by ever smaller steps.
void ChargeTick(W &pw, const ChargeRow &ch) {
  ChargeStep(pw) = ch.ch_fPullBack / (FLOAT)(TicksSince(ChargeStart(pw)) + 2);
  pw.m_fChargeOffsetLast = pw.m_fChargeOffset;
  pw.m_fChargeOffset += ChargeStep(pw);
}

// One tick of the spring back, by ever larger steps.
void RecoilTick(W &pw, const ChargeRow &ch) {
  pw.m_fChargeOffsetLast = pw.m_fChargeOffset;
  pw.m_fChargeOffset = std::max(pw.m_fChargeOffset - ChargeStep(pw), 0.0f);
  ChargeStep(pw) *= ch.ch_fRecoilGrowth;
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

}  // namespace

// ---- the minigun

BOOL CPlayerWeapons::MiniGunSpinUp(const CEntityEvent &__eeInput) {
  m_moWeapon.PlayAnim(1, ANIM_LOOP);
  StampActivity(*this);
  PlayOnChannel(1, SOUND_SILENCE);
  SetChannel3D(1, 50, 5, 2, 1);
  SetChannel3D(2, 50, 5, 1, 1);
  SetChannel3D(3, 50, 5, 1, 1);
  PlayOnChannel(3, SOUND_MINIGUN_CLICK);
  PlayOnChannel(2, SOUND_MINIGUN_SPINUP);
  Feedback("Minigun_rotateup");
  return vl::GoOn(*this, stSpinUp);
}

// From whatever speed the barrels still have.
BOOL CPlayerWeapons::SpinUp(const CEntityEvent &__eeInput) {
  if (m_fMinigunSpinSpeed < MINIGUN_FULL_SPEED && HoldingFire()) return vl::WaitFor(*this, TICK, stWaitSpinUpTick);
  return vl::GoOn(*this, stSpinUpDone);
}

BOOL CPlayerWeapons::WaitSpinUpTick(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stSpinUp, [&] {
    TurnBarrels(*this);
    m_fMinigunSpinSpeed += MINIGUN_SPIN_UP * TICK;
  });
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
    PlayLightAnim(PLA_FIRING, AOF_LOOPING);
    BodyFireAnimation(BODY_MINIGUN, AOF_LOOPING);
  }
  m_iBulletsAtFireStart = m_iBullets;
  return vl::GoOn(*this, stMiniGunFireTick);
}

BOOL CPlayerWeapons::MiniGunFireTick(const CEntityEvent &__eeInput) {
  if (!HoldingFire()) return vl::GoOn(*this, stMiniGunFireDone);
  // Bullets came back while the barrels turned empty: it fires again.
  if (!m_bFireHasAmmo && m_iBullets > 0) {
    PlayOnChannel(1, SOUND_MINIGUN_FIRE, SOUND_WEAPON_LOOP);
    Feedback("Minigun_fire");
    PlayLightAnim(PLA_FIRING, AOF_LOOPING);
    BodyFireAnimation(BODY_MINIGUN, AOF_LOOPING);
    m_bFireHasAmmo = TRUE;
  }
  if (m_iBullets < 1) {
    // Dry: the barrels go on turning, without fire, sound or shells, while fire is held.
    if (m_bFireHasAmmo) MinigunSmoke();
    m_bFireHasAmmo = FALSE;
    PlayOnChannel(1, SOUND_SILENCE);
    PlayLightAnim(PLA_LIGHTOFF, AOF_LOOPING);
    BodyFireOff(*this);
  } else {
    const FLOAT3D vSource = FireSource(WEAPON_MINIGUN);
    FireMachineBullet(vSource(1), vSource(2), MINIGUN_RANGE, MINIGUN_DAMAGE,
                      BySession(SES_COOPERATIVE, MINIGUN_JITTER[0], MINIGUN_JITTER[1]),
                      BySession(SES_COOPERATIVE, MINIGUN_BULLET_SIZE[0], MINIGUN_BULLET_SIZE[1]));
    SpawnRangeSound(MINIGUN_RANGE_SOUND);
    SpendAmmo(m_iBullets, 1);
    SetFlare(WFL_MAIN, FLS_SHOW);
    // Seen from outside, the shells leave the weapon the body carries.
    CPlayer *ppl = GetPlayer();
    CPlacement3D pl;
    if (ppl != nullptr && (ppl->m_penActiveCamera != nullptr || ppl->m_pen3rdPersonView != nullptr)) {
      CalcWeaponPosition3rdPersonView(MINIGUN_SHELL_OFFSET_3RD_PERSON, pl, FALSE);
    } else {
      CalcWeaponPosition(MINIGUN_SHELL_OFFSET, pl, FALSE);
    }
    AddShellRecord(SRK_BULLET_SHELL, pl, RandomShellSpeed(), FALSE);
    if (IsDiving(ppl)) {
      CalcWeaponPosition(MINIGUN_SHELL_OFFSET, pl, FALSE);
      AddShellRecord(SRK_BUBBLE, pl, FLOAT3D(0.3f, 0, 0), FALSE);
    }
  }
  return vl::WaitFor(*this, TICK, stWaitMiniGunTick);
}

BOOL CPlayerWeapons::WaitMiniGunTick(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stMiniGunFireTick, [&] { TurnBarrels(*this); });
}

BOOL CPlayerWeapons::MiniGunFireDone(const CEntityEvent &__eeInput) {
  if (m_bFireHasAmmo) MinigunSmoke();
  BodyFireOff(*this);
  // Volume 0 ends the looping fire sound.
  SetChannel3D(1, 50, 5, 0, 1);
  PlayLightAnim(PLA_LIGHTOFF, AOF_LOOPING);
  Jump(stMiniGunSpinDown, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::MiniGunSpinDown(const CEntityEvent &__eeInput) {
  PlayOnChannel(4, SOUND_MINIGUN_CLICK);
  PlayOnChannel(2, SOUND_MINIGUN_SPINDOWN, SOUND_FOLLOWS);
  Feedback("Minigun_rotate", FALSE);
  Feedback("Minigun_rotatedown");
  return vl::GoOn(*this, stSpinDown);
}

// Fire pressed again with bullets left ends the spin-down at the speed it has.
BOOL CPlayerWeapons::SpinDown(const CEntityEvent &__eeInput) {
  if (m_fMinigunSpinSpeed > 0 && !(HoldingFire() && m_iBullets > 0)) return vl::WaitFor(*this, TICK, stWaitSpinDownTick);
  return vl::GoOn(*this, stSpinDownDone);
}

BOOL CPlayerWeapons::WaitSpinDownTick(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    TurnBarrels(*this);
    m_fMinigunSpinSpeed -= MINIGUN_SPIN_DOWN * TICK;
    if (m_iBullets < 1) SelectNewWeapon();
    if (!m_bChangeWeaponRequested) return vl::GoOn(*this, stSpinDown);
    // A change stops the barrels dead.
    m_fMinigunSpinSpeed = 0;
    m_fMinigunAngleLast = m_fMinigunAngle;
    BodyFireOff(*this);
    Jump(stIdle, TRUE, EVoid());
    return TRUE;
  });
}

BOOL CPlayerWeapons::SpinDownDone(const CEntityEvent &__eeInput) {
  m_fMinigunSpinSpeed = std::max(m_fMinigunSpinSpeed, 0.0f);
  m_fMinigunAngleLast = m_fMinigunAngle;
  if (HoldingFire() && m_iBullets > 0) {
    Jump(stMiniGunSpinUp, TRUE, EVoid());
    return TRUE;
  }
  StampActivity(*this);
  if (m_iBullets < 1) return vl::GoOn(*this, stWaitForBullets);
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::WaitForBullets(const CEntityEvent &__eeInput) {
  if (HoldingFire() && m_iBullets < 1) return vl::WaitFor(*this, 0.1f, stWaitEmptyTick);
  return vl::GoOn(*this, stEmptyMiniGunDone);
}

BOOL CPlayerWeapons::WaitEmptyTick(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stWaitForBullets); }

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
  return vl::WaitFor(*this, 0.05f, stWaitRocketLeaves);
}

BOOL CPlayerWeapons::WaitRocketLeaves(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stHideNextRocket);
}

// The rocket in the launcher is gone until the reload has played.
BOOL CPlayerWeapons::HideNextRocket(const CEntityEvent &__eeInput) {
  if (CModelObject *pmo = Attached(m_moWeapon, 2)) pmo->StretchModel(FLOAT3D(0, 0, 0));
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(3) - 0.05f, stWaitRocketLauncherCycle);
}

BOOL CPlayerWeapons::WaitRocketLauncherCycle(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stRocketShotDone);
}

BOOL CPlayerWeapons::RocketShotDone(const CEntityEvent &__eeInput) {
  if (CModelObject *pmo = Attached(m_moWeapon, 2)) pmo->StretchModel(FLOAT3D(1, 1, 1));
  if (m_iRockets < 1) SelectNewWeapon();
  return vl::Done(*this, EEnd());
}

// ---- the grenade launcher: the longer fire is held, the farther it throws

BOOL CPlayerWeapons::FireGrenadeLauncher(const CEntityEvent &__eeInput) {
  StartCharge(*this);
  PowerStart(*this) = ChargeStart(*this);
  m_tmShakeStartTime = Now();
  return vl::GoOn(*this, stChargeGrenade);
}

BOOL CPlayerWeapons::ChargeGrenade(const CEntityEvent &__eeInput) {
  if (Charging(*this, GRENADE_CHARGE)) return vl::WaitFor(*this, TICK, stWaitGrenadeCharge);
  return vl::GoOn(*this, stReleaseGrenade);
}

BOOL CPlayerWeapons::WaitGrenadeCharge(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stChargeGrenade, [&] { ChargeTick(*this, GRENADE_CHARGE); });
}

BOOL CPlayerWeapons::ReleaseGrenade(const CEntityEvent &__eeInput) {
  m_tmShakeStartTime = 0;
  const INDEX iPower = TicksSince(PowerStart(*this));
  // The start time is no speed for the barrels.
  PowerStart(*this) = 0;
  if (m_iGrenades <= 0) return EndEmpty();
  FireGrenade(iPower);
  SpawnRangeSound(10);
  Feedback("Gnadelauncher");
  SpendAmmo(m_iGrenades, 1);
  PlayOnChannel(1, SOUND_GRENADELAUNCHER_FIRE);
  BodyFireAnimation(BODY_HEAVY, AOF_ONCE);
  m_fChargeOffsetLast = m_fChargeOffset;
  return vl::GoOn(*this, stGrenadeRecoil);
}

BOOL CPlayerWeapons::GrenadeRecoil(const CEntityEvent &__eeInput) {
  if (m_fChargeOffset > 0) return vl::WaitFor(*this, TICK, stWaitGrenadeRecoil);
  return vl::GoOn(*this, stGrenadeRecoilDone);
}

BOOL CPlayerWeapons::WaitGrenadeRecoil(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stGrenadeRecoil, [&] { RecoilTick(*this, GRENADE_CHARGE); });
}

// No pause after the last grenade: the next weapon comes at once.
BOOL CPlayerWeapons::GrenadeRecoilDone(const CEntityEvent &__eeInput) {
  ResetWeaponMovingOffset();
  if (m_iGrenades < 1) {
    SelectNewWeapon();
    return vl::Done(*this, EEnd());
  }
  return vl::WaitFor(*this, 0.25f, stWaitGrenadeReady);
}

BOOL CPlayerWeapons::WaitGrenadeReady(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stGrenadeShotDone);
}

BOOL CPlayerWeapons::GrenadeShotDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

// ---- the flamer: a flame at the start, one every tenth of a second, a free one at the stop

BOOL CPlayerWeapons::FlamerStart(const CEntityEvent &__eeInput) {
  m_tmFlamerStartTime = Now();
  m_tmFlamerStopTime = 1e9f;
  m_moWeapon.PlayAnim(1, AOF_ONCE);
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(1), stWaitFlamerIgnition);
}

BOOL CPlayerWeapons::WaitFlamerIgnition(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stIgniteFlamer);
}

BOOL CPlayerWeapons::IgniteFlamer(const CEntityEvent &__eeInput) {
  SetChannel3D(1, 50, 5, 2, 0.31f);
  SetChannel3D(3, 50, 5, 2, 0.3f);
  PlayOnChannel(1, SOUND_FL_FIRE, SOUND_WEAPON_LOOP);
  Feedback("FlamethrowerFire");
  PlayOnChannel(3, SOUND_FL_START);
  Feedback("FlamethrowerStart");
  FireFlame();
  SpendAmmo(m_iNapalm, 1);
  return vl::WaitFor(*this, 0.05f, stWaitFirstFlame);
}

// Goes on in the stream's own procedure, by a jump its override may take.
BOOL CPlayerWeapons::WaitFirstFlame(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    Jump(stFlamerFire, TRUE, EVoid());
    return TRUE;
  });
}

BOOL CPlayerWeapons::FlamerFire(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stFeedFlames); }

BOOL CPlayerWeapons::FeedFlames(const CEntityEvent &__eeInput) {
  if (!HoldingFire() || m_iNapalm <= 0) return vl::GoOn(*this, stFlamesDone);
  FireFlame();
  SpendAmmo(m_iNapalm, 1);
  SpawnRangeSound(30);
  return vl::WaitFor(*this, 0.1f, stWaitNextFlame);
}

BOOL CPlayerWeapons::WaitNextFlame(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFeedFlames); }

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
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(2), stWaitFlamerStop);
}

BOOL CPlayerWeapons::WaitFlamerStop(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFlamerStopped); }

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
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(1) - CHAINSAW_CUT_PERIOD, stWaitChainsawStart);
}

BOOL CPlayerWeapons::WaitChainsawStart(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stStartSawing);
}

BOOL CPlayerWeapons::StartSawing(const CEntityEvent &__eeInput) {
  BodyFireAnimation(BODY_HEAVY, AOF_ONCE);
  if (CModelObject *pmoTeeth = GetChainSawTeeth()) pmoTeeth->PlayAnim(1, ANIM_LOOP);
  // The idle engine quietens while it saws.
  SetChannel3D(5, 30, 3, 0.5f, 1);
  PlayOnChannel(1, SOUND_CS_FIRE, SOUND_LOOP_FOLLOWS);
  Feedback("ChainsawIdle", FALSE);
  Feedback("ChainsawFire");
  m_moWeapon.PlayAnim(3, ANIM_LOOP);
  if (CModelObject *pmoBlade = Attached(m_moWeapon, 1)) {
    if (CModelObject *pmoTeeth = Attached(*pmoBlade, 0)) pmoTeeth->PlayAnim(1, AOF_LOOPING);
  }
  return vl::GoOn(*this, stSaw);
}

BOOL CPlayerWeapons::Saw(const CEntityEvent &__eeInput) {
  if (HoldingFire()) return vl::WaitFor(*this, CHAINSAW_CUT_PERIOD, stWaitCut);
  return vl::GoOn(*this, stStopSawing);
}

BOOL CPlayerWeapons::WaitCut(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stSaw, [&] {
    const FLOAT fPerSecond = BySession(SES_COOPERATIVE, CHAINSAW_DAMAGE_PER_SECOND[0], CHAINSAW_DAMAGE_PER_SECOND[1]);
    CutWithChainsaw(0, 0, 3, 2, 1, fPerSecond * CHAINSAW_CUT_PERIOD);
  });
}

BOOL CPlayerWeapons::StopSawing(const CEntityEvent &__eeInput) {
  PlayOnChannel(1, SOUND_CS_ENDFIRE, SOUND_FOLLOWS);
  Feedback("ChainsawFire", FALSE);
  Feedback("ChainsawEnd");
  Feedback("ChainsawIdle");
  SetChannel3D(5, 30, 3, 1, 1);
  m_moWeapon.PlayAnim(2, AOF_ONCE);
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(2), stWaitChainsawEnd);
}

BOOL CPlayerWeapons::WaitChainsawEnd(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stChainsawStopped);
}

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
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(2), stWaitChainsawBringUp);
}

BOOL CPlayerWeapons::WaitChainsawBringUp(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stChainsawBroughtUp);
}

BOOL CPlayerWeapons::ChainsawBroughtUp(const CEntityEvent &__eeInput) {
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

// ---- the laser: four barrels in turn, the shot at the end of its tenth of a second

BOOL CPlayerWeapons::FireLaser(const CEntityEvent &__eeInput) {
  if (m_iElectricity <= 0) return EndEmpty();
  return vl::WaitFor(*this, 0.1f, stWaitLaserCycle);
}

BOOL CPlayerWeapons::WaitLaserCycle(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stShootLaser); }

BOOL CPlayerWeapons::ShootLaser(const CEntityEvent &__eeInput) {
  m_moWeapon.PlayAnim(1, ANIM_LOOP);
  FireLaserRay();
  Feedback("Laser_fire");
  SpendAmmo(m_iElectricity, 1);
  SpawnRangeSound(20);
  const LaserFireRow &lf = _alfLaserBarrels[Clamp(m_iLaserBarrel, 0, 3)];
  if (CModelObject *pmoBarrel = Attached(m_moWeapon, lf.lf_iAttachment)) pmoBarrel->PlayAnim(1, AOF_ONCE);
  PlayOnChannel(lf.lf_iChannel, SOUND_LASER_FIRE);
  m_iLaserBarrel = (m_iLaserBarrel + 1) % 4;
  if (m_iElectricity < 1) SelectNewWeapon();
  return vl::Done(*this, EEnd());
}

// ---- the iron cannon: charged while fire is held; two shots in a row are heard on different channels

namespace {

INDEX ChargeChannel(const W &pw) { return (pw.m_iIronBalls & 1) ? 1 : 2; }
INDEX FireChannel(const W &pw) { return (pw.m_iIronBalls & 1) ? 3 : 4; }

}  // namespace

BOOL CPlayerWeapons::CannonFireStart(const CEntityEvent &__eeInput) {
  StartCharge(*this);
  m_tmShakeStartTime = ChargeStart(*this);
  const INDEX iChannel = ChargeChannel(*this);
  SetChannel3D(iChannel, 50, 5, 3, 1);
  PlayOnChannel(iChannel, SOUND_CANNON_PREPARE);
  Feedback("Canon_prepare");
  return vl::GoOn(*this, stChargeCannon);
}

BOOL CPlayerWeapons::ChargeCannon(const CEntityEvent &__eeInput) {
  if (Charging(*this, CANNON_CHARGE)) return vl::WaitFor(*this, TICK, stWaitCannonCharge);
  return vl::GoOn(*this, stReleaseCannonBall);
}

BOOL CPlayerWeapons::WaitCannonCharge(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stChargeCannon, [&] { ChargeTick(*this, CANNON_CHARGE); });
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
  const INDEX iPower = TicksSince(ChargeStart(*this));
  BodyFireAnimation(BODY_HEAVY, AOF_ONCE);
  const INDEX iChannel = FireChannel(*this);
  SetChannel3D(iChannel, BySession(SES_COOPERATIVE, 100.0f, 150.0f), BySession(SES_COOPERATIVE, 25.0f, 30.0f),
               2.0f + 0.05f * (FLOAT)iPower, 1);
  PlayOnChannel(iChannel, SOUND_CANNON);
  m_moWeapon.PlayAnim(1, AOF_ONCE);
  FireCannonBall(iPower);
  Feedback("Canon");
  SpendAmmo(m_iIronBalls, 1);
  SpawnRangeSound(30);
  // From here the field keeps the time of the shot.
  ChargeStart(*this) = Now();
  m_fChargeOffsetLast = m_fChargeOffset;
  return vl::GoOn(*this, stCannonRecoil);
}

// At least as long as the shot animation.
BOOL CPlayerWeapons::CannonRecoil(const CEntityEvent &__eeInput) {
  const TIME tmSinceShot = (TIME)TicksSince(ChargeStart(*this)) * CTimer::TickQuantum;
  if (m_fChargeOffset > 0 || tmSinceShot < m_moWeapon.GetAnimLength(1) - CTimer::TimeEpsilon) {
    return vl::WaitFor(*this, TICK, stWaitCannonRecoil);
  }
  return vl::GoOn(*this, stCannonShotDone);
}

BOOL CPlayerWeapons::WaitCannonRecoil(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stCannonRecoil, [&] { RecoilTick(*this, CANNON_CHARGE); });
}

BOOL CPlayerWeapons::CannonShotDone(const CEntityEvent &__eeInput) {
  ResetWeaponMovingOffset();
  if (m_iIronBalls < 1 && m_iCurrentWeapon == WEAPON_IRONCANNON) SelectNewWeapon();
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}
