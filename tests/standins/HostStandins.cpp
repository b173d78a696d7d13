// A stand-in for the host's tests: it ends the game at the tick its "Tick" property names, as a
// level's logic or a reached limit would, and says at its start whether a demo plays.
#include <Vorlund/Common/ClassUnit.h>

class VL_API CGameEnder : public CRationalEntity {
  VL_ENTITY_CLASS(CGameEnder, CRationalEntity, 9510)
  INDEX m_iTick;
  VL_MAIN();
  VL_STATE(CountTicks, 1);
};
VL_PROPERTIES(CGameEnder, VL_PROPERTY(INDEX, 1, m_iTick, "Tick", 0, 1))
VL_NO_COMPONENTS(CGameEnder)
VL_STATES(CGameEnder, VL_PROCEDURE(Main, 1), VL_STEP(CountTicks, 0x25260001))
VL_CLASS_RECORD(CGameEnder, "GameEnder", "")

BOOL CGameEnder::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  CPrintF("game ender %u: %s\n", (unsigned)en_ulID, _pNetwork->IsPlayingDemo() ? "a demo plays" : "a game plays");
  SetTimerAfter(_pTimer->TickQuantum);
  Jump(stCountTicks, FALSE, EBegin());
  return TRUE;
}
BOOL CGameEnder::CountTicks(const CEntityEvent &__eeInput) {
  if (__eeInput.ee_slEvent != EVENTCODE_ETimer) return __eeInput.ee_slEvent == EVENTCODE_EBegin;
  if (_pTimer->tm_iTick >= m_iTick) {
    CPrintF("game ender %u: the game is over at tick %d\n", (unsigned)en_ulID, (int)_pTimer->tm_iTick);
    _pNetwork->SetGameFinished();
    return TRUE;
  }
  SetTimerAfter(_pTimer->TickQuantum);
  return TRUE;
}
