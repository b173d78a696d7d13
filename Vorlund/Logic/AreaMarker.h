#pragma once
// A box of the level that other entities ask for (the summoner's arena): it does nothing by itself.
// The box moves with the marker but never turns with it, so it stays aligned with the world's axes.
#include <Vorlund/Common/Global.h>

// Shares its class ID with the plain marker; each class resolves its own property IDs.
class VL_API CAreaMarker : public CEntity {
  VL_ENTITY_CLASS(CAreaMarker, CEntity, 202)
  static constexpr SLONG MODEL_MARKER = 0xCA01;
  static constexpr SLONG TEXTURE_MARKER = 0xCA02;

  CTString m_strName;
  CTString m_strDescription;
  FLOATaabbox3D m_boxArea;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }

  // The area in world coordinates: the box moved by the marker's position, its orientation left out.
  void GetWorldAreaBox(FLOATaabbox3D &box) const;

  VL_MAIN();
};
