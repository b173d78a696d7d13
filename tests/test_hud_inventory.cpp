// The HUD's inventory: the Valkor bomb, the ammunition list and the power-up list in the bottom-right
// column, with their gauges, shakes, fades and the power-up warning beep, and the weapon list shown
// after a weapon change.
#include "HudHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/View/HudInventory.h>
#include <cmath>
#include <optional>
#include <set>

namespace {

constexpr const char *SHELLS = "TexturesMP\\Interface\\AmShells.tex";
constexpr const char *BULLETS = "TexturesMP\\Interface\\AmBullets.tex";
constexpr const char *ROCKETS = "TexturesMP\\Interface\\AmRockets.tex";
constexpr const char *GRENADES = "TexturesMP\\Interface\\AmGrenades.tex";
constexpr const char *FUEL = "TexturesMP\\Interface\\AmFuelReservoir.tex";
constexpr const char *ELECTRICITY = "TexturesMP\\Interface\\AmElectricity.tex";
constexpr const char *CANNON_BALLS = "TexturesMP\\Interface\\AmCannonBall.tex";
constexpr const char *SNIPER_BULLETS = "TexturesMP\\Interface\\AmSniperBullets.tex";
constexpr const char *BOMB = "TexturesMP\\Interface\\AmValkorBomb.tex";
constexpr const char *INVISIBILITY = "TexturesMP\\Interface\\PInvisibility.tex";
constexpr const char *INVULNERABILITY = "TexturesMP\\Interface\\PInvulnerability.tex";
constexpr const char *VALKOR_DAMAGE = "TexturesMP\\Interface\\PValkorDamage.tex";
constexpr const char *VALKOR_SPEED = "TexturesMP\\Interface\\PValkorSpeed.tex";
constexpr const char *KNIFE = "TexturesMP\\Interface\\WKnife.tex";
constexpr const char *CHAINSAW = "TexturesMP\\Interface\\WChainsaw.tex";
constexpr const char *COLT = "TexturesMP\\Interface\\WColt.tex";
constexpr const char *TOMMYGUN = "TexturesMP\\Interface\\WTommygun.tex";
constexpr const char *MINIGUN = "TexturesMP\\Interface\\WMinigun.tex";
constexpr const char *BEEP = "SoundsMP\\Player\\PowerUpBeep.wav";
constexpr const char *TILE = "Textures\\Interface\\Tile.tex";
constexpr ULONG ALPHA = 229;  // hud_fOpacity 0.9

// The bottom-right column on a 640 x 480 port at full scale: the units are 0.8 of the HUD's.
constexpr FLOAT ROW = 474 - 12.8f;                 // bottom - half'
constexpr FLOAT POWER_UP_ROW = 474 - 25.6f - 28.8f;  // bottom - unit' - advance'
FLOAT Column(INDEX i) { return 634 - 12.8f - 28.8f * (FLOAT)i; }
// The weapon list: full units, three rows up.
constexpr FLOAT WEAPON_ROW = 474 - 16 - 3 * 40;

const COLOR COL_EMPTY_AMMO = 0x5F5F5F00;
const COLOR COL_WEAPON = 0xCCDDFF00;
const COLOR COL_WANTED = 0xFFCC0000;
const COLOR COL_OUT_OF_AMMO = 0x22334400;
const COLOR COL_BLINK = 0x1F1F1F00;

// A gauge as filled: its pixel box.
struct Gauge {
  FLOAT x, y, w, h;
  COLOR col;
};
// One image drawn with the frame before it and the gauge right after it, if any.
struct Entry {
  std::string strFile;
  FLOAT fX, fY;  // centre, layout space = pixels on 640 x 480
  COLOR colImage;
  COLOR colFrame;
  std::optional<Gauge> og;
};

// The images of the pass (not the frames' tiles) with what was drawn around them.
std::vector<Entry> Entries(const std::vector<CRecordedCall> &ac) {
  std::vector<Entry> ae;
  COLOR colLastTile = 0;
  for (size_t i = 0; i < ac.size(); i++) {
    const CRecordedCall &c = ac[i];
    if (c.strCall != "AddTexture") continue;
    if (c.strText == TILE) {
      colLastTile = c.ulColor;
      continue;
    }
    Entry e{c.strText.c_str(), (c.afArgs[0] + c.afArgs[2]) / 2, (c.afArgs[1] + c.afArgs[3]) / 2, c.ulColor, colLastTile, {}};
    size_t j = i + 1;
    while (j < ac.size() && ac[j].strCall == "FlushRenderingQueue") j++;
    if (j < ac.size() && ac[j].strCall == "Fill") {
      const CRecordedCall &f = ac[j];
      e.og = Gauge{f.afArgs[0], f.afArgs[1], f.afArgs[2], f.afArgs[3], f.ulColor};
    }
    ae.push_back(e);
  }
  return ae;
}

// The entries of one row of the right half of the screen, left to right as drawn.
std::vector<Entry> Row(const std::vector<CRecordedCall> &ac, FLOAT fRow, FLOAT fFromX = 320) {
  std::vector<Entry> ae;
  for (const Entry &e : Entries(ac)) {
    if (std::fabs(e.fY - fRow) < 4 && e.fX > fFromX) ae.push_back(e);
  }
  return ae;
}
std::vector<std::string> Files(const std::vector<Entry> &ae) {
  std::vector<std::string> astr;
  for (const Entry &e : ae) astr.push_back(e.strFile);
  return astr;
}

// The gauge of a column entry as the column fills it: 5 x 23 pixels right of the frame, from the bottom.
Gauge ColumnGauge(FLOAT fCol, FLOAT fRow, FLOAT fRatio) {
  const INDEX px = (INDEX)(fCol + 12.8f * 0.7f), py = (INDEX)fRow;
  const INDEX y = py - 11 + (INDEX)std::ceil(23 * (1 - fRatio));
  return Gauge{(FLOAT)(px - 2), (FLOAT)y, 5, (FLOAT)(INDEX)(23 * fRatio), 0};
}
void ExpectGauge(const Entry &e, const Gauge &g, COLOR col, const std::string &strWhat) {
  ASSERT_TRUE(e.og.has_value()) << strWhat;
  EXPECT_EQ(e.og->x, g.x) << strWhat;
  EXPECT_EQ(e.og->y, g.y) << strWhat;
  EXPECT_EQ(e.og->w, g.w) << strWhat;
  EXPECT_EQ(e.og->h, g.h) << strWhat;
  EXPECT_EQ(e.og->col, col | ALPHA) << strWhat;
}

}  // namespace

