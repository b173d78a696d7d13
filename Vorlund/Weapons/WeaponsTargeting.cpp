// What the player aims at: the aim ray cast once per tick, the texts and the health it finds there, the
// shortened prediction of what is aimed at, snooping on another player, the crosshair drawn over the aim
// point, and the sniper's zoom steps.
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Logic/MessageHolder.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Movers/Switch.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Where the ray's point goes when it meets nothing: this far along the view.
constexpr FLOAT MISSED_TARGET_DISTANCE = 50.0f;
// A switch is used from closer than this; its text shows as long as it is in reach.
constexpr FLOAT SWITCH_REACH = 2.0f;
// How long a text stays after the tick that found it: a player's name, and the hints of what is used.
constexpr FLOAT PLAYER_NAME_TIME = 1.5f;
constexpr FLOAT HINT_TIME = 0.5f;

// The crosshair's size: full at this distance and nearer, the ratio of it at the far one and beyond;
// with nothing aimed at it is drawn at the far size.
constexpr FLOAT CROSSHAIR_NEAR = 1.0f;
constexpr FLOAT CROSSHAIR_FAR = 100.0f;
// Half the crosshair's side on a 640-pixel screen at full size and scale 1.
constexpr FLOAT CROSSHAIR_HALF_SIDE = 16.0f;
constexpr FLOAT SCREEN_REFERENCE_WIDTH = 640.0f;
// The crosshair textures by number, 1 to 7 in the game's data.
constexpr const char *CROSSHAIR_TEXTURE = "Textures\\Interface\\Crosshairs\\Crosshair%d.tex";
// Health colours: red below the first bound, yellow below the second, green from it on.
constexpr FLOAT HEALTH_LOW = 0.25f;
constexpr FLOAT HEALTH_MEDIUM = 0.6f;
constexpr COLOR COLOR_CROSSHAIR = 0xFFFFFF00;
constexpr COLOR COLOR_HEALTH_LOW = 0xFF000000;
constexpr COLOR COLOR_HEALTH_MEDIUM = 0xFFFF0000;
constexpr COLOR COLOR_HEALTH_HIGH = 0x00FF0000;
constexpr COLOR COLOR_TARGET_TEXT = 0x00FF0000;
constexpr COLOR COLOR_COORDINATES = 0xFFFFFFFF;
// Coordinates this large are not shown: the point lies nowhere a player can be.
constexpr FLOAT COORDINATES_LIMIT = 100000.0f;

// The sniper's steps, widest first; the first is the view without the scope.
constexpr FLOAT _afSniperZoom[] = {90.0f, 53.1f, 28.0f, 14.2f};
constexpr INDEX CT_SNIPER_ZOOM = sizeof(_afSniperZoom) / sizeof(_afSniperZoom[0]);
constexpr FLOAT SNIPER_UNZOOMED_FOV = _afSniperZoom[0];

// Health over its maximum; a maximum of 0 or less (or none at all) gives 0, so that no NaN reaches the
// crosshair's colour or the HUD.
FLOAT HealthRatio(FLOAT fHealth, FLOAT fMaxHealth) { return fMaxHealth > 0 ? fHealth / fMaxHealth : 0.0f; }

BOOL IsLocal(CEntity *pen) { return pen != nullptr && _pNetwork->IsPlayerLocal(pen); }

}  // namespace

