// Finding a way through navigation markers: the marker class and how it links up when it starts, the
// nearest marker among the searcher's sectors, the next marker of the shortest way (held against the
// search as a walk over the sectors and a linearly sorted list would make it, ties included), and how an
// attacking enemy enters and follows a path.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Framework/PathFinding.h>
#include <list>
#include <map>
#include <random>

namespace {

class EnemyPathTest : public EnemyTest {
protected:
  std::vector<CNavigationMarker *> m_apnm;

  // A marker at a place, not yet started.
  CNavigationMarker *NewMarker(const FLOAT3D &v, const char *strName = "Marker") {
    auto *pnm = static_cast<CNavigationMarker *>(Create("Classes\\NavigationMarker.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0))));
    pnm->m_strName = strName;
    m_apnm.push_back(pnm);
    return pnm;
  }
  void StartMarkers() {
    CWorld::Step step(m_pwo.get());
    for (CNavigationMarker *pnm : m_apnm) pnm->Initialize();
  }
  // A searcher that stands where it is put.
  CEnemyBase *Searcher(const FLOAT3D &v) {
    auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0))));
    pen->InitAsModel();
    pen->SetCollisionFlags(ECF_MODEL);
    return pen;
  }
  BOOL NoNodesLeft() const {
    for (CNavigationMarker *pnm : m_apnm) {
      if (pnm->m_ppnNode != nullptr) return FALSE;
    }
    return TRUE;
  }
  static FLOAT3D Pos(const CEntity *pen) { return pen->GetPlacement().pl_PositionVector; }
};

// ---- the search as its description gives it, for comparison

CNavigationMarker *ReferenceNearest(CEntity *pen, const FLOAT3D &v) {
  FLOAT fBest = 3e38f;
  CNavigationMarker *pnmBest = nullptr;
  std::vector<CEntity *> apen;
  for (CBrushSector *pbsc : pen->en_apbscSectors) {
    pbsc->FindEntities(apen);
    for (CEntity *penIn : apen) {
      if (!penIn->IsOfClass(vl::names::NavigationMarker)) continue;
      const FLOAT f = (v - penIn->GetPlacement().pl_PositionVector).Length();
      if (f < fBest) {
        fBest = f;
        pnmBest = static_cast<CNavigationMarker *>(penIn);
      }
    }
  }
  return pnmBest;
}

struct ReferenceNode {
  CNavigationMarker *pnm;
  ReferenceNode *prnParent = nullptr;
  FLOAT fG = 0, fH = 0, fF = 0;
  bool bOpen = false, bClosed = false;
};

FLOAT ReferenceDistance(const ReferenceNode *prn1, const ReferenceNode *prn2) {
  return (prn1->pnm->GetPlacement().pl_PositionVector - prn2->pnm->GetPlacement().pl_PositionVector).Length();
}

CNavigationMarker *ReferenceNext(CEntity *pen, const FLOAT3D &vTarget, CNavigationMarker *pnmCurrent) {
  CNavigationMarker *pnmGoal = ReferenceNearest(pen, vTarget);
  if (pnmGoal == nullptr || pnmGoal == pnmCurrent) return nullptr;
  std::map<CNavigationMarker *, ReferenceNode> mapNodes;
  auto Node = [&](CNavigationMarker *pnm) {
    ReferenceNode &rn = mapNodes[pnm];
    rn.pnm = pnm;
    return &rn;
  };
  ReferenceNode *prnStart = Node(pnmCurrent), *prnGoal = Node(pnmGoal);
  prnStart->fH = ReferenceDistance(prnStart, prnGoal);
  prnStart->fF = prnStart->fG + prnStart->fH;
  std::list<ReferenceNode *> lOpen{prnStart};
  prnStart->bOpen = true;
  while (!lOpen.empty()) {
    ReferenceNode *prn = lOpen.front();
    lOpen.pop_front();
    prn->bOpen = false;
    prn->bClosed = true;
    if (prn == prnGoal) {
      while (prn->prnParent != nullptr && prn->prnParent->pnm != pnmCurrent) prn = prn->prnParent;
      return prn->pnm;
    }
    for (INDEX i = 0; prn->pnm->GetLink(i) != nullptr; i++) {
      ReferenceNode *prnLink = Node(prn->pnm->GetLink(i));
      const FLOAT fCost = prn->fG + ReferenceDistance(prn, prnLink);
      if ((prnLink->bOpen || prnLink->bClosed) && fCost >= prnLink->fG) continue;
      prnLink->prnParent = prn;
      prnLink->fG = fCost;
      prnLink->fH = ReferenceDistance(prnLink, prnGoal);
      prnLink->fF = prnLink->fG + prnLink->fH;
      prnLink->bClosed = false;
      if (prnLink->bOpen) continue;
      auto it = lOpen.begin();
      while (it != lOpen.end() && !((*it)->fF >= prnLink->fF)) ++it;
      lOpen.insert(it, prnLink);
      prnLink->bOpen = true;
    }
  }
  return nullptr;
}

