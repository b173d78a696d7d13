#include <Engine/Entities/Assets.h>
#include <Engine/Render/GLTextures.h>
#include <GL/gl.h>
#include <algorithm>
#include <unordered_map>

namespace {

// Uploaded textures by record serial. Records are not told when they go, so a serial is only known to be
// gone by lookup misses; the few stand-in textures make that rare enough to leave them.
std::unordered_map<ULONG, GLuint> &Uploaded() {
  static std::unordered_map<ULONG, GLuint> _map;
  return _map;
}

GLuint Upload(const CTextureData &td) {
  const INDEX iW = std::clamp(td.GetWidth(), (INDEX)1, GL_MAX_TEXTURE_SIDE);
  const INDEX iH = std::clamp(td.GetHeight(), (INDEX)1, GL_MAX_TEXTURE_SIDE);
  std::vector<UBYTE> aub((size_t)iW * (size_t)iH * 4);
  UBYTE *pub = aub.data();
  for (INDEX v = 0; v < iH; v++) {
    const INDEX vData = (INDEX)((SQUAD)v * td.GetHeight() / iH);
    for (INDEX u = 0; u < iW; u++) {
      const COLOR col = td.GetTexel((INDEX)((SQUAD)u * td.GetWidth() / iW), vData);
      *pub++ = (UBYTE)(col >> 24);
      *pub++ = (UBYTE)(col >> 16);
      *pub++ = (UBYTE)(col >> 8);
      *pub++ = (UBYTE)col;
    }
  }
  GLuint ui = 0;
  glGenTextures(1, &ui);
  glBindTexture(GL_TEXTURE_2D, ui);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, iW, iH, 0, GL_RGBA, GL_UNSIGNED_BYTE, aub.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return ui;
}

}  // namespace

unsigned int GL_Texture(const CTextureData *ptd) {
  if (ptd == nullptr) return 0;
  auto [it, bNew] = Uploaded().try_emplace(ptd->td_ulSerial, 0);
  if (bNew) it->second = Upload(*ptd);
  return it->second;
}

unsigned int GL_Texture(const CTextureObject *pto) { return pto != nullptr ? GL_Texture(pto->GetData()) : 0; }
