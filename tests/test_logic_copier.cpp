// The copier, placed by level text beside a body it copies, triggered by Ava and by others; the copies in
// the world and the flash the test effect prints show what happened.
#include "LogicHarness.h"
#include <Vorlund/Logic/Copier.h>
#include <string>
#include <vector>

namespace {

class LogicCopier : public LogicTest {
protected:
  // A body "Box" that nothing moves at (10, 0, 0), and the copier "C" aimed at it, placed as given.
  static std::string Level(const std::string &strProperties, const char *strAt = "(0, 0, 0) (0, 0, 0)") {
    // The Target row is added when strProperties brings none, so a case can name its own target
    // without the row standing twice in the level text.
    const std::string strTarget = strProperties.find("\"Target\"") == std::string::npos ? "  \"Target\" = @\"Box\"\n" : "";
    return Floor() +
           "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Box\"\n  \"Physics\" = 0\n  \"Health\" = 33\n"
           "  at (10, 0, 0)\nend\n" +
           "entity \"Classes\\Copier.ecl\"\n  \"Name\" = \"C\"\n" + strTarget + strProperties + "  at " + strAt + "\nend\n";
  }
  CCopier *C() { return dynamic_cast<CCopier *>(m_pwo->EntityWithName("C")); }
  std::vector<CEntity *> Boxes() {
    std::vector<CEntity *> apen;
    // A copy keeps the name of its source, so asking for "Box" by a rising index until nothing
    // comes back finds the body and its copies: one copy gives a size of 2.
    for (INDEX i = 0; CEntity *pen = m_pwo->EntityWithName("Box", i); i++) apen.push_back(pen);
    return apen;
  }
  void Trigger(CEntity *penCaused = nullptr, INDEX ctTicks = 1) { SendTo("C", By(penCaused), ctTicks); }
  std::vector<std::string> Effects() const { return Lines("effect "); }
};

TEST_F(LogicCopier, ItsRowsAndLookAreTheCopiersOwn) {
  Play(Level(""));
  CCopier *pen = C();
  ASSERT_NE(pen, nullptr);
  ExpectRows(pen, CCopier::ClassID, {
      {"Name", 1, 'N', 0x7F0000FFu},
      {"Target", 2, 'T', 0x8C2717FFu},
      {"Spawn Effect", 4, 'X', 0x7F0000FFu},
      {"Telefrag", 5, 'F', 0x7F0000FFu},
  });
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_TOUCHMODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\Copier.mdl");
  EXPECT_STREQ(pen->GetDescription().c_str(), "->Box");
  EXPECT_EQ(pen->GetTarget(), m_pwo->EntityWithName("Box"));
  EXPECT_TRUE(pen->IsTargetable());
  // The description follows the pointer as it stands at the call, so clearing the field is enough
  // to change it.
  pen->m_penTarget = nullptr;
  EXPECT_STREQ(pen->GetDescription().c_str(), "-><none>");
  // Level gives "C" a name and a target, so the defaults are read from a copier made without level
  // text.
  auto *pcFresh = static_cast<CCopier *>(Create("Classes\\Copier.ecl"));
  EXPECT_EQ(pcFresh->m_strName, "Copier");
  EXPECT_TRUE(pcFresh->m_bSpawnEffect);
  EXPECT_TRUE(pcFresh->m_bTelefrag);
}

// The copy stands 0.05 along the copier's up axis, turned as the copier is; the flash stands at the
// copier, twice the copy's largest size (the body is 2 m tall) every way.
TEST_F(LogicCopier, ACopyTakesTheTargetsPropertiesAndStandsOnTheCopiersUpAxis) {
  // A heading of 30 turns about the up axis and leaves the copy's place alone. A bank of 180
  // points that axis down, so from a height of 5 the copy stands at 5 - 0.05 = 4.95. The flash
  // keeps its normal of 0 1 0 even then, and its stretch is 2 * 2 = 4.
  const struct {
    const char *strCase;
    const char *strProperties;
    const char *strAt;
    FLOAT3D vCopy;
    ANGLE aHeading;
    const char *strFlash;
  } aCases[] = {
      {"upright", "", "(0, 0, 0) (30, 0, 0)", FLOAT3D(0, 0.05f, 0), 30,
       "effect 17 at 0 0 0 colour ffffffff normal 0 1 0 stretch 4 4 4 direction 0 1 0\n"},
      {"upside down", "", "(0, 5, 0) (0, 0, 180)", FLOAT3D(0, 4.95f, 0), 0,
       "effect 17 at 0 5 0 colour ffffffff normal 0 1 0 stretch 4 4 4 direction 0 1 0\n"},
      {"no flash", "  \"Spawn Effect\" = false\n", "(0, 0, 0) (0, 0, 0)", FLOAT3D(0, 0.05f, 0), 0, nullptr},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Play(Level(c.strProperties, c.strAt));
    // Taken before the trigger, while one entity bears the name; afterwards it tells the body from
    // its copy.
    CEntity *penBox = m_pwo->EntityWithName("Box");
    Trigger(Ava(FLOAT3D(-5, 0, 0)));
    const std::vector<CEntity *> apen = Boxes();
    ASSERT_EQ(apen.size(), 2u);
    EXPECT_EQ(apen[0], penBox);
    CEntity *penCopy = apen[1];
    EXPECT_VEC_NEAR(Pos(penCopy), c.vCopy, 1e-4f);
    EXPECT_NEAR(penCopy->GetPlacement().pl_OrientationAngle(1), c.aHeading, 1e-3f);
    EXPECT_VEC_NEAR(Pos(penBox), FLOAT3D(10, 0, 0), 1e-4f);
    EXPECT_FLOAT_EQ(static_cast<CLiveEntity *>(penCopy)->GetHealth(), 33.0f);
    EXPECT_STREQ(penCopy->GetClassName(), penBox->GetClassName());
    if (c.strFlash != nullptr) {
      EXPECT_EQ(Effects(), std::vector<std::string>{c.strFlash});
    } else {
      EXPECT_TRUE(Effects().empty());
    }
  }
}

TEST_F(LogicCopier, TriggersDuringTheTenthOfASecondRestAreLost) {
  Play(Level(""));
  Trigger(nullptr, 0);
  // No tick ran after the first trigger, so this one already meets the rest: the body and one copy
  // make 2, not 3.
  Trigger(nullptr, 1);
  EXPECT_EQ(Boxes().size(), 2u);
  // One tick into the rest.
  Trigger();
  EXPECT_EQ(Boxes().size(), 2u);
  // The lost trigger ran the second tick since the copy and this is the third, which puts the next
  // trigger past the rest.
  m_pwo->RunTicks(1);
  Trigger();
  EXPECT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Effects().size(), 2u);
}

