#include <Engine/Physics/Brush.h>
#include <Engine/Base/Stream.h>
#include <Engine/Entities/Entity.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/World/World.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Far planes that close every solid while its vertices are found; a vertex on one of them means the
// level's faces left the solid open.
constexpr DOUBLE FAR_EXTENT = 1.0e6;

struct PlaneD {
  DOUBLE n[3];
  DOUBLE d;
  DOUBLE Distance(const DOUBLE p[3]) const { return n[0] * p[0] + n[1] * p[1] + n[2] * p[2] - d; }
};

BOOL Intersect3(const PlaneD &a, const PlaneD &b, const PlaneD &c, DOUBLE p[3]) {
  // p = (d_a (b x c) + d_b (c x a) + d_c (a x b)) / (a . (b x c))
  auto cross = [](const DOUBLE u[3], const DOUBLE v[3], DOUBLE r[3]) {
    r[0] = u[1] * v[2] - u[2] * v[1];
    r[1] = u[2] * v[0] - u[0] * v[2];
    r[2] = u[0] * v[1] - u[1] * v[0];
  };
  DOUBLE bc[3], ca[3], ab[3];
  cross(b.n, c.n, bc);
  cross(c.n, a.n, ca);
  cross(a.n, b.n, ab);
  const DOUBLE det = a.n[0] * bc[0] + a.n[1] * bc[1] + a.n[2] * bc[2];
  if (std::fabs(det) < 1e-9) return FALSE;
  for (int i = 0; i < 3; i++) p[i] = (a.d * bc[i] + b.d * ca[i] + c.d * ab[i]) / det;
  return TRUE;
}

DOUBLE Tolerance(DOUBLE fScale) { return 1e-4 * (1.0 + fScale); }

}  // namespace

// ---- polygons

CEntity *CBrushPolygon::GetEntity() const {
  return bpo_pbsoSolid != nullptr && bpo_pbsoSolid->bso_pbrBrush != nullptr ? bpo_pbsoSolid->bso_pbrBrush->br_penEntity
                                                                             : nullptr;
}

FLOAT3D CBrushPolygon::GetCenter() const {
  FLOAT3D v(0, 0, 0);
  if (bpo_avVertices.empty()) return v;
  for (const FLOAT3D &vx : bpo_avVertices) v += vx;
  return v / (FLOAT)bpo_avVertices.size();
}

static FLOAT3D NearestOnSegment(const FLOAT3D &a, const FLOAT3D &b, const FLOAT3D &p) {
  const FLOAT3D ab = b - a;
  const FLOAT fLen2 = ab % ab;
  if (!(fLen2 > 0)) return a;
  const FLOAT t = Clamp((p - a) % ab / fLen2, 0.0f, 1.0f);
  return a + ab * t;
}

FLOAT3D CBrushPolygon::NearestPoint(const FLOAT3D &v) const {
  const FLOAT3D q = bpo_plPlane.ProjectPoint(v);
  const size_t ct = bpo_avVertices.size();
  if (ct < 3) return q;
  BOOL bInside = TRUE;
  for (size_t i = 0; i < ct && bInside; i++) {
    const FLOAT3D &a = bpo_avVertices[i], &b = bpo_avVertices[(i + 1) % ct];
    if (((b - a) * (q - a)) % bpo_plPlane.Normal() < 0) bInside = FALSE;
  }
  if (bInside) return q;
  FLOAT3D vBest = bpo_avVertices[0];
  FLOAT fBest = 3e38f;
  for (size_t i = 0; i < ct; i++) {
    const FLOAT3D vOn = NearestOnSegment(bpo_avVertices[i], bpo_avVertices[(i + 1) % ct], v);
    const FLOAT f = (vOn - v) % (vOn - v);
    if (f < fBest) {
      fBest = f;
      vBest = vOn;
    }
  }
  return vBest;
}

