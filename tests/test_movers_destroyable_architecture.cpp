// The destroyable architecture, placed by level text on a floor with a listener attached to it: what
// damage wears it down, the cubes it breaks into, the obelisk and pylon collapses of the devil's blow, and
// what the debris and effector stand-ins print of them.
#include "PlayerHarness.h"
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/Movers/DestroyableArchitecture.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/World/Light.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

class DestroyableArchitectureTest : public PlayerTest {
protected:
  // A 2 x 3 x 4 brush "Wall" at (0, 0, 30) with the property lines given, the listener "A" attached to it.
  void Start(const std::string &strProperties, const char *strBox = "(-1, 0, -2)-(1, 3, 2)") {
    Level(Floor() + "entity \"Classes\\DestroyableArchitecture.ecl\"\n  \"Name\" = \"Wall\"\n" + strProperties +
          "  box " + strBox + "\n  at (0, 0, 30)\nend\n" +
          "entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"A\"\n  at (0, 4, 30)\nend\n");
    m_ulWall = m_pwo->EntityWithName("Wall")->en_ulID;
    m_pwo->EntityWithName("A")->SetParent(Wall());
    m_pwo->RunTicks(1);
  }
  // Destroyed, the brush loses its name with its other properties: it is found by its ID.
  ULONG m_ulWall = 0;
  void FreshWorld() {
    _pRecorder->Clear();
    m_pwo.reset();
    NewWorld();
  }
  CDestroyableArchitecture *Wall() { return dynamic_cast<CDestroyableArchitecture *>(m_pwo->EntityFromID(m_ulWall)); }
  void Hit(INDEX dmtType, FLOAT fAmount) {
    Wall()->InflictDirectDamage(Wall(), nullptr, dmtType, fAmount, FLOAT3D(0, 1, 30), FLOAT3D(0, 0, 1));
    m_pwo->RunTicks(2);
  }
  void Devil(const FLOAT3D &vDirection, INDEX ctTicks = 1) {
    EBrushDestroyedByDevil e;
    e.vDirection = vDirection;
    Wall()->SendEvent(e);
    m_pwo->RunTicks(ctTicks);
  }
  bool Destroyed() { return (Wall()->GetFlags() & ENF_HIDDEN) && Wall()->GetCollisionFlags() == ECF_IMMATERIAL; }
  std::vector<std::string> Debris() const { return Lines("debris "); }
  std::vector<std::string> Effectors() const { return Lines("effector "); }
  // What the attached listener was told of the brush's end, in order.
  std::vector<SLONG> ChildEvents() {
    std::vector<SLONG> asl;
    const SLONG slChild = (SLONG)m_pwo->EntityWithName("A")->en_ulID;
    for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) {
      const bool bEnd = ev.slCode == EBrushDestroyed::Code || ev.slCode == ERangeModelDestruction::Code;
      if (ev.slReceiver == slChild && bEnd) asl.push_back(ev.slCode);
    }
    return asl;
  }
};

TEST_F(DestroyableArchitectureTest, ItsRowsDefaultsAndSetUp) {
  Start("  \"Health\" = 25\n");
  CDestroyableArchitecture *pen = Wall();
  ASSERT_NE(pen, nullptr);
  const struct {
    const char *strName;
    ULONG n;
    char chKey;
  } aRows[] = {
      {"Name", 1, 'N'}, {"Health", 2, 'H'}, {"Type", 3, 'Y'}, {"Stretch", 5, 'S'}, {"Gradient", 6, 'R'},
      {"Color of debrises", 10, 0}, {"Debris count", 11, 0}, {"Debris blow power", 12, 0}, {"Cube factor", 13, 0},
      {"Blowup by Damager", 14, 0}, {"Dust stretch", 15, 0},
  };
  for (const auto &r : aRows) {
    SCOPED_TRACE(r.strName);
    CEntityProperty *pep = pen->PropertyForName(r.strName);
    ASSERT_NE(pep, nullptr);
    EXPECT_EQ(pep->ep_ulID, (CDestroyableArchitecture::ClassID << 8) + r.n);
    EXPECT_EQ(pep->ep_chShortcut, r.chKey);
    EXPECT_EQ(pep->ep_ulColor, 0x7F0000FFu);
  }
  EXPECT_EQ(pen->PropertyForName("Type")->ep_pepetEnumType, &EffectorEffectType_enum);
  EXPECT_STREQ(EffectorEffectType_enum.NameForValue(ET_DESTROY_PYLON), "Destroy pylon");
  EXPECT_EQ(pen->GetRenderType(), RT_BRUSH);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0x80000270u);
  EXPECT_EQ(pen->GetCollisionFlags(), 0x0002F801u);
  EXPECT_FALSE(pen->GetFlags() & ENF_ZONING);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 25.0f);
  EXPECT_TRUE(pen->IsTargetable());
  auto *pnew = static_cast<CDestroyableArchitecture *>(Create("Classes\\DestroyableArchitecture.ecl"));
  EXPECT_EQ(pnew->m_strName, "DestroyableArchitecture");
  EXPECT_FLOAT_EQ(pnew->m_fHealth, -1.0f);
  EXPECT_EQ(pnew->m_etType, ET_DESTROY_OBELISK);
  EXPECT_FLOAT_EQ(pnew->m_fStretch, 1.0f);
  EXPECT_EQ(pnew->m_colDebrises, 0xFFFFFF00u);
  EXPECT_EQ(pnew->m_ctDebrises, 12);
  EXPECT_FLOAT_EQ(pnew->m_fCubeFactor, 1.0f);
}

