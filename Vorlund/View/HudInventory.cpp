/*
 * Copies ammunition amounts and weapon ownership from the pass's weapons entity into two tables,
 * then draws rows of framed images from them. RefreshInventoryTables has to run before the
 * ammunition and weapon lists, which take amounts and ownership from the tables and not from the
 * entity. The bomb and the ammunition share one row through _fColumn: DrawValkorBomb resets it and
 * DrawAmmoList carries on from there, so the bomb call comes first even when there is no bomb to
 * show. The power-up list reads the player's timers and keeps a column of its own, so it depends
 * on neither table.
 */
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/Truncate.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/HudInventory.h>
#include <Vorlund/View/HudPrimitives.h>
#include <Vorlund/View/HudPass.h>
#include <Vorlund/View/HudResources.h>
#include <algorithm>
#include <iterator>

namespace {
// The values are positions in _ahasAmmo, so the two must change together. The order on screen is
// separate and comes from _ahaAmmoOrder.
enum HudAmmo : INDEX {
  HA_SHELLS = 0,
  HA_BULLETS = 1,
  HA_ROCKETS = 2,
  HA_GRENADES = 3,
  HA_FUEL = 4,
  HA_ELECTRICITY = 5,
  HA_CANNON_BALLS = 6,
  HA_SNIPER_BULLETS = 7,
};
}  // namespace

// The member pointers say where in the weapons entity each amount and maximum lives, which lets
// RefreshInventoryTables read all kinds in one loop. The entries have to stand in the order of
// HudAmmo.
HudAmmoSlot _ahasAmmo[CT_HUD_AMMO_SLOTS] = {
    {.has_ptoImage = &_toAmmoShells, .has_piAmount = &CPlayerWeapons::m_iShells, .has_piMaximum = &CPlayerWeapons::m_iMaxShells},
    {.has_ptoImage = &_toAmmoBullets, .has_piAmount = &CPlayerWeapons::m_iBullets, .has_piMaximum = &CPlayerWeapons::m_iMaxBullets},
    {.has_ptoImage = &_toAmmoRockets, .has_piAmount = &CPlayerWeapons::m_iRockets, .has_piMaximum = &CPlayerWeapons::m_iMaxRockets},
    {.has_ptoImage = &_toAmmoGrenades, .has_piAmount = &CPlayerWeapons::m_iGrenades, .has_piMaximum = &CPlayerWeapons::m_iMaxGrenades},
    {.has_ptoImage = &_toAmmoFuel, .has_piAmount = &CPlayerWeapons::m_iNapalm, .has_piMaximum = &CPlayerWeapons::m_iMaxNapalm},
    {.has_ptoImage = &_toAmmoElectricity, .has_piAmount = &CPlayerWeapons::m_iElectricity, .has_piMaximum = &CPlayerWeapons::m_iMaxElectricity},
    {.has_ptoImage = &_toAmmoCannonBall, .has_piAmount = &CPlayerWeapons::m_iIronBalls, .has_piMaximum = &CPlayerWeapons::m_iMaxIronBalls},
    {.has_ptoImage = &_toAmmoSniperBullets, .has_piAmount = &CPlayerWeapons::m_iSniperBullets, .has_piMaximum = &CPlayerWeapons::m_iMaxSniperBullets},
};

