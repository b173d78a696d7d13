// One player's HUD as its view draws it: the health, armour and current weapon blocks with their value
// colours, jitter and frames, the console settings the pass keeps in range, the snooped pulse and the
// cheat tags.
#include "HudHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <cmath>

namespace {

constexpr const char *HEALTH = "TexturesMP\\Interface\\HSuper.tex";
constexpr const char *ARMOR_SMALL = "TexturesMP\\Interface\\ArSmall.tex";
constexpr const char *ARMOR_MEDIUM = "TexturesMP\\Interface\\ArMedium.tex";
constexpr const char *ARMOR_STRONG = "TexturesMP\\Interface\\ArStrong.tex";
constexpr const char *BULLETS = "TexturesMP\\Interface\\AmBullets.tex";
constexpr const char *TOMMYGUN = "TexturesMP\\Interface\\WTommygun.tex";
constexpr const char *KNIFE = "TexturesMP\\Interface\\WKnife.tex";
constexpr const char *CHAINSAW = "TexturesMP\\Interface\\WChainsaw.tex";

// The quads that start in the left half of a 640-wide port.
std::vector<CRecordedCall> LeftHalf(const std::vector<CRecordedCall> &ac) {
  std::vector<CRecordedCall> acLeft;
  for (const CRecordedCall &c : ac) {
    if (c.afArgs[0] < 320) acLeft.push_back(c);
  }
  return acLeft;
}

// One character of the numbers font at the HUD's full size.
FLOAT CharUnit() { return (FLOAT)(_fdNumbersFont.GetWidth() + _fdNumbersFont.GetCharSpacing() + 1); }

}  // namespace

class HudDrawerTest : public HudTest {
protected:
  // The texts of the blocks along the bottom, apart from the top strip's.
  static std::vector<CRecordedCall> BlockTexts(const std::vector<CRecordedCall> &ac) {
    std::vector<CRecordedCall> acFound;
    for (const CRecordedCall &c : Texts(ac)) {
      if (c.afArgs[1] > 240) acFound.push_back(c);
    }
    return acFound;
  }
  void Arm(WeaponType wt, INDEX iBullets = 50, INDEX iMaxBullets = 500) {
    CPlayerWeapons *penWeapons = Weapons(m_ppl);
    penWeapons->m_iCurrentWeapon = wt;
    penWeapons->m_iBullets = iBullets;
    penWeapons->m_iMaxBullets = iMaxBullets;
    Settle();
  }
};

TEST_F(HudDrawerTest, HealthShowsItsValueInItsColour) {
  struct Case {
    FLOAT fHealth;
    const char *strText;
    COLOR col;
  } const acCases[] = {
      {-20, "0", HUD_COL_RED},         {20, "20", HUD_COL_RED},       {30, "30", HudMediumColor()},
      {99.5f, "100", HUD_COL_HIGH},     {100, "100", HUD_COL_HIGH},    {150, "150", HUD_COL_OVERFULL},
  };
  for (const Case &c : acCases) {
    m_ppl->SetHealth(c.fHealth);
    Settle();
    const std::vector<CRecordedCall> acTexts = BlockTexts(Draw());
    ASSERT_FALSE(acTexts.empty()) << c.fHealth;
    EXPECT_EQ(acTexts[0].strText, c.strText) << c.fHealth;
    EXPECT_EQ(acTexts[0].ulColor, c.col | ALPHA) << c.fHealth;
    // Bottom left: the value box one frame and a half box right of the health frame.
    EXPECT_EQ(acTexts[0].afArgs[0], (FLOAT)(INDEX)(22 + 36 + 1.5f * CharUnit() - 16)) << c.fHealth;
    EXPECT_EQ(acTexts[0].afArgs[1], 458) << c.fHealth;
  }
}

