// The players' chains of action markers and the shell variables a chain sets, read from the world and the
// shell after each tick.
#include "PrintersAutoActions.h"
#include "ClassProperty.h"
#include "PrintersRecorder.h"
#include <Vorlund/Common/ClassNames.h>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// A marker sends it to the player that triggered it, and the player's chain starts at the sender.
enum : SLONG { EVENTCODE_EAutoAction = EVENTCODE(401, 4) };

// The marker each player's chain reaches, and the action it names (its "Action" by its editor name). The
// player keeps the marker its chain is at; the chain moves it on along each marker's "Target" and clears it
// when it ends, and a marker whose action takes no time is passed within the tick. So after each tick, per
// player: a chain that started in the tick (the player took EAutoAction alive) has reached its start;
// from the last marker printed the walk goes along "Target" up to the marker the player is at, or, when it
// is at none, on until something that is not an action marker (where the chain ends without acting). A
// walk stops at a marker it has already passed, so that a loop of markers that take no time (which the
// chain ends itself) prints each once. A marker printed and still the player's is not printed again.
class AutoActionPrinter : public Printer {
public:
  AutoActionPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp) : ap_wo(wo), ap_en(en) {
    rp.Listen([this](const CRecordedEvent &re) { Heard(re); });
  }
  // What the chains are at when the run starts, a save was loaded or the level changed is taken as seen.
  void Prime() override { TakeAsSeen(); }
  void LevelChanged(const CTString &) override { TakeAsSeen(); }
  void Tick() override {
    for (INDEX iSlot = 0; iSlot < (INDEX)ap_acChains.size(); iSlot++) Follow(iSlot);
    ap_asStarts.clear();
  }

