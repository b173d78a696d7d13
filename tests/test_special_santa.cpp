// Santa placed by level text beside its item templates, hit as the engine hits it: its drops (the copies
// the creation record shows, their place and turn), the interval between attempts, its wound, run and
// death sounds, its death, that its state machine never sees a touch or a hit, its save; and the
// catalogue's row of its tables.
#include "HostCatalogue.h"
#include "RosterHarness.h"
#include <Vorlund/Enemies/Special/Santa.h>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char *strSantaRun = "ModelsMP\\CutSequences\\Santa\\Sounds\\Running.wav";
constexpr const char *strSantaWound = "ModelsMP\\CutSequences\\Santa\\Sounds\\Wound.wav";
constexpr const char *strSantaDeath = "ModelsMP\\CutSequences\\Santa\\Sounds\\Death.wav";
constexpr INDEX ticksPerSecond = 20;

class SantaTest : public RosterTest {
protected:
  void SetUp() override {
    RosterTest::SetUp();
    // A new game on normal that allows health and leaves nothing for the others.
    _pNetwork->SetSessionINDEX(SP_COOPERATIVE, 1);
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 1);
    _pNetwork->SetSessionINDEX(SP_DIFFICULTY, 1);
    _pNetwork->SetSessionINDEX(SP_ALLOW_HEALTH, 1);
    _pNetwork->SetSessionFLOAT(SP_AMMO_QUANTITY, 1.0f);
  }

  // An item template "Tn" of the class at (20 + 3n, 0, 20), out of everyone's way.
  static std::string Template(INDEX iSlot, const char *strClass = "HealthItem") {
    return std::string("entity \"Classes\\") + strClass + ".ecl\"\n  \"Name\" = \"T" + std::to_string(iSlot) +
           "\"\n  at (" + std::to_string(20 + 3 * iSlot) + ", 0, 20)\nend\n";
  }
  // Santa with the templates "Tn" of the slots given, standing still unless it may sense; more lines
  // (its numbers) as a level writes them.
  CSanta *Santa(const std::vector<INDEX> &aiSlots, const std::string &strMore = "", BOOL bSenses = FALSE,
                const char *strClass = "HealthItem") {
    std::string strText;
    for (INDEX i : aiSlots) strText += Template(i, strClass);
    strText += "entity \"Classes\\Santa.ecl\"\n  \"Name\" = \"Santa\"\n";
    for (INDEX i : aiSlots) {
      strText += "  \"Item template " + std::to_string(i) + "\" = @\"T" + std::to_string(i) + "\"\n";
    }
    if (!bSenses) strText += "  \"Blind\" = true\n  \"Deaf\" = true\n";
    strText += strMore + "  at (0, 0, 0)\nend\n";
    Level(strText);
    return vl::OfClass<CSanta>(m_pwo->EntityWithName("Santa"));
  }
  CEntity *Named(const char *strName, INDEX iOccurrence = 0) { return m_pwo->EntityWithName(strName, iOccurrence); }

  // The copies made from a mark of the creation record on, by the template name they carry.
  std::map<std::string, INDEX> DropsFrom(size_t iMark) const {
    std::map<std::string, INDEX> map;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iMark; i < aec.size(); i++) {
      CEntity *pen = m_pwo->EntityFromID((ULONG)aec[i].slID);
      if (pen != nullptr && pen->GetName().HasPrefix("T")) map[pen->GetName().c_str()]++;
    }
    return map;
  }
  static INDEX Total(const std::map<std::string, INDEX> &map) {
    INDEX ct = 0;
    for (const auto &[str, n] : map) ct += n;
    return ct;
  }
  // The last copy made from a mark on.
  CEntity *LastDropFrom(size_t iMark) const {
    CEntity *penLast = nullptr;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iMark; i < aec.size(); i++) {
      CEntity *pen = m_pwo->EntityFromID((ULONG)aec[i].slID);
      if (pen != nullptr && pen->GetName().HasPrefix("T")) penLast = pen;
    }
    return penLast;
  }
  INDEX CountOf(size_t iSounds, const CEntity *pen, const char *strFile) const {
    INDEX ct = 0;
    for (const std::string &str : Sounds(iSounds, pen)) ct += str == strFile;
    return ct;
  }
  // Entries into a state of Santa's, once it is watched.
  static INDEX Entries(const CSanta *pen, SLONG slState) {
    const CEventHandlerEntry *pehe = CSanta::ClassRecord().HandlerEntryForState(slState);
    INDEX ct = 0;
    for (const CRecordedState &rs : _pRecorder->rec_asStates) ct += rs.pehe == pehe && rs.slID == (SLONG)pen->en_ulID;
    return ct;
  }
};

