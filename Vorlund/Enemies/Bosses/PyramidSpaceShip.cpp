#include <Vorlund/Enemies/Bosses/PyramidSpaceShip.h>

// Instantiated here so that other modules find it exported.
template VL_API void ClearToDefault<EForcePathMarker>(EForcePathMarker &);
