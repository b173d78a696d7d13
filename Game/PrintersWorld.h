#pragma once
// What the level's pieces do: the set pieces, the enemies, the movers on their routes, the level's
// changes, the game's speed, the effect markers and the basic effects.
#include "Printers.h"

// A mine going off, fireworks bursting, a switch switched on or off.
std::unique_ptr<Printer> MakeSetPiecePrinter(CWorld &wo, const EntityNames &en);
// Each enemy's route marker, its enemy and the marker of its path, when they change.
std::unique_ptr<Printer> MakeEnemyPrinter(CWorld &wo, const EntityNames &en);
// The marker each mover on a route of markers reaches.
std::unique_ptr<Printer> MakeRoutePrinter(CWorld &wo, const EntityNames &en);
// The level a change went to, after what the change made and before the effects the new level starts.
std::unique_ptr<Printer> MakeLevelChangePrinter(CWorld &wo);
// The game's speed, when level logic changes it.
std::unique_ptr<Printer> MakeSpeedPrinter();
// Each effect marker as it acts, and each basic effect as it starts; the marker's events come from the
// recorder's printer.
std::unique_ptr<Printer> MakeEffectPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp);
