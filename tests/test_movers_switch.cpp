// The switch among listeners: switched on and off by Ava's triggers and by starts and stops, its
// animations, its two targets, its "Once" and "On/Off" loops, and its destruction.
#include "LogicHarness.h"
#include <Vorlund/Movers/ModelDestruction.h>
#include <Vorlund/Movers/Switch.h>
#include <string>
#include <vector>

namespace {

// The lever's animations: 0 at rest, 1 going on (1 s), 2 going off (0.5 s), 3 of no length.
constexpr char strLever[] = "Models\\Switches\\Lever.mdl";
// One second of "On" is 20 ticks and half a second of "Off" is 10, a tick being 0.05 s. These
// counts must change together with the lengths registered in SetUp, or the waits below end at the
// wrong moment.
constexpr INDEX ctOnTicks = 20;
constexpr INDEX ctOffTicks = 10;

class SwitchTest : public LogicTest {
protected:
  // The lever's assets are registered once per test and serve each world that FreshWorld makes
  // within it, so a test that loops over cases need not register them again.
  void SetUp() override {
    LogicTest::SetUp();
    CModelData md;
    md.ad_aAnims = {CAnimInfo("Rest", 1, 1), CAnimInfo("On", 1.0f, 20), CAnimInfo("Off", 0.5f, 10), CAnimInfo("Snap", 0, 1)};
    _pAssets->RegisterModel(strLever, md);
    CTextureData td;
    td.ad_aAnims = {CAnimInfo("Dark", 1, 1), CAnimInfo("Lit", 1, 1)};
    _pAssets->RegisterTexture("Models\\Switches\\Lever.tex", td);
  }
  // A lever "S" whose ON-OFF target is the listener A, with more property lines, which take the place
  // of the lever's own lines of the same names.
  void PlaySwitch(const std::string &strProperties, const std::string &strMore = "") {
    std::string strLever;
    // These are default lines. One is left out when the caller's text sets the same property, so
    // the level text never names a property twice on their account.
    for (const char *strLine : {"  \"Model\" = \"Models\\Switches\\Lever.mdl\"\n",
                                "  \"Texture\" = \"Models\\Switches\\Lever.tex\"\n", "  \"Model ON animation\" = 1\n",
                                "  \"Model OFF animation\" = 2\n", "  \"Texture ON animation\" = 1\n",
                                "  \"ON-OFF Target\" = @\"A\"\n"}) {
      const std::string str = strLine;
      // The part looked for ends before " = " and so includes the closing quote: "Model" is not
      // found inside "Model ON animation" = 3, and only the ON animation's default line gives way.
      // The two leading spaces count too, so a caller must indent its lines in the same way.
      if (strProperties.find(str.substr(0, str.find(" = "))) == std::string::npos) strLever += str;
    }
    // B is placed in every level but is no target by default, so it hears something only when a
    // property line names it.
    Play(Listener("A") + Listener("B") + strMore + Named("Classes\\Switch.ecl", strLever + strProperties, "S"));
  }
  // The switch is looked up by name at each call, so the result stays right after FreshWorld or a
  // load. Tests that may destroy the switch keep its ID beforehand instead.
  CSwitch *S() { return dynamic_cast<CSwitch *>(m_pwo->EntityWithName("S")); }
  // With ctTicks at 0 a test can look at the switch before any further tick has run.
  void Send(const CEntityEvent &ee, INDEX ctTicks = 1) { SendTo("S", ee, ctTicks); }
  // What the listeners heard from a mark on, as "A start", "B event 0" lines without the causer.
  std::vector<std::string> Heard(size_t iFrom) const {
    std::vector<std::string> astr;
    for (const std::string &str : Lines("listener ", iFrom)) {
      // Nine characters of "listener " go from the front and the newline from the end, hence size
      // minus 10. "listener A: start by 7\n" has 23 characters, leaves the 13 of "A: start by 7",
      // and the cut at " by " makes it "A: start".
      const std::string strHeard = str.substr(9, str.size() - 10);
      astr.push_back(strHeard.substr(0, strHeard.find(" by ")));
    }
    return astr;
  }
  INDEX ShownAnim() { return S()->GetModelObject()->GetAnim(); }
};

// ---- its tables

TEST_F(SwitchTest, FollowsTheModelHoldersRowsWithItsOwn) {
  CEntity *pen = Create("Classes\\Switch.ecl");
  ExpectRows(pen, CSwitch::ClassID, {
      {"Model ON animation", 4, 'D', 0x7F0000FFu},   {"Texture ON animation", 5, 0, 0x7F0000FFu},
      {"Model OFF animation", 6, 'G', 0x7F0000FFu},  {"Texture OFF animation", 7, 0, 0x7F0000FFu},
      {"ON-OFF Target", 10, 'T', 0x00007FFFu},       {"ON  Event type", 11, 'U', 0x7F0000FFu},
      {"OFF Event type", 12, 'I', 0x7F0000FFu},      {"OFF Target", 13, 0, 0x00007FFFu},
      {"Type", 18, 'Y', 0x7F0000FFu},                {"Message", 19, 'M', 0x7F0000FFu},
      {"Invisible", 23, 0, 0x7F0000FFu},
  });
  ExpectRows(pen, CModelHolder2::ClassID, {{"Model", 1, 'M', 0x7F0000FFu}, {"Destruction", 60, 'Q', 0x00000020u}});
  auto *psw = static_cast<CSwitch *>(pen);
  EXPECT_EQ(psw->m_swtType, SWT_ONOFF);
  EXPECT_EQ(psw->m_eetEvent, EET_START);
  // With the OFF event ignored by default, a switch played without an "OFF Event type" line sends
  // nothing when it goes off.
  EXPECT_EQ(psw->m_eetOffEvent, EET_IGNORE);
  // Merely created, the switch is not armed yet; it is useable only once it has been played, as
  // after PlaySwitch.
  EXPECT_FALSE(psw->m_bUseable);
  EXPECT_EQ(psw->m_fnModel, "Models\\Editor\\Axis.mdl");
  EXPECT_TRUE(psw->IsTargetable());
  EXPECT_EQ(psw->en_pdecClass->dec_pdecBase, &CModelHolder2::ClassRecord());
}

TEST_F(SwitchTest, AnimationRowsOfferTheModelsAndTheTexturesAnimations) {
  PlaySwitch("");
  CSwitch *psw = S();
  CModelObject &mo = *psw->GetModelObject();
  EXPECT_EQ(psw->GetAnimData(offsetof(CSwitch, m_iModelONAnimation)), mo.CAnimObject::GetData());
  EXPECT_EQ(psw->GetAnimData(offsetof(CSwitch, m_iModelOFFAnimation)), mo.CAnimObject::GetData());
  EXPECT_EQ(psw->GetAnimData(offsetof(CSwitch, m_iTextureOFFAnimation)), mo.mo_toTexture.CAnimObject::GetData());
  // Without this check the comparisons above would also hold if both sides were null.
  EXPECT_NE(mo.CAnimObject::GetData(), nullptr);
  EXPECT_EQ(psw->GetAnimData(offsetof(CSwitch, m_iLightAnimation)), psw->m_aoLightAnimation.GetData());
  EXPECT_EQ(psw->GetTarget(), m_pwo->EntityWithName("A"));
  EXPECT_EQ(psw->GetUsedMemory(), psw->CModelHolder2::GetUsedMemory() + 56);
}

// ---- on and off

TEST_F(SwitchTest, OnOffSwitchTogglesWithEachTriggerOnceItsAnimationIsOver) {
  CPlayer *ppl = Ava();
  PlaySwitch("  \"OFF Event type\" = \"Stop event\"\n");
  EXPECT_TRUE(S()->m_bUseable);
  size_t iMark = ConsoleMark();
  Send(By(ppl));
  // The whole line is compared here, not the shortened form from Heard, because the causer's ID is
  // part of what is checked.
  EXPECT_EQ(Lines("listener ", iMark), std::vector<std::string>{"listener A: start by " + std::to_string(ppl->en_ulID) + "\n"});
  EXPECT_TRUE(S()->m_bSwitchON);
  EXPECT_EQ(S()->m_penCaused.ep_pen, ppl);
  EXPECT_EQ(ShownAnim(), 1);
  EXPECT_EQ(S()->GetModelObject()->ao_ulFlags & AOF_LOOPING, 0u);
  EXPECT_EQ(S()->GetModelObject()->mo_toTexture.GetAnim(), 1);

  // Triggers while the lever moves are lost.
  EXPECT_FALSE(S()->m_bUseable);
  iMark = ConsoleMark();
  // One tick has passed since the switch went on, so 18 more make 19 of the animation's 20: the
  // last moment at which the switch must still be unarmed. The two ticks run afterwards reach 21,
  // just past the end.
  Send(By(ppl), ctOnTicks - 2);
  EXPECT_TRUE(Heard(iMark).empty());
  EXPECT_FALSE(S()->m_bUseable);
  m_pwo->RunTicks(2);
  EXPECT_TRUE(S()->m_bUseable);

  iMark = ConsoleMark();
  Send(By(ppl));
  // The listener prints a stop as "event 0", so this is the "Stop event" chosen above.
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{"A: event 0"});
  EXPECT_FALSE(S()->m_bSwitchON);
  EXPECT_EQ(ShownAnim(), 2);
  m_pwo->RunTicks(ctOffTicks);
  EXPECT_TRUE(S()->m_bUseable);
}

