#pragma once
// Where a frame of a player's screen is seen from and how: the viewer entity, the view placement
// between ticks (with the player's own turning shown at once), the screen shake, the field of view, the
// front clip and a cut-scene camera's fade. The player's view methods are one call per step into here.
#include <Vorlund/Common/Global.h>

class CPlayer;
class CCamera;
class CDrawPort;

// Set while a weapon position is asked for a player whose view is rendered from another entity: the
// view placement then stays at the eyes. Every view placement clears it.
VL_API extern BOOL _bForceEyesPlacement;

// The projection the player's screen was last set up with (none before the first): the viewer-local
// particles read the viewer's position and axes from it.
VL_API extern CProjection3D *_pprViewProjection;

namespace vl::view {

// Inside the view set-up: rendering through the cut-scene camera, beside the player's own view states.
constexpr INDEX VIEW_STATE_CAMERA = 2;

// The field of view and front clip the user may ask for; out of range they are pulled in and the
// console variable takes the value used.
constexpr FLOAT FOV_MIN = 1.0f, FOV_MAX = 160.0f;
constexpr FLOAT FRONT_CLIP_MIN = 0.05f, FRONT_CLIP_MAX = 0.5f;
// Outside a cooperative game every player sees as wide as every other.
constexpr FLOAT FOV_FIXED = 90.0f;
// Swimming, the eyes are at the surface: the clip comes closer (the number is the game's, not 2/3).
constexpr FLOAT FRONT_CLIP_SWIMMING = 0.6666f;
// A view entity pulled in this close to the player shows the player's own view instead.
constexpr FLOAT VIEW_ENTITY_MIN_DISTANCE = 2.0f;

// Where a frame is seen from before shaking.
struct ViewSource {
  CEntity *penViewer;
  CPlacement3D plViewer;
  INDEX iViewState;  // the player's view state, or VIEW_STATE_CAMERA
  CCamera *pcam;     // the camera rendered through, in VIEW_STATE_CAMERA only
};

// a for f = 0 and b for f = 1, exactly.
inline FLOAT LerpExact(FLOAT a, FLOAT b, FLOAT f) { return a * (1.0f - f) + b * f; }

// plr_fFOV and plr_fFrontClipDistance within their limits, written back.
VL_API FLOAT ClampedFOV();
VL_API FLOAT ClampedFrontClip();

// The player's eyes, its view entity, or with bCamera its camera.
VL_API ViewSource ChooseViewSource(CPlayer &pl, BOOL bCamera);
// The field of view before a camera: the user's, the session's, the sniper zoom's, the water's wobble.
VL_API FLOAT PlayerFOV(CPlayer &pl, INDEX iViewState);
// A camera zooms between ticks from its last field of view to its current one.
VL_API FLOAT CameraFOV(const CCamera &cam);
// The colour a camera fades the screen with at this frame.
VL_API COLOR CameraFade(const CCamera &cam);
VL_API FLOAT FrontClip(const CPlayer &pl, INDEX iViewState);
// The perspective projection of the frame on the whole port, prepared, and the view projection copied.
VL_API void SetPerspective(CAnyProjection3D &apr, const CDrawPort *pdp, const CPlacement3D &plViewer, FLOAT fFOV,
                           FLOAT fFrontClip);
// Copies a prepared projection into the static one of its kind and points _pprViewProjection at it.
VL_API void KeepViewProjection(const CProjection3D &pr);

VL_API void LerpedAbsoluteViewPlacement(CPlayer &pl, CPlacement3D &plView);
VL_API CEntity *ViewEntity(CPlayer &pl);

// The player's own shake (the chainsaw's bite) and the world settings controller's, added to a view.
VL_API void ApplyOwnShake(CPlayer &pl, CPlacement3D &plView);
VL_API void ApplyWorldShake(CPlayer &pl, CPlacement3D &plView);
// The world shake's strength by time since its start (tau, seconds) and by distance from its centre.
VL_API FLOAT WorldShakeEnvelope(FLOAT tau, FLOAT fFade, BOOL bFadeIn);
VL_API FLOAT WorldShakeDistanceFactor(FLOAT fDistance, FLOAT fFallOff);

}  // namespace vl::view
