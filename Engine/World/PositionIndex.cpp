#include <Engine/World/PositionIndex.h>
#include <Engine/Entities/Entity.h>
#include <Engine/World/World.h>
#include <algorithm>
#include <cmath>

namespace {
// Columns and rows stay well inside 32 bits, so two make one key.
constexpr DOUBLE MaxColumn = 1e9;

BOOL ColumnOf(DOUBLE f, SQUAD &iColumn) {
  const DOUBLE fColumn = std::floor(f / CPositionIndex::CellSize);
  if (!(std::fabs(fColumn) < MaxColumn)) return FALSE;
  iColumn = (SQUAD)fColumn;
  return TRUE;
}
UQUAD KeyOf(SQUAD iX, SQUAD iZ) { return ((UQUAD)(ULONG)(SLONG)iX << 32) | (UQUAD)(ULONG)(SLONG)iZ; }
// The moment a search that does not wait is answered as of.
constexpr ULONG AsOfNow = ~(ULONG)0;
}  // namespace

UQUAD CPositionIndex::CellOf(const FLOAT3D &v) {
  SQUAD iX, iZ;
  // A position that is not a number lies in every box: it stands where every search reads.
  if (!std::isfinite(v(2)) || !ColumnOf(v(1), iX) || !ColumnOf(v(3), iZ)) return OutsideCell;
  return KeyOf(iX, iZ);
}

ULONG CPositionIndex::SearchWaits(CWorld *pwo) {
  pi_pwoWaiting = pwo;
  pi_bWaiting = TRUE;
  return ++pi_ulMoment;
}

// Far from running out, the moments start again while nothing waits: no cell then needs its own.
void CPositionIndex::Forget() {
  pi_pwoWaiting = nullptr;
  pi_bWaiting = FALSE;
  // Most drains kept nothing: a map emptied still clears all its buckets.
  if (!pi_mapKept.empty()) pi_mapKept.clear();
  pi_aeKept.clear();
  if (pi_ulMoment < (1u << 30)) return;
  for (auto &[uqCell, ce] : pi_mapCells) ce.c_ulChanged = 0;
  pi_ulMoment = 0;
}

void CPositionIndex::Changing(UQUAD uqCell, Cell &ce) {
  if (pi_bWaiting && pi_ulMoment > ce.c_ulChanged) {
    const size_t iFirst = pi_aeKept.size();
    pi_aeKept.insert(pi_aeKept.end(), ce.c_ae.begin(), ce.c_ae.end());
    pi_mapKept[uqCell].push_back({.k_ulUntil = pi_ulMoment, .k_iFirst = iFirst, .k_iEnd = pi_aeKept.size()});
  }
  ce.c_ulChanged = pi_ulMoment;
}

void CPositionIndex::Place(CEntity *pen) {
  // The destroyed are never found again.
  if (pen->IsDeleted()) {
    Removed(pen);
    return;
  }
  const FLOAT3D &v = pen->GetPlacement().pl_PositionVector;
  const UQUAD uqCell = CellOf(v);
  if (pen->en_ulPositionGeneration == pi_ulGeneration) {
    if (pen->en_uqPositionCell == uqCell) {
      Cell &ce = *static_cast<Cell *>(pen->en_pvPositionCell);
      Entry &e = ce.c_ae[(size_t)pen->en_iInPositionCell];
      if (e.e_vPosition == v && e.e_iSlot == pen->en_iWorldSlot) return;
      Changing(uqCell, ce);
      e.e_vPosition = v;
      e.e_iSlot = pen->en_iWorldSlot;
      return;
    }
    Take(pen);
  }
  Cell &ce = pi_mapCells[uqCell];
  Changing(uqCell, ce);
  pen->en_ulPositionGeneration = pi_ulGeneration;
  pen->en_uqPositionCell = uqCell;
  pen->en_pvPositionCell = &ce;
  pen->en_iInPositionCell = (INDEX)ce.c_ae.size();
  ce.c_ae.push_back({.e_vPosition = v, .e_iSlot = pen->en_iWorldSlot, .e_pen = pen, .e_bHandles = pen->HandlesEvents()});
}

