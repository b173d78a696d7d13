#pragma once
// The state of the particle pass being rendered, shared by the pass entries and the particle calls.
#include <Engine/Render/Particles.h>

namespace vl_render {

class CGLView;

struct ParticlePass {
  BOOL pp_bActive = FALSE;
  CEntity *pp_penViewer = nullptr;
  INDEX pp_iDrawPortID = 0;
  FLOAT pp_fMipFactor = 0.0f;
  CTextureObject *pp_ptoBatch = nullptr;
  INDEX pp_ctBatch = 0;  // primitives queued since the batch opened
  SQUAD *pp_pctTexture = nullptr;  // the recorder's count of the batch's texture
  SQUAD pp_iTextureCountsLife = 0;  // the life of the recorder's counts it was found in
  CGLView *pp_pglView = nullptr;  // where the pass also draws: none off a GL raster
};
extern ParticlePass _ppCurrent;

// Keeps the pass of an outer view while an inner one renders, and brings it back however the inner
// one ends.
struct PassScope {
  ParticlePass ps_ppSaved;
  PassScope() : ps_ppSaved(_ppCurrent) {}
  ~PassScope() { _ppCurrent = ps_ppSaved; }
};

}  // namespace vl_render
