// A level with world brushes, markers, background viewers and the world settings controller, loaded
// from its file, saved and loaded again.
#include "Harness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/WorldBase.h>
#include <Vorlund/World/WorldSettingsController.h>

namespace {

class WorldLevel : public EngineTest {
protected:
  template <class T> T *Named(const char *strName) { return static_cast<T *>(m_pwo->EntityWithName(strName)); }

  // What the level promises once it has started, in whichever world holds it now.
  void ExpectTheLevelAsPlaced() {
    auto *pwbGround = Named<CWorldBase>("Ground");
    auto *pwbSky = Named<CWorldBase>("Sky");
    ASSERT_TRUE(pwbGround != nullptr && pwbSky != nullptr);
    EXPECT_EQ(pwbGround->GetDescription(), "zoning anchored");
    EXPECT_EQ(pwbGround->GetFlags() & (ENF_ZONING | ENF_BACKGROUND | ENF_ANCHORED), (ULONG)(ENF_ZONING | ENF_ANCHORED));
    EXPECT_EQ(pwbSky->GetDescription(), "non zoning background");
    EXPECT_EQ(pwbGround->GetVisTweaks(), 0x00010003u);
    EXPECT_FLOAT_EQ(pwbGround->GetOpacity(), 0.5f);

    EXPECT_EQ(pwbGround->GetFogName(2), "Valley mist");
    CFogParameters fp;
    EXPECT_TRUE(pwbGround->GetFog(2, fp));
    EXPECT_FLOAT_EQ(fp.fp_fDensity, 0.5f);
    EXPECT_FALSE(pwbSky->GetFog(2, fp));
    EXPECT_EQ(pwbGround->GetForceController(10), Named<CEntity>("Switch"));
    EXPECT_EQ(pwbGround->GetGradientName(4), "Dusk");
    CGradientParameters gp;
    EXPECT_TRUE(pwbGround->GetGradient(5, gp));

    EXPECT_EQ(Named<CMarker>("Route 1")->GetDescription(), "->Route 2");
    EXPECT_EQ(Named<CMarker>("Route 2")->GetDescription(), "->Route 1");

    auto *penViewer = Named<CBackgroundViewer>("Sky viewer");
    auto *pwsc = Named<CWorldSettingsController>("Settings");
    ASSERT_TRUE(penViewer != nullptr && pwsc != nullptr);
    // The second viewer is off, so the first stays registered; the unnamed one took its class's name.
    EXPECT_EQ(m_pwo->GetBackgroundViewer(), penViewer);
    EXPECT_NE(Named<CBackgroundViewer>("Background Viewer"), nullptr);
    EXPECT_EQ(GetWSC(pwbGround), pwsc);
    EXPECT_EQ(pwsc->m_penEnvironmentParticles.ep_pen, Named<CEntity>("Snow"));
    EXPECT_TRUE(pwsc->m_bNoQuickSaveOnStart);
    EXPECT_TRUE(pwsc->m_bShadeModels);
    EXPECT_FLOAT_EQ(pwsc->m_tmStormBegin, 99999.0f);
  }
};

TEST_F(WorldLevel, LoadsAndEveryPartFindsTheOthers) {
  LoadLevel_t(*m_pwo, CTFileName("Levels\\WorldSettings.lvl"));
  EXPECT_EQ(m_pwo->GetName(), "Settings yard");
  ExpectTheLevelAsPlaced();
  EXPECT_EQ(m_pwo->GetTables().wt_astSurfaces[8].st_strName, "Lava");
}

TEST_F(WorldLevel, ASavedLevelComesBackWithItsViewerAndController) {
  LoadLevel_t(*m_pwo, CTFileName("Levels\\WorldSettings.lvl"));
  m_pwo->RunTicks(3);
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  ExpectTheLevelAsPlaced();
}

}  // namespace
