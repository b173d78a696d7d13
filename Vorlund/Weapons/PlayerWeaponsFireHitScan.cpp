// The fire states of the knife and the hit-scan weapons: one shot of the knife, the colt and its pair, the
// two shotguns, the tommygun and the sniper rifle per call of the firing loop, with their animations,
// sounds, flares, light, ammunition and the shells and smoke they leave; the colts' reloads; the
// tommygun's burst around its shots. And what every fire state shares.
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <algorithm>

namespace {

using W = CPlayerWeapons;

// A hit-scan weapon's shot: its range, its damage, spread and bullet size in a cooperative game and in
// another, and the noise that follows it.
struct HitScanShot {
  FLOAT hs_fRange = 0;
  FLOAT hs_afDamage[2] = {};  // cooperative, other
  FLOAT hs_afJitter[2] = {};
  FLOAT hs_afBulletSize[2] = {};
  FLOAT hs_fRangeSound = 0;
};
constexpr HitScanShot COLT_SHOT = {.hs_fRange = 500, .hs_afDamage = {10, 20}, .hs_fRangeSound = 40};
constexpr HitScanShot DOUBLE_COLT_SHOT = {.hs_fRange = 500, .hs_afDamage = {10, 10}, .hs_fRangeSound = 50};
constexpr HitScanShot SINGLE_SHOTGUN_SHOT = {
  .hs_fRange = 500, .hs_afDamage = {10, 10}, .hs_afJitter = {0.03f, 0.03f}, .hs_fRangeSound = 60};
constexpr HitScanShot DOUBLE_SHOTGUN_SHOT = {
  .hs_fRange = 500, .hs_afDamage = {10, 10}, .hs_afJitter = {0.03f, 0.03f}, .hs_fRangeSound = 70};
constexpr HitScanShot TOMMYGUN_SHOT = {.hs_fRange = 500, .hs_afDamage = {10, 10}, .hs_afJitter = {0.01f, 0.03f},
                                       .hs_afBulletSize = {0.5f, 0}, .hs_fRangeSound = 50};
constexpr HitScanShot SNIPER_ZOOMED_SHOT = {.hs_fRange = 1500, .hs_afDamage = {300, 90}, .hs_fRangeSound = 50};
constexpr HitScanShot SNIPER_SHOT = {.hs_fRange = 1000, .hs_afDamage = {75, 30}, .hs_fRangeSound = 50};
constexpr FLOAT SNIPER_IMPRECISION = 5.0f;

// The value of the pair that the session picks: a cooperative game takes the first.
FLOAT InSession(const FLOAT (&af)[2]) { return BySession(SES_COOPERATIVE, af[0], af[1]); }

// The shotguns' patterns, in view units: where each pellet goes before the range and stretch scale it.
constexpr FLOAT _afSingleShotgunPellets[7][2] = {
  {-0.3f, 0.1f}, {0.0f, 0.1f}, {0.3f, 0.1f}, {-0.4f, -0.1f}, {-0.1f, -0.1f}, {0.1f, -0.1f}, {0.4f, -0.1f}};
constexpr FLOAT _afDoubleShotgunPellets[14][2] = {
  {-0.3f, 0.15f}, {0.0f, 0.15f}, {0.3f, 0.15f}, {-0.4f, 0.05f}, {-0.1f, 0.05f}, {0.1f, 0.05f}, {0.4f, 0.05f},
  {-0.3f, -0.05f}, {0.0f, -0.05f}, {0.3f, -0.05f}, {-0.4f, -0.15f}, {-0.1f, -0.15f}, {0.1f, -0.15f}, {0.4f, -0.15f}};

// The knife's swing by its stance and a coin: the animation, the wait before the swing goes on, the
// channel of its sound.
struct KnifeSwingRow {
  INDEX ks_iStand = 0;
  INDEX ks_iCoin = 0;
  INDEX ks_iAnim = 0;
  FLOAT ks_fWait = 0;
  INDEX ks_iChannel = 0;
};
constexpr KnifeSwingRow _aksKnifeSwings[] = {
  {.ks_iStand = 1, .ks_iCoin = 0, .ks_iAnim = 4, .ks_fWait = 0.25f, .ks_iChannel = 1},
  {.ks_iStand = 1, .ks_iCoin = 1, .ks_iAnim = 5, .ks_fWait = 0.35f, .ks_iChannel = 2},
  {.ks_iStand = 3, .ks_iCoin = 0, .ks_iAnim = 4, .ks_fWait = 0.5f, .ks_iChannel = 2},
  {.ks_iStand = 3, .ks_iCoin = 1, .ks_iAnim = 5, .ks_fWait = 0.5f, .ks_iChannel = 4},
};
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

BOOL IsDiving(const CPlayer *ppl) { return ppl != nullptr && ppl->m_pstState == PST_DIVE; }

// A colt's shot, and the first of the pair's: it takes a round of the magazine, the pair's second shot
// none.
void ShootColt(W &pw, WeaponType wt, const HitScanShot &hs) {
  pw.BodyFireAnimation(BODY_COLT, AOF_ONCE);
  const FLOAT3D vSource = pw.FireSource(wt);
  pw.FireOneBullet(vSource(1), vSource(2), hs.hs_fRange, InSession(hs.hs_afDamage));
  pw.Feedback("Colt_fire");
  pw.SpawnRangeSound(hs.hs_fRangeSound);
  pw.m_iColtRounds--;
  pw.SetFlare(WFL_MAIN, FLS_SHOW);
  pw.PlayLightAnim(PLA_SHOT, AOF_ONCE);
  pw.PlayOnChannel(1, W::SOUND_COLT_FIRE);
}

// What leaves the muzzle of a shotgun: the start of the records and the speed of each.
struct MuzzleRecords {
  FLOAT3D mr_vOffset;
  FLOAT3D mr_avSpeeds[2];
  INDEX mr_ctRecords = 1;
};

// A shotgun's blast: the shells it takes (with fewer it does not fire), its shot and pattern, its
// animation (cooperative, other; the double one's loading hand plays it too), its sound, its smoke or,
// under water, its bubbles, and the pump's wait, cooperative and other. Half-way the single one ejects its
// shell and the double one is heard loading when it has shells for another blast; the blast lasts its
// animation.
struct ShotgunRow {
  WeaponType sg_wtWeapon = WEAPON_NONE;
  INDEX sg_ctShells = 1;
  HitScanShot sg_hsShot;
  const FLOAT (*sg_afPellets)[2] = nullptr;
  INDEX sg_ctPellets = 0;
  FLOAT sg_fStretch = 0;
  const char *sg_strFeedback = "";
  INDEX sg_aiAnims[2] = {};
  BOOL sg_bHandAnimates = FALSE;
  BOOL sg_bLouder = FALSE;  // its fire is heard with volume 1.5
  SLONG sg_idFireSound = 0;
  MuzzleRecords sg_mrSmoke;
  MuzzleRecords sg_mrBubbles;
  FLOAT sg_atmPump[2] = {};
  BOOL sg_bEjectsShell = FALSE;
  SLONG sg_idLoadSound = 0;  // 0: none
  // The steps of its two waits: the pump's, and the rest of the animation's.
  SLONG sg_slWaitPump = 0;
  SLONG sg_slWaitRest = 0;
};
const ShotgunRow _sgSingleShotgun = {
  .sg_wtWeapon = WEAPON_SINGLESHOTGUN,
  .sg_ctShells = 1,
  .sg_hsShot = SINGLE_SHOTGUN_SHOT,
  .sg_afPellets = _afSingleShotgunPellets,
  .sg_ctPellets = 7,
  .sg_fStretch = 0.2f,
  .sg_strFeedback = "Snglshotgun_fire",
  // A pump after the shot: the cooperative game's slower one.
  .sg_aiAnims = {6, 7},
  .sg_idFireSound = W::SOUND_SINGLESHOTGUN_FIRE,
  .sg_mrSmoke = {.mr_vOffset = SHOTGUN_SMOKE_OFFSET, .mr_avSpeeds = {FLOAT3D(0, 0, -12.5f)}},
  .sg_mrBubbles = {.mr_vOffset = SHELL_OFFSET, .mr_avSpeeds = {BUBBLE_SPEED}},
  .sg_atmPump = {0.5f, 0.375f},
  .sg_bEjectsShell = TRUE,
  .sg_slWaitPump = W::stWaitPump,
  .sg_slWaitRest = W::stWaitSingleShotgunCycle,
};
// Both barrels at once: it needs two shells, and ejects none.
const ShotgunRow _sgDoubleShotgun = {
  .sg_wtWeapon = WEAPON_DOUBLESHOTGUN,
  .sg_ctShells = 2,
  .sg_hsShot = DOUBLE_SHOTGUN_SHOT,
  .sg_afPellets = _afDoubleShotgunPellets,
  .sg_ctPellets = 14,
  .sg_fStretch = 0.3f,
  .sg_strFeedback = "Dblshotgun_fire",
  .sg_aiAnims = {1, 2},
  .sg_bHandAnimates = TRUE,
  .sg_bLouder = TRUE,
  .sg_idFireSound = W::SOUND_DOUBLESHOTGUN_FIRE,
  .sg_mrSmoke = {.mr_vOffset = SHOTGUN_SMOKE_OFFSET,
                 .mr_avSpeeds = {FLOAT3D(-1, 0, -12.5f), FLOAT3D(1, 0, -12.5f)},
                 .mr_ctRecords = 2},
  .sg_mrBubbles = {.mr_vOffset = DOUBLE_SHOTGUN_BUBBLE_OFFSET,
                   .mr_avSpeeds = {FLOAT3D(-0.1f, 0, 0.01f), FLOAT3D(0.1f, 0, -0.2f)},
                   .mr_ctRecords = 2},
  .sg_atmPump = {0.25f, 0.15f},
  .sg_idLoadSound = W::SOUND_DOUBLESHOTGUN_RELOAD,
  .sg_slWaitPump = W::stWaitBreakOpen,
  .sg_slWaitRest = W::stWaitDoubleShotgunCycle,
};

// The shotguns' one procedure, by its row: the blast, half-way, and its end.
BOOL FireShotgun(W &pw, const ShotgunRow &sg) {
  if (pw.m_iShells < sg.sg_ctShells) return pw.EndEmpty();
  pw.BodyFireAnimation(BODY_SHOTGUN, AOF_ONCE);
  const FLOAT3D vSource = pw.FireSource(sg.sg_wtWeapon);
  pw.FireBullets(vSource(1), vSource(2), sg.sg_hsShot.hs_fRange, InSession(sg.sg_hsShot.hs_afDamage), sg.sg_ctPellets,
                 sg.sg_afPellets, sg.sg_fStretch, InSession(sg.sg_hsShot.hs_afJitter));
  pw.SpawnRangeSound(sg.sg_hsShot.hs_fRangeSound);
  pw.Feedback(sg.sg_strFeedback);
  pw.SpendAmmo(pw.m_iShells, sg.sg_ctShells);
  pw.SetFlare(WFL_MAIN, FLS_SHOW);
  pw.PlayLightAnim(PLA_SHOT, AOF_ONCE);
  pw.m_iAnimationIndex = BySession(SES_COOPERATIVE, sg.sg_aiAnims[0], sg.sg_aiAnims[1]);
  pw.m_moWeapon.PlayAnim(pw.m_iAnimationIndex, AOF_ONCE);
  if (sg.sg_bHandAnimates) pw.m_moWeaponSecond.PlayAnim(pw.m_iAnimationIndex, AOF_ONCE);
  if (sg.sg_bLouder) pw.SetChannel3D(1, 50, 5, 1.5f, 1);
  pw.PlayOnChannel(1, sg.sg_idFireSound);
  // Smoke from the muzzle, or bubbles under water.
  const BOOL bDiving = IsDiving(pw.GetPlayer());
  const MuzzleRecords &mr = bDiving ? sg.sg_mrBubbles : sg.sg_mrSmoke;
  CPlacement3D pl;
  pw.CalcWeaponPosition(mr.mr_vOffset, pl, FALSE);
  for (INDEX i = 0; i < mr.mr_ctRecords; i++) {
    pw.AddShellRecord(bDiving ? SRK_BUBBLE : SRK_SHOTGUN_SMOKE, pl, mr.mr_avSpeeds[i], TRUE);
  }
  return vl::WaitFor(pw, InSession(sg.sg_atmPump), sg.sg_slWaitPump);
}

BOOL ShotgunHalfWay(W &pw, const ShotgunRow &sg) {
  if (sg.sg_bEjectsShell) {
    CPlacement3D pl;
    pw.CalcWeaponPosition(SHELL_OFFSET, pl, FALSE);
    pw.AddShellRecord(SRK_SHOTGUN_SHELL, pl, pw.RandomShellSpeed(), FALSE);
  }
  if (sg.sg_idLoadSound != 0 && pw.m_iShells >= sg.sg_ctShells) pw.PlayOnChannel(2, sg.sg_idLoadSound);
  return vl::WaitFor(pw, pw.m_moWeapon.GetAnimLength(pw.m_iAnimationIndex) - InSession(sg.sg_atmPump), sg.sg_slWaitRest);
}

BOOL ShotgunBlastDone(W &pw, const ShotgunRow &sg) {
  if (pw.m_iShells < sg.sg_ctShells) pw.SelectNewWeapon();
  return vl::Done(pw, EEnd());
}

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
  return vl::Done(*this, EEnd());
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
  if (CutWithKnife(0, 0, KNIFE_RANGE, KNIFE_WIDTH, KNIFE_THICKNESS, InSession(KNIFE_DAMAGE))) {
    return vl::WaitFor(*this, m_fAnimationWaitTime, stWaitAfterCut);
  }
  return vl::WaitFor(*this, m_fAnimationWaitTime / 2, stWaitHalfSwing);
}

