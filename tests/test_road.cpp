// The road of one typical shot, played from the demo level Levels\Road.lvl and its input script as the
// host plays them: the controls become packets, the rocket launcher's rocket kills the spawned rocketman,
// and the score and the kill reach the player's statistics.
#include "PlayerHarness.h"
#include "SaveEdit.h"
#include <Engine/World/LevelFile.h>
#include <Game/Input.h>
#include <Game/Session.h>
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>

namespace {

static_assert(DMT_EXPLOSION == 1 && DMT_PROJECTILE == 2);
constexpr ULONG ulFireBit = 0x1;

class RoadTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Only the module's data: the level's classes are the real ones, never the tests' stand-ins.
    _pFileSystem->SetDataRoot(m_pathWrite.c_str());
    _pFileSystem->AddDataRoot(VL_DATA_DIR);
  }

  // A new game of the mode, without gibs (the debris of bursting bodies is not in the module yet).
  void Start(const char *strMode) {
    SessionChoices asc;
    ParseSessionOption("--mode", strMode, asc);
    ParseSessionOption("--gibs", "off", asc);
    StartNewSession();
    ApplySessionChoices(asc);
    LoadLevel_t(*m_pwo, CTFileName("Levels\\Road.lvl"));
    m_is = LoadInputScript_t("Levels\\Road.input");
    CPlayerCharacter pc;
    pc.pc_strName = "Ava";
    pc.pc_aubGUID[0] = 1;
    CPlacement3D plStart(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (pen->IsOfClass(vl::names::PlayerMarker)) plStart = pen->GetPlacement();
    });
    m_ppl = static_cast<CPlayer *>(_pNetwork->JoinPlayer_t(0, pc, plStart, TRUE));
  }

  // Runs the script's lines of each tick and the player's packet, as the host does, up to a tick.
  void PlayTo(INDEX iLastTick) {
    while (_pTimer->tm_iTick < iLastTick) {
      const INDEX iTick = _pTimer->tm_iTick + 1;
      ANGLE3D aLook(0, 0, 0);
      for (; m_iLine < m_is.is_ail.size() && m_is.is_ail[m_iLine].il_iTick <= iTick; m_iLine++) {
        const InputLine &il = m_is.is_ail[m_iLine];
        if (il.il_iTick < iTick) continue;
        if (il.il_kind == InputLine::IL_SHELL) _pShell->Execute(il.il_strText.c_str());
        if (il.il_kind == InputLine::IL_LOOK) aLook += il.il_aLook;
      }
      CPlayerAction pa;
      pa.pa_aRotation = aLook;
      pa.pa_llCreated = iTick;
      ctl_ComposeActionPacket(m_ppl->GetCharacter(), pa, FALSE);
      if (pa.pa_ulButtons & ulFireBit) m_aiFireTicks.push_back(iTick);
      _pNetwork->SetPlayerAction(0, pa);
      m_pwo->RunTick();
    }
  }

  // The held keys as the script left them by a tick: the executable's controls are not in a save.
  void HoldKeysOf(INDEX iTick) {
    for (const InputLine &il : m_is.is_ail) {
      if (il.il_iTick <= iTick && il.il_kind == InputLine::IL_SHELL) _pShell->Execute(il.il_strText.c_str());
    }
  }

  // The index of the first recorded event from an index on that matches.
  size_t Find(size_t iFrom, SLONG slCode, SLONG slReceiver, SLONG slSender = -2) const {
    const auto &aev = _pRecorder->rec_aeEvents;
    for (size_t i = iFrom; i < aev.size(); i++) {
      if (aev[i].slCode == slCode && aev[i].slReceiver == slReceiver && (slSender == -2 || aev[i].slSender == slSender)) return i;
    }
    ADD_FAILURE() << "no event 0x" << std::hex << slCode << std::dec << " to " << slReceiver << " after event " << iFrom;
    return aev.size();
  }
  size_t Count(SLONG slCode, SLONG slReceiver) const {
    size_t ct = 0;
    for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) ct += ev.slCode == slCode && ev.slReceiver == slReceiver;
    return ct;
  }
  CEnemyBase *FirstSpawned() const {
    for (const CRecordedEntity &re : _pRecorder->rec_aeCreated) {
      if (re.strClass == "CHeadman" && re.slBy == (SLONG)Spawner()->en_ulID) return static_cast<CEnemyBase *>(m_pwo->EntityFromID((ULONG)re.slID));
    }
    return nullptr;
  }
  CEntity *Spawner() const { return const_cast<RoadTest *>(this)->Named("Gate"); }
  // Loads a save as the game of the tick it was made in, the held keys and the script's place with it.
  void LoadAt(CTMemoryStream &strm, INDEX iTick, size_t iLine) {
    m_ppl = nullptr;
    strm.SetPos_t(0);
    m_pwo->Load_t(strm);
    m_ppl = static_cast<CPlayer *>(_pNetwork->GetPlayerEntity(0));
    HoldKeysOf(iTick);
    m_iLine = iLine;
  }
  // Every entity stands at a place, and every living one has a health that is a number.
  void ExpectAllFinite() {
    m_pwo->ForEachEntity([&](CEntity *pen) {
      const CPlacement3D &pl = pen->GetPlacement();
      for (INDEX i = 1; i <= 3; i++) {
        EXPECT_TRUE(std::isfinite(pl.pl_PositionVector(i)) && std::isfinite(pl.pl_OrientationAngle(i)))
            << pen->GetClassName() << " " << pen->en_ulID;
      }
      if (auto *penLive = dynamic_cast<CLiveEntity *>(pen)) {
        EXPECT_TRUE(std::isfinite(penLive->GetHealth())) << pen->GetClassName() << " " << pen->en_ulID;
      }
    });
  }
  // What the game saves next loads again.
  void ExpectNextSaveLoads() {
    CTMemoryStream strm;
    m_pwo->Save_t(strm);
    NewWorld();
    strm.SetPos_t(0);
    EXPECT_NO_THROW(m_pwo->Load_t(strm));
  }
  std::vector<UBYTE> Bytes() {
    CTMemoryStream strm;
    m_pwo->Save_t(strm);
    return strm.mstrm_aubData;
  }

  InputScript m_is;
  size_t m_iLine = 0;
  CPlayer *m_ppl = nullptr;
  std::vector<INDEX> m_aiFireTicks;
};

