// Placing players at start markers: the marker choice by the session's rules, what a marker gives, the
// checkpoint, respawning in place, the end-of-level record, visited levels and level changes.
#include "PlayerHarness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Player/PlayerMarker.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Builds the text of one start marker. Only the head goes through the fixed buffer, so strMore may
// be of any length, but its lines must end in a newline because "end" follows directly. A group
// "Cave" gives an entity the tests find as "Player Start - Cave"; an empty group leaves the name
// ending in a space.
std::string Marker(const char *strGroup, const FLOAT3D &v, FLOAT fHeading = 0, const std::string &strMore = "") {
  char ach[256];
  snprintf(ach, sizeof(ach), "entity \"Classes\\PlayerMarker.ecl\"\n  \"Group\" = \"%s\"\n  at (%g, %g, %g) (%g, 0, 0)\n",
           strGroup, (double)v(1), (double)v(2), (double)v(3), (double)fHeading);
  return std::string(ach) + strMore + "end\n";
}
// The holder keeps the cooperative checkpoint in m_penRespawnMarker, so tests about checkpoints
// put one in their level.
const char *MusicHolder() { return "entity \"Classes\\MusicHolder.ecl\"\nend\n"; }

}  // namespace

class PlayerSpawnTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The cheat and the world link are globals that outlive a test, so each test starts with them
    // reset. For the cheat, -1 means that no marker is asked for.
    cht_iGoToMarker = -1;
    _strWorldLinkGroup = "";
    _wltWorldLinkType = WorldLinkType(0);
    _plWorldLinkPlacement = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  }
  // Sets the difficulty too, so a test that wants another one must set it after this call.
  static void Session(BOOL bCoop, BOOL bSingle) {
    _pNetwork->SetSessionINDEX(SP_COOPERATIVE, bCoop);
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, bSingle);
    _pNetwork->SetSessionINDEX(SP_DIFFICULTY, 1);  // above easy: health top 100
  }
  // Runs the spawn at once instead of waiting for ticks. The step lasts until the function
  // returns, so callers see the result with the step closed.
  void Spawn(CPlayer *ppl) {
    CWorld::Step step(m_pwo.get());
    ppl->InitializePlayer();
  }
  CPlayerMarker *MarkerNamed(const char *strName) { return dynamic_cast<CPlayerMarker *>(Named(strName)); }
  // Take iMark with Mark() right before the spawn, so that earlier weapon set-ups are not counted.
  std::vector<std::string> WeaponLines(size_t iMark) { return Lines(iMark, "weapons: InitializeWeapons"); }
  void WriteFile(const char *strName, const std::string &strText) {
    std::filesystem::create_directories((m_pathWrite / strName).parent_path());
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // level change reads it.
    std::ofstream(m_pathWrite / strName) << strText;
  }
};

// The expected offsets fit a grid of four columns, 2 apart and starting at -3: slot 5 is column 1,
// row 1, so both x and z are -3 + 2 = -1, and slot 3 ends the first row at x = 3. Outside real
// cooperative play only the lift of 0.1 is left.
TEST_F(PlayerSpawnTest, TeleportingOffsetFollowsTheSlotInCooperativePlay) {
  struct Case {
    BOOL bCoop, bSingle;
    INDEX iSlot;
    FLOAT3D vOffset;
  } aCases[] = {
      {TRUE, FALSE, 0, FLOAT3D(-3, 0.1f, -3)}, {TRUE, FALSE, 5, FLOAT3D(-1, 0.1f, -1)},
      {TRUE, FALSE, 3, FLOAT3D(3, 0.1f, -3)},  {TRUE, TRUE, 5, FLOAT3D(0, 0.1f, 0)},
      {FALSE, FALSE, 5, FLOAT3D(0, 0.1f, 0)},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.iSlot);
    NewWorld();
    Session(c.bCoop, c.bSingle);
    CPlayer *ppl = Join(FLOAT3D(0, 0, 0), c.iSlot);
    EXPECT_VEC_NEAR(ppl->GetTeleportingOffset(), c.vOffset, 1e-5f);
    // The slot belongs to the network and not to the world, so it is emptied before the next case
    // replaces the world this player lives in.
    _pNetwork->SetPlayerEntity(c.iSlot, nullptr);
  }
}

TEST_F(PlayerSpawnTest, CooperativePlayersStandOnTheirGridTurnedByTheMarker) {
  // The offsets (-3, 0.1, -3) of slot 0 and (-1, 0.1, -1) of slot 5 turn with the marker as its own
  // axes do: heading 90 turns -Z (forward) to -X, so +Z goes to +X.
  struct Case {
    FLOAT fHeading;
    FLOAT3D vSlot0, vSlot5;
  } aCases[] = {
      {0, FLOAT3D(7, 0.1f, 17), FLOAT3D(9, 0.1f, 19)},
      {180, FLOAT3D(13, 0.1f, 23), FLOAT3D(11, 0.1f, 21)},
      {90, FLOAT3D(7, 0.1f, 23), FLOAT3D(9, 0.1f, 21)},
      {-90, FLOAT3D(13, 0.1f, 17), FLOAT3D(11, 0.1f, 19)},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.fHeading);
    NewWorld();
    Session(TRUE, FALSE);
    // With the marker at (10, 0, 20), heading 0 simply adds the offset: slot 0 stands at x = 7, z
    // = 17. At heading 90 the z offset of -3 becomes x - 3 and the x offset of -3 becomes z + 3,
    // which gives x = 7, z = 23.
    Level(Marker("", FLOAT3D(10, 0, 20), c.fHeading));
    CPlayer *ppl0 = Join(FLOAT3D(0, 0, 0), 0, TRUE, "Ava");
    CPlayer *ppl5 = Join(FLOAT3D(5, 0, 0), 5, FALSE, "Bo");
    Spawn(ppl0);
    Spawn(ppl5);
    EXPECT_VEC_NEAR(Pos(ppl0), c.vSlot0, 1e-3f);
    EXPECT_VEC_NEAR(Pos(ppl5), c.vSlot5, 1e-3f);
    EXPECT_NEAR(ppl0->GetPlacement().pl_OrientationAngle(1), c.fHeading, 1e-3f);
    EXPECT_TRUE(ppl0->GetFlags() & ENF_ALIVE);
    EXPECT_TRUE(ppl0->m_ulPlayerFlags & PLF_LEVELSTARTED);
    EXPECT_EQ(ppl0->m_pstState, PST_STAND);
    _pNetwork->SetPlayerEntity(0, nullptr);
    _pNetwork->SetPlayerEntity(5, nullptr);
  }
}