void CPositionIndex::Take(CEntity *pen) {
  Cell &ce = *static_cast<Cell *>(pen->en_pvPositionCell);
  Changing(pen->en_uqPositionCell, ce);
  const Entry eLast = ce.c_ae.back();
  ce.c_ae[(size_t)pen->en_iInPositionCell] = eLast;
  eLast.e_pen->en_iInPositionCell = pen->en_iInPositionCell;
  ce.c_ae.pop_back();
  // A cell kept for a search that waits shows it as it stood; the live one can go.
  if (ce.c_ae.empty()) pi_mapCells.erase(pen->en_uqPositionCell);
  pen->en_ulPositionGeneration = 0;
  pen->en_iInPositionCell = -1;
  pen->en_pvPositionCell = nullptr;
}

void CPositionIndex::SlotChanged(CEntity *pen) {
  if (!pi_bBuilt || pen->en_ulPositionGeneration != pi_ulGeneration) return;
  Cell &ce = *static_cast<Cell *>(pen->en_pvPositionCell);
  Changing(pen->en_uqPositionCell, ce);
  ce.c_ae[(size_t)pen->en_iInPositionCell].e_iSlot = pen->en_iWorldSlot;
}

void CPositionIndex::Removed(CEntity *pen) {
  if (pi_bBuilt && pen->en_ulPositionGeneration == pi_ulGeneration) Take(pen);
}

ULONG CPositionIndex::NewGeneration() {
  static ULONG ulLast = 0;
  if (++ulLast == 0) ulLast = 1;
  return ulLast;
}

void CPositionIndex::Reset() {
  if (pi_pwoWaiting != nullptr) pi_pwoWaiting->ListWaitingRanges();
  Forget();
  pi_bBuilt = FALSE;
  pi_mapCells.clear();
  // Whatever an entity recorded of this index no longer counts.
  pi_ulGeneration = NewGeneration();
}

// The columns and rows a box covers, when it bounds them.
BOOL CPositionIndex::CellsOfBox(const FLOATaabbox3D &box, SQUAD &iX0, SQUAD &iX1, SQUAD &iZ0, SQUAD &iZ1) const {
  return ColumnOf(box.minvect(1), iX0) && ColumnOf(box.maxvect(1), iX1) && ColumnOf(box.minvect(3), iZ0) &&
         ColumnOf(box.maxvect(3), iZ1) && std::isfinite(box.minvect(2)) && std::isfinite(box.maxvect(2));
}

// A box over more cells than hold anyone (or one that bounds nothing) is answered from the container, in
// its order.
BOOL CPositionIndex::AnswersFromCells(const std::vector<CEntity *> &apenContainer, const FLOATaabbox3D &box) {
  SQUAD iX0, iX1, iZ0, iZ1;
  return CellsToRead(apenContainer, box, iX0, iX1, iZ0, iZ1);
}

// The cells the box covers, when the box is answered from them (building the index first).
BOOL CPositionIndex::CellsToRead(const std::vector<CEntity *> &apenContainer, const FLOATaabbox3D &box, SQUAD &iX0,
                                 SQUAD &iX1, SQUAD &iZ0, SQUAD &iZ1) {
  if (!CellsOfBox(box, iX0, iX1, iZ0, iZ1)) return FALSE;
  if (!pi_bBuilt) {
    for (CEntity *pen : apenContainer) {
      if (pen != nullptr) Place(pen);
    }
    pi_bBuilt = TRUE;
  }
  return iX0 <= iX1 && iZ0 <= iZ1 && (DOUBLE)(iX1 - iX0 + 1) * (DOUBLE)(iZ1 - iZ0 + 1) < (DOUBLE)pi_mapCells.size();
}

