// The fire states of the knife and the hit-scan weapons: one shot of the knife, the colt and its pair, the
// two shotguns, the tommygun and the sniper rifle per call of the firing loop, with their animations,
// sounds, flares, light, ammunition and the shells and smoke they leave; the colts' reloads; the
// tommygun's burst around its shots. And what every fire state shares.
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <algorithm>

namespace {

// A hit-scan weapon's shot: its range, damage, spread and bullet size (cooperative first), the noise
// that follows it.
struct HitScanShot {
  FLOAT hs_fRange;
  FLOAT hs_afDamage[2];
  FLOAT hs_afJitter[2];
  FLOAT hs_afBulletSize[2];
  FLOAT hs_fRangeSound;
};
constexpr HitScanShot COLT_SHOT = {500, {10, 20}, {}, {}, 40};
constexpr HitScanShot DOUBLE_COLT_SHOT = {500, {10, 10}, {}, {}, 50};
constexpr HitScanShot SINGLE_SHOTGUN_SHOT = {500, {10, 10}, {0.03f, 0.03f}, {}, 60};
constexpr HitScanShot DOUBLE_SHOTGUN_SHOT = {500, {10, 10}, {0.03f, 0.03f}, {}, 70};
constexpr HitScanShot TOMMYGUN_SHOT = {500, {10, 10}, {0.01f, 0.03f}, {0.5f, 0}, 50};
constexpr HitScanShot SNIPER_ZOOMED_SHOT = {1500, {300, 90}, {}, {}, 50};
constexpr HitScanShot SNIPER_SHOT = {1000, {75, 30}, {}, {}, 50};
constexpr FLOAT SNIPER_IMPRECISION = 5.0f;

FLOAT Damage(const HitScanShot &hs) { return CPlayerWeapons::ByMode(hs.hs_afDamage[0], hs.hs_afDamage[1]); }

// The shotguns' patterns, in view units: where each pellet goes before the range and stretch scale it.
constexpr FLOAT _afSingleShotgunPellets[7][2] = {
  {-0.3f, 0.1f}, {0.0f, 0.1f}, {0.3f, 0.1f}, {-0.4f, -0.1f}, {-0.1f, -0.1f}, {0.1f, -0.1f}, {0.4f, -0.1f}};
constexpr FLOAT _afDoubleShotgunPellets[14][2] = {
  {-0.3f, 0.15f}, {0.0f, 0.15f}, {0.3f, 0.15f}, {-0.4f, 0.05f}, {-0.1f, 0.05f}, {0.1f, 0.05f}, {0.4f, 0.05f},
  {-0.3f, -0.05f}, {0.0f, -0.05f}, {0.3f, -0.05f}, {-0.4f, -0.15f}, {-0.1f, -0.15f}, {0.1f, -0.15f}, {0.4f, -0.15f}};
constexpr FLOAT SINGLE_SHOTGUN_STRETCH = 0.2f, DOUBLE_SHOTGUN_STRETCH = 0.3f;

// The knife's swing by its stance and a coin: the animation, the wait before the swing goes on, the
// channel of its sound.
struct KnifeSwingRow {
  INDEX ks_iStand;
  INDEX ks_iCoin;
  INDEX ks_iAnim;
  FLOAT ks_fWait;
  INDEX ks_iChannel;
};
constexpr KnifeSwingRow _aksKnifeSwings[] = {{1, 0, 4, 0.25f, 1}, {1, 1, 5, 0.35f, 2}, {3, 0, 4, 0.5f, 2}, {3, 1, 5, 0.5f, 4}};
// The cut: straight ahead from the eye, three units long, two wide, half a unit thick.
constexpr FLOAT KNIFE_RANGE = 3, KNIFE_WIDTH = 2, KNIFE_THICKNESS = 0.5f;
constexpr FLOAT KNIFE_DAMAGE[2] = {100, 50};

// Where the records of shells, smoke and bubbles start, in the weapon's frame.
const FLOAT3D SHELL_OFFSET(0.2f, 0, -0.31f);            // the shotgun's and the tommygun's shell and bubble
const FLOAT3D SHOTGUN_SMOKE_OFFSET(0.2f, 0, -1.25f);
const FLOAT3D DOUBLE_SHOTGUN_BUBBLE_OFFSET(-0.11f, 0.1f, -0.3f);
const FLOAT3D TOMMYGUN_SMOKE_OFFSET(-0.06f, 0.1f, -0.6f);
const FLOAT3D SNIPER_SHELL_OFFSET(0.2f, 0, -0.15f);
const FLOAT3D BUBBLE_SPEED(0.3f, 0, 0);
// Body animations the shots play.
enum : INDEX { BODY_COLT = 4, BODY_SECOND_COLT = 5, BODY_KNIFE = 6, BODY_SHOTGUN = 16, BODY_TOMMYGUN = 17 };
// Model animations: a colt's shot is one of three; then its waiting pose, and its reload.
constexpr INDEX COLT_SHOT_ANIMS = 3, COLT_WAIT_ANIM = 4, COLT_RELOAD_ANIM = 9;
constexpr ULONG LOOP_NO_RESTART = AOF_LOOPING | AOF_NORESTART;
static_assert(LOOP_NO_RESTART == 6);

BOOL IsDiving(const CPlayer *ppl) { return ppl != nullptr && ppl->m_pstState == PST_DIVE; }

}  // namespace