// ---- drops

// The first hit always makes an attempt; one within the interval only costs health, with or without
// templates. An attempt without templates plays the wound and restarts the interval all the same.
TEST_F(SantaTest, AnAttemptAtMostEverySecondAndOnlyTemplatesSetMakeADrop) {
  struct Hit {
    INDEX iTick;  // ticks after the first hit
    BOOL bAttempt;
  };
  const Hit ahHits[] = {{0, TRUE}, {10, FALSE}, {19, FALSE}, {25, TRUE}, {30, FALSE}, {46, TRUE}};
  for (const BOOL bTemplate : {TRUE, FALSE}) {
    SCOPED_TRACE(bTemplate ? "one template" : "none");
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 40));
    CSanta *pen = Santa(bTemplate ? std::vector<INDEX>{0} : std::vector<INDEX>{});
    Ticks(2);
    INDEX iTick = 0;
    FLOAT fHealth = 100;
    for (const Hit &h : ahHits) {
      SCOPED_TRACE(h.iTick);
      Ticks(h.iTick - iTick);
      iTick = h.iTick;
      const size_t iSounds = SoundMark(), iCreated = CreatedMark();
      Damage(pen, ppl, 5);
      fHealth -= 5;
      EXPECT_FLOAT_EQ(pen->GetHealth(), fHealth);
      EXPECT_EQ(CountOf(iSounds, pen, strSantaWound), h.bAttempt ? 1 : 0);
      EXPECT_EQ(Total(DropsFrom(iCreated)), h.bAttempt && bTemplate ? 1 : 0);
    }
  }
}

// Every attempt drops a copy of one of the templates set, each as often as the others, wherever they
// stand among the five slots: templates only in the last slots drop too.
TEST_F(SantaTest, EachAttemptDropsOneOfTheSetTemplatesUniformly) {
  constexpr INDEX ctAttempts = 300;
  const struct {
    const char *strCase;
    std::vector<INDEX> aiSlots;
  } aCases[] = {
      {"all five", {0, 1, 2, 3, 4}}, {"only slots 3 and 4", {3, 4}}, {"with gaps", {0, 2, 4}}, {"only the last", {4}}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 40));
    // Without an interval every hit is an attempt.
    CSanta *pen = Santa(c.aiSlots, "  \"Min spawn interval\" = 0\n");
    Ticks(2);
    const size_t iCreated = CreatedMark();
    for (INDEX i = 0; i < ctAttempts; i++) {
      pen->SetHealth(100);
      Damage(pen, ppl, 1);
    }
    const std::map<std::string, INDEX> mapDrops = DropsFrom(iCreated);
    EXPECT_EQ(Total(mapDrops), ctAttempts);
    EXPECT_EQ(mapDrops.size(), c.aiSlots.size());
    const INDEX ctEach = ctAttempts / (INDEX)c.aiSlots.size();
    for (INDEX iSlot : c.aiSlots) {
      SCOPED_TRACE(iSlot);
      const INDEX ct = mapDrops.count("T" + std::to_string(iSlot)) ? mapDrops.at("T" + std::to_string(iSlot)) : 0;
      EXPECT_GE(ct, ctEach * 6 / 10);
      EXPECT_LE(ct, ctEach * 14 / 10);
    }
  }
}

