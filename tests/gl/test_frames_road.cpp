// The host's frames of the levels: the slot-0 player's screen written by `run --frames` and compared with the
// expected pictures of tests/Data/Frames (FrameCompare.h; tools/frames.sh --update rewrites them).
#include "../HostHarness.h"
#include "FrameCompare.h"
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

using namespace host_test;

const std::string _strRoad = "run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input'";

class RoadFrames : public Host {
protected:
  Frame FrameOf(const char *strFile) {
    Frame fr;
    CTString strError;
    EXPECT_TRUE(fr.Read((m_pathTemp / "frames" / strFile).string(), strError)) << strError;
    return fr;
  }
  std::vector<std::string> FramesWritten() {
    std::vector<std::string> astr;
    for (const auto &de : fs::directory_iterator(m_pathTemp / "frames")) astr.push_back(de.path().filename().string());
    std::sort(astr.begin(), astr.end());
    return astr;
  }
  std::string FramesArg() const { return " --frames " + Quote((m_pathTemp / "frames").string()); }
  // The frames of those ticks match the expected pictures named by the prefix and the tick.
  void ExpectFrames(const std::string &strPrefix, std::initializer_list<const char *> astrTicks) {
    for (const char *strTick : astrTicks) {
      SCOPED_TRACE(strTick);
      const std::string strPadded = std::string(6 - std::min<size_t>(6, std::strlen(strTick)), '0') + strTick;
      const Frame fr = FrameOf(("tick-" + strPadded + ".png").c_str());
      EXPECT_EQ(fr.fr_pixWidth, 640);
      EXPECT_EQ(fr.fr_pixHeight, 480);
      EXPECT_TRUE(FrameMatches(strPrefix + strTick, fr));
    }
  }
};