BOOL CPlayerWeapons::WaitAfterCut(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFinishSwing); }
BOOL CPlayerWeapons::WaitHalfSwing(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stCutAgain); }

BOOL CPlayerWeapons::CutAgain(const CEntityEvent &__eeInput) {
  CutWithKnife(0, 0, KNIFE_RANGE, KNIFE_WIDTH, KNIFE_THICKNESS, InSession(KNIFE_DAMAGE));
  return vl::WaitFor(*this, m_fAnimationWaitTime / 2, stWaitRestOfSwing);
}

BOOL CPlayerWeapons::WaitRestOfSwing(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stFinishSwing);
}

// The swing lasts as long as its animation when that is a tick or more longer than its wait.
BOOL CPlayerWeapons::FinishSwing(const CEntityEvent &__eeInput) {
  const FLOAT tmRest = m_moWeapon.GetAnimLength(m_iAnimationIndex) - m_fAnimationWaitTime;
  if (tmRest >= (FLOAT)CTimer::TickQuantum) return vl::WaitFor(*this, tmRest, stWaitSwingAnimation);
  return vl::GoOn(*this, stSwingDone);
}

BOOL CPlayerWeapons::WaitSwingAnimation(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stSwingDone);
}

BOOL CPlayerWeapons::SwingDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

