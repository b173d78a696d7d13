#include <Vorlund/Effects/BasicEffect.h>

VL_NO_PROPERTIES(CBasicEffect)
VL_NO_COMPONENTS(CBasicEffect)
VL_NO_STATES(CBasicEffect)
VL_CLASS_RECORD(CBasicEffect, "BasicEffect", "")
