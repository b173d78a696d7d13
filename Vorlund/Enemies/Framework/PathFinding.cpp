// The search behind the path functions: the nearest marker to a point among the searcher's sectors, and
// A* over the markers' links. Both give exactly what a walk over every marker of the sectors and a list
// kept sorted by linear insertion give, ties included, without their cost on large graphs.
#include <Vorlund/Enemies/Framework/PathFinding.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

// Nodes are made in place in chunks that are kept from search to search, so that a search allocates
// nothing once the store has grown to the largest graph searched.
class CNodeStore {
public:
  CPathNode *New(CNavigationMarker *pnm) {
    const size_t i = ns_appnLive.size();
    if (i / ctPerChunk >= ns_aChunks.size()) ns_aChunks.push_back(std::make_unique<Slot[]>(ctPerChunk));
    auto *ppn = new (ns_aChunks[i / ctPerChunk][i % ctPerChunk].aub) CPathNode(pnm);
    ns_appnLive.push_back(ppn);
    return ppn;
  }
  void FreeAll() {
    for (CPathNode *ppn : ns_appnLive) ppn->~CPathNode();
    ns_appnLive.clear();
  }

private:
  static constexpr size_t ctPerChunk = 256;
  struct Slot {
    alignas(CPathNode) unsigned char aub[sizeof(CPathNode)];
  };
  std::vector<std::unique_ptr<Slot[]>> ns_aChunks;
  std::vector<CPathNode *> ns_appnLive;
};

// The open list in the order the search takes nodes from it. A node goes in before the first node whose
// f is at least its own, so that among equal f the newer comes first; a node whose way improves keeps its
// place, so the list is not sorted after all. It is cut into blocks, each with a bound that no f in it
// exceeds, and an insertion skips every block whose bound is below the new f: a bound stays true when a
// node's f falls, and is made exact again when a block is searched in vain.
class COpenList {
public:
  BOOL IsEmpty() const { return ol_ablBlocks.empty(); }
  void Clear() { ol_ablBlocks.clear(); }

  void Insert(CPathNode *ppn) {
    const FLOAT f = ppn->pn_fF;
    for (size_t ib = 0; ib < ol_ablBlocks.size(); ib++) {
      Block &bl = ol_ablBlocks[ib];
      if (!(bl.fBound >= f)) continue;
      FLOAT fMax = -3e38f;
      for (INDEX i = bl.iBegin; i < bl.iEnd; i++) {
        if (bl.apn[i]->pn_fF >= f) {
          InsertAt(ib, i, ppn);
          return;
        }
        fMax = std::max(fMax, bl.apn[i]->pn_fF);
      }
      bl.fBound = fMax;
    }
    if (ol_ablBlocks.empty()) ol_ablBlocks.emplace_back();
    InsertAt(ol_ablBlocks.size() - 1, ol_ablBlocks.back().iEnd, ppn);
  }

  CPathNode *PopFront() {
    Block &bl = ol_ablBlocks.front();
    CPathNode *ppn = bl.apn[bl.iBegin++];
    if (bl.iBegin == bl.iEnd) ol_ablBlocks.erase(ol_ablBlocks.begin());
    return ppn;
  }

  void Remove(CPathNode *ppn) {
    for (size_t ib = 0; ib < ol_ablBlocks.size(); ib++) {
      Block &bl = ol_ablBlocks[ib];
      CPathNode **pppn = std::find(bl.apn + bl.iBegin, bl.apn + bl.iEnd, ppn);
      if (pppn == bl.apn + bl.iEnd) continue;
      std::memmove(pppn, pppn + 1, (size_t)(bl.apn + bl.iEnd - pppn - 1) * sizeof(CPathNode *));
      if (--bl.iEnd == bl.iBegin) ol_ablBlocks.erase(ol_ablBlocks.begin() + (ptrdiff_t)ib);
      return;
    }
  }

private:
  static constexpr INDEX ctBlock = 16;
  struct Block {
    CPathNode *apn[ctBlock];
    INDEX iBegin = 0, iEnd = 0;
    FLOAT fBound = -3e38f;
  };
  std::vector<Block> ol_ablBlocks;