// A health change shakes the block and flashes its value white; two seconds later it is at rest.
TEST_F(HudDrawerTest, AHealthChangeJittersTheBlockForTwoSeconds) {
  Draw();
  m_ppl->SetHealth(90);
  struct Case {
    TIME tm;
    COLOR col;
    BOOL bMoved;
  } const acCases[] = {
      {10.0, HUD_COL_WHITE, TRUE},
      {11.0, HUD_COL_HIGH, TRUE},
      {12.5, HUD_COL_HIGH, FALSE},
  };
  for (const Case &c : acCases) {
    At(c.tm);
    const std::vector<CRecordedCall> ac = Draw();
    const std::vector<CRecordedCall> acTexts = BlockTexts(ac);
    ASSERT_FALSE(acTexts.empty());
    EXPECT_EQ(acTexts[0].strText, "90");
    EXPECT_EQ(acTexts[0].ulColor, c.col | ALPHA) << c.tm;
    // The health frame's top-left corner, at rest 16 + 1 pixels left and up of its centre (22, 458).
    const std::vector<CRecordedCall> acTiles = Tiles(ac);
    ASSERT_GE(acTiles.size(), 9u);
    const BOOL bMoved = acTiles[0].afArgs[0] != 5.0f || acTiles[0].afArgs[1] != 441.0f;
    EXPECT_EQ(bMoved, c.bMoved) << c.tm;
  }
  EXPECT_EQ(m_ppl->m_iLastHealth, 90);
  EXPECT_FLOAT_EQ(m_ppl->m_tmHealthChanged, 10.0f);
}

TEST_F(HudDrawerTest, ArmourImagesByValue) {
  struct Case {
    FLOAT fArmor;
    const char *strImage;  // none: no armour block
    const char *strText;
  } const acCases[] = {
      {0, nullptr, nullptr},
      {-5, nullptr, nullptr},
      {50.5f, ARMOR_SMALL, "51"},
      {51, ARMOR_MEDIUM, "51"},
      {100.5f, ARMOR_MEDIUM, "101"},
      {101, ARMOR_STRONG, "101"},
  };
  Arm(WEAPON_KNIFE);
  for (const Case &c : acCases) {
    m_ppl->m_fArmor = c.fArmor;
    Settle();
    const std::vector<CRecordedCall> ac = Draw();
    for (const char *str : {ARMOR_SMALL, ARMOR_MEDIUM, ARMOR_STRONG}) {
      const BOOL bWanted = c.strImage != nullptr && std::string(str) == c.strImage;
      EXPECT_EQ(Images(ac, str).size(), bWanted ? 1u : 0u) << c.fArmor << " " << str;
    }
    const std::vector<CRecordedCall> acTexts = BlockTexts(ac);
    ASSERT_EQ(acTexts.size(), c.strText != nullptr ? 2u : 1u) << c.fArmor;
    if (c.strText != nullptr) {
      EXPECT_EQ(acTexts[1].strText, c.strText);
      EXPECT_EQ(acTexts[1].afArgs[1], 474 - 40 - 16);
      // The value box beside the frame, as the health's; the picture in the frame, at the health's column.
      EXPECT_EQ(acTexts[1].afArgs[0], (FLOAT)(INDEX)(22 + 36 + 1.5f * CharUnit() - 16)) << c.fArmor;
      const CRecordedCall rcImage = Images(ac, c.strImage)[0];
      EXPECT_EQ(rcImage.ulColor, HUD_COL_WHITE | ALPHA);
      EXPECT_FLOAT_EQ((rcImage.afArgs[0] + rcImage.afArgs[2]) / 2, 22) << c.fArmor;
    }
  }
  // Low armour is grey, not red.
  m_ppl->m_fArmor = 20;
  Settle();
  EXPECT_EQ(BlockTexts(Draw())[1].ulColor, HUD_COL_GREY | ALPHA);
}

TEST_F(HudDrawerTest, OutOfRangeSettingsAreClampedAndStoredBack) {
  hud_fScaling = 2.0f;
  hud_fOpacity = 0.0f;
  hud_tmWeaponsOnScreen = 20.0f;
  const std::vector<CRecordedCall> acTiles = Tiles(Draw());
  EXPECT_EQ(hud_fScaling, 1.2f);
  EXPECT_EQ(hud_fOpacity, 0.1f);
  EXPECT_EQ(hud_tmWeaponsOnScreen, 10.0f);
  ASSERT_FALSE(acTiles.empty());
  EXPECT_EQ(acTiles[0].ulColor, HUD_COL_HUD | 26);

  hud_fScaling = 0.1f;
  hud_fOpacity = 3.0f;
  hud_tmWeaponsOnScreen = -1.0f;
  EXPECT_EQ(Tiles(Draw())[0].ulColor, HUD_COL_HUD | 255);
  EXPECT_EQ(hud_fScaling, 0.5f);
  EXPECT_EQ(hud_fOpacity, 1.0f);
  EXPECT_EQ(hud_tmWeaponsOnScreen, 0.0f);
}

