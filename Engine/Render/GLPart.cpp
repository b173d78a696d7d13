// The drawing part's table: every row the part's own function of that name.
#include <Engine/Render/GLPart.h>
#include <Engine/Render/GLText.h>

// The cast picks the overload with the row's exact signature; a row that matches none does not
// compile.
#define VL_GL_PART_ADDRESS(name, ret, params, args) .name = static_cast<ret(*) params>(&name),

extern "C" __attribute__((visibility("default"))) const GLPartCalls *vl_GLPartCalls() {
  using namespace vl_render;
  // Static, so the returned pointer stays good while the library is loaded.
  static const GLPartCalls glpc = {
      VL_GL_PART_CALLS(VL_GL_PART_ADDRESS) VL_GL_PART_VIEW_CALLS(VL_GL_PART_ADDRESS)
      .MakeContextCurrent = &GLPart_MakeContextCurrent,
      .MakeBuffers = &GLPart_MakeBuffers,
      .FreeBuffers = &GLPart_FreeBuffers,
      .Bind = &GLPart_Bind,
      .Clear = &GLPart_Clear,
      .ReadPixels = &GLPart_ReadPixels,
      .SetFaceFile = &GLText_SetFaceFile,
  };
  return &glpc;
}
// Callers reach the entry by name through this type, so a changed signature must stop the build.
static_assert(std::is_same_v<decltype(&vl_GLPartCalls), GLPartEntry *>);
