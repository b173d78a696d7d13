// How the player's body is shown: the model the engine draws (fading in, blinking under spawn protection,
// clear while invisible), the floor of its ambient light, and the hit sprays queued in front of its view.
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Engine/Render/Color.h>
#include <algorithm>
#include <cmath>

namespace {
constexpr FLOAT tmAppearFade = 5.0f;
// Spawn protection blinks the body between 50 % and 100 % once a second.
constexpr FLOAT fBlinkBase = 0.75f;
constexpr FLOAT fBlinkDepth = 0.25f;
constexpr FLOAT tmBlinkHalfPeriod = 0.5f;

// Invisibility: others see a faint ghost, which flickers back in over the last 1.28 s; the player itself
// sees more of its own body, flickering over the last 3 s.
constexpr FLOAT tmInvisibilityFlicker = 3.0f;
constexpr FLOAT tmInvisibilityReveal = 1.28f;
constexpr FLOAT fInvisibleToOthers = 17.0f;
constexpr FLOAT fRevealToOthers = 237.0f;
constexpr FLOAT fInvisibleToSelf = 85.0f;
constexpr FLOAT fRevealToSelf = 169.0f;

// Outside cooperative games no player's ambient light is darker than this value.
constexpr UBYTE ubAmbientFloor = 22;

constexpr FLOAT tmBulletSprayLife = 1.25f;
constexpr FLOAT tmGoreSprayLife = 2.0f;
// Others see the sprays of a player's hits smaller than the player does.
constexpr FLOAT fThirdPersonStretch = 0.4f;

COLOR WithAlphaByte(COLOR col, FLOAT fAlpha) { return (col & 0xFFFFFF00) | (UBYTE)(INDEX)fAlpha; }

BOOL IsOwnView(const CPlayer &pl) {
  const INDEX iPlayer = pl.GetMyPlayerIndex();
  return iPlayer >= 0 && iPlayer < 32 && _ulViewingPlayerMask == (1UL << iPlayer);
}

// The alpha of an invisible player with tmLeft of its invisibility to go.
FLOAT InvisibleAlpha(FLOAT tmLeft, BOOL bOwnView) {
  const FLOAT fFlicker =
      tmLeft < tmInvisibilityFlicker ? 0.5f - 0.5f * std::cos(tmLeft * 2.0f * (FLOAT)M_PI) : 0.0f;
  if (bOwnView) return fFlicker * fRevealToSelf + fInvisibleToSelf;
  if (tmLeft < tmInvisibilityReveal) return fFlicker * fRevealToOthers + fInvisibleToOthers;
  return fInvisibleToOthers;
}
}  // namespace

CModelObject *CPlayer::GetModelForRendering() {
  if (!(m_ulPlayerFlags & PLF_INITIALIZED)) return GetModelObject();

  CPlacement3D plView;
  plView.Lerp(en_plLastViewpoint, en_plViewpoint, _pTimer->GetLerpFactor());
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) {
    ppa->BodyAndHeadOrientation(plView);
    ppa->OnPreRender();
  }
  if (const CModelObject *pmo = GetModelObject()) m_moRender.Synchronize(*pmo);
  if (m_ulPlayerFlags & PLF_SYNCWEAPON) {
    m_ulPlayerFlags &= ~PLF_SYNCWEAPON;
    if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->SyncWeapon();
  }

  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  FLOAT fFade = 1.0f;
  if (m_tmAppearStart != 0) fFade *= std::clamp((tmNow - m_tmAppearStart) / tmAppearFade, 0.0f, 1.0f);
  const FLOAT tmProtection = SP_FLOAT(SP_SPAWN_INVULNERABILITY);
  const FLOAT tmSinceSpawn = tmNow - m_tmSpawned;
  if (tmProtection > 0 && tmSinceSpawn < tmProtection) {
    fFade *= fBlinkBase + fBlinkDepth * Sin(tmSinceSpawn / tmBlinkHalfPeriod * 360.0f);
  }
  m_moRender.mo_colBlendColor = WithAlphaByte(m_moRender.mo_colBlendColor, fFade * 255.0f);

  if (!IsConnected()) return &m_moRender;
  if (tmNow < m_tmInvisibility) {
    m_moRender.mo_colBlendColor =
        WithAlphaByte(m_moRender.mo_colBlendColor, InvisibleAlpha(m_tmInvisibility - tmNow, IsOwnView(*this)));
  }
  return &m_moRender;
}

BOOL CPlayer::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  if (cht_bDumpPlayerShading) {
    ANGLE3D a;
    DirectionVectorToAngles(-vLightDirection, a);
    UBYTE ubAR, ubAG, ubAB, ubAA, ubLR, ubLG, ubLB, ubLA;
    ColorToRGBA(colAmbient, ubAR, ubAG, ubAB, ubAA);
    ColorToRGBA(colLight, ubLR, ubLG, ubLB, ubLA);
    CPrintF("Ambient: %d,%d,%d, Color: %d,%d,%d, Direction HPB (%g,%g,%g)\n", ubAR, ubAG, ubAB, ubLR, ubLG, ubLB,
            (double)a(1), (double)a(2), (double)a(3));
  }
  if (!SP_BOOL(SP_COOPERATIVE)) {
    UBYTE ubH, ubS, ubV;
    ColorToHSV(colAmbient, ubH, ubS, ubV);
    if (ubV < ubAmbientFloor) colAmbient = HSVToColor(ubH, ubS, ubAmbientFloor);
  }
  return CPlayerEntity::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
}

CPlayerActionMarker *CPlayer::GetActionMarker() {
  return dynamic_cast<CPlayerActionMarker *>(m_penCurrentActionMarker.ep_pen);
}

void CPlayer::RenderChainsawParticles(BOOL bThird) {
  const FLOAT fStretch = bThird ? fThirdPersonStretch : 1.0f;
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  for (const BulletSprayRecord &bsl : m_abslBulletSprayRing) {
    if (bsl.bsl_tmLaunch + tmBulletSprayLife < tmNow) continue;
    Particles_BulletSpray(bsl.bsl_iRndBase, bsl.bsl_vPos, bsl.bsl_vG, bsl.bsl_eptType, bsl.bsl_tmLaunch,
                          bsl.bsl_vStretch * fStretch, 1.0f);
  }
  for (const GoreSprayRecord &gsl : m_agslGoreSprayRing) {
    if (gsl.gsl_tmLaunch + tmGoreSprayLife < tmNow) continue;
    // The player sees the spray where its view put it; others see it at the hit point.
    Particles_BloodSpray(gsl.gsl_sptType, bThird ? gsl.gsl_v2 : gsl.gsl_vPos, gsl.gsl_vGDir, gsl.gsl_fGA,
                         gsl.gsl_boxHitted, gsl.gsl_vSpilDirection, gsl.gsl_tmLaunch, gsl.gsl_fDamagePower * fStretch,
                         gsl.gsl_colParticles);
  }
}
