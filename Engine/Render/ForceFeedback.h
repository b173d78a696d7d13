#pragma once
// Force-feedback effects by name ("SniperZoom", "DiveIn", "Land", "Jump"); recorded in rec_acFeedback.
#include <Engine/Base/Types.h>

ENGINE_API void IFeel_PlayEffect(const char *strEffectName);
// Stops the named effect; none named stops every effect (recorded with an empty text).
ENGINE_API void IFeel_StopEffect(const char *strEffectName);
