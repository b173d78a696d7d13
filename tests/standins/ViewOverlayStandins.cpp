// Overlay holders for the tests of the player's view: each draws one text naming itself on the port it
// is given, whatever the time, so that a test sees when and where the view drew it.
#include <Vorlund/View/HudPicHolder.h>
#include <Vorlund/View/TextFXHolder.h>

class VL_API CTestTextFX : public CTextFXHolder {
  VL_ENTITY_CLASS(CTestTextFX, CTextFXHolder, 9820)
  VL_RECORD_BASE(CRationalEntity)
  CTString m_strName;
  const CTString &GetName() const override { return m_strName; }
  BOOL DrawTextFX(CDrawPort *pdp) override {
    pdp->PutText("TextFX", 0, 0);
    return TRUE;
  }
  VL_MAIN();
};
VL_PROPERTIES(CTestTextFX, VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("TextFX")))
VL_NO_COMPONENTS(CTestTextFX)
VL_STATES(CTestTextFX, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CTestTextFX, "Test TextFX", "")

BOOL CTestTextFX::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  return TRUE;
}

class VL_API CTestHudPic : public CHudPicHolder {
  VL_ENTITY_CLASS(CTestHudPic, CHudPicHolder, 9821)
  VL_RECORD_BASE(CRationalEntity)
  CTString m_strName;
  const CTString &GetName() const override { return m_strName; }
  BOOL DrawHudPic(CDrawPort *pdp) override {
    pdp->PutText("HudPic", 0, 0);
    return TRUE;
  }
  VL_MAIN();
};
VL_PROPERTIES(CTestHudPic, VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("HudPic")))
VL_NO_COMPONENTS(CTestHudPic)
VL_STATES(CTestHudPic, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CTestHudPic, "Test HudPic", "")

BOOL CTestHudPic::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  return TRUE;
}
