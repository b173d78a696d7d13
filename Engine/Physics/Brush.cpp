#include <Engine/Physics/Brush.h>
#include <Engine/Base/Stream.h>
#include <Engine/Entities/Entity.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/World/World.h>
#include <algorithm>
#include <cmath>

namespace {

// The solid is first closed by a cube this far (in metres) around its own centre; what remains of the
// cube when every face has cut it means the faces leave the solid open.
constexpr DOUBLE FAR_EXTENT = 1.0e6;
// A point this close to a plane lies on it, as a share of the solid's size (twice the distance of its
// farthest face from its centre), so that a solid rounds the same wherever it stands...
constexpr DOUBLE SIZE_TOLERANCE = 1.0e-6;
// ...and never closer than this, well above the rounding of the cuts of a cube a million metres out.
constexpr DOUBLE MIN_TOLERANCE = 1.0e-8;

struct PlaneD {
  DOUBLE n[3];
  DOUBLE d;
  INDEX iAxis;  // 0 to 2 for a plane across that axis, else -1: its points are put on it exactly
  DOUBLE Distance(const DOUBLE p[3]) const { return n[0] * p[0] + n[1] * p[1] + n[2] * p[2] - d; }
};

struct PointD {
  DOUBLE x[3];
};

// A convex body as the polygons that bound it, each on the plane of one face (or of the closing box,
// face -1). Cutting it by a plane keeps what lies behind the plane and closes the cut with a new
// polygon on it, so a solid of N faces costs N cuts of at most N polygons each.
class ConvexBody {
public:
  void Box(const DOUBLE lo[3], const DOUBLE hi[3]) {
    cb_apo.clear();
    cb_av.clear();
    // Each face's corners anticlockwise seen from outside.
    static const int aiCorners[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto &ai : aiCorners) {
      cb_apo.push_back({-1, (ULONG)cb_av.size(), 4});
      for (int i : ai) cb_av.push_back({{i & 1 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 4 ? hi[2] : lo[2]}});
    }
  }

  // Keeps what lies behind the plane (within fTol of it counts as on it): nothing changes when nothing
  // lies in front of it, and nothing is left when nothing lies behind it.
  void CutBy(const PlaneD &pl, INDEX iFace, DOUBLE fTol) {
    cb_as.resize(cb_av.size());
    cb_aSpan.resize(cb_apo.size());
    BOOL bOut = FALSE, bIn = FALSE;
    for (size_t iPolygon = 0; iPolygon < cb_apo.size(); iPolygon++) {
      const Polygon &po = cb_apo[iPolygon];
      DOUBLE sMin = 1e300, sMax = -1e300;
      for (ULONG i = po.iFirst; i < po.iFirst + po.ct; i++) {
        const DOUBLE s = pl.Distance(cb_av[i].x);
        cb_as[i] = s;
        sMin = std::min(sMin, s);
        sMax = std::max(sMax, s);
      }
      cb_aSpan[iPolygon] = {sMin, sMax};
      bOut |= sMax > fTol;
      bIn |= sMin < -fTol;
    }
    if (!bOut) return;
    if (!bIn) {
      cb_apo.clear();
      cb_av.clear();
      return;
    }
    cb_apoNew.clear();
    cb_avNew.clear();
    cb_avCap.clear();
    for (size_t iPolygon = 0; iPolygon < cb_apo.size(); iPolygon++) {
      const Polygon &po = cb_apo[iPolygon];
      const ULONG iFirst = (ULONG)cb_avNew.size();
      // Wholly in front of the plane it goes; wholly behind it, it stays as it is.
      if (cb_aSpan[iPolygon].first > fTol) continue;
      if (cb_aSpan[iPolygon].second < -fTol) {
        cb_avNew.insert(cb_avNew.end(), cb_av.begin() + po.iFirst, cb_av.begin() + po.iFirst + po.ct);
        cb_apoNew.push_back({po.iFace, iFirst, po.ct});
        continue;
      }
      for (ULONG i = 0; i < po.ct; i++) {
        const ULONG ia = po.iFirst + i, ib = po.iFirst + (i + 1) % po.ct;
        const DOUBLE sa = cb_as[ia], sb = cb_as[ib];
        if (sa <= fTol) {
          cb_avNew.push_back(cb_av[ia]);
          if (sa >= -fTol) cb_avCap.push_back(cb_av[ia]);
        }
        if ((sa < -fTol && sb > fTol) || (sa > fTol && sb < -fTol)) {
          // From the inner end, so that both polygons of an edge get the very same point.
          const ULONG iIn = sa < 0 ? ia : ib, iOut = sa < 0 ? ib : ia;
          const DOUBLE t = cb_as[iIn] / (cb_as[iIn] - cb_as[iOut]);
          PointD p;
          for (int k = 0; k < 3; k++) p.x[k] = cb_av[iIn].x[k] + (cb_av[iOut].x[k] - cb_av[iIn].x[k]) * t;
          if (pl.iAxis >= 0) p.x[pl.iAxis] = pl.d * pl.n[pl.iAxis];
          cb_avNew.push_back(p);
          cb_avCap.push_back(p);
        }
      }
      const ULONG ct = (ULONG)cb_avNew.size() - iFirst;
      if (ct >= 3) cb_apoNew.push_back({po.iFace, iFirst, ct});
      else cb_avNew.resize(iFirst);
    }
    // The new polygon: the points where the cut meets the body, around their centre.
    SortAround(cb_avCap, pl, cb_avCapSorted, fTol);
    if (cb_avCapSorted.size() >= 3) {
      cb_apoNew.push_back({iFace, (ULONG)cb_avNew.size(), (ULONG)cb_avCapSorted.size()});
      cb_avNew.insert(cb_avNew.end(), cb_avCapSorted.begin(), cb_avCapSorted.end());
    }
    cb_apo.swap(cb_apoNew);
    cb_av.swap(cb_avNew);
  }

