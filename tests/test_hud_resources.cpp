// The HUD's font and images, loaded when the player class starts; a missing one ends the game.
#include "HudHarness.h"
#include <set>

using HudResourcesTest = HudTest;

TEST_F(HudResourcesTest, ThePlayerClassLoadsEveryImageAndKeepsIt) {
  EXPECT_EQ(_fdNumbersFont.fd_fnmFont, "Fonts\\Numbers3.fnt");
  std::set<const CTextureObject *> setObjects;
  for (const HudImageEntry &hie : _ahieHudImages) {
    setObjects.insert(hie.hie_pto);
    ASSERT_NE(hie.hie_pto->GetData(), nullptr) << hie.hie_strFile;
    EXPECT_EQ(hie.hie_pto->GetName(), hie.hie_strFile);
    EXPECT_EQ(hie.hie_pto->GetData()->td_ulForced, (ULONG)TXF_STATIC) << hie.hie_strFile;
  }
  EXPECT_EQ(setObjects.size(), (size_t)CT_HUD_IMAGES);
  // The power-ups in the order of the player's timers; the frame tile last.
  EXPECT_EQ(_atoPowerUps[0].GetName(), "TexturesMP\\Interface\\PInvisibility.tex");
  EXPECT_EQ(_atoPowerUps[3].GetName(), "TexturesMP\\Interface\\PValkorSpeed.tex");
  EXPECT_EQ(_ahieHudImages[CT_HUD_IMAGES - 1].hie_pto, &_toTile);
  // The icons are 64 pixels square, the sniper's mask larger.
  EXPECT_EQ(_toWeaponColt.GetWidth(), 64);
  EXPECT_GT(_toSniperMask.GetWidth(), 64);
}

// Even an image no element draws ends the game when it is missing, with the loader's error naming it.
TEST_F(HudResourcesTest, AMissingImageEndsTheGame) {
  for (const char *strFile : {"TexturesMP\\Interface\\IValue.tex", "TexturesMP\\Interface\\HSuper.tex",
                              "Textures\\Interface\\Tile.tex"}) {
    _pAssets->Clear();
    _pAssets->MarkMissing(CTFileName(strFile));
    CTString strError;
    try {
      LoadHudResources();
      ADD_FAILURE() << strFile << " did not end the game";
    } catch (const CFatalError &err) {
      strError = err.strError;
    }
    EXPECT_NE(strError.FindSubstr(strFile), -1) << strError.c_str();
  }
}

using HudClassInitTest = PlayerTest;

TEST_F(HudClassInitTest, AMissingImageEndsTheGameAtPlayerClassInit) {
  _pAssets->MarkMissing(CTFileName("TexturesMP\\Interface\\IValue.tex"));
  EXPECT_THROW(Join(), CFatalError);
}
