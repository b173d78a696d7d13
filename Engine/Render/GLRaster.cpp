#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <Engine/Base/Errors.h>
#include <Engine/Render/GLRaster.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <cstdlib>
#include <cstring>

namespace {

struct GLContext {
  BOOL gc_bTried = FALSE;
  EGLDisplay gc_dpy = EGL_NO_DISPLAY;
  EGLContext gc_ctx = EGL_NO_CONTEXT;
  CTString gc_strProblem;
};
GLContext _gc;

BOOL Fail(const char *strWhat) {
  _gc.gc_strProblem.PrintF("no GL context: %s (EGL error 0x%04X)", strWhat, (unsigned)eglGetError());
  return FALSE;
}

BOOL MakeContext() {
  // The software rasteriser on every machine, so that a picture is the same everywhere.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  const char *strExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (strExtensions == nullptr || std::strstr(strExtensions, "EGL_MESA_platform_surfaceless") == nullptr) {
    return Fail("EGL has no display without a screen (EGL_MESA_platform_surfaceless)");
  }
  auto pGetPlatformDisplay = (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
  if (pGetPlatformDisplay == nullptr) return Fail("EGL has no eglGetPlatformDisplayEXT");
  _gc.gc_dpy = pGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint iMajor = 0, iMinor = 0;
  if (_gc.gc_dpy == EGL_NO_DISPLAY || !eglInitialize(_gc.gc_dpy, &iMajor, &iMinor)) return Fail("EGL did not start");
  if (!eglBindAPI(EGL_OPENGL_API)) return Fail("EGL does not offer OpenGL");
  const EGLint aiConfig[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig cfg = nullptr;
  EGLint ctConfigs = 0;
  eglChooseConfig(_gc.gc_dpy, aiConfig, &cfg, 1, &ctConfigs);
  // The old fixed pipeline with the framebuffer objects of 3.0 and up.
  const EGLint aiContext[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  _gc.gc_ctx = eglCreateContext(_gc.gc_dpy, ctConfigs > 0 ? cfg : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, aiContext);
  if (_gc.gc_ctx == EGL_NO_CONTEXT) return Fail("EGL made no OpenGL compatibility context");
  if (!eglMakeCurrent(_gc.gc_dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, _gc.gc_ctx)) return Fail("the context would not start");
  return TRUE;
}

}  // namespace

BOOL GL_MakeContextCurrent(CTString &strReason) {
  if (!_gc.gc_bTried) {
    _gc.gc_bTried = TRUE;
    if (!MakeContext()) _gc.gc_ctx = EGL_NO_CONTEXT;
  }
  if (_gc.gc_ctx == EGL_NO_CONTEXT) {
    strReason = _gc.gc_strProblem;
    return FALSE;
  }
  if (eglGetCurrentContext() != _gc.gc_ctx && !eglMakeCurrent(_gc.gc_dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, _gc.gc_ctx)) {
    strReason.PrintF("the GL context would not start (EGL error 0x%04X)", (unsigned)eglGetError());
    return FALSE;
  }
  return TRUE;
}

CGLRaster::CGLRaster(PIX pixWidth, PIX pixHeight, BOOL bDualHead) : CRaster(pixWidth, pixHeight, bDualHead) {
  CTString strReason;
  if (!GL_MakeContextCurrent(strReason)) ThrowF_t("%s", strReason.c_str());
  ra_pglRaster = this;
  MakeBuffers();
}

CGLRaster::~CGLRaster() {
  CTString strReason;
  if (GL_MakeContextCurrent(strReason)) FreeBuffers();
}

void CGLRaster::Resize(PIX pixWidth, PIX pixHeight) {
  CRaster::Resize(pixWidth, pixHeight);
  CTString strReason;
  if (!GL_MakeContextCurrent(strReason)) return;
  FreeBuffers();
  MakeBuffers();
}

// A raster without pixels gets a framebuffer of one, so that binding it stays valid.
void CGLRaster::MakeBuffers() {
  const GLsizei iW = ra_Width > 0 ? ra_Width : 1, iH = ra_Height > 0 ? ra_Height : 1;
  glGenRenderbuffers(1, &gr_uiColor);
  glBindRenderbuffer(GL_RENDERBUFFER, gr_uiColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, iW, iH);
  glGenRenderbuffers(1, &gr_uiDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, gr_uiDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, iW, iH);
  glGenFramebuffers(1, &gr_uiFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, gr_uiFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gr_uiColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gr_uiDepth);
  const GLenum eStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (eStatus != GL_FRAMEBUFFER_COMPLETE) {
    FreeBuffers();
    ThrowF_t("the GL raster's framebuffer of %d x %d is not complete (status 0x%04X)", (int)iW, (int)iH, (unsigned)eStatus);
  }
  Clear();
}

void CGLRaster::FreeBuffers() {
  if (gr_uiFramebuffer != 0) glDeleteFramebuffers(1, &gr_uiFramebuffer);
  if (gr_uiColor != 0) glDeleteRenderbuffers(1, &gr_uiColor);
  if (gr_uiDepth != 0) glDeleteRenderbuffers(1, &gr_uiDepth);
  gr_uiFramebuffer = gr_uiColor = gr_uiDepth = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void CGLRaster::Bind() {
  CTString strReason;
  if (!GL_MakeContextCurrent(strReason)) return;
  glBindFramebuffer(GL_FRAMEBUFFER, gr_uiFramebuffer);
  glViewport(0, 0, ra_Width, ra_Height);
}

void CGLRaster::Clear(COLOR col) {
  Bind();
  glClearColor(((col >> 24) & 0xFF) / 255.0f, ((col >> 16) & 0xFF) / 255.0f, ((col >> 8) & 0xFF) / 255.0f,
               (col & 0xFF) / 255.0f);
  glClearDepth(1.0);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CGLRaster::ReadPixels(std::vector<UBYTE> &aubRGBA) {
  const size_t ctRow = (size_t)ra_Width * 4;
  aubRGBA.assign(ctRow * (size_t)ra_Height, 0);
  if (ra_Width <= 0 || ra_Height <= 0) return;
  Bind();
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, ra_Width, ra_Height, GL_RGBA, GL_UNSIGNED_BYTE, aubRGBA.data());
  // GL counts rows from the bottom.
  std::vector<UBYTE> aubRow(ctRow);
  for (PIX j = 0; j < ra_Height / 2; j++) {
    UBYTE *pubTop = aubRGBA.data() + ctRow * (size_t)j;
    UBYTE *pubBottom = aubRGBA.data() + ctRow * (size_t)(ra_Height - 1 - j);
    std::memcpy(aubRow.data(), pubTop, ctRow);
    std::memcpy(pubTop, pubBottom, ctRow);
    std::memcpy(pubBottom, aubRow.data(), ctRow);
  }
}