// The two colts share an image; the knife and the chainsaw use no ammunition.
HudWeaponSlot _ahwsWeapons[CT_HUD_WEAPON_SLOTS] = {
    {.hws_iWeapon = WEAPON_NONE},
    {.hws_iWeapon = WEAPON_KNIFE, .hws_ptoImage = &_toWeaponKnife},
    {.hws_iWeapon = WEAPON_COLT, .hws_ptoImage = &_toWeaponColt},
    {.hws_iWeapon = WEAPON_DOUBLECOLT, .hws_ptoImage = &_toWeaponColt},
    {.hws_iWeapon = WEAPON_SINGLESHOTGUN, .hws_ptoImage = &_toWeaponSingleShotgun, .hws_iAmmo = HA_SHELLS},
    {.hws_iWeapon = WEAPON_DOUBLESHOTGUN, .hws_ptoImage = &_toWeaponDoubleShotgun, .hws_iAmmo = HA_SHELLS},
    {.hws_iWeapon = WEAPON_TOMMYGUN, .hws_ptoImage = &_toWeaponTommygun, .hws_iAmmo = HA_BULLETS},
    {.hws_iWeapon = WEAPON_MINIGUN, .hws_ptoImage = &_toWeaponMinigun, .hws_iAmmo = HA_BULLETS},
    {.hws_iWeapon = WEAPON_ROCKETLAUNCHER, .hws_ptoImage = &_toWeaponRocketLauncher, .hws_iAmmo = HA_ROCKETS},
    {.hws_iWeapon = WEAPON_GRENADELAUNCHER, .hws_ptoImage = &_toWeaponGrenadeLauncher, .hws_iAmmo = HA_GRENADES},
    {.hws_iWeapon = WEAPON_CHAINSAW, .hws_ptoImage = &_toWeaponChainsaw},
    {.hws_iWeapon = WEAPON_FLAMER, .hws_ptoImage = &_toWeaponFlamer, .hws_iAmmo = HA_FUEL},
    {.hws_iWeapon = WEAPON_LASER, .hws_ptoImage = &_toWeaponLaser, .hws_iAmmo = HA_ELECTRICITY},
    {.hws_iWeapon = WEAPON_SNIPER, .hws_ptoImage = &_toWeaponSniper, .hws_iAmmo = HA_SNIPER_BULLETS},
    {.hws_iWeapon = WEAPON_IRONCANNON, .hws_ptoImage = &_toWeaponCannon, .hws_iAmmo = HA_CANNON_BALLS},
};
// Slots are looked up by weapon number, so each entry must also stand at the index equal to its
// hws_iWeapon; the assertion compares only the count.
static_assert(WEAPON_LAST == CT_HUD_WEAPON_SLOTS, "one weapon slot per weapon number");

// Number 0 is inside the table and gives the slot of no weapon, whose image is null, so a non-null
// result does not promise an image.
const HudWeaponSlot *HudWeaponSlotOf(INDEX iWeapon) {
  return iWeapon >= 0 && iWeapon < CT_HUD_WEAPON_SLOTS ? &_ahwsWeapons[iWeapon] : nullptr;
}

// The pass's weapons entity must be set, as it is read without a test. Amounts are copied as they
// are; the last amount and the change time are left alone for the shake.
void RefreshInventoryTables() {
  CPlayerWeapons *penWeapons = _hpHud.hp_penWeapons;
  for (HudAmmoSlot &has : _ahasAmmo) {
    has.has_iAmount = penWeapons->*has.has_piAmount;
    has.has_iMaximum = penWeapons->*has.has_piMaximum;
    // Cleared for every kind before the weapon loop, which only adds bits; otherwise a weapon
    // since lost would keep its ammunition listed.
    has.has_iOwned = 0;
  }
  for (INDEX i = 1; i < CT_HUD_WEAPON_SLOTS; i++) {
    HudWeaponSlot &hws = _ahwsWeapons[i];
    if (hws.hws_iWeapon == WEAPON_NONE) continue;
    // Weapon n has bit n - 1 in the mask, so weapon 3 is tested with 1 << 2 = 4. The result is the
    // bit itself and not 1, so callers compare it with zero.
    hws.hws_iOwned = penWeapons->m_iAvailableWeapons & (1 << (hws.hws_iWeapon - 1));
    // Several weapons can feed one slot: the shells count as owned with either shotgun.
    if (hws.hws_iAmmo != HUD_NO_AMMO) _ahasAmmo[hws.hws_iAmmo].has_iOwned |= hws.hws_iOwned;
  }
}