// The next marker from a marker toward a point, held against the described search; TRUE when there is one.
BOOL NextMarkerIsTheDescribedSearchs(CEntity *pen, CNavigationMarker *pnmFrom, const FLOAT3D &vTarget, INDEX iSearch) {
  CEntityPointer penMarker = pnmFrom;
  FLOAT3D vPath;
  PATH_FindNextMarker(pen, FLOAT3D(0, 0, 0), vTarget, penMarker, vPath);
  EXPECT_EQ(penMarker.ep_pen, ReferenceNext(pen, vTarget, pnmFrom)) << iSearch;
  return penMarker != nullptr;
}

// ---- the marker

TEST_F(EnemyPathTest, MarkerClassIsTheDescribedOne) {
  CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", "CNavigationMarker");
  EXPECT_STREQ(pdec->dec_strName, "NavigationMarker");
  EXPECT_EQ(pdec->dec_iID, 704);
  EXPECT_EQ(pdec->dec_pdecBase, &CEntity_DLLClass);
  EXPECT_EQ(pdec->dec_ctProperties, 8);
  const struct {
    ULONG ulID;
    const char *strName;
    char chShortcut;
  } aRows[] = {{0x2C001, "Name", 'N'}, {0x2C002, "Marker Range", 'M'}, {0x2C064, "Target 0", 'T'}, {0x2C065, "Target 1", 0},
               {0x2C069, "Target 5", 0}};
  for (const auto &r : aRows) {
    const CEntityProperty *pep = pdec->PropertyForID(r.ulID);
    ASSERT_NE(pep, nullptr) << r.strName;
    EXPECT_STREQ(pep->ep_strName, r.strName);
    EXPECT_EQ(pep->ep_chShortcut, r.chShortcut);
  }
  EXPECT_EQ(pdec->dec_ctHandlers, 1);
  CNavigationMarker *pnm = NewMarker(FLOAT3D(0, 0, 0));
  StartMarkers();
  EXPECT_EQ(pnm->m_strName, "Marker");
  EXPECT_EQ(pnm->m_fMarkerRange, 1.0f);
  EXPECT_EQ(pnm->GetDescription(), "Marker");
  const auto *pei = static_cast<const EntityInfo *>(pnm->GetEntityInfo());
  EXPECT_EQ(pei->eil_eibtBodyType, EIBT_ROCK);
  EXPECT_EQ(pei->eil_fMass, 10.0f);
  EXPECT_EQ(pei->eil_afTargetOffset[1], 1.0f);
  EXPECT_EQ(pnm->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pnm->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  EXPECT_EQ(pnm->GetModelObject()->mo_Stretch, FLOAT3D(0.25f, 0.25f, 0.25f));
  CTString strProperty;
  EXPECT_TRUE(pnm->MovesByTargetedRoute(strProperty));
  EXPECT_EQ(strProperty, "Target 0");
}

// A link to a marker that has a slot free becomes two-way; one with six full slots gains nothing; a slot
// naming anything but a navigation marker is emptied.
TEST_F(EnemyPathTest, StartMakesLinksTwoWayWhereASlotIsFree) {
  Ground();
  CNavigationMarker *pnmA = NewMarker(FLOAT3D(0, 0, 0), "A");
  CNavigationMarker *pnmB = NewMarker(FLOAT3D(5, 0, 0), "B");
  CNavigationMarker *pnmFull = NewMarker(FLOAT3D(0, 0, 5), "Full");
  CEntity *penOther = Create("Classes\\EnemyMarker.ecl");
  pnmA->TargetPointer(0) = pnmB;
  pnmA->TargetPointer(1) = pnmFull;
  pnmA->TargetPointer(2) = penOther;
  for (INDEX i = 0; i < 6; i++) pnmFull->TargetPointer(i) = NewMarker(FLOAT3D(10.0f + i, 0, 10), "Filler");
  StartMarkers();
  EXPECT_EQ(pnmB->Target(0), pnmA);
  EXPECT_EQ(pnmB->GetLink(0), pnmA);
  for (INDEX i = 0; i < 6; i++) EXPECT_NE(pnmFull->Target(i), pnmA) << i;
  EXPECT_EQ(pnmA->Target(2), nullptr);
  EXPECT_EQ(pnmA->GetLink(6), nullptr);
  EXPECT_EQ(pnmA->GetLink(-1), nullptr);
  // A link already back is not doubled.
  INDEX ctBack = 0;
  for (INDEX i = 0; i < 6; i++) ctBack += pnmB->Target(i) == pnmA;
  EXPECT_EQ(ctBack, 1);
}

// ---- the two functions

TEST_F(EnemyPathTest, FirstMarkerIsNoneWhenBothEndsAreNearestToTheSameMarker) {
  Ground();
  NewMarker(FLOAT3D(0, 0, 0));
  CNavigationMarker *pnmFar = NewMarker(FLOAT3D(0, 0, -50));
  StartMarkers();
  CEnemyBase *pen = Searcher(FLOAT3D(1, 0, 1));
  CEntityPointer penMarker = pnmFar;
  FLOAT3D vPath(9, 9, 9);
  PATH_FindFirstMarker(pen, FLOAT3D(1, 0, 1), FLOAT3D(-1, 0, 2), penMarker, vPath);
  EXPECT_EQ(penMarker, nullptr);
  EXPECT_EQ(vPath, FLOAT3D(1, 0, 1));
  PATH_FindFirstMarker(pen, FLOAT3D(1, 0, 1), FLOAT3D(0, 0, -45), penMarker, vPath);
  EXPECT_EQ(penMarker, m_apnm[0]);
  EXPECT_EQ(vPath, FLOAT3D(0, 0, 0));
  EXPECT_TRUE(NoNodesLeft());
}

TEST_F(EnemyPathTest, NextMarkerOfAOneStepPathIsTheGoalItself) {
  Ground();
  CNavigationMarker *pnmA = NewMarker(FLOAT3D(0, 0, 0));
  CNavigationMarker *pnmB = NewMarker(FLOAT3D(0, 0, -10));
  pnmA->TargetPointer(0) = pnmB;
  StartMarkers();
  CEnemyBase *pen = Searcher(FLOAT3D(0, 0, 0));
  CEntityPointer penMarker = pnmA;
  FLOAT3D vPath;
  PATH_FindNextMarker(pen, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, -12), penMarker, vPath);
  EXPECT_EQ(penMarker, pnmB);
  EXPECT_EQ(vPath, FLOAT3D(0, 0, -10));
  EXPECT_TRUE(NoNodesLeft());
}