void CPlayerWeapons::UpdateTargetingInfo() {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr || GetWorld() == nullptr) return;
  const CWeaponsModule &wm = *Variant().wv_pwm;
  const INDEX w = WeaponViewRow(m_iCurrentWeapon);
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();

  // Seen from outside, the aim starts at the eyes.
  FLOAT3D vSource(wm.WeaponFireSourceX[w], wm.WeaponFireSourceY[w], 0);
  if (ppl->m_iViewMode == PVT_3RDPERSONVIEW) vSource = FLOAT3D(0, 0, 0);
  CPlacement3D plRay;
  CalcWeaponPosition(vSource, plRay, FALSE);
  CCastRay cr(ppl, plRay);
  cr.cr_bHitTranslucentPortals = FALSE;
  cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
  cr.cr_bPhysical = FALSE;
  // What the player looks at to use it (a message holder) is seen in the editor only.
  cr.cr_bHitEditorModels = TRUE;
  GetWorld()->CastRay(cr);

  m_vTargetHitPointLast = m_vTargetHitPoint;
  m_vTargetHitPoint = cr.cr_vHit;
  m_penTargetedEntity = cr.cr_penHit;
  m_fTargetDistance = cr.cr_fHitDistance;
  m_fTargetHealthRatio = 0;

  CEntity *pen = cr.cr_penHit;
  if (pen == nullptr) {
    m_tmSnoopStartTime = 0;
    FLOAT3D vAlong = cr.cr_vTarget - cr.cr_vOrigin;
    vAlong.Normalize();
    m_vTargetHitPoint = cr.cr_vOrigin + vAlong * MISSED_TARGET_DISTANCE;
  } else if (pen->GetFlags() & ENF_ALIVE) {
    CheckTargetPrediction(pen);
    CPlayer *pplTarget = vl::OfClass<CPlayer>(pen);
    if (pplTarget != nullptr) {
      // The start value (-99) holds until a tick aims at no live player: a player aimed at from the
      // first tick on is not snooped before that.
      if (m_tmSnoopStartTime == 0) {
        m_penSnoopedPlayer = pplTarget;
        m_tmSnoopStartTime = tmNow;
      }
      m_fTargetHealthRatio = HealthRatio(pplTarget->GetHealth(), pplTarget->m_fMaxHealth);
      // Written into the text's own buffer: aiming at a player allocates nothing from tick to tick.
      m_strTargetText.str_String.assign(pplTarget->GetPlayerName().str_String);
      if (SP_INDEX(SP_GAME_MODE) == 1) {
        char achMana[24];
        snprintf(achMana, sizeof(achMana), " (%d)", (int)pplTarget->m_iMana);
        m_strTargetText += achMana;
      }
      if (wm.hud_bShowPlayerName != 0) m_tmTargetTextUntil = tmNow + PLAYER_NAME_TIME;
    } else {
      m_tmSnoopStartTime = 0;
    }
    if (auto *penEnemy = vl::DerivedOf<CEnemyBase>(pen)) {
      m_fTargetHealthRatio = HealthRatio(penEnemy->GetHealth(), penEnemy->m_fMaxHealth);
    }
    // Firing at a player is no snooping.
    if (m_bFireHeld) m_tmSnoopStartTime = 0;
  } else {
    m_tmSnoopStartTime = 0;
    // A door is used through its switch.
    if (auto *penDoor = vl::OfClass<CMovingBrush>(pen); penDoor != nullptr && penDoor->m_penSwitch != nullptr) {
      pen = penDoor->m_penSwitch;
    }
    auto *penSwitch = vl::OfClass<CSwitch>(pen);
    if (penSwitch != nullptr && m_fTargetDistance < SWITCH_REACH && penSwitch->m_bUseable) {
      m_strTargetText = penSwitch->m_strMessage.IsEmpty() ? CTString(TRANS("Use")) : penSwitch->m_strMessage;
      m_tmTargetTextUntil = tmNow + HINT_TIME;
    }
    auto *penHolder = vl::OfClass<CMessageHolder>(pen);
    if (penHolder != nullptr && m_fTargetDistance < penHolder->m_fDistance && penHolder->m_bActive &&
        !ppl->HasMessage(penHolder->m_fnmMessage)) {
      m_strTargetText = TRANS("Analyze");
      m_tmTargetTextUntil = tmNow + HINT_TIME;
    }
  }

  if (m_tmSnoopStartTime > 0 && wm.plr_tmSnoopingDelay > 0 && tmNow - m_tmSnoopStartTime > wm.plr_tmSnoopingDelay) {
    m_tmSnoopTime = tmNow;
  }
}

