#pragma once
// What the elementals do that a fight shows: a golem breaking off a smaller one, the air elemental
// growing a step.
#include "Printers.h"

// Each golem a golem breaks off, and each growth step the air elemental starts; the growth comes from
// the recorder's printer's events.
std::unique_ptr<Printer> MakeElementalPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp);