// ---- the colt and the pair of colts

BOOL CPlayerWeapons::FireColt(const CEntityEvent &__eeInput) {
  // A magazine a stop left empty is loaded before it fires again.
  if (m_iColtRounds <= 0) {
    Jump(stReloadColt, TRUE, EVoid());
    return TRUE;
  }
  ShootColt(*this, WEAPON_COLT, COLT_SHOT);
  const INDEX iAnim = 1 + (INDEX)(IRnd() % COLT_SHOT_ANIMS);
  m_moWeapon.PlayAnim(iAnim, AOF_ONCE);
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(iAnim) - 0.05f, stWaitColtShot);
}

BOOL CPlayerWeapons::WaitColtShot(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stColtShotDone); }

// A magazine at 0 or below reloads: a reload a stop cut short may have left it there.
BOOL CPlayerWeapons::ColtShotDone(const CEntityEvent &__eeInput) {
  m_moWeapon.PlayAnim(COLT_WAIT_ANIM, ANIM_LOOP);
  if (m_iColtRounds > 0) return vl::Done(*this, EEnd());
  Jump(stReloadColt, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::ReloadColt(const CEntityEvent &__eeInput) {
  if (m_iColtRounds >= COLT_MAGAZINE) return vl::Done(*this, EEnd());
  PlayOnChannel(2, SOUND_COLT_RELOAD);
  m_moWeapon.PlayAnim(COLT_RELOAD_ANIM, AOF_ONCE);
  Feedback("Colt_reload");
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(COLT_RELOAD_ANIM), stWaitColtReload);
}

BOOL CPlayerWeapons::WaitColtReload(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stColtReloaded);
}

