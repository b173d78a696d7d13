#pragma once
// The entity a player is seen through from outside its eyes: the third-person view the player toggles,
// the death view that follows a dead player and the alternative view a player parenter gives it. It only
// places itself: every tick it stands behind the player's eyes, pulled in by rays in front of walls, and
// looks at what the crosshair hits (a fixed death view stays put and looks straight down).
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

  CPlacement3D GetLerpedPlacement() const override;
  void RenderParticles() override;
  CEntity *GetPredictionPair() override { return m_penPredictionPair.ep_pen; }
  void SetPredictionPair(CEntity *penPair) override { m_penPredictionPair = penPair; }
  void AddDependentsToPrediction() override;
  void PreMoving() override {}
  // The view does not move physically: it is placed after its owner has moved.
  void DoMoving() override { en_plLastPlacement = GetPlacement(); }
  void PostMoving() override { SetCameraPosition(); }

  // Where the camera stands and looks this tick; stores the distance it found.
  void SetCameraPosition();

  VL_MAIN();
  VL_STATE(WaitForEnd, 1);
  VL_STATE(DestroyView, 2);
};
