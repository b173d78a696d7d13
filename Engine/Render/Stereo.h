#pragma once
// Stereo rendering: a setting the host (or a test) turns on; a view is then drawn once per eye. Nothing is
// drawn here: choosing an eye's buffer and moving a projection to an eye are recorded in rec_acDraws.
#include <Engine/Render/Projection.h>

// Eyes of Stereo_SetBuffer.
constexpr INDEX STEREO_LEFT = 0;
constexpr INDEX STEREO_RIGHT = 1;
constexpr INDEX STEREO_BOTH = 2;

// Off until turned on.
ENGINE_API BOOL Stereo_IsEnabled();
ENGINE_API void Stereo_Enable(BOOL bEnabled);
// Chooses the buffer the next drawing goes to: an eye, or both. Recorded as "Stereo_SetBuffer" (eye).
ENGINE_API void Stereo_SetBuffer(INDEX iEye);
// Moves a projection to one eye of a stereo view. Recorded as "Stereo_AdjustProjection" (eye, factor);
// the projection stays as it is: every eye sees from the middle.
ENGINE_API void Stereo_AdjustProjection(CProjection3D &prProjection, INDEX iEye, FLOAT fFactor);