// The copy appears 1.5 m up Santa's own axis, turned as Santa is; the template stays where it was.
TEST_F(SantaTest, TheCopyAppearsUpSantasOwnAxisWithItsAnglesAndTheTemplateStays) {
  const struct {
    const char *strCase;
    ANGLE3D aSanta;
    FLOAT3D vCopy;
  } aCases[] = {
      {"upright", ANGLE3D(30, 0, 0), FLOAT3D(4, 1.5f, -2)},
      {"upside down", ANGLE3D(0, 0, 180), FLOAT3D(4, -1.5f, -2)},
      {"pitched up", ANGLE3D(0, 90, 0), FLOAT3D(4, 0, -0.5f)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 40));
    CSanta *pen = Santa({2});
    CEntity *penTemplate = Named("T2");
    Ticks(2);
    const FLOAT3D vTemplate = Pos(penTemplate);
    pen->SetPlacement(CPlacement3D(FLOAT3D(4, 0, -2), c.aSanta));
    const size_t iCreated = CreatedMark(), iTeleports = _pRecorder->rec_atTeleports.size();
    Damage(pen, ppl, 5);
    CEntity *penCopy = LastDropFrom(iCreated);
    ASSERT_NE(penCopy, nullptr);
    EXPECT_NE(penCopy, penTemplate);
    EXPECT_STREQ(penCopy->GetClassName(), penTemplate->GetClassName());
    EXPECT_VEC_NEAR(Pos(penCopy), c.vCopy, 1e-4f);
    EXPECT_VEC_NEAR(penCopy->GetPlacement().pl_OrientationAngle, c.aSanta, 1e-3f);
    EXPECT_VEC_NEAR(Pos(penTemplate), vTemplate, 1e-6f);
    ASSERT_EQ(_pRecorder->rec_atTeleports.size(), iTeleports + 1);
    EXPECT_EQ(_pRecorder->rec_atTeleports.back().slID, (SLONG)penCopy->en_ulID);
  }
}

// What hangs on a template comes with the copy, placed on it as on the template; the template keeps its own.
TEST_F(SantaTest, WhatHangsOnATemplateComesWithTheCopy) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 40));
  CSanta *pen = Santa({0});
  CEntity *penTemplate = Named("T0");
  Level("entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Bow\"\n  at (21, 0.5, 20)\nend\n");
  CEntity *penBow = Named("Bow");
  penBow->SetParent(penTemplate);
  Ticks(2);
  const size_t iCreated = CreatedMark();
  Damage(pen, ppl, 5);
  CEntity *penCopy = LastDropFrom(iCreated);
  ASSERT_NE(penCopy, nullptr);
  ASSERT_EQ(penCopy->en_apenChildren.size(), 1u);
  CEntity *penBowCopy = penCopy->en_apenChildren[0];
  EXPECT_NE(penBowCopy, penBow);
  EXPECT_EQ(penBowCopy->GetName(), CTString("Bow"));
  EXPECT_VEC_NEAR(Pos(penBowCopy) - Pos(penCopy), FLOAT3D(1, 0.5f, 0), 1e-4f);
  EXPECT_EQ(penBow->GetParent(), penTemplate);
  EXPECT_VEC_NEAR(Pos(penBow), FLOAT3D(21, 0.5f, 20), 1e-4f);
}

// A template that a player took in a game where nothing stays is gone (destroyed): an attempt plays the
// wound and drops nothing.
TEST_F(SantaTest, ATemplateThatIsGoneDropsNothing) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 40));
  ppl->SetHealth(50);
  CSanta *pen = Santa({1});
  CEntity *penTemplate = Named("T1");
  Ticks(3);
  EPass ePass;
  ePass.penOther = ppl;
  penTemplate->SendEvent(ePass);
  ASSERT_GT(ppl->GetHealth(), 50);
  ASSERT_GT(TicksUntil([&] { return penTemplate->IsDeleted() != FALSE; }, 5 * ticksPerSecond), 0);
  const size_t iSounds = SoundMark(), iCreated = CreatedMark();
  Damage(pen, ppl, 5);
  EXPECT_EQ(CountOf(iSounds, pen, strSantaWound), 1);
  EXPECT_EQ(Total(DropsFrom(iCreated)), 0);
}

