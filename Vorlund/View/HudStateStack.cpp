#include <Vorlund/View/HudStateStack.h>

namespace {
CEntity *_penStateStackTarget = nullptr;
}  // namespace

void SetStateStackTarget(CEntity *pen) { _penStateStackTarget = pen; }
CEntity *GetStateStackTarget() { return _penStateStackTarget; }

// The listing comes with the state-stack display.
void DrawStateStack() {}