void CPlayerWeapons::CheckTargetPrediction(CEntity *penTarget) {
  if (penTarget == nullptr || !(penTarget->GetFlags() & ENF_PREDICTABLE)) return;
  CEntity *penMe = m_penPlayer;
  if (penMe == nullptr) return;
  // A prediction copy acts on what it predicts.
  if (GetFlags() & ENF_PREDICTOR) penMe = penMe->GetPredicted();
  if (penTarget->GetFlags() & ENF_PREDICTOR) penTarget = penTarget->GetPredicted();
  if (penTarget->IsOfClass(vl::names::Player)) {
    if (SP_BOOL(SP_COOPERATIVE)) {
      if (cli_tmPredictAlly > 0 && IsLocal(penMe)) penTarget->SetPredictionTime(cli_tmPredictAlly);
    } else if (cli_tmPredictFoe > 0) {
      if (IsLocal(penMe)) penTarget->SetPredictionTime(cli_tmPredictFoe);
      if (IsLocal(penTarget)) penMe->SetPredictionTime(cli_tmPredictFoe);
    }
  } else if (cli_tmPredictEnemy > 0 && penTarget->IsDerivedFromClass(vl::names::EnemyBase) && IsLocal(penMe)) {
    penTarget->SetPredictionTime(cli_tmPredictEnemy);
  }
}

