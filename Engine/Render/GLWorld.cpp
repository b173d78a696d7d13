#define GL_GLEXT_PROTOTYPES 1
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/Entities/Entity.h>
#include <Engine/Render/GLLayout.h>
#include <Engine/Render/GLRaster.h>
#include <Engine/Render/GLTextures.h>
#include <Engine/Render/GLWorld.h>
#include <Engine/Render/ModelRender.h>
#include <Engine/Render/RenderView.h>
#include <GL/gl.h>
#include <Engine/World/World.h>
#include <GL/glext.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vl_render {

namespace {

struct GLVertex {
  GLfloat vx_afPos[3];
  GLfloat vx_afUV[2];
  UBYTE vx_aubColor[4];
};

// Triangles of one texture and blending, drawn after the opaque geometry; an untextured batch of
// PBT_BLEND holds the translucent faces.
struct GLBatch {
  GLuint bt_uiTexture = 0;
  ParticleBlendType bt_pbt = PBT_BLEND;
  size_t bt_iFirst = 0;
  size_t bt_ctVertices = 0;
};

UBYTE Channel(COLOR col, INDEX iShift) { return (UBYTE)((col >> iShift) & 0xFF); }

// Channel by channel, the product of the two; the alpha the second's.
COLOR Modulated(COLOR col, COLOR colBy) {
  UBYTE aub[3];
  for (INDEX c = 0; c < 3; c++) {
    const INDEX iShift = 24 - 8 * c;
    aub[c] = (UBYTE)((Channel(col, iShift) * Channel(colBy, iShift) + 127) / 255);
  }
  return RGBAToColor(aub[0], aub[1], aub[2], Channel(colBy, 0));
}

// The colour moved toward another by the share; the alpha the first's.
COLOR Mixed(COLOR col, COLOR colToward, FLOAT fShare) {
  UBYTE aub[3];
  for (INDEX c = 0; c < 3; c++) {
    const INDEX iShift = 24 - 8 * c;
    aub[c] = (UBYTE)(Channel(col, iShift) + (Channel(colToward, iShift) - Channel(col, iShift)) * fShare + 0.5f);
  }
  return RGBAToColor(aub[0], aub[1], aub[2], Channel(col, 0));
}

COLOR WithAlpha(COLOR col, UBYTE ubAlpha) { return (col & 0xFFFFFF00) | ubAlpha; }

}  // namespace

class CGLView {
public:
  BOOL glv_bInUse = FALSE;
  CGLRaster *glv_pra = nullptr;
  GLint glv_aiPort[4] = {};  // x, y (from the bottom), width, height
  FLOATmatrix3D glv_mView;   // columns: the viewer's right, up and back in world axes
  FLOAT3D glv_vEye = FLOAT3D(0, 0, 0);
  FLOAT glv_fTanH = 1.0f, glv_fNear = 0.25f, glv_fFar = GL_FAR_DISTANCE;
  FLOAT glv_fDepthNear = 0.0f, glv_fDepthFar = 1.0f;
  std::vector<GLVertex> glv_avx;
  std::vector<GLBatch> glv_abt;
  // The particle batch open now, and the texture part its primitives map.
  GLuint glv_uiTexture = 0;
  ParticleBlendType glv_pbt = PBT_BLEND;
  const CTextureObject *glv_ptoBatch = nullptr;
  FLOAT glv_fU0 = 0, glv_fV0 = 0, glv_fU1 = 1, glv_fV1 = 1;
  // The eye lies in a water sector: the view is tinted when it ends.
  BOOL glv_bUnderWater = FALSE;

