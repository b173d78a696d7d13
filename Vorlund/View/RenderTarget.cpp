// GLEW's header must come before any other GL header.
#include <GL/glew.h>
#include <Vorlund/View/RenderTarget.h>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Copies a 512 x 512 corner of the frame into textures and draws two effects from them: a blurred
// glow added to the frame and a trail of past frames. The glow needs PreparePostProcessBuffers,
// then a capture, then the blur passes, which go back and forth between two framebuffers. The
// trail needs PrepareTrailTextures, then RenderFrameTrail to record and mix, then DrawTrailOverlay
// to show the mix. _rts and _fts hold the textures and the viewport size they were made for. Work
// that needs newer OpenGL asks Require first and is skipped without it.
constexpr INDEX TargetWidth = 512;
constexpr INDEX TargetHeight = 512;
constexpr INDEX TrailWidth = 512;
constexpr INDEX TrailHeight = 512;
// At 144 frames a second a frame lasts about 6.9 ms, so every third one is captured: 20.8 ms is
// the first multiple past 16.7.
constexpr DOUBLE CaptureInterval = 1.0 / 60.0;
constexpr DOUBLE TrailInterval = 0.025;
// The counter is read in whole counts: a reading a hair short of the interval still meets it.
constexpr DOUBLE TimeEpsilon = 1e-9;

// One bit for each requirement, so an operation can ask for several at once and the masks below
// can be compared with the request in one step.
enum : ULONG { NEED_GL20 = 1, NEED_HALF_FLOAT = 2, NEED_FBO = 4, NEED_ALL = NEED_GL20 | NEED_HALF_FLOAT | NEED_FBO };
struct Requirement {
  ULONG req_ulNeed;
  const char *req_strMessage;
};
constexpr Requirement _areqRequirements[] = {
    {NEED_GL20, "OpenGL 2.0 is required\n"},
    {NEED_HALF_FLOAT, "GL_ARB_half_float_pixel is required\n"},
    {NEED_FBO, "GL_EXT_framebuffer_object is required\n"},
};

RenderTargetState _rts;
FrameTrailState _fts;
ULONG _ulHave = 0;  // requirements the loaded context meets
ULONG _ulTold = 0;  // missing requirements already told: a frame loop would repeat them every frame
// While this is set, LoadEntryPoints reports every requirement as missing without asking the
// context.
BOOL _bHideEntryPoints = FALSE;

// ---- shader sources (GLSL 3.30 core; each line ends its own)

constexpr const char *_astrVertex[] = {
    "#version 330 core\n",
    "in vec2 VertexPosition;\n",
    "void main() {\n",
    "  gl_Position = vec4(VertexPosition, 0.0, 1.0);\n",
    "}\n",
};
// Nine reads along x, the centre and four to each side in steps of 1 / dim. The weights add up to
// 0.273 + 2 * (0.219 + 0.109 + 0.031 + 0.003906) = 0.9988, so repeated passes hardly change the
// brightness.
constexpr const char *_astrHorizontalBlur[] = {
    "#version 330 core\n",
    "uniform sampler2D image;\n",
    "uniform float dim;\n",
    "uniform float dim2;\n",
    "out vec4 FragColor;\n",
    "const float Weight[5] = float[](0.273, 0.219, 0.109, 0.031, 0.003906);\n",
    "void main() {\n",
    "  vec2 vAt = gl_FragCoord.xy / vec2(dim, dim2);\n",
    "  vec3 vSum = texture(image, vAt).rgb * Weight[0];\n",
    "  for (int i = 1; i < 5; i++)\n",
    "    vSum += (texture(image, vAt + vec2(float(i) / dim, 0.0)).rgb + texture(image, vAt - vec2(float(i) / dim, 0.0)).rgb) * Weight[i];\n",
    "  FragColor = vec4(vSum, 1.0);\n",
    "}\n",
};
// The same weights along y, in steps of 1 / dim2. A horizontal and a vertical pass of 9 reads each
// spread a texel over a 9 x 9 square, which a single pass would need 81 reads for.
constexpr const char *_astrVerticalBlur[] = {
    "#version 330 core\n",
    "uniform sampler2D image;\n",
    "uniform float dim;\n",
    "uniform float dim2;\n",
    "out vec4 FragColor;\n",
    "const float Weight[5] = float[](0.273, 0.219, 0.109, 0.031, 0.003906);\n",
    "void main() {\n",
    "  vec2 vAt = gl_FragCoord.xy / vec2(dim, dim2);\n",
    "  vec3 vSum = texture(image, vAt).rgb * Weight[0];\n",
    "  for (int i = 1; i < 5; i++)\n",
    "    vSum += (texture(image, vAt + vec2(0.0, float(i) / dim2)).rgb + texture(image, vAt - vec2(0.0, float(i) / dim2)).rgb) * Weight[i];\n",
    "  FragColor = vec4(vSum, 1.0);\n",
    "}\n",
};
// Works channel by channel: a channel of image1 is kept where it exceeds 1.2 times that of image2,
// else it becomes 0. Against a base of 0.4 the limit is 0.48, so 0.5 stays; against 0.45 it is
// 0.54, so 0.5 goes.
constexpr const char *_astrThreshold[] = {
    "#version 330 core\n",
    "uniform sampler2D image1;\n",
    "uniform sampler2D image2;\n",
    "uniform float dim;\n",
    "uniform float dim2;\n",
    "out vec4 FragColor;\n",
    "void main() {\n",
    "  vec2 vAt = gl_FragCoord.xy / vec2(dim, dim2);\n",
    "  vec3 vColor = texture(image1, vAt).rgb;\n",
    "  vec3 vBase = texture(image2, vAt).rgb;\n",
    "  vec3 vKeep = vec3(greaterThan(vColor, 1.2 * vBase));\n",
    "  FragColor = vec4(vColor * vKeep, 1.0);\n",
    "}\n",
};
// A comma left out between two source lines would join them into one string without an error; the
// counts catch that.
static_assert(std::size(_astrVertex) == 5);
static_assert(std::size(_astrHorizontalBlur) == 13 && std::size(_astrVerticalBlur) == 13 && std::size(_astrThreshold) == 13);