  // Puts the node at slot i of block ib, before the node there.
  void InsertAt(size_t ib, INDEX i, CPathNode *ppn) {
    if (ol_ablBlocks[ib].iEnd - ol_ablBlocks[ib].iBegin == ctBlock) {
      // A full block gives its upper half to a new one after it; both bounds stay true.
      ol_ablBlocks.insert(ol_ablBlocks.begin() + (ptrdiff_t)ib + 1, Block());
      Block &bl = ol_ablBlocks[ib], &blNew = ol_ablBlocks[ib + 1];
      const INDEX iHalf = bl.iBegin + ctBlock / 2;
      std::memcpy(blNew.apn, bl.apn + iHalf, (size_t)(bl.iEnd - iHalf) * sizeof(CPathNode *));
      blNew.iEnd = bl.iEnd - iHalf;
      blNew.fBound = bl.fBound;
      bl.iEnd = iHalf;
      if (i > iHalf) {
        i -= iHalf;
        ib++;
      }
    }
    Block &bl = ol_ablBlocks[ib];
    if (bl.iEnd == ctBlock) {
      std::memmove(bl.apn, bl.apn + bl.iBegin, (size_t)(bl.iEnd - bl.iBegin) * sizeof(CPathNode *));
      i -= bl.iBegin;
      bl.iEnd -= bl.iBegin;
      bl.iBegin = 0;
    }
    std::memmove(bl.apn + i + 1, bl.apn + i, (size_t)(bl.iEnd - i) * sizeof(CPathNode *));
    bl.apn[i] = ppn;
    bl.iEnd++;
    bl.fBound = std::max(bl.fBound, ppn->pn_fF);
  }
};

CNodeStore _nsNodes;
COpenList _olOpen;

FLOAT PathNodeDistance(const CPathNode *ppn1, const CPathNode *ppn2) { return (ppn1->pn_vPosition - ppn2->pn_vPosition).Length(); }

// Every node goes, and every marker forgets its node.
void FreePathNodes() {
  _olOpen.Clear();
  _nsNodes.FreeAll();
}

enum class PathSearch { Reached, Unreachable, GaveUp };

// A* from S to T over the links; eachLink(n, step) hands the node of each link of n's marker in link
// order to step, with its PathNodeDistance from n, and FALSE when it cannot stand for those links, which
// gives the search up.
template <class EachLink> PathSearch FindPathAStar(CPathNode *ppnS, CPathNode *ppnT, EachLink eachLink) {
  ppnS->pn_fG = 0;
  ppnS->pn_fH = PathNodeDistance(ppnS, ppnT);
  ppnS->pn_fF = ppnS->pn_fG + ppnS->pn_fH;
  _olOpen.Insert(ppnS);
  ppnS->pn_bOpen = TRUE;
  while (!_olOpen.IsEmpty()) {
    CPathNode *ppn = _olOpen.PopFront();
    ppn->pn_bOpen = FALSE;
    ppn->pn_bClosed = TRUE;
    if (ppn == ppnT) return PathSearch::Reached;
    const BOOL bLinks = eachLink(ppn, [ppn, ppnT](CPathNode *ppnLink, FLOAT fLength) {
      const FLOAT fCost = ppn->pn_fG + fLength;
      // Only a shorter way reopens a node: a cost that is not a number never is one, or nodes of no
      // place would reopen each other for ever.
      if ((ppnLink->pn_bOpen || ppnLink->pn_bClosed) && !(fCost < ppnLink->pn_fG)) return;
      ppnLink->pn_ppnParent = ppn;
      ppnLink->pn_fG = fCost;
      ppnLink->pn_fH = PathNodeDistance(ppnLink, ppnT);
      ppnLink->pn_fF = ppnLink->pn_fG + ppnLink->pn_fH;
      ppnLink->pn_bClosed = FALSE;
      if (!ppnLink->pn_bOpen) {
        _olOpen.Insert(ppnLink);
        ppnLink->pn_bOpen = TRUE;
      }
    });
    if (!bLinks) return PathSearch::GaveUp;
  }
  return PathSearch::Unreachable;
}

// The links as the markers hold them now, each turned into its marker's node as it is met.
BOOL EachLinkOfMarker(CPathNode *ppn, const auto &fnStep) {
  for (INDEX i = 0;; i++) {
    CNavigationMarker *pnmLink = ppn->pn_pnmMarker->GetLink(i);
    if (pnmLink == nullptr) return TRUE;
    CPathNode *ppnLink = pnmLink->GetPathNode();
    fnStep(ppnLink, PathNodeDistance(ppn, ppnLink));
  }
}