// ---- what the fire states share

CSoundObject *CPlayerWeapons::Channel(INDEX iChannel) const {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return nullptr;
  CSoundObject *apso[] = {&ppl->m_soWeapon1, &ppl->m_soWeapon2, &ppl->m_soWeapon3, &ppl->m_soWeapon4, &ppl->m_soWeaponSwitch};
  return iChannel >= 1 && iChannel <= 5 ? apso[iChannel - 1] : nullptr;
}

void CPlayerWeapons::PlayOnChannel(INDEX iChannel, SLONG idSound, ULONG ulFlags) {
  if (CSoundObject *pso = Channel(iChannel)) PlayWeaponSound(*pso, idSound, ulFlags);
}

void CPlayerWeapons::SetChannel3D(INDEX iChannel, FLOAT fFallOff, FLOAT fHotSpot, FLOAT fVolume, FLOAT fPitch) {
  if (CSoundObject *pso = Channel(iChannel)) pso->Set3DParameters(fFallOff, fHotSpot, fVolume, fPitch);
}

// Ends the firing loop: nothing to shoot with.
BOOL CPlayerWeapons::EndEmpty() {
  m_bFireHasAmmo = FALSE;
  m_bFireHeld = FALSE;
  Return(EEnd());
  return TRUE;
}

void CPlayerWeapons::WaitFor(TIME tmWait, SLONG slWait) {
  SetTimerAfter(tmWait);
  Jump(slWait, FALSE, EBegin());
}

void CPlayerWeapons::BodyFireAnimation(INDEX iAnim, ULONG ulFlags) {
  if (CPlayerAnimator *ppa = GetAnimator()) ppa->FireAnimation(iAnim, ulFlags);
}

void CPlayerWeapons::Feedback(const char *strEffect, BOOL bStart) {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr || !_pNetwork->IsPlayerLocal(ppl)) return;
  if (bStart) IFeel_PlayEffect(strEffect);
  else IFeel_StopEffect(strEffect);
}

// Read at the moment of the shot.
FLOAT CPlayerWeapons::ByMode(FLOAT fCooperative, FLOAT fOther) { return SP_BOOL(SP_COOPERATIVE) ? fCooperative : fOther; }

// ---- the knife

BOOL CPlayerWeapons::SwingKnife(const CEntityEvent &__eeInput) {
  BodyFireAnimation(BODY_KNIFE, AOF_ONCE);
  const INDEX iCoin = (INDEX)(IRnd() % 2);
  // Another stance keeps the swing it had.
  for (const KnifeSwingRow &ks : _aksKnifeSwings) {
    if (ks.ks_iStand != m_iKnifeStand || ks.ks_iCoin != iCoin) continue;
    m_iAnimationIndex = ks.ks_iAnim;
    m_fAnimationWaitTime = ks.ks_fWait;
    PlayOnChannel(ks.ks_iChannel, SOUND_KNIFE_BACK);
    Feedback("Knife_back");
  }
  m_moWeapon.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  // A cut that misses is tried once more half-way through the swing.
  if (CutWithKnife(0, 0, KNIFE_RANGE, KNIFE_WIDTH, KNIFE_THICKNESS, ByMode(KNIFE_DAMAGE[0], KNIFE_DAMAGE[1]))) {
    WaitFor(m_fAnimationWaitTime, stWaitAfterCut);
  } else {
    WaitFor(m_fAnimationWaitTime / 2, stWaitHalfSwing);
  }
  return TRUE;
}

