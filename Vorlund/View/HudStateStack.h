#pragma once
// The entity whose state stack the HUD lists, for level designers chasing a script. A plain pointer:
// whoever sets it keeps its own counted reference to the entity for as long as it stays set.
#include <Vorlund/Common/ClassUnit.h>

// None turns the listing off.
VL_API void SetStateStackTarget(CEntity *pen);
VL_API CEntity *GetStateStackTarget();
// Lists the target's state stack into the pass's draw port.
void DrawStateStack();