void CPositionIndex::ReadCells(const FLOATaabbox3D &box, SQUAD iX0, SQUAD iX1, SQUAD iZ0, SQUAD iZ1, ULONG ulAsOf) {
  std::vector<const Entry *> &apeFound = pi_apeFound;
  apeFound.clear();
  const BOOL bKept = ulAsOf != AsOfNow && !pi_mapKept.empty();
  auto Read = [&](UQUAD uqCell) {
    const Entry *pe = nullptr, *peEnd = nullptr;
    BOOL bFound = FALSE;
    // As it stood then: kept by the first change after that moment, or as it is if none came since.
    if (bKept) {
      auto itKept = pi_mapKept.find(uqCell);
      if (itKept != pi_mapKept.end()) {
        // Kept in the order of the changes: a busy cell is kept many times in a fight.
        const std::vector<Kept> &ak = itKept->second;
        auto itFirst = std::lower_bound(ak.begin(), ak.end(), ulAsOf, [](const Kept &k, ULONG ul) { return k.k_ulUntil < ul; });
        if (itFirst != ak.end()) {
          pe = pi_aeKept.data() + itFirst->k_iFirst;
          peEnd = pi_aeKept.data() + itFirst->k_iEnd;
          bFound = TRUE;
        }
      }
    }
    if (!bFound) {
      auto it = pi_mapCells.find(uqCell);
      if (it == pi_mapCells.end()) return;
      pe = it->second.c_ae.data();
      peEnd = pe + it->second.c_ae.size();
    }
    for (; pe != peEnd; pe++) {
      if (box.HasContactWith(pe->e_vPosition)) apeFound.push_back(pe);
    }
  };
  for (SQUAD iX = iX0; iX <= iX1; iX++) {
    for (SQUAD iZ = iZ0; iZ <= iZ1; iZ++) Read(KeyOf(iX, iZ));
  }
  Read(OutsideCell);
}

void CPositionIndex::InBox(const std::vector<CEntity *> &apenContainer, const FLOATaabbox3D &box, FoundList &afo) {
  SQUAD iX0, iX1, iZ0, iZ1;
  if (!CellsToRead(apenContainer, box, iX0, iX1, iZ0, iZ1)) {
    for (size_t i = 0; i < apenContainer.size(); i++) {
      CEntity *pen = apenContainer[i];
      if (pen != nullptr && !pen->IsDeleted() && box.HasContactWith(pen->GetPlacement().pl_PositionVector)) {
        afo.push_back(FoundOf((INDEX)i, pen->HandlesEvents()));
      }
    }
    return;
  }
  ReadCells(box, iX0, iX1, iZ0, iZ1, AsOfNow);
  Answer(apenContainer.size(), afo);
}

// A search that waits was answered from the cells when asked, and so it is now, whatever their number.
void CPositionIndex::InBoxAsOf(const std::vector<CEntity *> &apenContainer, const FLOATaabbox3D &box, ULONG ulAsked,
                               FoundList &afo) {
  SQUAD iX0, iX1, iZ0, iZ1;
  if (!CellsOfBox(box, iX0, iX1, iZ0, iZ1)) return;
  ReadCells(box, iX0, iX1, iZ0, iZ1, ulAsked);
  Answer(apenContainer.size(), afo);
}

void CPositionIndex::Answer(size_t ctContainer, FoundList &afo) {
  std::vector<const Entry *> &apeFound = pi_apeFound;
  // Back in the container's order: few are sorted, many marked by their slots and read off in order.
  if (apeFound.size() * 64 < ctContainer) {
    std::sort(apeFound.begin(), apeFound.end(), [](const Entry *a, const Entry *b) { return a->e_iSlot < b->e_iSlot; });
    for (const Entry *pe : apeFound) afo.push_back(FoundOf(pe->e_iSlot, pe->e_bHandles));
    return;
  }
  // The bits say all a receiver needs, so the entries are not read again.
  const size_t ctWords = (ctContainer + 63) / 64;
  std::vector<UQUAD> &auq = pi_auqSlots;
  auq.assign(2 * ctWords, 0);
  UQUAD *puqFound = auq.data(), *puqHandles = auq.data() + ctWords;
  for (const Entry *pe : apeFound) {
    const size_t iWord = (size_t)pe->e_iSlot / 64;
    const UQUAD uqBit = 1ull << ((size_t)pe->e_iSlot % 64);
    puqFound[iWord] |= uqBit;
    if (pe->e_bHandles) puqHandles[iWord] |= uqBit;
  }
  for (size_t iWord = 0; iWord < ctWords; iWord++) {
    for (UQUAD uq = puqFound[iWord]; uq != 0; uq &= uq - 1) {
      const size_t iBit = (size_t)__builtin_ctzll(uq);
      afo.push_back(FoundOf((INDEX)(iWord * 64 + iBit), (BOOL)((puqHandles[iWord] >> iBit) & 1)));
    }
  }
}