class HudInventoryTest : public HudTest {
protected:
  CPlayerWeapons *m_ppw = nullptr;

  void SetUp() override {
    HudTest::SetUp();
    m_ppw = Weapons(m_ppl);
    for (HudAmmoSlot &has : _ahasAmmo) {
      m_ppw->*has.has_piAmount = 0;
    }
    m_ppw->m_iAvailableWeapons = 0;
    m_ppw->m_iCurrentWeapon = m_ppw->m_iWantedWeapon = WEAPON_KNIFE;
    m_ppw->m_tmWeaponChangeTime = -100;
    m_ppl->m_iBombsLeft = 0;
    m_ppl->m_tmLastBombFired = -10;
    SettleInventory();
  }

  // Owns the weapons, and only those.
  void Own(std::initializer_list<WeaponType> awt) {
    m_ppw->m_iAvailableWeapons = 0;
    for (WeaponType wt : awt) m_ppw->m_iAvailableWeapons |= 1 << (wt - 1);
  }
  // The shown amounts are the weapons entity's, changed long ago: no gauge shakes or flashes.
  void SettleInventory() {
    for (HudAmmoSlot &has : _ahasAmmo) {
      has.has_iLastAmount = m_ppw->*has.has_piAmount;
      has.has_tmChanged = -10;
    }
    Settle();
  }
};

