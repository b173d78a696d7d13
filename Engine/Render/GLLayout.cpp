// What a frame shows of colours and kinds, without GL: the host and the tests read these, the drawing
// part draws by them.
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/Entities/Entity.h>
#include <Engine/Render/GLLayout.h>
#include <Engine/Render/GLWorld.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace vl_render {

namespace {

UBYTE Channel(COLOR col, INDEX iShift) { return (UBYTE)((col >> iShift) & 0xFF); }

// Surface types in colours that tell floors, walls and water apart at a glance; the index wraps.
constexpr std::array<COLOR, 16> _acolSurfaces = {
  0x9A9A92FF, 0xB59A6EFF, 0x6E8F4EFF, 0x8C5A3CFF, 0x5C6E8CFF, 0xC8C0A8FF, 0x7A4E7AFF, 0x4E8C8CFF,
  0xA86E4EFF, 0xD8C878FF, 0x3C6EB4FF, 0x6E6E6EFF, 0xB4B4C8FF, 0x8CA85AFF, 0xC87A8CFF, 0x5A5A46FF,
};

// Each kind in a colour of its own, far from the surfaces' and from each other's: a player green, an
// enemy red, an item yellow, a projectile orange, an effect violet; a model of no kind white, which
// leaves its blend colour as it is.
constexpr std::array<COLOR, GMK_COUNT> _acolKinds = {
  0xFFFFFFFF, 0x3CC850FF, 0xDC2828FF, 0xF0E646FF, 0xFF8214FF, 0xB45ADCFF,
};
static_assert(_acolKinds[GMK_OTHER] == 0xFFFFFFFF, "a model of no kind keeps its blend colour");

struct KindBase {
  std::string kb_strBase;
  GLModelKind kb_gmk;
};
std::vector<KindBase> _akbKindBases;

}  // namespace

COLOR GL_SurfaceColor(INDEX iSurfaceType) {
  const size_t i = (size_t)(iSurfaceType < 0 ? -(iSurfaceType + 1) : iSurfaceType) % _acolSurfaces.size();
  return _acolSurfaces[i];
}

COLOR GL_ShadedColor(COLOR col, const FLOAT3D &vNormal, const FLOAT3D &vLightDirection, COLOR colLight,
                     COLOR colAmbient) {
  // The light comes along its direction: a face turned against it is lit fully.
  const FLOAT fLen = vNormal.Length() * vLightDirection.Length();
  const FLOAT fCos = fLen > 0 ? std::max(0.0f, -(vNormal % vLightDirection) / fLen) : 0.0f;
  UBYTE aub[3];
  for (INDEX c = 0; c < 3; c++) {
    const INDEX iShift = 24 - 8 * c;
    const FLOAT fLit = (Channel(colAmbient, iShift) + Channel(colLight, iShift) * fCos) / 255.0f;
    aub[c] = (UBYTE)std::min(255.0f, Channel(col, iShift) * std::min(fLit, 1.0f) + 0.5f);
  }
  return RGBAToColor(aub[0], aub[1], aub[2], Channel(col, 0));
}

COLOR GL_ModelKindColor(GLModelKind gmk) {
  return gmk >= 0 && gmk < GMK_COUNT ? _acolKinds[gmk] : _acolKinds[GMK_OTHER];
}

void GL_SetModelKindBases(const std::vector<GLModelKindBase> &amkb) {
  _akbKindBases.clear();
  for (const GLModelKindBase &mkb : amkb) {
    if (mkb.mkb_strBase != nullptr) _akbKindBases.push_back(KindBase{mkb.mkb_strBase, mkb.mkb_gmk});
  }
}

GLModelKind GL_ModelKindOf(const CEntity &en) {
  // What the engine derived of the class when it loaded it: whether it is a player, and its chain.
  const CClassRuntime *pcr = en.en_pcrClass;
  if (pcr == nullptr) return GMK_OTHER;
  if (pcr->cr_bPlayer) return GMK_PLAYER;
  for (const CDLLEntityClass *pdec : pcr->cr_apdecChain) {
    for (const KindBase &kb : _akbKindBases) {
      if (std::strcmp(pdec->dec_strName, kb.kb_strBase.c_str()) == 0) return kb.kb_gmk;
    }
  }
  return GMK_OTHER;
}

}  // namespace vl_render