// Full only once the reload has played.
BOOL CPlayerWeapons::ColtReloaded(const CEntityEvent &__eeInput) {
  m_iColtRounds = COLT_MAGAZINE;
  return vl::Done(*this, EEnd());
}

// The pair shares one magazine: a pair of shots takes one round.
BOOL CPlayerWeapons::FireDoubleColt(const CEntityEvent &__eeInput) {
  if (m_iColtRounds <= 0) {
    Jump(stReloadDoubleColt, TRUE, EVoid());
    return TRUE;
  }
  ShootColt(*this, WEAPON_DOUBLECOLT, DOUBLE_COLT_SHOT);
  m_iAnimationIndex = 1 + (INDEX)(IRnd() % COLT_SHOT_ANIMS);
  m_moWeapon.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(m_iAnimationIndex) / 2, stWaitFirstColt);
}

BOOL CPlayerWeapons::WaitFirstColt(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFireSecondColt); }

// The left colt fires from the mirrored source; its flare is set here directly, not through the
// prediction test of SetFlare.
BOOL CPlayerWeapons::FireSecondColt(const CEntityEvent &__eeInput) {
  BodyFireAnimation(BODY_SECOND_COLT, AOF_ONCE);
  m_bMirrorFire = TRUE;
  const FLOAT3D vSource = FireSource(WEAPON_DOUBLECOLT);
  FireOneBullet(vSource(1), vSource(2), DOUBLE_COLT_SHOT.hs_fRange, InSession(DOUBLE_COLT_SHOT.hs_afDamage));
  Feedback("Colt_fire");
  m_iSecondFlareState = FLS_SHOW;
  if (CPlayerAnimator *ppa = GetAnimator()) ppa->m_iSecondFlareState = FLS_SHOW;
  PlayLightAnim(PLA_SHOT, AOF_ONCE);
  m_bMirrorFire = FALSE;
  PlayOnChannel(2, SOUND_COLT_FIRE);
  m_moWeaponSecond.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(m_iAnimationIndex) / 2, stWaitSecondColt);
}

