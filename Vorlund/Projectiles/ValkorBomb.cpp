#include <Vorlund/Projectiles/ValkorBomb.h>

VL_NO_PROPERTIES(CValkorBomb)
VL_NO_COMPONENTS(CValkorBomb)
VL_NO_STATES(CValkorBomb)
VL_CLASS_RECORD(CValkorBomb, "Valkor Bomb", "")

template VL_API void ClearToDefault<EValkorBomb>(EValkorBomb &);
