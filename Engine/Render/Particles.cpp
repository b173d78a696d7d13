#include <Engine/Entities/Entity.h>
#include <Engine/Render/DrawPort.h>
#include <Engine/Render/GLWorld.h>
#include <Engine/Render/RenderRecord.h>
#include <Engine/Render/RenderState.h>

using vl_render::_ppCurrent;
using vl_render::Record;
using vl_render::TextureName;

vl_render::ParticlePass vl_render::_ppCurrent;

static std::vector<CRecordedCall> &Calls() { return _pRecorder->rec_acParticles; }
static BOOL Listed() { return _pRecorder->rec_bParticles; }
// A primitive of the open batch: counted always, listed while the list is kept.
static BOOL DrawPrimitive() {
  _ppCurrent.pp_ctBatch++;
  _pRecorder->rec_ctParticlePrimitives++;
  if (_ppCurrent.pp_pctTexture != nullptr && _ppCurrent.pp_iTextureCountsLife == _pRecorder->rec_iTextureCountsLife) {
    (*_ppCurrent.pp_pctTexture)++;
  }
  return Listed();
}
// The count of a texture's primitives; renderers open batch after batch of one texture, so the last
// one found is kept while its name and the recorder's counts stay.
static SQUAD *TextureCount(const CTextureObject *pto) {
  static const std::string _strNone;
  static std::string _strLast;
  static SQUAD *_pctLast = nullptr;
  static SQUAD _iLifeLast = 0;
  const std::string &strName = pto != nullptr ? pto->GetName().str_String : _strNone;
  if (_pctLast == nullptr || _iLifeLast != _pRecorder->rec_iTextureCountsLife || strName != _strLast) {
    _pctLast = &_pRecorder->rec_mapParticlePrimitivesByTexture[strName];
    _strLast = strName;
    _iLifeLast = _pRecorder->rec_iTextureCountsLife;
  }
  return _pctLast;
}
static CTString BatchTexture() { return TextureName(_ppCurrent.pp_ptoBatch); }
// The GL view the pass also draws in, or none.
static vl_render::CGLView *GLView() { return _ppCurrent.pp_pglView; }
// The view of the pass outside the world rendering that is open now.
static vl_render::CGLView *_pglvSystem = nullptr;

void Particle_PrepareTexture(CTextureObject *pto, ParticleBlendType pbt) {
  _ppCurrent.pp_ptoBatch = pto;
  _ppCurrent.pp_ctBatch = 0;
  _ppCurrent.pp_pctTexture = TextureCount(pto);
  _ppCurrent.pp_iTextureCountsLife = _pRecorder->rec_iTextureCountsLife;
  if (GLView() != nullptr) vl_render::GL_ParticleTexture(*GLView(), pto, pbt);
  if (Listed()) Record(Calls(), "Particle_PrepareTexture", {(FLOAT)pbt}, TextureName(pto));
}

// The listing of the calls renderers make per particle, kept out of line: with the list off (every frame
// a level plays) a call is then only its count and its tests, without the frame the recording needs.
[[gnu::noinline]] static void ListPart(INDEX iWidth, INDEX iHeight, INDEX iColumn, INDEX iRow) {
  Record(Calls(), "Particle_SetTexturePart", {(FLOAT)iWidth, (FLOAT)iHeight, (FLOAT)iColumn, (FLOAT)iRow}, BatchTexture());
}
[[gnu::noinline]] static void ListSquare(const FLOAT3D &vPos, FLOAT fSize, ANGLE aRotation, COLOR col, FLOAT fYRatio) {
  Record(Calls(), "Particle_RenderSquare", {vPos(1), vPos(2), vPos(3), fSize, aRotation, fYRatio}, BatchTexture(), col);
}
[[gnu::noinline]] static void ListLine(const FLOAT3D &vPos0, const FLOAT3D &vPos1, FLOAT fWidth, COLOR col) {
  Record(Calls(), "Particle_RenderLine", {vPos0(1), vPos0(2), vPos0(3), vPos1(1), vPos1(2), vPos1(3), fWidth},
         BatchTexture(), col);
}

void Particle_SetTexturePart(INDEX iWidth, INDEX iHeight, INDEX iColumn, INDEX iRow) {
  // Off a GL raster with the list off, the common case, the call returns before anything else.
  if (GLView() == nullptr && !Listed()) return;
  if (GLView() != nullptr) vl_render::GL_ParticlePart(*GLView(), iWidth, iHeight, iColumn, iRow);
  if (Listed()) ListPart(iWidth, iHeight, iColumn, iRow);
}