TEST_F(RoadTest, TheRocketOfTheFireButtonKillsTheSpawnedRocketmanAndThePlayerCountsIt) {
  Start("single");
  PlayTo(61);
  CEnemyBase *penEnemy = FirstSpawned();
  ASSERT_NE(penEnemy, nullptr);
  const SLONG slPlayer = (SLONG)m_ppl->en_ulID, slEnemy = (SLONG)penEnemy->en_ulID;
  const SLONG slWeapons = (SLONG)m_ppl->m_penPlayerWeapons->en_ulID;
  const SLONG slCounter = (SLONG)Named("Kills")->en_ulID, slSpawner = (SLONG)Spawner()->en_ulID;
  const INDEX iScore = (INDEX)penEnemy->m_iScore;
  EXPECT_EQ(iScore, 100);
  PlayTo(75);

  // The fire key held from tick 62 is the fire bit of the packets, and the weapons are told at once, from
  // the player's action (which the engine applies outside any handler).
  ASSERT_FALSE(m_aiFireTicks.empty());
  EXPECT_EQ(m_aiFireTicks.front(), 62);
  const size_t iFire = Find(0, EFireWeapon::Code, slWeapons, -1);
  ASSERT_LT(iFire, _pRecorder->rec_aeEvents.size());
  EXPECT_EQ(_pRecorder->rec_aeEvents[iFire].iTick, 62);

  // The launcher's rocket, launched for the player in the same tick (its ELaunchProjectile starts it, so
  // the launch record tells of it rather than the record of delivered events).
  ASSERT_FALSE(_pRecorder->rec_alLaunches.empty());
  const CRecordedLaunch &rl = _pRecorder->rec_alLaunches.back();
  EXPECT_EQ(rl.iTick, 62);
  EXPECT_EQ(rl.slLauncher, slPlayer);
  auto *penRocket = static_cast<CProjectile *>(m_pwo->EntityFromID((ULONG)rl.slID));
  ASSERT_NE(penRocket, nullptr);
  EXPECT_EQ(penRocket->m_prtType, PRT_ROCKET);
  EXPECT_EQ(penRocket->m_penLauncher.ep_pen, m_ppl);

  // Its blast, then its hit, for the player: the cooperative amounts of a single-player game.
  std::vector<CRecordedDamage> adToEnemy;
  for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) {
    if (rd.slTarget == slEnemy && rd.slBy == rl.slID) adToEnemy.push_back(rd);
  }
  std::vector<std::tuple<BOOL, INDEX, FLOAT, SLONG>> aDealt;
  for (const CRecordedDamage &rd : adToEnemy) aDealt.emplace_back(rd.bRange, rd.dmtType, rd.fAmount, rd.slInflictor);
  ASSERT_EQ(aDealt, (std::vector<std::tuple<BOOL, INDEX, FLOAT, SLONG>>{{TRUE, DMT_EXPLOSION, 50.0f, slPlayer},
                                                                         {FALSE, DMT_PROJECTILE, 100.0f, slPlayer}}));
  const INDEX iHitTick = adToEnemy[0].iTick;
  EXPECT_GT(iHitTick, rl.iTick);
  EXPECT_EQ(adToEnemy[1].iTick, iHitTick);

  // Its explosion effect, started with ESpawnEffect by the rocket in the tick of the hit.
  INDEX ctEffects = 0;
  for (const CRecordedEntity &re : _pRecorder->rec_aeCreated) ctEffects += re.slBy == rl.slID && re.strClass == "CBasicEffect" && re.iTick == iHitTick;
  EXPECT_GE(ctEffects, 1);

  // One death for the blast and the hit of one tick, and what it sends, in that order.
  EXPECT_EQ(Count(EVENTCODE_EDeath, slEnemy), 1u);
  const size_t iDeath = Find(iFire, EVENTCODE_EDeath, slEnemy);
  const size_t iScored = Find(iDeath, EReceiveScore::Code, slPlayer, slEnemy);
  const size_t iKilled = Find(iScored, EKilledEnemy::Code, slPlayer, slEnemy);
  const size_t iTarget = Find(iKilled, ETrigger::Code, slCounter, slEnemy);
  Find(iTarget, ETrigger::Code, slSpawner, slEnemy);
  ASSERT_LT(iScored, _pRecorder->rec_aeEvents.size());
  EXPECT_EQ(_pRecorder->rec_aeEvents[iDeath].iTick, iHitTick);
  EXPECT_EQ(_pRecorder->rec_aeEvents[iScored].iValue, iScore);

  EXPECT_EQ(m_ppl->m_psLevelStats.ps_iScore, iScore);
  EXPECT_EQ(m_ppl->m_psLevelStats.ps_iKills, 1);
  EXPECT_EQ(m_ppl->m_psGameStats.ps_iKills, 1);
  EXPECT_EQ(m_ppl->m_psGameStats.ps_iDeaths, 0);
  INDEX iS, iK, iD;
  m_ppl->GetGameStatistics(iS, iK, iD);
  EXPECT_EQ(std::vector<INDEX>({iS, iK, iD}), std::vector<INDEX>({iScore, 1, 0}));
}

