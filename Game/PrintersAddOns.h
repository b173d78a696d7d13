#pragma once
// What the player add-ons do to entities: a blocker starting to push one, a parenter giving one a parent.
#include "Printers.h"

std::unique_ptr<Printer> MakeAddOnPrinter(CWorld &wo, const EntityNames &en);