// Left to right on screen: shells, bullets, rockets, grenades, fuel, sniper bullets, electricity, cannon
// balls, placed from the right edge leftwards.
TEST_F(HudInventoryTest, TheAmmunitionListStandsInItsOrderFromTheRightEdge) {
  Own({WEAPON_SINGLESHOTGUN, WEAPON_TOMMYGUN, WEAPON_ROCKETLAUNCHER, WEAPON_GRENADELAUNCHER, WEAPON_FLAMER,
       WEAPON_LASER, WEAPON_SNIPER, WEAPON_IRONCANNON});
  m_ppw->m_iShells = 50;          // of 100
  m_ppw->m_iBullets = 500;        // of 500
  m_ppw->m_iRockets = 10;         // of 50
  m_ppw->m_iGrenades = 5;         // of 50
  m_ppw->m_iNapalm = 250;         // of 500
  m_ppw->m_iSniperBullets = 25;   // of 50
  m_ppw->m_iElectricity = 300;    // of 400
  m_ppw->m_iIronBalls = 30;       // of 30
  SettleInventory();
  const std::vector<Entry> ae = Row(Draw(), ROW);
  const std::vector<std::string> astrDrawn = {CANNON_BALLS, ELECTRICITY, SNIPER_BULLETS, FUEL,
                                              GRENADES,     ROCKETS,     BULLETS,        SHELLS};
  ASSERT_EQ(Files(ae), astrDrawn);
  const struct {
    FLOAT fRatio;
    COLOR col;
  } aGauges[] = {{1, HUD_COL_HIGH},   {0.75f, HUD_COL_HIGH}, {0.5f, HudMediumColor()}, {0.5f, HudMediumColor()},
                 {0.1f, HUD_COL_RED}, {0.2f, HUD_COL_RED},   {1, HUD_COL_HIGH},        {0.5f, HudMediumColor()}};
  for (size_t i = 0; i < ae.size(); i++) {
    EXPECT_NEAR(ae[i].fX, Column((INDEX)i), 1e-3f) << ae[i].strFile;
    EXPECT_NEAR(ae[i].fY, ROW, 1e-3f) << ae[i].strFile;
    EXPECT_EQ(ae[i].colImage, HUD_COL_WHITE | ALPHA) << ae[i].strFile;
    EXPECT_EQ(ae[i].colFrame, HUD_COL_HUD | ALPHA) << ae[i].strFile;
    ExpectGauge(ae[i], ColumnGauge(Column((INDEX)i), ROW, aGauges[i].fRatio), aGauges[i].col, ae[i].strFile);
  }
}

// An empty slot stays while its weapon is owned (dark, gauge empty) or is the current weapon's (white);
// an empty slot of a weapon not owned goes, and the slots to its left move right.
TEST_F(HudInventoryTest, AnEmptySlotShowsOnlyWhileItsWeaponIsOwned) {
  struct Case {
    const char *strName;
    BOOL bOwnGrenadeLauncher;
    INDEX iGrenades;
    WeaponType wtCurrent;
    std::vector<std::string> astrDrawn;
    COLOR colGrenades;  // of the grenades' image, when drawn
  } const acCases[] = {
      {"owned, none left", TRUE, 0, WEAPON_KNIFE, {GRENADES, ROCKETS, BULLETS, SHELLS}, COL_EMPTY_AMMO},
      {"not owned, none", FALSE, 0, WEAPON_KNIFE, {ROCKETS, BULLETS, SHELLS}, 0},
      {"not owned, some", FALSE, 5, WEAPON_KNIFE, {GRENADES, ROCKETS, BULLETS, SHELLS}, HUD_COL_WHITE},
      {"current, none left", TRUE, 0, WEAPON_GRENADELAUNCHER, {GRENADES, ROCKETS, BULLETS, SHELLS}, HUD_COL_WHITE},
  };
  for (const Case &c : acCases) {
    if (c.bOwnGrenadeLauncher) {
      Own({WEAPON_SINGLESHOTGUN, WEAPON_TOMMYGUN, WEAPON_ROCKETLAUNCHER, WEAPON_GRENADELAUNCHER});
    } else {
      Own({WEAPON_SINGLESHOTGUN, WEAPON_TOMMYGUN, WEAPON_ROCKETLAUNCHER});
    }
    m_ppw->m_iShells = m_ppw->m_iBullets = m_ppw->m_iRockets = 10;
    m_ppw->m_iGrenades = c.iGrenades;
    m_ppw->m_iCurrentWeapon = c.wtCurrent;
    SettleInventory();
    const std::vector<Entry> ae = Row(Draw(), ROW, 400);
    ASSERT_EQ(Files(ae), c.astrDrawn) << c.strName;
    for (size_t i = 0; i < ae.size(); i++) EXPECT_NEAR(ae[i].fX, Column((INDEX)i), 1e-3f) << c.strName;
    if (c.colGrenades != 0) {
      EXPECT_EQ(ae[0].colImage, c.colGrenades | ALPHA) << c.strName;
      ExpectGauge(ae[0], ColumnGauge(Column(0), ROW, (FLOAT)c.iGrenades / 50), HUD_COL_RED, c.strName);
    }
  }
}