// The recorded weapon line lists the weapons given, the weapons taken, the ammo taken and the ammo
// ratio. Deathmatch takes nothing away, so both middle numbers are 0; infinite ammo clears the
// ammo mask alone. On easy the marker's health of 50 gives way to 100.
TEST_F(PlayerSpawnTest, MarkerSetsHealthShieldAndWeaponsByTheSession) {
  struct Case {
    const char *strName;
    BOOL bCoop, bInfiniteAmmo;
    INDEX iDifficulty;
    FLOAT fHealth;
    const char *strWeapons;
  } aCases[] = {
      {.strName = "deathmatch", .bCoop = FALSE, .bInfiniteAmmo = FALSE, .iDifficulty = 2, .fHealth = 50,
       .strWeapons = "weapons: InitializeWeapons 7 0 0 0.5"},
      {.strName = "cooperative", .bCoop = TRUE, .bInfiniteAmmo = FALSE, .iDifficulty = 2, .fHealth = 50,
       .strWeapons = "weapons: InitializeWeapons 7 2 3 0.5"},
      {.strName = "cooperative, infinite ammo", .bCoop = TRUE, .bInfiniteAmmo = TRUE, .iDifficulty = 2, .fHealth = 50,
       .strWeapons = "weapons: InitializeWeapons 7 2 0 0.5"},
      {.strName = "cooperative, easy", .bCoop = TRUE, .bInfiniteAmmo = FALSE, .iDifficulty = 0, .fHealth = 100,
       .strWeapons = "weapons: InitializeWeapons 7 2 3 0.5"},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Session(c.bCoop, FALSE);
    _pNetwork->SetSessionINDEX(SP_INFINITE_AMMO, c.bInfiniteAmmo);
    // Must come after Session(), which sets the difficulty to 1.
    _pNetwork->SetSessionINDEX(SP_DIFFICULTY, c.iDifficulty);
    _pNetwork->SetSessionINDEX(SP_INITIAL_MANA, 77);
    Level(Marker("", FLOAT3D(0, 0, 0), 0,
                 "  \"Health\" = 50\n  \"Shield\" = 25\n  \"Give Weapons\" = 7\n  \"Take Weapons\" = 2\n"
                 "  \"Take Ammo\" = 3\n  \"Max ammo ratio\" = 0.5\n"));
    CPlayer *ppl = Join();
    // A health that no case expects, so the value checked below has to come from the spawn.
    ppl->SetHealth(3);
    const size_t iMark = Mark();
    Spawn(ppl);
    EXPECT_FLOAT_EQ(ppl->GetHealth(), c.fHealth);
    EXPECT_FLOAT_EQ(ppl->m_fArmor, 25);
    EXPECT_EQ(ppl->m_iMana, 77);
    EXPECT_EQ(WeaponLines(iMark), std::vector<std::string>{std::string(c.strWeapons) + "\n"});
    _pNetwork->SetPlayerEntity(0, nullptr);
  }
}

// Levels and saves store the masks by ID and type: they are plain INDEX values holding WeaponBits.
TEST_F(PlayerSpawnTest, StartMarkerHoldsItsWeaponMasksAsIndexValues) {
  Level(Marker("", FLOAT3D(0, 0, 0), 0, "  \"Give Weapons\" = 7\n"));
  // The marker has no group, so its name ends right after the dash and space.
  CPlayerMarker *ppm = MarkerNamed("Player Start - ");
  for (const char *strName : {"Give Weapons", "Take Weapons"}) {
    SCOPED_TRACE(strName);
    const CEntityProperty *pep = ppm->PropertyForName(strName);
    ASSERT_NE(pep, nullptr);
    EXPECT_EQ(pep->ep_eptType, CEntityProperty::EPT_INDEX);
    EXPECT_EQ(pep->ep_pepetEnumType, nullptr);
  }
  EXPECT_EQ(ppm->m_iGiveWeapons, 7);
  // The ID works out as 404 * 256 + 3 = 103427. Since stored values are found by it, another
  // number would cut existing levels off from this mask.
  EXPECT_EQ(ppm->PropertyForName("Give Weapons")->ep_ulID, (404u << 8) + 3);
}

TEST_F(PlayerSpawnTest, WithoutMarkersThePlayerGetsTheTopAndNoWeaponsAtTheOrigin) {
  Session(FALSE, FALSE);
  _pNetwork->SetSessionINDEX(SP_INITIAL_MANA, 5);
  // Joins far from the origin and with armour, so that both the move to the origin and the armour
  // of 0 are the spawn's doing.
  CPlayer *ppl = Join(FLOAT3D(40, 0, 40));
  ppl->m_fArmor = 30;
  const size_t iMark = Mark();
  Spawn(ppl);
  EXPECT_FLOAT_EQ(ppl->GetHealth(), 100);
  EXPECT_FLOAT_EQ(ppl->m_fArmor, 0);
  EXPECT_EQ(ppl->m_iMana, 5);
  EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(0, 0.1f, 0), 1e-4f);
  EXPECT_EQ(WeaponLines(iMark), std::vector<std::string>{"weapons: InitializeWeapons 0 0 0 0\n"});
}

TEST_F(PlayerSpawnTest, DeathmatchStartsAtOneOfTheFartherHalfAndSkipsFreshMarkers) {
  Session(FALSE, FALSE);
  Level(Marker("", FLOAT3D(1, 0, 0)) + Marker("", FLOAT3D(2, 0, 0)) + Marker("", FLOAT3D(50, 0, 0)) +
        Marker("", FLOAT3D(60, 0, 0)));
  CPlayer *ppl = Join(FLOAT3D(0, 0, 0), 0);
  Join(FLOAT3D(0, 0, 1), 1, FALSE, "Bo");
  // Markers used a moment ago are passed over, so some time has to go by before the first choice
  // is made.
  Ticks(30);  // one second and a half of game time
  std::set<FLOAT> setX;
  for (INDEX i = 0; i < 20; i++) {
    // Returns the player to the same spot for each draw, so the order of the markers by distance
    // stays the same.
    ppl->Teleport(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
    CPlayerMarker *ppm = dynamic_cast<CPlayerMarker *>(ppl->GetDeathmatchStartMarker());
    ASSERT_NE(ppm, nullptr);
    setX.insert(Pos(ppm)(1));
  }
  // The set needs both far markers, so twenty draws have to hit each at least once. If the two are
  // equally likely, one stays out about once in 500,000 runs.
  EXPECT_EQ(setX, (std::set<FLOAT>{50, 60})) << "only the two farthest";

  // Both far markers were used this instant: the search goes on to the nearer ones.
  for (FLOAT fX : {50.0f, 60.0f}) {
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (auto *ppm = dynamic_cast<CPlayerMarker *>(pen); ppm != nullptr && Pos(ppm)(1) == fX) {
        // Stamps the two far markers as used at the current tick. The float comparison is exact
        // because the level places them at whole numbers.
        ppm->m_tmLastSpawned = _pTimer->CurrentTick();
      }
    });
  }
  CPlayerMarker *ppm = dynamic_cast<CPlayerMarker *>(ppl->GetDeathmatchStartMarker());
  ASSERT_NE(ppm, nullptr);
  // Below 10 there are just the markers at x = 1 and x = 2.
  EXPECT_LT(Pos(ppm)(1), 10.0f);
}

