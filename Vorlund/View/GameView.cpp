/*
 * Draws a player's frame as separate steps on a port, leaving their order to the caller. RenderEye
 * selects an eye's buffer and renders the world, and BothEyes ends that selection once the eyes
 * are done. The weapon, sprays and crosshair steps take the same projection by reference, so a
 * change made by one reaches the next. Tints are not drawn here but summed in the port's
 * accumulators. Steps that depend on an entity which may be absent, such as the world settings
 * controller or the weapons, test for it and draw nothing without it.
 */
#include <Vorlund/View/GameView.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/Truncate.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/Logic/CreditsHolder.h>
#include <Vorlund/Logic/ScrollHolder.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/HudDrawer.h>
#include <Vorlund/View/HudPicHolder.h>
#include <Vorlund/View/TextFXHolder.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Weapons/WeaponsModule.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <cmath>

ULONG _ulViewingPlayerMask = 0;
CEntity *cmp_ppenDHPlayer = nullptr;

namespace {

// The time-stamp counter at the last frame-spacing test.
UQUAD _uqLastFrameCounter = 0;

constexpr const char *strGfxRenderModels = "gfx_bRenderModels";

// The view's texts: the display font, scaled to the port's width of a 640-wide layout.
void SetViewTextFont(CDrawPort *pdp) {
  pdp->SetFont(_pfdDisplayFont);
  // A port 1280 pixels wide gives a scaling of 2, so texts keep their share of the screen's width.
  pdp->SetTextScaling((FLOAT)pdp->GetWidth() / 640.0f);
  pdp->SetTextAspect(1.0f);
}
PIX AtWidth(const CDrawPort *pdp, FLOAT f) { return (PIX)vl::TruncToIndex(pdp->GetWidth() * f); }
PIX AtHeight(const CDrawPort *pdp, FLOAT f) { return (PIX)vl::TruncToIndex(pdp->GetHeight() * f); }

// The comparison is strict: an end time equal to the current tick already counts as over.
BOOL Before(FLOAT tmEnd) { return _pTimer->CurrentTick() < tmEnd; }

// The cast is unchecked and passes a null pointer through, so callers test the result before using
// it.
CPlayerWeapons *WeaponsOf(CPlayer &pl) { return static_cast<CPlayerWeapons *>(pl.m_penPlayerWeapons.ep_pen); }

// "NAME +N", or the name alone for nothing counted.
CTString PlusLine(const CTString &strName, FLOAT fAmount) {
  // Only an exact zero drops the number; an amount of 0.4 still gives "+0".
  if (fAmount == 0) return strName;
  CTString str;
  str.PrintF("%s +%d", strName.c_str(), (int)vl::TruncToIndex(fAmount));
  return str;
}

}  // namespace

