// The nearest navigation marker as the path functions find it, held against the plain search over every
// marker of the searcher's sectors while the level changes between searches: markers added, destroyed
// and moved, a save and load, a searcher that found none and moved far, and a level without markers.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Framework/PathFinding.h>

namespace {

// Each sector in order, each entity of it in ID order; only a nearer marker wins, so a tie goes to the
// one met firs
CNavigationMarker *PlainNearest(CEntity *pen, const FLOAT3D &v, INDEX *pctTied = nullptr) {
  FLOAT fBest = 3e38f;
  CNavigationMarker *pnmBest = nullptr;
  INDEX ctTied = 0;
  std::vector<CEntity *> apen;
  for (CBrushSector *pbsc : pen->en_apbscSectors) {
    pbsc->FindEntities(apen);
    for (CEntity *penIn : apen) {
      if (!penIn->IsOfClass(vl::names::NavigationMarker) || penIn == pnmBest) continue;
      const FLOAT f = (v - penIn->GetPlacement().pl_PositionVector).Length();
      if (f == fBest) ctTied++;
      if (f < fBest) {
        fBest = f;
        pnmBest = static_cast<CNavigationMarker *>(penIn);
        ctTied = 0;
      }
    }
  }
  if (pctTied != nullptr) *pctTied += ctTied > 0;
  return pnmBest;
}

// Two rooms side by side, A (x below 0) and B (x above 0), their sectors meeting at x = 0, and a room C
// far off with no markers. Markers on an 8 m lattice over A and B, those at x = 0 in both sectors.
class NearestMarkerTest : public EnemyTest {
protected:
  std::vector<ULONG> m_aulSearchers;
  ULONG m_ulInC = 0;

  void SetUpLevel() {
    Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-100, -1, -100)-(300, 0, 100)\n"
          "  sector (-60, -10, -60)-(0, 40, 60)\n  sector (0, -10, -60)-(60, 40, 60)\n"
          "  sector (200, -10, -60)-(260, 40, 60)\nend\n");
    for (INDEX z = -16; z <= 16; z += 8) {
      for (INDEX x = -40; x <= 40; x += 8) AddMarker(FLOAT3D((FLOAT)x, 0, (FLOAT)z));
    }
    // The one across the rooms' wall sees B first (it stands in B) and A second: sector order is not ID order there.
    for (const FLOAT3D &v : {FLOAT3D(-30, 0, 3), FLOAT3D(30, 0, -3), FLOAT3D(0.2f, 0, 1), FLOAT3D(230, 0, 0)}) {
      m_aulSearchers.push_back(Searcher(v)->en_ulID);
    }
    m_ulInC = m_aulSearchers.back();
  }
  CNavigationMarker *AddMarker(const FLOAT3D &v) {
    auto *pnm = static_cast<CNavigationMarker *>(Create("Classes\\NavigationMarker.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0))));
    CWorld::Step step(m_pwo.get());
    pnm->Initialize();
    return pnm;
  }
  CEntity *Searcher(const FLOAT3D &v) {
    CEntity *pen = Create("Classes\\TestEnemy.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0)));
    pen->InitAsModel();
    pen->SetCollisionFlags(ECF_MODEL);
    return pen;
  }
  CEntity *ID(ULONG ul) const { return m_pwo->EntityFromID(ul); }
  CNavigationMarker *MarkerAt(const FLOAT3D &v) {
    CNavigationMarker *pnmAt = nullptr;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (pen->IsOfClass(vl::names::NavigationMarker) && pen->GetPlacement().pl_PositionVector == v) {
        pnmAt = static_cast<CNavigationMarker *>(pen);
      }
    });
    EXPECT_NE(pnmAt, nullptr) << v(1) << " " << v(3);
    return pnmAt;
  }
  void Destroy(CEntity *pen) {
    CWorld::Step step(m_pwo.get());
    pen->Destroy();
  }
  void MoveSearcherInC(const FLOAT3D &v) { ID(m_ulInC)->Teleport(CPlacement3D(v, ANGLE3D(0, 0, 0)), FALSE); }
};