TEST_F(SwitchTest, OffEventGoesToTheOffTargetOrElseTheOnOffTargetAndNotAtAllWhenIgnored) {
  const struct {
    const char *strCase;
    std::string strProperties;
    std::vector<std::string> astrHeard;
  } aCases[] = {
      {"to the ON-OFF target", "  \"OFF Event type\" = \"Trigger event\"\n", {"A: trigger"}},
      {"to the OFF target", "  \"OFF Event type\" = \"Trigger event\"\n  \"OFF Target\" = @\"B\"\n", {"B: trigger"}},
      {"not sent", "  \"OFF Target\" = @\"B\"\n", {}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CPlayer *ppl = Ava();
    PlaySwitch(c.strProperties);
    // 21 ticks let the 20-tick ON animation finish; a second trigger sent sooner would be lost and
    // the switch would stay on.
    Send(By(ppl), ctOnTicks + 1);
    // The mark is set after the switch has gone on, which keeps A's "start" out of the lines
    // compared.
    const size_t iMark = ConsoleMark();
    Send(By(ppl));
    EXPECT_EQ(Heard(iMark), c.astrHeard);
    EXPECT_FALSE(S()->m_bSwitchON);
    // The OFF event carries the causer of the trigger that switched it off.
    if (!c.astrHeard.empty()) {
      EXPECT_NE(Lines("listener ", iMark)[0].find(std::to_string(ppl->en_ulID)), std::string::npos);
    }
  }
}

TEST_F(SwitchTest, TriggerWithoutALivingCauserIsIgnored) {
  const struct {
    const char *strCase;
    int iCauser;  // 0 none, 1 a dead Ava, 2 a listener, which does not live
  } aCases[] = {{"no causer", 0}, {"a dead causer", 1}, {"a causer that never lived", 2}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CPlayer *ppl = Ava();
    PlaySwitch("");
    CEntity *penCauser = c.iCauser == 0 ? nullptr : c.iCauser == 1 ? (CEntity *)ppl : m_pwo->EntityWithName("B");
    // Only the alive flag is cleared. The player stays in the world, so the causer is a valid
    // entity that fails for not living.
    if (c.iCauser == 1) ppl->SetFlags(ppl->GetFlags() & ~ENF_ALIVE);
    const size_t iMark = ConsoleMark();
    Send(By(penCauser));
    EXPECT_TRUE(Heard(iMark).empty());
    EXPECT_FALSE(S()->m_bSwitchON);
    EXPECT_TRUE(S()->m_bUseable);
    EXPECT_EQ(ShownAnim(), 0);
  }
}

TEST_F(SwitchTest, OnceSwitchTakesOneTriggerUntilAStopSwitchesItOffAndArmsItAgain) {
  CPlayer *ppl = Ava();
  PlaySwitch("  \"Type\" = \"Once\"\n  \"OFF Event type\" = \"Stop event\"\n");
  size_t iMark = ConsoleMark();
  Send(By(ppl), ctOnTicks + 1);
  // The ON animation is over by now, so this trigger is refused because of the "Once" type and not
  // because the lever is still moving.
  Send(By(ppl), 2);
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{"A: start"});
  EXPECT_TRUE(S()->m_bSwitchON);
  EXPECT_FALSE(S()->m_bUseable);

  iMark = ConsoleMark();
  Send(EStop());
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{"A: event 0"});
  EXPECT_EQ(ShownAnim(), 2);
  // The stop does not arm the switch at once: the 10 ticks of the OFF animation have to pass
  // first.
  EXPECT_FALSE(S()->m_bUseable);
  m_pwo->RunTicks(ctOffTicks);
  EXPECT_TRUE(S()->m_bUseable);
  iMark = ConsoleMark();
  Send(By(ppl));
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{"A: start"});
}

