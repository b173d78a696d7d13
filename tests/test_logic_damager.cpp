// The damager among test enemies, larvae, bodies and Ava on a floor: its blow, its class-wide deaths and
// removals, and what the engine's recorders saw of them.
#include "EnemyHarness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Logic/Damager.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Puts a CDamager in a small test world, sends it ETrigger events and judges it by what reached
// the other entities. A case makes its bodies, enemies or players first, then a damager whose
// properties are filled in before it is initialized, then triggers it and runs the world some
// ticks. Blows and deaths are read from the shared _pRecorder and matched by entity ID, because an
// entity may have left the world by the time it is asked about. The recorder, the world and the
// network's player slots outlive a single pass of a loop, so loops that join players start each
// pass from a fresh world.
class LogicDamager : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
  }
  // A world of its own for a case of a table, with nothing recorded yet.
  void FreshWorld() {
    _pRecorder->Clear();
    m_pwo.reset();
    // The network keeps its player pointers outside the world. Each slot is emptied after the
    // world is dropped, or the next case would find players of a world that no longer exists.
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    NewWorld();
    Ground();
  }
  // Properties are set between Create and Initialize, so the damager starts with them as if a
  // level had given them. Whatever fnSetUp leaves alone keeps its default, including the amount of
  // 1000, so a case that passes a causer and names no entity to damage hurts that causer. An empty
  // fnSetUp is skipped.
  CDamager *Damager(const std::function<void(CDamager &)> &fnSetUp = {}) {
    auto *pen = static_cast<CDamager *>(Create("Classes\\Damager.ecl"));
    if (fnSetUp) fnSetUp(*pen);
    pen->Initialize();
    return pen;
  }
  // One call with the default advances the world by one tick, which the timing cases count on.
  // With ctTicks 0 the trigger is sent and no tick is run, so a second trigger can share the tick
  // of the first. A null penCaused is a trigger without a causer.
  void Trigger(CDamager *pen, CEntity *penCaused, INDEX ctTicks = 1) {
    ETrigger e;
    e.penCaused = penCaused;
    pen->SendEvent(e);
    m_pwo->RunTicks(ctTicks);
  }
  // A body that takes hits and is of no class the cases name.
  CEntity *Body(const FLOAT3D &v) { return Create("Classes\\TestTarget.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0))); }
  CEntity *StartedBody(const FLOAT3D &v) {
    CEntity *pen = Body(v);
    pen->Initialize();
    return pen;
  }
  // A blind larva boss, fighting Ava when she is given.
  CEnemyBase *Larva(const FLOAT3D &v, CEntity *penFighting) {
    auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestLarva.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0))));
    pen->m_bBlind = TRUE;
    pen->Initialize();
    Ticks(2);
    // The enemy is written straight into the field after the start-up ticks, so the argument alone
    // decides whether the larva counts as fighting: with Ava it is spared by class-wide deaths and
    // removals, with null it is taken like other enemies.
    pen->m_penEnemy = penFighting;
    return pen;
  }
  CEnemyBase *BlindEnemy(const FLOAT3D &v, const std::function<void(CEnemyBase &)> &fnSetUp = {}) {
    return StartedEnemy(v, [&](CEnemyBase &en) {
      en.m_bBlind = TRUE;
      // Runs after the blind flag is set and before the enemy is started, so a case can still set
      // a template flag or a death target in time.
      if (fnSetUp) fnSetUp(en);
    });
  }
  // The blows a damager dealt, in order.
  std::vector<CRecordedDamage> Blows(const CEntity *penDamager) const {
    std::vector<CRecordedDamage> ad;
    for (const CRecordedDamage &d : _pRecorder->rec_adDamage) {
      // Matched by the sender and not by slInflictor: a blow dealt in the causer's name carries
      // the causer's ID there, or -1 without one, and would be missed.
      if (d.slFrom == (SLONG)penDamager->en_ulID) ad.push_back(d);
    }
    return ad;
  }
  // By ID: what died may be gone already.
  size_t Deaths(ULONG ulID) const {
    size_t ct = 0;
    // The comparison adds 0 or 1. The count runs over everything recorded since the recorder was
    // last cleared, not since a mark.
    for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) ct += ev.slReceiver == (SLONG)ulID && ev.slCode == EDeath::Code;
    return ct;
  }
};