BOOL CPlayerWeapons::WaitSecondColt(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stDoubleColtShotDone);
}

BOOL CPlayerWeapons::DoubleColtShotDone(const CEntityEvent &__eeInput) {
  if (m_iColtRounds > 0) return vl::Done(*this, EEnd());
  Jump(stReloadDoubleColt, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::ReloadDoubleColt(const CEntityEvent &__eeInput) {
  if (m_iColtRounds >= COLT_MAGAZINE) return vl::Done(*this, EEnd());
  m_moWeapon.PlayAnim(COLT_RELOAD_ANIM, AOF_ONCE);
  PlayOnChannel(3, SOUND_COLT_RELOAD);
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(COLT_RELOAD_ANIM) / 2, stWaitFirstColtReload);
}

BOOL CPlayerWeapons::WaitFirstColtReload(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stReloadSecondColt);
}

BOOL CPlayerWeapons::ReloadSecondColt(const CEntityEvent &__eeInput) {
  m_moWeaponSecond.PlayAnim(COLT_RELOAD_ANIM, AOF_ONCE);
  PlayOnChannel(4, SOUND_COLT_RELOAD);
  Feedback("Colt_reload");
  return vl::WaitFor(*this, m_moWeapon.GetAnimLength(COLT_RELOAD_ANIM) - 0.25f, stWaitSecondColtReload);
}

BOOL CPlayerWeapons::WaitSecondColtReload(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stDoubleColtReloaded);
}

BOOL CPlayerWeapons::DoubleColtReloaded(const CEntityEvent &__eeInput) {
  m_iColtRounds = COLT_MAGAZINE;
  return vl::Done(*this, EEnd());
}

// ---- the shotguns: one procedure, each with its own steps

