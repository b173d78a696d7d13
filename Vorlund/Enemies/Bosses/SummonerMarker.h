#pragma once
// A place the summoner teleports to. A level chains them through "Target" and names the first in the
// summoner's "Sum. Teleport marker"; a single one is its death marker. The marker only holds its place,
// its link and the radius around it in which the summoner picks where to appear.
#include <Vorlund/World/Marker.h>

class VL_API CSummonerMarker : public CMarker {
  VL_ENTITY_CLASS(CSummonerMarker, CMarker, 350)
  static constexpr SLONG MODEL_MARKER = 0x15E01;
  static constexpr SLONG TEXTURE_MARKER = 0x15E02;

  // Its own name and description beside the marker's: the editor shows two "Name" rows, and this one
  // is the one it goes by.
  CTString m_strName;
  CTString m_strDescription;
  FLOAT m_fMarkerRange;  // the summoner appears within this of the marker

  const CTString &GetName() const override;
  BOOL IsTargetable() const override;
  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;

  VL_MAIN();
};