enum : INDEX { PROGRAM_HORIZONTAL = 0, PROGRAM_VERTICAL = 1, PROGRAM_THRESHOLD = 2, PROGRAM_COUNT = 3 };
// Indexed by the PROGRAM_ values. PROGRAM_COUNT sizes the array and bounds
// RenderTarget_GetProgram, so it has to stay one more than the last index.
ShaderProgram _aspPrograms[PROGRAM_COUNT];
BOOL _bProgramsBuilt = FALSE;
BOOL _bReleaseAtExit = FALSE;

// ---- entry points

BOOL HaveShaderEntryPoints() {
  // GLEW declares these names as function pointers that stay null until loaded, so each is tested
  // here before anything calls it.
  return glCreateShader && glShaderSource && glCompileShader && glGetShaderiv && glGetShaderInfoLog &&
         glCreateProgram && glAttachShader && glBindAttribLocation && glLinkProgram && glGetProgramiv &&
         glGetProgramInfoLog && glUseProgram && glGetUniformLocation && glUniform1f && glUniform1i &&
         glDeleteShader && glDeleteProgram && glVertexAttrib2f;
}
BOOL HaveFramebufferEntryPoints() {
  return glGenFramebuffers && glBindFramebuffer && glFramebufferTexture2D && glCheckFramebufferStatus &&
         glDeleteFramebuffers;
}

void LoadEntryPoints() {
  // The answer is kept once a context has been examined, Missing as well as Loaded. Only
  // RenderTarget_HideEntryPoints sets it back to Unknown and so causes another look.
  if (_rts.rts_eEntryPoints != RenderTargetEntryPoints::Unknown) return;
  if (_bHideEntryPoints) {
    _ulHave = 0;
    _rts.rts_eEntryPoints = RenderTargetEntryPoints::Missing;
    return;
  }
  // No context is current: there is nothing to load from yet, so a later call tries again.
  if (glGetString(GL_VERSION) == nullptr) return;
  // With an EGL context glewInit loads the entry points and then fails for want of a GLX display: what
  // it loaded decides, not what it returns.
  (void)glewInit();
  _ulHave = 0;
  // The reported version alone is not enough: the pointers this code calls must have been loaded
  // too.
  if (GLEW_VERSION_2_0 && HaveShaderEntryPoints()) _ulHave |= NEED_GL20;
  if (glewIsSupported("GL_ARB_half_float_pixel")) _ulHave |= NEED_HALF_FLOAT;
  if (glewIsSupported("GL_EXT_framebuffer_object") && HaveFramebufferEntryPoints()) _ulHave |= NEED_FBO;
  // Missing means that at least one requirement is not met. Operations that need only the others
  // still run, because Require looks at the bits and not at this state.
  _rts.rts_eEntryPoints = _ulHave == NEED_ALL ? RenderTargetEntryPoints::Loaded : RenderTargetEntryPoints::Missing;
}

