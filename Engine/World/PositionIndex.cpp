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
}  // namespace

UQUAD CPositionIndex::CellOf(const FLOAT3D &v) {
  SQUAD iX, iZ;
  // A position that is not a number lies in every box: it stands where every search reads.
  if (!std::isfinite(v(2)) || !ColumnOf(v(1), iX) || !ColumnOf(v(3), iZ)) return OutsideCell;
  return KeyOf(iX, iZ);
}

void CPositionIndex::BeforeChange() {
  if (pi_pwoWaiting == nullptr) return;
  CWorld *pwo = pi_pwoWaiting;
  pi_pwoWaiting = nullptr;
  pwo->ListWaitingRanges();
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
      Entry &e = (*static_cast<Cell *>(pen->en_pvPositionCell))[(size_t)pen->en_iInPositionCell];
      if (e.e_vPosition == v && e.e_iSlot == pen->en_iWorldSlot) return;
      BeforeChange();
      e.e_vPosition = v;
      e.e_iSlot = pen->en_iWorldSlot;
      return;
    }
    BeforeChange();
    Take(pen);
  }
  BeforeChange();
  Cell &ce = pi_mapCells[uqCell];
  pen->en_ulPositionGeneration = pi_ulGeneration;
  pen->en_uqPositionCell = uqCell;
  pen->en_pvPositionCell = &ce;
  pen->en_iInPositionCell = (INDEX)ce.size();
  ce.push_back({.e_vPosition = v, .e_iSlot = pen->en_iWorldSlot, .e_pen = pen, .e_bHandles = pen->HandlesEvents()});
}

void CPositionIndex::Take(CEntity *pen) {
  BeforeChange();
  Cell &ce = *static_cast<Cell *>(pen->en_pvPositionCell);
  const Entry eLast = ce.back();
  ce[(size_t)pen->en_iInPositionCell] = eLast;
  eLast.e_pen->en_iInPositionCell = pen->en_iInPositionCell;
  ce.pop_back();
  if (ce.empty()) pi_mapCells.erase(pen->en_uqPositionCell);
  pen->en_ulPositionGeneration = 0;
  pen->en_iInPositionCell = -1;
  pen->en_pvPositionCell = nullptr;
}

void CPositionIndex::SlotChanged(CEntity *pen) {
  if (!pi_bBuilt || pen->en_ulPositionGeneration != pi_ulGeneration) return;
  BeforeChange();
  (*static_cast<Cell *>(pen->en_pvPositionCell))[(size_t)pen->en_iInPositionCell].e_iSlot = pen->en_iWorldSlot;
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
  BeforeChange();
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
  std::vector<const Entry *> &apeFound = pi_apeFound;
  apeFound.clear();
  auto Read = [&](UQUAD uqCell) {
    auto it = pi_mapCells.find(uqCell);
    if (it == pi_mapCells.end()) return;
    for (const Entry &e : it->second) {
      if (box.HasContactWith(e.e_vPosition)) apeFound.push_back(&e);
    }
  };
  for (SQUAD iX = iX0; iX <= iX1; iX++) {
    for (SQUAD iZ = iZ0; iZ <= iZ1; iZ++) Read(KeyOf(iX, iZ));
  }
  Read(OutsideCell);
  // Back in the container's order: few are sorted, many marked by their slots and read off in order.
  if (apeFound.size() * 64 < apenContainer.size()) {
    std::sort(apeFound.begin(), apeFound.end(), [](const Entry *a, const Entry *b) { return a->e_iSlot < b->e_iSlot; });
    for (const Entry *pe : apeFound) afo.push_back(FoundOf(pe->e_iSlot, pe->e_bHandles));
    return;
  }
  std::vector<UQUAD> &auq = pi_auqSlots;
  std::vector<const Entry *> &apeBySlot = pi_apeBySlot;
  auq.assign((apenContainer.size() + 63) / 64, 0);
  if (apeBySlot.size() < apenContainer.size()) apeBySlot.resize(apenContainer.size());
  for (const Entry *pe : apeFound) {
    auq[(size_t)pe->e_iSlot / 64] |= 1ull << ((size_t)pe->e_iSlot % 64);
    apeBySlot[(size_t)pe->e_iSlot] = pe;
  }
  for (size_t iWord = 0; iWord < auq.size(); iWord++) {
    for (UQUAD uq = auq[iWord]; uq != 0; uq &= uq - 1) {
      const Entry *pe = apeBySlot[iWord * 64 + (size_t)__builtin_ctzll(uq)];
      afo.push_back(FoundOf(pe->e_iSlot, pe->e_bHandles));
    }
  }
}
