#pragma once
// A brush that keeps an eye on the players, such as a camera or a turret head: every 'Rotation latency'
// seconds it picks one of them at random and sets its turn so that it would face that player after
// 'Rotation speed' seconds. It never stops on the player; the turn lasts until the next aim.
#include <Vorlund/Common/Global.h>

class VL_API CSurveillanceBrush : public CMovableBrushEntity {
  VL_ENTITY_CLASS(CSurveillanceBrush, CMovableBrushEntity, 4141)
  CTString m_strName;
  BOOL m_bAutostart;
  FLOAT m_fRotationSpeed;    // seconds to turn onto the player
  FLOAT m_fRotationLatency;  // seconds between two aims
  BOOL m_bDynamicShadows;
  ULONG m_cbClassificationBits;
  ULONG m_vbVisibilityBits;
  BOOL m_bHeadingOnly;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  ULONG GetVisTweaks() override;

  // The player the next aim turns to: one of the occupied slots at random.
  CEntity *ChoosePlayer();
  void Aim();

  VL_MAIN();
  VL_STATE(StartUpWait, 0);
  VL_STATE(JoinMovers, 1);
  VL_STATE(Watch, 2);
  VL_STATE(NextAim, 3);
  VL_STATE(WatchLoop, 4);
  VL_STATE(EndMain, 5);
};
