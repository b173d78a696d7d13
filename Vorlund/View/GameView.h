#pragma once
// A local player's screen, composed once per frame in a fixed order: the world from the view that the
// view placement sets up, the sound listener, the four overlays the world settings controller holds, the
// weapon, the viewer's sprays and the crosshair, the damage and glare tints, the HUD, and the centre,
// picked-item and "Analyzing..." texts. The player's view methods are one call per step into here.
#include <Vorlund/Common/Global.h>
#include <cstdint>

class CPlayer;

namespace vl::view {

// The colours and places of the view's own texts, laid out on a 640-wide screen in the display font.
constexpr COLOR COL_DUMMY_BACKGROUND = 0x000000FF;
constexpr COLOR COL_CONNECTED = 0x3FFF3FFF;
constexpr COLOR COL_VIEW_TEXT = 0xFFFFFFDD;
constexpr COLOR COL_ANALYZING = 0x3FFF3F00;  // its alpha pulses
constexpr FLOAT TEXT_CENTER_MESSAGE_Y = 0.85f;
constexpr FLOAT TEXT_PICKED_Y = 0.82f;
constexpr FLOAT TEXT_PICKED_VALUE_Y = 0.85f;
constexpr FLOAT TEXT_ANALYZING_Y = 0.2f;
// How long the picked-item line stays.
constexpr FLOAT PICKED_SHOWN = 2.0f;
// Two frames closer than this tell the graphics library that frames come fast.
constexpr DOUBLE FRAME_SPACING_LIMIT = 0.1;
// The engine's setting of a view whose camera may not go to a second head, at the session's byte 32.
constexpr INDEX DUAL_HEAD_CAMERA_OFF = -1;
// The damage tint: strength per point of damage, its mean with this on the tick of the wound, its cap.
constexpr INDEX DAMAGE_TINT_PER_POINT = 5;
constexpr INDEX DAMAGE_TINT_WOUND = 64;
constexpr ULONG DAMAGE_TINT_MAX = 224;
constexpr FLOAT WOUND_TICK = 0.001f;
// The view weapon's particle pass.
constexpr FLOAT VIEW_PARTICLES_MIP = 2.0f;
// The listener's filter under water.
constexpr INDEX LISTENER_FILTER_DIVING = 20;

// Bit 0 of the engine's user data: the weapon, tints and HUD may be drawn.
inline BOOL ShowExtras(const void *pvUserData) { return ((uintptr_t)pvUserData & 1) != 0; }

// Initialised and not showing its statistics: the player's game is on screen, else the dummy view.
VL_API BOOL ShowsGame(const CPlayer &pl);
// With user data: two frames less than FRAME_SPACING_LIMIT apart by the processor's time-stamp counter
// raise the graphics library's flag.
VL_API void TestFrameSpacing();
// The port has two heads, the session lets a camera go to the second, and no action marker leads.
VL_API BOOL ShowsDualHead(const CPlayer &pl, const CDrawPort *pdp);
// A sub-port of the port by the selector, drawn on while it locks and gone before this returns.
template <class Draw> void OnSubPort(CDrawPort *pdp, BOOL bSelector, Draw draw) {
  CDrawPort dpSub(pdp, bSelector);
  if (!dpSub.Lock()) return;
  draw(&dpSub);
  dpSub.Unlock();
}
// The screen of a player not yet in the game: black, with its name in a game of several players.
VL_API void DrawDummyView(const CPlayer &pl, CDrawPort *pdp);

// The eyes a frame is drawn for: two with stereo rendering on.
VL_API INDEX EyeCount();
// One eye's buffer, the projection moved to it, and the world rendered from the viewer onto the port;
// with bOwnView the player's bit is up in _ulViewingPlayerMask while it renders.
VL_API void RenderEye(CPlayer &pl, CDrawPort *pdp, CAnyProjection3D &apr, CEntity *penViewer, INDEX iEye,
                      BOOL bOwnView);
// Both buffers again after the eyes.
VL_API void BothEyes();

// The overlay holders the world settings controller shows, each drawn when there is one.
VL_API void DrawScroll(CPlayer &pl, CDrawPort *pdp);
VL_API void DrawTextFX(CPlayer &pl, CDrawPort *pdp);
VL_API void DrawCredits(CPlayer &pl, CDrawPort *pdp);
VL_API void DrawHudPic(CPlayer &pl, CDrawPort *pdp);

// The HUD layer's inputs from the view: the viewer's light as the view sees it, and whether the weapon
// may be drawn (the world is seen from the living player itself).
VL_API FLOAT3D ViewerLightDirection(const CPlacement3D &plView);
VL_API BOOL MayDrawWeapon(CPlayer &pl, const CEntity *penViewer);

// The HUD layer's steps.
VL_API void DrawWeaponModel(CPlayer &pl, CPerspectiveProjection3D &prProjection, CDrawPort *pdp,
                            const FLOAT3D &vLightDirection, COLOR colLight, COLOR colAmbient, BOOL bRenderWeapon,
                            INDEX iEye);
// In the eyes view: the player's own queued sprays, in a particle pass of the view seen from plViewer.
VL_API void DrawViewerSprays(CPlayer &pl, CPerspectiveProjection3D &prProjection, const CPlacement3D &plViewer,
                             CDrawPort *pdp, INDEX iEye);
VL_API void DrawCrosshair(CPlayer &pl, CPerspectiveProjection3D &prProjection, CDrawPort *pdp);
// The damage tint's strength from the prediction tail's wound.
VL_API ULONG DamageTintAlpha(CPlayer &pl);
VL_API void AddDamageTint(CPlayer &pl, CDrawPort *pdp);
VL_API void AddGlareTint(CPlayer &pl, CDrawPort *pdp);
// A tint (R, G, B, A) into the port's accumulators, which its screen blend applies.
VL_API void AddTint(CDrawPort *pdp, COLOR col);
// The HUD of the player, or of its predictor, or of the player it snoops.
VL_API void DrawHud(CPlayer &pl, CDrawPort *pdp);

// The glare colour with its strength at this frame in its alpha; 0 without a controller or a glare.
VL_API COLOR WorldGlaring(CEntity &en);

// The view's texts after the eyes: the centre message, or else the picked item; "Analyzing...".
VL_API void DrawViewTexts(CPlayer &pl, CDrawPort *pdp);
// The centre message alone, over a camera's view.
VL_API void DrawCenterMessage(CPlayer &pl, CDrawPort *pdp);

// The camera's letterbox when it asks for one, else the port itself.
VL_API BOOL CameraWantsWideScreen(const CPlayer &pl);
// A camera's fade over the whole port, when it has any alpha.
VL_API void FillCameraFade(CDrawPort *pdp, COLOR colFade);

// The player's listener at the placement, heard by the listening entity, handed to the sound library.
VL_API void Listen(CPlayer &pl, CEntity *penListener, const CPlacement3D &plSound);

}  // namespace vl::view