// Markers whose places are not numbers give ways of no length: the search takes each once and ends.
TEST_F(EnemyPathTest, MarkersAtNoPlaceEndTheSearch) {
  Ground();
  CNavigationMarker *pnmS = NewMarker(FLOAT3D(0, 0, 0));
  CNavigationMarker *pnmA = NewMarker(FLOAT3D(5, 0, -5));
  CNavigationMarker *pnmB = NewMarker(FLOAT3D(-5, 0, -5));
  NewMarker(FLOAT3D(0, 0, -40));
  pnmS->TargetPointer(0) = pnmA;
  pnmS->TargetPointer(1) = pnmB;
  pnmA->TargetPointer(1) = pnmB;
  StartMarkers();
  for (CNavigationMarker *pnm : {pnmA, pnmB}) {
    CWorld::Step step(m_pwo.get());
    pnm->SetPlacement(CPlacement3D(FLOAT3D(NAN, 0, NAN), ANGLE3D(0, 0, 0)));
  }
  CEnemyBase *pen = Searcher(FLOAT3D(0, 0, 0));
  CEntityPointer penMarker = pnmS;
  FLOAT3D vPath;
  PATH_FindNextMarker(pen, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, -42), penMarker, vPath);
  EXPECT_TRUE(NoNodesLeft());
}