  void Start(CDrawPort &dp, const CProjection3D *ppr, const CPlacement3D &plView, ANGLE aFOV);
  void Apply() const;
  // Where the next triangles of a batch of that kind go.
  void OpenBatch(GLuint uiTexture, ParticleBlendType pbt);
  void Triangle(const FLOAT3D &v0, const FLOAT3D &v1, const FLOAT3D &v2, const FLOAT (&afUV)[6], COLOR col);
  void ParticleQuad(const FLOAT3D &v0, const FLOAT3D &v1, const FLOAT3D &v2, const FLOAT3D &v3, COLOR col);
  // A convex face: drawn at once when opaque, kept for later when translucent; nothing when clear.
  void Face(const FLOAT3D *av, size_t ctVertices, COLOR col);
  // The outline of a face drawn just now, in front of it.
  void Edge(const FLOAT3D *av, size_t ctVertices, COLOR col) const;
  void DrawWaiting();
  // The port covered by the water's colour, in 2-D.
  void TintUnderWater() const;
};

namespace {

std::vector<std::unique_ptr<CGLView>> _aglvViews;

CGLView *TakeView() {
  for (const std::unique_ptr<CGLView> &pglv : _aglvViews) {
    if (!pglv->glv_bInUse) return pglv.get();
  }
  _aglvViews.push_back(std::make_unique<CGLView>());
  return _aglvViews.back().get();
}

CGLRaster *GLRasterOf(const CDrawPort *pdp) {
  if (pdp == nullptr || pdp->dp_praRaster == nullptr) return nullptr;
  return pdp->dp_praRaster->ra_pglRaster;
}

FLOAT3D Corner(const FLOATaabbox3D &box, INDEX i) {
  return FLOAT3D((i & 1) ? box.maxvect(1) : box.minvect(1), (i & 2) ? box.maxvect(2) : box.minvect(2),
                 (i & 4) ? box.maxvect(3) : box.minvect(3));
}

// A box turned and moved as a placement with that rotation says, each face flat-shaded.
void DrawBox(CGLView &glv, const FLOATaabbox3D &box, const FLOATmatrix3D &m, const FLOAT3D &vPosition,
             const FLOATmatrix3D &mLight, const FLOAT3D &vLightDirection, COLOR colLight, COLOR colAmbient,
             COLOR colBlend) {
  if (box.IsEmpty() || box.Size() == FLOAT3D(0, 0, 0) || Channel(colBlend, 0) == 0) return;
  // Corners by bits (x, y, z): each face its four corners in order round it.
  static constexpr INDEX aaiFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                           {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  static const FLOAT3D avNormals[6] = {FLOAT3D(-1, 0, 0), FLOAT3D(1, 0, 0), FLOAT3D(0, -1, 0),
                                       FLOAT3D(0, 1, 0),  FLOAT3D(0, 0, -1), FLOAT3D(0, 0, 1)};
  FLOAT3D avCorners[8];
  for (INDEX i = 0; i < 8; i++) avCorners[i] = m * Corner(box, i) + vPosition;
  for (INDEX f = 0; f < 6; f++) {
    const FLOAT3D av[4] = {avCorners[aaiFaces[f][0]], avCorners[aaiFaces[f][1]], avCorners[aaiFaces[f][2]],
                           avCorners[aaiFaces[f][3]]};
    const FLOAT3D vNormal = m * avNormals[f];
    // A see-through box shows one layer: the faces turned away from the eye would darken it twice.
    if (Channel(colBlend, 0) < 255 && vNormal % (av[0] - glv.glv_vEye) >= 0) continue;
    const COLOR col = GL_ShadedColor(colBlend, mLight * vNormal, vLightDirection, colLight, colAmbient);
    glv.Face(av, 4, col);
  }
}

void SetUp2D(const CGLView &glv) {
  glViewport(glv.glv_aiPort[0], glv.glv_aiPort[1], glv.glv_aiPort[2], glv.glv_aiPort[3]);
  glScissor(glv.glv_aiPort[0], glv.glv_aiPort[1], glv.glv_aiPort[2], glv.glv_aiPort[3]);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, glv.glv_aiPort[2], glv.glv_aiPort[3], 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDepthRange(0.0, 1.0);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

void CGLView::Start(CDrawPort &dp, const CProjection3D *ppr, const CPlacement3D &plView, ANGLE aFOV) {
  glv_bInUse = TRUE;
  glv_pra = GLRasterOf(&dp);
  const PIX pixW = std::max<PIX>(dp.dp_Width, 1), pixH = std::max<PIX>(dp.dp_Height, 1);
  glv_aiPort[0] = dp.dp_MinI;
  glv_aiPort[1] = glv_pra->ra_Height - dp.dp_MinJ - dp.dp_Height;
  glv_aiPort[2] = pixW;
  glv_aiPort[3] = pixH;
  MakeRotationMatrixFast(glv_mView, plView.pl_OrientationAngle);
  glv_vEye = plView.pl_PositionVector;
  // As the projection takes a field of view out of (0, 180) degrees.
  const ANGLE aHalf = std::isfinite(aFOV) ? std::clamp(aFOV * 0.5f, 0.01f, 89.99f) : 45.0f;
  glv_fTanH = Tan(aHalf);
  glv_fNear = 0.25f;
  glv_fFar = GL_FAR_DISTANCE;
  glv_fDepthNear = 0.0f;
  glv_fDepthFar = 1.0f;
  if (ppr != nullptr) {
    if (std::isfinite(ppr->pr_NearClipDistance) && ppr->pr_NearClipDistance > 0) glv_fNear = ppr->pr_NearClipDistance;
    if (std::isfinite(ppr->pr_FarClipDistance) && ppr->pr_FarClipDistance > glv_fNear) glv_fFar = ppr->pr_FarClipDistance;
    glv_fDepthNear = std::clamp(ppr->pr_fDepthBufferNear, 0.0f, 1.0f);
    glv_fDepthFar = std::clamp(ppr->pr_fDepthBufferFar, 0.0f, 1.0f);
  }
  if (!(glv_fFar > glv_fNear)) glv_fFar = glv_fNear * 2.0f;
  glv_avx.clear();
  glv_abt.clear();
  glv_uiTexture = 0;
  glv_pbt = PBT_BLEND;
  glv_ptoBatch = nullptr;
  glv_fU0 = glv_fV0 = 0;
  glv_fU1 = glv_fV1 = 1;
  glv_bUnderWater = FALSE;
  glv_pra->Bind();
  Apply();
}

void CGLView::Apply() const {
  glViewport(glv_aiPort[0], glv_aiPort[1], glv_aiPort[2], glv_aiPort[3]);
  glEnable(GL_SCISSOR_TEST);
  glScissor(glv_aiPort[0], glv_aiPort[1], glv_aiPort[2], glv_aiPort[3]);
  const FLOAT fW = glv_fNear * glv_fTanH;
  const FLOAT fH = fW * (FLOAT)glv_aiPort[3] / (FLOAT)glv_aiPort[2];
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-fW, fW, -fH, fH, glv_fNear, glv_fFar);
  // World to view: the transposed rotation, after moving the eye to the origin. The engine's view axes
  // are GL's (x right, y up, looking along -z).
  GLfloat af[16] = {};
  const FLOAT3D vT = -(!glv_mView * glv_vEye);
  for (int r = 0; r < 3; r++) {
    for (int c = 0; c < 3; c++) af[c * 4 + r] = glv_mView(c + 1, r + 1);
    af[12 + r] = vT(r + 1);
  }
  af[15] = 1;
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(af);
  glDepthRange(glv_fDepthNear, glv_fDepthFar);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
}

void CGLView::OpenBatch(GLuint uiTexture, ParticleBlendType pbt) {
  if (!glv_abt.empty()) {
    const GLBatch &bt = glv_abt.back();
    if (bt.bt_uiTexture == uiTexture && bt.bt_pbt == pbt && bt.bt_iFirst + bt.bt_ctVertices == glv_avx.size()) return;
  }
  glv_abt.push_back(GLBatch{.bt_uiTexture = uiTexture, .bt_pbt = pbt, .bt_iFirst = glv_avx.size(), .bt_ctVertices = 0});
}

void CGLView::Triangle(const FLOAT3D &v0, const FLOAT3D &v1, const FLOAT3D &v2, const FLOAT (&afUV)[6], COLOR col) {
  const FLOAT3D *apv[3] = {&v0, &v1, &v2};
  for (INDEX i = 0; i < 3; i++) {
    const FLOAT3D &v = *apv[i];
    glv_avx.push_back(GLVertex{{v(1), v(2), v(3)},
                               {afUV[2 * i], afUV[2 * i + 1]},
                               {Channel(col, 24), Channel(col, 16), Channel(col, 8), Channel(col, 0)}});
  }
  glv_abt.back().bt_ctVertices += 3;
}

void CGLView::ParticleQuad(const FLOAT3D &v0, const FLOAT3D &v1, const FLOAT3D &v2, const FLOAT3D &v3, COLOR col) {
  // A darkening particle darkens by its alpha: its colour goes in weighted by it.
  if (glv_pbt == PBT_MULTIPLY) {
    const FLOAT fA = Channel(col, 0) / 255.0f;
    col = RGBAToColor((UBYTE)(Channel(col, 24) * fA), (UBYTE)(Channel(col, 16) * fA), (UBYTE)(Channel(col, 8) * fA),
                      Channel(col, 0));
  }
  OpenBatch(glv_uiTexture, glv_pbt);
  const FLOAT afUV0[6] = {glv_fU0, glv_fV0, glv_fU1, glv_fV0, glv_fU1, glv_fV1};
  const FLOAT afUV1[6] = {glv_fU0, glv_fV0, glv_fU1, glv_fV1, glv_fU0, glv_fV1};
  Triangle(v0, v1, v2, afUV0, col);
  Triangle(v0, v2, v3, afUV1, col);
}

void CGLView::Face(const FLOAT3D *av, size_t ctVertices, COLOR col) {
  const UBYTE ubAlpha = Channel(col, 0);
  if (ctVertices < 3 || ubAlpha == 0) return;
  if (ubAlpha < 255) {
    OpenBatch(0, PBT_BLEND);
    static constexpr FLOAT afUV[6] = {};
    for (size_t i = 2; i < ctVertices; i++) Triangle(av[0], av[i - 1], av[i], afUV, col);
    return;
  }
  glColor4ub(Channel(col, 24), Channel(col, 16), Channel(col, 8), 255);
  glBegin(GL_TRIANGLE_FAN);
  for (size_t i = 0; i < ctVertices; i++) glVertex3f(av[i](1), av[i](2), av[i](3));
  glEnd();
}

void CGLView::Edge(const FLOAT3D *av, size_t ctVertices, COLOR col) const {
  if (ctVertices < 2) return;
  glColor4ub(Channel(col, 24), Channel(col, 16), Channel(col, 8), 255);
  glBegin(GL_LINE_LOOP);
  for (size_t i = 0; i < ctVertices; i++) glVertex3f(av[i](1), av[i](2), av[i](3));
  glEnd();
}

void CGLView::TintUnderWater() const {
  if (!glv_bUnderWater) return;
  glColor4ub(Channel(GL_WATER_COLOR, 24), Channel(GL_WATER_COLOR, 16), Channel(GL_WATER_COLOR, 8), GL_UNDER_WATER_ALPHA);
  glBegin(GL_QUADS);
  glVertex2f(0, 0);
  glVertex2f((GLfloat)glv_aiPort[2], 0);
  glVertex2f((GLfloat)glv_aiPort[2], (GLfloat)glv_aiPort[3]);
  glVertex2f(0, (GLfloat)glv_aiPort[3]);
  glEnd();
}

void CGLView::DrawWaiting() {
  if (glv_abt.empty()) return;
  Apply();
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  for (const GLBatch &bt : glv_abt) {
    if (bt.bt_ctVertices == 0) continue;
    if (bt.bt_uiTexture != 0) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, bt.bt_uiTexture);
    } else {
      glDisable(GL_TEXTURE_2D);
    }
    switch (bt.bt_pbt) {
      case PBT_ADD: glBlendFunc(GL_ONE, GL_ONE); break;
      // What lies behind times the particle, lightened where the particle is clear.
      case PBT_MULTIPLY: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
      case PBT_ADDALPHA: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
      default: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
    }
    glBegin(GL_TRIANGLES);
    for (size_t i = bt.bt_iFirst; i < bt.bt_iFirst + bt.bt_ctVertices; i++) {
      const GLVertex &vx = glv_avx[i];
      glColor4ubv(vx.vx_aubColor);
      glTexCoord2fv(vx.vx_afUV);
      glVertex3fv(vx.vx_afPos);
    }
    glEnd();
  }
  glDisable(GL_TEXTURE_2D);
  glDepthMask(GL_TRUE);
  glv_avx.clear();
  glv_abt.clear();
}

