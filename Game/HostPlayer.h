#pragma once
// The host's player in slot 0: it joins, leaves and changes its character as the input script says, and
// sends the packet of its controls before each tick.
#include "Input.h"
#include <Engine/Engine.h>
#include <string>

class RecorderPrinter;

// The player joins where the level's "Player Start" stands; what the join made is printed before the
// line that says so.
void JoinHostPlayer_t(CWorld &wo, const std::string &strName, RecorderPrinter &rp);
void LeaveHostPlayer(RecorderPrinter &rp);
// The slot-0 player's new character: the same identity, the line's name, and its team, model and
// settings flags where it gives them.
void ChangeHostCharacter(const InputLine &il);

// The packets of a local host player, composed by the module from the shell's controls as the game
// executable composes them, with the turn the script gives.
class HostPackets {
public:
  void Send_t(INDEX iTick, const ANGLE3D &aLook);

private:
  ULONG hp_ulLastWeaponKey = 0;
};