namespace {

// The ammunition list from left to right; it is placed from the right edge, last first.
constexpr HudAmmo _ahaAmmoOrder[] = {HA_SHELLS, HA_BULLETS, HA_ROCKETS, HA_GRENADES,
                                     HA_FUEL, HA_SNIPER_BULLETS, HA_ELECTRICITY, HA_CANNON_BALLS};
// Only the counts are compared, so a slot entered twice in place of another has to be noticed by
// hand.
static_assert(std::size(_ahaAmmoOrder) == CT_HUD_AMMO_SLOTS, "every ammunition in the list once");

// The weapon list from left to right. The double colt shares the colt's entry, which lights up while
// either is wanted.
constexpr WeaponType _awtWeaponOrder[] = {
    WEAPON_KNIFE, WEAPON_CHAINSAW, WEAPON_COLT, WEAPON_SINGLESHOTGUN, WEAPON_DOUBLESHOTGUN, WEAPON_TOMMYGUN,
    WEAPON_MINIGUN, WEAPON_ROCKETLAUNCHER, WEAPON_GRENADELAUNCHER, WEAPON_FLAMER, WEAPON_SNIPER, WEAPON_LASER,
    WEAPON_IRONCANNON,
};
// Fifteen slots less the two left out make the thirteen entries above.
static_assert(std::size(_awtWeaponOrder) == CT_HUD_WEAPON_SLOTS - 2, "every weapon but none and the double colt");

constexpr COLOR HUD_COL_EMPTY_AMMO = 0x5F5F5F00;
constexpr COLOR HUD_COL_WEAPON = 0xCCDDFF00;
constexpr COLOR HUD_COL_WANTED_WEAPON = 0xFFCC0000;
constexpr COLOR HUD_COL_WEAPON_OUT_OF_AMMO = 0x22334400;
// The number of bombs that fills the gauge, and the cap on the count while one is being fired.
constexpr INDEX CT_BOMBS_SHOWN = 3;
constexpr TIME TM_BOMB_FADE = 1.5;
// The bottom-right column is 0.8 of the units laid out before the inventory's own reduction.
constexpr FLOAT HUD_COLUMN_REDUCTION = 0.8f;

// The bottom-right column: where the next entry goes, from the Valkor bomb leftwards through the
// ammunition list.
FLOAT _fColumn = 634;

// The units of the bottom-right column.
struct ColumnUnits {
  FLOAT cu_fUnit, cu_fAdvance, cu_fHalf, cu_fGaugeOffset;
};
// Read anew from the layout at each call, so a change of the layout's units carries through. With
// the default layout the frame is 25.6, the step 28.8, the half 12.8 and the gauge offset 8.96.
ColumnUnits ReducedUnits() {
  const HudLayout &hl = _hpHud.hp_hl;
  const FLOAT fHalf = hl.hl_fHalfUnit * HUD_COLUMN_REDUCTION;
  return {.cu_fUnit = hl.hl_fUnit * HUD_COLUMN_REDUCTION,
          .cu_fAdvance = hl.hl_fAdvanceUnit * HUD_COLUMN_REDUCTION,
          .cu_fHalf = fHalf,
          .cu_fGaugeOffset = fHalf * 0.7f};
}

// A frame, its image and the gauge to its right, filled from the bottom.
void DrawColumnEntry(const ColumnUnits &cu, FLOAT fCol, FLOAT fRow, COLOR colFrame, CTextureObject &to, COLOR colImage,
                     FLOAT fRatio, BOOL bBlink, COLOR colGauge) {
  DrawHudFrame(fCol, fRow, cu.cu_fUnit, cu.cu_fUnit, colFrame);
  DrawHudImage(fCol, fRow, to, colImage, fRatio, bBlink);
  // The gauge takes whole units: a frame of 25.6 gives a width of 5 (from 5.12) and a height of 23
  // (from 23.6).
  DrawHudGauge(fCol + cu.cu_fGaugeOffset, fRow, vl::TruncToIndex(cu.cu_fUnit / 5), vl::TruncToIndex(cu.cu_fUnit - 2),
               HGA_BOTTOM, colGauge, fRatio);
}

// A maximum of none (a broken save, a weapons entity being set up) shows an empty gauge.
FLOAT FillRatio(FLOAT fValue, FLOAT fMaximum) { return fMaximum > 0 ? fValue / fMaximum : 0.0f; }

// The ammunition slot of the current weapon, none for a weapon without ammunition.
INDEX CurrentAmmoSlot() {
  const HudWeaponSlot *phws = HudWeaponSlotOf(_hpHud.hp_penWeapons->m_iCurrentWeapon);
  return phws != nullptr ? phws->hws_iAmmo : HUD_NO_AMMO;
}

// DrawWeaponList uses this one test both to count and to draw, which keeps the row's starting
// point in step with what appears in it.
BOOL IsListedWeapon(const HudWeaponSlot &hws) {
  return hws.hws_iWeapon != WEAPON_NONE && hws.hws_iWeapon != WEAPON_DOUBLECOLT && hws.hws_iOwned != 0;
}

}  // namespace