TEST_F(RoadFrames, TheRoadShowsTheHudAndWeaponTheBlastAndTheDamageTint) {
  // Tick 40: Ava walks with the HUD and her weapon; 68: her rocket's smoke trail, whose oldest and biggest
  // puffs (plain white squares of the stand-in texture, added) fill most of the view by the launcher;
  // 70: the rocket's blast of tick 69 and the blood of the rocketman it blew apart, the trail still there;
  // 100: the second rocketman's shot hits her.
  const HostRun hr = Run(_strRoad + " --ticks 102" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(FramesWritten().size(), 102u);
  ExpectFrames("road-", {"040", "068", "070", "100"});
}

TEST_F(RoadFrames, FramesAreWrittenEveryNTicksAndTheRunPrintsWhatItPrintsWithout) {
  const HostRun hrPlain = Run(_strRoad + " --ticks 25");
  const HostRun hr = Run(_strRoad + " --ticks 25 --every 10" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(hr.hr_strOut, hrPlain.hr_strOut);
  EXPECT_EQ(FramesWritten(), (std::vector<std::string>{"tick-000010.png", "tick-000020.png"}));
}

TEST_F(RoadFrames, AWidePortIsDrawnAtItsSize) {
  const HostRun hr = Run(_strRoad + " --ticks 40 --every 40 --screen 1280x720" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const Frame fr = FrameOf("tick-000040.png");
  EXPECT_EQ(fr.fr_pixWidth, 1280);
  EXPECT_EQ(fr.fr_pixHeight, 720);
  EXPECT_TRUE(FrameMatches("road-wide-040", fr));
}

TEST_F(RoadFrames, APlayerWhoJustJoinedAGameOfManyShowsConnected) {
  // Outside single player the player's screen shows its name and "connected" until it starts up.
  const HostRun hr = Run("run 'Levels\\Road.lvl' --player Ava --mode cooperative --ticks 3 --every 3" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_TRUE(FrameMatches("connected", FrameOf("tick-000003.png")));
}

// The weather level: at tick 15 grass stands on the slope on the left, planted from its height map; at
// tick 40 Ava walks down the valley in the rain, thin grey drops all round; at 80 she
// crosses the pass in the snow (plain white squares of the stand-in texture), falling over the pass only.
// Its flame: at tick 120 Ava, 11 m from the wall at the pass's end, has fired the flamer
// at it since tick 113; its stream runs from the nozzle of the flamer in her hands past the rocketman to
// the wall (plain white squares of the stand-in texture). At 142 she has swept it over the crate on the
// left, which burns in tall flames, and the rocketman, whose fallen body burns and bleeds.
class WeatherFrames : public RoadFrames {};

TEST_F(WeatherFrames, TheFlamerInAvasHandsShowsItsStreamFromTheNozzleAndWhatItSetsOnFire) {
  const HostRun hr = Run("run 'Levels\\Weather.lvl' --player Ava --input 'Levels\\Weather.input' --ticks 142" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  ExpectFrames("weather-", {"015", "040", "080", "120", "142"});
}

// The armory's tommygun burst at the floor: at tick 83 its casings fly out to the right of the weapon
// (plain white squares), over the bullets' sprays and stains on the floor ahead.
class ArmoryFrames : public RoadFrames {};

TEST_F(ArmoryFrames, TheTommygunsBurstThrowsItsCasingsOut) {
  const HostRun hr = Run("run 'Levels\\Armory.lvl' --player Ava --input 'Levels\\Armory.input' --ticks 83 --every 83" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_TRUE(FrameMatches("armory-083", FrameOf("tick-000083.png")));
}

// Sprays up close (tests/Data/Levels/Sprays.lvl): at tick 7 the colt's bullet throws sparks and smoke off
// the stone wall ahead; at 41 the rocketman, hit twice, falls in a spray of blood; at 120 its body
// swirls apart into sparkles.
class SpraysFrames : public RoadFrames {};

TEST_F(SpraysFrames, ABulletHitsTheWallThenTheRocketmanBleedsFallsAndDissolves) {
  // The module's data first, for the player's own weapons.
  const std::string strData = " --data " + Quote(VL_DATA_DIR) + " --data " + Quote(VL_TEST_DATA_DIR);
  const HostRun hr = Run("run Levels/Sprays.lvl --player Ava --input Levels/Sprays.input" + strData + " --ticks 120" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  ExpectFrames("sprays-", {"007", "041", "120"});
}

// The road with the third-person view on from tick 30 (tests/Data/Levels/Road3rdPerson.input): at tick 40
// the camera stands behind and above Ava walking to the wall, and shows her body (its box, as the raster
// draws models) from behind.
class ThirdPersonFrames : public RoadFrames {};

TEST_F(ThirdPersonFrames, TheCameraBehindAvaShowsHerBody) {
  const std::string strScript = Quote(std::string(VL_TEST_DATA_DIR) + "/Levels/Road3rdPerson.input");
  const HostRun hr = Run("run 'Levels\\Road.lvl' --player Ava --input " + strScript + " --ticks 40 --every 40" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 30: player 0 \"Ava\" views from "), std::string::npos) << hr.hr_strOut;
  EXPECT_TRUE(FrameMatches("road-3rd-040", FrameOf("tick-000040.png")));
}

// The cut scene: at tick 30 the flying camera is on its first leg, in its wide-screen frame, looking at
// the lever (Ava's body in front of it, the crystal skull behind her and the ankh by the far wall); at
// 78 its second leg has nearly faded to black.
class CutSceneFrames : public RoadFrames {};

TEST_F(CutSceneFrames, TheFlightIsWideAndFadesToBlack) {
  const HostRun hr = Run("run 'Levels\\CutScene.lvl' --player Ava --input 'Levels\\CutScene.input' --ticks 78" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  ExpectFrames("cutscene-", {"030", "078"});
}

// The scripted walk: at tick 380 the witness camera looks at the doorway where Ava is appearing, her
// shimmer of stars round the body still unseen.
TEST_F(CutSceneFrames, TheWitnessCameraSeesAvaShimmerAsSheAppears) {
  const HostRun hr = Run("run 'Levels\\CutScene.lvl' --player Ava --input 'Levels\\CutScene.input' --ticks 380 --every 20" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  ExpectFrames("cutscene-", {"380"});
}

// The set pieces: at tick 30 energy streaming in to its point on the ground ahead on the left, orange sparks
// from all round and its stars circling up there (white squares of the stand-in texture, added); at tick 62
// the chimney's smoke on the left, the waterfall's drops pouring from the top of the far wall and a stone of
// the lava pit on the right, the view still shaking; at 125 the glare of tick 90 fading out over the courtyard.
class SetPiecesFrames : public RoadFrames {};

TEST_F(SetPiecesFrames, TheHoldersPlayAndTheGlareFades) {
  const HostRun hr = Run("run 'Levels\\SetPieces.lvl' --player Ava --input 'Levels\\SetPieces.input' --ticks 125" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  ExpectFrames("setpieces-", {"030", "062", "125"});
}

// The elementals' cave: at tick 60 the Big golem that rose out of the floor burns, orange flames round its
// body; at 80 the air elemental whirls at the cave's north end, a funnel of puffs, the Large golem on the left.
class ElementalsFrames : public RoadFrames {};

TEST_F(ElementalsFrames, TheRisenGolemBurnsAndTheAirElementalWhirls) {
  const HostRun hr = Run("run 'Levels\\Elementals.lvl' --player Ava --input 'Levels\\Elementals.input' --ticks 80 --every 20" +
                         FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  ExpectFrames("elementals-", {"060", "080"});
}

// The storm at tick 138: the meteors falling on the square east of the town trail tall columns of flame
// (the afterburner's meteor gradient), white-hot at their heads, where each one's streak reaches a little
// ahead of it, over their blasts; the fireworks' burst of
// tick 132 glows behind them on the left. At tick 516 the north-east bolt of tick 512 stands on the left,
// its branches reaching out from it, beside the meteors' trails.
class StormFrames : public RoadFrames {};

TEST_F(StormFrames, TheFireworksBurstOverTheSquareAndABoltStrikes) {
  const HostRun hr = Run("run 'Levels\\Storm.lvl' --player Ava --input 'Levels\\Storm.input' --ticks 516 --every 6" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  ExpectFrames("storm-", {"138", "516"});
}

// The yard of cannons at tick 60: Ava walks east, the twister ahead by the east wall, a funnel of dust puffs
// and streaks widening as it climbs from the ground; the north wall on the left.
class TurretsFrames : public RoadFrames {};

TEST_F(TurretsFrames, TheTwisterWhirlsInTheYard) {
  const HostRun hr = Run("run 'Levels\\Turrets.lvl' --player Ava --input 'Levels\\Turrets.input' --ticks 60 --every 30" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  ExpectFrames("turrets-", {"060"});
}

// The add-ons' corridor at tick 100: Ava walks down it towards the door at its end, and the sign the
// advanced parenter rides before her view stands low in the middle of the screen, its face turned to her.
class AddOnsFrames : public RoadFrames {};

TEST_F(AddOnsFrames, TheSignRidesBeforeTheViewDownTheCorridor) {
  const HostRun hr = Run("run 'Levels\\AddOns.lvl' --player Ava --input 'Levels\\AddOns.input' --ticks 100 --every 50" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  ExpectFrames("addons-", {"100"});
}

// The crate bus blows apart two ticks after it is told to stop (Levels\Characters.lvl): its passengers'
// heads fly up as debris over its platform, the explosions of every third seat burst along its two rows,
// and the afterburner still trails behind the platform that carried it.
class CharactersFrames : public RoadFrames {};

TEST_F(CharactersFrames, TheCrateBusBlowsApartOnItsPlatform) {
  const HostRun hr = Run("run 'Levels\\Characters.lvl' --player Ava --input 'Levels\\Characters.input' --ticks 170 --every 170" +
                         FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 168: the bus is told to stop\n"), std::string::npos) << hr.hr_strOut;
  ExpectFrames("characters-", {"170"});
}

// The final fight's street seen from the arena (Levels\FinalBoss.lvl). At tick 300 Ava looks up the street
// at the boss, its box standing at the middle pair of buildings as it begins to smash them, the near pair
// whole on either side and the far pair already fallen. At tick 460 she has turned to the street's left
// side: the near west building, punched 0.65 s before, is gone, collapsed as an obelisk; its stones (the
// brown chips of the stand-in texture) shower in a column left of the centre, a few of its parts (the
// small purple ones) among them, and the boss's box fills the right half. At tick 1095, in the pyramid
// fight, the third-person camera shows Ava (the green box) from behind as the boss's electricity ray, white,
// comes down from its gun on the right to burn her, the sparks of its end scattering stones about her, the
// boss's box in the pyramid's doorway behind, the hull of the pyramid space ship hanging over the arena at
// the top. At tick 1340 the boss's death glare, near its peak, whitens the whole view, the pyramid's slope
// and Ava's box faint through it, the ship's beam coming down white behind her. At tick 1355 the boss's body is gone and the ship's killing beam, grey,
// comes down from the beam machine under its hull (the purple box) to the ground before the pyramid, the
// lightning at its end white and pale blue, the last of the glare's particles flying about.
class FinalBossFrames : public RoadFrames {
protected:
  HostRun RunTo(int iTick) {
    const std::string strTick = std::to_string(iTick);
    return Run("run 'Levels\\FinalBoss.lvl' --player Ava --input 'Levels\\FinalBoss.input' --ticks " + strTick +
               " --every " + strTick + FramesArg());
  }
};

TEST_F(FinalBossFrames, TheBossComesToTheMiddlePairTheFarPairFallen) {
  const HostRun hr = RunTo(300);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 299: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\Smash.wav\""),
            std::string::npos)
      << hr.hr_strOut;
  ExpectFrames("finalboss-", {"300"});
}

TEST_F(FinalBossFrames, ABuildingOfTheStreetCollapsesAsAnObeliskShoweringStones) {
  const HostRun hr = RunTo(460);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 447: + 90 CEffector\n"), std::string::npos) << hr.hr_strOut;
  ExpectFrames("finalboss-", {"460"});
}

TEST_F(FinalBossFrames, TheElectricityRayBurnsAvaInTheArena) {
  const HostRun hr = RunTo(1095);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 1095: damage direct 14 CDevil \"Devil\" -> 38 CPlayer \"Ava\" type \"Bullet\" amount 5\n"),
            std::string::npos)
      << hr.hr_strOut;
  ExpectFrames("finalboss-", {"1095"});
}

TEST_F(FinalBossFrames, TheBossDiesInItsGlare) {
  const HostRun hr = RunTo(1340);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 1332: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\Disappear.wav\""),
            std::string::npos)
      << hr.hr_strOut;
  ExpectFrames("finalboss-", {"1340"});
}

TEST_F(FinalBossFrames, TheShipsBeamComesDownBeforeThePyramid) {
  const HostRun hr = RunTo(1355);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 1355: damage direct 26 CPyramidSpaceShip \"Ship\" -> 1 CWorldBase \"Ground\""),
            std::string::npos)
      << hr.hr_strOut;
  ExpectFrames("finalboss-", {"1355"});
}

// The larva fight (Levels\Larva.lvl). At tick 490 Ava looks up at the larva healing over the floor charger
// in the hall's middle: its box (red, its shell's white on top) in its recharge pose, the charging energy's
// orange sparks bursting from high on its body, and the batteries' rays, white, wavering from the charger
// (the small purple box under it) along the floor to the batteries on the west and east walls, the boss's
// health bar at the top past half. At tick 1150, armless, it fires its back laser: the third-person camera
// shows Ava (the green box) from behind, the two red beams coming down at her from high on the larva's
// back, its box behind, the broken batteries smoking on the walls, the health bar short.
class LarvaFrames : public RoadFrames {
protected:
  HostRun RunTo(int iTick, const std::string &strMore = "") {
    const std::string strTick = std::to_string(iTick);
    return Run("run 'Levels\\Larva.lvl' --player Ava --input 'Levels\\Larva.input' --ticks " + strTick + " --every " +
               strTick + strMore + FramesArg());
  }
};

TEST_F(LarvaFrames, TheBatteriesRaysFeedTheLarvaInItsPose) {
  const HostRun hr = RunTo(490, " --events");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 476: event 25 CDavidorLarva \"Larva\" -> 18 CDavidorLarvaCharger \"Floor charger\" "
                              "EActivateBeam\n"),
            std::string::npos)
      << hr.hr_strOut;
  ExpectFrames("larva-", {"490"});
}

TEST_F(LarvaFrames, TheArmlessLarvasBackLaserBurnsAva) {
  const HostRun hr = RunTo(1150);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 1146: damage direct 25 CDavidorLarva \"Larva\" -> 51 CPlayer \"Ava\" type \"Burning\" "
                              "amount 25 (2 times)\n"),
            std::string::npos)
      << hr.hr_strOut;
  ExpectFrames("larva-", {"1150"});
}

// The summoner fight (Levels\Summoner.lvl). At tick 200 the summoner, its body's box red and its staff's
// black on it, dissolves as it starts its teleport: the pale blue sparks of its disappearance rise round
// it, the smoke of Ava's last rockets over it, their blood on the floor at its feet, the boss's health bar
// at the top. At tick 980, at its death marker, its body has burst: the star explosion's stars, purple and
// many-coloured, fill the arena's north half as they fly out past Ava.
class SummonerFrames : public RoadFrames {
protected:
  HostRun RunTo(int iTick) {
    const std::string strTick = std::to_string(iTick);
    return Run("run 'Levels\\Summoner.lvl' --player Ava --input 'Levels\\Summoner.input' --ticks " + strTick + " --every " +
               strTick + FramesArg());
  }
};

TEST_F(SummonerFrames, TheSummonerDissolvesAsItTeleports) {
  const HostRun hr = RunTo(200);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 183: sound 19 CSummoner \"Summoner\" \"ModelsMP\\Enemies\\Summoner\\Sounds\\Teleport.wav\""),
            std::string::npos)
      << hr.hr_strOut;
  ExpectFrames("summoner-", {"200"});
}