// TRUE when the context gives what the operation needs; each missing requirement is told once.
BOOL Require(ULONG ulNeeds) {
  LoadEntryPoints();
  // Without a context nothing is known yet, so the operation is refused but no message is printed
  // or marked as told.
  if (_rts.rts_eEntryPoints == RenderTargetEntryPoints::Unknown) return FALSE;
  // For needs of 5 (NEED_GL20 and NEED_FBO) and a context that has 4, the missing mask is 1: the
  // OpenGL 2.0 message is printed the first time and the answer is FALSE every time.
  const ULONG ulMissing = ulNeeds & ~_ulHave;
  for (const Requirement &req : _areqRequirements) {
    if ((ulMissing & req.req_ulNeed) && !(_ulTold & req.req_ulNeed)) {
      CPrintF("%s", req.req_strMessage);
      _ulTold |= req.req_ulNeed;
    }
  }
  return ulMissing == 0;
}

// ---- helpers

void ReadViewportSize(INDEX &iWidth, INDEX &iHeight) {
  GLint aiViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  // GL_VIEWPORT returns x, y, width and height in that order.
  iWidth = aiViewport[2];
  iHeight = aiViewport[3];
}

GLint DrawFramebufferBinding() {
  GLint iFramebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &iFramebuffer);
  return iFramebuffer;
}

DOUBLE CounterSeconds() {
  // The lower bound of 1 keeps the division defined when the timer's speed is zero.
  const SQUAD llSpeed = std::max<SQUAD>(_pTimer->tm_llCPUSpeedHZ, 1);
  return (DOUBLE)ReadTimeStampCounter() / (DOUBLE)llSpeed;
}

// Leaves the new texture bound, which CreateColorFramebuffer relies on when it sets the wrap
// modes. The minifying filter must be set because OpenGL's default reads mipmaps, and a texture
// with level 0 alone would then be incomplete.
unsigned int MakeTexture(GLint iInternalFormat, GLenum eFormat, INDEX iWidth, INDEX iHeight, const void *pvTexels) {
  GLuint uiTexture = 0;
  glGenTextures(1, &uiTexture);
  glBindTexture(GL_TEXTURE_2D, uiTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, iInternalFormat, iWidth, iHeight, 0, eFormat, GL_UNSIGNED_BYTE, pvTexels);
  return uiTexture;
}

void DeleteTexture(unsigned int &uiTexture) {
  if (uiTexture != 0) glDeleteTextures(1, &uiTexture);
  // The name is cleared through the reference, so releasing twice deletes nothing the second time.
  uiTexture = 0;
}

void DeleteFramebuffer(unsigned int &uiFramebuffer) {
  // Names are made only with the entry point; hidden ones are forgotten.
  if (uiFramebuffer != 0 && (_ulHave & NEED_FBO)) glDeleteFramebuffers(1, &uiFramebuffer);
  uiFramebuffer = 0;
}

// Draws the texture over (0, 0)-(w, h) of a projection with y downwards; tTop is the texture row at the
// top of the quad.
void DrawTexturedQuad(FLOAT fWidth, FLOAT fHeight, FLOAT tTop, FLOAT tBottom) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, tTop);
  glVertex2f(0, 0);
  glTexCoord2f(0, tBottom);
  glVertex2f(0, fHeight);
  glTexCoord2f(1, tBottom);
  glVertex2f(fWidth, fHeight);
  glTexCoord2f(1, tTop);
  glVertex2f(fWidth, 0);
  glEnd();
}

// An orthographic set-up of w x h with y downwards, state pushed; EndOverlay puts everything back.
void BeginOverlay(INDEX iWidth, INDEX iHeight) {
  // The viewport is among the saved state, so callers may change it between BeginOverlay and
  // EndOverlay. Every BeginOverlay needs its EndOverlay, or the attribute and matrix stacks keep
  // growing.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, iWidth, iHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  // The projection's y runs downwards, which turns the winding of every quad.
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
}
void EndOverlay() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  // The matrix mode is not part of the pushed attributes, so GL_MODELVIEW is the current mode for
  // whoever draws next.
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