  // Grows with the angle of (x, y) as atan2(y, x) does, from above -2 to 2, without its cost.
  static DOUBLE PseudoAngle(DOUBLE y, DOUBLE x) {
    const DOUBLE fSum = std::fabs(x) + std::fabs(y);
    if (!(fSum > 0)) return 0;
    const DOUBLE f = 1.0 - x / fSum;
    return y < 0 ? -f : f;
  }

  // The points anticlockwise seen from the front of the plane, around their centre, starting from the
  // same direction in every plane; points within fTol of the one before are left out.
  void SortAround(const std::vector<PointD> &av, const PlaneD &pl, std::vector<PointD> &avSorted, DOUBLE fTol) {
    avSorted.clear();
    if (av.empty()) return;
    DOUBLE c[3] = {0, 0, 0};
    for (const PointD &q : av) for (int i = 0; i < 3; i++) c[i] += q.x[i] / (DOUBLE)av.size();
    // u: any direction in the plane; v = n x u, so (u, v, n) is right-handed and angles grow anticlockwise.
    DOUBLE u[3];
    if (std::fabs(pl.n[0]) < 0.9) u[0] = 1, u[1] = 0, u[2] = 0;
    else u[0] = 0, u[1] = 1, u[2] = 0;
    const DOUBLE dn = u[0] * pl.n[0] + u[1] * pl.n[1] + u[2] * pl.n[2];
    for (int i = 0; i < 3; i++) u[i] -= dn * pl.n[i];
    const DOUBLE lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (int i = 0; i < 3; i++) u[i] /= lu;
    const DOUBLE v[3] = {pl.n[1] * u[2] - pl.n[2] * u[1], pl.n[2] * u[0] - pl.n[0] * u[2], pl.n[0] * u[1] - pl.n[1] * u[0]};
    std::vector<std::pair<DOUBLE, size_t>> &aSorted = cb_aAngles;
    aSorted.clear();
    for (size_t i = 0; i < av.size(); i++) {
      const DOUBLE r[3] = {av[i].x[0] - c[0], av[i].x[1] - c[1], av[i].x[2] - c[2]};
      aSorted.push_back({PseudoAngle(r[0] * v[0] + r[1] * v[1] + r[2] * v[2], r[0] * u[0] + r[1] * u[1] + r[2] * u[2]), i});
    }
    std::sort(aSorted.begin(), aSorted.end());
    auto Near = [fTol](const PointD &a, const PointD &b) {
      return std::fabs(a.x[0] - b.x[0]) <= fTol && std::fabs(a.x[1] - b.x[1]) <= fTol && std::fabs(a.x[2] - b.x[2]) <= fTol;
    };
    for (const auto &e : aSorted) {
      const PointD &q = av[e.second];
      if (!avSorted.empty() && Near(avSorted.back(), q)) continue;
      avSorted.push_back(q);
    }
    while (avSorted.size() > 1 && Near(avSorted.back(), avSorted.front())) avSorted.pop_back();
  }

