// Classes for the host's tests: one that ends the game at the tick its "Tick" property names, as a
// level's logic or a reached limit would, and says at its start whether a demo plays; and the player
// class of the host's scripted players.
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
  return vl::WaitFor(*this, _pTimer->TickQuantum, stCountTicks);
}
BOOL CGameEnder::CountTicks(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    if (_pTimer->tm_iTick >= m_iTick) {
      CPrintF("game ender %u: the game is over at tick %d\n", (unsigned)en_ulID, (int)_pTimer->tm_iTick);
      _pNetwork->SetGameFinished();
      return TRUE;
    }
    return vl::WaitFor(*this, _pTimer->TickQuantum, stCountTicks);
  });
}

// It joins, takes the host's packets and leaves as the engine lets it, and ends only with its world, so
// what a host run prints is the host's own. (The module's player removes itself when it leaves.)
class VL_API CHostPlayer : public CPlayerEntity {
  VL_ENTITY_CLASS(CHostPlayer, CPlayerEntity, 9511)
  VL_MAIN();
  VL_STATE(Live, 1);
};
VL_NO_PROPERTIES(CHostPlayer)
VL_NO_COMPONENTS(CHostPlayer)
VL_STATES(CHostPlayer, VL_PROCEDURE(Main, 1), VL_STEP(Live, 0x25270001))
VL_CLASS_RECORD(CHostPlayer, "Host Player", "")

BOOL CHostPlayer::Main(const CEntityEvent &__eeInput) {
  SetFlags(GetFlags() | ENF_ALIVE);
  SetTimerAt(-1.0);
  Jump(stLive, FALSE, EBegin());
  return TRUE;
}
BOOL CHostPlayer::Live(const CEntityEvent &__eeInput) { return TRUE; }