// Saved while the rocket flies and loaded, the road plays on to the same kill and the same bytes.
TEST_F(RoadTest, ASaveWhileTheRocketFliesPlaysOnToTheSameKill) {
  Start("single");
  PlayTo(65);
  ASSERT_FALSE(_pRecorder->rec_alLaunches.empty());
  const SLONG slRocket = _pRecorder->rec_alLaunches.back().slID;
  ASSERT_TRUE(IsInWorld((ULONG)slRocket));
  CTMemoryStream strmInFlight;
  m_pwo->Save_t(strmInFlight);
  const size_t iLineInFlight = m_iLine;

  PlayTo(140);
  const std::vector<UBYTE> aubPlayed = Bytes();
  const INDEX iScorePlayed = m_ppl->m_psLevelStats.ps_iScore, iKillsPlayed = m_ppl->m_psLevelStats.ps_iKills;
  EXPECT_EQ(iKillsPlayed, 2);

  m_ppl = nullptr;
  NewWorld();
  strmInFlight.SetPos_t(0);
  m_pwo->Load_t(strmInFlight);
  EXPECT_EQ(_pTimer->tm_iTick, 65);
  m_ppl = static_cast<CPlayer *>(_pNetwork->GetPlayerEntity(0));
  ASSERT_NE(m_ppl, nullptr);
  HoldKeysOf(65);
  m_iLine = iLineInFlight;
  PlayTo(140);
  EXPECT_EQ(m_ppl->m_psLevelStats.ps_iScore, iScorePlayed);
  EXPECT_EQ(m_ppl->m_psLevelStats.ps_iKills, iKillsPlayed);
  EXPECT_TRUE(Bytes() == aubPlayed) << "the loaded road's save differs from the played one's";
}

