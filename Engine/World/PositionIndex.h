#pragma once
// The world's entities by where they stand, for the searches of a box by position (SendEventInRange): a
// crowd's sounds each ask for the few hundred entities near them, among tens of thousands. Cells of a
// grid over the floor plan hold the living entities standing in them, with their positions, slots in the
// world's container and whether they handle events; every change of a placement moves the entity to its
// cell, so a search reads only the cells the box covers and never the entities themselves. A search
// can also be answered later as of when it was asked: while such searches wait, a cell about to change
// is first kept as it stood, once for every moment it was seen in.
#include <Engine/Base/Types.h>
#include <Engine/Math/AABBox.h>
#include <Engine/Math/Vector.h>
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
  // Kept with its storage: a fight makes and lets go of thousands of lists a tick.
  using FoundList = std::vector<Found>;
  // The entities of the container whose positions lie in the box, not deleted, in the container's order,
  // appended to afo. The index is made from the container the first time it is needed after a Reset.
  void InBox(const std::vector<CEntity *> &apenContainer, const FLOATaabbox3D &box, FoundList &afo);
  // Whether InBox answers the box from the cells alone, not from the entities of the container.
  BOOL AnswersFromCells(const std::vector<CEntity *> &apenContainer, const FLOATaabbox3D &box);
  // A search answered from the cells can wait: the moment it is asked in is taken now, and InBoxAsOf
  // then answers it as the cells stood in that moment (with those destroyed since), until Forget. Before
  // a reset the world is told to answer the searches it keeps waiting (CWorld::ListWaitingRanges).
  ULONG SearchWaits(CWorld *pwo);
  void InBoxAsOf(const std::vector<CEntity *> &apenContainer, const FLOATaabbox3D &box, ULONG ulAsked, FoundList &afo);
  // No search waits any more.
  void Forget();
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
  void Place(CEntity *pen);
  void Take(CEntity *pen);

  struct Entry {
    FLOAT3D e_vPosition;
    INDEX e_iSlot;
    CEntity *e_pen;
    BOOL e_bHandles;
  };
  struct Cell {
    std::vector<Entry> c_ae;
    ULONG c_ulChanged = 0;  // the moment of its last change (0: none since it was made)
  };
  // The cell is about to change: kept as it stands first, if a search that waits was asked since it
  // last changed.
  void Changing(UQUAD uqCell, Cell &ce);
  // A cell as it stood until a change in the moment k_ulUntil: pi_aeKept[k_iFirst, k_iEnd).
  struct Kept {
    ULONG k_ulUntil;
    size_t k_iFirst, k_iEnd;
  };
  std::unordered_map<UQUAD, std::vector<Kept>> pi_mapKept;
  std::vector<Entry> pi_aeKept;
  // Moments go on with every search that waits; a change belongs to the moment it happens in.
  ULONG pi_ulMoment = 0;
  BOOL pi_bWaiting = FALSE;
  // The entries found in the cells, as of the moment (the most there is: now), appended to pi_apeFound.
  void ReadCells(const FLOATaabbox3D &box, SQUAD iX0, SQUAD iX1, SQUAD iZ0, SQUAD iZ1, ULONG ulAsOf);
  // pi_apeFound in the container's order, appended to afo.
  void Answer(size_t ctContainer, FoundList &afo);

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
  // When many are found: a bit for each slot of the container, then one for each that handles events.
  std::vector<UQUAD> pi_auqSlots;
};