  struct Polygon {
    INDEX iFace;
    ULONG iFirst, ct;
  };
  std::vector<Polygon> cb_apo;
  std::vector<PointD> cb_av;

private:
  std::vector<Polygon> cb_apoNew;
  std::vector<PointD> cb_avNew, cb_avCap, cb_avCapSorted;
  std::vector<DOUBLE> cb_as;
  std::vector<std::pair<DOUBLE, DOUBLE>> cb_aSpan;  // per polygon: the nearest and farthest of its corners
  std::vector<std::pair<DOUBLE, size_t>> cb_aAngles;
};

// The point nearest to all the planes (least squares), where the solid is built so that its size and not
// its place decides the rounding; the mean of the planes' nearest points when the normals span no volume.
void CentreOfPlanes(const std::vector<PlaneD> &apl, DOUBLE o[3]) {
  DOUBLE m[3][3] = {}, b[3] = {}, mean[3] = {};
  for (const PlaneD &pl : apl) {
    for (int i = 0; i < 3; i++) {
      for (int j = 0; j < 3; j++) m[i][j] += pl.n[i] * pl.n[j];
      b[i] += pl.n[i] * pl.d;
      mean[i] += pl.n[i] * pl.d / (DOUBLE)apl.size();
    }
  }
  auto Det = [](const DOUBLE a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  const DOUBLE det = Det(m);
  for (int k = 0; k < 3; k++) o[k] = mean[k];
  if (std::fabs(det) > 1e-9 * (DOUBLE)apl.size() * (DOUBLE)apl.size() * (DOUBLE)apl.size()) {
    for (int k = 0; k < 3; k++) {
      DOUBLE mk[3][3];
      for (int i = 0; i < 3; i++) for (int j = 0; j < 3; j++) mk[i][j] = j == k ? b[i] : m[i][j];
      o[k] = Det(mk) / det;
    }
  }
  // A centre a float holds keeps the coordinates of boxes exact on the way there and back; one no float
  // holds belongs to faces that close nothing.
  for (int k = 0; k < 3; k++) o[k] = std::fabs(o[k]) < 1e30 ? (DOUBLE)(FLOAT)o[k] : 0.0;
}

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

// The corner after corner i, round the polygon; a wrap without a division, as every stain's fit walks the
// edges of the polygons near it.
static size_t NextVertex(size_t i, size_t ct) { return i + 1 == ct ? 0 : i + 1; }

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
    const FLOAT3D &a = bpo_avVertices[i], &b = bpo_avVertices[NextVertex(i, ct)];
    if (((b - a) * (q - a)) % bpo_plPlane.Normal() < 0) bInside = FALSE;
  }
  if (bInside) return q;
  FLOAT3D vBest = bpo_avVertices[0];
  FLOAT fBest = 3e38f;
  for (size_t i = 0; i < ct; i++) {
    const FLOAT3D vOn = NearestOnSegment(bpo_avVertices[i], bpo_avVertices[NextVertex(i, ct)], v);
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
    const FLOAT3D vOn = NearestOnSegment(bpo_avVertices[i], bpo_avVertices[NextVertex(i, ct)], vOnPolygon);
    fBest = std::min(fBest, (vOn - vOnPolygon).Length());
  }
  return ct > 0 ? fBest : 0.0f;
}

// ---- solids

// What a solid is, copied or moved from another: the faces, corners, polygons and boxes.
template <class Solid> static void TakeShape(CBrushSolid &bso, Solid &&other) {
  bso.bso_abfFaces = std::forward<Solid>(other).bso_abfFaces;
  bso.bso_aavLocal = std::forward<Solid>(other).bso_aavLocal;
  bso.bso_abpoPolygons = std::forward<Solid>(other).bso_abpoPolygons;
  bso.bso_boxLocal = other.bso_boxLocal;
  bso.bso_boxBoundingBox = other.bso_boxBoundingBox;
  bso.bso_bAxisAligned = other.bso_bAxisAligned;
  bso.bso_bCollides = other.bso_bCollides;
  bso.bso_iIndex = other.bso_iIndex;
  bso.bso_iLine = other.bso_iLine;
}

CBrushSolid::CBrushSolid(const CBrushSolid &other) { *this = other; }

CBrushSolid::CBrushSolid(CBrushSolid &&other) noexcept { *this = std::move(other); }

CBrushSolid &CBrushSolid::operator=(const CBrushSolid &other) {
  if (this == &other) return *this;
  TakeShape(*this, other);
  TakeOverPolygons();
  return *this;
}