CGLView *GL_BeginWorldView(CDrawPort &dp, const CProjection3D *ppr, const CPlacement3D &plView, ANGLE aFOV) {
  if (GLRasterOf(&dp) == nullptr || dp.dp_Width <= 0 || dp.dp_Height <= 0) return nullptr;
  CGLView *pglv = TakeView();
  pglv->Start(dp, ppr, plView, aFOV);
  glClearColor(Channel(GL_SKY_COLOR, 24) / 255.0f, Channel(GL_SKY_COLOR, 16) / 255.0f, Channel(GL_SKY_COLOR, 8) / 255.0f,
               Channel(GL_SKY_COLOR, 0) / 255.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return pglv;
}

CGLView *GL_BeginModelView(CDrawPort *pdp, const CProjection3D &pr) {
  if (GLRasterOf(pdp) == nullptr || pdp->dp_Width <= 0 || pdp->dp_Height <= 0) return nullptr;
  CGLView *pglv = TakeView();
  pglv->Start(*pdp, &pr, pr.ViewerPlacementR(), pr.GetFOV());
  return pglv;
}

void GL_EndView(CGLView *pglv) {
  if (pglv == nullptr || !pglv->glv_bInUse) return;
  pglv->glv_pra->Bind();
  pglv->DrawWaiting();
  SetUp2D(*pglv);
  // Over all the view has drawn, before the screen's 2-D layers (the HUD) come.
  pglv->TintUnderWater();
  pglv->glv_bInUse = FALSE;
}

namespace {

// The sectors of water as translucent boxes, seen from outside by their faces toward the eye; from
// inside one every face turns away, and the view is tinted instead.
void DrawWaterSectors(CGLView &glv, const CEntity &en, const CBrush &br, const FLOATmatrix3D &m, const FLOAT3D &vPosition) {
  const CWorld *pwo = en.GetWorld();
  if (pwo == nullptr) return;
  const std::vector<CContentType> &actContents = pwo->GetTables().wt_actContents;
  FLOATmatrix3D mIdentity;
  mIdentity.Diagonal(1.0f);
  const FLOAT3D vEyeLocal = !m * (glv.glv_vEye - vPosition);
  for (const CBrushSector &bsc : br.br_absc) {
    const INDEX iContent = bsc.GetContentType();
    if (iContent < 0 || (size_t)iContent >= actContents.size() || !(actContents[iContent].ct_ulFlags & CTF_WATER)) continue;
    if (bsc.bsc_boxLocal.HasContactWith(vEyeLocal)) {
      glv.glv_bUnderWater = TRUE;
      continue;
    }
    DrawBox(glv, bsc.bsc_boxLocal, m, vPosition, mIdentity, _vWorldLightDirection, _colWorldLight, _colWorldAmbient,
            WithAlpha(GL_WATER_COLOR, GL_PORTAL_ALPHA));
  }
}

}  // namespace

void GL_DrawBrush(CGLView &glv, CEntity &en) {
  const CBrush *pbr = en.GetBrush();
  if (pbr == nullptr) return;
  // The local vertices at the interpolated placement: a moving brush shows between its ticks.
  const CPlacement3D pl = en.GetLerpedPlacement();
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  // The world base is a plain entity; a brush whose class acts (opens, moves, breaks) stands apart.
  const BOOL bApart = en.en_pcrClass != nullptr && en.en_pcrClass->cr_bRational;
  static std::vector<FLOAT3D> avWorld;
  glv.Apply();
  // Its faces lie a little behind their edges, so the edges show whole.
  if (bApart) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
  }
  for (const CBrushSolid &bso : pbr->br_abso) {
    const size_t ctFaces = std::min({bso.bso_abfFaces.size(), bso.bso_abpoPolygons.size(), bso.bso_aavLocal.size()});
    for (size_t i = 0; i < ctFaces; i++) {
      const CBrushPolygon &bpo = bso.bso_abpoPolygons[i];
      if (bpo.bpo_ulFlags & BPOF_INVISIBLE) continue;
      COLOR col = GL_SurfaceColor(bpo.bpo_iSurfaceType);
      const BOOL bPortal = (bpo.bpo_ulFlags & BPOF_PORTAL) != 0;
      if (bPortal) {
        // An opening between sectors shows nothing; water shows through.
        if (!(bpo.bpo_ulFlags & BPOF_TRANSLUCENT)) continue;
        col = WithAlpha(GL_WATER_COLOR, GL_PORTAL_ALPHA);
      } else if (bApart) {
        col = Mixed(col, GL_BRUSH_ENTITY_TINT, GL_BRUSH_ENTITY_TINT_SHARE);
      }
      const std::vector<FLOAT3D> &avLocal = bso.bso_aavLocal[i];
      avWorld.resize(avLocal.size());
      for (size_t v = 0; v < avLocal.size(); v++) avWorld[v] = m * avLocal[v] + pl.pl_PositionVector;
      const FLOAT3D vNormal = m * bso.bso_abfFaces[i].bf_plPlane.Normal();
      glv.Face(avWorld.data(), avWorld.size(),
               GL_ShadedColor(col, vNormal, _vWorldLightDirection, _colWorldLight, _colWorldAmbient));
      if (bApart && !bPortal) glv.Edge(avWorld.data(), avWorld.size(), GL_BRUSH_ENTITY_EDGE);
    }
  }
  if (bApart) glDisable(GL_POLYGON_OFFSET_FILL);
  DrawWaterSectors(glv, en, *pbr, m, pl.pl_PositionVector);
}

