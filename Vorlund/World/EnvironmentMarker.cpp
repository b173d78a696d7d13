/*
 * Gives a route stop its editable values and loads the chosen model so that the editor can list
 * that model's animations. The property table sets the defaults and leaves m_moModel empty; Main
 * then sets up the marker's own editor model and loads m_fnModel into m_moModel. GetAnimData reads
 * that same object, so its answer follows whatever Main loaded last.
 */
#include <Vorlund/World/EnvironmentMarker.h>

// Serves as the default expression of m_moModel: it empties the marker's own model object in place
// and returns that object. The cast is not checked, so pen must be a CEnvironmentMarker.
static CModelObject &EmptiedModel(CEntity *pen) {
  CModelObject &mo = static_cast<CEnvironmentMarker *>(pen)->m_moModel;
  mo.SetData(nullptr);
  mo.mo_toTexture.SetData(nullptr);
  return mo;
}

VL_PROPERTIES(CEnvironmentMarker,
  VL_PROPERTY(FLOAT, 0x01, m_fWaitTime, "Wait time", 'W', 0.0f),
  VL_PROPERTY(FLOAT, 0x02, m_fRandomTime, "Random time", 'E', 0.0f),
  VL_PROPERTY(RANGE, 0x03, m_fMarkerRange, "Marker range", 'R', 5.0f),
  VL_PROPERTY(BOOL, 0x04, m_bFixedAnimLength, "Fixed anim length", 'F', FALSE),
  VL_PROPERTY(BOOL, 0x05, m_bChangeDefaultAnim, "Change default anim", 'C', FALSE),
  VL_PROPERTY(FLOAT, 0x06, m_fMoveSpeed, "Move speed", 'V', -1.0f),
  VL_PROPERTY(FLOAT, 0x07, m_fRotateSpeed, "Rotate speed", 'B', -1.0f),
  VL_PROPERTY(FILENAME, 0x14, m_fnModel, "Model", 'M', CTFileName("Models\\Editor\\Axis.mdl")),
  VL_PROPERTY(ANIMATION, 0x15, m_iAnimation, "Animation", 'A', 0),
  // The editor aid is emptied with the defaults, so a marker never shows the model of another.
  VL_PROPERTY(MODELOBJECT, 0x16, m_moModel, "", 0, EmptiedModel(pen)))
VL_COMPONENTS(CEnvironmentMarker,
  VL_COMPONENT(MODEL, CEnvironmentMarker::MODEL_MARKER, "EFNMModels\\Editor\\EnvironmentMarker.mdl"),
  VL_COMPONENT(TEXTURE, CEnvironmentMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\EnvironmentMarker.tex"))
VL_STATES(CEnvironmentMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CEnvironmentMarker, vl::names::EnvironmentMarker, "Thumbnails\\EnvironmentMarker.tbn")

BOOL CEnvironmentMarker::MovesByTargetedRoute(CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(strTargetProperty);
}

// A route of environment markers grows with environment markers.
BOOL CEnvironmentMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\EnvironmentMarker.ecl");
}

CAnimData *CEnvironmentMarker::GetAnimData(SLONG slPropertyOffset) {
  // A property is recognised by its byte offset in the class. Only m_iAnimation is answered from
  // the loaded model; other offsets go on to CEntity.
  if (slPropertyOffset == (SLONG)offsetof(CEnvironmentMarker, m_iAnimation)) return m_moModel.GetData();
  return CEntity::GetAnimData(slPropertyOffset);
}

// A model that cannot be loaded quietly gives way to the editor's axis; only when that fails too is
// the installation broken.
BOOL CEnvironmentMarker::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MARKER, TEXTURE_MARKER);
  try {
    // A failed load is reported by a throw. m_fnModel keeps the name that was typed, even when the
    // axis is loaded in its place.
    m_moModel.SetData_t(m_fnModel);
  } catch (const CEngineError &) {
    const CTFileName fnmDefault("Models\\Editor\\Axis.mdl");
    try {
      m_moModel.SetData_t(fnmDefault);
    } catch (const CEngineError &err) {
      FatalError(TRANS("Cannot load default model '%s':\n%s"), fnmDefault.c_str(), err.strError.c_str());
    }
  }
  return TRUE;
}
