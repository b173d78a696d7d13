#pragma once
// What a scripted sequence makes the players do: each player's chain of action markers, and the shell
// variables the chain sets for the game executable (the credits and the intro scroll).
#include "Printers.h"

// The marker each player's chain of action markers reaches, with the action it names; the chain's start
// comes from the recorder's printer.
std::unique_ptr<Printer> MakeAutoActionPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp);
// The shell variables the module sets for the game executable, when a tick changes one.
std::unique_ptr<Printer> MakeShellVariablePrinter();
