// Box queries over a crowd spread across many cells of the index, moving so that the cells no longer hold
// their entities in ID order: every way of asking gives what a plain scan of the world gives, in ID order
// where the caller's order is observable.
#include "PhysicsHarness.h"
#include <Engine/Physics/PhysicsWorld.h>
#include <algorithm>

namespace {

constexpr INDEX ctSide = 14;  // a square of bodies, 12 m apart

// Bodies that fly through one another (no collision) across the cells, bodies that stand, brushes of solids
// far apart, and a platform that moves.
std::string CrowdLevel() {
  std::string str;
  for (INDEX i = 0; i < ctSide * ctSide; i++) {
    const INDEX x = (i % ctSide) * 12 - 80, z = (i / ctSide) * 12 - 80;
    const BOOL bStill = i % 5 == 0;
    char strLines[256];
    snprintf(strLines, sizeof(strLines),
             "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"B%d\"\n  \"Collision\" = 0\n"
             "  \"Physics\" = %d\n  \"Desired\" = (%d, 0, %d)\n  at (%d, 0, %d)\nend\n",
             (int)i, bStill ? 0 : (int)EPF_MOVABLE, (int)(i % 7) * 3 - 9, (int)(i % 11) * 2 - 10, (int)x, (int)z);
    str += strLines;
  }
  for (INDEX i = 0; i < 6; i++) {
    const INDEX x = i * 25 - 70;
    char strLines[256];
    snprintf(strLines, sizeof(strLines),
             "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Walls%d\"\n"
             "  box (%d, 0, -60)-(%d, 3, -59)\n  box (%d, 0, 10)-(%d, 3, 11)\n  box (%d, 0, 70)-(%d, 3, 71)\nend\n",
             (int)i, (int)x, (int)x + 1, (int)x, (int)x + 1, (int)x + 2, (int)x + 3);
    str += strLines;
  }
  str += "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Platform\"\n  \"Physics\" = " +
         std::to_string((int)EPF_MOVABLE) + "\n  \"Desired\" = (6, 0, 2)\n  box (-40, -2, -40)-(-34, -1, -34)\nend\n";
  return str;
}

struct QueryCase {
  const char *strName;
  FLOATaabbox3D box;
  friend void PrintTo(const QueryCase &c, std::ostream *os) { *os << c.strName; }
};

const QueryCase aqcCases[] = {
    {"APoint", FLOATaabbox3D(FLOAT3D(3, 1, -2))},
    {"ACell", FLOATaabbox3D(FLOAT3D(-2, -1, -2), FLOAT3D(2, 3, 2))},
    {"ManyCells", FLOATaabbox3D(FLOAT3D(-45, -5, -30), FLOAT3D(20, 5, 35))},
    {"TwoSolidsOfEachBrush", FLOATaabbox3D(FLOAT3D(-50, -5, -65), FLOAT3D(10, 5, 15))},
    {"AThinStrip", FLOATaabbox3D(FLOAT3D(-200, 0.5f, 10.2f), FLOAT3D(200, 0.6f, 10.4f))},
    {"AboveEverything", FLOATaabbox3D(FLOAT3D(-50, 20, -50), FLOAT3D(50, 30, 50))},
    {"MostOfTheRegion", FLOATaabbox3D(FLOAT3D(-300, -10, -300), FLOAT3D(300, 10, 300))},
    {"BeyondTheRegion", FLOATaabbox3D(FLOAT3D(5000, -1, 5000), FLOAT3D(5010, 1, 5010))},
};

class BoxQueries : public PhysicsTest {
protected:
  // What a plain scan of the world finds: every entity whose box (a brush: one of its solids) touches the
  // box, in ID order.
  std::vector<CEntity *> Scanned(const FLOATaabbox3D &box) {
    std::vector<CEntity *> apen;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      BOOL bMeets = FALSE;
      if (HasBrushShape(pen)) {
        for (const CBrushSolid &bso : pen->en_pbrBrush->br_abso) bMeets |= bso.bso_boxBoundingBox.HasContactWith(box);
      } else {
        bMeets = QueryBox(pen).HasContactWith(box);
      }
      if (bMeets) apen.push_back(pen);
    });
    std::sort(apen.begin(), apen.end(), [](CEntity *a, CEntity *b) { return a->en_ulID < b->en_ulID; });
    return apen;
  }
  template <class F> static std::vector<CEntity *> Only(std::vector<CEntity *> apen, F f) {
    apen.erase(std::remove_if(apen.begin(), apen.end(), [&](CEntity *pen) { return !f(pen); }), apen.end());
    return apen;
  }

  // Every way of asking, for every box of the table.
  void ExpectEveryQueryAsTheScan(const char *strWhen) {
    CPhysicsWorld &pw = PhysicsOf(m_pwo.get());
    const char *strProbe = Named("B1")->GetClass()->dec_strName;
    auto OddID = [](CEntity *pen) { return (pen->en_ulID & 1) != 0; };
    for (const QueryCase &qc : aqcCases) {
      SCOPED_TRACE(std::string(strWhen) + ", " + qc.strName);
      const std::vector<CEntity *> apenScanned = Scanned(qc.box);
      std::vector<CEntity *> apen;
      pw.EntitiesInBox(qc.box, apen);
      EXPECT_EQ(apen, apenScanned);

      // In the walk's order: the same entities, each once.
      apen.clear();
      pw.EntitiesInBox(qc.box, apen, {.bq_bByID = FALSE});
      std::sort(apen.begin(), apen.end(), [](CEntity *a, CEntity *b) { return a->en_ulID < b->en_ulID; });
      EXPECT_EQ(apen, apenScanned);

      apen.clear();
      pw.EntitiesInBox(qc.box, apen, {.bq_strClass = strProbe});
      EXPECT_EQ(apen, Only(apenScanned, [&](CEntity *pen) { return pen->IsOfClass(strProbe); }));
      apen.clear();
      pw.EntitiesInBox(qc.box, apen, {.bq_etTest = OddID});
      EXPECT_EQ(apen, Only(apenScanned, OddID));
      // What the world offers the module; it empties the result first.
      apen.assign(3, Named("B1"));
      m_pwo->FindEntitiesTouching(qc.box, apen, strProbe);
      EXPECT_EQ(apen, Only(apenScanned, [&](CEntity *pen) { return pen->IsOfClass(strProbe); }));
      ctFound += apenScanned.size();
    }
  }
  size_t ctFound = 0;
};