TEST_F(LogicDamager, ItsRowsAndDefaults) {
  CEntity *pen = Create("Classes\\Damager.ecl");
  const struct {
    const char *strName;
    ULONG n;
    char chKey;
  } aRows[] = {
      {"Name", 1, 'N'}, {"Type", 3, 'Y'}, {"Ammount", 4, 'A'}, {"Entity to Damage", 5, 'E'},
      {"DamageFromTriggerer", 6, 'S'}, {"Kill all entities of class", 12, 0}, {"Destroy all entities of class", 13, 0},
  };
  for (const auto &r : aRows) {
    SCOPED_TRACE(r.strName);
    CEntityProperty *pep = pen->PropertyForName(r.strName);
    ASSERT_NE(pep, nullptr);
    // The numbers in the table are property IDs and not positions, which is why they jump from 1
    // to 3 and from 6 to 12. The full ID has the class ID above the low eight bits, so "Type" must
    // be (ClassID << 8) + 3.
    EXPECT_EQ(pep->ep_ulID, (CDamager::ClassID << 8) + r.n);
    EXPECT_EQ(pep->ep_chShortcut, r.chKey);
    EXPECT_EQ(pep->ep_ulColor, 0x7F0000FFu);
  }
  EXPECT_EQ(pen->PropertyForName("Type")->ep_pepetEnumType, &DamageType_enum);
  auto *pd = static_cast<CDamager *>(pen);
  EXPECT_EQ(pd->m_strName, "Damager");
  EXPECT_EQ(pd->m_dmtType, (INDEX)DMT_ABYSS);
  EXPECT_FLOAT_EQ(pd->m_fAmmount, 1000.0f);
  EXPECT_FALSE(pd->m_bDamageFromTriggerer);
  EXPECT_TRUE(pd->IsTargetable());
}

// The text is the type's name, a colon and the amount without trailing zeros: 1000.0 gives "1000"
// and 12.5 keeps its fraction. A value missing from the enum falls back to its number, so 77 with
// 3.0 reads "77:3". The expected names are taken from DamageType_enum itself, so renaming a type
// there does not break the case.
TEST_F(LogicDamager, DescribesItsBlowByTheDamageTypesNameAndAmount) {
  const struct {
    INDEX dmtType;
    FLOAT fAmount;
    std::string strDescription;
  } aCases[] = {
      {DMT_ABYSS, 1000.0f, std::string(DamageType_enum.NameForValue(DMT_ABYSS)) + ":1000"},
      {DMT_BULLET, 12.5f, std::string(DamageType_enum.NameForValue(DMT_BULLET)) + ":12.5"},
      // A type the engine does not name, as a level or a save may hold.
      {77, 3.0f, "77:3"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strDescription);
    CDamager *pen = Damager([&](CDamager &d) {
      d.m_dmtType = c.dmtType;
      d.m_fAmmount = c.fAmount;
    });
    EXPECT_EQ(std::string(pen->GetDescription().c_str()), c.strDescription);
    EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
    EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\Copier.mdl");
  }
}