// No way to the goal, links only beyond an empty "Target 0", the goal already reached, no current marker:
// none, the source point, and no nodes left behind.
TEST_F(EnemyPathTest, NoWayGivesNoneAndTheSourcePoint) {
  Ground();
  CNavigationMarker *pnmA = NewMarker(FLOAT3D(0, 0, 0));
  CNavigationMarker *pnmB = NewMarker(FLOAT3D(0, 0, -10));
  CNavigationMarker *pnmIsland = NewMarker(FLOAT3D(40, 0, -40));
  CNavigationMarker *pnmSkipping = NewMarker(FLOAT3D(-40, 0, 40));
  pnmA->TargetPointer(0) = pnmB;
  pnmSkipping->TargetPointer(1) = pnmA;
  StartMarkers();
  CEnemyBase *pen = Searcher(FLOAT3D(0, 0, 0));
  const struct {
    const char *strCase;
    CEntity *penCurrent;
    FLOAT3D vTarget;
  } aCases[] = {{"Unreachable", pnmA, FLOAT3D(40, 0, -41)},
                {"LinksAfterAnEmptyFirstSlot", pnmSkipping, FLOAT3D(0, 0, -11)},
                {"GoalIsTheCurrentMarker", pnmA, FLOAT3D(1, 0, 1)},
                {"NoCurrentMarker", nullptr, FLOAT3D(0, 0, -11)},
                {"NoMarkerAtAll", pen, FLOAT3D(0, 0, -11)}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CEntityPointer penMarker = c.penCurrent;
    FLOAT3D vPath(9, 9, 9);
    PATH_FindNextMarker(pen, FLOAT3D(3, 0, 4), c.vTarget, penMarker, vPath);
    EXPECT_EQ(penMarker, nullptr);
    EXPECT_EQ(vPath, FLOAT3D(3, 0, 4));
    EXPECT_TRUE(NoNodesLeft());
  }
  EXPECT_EQ(pnmIsland->GetLink(0), nullptr);
}

// Two markers equally near: the lower ID of the first sector. A marker outside the searcher's sectors is
// not found, even the one nearest to the point.
TEST_F(EnemyPathTest, NearestMarkerAmongTheSearchersSectorsTiesToTheFirstMet) {
  Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-200, -1, -200)-(200, 0, 200)\n"
        "  sector (-100, -10, -100)-(0, 40, 100)\n  sector (10, -10, -100)-(100, 40, 100)\nend\n");
  CNavigationMarker *pnmFirst = NewMarker(FLOAT3D(-10, 0, -5));
  CNavigationMarker *pnmSecond = NewMarker(FLOAT3D(-10, 0, 5));
  CNavigationMarker *pnmGoal = NewMarker(FLOAT3D(-50, 0, 0));
  CNavigationMarker *pnmElsewhere = NewMarker(FLOAT3D(20, 0, 0));
  pnmFirst->TargetPointer(0) = pnmGoal;
  pnmSecond->TargetPointer(0) = pnmGoal;
  StartMarkers();
  CEnemyBase *pen = Searcher(FLOAT3D(-40, 0, 0));
  CEntityPointer penMarker;
  FLOAT3D vPath;
  PATH_FindFirstMarker(pen, FLOAT3D(-10, 0, 0), FLOAT3D(-50, 0, 0), penMarker, vPath);
  EXPECT_EQ(penMarker, pnmFirst);
  // The destination nearest to the marker in the other room finds the nearest of its own rooms instead.
  penMarker = pnmGoal;
  PATH_FindNextMarker(pen, FLOAT3D(-40, 0, 0), FLOAT3D(19, 0, 0), penMarker, vPath);
  EXPECT_EQ(penMarker, pnmFirst);
  EXPECT_EQ(ReferenceNext(pen, FLOAT3D(19, 0, 0), pnmGoal), pnmFirst);
  EXPECT_NE(pnmElsewhere, nullptr);
}

