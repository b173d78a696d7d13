// The big head: its three kinds, its walking lines, saying its name within reach and losing interest
// for half a minute, its sleep that only a trigger (or its death) ends, and a head texture or name
// sound of the level's that cannot be loaded.
#include "RosterHarness.h"
#include <Vorlund/Enemies/Special/BigHead.h>

namespace {

constexpr const char *strBody = "ModelsMP\\Enemies\\Morvane\\Morvane.tex";
constexpr const char *strZombieLine = "ModelsMP\\Enemies\\Morvane\\Sounds\\ComeToDaddy.wav";
constexpr const char *strSaintLine = "ModelsMP\\Enemies\\Morvane\\Sounds\\PeaceWithYou.wav";
constexpr const char *strName = "Sounds\\Test\\MyNameIs.wav";
// A name that climbs out of the data root: the engine refuses to load it.
constexpr const char *strOutside = "..\\Outside\\Face.tex";
constexpr const char *strOutsideSound = "..\\Outside\\Name.wav";

class BigHeadTest : public RosterTest {
protected:
  CBigHead *BigHead(const FLOAT3D &vPos, const std::function<void(CBigHead &)> &fnMore = {}) {
    return static_cast<CBigHead *>(Roster(vl::names::BigHead, vPos, [&](CEnemyBase &en) {
      if (fnMore) fnMore(static_cast<CBigHead &>(en));
    }));
  }
  // A head that cannot move and a player that stands, the head facing her along -z.
  CBigHead *StillHeadBefore(FLOAT fAway, const char *strNameSound, CPlayer *&ppl) {
    ppl = StillPlayer(FLOAT3D(0, 0, -fAway));
    CBigHead *pen = BigHead(FLOAT3D(0, 0, 0), [&](CBigHead &en) { en.m_fnmNameSound = CTFileName(strNameSound); });
    pen->SetPhysicsFlags(0);
    return pen;
  }
  static size_t Count(const std::vector<std::string> &astr, const char *str) {
    return (size_t)std::count(astr.begin(), astr.end(), std::string(str));
  }
  static CTString HeadTexture(CBigHead *pen) {
    CAttachmentModelObject *pamo = pen->GetModelObject()->GetAttachmentModel(CBigHead::ATTACH_HEAD);
    return pamo != nullptr ? pamo->amo_moModelObject.mo_toTexture.GetName() : CTString("(no head)");
  }
  static void Send(CEntity *pen, const CEntityEvent &ee) {
    CWorld::Step step(pen->GetWorld());
    pen->SendEvent(ee);
  }
};

// Each kind wears the head, and its own mark: the zombie horns, the saint an aura.
TEST_F(BigHeadTest, EachKindWearsItsMark) {
  const struct {
    BigHeadType bht;
    const char *strHorns;  // nullptr: none
    const char *strAura;
  } aCases[] = {
    {BHT_NORMAL, nullptr, nullptr},
    {BHT_ZOMBIE, "ModelsMP\\Enemies\\Morvane\\Horns.mdl", nullptr},
    {BHT_SAINT, nullptr, "ModelsMP\\Enemies\\Morvane\\Aura.mdl"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bht);
    CBigHead *pen = BigHead(FLOAT3D(0, 0, 20 * (FLOAT)c.bht), [&](CBigHead &en) { en.m_bhtType = c.bht; });
    CModelObject &mo = *pen->GetModelObject();
    ASSERT_NE(mo.GetAttachmentModel(CBigHead::ATTACH_HEAD), nullptr);
    EXPECT_STREQ(mo.GetAttachmentModel(CBigHead::ATTACH_HEAD)->amo_moModelObject.GetName().c_str(),
                 "ModelsMP\\Enemies\\Morvane\\Head.mdl");
    EXPECT_STREQ(HeadTexture(pen).c_str(), strBody);
    for (const auto &[iAttachment, strModel] : {std::pair{CBigHead::ATTACH_HORNS, c.strHorns},
                                                std::pair{CBigHead::ATTACH_AURA, c.strAura}}) {
      CAttachmentModelObject *pamo = mo.GetAttachmentModel(iAttachment);
      if (strModel == nullptr) {
        EXPECT_EQ(pamo, nullptr) << iAttachment;
      } else {
        ASSERT_NE(pamo, nullptr) << iAttachment;
        EXPECT_STREQ(pamo->amo_moModelObject.GetName().c_str(), strModel);
      }
    }
    EXPECT_FLOAT_EQ(pen->GetHealth(), 20.0f);
    EXPECT_FLOAT_EQ(pen->m_iScore, 0.0f);
    EXPECT_TRUE(pen->m_bBlind);
    EXPECT_FLOAT_EQ(pen->m_fSenseRange, 10.0f);
  }
}

// A level's head texture goes on the head; one the engine refuses is told on the console and the head
// keeps its own.
TEST_F(BigHeadTest, HeadTextureThatCannotBeLoadedLeavesTheDefaultHead) {
  const struct {
    const char *strTexture;
    const char *strWorn;
    bool bTold;
  } aCases[] = {
    {"", strBody, false},
    {"Textures\\Test\\Face.tex", "Textures\\Test\\Face.tex", false},
    {strOutside, strBody, true},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strTexture);
    const size_t iLines = Mark();
    CBigHead *pen = BigHead(FLOAT3D(0, 0, 0), [&](CBigHead &en) { en.m_fnmHeadTexture = CTFileName(c.strTexture); });
    EXPECT_STREQ(HeadTexture(pen).c_str(), c.strWorn);
    const std::vector<std::string> astrTold = Lines(iLines, "File name \"..\\Outside\\Face.tex\" climbs out");
    EXPECT_EQ(astrTold.size(), c.bTold ? 1u : 0u);
    if (c.bTold) {
      EXPECT_EQ(astrTold[0].back(), '\n');
    }
    pen->Destroy();
  }
}