// The ratio is a fraction, not a whole number, and a maximum of none or less shows an empty gauge
// instead of dividing by it.
TEST_F(HudInventoryTest, AmmunitionGaugesFillByTheFractionAndAMaximumOfNoneShowsEmpty) {
  struct Case {
    INDEX iAmount, iMaximum;
    FLOAT fRatio;
    COLOR col;
  } const acCases[] = {
      {25, 50, 0.5f, HudMediumColor()},
      {10, 50, 0.2f, HUD_COL_RED},
      {40, 50, 0.8f, HUD_COL_HIGH},
      {75, 50, 1.5f, HUD_COL_OVERFULL},
      {50, 0, 0, HUD_COL_RED},
      {50, -5, 0, HUD_COL_RED},
  };
  Own({WEAPON_ROCKETLAUNCHER});
  for (const Case &c : acCases) {
    m_ppw->m_iRockets = c.iAmount;
    m_ppw->m_iMaxRockets = c.iMaximum;
    SettleInventory();
    const std::vector<Entry> ae = Row(Draw(), ROW, 400);
    ASSERT_EQ(Files(ae), std::vector<std::string>{ROCKETS}) << c.iMaximum;
    ExpectGauge(ae[0], ColumnGauge(Column(0), ROW, c.fRatio), c.col, std::to_string(c.iAmount) + "/" + std::to_string(c.iMaximum));
  }
}

// A changed amount jitters its entry up and down for two seconds and flashes the gauge white; the entry
// keeps its place in the row.
TEST_F(HudInventoryTest, AChangedAmountShakesItsEntryUpAndDownOnly) {
  Own({WEAPON_TOMMYGUN});
  m_ppw->m_iBullets = 100;
  m_ppw->m_iMaxBullets = 100;
  SettleInventory();
  Draw();
  m_ppw->m_iBullets = 90;
  struct Case {
    TIME tm;
    COLOR colGauge;
    BOOL bAtRest;
  } const acCases[] = {
      {10.0, HUD_COL_WHITE, FALSE},
      {11.0, HUD_COL_HIGH, FALSE},
      {12.5, HUD_COL_HIGH, TRUE},
  };
  for (const Case &c : acCases) {
    At(c.tm);
    const std::vector<Entry> ae = Row(Draw(), ROW, 400);
    ASSERT_EQ(Files(ae), std::vector<std::string>{BULLETS}) << c.tm;
    EXPECT_NEAR(ae[0].fX, Column(0), 1e-3f) << c.tm;
    // At most the jitter's strength: 4 at the column's scale of 0.8.
    EXPECT_LE(std::fabs(ae[0].fY - ROW), 3.2f + 1e-3f) << c.tm;
    if (c.bAtRest) {
      EXPECT_NEAR(ae[0].fY, ROW, 1e-3f) << c.tm;
    }
    ASSERT_TRUE(ae[0].og.has_value());
    EXPECT_EQ(ae[0].og->col, c.colGauge | ALPHA) << c.tm;
  }
  EXPECT_EQ(_ahasAmmo[1].has_iLastAmount, 90);
  EXPECT_FLOAT_EQ(_ahasAmmo[1].has_tmChanged, 10.0f);
}