struct GraphCase {
  const char *strName;
  friend void PrintTo(const GraphCase &c, std::ostream *os) { *os << c.strName; }
  INDEX ctSide;     // markers on a side of the square
  FLOAT fSpacing;
  FLOAT fJitter;    // 0: on an exact lattice, where ties abound
  INDEX ctLinks;    // links each marker gets to random near markers
  FLOAT fOneWay;    // share of markers started with their links cleared after linking up
  unsigned uSeed;
};

class EnemyGraphTest : public EnemyPathTest, public ::testing::WithParamInterface<GraphCase> {};

// On random graphs, lattices full of ties among them, every search finds the marker the described search
// finds, and leaves no node behind. On the scrambled ones markers stray as far as their spacing, so that
// many a way to an open marker improves while it waits in the list.
TEST_P(EnemyGraphTest, NextMarkerIsTheDescribedSearchs) {
  const GraphCase &c = GetParam();
  Ground();
  std::mt19937 rng(c.uSeed);
  std::uniform_real_distribution<FLOAT> urd(-1.0f, 1.0f);
  const INDEX ct = c.ctSide * c.ctSide;
  for (INDEX i = 0; i < ct; i++) {
    const FLOAT3D v(-100.0f + (i % c.ctSide) * c.fSpacing + c.fJitter * urd(rng), 0,
                    -100.0f + (i / c.ctSide) * c.fSpacing + c.fJitter * urd(rng));
    NewMarker(v);
  }
  for (INDEX i = 0; i < ct; i++) {
    for (INDEX iLink = 0; iLink < c.ctLinks; iLink++) {
      const INDEX dx = (INDEX)(rng() % 5) - 2, dz = (INDEX)(rng() % 5) - 2;
      const INDEX x = i % c.ctSide + dx, z = i / c.ctSide + dz;
      if (x < 0 || z < 0 || x >= c.ctSide || z >= c.ctSide) continue;
      m_apnm[(size_t)i]->TargetPointer(iLink) = m_apnm[(size_t)(z * c.ctSide + x)];
    }
  }
  StartMarkers();
  for (INDEX i = 0; i < ct; i++) {
    if (urd(rng) * 0.5f + 0.5f < c.fOneWay) {
      for (INDEX iLink = 1; iLink < 6; iLink++) m_apnm[(size_t)i]->TargetPointer(iLink) = nullptr;
    }
  }
  CEnemyBase *pen = Searcher(FLOAT3D(0, 0, 0));
  INDEX ctFound = 0;
  for (INDEX iSearch = 0; iSearch < 60; iSearch++) {
    CNavigationMarker *pnmFrom = m_apnm[rng() % (size_t)ct];
    const FLOAT3D vTarget(-100.0f + (c.ctSide - 1) * c.fSpacing * (urd(rng) * 0.5f + 0.5f), 0,
                          -100.0f + (c.ctSide - 1) * c.fSpacing * (urd(rng) * 0.5f + 0.5f));
    ctFound += NextMarkerIsTheDescribedSearchs(pen, pnmFrom, vTarget, iSearch);
    EXPECT_TRUE(NoNodesLeft());
  }
  EXPECT_GT(ctFound, 10);
}