// The road saved while the rocket flies, with one entity pointer of the player turned to none, to an
// entity of another class (the rocket) or to the player itself. Each load is refused, naming the save and
// what is wrong, or plays on to the second kill with every entity at a place and every health a number,
// and saves a game that loads. The pointers are the player's table's, so one added later is played too.
TEST_F(RoadTest, ASaveWhosePlayerPointsAtTheWrongEntityIsRefusedOrPlaysOn) {
  Start("single");
  PlayTo(65);
  const ULONG ulPlayer = m_ppl->en_ulID;
  const SLONG slRocket = _pRecorder->rec_alLaunches.back().slID;
  ASSERT_TRUE(IsInWorld((ULONG)slRocket));
  const std::vector<UBYTE> aubInFlight = Bytes();
  const size_t iLineInFlight = m_iLine;

  enum Turn { TO_NONE, TO_OTHER_CLASS, TO_ITSELF };
  const char *astrTurn[] = {"none", "another class", "itself"};
  // The companions a playing player cannot be without, and the pointers that must name their class.
  struct Refused {
    const char *strMember;
    Turn turn;
    const char *strError;
  };
  const Refused arefused[] = {
      {"m_penPlayerWeapons", TO_NONE, "plays without its weapons"},
      {"m_penPlayerWeapons", TO_OTHER_CLASS, "not a \"Player Weapons\""},
      {"m_penPlayerWeapons", TO_ITSELF, "names the entity itself"},
      {"m_penPlayerAnimator", TO_NONE, "plays without its animator"},
      {"m_penPlayerAnimator", TO_OTHER_CLASS, "not a \"Player Animator\""},
      {"m_penPlayerAnimator", TO_ITSELF, "names the entity itself"},
      {"m_penViewEntity", TO_OTHER_CLASS, "not a \"Player View\""},
      {"m_penViewEntity", TO_ITSELF, "names the entity itself"},
      {"m_pen3rdPersonView", TO_OTHER_CLASS, "not a \"Player View\""},
      {"m_pen3rdPersonView", TO_ITSELF, "names the entity itself"},
  };
  const CDLLEntityClass &dec = *m_ppl->GetClass();
  INDEX ctPointers = 0;
  for (INDEX i = 0; i < dec.dec_ctProperties; i++) {
    const CEntityProperty &ep = dec.dec_aepProperties[i];
    if (ep.ep_eptType != CEntityProperty::EPT_ENTITYPTR) continue;
    ctPointers++;
    for (Turn turn : {TO_NONE, TO_OTHER_CLASS, TO_ITSELF}) {
      SCOPED_TRACE(std::string(ep.ep_strMember) + " to " + astrTurn[turn]);
      std::vector<UBYTE> aub = aubInFlight;
      const SLONG slTarget = turn == TO_NONE ? -1 : turn == TO_OTHER_CLASS ? slRocket : (SLONG)ulPlayer;
      ASSERT_TRUE(saveedit::RewriteProperty(aub, ulPlayer, ep.ep_ulID, saveedit::Bytes(slTarget)));
      const char *strError = nullptr;
      for (const Refused &r : arefused) {
        if (r.turn == turn && std::string(r.strMember) == ep.ep_strMember) strError = r.strError;
      }
      NewWorld();
      CTMemoryStream strm(aub.data(), aub.size());
      strm.strm_strName = "Road in flight.sav";
      try {
        LoadAt(strm, 65, iLineInFlight);
      } catch (const CEngineError &err) {
        const std::string str = err.what();
        EXPECT_NE(strError, nullptr) << str;
        EXPECT_EQ(str.rfind("Road in flight.sav: ", 0), 0u) << str;
        if (strError != nullptr) {
          EXPECT_NE(str.find(strError), std::string::npos) << str;
        }
        continue;
      }
      EXPECT_EQ(strError, nullptr) << "loaded";
      ASSERT_NE(m_ppl, nullptr);
      PlayTo(140);
      ExpectAllFinite();
      ExpectNextSaveLoads();
    }
  }
  EXPECT_GE(ctPointers, 9);
}

