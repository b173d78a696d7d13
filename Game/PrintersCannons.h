#pragma once
// What the cannons do that a fight shows: a cannon stopping its sweep on a player.
#include "Printers.h"

std::unique_ptr<Printer> MakeCannonPrinter(CWorld &wo, const EntityNames &en);