TEST_F(SwitchTest, StartToASwitchThatIsOnPlaysAndSendsNothingAndLeavesItDisarmedUntilAStop) {
  CPlayer *ppl = Ava();
  PlaySwitch("");
  // A start takes no causer of its own: the ON event carries none.
  size_t iMark = ConsoleMark();
  Send(EStart(), ctOnTicks + 1);
  // The listener prints -1 where an event has no causer.
  EXPECT_EQ(Lines("listener ", iMark), std::vector<std::string>{"listener A: start by -1\n"});
  EXPECT_TRUE(S()->m_bUseable);

  iMark = ConsoleMark();
  // Two ticks are enough: the switch is already on, so no animation starts whose end would arm it
  // again.
  Send(EStart(), 2);
  EXPECT_TRUE(Heard(iMark).empty());
  EXPECT_EQ(ShownAnim(), 1);
  EXPECT_FALSE(S()->m_bUseable);
  Send(By(ppl));
  EXPECT_TRUE(Heard(iMark).empty()) << "disarmed, the switch takes no trigger";

  Send(EStop(), ctOffTicks + 1);
  EXPECT_FALSE(S()->m_bSwitchON);
  EXPECT_TRUE(S()->m_bUseable);
  // So does a stop to a switch that is off, until a start switches it on again.
  iMark = ConsoleMark();
  Send(EStop(), 2);
  EXPECT_TRUE(Heard(iMark).empty());
  EXPECT_EQ(ShownAnim(), 2);
  EXPECT_FALSE(S()->m_bUseable);
}