INSTANTIATE_TEST_SUITE_P(Graphs, EnemyGraphTest,
                         ::testing::Values(GraphCase{"LatticeOfTies", 12, 4, 0, 6, 0, 1}, GraphCase{"SparseLattice", 15, 3, 0, 2, 0, 2},
                                           GraphCase{"Jittered", 12, 5, 1.5f, 4, 0, 3},
                                           GraphCase{"OneWayLinks", 12, 4, 0, 5, 0.3f, 4},
                                           GraphCase{"LargeLatticeManyBlocks", 40, 2, 0, 6, 0, 5},
                                           GraphCase{"LargeJittered", 30, 2, 0.7f, 4, 0.1f, 6},
                                           GraphCase{"ScrambledA", 20, 3, 3.0f, 6, 0, 7}, GraphCase{"ScrambledB", 20, 3, 3.0f, 6, 0, 8},
                                           GraphCase{"ScrambledC", 24, 2, 2.5f, 6, 0.1f, 9}, GraphCase{"ScrambledD", 24, 2, 2.5f, 6, 0, 10}),
                         EnemyCaseName<GraphCase>);

// Between searches a level may change slots, destroy markers on the way, or hand a marker that is gone as
// the current one; a save and load gives new markers. Every search still finds what the described search
// finds from the markers as they are then.
TEST_F(EnemyPathTest, NextMarkerFollowsTheMarkersAsTheyAreAtEachSearch) {
  Ground();
  constexpr INDEX ctSide = 9;
  for (INDEX i = 0; i < ctSide * ctSide; i++) NewMarker(FLOAT3D(-40.0f + (i % ctSide) * 10.0f, 0, -40.0f + (i / ctSide) * 10.0f));
  auto At = [&](INDEX x, INDEX z) { return m_apnm[(size_t)(z * ctSide + x)]; };
  for (INDEX z = 0; z < ctSide; z++) {
    for (INDEX x = 0; x < ctSide; x++) {
      INDEX iSlot = 0;
      if (x + 1 < ctSide) At(x, z)->TargetPointer(iSlot++) = At(x + 1, z);
      if (z + 1 < ctSide) At(x, z)->TargetPointer(iSlot++) = At(x, z + 1);
    }
  }
  StartMarkers();
  const ULONG ulSearcher = Searcher(FLOAT3D(0, 0, 0))->en_ulID;
  CEntityPointer penGone;
  const struct {
    const char *strName;
    std::function<void()> fnChange;
  } aSteps[] = {
      {"AsStarted", [] {}},
      {"FirstSlotsCleared", [&] { for (INDEX x = 2; x < 7; x++) At(x, 4)->TargetPointer(0) = nullptr; }},
      {"SlotsPointedElsewhere",
       [&] {
         At(1, 1)->TargetPointer(1) = At(7, 7);
         At(6, 2)->TargetPointer(0) = At(0, 8);
       }},
      {"SlotHoldsAnotherClass", [&] { At(3, 3)->TargetPointer(0) = Create("Classes\\EnemyMarker.ecl"); }},
      {"MarkersOnTheWayDestroyed",
       [&] {
         penGone = At(4, 5);
         CWorld::Step step(m_pwo.get());
         At(4, 5)->Destroy();
         At(5, 3)->Destroy();
       }},
      {"SavedAndLoaded",
       [&] {
         std::vector<ULONG> aulMarkers;
         for (CNavigationMarker *pnm : m_apnm) aulMarkers.push_back(pnm->en_ulID);
         CTMemoryStream strm = Save();
         m_pwo->Load_t(strm);
         m_apnm.clear();
         for (ULONG ul : aulMarkers) {
           if (CEntity *pen = m_pwo->EntityFromID(ul)) m_apnm.push_back(static_cast<CNavigationMarker *>(pen));
         }
       }},
  };
  std::mt19937 rng(11);
  std::uniform_real_distribution<FLOAT> urd(-42.0f, 42.0f);
  for (const auto &st : aSteps) {
    SCOPED_TRACE(st.strName);
    st.fnChange();
    CEntity *pen = m_pwo->EntityFromID(ulSearcher);
    std::vector<CNavigationMarker *> apnmFrom = m_apnm;
    // A marker that is gone may still be someone's current marker.
    if (penGone != nullptr && std::string(st.strName) != "SavedAndLoaded") apnmFrom.push_back(static_cast<CNavigationMarker *>(penGone.ep_pen));
    INDEX ctFound = 0;
    for (INDEX iSearch = 0; iSearch < 80; iSearch++) {
      CNavigationMarker *pnmFrom = apnmFrom[iSearch < 8 ? apnmFrom.size() - 1 - (size_t)iSearch : rng() % apnmFrom.size()];
      ctFound += NextMarkerIsTheDescribedSearchs(pen, pnmFrom, FLOAT3D(urd(rng), 0, urd(rng)), iSearch);
      EXPECT_TRUE(NoNodesLeft());
    }
    EXPECT_GT(ctFound, 20);
  }
}