// Ignoring players it is blind, deaf and senses nothing, a player bumping into it does not reach its
// behaviour, it keeps its idle voice to itself, and still it is hurt.
TEST_F(BigHeadTest, HeadIgnoringPlayersFeelsOnlyDamage) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -3));
  CBigHead *pen = BigHead(FLOAT3D(0, 0, 0), [](CBigHead &en) { en.m_bIgnorePlayer = TRUE; });
  Ticks(40);
  EXPECT_TRUE(pen->m_bBlind);
  EXPECT_TRUE(pen->m_bDeaf);
  EXPECT_FLOAT_EQ(pen->m_fSenseRange, 0.0f);
  EXPECT_EQ(pen->m_penEnemy, nullptr);
  ETouch eTouch;
  eTouch.penOther = ppl;
  EXPECT_TRUE(pen->HandleEvent(eTouch));
  const size_t iEvents = EventMark();
  Send(pen, eTouch);
  Tick();
  const auto aevTouches = EventsFrom(iEvents, pen, ETouch::Code);
  ASSERT_EQ(aevTouches.size(), 1u);
  EXPECT_EQ(pen->m_penEnemy, nullptr);
  const size_t iSounds = SoundMark();
  pen->IdleSound();
  EXPECT_TRUE(Sounds(iSounds, pen).empty());
  // It walks about without ever listening again.
  pen->m_tmNameSaid = -1000.0f;
  pen->WalkingAnim();
  EXPECT_TRUE(pen->m_bDeaf);
  EXPECT_FLOAT_EQ(pen->m_fSenseRange, 0.0f);
  Damage(pen, ppl, 5.0f);
  Tick();
  EXPECT_LT(pen->GetHealth(), 20.0f);
}