BOOL CPlayerWeapons::WaitAfterCut(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stFinishSwing); }
BOOL CPlayerWeapons::WaitHalfSwing(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stCutAgain); }

BOOL CPlayerWeapons::CutAgain(const CEntityEvent &__eeInput) {
  CutWithKnife(0, 0, KNIFE_RANGE, KNIFE_WIDTH, KNIFE_THICKNESS, ByMode(KNIFE_DAMAGE[0], KNIFE_DAMAGE[1]));
  WaitFor(m_fAnimationWaitTime / 2, stWaitRestOfSwing);
  return TRUE;
}

BOOL CPlayerWeapons::WaitRestOfSwing(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stFinishSwing); }

// The swing lasts as long as its animation when that is a tick or more longer than its wait.
BOOL CPlayerWeapons::FinishSwing(const CEntityEvent &__eeInput) {
  const FLOAT tmRest = m_moWeapon.GetAnimLength(m_iAnimationIndex) - m_fAnimationWaitTime;
  if (tmRest >= (FLOAT)CTimer::TickQuantum) WaitFor(tmRest, stWaitSwingAnimation);
  else Jump(stSwingDone, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::WaitSwingAnimation(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stSwingDone); }

BOOL CPlayerWeapons::SwingDone(const CEntityEvent &__eeInput) {
  Return(EEnd());
  return TRUE;
}

// ---- the colt and the pair of colts

BOOL CPlayerWeapons::FireColt(const CEntityEvent &__eeInput) {
  // A magazine a stop left empty is loaded before it fires again.
  if (m_iColtRounds <= 0) {
    Jump(stReloadColt, TRUE, EVoid());
    return TRUE;
  }
  BodyFireAnimation(BODY_COLT, AOF_ONCE);
  const FLOAT3D vSource = FireSource(WEAPON_COLT);
  FireOneBullet(vSource(1), vSource(2), COLT_SHOT.hs_fRange, Damage(COLT_SHOT));
  Feedback("Colt_fire");
  SpawnRangeSound(COLT_SHOT.hs_fRangeSound);
  m_iColtRounds--;
  SetFlare(0, 2);
  PlayLightAnim(4, AOF_ONCE);
  PlayOnChannel(1, SOUND_COLT_FIRE);
  const INDEX iAnim = 1 + (INDEX)(IRnd() % COLT_SHOT_ANIMS);
  m_moWeapon.PlayAnim(iAnim, AOF_ONCE);
  WaitFor(m_moWeapon.GetAnimLength(iAnim) - 0.05f, stWaitColtShot);
  return TRUE;
}

BOOL CPlayerWeapons::WaitColtShot(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stColtShotDone); }

// A magazine at 0 or below reloads: a reload a stop cut short may have left it there.
BOOL CPlayerWeapons::ColtShotDone(const CEntityEvent &__eeInput) {
  m_moWeapon.PlayAnim(COLT_WAIT_ANIM, LOOP_NO_RESTART);
  if (m_iColtRounds <= 0) Jump(stReloadColt, TRUE, EVoid());
  else Return(EEnd());
  return TRUE;
}

BOOL CPlayerWeapons::ReloadColt(const CEntityEvent &__eeInput) {
  if (m_iColtRounds >= COLT_MAGAZINE) {
    Return(EEnd());
    return TRUE;
  }
  PlayOnChannel(2, SOUND_COLT_RELOAD);
  m_moWeapon.PlayAnim(COLT_RELOAD_ANIM, AOF_ONCE);
  Feedback("Colt_reload");
  WaitFor(m_moWeapon.GetAnimLength(COLT_RELOAD_ANIM), stWaitColtReload);
  return TRUE;
}

BOOL CPlayerWeapons::WaitColtReload(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stColtReloaded); }

// Full only once the reload has played.
BOOL CPlayerWeapons::ColtReloaded(const CEntityEvent &__eeInput) {
  m_iColtRounds = COLT_MAGAZINE;
  Return(EEnd());
  return TRUE;
}