// The node after S on the way found to T: T itself when T is a link of S.
const CPathNode *FirstStep(const CPathNode *ppnT, const CNavigationMarker *pnmS) {
  const CPathNode *ppn = ppnT;
  while (ppn->pn_ppnParent != nullptr && ppn->pn_ppnParent->pn_pnmMarker != pnmS) ppn = ppn->pn_ppnParent;
  return ppn;
}

// Counts every change of any marker; an index made at another count is made again.
ULONG _ulMarkerChanges = 1;

// The navigation markers of one world for the nearest-marker search: their positions and boxes as they
// were when it was made, in a tree of boxes, so that a search reads only the markers that may touch the
// searcher's sectors and may lie nearer than the best one found so far.
class CMarkerIndex {
public:
  // The index of the world, made anew when a marker changed since it was made.
  static CMarkerIndex &Of(CWorld *pwo) {
    static CMarkerIndex miIndex;
    if (miIndex.mi_pwo != pwo || miIndex.mi_ulMade != _ulMarkerChanges) miIndex.Make(pwo);
    return miIndex;
  }

  CNavigationMarker *Nearest(const std::vector<CBrushSector *> &apbsc, const FLOAT3D &vPoint) {
    if (mi_aeMarkers.empty() && mi_aeOdd.empty()) return nullptr;
    if (AllKnownEmpty(apbsc)) return nullptr;
    Search s{vPoint, apbsc, FLOATaabbox3D()};
    BOOL bBounded = TRUE;
    for (const CBrushSector *pbsc : apbsc) {
      s.boxSectors |= pbsc->bsc_boxBoundingBox;
      bBounded = bBounded && Finite(pbsc->bsc_boxBoundingBox);
    }
    // A box that is not a number touches everything, and bounds nothing.
    if (!bBounded) s.boxSectors = FLOATaabbox3D(FLOAT3D(-INFINITY, -INFINITY, -INFINITY), FLOAT3D(INFINITY, INFINITY, INFINITY));
    if (!mi_anNodes.empty()) Visit(s, 0);
    for (const Entry &e : mi_aeOdd) Consider(s, e);
    // Without any marker touching them, these sectors give none until markers change or they move.
    if (!s.bTouching) {
      for (const CBrushSector *pbsc : apbsc) mi_mapEmptySectors[pbsc] = pbsc->bsc_boxBoundingBox;
    }
    return s.pnmBest;
  }

  // The marker after S on the way to T, or none when there is none. FALSE when the graph cannot answer for
  // S, T or a link met on the way (a marker it does not hold), and the search over the markers must.
  BOOL NextOnPath(CNavigationMarker *pnmS, CNavigationMarker *pnmT, CNavigationMarker *&pnmNext) {
    if (!mi_bGraphMade) MakeGraph();
    auto itS = mi_mapNodes.find(pnmS), itT = mi_mapNodes.find(pnmT);
    if (itS == mi_mapNodes.end() || itT == mi_mapNodes.end()) return FALSE;
    if (++mi_ulSearch == 0) {
      std::fill(mi_aulSearch.begin(), mi_aulSearch.end(), 0);
      mi_ulSearch = 1;
    }
    CPathNode *ppnS = Touch(itS->second), *ppnT = Touch(itT->second);
    const PathSearch ps = FindPathAStar(ppnS, ppnT, [this](CPathNode *ppn, const auto &fnStep) { return EachLink(ppn, fnStep); });
    _olOpen.Clear();
    if (ps == PathSearch::GaveUp) return FALSE;
    pnmNext = ps == PathSearch::Reached ? FirstStep(ppnT, pnmS)->pn_pnmMarker : nullptr;
    return TRUE;
  }

