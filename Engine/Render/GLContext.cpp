// Makes one off-screen OpenGL context through EGL and gives each raster a framebuffer to draw into
// and read back from. The context is made on the first request, and the outcome, with the reason
// for a failure, is kept in one shared record. Binding a raster makes the context current first,
// and clearing and reading go through that bind. Creating and freeing buffers call GL directly, so
// the context must already be current for them.
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <Engine/Base/Errors.h>
#include <Engine/Render/GLPart.h>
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
  // eglGetError reports the latest EGL call and resets the code, so it is read once, here. When an
  // extension is merely absent from the list, no call has failed and the number is 0x3000,
  // EGL_SUCCESS.
  _gc.gc_strProblem.PrintF("no GL context: %s (EGL error 0x%04X)", strWhat, (unsigned)eglGetError());
  return FALSE;
}

BOOL MakeContext() {
  // The software rasteriser on every machine, so that a picture is the same everywhere.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  // Asked without a display, this lists what EGL itself supports, which must be known before a
  // surfaceless display can be requested.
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
  // With no matching config the count stays 0 and the context is requested without one; drawing
  // goes to framebuffer objects, so no window surface has to match it.
  _gc.gc_ctx = eglCreateContext(_gc.gc_dpy, ctConfigs > 0 ? cfg : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, aiContext);
  if (_gc.gc_ctx == EGL_NO_CONTEXT) return Fail("EGL made no OpenGL compatibility context");
  if (!eglMakeCurrent(_gc.gc_dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, _gc.gc_ctx)) return Fail("the context would not start");
  return TRUE;
}

}  // namespace

BOOL GLPart_MakeContextCurrent(CTString &strReason) {
  if (!_gc.gc_bTried) {
    // Set before the attempt, so a failure is not retried and later calls get the same reason.
    _gc.gc_bTried = TRUE;
    // The last step can fail with a context already created; resetting the handle makes it the one
    // test of success below.
    if (!MakeContext()) _gc.gc_ctx = EGL_NO_CONTEXT;
  }
  if (_gc.gc_ctx == EGL_NO_CONTEXT) {
    strReason = _gc.gc_strProblem;
    return FALSE;
  }
  // EGL keeps the current context per thread, so a thread that does not have it yet must take it.
  if (eglGetCurrentContext() != _gc.gc_ctx && !eglMakeCurrent(_gc.gc_dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, _gc.gc_ctx)) {
    strReason.PrintF("the GL context would not start (EGL error 0x%04X)", (unsigned)eglGetError());
    return FALSE;
  }
  return TRUE;
}

// A raster without pixels gets a framebuffer of one, so that binding it stays valid.
void GLPart_MakeBuffers(CGLRaster &ra) {
  const GLsizei iW = ra.ra_Width > 0 ? ra.ra_Width : 1, iH = ra.ra_Height > 0 ? ra.ra_Height : 1;
  glGenRenderbuffers(1, &ra.gr_uiColor);
  glBindRenderbuffer(GL_RENDERBUFFER, ra.gr_uiColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, iW, iH);
  glGenRenderbuffers(1, &ra.gr_uiDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, ra.gr_uiDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, iW, iH);
  glGenFramebuffers(1, &ra.gr_uiFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, ra.gr_uiFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ra.gr_uiColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, ra.gr_uiDepth);
  const GLenum eStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (eStatus != GL_FRAMEBUFFER_COMPLETE) {
    // The throw leaves this function, so the three objects are released first.
    GLPart_FreeBuffers(ra);
    ThrowF_t("the GL raster's framebuffer of %d x %d is not complete (status 0x%04X)", (int)iW, (int)iH, (unsigned)eStatus);
  }
  GLPart_Clear(ra, 0x000000FF);
}

// Names are zeroed after deletion, so a second call deletes nothing.
void GLPart_FreeBuffers(CGLRaster &ra) {
  if (ra.gr_uiFramebuffer != 0) glDeleteFramebuffers(1, &ra.gr_uiFramebuffer);
  if (ra.gr_uiColor != 0) glDeleteRenderbuffers(1, &ra.gr_uiColor);
  if (ra.gr_uiDepth != 0) glDeleteRenderbuffers(1, &ra.gr_uiDepth);
  ra.gr_uiFramebuffer = ra.gr_uiColor = ra.gr_uiDepth = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLPart_Bind(CGLRaster &ra) {
  CTString strReason;
  if (!GLPart_MakeContextCurrent(strReason)) return;
  glBindFramebuffer(GL_FRAMEBUFFER, ra.gr_uiFramebuffer);
  glViewport(0, 0, ra.ra_Width, ra.ra_Height);
}

void GLPart_Clear(CGLRaster &ra, COLOR col) {
  GLPart_Bind(ra);
  // Red is the top byte and alpha the lowest: 0xFF800000 gives 1.0, about 0.502, 0 and 0.
  glClearColor(((col >> 24) & 0xFF) / 255.0f, ((col >> 16) & 0xFF) / 255.0f, ((col >> 8) & 0xFF) / 255.0f,
               (col & 0xFF) / 255.0f);
  glClearDepth(1.0);
  // glClear obeys the scissor and the write masks, so leftovers from earlier drawing would leave
  // parts uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLPart_ReadPixels(CGLRaster &ra, std::vector<UBYTE> &aubRGBA) {
  const size_t ctRow = (size_t)ra.ra_Width * 4;
  aubRGBA.assign(ctRow * (size_t)ra.ra_Height, 0);
  if (ra.ra_Width <= 0 || ra.ra_Height <= 0) return;
  GLPart_Bind(ra);
  glFinish();
  // Rows must be tightly packed: at an alignment of 8, a 3-pixel row of 12 bytes would take 16 and
  // overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, ra.ra_Width, ra.ra_Height, GL_RGBA, GL_UNSIGNED_BYTE, aubRGBA.data());
  // GL counts rows from the bottom.
  std::vector<UBYTE> aubRow(ctRow);
  // Swaps rows from the outside in; of 5 rows, 0 trades with 4, 1 with 3, and 2 stays.
  for (PIX j = 0; j < ra.ra_Height / 2; j++) {
    UBYTE *pubTop = aubRGBA.data() + ctRow * (size_t)j;
    UBYTE *pubBottom = aubRGBA.data() + ctRow * (size_t)(ra.ra_Height - 1 - j);
    std::memcpy(aubRow.data(), pubTop, ctRow);
    std::memcpy(pubTop, pubBottom, ctRow);
    std::memcpy(pubBottom, aubRow.data(), ctRow);
  }
}
