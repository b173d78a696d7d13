// The module's own fog, haze, mirror, gradient and gravity markers and gravity router, each printing
// what the world base asks it before it answers as the marker does; a class that only took the
// environment particles holder's name; and classes derived from the background viewer and the world
// settings controller.
// A marker probe's "Answer", when off, makes it answer FALSE after filling the record, so tests see
// whether the world base hands the answer on or answers for the marker.
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/FogMarker.h>
#include <Vorlund/World/GradientMarker.h>
#include <Vorlund/World/GravityMarker.h>
#include <Vorlund/World/GravityRouter.h>
#include <Vorlund/World/HazeMarker.h>
#include <Vorlund/World/MirrorMarker.h>
#include <Vorlund/World/WorldSettingsController.h>

class VL_API CFogMarkerProbe : public CFogMarker {
  VL_ENTITY_CLASS(CFogMarkerProbe, CFogMarker, 9400)
  BOOL m_bAnswer;
  BOOL GetFog(INDEX iFog, CFogParameters &fp) override {
    CPrintF("fog marker '%s' asked for fog %d\n", m_strName.c_str(), (int)iFog);
    return CFogMarker::GetFog(iFog, fp) && m_bAnswer;
  }
};
VL_PROPERTIES(CFogMarkerProbe, VL_PROPERTY(BOOL, 1, m_bAnswer, "Answer", 0, TRUE))
VL_NO_COMPONENTS(CFogMarkerProbe)
VL_NO_STATES(CFogMarkerProbe)
VL_CLASS_RECORD(CFogMarkerProbe, "Fog Marker Probe", "")

class VL_API CHazeMarkerProbe : public CHazeMarker {
  VL_ENTITY_CLASS(CHazeMarkerProbe, CHazeMarker, 9401)
  BOOL m_bAnswer;
  BOOL GetHaze(INDEX iHaze, CHazeParameters &hp, FLOAT3D &vViewDir) override {
    CPrintF("haze marker '%s' asked for haze %d along (%g, %g, %g)\n", m_strName.c_str(), (int)iHaze, vViewDir(1),
            vViewDir(2), vViewDir(3));
    return CHazeMarker::GetHaze(iHaze, hp, vViewDir) && m_bAnswer;
  }
};
VL_PROPERTIES(CHazeMarkerProbe, VL_PROPERTY(BOOL, 1, m_bAnswer, "Answer", 0, TRUE))
VL_NO_COMPONENTS(CHazeMarkerProbe)
VL_NO_STATES(CHazeMarkerProbe)
VL_CLASS_RECORD(CHazeMarkerProbe, "Haze Marker Probe", "")

class VL_API CMirrorMarkerProbe : public CMirrorMarker {
  VL_ENTITY_CLASS(CMirrorMarkerProbe, CMirrorMarker, 9402)
  BOOL m_bAnswer;
  BOOL GetMirror(INDEX iMirror, CMirrorParameters &mp) override {
    CPrintF("mirror marker '%s' asked for mirror %d\n", m_strName.c_str(), (int)iMirror);
    return CMirrorMarker::GetMirror(iMirror, mp) && m_bAnswer;
  }
};
VL_PROPERTIES(CMirrorMarkerProbe, VL_PROPERTY(BOOL, 1, m_bAnswer, "Answer", 0, TRUE))
VL_NO_COMPONENTS(CMirrorMarkerProbe)
VL_NO_STATES(CMirrorMarkerProbe)
VL_CLASS_RECORD(CMirrorMarkerProbe, "Mirror Marker Probe", "")

class VL_API CGradientMarkerProbe : public CGradientMarker {
  VL_ENTITY_CLASS(CGradientMarkerProbe, CGradientMarker, 9403)
  BOOL m_bAnswer;
  BOOL GetGradient(INDEX iGradient, CGradientParameters &gp) override {
    CPrintF("gradient marker '%s' asked for gradient %d\n", m_strName.c_str(), (int)iGradient);
    return CGradientMarker::GetGradient(iGradient, gp) && m_bAnswer;
  }
};
VL_PROPERTIES(CGradientMarkerProbe, VL_PROPERTY(BOOL, 1, m_bAnswer, "Answer", 0, TRUE))
VL_NO_COMPONENTS(CGradientMarkerProbe)
VL_NO_STATES(CGradientMarkerProbe)
VL_CLASS_RECORD(CGradientMarkerProbe, "Gradient Marker Probe", "")

class VL_API CGravityMarkerProbe : public CGravityMarker {
  VL_ENTITY_CLASS(CGravityMarkerProbe, CGravityMarker, 9404)
  const CTString &GetForceName(INDEX iForce) override {
    CPrintF("gravity marker '%s' asked for the name of force %d\n", m_strName.c_str(), (int)iForce);
    return CGravityMarker::GetForceName(iForce);
  }
  void GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) override {
    CPrintF("gravity marker '%s' asked for force %d at (%g, %g, %g)\n", m_strName.c_str(), (int)iForce, vPoint(1),
            vPoint(2), vPoint(3));
    CGravityMarker::GetForce(iForce, vPoint, fsGravity, fsField);
  }
};
VL_NO_PROPERTIES(CGravityMarkerProbe)
VL_NO_COMPONENTS(CGravityMarkerProbe)
VL_NO_STATES(CGravityMarkerProbe)
VL_CLASS_RECORD(CGravityMarkerProbe, "Gravity Marker Probe", "")

class VL_API CGravityRouterProbe : public CGravityRouter {
  VL_ENTITY_CLASS(CGravityRouterProbe, CGravityRouter, 9405)
  CEntity *GetForceController(INDEX iForce) override {
    CPrintF("gravity router '%s' asked for the controller of force %d\n", m_strName.c_str(), (int)iForce);
    return CGravityRouter::GetForceController(iForce);
  }
};
VL_NO_PROPERTIES(CGravityRouterProbe)
VL_NO_COMPONENTS(CGravityRouterProbe)
VL_NO_STATES(CGravityRouterProbe)
VL_CLASS_RECORD(CGravityRouterProbe, "Gravity Router Probe", "")

// Only the holder's name and a "Name": for what goes by the class's name alone (the world settings
// controller's slot), and to show that what reads the holder's fields does not take it.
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
VL_CLASS_RECORD(CEnvironmentParticlesHolderStandin, vl::names::EnvironmentParticlesHolder, "")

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