// Two choices are kept apart here. The victim is the entity to damage if one is set, otherwise the
// causer, and with neither there is no blow. The DamageFromTriggerer flag changes the inflictor
// and leaves the victim as it was.
TEST_F(LogicDamager, TheBlowGoesToTheEntityToDamageElseToTheCauser) {
  const struct {
    const char *strCase;
    bool bEntityToDamage, bCauser, bFromTriggerer;
    bool bBlow, bVictimIsSet, bInflictorIsCauser;
  } aCases[] = {
      {"set, with a causer", true, true, false, true, true, false},
      {"set, no causer", true, false, false, true, true, false},
      {"causer only", false, true, false, true, false, false},
      {"nobody", false, false, false, false, false, false},
      {"set, in the causer's name", true, true, true, true, true, true},
      {"set, in the name of no causer", true, false, true, true, true, true},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Each pass adds new bodies and a new damager to the same world. Since Blows() filters by the
    // damager's ID, the blows of earlier passes do not count in this one.
    CEntity *penSet = StartedBody(FLOAT3D(4, 0, 4));
    CEntity *penCauser = StartedBody(FLOAT3D(-4, 0, 4));
    CDamager *pen = Damager([&](CDamager &d) {
      d.m_dmtType = DMT_BULLET;
      d.m_fAmmount = 7.0f;
      if (c.bEntityToDamage) d.m_penToDamage = penSet;
      d.m_bDamageFromTriggerer = c.bFromTriggerer;
    });
    Trigger(pen, c.bCauser ? penCauser : nullptr);
    const std::vector<CRecordedDamage> ad = Blows(pen);
    ASSERT_EQ(ad.size(), c.bBlow ? 1u : 0u);
    // Without a blow there is no ad[0] to look at.
    if (!c.bBlow) continue;
    CEntity *penVictim = c.bVictimIsSet ? penSet : penCauser;
    EXPECT_EQ(ad[0].slTarget, (SLONG)penVictim->en_ulID);
    // Without the flag the inflictor is the damager. With it the causer is named, and if the
    // trigger had none the record holds -1; the damager does not step in for the missing causer.
    const SLONG slInflictor = !c.bInflictorIsCauser ? (SLONG)pen->en_ulID : c.bCauser ? (SLONG)penCauser->en_ulID : -1;
    EXPECT_EQ(ad[0].slInflictor, slInflictor);
    EXPECT_EQ(ad[0].dmtType, (INDEX)DMT_BULLET);
    EXPECT_FLOAT_EQ(ad[0].fAmount, 7.0f);
    const std::string strHit = "target " + std::to_string(penVictim->en_ulID) + " hit by " + std::to_string(slInflictor) +
                               " type 4 amount 7 at " + (c.bVictimIsSet ? "4 0 4" : "-4 0 4") + "\n";
    EXPECT_EQ(Lines(("target " + std::to_string(penVictim->en_ulID)).c_str()).back(), strHit);
  }
}

// Ticks are 0.05 s: the victim hurt last is hurt again two ticks later, not one; another is hurt at once.
TEST_F(LogicDamager, AVictimTakesOneBlowATenthOfASecondWhoeverTriggers) {
  CEntity *penA = StartedBody(FLOAT3D(4, 0, 4));
  CEntity *penB = StartedBody(FLOAT3D(-4, 0, 4));
  CDamager *pen = Damager();
  // The six calls fall on six ticks in a row. A is hurt on tick 1 and spared on 2, B is hurt on 3,
  // A again on 4, spared on 5 and hurt on 6. That makes four blows, 2, 1 and 2 ticks apart.
  for (CEntity *penCaused : {penA, penA, penB, penA, penA, penA}) Trigger(pen, penCaused);
  const std::vector<CRecordedDamage> ad = Blows(pen);
  ASSERT_EQ(ad.size(), 4u);
  const SLONG slA = (SLONG)penA->en_ulID, slB = (SLONG)penB->en_ulID;
  EXPECT_EQ((std::vector<SLONG>{ad[0].slTarget, ad[1].slTarget, ad[2].slTarget, ad[3].slTarget}),
            (std::vector<SLONG>{slA, slB, slA, slA}));
  EXPECT_EQ(ad[1].iTick - ad[0].iTick, 2);
  EXPECT_EQ(ad[2].iTick - ad[1].iTick, 1);
  EXPECT_EQ(ad[3].iTick - ad[2].iTick, 2);
  // Two triggers in one tick for one victim: one blow.
  CDamager *penSet = Damager([&](CDamager &d) { d.m_penToDamage = penB; });
  // The two triggers name different causers, yet penB is the victim of both. The limit therefore
  // goes by who is hurt and not by who sent the trigger.
  Trigger(penSet, penA, 0);
  Trigger(penSet, nullptr, 1);
  EXPECT_EQ(Blows(penSet).size(), 1u);
}