TEST_F(SummonerFrames, ItsDeathEndsInTheStarExplosion) {
  const HostRun hr = RunTo(980);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 975: effect "), std::string::npos) << hr.hr_strOut;
  EXPECT_NE(hr.hr_strOut.find(" \"Summoner star explosion\"\n"), std::string::npos) << hr.hr_strOut;
  ExpectFrames("summoner-", {"980"});
}

// The worm's cave (Levels\Worm.lvl). At tick 120 Ava looks west over the cave from its south: the worm
// crawls over the floor, grown at its goal to five members, its head's crate pink in its colour and its
// four segments' dark behind it, on their way back toward her.
class WormFrames : public RoadFrames {};

TEST_F(WormFrames, TheWormCrawlsOverTheCaveFloor) {
  const HostRun hr = Run("run 'Levels\\Worm.lvl' --player Ava --input 'Levels\\Worm.input' --ticks 120 --every 120" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find(" CWorm \"Worm\" grows to 5 members\n"), std::string::npos) << hr.hr_strOut;
  ExpectFrames("worm-", {"120"});
}

// Power-ups seen from behind (tests/Data/Levels/PowerUps.lvl): at tick 40 the third-person camera shows Ava,
// who took the invulnerability, the speed and the sniper, the invulnerability's pale blue stars glowing on
// every second point of her body (the corners of its box, down its left side), and the speed's running
// afterburner trailing white at her feet; at tick 50, the tick of her sniper shot, the same with the shot's
// stain on the wall ahead and the weapons' bar shown.
class PowerUpsFrames : public RoadFrames {};

TEST_F(PowerUpsFrames, AvasPowerUpsShowOnHerSeenFromBehind) {
  const std::string strData = " --data " + Quote(VL_DATA_DIR) + " --data " + Quote(VL_TEST_DATA_DIR);
  const HostRun hr = Run("run Levels/PowerUps.lvl --player Ava --input Levels/PowerUps.input" + strData +
                         " --ticks 50 --every 10" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("tick 30: player 0 \"Ava\" views from "), std::string::npos) << hr.hr_strOut;
  ExpectFrames("powerups-", {"040", "050"});
}

// In a deathmatch the sniper's shot also leaves its residue, drawn in the shot's tick only: a single player's
// game is cooperative, where the player draws none.
TEST_F(PowerUpsFrames, InADeathmatchHerSniperShotLeavesItsResidue) {
  const std::string strData = " --data " + Quote(VL_DATA_DIR) + " --data " + Quote(VL_TEST_DATA_DIR);
  const HostRun hr = Run("run Levels/PowerUps.lvl --player Ava --input Levels/PowerUps.input --mode deathmatch" +
                         strData + " --ticks 50 --every 50" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_TRUE(FrameMatches("powerups-residue-050", FrameOf("tick-000050.png")));
}

}  // namespace