// Copies the target's corner of the frame into the capture texture, draws it back upside down and
// copies again: the texture then holds the frame with its top row first. Drawing that back upside down
// once more gives the player's frame back as it was. The corner is drawn into exactly, whatever the
// viewport, and copied rather than blended.
void CaptureCorner() {
  BeginOverlay(TargetWidth, TargetHeight);
  glViewport(0, 0, TargetWidth, TargetHeight);
  glDisable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, _rts.rts_uiCapture);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, TargetWidth, TargetHeight);
  DrawTexturedQuad(TargetWidth, TargetHeight, 0, 1);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, TargetWidth, TargetHeight);
  DrawTexturedQuad(TargetWidth, TargetHeight, 0, 1);
  EndOverlay();
}

void BuildPrograms() {
  if (_bProgramsBuilt) return;
  // Set before building, so that sources which fail to compile are not compiled again and their
  // logs not printed again on every frame.
  _bProgramsBuilt = TRUE;
  _aspPrograms[PROGRAM_HORIZONTAL].Build(_astrVertex, _astrHorizontalBlur);
  _aspPrograms[PROGRAM_VERTICAL].Build(_astrVertex, _astrVerticalBlur);
  _aspPrograms[PROGRAM_THRESHOLD].Build(_astrVertex, _astrThreshold);
  // This flag outlives RenderTarget_ReleasePrograms, so programs built a second time do not
  // register the exit handler twice.
  if (!_bReleaseAtExit) {
    _bReleaseAtExit = TRUE;
    std::atexit(&RenderTarget_ReleasePrograms);
  }
}

// One pass: the texture drawn into the framebuffer through the program. A program that did not build
// draws nothing.
void BlurPass(unsigned int uiFramebuffer, unsigned int uiTexture, const ShaderProgram &sp, INDEX iWidth, INDEX iHeight) {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, uiFramebuffer);
  if (!sp.Use()) return;
  glBindTexture(GL_TEXTURE_2D, uiTexture);
  // Sampler uniforms take the number of a texture unit, not a texture name. Uniform calls act on
  // the program in use, so they have to follow Use.
  glUniform1i(glGetUniformLocation(sp.sp_uiProgram, "image"), 0);
  glUniform1f(glGetUniformLocation(sp.sp_uiProgram, "dim"), (GLfloat)iWidth);
  glUniform1f(glGetUniformLocation(sp.sp_uiProgram, "dim2"), (GLfloat)iHeight);
  DrawClipSpaceQuad();
}

// A compiler's or linker's log as one console line.
void PrintLog(std::vector<GLchar> &achLog) {
  std::string strLog(achLog.data());
  while (!strLog.empty() && (strLog.back() == '\n' || strLog.back() == '\r')) strLog.pop_back();
  CPrintF("%s\n", strLog.c_str());
}

GLuint CompileShader(GLenum eKind, std::span<const char *const> astrSource, GLuint uiOld, BOOL &bCompiled) {
  // The previous shader goes first, and the caller must store the returned name in its place. A
  // name is returned even after a failed compile, so that a later compile or Release can delete
  // it.
  if (uiOld != 0) glDeleteShader(uiOld);
  const GLuint uiShader = glCreateShader(eKind);
  // Null for the lengths tells OpenGL that each string ends at its own terminating zero.
  glShaderSource(uiShader, (GLsizei)astrSource.size(), astrSource.data(), nullptr);
  glCompileShader(uiShader);
  GLint iStatus = GL_FALSE;
  glGetShaderiv(uiShader, GL_COMPILE_STATUS, &iStatus);
  bCompiled = iStatus == GL_TRUE;
  if (!bCompiled) {
    GLint ctLog = 0;
    glGetShaderiv(uiShader, GL_INFO_LOG_LENGTH, &ctLog);
    // At least one zero character, so that PrintLog reads a terminated string even when the driver
    // reports a log length of 0.
    std::vector<GLchar> achLog((size_t)std::max(ctLog, 1), 0);
    glGetShaderInfoLog(uiShader, (GLsizei)achLog.size(), nullptr, achLog.data());
    PrintLog(achLog);
  }
  return uiShader;
}

}  // namespace

// ---- entry points