TEST_F(HudInventoryTest, InfiniteAmmunitionListsNoAmmunitionButTheBombs) {
  Own({WEAPON_TOMMYGUN, WEAPON_ROCKETLAUNCHER});
  m_ppw->m_iBullets = m_ppw->m_iRockets = 10;
  m_ppl->m_iBombsLeft = 2;
  SettleInventory();
  _pNetwork->SetSessionINDEX(SP_INFINITE_AMMO, 1);
  EXPECT_EQ(Files(Row(Draw(), ROW, 400)), std::vector<std::string>{BOMB});
  _pNetwork->SetSessionINDEX(SP_INFINITE_AMMO, 0);
  EXPECT_EQ(Files(Row(Draw(), ROW, 400)), (std::vector<std::string>{BOMB, ROCKETS, BULLETS}));
}

// The bombs stand first in the column, a gauge of up to three; right after the last is fired its entry
// still shows one bomb turning red over 1.5 s, then goes and the ammunition moves right.
TEST_F(HudInventoryTest, TheValkorBombEntryAndTheRedFadeOfTheLastOne) {
  Own({WEAPON_TOMMYGUN});
  m_ppw->m_iBullets = 250;
  SettleInventory();
  const COLOR colFrameHalf = LerpColor(HUD_COL_HUD, HUD_COL_RED, 0.5f);
  const COLOR colImageHalf = LerpColor(HUD_COL_WHITE, HUD_COL_RED, 0.5f);
  const COLOR colGaugeHalf = LerpColor(HUD_COL_TEXT, HUD_COL_RED, 0.5f);
  struct Case {
    const char *strName;
    INDEX iBombs;
    TIME tmSinceFired;
    INDEX ctShown;  // bombs the entry shows, 0 for no entry
    COLOR colFrame, colImage, colGauge;
  } const acCases[] = {
      {"three", 3, 100, 3, HUD_COL_HUD, HUD_COL_WHITE, HUD_COL_TEXT},
      {"two", 2, 100, 2, HUD_COL_HUD, HUD_COL_WHITE, HUD_COL_TEXT},
      {"one", 1, 100, 1, HUD_COL_HUD, HUD_COL_WHITE, HUD_COL_RED},
      {"none", 0, 100, 0, 0, 0, 0},
      {"last just fired", 0, 0, 1, HUD_COL_HUD, HUD_COL_WHITE, HUD_COL_RED},
      {"last half faded", 0, 0.75, 1, colFrameHalf, colImageHalf, HUD_COL_RED},
      {"last faded", 0, 1.5, 0, 0, 0, 0},
      {"one of two half faded", 1, 0.75, 2, colFrameHalf, colImageHalf, colGaugeHalf},
      {"three while firing", 3, 0.75, 3, colFrameHalf, colImageHalf, colGaugeHalf},
  };
  for (const Case &c : acCases) {
    m_ppl->m_iBombsLeft = c.iBombs;
    m_ppl->m_tmLastBombFired = (FLOAT)(_pTimer->CurrentTick() - c.tmSinceFired);
    const std::vector<Entry> ae = Row(Draw(), ROW, 400);
    if (c.ctShown == 0) {
      EXPECT_EQ(Files(ae), std::vector<std::string>{BULLETS}) << c.strName;
      if (!ae.empty()) {
        EXPECT_NEAR(ae[0].fX, Column(0), 1e-3f) << c.strName;
      }
      continue;
    }
    ASSERT_EQ(Files(ae), (std::vector<std::string>{BOMB, BULLETS})) << c.strName;
    EXPECT_NEAR(ae[0].fX, Column(0), 1e-3f) << c.strName;
    EXPECT_NEAR(ae[1].fX, Column(1), 1e-3f) << c.strName;
    EXPECT_EQ(ae[0].colFrame, c.colFrame | ALPHA) << c.strName;
    EXPECT_EQ(ae[0].colImage, c.colImage | ALPHA) << c.strName;
    ExpectGauge(ae[0], ColumnGauge(Column(0), ROW, (FLOAT)c.ctShown / 3), c.colGauge, c.strName);
  }
}

