// The search behind the path functions: the nearest marker to a point among the searcher's sectors, and
// A* over the markers' links. Both give exactly what a walk over every entity of the sectors and a list
// kept sorted by linear insertion give, ties included, without their cost on large graphs.
#include <Vorlund/Enemies/Framework/PathFinding.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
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
  static constexpr INDEX ctBlock = 32;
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
// Found by the nearest-marker search, kept from call to call.
std::vector<CEntity *> _apenFound;

FLOAT PathNodeDistance(const CPathNode *ppn1, const CPathNode *ppn2) { return (ppn1->pn_vPosition - ppn2->pn_vPosition).Length(); }

// Every node goes, and every marker forgets its node.
void FreePathNodes() {
  _olOpen.Clear();
  _nsNodes.FreeAll();
}

// The marker nearest to the point among those in the searcher's sectors; a tie goes to the one met first
// when the sectors are walked in order, each in ID order: the lower sector, then the lower ID. The search
// widens a cube around the point until the best marker found lies nearer than anything outside it could,
// or the cube holds all the sectors.
CNavigationMarker *FindNearestNavigationMarker(CEntity *penThis, const FLOAT3D &vPoint) {
  if (penThis == nullptr || penThis->GetWorld() == nullptr) return nullptr;
  if (penThis->en_apbscSectors.empty()) penThis->FindSectorsAroundEntity();
  const std::vector<CBrushSector *> &apbsc = penThis->en_apbscSectors;
  if (apbsc.empty()) return nullptr;
  FLOATaabbox3D boxSectors;
  for (const CBrushSector *pbsc : apbsc) boxSectors |= pbsc->bsc_boxBoundingBox;
  const FLOAT fSlack = CNavigationMarker::BoxSlack();

  CNavigationMarker *pnmBest = nullptr;
  FLOAT fBest = 3e38f;
  size_t iBestSector = 0;
  for (FLOAT fHalf = 8.0f;; fHalf *= 4.0f) {
    FLOATaabbox3D boxQuery(vPoint - FLOAT3D(fHalf, fHalf, fHalf), vPoint + FLOAT3D(fHalf, fHalf, fHalf));
    const BOOL bAll = boxQuery.minvect(1) <= boxSectors.minvect(1) && boxQuery.minvect(2) <= boxSectors.minvect(2) &&
                      boxQuery.minvect(3) <= boxSectors.minvect(3) && boxQuery.maxvect(1) >= boxSectors.maxvect(1) &&
                      boxQuery.maxvect(2) >= boxSectors.maxvect(2) && boxQuery.maxvect(3) >= boxSectors.maxvect(3);
    if (bAll) boxQuery = boxSectors;
    penThis->GetWorld()->FindEntitiesTouching(boxQuery, _apenFound);
    for (CEntity *pen : _apenFound) {
      CNavigationMarker *pnm = vl::OfClass<CNavigationMarker>(pen);
      if (pnm == nullptr) continue;
      FLOATaabbox3D box;
      pen->GetBoundingBox(box);
      size_t iSector = 0;
      while (iSector < apbsc.size() && !box.HasContactWith(apbsc[iSector]->bsc_boxBoundingBox)) iSector++;
      if (iSector == apbsc.size()) continue;
      const FLOAT fDistance = (vPoint - pen->GetPlacement().pl_PositionVector).Length();
      const BOOL bBetter = fDistance < fBest ||
                           (fDistance == fBest && pnmBest != nullptr &&
                            (iSector < iBestSector || (iSector == iBestSector && pen->en_ulID < pnmBest->en_ulID)));
      if (!bBetter) continue;
      pnmBest = pnm;
      fBest = fDistance;
      iBestSector = iSector;
    }
    // A marker outside the cube lies farther than its half size less how far a position may lie
    // outside its box (with a margin for the rounding of the boxes).
    if (bAll || (pnmBest != nullptr && fBest < fHalf - fSlack - 0.01f)) break;
  }
  return pnmBest;
}

// A* from S to T over the links; TRUE when T was reached.
BOOL FindPathAStar(CNavigationMarker *pnmS, CNavigationMarker *pnmT) {
  CPathNode *ppnS = pnmS->GetPathNode();
  CPathNode *ppnT = pnmT->GetPathNode();
  ppnS->pn_fG = 0;
  ppnS->pn_fH = PathNodeDistance(ppnS, ppnT);
  ppnS->pn_fF = ppnS->pn_fG + ppnS->pn_fH;
  _olOpen.Insert(ppnS);
  ppnS->pn_bOpen = TRUE;
  while (!_olOpen.IsEmpty()) {
    CPathNode *ppn = _olOpen.PopFront();
    ppn->pn_bOpen = FALSE;
    ppn->pn_bClosed = TRUE;
    if (ppn == ppnT) return TRUE;
    for (INDEX i = 0;; i++) {
      CNavigationMarker *pnmLink = ppn->pn_pnmMarker->GetLink(i);
      if (pnmLink == nullptr) break;
      CPathNode *ppnLink = pnmLink->GetPathNode();
      const FLOAT fCost = ppn->pn_fG + PathNodeDistance(ppn, ppnLink);
      if ((ppnLink->pn_bOpen || ppnLink->pn_bClosed) && fCost >= ppnLink->pn_fG) continue;
      ppnLink->pn_ppnParent = ppn;
      ppnLink->pn_fG = fCost;
      ppnLink->pn_fH = PathNodeDistance(ppnLink, ppnT);
      ppnLink->pn_fF = ppnLink->pn_fG + ppnLink->pn_fH;
      ppnLink->pn_bClosed = FALSE;
      if (!ppnLink->pn_bOpen) {
        _olOpen.Insert(ppnLink);
        ppnLink->pn_bOpen = TRUE;
      }
    }
  }
  return FALSE;
}

}  // namespace

CPathNode *NewPathNode(CNavigationMarker *pnm) { return _nsNodes.New(pnm); }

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
  CNavigationMarker *pnmSource = FindNearestNavigationMarker(penThis, vSource);
  CNavigationMarker *pnmTarget = FindNearestNavigationMarker(penThis, vTarget);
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
  if (FindPathAStar(pnmCurrent, pnmTarget)) {
    const CPathNode *ppn = pnmTarget->GetPathNode();
    while (ppn->pn_ppnParent != nullptr && ppn->pn_ppnParent->pn_pnmMarker != pnmCurrent) ppn = ppn->pn_ppnParent;
    penMarker = ppn->pn_pnmMarker;
    vPath = ppn->pn_pnmMarker->GetPlacement().pl_PositionVector;
  }
  FreePathNodes();
}