  ~CMarkerIndex() { DropGraph(); }

private:
  struct Entry {
    FLOAT3D e_vPosition;
    FLOATaabbox3D e_box;
    ULONG e_ulID;
    CNavigationMarker *e_pnm;
  };
  // A node covers entries [n_iBegin, n_iEnd): the box of their positions and the box of their boxes. Its
  // two halves are nodes n_iFirstChild and the one after; a leaf has none.
  struct Node {
    FLOATaabbox3D n_boxPositions, n_boxBoxes;
    INDEX n_iBegin = 0, n_iEnd = 0;
    INDEX n_iFirstChild = -1;
  };
  struct Search {
    const FLOAT3D &s_vPoint;
    const std::vector<CBrushSector *> &apbsc;
    FLOATaabbox3D boxSectors;  // of them all
    CNavigationMarker *pnmBest = nullptr;
    FLOAT fBest = 3e38f;
    size_t iBestSector = 0;
    ULONG ulBestID = 0;
    BOOL bTouching = FALSE;
  };
  static constexpr INDEX ctLeaf = 8;

  CWorld *mi_pwo = nullptr;
  ULONG mi_ulMade = 0;
  std::vector<Entry> mi_aeMarkers;
  // Markers whose position or box is not finite: no tree orders them, every search reads them.
  std::vector<Entry> mi_aeOdd;
  std::vector<Node> mi_anNodes;
  // Sectors, with their boxes, that no marker touches.
  std::unordered_map<const CBrushSector *, FLOATaabbox3D> mi_mapEmptySectors;

  // The graph of the path search, made on its first use: a node for every marker a link can lead to,
  // reset when a search first meets it, so that a search reads the markers only for their links.
  struct Links {
    CEntity *l_apenSlots[CNavigationMarker::ctLinks] = {};  // what the marker's slots held when read
    INDEX l_aiNodes[CNavigationMarker::ctLinks] = {};
    FLOAT l_afLengths[CNavigationMarker::ctLinks] = {};
    INDEX l_ctNodes = 0;
    BOOL l_bRead = FALSE;
    BOOL l_bOutside = FALSE;  // a link leads to a marker the graph does not hold
  };
  BOOL mi_bGraphMade = FALSE;
  std::vector<CPathNode> mi_apnNodes;
  std::vector<Links> mi_alLinks;
  std::vector<ULONG> mi_aulSearch;  // the search that last reset each node
  ULONG mi_ulSearch = 0;
  std::unordered_map<const CEntity *, INDEX> mi_mapNodes;

  void MakeGraph() {
    mi_bGraphMade = TRUE;
    // Only what GetLink takes for a marker: its exact class, not ended (a marker that ends changes the index).
    auto Takes = [](const Entry &e) { return e.e_pnm->GetClass() == &CNavigationMarker::ClassRecord(); };
    size_t ct = 0;
    for (const std::vector<Entry> *pae : {&mi_aeMarkers, &mi_aeOdd}) ct += (size_t)std::count_if(pae->begin(), pae->end(), Takes);
    mi_apnNodes.reserve(ct);
    for (const std::vector<Entry> *pae : {&mi_aeMarkers, &mi_aeOdd}) {
      for (const Entry &e : *pae) {
        if (!Takes(e)) continue;
        mi_mapNodes[e.e_pnm] = (INDEX)mi_apnNodes.size();
        mi_apnNodes.emplace_back(e.e_pnm);
      }
    }
    mi_alLinks.assign(ct, Links());
    mi_aulSearch.assign(ct, 0);
    mi_ulSearch = 0;
  }

  // The nodes belong to the graph: they leave no marker and no list when it goes.
  void DropGraph() {
    for (CPathNode &pn : mi_apnNodes) {
      pn.pn_pnmMarker = nullptr;
      pn.pn_bOpen = FALSE;
    }
    mi_apnNodes.clear();
    mi_alLinks.clear();
    mi_aulSearch.clear();
    mi_mapNodes.clear();
    mi_bGraphMade = FALSE;
  }

  CPathNode *Touch(INDEX i) {
    CPathNode &pn = mi_apnNodes[(size_t)i];
    if (mi_aulSearch[(size_t)i] != mi_ulSearch) {
      mi_aulSearch[(size_t)i] = mi_ulSearch;
      // Its slots are read when it is taken from the open list, mostly long after: asked for now, they
      // are there by then rather than waited for.
      const CEntityPointer *apen = pn.pn_pnmMarker->m_apenTarget;
      __builtin_prefetch(apen);
      __builtin_prefetch(apen + CNavigationMarker::ctLinks - 1);
      pn.pn_ppnParent = nullptr;
      pn.pn_fG = pn.pn_fH = pn.pn_fF = 0;
      pn.pn_bOpen = pn.pn_bClosed = FALSE;
    }
    return &pn;
  }

