/*
 * Keeps one entity pointer between setter and getter; the last set wins.
 */
#include <Vorlund/Common/StateStackTarget.h>

namespace {
CEntity *_penStateStackTarget = nullptr;
}  // namespace

void SetStateStackTarget(CEntity *pen) { _penStateStackTarget = pen; }
CEntity *GetStateStackTarget() { return _penStateStackTarget; }