// Amounts of 20 against a health of 10 (0: the first passing hit).
TEST_F(DestroyableArchitectureTest, OnlyItsOwnDamageTypesWearItDown) {
  const struct {
    const char *strHealth;
    bool bByDamager;
    INDEX dmtType;
    bool bDestroyed;
  } aCases[] = {
      {"-1", false, DMT_EXPLOSION, false}, {"-1", true, DMT_DAMAGER, false},
      {"10", false, DMT_EXPLOSION, true},  {"10", false, DMT_PROJECTILE, true},
      {"10", false, DMT_CANNONBALL, true}, {"10", false, DMT_BULLET, false},
      {"10", false, DMT_DAMAGER, false},   {"10", true, DMT_DAMAGER, true},
      {"10", true, DMT_EXPLOSION, false},  {"10", true, DMT_CANNONBALL, false},
      {"0", false, DMT_EXPLOSION, true},   {"0", false, DMT_BULLET, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strHealth) + (c.bByDamager ? " by damager " : " ") + std::to_string(c.dmtType));
    FreshWorld();
    Start(std::string("  \"Health\" = ") + c.strHealth + "\n" + (c.bByDamager ? "  \"Blowup by Damager\" = true\n" : ""));
    Hit(c.dmtType, 20.0f);
    EXPECT_EQ(Destroyed(), c.bDestroyed);
    EXPECT_EQ(Debris().size(), c.bDestroyed ? 12u : 0u);
  }
  // Worn down by two hits, not by the first.
  FreshWorld();
  Start("  \"Health\" = 10\n");
  Hit(DMT_EXPLOSION, 6.0f);
  EXPECT_FALSE(Destroyed());
  EXPECT_FLOAT_EQ(Wall()->GetHealth(), 4.0f);
  Hit(DMT_PROJECTILE, 6.0f);
  EXPECT_TRUE(Destroyed());
}

// The box is 2 x 3 x 4 = 24: three cubes of (24 / 3)^(1/3) = 2, times the cube factor.
TEST_F(DestroyableArchitectureTest, ItBreaksIntoCubesSizedByTheBoxAndTheCount) {
  const struct {
    const char *strCase;
    const char *strCount;
    const char *strBox;
    size_t ctCubes;
    const char *strSize;
  } aCases[] = {
      {"three", "3", "(-1, 0, -2)-(1, 3, 2)", 3, "size 3 "},
      {"none asked for: one of the whole box", "0", "(-1, 0, -2)-(1, 3, 2)", 1, "size 4.32675 "},
      {"fewer than none: one", "-5", "(-1, 0, -2)-(1, 3, 2)", 1, "size 4.32675 "},
      {"a flat brush", "2", "(-1, 0, -2)-(1, 0, 2)", 2, "size 0 "},
      {"more than a blow-up throws", "100000", "(-1, 0, -2)-(1, 3, 2)", (size_t)MAX_DEBRIS_PIECES, nullptr},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Start(std::string("  \"Health\" = 10\n  \"Type\" = 2\n  \"Cube factor\" = 1.5\n  \"Color of debrises\" = 0x80808000\n"
                      "  \"Debris count\" = ") + c.strCount + "\n", c.strBox);
    Hit(DMT_EXPLOSION, 20.0f);
    const std::vector<std::string> astr = Debris();
    ASSERT_EQ(astr.size(), c.ctCubes);
    if (c.strSize == nullptr) continue;
    for (const std::string &str : astr) {
      EXPECT_NE(str.find(std::string("body 3 trail 0 stain 0 ") + c.strSize), std::string::npos) << str;
      EXPECT_NE(str.find("colour 80808000"), std::string::npos) << str;
    }
    // Killed, it breaks into cubes whatever its set piece: no effector.
    EXPECT_TRUE(Effectors().empty());
  }
}