FLOAT CBrushPolygon::DistanceToEdge(const FLOAT3D &vOnPolygon) const {
  const size_t ct = bpo_avVertices.size();
  FLOAT fBest = 3e38f;
  for (size_t i = 0; i < ct; i++) {
    const FLOAT3D vOn = NearestOnSegment(bpo_avVertices[i], bpo_avVertices[(i + 1) % ct], vOnPolygon);
    fBest = std::min(fBest, (vOn - vOnPolygon).Length());
  }
  return ct > 0 ? fBest : 0.0f;
}

// ---- solids

CBrushSolid::CBrushSolid(const CBrushSolid &other) { *this = other; }

CBrushSolid &CBrushSolid::operator=(const CBrushSolid &other) {
  if (this == &other) return *this;
  bso_abfFaces = other.bso_abfFaces;
  bso_aavLocal = other.bso_aavLocal;
  bso_abpoPolygons = other.bso_abpoPolygons;
  bso_boxLocal = other.bso_boxLocal;
  bso_boxBoundingBox = other.bso_boxBoundingBox;
  bso_bAxisAligned = other.bso_bAxisAligned;
  bso_bCollides = other.bso_bCollides;
  bso_iIndex = other.bso_iIndex;
  bso_iLine = other.bso_iLine;
  // Owner, sectors and the index entry belong to the copy's own brush and world.
  bso_pbrBrush = nullptr;
  bso_pvGridItem = nullptr;
  for (CBrushPolygon &bpo : bso_abpoPolygons) {
    bpo.bpo_pbsoSolid = this;
    bpo.bpo_pbscSector = nullptr;
  }
  return *this;
}

CBrushSolid CBrushSolid::Box(const FLOATaabbox3D &box, INDEX iSurface, ULONG ulFlags) {
  CBrushSolid bso;
  const FLOAT3D &a = box.Min(), &b = box.Max();
  const FLOAT af[6][4] = {{1, 0, 0, b(1)}, {-1, 0, 0, -a(1)}, {0, 1, 0, b(2)},
                          {0, -1, 0, -a(2)}, {0, 0, 1, b(3)}, {0, 0, -1, -a(3)}};
  for (const auto &f : af) {
    CBrushFace bf;
    bf.bf_plPlane = FLOATplane3D(FLOAT3D(f[0], f[1], f[2]), f[3]);
    bf.bf_iSurfaceType = iSurface;
    bf.bf_ulFlags = ulFlags;
    bso.bso_abfFaces.push_back(bf);
  }
  return bso;
}

