// A model holder that prints every EChangeAnim it gets, field by field, until the real holder handles
// the event itself. It has a model, so the changer can list the model's animations for the editor.
#include <Vorlund/World/Light.h>

class VL_API CAnimModelStandin : public CEntity {
  VL_ENTITY_CLASS(CAnimModelStandin, CEntity, 9620)
  CTString m_strName;
  CTFileName m_fnModel;
  const CTString &GetName() const override { return m_strName; }
  BOOL HandleEvent(const CEntityEvent &ee) override;
  VL_MAIN();
};
VL_PROPERTIES(CAnimModelStandin,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Model")),
  VL_PROPERTY(FILENAME, 2, m_fnModel, "Model", 'M', CTFileName()))
VL_NO_COMPONENTS(CAnimModelStandin)
VL_STATES(CAnimModelStandin, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CAnimModelStandin, vl::names::ModelHolder2, "")

BOOL CAnimModelStandin::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  if (!m_fnModel.IsEmpty()) GetModelObject()->SetData_t(m_fnModel);
  return TRUE;
}

BOOL CAnimModelStandin::HandleEvent(const CEntityEvent &ee) {
  if (!ee.Is<EChangeAnim>()) return CEntity::HandleEvent(ee);
  const EChangeAnim &e = ee.As<EChangeAnim>();
  CPrintF("%s: model %d/%d texture %d/%d light %d/%d ambient %d/%d colours %08X %08X\n", m_strName.c_str(),
          (int)e.iModelAnim, (int)e.bModelLoop, (int)e.iTextureAnim, (int)e.bTextureLoop, (int)e.iLightAnim,
          (int)e.bLightLoop, (int)e.iAmbientLightAnim, (int)e.bAmbientLightLoop, (unsigned)e.colAmbient,
          (unsigned)e.colDiffuse);
  return TRUE;
}