TEST_F(LogicDamager, KillingAllEnemiesSparesTemplatesAndAFightingLarvaAndFiresNoDeathTarget) {
  CPlayer *ppl = Join(FLOAT3D(0, 0, -100));
  CEntity *penWitness = Create("Classes\\TestWitness.ecl");
  penWitness->Initialize();
  // The witness prints what it receives, so a death target that still fired would show up as a
  // console line. The kill has to clear this pointer before the enemy dies, which is checked below
  // on the enemy itself.
  CEnemyBase *penEnemy = BlindEnemy(FLOAT3D(5, 0, 5), [&](CEnemyBase &en) { en.m_penDeathTarget = penWitness; });
  CEnemyBase *penTemplate = BlindEnemy(FLOAT3D(-5, 0, 5), [&](CEnemyBase &en) { en.m_bTemplate = TRUE; });
  CEnemyBase *penFighting = Larva(FLOAT3D(10, 0, 10), ppl);
  CEnemyBase *penIdle = Larva(FLOAT3D(-10, 0, 10), nullptr);
  CEntity *penBody = StartedBody(FLOAT3D(0, 0, 20));
  const size_t iMark = ConsoleMark();
  const ULONG ulEnemy = penEnemy->en_ulID, ulIdle = penIdle->en_ulID;
  CDamager *pen = Damager([&](CDamager &d) { d.m_strKillClass = vl::names::EnemyBase; });
  Trigger(pen, ppl, 1);
  // Dead, the bodies may go soon after; they are asked about by their IDs.
  for (const ULONG ulID : {ulEnemy, ulIdle}) {
    CEntity *penDead = m_pwo->EntityFromID(ulID);
    EXPECT_TRUE(penDead == nullptr || !(penDead->GetFlags() & ENF_ALIVE));
    EXPECT_EQ(Deaths(ulID), 1u);
  }
  ASSERT_NE(m_pwo->EntityFromID(ulEnemy), nullptr);
  EXPECT_EQ(static_cast<CEnemyBase *>(m_pwo->EntityFromID(ulEnemy))->m_penDeathTarget, nullptr);
  // One more tick gives an event sent by the dying enemy time to reach the witness. Without it, an
  // empty console could mean that the event was still on its way.
  Ticks(1);
  EXPECT_EQ(Deaths(penTemplate->en_ulID), 0u);
  EXPECT_EQ(Deaths(penFighting->en_ulID), 0u);
  EXPECT_EQ(Deaths(penBody->en_ulID), 0u);
  EXPECT_TRUE(penFighting->GetFlags() & ENF_ALIVE);
  EXPECT_TRUE(Lines("witness ", iMark).empty());
  // The blow went to the causer as well, after the deaths were sent.
  ASSERT_EQ(Blows(pen).size(), 1u);
  // No entity to damage was set and the amount was left at its default, so the ordinary blow falls
  // on the causer, who is a player. The class-wide part spares players, the blow does not.
  EXPECT_EQ(Blows(pen)[0].slTarget, (SLONG)ppl->en_ulID);
}

// Whatever base of the player a level names, players are left alone; what else is of the class is not.
TEST_F(LogicDamager, NoPlayerIsKilledOrRemovedByClass) {
  for (const char *strClass : {vl::names::Player, "PlayerEntity", "Entity"}) {
    for (const bool bDestroy : {false, true}) {
      SCOPED_TRACE(std::string(strClass) + (bDestroy ? " destroyed" : " killed"));
      CPlayer *ppl = Join(FLOAT3D(0, 0, -10));
      // The second player comes from another class file and sits in slot 1, so the case also shows
      // that the sparing is not tied to one player class or to the first slot.
      CPlayer *pplOther = Join(FLOAT3D(0, 0, -20), 1, TRUE, "Bea", "Classes\\TestFiftyKiloPlayer.ecl");
      const ULONG ulBody = StartedBody(FLOAT3D(0, 0, 20))->en_ulID;
      CDamager *pen = Damager([&](CDamager &d) {
        (bDestroy ? d.m_strDestroyClass : d.m_strKillClass) = strClass;
        d.m_fAmmount = 0.0f;
      });
      Trigger(pen, nullptr, 2);
      for (CPlayer *p : {ppl, pplOther}) {
        EXPECT_EQ(Deaths(p->en_ulID), 0u);
        EXPECT_TRUE(IsInWorld(p->en_ulID));
        EXPECT_TRUE(p->GetFlags() & ENF_ALIVE);
      }
      // Of the three names, "Entity" alone is a base of the test body. In that pass a removal
      // takes the body out of the world without a death, while a kill sends it one death and
      // leaves it in the world for the two ticks run here. In the other passes it must be
      // untouched.
      const bool bBodyHit = std::string(strClass) == "Entity";
      EXPECT_EQ(IsInWorld(ulBody), !(bBodyHit && bDestroy));
      EXPECT_EQ(Deaths(ulBody), bBodyHit && !bDestroy ? 1u : 0u);
      // Without this the next pass would join players into slots that are still taken, in a world
      // that holds the old ones.
      FreshWorld();
    }
  }
}