// The pair shares one magazine: a pair of shots takes one round.
BOOL CPlayerWeapons::FireDoubleColt(const CEntityEvent &__eeInput) {
  if (m_iColtRounds <= 0) {
    Jump(stReloadDoubleColt, TRUE, EVoid());
    return TRUE;
  }
  BodyFireAnimation(BODY_COLT, AOF_ONCE);
  const FLOAT3D vSource = FireSource(WEAPON_DOUBLECOLT);
  FireOneBullet(vSource(1), vSource(2), DOUBLE_COLT_SHOT.hs_fRange, Damage(DOUBLE_COLT_SHOT));
  Feedback("Colt_fire");
  SpawnRangeSound(DOUBLE_COLT_SHOT.hs_fRangeSound);
  m_iColtRounds--;
  SetFlare(0, 2);
  PlayLightAnim(4, AOF_ONCE);
  PlayOnChannel(1, SOUND_COLT_FIRE);
  m_iAnimationIndex = 1 + (INDEX)(IRnd() % COLT_SHOT_ANIMS);
  m_moWeapon.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  WaitFor(m_moWeapon.GetAnimLength(m_iAnimationIndex) / 2, stWaitFirstColt);
  return TRUE;
}

BOOL CPlayerWeapons::WaitFirstColt(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stFireSecondColt); }

// The left colt fires from the mirrored source; its flare is set here directly, not through the
// prediction test of SetFlare.
BOOL CPlayerWeapons::FireSecondColt(const CEntityEvent &__eeInput) {
  BodyFireAnimation(BODY_SECOND_COLT, AOF_ONCE);
  m_bMirrorFire = TRUE;
  const FLOAT3D vSource = FireSource(WEAPON_DOUBLECOLT);
  FireOneBullet(vSource(1), vSource(2), DOUBLE_COLT_SHOT.hs_fRange, Damage(DOUBLE_COLT_SHOT));
  Feedback("Colt_fire");
  m_iSecondFlareState = 2;
  if (CPlayerAnimator *ppa = GetAnimator()) ppa->m_iSecondFlareState = 2;
  PlayLightAnim(4, AOF_ONCE);
  m_bMirrorFire = FALSE;
  PlayOnChannel(2, SOUND_COLT_FIRE);
  m_moWeaponSecond.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  WaitFor(m_moWeapon.GetAnimLength(m_iAnimationIndex) / 2, stWaitSecondColt);
  return TRUE;
}

BOOL CPlayerWeapons::WaitSecondColt(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stDoubleColtShotDone); }

BOOL CPlayerWeapons::DoubleColtShotDone(const CEntityEvent &__eeInput) {
  if (m_iColtRounds <= 0) Jump(stReloadDoubleColt, TRUE, EVoid());
  else Return(EEnd());
  return TRUE;
}

BOOL CPlayerWeapons::ReloadDoubleColt(const CEntityEvent &__eeInput) {
  if (m_iColtRounds >= COLT_MAGAZINE) {
    Return(EEnd());
    return TRUE;
  }
  m_moWeapon.PlayAnim(COLT_RELOAD_ANIM, AOF_ONCE);
  PlayOnChannel(3, SOUND_COLT_RELOAD);
  WaitFor(m_moWeapon.GetAnimLength(COLT_RELOAD_ANIM) / 2, stWaitFirstColtReload);
  return TRUE;
}

BOOL CPlayerWeapons::WaitFirstColtReload(const CEntityEvent &__eeInput) {
  return WaitAndGoOn(__eeInput, stReloadSecondColt);
}

BOOL CPlayerWeapons::ReloadSecondColt(const CEntityEvent &__eeInput) {
  m_moWeaponSecond.PlayAnim(COLT_RELOAD_ANIM, AOF_ONCE);
  PlayOnChannel(4, SOUND_COLT_RELOAD);
  Feedback("Colt_reload");
  WaitFor(m_moWeapon.GetAnimLength(COLT_RELOAD_ANIM) - 0.25f, stWaitSecondColtReload);
  return TRUE;
}

BOOL CPlayerWeapons::WaitSecondColtReload(const CEntityEvent &__eeInput) {
  return WaitAndGoOn(__eeInput, stDoubleColtReloaded);
}