// The current weapon block: with ammunition its value and images from column 175, without (or with
// infinite ammunition) only the weapon's frame and image at column 205.
TEST_F(HudDrawerTest, CurrentWeaponBlock) {
  struct Case {
    const char *strName;
    WeaponType wt;
    INDEX iBullets;
    BOOL bInfinite;
    FLOAT fScaling;
    const char *strText;  // the ammunition's value, none for no value
    COLOR colAmmo;        // of the ammunition's image, 0 for none drawn
    const char *strWeapon;
    FLOAT fWeaponX;  // the weapon image's centre
    COLOR colWeapon;
  } const acCases[] = {
      {"knife", WEAPON_KNIFE, 50, FALSE, 1.0f, nullptr, 0, KNIFE, 221, HUD_COL_WHITE},
      {"chainsaw", WEAPON_CHAINSAW, 50, FALSE, 1.0f, nullptr, 0, CHAINSAW, 221, HUD_COL_WHITE},
      {"infinite", WEAPON_TOMMYGUN, 50, TRUE, 1.0f, nullptr, 0, TOMMYGUN, 221, HUD_COL_WHITE},
      {"plenty", WEAPON_TOMMYGUN, 250, FALSE, 1.0f, "250", HUD_COL_WHITE, TOMMYGUN, 191, HUD_COL_WHITE},
      // Low: the ammunition's image blinks in the odd quarter second.
      {"low", WEAPON_TOMMYGUN, 5, FALSE, 1.0f, "5", 0x1F1F1F00, TOMMYGUN, 191, HUD_COL_WHITE},
      // Scaled up: no ammunition image, the weapon's blinks instead.
      {"low, scaled up", WEAPON_TOMMYGUN, 5, FALSE, 1.2f, "5", 0, TOMMYGUN, 175 + 19.2f, 0x1F1F1F00},
      {"plenty, scaled up", WEAPON_TOMMYGUN, 250, FALSE, 1.2f, "250", 0, TOMMYGUN, 175 + 19.2f, HUD_COL_WHITE},
  };
  At(10.3);
  for (const Case &c : acCases) {
    Arm(c.wt, c.iBullets);
    _pNetwork->SetSessionINDEX(SP_INFINITE_AMMO, c.bInfinite);
    hud_fScaling = c.fScaling;
    const std::vector<CRecordedCall> ac = Draw();
    const std::vector<CRecordedCall> acTexts = BlockTexts(ac);
    ASSERT_EQ(acTexts.size(), c.strText != nullptr ? 2u : 1u) << c.strName;
    if (c.strText != nullptr) {
      EXPECT_EQ(acTexts[1].strText, c.strText) << c.strName;
    }
    // The block's, not the ammunition list's in the bottom-right corner.
    const std::vector<CRecordedCall> acAmmo = LeftHalf(Images(ac, BULLETS));
    ASSERT_EQ(acAmmo.size(), c.colAmmo != 0 ? 1u : 0u) << c.strName;
    if (c.colAmmo != 0) {
      EXPECT_EQ(acAmmo[0].ulColor, c.colAmmo | ALPHA) << c.strName;
    }
    const std::vector<CRecordedCall> acWeapon = Images(ac, c.strWeapon);
    ASSERT_EQ(acWeapon.size(), 1u) << c.strName;
    const FLOAT fHalf = 32 * c.fScaling;  // a 64-pixel image
    EXPECT_FLOAT_EQ(acWeapon[0].afArgs[0], c.fWeaponX - fHalf) << c.strName;
    EXPECT_FLOAT_EQ(acWeapon[0].afArgs[1], 474 - 16 * c.fScaling - fHalf) << c.strName;  // bottom - half unit
    EXPECT_EQ(acWeapon[0].ulColor, c.colWeapon | ALPHA) << c.strName;
  }
}