// The road saved while the rocket flies, with a number of the player's that the game adds to, divides by
// or shows turned to what no game reaches: it plays on to the second kill, the player's numbers stay
// numbers, and the game it saves next loads (a latency that is none would reach the ping, which a save
// must hold as a number).
TEST_F(RoadTest, ASaveWhosePlayerHoldsNumbersNoGameReachesPlaysOnAndSavesAGameThatLoads) {
  Start("single");
  PlayTo(65);
  const ULONG ulPlayer = m_ppl->en_ulID;
  const std::vector<UBYTE> aubInFlight = Bytes();
  const size_t iLineInFlight = m_iLine;
  constexpr ULONG ulPlayerProperty = 401u << 8;
  struct Spoiled {
    const char *strWhat;
    ULONG ulProperty;
    std::vector<UBYTE> aubValue;
  };
  const Spoiled aspoiled[] = {
      {"latency samples at the top of INDEX", ulPlayerProperty + 0x56, saveedit::Bytes((INDEX)INT_MAX)},
      {"latency sum not a number", ulPlayerProperty + 0x57, saveedit::Bytes(NAN)},
      {"latency not a number", ulPlayerProperty + 0x59, saveedit::Bytes(NAN)},
      {"latency sum infinite", ulPlayerProperty + 0x57, saveedit::Bytes(INFINITY)},
      {"picked amount not a number", ulPlayerProperty + 0x7a, saveedit::Bytes(NAN)},
      {"picked mana not a number", ulPlayerProperty + 0x7b, saveedit::Bytes(NAN)},
      {"pick-up time not a number", ulPlayerProperty + 0x78, saveedit::Bytes(NAN)},
      {"armour not a number", ulPlayerProperty + 0x03, saveedit::Bytes(NAN)},
  };
  for (const Spoiled &s : aspoiled) {
    SCOPED_TRACE(s.strWhat);
    std::vector<UBYTE> aub = aubInFlight;
    ASSERT_TRUE(saveedit::RewriteProperty(aub, ulPlayer, s.ulProperty, s.aubValue));
    NewWorld();
    CTMemoryStream strm(aub.data(), aub.size());
    ASSERT_NO_THROW(LoadAt(strm, 65, iLineInFlight));
    ASSERT_NE(m_ppl, nullptr);
    // Tick by tick: a save may come at any of them.
    INDEX iFirstNone = -1;
    while (_pTimer->tm_iTick < 140 && iFirstNone < 0) {
      PlayTo(_pTimer->tm_iTick + 1);
      for (FLOAT f : {m_ppl->m_tmLatency, m_ppl->m_tmLatencySum, m_ppl->m_fPickedAmount, m_ppl->m_fPickedMana,
                      m_ppl->m_tmLastPicked, m_ppl->m_fArmor, (FLOAT)m_ppl->en_tmPing}) {
        if (!std::isfinite(f)) iFirstNone = _pTimer->tm_iTick;
      }
    }
    EXPECT_EQ(iFirstNone, -1) << "a number of the player is none from this tick on";
    EXPECT_GE(m_ppl->m_iLatencySamples, 0);
    ExpectAllFinite();
    ExpectNextSaveLoads();
  }
}

// The row of a member (its C++ name) in the class chain of an entity.
const CEntityProperty *RowOf(const CEntity &en, const char *strMember) {
  for (const CDLLEntityClass *pdec = en.GetClass(); pdec != nullptr; pdec = pdec->dec_pdecBase) {
    for (INDEX i = 0; i < pdec->dec_ctProperties; i++) {
      if (std::string(pdec->dec_aepProperties[i].ep_strMember) == strMember) return &pdec->dec_aepProperties[i];
    }
  }
  return nullptr;
}