void RenderTarget_InitGLEW() { LoadEntryPoints(); }

// Takes effect at the next LoadEntryPoints, since _ulHave keeps its old bits until then. Clearing
// _ulTold lets messages for missing requirements be printed again.
void RenderTarget_HideEntryPoints(BOOL bHide) {
  _bHideEntryPoints = bHide;
  _rts.rts_eEntryPoints = RenderTargetEntryPoints::Unknown;
  _ulTold = 0;
}

const RenderTargetState &RenderTarget_GetState() { return _rts; }
const FrameTrailState &RenderTarget_GetTrailState() { return _fts; }

// ---- the buffers

INDEX GetPostProcessWidth() { return TargetWidth; }
INDEX GetPostProcessHeight() { return TargetHeight; }

// The table is static, so the returned pointer stays valid for the whole run and must not be
// freed.
const RenderTargetCalls *RenderTarget_GetCalls() {
  static constexpr RenderTargetCalls rtc = {
      .rtc_pfnPrepare = &PreparePostProcessBuffers, .rtc_pfnWidth = &GetPostProcessWidth, .rtc_pfnHeight = &GetPostProcessHeight};
  return &rtc;
}

void PreparePostProcessBuffers() {
  if (!Require(NEED_FBO)) return;
  INDEX iWidth, iHeight;
  ReadViewportSize(iWidth, iHeight);
  // Meant to be called repeatedly: with an unchanged viewport it returns early, with a changed one
  // it drops everything and makes it anew. The textures are 512 x 512 either way.
  if (_rts.rts_bMade && (iWidth != _rts.rts_iViewportWidth || iHeight != _rts.rts_iViewportHeight)) {
    ReleaseCaptureTexture();
  }
  if (_rts.rts_bMade) return;

  // Read before CreateColorFramebuffer, which leaves its own framebuffer bound.
  const GLint iDrawFramebuffer = DrawFramebufferBinding();
  glPushAttrib(GL_TEXTURE_BIT);
  {
    // Four bytes for each texel, 1,048,576 in all, so the capture texture starts out black instead
    // of undefined.
    const std::vector<UBYTE> aubZero((size_t)TargetWidth * TargetHeight * 4, 0);
    _rts.rts_uiCapture = MakeTexture(GL_RGBA8, GL_RGBA, TargetWidth, TargetHeight, aubZero.data());
  }
  CreateColorFramebuffer(_rts.rts_uiFramebufferA, _rts.rts_uiTextureA, TargetWidth, TargetHeight);
  CreateColorFramebuffer(_rts.rts_uiFramebufferB, _rts.rts_uiTextureB, TargetWidth, TargetHeight);
  glPopAttrib();
  // Back to what was drawn on: the GL raster draws into a framebuffer of its own, not the default one.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)iDrawFramebuffer);

  _rts.rts_iViewportWidth = iWidth;
  _rts.rts_iViewportHeight = iHeight;
  _rts.rts_bMade = TRUE;
}

// An empty capture texture takes the next capture at once.
void ReleaseCaptureTexture() {
  _rts.rts_bMade = FALSE;
  // Takes the default value from a fresh RenderTargetState, so the initial time is written down in
  // one place only.
  _rts.rts_tmLastCapture = RenderTargetState().rts_tmLastCapture;
  DeleteTexture(_rts.rts_uiCapture);
  DeleteFramebuffer(_rts.rts_uiFramebufferA);
  DeleteTexture(_rts.rts_uiTextureA);
  DeleteFramebuffer(_rts.rts_uiFramebufferB);
  DeleteTexture(_rts.rts_uiTextureB);
}

// Leaves the new texture and framebuffer bound; the caller has to save and restore both. An
// incomplete framebuffer is only reported, and its names stay stored so that ReleaseCaptureTexture
// can delete them.
void CreateColorFramebuffer(unsigned int &uiFramebuffer, unsigned int &uiTexture, INDEX iWidth, INDEX iHeight) {
  if (!Require(NEED_FBO)) return;
  uiTexture = MakeTexture(GL_RGB8, GL_BGR, iWidth, iHeight, nullptr);
  // At the edges the blur reads up to four steps outside the texture. With OpenGL's default repeat
  // mode, colour from the opposite edge would bleed in.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLuint uiNew = 0;
  glGenFramebuffers(1, &uiNew);
  uiFramebuffer = uiNew;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, uiFramebuffer);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, uiTexture, 0);
  const GLenum eStatus = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
  if (eStatus == GL_FRAMEBUFFER_COMPLETE) return;
  if (eStatus == GL_FRAMEBUFFER_UNSUPPORTED) {
    CPrintF("Error: unsupported framebuffer format\n");
  } else {
    CPrintF("Error: invalid framebuffer config\n");
  }
}