BOOL CPlayerWeapons::DoubleColtReloaded(const CEntityEvent &__eeInput) {
  m_iColtRounds = COLT_MAGAZINE;
  Return(EEnd());
  return TRUE;
}

// ---- the shotguns

BOOL CPlayerWeapons::FireSingleShotgun(const CEntityEvent &__eeInput) {
  if (m_iShells <= 0) return EndEmpty();
  BodyFireAnimation(BODY_SHOTGUN, AOF_ONCE);
  const FLOAT3D vSource = FireSource(WEAPON_SINGLESHOTGUN);
  FireBullets(vSource(1), vSource(2), SINGLE_SHOTGUN_SHOT.hs_fRange, Damage(SINGLE_SHOTGUN_SHOT), 7, _afSingleShotgunPellets,
              SINGLE_SHOTGUN_STRETCH, ByMode(SINGLE_SHOTGUN_SHOT.hs_afJitter[0], SINGLE_SHOTGUN_SHOT.hs_afJitter[1]));
  SpawnRangeSound(SINGLE_SHOTGUN_SHOT.hs_fRangeSound);
  Feedback("Snglshotgun_fire");
  SpendAmmo(m_iShells, 1);
  SetFlare(0, 2);
  PlayLightAnim(4, AOF_ONCE);
  // A pump after the shot: the cooperative game's slower one.
  m_iAnimationIndex = (INDEX)ByMode(6, 7);
  m_moWeapon.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  PlayOnChannel(1, SOUND_SINGLESHOTGUN_FIRE);
  // Smoke from the muzzle, or a bubble under water.
  CPlacement3D pl;
  if (IsDiving(GetPlayer())) {
    CalcWeaponPosition(SHELL_OFFSET, pl, FALSE);
    AddShellRecord(2, pl, BUBBLE_SPEED, TRUE);
  } else {
    CalcWeaponPosition(SHOTGUN_SMOKE_OFFSET, pl, FALSE);
    AddShellRecord(4, pl, FLOAT3D(0, 0, -12.5f), TRUE);
  }
  WaitFor(ByMode(0.5f, 0.375f), stWaitPump);
  return TRUE;
}

BOOL CPlayerWeapons::WaitPump(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stEjectShotgunShell); }

BOOL CPlayerWeapons::EjectShotgunShell(const CEntityEvent &__eeInput) {
  CPlacement3D pl;
  CalcWeaponPosition(SHELL_OFFSET, pl, FALSE);
  AddShellRecord(1, pl, RandomShellSpeed(), FALSE);
  WaitFor(m_moWeapon.GetAnimLength(m_iAnimationIndex) - ByMode(0.5f, 0.375f), stWaitSingleShotgunCycle);
  return TRUE;
}

BOOL CPlayerWeapons::WaitSingleShotgunCycle(const CEntityEvent &__eeInput) {
  return WaitAndGoOn(__eeInput, stSingleShotgunShotDone);
}

BOOL CPlayerWeapons::SingleShotgunShotDone(const CEntityEvent &__eeInput) {
  if (m_iShells < 1) SelectNewWeapon();
  Return(EEnd());
  return TRUE;
}

// Both barrels at once: it needs two shells.
BOOL CPlayerWeapons::FireDoubleShotgun(const CEntityEvent &__eeInput) {
  if (m_iShells <= 1) return EndEmpty();
  BodyFireAnimation(BODY_SHOTGUN, AOF_ONCE);
  const FLOAT3D vSource = FireSource(WEAPON_DOUBLESHOTGUN);
  FireBullets(vSource(1), vSource(2), DOUBLE_SHOTGUN_SHOT.hs_fRange, Damage(DOUBLE_SHOTGUN_SHOT), 14, _afDoubleShotgunPellets,
              DOUBLE_SHOTGUN_STRETCH, ByMode(DOUBLE_SHOTGUN_SHOT.hs_afJitter[0], DOUBLE_SHOTGUN_SHOT.hs_afJitter[1]));
  SpawnRangeSound(DOUBLE_SHOTGUN_SHOT.hs_fRangeSound);
  Feedback("Dblshotgun_fire");
  SpendAmmo(m_iShells, 2);
  SetFlare(0, 2);
  PlayLightAnim(4, AOF_ONCE);
  m_iAnimationIndex = (INDEX)ByMode(1, 2);
  m_moWeapon.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  m_moWeaponSecond.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  SetChannel3D(1, 50, 5, 1.5f, 1);
  PlayOnChannel(1, SOUND_DOUBLESHOTGUN_FIRE);
  CPlacement3D pl;
  if (IsDiving(GetPlayer())) {
    CalcWeaponPosition(DOUBLE_SHOTGUN_BUBBLE_OFFSET, pl, FALSE);
    AddShellRecord(2, pl, FLOAT3D(-0.1f, 0, 0.01f), TRUE);
    AddShellRecord(2, pl, FLOAT3D(0.1f, 0, -0.2f), TRUE);
  } else {
    CalcWeaponPosition(SHOTGUN_SMOKE_OFFSET, pl, FALSE);
    AddShellRecord(4, pl, FLOAT3D(-1, 0, -12.5f), TRUE);
    AddShellRecord(4, pl, FLOAT3D(1, 0, -12.5f), TRUE);
  }
  WaitFor(ByMode(0.25f, 0.15f), stWaitBreakOpen);
  return TRUE;
}