TEST_F(SwitchTest, AnimationOfNoLengthEndsOnTheNextTick) {
  CPlayer *ppl = Ava();
  PlaySwitch("  \"Model ON animation\" = 3\n");
  // No tick is run after the trigger, since a single one already ends the animation and the
  // unarmed state could not be seen.
  Send(By(ppl), 0);
  EXPECT_FALSE(S()->m_bUseable);
  m_pwo->RunTicks(1);
  EXPECT_TRUE(S()->m_bUseable);
}

TEST_F(SwitchTest, InvisibleSwitchShowsOnlyInTheEditorYetWorks) {
  CPlayer *ppl = Ava();
  PlaySwitch("  \"Invisible\" = true\n");
  EXPECT_EQ(S()->GetRenderType(), RT_EDITORMODEL);
  const size_t iMark = ConsoleMark();
  Send(By(ppl));
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{"A: start"});
}

// ---- destruction

class SwitchDestructionTest : public SwitchTest {
protected:
  // The switch takes its health of 50 from the "Break" entity it names as its destruction, and B,
  // the destruction target, hears a trigger when the switch breaks.
  void PlayBreakable(const char *strType) {
    PlaySwitch(std::string("  \"Type\" = \"") + strType + "\"\n  \"Destruction\" = @\"Break\"\n  \"Destruction Target\" = @\"B\"\n",
               "entity \"Classes\\ModelDestruction.ecl\"\n  \"Name\" = \"Break\"\n  \"Health\" = 50\nend\n");
  }
  void Hit(FLOAT fAmount, CEntity *penInflictor) {
    S()->InflictDirectDamage(S(), penInflictor, DMT_PROJECTILE, fAmount, FLOAT3D(0.5f, 1, 0), FLOAT3D(1, 0, 0));
  }
};

