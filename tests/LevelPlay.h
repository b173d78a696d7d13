#pragma once
// Playing a level as the host does: the levels a data root holds, and a tick with the input script's lines
// and the player's packet.
#include <Engine/World/World.h>
#include <Game/Input.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerControls.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The names of the levels in a data root's Levels, in order.
inline std::vector<std::string> LevelsIn(const std::string &strRoot) {
  std::vector<std::string> astr;
  for (const auto &de : std::filesystem::directory_iterator(strRoot + "/Levels")) {
    if (de.path().extension() == ".lvl") astr.push_back(de.path().stem().string());
  }
  std::sort(astr.begin(), astr.end());
  return astr;
}

// A player called Ava joins slot 0 at the level's "Player Start", or at the origin without one.
inline void JoinPlayerAtStart(CWorld &wo) {
  CPlayerCharacter pc;
  pc.pc_strName = "Ava";
  pc.pc_aubGUID[0] = 1;
  CEntity *penStart = wo.EntityWithName("Player Start");
  _pNetwork->JoinPlayer_t(0, pc, penStart != nullptr ? penStart->GetPlacement() : CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                          TRUE);
}

// Past the script's last line by a hundred ticks, and never fewer than three hundred: long enough for what
// the levels start (fights, doors, the finale) to play out.
inline INDEX TicksToPlay(const InputScript &is) { return std::max<INDEX>(300, (is.is_ail.empty() ? 0 : is.is_ail.back().il_iTick) + 100); }

// Runs the script's lines of the next tick and the player's packet, as the host does, then the tick; a level
// change asked for during the tick happens between ticks, as the host does it.
inline void PlayLevelTick(CWorld &wo, const InputScript &is, size_t &iLine) {
  const INDEX iTick = _pTimer->tm_iTick + 1;
  ANGLE3D aLook(0, 0, 0);
  for (; iLine < is.is_ail.size() && is.is_ail[iLine].il_iTick <= iTick; iLine++) {
    const InputLine &il = is.is_ail[iLine];
    if (il.il_iTick < iTick) continue;
    if (il.il_kind == InputLine::IL_SHELL) _pShell->Execute(il.il_strText.c_str());
    if (il.il_kind == InputLine::IL_LOOK) aLook += il.il_aLook;
  }
  if (auto *ppl = dynamic_cast<CPlayer *>(_pNetwork->GetPlayerEntity(0))) {
    CPlayerAction pa;
    pa.pa_aRotation = aLook;
    pa.pa_llCreated = iTick;
    ctl_ComposeActionPacket(ppl->GetCharacter(), pa, FALSE);
    _pNetwork->SetPlayerAction(0, pa);
  }
  wo.RunTick();
  if (!_pNetwork->ga_alcLevelChanges.empty()) _pNetwork->ApplyLevelChange_t(wo);
}