// ---- the enemy on a path

class EnemyOnPathTest : public EnemyPathTest {
protected:
  CPlayer *m_ppl = nullptr;
  CEnemyBase *m_pen = nullptr;
  // A wall between the enemy at the origin and the player; markers round its end.
  void SetUpWorld() {
    Ground("  box (-10, 0, -12)-(10, 5, -10)\n");
    CNavigationMarker *pnmNear = NewMarker(FLOAT3D(14, 0, -5), "Near");
    CNavigationMarker *pnmEnd = NewMarker(FLOAT3D(15, 0, -11), "End");
    CNavigationMarker *pnmFar = NewMarker(FLOAT3D(14, 0, -22), "Far");
    pnmNear->TargetPointer(0) = pnmEnd;
    pnmEnd->TargetPointer(0) = pnmFar;
    NewMarker(FLOAT3D(-30, 0, 1), "Hidden");
    StartMarkers();
    m_ppl = Join(FLOAT3D(0, 0, -25));
    m_ppl->SetPhysicsFlags(0);
    m_pen = Searcher(FLOAT3D(0, 0, 0));
    m_pen->m_penEnemy = m_ppl;
  }
};

TEST_F(EnemyOnPathTest, WalkingHeadOnIntoAWallStartsAPathAGlancingTouchDoesNot) {
  SetUpWorld();
  m_pen->SetDesiredTranslation(FLOAT3D(0, 0, -5));
  ETouch eTouch;
  eTouch.penOther = Named("Ground");
  eTouch.plCollision = FLOATplane3D(FLOAT3D(1, 0, 0), 0.0f);
  EXPECT_FALSE(m_pen->CheckTouchForPathFinding(eTouch));
  EXPECT_EQ(m_pen->m_dtDestination, ToEnemy);
  eTouch.plCollision = FLOATplane3D(FLOAT3D(0, 0, 1), -10.0f);
  EXPECT_TRUE(m_pen->CheckTouchForPathFinding(eTouch));
  // The wall hides the player: the path is taken out of sight.
  EXPECT_EQ(m_pen->m_dtDestination, AlongPath);
  EXPECT_EQ(m_pen->m_penPathMarker, Named("Near"));
  EXPECT_EQ(m_pen->m_vDesiredPosition, FLOAT3D(14, 0, -5));
  // On a path already, a touch changes nothing.
  EXPECT_FALSE(m_pen->CheckTouchForPathFinding(eTouch));
  // From the first marker on, the next.
  m_pen->FindNextPathMarker();
  EXPECT_EQ(m_pen->m_penPathMarker, Named("End"));
  EXPECT_EQ(m_pen->PathMarkerRange(), 1.0f);
}

TEST_F(EnemyOnPathTest, AFallStartsAPathWhateverTheWay) {
  SetUpWorld();
  m_pen->SetDesiredTranslation(FLOAT3D(0, 0, 0));
  EWouldFall eFall;
  EXPECT_TRUE(m_pen->CheckFallForPathFinding(eFall));
  EXPECT_EQ(m_pen->m_penPathMarker, Named("Near"));
}

