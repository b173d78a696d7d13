#include <Vorlund/Movers/HolderShading.h>
#include <Vorlund/Movers/ModelHolder.h>
#include <algorithm>

VL_PROPERTIES(CModelHolder,
  VL_PROPERTY(FILENAME, 1, m_fnModel, "Model", 'M', CTFileName("Models\\Editor\\Axis.mdl")),
  VL_PROPERTY(FILENAME, 2, m_fnmTexture, "Texture", 'T', CTFileName("Models\\Editor\\Vector.tex")),
  VL_PROPERTY(FLOAT, 3, m_fStretchAll, "StretchAll", 'S', 1.0f),
  VL_PROPERTY(FLOAT, 4, m_fStretchX, "StretchX", 'X', 1.0f),
  VL_PROPERTY(FLOAT, 5, m_fStretchY, "StretchY", 'Y', 1.0f),
  VL_PROPERTY(FLOAT, 6, m_fStretchZ, "StretchZ", 'Z', 1.0f),
  VL_PROPERTY(STRING, 7, m_strName, "Name", 'N', CTString("")),
  VL_PROPERTY(STRING, 12, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(BOOL, 8, m_bColliding, "Colliding", 'C', FALSE),
  VL_PROPERTY(ANIMATION, 9, m_iModelAnimation, "Model animation", 'A', 0),
  VL_PROPERTY(ANIMATION, 10, m_iTextureAnimation, "Texture animation", 0, 0),
  VL_PROPERTY(BOOL, 11, m_bClusterShadows, "Cluster shadows", 0, FALSE),
  VL_PROPERTY(BOOL, 13, m_bBackground, "Background", 0, FALSE),
  VL_PROPERTY(BOOL, 14, m_bCustomShading, "Custom shading", 'H', FALSE),
  VL_PROPERTY(ANGLE3D, 15, m_aShadingDirection, "Light direction", 0, ANGLE3D(45, 45, 45)),
  VL_PROPERTY(COLOR, 16, m_colLight, "Light color", 0, 0xFFFFFF00u),
  VL_PROPERTY(COLOR, 17, m_colAmbient, "Ambient color", 0, 0x00000000u),
  VL_PROPERTY(FILENAME, 18, m_fnmLightAnimation, "Light animation file", 0, CTFileName("")),
  VL_PROPERTY(ANIMATION, 19, m_iLightAnimation, "Light animation", 0, 0),
  VL_PROPERTY(ANIMOBJECT, 20, m_aoLightAnimation, "", 0))
VL_NO_COMPONENTS(CModelHolder)
VL_STATES(CModelHolder, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CModelHolder, vl::names::ModelHolder, "")

CAnimData *CModelHolder::GetAnimData(SLONG slPropertyOffset) {
  CModelObject *pmo = GetModelObject();
  if (slPropertyOffset == (SLONG)offsetof(CModelHolder, m_iModelAnimation)) return pmo != nullptr ? pmo->GetData() : nullptr;
  if (slPropertyOffset == (SLONG)offsetof(CModelHolder, m_iTextureAnimation)) {
    return pmo != nullptr ? pmo->mo_toTexture.GetData() : nullptr;
  }
  if (slPropertyOffset == (SLONG)offsetof(CModelHolder, m_iLightAnimation)) return m_aoLightAnimation.GetData();
  return CEntity::GetAnimData(slPropertyOffset);
}

// Lit as the designer set it, without the level's shading or any tint; the answer is always to shade.
BOOL CModelHolder::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  if (m_bCustomShading) {
    vl::shading::Customized(m_aoLightAnimation, m_colLight, m_colAmbient, colLight, colAmbient);
    vLightDirection = vl::shading::LightFrom(m_aShadingDirection);
  }
  return TRUE;
}

BOOL CModelHolder::Main(const CEntityEvent &__eeInput) {
  SetupModel();
  return TRUE;
}

void CModelHolder::SetupModel() {
  ClampStretch();
  // A changed model brings the texture of its own name beside it; a repeated set-up keeps the designer's.
  if (m_fnmLastModel.IsEmpty()) {
    m_fnmLastModel = m_fnModel;
  } else if (!(m_fnmLastModel == m_fnModel)) {
    m_fnmTexture = CTFileName(m_fnModel.FileDir() + m_fnModel.FileName() + ".tex");
    m_fnmLastModel = m_fnModel;
  }
  InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(m_bColliding ? ECF_MODEL_HOLDER : ECF_IMMATERIAL);
  if (m_bClusterShadows) SetFlags(GetFlags() | ENF_CLUSTERSHADOWS);
  else SetFlags(GetFlags() & ~ENF_CLUSTERSHADOWS);
  if (m_bBackground) SetFlags(GetFlags() | ENF_BACKGROUND);
  else SetFlags(GetFlags() & ~ENF_BACKGROUND);

  CModelObject &mo = *GetModelObject();
  mo.StretchModel(FLOAT3D(m_fStretchAll * m_fStretchX, m_fStretchAll * m_fStretchY, m_fStretchAll * m_fStretchZ));
  // A file that cannot be loaded is named by the engine; the holder shows what it had.
  SetModel(m_fnModel);
  SetModelMainTexture(m_fnmTexture);
  mo.PlayAnim(m_iModelAnimation, AOF_LOOPING);
  mo.mo_toTexture.PlayAnim(m_iTextureAnimation, AOF_LOOPING);

  LoadLightAnimation();
  m_strDescription.PrintF("%s,%s", m_fnModel.FileName().c_str(), m_fnmTexture.FileName().c_str());
}

// Smaller than the least is the least, with no sign kept; only then is the largest applied.
void CModelHolder::ClampStretch() {
  FLOAT *apf[] = {&m_fStretchX, &m_fStretchY, &m_fStretchZ, &m_fStretchAll};
  for (FLOAT *pf : apf) *pf = std::max(*pf, fMinStretch);
  for (FLOAT *pf : apf) *pf = std::min(*pf, fMaxStretch);
}

// A file that cannot be loaded is named and forgotten, so the warning does not come again.
void CModelHolder::LoadLightAnimation() {
  try {
    m_aoLightAnimation.SetData_t(m_fnmLightAnimation);
  } catch (const CEngineError &err) {
    WarningMessage(TRANS("Cannot load '%s': %s"), m_fnmLightAnimation.c_str(), err.what());
    m_fnmLightAnimation = CTFileName("");
  }
  if (m_aoLightAnimation.GetData() != nullptr) m_aoLightAnimation.PlayAnim(m_iLightAnimation, AOF_LOOPING);
}