  // A level may change a slot at any time: the slots are read again whenever they differ from the last
  // reading, and what they lead to is taken as GetLink takes it.
  BOOL EachLink(CPathNode *ppn, const auto &fnStep) {
    Links &l = mi_alLinks[(size_t)(ppn - mi_apnNodes.data())];
    const CNavigationMarker *pnm = ppn->pn_pnmMarker;
    BOOL bSame = l.l_bRead;
    for (INDEX i = 0; i < CNavigationMarker::ctLinks && bSame; i++) bSame = l.l_apenSlots[i] == pnm->m_apenTarget[i].ep_pen;
    if (!bSame) ReadLinks(l, *ppn);
    if (l.l_bOutside) return FALSE;
    for (INDEX i = 0; i < l.l_ctNodes; i++) fnStep(Touch(l.l_aiNodes[i]), l.l_afLengths[i]);
    return TRUE;
  }

  void ReadLinks(Links &l, const CPathNode &pn) {
    const CNavigationMarker &nm = *pn.pn_pnmMarker;
    l = Links();
    l.l_bRead = TRUE;
    for (INDEX i = 0; i < CNavigationMarker::ctLinks; i++) l.l_apenSlots[i] = nm.m_apenTarget[i].ep_pen;
    for (INDEX i = 0; i < CNavigationMarker::ctLinks; i++) {
      auto it = l.l_apenSlots[i] != nullptr ? mi_mapNodes.find(l.l_apenSlots[i]) : mi_mapNodes.end();
      if (it == mi_mapNodes.end()) {
        l.l_bOutside = nm.GetLink(i) != nullptr;
        return;
      }
      l.l_afLengths[l.l_ctNodes] = PathNodeDistance(&pn, &mi_apnNodes[(size_t)it->second]);
      l.l_aiNodes[l.l_ctNodes++] = it->second;
    }
  }

  static BOOL Finite(const FLOATaabbox3D &box) {
    for (int i = 1; i <= 3; i++) {
      if (!std::isfinite(box.minvect(i)) || !std::isfinite(box.maxvect(i))) return FALSE;
    }
    return TRUE;
  }

  void Make(CWorld *pwo) {
    DropGraph();
    mi_pwo = pwo;
    mi_ulMade = _ulMarkerChanges;
    mi_aeMarkers.clear();
    mi_aeOdd.clear();
    mi_anNodes.clear();
    mi_mapEmptySectors.clear();
    pwo->ForEachEntity([&](CEntity *pen) {
      CNavigationMarker *pnm = vl::OfClass<CNavigationMarker>(pen);
      if (pnm == nullptr) return;
      Entry e{pen->GetPlacement().pl_PositionVector, FLOATaabbox3D(), pen->en_ulID, pnm};
      pen->GetBoundingBox(e.e_box);
      (Finite(FLOATaabbox3D(e.e_vPosition)) && Finite(e.e_box) ? mi_aeMarkers : mi_aeOdd).push_back(e);
    });
    if (mi_aeMarkers.empty()) return;
    mi_anNodes.emplace_back();
    MakeNode(0, 0, (INDEX)mi_aeMarkers.size());
  }

  // Halves the entries across the longest side of their positions' box until a node holds few.
  void MakeNode(INDEX iNode, INDEX iBegin, INDEX iEnd) {
    Node n;
    n.n_iBegin = iBegin;
    n.n_iEnd = iEnd;
    for (INDEX i = iBegin; i < iEnd; i++) {
      n.n_boxPositions |= mi_aeMarkers[(size_t)i].e_vPosition;
      n.n_boxBoxes |= mi_aeMarkers[(size_t)i].e_box;
    }
    if (iEnd - iBegin > ctLeaf) {
      const FLOAT3D vSize = n.n_boxPositions.Size();
      const int iAxis = vSize(1) >= vSize(2) && vSize(1) >= vSize(3) ? 1 : vSize(2) >= vSize(3) ? 2 : 3;
      const INDEX iMiddle = (iBegin + iEnd) / 2;
      std::nth_element(mi_aeMarkers.begin() + iBegin, mi_aeMarkers.begin() + iMiddle, mi_aeMarkers.begin() + iEnd,
                       [iAxis](const Entry &a, const Entry &b) { return a.e_vPosition(iAxis) < b.e_vPosition(iAxis); });
      n.n_iFirstChild = (INDEX)mi_anNodes.size();
      mi_anNodes.emplace_back();
      mi_anNodes.emplace_back();
      MakeNode(n.n_iFirstChild, iBegin, iMiddle);
      MakeNode(n.n_iFirstChild + 1, iMiddle, iEnd);
    }
    mi_anNodes[(size_t)iNode] = n;
  }

