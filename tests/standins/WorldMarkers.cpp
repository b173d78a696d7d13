// Recording stand-ins for the marker classes the world base forwards to (fog, haze, mirror, gradient,
// gravity), for the environment particle holder, and for classes derived from the background viewer and
// the world settings controller. The markers answer with fixed values and print what they were asked.
#include <Engine/World/WorldParams.h>
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/WorldSettingsController.h>

class VL_API CFogMarkerStandin : public CMarker {
  VL_ENTITY_CLASS(CFogMarkerStandin, CMarker, 9400)
  FLOAT m_fDensity;
  BOOL GetFog(INDEX iFog, CFogParameters &fp) override {
    CPrintF("fog marker '%s' asked for fog %d\n", m_strName.c_str(), (int)iFog);
    fp.fp_fDensity = m_fDensity;
    fp.fp_colColor = 0x10203040;
    return FALSE;  // the world base answers for the marker
  }
};
VL_PROPERTIES(CFogMarkerStandin, VL_PROPERTY(FLOAT, 1, m_fDensity, "Density", 'D', 0.25f))
VL_NO_COMPONENTS(CFogMarkerStandin)
VL_NO_STATES(CFogMarkerStandin)
VL_CLASS_RECORD(CFogMarkerStandin, "Fog Marker", "")

class VL_API CHazeMarkerStandin : public CMarker {
  VL_ENTITY_CLASS(CHazeMarkerStandin, CMarker, 9401)
  BOOL GetHaze(INDEX iHaze, CHazeParameters &hp, FLOAT3D &vViewDir) override {
    CPrintF("haze marker '%s' asked for haze %d along (%g, %g, %g)\n", m_strName.c_str(), (int)iHaze, vViewDir(1),
            vViewDir(2), vViewDir(3));
    hp.hp_fNear = 3;
    hp.hp_fFar = 33;
    hp.hp_colColor = 0xAABBCCDD;
    return FALSE;
  }
};
VL_NO_PROPERTIES(CHazeMarkerStandin)
VL_NO_COMPONENTS(CHazeMarkerStandin)
VL_NO_STATES(CHazeMarkerStandin)
VL_CLASS_RECORD(CHazeMarkerStandin, "Haze Marker", "")

class VL_API CMirrorMarkerStandin : public CMarker {
  VL_ENTITY_CLASS(CMirrorMarkerStandin, CMarker, 9402)
  BOOL GetMirror(INDEX iMirror, CMirrorParameters &mp) override {
    CPrintF("mirror marker '%s' asked for mirror %d\n", m_strName.c_str(), (int)iMirror);
    mp.mp_iKind = CMirrorParameters::MPT_WARP;
    mp.mp_penWarpViewer = this;
    mp.mp_fWarpAngle = 42;
    return FALSE;
  }
};
VL_NO_PROPERTIES(CMirrorMarkerStandin)
VL_NO_COMPONENTS(CMirrorMarkerStandin)
VL_NO_STATES(CMirrorMarkerStandin)
VL_CLASS_RECORD(CMirrorMarkerStandin, "Mirror Marker", "")

// Its answer is a property, so tests see that the world base hands it on.
class VL_API CGradientMarkerStandin : public CMarker {
  VL_ENTITY_CLASS(CGradientMarkerStandin, CMarker, 9403)
  BOOL m_bAnswer;
  BOOL GetGradient(INDEX iGradient, CGradientParameters &gp) override {
    CPrintF("gradient marker '%s' asked for gradient %d\n", m_strName.c_str(), (int)iGradient);
    gp.gp_fHeight1 = 7;
    gp.gp_colColor0 = 0x11223344;
    return m_bAnswer;
  }
};
VL_PROPERTIES(CGradientMarkerStandin, VL_PROPERTY(BOOL, 1, m_bAnswer, "Answer", 0, TRUE))
VL_NO_COMPONENTS(CGradientMarkerStandin)
VL_NO_STATES(CGradientMarkerStandin)
VL_CLASS_RECORD(CGradientMarkerStandin, "Gradient Marker", "")