TEST_F(PlayerSpawnTest, DeathmatchListWithAStrangerOfTheSameNameGivesNoMarker) {
  Session(FALSE, FALSE);
  // The probe carries the very name the marker list is collected by but is of another class. The
  // choice then gives up with null instead of using the good marker at x = 1, and the spawn falls
  // back to the origin as if there were no markers.
  Level(Marker("", FLOAT3D(1, 0, 0)) + "entity \"Classes\\TestSpawnProbe.ecl\"\n  \"Name\" = \"Player Start - \"\nend\n");
  CPlayer *ppl = Join(FLOAT3D(30, 0, 0));
  EXPECT_EQ(ppl->GetDeathmatchStartMarker(), nullptr);
  Spawn(ppl);
  EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(0, 0.1f, 0), 1e-4f);
}

TEST_F(PlayerSpawnTest, FirstCooperativeMarkerBecomesTheCheckpointForRebirths) {
  Session(TRUE, FALSE);
  Level(std::string(MusicHolder()) + Marker("", FLOAT3D(0, 0, 0)) + Marker("Cave", FLOAT3D(100, 0, 0)));
  auto *pmh = dynamic_cast<CMusicHolder *>(Named("MusicHolder"));
  CPlayer *ppl = Join();
  // Linked by hand, since the spawn reaches the checkpoint through this pointer and the test calls
  // the spawn directly.
  ppl->m_penMusicHolder = pmh;
  Spawn(ppl);
  // The first cooperative spawn stores its marker as the checkpoint although nothing has triggered
  // it.
  EXPECT_EQ(pmh->m_penRespawnMarker.ep_pen, Named("Player Start - "));

  // A triggered marker replaces it and every player's respawn place follows it.
  Named("Player Start - Cave")->SendEvent(ETrigger());
  EXPECT_EQ(pmh->m_penRespawnMarker.ep_pen, Named("Player Start - Cave"));
  // The respawn place is the marker's own position. The grid offset comes in at the spawn, which
  // puts slot 0 at 100 - 3 = 97.
  EXPECT_VEC_NEAR(ppl->m_vRespawnPosition, FLOAT3D(100, 0, 0), 1e-4f);
  Spawn(ppl);
  EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(97, 0.1f, -3), 1e-3f);
}

TEST_F(PlayerSpawnTest, GoToMarkerCheatTriggersItsMarkerOnce) {
  Session(TRUE, FALSE);
  Level(std::string(MusicHolder()) + Marker("", FLOAT3D(0, 0, 0)) + Marker("3", FLOAT3D(100, 0, 0)));
  auto *pmh = dynamic_cast<CMusicHolder *>(Named("MusicHolder"));
  CPlayer *ppl = Join();
  ppl->m_penMusicHolder = pmh;
  // Sets the player's own copy of the request, which leaves the console variable out of this test.
  // The number is matched with the marker whose group is "3".
  ppl->m_iGoToMarker = 3;
  Spawn(ppl);
  EXPECT_EQ(ppl->m_iGoToMarker, -1);
  EXPECT_EQ(pmh->m_penRespawnMarker.ep_pen, Named("Player Start - 3"));
  EXPECT_NEAR(Pos(ppl)(1), 97.0f, 1e-3f);

  // A number without a marker changes nothing but is used up.
  ppl->m_iGoToMarker = 9;
  Spawn(ppl);
  EXPECT_EQ(ppl->m_iGoToMarker, -1);
  // The earlier checkpoint stays, so a wrong number does not throw the player back to the default
  // marker.
  EXPECT_EQ(pmh->m_penRespawnMarker.ep_pen, Named("Player Start - 3"));
}

// The whole road of the cheat: the console value is taken over when the action is applied, and the
// rebirth it asks for starts the cooperative player at that marker.
TEST_F(PlayerSpawnTest, GoToMarkerCheatRebornsALivePlayerAtItsMarker) {
  Session(TRUE, FALSE);
  Level(std::string(MusicHolder()) + Floor() + Marker("", FLOAT3D(0, 0, 0)) + Marker("3", FLOAT3D(30, 0, 0)));
  CPlayer *ppl = JoinLive();
  Ticks(5);
  // The default marker is at 0 and slot 0 stands 3 to its left, so -3 shows a normal start before
  // the cheat is set.
  ASSERT_NEAR(Pos(ppl)(1), -3.0f, 1e-3f) << "started at the default marker";
  cht_iGoToMarker = 3;
  Ticks(5);
  // Both the console variable and the player's copy must be back at -1, or the next spawn would go
  // to the marker again.
  EXPECT_EQ(cht_iGoToMarker, -1);
  EXPECT_EQ(ppl->m_iGoToMarker, -1);
  EXPECT_NEAR(Pos(ppl)(1), 27.0f, 1e-3f);
  EXPECT_EQ(dynamic_cast<CMusicHolder *>(Named("MusicHolder"))->m_penRespawnMarker.ep_pen, Named("Player Start - 3"));
}