  BOOL AllKnownEmpty(const std::vector<CBrushSector *> &apbsc) const {
    if (mi_mapEmptySectors.empty()) return FALSE;
    for (const CBrushSector *pbsc : apbsc) {
      auto it = mi_mapEmptySectors.find(pbsc);
      if (it == mi_mapEmptySectors.end() || it->second.minvect != pbsc->bsc_boxBoundingBox.minvect ||
          it->second.maxvect != pbsc->bsc_boxBoundingBox.maxvect) {
        return FALSE;
      }
    }
    return TRUE;
  }

  // No position in the box lies nearer to the point than this, less a little more than a distance
  // computed in FLOAT may fall short of the true one.
  static DOUBLE LowerBound(const FLOATaabbox3D &box, const FLOAT3D &v) {
    DOUBLE f2 = 0;
    for (int i = 1; i <= 3; i++) {
      const DOUBLE d = std::max({(DOUBLE)box.minvect(i) - v(i), (DOUBLE)v(i) - box.maxvect(i), 0.0});
      f2 += d * d;
    }
    return std::sqrt(f2) * (1 - 1e-5);
  }

  void Visit(Search &s, INDEX iNode) {
    const Node &n = mi_anNodes[(size_t)iNode];
    if (!n.n_boxBoxes.HasContactWith(s.boxSectors)) return;
    if (s.pnmBest != nullptr && LowerBound(n.n_boxPositions, s.s_vPoint) > s.fBest) return;
    if (n.n_iFirstChild < 0) {
      for (INDEX i = n.n_iBegin; i < n.n_iEnd; i++) Consider(s, mi_aeMarkers[(size_t)i]);
      return;
    }
    // The nearer half first, so that its best cuts off more of the other.
    const INDEX iA = n.n_iFirstChild, iB = n.n_iFirstChild + 1;
    const BOOL bBFirst = LowerBound(mi_anNodes[(size_t)iB].n_boxPositions, s.s_vPoint) <
                         LowerBound(mi_anNodes[(size_t)iA].n_boxPositions, s.s_vPoint);
    Visit(s, bBFirst ? iB : iA);
    Visit(s, bBFirst ? iA : iB);
  }

  // The order of preference does not depend on the order markers are met in: the distance, then the
  // first of the searcher's sectors the box touches, then the ID.
  static void Consider(Search &s, const Entry &e) {
    size_t iSector = 0;
    while (iSector < s.apbsc.size() && !e.e_box.HasContactWith(s.apbsc[iSector]->bsc_boxBoundingBox)) iSector++;
    if (iSector == s.apbsc.size()) return;
    s.bTouching = TRUE;
    const FLOAT fDistance = (s.s_vPoint - e.e_vPosition).Length();
    const BOOL bBetter = fDistance < s.fBest || (fDistance == s.fBest && s.pnmBest != nullptr &&
                                                 (iSector < s.iBestSector || (iSector == s.iBestSector && e.e_ulID < s.ulBestID)));
    if (!bBetter) return;
    s.pnmBest = e.e_pnm;
    s.fBest = fDistance;
    s.iBestSector = iSector;
    s.ulBestID = e.e_ulID;
  }
};

}  // namespace

CPathNode *NewPathNode(CNavigationMarker *pnm) { return _nsNodes.New(pnm); }

void NavigationMarkersChanged() { _ulMarkerChanges++; }

