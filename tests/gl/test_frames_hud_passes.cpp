// HUD frames of a test's own players, drawn on the GL raster over a plain ground: a four-player frag
// match (the player list, the match information, the frag boxes) and a scoped sniper (mask, strips,
// wheel and texts).
#include "../HudHarness.h"
#include "FrameCompare.h"
#include <Engine/Render/GLRaster.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Weapons/PlayerWeapons.h>

namespace {

class HudPassFrames : public HudTest {
protected:
  // One HUD pass of Ava's on a 640 x 480 GL port, as the frame's pixels.
  Frame HudFrame() {
    CGLRaster ra(640, 480);
    ra.Clear(0x404850FF);
    CDrawPort dp(&ra);
    dp.Lock();
    Draw(dp, FALSE, m_ppl);
    dp.Unlock();
    Frame fr;
    fr.fr_pixWidth = ra.ra_Width;
    fr.fr_pixHeight = ra.ra_Height;
    ra.ReadPixels(fr.fr_aubRGBA);
    return fr;
  }
};

TEST_F(HudPassFrames, AFourPlayerFragMatchListsItsPlayersAndWhatIsLeft) {
  _pNetwork->SetSessionINDEX(SP_USE_FRAGS, 1);
  _pNetwork->SetSessionINDEX(SP_FRAG_LIMIT, 20);
  hud_iShowPlayers = -1;
  hud_iSortPlayers = -1;
  hud_bShowMatchInfo = 1;
  struct Row {
    const char *strName;
    INDEX iFrags, iDeaths;
  } const arRows[] = {{"Ava", 7, 3}, {"Bo", 9, 1}, {"Cleo", 2, 6}, {"Dee", 4, 4}};
  for (INDEX i = 0; i < 4; i++) {
    CPlayer *ppl = i == 0 ? m_ppl : Join(FLOAT3D(3.0f * i, 0, 0), i, FALSE, arRows[i].strName);
    ppl->m_psGameStats.ps_iKills = arRows[i].iFrags;
    ppl->m_psGameStats.ps_iDeaths = arRows[i].iDeaths;
  }
  Settle();
  EXPECT_TRUE(FrameMatches("hud-frag-match", HudFrame()));
}

TEST_F(HudPassFrames, AScopedSniperShowsTheMaskTheWheelAndTheDistance) {
  CPlayerWeapons *ppw = Weapons(m_ppl);
  ppw->m_iCurrentWeapon = WEAPON_SNIPER;
  ppw->m_bSniperZoomed = TRUE;
  ppw->m_fSniperFOVLast = ppw->m_fSniperFOV = 30;
  ppw->m_fTargetDistance = 42.0f;
  ppw->m_tmSniperShotTime = 0;
  Settle();
  EXPECT_TRUE(FrameMatches("hud-sniper-scope", HudFrame()));
}

}  // namespace