// A player that joins while the cheat is set: its first spawn reads the console and starts it at the
// cheat's marker, and no rebirth follows to move it there a tick later.
TEST_F(PlayerSpawnTest, GoToMarkerCheatSetBeforeAPlayerStartsIsUsedByItsFirstSpawn) {
  Session(TRUE, FALSE);
  Level(std::string(MusicHolder()) + Floor() + Marker("", FLOAT3D(0, 0, 0)) + Marker("2", FLOAT3D(30, 0, 0)));
  // Set before the player joins, so the value is already waiting when the first spawn runs.
  cht_iGoToMarker = 2;
  CPlayer *ppl = JoinLive();
  Ticks(4);
  ASSERT_TRUE(ppl->GetFlags() & ENF_ALIVE) << "the first spawn has run";
  EXPECT_NEAR(Pos(ppl)(1), 27.0f, 1e-3f);
  EXPECT_EQ(cht_iGoToMarker, -1);
  EXPECT_EQ(dynamic_cast<CMusicHolder *>(Named("MusicHolder"))->m_penRespawnMarker.ep_pen, Named("Player Start - 2"));
  // Further ticks give a late rebirth the chance to show itself before its absence is checked.
  Ticks(4);
  EXPECT_TRUE(EventsTo(ppl, ERebirth::Code).empty());
  EXPECT_NEAR(Pos(ppl)(1), 27.0f, 1e-3f);
}

// The player's after-burner trail keeps its last 32 positions from each spawn on.
TEST_F(PlayerSpawnTest, EverySpawnStartsThePlayersAfterBurnerTrail) {
  Level(Floor() + Marker("", FLOAT3D(0, 0, 0)));
  CPlayer *ppl = JoinLive();
  Ticks(5);
  ASSERT_NE(ppl->en_plpLastPositions, nullptr) << "the first spawn";
  EXPECT_EQ(ppl->en_plpLastPositions->lp_ctMax, 32);
  // A history cut short is asked for in full again.
  ppl->en_plpLastPositions->SetMax(4);
  ppl->SendEvent(ERebirth());
  // One tick is enough for the rebirth event to be handled and the trail to be set up again.
  Ticks(1);
  EXPECT_EQ(ppl->en_plpLastPositions->lp_ctMax, 32) << "the rebirth";
}

// A kill by an enemy arms the flag, and the next spawn decides whether to use it. A marker that
// forbids it wins: the player starts on the grid and the flag stays set. Otherwise the player
// comes back where it died, turned as it was, with full health and no armour.
TEST_F(PlayerSpawnTest, RespawnInPlaceAfterAnEnemyKillUnlessTheMarkerForbidsIt) {
  for (BOOL bForbid : {FALSE, TRUE}) {
    SCOPED_TRACE(bForbid);
    NewWorld();
    Session(TRUE, FALSE);
    _pNetwork->SetSessionINDEX(SP_RESPAWN_IN_PLACE, 1);
    Level(Marker("", FLOAT3D(0, 0, 0), 0, bForbid ? "  \"No Respawn In Place\" = true\n" : ""));
    CPlayer *ppl = Join(FLOAT3D(20, 0, 30));
    // Place and heading differ from the marker's, so the two outcomes cannot be confused.
    ppl->Teleport(CPlacement3D(FLOAT3D(20, 0, 30), ANGLE3D(45, 0, 0)));
    ppl->m_fArmor = 50;
    EDeath eDeath;
    eDeath.eLastDamage.penInflictor = Create("Classes\\EnemyBase.ecl");
    ppl->CheckDeathForRespawnInPlace(eDeath);
    EXPECT_TRUE(ppl->m_ulPlayerFlags & PLF_RESPAWNINPLACE);
    Spawn(ppl);
    if (bForbid) {
      EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(-3, 0.1f, -3), 1e-3f);
      EXPECT_TRUE(ppl->m_ulPlayerFlags & PLF_RESPAWNINPLACE) << "kept for a later marker";
    } else {
      // The height is exactly 0: neither the lift of 0.1 nor the grid offset is added when
      // respawning in place.
      EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(20, 0, 30), 1e-3f);
      EXPECT_NEAR(ppl->GetPlacement().pl_OrientationAngle(1), 45.0f, 1e-3f);
      EXPECT_FLOAT_EQ(ppl->GetHealth(), 100);
      EXPECT_FLOAT_EQ(ppl->m_fArmor, 0);
      // The flag is spent by one use, so a later spawn goes to a marker again.
      EXPECT_FALSE(ppl->m_ulPlayerFlags & PLF_RESPAWNINPLACE);
    }
    _pNetwork->SetPlayerEntity(0, nullptr);
  }
}

// The order of the checks matters. The flag is not cleared in between, so the two cases that must
// leave it unset come before the one that sets it.
TEST_F(PlayerSpawnTest, OnlyKillsByPlayersAndEnemiesArmRespawnInPlace) {
  Session(TRUE, FALSE);
  CPlayer *ppl = Join();
  EDeath eDeath;
  eDeath.eLastDamage.penInflictor = Create("Classes\\TestSpawnProbe.ecl");
  ppl->CheckDeathForRespawnInPlace(eDeath);
  EXPECT_FALSE(ppl->m_ulPlayerFlags & PLF_RESPAWNINPLACE) << "session off";
  _pNetwork->SetSessionINDEX(SP_RESPAWN_IN_PLACE, 1);
  ppl->CheckDeathForRespawnInPlace(eDeath);
  EXPECT_FALSE(ppl->m_ulPlayerFlags & PLF_RESPAWNINPLACE) << "killed by a thing";
  eDeath.eLastDamage.penInflictor = Join(FLOAT3D(3, 0, 0), 1, FALSE, "Bo");
  ppl->CheckDeathForRespawnInPlace(eDeath);
  EXPECT_TRUE(ppl->m_ulPlayerFlags & PLF_RESPAWNINPLACE);
}

TEST_F(PlayerSpawnTest, GroupWithFixedLinkTopsHealthUpByHalf) {
  struct Case {
    const char *strGroup;
    WorldLinkType wlt;
    // The player arrives with 40 and the top is 100. With a group and a fixed link half the top is
    // added, 40 + 50 = 90. A relative link leaves the 40 alone, and without a group the marker's
    // own 60 is set.
    FLOAT fHealth;
  } aCases[] = {{"North", WLT_FIXED, 90}, {"North", WLT_RELATIVE, 40}, {"", WLT_FIXED, 60}};
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.strGroup);
    NewWorld();
    Session(TRUE, FALSE);
    Level(Marker("", FLOAT3D(0, 0, 0), 0, "  \"Health\" = 60\n") + Marker("North", FLOAT3D(9, 0, 0), 0, "  \"Health\" = 60\n"));
    CPlayer *ppl = Join();
    ppl->SetHealth(40);
    ppl->m_strStartGroup = c.strGroup;
    {
      // The step ends with this block, so the health is read after it has closed.
      CWorld::Step step(m_pwo.get());
      ppl->TeleportPlayer(c.wlt);
    }
    EXPECT_FLOAT_EQ(ppl->GetHealth(), c.fHealth);
    _pNetwork->SetPlayerEntity(0, nullptr);
  }
}

