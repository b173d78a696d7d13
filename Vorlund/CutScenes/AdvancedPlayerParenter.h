#pragma once
// Gives the player an alternative view that keeps its distance from walls, and rides a chosen entity on
// it at a fixed offset, so that the entity stays before the player's eyes wherever the player looks.
// Switched on, it checks every 0.1 s that the player still looks through its view; switched off, it lets
// the entity go where it is and leaves the view to the player.
#include <Vorlund/Common/Global.h>

class CPlayer;
class CPlayerView;

class VL_API CAdvancedPlayerParenter : public CRationalEntity {
  VL_ENTITY_CLASS(CAdvancedPlayerParenter, CRationalEntity, 32100)
  static constexpr SLONG MODEL_PARENTER = (32100 << 8) + 1;
  static constexpr SLONG TEXTURE_PARENTER = (32100 << 8) + 2;
  static constexpr SLONG CLASS_ALTERNATIVE_VIEW = (32100 << 8) + 3;
  static constexpr TIME tmCheckPeriod = 0.1;

  CTString m_strName;
  CTString m_strDescription;
  CEntityPointer m_penReminder;
  FLOAT m_fOffsetX;
  FLOAT m_fOffsetY;
  FLOAT m_fOffsetZ;
  FLOAT m_fAngleH;
  FLOAT m_fAngleP;
  FLOAT m_fAngleB;
  CEntityPointer m_penPlayer;
  CEntityPointer m_penAltView;
  CEntityPointer m_penTarget;
  FLOAT m_fMinDistLeft;
  FLOAT m_fMinDistRight;
  FLOAT m_fMinDistUp;
  FLOAT m_fMinDistDown;
  FLOAT m_fMinDistFront;

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override { return m_strDescription; }
  BOOL IsTargetable() const override { return TRUE; }

  // The last entity of the class "Player" in the world; none found keeps the one held.
  void FindPlayer();
  // Makes sure the player looks through this parenter's view, and rides the target on a view it made
  // or adopted just now.
  void UpdateAlternativeView();

  VL_MAIN();
  VL_STATE(WaitForOrders, 0);
  VL_STATE(EndMain, 1);  // never entered: the wait has no end

private:
  void SwitchOn();
  void SwitchOff();
  void Check();
  CPlayerView *CreateAlternativeView(CPlayer &pl);
  void RideTarget();
};