// Each running power-up in the row above, in the order of the player's timers; its gauge by the
// power-up scheme, and near its end the image blinks and the beep sounds every half second.
TEST_F(HudInventoryTest, PowerUpsShowTheirTimeLeftAndWarnNearTheEnd) {
  const TIME tmNow = _pTimer->CurrentTick();
  m_ppl->m_tmInvisibility = 0;
  m_ppl->m_tmInvulnerability = (FLOAT)(tmNow + 10);  // 10 of 30 s: 0.333
  m_ppl->m_tmValkorDamage = (FLOAT)(tmNow - 1);       // over
  m_ppl->m_tmValkorSpeed = (FLOAT)(tmNow + 4.9);      // 4.9 of 30 s: 0.163
  m_ppl->m_tmInvulnerabilityMax = m_ppl->m_tmValkorSpeedMax = 30;
  std::vector<Entry> ae = Row(Draw(), POWER_UP_ROW, 400);
  ASSERT_EQ(Files(ae), (std::vector<std::string>{INVULNERABILITY, VALKOR_SPEED}));
  EXPECT_NEAR(ae[0].fX, Column(0), 1e-3f);
  EXPECT_NEAR(ae[1].fX, Column(1), 1e-3f);
  ExpectGauge(ae[0], ColumnGauge(Column(0), POWER_UP_ROW, 10.0f / 30), HudMediumColor(), "10 s");
  ExpectGauge(ae[1], ColumnGauge(Column(1), POWER_UP_ROW, 4.9f / 30), HUD_COL_RED, "4.9 s");

  // A tick apart over a second: the image dark in the odd quarter seconds, a beep on entering each.
  const size_t iFrom = _pRecorder->rec_asSounds.size();
  std::vector<COLOR> acolSpeed, acolInvulnerability;
  for (INDEX iTick = 200; iTick < 220; iTick++) {
    _pTimer->tm_iTick = iTick;
    ae = Row(Draw(), POWER_UP_ROW, 400);
    ASSERT_EQ(ae.size(), 2u);
    acolInvulnerability.push_back(ae[0].colImage);
    acolSpeed.push_back(ae[1].colImage);
  }
  std::vector<INDEX> aiBeeps;
  for (size_t i = iFrom; i < _pRecorder->rec_asSounds.size(); i++) {
    const CRecordedSound &rs = _pRecorder->rec_asSounds[i];
    if (rs.strFile == BEEP && !rs.bStop) {
      EXPECT_EQ(rs.slOwner, (SLONG)m_ppl->en_ulID);
      aiBeeps.push_back(rs.iTick);
    }
  }
  EXPECT_EQ(aiBeeps, (std::vector<INDEX>{205, 215}));  // 10.25 s and 10.75 s
  for (size_t i = 0; i < acolSpeed.size(); i++) {
    const BOOL bOddQuarter = ((200 + i) / 5) % 2 == 1;
    EXPECT_EQ(acolSpeed[i], (bOddQuarter ? COL_BLINK : HUD_COL_WHITE) | ALPHA) << i;
    EXPECT_EQ(acolInvulnerability[i], HUD_COL_WHITE | ALPHA) << i;
  }
}

TEST_F(HudInventoryTest, AllFourPowerUpsInTheOrderOfThePlayersTimers) {
  const TIME tmNow = _pTimer->CurrentTick();
  m_ppl->m_tmInvisibility = m_ppl->m_tmInvulnerability = m_ppl->m_tmValkorDamage = m_ppl->m_tmValkorSpeed = (FLOAT)(tmNow + 20);
  const std::vector<Entry> ae = Row(Draw(), POWER_UP_ROW, 400);
  ASSERT_EQ(Files(ae), (std::vector<std::string>{INVISIBILITY, INVULNERABILITY, VALKOR_DAMAGE, VALKOR_SPEED}));
  for (size_t i = 0; i < ae.size(); i++) EXPECT_NEAR(ae[i].fX, Column((INDEX)i), 1e-3f) << i;
  // A full duration of none (a broken save) shows an empty red gauge instead of dividing by it.
  m_ppl->m_tmInvisibilityMax = 0;
  const std::vector<Entry> aeBroken = Row(Draw(), POWER_UP_ROW, 400);
  ASSERT_EQ(aeBroken.size(), 4u);
  ExpectGauge(aeBroken[0], ColumnGauge(Column(0), POWER_UP_ROW, 0), HUD_COL_RED, "no full duration");
}