private:
  // A player's chain as printed: the player of the slot, and the marker last printed of its chain.
  struct Chain {
    ULONG c_ulPlayer = 0;
    SLONG c_slLast = -1;  // none: the player is in no chain
    bool c_bAlive = true;  // as the last tick left it
  };
  struct Start {
    SLONG s_slPlayer;
    SLONG s_slMarker;
  };
  CWorld &ap_wo;
  const EntityNames &ap_en;
  PointerProperty ap_cpCurrent{vl::names::Player, "m_penCurrentActionMarker"};
  PointerProperty ap_cpTarget{vl::names::Marker, "Target"};
  EnumProperty ap_cpAction{vl::names::PlayerActionMarker, "Action"};
  std::array<Chain, CNetworkLibrary::MaxPlayers> ap_acChains;
  std::vector<Start> ap_asStarts;  // of this tick, in the order they came
  std::vector<const CEntity *> ap_apenPassed;  // by this walk

  void Heard(const CRecordedEvent &re) {
    if (re.slCode == EVENTCODE_EAutoAction && re.bHandled && re.slSender >= 0) {
      ap_asStarts.push_back({.s_slPlayer = re.slReceiver, .s_slMarker = re.slSender});
    }
  }

  static const CPlayerEntity *PlayerOf(INDEX iSlot) { return dynamic_cast<const CPlayerEntity *>(_pNetwork->GetPlayerEntity(iSlot)); }
  const CEntity *MarkerOf(const CEntityPointer *ppen) const { return ppen != nullptr ? ppen->ep_pen : nullptr; }
  static bool IsActionMarker(const CEntity *pen) { return pen != nullptr && pen->IsOfClass(vl::names::PlayerActionMarker); }

  void TakeAsSeen() {
    ap_asStarts.clear();
    for (INDEX iSlot = 0; iSlot < (INDEX)ap_acChains.size(); iSlot++) {
      const CPlayerEntity *ppl = PlayerOf(iSlot);
      const CEntity *penAt = ppl != nullptr ? MarkerOf(ap_cpCurrent.Of(ppl)) : nullptr;
      ap_acChains[iSlot] = {.c_ulPlayer = ppl != nullptr ? ppl->en_ulID : 0,
                            .c_slLast = penAt != nullptr ? (SLONG)penAt->en_ulID : -1,
                            .c_bAlive = ppl != nullptr && (ppl->GetFlags() & ENF_ALIVE)};
    }
  }

  void Follow(INDEX iSlot) {
    Chain &c = ap_acChains[iSlot];
    const CPlayerEntity *ppl = PlayerOf(iSlot);
    if (ppl == nullptr) {
      c = {};
      return;
    }
    const bool bAlive = (ppl->GetFlags() & ENF_ALIVE) != 0;
    // A player that came into the slot anew has no chain yet.
    if (ppl->en_ulID != c.c_ulPlayer) c = {.c_ulPlayer = ppl->en_ulID, .c_bAlive = bAlive};
    // Alive as the tick began: the chain's end of the game leaves the player dead.
    const bool bWasAlive = std::exchange(c.c_bAlive, bAlive);
    const CEntity *penAt = MarkerOf(ap_cpCurrent.Of(ppl));
    ap_apenPassed.clear();
    // The latest start is the chain's: a new one during a chain starts it again. A dead player starts none
    // (a cooperative game only teleports it to the marker).
    auto itStart = std::find_if(ap_asStarts.rbegin(), ap_asStarts.rend(), [&](const Start &s) { return s.s_slPlayer == (SLONG)ppl->en_ulID; });
    if (itStart != ap_asStarts.rend() && bWasAlive) {
      c.c_slLast = -1;
      if (const CEntity *penStart = ap_wo.EntityFromID((ULONG)itStart->s_slMarker); IsActionMarker(penStart)) Reach(iSlot, ppl, penStart);
    } else if (penAt != nullptr && (SLONG)penAt->en_ulID == c.c_slLast) {
      return;
    }
    const CEntity *penLast = c.c_slLast >= 0 ? ap_wo.EntityFromID((ULONG)c.c_slLast) : nullptr;
    if (penLast != penAt) {
      for (const CEntity *pen = Next(penLast); IsActionMarker(pen) && !Passed(pen); pen = Next(pen)) {
        Reach(iSlot, ppl, pen);
        if (pen == penAt) break;
      }
      // The chain is at a marker the walk did not come to (its targets changed on the way): it has reached it.
      if (IsActionMarker(penAt) && !Passed(penAt)) Reach(iSlot, ppl, penAt);
    }
    c.c_slLast = penAt != nullptr ? (SLONG)penAt->en_ulID : -1;
  }

  const CEntity *Next(const CEntity *penMarker) const { return IsActionMarker(penMarker) ? MarkerOf(ap_cpTarget.Of(penMarker)) : nullptr; }
  bool Passed(const CEntity *pen) const { return std::find(ap_apenPassed.begin(), ap_apenPassed.end(), pen) != ap_apenPassed.end(); }

  void Reach(INDEX iSlot, const CPlayerEntity *ppl, const CEntity *penMarker) {
    ap_apenPassed.push_back(penMarker);
    ap_acChains[iSlot].c_slLast = (SLONG)penMarker->en_ulID;
    CHostLine hl("acts");
    PlayerSlot(hl.Tick(_pTimer->tm_iTick), iSlot, ppl).Text(" acts ");
    const CEntityProperty *pep = ap_cpAction.Row(penMarker);
    const INDEX iAction = pep != nullptr ? (INDEX)*ap_cpAction.Of(penMarker) : 0;
    const char *strAction = pep != nullptr && pep->ep_pepetEnumType != nullptr ? pep->ep_pepetEnumType->NameForValue(iAction) : nullptr;
    // A value outside the list goes by its number.
    if (strAction != nullptr) hl.Quoted("action", strAction);
    else hl.Field("action", iAction, std::to_string(iAction));
    hl.Text(" at ").Entity("marker", ap_en.Of((SLONG)penMarker->en_ulID)).Print();
  }
};

// The variables the module sets through the shell for the game executable, which acts on them: the
// credits (2), the intro scroll (1) or the scroller stopped (-1).
constexpr const char *_astrWatchedVariables[] = {"dax_iStartCredits"};

// A watched variable is a line when a tick changes it; its value when the run starts is taken as seen. A
// variable no one set reads 0.
class ShellVariablePrinter : public Printer {
public:
  void Start() override {
    for (size_t i = 0; i < std::size(_astrWatchedVariables); i++) sv_aiSeen[i] = _pShell->GetINDEX(_astrWatchedVariables[i]);
  }
  void Tick() override {
    for (size_t i = 0; i < std::size(_astrWatchedVariables); i++) {
      const INDEX iNow = _pShell->GetINDEX(_astrWatchedVariables[i]);
      if (iNow == sv_aiSeen[i]) continue;
      sv_aiSeen[i] = iNow;
      CHostLine("shell variable").Tick(_pTimer->tm_iTick).Field("name", _astrWatchedVariables[i], _astrWatchedVariables[i])
          .Field("value", iNow, " = " + std::to_string(iNow)).Print();
    }
  }

private:
  std::array<INDEX, std::size(_astrWatchedVariables)> sv_aiSeen{};
};

}  // namespace

std::unique_ptr<Printer> MakeAutoActionPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp) {
  return std::make_unique<AutoActionPrinter>(wo, en, rp);
}
std::unique_ptr<Printer> MakeShellVariablePrinter() { return std::make_unique<ShellVariablePrinter>(); }
