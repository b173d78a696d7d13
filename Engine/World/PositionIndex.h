#pragma once
// The world's entities by where they stand, for the searches of a box by position (SendEventInRange): a
// crowd's sounds each ask for the few hundred entities near them, among tens of thousands. Cells of a
// grid over the floor plan hold the living entities standing in them, with their positions, slots in the
// world's container and whether they handle events; every change of a placement moves the entity to its
// cell, so a search reads only the cells the box covers and never the entities themselves.
#include <Engine/Base/Types.h>
#include <Engine/Math/AABBox.h>
#include <Engine/Math/Vector.h>
#include <deque>
#include <unordered_map>
#include <vector>

class CEntity;
class CWorld;

class ENGINE_API CPositionIndex {
public:
  // An entity found, by its slot in the container, with whether its class handles events
  // (CEntity::HandlesEvents) in the lowest bit: a crowd's events list millions while they wait.
  using Found = ULONG;
  static Found FoundOf(INDEX iSlot, BOOL bHandles) { return ((ULONG)iSlot << 1) | (bHandles ? 1u : 0u); }
  static INDEX SlotOf(Found fo) { return (INDEX)(fo >> 1); }
  static BOOL HandlesOf(Found fo) { return (fo & 1u) != 0; }
  // Grown in blocks, so that a long list never stands in memory twice while it moves.
  using FoundList = std::deque<Found>;
  // The entities of the container whose positions lie in the box, not deleted, in the container's order,
  // appended to afo. The index is made from the container the first time it is needed after a Reset.
  void InBox(const std::vector<CEntity *> &apenContainer, const FLOATaabbox3D &box, FoundList &afo);
  // Whether InBox answers the box from the cells alone, not from the entities of the container.
  BOOL AnswersFromCells(const std::vector<CEntity *> &apenContainer, const FLOATaabbox3D &box);
  // A search answered from the cells can wait: before the cells next change, the world is told to answer
  // the searches it keeps waiting (CWorld::ListWaitingRanges), once.
  void SearchesWait(CWorld *pwo) { pi_pwoWaiting = pwo; }
  // The entity's placement or its slot in the container changed, or it came into the world.
  void Moved(CEntity *pen) {
    if (pi_bBuilt) Place(pen);
  }
  // Its slot in the container changed, nothing else.
  void SlotChanged(CEntity *pen);
  // It leaves the world, or is destroyed.
  void Removed(CEntity *pen);
  // The container changed all at once (a level read, changed or emptied): the index is made again.
  void Reset();

  // Cells are this wide along x and z.
  static constexpr DOUBLE CellSize = 8.0;

private:
  // A cell by its column and row, each in 32 bits; positions not finite or too far for a column stand in
  // a cell of their own that every search reads, keyed by a column and row no position has.
  static constexpr UQUAD OutsideCell = 0x8000000080000000ull;
  static UQUAD CellOf(const FLOAT3D &v);
  BOOL CellsOfBox(const FLOATaabbox3D &box, SQUAD &iX0, SQUAD &iX1, SQUAD &iZ0, SQUAD &iZ1) const;
  BOOL CellsToRead(const std::vector<CEntity *> &apenContainer, const FLOATaabbox3D &box, SQUAD &iX0, SQUAD &iX1,
                   SQUAD &iZ0, SQUAD &iZ1);
  void BeforeChange();
  void Place(CEntity *pen);
  void Take(CEntity *pen);

  struct Entry {
    FLOAT3D e_vPosition;
    INDEX e_iSlot;
    CEntity *e_pen;
    BOOL e_bHandles;
  };
  using Cell = std::vector<Entry>;

  BOOL pi_bBuilt = FALSE;
  CWorld *pi_pwoWaiting = nullptr;
  // Entities record the generation they were placed in; one of an earlier index, or of another world's
  // (an entity can change worlds), is not in this one: every index and every reset takes a new one.
  static ULONG NewGeneration();
  ULONG pi_ulGeneration = NewGeneration();
  // A cell's list stays where it is while the cell holds anyone (the map moves no element), so an entity
  // keeps a pointer to it.
  std::unordered_map<UQUAD, Cell> pi_mapCells;
  std::vector<const Entry *> pi_apeFound;
  std::vector<UQUAD> pi_auqSlots;  // a bit for each slot of the container, when many are found
  std::vector<const Entry *> pi_apeBySlot;
};
