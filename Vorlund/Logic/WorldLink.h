#pragma once
// The exit of a level: triggered, it leaves its group, its own placement and how the players arrive in
// WorldLinkInfo (Common/EntityInfo.h), which the players read in the new world, and asks the engine to
// change to its world.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/World/Marker.h>

class VL_API CWorldLink : public CMarker {
  VL_ENTITY_CLASS(CWorldLink, CMarker, 214)
  static constexpr SLONG MODEL_WORLDLINK = (214 << 8) + 1;
  static constexpr SLONG TEXTURE_WORLDLINK = (214 << 8) + 2;

  CTString m_strGroup;
  CTString m_strWorld;
  BOOL m_bStoreWorld;
  WorldLinkType m_eType;

  BOOL HandleEvent(const CEntityEvent &ee) override;
  BOOL IsImportant() const override { return TRUE; }

  VL_MAIN();
};
