#pragma once
// A named place in a level that points to one other entity, so that markers chain into routes. The base
// of every marker class: derived classes keep its name, description and target and add their own.
#include <Vorlund/Common/Global.h>

class VL_API CMarker : public CEntity {
  VL_ENTITY_CLASS(CMarker, CEntity, 202)
  static constexpr SLONG MODEL_MARKER = 0xCA01;
  static constexpr SLONG TEXTURE_MARKER = 0xCA02;

  CTString m_strName;
  // Rebuilt from the target on every GetDescription.
  mutable CTString m_strDescription;
  CEntityPointer m_penTarget;

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override;
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override;
  BOOL IsTargetable() const override;
  BOOL IsMarker() const override;
  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;

  // What an entity whose route runs through one of its properties tells the editor: the property, and
  // for one that drops markers the class file of the marker dropped into it. Markers and the entities
  // that start routes answer MovesByTargetedRoute and DropsMarker with it.
  static BOOL TargetedRoute(CTString &strTargetProperty, const char *strProperty = "Target");
  // "->" and the target's name, or "-><none>": the description of a marker and of the entities that
  // point to one target as markers do.
  static const CTString &DescribeTarget(CTString &strDescription, const CEntity *penTarget);
  static BOOL TargetedRoute(CTFileName &fnmMarkerClass, CTString &strTargetProperty, const char *strMarkerClass,
                            const char *strProperty = "Target");

  VL_MAIN();
};