TEST_F(LogicCopier, AGoneTargetIsNotCopiedButTheCopierRestsAllTheSame) {
  Play(Level("") + Listener("Other", FLOAT3D(-10, 0, 0)));
  m_pwo->EntityWithName("Box")->Destroy();
  Trigger();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(Effects().empty());
  // With a live target in place, the next trigger can fail for no reason but the rest. Aimed at
  // the destroyed body it would make no copy either way, and the test would show nothing.
  C()->m_penTarget = m_pwo->EntityWithName("Other");
  Trigger();
  EXPECT_EQ(m_pwo->EntityWithName("Other", 1), nullptr);
  m_pwo->RunTicks(2);
  Trigger();
  EXPECT_NE(m_pwo->EntityWithName("Other", 1), nullptr);
  // No target at all: nothing, and no flash.
  C()->m_penTarget = nullptr;
  // The rest has to be over before the count is taken, or the trigger would be lost for that
  // reason and not for the missing target.
  m_pwo->RunTicks(2);
  const size_t ctEntities = (size_t)m_pwo->EntityCount();
  Trigger();
  EXPECT_EQ((size_t)m_pwo->EntityCount(), ctEntities);
}

// Ava stands where the copy goes.
TEST_F(LogicCopier, TheCopyTelefragsWhatStandsInItsWayOnlyWhenAskedTo) {
  // The true case leaves the row out and so leans on the default being true.
  for (const bool bTelefrag : {true, false}) {
    SCOPED_TRACE(bTelefrag);
    FreshWorld();
    Play(Level(bTelefrag ? "" : "  \"Telefrag\" = false\n"));
    CPlayer *ppl = Ava(FLOAT3D(0, 0, 0));
    Trigger(ppl);
    size_t ctTelefrags = 0;
    for (const CRecordedDamage &d : _pRecorder->rec_adDamage) {
      if (d.slTarget == (SLONG)ppl->en_ulID && d.dmtType == DMT_TELEFRAG) ctTelefrags++;
    }
    EXPECT_EQ(ctTelefrags, bTelefrag ? 1u : 0u);
  }
}

TEST_F(LogicCopier, SavedWhileRestingLoadsAndRestsOn) {
  Play(Level(""));
  Trigger();
  CTMemoryStream strm = Save();
  // The bytes are copied out because strm itself goes to the load before they are compared.
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  FreshWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  // One tick of the rest had passed at the save. A load that forgot the rest would copy here and
  // give 3 bodies.
  Trigger();
  EXPECT_EQ(Boxes().size(), 2u);
  m_pwo->RunTicks(1);
  Trigger();
  EXPECT_EQ(Boxes().size(), 3u);
}

}  // namespace
