#pragma once
// What the summoner does that its fight shows: a summoning, and the marker it teleports to.
#include "Printers.h"

// The summonings, read from the launches the recorder saw, and the teleports to its markers, read from
// the teleports it made of itself and its markers' places.
std::unique_ptr<Printer> MakeSummonerPrinter(CWorld &wo, const EntityNames &en);
