#include <Vorlund/View/RenderTarget.h>
#include <dlfcn.h>
#include <type_traits>

void RenderTarget_InitGLEWWhereLoaded() {
  void *h = dlopen(VL_RENDER_TARGET_FILE, RTLD_NOW | RTLD_NOLOAD);
  if (h == nullptr) return;
  auto *pInit = (decltype(&RenderTarget_InitGLEW))dlsym(h, "RenderTarget_InitGLEW");
  if (pInit != nullptr) pInit();
  dlclose(h);
}

// Once loaded the library stays: the calls point into it.
const RenderTargetCalls *RenderTarget_CallsFromLibrary() {
  static const RenderTargetCalls *prtc = [] () -> const RenderTargetCalls * {
    void *h = dlopen(VL_RENDER_TARGET_FILE, RTLD_NOW | RTLD_GLOBAL);
    if (h == nullptr) return nullptr;
    auto *pGet = (decltype(&RenderTarget_GetCalls))dlsym(h, "RenderTarget_GetCalls");
    return pGet != nullptr ? pGet() : nullptr;
  }();
  return prtc;
}
