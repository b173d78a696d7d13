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