class VL_API CGravityMarkerStandin : public CMarker {
  VL_ENTITY_CLASS(CGravityMarkerStandin, CMarker, 9404)
  const CTString &GetForceName(INDEX iForce) override {
    CPrintF("gravity marker '%s' asked for the name of force %d\n", m_strName.c_str(), (int)iForce);
    return m_strName;
  }
  void GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) override {
    CPrintF("gravity marker '%s' asked for force %d at (%g, %g, %g)\n", m_strName.c_str(), (int)iForce, vPoint(1),
            vPoint(2), vPoint(3));
    fsGravity.fs_vDirection = FLOAT3D(0, 0, 1);
    fsGravity.fs_fAcceleration = 5;
    fsGravity.fs_fVelocity = 7;
    fsField.fs_vDirection = FLOAT3D(0, 1, 0);
    fsField.fs_fAcceleration = 1;
    fsField.fs_fVelocity = 2;
  }
};
VL_NO_PROPERTIES(CGravityMarkerStandin)
VL_NO_COMPONENTS(CGravityMarkerStandin)
VL_NO_STATES(CGravityMarkerStandin)
VL_CLASS_RECORD(CGravityMarkerStandin, "Gravity Marker", "")

class VL_API CGravityRouterStandin : public CMarker {
  VL_ENTITY_CLASS(CGravityRouterStandin, CMarker, 9405)
  const CTString &GetForceName(INDEX iForce) override { return m_strName; }
  CEntity *GetForceController(INDEX iForce) override {
    CPrintF("gravity router '%s' asked for the controller of force %d\n", m_strName.c_str(), (int)iForce);
    return this;
  }
};
VL_NO_PROPERTIES(CGravityRouterStandin)
VL_NO_COMPONENTS(CGravityRouterStandin)
VL_NO_STATES(CGravityRouterStandin)
VL_CLASS_RECORD(CGravityRouterStandin, "Gravity Router", "")

class VL_API CEnvironmentParticlesHolderStandin : public CEntity {
  VL_ENTITY_CLASS(CEnvironmentParticlesHolderStandin, CEntity, 9406)
  CTString m_strName;
  VL_MAIN() {
    InitAsEditorModel();
    return TRUE;
  }
};
VL_PROPERTIES(CEnvironmentParticlesHolderStandin, VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', "Particles"))
VL_NO_COMPONENTS(CEnvironmentParticlesHolderStandin)
VL_STATES(CEnvironmentParticlesHolderStandin, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CEnvironmentParticlesHolderStandin, "EnvironmentParticlesHolder", "")

// A class of its own on the background viewer: still a background viewer to those who look for one.
class VL_API CBackgroundViewerDerived : public CBackgroundViewer {
  VL_ENTITY_CLASS(CBackgroundViewerDerived, CBackgroundViewer, 9407)
};
VL_NO_PROPERTIES(CBackgroundViewerDerived)
VL_NO_COMPONENTS(CBackgroundViewerDerived)
VL_NO_STATES(CBackgroundViewerDerived)
VL_CLASS_RECORD(CBackgroundViewerDerived, "Derived Background Viewer", "")

// A class of its own on the controller: not the controller, which is found by its exact class.
class VL_API CWorldSettingsControllerDerived : public CWorldSettingsController {
  VL_ENTITY_CLASS(CWorldSettingsControllerDerived, CWorldSettingsController, 9408)
};
VL_NO_PROPERTIES(CWorldSettingsControllerDerived)
VL_NO_COMPONENTS(CWorldSettingsControllerDerived)
VL_NO_STATES(CWorldSettingsControllerDerived)
VL_CLASS_RECORD(CWorldSettingsControllerDerived, "Derived World Settings Controller", "")
