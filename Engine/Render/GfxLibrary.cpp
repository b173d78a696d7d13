#include <Engine/Entities/Assets.h>
#include <Engine/Render/GLPart.h>
#include <Engine/Render/GLText.h>
#include <Engine/Render/GfxLibrary.h>
#include <dlfcn.h>
#include <string>
#include <type_traits>

static CGfxLibrary _gfx;
CGfxLibrary *_pGfx = &_gfx;

INDEX gfx_bRenderModels = 1;

// ---- the drawing part

namespace {

struct DrawingPart {
  BOOL dp_bTried = FALSE;
  const GLPartCalls *dp_pglpc = nullptr;
  CTString dp_strProblem;
};
DrawingPart _dp;

// The folder libEngine was loaded from: the part is installed and built beside it.
std::string EngineFolder() {
  Dl_info info;
  if (dladdr((void *)&EngineFolder, &info) && info.dli_fname != nullptr) {
    const std::string str = info.dli_fname;
    const size_t i = str.rfind('/');
    if (i != std::string::npos) return str.substr(0, i + 1);
  }
  return "";
}

void OpenPart() {
  const std::string strPath = EngineFolder() + VL_GL_PART_FILE;
  // Never closed: the GL driver it brings keeps what it keeps to the end of the run.
  void *h = dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) {
    _dp.dp_strProblem.PrintF("no GL context: the drawing part would not load (%s)", dlerror());
    return;
  }
  auto *pEntry = (GLPartEntry *)dlsym(h, GL_PART_ENTRY);
  if (pEntry == nullptr) {
    _dp.dp_strProblem.PrintF("no GL context: \"%s\" has no " GL_PART_ENTRY, strPath.c_str());
    return;
  }
  _dp.dp_pglpc = pEntry();
}

}  // namespace

const GLPartCalls *GL_OpenPart(CTString &strReason) {
  if (!_dp.dp_bTried) {
    _dp.dp_bTried = TRUE;
    OpenPart();
  }
  if (_dp.dp_pglpc == nullptr) strReason = _dp.dp_strProblem;
  return _dp.dp_pglpc;
}

const GLPartCalls *GL_OpenedPart() { return _dp.dp_pglpc; }

// Before the part is open there is no GL raster and no view: each call answers that nothing is drawn.
#define VL_GL_PART_FORWARD(name, ret, params, args)              \
  ret name params {                                              \
    const GLPartCalls *pglpc = GL_OpenedPart();                  \
    if (pglpc == nullptr) return std::type_identity_t<ret>();    \
    return pglpc->name args;                                     \
  }

VL_GL_PART_CALLS(VL_GL_PART_FORWARD)
namespace vl_render {
VL_GL_PART_VIEW_CALLS(VL_GL_PART_FORWARD)
}  // namespace vl_render

unsigned int GL_Texture(const CTextureObject *pto) { return pto != nullptr ? GL_Texture(pto->GetData()) : 0; }

BOOL GL_MakeContextCurrent(CTString &strReason) {
  const GLPartCalls *pglpc = GL_OpenPart(strReason);
  return pglpc != nullptr && pglpc->MakeContextCurrent(strReason);
}

// A face named before the first raster is the one the part starts with.
void GLText_SetFaceFile(const CTString &strFile) {
  CTString strReason;
  if (const GLPartCalls *pglpc = GL_OpenPart(strReason)) pglpc->SetFaceFile(strFile);
}