void Particle_RenderSquare(const FLOAT3D &vPos, FLOAT fSize, ANGLE aRotation, COLOR col, FLOAT fYRatio) {
  const BOOL bListed = DrawPrimitive();
  if (GLView() == nullptr && !bListed) return;
  if (GLView() != nullptr) vl_render::GL_ParticleSquare(*GLView(), vPos, fSize, aRotation, col, fYRatio);
  if (bListed) ListSquare(vPos, fSize, aRotation, col, fYRatio);
}

void Particle_RenderLine(const FLOAT3D &vPos0, const FLOAT3D &vPos1, FLOAT fWidth, COLOR col) {
  const BOOL bListed = DrawPrimitive();
  if (GLView() == nullptr && !bListed) return;
  if (GLView() != nullptr) vl_render::GL_ParticleLine(*GLView(), vPos0, vPos1, fWidth, col);
  if (bListed) ListLine(vPos0, vPos1, fWidth, col);
}

void Particle_RenderQuad3D(const FLOAT3D &vPos0, const FLOAT3D &vPos1, const FLOAT3D &vPos2, const FLOAT3D &vPos3,
                           COLOR col) {
  const BOOL bListed = DrawPrimitive();
  if (GLView() != nullptr) vl_render::GL_ParticleQuad(*GLView(), vPos0, vPos1, vPos2, vPos3, col);
  if (!bListed) return;
  Record(Calls(), "Particle_RenderQuad3D",
         {vPos0(1), vPos0(2), vPos0(3), vPos1(1), vPos1(2), vPos1(3), vPos2(1), vPos2(2), vPos2(3), vPos3(1), vPos3(2),
          vPos3(3)},
         BatchTexture(), col);
}

void Particle_Flush() {
  if (Listed()) Record(Calls(), "Particle_Flush", {(FLOAT)_ppCurrent.pp_ctBatch}, BatchTexture());
  _ppCurrent.pp_ctBatch = 0;
}

void Particle_Sort(BOOL bSort) {
  if (Listed()) Record(Calls(), "Particle_Sort", {(FLOAT)bSort}, BatchTexture());
}

FLOAT Particle_GetMipFactor() { return _ppCurrent.pp_bActive ? _ppCurrent.pp_fMipFactor : 0.0f; }
INDEX Particle_GetDrawPortID() { return _ppCurrent.pp_bActive ? _ppCurrent.pp_iDrawPortID : 0; }
CEntity *Particle_GetViewer() { return _ppCurrent.pp_bActive ? _ppCurrent.pp_penViewer : nullptr; }

void Particle_PrepareSystem(CDrawPort *pdp, CAnyProjection3D &prProjection) {
  _ppCurrent = vl_render::ParticlePass();
  _ppCurrent.pp_bActive = TRUE;
  _ppCurrent.pp_iDrawPortID = pdp != nullptr ? pdp->GetID() : 0;
  vl_render::GL_EndView(_pglvSystem);
  _pglvSystem = prProjection.IsValid() ? vl_render::GL_BeginModelView(pdp, *prProjection) : nullptr;
  _ppCurrent.pp_pglView = _pglvSystem;
  const FLOAT fFOV = prProjection.IsValid() ? prProjection->GetFOV() : 0.0f;
  if (Listed()) Record(Calls(), "Particle_PrepareSystem", {(FLOAT)_ppCurrent.pp_iDrawPortID, fFOV});
}

void Particle_PrepareEntity(FLOAT fMipFactor, BOOL bRenderInFog, BOOL bRenderInHaze, CEntity *penViewer) {
  _ppCurrent.pp_fMipFactor = fMipFactor;
  _ppCurrent.pp_penViewer = penViewer;
  if (!Listed()) return;
  Record(Calls(), "Particle_PrepareEntity",
         {fMipFactor, (FLOAT)bRenderInFog, (FLOAT)bRenderInHaze, penViewer != nullptr ? (FLOAT)penViewer->en_ulID : -1.0f});
}

void Particle_EndSystem(BOOL bRestoreOrtho) {
  if (Listed()) Record(Calls(), "Particle_EndSystem", {(FLOAT)bRestoreOrtho});
  vl_render::GL_EndView(_pglvSystem);
  _pglvSystem = nullptr;
  _ppCurrent = vl_render::ParticlePass();
}
