#pragma once
// The entity whose state stack the HUD lists, for level designers chasing a script. It lives below the
// HUD so that the level's display entity can hand it over without knowing the view. A plain pointer:
// whoever sets it keeps its own counted reference to the entity for as long as it stays set.
#include <Vorlund/Common/Global.h>

// None turns the listing off.
VL_API void SetStateStackTarget(CEntity *pen);
VL_API CEntity *GetStateStackTarget();