// Without "Ignore player" a player's touch makes her its target, as with every enemy; its idle voice
// is heard, and the next step may mutter again.
TEST_F(BigHeadTest, HeadThatHearsFeelsATouchAndHasAnIdleVoice) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -40));
  CBigHead *pen = BigHead(FLOAT3D(0, 0, 0));
  Ticks(2);
  ETouch eTouch;
  eTouch.penOther = ppl;
  Send(pen, eTouch);
  Tick();
  EXPECT_EQ(pen->m_penEnemy, ppl);
  pen->m_bWalkSoundPlayed = TRUE;
  const size_t iSounds = SoundMark();
  pen->IdleSound();
  EXPECT_EQ(Sounds(iSounds, pen), std::vector<std::string>{"Models\\Enemies\\Morvane\\Sounds\\Idle.wav"});
  EXPECT_FALSE(pen->m_bWalkSoundPlayed);
}

// A zombie mutters at its first step and then at most once per "Walk sound frequency"; another voice
// sound lets the next step mutter at once. A normal head walks silent.
TEST_F(BigHeadTest, WalkingLinesComeAtMostOncePerFrequency) {
  const struct {
    BigHeadType bht;
    const char *strLine;
    size_t ctLines;  // over twelve steps a second apart
  } aCases[] = {{BHT_NORMAL, nullptr, 0}, {BHT_ZOMBIE, strZombieLine, 3}, {BHT_SAINT, strSaintLine, 3}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bht);
    CBigHead *pen = BigHead(FLOAT3D(0, 0, 0), [&](CBigHead &en) { en.m_bhtType = c.bht; });
    Tick();
    const size_t iSounds = SoundMark();
    // Steps at 0, 1, ... 12 s: the line at 0, 6 and 12 (5 s not yet past at 5 and at 11).
    for (INDEX i = 0; i <= 12; i++) {
      pen->WalkingAnim();
      Ticks(20);
    }
    const std::vector<std::string> astr = Sounds(iSounds, pen);
    EXPECT_EQ(Count(astr, strZombieLine) + Count(astr, strSaintLine), c.ctLines);
    if (c.strLine != nullptr) {
      pen->WalkingAnim();
      EXPECT_EQ(Count(Sounds(iSounds, pen), c.strLine), c.ctLines);
      pen->SightSound();
      pen->RunningAnim();
      EXPECT_EQ(Count(Sounds(iSounds, pen), c.strLine), c.ctLines + 1);
    }
    pen->Destroy();
  }
}

// A zombie that walks up to a player it senses says its line at its first step.
TEST_F(BigHeadTest, ZombieWalkingToAPlayerMuttersAtOnce) {
  StillPlayer(FLOAT3D(0, 0, -9));
  CBigHead *pen = BigHead(FLOAT3D(0, 0, 0), [](CBigHead &en) { en.m_bhtType = BHT_ZOMBIE; });
  EXPECT_GT(TicksUntilSound(pen, strZombieLine, 60), 0);
}