CNavigationMarker *FindNearestNavigationMarker(CEntity *penThis, const FLOAT3D &vPoint) {
  if (penThis == nullptr || penThis->GetWorld() == nullptr) return nullptr;
  if (penThis->en_apbscSectors.empty()) penThis->FindSectorsAroundEntity();
  if (penThis->en_apbscSectors.empty()) return nullptr;
  return CMarkerIndex::Of(penThis->GetWorld()).Nearest(penThis->en_apbscSectors, vPoint);
}

CPathNode::CPathNode(CNavigationMarker *pnm) : pn_pnmMarker(pnm) {
  if (pnm != nullptr) pn_vPosition = pnm->GetPlacement().pl_PositionVector;
}

CPathNode::~CPathNode() {
  if (pn_pnmMarker != nullptr && pn_pnmMarker->m_ppnNode == this) pn_pnmMarker->m_ppnNode = nullptr;
  if (pn_bOpen) _olOpen.Remove(this);
}

CPathNode::CPathNode(const CPathNode &other)
    : pn_pnmMarker(other.pn_pnmMarker), pn_vPosition(other.pn_vPosition), pn_ppnParent(other.pn_ppnParent), pn_fG(other.pn_fG), pn_fH(other.pn_fH),
      pn_fF(other.pn_fF) {}

CPathNode &CPathNode::operator=(const CPathNode &other) {
  if (pn_bOpen) _olOpen.Remove(this);
  pn_bOpen = pn_bClosed = FALSE;
  pn_pnmMarker = other.pn_pnmMarker;
  pn_vPosition = other.pn_vPosition;
  pn_ppnParent = other.pn_ppnParent;
  pn_fG = other.pn_fG;
  pn_fH = other.pn_fH;
  pn_fF = other.pn_fF;
  return *this;
}

const CTString &CPathNode::GetName() const {
  static const CTString strNone = "<none>";
  return pn_pnmMarker != nullptr ? pn_pnmMarker->GetName() : strNone;
}

CPathNode *CPathNode::GetLink(INDEX i) const {
  if (pn_pnmMarker == nullptr) return nullptr;
  CNavigationMarker *pnm = pn_pnmMarker->GetLink(i);
  return pnm != nullptr ? pnm->GetPathNode() : nullptr;
}

void PATH_FindFirstMarker(CEntity *penThis, const FLOAT3D &vSource, const FLOAT3D &vTarget, CEntityPointer &penMarker,
                          FLOAT3D &vPath) {
  // Without a marker near the source the answer is none whatever lies near the target.
  CNavigationMarker *pnmSource = FindNearestNavigationMarker(penThis, vSource);
  CNavigationMarker *pnmTarget = pnmSource != nullptr ? FindNearestNavigationMarker(penThis, vTarget) : nullptr;
  if (pnmSource != nullptr && pnmTarget != nullptr && pnmSource != pnmTarget) {
    penMarker = pnmSource;
    vPath = pnmSource->GetPlacement().pl_PositionVector;
    return;
  }
  penMarker = nullptr;
  vPath = vSource;
}

// Without a current marker there is nowhere to go on from.
void PATH_FindNextMarker(CEntity *penThis, const FLOAT3D &vSource, const FLOAT3D &vTarget, CEntityPointer &penMarker,
                         FLOAT3D &vPath) {
  auto *pnmCurrent = dynamic_cast<CNavigationMarker *>(penMarker.ep_pen);
  CNavigationMarker *pnmTarget = pnmCurrent != nullptr ? FindNearestNavigationMarker(penThis, vTarget) : nullptr;
  penMarker = nullptr;
  vPath = vSource;
  if (pnmTarget == nullptr || pnmTarget == pnmCurrent) return;
  CNavigationMarker *pnmNext = nullptr;
  if (!CMarkerIndex::Of(penThis->GetWorld()).NextOnPath(pnmCurrent, pnmTarget, pnmNext)) {
    CPathNode *ppnT = pnmTarget->GetPathNode();
    const PathSearch ps = FindPathAStar(pnmCurrent->GetPathNode(), ppnT, [](CPathNode *ppn, const auto &fnStep) { return EachLinkOfMarker(ppn, fnStep); });
    if (ps == PathSearch::Reached) pnmNext = FirstStep(ppnT, pnmCurrent)->pn_pnmMarker;
    FreePathNodes();
  }
  if (pnmNext == nullptr) return;
  penMarker = pnmNext;
  vPath = pnmNext->GetPlacement().pl_PositionVector;
}