BOOL CBrushSolid::Build(CTString &strProblem, std::vector<INDEX> &aiDropped) {
  bso_aavLocal.clear();
  bso_abpoPolygons.clear();
  aiDropped.clear();
  // Unit normals; a face without a direction has no plane.
  std::vector<PlaneD> apl;
  std::vector<INDEX> aiFace;
  for (size_t i = 0; i < bso_abfFaces.size(); i++) {
    CBrushFace &bf = bso_abfFaces[i];
    const DOUBLE x = bf.bf_plPlane(1), y = bf.bf_plPlane(2), z = bf.bf_plPlane(3);
    const DOUBLE l = std::sqrt(x * x + y * y + z * z);
    if (!(l > 1e-9) || !std::isfinite(l)) {
      aiDropped.push_back((INDEX)i + 1);
      continue;
    }
    apl.push_back({{x / l, y / l, z / l}, bf.bf_plPlane.pl_distance / l});
    aiFace.push_back((INDEX)i);
  }
  const size_t ctFaces = apl.size();
  for (int iAxis = 0; iAxis < 3; iAxis++) {
    for (int iSign = -1; iSign <= 1; iSign += 2) {
      PlaneD pl = {{0, 0, 0}, FAR_EXTENT};
      pl.n[iAxis] = iSign;
      apl.push_back(pl);
    }
  }
  // The vertices: meeting points of three planes inside all the others.
  std::vector<std::array<DOUBLE, 3>> av;
  DOUBLE fScale = 0;
  for (size_t i = 0; i < ctFaces; i++) fScale = std::max(fScale, std::fabs(apl[i].d));
  const DOUBLE fTol = Tolerance(fScale);
  BOOL bOpen = FALSE;
  for (size_t i = 0; i < apl.size(); i++) {
    for (size_t j = i + 1; j < apl.size(); j++) {
      for (size_t k = j + 1; k < apl.size(); k++) {
        DOUBLE p[3];
        if (!Intersect3(apl[i], apl[j], apl[k], p)) continue;
        BOOL bInside = TRUE;
        for (const PlaneD &pl : apl) {
          if (pl.Distance(p) > fTol) { bInside = FALSE; break; }
        }
        if (!bInside) continue;
        BOOL bKnown = FALSE;
        for (const auto &q : av) {
          if (std::fabs(q[0] - p[0]) < fTol && std::fabs(q[1] - p[1]) < fTol && std::fabs(q[2] - p[2]) < fTol) {
            bKnown = TRUE;
            break;
          }
        }
        if (bKnown) continue;
        if (i >= ctFaces || j >= ctFaces || k >= ctFaces) bOpen = TRUE;
        av.push_back({p[0], p[1], p[2]});
      }
    }
  }
  if (ctFaces < 4 || av.empty()) {
    strProblem = "its faces enclose no volume";
    return FALSE;
  }
  if (bOpen) {
    strProblem = "its faces leave it open";
    return FALSE;
  }
  // Each face's polygon: the vertices on its plane, anticlockwise seen from the front.
  std::vector<CBrushFace> abfKept;
  for (size_t f = 0; f < ctFaces; f++) {
    const PlaneD &pl = apl[f];
    std::vector<std::array<DOUBLE, 3>> aOn;
    for (const auto &q : av) {
      if (std::fabs(pl.Distance(q.data())) <= fTol) aOn.push_back(q);
    }
    BOOL bDuplicate = FALSE;
    for (size_t g = 0; g < f; g++) {
      const PlaneD &o = apl[g];
      if (std::fabs(o.n[0] - pl.n[0]) < 1e-6 && std::fabs(o.n[1] - pl.n[1]) < 1e-6 && std::fabs(o.n[2] - pl.n[2]) < 1e-6 &&
          std::fabs(o.d - pl.d) < fTol) {
        bDuplicate = TRUE;
      }
    }
    if (aOn.size() < 3 || bDuplicate) {
      aiDropped.push_back(aiFace[f] + 1);
      continue;
    }
    DOUBLE c[3] = {0, 0, 0};
    for (const auto &q : aOn) for (int i = 0; i < 3; i++) c[i] += q[i] / (DOUBLE)aOn.size();
    // u: any direction in the plane; v = n x u, so (u, v, n) is right-handed and angles grow anticlockwise.
    DOUBLE u[3];
    if (std::fabs(pl.n[0]) < 0.9) u[0] = 1, u[1] = 0, u[2] = 0;
    else u[0] = 0, u[1] = 1, u[2] = 0;
    const DOUBLE dn = u[0] * pl.n[0] + u[1] * pl.n[1] + u[2] * pl.n[2];
    for (int i = 0; i < 3; i++) u[i] -= dn * pl.n[i];
    const DOUBLE lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (int i = 0; i < 3; i++) u[i] /= lu;
    const DOUBLE v[3] = {pl.n[1] * u[2] - pl.n[2] * u[1], pl.n[2] * u[0] - pl.n[0] * u[2], pl.n[0] * u[1] - pl.n[1] * u[0]};
    std::vector<std::pair<DOUBLE, std::array<DOUBLE, 3>>> aSorted;
    for (const auto &q : aOn) {
      const DOUBLE r[3] = {q[0] - c[0], q[1] - c[1], q[2] - c[2]};
      aSorted.push_back({std::atan2(r[0] * v[0] + r[1] * v[1] + r[2] * v[2], r[0] * u[0] + r[1] * u[1] + r[2] * u[2]), q});
    }
    std::sort(aSorted.begin(), aSorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<FLOAT3D> avPolygon;
    for (const auto &e : aSorted) avPolygon.push_back(FLOAT3D((FLOAT)e.second[0], (FLOAT)e.second[1], (FLOAT)e.second[2]));
    CBrushFace bf = bso_abfFaces[(size_t)aiFace[f]];
    bf.bf_plPlane = FLOATplane3D(FLOAT3D((FLOAT)pl.n[0], (FLOAT)pl.n[1], (FLOAT)pl.n[2]), (FLOAT)pl.d);
    abfKept.push_back(bf);
    bso_aavLocal.push_back(std::move(avPolygon));
  }
  if (abfKept.size() < 4) {
    bso_aavLocal.clear();
    strProblem = "its faces enclose no volume";
    return FALSE;
  }
  FLOATaabbox3D box;
  for (const auto &q : av) box |= FLOAT3D((FLOAT)q[0], (FLOAT)q[1], (FLOAT)q[2]);
  const FLOAT3D vSize = box.Size();
  if (!(vSize(1) > 1e-4f && vSize(2) > 1e-4f && vSize(3) > 1e-4f)) {
    bso_aavLocal.clear();
    strProblem = "its faces enclose no volume";
    return FALSE;
  }
  bso_abfFaces = abfKept;
  bso_boxLocal = box;
  bso_bAxisAligned = TRUE;
  bso_bCollides = FALSE;
  for (const CBrushFace &bf : bso_abfFaces) {
    const FLOAT3D &n = bf.bf_plPlane.Normal();
    if (n.ManhattanNorm() != n.MaxNorm()) bso_bAxisAligned = FALSE;
    if (!(bf.bf_ulFlags & BPOF_PORTAL)) bso_bCollides = TRUE;
  }
  bso_abpoPolygons.resize(bso_abfFaces.size());
  for (size_t i = 0; i < bso_abfFaces.size(); i++) {
    CBrushPolygon &bpo = bso_abpoPolygons[i];
    bpo.bpo_iSurfaceType = bso_abfFaces[i].bf_iSurfaceType;
    bpo.bpo_ulFlags = bso_abfFaces[i].bf_ulFlags;
    bpo.bpo_pbsoSolid = this;
  }
  return TRUE;
}

// ---- sectors

CEntity *CBrushSector::GetEntity() const { return bsc_pbrBrush != nullptr ? bsc_pbrBrush->br_penEntity : nullptr; }

void CBrushSector::FindEntities(std::vector<CEntity *> &apen) const {
  apen.clear();
  CEntity *pen = GetEntity();
  if (pen == nullptr || pen->GetWorld() == nullptr) return;
  PhysicsOf(pen->GetWorld()).EntitiesInBox(bsc_boxBoundingBox, apen);
}

// ---- brushes

CBrush::CBrush(const CBrush &other)
    : br_abso(other.br_abso), br_absc(other.br_absc), br_plPlaced(other.br_plPlaced), br_bPlaced(other.br_bPlaced) {
  for (CBrushSector &bsc : br_absc) bsc.bsc_pvGridItem = nullptr;
  Relink();
}

void CBrush::Relink() {
  for (size_t i = 0; i < br_abso.size(); i++) {
    CBrushSolid &bso = br_abso[i];
    bso.bso_pbrBrush = this;
    bso.bso_iIndex = (INDEX)i;
    for (CBrushPolygon &bpo : bso.bso_abpoPolygons) bpo.bpo_pbsoSolid = &bso;
  }
  for (size_t i = 0; i < br_absc.size(); i++) {
    br_absc[i].bsc_pbrBrush = this;
    br_absc[i].bsc_iIndex = (INDEX)i;
  }
}

FLOATaabbox3D CBrush::LocalBounds() const {
  FLOATaabbox3D box;
  for (const CBrushSolid &bso : br_abso) box |= bso.bso_boxLocal;
  return box;
}

FLOATaabbox3D CBrush::WorldBounds() const {
  FLOATaabbox3D box;
  for (const CBrushSolid &bso : br_abso) box |= bso.bso_boxBoundingBox;
  for (const CBrushSector &bsc : br_absc) box |= bsc.bsc_boxBoundingBox;
  return box;
}

void CBrush::AddImplicitSector() {
  for (const CBrushSector &bsc : br_absc) if (!bsc.bsc_bImplicit) return;
  if (!br_absc.empty()) return;
  CBrushSector bsc;
  bsc.bsc_boxLocal = LocalBounds();
  if (bsc.bsc_boxLocal.IsEmpty()) bsc.bsc_boxLocal = FLOATaabbox3D(FLOAT3D(0, 0, 0));
  bsc.bsc_bImplicit = TRUE;
  br_absc.push_back(bsc);
  Relink();
}

void CBrush::Place(const CPlacement3D &pl) {
  Relink();
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  const FLOAT3D &p = pl.pl_PositionVector;
  const BOOL bTurned = pl.pl_OrientationAngle != ANGLE3D(0, 0, 0);
  auto ToWorld = [&](const FLOAT3D &v) { return bTurned ? m * v + p : v + p; };
  for (CBrushSolid &bso : br_abso) {
    bso.bso_boxBoundingBox = FLOATaabbox3D();
    for (size_t i = 0; i < bso.bso_abfFaces.size() && i < bso.bso_abpoPolygons.size(); i++) {
      const FLOATplane3D &plLocal = bso.bso_abfFaces[i].bf_plPlane;
      CBrushPolygon &bpo = bso.bso_abpoPolygons[i];
      const FLOAT3D n = bTurned ? m * plLocal.Normal() : plLocal.Normal();
      bpo.bpo_plPlane = FLOATplane3D(n, n % p + plLocal.pl_distance);
      bpo.bpo_avVertices.resize(bso.bso_aavLocal[i].size());
      bpo.bpo_boxBoundingBox = FLOATaabbox3D();
      for (size_t v = 0; v < bpo.bpo_avVertices.size(); v++) {
        bpo.bpo_avVertices[v] = ToWorld(bso.bso_aavLocal[i][v]);
        bpo.bpo_boxBoundingBox |= bpo.bpo_avVertices[v];
      }
      bso.bso_boxBoundingBox |= bpo.bpo_boxBoundingBox;
    }
  }
  for (CBrushSector &bsc : br_absc) {
    bsc.bsc_boxBoundingBox = FLOATaabbox3D();
    const FLOAT3D &a = bsc.bsc_boxLocal.Min(), &b = bsc.bsc_boxLocal.Max();
    for (int i = 0; i < 8; i++) {
      bsc.bsc_boxBoundingBox |= ToWorld(FLOAT3D(i & 1 ? b(1) : a(1), i & 2 ? b(2) : a(2), i & 4 ? b(3) : a(3)));
    }
  }
  // A polygon belongs to the sector of its own brush that it looks into, else to the brush's first.
  for (CBrushSolid &bso : br_abso) {
    for (CBrushPolygon &bpo : bso.bso_abpoPolygons) {
      const FLOAT3D vFront = bpo.GetCenter() + bpo.bpo_plPlane.Normal() * 0.01f;
      CBrushSector *pbscFound = br_absc.empty() ? nullptr : &br_absc[0];
      for (CBrushSector &bsc : br_absc) {
        if (!bsc.bsc_bImplicit && bsc.bsc_boxBoundingBox.HasContactWith(vFront)) pbscFound = &bsc;
      }
      bpo.bpo_pbscSector = pbscFound;
    }
  }
  br_plPlaced = pl;
  br_bPlaced = TRUE;
}

void CBrush::Write_t(CTStream &strm) const {
  strm.WriteID_t("BRSH");
  strm << (ULONG)br_abso.size();
  for (const CBrushSolid &bso : br_abso) {
    strm << (SLONG)bso.bso_iLine << (ULONG)bso.bso_abfFaces.size();
    for (const CBrushFace &bf : bso.bso_abfFaces) {
      strm << bf.bf_plPlane(1) << bf.bf_plPlane(2) << bf.bf_plPlane(3) << bf.bf_plPlane.pl_distance;
      strm << (SLONG)bf.bf_iSurfaceType << bf.bf_ulFlags;
    }
  }
  strm << (ULONG)br_absc.size();
  for (const CBrushSector &bsc : br_absc) {
    const FLOAT3D &a = bsc.bsc_boxLocal.Min(), &b = bsc.bsc_boxLocal.Max();
    strm << a(1) << a(2) << a(3) << b(1) << b(2) << b(3);
    strm << (SLONG)bsc.bsc_iContentType << (SLONG)bsc.bsc_iEnvironmentType << bsc.bsc_ulFlags;
    strm << (ULONG)bsc.bsc_bImplicit << (SLONG)bsc.bsc_iLine;
  }
}

void CBrush::Read_t(CTStream &strm) {
  strm.ExpectID_t("BRSH");
  ULONG ctSolids;
  strm >> ctSolids;
  if (ctSolids > (strm.GetStreamSize() - strm.GetPos_t()) / 8) strm.Throw_t("%u brush solids cannot fit in the stream", ctSolids);
  br_abso.clear();
  br_absc.clear();
  br_abso.reserve(ctSolids);
  for (ULONG i = 0; i < ctSolids; i++) {
    CBrushSolid bso;
    SLONG slLine;
    ULONG ctFaces;
    strm >> slLine >> ctFaces;
    if (ctFaces > 1024) strm.Throw_t("brush solid of %u faces", ctFaces);
    bso.bso_iLine = slLine;
    for (ULONG f = 0; f < ctFaces; f++) {
      CBrushFace bf;
      SLONG slSurface;
      strm >> bf.bf_plPlane(1) >> bf.bf_plPlane(2) >> bf.bf_plPlane(3) >> bf.bf_plPlane.pl_distance;
      strm >> slSurface >> bf.bf_ulFlags;
      if (!std::isfinite(bf.bf_plPlane(1)) || !std::isfinite(bf.bf_plPlane(2)) || !std::isfinite(bf.bf_plPlane(3)) ||
          !std::isfinite(bf.bf_plPlane.pl_distance)) {
        strm.Throw_t("a face of brush solid %u is not finite", i);
      }
      if (slSurface < 0 || slSurface > 255) strm.Throw_t("surface type %d", (int)slSurface);
      bf.bf_iSurfaceType = slSurface;
      bso.bso_abfFaces.push_back(bf);
    }
    CTString strProblem;
    std::vector<INDEX> aiDropped;
    if (!bso.Build(strProblem, aiDropped) || !aiDropped.empty()) strm.Throw_t("brush solid %u does not build", i);
    br_abso.push_back(bso);
  }
  ULONG ctSectors;
  strm >> ctSectors;
  if (ctSectors > (strm.GetStreamSize() - strm.GetPos_t()) / 16) strm.Throw_t("%u brush sectors cannot fit in the stream", ctSectors);
  for (ULONG i = 0; i < ctSectors; i++) {
    CBrushSector bsc;
    FLOAT3D a, b;
    SLONG slContent, slEnvironment, slLine;
    ULONG ulImplicit;
    strm >> a(1) >> a(2) >> a(3) >> b(1) >> b(2) >> b(3);
    strm >> slContent >> slEnvironment >> bsc.bsc_ulFlags >> ulImplicit >> slLine;
    if (slContent < 0 || slContent > 255 || slEnvironment < 0 || slEnvironment > 255) strm.Throw_t("sector %u has a bad table row", i);
    for (int k = 1; k <= 3; k++) {
      if (!std::isfinite(a(k)) || !std::isfinite(b(k))) strm.Throw_t("sector %u has a box that is not finite", i);
    }
    bsc.bsc_boxLocal = FLOATaabbox3D(a, b);
    bsc.bsc_iContentType = slContent;
    bsc.bsc_iEnvironmentType = slEnvironment;
    bsc.bsc_bImplicit = ulImplicit != 0;
    bsc.bsc_iLine = slLine;
    br_absc.push_back(bsc);
  }
  br_bPlaced = FALSE;
  Relink();
}