BOOL CPlayerWeapons::FireSingleShotgun(const CEntityEvent &__eeInput) { return FireShotgun(*this, _sgSingleShotgun); }
BOOL CPlayerWeapons::WaitPump(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stEjectShotgunShell); }
BOOL CPlayerWeapons::EjectShotgunShell(const CEntityEvent &__eeInput) { return ShotgunHalfWay(*this, _sgSingleShotgun); }
BOOL CPlayerWeapons::WaitSingleShotgunCycle(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stSingleShotgunShotDone);
}
BOOL CPlayerWeapons::SingleShotgunShotDone(const CEntityEvent &__eeInput) {
  return ShotgunBlastDone(*this, _sgSingleShotgun);
}

BOOL CPlayerWeapons::FireDoubleShotgun(const CEntityEvent &__eeInput) { return FireShotgun(*this, _sgDoubleShotgun); }
BOOL CPlayerWeapons::WaitBreakOpen(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stReloadDoubleShotgun);
}
BOOL CPlayerWeapons::ReloadDoubleShotgun(const CEntityEvent &__eeInput) { return ShotgunHalfWay(*this, _sgDoubleShotgun); }
BOOL CPlayerWeapons::WaitDoubleShotgunCycle(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stDoubleShotgunShotDone);
}
BOOL CPlayerWeapons::DoubleShotgunShotDone(const CEntityEvent &__eeInput) {
  return ShotgunBlastDone(*this, _sgDoubleShotgun);
}

// ---- the tommygun: one sound, light and body animation for the whole burst

BOOL CPlayerWeapons::TommyGunStart(const CEntityEvent &__eeInput) {
  m_iBulletsAtFireStart = m_iBullets;
  PlayOnChannel(1, SOUND_SILENCE);
  SetChannel3D(1, 50, 5, 1.5f, 1);
  PlayOnChannel(1, SOUND_TOMMYGUN_FIRE, SOUND_WEAPON_LOOP);
  PlayLightAnim(PLA_FIRING, AOF_LOOPING);
  BodyFireAnimation(BODY_TOMMYGUN, AOF_LOOPING);
  return vl::Done(*this, EEnd());
}

BOOL CPlayerWeapons::FireTommyGun(const CEntityEvent &__eeInput) {
  if (m_iBullets <= 0) return EndEmpty();
  const FLOAT3D vSource = FireSource(WEAPON_TOMMYGUN);
  FireMachineBullet(vSource(1), vSource(2), TOMMYGUN_SHOT.hs_fRange, InSession(TOMMYGUN_SHOT.hs_afDamage),
                    InSession(TOMMYGUN_SHOT.hs_afJitter), InSession(TOMMYGUN_SHOT.hs_afBulletSize));
  SpawnRangeSound(TOMMYGUN_SHOT.hs_fRangeSound);
  Feedback("Tommygun_fire");
  SpendAmmo(m_iBullets, 1);
  SetFlare(WFL_MAIN, FLS_SHOW);
  m_moWeapon.PlayAnim(1, ANIM_LOOP);
  CPlacement3D pl;
  CalcWeaponPosition(SHELL_OFFSET, pl, FALSE);
  AddShellRecord(SRK_BULLET_SHELL, pl, RandomShellSpeed(), FALSE);
  if (IsDiving(GetPlayer())) AddShellRecord(SRK_BUBBLE, pl, BUBBLE_SPEED, FALSE);
  return vl::WaitFor(*this, 0.1f, stWaitTommyGunShot);
}

BOOL CPlayerWeapons::WaitTommyGunShot(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stTommyGunShotDone);
}

BOOL CPlayerWeapons::TommyGunShotDone(const CEntityEvent &__eeInput) {
  if (m_iBullets < 1) SelectNewWeapon();
  return vl::Done(*this, EEnd());
}

