#pragma once
// The HUD's listing of a state stack, for level designers chasing a script; its target is set through
// Common/StateStackTarget.h.
#include <Vorlund/Common/ClassUnit.h>
#include <Vorlund/Common/StateStackTarget.h>

// Lists the target's state stack into the pass's draw port.
void DrawStateStack();