void GL_DrawModelBox(CGLView &glv, CEntity &en, FLOAT fMipFactor, const FLOAT3D &vLightDirection, COLOR colLight,
                     COLOR colAmbient) {
  COLOR colBlend = 0xFFFFFFFF;
  // A model the entity hides by its mip factor is not drawn.
  if (en.GetRenderType() == RT_SKAMODEL) {
    if (const CModelInstance *pmi = en.GetModelInstanceForRendering()) {
      if (pmi->GetData() != nullptr && !pmi->IsModelVisible(fMipFactor)) return;
      colBlend = pmi->mi_colModelColor;
    }
  } else if (const CModelObject *pmo = en.GetModelForRendering()) {
    if (pmo->GetData() != nullptr && !pmo->IsModelVisible(fMipFactor)) return;
    colBlend = pmo->mo_colBlendColor;
  }
  FLOATaabbox3D box;
  en.GetSize(box);
  glv.Apply();
  const CPlacement3D pl = en.GetLerpedPlacement();
  FLOATmatrix3D m, mIdentity;
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  mIdentity.Diagonal(1.0f);
  DrawBox(glv, box, m, pl.pl_PositionVector, mIdentity, vLightDirection, colLight, colAmbient,
          Modulated(GL_ModelKindColor(GL_ModelKindOf(en)), colBlend));
  if (box.IsEmpty()) return;
  // The mark: a third of the box's width, from 55 % to 80 % of its height, a fifth of its depth out of
  // its front (forward is -z) and sunk a little into it.
  const FLOAT3D vSize = box.Size(), vMin = box.minvect, vCentre = box.Center();
  const FLOATaabbox3D boxMark(FLOAT3D(vCentre(1) - vSize(1) / 6.0f, vMin(2) + vSize(2) * 0.55f, vMin(3) - vSize(3) * 0.2f),
                              FLOAT3D(vCentre(1) + vSize(1) / 6.0f, vMin(2) + vSize(2) * 0.8f, vMin(3) + vSize(3) * 0.05f));
  DrawBox(glv, boxMark, m, pl.pl_PositionVector, mIdentity, vLightDirection, colLight, colAmbient,
          WithAlpha(GL_FACING_MARK_COLOR, Channel(colBlend, 0)));
}