TEST_F(SwitchDestructionTest, OnOffSwitchBreaksByDeathEvenWhileItsAnimationPlays) {
  CPlayer *ppl = Ava();
  PlayBreakable("On/Off");
  const ULONG ulSwitch = S()->en_ulID;
  // Three ticks into the 20 of the ON animation, the switch is still waiting for its end when the
  // death arrives.
  Send(By(ppl), 3);
  ASSERT_TRUE(S()->m_bSwitchON);
  const size_t iMark = ConsoleMark();
  Send(EDeath(), 2);
  EXPECT_FALSE(IsInWorld(ulSwitch));
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{"B: trigger"});
}

TEST_F(SwitchDestructionTest, OnceSwitchIgnoresDeath) {
  PlayBreakable("Once");
  const ULONG ulSwitch = S()->en_ulID;
  Send(EDeath(), 2);
  EXPECT_TRUE(IsInWorld(ulSwitch));
}

TEST_F(SwitchDestructionTest, DamageBreaksASwitchOnlyBeyondItsDestructionsHealth) {
  CPlayer *ppl = Ava();
  PlayBreakable("On/Off");
  const ULONG ulSwitch = S()->en_ulID;
  EXPECT_FLOAT_EQ(S()->GetHealth(), 50);
  Hit(40, ppl);
  m_pwo->RunTicks(4);
  EXPECT_TRUE(IsInWorld(ulSwitch)) << "a kick within the health leaves it standing";
  const size_t iMark = ConsoleMark();
  // 60 is more than the health of 50 by itself, so the break does not depend on whether the
  // earlier 40 still counts.
  Hit(60, ppl);
  m_pwo->RunTicks(1);
  EXPECT_FALSE(IsInWorld(ulSwitch));
  EXPECT_EQ(Lines(("listener B: trigger by " + std::to_string(ppl->en_ulID)).c_str(), iMark).size(), 1u);
}

TEST_F(SwitchDestructionTest, OppositeKicksOfOneStepLeaveTheSwitchStanding) {
  CPlayer *ppl = Ava();
  PlayBreakable("On/Off");
  const ULONG ulSwitch = S()->en_ulID;
  {
    // The step's scope holds both hits, so they are weighed together once it closes. 60 along +x
    // and 60 along -x sum to zero, below the health of 50, while either one alone would break the
    // switch.
    CWorld::Step step(m_pwo.get());
    Hit(60, ppl);
    S()->InflictDirectDamage(S(), ppl, DMT_PROJECTILE, 60, FLOAT3D(0.5f, 1, 0), FLOAT3D(-1, 0, 0));
  }
  m_pwo->RunTicks(2);
  EXPECT_TRUE(IsInWorld(ulSwitch));
}

// ---- saving

TEST_F(SwitchTest, SavedWhileSwitchingOnLoadsAndSavesTheSameAndGoesOn) {
  PlaySwitch("");
  // Five of the ON animation's 20 ticks have run at the save, so the wait for its end must itself
  // be saved.
  Send(EStart(), 5);
  CTMemoryStream strm = Save();
  // The bytes are copied before the stream is read back, to be held against a second save made
  // from the loaded world.
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  CSwitch *psw = S();
  ASSERT_NE(psw, nullptr);
  EXPECT_TRUE(psw->m_bSwitchON);
  EXPECT_FALSE(psw->m_bUseable);
  // 15 ticks of the animation were left at the save. After 20 more the switch must be armed, which
  // shows that the loaded wait went on to its end.
  m_pwo->RunTicks(ctOnTicks);
  EXPECT_TRUE(psw->m_bUseable);
}

}  // namespace