void DrawValkorBomb() {
  const ColumnUnits cu = ReducedUnits();
  const FLOAT fRow = _hpHud.hp_hl.hl_fBottom - cu.cu_fHalf;
  // Set before the early return below, so that without a bomb the ammunition starts at the right
  // edge and not where the previous pass ended. With the default layout this is 621.2, and 592.4
  // after a bomb.
  _fColumn = 634 - cu.cu_fHalf;
  const CPlayer *penPlayer = _hpHud.hp_penPlayer;
  const TIME tmLerped = _pTimer->GetLerpedCurrentTick();
  // The bomb just fired still shows while its entry fades to red.
  const BOOL bFiring = tmLerped < penPlayer->m_tmLastBombFired + TM_BOMB_FADE;
  INDEX ctBombs = penPlayer->m_iBombsLeft;
  // The count has already dropped when the fade runs, so one is added back: firing the last bomb
  // leaves 0, shows 1 and fills a third of the gauge.
  if (bFiring) ctBombs = std::min(ctBombs + 1, CT_BOMBS_SHOWN);
  if (ctBombs <= 0) return;
  const FLOAT fRatio = (FLOAT)ctBombs / (FLOAT)CT_BOMBS_SHOWN;
  COLOR colFrame = _hpHud.hp_colHud;
  COLOR colImage = HUD_COL_WHITE;
  COLOR colGauge = ctBombs == 1 ? HUD_COL_RED : _hpHud.hp_colHudText;
  if (bFiring) {
    // Runs from 0 at the shot to just under 1 at the end of the fade; 0.75 seconds after the shot
    // it is 0.5. Frame, image and gauge share it and so redden together.
    const FLOAT f = (FLOAT)((tmLerped - penPlayer->m_tmLastBombFired) / TM_BOMB_FADE);
    colFrame = LerpColor(colFrame, HUD_COL_RED, f);
    colImage = LerpColor(colImage, HUD_COL_RED, f);
    colGauge = LerpColor(colGauge, HUD_COL_RED, f);
  }
  DrawColumnEntry(cu, _fColumn, fRow, colFrame, _toValkorBomb, colImage, fRatio, FALSE, colGauge);
  _fColumn -= cu.cu_fAdvance;
}

void DrawAmmoList() {
  if (SP_BOOL(SP_INFINITE_AMMO)) return;
  const ColumnUnits cu = ReducedUnits();
  const FLOAT fRow = _hpHud.hp_hl.hl_fBottom - cu.cu_fHalf;
  const INDEX iCurrentAmmo = CurrentAmmoSlot();
  // Counts down with an unsigned index: the test comes before the decrement, so the loop ends
  // after entry 0 without wrapping. The cannon balls come first and land furthest right.
  for (size_t i = std::size(_ahaAmmoOrder); i-- > 0;) {
    const INDEX iSlot = _ahaAmmoOrder[i];
    HudAmmoSlot &has = _ahasAmmo[iSlot];
    // Ammunition of a weapon not owned shows only while there is some.
    if (has.has_iAmount == 0 && has.has_iOwned == 0) continue;
    // An empty kind is greyed, except the one the current weapon uses, which keeps its white
    // image.
    const COLOR colImage = has.has_iAmount == 0 && iSlot != iCurrentAmmo ? HUD_COL_EMPTY_AMMO : HUD_COL_WHITE;
    const FLOAT fRatio = FillRatio((FLOAT)has.has_iAmount, (FLOAT)has.has_iMaximum);
    FLOAT fDX, fDY;
    // The call compares against the amount and time kept in the slot and supplies the offsets, so
    // it belongs only to entries really drawn; skipped kinds do not reach it.
    const COLOR colGauge = ShakeOnChange(HSS_AMMO, has.has_iAmount, has.has_iLastAmount, has.has_tmChanged, fDX, fDY);
    // Only the vertical jitter: the entries stay in their places in the row.
    DrawColumnEntry(cu, _fColumn, fRow + fDY, _hpHud.hp_colFrame, *has.has_ptoImage, colImage, fRatio, FALSE, colGauge);
    // Moves only after a drawn entry, so skipped kinds leave no gap.
    _fColumn -= cu.cu_fAdvance;
  }
}