TEST_F(PlayerSpawnTest, StartMarkerTriggersItsTargetAndWarnsWhatIsAround) {
  Session(FALSE, FALSE);
  Level(Marker("", FLOAT3D(0, 0, 0), 0, "  \"Target\" = @\"Gate\"\n") +
        "entity \"Classes\\TestSpawnProbe.ecl\"\n  \"Name\" = \"Gate\"\n  at (500, 0, 0)\nend\n"
        "entity \"Classes\\TestSpawnProbe.ecl\"\n  \"Name\" = \"Near\"\n  at (150, 0, 0)\nend\n");
  CPlayer *ppl = Join();
  const size_t iMark = Mark();
  Spawn(ppl);
  char ach[64];
  // The trigger names the player as its cause, not the marker, so the expected line is built from
  // the player's ID.
  snprintf(ach, sizeof(ach), "probe Gate: trigger by %d\n", (int)ppl->en_ulID);
  // The target hears of it before the arrival's neighbourhood; the gate stands too far for the warning.
  EXPECT_EQ(Lines(iMark, "probe"), (std::vector<std::string>{ach, "probe Near: teleport\n"}));
}

TEST_F(PlayerSpawnTest, MessageChainIsReadOnceEvenWhenItLoops) {
  Session(FALSE, FALSE);
  // A leads to B and B back to A. The walk has to notice the return to A, or it would not end.
  Level(Marker("", FLOAT3D(0, 0, 0), 0, "  \"Message\" = @\"A\"\n") +
        "entity \"Classes\\MessageHolder.ecl\"\n  \"Name\" = \"A\"\n  \"Message\" = \"Messages\\a.txt\"\n  \"Next\" = @\"B\"\nend\n"
        "entity \"Classes\\MessageHolder.ecl\"\n  \"Name\" = \"B\"\n  \"Message\" = \"Messages\\b.txt\"\n  \"Next\" = @\"A\"\nend\n");
  CPlayer *ppl = Join();
  // Counted before the spawn, so that exactly one new warning can be asked for. It must name A,
  // the message at which the loop closes.
  const size_t ctWarnings = _pRecorder->rec_astrWarnings.size();
  Spawn(ppl);
  ASSERT_EQ(ppl->m_cmiMessages.size(), 2u);
  EXPECT_STREQ(ppl->m_cmiMessages[0].cmi_fnmFileName.c_str(), "Messages\\a.txt");
  EXPECT_STREQ(ppl->m_cmiMessages[1].cmi_fnmFileName.c_str(), "Messages\\b.txt");
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), ctWarnings + 1);
  EXPECT_NE(strstr(_pRecorder->rec_astrWarnings.back().c_str(), "\"A\""), nullptr);

  // A second spawn finds both messages held.
  Spawn(ppl);
  EXPECT_EQ(ppl->m_cmiMessages.size(), 2u);
}

// The bit is found from the two numbers at the start of the file name. A leading zero, an episode
// or level number outside the table, and a name without numbers all leave the mask at 0.
TEST_F(PlayerSpawnTest, VisitedLevelBitFollowsTheLevelTable) {
  struct Case {
    const char *strFile;
    ULONG ulBits;
  } aCases[] = {
      {"Levels\\2_3_Name.lvl", 1u << 8}, {"Levels\\1_0_Start.lvl", 1u << 0}, {"Levels\\3_3_End.lvl", 1u << 12},
      {"Levels\\02_3_Name.lvl", 0},      {"Levels\\4_1_Name.lvl", 0},        {"Levels\\Test.lvl", 0},
      {"Levels\\1_6_Name.lvl", 0},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.strFile);
    NewWorld();
    Session(FALSE, FALSE);
    // Only the name is set and no level is read, so these files need not exist.
    m_pwo->SetFileName(CTFileName(c.strFile));
    CPlayer *ppl = Join();
    Spawn(ppl);
    EXPECT_EQ((ULONG)_pNetwork->GetSessionINDEX(SP_VISITED_LEVELS), c.ulBits);
    // Cleared by hand, so that the next case sees the bit of its own level alone.
    _pNetwork->SetSessionINDEX(SP_VISITED_LEVELS, 0);
    _pNetwork->SetPlayerEntity(0, nullptr);
  }
}

TEST_F(PlayerSpawnTest, EndOfLevelRecordGivesAHundredPerWholeSecondUnderTheEstimate) {
  CPlayer *ppl = Join();
  // Runs the clock far enough that a level start 87.3 s ago still lies after time zero.
  Ticks(2000);  // 100 s of game time
  ppl->m_tmLevelStarted = _pTimer->CurrentTick() - 87.3f;
  ppl->m_tmEstimatedTime = 100.0f;
  ppl->m_psLevelStats.ps_iScore = 500;
  ppl->m_psGameStats.ps_iScore = 1500;
  ppl->RecordEndOfLevelData();
  // The elapsed 87.3 s count as 87, which is 13 under the estimate of 100, so the bonus is 13 *
  // 100 = 1300. Cutting the remaining 12.7 s to 12 instead would give 1200. The bonus is added to
  // both scores: 500 becomes 1800 and 1500 becomes 2800.
  EXPECT_EQ(ppl->m_iTimeBonus, 1300);
  EXPECT_EQ(ppl->m_psLevelStats.ps_iScore, 1800);
  EXPECT_EQ(ppl->m_psGameStats.ps_iScore, 2800);
  // The statistics keep the fraction of the time, while the text shows whole seconds: 87 s is
  // 01:27.
  EXPECT_NEAR(ppl->m_psLevelStats.ps_tmTime, 87.3f, 1e-2f);
  EXPECT_TRUE(ppl->m_bEndOfLevel);
  EXPECT_NE(strstr(ppl->m_strLevelStats.c_str(), "  Time:   01:27\n"), nullptr) << ppl->m_strLevelStats.c_str();

  // Over the estimate there is no bonus, and never a negative one.
  ppl->m_tmEstimatedTime = 10.0f;
  ppl->RecordEndOfLevelData();
  EXPECT_EQ(ppl->m_iTimeBonus, 0);
}