// A weapon whose maximum is none shows its value as empty instead of dividing by it.
TEST_F(HudDrawerTest, AnAmmunitionMaximumOfNoneShowsEmpty) {
  for (INDEX iMax : {0, -5}) {
    Arm(WEAPON_TOMMYGUN, 10, iMax);
    const std::vector<CRecordedCall> acTexts = BlockTexts(Draw());
    ASSERT_EQ(acTexts.size(), 2u);
    EXPECT_EQ(acTexts[1].strText, "10");
    EXPECT_EQ(acTexts[1].ulColor, HUD_COL_RED | ALPHA) << iMax;
  }
}

// A snooped HUD's frames pulse five times a second, the blocks in the darker phase 0.933 of the size.
TEST_F(HudDrawerTest, ASnoopedHudPulses) {
  struct Case {
    TIME tm;
    COLOR col;
    FLOAT fScale;
  } const acCases[] = {
      {10.1, 0xEE9C0000, 1.0f},
      {10.3, 0x9B4B0000, 0.933f},
  };
  for (const Case &c : acCases) {
    At(c.tm);
    Settle();
    CDrawPort dp(640, 480);
    const std::vector<CRecordedCall> acTiles = Tiles(Draw(dp, TRUE, m_ppl));
    ASSERT_GE(acTiles.size(), 9u);
    EXPECT_EQ(acTiles[0].ulColor, c.col | ALPHA) << c.tm;
    // The health frame's right edge: left bound, one unit and the pixel it grows by.
    EXPECT_FLOAT_EQ(acTiles[1].afArgs[0], 6 + 32 * c.fScale + 1) << c.tm;
    // The blocks alone shrink: the score box's frame, top left, has the top strip's 4-pixel corners in
    // either phase.
    const auto itScore = std::find_if(acTiles.begin(), acTiles.end(),
                                      [](const CRecordedCall &rc) { return rc.afArgs[1] < 100; });
    ASSERT_NE(itScore, acTiles.end()) << c.tm;
    EXPECT_FLOAT_EQ(itScore->afArgs[2] - itScore->afArgs[0], 4) << c.tm;
  }
  // Snooping without a viewer, or no player at all, draws nothing.
  CDrawPort dp(640, 480);
  EXPECT_TRUE(Draw(dp, TRUE, nullptr).empty());
  const size_t iFrom = _pRecorder->rec_acDraws.size();
  DrawPlayerHud(nullptr, &dp, FALSE, nullptr);
  EXPECT_EQ(_pRecorder->rec_acDraws.size(), iFrom);
}

// The tags show only in a session whose first field is 1, right-aligned from the bottom up.
TEST_F(HudDrawerTest, CheatTagsBySessionFieldZero) {
  struct Case {
    INDEX iField0;
    BOOL bQuickTest;
    BOOL bAll;
    std::vector<std::string> astrTags;
  } const acCases[] = {
      {1, FALSE, FALSE, {"fly", "god"}},
      {1, FALSE, TRUE, {"turbo", "invisible", "ghost", "fly", "god"}},
      {0, FALSE, TRUE, {}},
      {2, FALSE, TRUE, {}},
      {0, TRUE, TRUE, {}},
  };
  // Alone, so that the player list's names, right-aligned too, do not mix with the tags.
  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 1);
  At(10.3);
  for (const Case &c : acCases) {
    _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, c.iField0);
    _pNetwork->SetSessionINDEX(SP_QUICK_TEST, c.bQuickTest);
    Defaults();
    cht_bGod = cht_bFly = 1;
    if (c.bAll) {
      cht_bInvisible = cht_bGhost = 1;
      cht_fTranslationMultiplier = 2.0f;
    }
    CDrawPort dp(800, 600);
    const std::vector<CRecordedCall> acTags = Calls(Draw(dp), "PutTextR");
    ASSERT_EQ(acTags.size(), c.astrTags.size()) << c.iField0;
    const PIX pixLine = _pfdConsoleFont->GetHeight();
    const ULONG ulAlpha = (ULONG)(INDEX)(std::sin(_pTimer->CurrentTick() * 16) * 96 + 128);
    for (size_t i = 0; i < acTags.size(); i++) {
      EXPECT_EQ(acTags[i].strText, c.astrTags[i].c_str());
      EXPECT_EQ(acTags[i].afArgs[0], 799);
      EXPECT_EQ(acTags[i].afArgs[1], 600 - pixLine * (PIX)(i + 1));
      EXPECT_EQ(acTags[i].ulColor, HUD_COL_TEXT | ulAlpha);
    }
  }
}