// A copied health or ammunition item waits to be picked up as its template does, and the template can
// still be taken too.
TEST_F(SantaTest, TheCopyOfAnItemCanBePickedUpAndSoCanItsTemplate) {
  const struct {
    const char *strClass;
    const char *strTaken;  // the line of the weapons' stand-in for a taking; none: the player's health rises
  } aCases[] = {{"HealthItem", nullptr}, {"AmmoItem", "weapons: ReceiveAmmo "}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strClass);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 40));
    ppl->SetHealth(50);
    CSanta *pen = Santa({0}, "", FALSE, c.strClass);
    CEntity *penTemplate = Named("T0");
    Ticks(3);
    const size_t iCreated = CreatedMark();
    Damage(pen, ppl, 5);
    CEntity *penCopy = LastDropFrom(iCreated);
    ASSERT_NE(penCopy, nullptr);
    Ticks(3);
    for (CEntity *penItem : {penCopy, penTemplate}) {
      SCOPED_TRACE(penItem == penCopy ? "the copy" : "the template");
      const FLOAT fHealth = ppl->GetHealth();
      const size_t iLines = Mark();
      EPass ePass;
      ePass.penOther = ppl;
      penItem->SendEvent(ePass);
      if (c.strTaken == nullptr) {
        EXPECT_GT(ppl->GetHealth(), fHealth);
      } else {
        EXPECT_EQ(Lines(iLines, c.strTaken).size(), 1u);
      }
      EXPECT_NE(penItem->GetRenderType(), RT_MODEL) << "taken, it no longer shows";
    }
  }
}

// The copy lands where it dropped and a player who walks into it takes it, as the engine's physics
// passes it.
TEST_F(SantaTest, APlayerWalkingIntoADroppedItemTakesIt) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 8));
  ppl->SetPhysicsFlags(0x40000287);
  ppl->SetHealth(50);
  CSanta *pen = Santa({0});
  Ticks(3);
  const size_t iCreated = CreatedMark();
  Damage(pen, ppl, 5);
  CEntity *penCopy = LastDropFrom(iCreated);
  ASSERT_NE(penCopy, nullptr);
  // Santa steps out of the way, and the copy falls to the floor.
  pen->Teleport(CPlacement3D(FLOAT3D(30, 0, -30), ANGLE3D(0, 0, 0)), FALSE);
  Ticks(ticksPerSecond);
  EXPECT_NEAR(Pos(penCopy)(2), 0.0f, 0.05f);
  Ticks(2 * ticksPerSecond, Act(FLOAT3D(0, 0, -5)));
  EXPECT_LT(Pos(ppl)(3), -1.0f) << "walked past it";
  EXPECT_GT(ppl->GetHealth(), 50);
  EXPECT_EQ(EventsTo(penCopy, EVENTCODE_EPass).size(), 1u);
}

// ---- death

// The hit that kills it still makes its attempt; it is hidden at once, its run sound stops, its death
// sound plays, it scores, and it never bursts however hard the hit.
TEST_F(SantaTest, AKillingHitStillDropsAndSantaVanishesWithoutGibs) {
  _pNetwork->SetSessionINDEX(SP_GIBS, TRUE);
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 40));
  CSanta *pen = Santa({0}, "  \"Santa Health\" = 20\n");
  const ULONG ulID = pen->en_ulID;
  Ticks(2);
  pen->RunningAnim();
  ASSERT_TRUE(pen->m_soRun.IsPlaying());
  const size_t iSounds = SoundMark(), iCreated = CreatedMark(), iEvents = EventMark();
  Damage(pen, ppl, 10000, DMT_EXPLOSION);
  EXPECT_EQ(Total(DropsFrom(iCreated)), 1);
  Tick();
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_MODEL);
  EXPECT_FALSE(pen->m_soRun.IsPlaying());
  EXPECT_FALSE(pen->m_bRunSoundOn);
  EXPECT_EQ(CountOf(iSounds, pen, strSantaDeath), 1);
  const auto aevScore = EventsFrom(iEvents, ppl, EReceiveScore::Code);
  ASSERT_EQ(aevScore.size(), 1u);
  EXPECT_EQ(aevScore[0].iValue, 1000);
  Ticks(ticksPerSecond);
  EXPECT_TRUE(IsInWorld(ulID)) << "not blown up";
  EXPECT_EQ(_pRecorder->rec_aeCreated.size(), iCreated + 1) << "nothing but the drop: no gibs, no stain, no dust";
}

