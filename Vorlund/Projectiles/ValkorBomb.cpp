#include <Vorlund/Projectiles/ValkorBomb.h>

VL_NO_PROPERTIES(CValkorBomb)
VL_NO_COMPONENTS(CValkorBomb)
VL_STATES(CValkorBomb, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CValkorBomb, "Valkor Bomb", "")

template VL_API void ClearToDefault<EValkorBomb>(EValkorBomb &);

// The blast comes with the projectiles; until then the bomb goes away at once.
BOOL CValkorBomb::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  Destroy();
  Return(EVoid());
  return TRUE;
}
