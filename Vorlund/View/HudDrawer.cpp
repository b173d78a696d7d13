#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/Truncate.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/HudDrawer.h>
#include <Vorlund/View/HudInventory.h>
#include <Vorlund/View/HudPlayerList.h>
#include <Vorlund/View/HudPrimitives.h>
#include <Vorlund/View/HudResources.h>
#include <Vorlund/View/HudSniperScope.h>
#include <Vorlund/View/HudStateStack.h>
#include <Vorlund/View/HudTopStrip.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

using vl::TruncToIndex;

namespace {

constexpr COLOR HUD_COL_SNOOPED = 0xEE9C0000;
constexpr COLOR HUD_COL_SNOOPED_DARK = 0x9B4B0000;
constexpr FLOAT HUD_SNOOPED_DARK_SCALE = 0.933f;
// The inventory is drawn a size smaller than the blocks, the top strip half their size; neither below
// the smallest size the HUD takes.
constexpr FLOAT HUD_INVENTORY_SCALE = 0.8f;
constexpr FLOAT HUD_TOP_STRIP_SCALE = 0.5f;
constexpr FLOAT HUD_SMALLEST_SCALE = 0.5f;
constexpr FLOAT ARMOR_SMALL_TOP = 50.5f;
constexpr FLOAT ARMOR_MEDIUM_TOP = 100.5f;

// The texts of the blocks, kept so that a warm pass writes into the same buffers.
CTString _strHealth, _strArmor, _strAmmo;

// A value's text, formatted on the stack: a pass allocates nothing once warm.
void SetValueText(CTString &str, INDEX i) {
  char ach[16];
  snprintf(ach, sizeof(ach), "%d", i);
  str = ach;
}

// The entity that keeps the shown values between frames: a prediction copy's original, so that the
// history survives prediction.
CPlayer *HistoryEntity(CPlayer *penPlayer) {
  if (!(penPlayer->GetFlags() & ENF_PREDICTOR)) return penPlayer;
  return static_cast<CPlayer *>(penPlayer->GetPredicted());
}

BOOL SinglePlay() { return SP_BOOL(SP_SINGLE_PLAYER); }
BOOL Cooperative() { return SP_BOOL(SP_COOPERATIVE) && !SinglePlay(); }

void SetUpLayout() {
  HudLayout &hl = _hpHud.hp_hl;
  const FLOAT fScale = _hpHud.hp_fCustomScale;
  hl.hl_fTop = 6;
  hl.hl_fLeft = 6;
  hl.hl_fRight = 634;
  hl.hl_fBottom = (FLOAT)TruncToIndex(480.0f * _hpHud.hp_pdp->dp_fWideAdjustment - 6.0f);
  hl.hl_fUnit = 32 * fScale;
  hl.hl_fAdvanceUnit = 36 * fScale;
  hl.hl_fRowUnit = 40 * fScale;
  hl.hl_fHalfUnit = hl.hl_fUnit / 2;
  hl.hl_fCharUnit = (FLOAT)(_fdNumbersFont.GetWidth() + _fdNumbersFont.GetCharSpacing() + 1) * fScale;
}

// From a block's frame to its value box, and from the value box to the next frame.
FLOAT BlockStep() {
  const HudLayout &hl = _hpHud.hp_hl;
  return hl.hl_fAdvanceUnit + 1.5f * hl.hl_fCharUnit - hl.hl_fHalfUnit;
}

void DrawHealth(CPlayer *penHistory) {
  const HudLayout &hl = _hpHud.hp_hl;
  const FLOAT fValue = std::max(_hpHud.hp_penPlayer->GetHealth(), 0.0f);
  const FLOAT fRatio = fValue / 100.0f;
  SetValueText(_strHealth, TruncToIndex(std::ceil(fValue)));
  SetValueColors();
  const FLOAT fRow = hl.hl_fBottom - hl.hl_fHalfUnit;
  FLOAT fCol = hl.hl_fLeft + hl.hl_fHalfUnit;
  FLOAT fDX, fDY;
  const COLOR colFlash = ShakeOnChange(HSS_HEALTH, TruncToIndex(fValue), penHistory->m_iLastHealth,
                                       penHistory->m_tmHealthChanged, fDX, fDY);
  DrawHudFrame(fCol + fDX, fRow + fDY, hl.hl_fUnit, hl.hl_fUnit, _hpHud.hp_colFrame);
  fCol += BlockStep();
  DrawHudFrame(fCol, fRow, 3 * hl.hl_fCharUnit, hl.hl_fUnit, _hpHud.hp_colFrame);
  DrawHudValueText(fCol, fRow, _strHealth, colFlash, fRatio);
  fCol -= BlockStep();
  DrawHudImage(fCol + fDX, fRow + fDY, _toHealth, HUD_COL_WHITE, fRatio, TRUE);
}

void DrawArmor(CPlayer *penHistory) {
  const FLOAT fValue = _hpHud.hp_penPlayer->m_fArmor;
  if (!(fValue > 0)) return;
  const HudLayout &hl = _hpHud.hp_hl;
  const FLOAT fRatio = fValue / 100.0f;
  SetValueText(_strArmor, TruncToIndex(std::ceil(fValue)));
  SetValueColors({.hvc_colLow = HUD_COL_GREY});
  const FLOAT fRow = hl.hl_fBottom - (hl.hl_fRowUnit + hl.hl_fHalfUnit);
  FLOAT fCol = hl.hl_fLeft + hl.hl_fHalfUnit;
  FLOAT fDX, fDY;
  ShakeOnChange(HSS_ARMOR, TruncToIndex(fValue), penHistory->m_iLastArmor, penHistory->m_tmArmorChanged, fDX, fDY);
  DrawHudFrame(fCol + fDX, fRow + fDY, hl.hl_fUnit, hl.hl_fUnit, _hpHud.hp_colFrame);
  fCol += BlockStep();
  DrawHudFrame(fCol, fRow, 3 * hl.hl_fCharUnit, hl.hl_fUnit, _hpHud.hp_colFrame);
  DrawHudValueText(fCol, fRow, _strArmor, 0, fRatio);
  fCol -= BlockStep();
  CTextureObject &to = fValue <= ARMOR_SMALL_TOP ? _toArmorSmall : fValue <= ARMOR_MEDIUM_TOP ? _toArmorMedium : _toArmorStrong;
  DrawHudImage(fCol + fDX, fRow + fDY, to, HUD_COL_WHITE, fRatio, FALSE);
}

void DrawCurrentWeapon(CPlayer *penHistory) {
  CPlayerWeapons *penWeapons = _hpHud.hp_penWeapons;
  const HudWeaponSlot *phws = HudWeaponSlotOf(penWeapons->m_iCurrentWeapon);
  if (phws == nullptr) return;
  const HudLayout &hl = _hpHud.hp_hl;
  const FLOAT fRow = hl.hl_fBottom - hl.hl_fHalfUnit;
  if (phws->hws_iAmmo != HUD_NO_AMMO && !SP_BOOL(SP_INFINITE_AMMO)) {
    const INDEX iMax = penWeapons->GetMaxAmmo();
    const INDEX iValue = penWeapons->GetAmmo();
    // A maximum of none (a weapon changed under the HUD, a broken save) shows an empty gauge.
    const FLOAT fRatio = iMax > 0 ? (FLOAT)iValue / (FLOAT)iMax : 0.0f;
    SetValueText(_strAmmo, iValue);
    SetValueColors({.hvc_fMediumThreshold = 0.30f, .hvc_fLowThreshold = 0.15f});
    // A HUD scaled up has no room for the ammunition's image; the weapon's blinks instead.
    const BOOL bAmmoImage = _hpHud.hp_fCustomScale <= 1.0f;
    FLOAT fCol = 175 + hl.hl_fHalfUnit;
    FLOAT fDX, fDY;
    ShakeOnChange(HSS_AMMO, iValue, penHistory->m_iLastAmmo, penHistory->m_tmAmmoChanged, fDX, fDY);
    DrawHudFrame(fCol + fDX, fRow + fDY, hl.hl_fUnit, hl.hl_fUnit, _hpHud.hp_colFrame);
    fCol += BlockStep();
    DrawHudFrame(fCol, fRow, 3 * hl.hl_fCharUnit, hl.hl_fUnit, _hpHud.hp_colFrame);
    if (bAmmoImage) {
      fCol += BlockStep();
      DrawHudFrame(fCol, fRow, hl.hl_fUnit, hl.hl_fUnit, _hpHud.hp_colFrame);
      DrawHudImage(fCol, fRow, *_ahasAmmo[phws->hws_iAmmo].has_ptoImage, HUD_COL_WHITE, fRatio, TRUE);
      fCol -= BlockStep();
    }
    DrawHudValueText(fCol, fRow, _strAmmo, 0, fRatio);
    fCol -= BlockStep();
    DrawHudImage(fCol + fDX, fRow + fDY, *phws->hws_ptoImage, HUD_COL_WHITE, fRatio, !bAmmoImage);
  } else if (phws->hws_ptoImage != nullptr) {
    const FLOAT fCol = 205 + hl.hl_fHalfUnit;
    DrawHudFrame(fCol, fRow, hl.hl_fUnit, hl.hl_fUnit, _hpHud.hp_colFrame);
    DrawHudImage(fCol, fRow, *phws->hws_ptoImage, HUD_COL_WHITE, 1.0f, FALSE);
  }
}

// Each drawn only while on, stacked upwards from the bottom-right corner in this order.
struct CheatTag {
  CTString ct_strText;
  BOOL (*ct_pIsOn)();
};
const CheatTag _actCheatTags[] = {
    {"turbo", [] { return (BOOL)(cht_fTranslationMultiplier > 1.0f); }},
    {"invisible", [] { return (BOOL)(cht_bInvisible != 0); }},
    {"ghost", [] { return (BOOL)(cht_bGhost != 0); }},
    {"fly", [] { return (BOOL)(cht_bFly != 0); }},
    {"god", [] { return (BOOL)(cht_bGod != 0); }},
};

void DrawCheatTags() {
  // Only the session's own cheat setting shows them; a quick test that allows cheats does not.
  if (SP_INDEX(SP_PLAYER_LIMIT) != 1) return;
  CDrawPort *pdp = _hpHud.hp_pdp;
  const ULONG ulAlpha = (ULONG)TruncToIndex(std::sin(_hpHud.hp_tmNow * 16) * 96 + 128);
  const COLOR col = _hpHud.hp_colHudText | (ulAlpha & 0xFF);
  pdp->SetFont(_pfdConsoleFont);
  pdp->SetTextScaling(1.0f);
  const PIX pixLine = _pfdConsoleFont->GetHeight();
  INDEX n = 0;
  for (const CheatTag &ct : _actCheatTags) {
    if (!ct.ct_pIsOn()) continue;
    n++;
    pdp->PutTextR(ct.ct_strText, pdp->GetWidth() - 1, pdp->GetHeight() - pixLine * n, col);
  }
}

}  // namespace