TEST_F(PlayerSpawnTest, SpawnTeleportFlashOnlyOutsideSinglePlayer) {
  for (BOOL bSingle : {TRUE, FALSE}) {
    SCOPED_TRACE(bSingle);
    NewWorld();
    // Cooperative play is off in both rounds, so the single-player rule alone decides whether the
    // flash appears.
    Session(FALSE, bSingle);
    CPlayer *ppl = Join(FLOAT3D(3, 0, 4));
    const size_t iMark = Mark();
    ppl->SpawnTeleport();
    // The standing box is 2 high and 0.8 wide: the flash is stretched to twice the largest side.
    const std::vector<std::string> astrExpected = {
        "effect 17 at 3 0 4 colour ffffffff normal 0 1 0 stretch 4 4 4 direction 0 1 0\n"};
    EXPECT_EQ(Lines(iMark, "effect"), bSingle ? std::vector<std::string>{} : astrExpected);
    _pNetwork->SetPlayerEntity(0, nullptr);
  }
}

// One call on slot 0's player moves the others as well, each to its own grid place turned by the
// marker. Slot 1 has the offset (-1, 0.1, -3): at heading 0 it stands at x = 39, z = -3, and at
// heading 90 at x = 37, z = 1.
TEST_F(PlayerSpawnTest, CooperativeAutoMarkerMovesEveryPlayerAndTheirRespawnPlace) {
  struct Case {
    FLOAT fHeading;
    FLOAT3D vSlot0, vSlot1;
  } aCases[] = {
      {0, FLOAT3D(37, 0.1f, -3), FLOAT3D(39, 0.1f, -3)},
      {90, FLOAT3D(37, 0.1f, 3), FLOAT3D(37, 0.1f, 1)},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.fHeading);
    NewWorld();
    Session(TRUE, FALSE);
    CPlayer *ppl0 = Join(FLOAT3D(0, 0, 0), 0);
    CPlayer *ppl1 = Join(FLOAT3D(5, 0, 0), 1, FALSE, "Bo");
    auto *ppam = static_cast<CPlayerActionMarker *>(Create("Classes\\PlayerActionMarker.ecl",
                                                           CPlacement3D(FLOAT3D(40, 0, 0), ANGLE3D(c.fHeading, 0, 0))));
    ppl0->TeleportToAutoMarker(ppam);
    EXPECT_VEC_NEAR(Pos(ppl0), c.vSlot0, 1e-3f);
    EXPECT_VEC_NEAR(Pos(ppl1), c.vSlot1, 1e-3f);
    // Here the respawn place includes the grid offset, unlike the one set by a triggered start
    // marker, which is the marker's bare position.
    EXPECT_VEC_NEAR(ppl1->m_vRespawnPosition, c.vSlot1, 1e-3f);
    _pNetwork->SetPlayerEntity(0, nullptr);
    _pNetwork->SetPlayerEntity(1, nullptr);
  }
}

TEST_F(PlayerSpawnTest, CheckpointSavesOnceForASinglePlayerWhoWantsIt) {
  Session(FALSE, TRUE);
  Level(std::string(MusicHolder()) + Marker("Cave", FLOAT3D(10, 0, 0)));
  CPlayer *ppl = Join();
  // The player's wish to save automatically is a flag in its settings, which are laid over the
  // appearance bytes of its character.
  reinterpret_cast<CPlayerSettings *>(ppl->en_pcCharacter.pc_aubAppearance)->ps_ulFlags |= PSF_AUTOSAVE;
  CEntity *penMarker = Named("Player Start - Cave");
  // Clears the quick-save variable before each trigger, so the value returned tells what that one
  // trigger asked for.
  auto trigger = [&](CEntity *penCaused) {
    _pShell->SetINDEX("gam_bQuickSave", 0);
    ETrigger eTrigger;
    eTrigger.penCaused = penCaused;
    penMarker->SendEvent(eTrigger);
    return _pShell->GetINDEX("gam_bQuickSave");
  };
  EXPECT_EQ(trigger(nullptr), 0) << "no player caused it";
  auto *pmh = dynamic_cast<CMusicHolder *>(Named("MusicHolder"));
  // Without a player as cause the marker still becomes the checkpoint; it is only the save that is
  // left out.
  EXPECT_EQ(pmh->m_penRespawnMarker.ep_pen, penMarker);
  // Takes the checkpoint back. A marker that already holds it asks for no save, so the next call
  // would prove nothing.
  pmh->m_penRespawnMarker = nullptr;
  EXPECT_EQ(trigger(ppl), 1);
  EXPECT_EQ(trigger(ppl), 0) << "already the checkpoint";
  penMarker->SendEvent(EDeactivate());
  pmh->m_penRespawnMarker = nullptr;
  EXPECT_EQ(trigger(ppl), 1) << "a deactivated marker still counts";
}

TEST_F(PlayerSpawnTest, MarkerNamesItselfAndAcceptsOnlyVehicles) {
  Level(Marker("North", FLOAT3D(0, 0, 0)) + Marker("South", FLOAT3D(1, 0, 0), 0, "  \"Quick start\" = true\n"));
  EXPECT_NE(m_pwo->EntityWithName("Player Start - North"), nullptr);
  // A quick start marker is named for that alone: its group "South" does not appear in the name.
  auto *ppm = MarkerNamed("Player Quick Start");
  ASSERT_NE(ppm, nullptr);
  // The property to be checked is passed as its offset within the marker, so this must stay the
  // offset of the vehicle pointer.
  const SLONG slVehicle = (SLONG)offsetof(CPlayerMarker, m_penStartVehicle);
  EXPECT_TRUE(ppm->IsTargetValid(slVehicle, Create("Classes\\TestVehicle.ecl")));
  EXPECT_FALSE(ppm->IsTargetValid(slVehicle, Create("Classes\\TestSpawnProbe.ecl")));
  // An event the marker has no use for is reported as not handled.
  EXPECT_FALSE(ppm->HandleEvent(ETeleport()));
}

// ---- level change