// ---- capture, blur and bloom

void CaptureScreenToTexture() {
  if (!Require(NEED_ALL) || !_rts.rts_bMade) return;
  const DOUBLE tmNow = CounterSeconds();
  // When the interval has not passed, the capture texture keeps the older picture and the frame is
  // left untouched.
  if (tmNow - _rts.rts_tmLastCapture < CaptureInterval - TimeEpsilon) return;
  _rts.rts_tmLastCapture = tmNow;
  CaptureCorner();
}

void DrawClipSpaceQuad() {
  // Must come before glBegin: Require may query the context, and such calls are errors between
  // glBegin and glEnd.
  if (!Require(NEED_GL20)) return;
  // Generic attribute 0 is where the programs read the vertex position; setting it ends a vertex.
  glBegin(GL_QUADS);
  glVertexAttrib2f(0, -1, -1);
  glVertexAttrib2f(0, 1, -1);
  glVertexAttrib2f(0, 1, 1);
  glVertexAttrib2f(0, -1, 1);
  glEnd();
}

// The last quad is drawn with the caller's matrices, so a projection of iWidth x iHeight with y
// downwards must already be set, as ApplyBlurPasses does through BeginOverlay.
void RunBlurPasses(INDEX ctPassPairs, INDEX iWidth, INDEX iHeight) {
  if (!Require(NEED_GL20 | NEED_FBO) || !_rts.rts_bMade) return;
  BuildPrograms();
  const ShaderProgram &spHorizontal = _aspPrograms[PROGRAM_HORIZONTAL];
  const ShaderProgram &spVertical = _aspPrograms[PROGRAM_VERTICAL];
  const GLint iDrawFramebuffer = DrawFramebufferBinding();
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
  // The passes replace what the framebuffers held.
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // The first pass reads the capture and writes A; each pair then goes from A to B and back to A.
  // Two textures are needed because one must not be read while it is drawn into. The result is in
  // A for any number of pairs, and with none it is blurred along x only.
  BlurPass(_rts.rts_uiFramebufferA, _rts.rts_uiCapture, spHorizontal, iWidth, iHeight);
  for (INDEX i = 0; i < ctPassPairs; i++) {
    BlurPass(_rts.rts_uiFramebufferB, _rts.rts_uiTextureA, spVertical, iWidth, iHeight);
    BlurPass(_rts.rts_uiFramebufferA, _rts.rts_uiTextureB, spHorizontal, iWidth, iHeight);
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)iDrawFramebuffer);
  // Back to fixed-function drawing; otherwise the blur program would still process the textured
  // quad below.
  glUseProgram(0);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, _rts.rts_uiTextureA);
  glEnable(GL_BLEND);
  // The glow is multiplied by itself and added to the frame: a blurred 0.5 adds 0.25 and a 0.1
  // only 0.01, so bright areas dominate.
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  glColor4f(1, 1, 1, 1);
  // Row 0 is drawn at the top because CaptureCorner stored the frame with its top row first and
  // the passes keep that order.
  DrawTexturedQuad((FLOAT)iWidth, (FLOAT)iHeight, 0, 1);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPopAttrib();
}

void ApplyBlurPasses(INDEX iWidth, INDEX iHeight) {
  if (!Require(NEED_GL20 | NEED_FBO) || !_rts.rts_bMade) return;
  BeginOverlay(iWidth, iHeight);
  // Four pairs make nine passes: five horizontal and four vertical.
  RunBlurPasses(4, iWidth, iHeight);
  EndOverlay();
}

void ApplyBloom(INDEX iWidth, INDEX iHeight) {
  if (!Require(NEED_ALL) || !_rts.rts_bMade) return;
  // Captures on every call, without regard to CaptureInterval, and leaves the time of the last
  // timed capture as it is.
  CaptureCorner();
  ApplyBlurPasses(iWidth, iHeight);
}

// ---- shader programs