void DrawPowerUpList() {
  // The player's power-up timers, in the order of the power-up images.
  static constexpr struct {
    FLOAT CPlayer::*ptmUntil;
    FLOAT CPlayer::*ptmFor;
  } aPowerUps[] = {
      {&CPlayer::m_tmInvisibility, &CPlayer::m_tmInvisibilityMax},
      {&CPlayer::m_tmInvulnerability, &CPlayer::m_tmInvulnerabilityMax},
      {&CPlayer::m_tmValkorDamage, &CPlayer::m_tmValkorDamageMax},
      {&CPlayer::m_tmValkorSpeed, &CPlayer::m_tmValkorSpeedMax},
  };
  static_assert(std::size(aPowerUps) == std::size(_atoPowerUps), "one image per power-up");
  constexpr FLOAT fLowThreshold = 0.33f;
  // Replaces the value colours' thresholds for the gauges below; the fields not named take their
  // defaults.
  SetValueColors({.hvc_fMediumThreshold = 0.66f, .hvc_fLowThreshold = fLowThreshold});
  const ColumnUnits cu = ReducedUnits();
  // With the default layout 474 - 25.6 - 28.8 = 419.6, above the 461.2 of the bomb and ammunition
  // row.
  const FLOAT fRow = _hpHud.hp_hl.hl_fBottom - cu.cu_fUnit - cu.cu_fAdvance;
  FLOAT fCol = 634 - cu.cu_fHalf;
  CPlayer *penPlayer = _hpHud.hp_penPlayer;
  const TIME tmNow = _hpHud.hp_tmNow;
  // A beep on each pass that enters an odd quarter second: every half second with a pass per frame.
  const BOOL bBeepPhase = (vl::TruncToIndex(tmNow * 4) & 1) != 0 && (vl::TruncToIndex(_hpHud.hp_tmLast * 4) & 1) == 0;
  for (size_t i = 0; i < std::size(aPowerUps); i++) {
    // The timer holds the time at which the power-up ends, so the difference is the seconds left;
    // an expired one is zero or negative and is passed over.
    const FLOAT tmRemaining = (FLOAT)(penPlayer->*aPowerUps[i].ptmUntil - tmNow);
    if (!(tmRemaining > 0)) continue;
    const FLOAT fRatio = FillRatio(tmRemaining, penPlayer->*aPowerUps[i].ptmFor);
    DrawColumnEntry(cu, fCol, fRow, _hpHud.hp_colFrame, _atoPowerUps[i], HUD_COL_WHITE, fRatio, TRUE, 0);
    // Half the low threshold is 0.165, so a power-up of 30 seconds beeps during its last 4.95.
    // Each one that low plays the sound in the same pass.
    if (fRatio <= fLowThreshold / 2 && bBeepPhase) penPlayer->PlayPowerUpSound();
    fCol -= cu.cu_fAdvance;
  }
}

void DrawWeaponList() {
  const HudLayout &hl = _hpHud.hp_hl;
  const CPlayerWeapons *penWeapons = _hpHud.hp_penWeapons;
  INDEX ctListed = 0;
  // Counted ahead of drawing because the first column depends on the length of the row.
  for (const HudWeaponSlot &hws : _ahwsWeapons) ctListed += IsListedWeapon(hws) ? 1 : 0;
  const FLOAT fRow = hl.hl_fBottom - hl.hl_fHalfUnit - 3 * hl.hl_fRowUnit;
  // With the default layout and five weapons, 320 - (180 - 16) / 2 = 238; steps of 36 then put the
  // fifth at 382.
  FLOAT fCol = 320 - ((FLOAT)ctListed * hl.hl_fAdvanceUnit - hl.hl_fHalfUnit) / 2;
  const HudWeaponSlot *phwsWanted = HudWeaponSlotOf(penWeapons->m_iWantedWeapon);
  // Null for no weapon or a number outside the table. Listed weapons all have an image, so then
  // none lights up.
  const CTextureObject *ptoWanted = phwsWanted != nullptr ? phwsWanted->hws_ptoImage : nullptr;
  for (WeaponType wt : _awtWeaponOrder) {
    const HudWeaponSlot &hws = _ahwsWeapons[wt];
    if (!IsListedWeapon(hws)) continue;
    COLOR colFrame = _hpHud.hp_colHud;
    COLOR colImage = HUD_COL_WEAPON;
    // By image: the colt lights up while either colt is wanted.
    if (hws.hws_ptoImage == ptoWanted) colFrame = colImage = HUD_COL_WANTED_WEAPON;
    // Tested after the wanted weapon so that it wins: a wanted weapon with empty ammunition is
    // drawn dark. Knife, chainsaw and colts have no slot and never reach the lookup.
    if (hws.hws_iAmmo != HUD_NO_AMMO && _ahasAmmo[hws.hws_iAmmo].has_iAmount == 0) {
      colFrame = colImage = HUD_COL_WEAPON_OUT_OF_AMMO;
    }
    DrawHudFrame(fCol, fRow, hl.hl_fUnit, hl.hl_fUnit, colFrame);
    DrawHudImage(fCol, fRow, *hws.hws_ptoImage, colImage, 1.0f, FALSE);
    fCol += hl.hl_fAdvanceUnit;
  }
}
