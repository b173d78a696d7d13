/*
 * Binds a skeletal model's designer properties to an engine entity and reacts to the events that
 * switch or remove it. Main runs SetupModel once, which loads the model, stretches it and sets the
 * flags, and then waits with EventLoop as the handler. EventLoop loads nothing: it switches what
 * SetupModel prepared and keeps m_bActive and the collision flags in step. The shading, mirroring
 * and statistics overrides work from the same properties, so a change to the stretch shows only
 * after ApplyStretch has run again.
 */
#include <Vorlund/Movers/HolderShading.h>
#include <Vorlund/Movers/ModelHolder3.h>
#include <Vorlund/World/Light.h>
#include <Engine/Entities/EntityStatistics.h>
#include <cmath>
#include <vector>

VL_ENUM_DESCRIPTOR(KinroShadowType, {KST_NONE, "None"}, {KST_CLUSTER, "Cluster shadows"}, {KST_POLYGONAL, "Polygonal"});
VL_ENUM_DESCRIPTOR(KinroCustomShadingType, {KCST_AUTOMATIC, "Automatic shading"}, {KCST_CONSTANT, "Constant shading"},
                   {KCST_CUSTOMIZED, "Customized shading"});
template VL_API void ClearToDefault<KinroShadowType>(KinroShadowType &);
template VL_API void ClearToDefault<KinroCustomShadingType>(KinroCustomShadingType &);