void ShaderProgram::CompileVertexShader(unsigned int uiKind, std::span<const char *const> astrSource) {
  if (!Require(NEED_GL20)) return;
  // The outcome goes to sp_bCompiled, which both compile methods share, so Build has to read it
  // after each of them.
  sp_uiVertex = CompileShader(uiKind, astrSource, sp_uiVertex, sp_bCompiled);
}

void ShaderProgram::CompileFragmentShader(unsigned int uiKind, std::span<const char *const> astrSource) {
  if (!Require(NEED_GL20)) return;
  sp_uiFragment = CompileShader(uiKind, astrSource, sp_uiFragment, sp_bCompiled);
}

void ShaderProgram::Build(std::span<const char *const> astrVertex, std::span<const char *const> astrFragment) {
  // Cleared first, so that every early return leaves a program that Use refuses.
  sp_bCompiled = FALSE;
  if (!Require(NEED_GL20)) return;
  CompileVertexShader(GL_VERTEX_SHADER, astrVertex);
  const BOOL bVertex = sp_bCompiled;
  CompileFragmentShader(GL_FRAGMENT_SHADER, astrFragment);
  const BOOL bFragment = sp_bCompiled;
  // A good fragment shader after a bad vertex one must not make the program usable.
  sp_bCompiled = FALSE;
  if (!bVertex || !bFragment) return;
  if (sp_uiProgram == 0) sp_uiProgram = glCreateProgram();
  glAttachShader(sp_uiProgram, sp_uiVertex);
  glAttachShader(sp_uiProgram, sp_uiFragment);
  // Attribute locations take effect only at linking, so this has to come before glLinkProgram.
  // Location 0 is the one DrawClipSpaceQuad writes to.
  glBindAttribLocation(sp_uiProgram, 0, "VertexPosition");
  glLinkProgram(sp_uiProgram);
  GLint iStatus = GL_FALSE;
  glGetProgramiv(sp_uiProgram, GL_LINK_STATUS, &iStatus);
  if (iStatus != GL_TRUE) {
    GLint ctLog = 0;
    glGetProgramiv(sp_uiProgram, GL_INFO_LOG_LENGTH, &ctLog);
    std::vector<GLchar> achLog((size_t)std::max(ctLog, 1), 0);
    glGetProgramInfoLog(sp_uiProgram, (GLsizei)achLog.size(), nullptr, achLog.data());
    PrintLog(achLog);
    return;
  }
  sp_bCompiled = TRUE;
}

BOOL ShaderProgram::Use() const {
  // Tests _ulHave directly and not through Require, so nothing is loaded or printed here. On FALSE
  // the program in use before stays in use.
  if (!sp_bCompiled || sp_uiProgram == 0 || !(_ulHave & NEED_GL20)) return FALSE;
  glUseProgram(sp_uiProgram);
  return TRUE;
}

void ShaderProgram::Release() {
  // Without the entry points the names are just forgotten, since the delete functions may be null.
  if (_ulHave & NEED_GL20) {
    if (sp_uiProgram != 0) glDeleteProgram(sp_uiProgram);
    if (sp_uiVertex != 0) glDeleteShader(sp_uiVertex);
    if (sp_uiFragment != 0) glDeleteShader(sp_uiFragment);
  }
  *this = ShaderProgram();
}

std::span<const char *const> RenderTarget_VertexSource() { return _astrVertex; }
std::span<const char *const> RenderTarget_HorizontalBlurSource() { return _astrHorizontalBlur; }
std::span<const char *const> RenderTarget_VerticalBlurSource() { return _astrVerticalBlur; }
std::span<const char *const> RenderTarget_ThresholdSource() { return _astrThreshold; }

const ShaderProgram &RenderTarget_GetProgram(INDEX iProgram) {
  // An index out of range gives the nearest program: -1 gives the horizontal blur and 7 the
  // threshold.
  return _aspPrograms[std::clamp<INDEX>(iProgram, 0, PROGRAM_COUNT - 1)];
}

void RenderTarget_ReleasePrograms() {
  for (ShaderProgram &sp : _aspPrograms) sp.Release();
  // Lets the next RunBlurPasses build the programs again.
  _bProgramsBuilt = FALSE;
}

// ---- the frame trail

INDEX GetTrailWidth() { return TrailWidth; }
INDEX GetTrailHeight() { return TrailHeight; }