namespace vl::view {

BOOL ShowsGame(const CPlayer &pl) {
  return (pl.m_ulPlayerFlags & PLF_INITIALIZED) && !(pl.m_ulPlayerFlags & PLF_DONTRENDER);
}

void TestFrameSpacing() {
  const UQUAD uqNow = ReadTimeStampCounter();
  // A counter that went back reads as a long wait, as the unsigned difference gives it.
  const SQUAD sqHz = _pTimer->tm_llCPUSpeedHZ;
  // Counter ticks divided by ticks per second give seconds: 150,000,000 ticks at 3 GHz are 0.05 s,
  // under the limit of 0.1. The test for a positive frequency comes first to keep the division
  // valid. The flag is only raised here, not lowered.
  if (sqHz > 0 && (DOUBLE)(uqNow - _uqLastFrameCounter) / (DOUBLE)sqHz < FRAME_SPACING_LIMIT) {
    _pGfx->gl_iFrameSpacingFlag = 1;
  }
  _uqLastFrameCounter = uqNow;
}

BOOL ShowsDualHead(const CPlayer &pl, const CDrawPort *pdp) {
  return pdp->IsDualHead() && SP_INDEX(SP_GAME_MODE) != DUAL_HEAD_CAMERA_OFF && pl.m_penCurrentActionMarker == nullptr;
}

void DrawDummyView(const CPlayer &pl, CDrawPort *pdp) {
  pdp->Fill(COL_DUMMY_BACKGROUND);
  if (SP_BOOL(SP_SINGLE_PLAYER)) return;
  CTString str;
  str.PrintF(TRANS("%s connected"), pl.GetPlayerName().c_str());
  SetViewTextFont(pdp);
  pdp->PutTextCXY(str, AtWidth(pdp, 0.5f), AtHeight(pdp, 0.5f), COL_CONNECTED);
}

INDEX EyeCount() { return Stereo_IsEnabled() ? 2 : 1; }

void RenderEye(CPlayer &pl, CDrawPort *pdp, CAnyProjection3D &apr, CEntity *penViewer, INDEX iEye, BOOL bOwnView) {
  // The buffer is selected before the early returns, so it stays on this eye even when nothing is
  // rendered, until BothEyes is called.
  Stereo_SetBuffer(iEye);
  if (apr == nullptr) return;
  Stereo_AdjustProjection(*apr, iEye, 1.0f);
  if (pl.GetWorld() == nullptr || penViewer == nullptr) return;
  const INDEX iPlayer = pl.GetMyPlayerIndex();
  // The range test keeps the shift within 32 bits. Player index 3 gives the mask 8; an index
  // outside the range leaves the mask alone.
  if (bOwnView && iPlayer >= 0 && iPlayer < 32) _ulViewingPlayerMask = 1UL << iPlayer;
  RenderView(*pl.GetWorld(), *penViewer, apr, *pdp);
  // Cleared straight after the render, so that a later view does not pass for this player's own.
  _ulViewingPlayerMask = 0;
}

void BothEyes() { Stereo_SetBuffer(STEREO_BOTH); }

void DrawScroll(CPlayer &pl, CDrawPort *pdp) {
  CWorldSettingsController *pwsc = GetWSC(&pl);
  if (pwsc == nullptr) return;
  if (auto *pen = vl::DerivedOf<CScrollHolder>(pwsc->m_penActiveScroll.ep_pen)) DrawScrollText(pen, pdp);
}

void DrawTextFX(CPlayer &pl, CDrawPort *pdp) {
  CWorldSettingsController *pwsc = GetWSC(&pl);
  if (pwsc == nullptr) return;
  // An empty pointer or a holder of another class casts to null, and nothing is drawn.
  if (auto *pen = dynamic_cast<CTextFXHolder *>(pwsc->m_penActiveTextFX.ep_pen)) pen->DrawTextFX(pdp);
}

void DrawCredits(CPlayer &pl, CDrawPort *pdp) {
  CWorldSettingsController *pwsc = GetWSC(&pl);
  if (pwsc == nullptr) return;
  // The leading :: picks the global function that takes a holder, not the one of the same name
  // here that takes a player.
  if (auto *pen = vl::DerivedOf<CCreditsHolder>(pwsc->m_penActiveCredits.ep_pen)) ::DrawCredits(pen, pdp);
}

void DrawHudPic(CPlayer &pl, CDrawPort *pdp) {
  CWorldSettingsController *pwsc = GetWSC(&pl);
  if (pwsc == nullptr) return;
  if (auto *pen = dynamic_cast<CHudPicHolder *>(pwsc->m_penActiveHudPic.ep_pen)) pen->DrawHudPic(pdp);
}

FLOAT3D ViewerLightDirection(const CPlacement3D &plView) {
  // The vector travels as the position of a placement with zero angles, so that the placement
  // transform can express it relative to the view.
  CPlacement3D plLight(_vViewerLightDirection, ANGLE3D(0, 0, 0));
  plLight.AbsoluteToRelative(plView);
  return plLight.pl_PositionVector;
}

BOOL MayDrawWeapon(CPlayer &pl, const CEntity *penViewer) {
  return penViewer == &pl && (pl.GetFlags() & ENF_ALIVE);
}

void DrawWeaponModel(CPlayer &pl, CPerspectiveProjection3D &prProjection, CDrawPort *pdp,
                     const FLOAT3D &vLightDirection, COLOR colLight, COLOR colAmbient, BOOL bRenderWeapon, INDEX iEye) {
  CPlayerWeapons *pw = WeaponsOf(pl);
  if (pw == nullptr || !hud_bShowWeapon || pw->m_bSniperZoomed) return;
  if (_pShell->GetINDEX(strGfxRenderModels) == 0) return;
  pw->RenderWeaponModel(prProjection, pdp, vLightDirection, colLight, colAmbient, bRenderWeapon, iEye);
}

void DrawViewerSprays(CPlayer &pl, CPerspectiveProjection3D &prProjection, const CPlacement3D &plViewer,
                      CDrawPort *pdp, INDEX iEye) {
  if (pl.m_iViewMode != PVT_PLAYEREYES) return;
  // The weapon's drawing may have moved the projection's viewer.
  prProjection.ViewerPlacementL() = plViewer;
  // The projection has to be prepared again after its viewer is set, before the particles are
  // drawn through it.
  prProjection.Prepare();
  CAnyProjection3D apr;
  apr = prProjection;
  Stereo_AdjustProjection(*apr, iEye, 1.0f);
  Particle_PrepareSystem(pdp, apr);
  Particle_PrepareEntity(VIEW_PARTICLES_MIP, FALSE, FALSE, &pl);
  pl.RenderChainsawParticles(FALSE);
  Particle_EndSystem(TRUE);
}

void DrawCrosshair(CPlayer &pl, CPerspectiveProjection3D &prProjection, CDrawPort *pdp) {
  CPlayerWeapons *pw = WeaponsOf(pl);
  if (pw == nullptr || pw->m_bSniperZoomed) return;
  // The viewpoint is kept relative to the player, so it is taken into world space before use.
  CPlacement3D plCrosshair = pl.en_plViewpoint;
  plCrosshair.RelativeToAbsolute(pl.GetPlacement());
  // A death view has no crosshair place of its own: it keeps the eyes'.
  if (pl.m_iViewMode == PVT_3RDPERSONVIEW && pl.m_pen3rdPersonView != nullptr) {
    plCrosshair = pl.m_pen3rdPersonView->GetPlacement();
  }
  pw->RenderCrosshair(prProjection, pdp, plCrosshair);
}

// The mean is taken before the cap. A wound amount of 20 gives 100, or (100 + 64) / 2 = 82 on the
// tick of the wound; an amount of 60 gives 300, cut to 224. The final comparison is unsigned, so a
// negative value would also come out as 224. Without a tail that is a player, the player itself is
// used.
ULONG DamageTintAlpha(CPlayer &pl) {
  CEntity *penTail = pl.GetPredictionTail();
  auto *pplTail = dynamic_cast<CPlayer *>(penTail != nullptr ? penTail : &pl);
  if (pplTail == nullptr) pplTail = &pl;
  INDEX iAlpha = vl::TruncToIndex(pplTail->m_fWoundAmount * DAMAGE_TINT_PER_POINT);
  if (_pTimer->CurrentTick() - pplTail->m_tmLastWound < WOUND_TICK) iAlpha = (iAlpha + DAMAGE_TINT_WOUND) / 2;
  return (ULONG)iAlpha > DAMAGE_TINT_MAX ? DAMAGE_TINT_MAX : (ULONG)iAlpha;
}

void AddDamageTint(CPlayer &pl, CDrawPort *pdp) {
  if (pl.m_iViewMode != PVT_PLAYEREYES) return;
  AddTint(pdp, RGBAToColor(255, 0, 0, (UBYTE)DamageTintAlpha(pl)));
}

void AddGlareTint(CPlayer &pl, CDrawPort *pdp) {
  const COLOR colGlare = WorldGlaring(pl);
  if ((colGlare & 0xFF) != 0) AddTint(pdp, colGlare);
}

// Each channel is weighted by the tint's alpha, so a stronger tint counts for more in the mix. A
// red of 255 with alpha 100 adds 25500 to the red sum and 100 to the alpha sum.
void AddTint(CDrawPort *pdp, COLOR col) {
  const ULONG ulA = col & 0xFF;
  pdp->dp_ulBlendingRA += ((col >> 24) & 0xFF) * ulA;
  pdp->dp_ulBlendingGA += ((col >> 16) & 0xFF) * ulA;
  pdp->dp_ulBlendingBA += ((col >> 8) & 0xFF) * ulA;
  pdp->dp_ulBlendingA += ulA;
}

void DrawHud(CPlayer &pl, CDrawPort *pdp) {
  CPlayer *pplHud = &pl;
  // A predicted player hands over to its predictor, whose values run ahead; if that is not a
  // player, the original stays.
  if (pl.GetFlags() & ENF_PREDICTED) {
    if (auto *pplPredictor = dynamic_cast<CPlayer *>(pl.GetPredictor())) pplHud = pplPredictor;
  }
  BOOL bSnooping = FALSE;
  // Shown from the time the weapons confirmed the snooping (after their delay of aiming), not from when
  // the aiming began: that time is 0 whenever nothing alive is aimed at, which would hide the HUD for
  // the first second of every game. A snooped player that is gone leaves the own HUD.
  CPlayerWeapons *pw = WeaponsOf(*pplHud);
  if (pw != nullptr && _pTimer->CurrentTick() - pw->m_tmSnoopTime < _wmPlayerWeapons.plr_tmSnoopingTime) {
    if (auto *pplSnooped = dynamic_cast<CPlayer *>(pw->m_penSnoopedPlayer.ep_pen)) {
      pplHud = pplSnooped;
      bSnooping = TRUE;
    }
  }
  // The viewing player goes along as the owner even when another's values are shown, because the
  // sniper scope depends on the viewer's own weapons.
  DrawPlayerHud(pplHud, pdp, bSnooping, &pl);
}

COLOR WorldGlaring(CEntity &en) {
  const CWorldSettingsController *pwsc = GetWSC(&en);
  // A negative start time means that no glare is set.
  if (pwsc == nullptr || pwsc->m_tmGlareOn < 0) return 0;
  // The interpolated time lets the strength change smoothly between ticks.
  const FLOAT t = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const FLOAT tmOn = pwsc->m_tmGlareOn, tmOff = pwsc->m_tmGlareOff;
  FLOAT fStrength = 0;
  // The strict window also ensures that tmOff is later than tmOn, so the division below is never
  // by zero. With times 10 and 20 and both ratios 0.2, t = 11 gives f = 0.1 and strength 0.5,
  // hence alpha 127; t = 15 gives full strength. Where rise and fall overlap, the rise wins, and a
  // rise ratio of 0 skips the ramp because f is not negative.
  if (t > tmOn && t < tmOff) {
    const FLOAT f = (t - tmOn) / (tmOff - tmOn);
    const FLOAT fIn = pwsc->m_fGlareRiseRatio, fOut = pwsc->m_fGlareFallRatio;
    if (f < fIn) fStrength = Clamp(f / fIn, 0.0f, 1.0f);
    else if (f > 1.0f - fOut) fStrength = Clamp((1.0f - f) / fOut, 0.0f, 1.0f);
    else fStrength = 1.0f;
  }
  // The strength replaces the low byte, so any alpha in the controller's colour is dropped.
  // Outside the window it is 0, which AddGlareTint skips.
  return (pwsc->m_colGlare & 0xFFFFFF00) | (UBYTE)vl::TruncToIndex(fStrength * 255.0f);
}

void DrawViewTexts(CPlayer &pl, CDrawPort *pdp) {
  SetViewTextFont(pdp);
  const PIX pixX = AtWidth(pdp, 0.5f);
  // The centre message excludes the picked-item lines because they share its part of the screen:
  // the value line has the same height, 0.85.
  if (Before(pl.m_tmCenterMessageEnd)) {
    pdp->PutTextC(pl.m_strCenterMessage, pixX, AtHeight(pdp, TEXT_CENTER_MESSAGE_Y), COL_VIEW_TEXT);
  } else if (Before(pl.m_tmLastPicked + PICKED_SHOWN)) {
    pdp->PutTextC(PlusLine(pl.m_strPickedName, pl.m_fPickedAmount), pixX, AtHeight(pdp, TEXT_PICKED_Y), COL_VIEW_TEXT);
    if (!SP_BOOL(SP_COOPERATIVE) && !SP_BOOL(SP_USE_FRAGS) && pl.m_fPickedMana >= 1.0f) {
      pdp->PutTextC(PlusLine(TRANS("Value"), pl.m_fPickedMana), pixX, AtHeight(pdp, TEXT_PICKED_VALUE_Y), COL_VIEW_TEXT);
    }
  }
  if (Before(pl.m_tmAnalysisDone)) {
    const FLOAT t = (FLOAT)_pTimer->CurrentTick();
    // The sine swings the alpha between 1 and 255, so it fits a byte, about once every 0.63
    // seconds. The colour's own low byte is zero, so the OR below sets the alpha exactly.
    const UBYTE ubAlpha = (UBYTE)vl::TruncToIndex(std::sin(t * 10.0f) * 127.0f + 128.0f);
    pdp->PutTextC(TRANS("Analyzing..."), pixX, AtHeight(pdp, TEXT_ANALYZING_Y), COL_ANALYZING | ubAlpha);
  }
}

void DrawCenterMessage(CPlayer &pl, CDrawPort *pdp) {
  if (!Before(pl.m_tmCenterMessageEnd)) return;
  SetViewTextFont(pdp);
  pdp->PutTextC(pl.m_strCenterMessage, AtWidth(pdp, 0.5f), AtHeight(pdp, TEXT_CENTER_MESSAGE_Y), COL_VIEW_TEXT);
}

BOOL CameraWantsWideScreen(const CPlayer &pl) {
  // With no active camera the cast gives null and the answer is FALSE.
  const auto *pcam = dynamic_cast<const CCamera *>(pl.m_penActiveCamera.ep_pen);
  return pcam != nullptr && pcam->m_bWideScreen;
}

void FillCameraFade(CDrawPort *pdp, COLOR colFade) {
  if ((colFade & 0xFF) != 0) pdp->Fill(colFade);
}

void Listen(CPlayer &pl, CEntity *penListener, const CPlacement3D &plSound) {
  CSoundListener &sl = pl.m_slListener;
  sl.sli_vPosition = plSound.pl_PositionVector;
  MakeRotationMatrixFast(sl.sli_mRotation, plSound.pl_OrientationAngle);
  // The speed is the player's own, even when another entity listens from elsewhere.
  sl.sli_vSpeed = pl.en_vCurrentTranslationAbsolute;
  sl.sli_fVolume = 1.0f;
  sl.sli_iFilter = pl.m_pstState == PST_DIVE ? LISTENER_FILTER_DIVING : 0;
  sl.sli_penEntity = penListener;
  // Index 0 stands when there is no listener or the point lies in no sector, so the table's first
  // entry is then used.
  INDEX iEnvironment = 0;
  if (penListener != nullptr) {
    if (const CBrushSector *pbsc = penListener->GetSectorFromPoint(sl.sli_vPosition)) {
      iEnvironment = pbsc->GetEnvironmentType();
    }
  }
  // These zeros remain if there is no world or the index falls outside its environment table.
  sl.sli_iEnvironment = 0;
  sl.sli_fEnvironmentSize = 0;
  if (pl.GetWorld() != nullptr) {
    const auto &aet = pl.GetWorld()->GetTables().wt_aetEnvironments;
    if (iEnvironment >= 0 && (size_t)iEnvironment < aet.size()) {
      sl.sli_iEnvironment = aet[(size_t)iEnvironment].et_iType;
      sl.sli_fEnvironmentSize = aet[(size_t)iEnvironment].et_fSize;
    }
  }
  _pSound->Listen(sl);
}

}  // namespace vl::view
