#pragma once
// What the larva fight's pieces do that the fight shows: the floor charger switching its beam, a wall
// battery breaking down, the larva losing an arm.
#include "Printers.h"

// The beams and the breakdowns, read from the pieces' flags after each tick, and the arms, read from the
// events the larva takes, which the recorder's printer hands on.
std::unique_ptr<Printer> MakeLarvaPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp);
