#pragma once
// The off-screen render target: a screen-capture texture and two 512 x 512 colour framebuffers, made
// for the current viewport and made again when its size changes; a Gaussian blur and an additive glow
// on GLSL programs, a throttled screen capture, and a frame trail of its own textures. OpenGL lives only
// behind this header: GL names are unsigned ints here. Everything draws in the GL context current on
// the calling thread.
#include <Vorlund/Common/ClassUnit.h>
#include <span>

// The target lives in a library of its own beside the module (libVorlundGL), as GLEW and GL are its
// alone: the module loads neither. Its entry points (framebuffer objects, shaders) are loaded once from
// the current context: at the first prepare, or earlier by the test entity's class init. Without a
// context nothing is decided, so a later call tries again.
extern "C" VL_API void RenderTarget_InitGLEW();
// The test entity's class init, in the module: the target's library loads its entry points where that
// library is loaded; where it is not, nothing can draw with it yet and its first prepare loads them.
VL_API void RenderTarget_InitGLEWWhereLoaded();
// For tests: the loader pretends that GLEW gave no entry points (TRUE), or loads them again (FALSE).
// Either way the next call decides anew.
VL_API void RenderTarget_HideEntryPoints(BOOL bHide);

enum class RenderTargetEntryPoints { Unknown, Loaded, Missing };

struct RenderTargetState {
  unsigned int rts_uiCapture = 0;
  unsigned int rts_uiFramebufferA = 0;
  unsigned int rts_uiTextureA = 0;
  unsigned int rts_uiFramebufferB = 0;
  unsigned int rts_uiTextureB = 0;
  // The viewport size the buffers were made for.
  INDEX rts_iViewportWidth = 0;
  INDEX rts_iViewportHeight = 0;
  BOOL rts_bMade = FALSE;
  // Seconds on the high-resolution counter; below any reading until the first capture.
  DOUBLE rts_tmLastCapture = -1e30;
  RenderTargetEntryPoints rts_eEntryPoints = RenderTargetEntryPoints::Unknown;
};
VL_API const RenderTargetState &RenderTarget_GetState();

VL_API void PreparePostProcessBuffers();
VL_API INDEX GetPostProcessWidth();
VL_API INDEX GetPostProcessHeight();

// The calls the module makes on the target (the alternate player's view), which it reaches through the
// target's library: the module links no GL, so it cannot name them itself.
struct RenderTargetCalls {
  void (*rtc_pfnPrepare)();
  INDEX (*rtc_pfnWidth)();
  INDEX (*rtc_pfnHeight)();
};
extern "C" VL_API const RenderTargetCalls *RenderTarget_GetCalls();
// In the module: the target's calls, its library loaded at the first ask and kept; nullptr where it
// cannot be loaded.
VL_API const RenderTargetCalls *RenderTarget_CallsFromLibrary();
// Frees the capture texture, both framebuffers and their textures; the next prepare makes them anew.
VL_API void ReleaseCaptureTexture();
// A w x h RGB8 texture attached to a new framebuffer, left bound for drawing; an incomplete one is told
// on the console.
VL_API void CreateColorFramebuffer(unsigned int &uiFramebuffer, unsigned int &uiTexture, INDEX iWidth, INDEX iHeight);

// Offered: nothing in the game draws with them yet.
VL_API void CaptureScreenToTexture();
VL_API void ApplyBlurPasses(INDEX iWidth, INDEX iHeight);
VL_API void RunBlurPasses(INDEX ctPassPairs, INDEX iWidth, INDEX iHeight);
VL_API void ApplyBloom(INDEX iWidth, INDEX iHeight);
// A quad over the whole clip space, its corners in the attribute the vertex shader reads.
VL_API void DrawClipSpaceQuad();

// One GLSL program: built once on first use, bound only when everything of it compiled and linked.
struct VL_API ShaderProgram {
  unsigned int sp_uiVertex = 0;
  unsigned int sp_uiFragment = 0;
  unsigned int sp_uiProgram = 0;
  // TRUE when the last compile succeeded; after Build, when both shaders compiled and the program linked.
  BOOL sp_bCompiled = FALSE;

  // uiKind is the GL shader kind; the source is a table of lines.
  void CompileVertexShader(unsigned int uiKind, std::span<const char *const> astrSource);
  void CompileFragmentShader(unsigned int uiKind, std::span<const char *const> astrSource);
  // Compiles both shaders and links them, the vertex position in attribute 0.
  void Build(std::span<const char *const> astrVertex, std::span<const char *const> astrFragment);
  // Binds the program when it was built whole; FALSE (nothing bound) otherwise.
  BOOL Use() const;
  void Release();
};
// The blur's sources as line tables, for tests that build programs of their own.
VL_API std::span<const char *const> RenderTarget_VertexSource();
VL_API std::span<const char *const> RenderTarget_HorizontalBlurSource();
VL_API std::span<const char *const> RenderTarget_VerticalBlurSource();
VL_API std::span<const char *const> RenderTarget_ThresholdSource();
// The three programs of the blur (horizontal, vertical, threshold), built on first use.
VL_API const ShaderProgram &RenderTarget_GetProgram(INDEX iProgram);
// What runs when the library exits: each program and its two shaders are deleted.
VL_API void RenderTarget_ReleasePrograms();

// The frame trail: slots 0 to 4 hold past frames, slot 5 the composed trail.
struct FrameTrailState {
  static constexpr INDEX ctSlots = 5;
  unsigned int fts_auiTextures[ctSlots + 1] = {};
  INDEX fts_iSlot = 0;
  INDEX fts_iViewportWidth = 0;
  INDEX fts_iViewportHeight = 0;
  BOOL fts_bMade = FALSE;
  DOUBLE fts_tmLastAdvance = -1e30;
};
VL_API const FrameTrailState &RenderTarget_GetTrailState();

VL_API void PrepareTrailTextures();
VL_API void ReleaseTrailTextures();
VL_API INDEX GetTrailWidth();
VL_API INDEX GetTrailHeight();
VL_API void RenderFrameTrail();
VL_API void DrawTrailOverlay(FLOAT fAlpha, INDEX iWidth, INDEX iHeight);
