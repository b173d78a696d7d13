#pragma once
// What the larva fight's pieces do that the fight shows: the floor charger switching its beam, a wall
// battery breaking down, the larva losing an arm.
#include "Printers.h"
#include <vector>

// The beams and the breakdowns, read from the pieces' flags after each tick, and the arms, read from the
// events the larva takes, which the recorder's printer hands on.
std::vector<std::unique_ptr<Printer>> MakeLarvaPrinters(CWorld &wo, const EntityNames &en, RecorderPrinter &rp);
