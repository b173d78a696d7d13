#pragma once
// A level played as the host plays it: Ava joins slot 0, and each tick her input script's lines up to that
// tick run (shell lines) or turn her (look lines) before her packet for the tick is composed and sent.
#include <Engine/Engine.h>
#include <Game/Input.h>
#include <Vorlund/Player/PlayerControls.h>

namespace vl_bench {

inline CPlayerEntity *JoinAva(const CPlacement3D &pl) {
  CPlayerCharacter pc;
  pc.pc_strName = "Ava";
  pc.pc_aubGUID[0] = 1;
  return static_cast<CPlayerEntity *>(_pNetwork->JoinPlayer_t(0, pc, pl, TRUE));
}

class ScriptedPlay {
public:
  ScriptedPlay(const InputScript &is, CPlayerEntity *ppl) : sp_is(is), sp_ppl(ppl) {}
  // Runs the world's tick iTick with the script's lines before it.
  void Tick(CWorld &wo, INDEX iTick) {
    ANGLE3D aLook(0, 0, 0);
    for (; sp_iLine < sp_is.is_ail.size() && sp_is.is_ail[sp_iLine].il_iTick <= iTick; sp_iLine++) {
      const InputLine &il = sp_is.is_ail[sp_iLine];
      if (il.il_kind == InputLine::IL_SHELL) _pShell->Execute(il.il_strText.c_str());
      if (il.il_kind == InputLine::IL_LOOK) aLook += il.il_aLook;
    }
    CPlayerAction pa;
    pa.pa_aRotation = aLook;
    pa.pa_llCreated = iTick;
    ctl_ComposeActionPacket(sp_ppl->GetCharacter(), pa, FALSE);
    _pNetwork->SetPlayerAction(0, pa);
    wo.RunTick();
  }

private:
  const InputScript &sp_is;
  CPlayerEntity *sp_ppl;
  size_t sp_iLine = 0;
};

}  // namespace vl_bench