void GL_DrawRenderModel(CGLView &glv, const CModelObject &mo, const CRenderModel &rm) {
  FLOATaabbox3D box;
  mo.GetAllFramesBBox(box);
  FLOATmatrix3D m, mLight;
  MakeRotationMatrixFast(m, rm.rm_plObject.pl_OrientationAngle);
  // A weapon is lit by a direction given in the viewer's frame.
  if (rm.rm_ulFlags & RMF_WEAPON) mLight = !glv.glv_mView;
  else mLight.Diagonal(1.0f);
  glv.Apply();
  DrawBox(glv, box, m, rm.rm_plObject.pl_PositionVector, mLight, rm.rm_vLightDirection, rm.rm_colLight,
          rm.rm_colAmbient, rm.rm_colBlend);
}

void GL_ParticleTexture(CGLView &glv, CTextureObject *pto, ParticleBlendType pbt) {
  glv.glv_uiTexture = GL_Texture(pto);
  glv.glv_pbt = pbt;
  glv.glv_ptoBatch = pto;
  glv.glv_fU0 = glv.glv_fV0 = 0;
  glv.glv_fU1 = glv.glv_fV1 = 1;
}

void GL_ParticlePart(CGLView &glv, INDEX iWidth, INDEX iHeight, INDEX iColumn, INDEX iRow) {
  const CTextureData *ptd = glv.glv_ptoBatch != nullptr ? glv.glv_ptoBatch->GetData() : nullptr;
  if (ptd == nullptr || ptd->td_iWidth <= 0 || ptd->td_iHeight <= 0 || iWidth <= 0 || iHeight <= 0) return;
  const FLOAT fW = (FLOAT)ptd->td_iWidth, fH = (FLOAT)ptd->td_iHeight;
  glv.glv_fU0 = iColumn * iWidth / fW;
  glv.glv_fU1 = (iColumn + 1) * iWidth / fW;
  glv.glv_fV0 = iRow * iHeight / fH;
  glv.glv_fV1 = (iRow + 1) * iHeight / fH;
}