// A playing player's weapons and animator are left by a removal of their class (or of any base of
// theirs), with one warning from the damager's level line: the player plays on, and the world saves and
// loads again.
TEST_F(LogicDamager, RemovingByClassLeavesThePlayingPlayersCompanions) {
  for (const char *strClass : {vl::names::PlayerWeapons, vl::names::PlayerAnimator, "Entity"}) {
    SCOPED_TRACE(strClass);
    CPlayer *ppl = Join(FLOAT3D(0, 0, -10));
    const ULONG ulPlayer = ppl->en_ulID;
    const ULONG ulWeapons = ppl->m_penPlayerWeapons->en_ulID, ulAnimator = ppl->m_penPlayerAnimator->en_ulID;
    const size_t iWarnings = _pRecorder->rec_awWarnings.size();
    // This damager is placed by level text and not by Damager(), because the warning has to name
    // the file and line it came from, and an entity made in code has no such line.
    Level(std::string("entity \"Classes\\Damager.ecl\"\n  \"Name\" = \"D\"\n  \"Ammount\" = 0\n"
                      "  \"Destroy all entities of class\" = \"") + strClass + "\"\nend\n");
    CDamager *pen = static_cast<CDamager *>(m_pwo->EntityWithName("D"));
    ASSERT_NE(pen, nullptr);
    const ULONG ulDamager = pen->en_ulID;  // "Entity" removes the damager too
    Trigger(pen, nullptr, 2);
    EXPECT_TRUE(IsInWorld(ulPlayer));
    EXPECT_TRUE(IsInWorld(ulWeapons));
    EXPECT_TRUE(IsInWorld(ulAnimator));
    EXPECT_EQ(ppl->m_penPlayerWeapons->en_ulID, ulWeapons);
    // One warning per removal and not one per companion: "Entity" matches both the weapons and the
    // animator, and still adds a single warning.
    ASSERT_EQ(_pRecorder->rec_awWarnings.size(), iWarnings + 1);
    const CRecordedWarning &rw = _pRecorder->rec_awWarnings.back();
    EXPECT_EQ(rw.slEntity, (SLONG)ulDamager);
    EXPECT_EQ(rw.iLine, 2);
    EXPECT_NE(std::string(rw.strFile.c_str()).find("Test.lvl"), std::string::npos) << rw.strFile.c_str();
    Ticks(2);
    CTMemoryStream strm = Save();
    NewWorld();
    EXPECT_NO_THROW(m_pwo->Load_t(strm));
    FreshWorld();
  }
}