// Hidden, what is left of it still stands there a while: a hit on it neither drops nor sounds.
TEST_F(SantaTest, AHitOnADeadSantaDropsNothing) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 40));
  CSanta *pen = Santa({0}, "  \"Santa Health\" = 20\n");
  Ticks(2);
  Damage(pen, ppl, 50);
  Ticks(2 * ticksPerSecond);
  ASSERT_TRUE(IsInWorld(pen->en_ulID));
  ASSERT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  const size_t iSounds = SoundMark(), iCreated = CreatedMark();
  Damage(pen, ppl, 50);
  EXPECT_EQ(Total(DropsFrom(iCreated)), 0);
  EXPECT_EQ(CountOf(iSounds, pen, strSantaWound), 0);
}

// ---- what it does not do

// A touch or a hit never reaches the enemy's behaviour: it takes no target, is never wounded. A test
// enemy in its place takes the player for both.
TEST_F(SantaTest, TouchesAndHitsNeverReachTheEnemysBehaviour) {
  const struct {
    const char *strCase;
    BOOL bSanta;
    BOOL bTouch;
  } aCases[] = {{"hit", TRUE, FALSE}, {"touched", TRUE, TRUE}, {"test enemy hit", FALSE, FALSE},
                {"test enemy touched", FALSE, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 40));
    CEnemyBase *pen = c.bSanta ? static_cast<CEnemyBase *>(Santa({0})) : Enemy(FLOAT3D(0, 0, 0), [](CEnemyBase &en) {
      en.m_bBlind = TRUE;
      en.m_bDeaf = TRUE;
    });
    Ticks(2);
    // Awake, as a touch only counts while it is.
    pen->SendEvent(EStart());
    Ticks(2);
    if (c.bTouch) {
      ETouch eTouch;
      eTouch.penOther = ppl;
      CWorld::Step step(m_pwo.get());
      pen->SendEvent(eTouch);
    } else {
      Damage(pen, ppl, 5);
    }
    Tick();
    EXPECT_EQ(pen->m_penEnemy.ep_pen == ppl, !c.bSanta);
    EXPECT_EQ(pen->m_ttTarget, c.bSanta ? TargetNone : TargetHard);
  }
}

// It goes through its attacks on a player it senses, but never shoots or strikes.
TEST_F(SantaTest, FireAndHitDoNothing) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -12));
  CSanta *pen = Santa({}, "", TRUE);
  _pRecorder->rec_setStatesWatched = {CSanta::ClassRecord().HandlerEntryForState(CSanta::stFire),
                                      CSanta::ClassRecord().HandlerEntryForState(CSanta::stHit)};
  const size_t iCreated = CreatedMark(), iDamage = DamageMark();
  Ticks(8 * ticksPerSecond);
  _pRecorder->rec_setStatesWatched.clear();
  EXPECT_EQ(pen->m_penEnemy.ep_pen, static_cast<CEntity *>(ppl));
  EXPECT_GE(Entries(pen, CSanta::stFire) + Entries(pen, CSanta::stHit), 1);
  EXPECT_TRUE(ShotsFrom(iCreated, pen).empty());
  EXPECT_TRUE(DamageTo(iDamage, pen, ppl).empty());
  EXPECT_FLOAT_EQ(ppl->GetHealth(), 100);
}

// ---- its run sound