CBrushSolid &CBrushSolid::operator=(CBrushSolid &&other) noexcept {
  if (this == &other) return *this;
  TakeShape(*this, std::move(other));
  TakeOverPolygons();
  return *this;
}

void CBrushSolid::TakeOverPolygons() {
  bso_pbrBrush = nullptr;
  bso_pvGridItem = nullptr;
  for (CBrushPolygon &bpo : bso_abpoPolygons) {
    bpo.bpo_pbsoSolid = this;
    bpo.bpo_pbscSector = nullptr;
  }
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

namespace {
// What a build works in, kept from one to the next (levels hold tens of thousands of solids; the engine
// runs no threads).
struct BuildScratch {
  std::vector<PlaneD> bs_apl, bs_aplLocal;
  std::vector<INDEX> bs_aiFace;
  ConvexBody bs_cb;
  std::vector<const ConvexBody::Polygon *> bs_apoOfFace;
  std::vector<PointD> bs_avPolygon, bs_avSorted;
};
BuildScratch &Scratch() {
  static BuildScratch bs;
  return bs;
}
}  // namespace

BOOL CBrushSolid::Build(CTString &strProblem, std::vector<INDEX> &aiDropped) {
  bso_aavLocal.clear();
  bso_abpoPolygons.clear();
  aiDropped.clear();
  BuildScratch &bs = Scratch();
  // Unit normals; a face without a direction has no plane.
  std::vector<PlaneD> &apl = bs.bs_apl;
  std::vector<INDEX> &aiFace = bs.bs_aiFace;
  apl.clear();
  aiFace.clear();
  for (size_t i = 0; i < bso_abfFaces.size(); i++) {
    CBrushFace &bf = bso_abfFaces[i];
    const DOUBLE x = bf.bf_plPlane(1), y = bf.bf_plPlane(2), z = bf.bf_plPlane(3);
    const DOUBLE l = std::sqrt(x * x + y * y + z * z);
    if (!(l > 1e-9) || !std::isfinite(l)) {
      aiDropped.push_back((INDEX)i + 1);
      continue;
    }
    PlaneD pl = {{x / l, y / l, z / l}, bf.bf_plPlane.pl_distance / l, -1};
    for (int k = 0; k < 3; k++) {
      if (pl.n[(k + 1) % 3] == 0 && pl.n[(k + 2) % 3] == 0) pl.iAxis = k;
    }
    apl.push_back(pl);
    aiFace.push_back((INDEX)i);
  }
  const size_t ctFaces = apl.size();
  if (ctFaces < 4) {
    strProblem = "its faces enclose no volume";
    return FALSE;
  }
  // Built around the planes' centre, so that a solid far from the origin rounds as one near it.
  DOUBLE o[3];
  CentreOfPlanes(apl, o);
  std::vector<PlaneD> &aplLocal = bs.bs_aplLocal;
  aplLocal = apl;
  for (PlaneD &pl : aplLocal) pl.d -= pl.n[0] * o[0] + pl.n[1] * o[1] + pl.n[2] * o[2];

  // Closed by the far cube first; what the faces leave of it is the solid.
  DOUBLE fFarthest = 0;
  for (const PlaneD &pl : aplLocal) fFarthest = std::max(fFarthest, std::fabs(pl.d));
  const DOUBLE fTol = std::max(2 * fFarthest * SIZE_TOLERANCE, MIN_TOLERANCE);
  ConvexBody &cb = bs.bs_cb;
  // A box, one face across each axis to either side, is what the cube cut by its faces would come to.
  INDEX aiSide[6] = {-1, -1, -1, -1, -1, -1};  // +x, -x, +y, -y, +z, -z, as ConvexBody::Box has them
  BOOL bBox = ctFaces == 6;
  for (size_t f = 0; f < ctFaces && bBox; f++) {
    const PlaneD &pl = aplLocal[f];
    if (pl.iAxis < 0) {
      bBox = FALSE;
      break;
    }
    const INDEX iSide = pl.iAxis * 2 + (pl.n[pl.iAxis] > 0 ? 0 : 1);
    bBox = aiSide[iSide] < 0;
    aiSide[iSide] = (INDEX)f;
  }
  DOUBLE aBoxLo[3], aBoxHi[3];
  for (int k = 0; k < 3 && bBox; k++) {
    aBoxHi[k] = aplLocal[(size_t)aiSide[k * 2]].d;
    aBoxLo[k] = -aplLocal[(size_t)aiSide[k * 2 + 1]].d;
    bBox = aBoxLo[k] < aBoxHi[k];
  }
  if (bBox) {
    cb.Box(aBoxLo, aBoxHi);
    for (int i = 0; i < 6; i++) cb.cb_apo[(size_t)i].iFace = aiSide[i];
  } else {
    const DOUBLE aFarLo[3] = {-FAR_EXTENT, -FAR_EXTENT, -FAR_EXTENT}, aFarHi[3] = {FAR_EXTENT, FAR_EXTENT, FAR_EXTENT};
    cb.Box(aFarLo, aFarHi);
    for (size_t f = 0; f < ctFaces && !cb.cb_apo.empty(); f++) cb.CutBy(aplLocal[f], (INDEX)f, fTol);
  }
  if (cb.cb_apo.empty()) {
    strProblem = "its faces enclose no volume";
    return FALSE;
  }
  BOOL bOpen = FALSE;
  for (const ConvexBody::Polygon &po : cb.cb_apo) bOpen |= po.iFace < 0;
  for (const PointD &p : cb.cb_av) {
    for (int k = 0; k < 3; k++) bOpen |= std::fabs(p.x[k]) >= FAR_EXTENT * 0.5;
  }
  if (bOpen) {
    strProblem = "its faces leave it open";
    return FALSE;
  }

  // Each face's polygon, anticlockwise seen from the front, in the order of the faces; a face that kept
  // no polygon does not bound the solid.
  std::vector<const ConvexBody::Polygon *> &apoOfFace = bs.bs_apoOfFace;
  apoOfFace.assign(ctFaces, nullptr);
  for (const ConvexBody::Polygon &po : cb.cb_apo) apoOfFace[(size_t)po.iFace] = &po;
  std::vector<CBrushFace> abfKept;
  abfKept.reserve(ctFaces);
  bso_aavLocal.reserve(ctFaces);
  FLOATaabbox3D box;
  std::vector<PointD> &avPolygon = bs.bs_avPolygon, &avSorted = bs.bs_avSorted;
  for (size_t f = 0; f < ctFaces; f++) {
    const ConvexBody::Polygon *ppo = apoOfFace[f];
    std::vector<FLOAT3D> avFloat;
    if (ppo != nullptr) {
      avPolygon.assign(cb.cb_av.begin() + ppo->iFirst, cb.cb_av.begin() + ppo->iFirst + ppo->ct);
      cb.SortAround(avPolygon, aplLocal[f], avSorted, fTol);
      for (const PointD &p : avSorted) {
        const FLOAT3D v((FLOAT)(p.x[0] + o[0]), (FLOAT)(p.x[1] + o[1]), (FLOAT)(p.x[2] + o[2]));
        // Corners a float cannot tell apart are one.
        if (!avFloat.empty() && (v == avFloat.back() || v == avFloat.front())) continue;
        avFloat.push_back(v);
      }
    }
    if (avFloat.size() < 3) {
      aiDropped.push_back(aiFace[f] + 1);
      continue;
    }
    const PlaneD &pl = apl[f];
    CBrushFace bf = bso_abfFaces[(size_t)aiFace[f]];
    bf.bf_plPlane = FLOATplane3D(FLOAT3D((FLOAT)pl.n[0], (FLOAT)pl.n[1], (FLOAT)pl.n[2]), (FLOAT)pl.d);
    abfKept.push_back(bf);
    for (const FLOAT3D &v : avFloat) box |= v;
    bso_aavLocal.push_back(std::move(avFloat));
  }
  if (abfKept.size() < 4) {
    bso_aavLocal.clear();
    strProblem = "its faces enclose no volume";
    return FALSE;
  }
  const FLOAT3D vSize = box.Size();
  if (!(vSize(1) > 1e-4f && vSize(2) > 1e-4f && vSize(3) > 1e-4f)) {
    bso_aavLocal.clear();
    strProblem = "its faces enclose no volume";
    return FALSE;
  }
  bso_abfFaces = std::move(abfKept);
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
  const FLOAT3D &p = pl.pl_PositionVector;
  const BOOL bTurned = pl.pl_OrientationAngle != ANGLE3D(0, 0, 0);
  // Most brushes that move slide without turning: no matrix for them.
  FLOATmatrix3D m;
  if (bTurned) MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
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
    if (ctFaces > (ULONG)MAX_SOLID_FACES) strm.Throw_t("brush solid of %u faces", ctFaces);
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