TEST_F(LogicDamager, RemovingAllEnemiesEndsTheirWatchersAndTakesThemOutOfTheFuss) {
  CPlayer *ppl = Join(FLOAT3D(0, 0, -100));
  CMusicHolder *pmh = MusicHolder();
  pmh->m_strName = "MusicHolder";
  pmh->Initialize();
  CEnemyBase *penEnemy = BlindEnemy(FLOAT3D(5, 0, 5));
  penEnemy->AddToFuss();
  // Makes sure the enemy really is among the fuss makers. Otherwise the empty container expected
  // after the removal would prove nothing.
  ASSERT_EQ(pmh->m_cenFussMakers.size(), 1u);
  CWatcher *pw = penEnemy->GetWatcher();
  ASSERT_NE(pw, nullptr);
  const ULONG ulWatcher = pw->en_ulID, ulEnemy = penEnemy->en_ulID;
  CEnemyBase *penTemplate = BlindEnemy(FLOAT3D(-5, 0, 5), [&](CEnemyBase &en) { en.m_bTemplate = TRUE; });
  CEnemyBase *penFighting = Larva(FLOAT3D(10, 0, 10), ppl);
  CEnemyBase *penIdle = Larva(FLOAT3D(-10, 0, 10), nullptr);
  const ULONG ulIdle = penIdle->en_ulID;
  CEntity *penBody = StartedBody(FLOAT3D(0, 0, 20));
  const size_t iEvents = EventMark();
  // Removal first, then the deaths: what was removed gets none.
  CDamager *pen = Damager([&](CDamager &d) {
    // Both properties name the same class, which makes the order visible. If the deaths were sent
    // first, the enemy and the idle larva would have an EDeath on record before they went.
    d.m_strDestroyClass = vl::names::EnemyBase;
    d.m_strKillClass = vl::names::EnemyBase;
  });
  Trigger(pen, nullptr, 2);
  EXPECT_FALSE(IsInWorld(ulEnemy));
  EXPECT_FALSE(IsInWorld(ulIdle));
  EXPECT_TRUE(pmh->m_cenFussMakers.empty());
  std::vector<SLONG> aslWatcher;
  for (size_t i = iEvents; i < _pRecorder->rec_aeEvents.size(); i++) {
    const CRecordedEvent &ev = _pRecorder->rec_aeEvents[i];
    EXPECT_FALSE(ev.slCode == EDeath::Code && (ev.slReceiver == (SLONG)ulEnemy || ev.slReceiver == (SLONG)ulIdle));
    // Sounds are left out because they may reach the watcher from elsewhere and say nothing about
    // its end. What remains must be exactly EStop followed by EEnd.
    if (ev.slReceiver == (SLONG)ulWatcher && ev.slCode != ESound::Code) aslWatcher.push_back(ev.slCode);
  }
  EXPECT_EQ(aslWatcher, (std::vector<SLONG>{EStop::Code, EEnd::Code}));
  EXPECT_TRUE(IsInWorld(penTemplate->en_ulID));
  EXPECT_TRUE(IsInWorld(penFighting->en_ulID));
  EXPECT_TRUE(penFighting->GetFlags() & ENF_ALIVE);
  // Spared by the removal, spared by the deaths too.
  EXPECT_EQ(Deaths(penTemplate->en_ulID), 0u);
  EXPECT_TRUE(IsInWorld(penBody->en_ulID));
  // A class no entity derives from does nothing.
  CDamager *penNone = Damager([&](CDamager &d) {
    d.m_strDestroyClass = "No Such Class";
    d.m_strKillClass = "No Such Class";
    d.m_fAmmount = 0.0f;
  });
  // Counted after the damager is made, so it is part of both counts and any difference would come
  // from its trigger.
  const INDEX ctEntities = m_pwo->EntityCount();
  const size_t iDeaths = EventMark();
  Trigger(penNone, nullptr, 2);
  EXPECT_EQ(m_pwo->EntityCount(), ctEntities);
  for (size_t i = iDeaths; i < _pRecorder->rec_aeEvents.size(); i++) EXPECT_NE(_pRecorder->rec_aeEvents[i].slCode, EDeath::Code);
}

// The blow limit has to survive a save. The first trigger after loading comes one tick after the
// blow and must be refused, the second comes two ticks after it and must land. If the last victim
// were lost in the save, the first trigger would already deal a blow.
TEST_F(LogicDamager, SavedAfterABlowLoadsWithItsLastVictimAndTime) {
  CEntity *penA = StartedBody(FLOAT3D(4, 0, 4));
  CDamager *pen = Damager([&](CDamager &d) { d.m_penToDamage = penA; });
  Trigger(pen, nullptr);
  auto *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_NE(penLoaded->m_penLastDamaged, nullptr);
  // The case compares against this count, so it does not matter whether the recorder still holds
  // the blow dealt before the save under the same ID.
  const size_t ctBefore = Blows(penLoaded).size();
  Trigger(penLoaded, nullptr);
  EXPECT_EQ(Blows(penLoaded).size(), ctBefore);
  Trigger(penLoaded, nullptr);
  EXPECT_EQ(Blows(penLoaded).size(), ctBefore + 1);
}