class LevelChangeTest : public PlayerSpawnTest {
protected:
  CPlayer *Traveller() {
    CPlayer *ppl = Join(FLOAT3D(1, 0, 0));
    // All three entities need the flags: one that does not cross would be left behind and the
    // player's pointer to it cut. The second flag asks for the events sent before and after the
    // change.
    for (CEntity *pen : {(CEntity *)ppl, ppl->m_penPlayerWeapons.ep_pen, ppl->m_penPlayerAnimator.ep_pen}) {
      pen->SetFlags(pen->GetFlags() | ENF_CROSSESLEVELS | ENF_NOTIFYLEVELCHANGE);
    }
    return ppl;
  }
  // What the player does on arriving: the link's group names its marker.
  void Arrive(CPlayer *ppl) {
    CWorld::Step step(m_pwo.get());
    // The group must be set before the teleport, which picks its marker by it.
    ppl->m_strStartGroup = _strWorldLinkGroup;
    ppl->TeleportPlayer(_wltWorldLinkType);
  }
};

TEST_F(LevelChangeTest, PlayerCrossesWithItsStateAndStartsAtTheLinkGroupsMarker) {
  Session(TRUE, FALSE);
  Level(std::string("world \"Old\"\n") + MusicHolder() + Marker("", FLOAT3D(0, 0, 0)));
  WriteFile("Levels/Next.lvl", "vorlund-level 1\nworld \"Next\"\n" + Marker("", FLOAT3D(-50, 0, 0)) +
                                   Marker("North", FLOAT3D(200, 0, 0), 0, "  \"Health\" = 40\n"));
  CPlayer *ppl = Traveller();
  // Points at an entity that stays behind, to show below that such a pointer becomes null.
  ppl->m_penMusicHolder = Named("MusicHolder");
  ppl->m_iMana = 321;
  const ULONG ulID = ppl->en_ulID;
  CEntity *penWeapons = ppl->m_penPlayerWeapons.ep_pen;

  _strWorldLinkGroup = "North";
  _wltWorldLinkType = WLT_FIXED;
  // This only queues the request. The old level goes on until ApplyLevelChange_t takes the request
  // from the list and carries it out.
  _pNetwork->ChangeLevel("Levels\\Next.lvl", FALSE, 7);
  ASSERT_TRUE(_pNetwork->ApplyLevelChange_t(*m_pwo));
  EXPECT_TRUE(_pNetwork->ga_alcLevelChanges.empty());
  EXPECT_FALSE(_pNetwork->ApplyLevelChange_t(*m_pwo)) << "nothing left to do";

  EXPECT_STREQ(m_pwo->GetName().c_str(), "Next");
  EXPECT_EQ(m_pwo->EntityWithName("MusicHolder"), nullptr);
  EXPECT_EQ(ppl->m_penMusicHolder.ep_pen, nullptr) << "pointers into the old level are cut";
  EXPECT_EQ(ppl->en_ulID, ulID);
  // The player keeps its ID and remains the same object, so pointers held outside the world, such
  // as ppl here, stay valid across the change.
  EXPECT_EQ(m_pwo->EntityFromID(ulID), ppl);
  EXPECT_EQ(_pNetwork->GetPlayerEntity(0), ppl);
  EXPECT_EQ(ppl->m_penPlayerWeapons.ep_pen, penWeapons);
  EXPECT_EQ(ppl->m_iMana, 321);
  ASSERT_EQ(EventsTo(ppl, EVENTCODE_EPreLevelChange).size(), 1u);
  ASSERT_EQ(EventsTo(ppl, EVENTCODE_EPostLevelChange).size(), 1u);
  // The counts above do not tell the order, so both codes are gathered as they were recorded: the
  // event before the change has to come first.
  std::vector<SLONG> aslCodes;
  for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) {
    if (ev.slReceiver == (SLONG)ppl->en_ulID && (ev.slCode == EVENTCODE_EPreLevelChange || ev.slCode == EVENTCODE_EPostLevelChange)) {
      aslCodes.push_back(ev.slCode);
    }
  }
  EXPECT_EQ(aslCodes, (std::vector<SLONG>{EVENTCODE_EPreLevelChange, EVENTCODE_EPostLevelChange}));

  // The marker offers 40, so a plain set would lower this value. Topping up stops at 100, which
  // leaves it as it is.
  ppl->SetHealth(100);
  Arrive(ppl);
  // Slot 0's grid place at the "North" marker: 200 - 3 = 197. The default marker at -50 would give
  // -53.
  EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(197, 0.1f, -3), 1e-3f);
  EXPECT_FLOAT_EQ(ppl->GetHealth(), 100) << "a fixed link with a group tops up, it does not set";
  Ticks(3);
  EXPECT_EQ(m_pwo->EntityFromID(ppl->en_ulID), ppl);
}

TEST_F(LevelChangeTest, RelativeLinkKeepsThePlayersPlaceAgainstTheLink) {
  Session(TRUE, TRUE);  // a single-player game is a cooperative one for one
  Level("world \"Old\"\n");
  WriteFile("Levels/Next.lvl", "vorlund-level 1\n" + Marker("East", FLOAT3D(100, 0, 100)));
  CPlayer *ppl = Traveller();
  ppl->Teleport(CPlacement3D(FLOAT3D(9, 0, 5), ANGLE3D(30, 0, 0)));
  _plWorldLinkPlacement = CPlacement3D(FLOAT3D(10, 0, 5), ANGLE3D(0, 0, 0));
  _strWorldLinkGroup = "East";
  _wltWorldLinkType = WLT_RELATIVE;
  _pNetwork->ChangeLevel("Levels\\Next.lvl", FALSE, 0);
  ASSERT_TRUE(_pNetwork->ApplyLevelChange_t(*m_pwo));
  Arrive(ppl);
  // The player stood 1 to the left of the link, (9, 0, 5) against (10, 0, 5), and so arrives 1 to
  // the left of the marker: 100 - 1 = 99. Link and marker share heading 0, so the player's 30
  // stays, and no lift is added.
  EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(99, 0, 100), 1e-3f);
  EXPECT_NEAR(ppl->GetPlacement().pl_OrientationAngle(1), 30.0f, 1e-3f);
}