void GL_ParticleSquare(CGLView &glv, const FLOAT3D &vPos, FLOAT fSize, ANGLE aRotation, COLOR col, FLOAT fYRatio) {
  const FLOAT3D vRight(glv.glv_mView(1, 1), glv.glv_mView(2, 1), glv.glv_mView(3, 1));
  const FLOAT3D vUp(glv.glv_mView(1, 2), glv.glv_mView(2, 2), glv.glv_mView(3, 2));
  const FLOAT fSin = Sin(aRotation), fCos = Cos(aRotation);
  const FLOAT3D vR = (vRight * fCos + vUp * fSin) * fSize;
  const FLOAT3D vU = (vUp * fCos - vRight * fSin) * (fSize * fYRatio);
  glv.ParticleQuad(vPos - vR + vU, vPos + vR + vU, vPos + vR - vU, vPos - vR - vU, col);
}

void GL_ParticleLine(CGLView &glv, const FLOAT3D &vPos0, const FLOAT3D &vPos1, FLOAT fWidth, COLOR col) {
  FLOAT3D vSide = (vPos1 - vPos0) * (glv.glv_vEye - (vPos0 + vPos1) * 0.5f);
  // Seen end on, the band lies across the view.
  if (!(vSide.Length() > 1e-6f)) vSide = FLOAT3D(glv.glv_mView(1, 1), glv.glv_mView(2, 1), glv.glv_mView(3, 1));
  vSide = vSide.Normalize() * fWidth;
  glv.ParticleQuad(vPos0 - vSide, vPos0 + vSide, vPos1 + vSide, vPos1 - vSide, col);
}

void GL_ParticleQuad(CGLView &glv, const FLOAT3D &vPos0, const FLOAT3D &vPos1, const FLOAT3D &vPos2,
                     const FLOAT3D &vPos3, COLOR col) {
  glv.ParticleQuad(vPos0, vPos1, vPos2, vPos3, col);
}

}  // namespace vl_render
