#include <Vorlund/Movers/ModelHolder2.h>

VL_PROPERTIES(CModelHolder2,
  VL_PROPERTY(FILENAME, 1, m_fnModel, "Model", 'M', CTFileName("Models\\Editor\\Axis.mdl")),
  VL_PROPERTY(FILENAME, 2, m_fnmTexture, "Texture", 'T', CTFileName("Models\\Editor\\Vector.tex")),
  VL_PROPERTY(STRING, 7, m_strName, "Name", 'N', CTString("")),
  VL_PROPERTY(BOOL, 8, m_bColliding, "Colliding", 'L', FALSE),
  VL_PROPERTY(FLOAT, 32, m_fMipMul, "Mip Mul", 0, 1.0f))
VL_NO_COMPONENTS(CModelHolder2)
VL_STATES(CModelHolder2, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, 0x00d20070))
VL_CLASS_RECORD(CModelHolder2, vl::names::ModelHolder2, "Thumbnails\\ModelHolder.tbn")

// Shows its model where it stands, until its owner removes it.
BOOL CModelHolder2::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(m_bColliding ? ECF_MODEL : ECF_IMMATERIAL);
  SetModel(m_fnModel);
  SetModelMainTexture(m_fnmTexture);
  return vl::WaitForever(*this);
}