void DrawPlayerHud(CPlayer *penPlayer, CDrawPort *pdp, BOOL bSnooping, CPlayer *penOwner) {
  if (penPlayer == nullptr || (penPlayer->GetFlags() & ENF_DELETED)) return;
  if (bSnooping && penOwner == nullptr) return;
  CPlayer *penHistory = HistoryEntity(penPlayer);
  if (penHistory == nullptr) return;

  hud_fOpacity = std::clamp(hud_fOpacity, 0.1f, 1.0f);
  hud_fScaling = std::clamp(hud_fScaling, HUD_SMALLEST_SCALE, 1.2f);

  HudPass &hp = _hpHud;
  hp.hp_penPlayer = penPlayer;
  hp.hp_penWeapons = static_cast<CPlayerWeapons *>(penPlayer->m_penPlayerWeapons.ep_pen);
  hp.hp_pdp = pdp;
  hp.hp_fWidth = (FLOAT)pdp->GetWidth();
  hp.hp_fHeight = (FLOAT)pdp->GetHeight();
  hp.hp_fCustomScale = hud_fScaling;
  hp.hp_fResolutionScale = hp.hp_fWidth / 640.0f;
  hp.hp_colHud = HUD_COL_HUD;
  hp.hp_colHudText = HUD_COL_TEXT;
  // Rounded in double: in float the default 0.9 rounds up to 230 instead of 229.
  hp.hp_ulAlpha = (ULONG)TruncToIndex((DOUBLE)hud_fOpacity * 255.0 + 0.5);
  hp.hp_tmNow = _pTimer->CurrentTick();

  // A snooped HUD pulses five times a second, shrinking in its darker phase.
  const BOOL bDarkPhase = bSnooping && (TruncToIndex(hp.hp_tmNow * 5) & 1);
  hp.hp_colFrame = !bSnooping ? hp.hp_colHud : bDarkPhase ? HUD_COL_SNOOPED_DARK : HUD_COL_SNOOPED;
  {
    // The blocks alone shrink: the inventory and the top strip take the HUD's own size.
    const HudScaleScope hssPulse(bDarkPhase ? HUD_SNOOPED_DARK_SCALE : 1.0f);

    // Beneath everything else.
    if (penOwner != nullptr) {
      auto *penOwnerWeapons = static_cast<CPlayerWeapons *>(penOwner->m_penPlayerWeapons.ep_pen);
      if (penOwnerWeapons != nullptr && penOwnerWeapons->m_iCurrentWeapon == WEAPON_SNIPER &&
          penOwnerWeapons->m_bSniperZoomed) {
        DrawSniperScope();
      }
    }

    pdp->SetFont(&_fdNumbersFont);
    // The units keep the pulse's size for the rest of the pass.
    SetUpLayout();

    // A player without its weapons entity (one being made or taken down) shows no weapon values.
    DrawHealth(penHistory);
    DrawArmor(penHistory);
    if (hp.hp_penWeapons != nullptr) DrawCurrentWeapon(penHistory);
  }

  if (hp.hp_penWeapons != nullptr) {
    SetValueColors();
    {
      const HudScaleScope hssInventory(HUD_INVENTORY_SCALE, HUD_SMALLEST_SCALE);
      RefreshInventoryTables();
      DrawValkorBomb();
      DrawAmmoList();
      DrawPowerUpList();
    }

    hud_tmWeaponsOnScreen = std::clamp(hud_tmWeaponsOnScreen, 0.0f, 10.0f);
    if (hp.hp_tmNow - hp.hp_penWeapons->m_tmWeaponChangeTime < hud_tmWeaponsOnScreen) DrawWeaponList();
  }

  // The top strip and all after it are drawn smaller: half the HUD's size, but never below the smallest.
  const HudUnitsScope husTopStrip(std::max(hud_fScaling * HUD_TOP_STRIP_SCALE, HUD_SMALLEST_SCALE) / hud_fScaling);
  DrawOxygenGauge();
  DrawBossGauge();

  if (!SinglePlay()) {
    DrawPlayerList();
    DrawMatchInfo();
  }
  if (hud_bShowLatency) DrawLatency();

  _pfdDisplayFont->SetVariableWidth();
  pdp->SetFont(&_fdNumbersFont);
  pdp->SetTextCharSpacing(1);
  DrawScoreBoxes();
  if (SinglePlay() || Cooperative()) {
    DrawHighScore();
    DrawMessageInbox();
  }

  DrawStateStack();
  DrawCheatTags();
  hp.hp_tmLast = hp.hp_tmNow;
}