void CPlayerWeapons::RenderCrosshair(CProjection3D &prProjection, CDrawPort *pdp, CPlacement3D &plViewSource) {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr || pdp == nullptr) return;
  CWeaponsModule &wm = *Variant().wv_pwm;
  const FLOAT fW = (FLOAT)pdp->GetWidth(), fH = (FLOAT)pdp->GetHeight();

  // The settings keep the crosshair's number less one: -1 and below draw none.
  INDEX iCrosshair = (INDEX)ppl->GetSettings()->ps_iCrossHairType + 1;
  if (iCrosshair < 1) {
    iCrosshair = 0;
    wm.wm_iCrosshairLoaded = 0;
    wm.wm_bCrosshairFailed = FALSE;
  }
  if (iCrosshair != wm.wm_iCrosshairLoaded) {
    wm.wm_iCrosshairLoaded = iCrosshair;
    wm.wm_bCrosshairFailed = FALSE;
    try {
      wm.wm_toCrosshair.SetData_t(CTFileName(CTString::Format(CROSSHAIR_TEXTURE, (int)iCrosshair)));
    } catch (const CEngineError &err) {
      // Not tried again until the number changes; the texts below are still drawn.
      CPrintF("%s\n", err.what());
      wm.wm_bCrosshairFailed = TRUE;
    }
  }

  COLOR col = COLOR_CROSSHAIR;
  FLOAT fDistance = m_fTargetDistance;
  const FLOAT3D vTarget = m_vTargetHitPoint;
  FLOAT fX = fW / 2.0f, fY = fH / 2.0f;
  if (m_penTargetedEntity != nullptr) {
    prProjection.ViewerPlacementL() = plViewSource;
    prProjection.ObjectPlacementL() = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
    prProjection.Prepare();
    FLOAT3D vOnScreen;
    prProjection.ProjectCoordinate(vTarget, vOnScreen);
    fX = vOnScreen(1);
    fY = vOnScreen(2);
    if (wm.hud_bCrosshairColoring != 0 && m_fTargetHealthRatio > 0) {
      if (m_fTargetHealthRatio < HEALTH_LOW) col = COLOR_HEALTH_LOW;
      else if (m_fTargetHealthRatio < HEALTH_MEDIUM) col = COLOR_HEALTH_MEDIUM;
      else col = COLOR_HEALTH_HIGH;
    }
  } else {
    fDistance = CROSSHAIR_FAR;
  }
  if (wm.hud_bCrosshairFixed != 0 || ppl->m_iViewMode == PVT_3RDPERSONVIEW) {
    fX = fW / 2.0f;
    fY = fH / 2.0f;
  }

  // An aim point no view reaches (a save may give one of 3e38) lands off the screen, not past what a
  // pixel coordinate holds; one that is no number stays at the centre.
  fX = std::isnan(fX) ? fW / 2.0f : std::clamp(fX, -fW, 2.0f * fW);
  fY = std::isnan(fY) ? fH / 2.0f : std::clamp(fY, -fH, 2.0f * fH);

  wm.hud_fCrosshairScale = std::clamp(wm.hud_fCrosshairScale, 0.1f, 2.0f);
  wm.hud_fCrosshairRatio = std::clamp(wm.hud_fCrosshairRatio, 0.1f, 1.0f);
  wm.hud_fCrosshairOpacity = std::clamp(wm.hud_fCrosshairOpacity, 0.1f, 1.0f);
  const ULONG ulAlpha = (ULONG)(wm.hud_fCrosshairOpacity * 255.0f + 0.5f);

  if (iCrosshair > 0 && !wm.wm_bCrosshairFailed) {
    const FLOAT t = (std::clamp(fDistance, CROSSHAIR_NEAR, CROSSHAIR_FAR) - CROSSHAIR_NEAR) / (CROSSHAIR_FAR - CROSSHAIR_NEAR);
    const FLOAT fNear = fW / SCREEN_REFERENCE_WIDTH;
    const FLOAT fFar = fNear * wm.hud_fCrosshairRatio;
    const FLOAT fSize = t == 0 ? fNear : t == 1 ? fFar : fNear + t * (fFar - fNear);
    const FLOAT fHalf = CROSSHAIR_HALF_SIDE * fSize * wm.hud_fCrosshairScale;
    const FLOAT fI = (FLOAT)(PIX)fX, fJ = fH - (FLOAT)(PIX)fY;
    pdp->InitTexture(&wm.wm_toCrosshair);
    pdp->AddTexture(fI - fHalf, fJ - fHalf, fI + fHalf, fJ + fHalf, (col & 0xFFFFFF00) | ulAlpha);
    pdp->FlushRenderingQueue();
  }

  // The text fades out over its last half second.
  const FLOAT tmLeft = m_tmTargetTextUntil - (FLOAT)_pTimer->CurrentTick();
  if (tmLeft > 0) {
    pdp->SetFont(_pfdDisplayFont);
    pdp->SetTextScaling(fW / SCREEN_REFERENCE_WIDTH);
    pdp->SetTextAspect(1.0f);
    const FLOAT fFade = std::clamp(tmLeft * 2.0f, 0.0f, 1.0f);
    pdp->PutTextC(m_strTargetText, (PIX)(fW * 0.5f), (PIX)(fH * 0.75f), COLOR_TARGET_TEXT | (ULONG)(ulAlpha * fFade));
  }
  if (wm.hud_bShowCoords != 0) {
    BOOL bNear = TRUE;
    for (INDEX i = 1; i <= 3; i++) bNear &= vTarget(i) > -COORDINATES_LIMIT && vTarget(i) < COORDINATES_LIMIT;
    if (bNear) {
      pdp->SetFont(_pfdDisplayFont);
      pdp->SetTextScaling(fW / SCREEN_REFERENCE_WIDTH);
      pdp->SetTextAspect(1.0f);
      pdp->PutTextC(CTString::Format("%.0f,%.0f,%.0f", (double)vTarget(1), (double)vTarget(2), (double)vTarget(3)),
                    (PIX)(fW * 0.5f), (PIX)(fH * 0.1f), COLOR_COORDINATES);
    }
  }
}

// Both fields of view are set, so that the step is drawn without interpolation.
BOOL CPlayerWeapons::SniperZoomDiscrete(INDEX iDirection, BOOL &bZoomChanged) {
  bZoomChanged = FALSE;
  if (iDirection > 0) {
    for (INDEX i = 0; i < CT_SNIPER_ZOOM; i++) {
      if (_afSniperZoom[i] < m_fSniperFOV) {
        m_fSniperFOV = m_fSniperFOVLast = _afSniperZoom[i];
        bZoomChanged = TRUE;
        break;
      }
    }
  } else {
    for (INDEX i = CT_SNIPER_ZOOM - 1; i >= 0; i--) {
      if (_afSniperZoom[i] > m_fSniperFOV) {
        m_fSniperFOV = m_fSniperFOVLast = _afSniperZoom[i];
        bZoomChanged = TRUE;
        break;
      }
    }
  }
  m_bSniperZoomed = m_fSniperFOV < SNIPER_UNZOOMED_FOV;
  return m_bSniperZoomed;
}