// At 5.6 m its ranged step returns at once, again and again; at 5.5 it says its name (or, without a
// name sound, says nothing), blinds and deafens itself, forgets its target, plays the name's animation,
// and then the framework chooses anew with no one to go for.
TEST_F(BigHeadTest, SaysItsNameWithinReachOfItsTarget) {
  const struct {
    FLOAT fAway;
    const char *strNameSound;
    bool bSays;
  } aCases[] = {{5.6f, strName, false}, {5.5f, strName, true}, {5.5f, "", true}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.fAway) + " " + c.strNameSound);
    FreshWorld();
    CPlayer *ppl = nullptr;
    CBigHead *pen = StillHeadBefore(c.fAway, c.strNameSound, ppl);
    const size_t iSounds = SoundMark();
    const INDEX ctTicks = TicksUntil([&] { return InState(pen, CBigHead::stWaitNameSaid); }, 80);
    if (!c.bSays) {
      EXPECT_EQ(ctTicks, -1);
      EXPECT_EQ(pen->m_penEnemy, ppl);
      EXPECT_FALSE(pen->m_bDeaf);
      EXPECT_EQ(Count(Sounds(iSounds, pen), strName), 0u);
      continue;
    }
    ASSERT_GT(ctTicks, 0);
    EXPECT_EQ(pen->m_penEnemy, nullptr);
    EXPECT_TRUE(pen->m_bBlind);
    EXPECT_TRUE(pen->m_bDeaf);
    EXPECT_FLOAT_EQ(pen->m_fSenseRange, 0.0f);
    EXPECT_NEAR(pen->m_tmNameSaid, (FLOAT)_pTimer->CurrentTick(), 0.01f);
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), CBigHead::ANIM_SAY_NAME);
    EXPECT_EQ(Count(Sounds(iSounds, pen), strName), *c.strNameSound != 0 ? 1u : 0u);
    ASSERT_GT(TicksUntil([&] { return !InState(pen, CBigHead::stWaitNameSaid); }, 60), 0);
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), CBigHead::ANIM_STAND);
    Ticks(40);
    EXPECT_EQ(pen->m_penEnemy, nullptr);
    EXPECT_FALSE(InState(pen, CBigHead::stSayName));
  }
}

// A name sound the engine refuses is told once on the console and never played; it loses interest all
// the same.
TEST_F(BigHeadTest, NameSoundThatCannotBeLoadedIsToldOnceAndNotPlayed) {
  CPlayer *ppl = nullptr;
  CBigHead *pen = StillHeadBefore(5.0f, strOutsideSound, ppl);
  const size_t iLines = Mark(), iSounds = SoundMark(), iWarnings = _pRecorder->rec_astrWarnings.size();
  ASSERT_GT(TicksUntil([&] { return InState(pen, CBigHead::stWaitNameSaid); }, 80), 0);
  EXPECT_EQ(pen->m_penEnemy, nullptr);
  EXPECT_EQ(Count(Sounds(iSounds, pen), strOutsideSound), 0u);
  // Said again later, it is not told again.
  pen->m_tmNameSaid = -100.0f;
  pen->m_penEnemy = ppl;
  pen->m_bDeaf = FALSE;
  pen->m_fSenseRange = 10.0f;
  ASSERT_GT(TicksUntil([&] { return InState(pen, CBigHead::stWaitNameSaid); }, 200), 0);
  EXPECT_EQ(Lines(iLines, "File name \"..\\Outside\\Name.wav\" climbs out").size(), 1u);
  EXPECT_EQ(ToldOf(iLines, iWarnings, strOutsideSound), 1u);
  EXPECT_EQ(Count(Sounds(iSounds, pen), strOutsideSound), 0u);
}

// Its next step more than 30 s after it said its name makes it listen again; not before.
TEST_F(BigHeadTest, ListensAgainHalfAMinuteAfterItsName) {
  CBigHead *pen = BigHead(FLOAT3D(0, 0, 0));
  Ticks(2);
  for (const auto &[tmAgo, bListens] : {std::pair{29.0f, false}, std::pair{31.0f, true}}) {
    SCOPED_TRACE(tmAgo);
    pen->m_bDeaf = TRUE;
    pen->m_fSenseRange = 0.0f;
    pen->m_tmNameSaid = (FLOAT)_pTimer->CurrentTick() - tmAgo;
    pen->RunningAnim();
    EXPECT_TRUE(pen->m_bDeaf) << "only a walk listens";
    pen->WalkingAnim();
    EXPECT_EQ(pen->m_bDeaf, !bListens);
    EXPECT_FLOAT_EQ(pen->m_fSenseRange, bListens ? 10.0f : 0.0f);
  }
}

