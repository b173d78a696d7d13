#pragma once
// The entity a player is seen through from outside its eyes: the death view and the third-person view.
// What the player reads and writes of it; placing the camera comes with the player's view.
#include <Vorlund/Common/Global.h>

// 1 and 2 exist, but nothing creates a view with them.
enum ViewType : INDEX {
  VT_PLAYERDEATH = 0,
  VT_PLAYERREBIRTH = 1,
  VT_CAMERATARGET = 2,
  VT_3RDPERSONVIEW = 3,
  VT_PLAYERALTERNATIVE = 4,
};
VL_DECLARE_ENUM(ViewType);

class VL_API EViewInit : public TEntityEvent<EViewInit, EVENTCODE(403, 0)> {
public:
  CEntityPointer penPlayer;
  // Carried and copied, never read by the view.
  CEntityPointer penOther;
  ViewType eViewType = VT_PLAYERDEATH;
  // The death view stays fixed overhead.
  BOOL bStayInPlace = FALSE;
};

class VL_API CPlayerView : public CMovableEntity {
  VL_ENTITY_CLASS(CPlayerView, CMovableEntity, 403)
  static constexpr SLONG MODEL_MARKER = 0x19301;
  static constexpr SLONG TEXTURE_MARKER = 0x19302;

  CEntityPointer m_penPlayer;
  INDEX m_eViewType;  // a ViewType
  // Distance from the base point to the camera found by the last positioning.
  FLOAT m_fCameraDistance;
  FLOAT3D m_vLookDirection;
  FLOAT3D m_vAimPoint;
  BOOL m_bStayInPlace;
  FLOAT m_fClearancePositive;
  FLOAT m_fClearanceNegative;
  FLOAT m_fSpareRangeA;
  FLOAT m_fSpareRangeB;
  FLOAT m_fClearanceFront;
  FLOAT m_fProbeFanAngle;
  CEntityPointer m_penPredictionPair;

  CEntity *GetPredictionPair() override { return m_penPredictionPair.ep_pen; }
  void SetPredictionPair(CEntity *penPair) override { m_penPredictionPair = penPair; }

  VL_MAIN();
  VL_STATE(WaitForEnd, 1);
  VL_STATE(DestroyView, 2);
};
