// A stain as the basic effect makes one: a model at the hit point, its stretch applied, then fitted to
// the nearest wall (or, with "Own sector", only given the gravity of the sector it stands in). The
// stretch and gravity it ends with stay in its properties for the tests to read.
#include <Vorlund/Effects/StainFitting.h>

class VL_API CStainProbe : public CRationalEntity {
  VL_ENTITY_CLASS(CStainProbe, CRationalEntity, 9860)
public:
  enum { MODEL_STAIN = 1 };
  INDEX m_iType;
  FLOAT3D m_vStretch;
  FLOAT3D m_vGravity;
  BOOL m_bOwnSector;
  VL_MAIN();
};

VL_PROPERTIES(CStainProbe,
  VL_PROPERTY(INDEX, 1, m_iType, "Type", 0, (INDEX)BEF_EXPLOSIONSTAIN),
  VL_PROPERTY(FLOAT3D, 2, m_vStretch, "Stretch", 0, FLOAT3D(1, 1, 1)),
  VL_PROPERTY(FLOAT3D, 3, m_vGravity, "Gravity", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(BOOL, 4, m_bOwnSector, "Own sector", 0, FALSE))
VL_COMPONENTS(CStainProbe, VL_COMPONENT(MODEL, CStainProbe::MODEL_STAIN, "EFNMModels\\Test\\Stain.mdl"))
VL_STATES(CStainProbe, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CStainProbe, "StainProbe", "")

BOOL CStainProbe::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  SetModel(MODEL_STAIN);
  GetModelObject()->StretchSingleModel(m_vStretch);
  if (m_bOwnSector) vl::stain::GravityFromOwnSector(*this, m_vGravity);
  else vl::stain::FitToNearestPolygon(*this, (BasicEffectType)m_iType, m_vStretch, m_vGravity);
  return TRUE;
}