// After a weapon change, for hud_tmWeaponsOnScreen seconds: the owned weapons in their order, the colt
// once for both colts and lit while either is wanted, weapons out of ammunition dimmed.
TEST_F(HudInventoryTest, TheWeaponListAfterAChange) {
  Own({WEAPON_KNIFE, WEAPON_COLT, WEAPON_DOUBLECOLT, WEAPON_TOMMYGUN, WEAPON_MINIGUN, WEAPON_CHAINSAW});
  SettleInventory();
  const TIME tmNow = _pTimer->CurrentTick();
  struct Case {
    const char *strName;
    WeaponType wtWanted;
    INDEX iBullets;
    std::set<std::string> setLit, setDimmed;
  } const acCases[] = {
      {"colt wanted", WEAPON_COLT, 0, {COLT}, {TOMMYGUN, MINIGUN}},
      {"double colt wanted", WEAPON_DOUBLECOLT, 0, {COLT}, {TOMMYGUN, MINIGUN}},
      {"knife wanted, bullets", WEAPON_KNIFE, 50, {KNIFE}, {}},
      // Empty wins over wanted.
      {"empty minigun wanted", WEAPON_MINIGUN, 0, {}, {TOMMYGUN, MINIGUN}},
  };
  const std::vector<std::string> astrOrder = {KNIFE, CHAINSAW, COLT, TOMMYGUN, MINIGUN};
  for (const Case &c : acCases) {
    m_ppw->m_iWantedWeapon = c.wtWanted;
    m_ppw->m_iBullets = c.iBullets;
    m_ppw->m_tmWeaponChangeTime = (FLOAT)(tmNow - 2.9);
    SettleInventory();
    const std::vector<Entry> ae = Row(Draw(), WEAPON_ROW, 0);
    ASSERT_EQ(Files(ae), astrOrder) << c.strName;
    // Centred on the screen: 320 - (5 x 36 - 16) / 2 for the first.
    for (size_t i = 0; i < ae.size(); i++) {
      const std::string strWhat = std::string(c.strName) + " " + ae[i].strFile;
      EXPECT_NEAR(ae[i].fX, 238 + 36 * (FLOAT)i, 1e-3f) << strWhat;
      COLOR colFrame = HUD_COL_HUD, colImage = COL_WEAPON;
      if (c.setLit.count(ae[i].strFile)) colFrame = colImage = COL_WANTED;
      if (c.setDimmed.count(ae[i].strFile)) colFrame = colImage = COL_OUT_OF_AMMO;
      EXPECT_EQ(ae[i].colFrame, colFrame | ALPHA) << strWhat;
      EXPECT_EQ(ae[i].colImage, colImage | ALPHA) << strWhat;
    }
  }
  // Gone once the time on screen is over, and never shown with a time of none.
  m_ppw->m_tmWeaponChangeTime = (FLOAT)(tmNow - 3.0);
  EXPECT_TRUE(Row(Draw(), WEAPON_ROW, 0).empty());
  m_ppw->m_tmWeaponChangeTime = (FLOAT)tmNow;
  hud_tmWeaponsOnScreen = 0;
  EXPECT_TRUE(Row(Draw(), WEAPON_ROW, 0).empty());
  hud_tmWeaponsOnScreen = 3;
  EXPECT_EQ(Row(Draw(), WEAPON_ROW, 0).size(), 5u);
}

// The weapon list at the HUD's size: hud_fScaling 0.5 halves its units.
TEST_F(HudInventoryTest, TheWeaponListFollowsTheHudsScale) {
  Own({WEAPON_KNIFE, WEAPON_COLT});
  m_ppw->m_tmWeaponChangeTime = (FLOAT)_pTimer->CurrentTick();
  hud_fScaling = 0.5f;
  const std::vector<Entry> ae = Row(Draw(), 474 - 8 - 3 * 20, 0);
  ASSERT_EQ(Files(ae), (std::vector<std::string>{KNIFE, COLT}));
  EXPECT_NEAR(ae[0].fX, 320 - (2 * 18 - 8) / 2.0f, 1e-3f);
  EXPECT_NEAR(ae[1].fX, 320 - (2 * 18 - 8) / 2.0f + 18, 1e-3f);
}