// Asks for no requirement, because the trail uses only old fixed-function calls and works where
// the blur cannot.
void PrepareTrailTextures() {
  INDEX iWidth, iHeight;
  ReadViewportSize(iWidth, iHeight);
  if (_fts.fts_bMade && (iWidth != _fts.fts_iViewportWidth || iHeight != _fts.fts_iViewportHeight)) {
    ReleaseTrailTextures();
  }
  if (_fts.fts_bMade) return;
  glPushAttrib(GL_TEXTURE_BIT);
  const std::vector<UBYTE> aubZero((size_t)TrailWidth * TrailHeight * 3, 0);
  // Besides one texture for each slot the array has one at index ctSlots, which holds the finished
  // mix.
  for (unsigned int &uiTexture : _fts.fts_auiTextures) {
    uiTexture = MakeTexture(GL_RGB8, GL_RGB, TrailWidth, TrailHeight, aubZero.data());
  }
  glPopAttrib();
  _fts.fts_iViewportWidth = iWidth;
  _fts.fts_iViewportHeight = iHeight;
  _fts.fts_bMade = TRUE;
}

// Textures made anew hold no past frames: the trail starts again from its first slot at the next frame.
void ReleaseTrailTextures() {
  _fts.fts_bMade = FALSE;
  _fts.fts_iSlot = 0;
  _fts.fts_tmLastAdvance = FrameTrailState().fts_tmLastAdvance;
  for (unsigned int &uiTexture : _fts.fts_auiTextures) DeleteTexture(uiTexture);
}

// Records the frame in the current slot, draws the earlier slots over the corner and copies the
// result into the mix texture. The frame has to be copied first, or the trail would record itself.
void RenderFrameTrail() {
  if (!_fts.fts_bMade) return;
  BeginOverlay(TrailWidth, TrailHeight);
  glViewport(0, 0, TrailWidth, TrailHeight);
  glBindTexture(GL_TEXTURE_2D, _fts.fts_auiTextures[_fts.fts_iSlot]);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, TrailWidth, TrailHeight);

  const DOUBLE tmNow = CounterSeconds();
  // While the interval runs or the game is paused, the slot stays and each frame overwrites it. A
  // paused game therefore does not push the past frames out.
  if (tmNow - _fts.fts_tmLastAdvance >= TrailInterval - TimeEpsilon && !_pNetwork->IsPaused()) {
    _fts.fts_iSlot = (_fts.fts_iSlot + 1) % FrameTrailState::ctSlots;
    _fts.fts_tmLastAdvance = tmNow;
  }
  // The slots before the current one, newest first, each fainter.
  FLOAT fAlpha = 1.0f;
  for (INDEX iBack = 1; iBack < FrameTrailState::ctSlots; iBack++) {
    // ctSlots is added before the remainder because % keeps the sign in C++: one back from slot 0
    // would give -1, but gives the last slot instead.
    const INDEX iSlot = (_fts.fts_iSlot - iBack + FrameTrailState::ctSlots) % FrameTrailState::ctSlots;
    glBindTexture(GL_TEXTURE_2D, _fts.fts_auiTextures[iSlot]);
    glColor4f(1, 1, 1, fAlpha);
    // Row 1 goes to the top because these copies keep OpenGL's order with the bottom row first,
    // unlike the capture texture.
    DrawTexturedQuad(TrailWidth, TrailHeight, 1, 0);
    // The opacities run 1, 0.5, 0.25 and so on. The first slot covers the corner completely, and
    // the second is then mixed half and half with it.
    fAlpha *= 0.5f;
  }
  glBindTexture(GL_TEXTURE_2D, _fts.fts_auiTextures[FrameTrailState::ctSlots]);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, TrailWidth, TrailHeight);
  EndOverlay();
}

// Shows the mix of the last RenderFrameTrail, stretched from 512 x 512 to the given size. fAlpha
// is its opacity over the frame: 0 leaves the frame as it is, 1 covers it.
void DrawTrailOverlay(FLOAT fAlpha, INDEX iWidth, INDEX iHeight) {
  if (!_fts.fts_bMade) return;
  BeginOverlay(iWidth, iHeight);
  glBindTexture(GL_TEXTURE_2D, _fts.fts_auiTextures[FrameTrailState::ctSlots]);
  glColor4f(1, 1, 1, fAlpha);
  DrawTexturedQuad((FLOAT)iWidth, (FLOAT)iHeight, 1, 0);
  EndOverlay();
}
