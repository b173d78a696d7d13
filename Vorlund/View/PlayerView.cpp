#include <Vorlund/View/PlayerView.h>

VL_ENUM_DESCRIPTOR(ViewType, {VT_PLAYERDEATH, ""}, {VT_PLAYERREBIRTH, ""}, {VT_CAMERATARGET, ""},
                   {VT_3RDPERSONVIEW, ""}, {VT_PLAYERALTERNATIVE, ""});

VL_PROPERTIES(CPlayerView,
  VL_PROPERTY(ENTITYPTR, 1, m_penPlayer, "", 0, nullptr),
  VL_PROPERTY(INDEX, 2, m_eViewType, "", 0, VT_PLAYERDEATH),
  VL_PROPERTY(FLOAT, 3, m_fCameraDistance, "", 0, 1.0f),
  VL_PROPERTY(FLOAT3D, 4, m_vLookDirection, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 5, m_vAimPoint, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(BOOL, 6, m_bStayInPlace, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 7, m_fClearancePositive, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 8, m_fClearanceNegative, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 9, m_fSpareRangeA, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 10, m_fSpareRangeB, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 11, m_fClearanceFront, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 12, m_fProbeFanAngle, "", 0, 90.0f),
  VL_PROPERTY(ENTITYPTR, 255, m_penPredictionPair, "", 0, nullptr))
VL_COMPONENTS(CPlayerView,
  VL_COMPONENT(MODEL, CPlayerView::MODEL_MARKER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerView::TEXTURE_MARKER, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CPlayerView,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForEnd, 0x01930001),
  VL_STEP(DestroyView, 0x01930002))
VL_CLASS_RECORD(CPlayerView, vl::names::PlayerView, "")

template VL_API void ClearToDefault<EViewInit>(EViewInit &);
template VL_API void ClearToDefault<ViewType>(ViewType &);

// Keeps its owner and kind and waits for EEnd; placing the camera comes with the player's view.
BOOL CPlayerView::Main(const CEntityEvent &__eeInput) {
  const EViewInit &eInit = vl::InitEvent<EViewInit>(__eeInput);
  m_penPlayer = eInit.penPlayer;
  m_eViewType = eInit.eViewType;
  m_bStayInPlace = eInit.bStayInPlace;
  InitAsEditorModel();
  SetFlags(GetFlags() | ENF_CROSSESLEVELS);
  SetPhysicsFlags(EPF_MOVABLE);
  SetCollisionFlags(ECF_IMMATERIAL);
  SetModel(MODEL_MARKER);
  SetModelMainTexture(TEXTURE_MARKER);
  return vl::WaitForEvents(*this, stWaitForEnd);
}
// Every event but EEnd is taken and dropped.
BOOL CPlayerView::WaitForEnd(const CEntityEvent &__eeInput) {
  vl::OnEvent<EEnd>(*this, __eeInput, stDestroyView);
  return TRUE;
}
BOOL CPlayerView::DestroyView(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}