// A marker it cannot see sends it to where its enemy is now; without a marker it heads for its enemy.
TEST_F(EnemyOnPathTest, AMarkerOutOfSightOrNoneEndsThePath) {
  SetUpWorld();
  // From behind a second wall the nearest marker is out of sight.
  Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Screen\"\n  box (5, 0, -5)-(6, 5, 5)\nend\n");
  m_pen->Teleport(CPlacement3D(FLOAT3D(3, 0, -2), ANGLE3D(0, 0, 0)), FALSE);
  m_pen->FindSectorsAroundEntity();
  m_pen->m_dtDestination = AlongPath;
  m_pen->StartPathFinding();
  EXPECT_EQ(m_pen->m_dtDestination, ToLastSeenPosition);
  EXPECT_EQ(m_pen->m_vPlayerSpotted, Pos(m_ppl));
  EXPECT_EQ(m_pen->m_penPathMarker, nullptr);
  m_pen->m_dtDestination = AlongPath;
  m_pen->FindNextPathMarker();
  EXPECT_EQ(m_pen->m_dtDestination, ToEnemy);
}

// In an attack: the enemy runs into the wall, takes the markers round its end and reaches its enemy.
TEST_F(EnemyOnPathTest, AttackingEnemyFindsItsWayRoundAWall) {
  SetUpWorld();
  m_pen->Destroy();
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [](CEnemyBase &en) {
    en.PropertyValue<FLOAT>(en.PropertyForName("Run speed")) = 5;
    en.PropertyValue<FLOAT>(en.PropertyForName("Turn speed")) = 360;
    en.m_fCloseDistance = 2;
    // Nothing to fire at on the way: it must not give up before it gets there.
    en.m_tmGiveUp = 60;
  });
  Ticks(2);
  Damage(pen, m_ppl, 1);
  std::vector<CEntity *> apenPath;
  for (INDEX i = 0; i < 400 && pen->CalcDist(m_ppl) > 4; i++) {
    Tick();
    if (pen->m_penPathMarker != nullptr && (apenPath.empty() || apenPath.back() != pen->m_penPathMarker)) {
      apenPath.push_back(pen->m_penPathMarker);
    }
  }
  EXPECT_LT(pen->CalcDist(m_ppl), 4.0f);
  const std::vector<CEntity *> apenExpected{Named("Near"), Named("End"), Named("Far")};
  EXPECT_EQ(apenPath, apenExpected);
}

// A marker keeps no node in a save; saving what it loaded gives the same bytes.
TEST_F(EnemyPathTest, MarkersSaveAndLoadWithoutTheirNodes) {
  Ground();
  CNavigationMarker *pnmA = NewMarker(FLOAT3D(0, 0, 0), "A");
  pnmA->TargetPointer(0) = NewMarker(FLOAT3D(0, 0, -10), "B");
  pnmA->m_fMarkerRange = 3;
  StartMarkers();
  CTMemoryStream strmA = Save();
  m_pwo->Load_t(strmA);
  auto *pnmLoaded = static_cast<CNavigationMarker *>(m_pwo->EntityWithName("A"));
  ASSERT_NE(pnmLoaded, nullptr);
  EXPECT_EQ(pnmLoaded->m_ppnNode, nullptr);
  EXPECT_EQ(pnmLoaded->m_fMarkerRange, 3.0f);
  EXPECT_EQ(pnmLoaded->GetLink(0), m_pwo->EntityWithName("B"));
  EXPECT_EQ(static_cast<CNavigationMarker *>(m_pwo->EntityWithName("B"))->GetLink(0), pnmLoaded);
  strmA.SetPos_t(0);
  CTMemoryStream strmB = Save();
  EXPECT_EQ(strmA.mstrm_aubData, strmB.mstrm_aubData);
}

}  // namespace
