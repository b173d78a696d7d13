#pragma once
// A node of the graph that designers lay where enemies cannot go straight at a player. Its six targets
// are its links; a marker started with a link to another makes that link two-way where the other has a
// free slot. A search (PathFinding.h) walks the links, and finds markers through an index of its own that
// every marker tells when it comes, moves, starts, ends or goes.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Global.h>

class CPathNode;

class VL_API CNavigationMarker : public CEntity {
  VL_ENTITY_CLASS(CNavigationMarker, CEntity, 704)
  static constexpr SLONG MODEL_MARKER = 0x2C001;
  static constexpr SLONG TEXTURE_MARKER = 0x2C002;
  static constexpr INDEX ctLinks = 6;

  CTString m_strName;
  FLOAT m_fMarkerRange;                 // an enemy following a path is there within this
  CEntityPointer m_apenTarget[ctLinks]; // the links, used from "Target 0" up to the first empty slot
  // The marker's node while a search runs; never saved.
  CPathNode *m_ppnNode = nullptr;

  // A node that outlives its marker forgets it.
  ~CNavigationMarker() override;
  void Read_t(CTStream *istr) override;
  void SetPlacement_internal(const CPlacement3D &plNew, const FLOATmatrix3D &mRotation, BOOL bNear) override;
  void OnEnd() override;
  const CTString &GetName() const override;
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override;
  BOOL IsTargetable() const override;
  BOOL IsMarker() const override;
  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;
  void *GetEntityInfo() override;

  // The reference held in target slot i, 0 to 5.
  CEntityPointer &TargetPointer(INDEX i);
  // The marker in target slot i, or none.
  CNavigationMarker *Target(INDEX i) const;
  // The navigation marker of link i, or none: an empty slot, one outside 0 to 5, or one that holds
  // anything else (a slot a level changed after the start, a marker since destroyed).
  CNavigationMarker *GetLink(INDEX i) const;
  // The marker's node, made on first use within a search.
  CPathNode *GetPathNode();

  VL_MAIN();
};