TEST_F(NearestMarkerTest, NearestMarkerIsThePlainSearchsWhileTheLevelChanges) {
  SetUpLevel();
  const struct {
    const char *strName;
    std::function<void()> fnChange;
  } aSteps[] = {
      {"Lattice", [] {}},
      {"MarkerAddedOnAProbe", [this] { AddMarker(FLOAT3D(2, 0, 2)); }},
      {"MarkersDestroyed",
       [this] {
         for (const FLOAT3D &v : {FLOAT3D(-8, 0, 0), FLOAT3D(8, 0, 0), FLOAT3D(0, 0, 8), FLOAT3D(2, 0, 2)}) Destroy(MarkerAt(v));
       }},
      {"MarkerMoved",
       [this] { MarkerAt(FLOAT3D(16, 0, 8))->Teleport(CPlacement3D(FLOAT3D(-18, 0, -6), ANGLE3D(0, 0, 0)), FALSE); }},
      {"SavedAndLoaded",
       [this] {
         CTMemoryStream strm = Save();
         m_pwo->Load_t(strm);
       }},
      // It found none in room C at every step so far.
      {"SearcherMovedFarAfterNone", [this] { MoveSearcherInC(FLOAT3D(-20, 0, 10)); }},
      {"SearcherBackInTheEmptyRoom", [this] { MoveSearcherInC(FLOAT3D(220, 0, 20)); }},
      {"SearcherMovedWithinTheEmptyRoom", [this] { MoveSearcherInC(FLOAT3D(250, 0, -30)); }},
      {"MarkerAddedInTheEmptyRoom", [this] { AddMarker(FLOAT3D(240, 0, 5)); }},
      {"EveryMarkerDestroyed",
       [this] {
         std::vector<CEntity *> apen;
         m_pwo->ForEachEntity([&](CEntity *pen) {
           if (pen->IsOfClass(vl::names::NavigationMarker)) apen.push_back(pen);
         });
         for (CEntity *pen : apen) Destroy(pen);
       }},
      {"MarkerAddedAfterNone", [this] { AddMarker(FLOAT3D(-10, 0, 0)); }},
  };
  INDEX ctTies = 0;
  for (const auto &st : aSteps) {
    SCOPED_TRACE(st.strName);
    st.fnChange();
    INDEX ctFound = 0, ctSearches = 0;
    for (ULONG ulSearcher : m_aulSearchers) {
      CEntity *pen = ID(ulSearcher);
      ASSERT_NE(pen, nullptr);
      for (INDEX z = -20; z <= 20; z += 4) {
        for (INDEX x = -44; x <= 44; x += 4) {
          const FLOAT3D v((FLOAT)x, 0, (FLOAT)z);
          CNavigationMarker *pnm = FindNearestNavigationMarker(pen, v);
          ASSERT_EQ(pnm, PlainNearest(pen, v, &ctTies)) << "searcher " << ulSearcher << " at " << x << ", " << z;
          ctFound += pnm != nullptr;
          ctSearches++;
        }
      }
      // The first marker of a way from each probe toward one corner of the lattice.
      const FLOAT3D vCorner(-41, 0, -17);
      for (INDEX x = -44; x <= 44; x += 12) {
        const FLOAT3D v((FLOAT)x, 0, 3);
        CNavigationMarker *pnmSource = PlainNearest(pen, v), *pnmTarget = PlainNearest(pen, vCorner);
        CEntityPointer penMarker;
        FLOAT3D vPath;
        PATH_FindFirstMarker(pen, v, vCorner, penMarker, vPath);
        const BOOL bWay = pnmSource != nullptr && pnmTarget != nullptr && pnmSource != pnmTarget;
        EXPECT_EQ(penMarker.ep_pen, bWay ? pnmSource : nullptr) << x;
        EXPECT_EQ(vPath, bWay ? pnmSource->GetPlacement().pl_PositionVector : v) << x;
      }
    }
    const std::string strStep = st.strName;
    // At the start every searcher but the one in room C finds one from every probe; at the end none does.
    if (strStep == "Lattice") {
      EXPECT_EQ(ctFound, ctSearches - ctSearches / 4);
    } else if (strStep == "EveryMarkerDestroyed") {
      EXPECT_EQ(ctFound, 0);
    }
  }
  // The probes halfway between markers tie, those on the wall between the rooms by sector order.
  EXPECT_GT(ctTies, 100);
}

// A searcher outside every sector finds none, as does one in a world without a single marker.
TEST_F(NearestMarkerTest, NoneOutsideTheSectorsOrWithoutMarkers) {
  Ground();
  CEntity *pen = Searcher(FLOAT3D(0, 0, 0));
  EXPECT_EQ(FindNearestNavigationMarker(pen, FLOAT3D(1, 0, 1)), nullptr);
  CNavigationMarker *pnm = AddMarker(FLOAT3D(3, 0, 3));
  EXPECT_EQ(FindNearestNavigationMarker(pen, FLOAT3D(1, 0, 1)), pnm);
  CEntity *penOut = Searcher(FLOAT3D(0, 500, 0));
  EXPECT_EQ(FindNearestNavigationMarker(penOut, FLOAT3D(1, 0, 1)), nullptr);
  EXPECT_EQ(FindNearestNavigationMarker(nullptr, FLOAT3D(1, 0, 1)), nullptr);
}

// Every distance from a point that is not a finite number fails the test of being nearer: none, from
// either end of a way, and the search returns.
TEST_F(NearestMarkerTest, APointThatIsNotFiniteFindsNone) {
  Ground();
  CEntity *pen = Searcher(FLOAT3D(0, 0, 0));
  CNavigationMarker *pnmA = AddMarker(FLOAT3D(3, 0, 3));
  pnmA->TargetPointer(0) = AddMarker(FLOAT3D(-3, 0, 3));
  for (const FLOAT3D &vOdd : {FLOAT3D(NAN, 0, 0), FLOAT3D(INFINITY, 0, 0), FLOAT3D(0, 0, -INFINITY)}) {
    SCOPED_TRACE(vOdd(1) + vOdd(3));
    EXPECT_EQ(FindNearestNavigationMarker(pen, vOdd), nullptr);
    CEntityPointer penMarker;
    FLOAT3D vPath;
    PATH_FindFirstMarker(pen, vOdd, FLOAT3D(-3, 0, 3), penMarker, vPath);
    EXPECT_EQ(penMarker, nullptr);
    PATH_FindFirstMarker(pen, FLOAT3D(3, 0, 3), vOdd, penMarker, vPath);
    EXPECT_EQ(penMarker, nullptr);
    EXPECT_EQ(vPath, FLOAT3D(3, 0, 3));
    penMarker = pnmA;
    PATH_FindNextMarker(pen, FLOAT3D(1, 0, 1), vOdd, penMarker, vPath);
    EXPECT_EQ(penMarker, nullptr);
    EXPECT_EQ(vPath, FLOAT3D(1, 0, 1));
  }
  EXPECT_EQ(FindNearestNavigationMarker(pen, FLOAT3D(1, 0, 1)), pnmA);
}

}  // namespace