BOOL CPlayerWeapons::WaitBreakOpen(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stReloadDoubleShotgun); }

// It ejects no shells; it is heard loading when two are left.
BOOL CPlayerWeapons::ReloadDoubleShotgun(const CEntityEvent &__eeInput) {
  if (m_iShells > 1) PlayOnChannel(2, SOUND_DOUBLESHOTGUN_RELOAD);
  WaitFor(m_moWeapon.GetAnimLength(m_iAnimationIndex) - ByMode(0.25f, 0.15f), stWaitDoubleShotgunCycle);
  return TRUE;
}

BOOL CPlayerWeapons::WaitDoubleShotgunCycle(const CEntityEvent &__eeInput) {
  return WaitAndGoOn(__eeInput, stDoubleShotgunShotDone);
}

BOOL CPlayerWeapons::DoubleShotgunShotDone(const CEntityEvent &__eeInput) {
  if (m_iShells <= 1) SelectNewWeapon();
  Return(EEnd());
  return TRUE;
}

// ---- the tommygun: one sound, light and body animation for the whole burst

BOOL CPlayerWeapons::TommyGunStart(const CEntityEvent &__eeInput) {
  m_iBulletsAtFireStart = m_iBullets;
  PlayOnChannel(1, SOUND_SILENCE);
  SetChannel3D(1, 50, 5, 1.5f, 1);
  PlayOnChannel(1, SOUND_TOMMYGUN_FIRE, SOUND_WEAPON_LOOP);
  PlayLightAnim(3, AOF_LOOPING);
  BodyFireAnimation(BODY_TOMMYGUN, AOF_LOOPING);
  Return(EEnd());
  return TRUE;
}

BOOL CPlayerWeapons::FireTommyGun(const CEntityEvent &__eeInput) {
  if (m_iBullets <= 0) return EndEmpty();
  const FLOAT3D vSource = FireSource(WEAPON_TOMMYGUN);
  FireMachineBullet(vSource(1), vSource(2), TOMMYGUN_SHOT.hs_fRange, Damage(TOMMYGUN_SHOT),
                    ByMode(TOMMYGUN_SHOT.hs_afJitter[0], TOMMYGUN_SHOT.hs_afJitter[1]),
                    ByMode(TOMMYGUN_SHOT.hs_afBulletSize[0], TOMMYGUN_SHOT.hs_afBulletSize[1]));
  SpawnRangeSound(TOMMYGUN_SHOT.hs_fRangeSound);
  Feedback("Tommygun_fire");
  SpendAmmo(m_iBullets, 1);
  SetFlare(0, 2);
  m_moWeapon.PlayAnim(1, LOOP_NO_RESTART);
  CPlacement3D pl;
  CalcWeaponPosition(SHELL_OFFSET, pl, FALSE);
  AddShellRecord(0, pl, RandomShellSpeed(), FALSE);
  if (IsDiving(GetPlayer())) AddShellRecord(2, pl, BUBBLE_SPEED, FALSE);
  WaitFor(0.1f, stWaitTommyGunShot);
  return TRUE;
}

BOOL CPlayerWeapons::WaitTommyGunShot(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stTommyGunShotDone); }

BOOL CPlayerWeapons::TommyGunShotDone(const CEntityEvent &__eeInput) {
  if (m_iBullets < 1) SelectNewWeapon();
  Return(EEnd());
  return TRUE;
}

