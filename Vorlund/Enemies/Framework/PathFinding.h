#pragma once
// Finding a way through the navigation markers: the node a search keeps for each marker it touches, and
// the two functions enemies and bosses call. They know nothing of enemies: any entity searches, from a
// point toward a point, among the markers of its own sectors.
#include <Vorlund/Enemies/Framework/NavigationMarker.h>

class VL_API CPathNode {
public:
  CNavigationMarker *pn_pnmMarker = nullptr;
  FLOAT3D pn_vPosition;  // the marker's, which stays put while a search runs
  CPathNode *pn_ppnParent = nullptr;  // the node it was reached from
  FLOAT pn_fG = 0;                    // the best known way from the start
  FLOAT pn_fH = 0;                    // straight to the goal
  FLOAT pn_fF = 0;                    // g + h
  // Whether the search's open or closed list holds it.
  BOOL pn_bOpen = FALSE;
  BOOL pn_bClosed = FALSE;

  explicit CPathNode(CNavigationMarker *pnm);
  // Clears its marker's node and leaves both lists.
  ~CPathNode();
  // A copy is in no list.
  CPathNode(const CPathNode &other);
  CPathNode &operator=(const CPathNode &other);

  // The marker's name, "<none>" without one.
  const CTString &GetName() const;
  // The node of the marker's link i, or none.
  CPathNode *GetLink(INDEX i) const;
};

// A node for the marker from the search's store; CNavigationMarker::GetPathNode asks for it.
CPathNode *NewPathNode(CNavigationMarker *pnm);
// A marker came, moved, started, ended or went: the markers' index is made again before the next search.
void NavigationMarkersChanged();
// The marker nearest to the point among those whose boxes touch the searcher's sectors; a tie goes to the
// one met first when the sectors are walked in order, each in ID order: the lower sector, then the lower
// ID. None when no marker touches them.
CNavigationMarker *FindNearestNavigationMarker(CEntity *penThis, const FLOAT3D &vPoint);

// The marker to head for first: the one nearest to the source, when the one nearest to the target is
// another. Otherwise none, and the source point as the point.
VL_API void PATH_FindFirstMarker(CEntity *penThis, const FLOAT3D &vSource, const FLOAT3D &vTarget,
                                 CEntityPointer &penMarker, FLOAT3D &vPath);
// From the current marker, the next one of the shortest way to the marker nearest to the target, with
// its position; none and the source point when there is no way, no such marker, or no current marker.
VL_API void PATH_FindNextMarker(CEntity *penThis, const FLOAT3D &vSource, const FLOAT3D &vTarget,
                                CEntityPointer &penMarker, FLOAT3D &vPath);