// The class-wide deaths carry no inflictor. Every class of the module that answers a death, placed as a
// level places it and sent one so: each takes it. The module's own classes are named through class files
// of the writable root, past the recording stand-ins of the test data.
TEST_F(LogicDamager, EveryDeathOfTheModuleTakesAMissingInflictor) {
  const char *astrClasses[] = {
      "CDebris", "CProjectile", "CCannonBall", "CWater", "CModelHolder2", "CGrunt", "CScorpman", "CEyeman", "CFish",
      "CChainsawFreak", "CCustomEnemy", "CGizmo", "CHeadman", "CBeast", "CZorvek", "CWoman", "CWalker", "CBoneman",
      "CDemon", "CGuffy", "CJex", "CSwitch", "CMovableModel", "CEruptor",
  };
  std::filesystem::create_directories(m_pathWrite / "Classes");
  std::string strLevel;
  INDEX i = 0;
  for (const char *strClass : astrClasses) {
    // The stream is a temporary, so it is closed at the end of this statement and the class file
    // is complete on disk before Level() reads it.
    std::ofstream(m_pathWrite / "Classes" / (std::string("Module") + strClass + ".ecl")) << "library Vorlund\nclass " << strClass << "\n";
    // The entities stand in a row 10 apart: the first at x = -100, the second at -90, the last of
    // the 24 at 130. The two brushes are placed at z = 100, away from the row at 60.
    strLevel += std::string("entity \"Classes\\Module") + strClass + ".ecl\"\n  at (" + std::to_string(-100 + 10 * i++) +
                ", 0, 60)\nend\n";
  }
  strLevel += "entity \"Classes\\MovingBrush.ecl\"\n  \"Name\" = \"Door\"\n  \"Health\" = 10\n  box (-1, 0, -1)-(1, 1, 1)\n"
              "  at (0, 0, 100)\nend\n"
              "entity \"Classes\\DestroyableArchitecture.ecl\"\n  \"Name\" = \"Wall\"\n  \"Health\" = 10\n"
              "  box (-1, 0, -1)-(1, 1, 1)\n  at (20, 0, 100)\nend\n";
  Level(strLevel);
  Ticks(4);
  // Destroyed, the brushes lose their names with their other properties.
  const ULONG aulBrushes[] = {m_pwo->EntityWithName("Door")->en_ulID, m_pwo->EntityWithName("Wall")->en_ulID};
  CPlayer *ppl = Join(FLOAT3D(0, 0, -100));
  CDamager *pen = Damager([&](CDamager &d) {
    d.m_strKillClass = "Entity";
    d.m_fAmmount = 0.0f;
  });
  Trigger(pen, nullptr, 1);
  // At 0.05 s a tick this is 15 s, long enough for what follows a death to run as well. A handler
  // that reads the missing inflictor late would still be caught.
  Ticks(300);
  EXPECT_TRUE(ppl->GetFlags() & ENF_ALIVE);
  for (const ULONG ulBrush : aulBrushes) {
    CEntity *penBrush = m_pwo->EntityFromID(ulBrush);
    ASSERT_NE(penBrush, nullptr);
    // A destroyed brush is expected to stay in the world as a hidden entity, so it must still be
    // found by its ID, unlike a body, which may be gone.
    EXPECT_TRUE(penBrush->GetFlags() & ENF_HIDDEN) << penBrush->GetClassName();
  }
  // Enemies that have already left the world are not visited, which is fine: the rule is that none
  // that remains is alive.
  m_pwo->ForEachEntity([&](CEntity *pen) {
    if (pen->IsDerivedFromClass(vl::names::EnemyBase)) {
      EXPECT_FALSE(pen->GetFlags() & ENF_ALIVE) << pen->GetClassName();
    }
  });
}

}  // namespace