// The barrel smokes by how much the burst fired: a puff for every six bullets (of at most a hundred), one
// a tick, carried along with the player.
BOOL CPlayerWeapons::TommyGunStop(const CEntityEvent &__eeInput) {
  CPlayer *ppl = GetPlayer();
  if (ppl != nullptr && !IsDiving(ppl) && hud_bShowWeapon) {
    const INDEX ctFired = std::min<INDEX>(m_iBulletsAtFireStart - m_iBullets, 100);
    CPlacement3D plSmoke;
    CalcWeaponPosition(TOMMYGUN_SMOKE_OFFSET, plSmoke, FALSE);
    const FLOAT3D vPlayerSpeed = ppl->en_vCurrentTranslationAbsolute;
    const FLOAT tmTick = (FLOAT)CTimer::TickQuantum;
    for (INDEX i = 0; (FLOAT)i < (FLOAT)ctFired / 6.0f; i++) {
      CPlacement3D pl = plSmoke;
      pl.pl_PositionVector += vPlayerSpeed * ((FLOAT)i * tmTick);
      if (ShellLaunchData *psld = AddShellRecord(3, pl, FLOAT3D(-0.06f, 0, -0.06f), TRUE)) {
        psld->sld_fSize = (FLOAT)ctFired / 75.0f + 0.5f;
        psld->sld_vSpeed += vPlayerSpeed;
        psld->sld_tmLaunch += (FLOAT)i * tmTick;
      }
    }
  }
  // Volume 0 ends the looping fire sound.
  SetChannel3D(1, 50, 5, 0, 1);
  PlayLightAnim(5, AOF_ONCE);
  if (CPlayerAnimator *ppa = GetAnimator()) ppa->FireAnimationOff();
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

// ---- the sniper rifle: through the scope from the eye, farther and harder, and without a flare

BOOL CPlayerWeapons::FireSniper(const CEntityEvent &__eeInput) {
  if (m_iSniperBullets <= 0) return EndEmpty();
  if (m_bSniperZoomed) {
    FireSniperBullet(0, 0, SNIPER_ZOOMED_SHOT.hs_fRange, Damage(SNIPER_ZOOMED_SHOT), 0);
  } else {
    const FLOAT3D vSource = FireSource(WEAPON_SNIPER);
    FireSniperBullet(vSource(1), vSource(2), SNIPER_SHOT.hs_fRange, Damage(SNIPER_SHOT), SNIPER_IMPRECISION);
  }
  m_tmSniperShotTime = (FLOAT)_pTimer->CurrentTick();
  SpawnRangeSound(SNIPER_SHOT.hs_fRangeSound);
  SpendAmmo(m_iSniperBullets, 1);
  if (!m_bSniperZoomed) SetFlare(0, 2);
  PlayLightAnim(4, AOF_ONCE);
  SetChannel3D(1, ByMode(50, 250), ByMode(5, 75), 1.5f, 1);
  PlayOnChannel(1, SOUND_SNIPER_FIRE);
  Feedback("SniperFire");
  m_moWeapon.PlayAnim(3, AOF_ONCE);
  WaitFor(1.0f, stWaitSniperBolt);
  return TRUE;
}

BOOL CPlayerWeapons::WaitSniperBolt(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stEjectSniperShell); }

BOOL CPlayerWeapons::EjectSniperShell(const CEntityEvent &__eeInput) {
  CPlacement3D pl;
  CalcWeaponPosition(SNIPER_SHELL_OFFSET, pl, FALSE);
  AddShellRecord(0, pl, RandomShellSpeed(), FALSE);
  // The bubble rises from the tommygun's point.
  if (IsDiving(GetPlayer())) {
    CalcWeaponPosition(SHELL_OFFSET, pl, FALSE);
    AddShellRecord(2, pl, BUBBLE_SPEED, FALSE);
  }
  WaitFor(0.35f, stWaitSniperReady);
  return TRUE;
}

BOOL CPlayerWeapons::WaitSniperReady(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stSniperShotDone); }

BOOL CPlayerWeapons::SniperShotDone(const CEntityEvent &__eeInput) {
  if (m_iSniperBullets < 1) SelectNewWeapon();
  Return(EEnd());
  return TRUE;
}