// By default a holder is active, does not collide and casts cluster shadows. Its model name is
// empty, which SetupModel replaces with the axis model.
VL_PROPERTIES(CModelHolder3,
  VL_PROPERTY(FILENAME, 1, m_fnModel, "Model file (.rdx)", 'M', CTFileName("")),
  VL_PROPERTY(FLOAT, 3, m_fStretchAll, "StretchAll", 'S', 1.0f),
  VL_PROPERTY(ANGLE3D, 4, m_vStretchXYZ, "StretchXYZ", 'X', ANGLE3D(1, 1, 1)),
  VL_PROPERTY(STRING, 7, m_strName, "Name", 'N', CTString("")),
  VL_PROPERTY(STRING, 12, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(BOOL, 8, m_bColliding, "Collision", 'L', FALSE),
  VL_PROPERTY_ENUM(KinroShadowType, 11, m_stClusterShadows, "Shadows", 'W', KST_CLUSTER),
  VL_PROPERTY(BOOL, 13, m_bBackground, "Background", 'B', FALSE),
  VL_PROPERTY(BOOL, 21, m_bTargetable, "Targetable", 0, FALSE),
  VL_PROPERTY_ENUM(KinroCustomShadingType, 14, m_cstCustomShading, "Shading mode", 'H', KCST_AUTOMATIC),
  VL_PROPERTY(ANGLE3D, 15, m_aShadingDirection, "Shade. Light direction", 'D', ANGLE3D(45, 45, 45)),
  VL_PROPERTY(COLOR, 16, m_colLight, "Shade. Light color", 'O', 0xFFFFFF00u),
  VL_PROPERTY(COLOR, 17, m_colAmbient, "Shade. Ambient color", 'A', 0x00000000u),
  VL_PROPERTY(BOOL, 26, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(FLOAT, 70, m_fClassificationStretch, "Classification stretch", 0, 1.0f),
  VL_PROPERTY(FLOAT, 100, m_fMaxTessellationLevel, "Max tessellation level", 0, 0.0f))
VL_NO_COMPONENTS(CModelHolder3)
VL_STATES(CModelHolder3,
  VL_PROCEDURE(Main, 1),
  VL_RESERVED_STEP(0x00f20000),
  VL_STEP(EventLoop, 0x00f20001),
  VL_RESERVED_STEP(0x00f20002))
VL_CLASS_RECORD(CModelHolder3, vl::names::ModelHolder3, "Thumbnails\\ModelHolder3.tbn")

namespace {
constexpr char strAxisModel[] = "Models\\Editor\\Kinro\\Axis.rdx";
}  // namespace

FLOAT3D CModelHolder3::GetClassificationBoxStretch() {
  return FLOAT3D(m_fClassificationStretch, m_fClassificationStretch, m_fClassificationStretch);
}

// Automatic shading leaves all three arguments as the caller passed them, and constant shading
// leaves the direction alone. The result is FALSE only for KST_NONE: polygonal shadows give TRUE
// although SetupModel sets ENF_CLUSTERSHADOWS for cluster shadows alone.
BOOL CModelHolder3::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  switch (m_cstCustomShading) {
    case KCST_CONSTANT: vl::shading::Constant(colLight, colAmbient); break;
    case KCST_CUSTOMIZED:
      colLight = m_colLight;
      colAmbient = m_colAmbient;
      vLightDirection = vl::shading::LightFrom(m_aShadingDirection);
      break;
    default: break;
  }
  return m_stClusterShadows != KST_NONE;
}

// Changes the properties only; the limits and the model itself follow in ApplyStretch. With
// 'StretchAll' at 2, a call with 0.5 and a mirror leaves 1 and turns the x stretch from 3 to -3; a
// second mirror turns it back.
void CModelHolder3::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {
  m_fStretchAll *= fStretch;
  if (bMirrorX) m_vStretchXYZ(1) = -m_vStretchXYZ(1);
}

BOOL CModelHolder3::FillEntityStatistics(CEntityStatistics *pes) {
  pes->es_strName = m_fnModel.FileName();
  pes->es_ctCount = 1;
  pes->es_ctAmmount = 1;
  pes->es_fValue = 0;
  pes->es_iScore = 0;
  return TRUE;
}

void CModelHolder3::SetupModel() {
  if (m_fnModel.IsEmpty()) m_fnModel = CTFileName(strAxisModel);
  // An inactive holder loads its model too, because activation only switches to it.
  if (m_bActive) InitAsKinroModel();
  else InitAsSkaEditorModel();
  // The holder shows the axis instead and keeps the name it was given, so the designer sees which it was.
  try {
    SetKinroModel_t(m_fnModel);
  } catch (const CEngineError &err) {
    WarningMessage(TRANS("Cannot load kinro model '%s':\n%s"), m_fnModel.c_str(), err.what());
    SetKinroModel(strAxisModel);
  }
  // Runs after the load, because it stretches the model instance that is in place at that moment.
  ApplyStretch();
  SetPhysicsFlags(0);
  // A colliding holder that starts inactive stays immaterial until EActivate gives it its
  // collision.
  SetCollisionFlags(m_bColliding && m_bActive ? ECF_MODEL_HOLDER : ECF_IMMATERIAL);
  if (m_stClusterShadows == KST_CLUSTER) SetFlags(GetFlags() | ENF_CLUSTERSHADOWS);
  else SetFlags(GetFlags() & ~ENF_CLUSTERSHADOWS);
  if (m_bBackground) SetFlags(GetFlags() | ENF_BACKGROUND);
  else SetFlags(GetFlags() & ~ENF_BACKGROUND);
  // The name goes through "%s" so that a percent sign in it is not read as a format.
  m_strDescription.PrintF("%s", m_fnModel.FileName().c_str());
}

// The axes keep their signs, so a mirrored holder stays mirrored; 'StretchAll' has none to keep.
void CModelHolder3::ApplyStretch() {
  for (INDEX i = 1; i <= 3; i++) {
    if (std::fabs(m_vStretchXYZ(i)) < fMinStretch) m_vStretchXYZ(i) = fMinStretch;
  }
  if (m_fStretchAll < fMinStretch) m_fStretchAll = fMinStretch;
  for (INDEX i = 1; i <= 3; i++) {
    if (std::fabs(m_vStretchXYZ(i)) > fMaxStretch) m_vStretchXYZ(i) = m_vStretchXYZ(i) < 0 ? -fMaxStretch : fMaxStretch;
  }
  if (m_fStretchAll > fMaxStretch) m_fStretchAll = fMaxStretch;
  // The limits apply to each factor, not to the product: 'StretchAll' 2 with axes (1, -3, 0.5)
  // stretches by (2, -6, 1), and two factors of 1000 give 1000000.
  if (CModelInstance *pmi = GetModelInstance()) pmi->StretchModel(FLOAT3D(m_vStretchXYZ) * m_fStretchAll);
  ModelChangeNotify();
}

BOOL CModelHolder3::Main(const CEntityEvent &__eeInput) {
  SetupModel();
  return vl::WaitForEvents(*this, stEventLoop);
}

BOOL CModelHolder3::EventLoop(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EActivate>()) {
    SwitchToModel();
    m_bActive = TRUE;
    // Without collision nothing needs setting: SetupModel and EDeactivate both leave the holder
    // immaterial.
    if (m_bColliding) {
      SetPhysicsFlags(0);
      SetCollisionFlags(ECF_MODEL_HOLDER);
    }
  } else if (__eeInput.Is<EDeactivate>()) {
    SwitchToEditorModel();
    SetPhysicsFlags(0);
    // m_bColliding keeps its value, so a later activation can restore the collision.
    SetCollisionFlags(ECF_IMMATERIAL);
    m_bActive = FALSE;
  } else if (__eeInput.Is<ERangeModelDestruction>()) {
    // The children may leave the list while they are told, so a copy is walked.
    for (CEntity *penChild : std::vector<CEntity *>(en_apenChildren)) penChild->SendEvent(ERangeModelDestruction());
    Destroy();
  }
  return TRUE;
}
