#pragma once
// What a worm does that its crawl shows: its growth at a goal, and its end.
#include "Printers.h"

// The worms' heads watched after each tick: a line when a crawling worm has more members than before,
// and one when its head leaves the world (its chain dies with it).
std::unique_ptr<Printer> MakeWormPrinter(CWorld &wo, const EntityNames &en);