// Walking, running and turning start the looping run sound once; it plays on while Santa stands, and
// carries farther once the main loop has started.
TEST_F(SantaTest, TheRunSoundStartsOnceAndPlaysOnWhileItStands) {
  CSanta *pen = Santa({});
  EXPECT_FLOAT_EQ(pen->m_soRun.so_fFalloff, 500);
  Ticks(2);
  EXPECT_FLOAT_EQ(pen->m_soRun.so_fFalloff, 160);
  EXPECT_FLOAT_EQ(pen->m_soRun.so_fHotSpot, 50);
  EXPECT_FLOAT_EQ(pen->m_soRun.so_fVolume, 1);
  EXPECT_FLOAT_EQ(pen->m_soRun.so_fPitch, 1);
  EXPECT_FALSE(pen->m_soRun.IsPlaying());
  const struct {
    const char *strCase;
    void (CSanta::*pfnAnim)();
  } aCases[] = {{"stands", &CSanta::StandingAnim}, {"walks", &CSanta::WalkingAnim},
                {"stands again", &CSanta::StandingAnim}, {"runs", &CSanta::RunningAnim},
                {"turns", &CSanta::RotatingAnim}, {"stands to fight", &CSanta::StandingAnimFight}};
  const size_t iSounds = SoundMark();
  BOOL bStarted = FALSE;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    (pen->*c.pfnAnim)();
    bStarted |= c.pfnAnim != &CSanta::StandingAnim;
    EXPECT_EQ(pen->m_soRun.IsPlaying(), bStarted);
    EXPECT_EQ(pen->m_bRunSoundOn, bStarted);
  }
  EXPECT_EQ(CountOf(iSounds, pen, strSantaRun), 1);
  const CRecordedSound *prs = nullptr;
  for (size_t i = iSounds; i < _pRecorder->rec_asSounds.size(); i++) {
    if (_pRecorder->rec_asSounds[i].strFile == strSantaRun) prs = &_pRecorder->rec_asSounds[i];
  }
  ASSERT_NE(prs, nullptr);
  EXPECT_EQ(prs->ulFlags, (ULONG)vl::roster::SOF_LOOP_3D);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), 0) << "no animation of its own";
}

// In a fight: it runs at the player, and the sound it started plays on once it stops before her.
TEST_F(SantaTest, TheRunSoundPlaysOnWhenItStopsBeforeItsTarget) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -12));
  CSanta *pen = Santa({}, "", TRUE);
  const size_t iSounds = SoundMark();
  ASSERT_GT(TicksUntil([&] { return pen->m_bRunSoundOn != FALSE; }, 4 * ticksPerSecond), 0);
  ASSERT_GT(TicksUntil([&] { return pen->CalcDist(ppl) < 6.0f; }, 8 * ticksPerSecond), 0);
  Ticks(3 * ticksPerSecond);
  EXPECT_LT(pen->GetDesiredTranslation().Length(), 0.01f) << "stands before her";
  EXPECT_TRUE(pen->m_soRun.IsPlaying());
  EXPECT_EQ(CountOf(iSounds, pen, strSantaRun), 1);
  for (size_t i = iSounds; i < _pRecorder->rec_asSounds.size(); i++) {
    const CRecordedSound &rs = _pRecorder->rec_asSounds[i];
    EXPECT_FALSE(rs.bStop && rs.slOwner == (SLONG)pen->en_ulID) << "tick " << rs.iTick;
  }
}

// ---- its start and save

