#pragma once
// What the big heads do that a scene shows: a head saying its name to a player.
#include "Printers.h"

std::unique_ptr<Printer> MakeHeadPrinter(CWorld &wo, const EntityNames &en);