TEST_F(BoxQueries, FindWhatAScanOfTheWorldFindsInIDOrderAsTheCrowdMoves) {
  Level(CrowdLevel());
  ExpectEveryQueryAsTheScan("placed");
  for (INDEX iTick = 1; iTick <= 60; iTick++) {
    m_pwo->RunTick();
    // Some go and others come, with IDs after everyone's, where the crowd is.
    if (iTick == 20) {
      for (INDEX i = 3; i < ctSide * ctSide; i += 9) Named(CTString::Format("B%d", (int)i).c_str())->Destroy();
      for (INDEX i = 0; i < 20; i++) {
        CEntity *pen = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(i * 4.0f - 40, 0, i * -3.0f + 20), ANGLE3D(0, 0, 0)));
        Prop<INDEX>(pen, "Physics") = 0;
        pen->Initialize();
      }
    }
    // The index made again over the same world (as after a load), and grown for one that lands far out:
    // the cells hold what is there now, and only that.
    if (iTick == 40) PhysicsOf(m_pwo.get()).Rebuild();
    if (iTick == 50) Named("B2")->SetPlacement(CPlacement3D(FLOAT3D(3000, 0, -2500), ANGLE3D(0, 0, 0)));
    if (iTick % 10 == 0) ExpectEveryQueryAsTheScan(("tick " + std::to_string(iTick)).c_str());
  }
  // The boxes met something, so the comparisons had something to compare.
  EXPECT_GT(ctFound, 500u);
}

// A sector that moves over bodies makes them find their sectors again, in whatever order the index
// gives them: each ends up with what it would find by itself.
TEST_F(BoxQueries, BodiesUnderAMovingSectorHaveTheSectorsTheyWouldFindThemselves) {
  std::string str = CrowdLevel();
  str += "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Cloud\"\n  \"Physics\" = " +
         std::to_string((int)EPF_MOVABLE) + "\n  \"Desired\" = (5, 0, 3)\n  box (-60, 8, -60)-(-59, 9, -59)\n"
         "  sector (-60, -5, -60)-(-20, 8, -20) content 1\nend\n";
  Level(str);
  INDEX ctInSector = 0;
  for (INDEX iTick = 1; iTick <= 60; iTick++) {
    m_pwo->RunTick();
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (HasBrushShape(pen)) return;
      const std::vector<CBrushSector *> apbsc = pen->en_apbscSectors;
      pen->FindSectorsAroundEntity();
      EXPECT_EQ(pen->en_apbscSectors, apbsc) << pen->GetName() << " at tick " << iTick;
      ctInSector += apbsc.empty() ? 0 : 1;
    });
  }
  EXPECT_GT(ctInSector, 100);
}

}  // namespace