// Its looks come from its appearance file; one that does not load is said on the console and Santa
// starts all the same, with its numbers.
TEST_F(SantaTest, ItsLooksComeFromItsAppearanceFileAndABrokenOneIsSaidAndGoneOn) {
  const struct {
    const char *strCase;
    const char *strFile;  // the file in the writable root, or none: the module's
    const char *strModel;
    BOOL bSaid;
  } aCases[] = {{"the module's", nullptr, "ModelsMP\\CutSequences\\Santa\\Santa.mdl", FALSE},
                {"broken", "Name: Santa\n{\n  Model: ModelsMP\\Sack.mdl\n}\n", "", TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    if (c.strFile != nullptr) {
      std::filesystem::create_directories(m_pathWrite / "ModelsMP" / "CutSequences" / "Santa");
      std::ofstream(m_pathWrite / "ModelsMP" / "CutSequences" / "Santa" / "Santa.amc") << c.strFile;
    }
    const size_t iLines = Mark();
    CSanta *pen = Santa({}, "  \"Santa Health\" = 250\n");
    ASSERT_NE(pen, nullptr);
    EXPECT_STREQ(pen->GetModelObject()->GetName().c_str(), c.strModel);
    EXPECT_EQ(Lines(iLines, "Cannot load player model:").size(), c.bSaid ? 1u : 0u);
    EXPECT_EQ(pen->GetRenderType(), RT_MODEL);
    EXPECT_FLOAT_EQ(pen->GetHealth(), 250);
    EXPECT_FLOAT_EQ(pen->m_fMaxHealth, 250);
    Ticks(2);
    EXPECT_NE(pen->m_penWatcher, nullptr) << "in the main loop";
  }
}

// Saved with its templates and the time of its last attempt, it loads, saves the same again and drops
// from the same templates.
TEST_F(SantaTest, ASaveKeepsItsTemplatesAndItsLastAttempt) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 40));
  CSanta *pen = Santa({1, 3});
  const ULONG ulT1 = Named("T1")->en_ulID, ulT3 = Named("T3")->en_ulID;
  Ticks(2);
  Damage(pen, ppl, 5);
  const FLOAT tmLastDrop = pen->m_tmLastDrop;
  PlayerLeaves(ppl);
  CSanta *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_FLOAT_EQ(penLoaded->m_tmLastDrop, tmLastDrop);
  ASSERT_NE(penLoaded->m_apenItemTemplates[1], nullptr);
  ASSERT_NE(penLoaded->m_apenItemTemplates[3], nullptr);
  EXPECT_EQ(penLoaded->m_apenItemTemplates[1]->en_ulID, ulT1);
  EXPECT_EQ(penLoaded->m_apenItemTemplates[3]->en_ulID, ulT3);
  for (INDEX i : {0, 2, 4}) EXPECT_EQ(penLoaded->m_apenItemTemplates[i], nullptr);
  Ticks(ticksPerSecond + 5);
  const size_t iCreated = CreatedMark();
  Damage(penLoaded, StillPlayer(FLOAT3D(0, 0, 40)), 5);
  const std::map<std::string, INDEX> mapDrops = DropsFrom(iCreated);
  EXPECT_EQ(Total(mapDrops), 1);
  EXPECT_EQ(mapDrops.count("T1") + mapDrops.count("T3"), 1u);
}

// After the enemy's, its three sounds.
TEST_F(SantaTest, PrecachesItsThreeSoundsAfterTheEnemys) {
  CSanta *pen = Santa({});
  const size_t iMark = _pRecorder->rec_apPrecaches.size();
  pen->Precache();
  std::vector<std::string> astrOwn;
  for (size_t i = iMark; i < _pRecorder->rec_apPrecaches.size(); i++) {
    const CRecordedPrecache &rp = _pRecorder->rec_apPrecaches[i];
    if (rp.strClass != RecordedName<CSanta>().c_str()) continue;
    astrOwn.push_back(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str());
  }
  const std::vector<std::string> astrSounds = {std::string("Sound ") + strSantaRun,
                                                std::string("Sound ") + strSantaWound,
                                                std::string("Sound ") + strSantaDeath};
  ASSERT_GT(astrOwn.size(), astrSounds.size());
  EXPECT_EQ(std::vector<std::string>(astrOwn.end() - (long)astrSounds.size(), astrOwn.end()), astrSounds);
}

// ---- the catalogue

class HostSanta : public host_test::CatalogueHost {};