TEST_F(LevelChangeTest, LevelThatCannotBeLoadedChangesNothing) {
  Level(std::string("world \"Old\"\n") + MusicHolder());
  WriteFile("Levels/Bad.lvl", "vorlund-level 1\nentity \"Classes\\NoSuchClass.ecl\"\nend\n");
  CPlayer *ppl = Traveller();
  const INDEX ctEntities = m_pwo->EntityCount();
  // One file exists but names an unknown class, the other was not written at all. Both must fail
  // in the same way.
  for (const char *strLevel : {"Levels\\Bad.lvl", "Levels\\Missing.lvl"}) {
    SCOPED_TRACE(strLevel);
    _pNetwork->ChangeLevel(strLevel, FALSE, 0);
    EXPECT_THROW(_pNetwork->ApplyLevelChange_t(*m_pwo), CEngineError);
    // The failed request is dropped too; otherwise it would be tried again at each later call.
    EXPECT_TRUE(_pNetwork->ga_alcLevelChanges.empty());
    EXPECT_STREQ(m_pwo->GetName().c_str(), "Old");
    EXPECT_EQ(m_pwo->EntityCount(), ctEntities);
    EXPECT_EQ(_pwoCurrentWorld, m_pwo.get());
    // The crossing entities hear nothing, so the new level has to be known good before the old one
    // is touched.
    EXPECT_EQ(EventsTo(ppl, EVENTCODE_EPreLevelChange).size(), 0u);
  }
  // Nor can a change happen from inside a step, where a handler of the old level may be running.
  WriteFile("Levels/Good.lvl", "vorlund-level 1\nworld \"Good\"\n");
  {
    CWorld::Step step(m_pwo.get());
    EXPECT_THROW(m_pwo->ChangeLevel_t(CTFileName("Levels\\Good.lvl"), 0), CEngineError);
  }
  EXPECT_STREQ(m_pwo->GetName().c_str(), "Old");
  EXPECT_NE(ppl->m_penPlayerWeapons.ep_pen, nullptr);
  // The old world must still be able to run after the refused changes.
  Ticks(2);
}

TEST(LevelChangeHost, HostCarriesOutARequestedChangeBetweenTicks) {
  namespace fs = std::filesystem;
  // The process ID in the path keeps test runs that go on at the same time out of each other's
  // files.
  const fs::path pathData = fs::temp_directory_path() / ("vorlund-levelchange-" + std::to_string(::getpid())) / "Data";
  fs::create_directories(pathData / "Levels");
  std::ofstream(pathData / "Levels" / "First.lvl")
      << "vorlund-level 1\nworld \"First\"\n"
         "entity class CSpawnLevelChanger library VorlundStandins\n  \"World\" = \"Levels\\Second.lvl\"\n"
         "  \"User data\" = 5\nend\n"
         "entity class CCyclicReminder library Vorlund\nend\n";
  std::ofstream(pathData / "Levels" / "Second.lvl") << "vorlund-level 1\nworld \"Second\"\n"
                                                       "entity class CCyclicReminder library Vorlund\nend\n";
  // Error output is merged into the same pipe, so messages keep their place in the text and show
  // up on a failure. Input comes from /dev/null, so the host cannot wait for a key.
  const std::string strCommand = std::string("'") + VL_BIN_DIR + "/vorlund' run Levels/First.lvl --ticks 5 --data '" +
                                 pathData.string() + "' 2>&1 </dev/null";
  std::string strOut;
  FILE *pf = popen(strCommand.c_str(), "r");
  ASSERT_NE(pf, nullptr);
  char ach[4096];
  size_t ct;
  while ((ct = fread(ach, 1, sizeof(ach), pf)) > 0) strOut.append(ach, ct);
  // The result is a wait status and not an exit code, so it is tested for a normal exit before the
  // code is taken from it.
  const int iStatus = pclose(pf);
  // Removed before the first check on the output, since a failing ASSERT would leave the test and
  // the files behind.
  fs::remove_all(pathData.parent_path());
  EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0) << strOut;
  const size_t iBefore = strOut.find("changer: before 5 in \"First\"\n");
  const size_t iChanged = strOut.find("tick 2: level changed to \"Levels\\Second.lvl\" (\"Second\"): 2 entities alive\n");
  const size_t iAfter = strOut.find("changer: after 5 in \"Second\"\n");
  // Each line must be found before positions are compared: npos is the largest value and would
  // pass as "later".
  ASSERT_NE(iBefore, std::string::npos) << strOut;
  ASSERT_NE(iChanged, std::string::npos) << strOut;
  ASSERT_NE(iAfter, std::string::npos) << strOut;
  EXPECT_LT(iBefore, iChanged);
  // The old level's reminder has gone, the new one's is there, and the changer came along.
  EXPECT_NE(strOut.find("tick 2: - 2 CCyclicReminder\n"), std::string::npos) << strOut;
  EXPECT_NE(strOut.find("2 entities alive (CCyclicReminder 1, CSpawnLevelChanger 1)"), std::string::npos) << strOut;
}

TEST_F(LevelChangeTest, LivePlayerArrivesAtTheMarkerOfTheLinkGroup) {
  Session(TRUE, TRUE);
  Level(std::string("world \"Old\"\n") + Floor() + Marker("", FLOAT3D(0, 0, 0)));
  WriteFile("Levels/Next.lvl", "vorlund-level 1\nworld \"Next\"\n" + Floor() + Marker("", FLOAT3D(-20, 0, 0)) +
                                   Marker("North", FLOAT3D(20, 0, 10)));
  CPlayer *ppl = JoinLive();
  Ticks(5);
  ASSERT_NEAR(Pos(ppl)(1), 0.0f, 1e-3f) << "started at the default marker";
  ASSERT_NE(ppl->m_penPlayerWeapons, nullptr);
  // Keeps the ID, so that the weapons can be looked up in the world after the change.
  const ULONG ulWeapons = ppl->m_penPlayerWeapons->en_ulID;

  _strWorldLinkGroup = "North";
  _wltWorldLinkType = WLT_FIXED;
  _pNetwork->ChangeLevel("Levels\\Next.lvl", FALSE, 0);
  ASSERT_TRUE(_pNetwork->ApplyLevelChange_t(*m_pwo));
  // Nothing is called by hand here: during these ticks the player itself takes over the link's
  // group and teleports.
  Ticks(5);
  EXPECT_EQ(_pNetwork->GetPlayerEntity(0), ppl);
  EXPECT_STREQ(ppl->m_strStartGroup.c_str(), "North");
  // A single player gets no grid offset, so it stands exactly at the marker's x = 20 and z = 10.
  EXPECT_NEAR(Pos(ppl)(1), 20.0f, 1e-3f);
  EXPECT_NEAR(Pos(ppl)(3), 10.0f, 1e-3f);
  EXPECT_EQ(m_pwo->EntityFromID(ulWeapons), ppl->m_penPlayerWeapons.ep_pen) << "its weapons came along";
  EXPECT_EQ(m_pwo->EntityFromID(ppl->en_ulID), ppl);
}