// The barrel smokes by how much the burst fired: a puff for every six bullets (of at most a hundred), one
// a tick, carried along with the player.
BOOL CPlayerWeapons::TommyGunStop(const CEntityEvent &__eeInput) {
  CPlayer *ppl = GetPlayer();
  if (ppl != nullptr && !IsDiving(ppl) && hud_bShowWeapon) {
    const INDEX ctFired = std::min<INDEX>(vl::SaturatedDifference(m_iBulletsAtFireStart, m_iBullets), 100);
    CPlacement3D plSmoke;
    CalcWeaponPosition(TOMMYGUN_SMOKE_OFFSET, plSmoke, FALSE);
    const FLOAT3D vPlayerSpeed = ppl->en_vCurrentTranslationAbsolute;
    const FLOAT tmTick = (FLOAT)CTimer::TickQuantum;
    for (INDEX i = 0; (FLOAT)i < (FLOAT)ctFired / 6.0f; i++) {
      CPlacement3D pl = plSmoke;
      pl.pl_PositionVector += vPlayerSpeed * ((FLOAT)i * tmTick);
      if (ShellLaunchData *psld = AddShellRecord(SRK_BULLET_SMOKE, pl, FLOAT3D(-0.06f, 0, -0.06f), TRUE)) {
        psld->sld_fSize = (FLOAT)ctFired / 75.0f + 0.5f;
        psld->sld_vSpeed += vPlayerSpeed;
        psld->sld_tmLaunch += (FLOAT)i * tmTick;
      }
    }
  }
  // Volume 0 ends the looping fire sound.
  SetChannel3D(1, 50, 5, 0, 1);
  PlayLightAnim(PLA_LIGHTOFF, AOF_ONCE);
  if (CPlayerAnimator *ppa = GetAnimator()) ppa->FireAnimationOff();
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

// ---- the sniper rifle: through the scope from the eye, farther and harder, and without a flare

BOOL CPlayerWeapons::FireSniper(const CEntityEvent &__eeInput) {
  if (m_iSniperBullets <= 0) return EndEmpty();
  if (m_bSniperZoomed) {
    FireSniperBullet(0, 0, SNIPER_ZOOMED_SHOT.hs_fRange, InSession(SNIPER_ZOOMED_SHOT.hs_afDamage), 0);
  } else {
    const FLOAT3D vSource = FireSource(WEAPON_SNIPER);
    FireSniperBullet(vSource(1), vSource(2), SNIPER_SHOT.hs_fRange, InSession(SNIPER_SHOT.hs_afDamage), SNIPER_IMPRECISION);
  }
  m_tmSniperShotTime = (FLOAT)_pTimer->CurrentTick();
  SpawnRangeSound(SNIPER_SHOT.hs_fRangeSound);
  SpendAmmo(m_iSniperBullets, 1);
  if (!m_bSniperZoomed) SetFlare(WFL_MAIN, FLS_SHOW);
  PlayLightAnim(PLA_SHOT, AOF_ONCE);
  SetChannel3D(1, BySession(SES_COOPERATIVE, 50.0f, 250.0f), BySession(SES_COOPERATIVE, 5.0f, 75.0f), 1.5f, 1);
  PlayOnChannel(1, SOUND_SNIPER_FIRE);
  Feedback("SniperFire");
  m_moWeapon.PlayAnim(3, AOF_ONCE);
  return vl::WaitFor(*this, 1.0f, stWaitSniperBolt);
}

BOOL CPlayerWeapons::WaitSniperBolt(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stEjectSniperShell); }

BOOL CPlayerWeapons::EjectSniperShell(const CEntityEvent &__eeInput) {
  CPlacement3D pl;
  CalcWeaponPosition(SNIPER_SHELL_OFFSET, pl, FALSE);
  AddShellRecord(SRK_BULLET_SHELL, pl, RandomShellSpeed(), FALSE);
  // The bubble rises from the tommygun's point.
  if (IsDiving(GetPlayer())) {
    CalcWeaponPosition(SHELL_OFFSET, pl, FALSE);
    AddShellRecord(SRK_BUBBLE, pl, BUBBLE_SPEED, FALSE);
  }
  return vl::WaitFor(*this, 0.35f, stWaitSniperReady);
}

BOOL CPlayerWeapons::WaitSniperReady(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSniperShotDone); }

BOOL CPlayerWeapons::SniperShotDone(const CEntityEvent &__eeInput) {
  if (m_iSniperBullets < 1) SelectNewWeapon();
  return vl::Done(*this, EEnd());
}
