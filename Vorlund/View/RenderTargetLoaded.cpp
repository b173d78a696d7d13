#include <Vorlund/View/RenderTarget.h>
#include <dlfcn.h>
#include <string>
#include <type_traits>

void RenderTarget_InitGLEWWhereLoaded() {
  void *h = dlopen(VL_RENDER_TARGET_FILE, RTLD_NOW | RTLD_NOLOAD);
  if (h == nullptr) return;
  auto *pInit = (decltype(&RenderTarget_InitGLEW))dlsym(h, "RenderTarget_InitGLEW");
  if (pInit != nullptr) pInit();
  dlclose(h);
}

// Beside the module, by its full path: a sanitiser's dlopen searches its own run path, not the module's.
static std::string RenderTargetPath() {
  Dl_info di = {};
  if (dladdr((void *)&RenderTarget_CallsFromLibrary, &di) == 0 || di.dli_fname == nullptr) return VL_RENDER_TARGET_FILE;
  const std::string strModule = di.dli_fname;
  const size_t iSlash = strModule.rfind('/');
  return iSlash == std::string::npos ? VL_RENDER_TARGET_FILE : strModule.substr(0, iSlash + 1) + VL_RENDER_TARGET_FILE;
}

// Once loaded the library stays: the calls point into it.
const RenderTargetCalls *RenderTarget_CallsFromLibrary() {
  static const RenderTargetCalls *prtc = [] () -> const RenderTargetCalls * {
    void *h = dlopen(RenderTargetPath().c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (h == nullptr) return nullptr;
    auto *pGet = (decltype(&RenderTarget_GetCalls))dlsym(h, "RenderTarget_GetCalls");
    return pGet != nullptr ? pGet() : nullptr;
  }();
  return prtc;
}