// Asleep it takes no event but a trigger: neither touches, nor starts and stops, nor damage wake it.
TEST_F(BigHeadTest, SleeperWakesOnlyWhenTriggered) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -4));
  CBigHead *pen = BigHead(FLOAT3D(0, 0, 0), [](CBigHead &en) { en.m_bSleeping = TRUE; });
  Ticks(10);
  ASSERT_TRUE(InState(pen, CBigHead::stAsleep));
  EXPECT_FALSE(pen->m_bSleeping);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CBigHead::ANIM_SLEEP);
  ETouch eTouch;
  eTouch.penOther = ppl;
  EStart eStart;
  eStart.penCaused = ppl;
  const std::pair<const char *, std::function<void()>> aCases[] = {
    {"touch", [&] { Send(pen, eTouch); }},
    {"start", [&] { Send(pen, eStart); }},
    {"stop", [&] { Send(pen, EStop()); }},
    {"activate", [&] { Send(pen, EActivate()); }},
    {"damage", [&] { Damage(pen, ppl, 3.0f); }},
  };
  for (const auto &[strName, fnSend] : aCases) {
    SCOPED_TRACE(strName);
    fnSend();
    Ticks(2);
    EXPECT_TRUE(InState(pen, CBigHead::stAsleep));
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), CBigHead::ANIM_SLEEP);
  }
  EXPECT_LT(pen->GetHealth(), 20.0f) << "its health still drops";
  const size_t iSounds = SoundMark();
  ETrigger eTrigger;
  eTrigger.penCaused = ppl;
  Send(pen, eTrigger);
  Tick();
  EXPECT_TRUE(InState(pen, CBigHead::stWaitWakeUp));
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CBigHead::ANIM_WAKE_UP);
  EXPECT_EQ(Sounds(iSounds, pen), std::vector<std::string>{"Models\\Enemies\\Morvane\\Sounds\\Sight.wav"});
  ASSERT_GT(TicksUntil([&] { return !InState(pen, CBigHead::stPreMainLoop); }, 60), 0);
}

// Killed in its sleep it dies: its killer scores and its death target fires.
TEST_F(BigHeadTest, SleeperKilledDies) {
  CEntity *penWitness = Create("Classes\\TestWitness.ecl", CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)));
  penWitness->Initialize();
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -30));
  CBigHead *pen = BigHead(FLOAT3D(0, 0, 0), [&](CBigHead &en) {
    en.m_bSleeping = TRUE;
    en.m_penDeathTarget = penWitness;
  });
  Ticks(5);
  ASSERT_TRUE(InState(pen, CBigHead::stAsleep));
  const size_t iEvents = EventMark(), iLines = Mark();
  Damage(pen, ppl, 1000.0f);
  Ticks(2);
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitDeathSequence));
  EXPECT_FALSE(InState(pen, CBigHead::stAsleep));
  EXPECT_EQ(EventsFrom(iEvents, ppl, EReceiveScore::Code).size(), 1u);
  EXPECT_EQ(Lines(iLines, "witness").size(), 1u);
}

// Dead, its body is lighter.
TEST_F(BigHeadTest, DeadHeadIsLighter) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -30));
  CBigHead *pen = BigHead(FLOAT3D(0, 0, 0));
  Ticks(2);
  EXPECT_FLOAT_EQ(pen->en_fDensity, 2000.0f);
  Damage(pen, ppl, 25.0f);
  ASSERT_GT(TicksUntil([&] { return pen->en_fDensity != 2000.0f; }, 20), 0);
  EXPECT_FLOAT_EQ(pen->en_fDensity, 500.0f);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CBigHead::ANIM_DEATH);
}

// Saved while it waits out its name (her gone), it loads and saves the same.
TEST_F(BigHeadTest, SavedAfterItsNameLoadsAsItWas) {
  CPlayer *ppl = nullptr;
  CBigHead *pen = StillHeadBefore(5.0f, strName, ppl);
  pen->m_bhtType = BHT_SAINT;
  ASSERT_GT(TicksUntil([&] { return InState(pen, CBigHead::stWaitNameSaid); }, 80), 0);
  ExpectSavesWhatItLoadsWithoutThePlayer(ppl);
}

}  // namespace
