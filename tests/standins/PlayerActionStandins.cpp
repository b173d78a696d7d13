// Stand-ins for what the player's actions reach: a camera's break target that prints who triggered it,
// and a player that prints the centre messages it is sent.
#include <Vorlund/Player/Player.h>

class VL_API CBreakTargetStandin : public CRationalEntity {
  VL_ENTITY_CLASS(CBreakTargetStandin, CRationalEntity, 9430)
  VL_MAIN();
  VL_STATE(WaitForTriggers, 1);
};
VL_NO_PROPERTIES(CBreakTargetStandin)
VL_NO_COMPONENTS(CBreakTargetStandin)
VL_STATES(CBreakTargetStandin, VL_PROCEDURE(Main, 1), VL_STEP(WaitForTriggers, 0x24d60001))
VL_CLASS_RECORD(CBreakTargetStandin, "Test Break Target", "")

BOOL CBreakTargetStandin::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  SetTimerAt(-1.0);
  Jump(stWaitForTriggers, FALSE, EBegin());
  return TRUE;
}
BOOL CBreakTargetStandin::WaitForTriggers(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    const CEntityPointer &penCaused = __eeInput.As<ETrigger>().penCaused;
    CPrintF("break: trigger by %d\n", penCaused != nullptr ? (int)penCaused->en_ulID : -1);
  }
  return TRUE;
}

// The player itself, under the player's editor name so that messages routed to players reach it.
class VL_API CMessagePlayerStandin : public CPlayer {
  VL_ENTITY_CLASS(CMessagePlayerStandin, CPlayer, 9431)
  BOOL HandleEvent(const CEntityEvent &ee) override {
    if (ee.Is<ECenterMessage>()) {
      const ECenterMessage &e = ee.As<ECenterMessage>();
      CPrintF("player: center '%s' %.1f %d\n", e.strMessage.c_str(), (double)e.tmLength, (int)e.mssSound);
    }
    if (ee.Is<EComputerMessage>()) CPrintF("player: computer message '%s'\n", ee.As<EComputerMessage>().fnmMessage.c_str());
    if (ee.Is<EVoiceMessage>()) CPrintF("player: voice message '%s'\n", ee.As<EVoiceMessage>().fnmMessage.c_str());
    return CPlayer::HandleEvent(ee);
  }
};
VL_NO_PROPERTIES(CMessagePlayerStandin)
VL_NO_COMPONENTS(CMessagePlayerStandin)
VL_NO_STATES(CMessagePlayerStandin)
VL_CLASS_RECORD(CMessagePlayerStandin, vl::names::Player, "")