// Its own properties after the enemy base's, in table order with their IDs, names and defaults; its
// components by number; its three states, two over the enemy's attacks.
TEST_F(HostSanta, TheCatalogueShowsItsTablesFieldByField) {
  const nlohmann::json jSound = {{"sound", ""}, {"flags", 0}, {"volume", 1}, {"pitch", 1},
                                 {"falloff", 0}, {"hot_spot", 0}, {"start", 0}};
  const auto Template = [](std::uint32_t i) {
    static const std::string astrNames[] = {"Item template 0", "Item template 1", "Item template 2", "Item template 3",
                                            "Item template 4"};
    static const std::string astrMembers[] = {"m_apenItemTemplates[0]", "m_apenItemTemplates[1]",
                                              "m_apenItemTemplates[2]", "m_apenItemTemplates[3]",
                                              "m_apenItemTemplates[4]"};
    return host_test::ClassProperty{.ulID = (355u << 8) + 10 + i, .strKind = "ENTITYPTR",
                                    .strName = astrNames[i].c_str(), .strMember = astrMembers[i].c_str(),
                                    .jDefault = nullptr};
  };
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x16301, .strKind = "FLOAT", .strMember = "m_tmLastDrop", .jDefault = -10000.0},
    {.ulID = 0x16302, .strKind = "FLOAT", .strName = "Min spawn interval", .strMember = "m_fMinSpawnInterval",
     .jDefault = 1.0},
    {.ulID = 0x16303, .strKind = "FLOAT", .strName = "Santa Health", .strMember = "m_fSantaHealth", .jDefault = 100.0},
    {.ulID = 0x16304, .strKind = "SOUNDOBJECT", .strMember = "m_soRun", .jDefault = jSound},
    {.ulID = 0x16305, .strKind = "BOOL", .strMember = "m_bRunSoundOn", .jDefault = false},
    Template(0), Template(1), Template(2), Template(3), Template(4),
  };

  const host_test::ComponentRow aComponents[] = {
    {0, 3, "Classes\\EnemyBase.ecl"},
    {50, 4, strSantaRun},
    {51, 4, strSantaWound},
    {52, 4, strSantaDeath},
  };
  ExpectTables({.strEditorName = vl::names::Santa, .strClass = "CSanta", .iClassID = 355, .strBase = "CEnemyBase",
                .strThumbnail = "Thumbnails\\Santa.tbn", .aProperties = aProperties, .aComponents = aComponents,
                .aslStates = {1, 0x01630000, 0x01630001},
                .mapOverrides = {{1, 1}, {0x01630000, CEnemyBase::stFire}, {0x01630001, CEnemyBase::stHit}},
                .strClassFile = "Classes\\Santa.ecl"});
}

// ---- the host

class HostSantaDrops : public host_test::Host {
protected:
  std::string Command() const {
    return "run Levels/SantaDrops.lvl --player Ava --input Levels/SantaDrops.input --ticks 80 --data " +
           host_test::Quote(VL_DATA_DIR) + " --data " + host_test::Quote(VL_TEST_DATA_DIR);
  }
};

// Each hit more than a second after the last attempt drops a copy of a template, an entity line of its
// own in the tick of the hit, 1.5 m above Santa; the hit half a second after the second drops nothing.
TEST_F(HostSantaDrops, EachDropIsAnEntityLineInTheTickOfItsHit) {
  const host_test::HostRun hr = Run(Command());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 5: damage direct 6 CPlayer \"Ava\" -> 5 CSanta \"Santa\" type \"Bullet\" amount 10\n",
      "tick 5: + 12 CAmmoItem \"Shells\"\n",
      "tick 5: 12 CAmmoItem \"Shells\" teleported to (0.00, 1.50, -6.00)\n",
      "tick 35: + 15 CHealthItem \"Medkit\"\n",
      "tick 45: damage direct 6 CPlayer \"Ava\" -> 5 CSanta \"Santa\" type \"Bullet\" amount 10\n",
      "tick 65: + 20 CAmmoItem \"Shells\"\n",
  }));
  EXPECT_EQ(LinesWith(strOut, "tick 45: + "),
            (std::vector<std::string>{"tick 45: + 16 CReminder", "tick 45: + 17 CBullet"})) << strOut;
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
}

TEST_F(HostSantaDrops, EachDropIsACreatedJsonLine) {
  const host_test::HostRun hr = Run(Command() + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  // The items made after the level's start.
  std::vector<nlohmann::json> ajDrops;
  for (const nlohmann::json &j : JsonLinesOfKind(hr.hr_strOut, "created")) {
    const std::string strClass = j["entity"]["class"];
    if (j["tick"] != 0 && strClass.ends_with("Item")) ajDrops.push_back(j);
  }
  const auto Created = [](int iTick, int iID, const char *strClass, const char *strName) {
    return nlohmann::json{{"line", "created"},
                          {"tick", iTick},
                          {"entity", {{"id", iID}, {"class", strClass}, {"name", strName}}}};
  };
  const std::vector<nlohmann::json> ajExpected = {Created(5, 12, "CAmmoItem", "Shells"),
                                                  Created(35, 15, "CHealthItem", "Medkit"),
                                                  Created(65, 20, "CAmmoItem", "Shells")};
  EXPECT_EQ(ajDrops, ajExpected) << hr.hr_strOut;
}

}  // namespace
