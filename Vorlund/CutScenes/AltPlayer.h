#pragma once
// A second local player that stands in for player 0: it joins the session once, hands every action it is
// given on to player 0's source, and draws player 0's view into the off-screen buffers before player
// 0's own screen.
#include <Vorlund/Common/Global.h>

class CPlayerSource;

class VL_API CAltPlayer : public CPlayerEntity {
  VL_ENTITY_CLASS(CAltPlayer, CPlayerEntity, 24014)
  static constexpr SLONG MODEL_AXIS = (24014 << 8) + 1;
  static constexpr SLONG TEXTURE_AXIS = (24014 << 8) + 2;

  CEntityPointer m_penSpare;
  CEntityPointer m_penPrediction;
  // Set once the session was asked for the player (or refused it); not saved, so a loaded one asks
  // again, and the engine gives a player already in the session its own source back.
  BOOL m_bJoined = FALSE;

  void RenderGameView(CDrawPort *pdp, void *pvUserData) override;
  CEntity *GetPredictionPair() override { return m_penPrediction.ep_pen; }
  void SetPredictionPair(CEntity *penPair) override { m_penPrediction = penPair; }
  void ApplyAction(const CPlayerAction &pa, FLOAT tmLatency) override;

  VL_MAIN();
  VL_STATE(WaitATenth, 0);  // every wait, the first one too: its start joins while not yet joined

private:
  void JoinSession();
  static void PutFirst(CPlayerSource &plsNew);
  void RenderPlayerZeroView(CDrawPort &dpView);
};