// The road saved while the rocket flies, with a float of the player's companions, of the spawner or of the
// enemy it spawned turned to what no game reaches: a number that is none or infinite starts again from its
// default with a warning naming the save and the member, a finite one beyond any game is kept; the game
// plays on to the kill with every placement a place, and every save it makes on the way loads (the dead
// enemy's stain stretched within what a box holds).
TEST_F(RoadTest, ASaveWhoseEntitiesHoldFloatsNoGameReachesPlaysOnAndSavesGamesThatLoad) {
  Start("single");
  PlayTo(65);
  const std::vector<UBYTE> aubInFlight = Bytes();
  const size_t iLineInFlight = m_iLine;
  CEntity *penEnemy = FirstSpawned();
  ASSERT_NE(penEnemy, nullptr);
  const std::vector<std::pair<const char *, ULONG>> aEntities = {{"weapons", m_ppl->m_penPlayerWeapons->en_ulID},
                                                                {"animator", m_ppl->m_penPlayerAnimator->en_ulID},
                                                                {"spawner", Spawner()->en_ulID},
                                                                {"enemy", penEnemy->en_ulID}};
  auto Float3 = [](FLOAT f1, FLOAT f2, FLOAT f3) {
    std::vector<UBYTE> aub;
    for (FLOAT f : {f1, f2, f3}) {
      const std::vector<UBYTE> aubOne = saveedit::Bytes(f);
      aub.insert(aub.end(), aubOne.begin(), aubOne.end());
    }
    return aub;
  };
  struct Spoiled {
    const char *strEntity;
    const char *strMember;
    std::vector<UBYTE> aubValue;
    BOOL bRestarted;
  };
  const Spoiled aspoiled[] = {
      {"weapons", "m_vTargetHitPoint", Float3(NAN, 0, 0), TRUE},
      {"weapons", "m_vTargetHitPoint", Float3(3e38f, -3e38f, 3e38f), FALSE},
      {"animator", "m_fEyeOffset", saveedit::Bytes(NAN), TRUE},
      {"spawner", "m_fInnerCircle", saveedit::Bytes(NAN), TRUE},
      {"spawner", "m_fOuterCircle", saveedit::Bytes(INFINITY), TRUE},
      {"enemy", "m_fStretchMultiplier", saveedit::Bytes(INFINITY), TRUE},
      {"enemy", "m_fRandomStretch", saveedit::Bytes(-INFINITY), TRUE},
      {"enemy", "m_fStretchMultiplier", saveedit::Bytes(1e5f), FALSE},
      {"enemy", "m_fRandomStretch", saveedit::Bytes(-3e38f), FALSE},
  };
  // The entity and the row of each case, as the world in flight has them.
  std::vector<std::pair<ULONG, const CEntityProperty *>> aRows;
  for (const Spoiled &s : aspoiled) {
    ULONG ulEntity = 0;
    for (const auto &[strEntity, ulID] : aEntities) {
      if (std::string(strEntity) == s.strEntity) ulEntity = ulID;
    }
    aRows.emplace_back(ulEntity, RowOf(*m_pwo->EntityFromID(ulEntity), s.strMember));
    ASSERT_NE(aRows.back().second, nullptr) << s.strMember;
  }
  for (size_t iCase = 0; iCase < std::size(aspoiled); iCase++) {
    const Spoiled &s = aspoiled[iCase];
    SCOPED_TRACE(std::string(s.strEntity) + " " + s.strMember);
    const ULONG ulEntity = aRows[iCase].first;
    const CEntityProperty &ep = *aRows[iCase].second;
    std::vector<UBYTE> aub = aubInFlight;
    ASSERT_TRUE(saveedit::RewriteProperty(aub, ulEntity, ep.ep_ulID, s.aubValue));
    NewWorld();
    _pRecorder->rec_astrWarnings.clear();
    CTMemoryStream strm(aub.data(), aub.size());
    strm.strm_strName = "Road in flight.sav";
    ASSERT_NO_THROW(LoadAt(strm, 65, iLineInFlight));
    ASSERT_NE(m_ppl, nullptr);
    CEntity *pen = m_pwo->EntityFromID(ulEntity);
    ASSERT_NE(pen, nullptr);
    const CTString strWarning = CTString::Format("Road in flight.sav: %s entity %u: %s is not finite; it starts again from its default\n",
                                                 pen->GetClass()->dec_strName, ulEntity, ep.ShownName());
    const auto &astr = _pRecorder->rec_astrWarnings;
    EXPECT_EQ(std::count(astr.begin(), astr.end(), strWarning), s.bRestarted ? 1 : 0);
    if (s.bRestarted) {
      // The member holds its default, as a new entity of the class has it.
      std::vector<UBYTE> aubNow(s.aubValue.size()), aubDefault(s.aubValue.size());
      memcpy(aubNow.data(), reinterpret_cast<const UBYTE *>(pen) + ep.ep_slOffset, aubNow.size());
      ep.ep_pSetDefault(pen);
      memcpy(aubDefault.data(), reinterpret_cast<const UBYTE *>(pen) + ep.ep_slOffset, aubDefault.size());
      EXPECT_EQ(aubNow, aubDefault);
    }
    // Saved and loaded every tenth tick on the way to the kill and after it.
    while (_pTimer->tm_iTick < 140) {
      PlayTo(_pTimer->tm_iTick + 10);
      ExpectAllFinite();
      const INDEX iTick = _pTimer->tm_iTick;
      const size_t iLine = m_iLine;
      CTMemoryStream strmNext;
      ASSERT_NO_THROW(m_pwo->Save_t(strmNext)) << "tick " << iTick;
      NewWorld();
      ASSERT_NO_THROW(LoadAt(strmNext, iTick, iLine)) << "tick " << iTick;
      ASSERT_NE(m_ppl, nullptr);
    }
  }
}

}  // namespace