TEST_F(DestroyableArchitectureTest, BrokenItVanishesTellsWhatIsAttachedAndTakesNothingMore) {
  Start("  \"Health\" = 10\n  \"Debris count\" = 3\n");
  Hit(DMT_EXPLOSION, 20.0f);
  CDestroyableArchitecture *pen = Wall();
  EXPECT_TRUE(Destroyed());
  EXPECT_FLOAT_EQ(pen->m_fHealth, -1.0f);
  // Back to its defaults: the count that was used, the name.
  EXPECT_EQ(pen->m_ctDebrises, 12);
  EXPECT_EQ(pen->m_strName, "DestroyableArchitecture");
  EXPECT_EQ(ChildEvents(), (std::vector<SLONG>{EBrushDestroyed::Code, ERangeModelDestruction::Code}));
  EXPECT_FALSE(pen->IsMachineRunning());
  // Neither a second death nor the devil's blow does anything now.
  pen->SendEvent(EDeath());
  Devil(FLOAT3D(1, 0, 0), 2);
  EXPECT_EQ(Debris().size(), 3u);
  EXPECT_TRUE(Effectors().empty());
  EXPECT_EQ(ChildEvents().size(), 2u);
}

// Each part stands at the brush's position plus its offset times the stretch, in world axes. The obelisk's
// parts fly sideways the slower the higher they stand (by 1 - h, h the height over 120, negative above 60
// at stretch 2); the pylon's along the blow, the faster the higher (by h).
TEST_F(DestroyableArchitectureTest, TheDevilsBlowCollapsesItsSetPiece) {
  const struct {
    const char *strCase;
    const char *strProperties;
    FLOAT fStretch;
    const CDestroyableArchitecture::SetPiece *psp;
    FLOAT3D vBlow;
    const char *strEffector;
  } aCases[] = {
      {"obelisk", "", 1.0f, &CDestroyableArchitecture::Obelisk(), FLOAT3D(1, 0, 0),
       "effector 1 at 0 0 30 blow 0 1 0 to 0 1 0 life 6 size 0 count 0\n"},
      {"obelisk at stretch 2", "  \"Stretch\" = 2\n", 2.0f, &CDestroyableArchitecture::Obelisk(), FLOAT3D(1, 0, 0),
       "effector 1 at 0 0 30 blow 0 1 0 to 0 1 0 life 6 size 0 count 0\n"},
      {"pylon", "  \"Type\" = 2\n", 1.0f, &CDestroyableArchitecture::Pylon(), FLOAT3D(0, 0, -1),
       "effector 2 at 0 0 30 blow 0 0 -1 to 0 1 0 life 6 size 0 count 0\n"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Start(std::string("  \"Dust stretch\" = 3\n") + c.strProperties);
    const size_t iLaunch = _pRecorder->rec_alLaunches.size();
    EBrushDestroyedByDevil e;
    e.vDirection = c.vBlow;
    // Handled at once, so that the parts are seen where they were made, before they move.
    Wall()->HandleEvent(e);
    ASSERT_EQ(_pRecorder->rec_alLaunches.size() - iLaunch, 9u);
    for (size_t i = 0; i < 9; i++) {
      const CRecordedLaunch &l = _pRecorder->rec_alLaunches[iLaunch + i];
      const CDestroyableArchitecture::Part &part = c.psp->aParts[i];
      auto *penPart = dynamic_cast<CMovableEntity *>(m_pwo->EntityFromID((ULONG)l.slID));
      ASSERT_NE(penPart, nullptr);
      EXPECT_VEC_NEAR(Pos(penPart), FLOAT3D(0, 0, 30) + part.vOffset * c.fStretch, 1e-3f);
      EXPECT_EQ(l.slLauncher, -1);
      const FLOAT fH = part.vOffset(2) * c.fStretch / 120.0f;
      const FLOAT fFactor = c.psp->bHighFliesFastest ? fH : 1.0f - fH;
      EXPECT_NEAR(l.vVelocity(2), 0.0f, 1e-4f);
      const ANGLE3D aSpin = penPart->GetDesiredRotation();
      if (c.psp->bHighFliesFastest) {
        // Twice the blow, and a push of -0.5 to 0.5 across it and of 0 to 1 forward (along -z here).
        EXPECT_LE(std::fabs(l.vVelocity(1)), 0.5f * fFactor * 160.0f + 1e-3f);
        EXPECT_LE(l.vVelocity(3), (-2.0f + 1.0f) * fFactor * 160.0f + 1e-3f);
        EXPECT_GE(l.vVelocity(3), -2.0f * fFactor * 160.0f - 1e-3f);
        EXPECT_LE(std::fabs(aSpin(2)), 0.5f * std::fabs(fFactor) * 300.0f + 1e-3f);
        EXPECT_LE(std::fabs(aSpin(1)), 150.0f);
      } else {
        EXPECT_LE(std::fabs(l.vVelocity(1)), 0.5f * std::fabs(fFactor) * 160.0f + 1e-3f);
        EXPECT_LE(std::fabs(l.vVelocity(3)), 0.5f * std::fabs(fFactor) * 160.0f + 1e-3f);
        EXPECT_LE(std::fabs(aSpin(2)), 0.5f * std::fabs(fFactor) * 200.0f + 1e-3f);
        EXPECT_LE(std::fabs(aSpin(1)), 100.0f);
      }
    }
    m_pwo->RunTicks(1);
    const std::vector<std::string> astrDebris = Debris();
    ASSERT_EQ(astrDebris.size(), 9u);
    for (const std::string &str : astrDebris) {
      EXPECT_NE(str.find("body 3 trail 0 stain 0 size " + std::to_string((int)c.fStretch) + " stretch 1 1 1 colour ffffffff"),
                std::string::npos)
          << str;
    }
    EXPECT_EQ(Effectors(), std::vector<std::string>{c.strEffector});
    EXPECT_TRUE(Destroyed());
    EXPECT_FLOAT_EQ(Wall()->m_fHealth, -1.0f);
    EXPECT_EQ(Wall()->m_vDamageDir, FLOAT3D(0, 0, 0));
    // The set pieces tell what is attached that the brush is gone, and no more.
    EXPECT_EQ(ChildEvents(), std::vector<SLONG>{EBrushDestroyed::Code});
  }
}

TEST_F(DestroyableArchitectureTest, TheObelisksTopPartsFlySlowestAtStretchOne) {
  const CDestroyableArchitecture::SetPiece &sp = CDestroyableArchitecture::Obelisk();
  EXPECT_NEAR(1.0f - sp.aParts[8].vOffset(2) / 120.0f, 0.695f, 1e-4f);
  EXPECT_NEAR(1.0f - sp.aParts[0].vOffset(2) / 120.0f, 0.046f, 1e-3f);
  EXPECT_EQ(sp.aParts[0].idModel, CDestroyableArchitecture::MODEL_OBELISK_01);
  EXPECT_EQ(CDestroyableArchitecture::Pylon().aParts[8].idModel, (107 << 8) + 29);
}

// A blow on a brush of no set piece destroys nothing but ends it all the same: it stays solid and
// visible, and a later death breaks nothing.
TEST_F(DestroyableArchitectureTest, ABlowOnABrushOfNoSetPieceEndsItWhole) {
  Start("  \"Health\" = 10\n  \"Type\" = 4\n");
  Devil(FLOAT3D(1, 0, 0));
  EXPECT_FALSE(Destroyed());
  EXPECT_EQ(Wall()->m_vDamageDir, FLOAT3D(1, 0, 0));
  EXPECT_FALSE(Wall()->IsMachineRunning());
  Hit(DMT_EXPLOSION, 20.0f);
  EXPECT_FALSE(Destroyed());
  EXPECT_TRUE(Debris().empty());
  EXPECT_TRUE(Effectors().empty());
  EXPECT_TRUE(ChildEvents().empty());
}

// Default health: no damage destroys it, the blow does.
TEST_F(DestroyableArchitectureTest, AtDefaultHealthOnlyTheBlowDestroysIt) {
  Start("");
  Hit(DMT_EXPLOSION, 1000.0f);
  EXPECT_FALSE(Destroyed());
  Devil(FLOAT3D(0, 0, 1));
  EXPECT_TRUE(Destroyed());
  EXPECT_EQ(Effectors().size(), 1u);
}

TEST_F(DestroyableArchitectureTest, ItsGradientComesFromAGradientMarkerOnly) {
  Level(Floor() + "entity \"Classes\\TestGradientMarker.ecl\"\n  \"Name\" = \"G\"\nend\n" +
        "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Box\"\n  \"Physics\" = 0\nend\n" +
        "entity \"Classes\\DestroyableArchitecture.ecl\"\n  \"Name\" = \"Wall\"\n  box (-1, 0, -1)-(1, 1, 1)\nend\n");
  m_pwo->RunTicks(1);
  m_ulWall = m_pwo->EntityWithName("Wall")->en_ulID;
  CDestroyableArchitecture *pen = Wall();
  CEntity *penMarker = m_pwo->EntityWithName("G");
  const SLONG slGradient = pen->PropertyForName("Gradient")->ep_slOffset;
  EXPECT_TRUE(pen->IsTargetValid(slGradient, penMarker));
  EXPECT_FALSE(pen->IsTargetValid(slGradient, m_pwo->EntityWithName("Box")));
  EXPECT_FALSE(pen->IsTargetValid(slGradient, nullptr));
  CGradientParameters gp;
  EXPECT_STREQ(pen->GetGradientName(1).c_str(), "Marker not set");
  EXPECT_FALSE(pen->GetGradient(1, gp));
  pen->m_penGradient = penMarker;
  EXPECT_STREQ(pen->GetGradientName(1).c_str(), "G");
  EXPECT_STREQ(pen->GetGradientName(0).c_str(), "");
  EXPECT_STREQ(pen->GetGradientName(2).c_str(), "");
  EXPECT_TRUE(pen->GetGradient(1, gp));
  EXPECT_FALSE(pen->GetGradient(0, gp));
}

TEST_F(DestroyableArchitectureTest, ItPrecachesThePiecesOfItsOwnSetPieceOnly) {
  for (const INDEX iType : {1, 2, 3}) {
    SCOPED_TRACE(iType);
    FreshWorld();
    Start("  \"Type\" = " + std::to_string(iType) + "\n");
    const size_t iMark = _pRecorder->rec_apPrecaches.size();
    Wall()->Precache();
    size_t ctObelisk = 0, ctPylon = 0, ctClasses = 0, ctStone = 0;
    for (size_t i = iMark; i < _pRecorder->rec_apPrecaches.size(); i++) {
      const CRecordedPrecache &p = _pRecorder->rec_apPrecaches[i];
      if (p.strClass != "CDestroyableArchitecture") continue;
      const std::string strFile = p.strFile.c_str();
      if (strFile.find("Obelisk") != std::string::npos) ctObelisk++;
      if (strFile.find("Pylon") != std::string::npos) ctPylon++;
      if (strFile.find("Stone") != std::string::npos) ctStone++;
      if (p.strKind == "Class") {
        ctClasses++;
        EXPECT_EQ(p.iUser, -1);
      }
    }
    EXPECT_EQ(ctObelisk, iType == 1 ? 10u : 0u);
    EXPECT_EQ(ctPylon, iType == 2 ? 10u : 0u);
    EXPECT_EQ(ctClasses, 2u);
    EXPECT_EQ(ctStone, 2u);
  }
}

TEST_F(DestroyableArchitectureTest, SavedWornDownItLoadsAndBreaksOn) {
  Start("  \"Health\" = 10\n  \"Debris count\" = 2\n");
  Hit(DMT_EXPLOSION, 6.0f);
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  FreshWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  EXPECT_FLOAT_EQ(Wall()->GetHealth(), 4.0f);
  Hit(DMT_EXPLOSION, 6.0f);
  EXPECT_TRUE(Destroyed());
  EXPECT_EQ(Debris().size(), 2u);
  // Destroyed, it saves and loads as it is.
  CTMemoryStream strmGone = Save();
  const std::vector<UBYTE> aubGone = strmGone.mstrm_aubData;
  FreshWorld();
  m_pwo->Load_t(strmGone);
  EXPECT_EQ(Save().mstrm_aubData, aubGone);
  EXPECT_TRUE(Destroyed());
}

}  // namespace
