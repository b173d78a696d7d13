// A lightning's bolt: a jagged line walked from the source to the destination in tenths of its length, with
// sideways jumps from the random table, branching as it goes. The shape follows from the strike time alone,
// so every frame of one strike draws the same bolt; nothing is kept between frames.
//
// Each walk depends on its last point through a square root and a division a step, so one walk at a time
// waits on them. The branches of a walk are worked out side by side into small buffers first, then drawn in
// the order the walk gives: a branch's lines before the segment it leaves from.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <algorithm>
#include <bit>
#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

using vl::particles::Random;
using vl::particles::Row;
using vl::particles::TimeBase;

constexpr INDEX CT_SEGMENTS = 10;
// Full for 0.2 s, gone at 0.4 s.
constexpr FLOAT FULL_TIME = 0.2f;
constexpr FLOAT FADE_RATE = 5.0f;
// The bolt grows from the source at this speed (units a second): its first frame shows one segment.
constexpr FLOAT GROWTH_SPEED = 2000000.0f;
// The first jump sideways is up to 4 times half a segment, the m-th a 1/m of that.
constexpr FLOAT DEVIATION = 4.0f;
// Beyond this slope along Y a bolt turns round the X axis instead of the Y axis.
constexpr FLOAT STEEP = 0.5f;
// A branch has a third of its parent's power; one of a quarter or less branches no more.
constexpr FLOAT BRANCH_POWER = 1.0f / 3.0f;
constexpr FLOAT LEAST_BRANCHING_POWER = 0.25f;
constexpr INDEX BRANCHES_A_STAGE = 3;
constexpr FLOAT BRANCH_TEST = 2.0f;
constexpr FLOAT WIDTH = 2.0f;
constexpr FLOAT TIME_TO_ROW = 100.0f;
// The jumps aside shrink step by step, so a bolt reaches its end within a dozen steps. One whose points no
// longer move (a short bolt far out, where a tenth of it is below what a FLOAT tells apart) is ended here.
constexpr INDEX MAX_STEPS = 4 * CT_SEGMENTS;

// The branches of one walk worked out together.
constexpr INDEX CT_LANES = 8;

// Where a walk starts and ends, the length drawn up to its start and its row.
struct Start {
  FLOAT3D st_vFrom, st_vTo;
  FLOAT st_fPath;
  INDEX st_iRow;
};

// A walk worked out before it is drawn: its points, and the branches leaving it. Plain floats, so that a
// buffer of them costs nothing to set up.
struct Walk {
  FLOAT wk_afPoints[MAX_STEPS + 1][3];
  INDEX wk_ctLines;
  INDEX wk_ctBranches;
  // Per branch: the line it is drawn before, its end, its path and its row.
  INDEX wk_aiLine[MAX_STEPS];
  FLOAT wk_afBranchTo[MAX_STEPS][3];
  FLOAT wk_afBranchPath[MAX_STEPS];
  INDEX wk_aiBranchRow[MAX_STEPS];
};

// The longest path that has not yet outgrown the age, path / GROWTH_SPEED > age being false. A rounded
// quotient never falls as the path grows, so every longer path has outgrown the age and a walk tests the
// path alone, without a division a step. The floats are searched in their order as unsigned keys: a near
// guess can lie a million steps away (an age of 0 against the smallest floats). A NaN age is never outgrown.
FLOAT LongestPathGrown(FLOAT fAge) {
  if (std::isnan(fAge)) return fAge;
  const auto Key = [](FLOAT f) {
    const ULONG ul = std::bit_cast<ULONG>(f);
    return (ul & 0x80000000u) != 0 ? ~ul : ul | 0x80000000u;
  };
  const auto Float = [](ULONG ul) { return std::bit_cast<FLOAT>((ul & 0x80000000u) != 0 ? ul & 0x7FFFFFFFu : ~ul); };
  const auto Outgrown = [fAge](FLOAT fPath) { return fPath / GROWTH_SPEED > fAge; };
  // Minus infinity has outgrown no age.
  ULONG ulLow = Key(-INFINITY), ulHigh = Key(INFINITY);
  if (!Outgrown(INFINITY)) return INFINITY;
  while (ulHigh - ulLow > 1) {
    const ULONG ulMid = ulLow + (ulHigh - ulLow) / 2;
    (Outgrown(Float(ulMid)) ? ulHigh : ulLow) = ulMid;
  }
  return Float(ulLow);
}

inline void Store(FLOAT af[3], const FLOAT3D &v) {
  af[0] = v(1);
  af[1] = v(2);
  af[2] = v(3);
}
inline FLOAT3D Load(const FLOAT af[3]) { return FLOAT3D(af[0], af[1], af[2]); }

// Walks of one power that branch, side by side, step by step: their chains of square roots and divisions
// overlap.
void WalkLanes(const Start *ast, INDEX ctLanes, FLOAT fGrown, Walk *awk) {
  FLOAT3D avCurrent[CT_LANES], avTo[CT_LANES];
  FLOAT afSegment[CT_LANES], afPath[CT_LANES];
  INDEX aiRow[CT_LANES];
  bool abWalking[CT_LANES];
  INDEX ctWalking = 0;
  for (INDEX l = 0; l < ctLanes; l++) {
    const Start &st = ast[l];
    Walk &wk = awk[l];
    wk.wk_ctLines = 0;
    wk.wk_ctBranches = 0;
    avCurrent[l] = st.st_vFrom;
    avTo[l] = st.st_vTo;
    afPath[l] = st.st_fPath;
    aiRow[l] = st.st_iRow;
    afSegment[l] = (st.st_vTo - st.st_vFrom).Length() / (FLOAT)CT_SEGMENTS;
    // A bolt of no length has no direction to walk in (0 / 0): nothing to draw.
    abWalking[l] = afSegment[l] > 0.0f && std::isfinite(afSegment[l]);
    Store(wk.wk_afPoints[0], st.st_vFrom);
    ctWalking += abWalking[l];
  }
  FLOAT fDeviations = 1.0f;
  for (INDEX iStep = 1; iStep <= MAX_STEPS && ctWalking > 0; iStep++) {
    // Every walk still going is at the same step, so at the same jump.
    const FLOAT fDeviation = DEVIATION / fDeviations;
    fDeviations += 1.0f;
    for (INDEX l = 0; l < ctLanes; l++) {
      if (!abWalking[l]) continue;
      Walk &wk = awk[l];
      const FLOAT3D vCurrent = avCurrent[l];
      const FLOAT fSegment = afSegment[l];
      const FLOAT3D vToEnd = avTo[l] - vCurrent;
      const FLOAT fRest = vToEnd.Length();
      const BOOL bLast = fRest < fSegment;
      FLOAT3D vNext = avTo[l];
      if (!bLast) {
        const FLOAT3D vDir = vToEnd / fRest;
        const FLOAT3D vAxis = std::fabs(vDir(2)) > STEEP ? FLOAT3D(1, 0, 0) : FLOAT3D(0, 1, 0);
        const FLOAT3D vSide1 = vAxis * vDir;
        const FLOAT3D vSide2 = vDir * vSide1;
        const FLOAT *pfJump = Random(aiRow[l]);
        vNext = vCurrent + vDir * fSegment + vSide1 * (fDeviation * pfJump[0] * fSegment) +
                vSide2 * (fDeviation * pfJump[1] * fSegment);
        aiRow[l] = Row((ULONG)aiRow[l], 1);
        // Three branches of each stage: the first come easily, the next always, later ones ever more rarely.
        // Written down whichever way the test goes and counted only if it passes: the test is a coin toss.
        const INDEX iBranch = wk.wk_ctBranches;
        const FLOAT fStage = (FLOAT)(1 - iBranch / BRANCHES_A_STAGE);
        const bool bBranch = fStage * (FLOAT)iStep * Random(aiRow[l])[0] < BRANCH_TEST;
        // As long as the rest of this bolt, along the jump just made.
        const FLOAT3D vAlong = vNext - vCurrent;
        Store(wk.wk_afBranchTo[iBranch], vCurrent + vAlong * (fRest / vAlong.Length()));
        wk.wk_aiLine[iBranch] = iStep - 1;
        wk.wk_afBranchPath[iBranch] = afPath[l];
        wk.wk_aiBranchRow[iBranch] = aiRow[l];
        wk.wk_ctBranches = iBranch + (INDEX)bBranch;
      }
      Store(wk.wk_afPoints[iStep], vNext);
      wk.wk_ctLines = iStep;
      afPath[l] += (vNext - vCurrent).Length();
      avCurrent[l] = vNext;
      if (afPath[l] > fGrown || bLast) {
        abWalking[l] = false;
        ctWalking--;
      }
    }
  }
}

// Four floats, one a walk, worked on at once; each operation is the one a walk alone does, so every walk
// ends where it would alone.
typedef FLOAT Quad __attribute__((vector_size(16)));
typedef INDEX QuadMask __attribute__((vector_size(16)));
constexpr INDEX CT_QUADS = CT_LANES / 4;
static_assert(CT_LANES % 4 == 0);

inline Quad Sqrt(Quad v) {
#if defined(__SSE__)
  return (Quad)_mm_sqrt_ps((__m128)v);
#else
  for (INDEX i = 0; i < 4; i++) v[i] = std::sqrt(v[i]);
  return v;
#endif
}

// The walks that branch no more, most of a bolt's lines: four at a time, two fours side by side.
void WalkTwigs(const Start *ast, INDEX ctLanes, FLOAT fGrown, Walk *awk) {
  struct Fours {
    Quad cx, cy, cz, tx, ty, tz, seg, path;
  } aq[CT_QUADS] = {};
  INDEX aiRow[CT_LANES] = {};
  bool abWalking[CT_LANES] = {};
  INDEX ctWalking = 0;
  for (INDEX l = 0; l < ctLanes; l++) {
    const Start &st = ast[l];
    Walk &wk = awk[l];
    Fours &q = aq[l / 4];
    const INDEX i = l % 4;
    wk.wk_ctLines = 0;
    wk.wk_ctBranches = 0;
    q.cx[i] = st.st_vFrom(1), q.cy[i] = st.st_vFrom(2), q.cz[i] = st.st_vFrom(3);
    q.tx[i] = st.st_vTo(1), q.ty[i] = st.st_vTo(2), q.tz[i] = st.st_vTo(3);
    q.path[i] = st.st_fPath;
    aiRow[l] = st.st_iRow;
    const FLOAT fSegment = (st.st_vTo - st.st_vFrom).Length() / (FLOAT)CT_SEGMENTS;
    q.seg[i] = fSegment;
    abWalking[l] = fSegment > 0.0f && std::isfinite(fSegment);
    Store(wk.wk_afPoints[0], st.st_vFrom);
    ctWalking += abWalking[l];
  }
  const INDEX ctQuads = (ctLanes + 3) / 4;
  const Quad qZero{}, qOne = qZero + 1.0f;
  FLOAT fDeviations = 1.0f;
  for (INDEX iStep = 1; iStep <= MAX_STEPS && ctWalking > 0; iStep++) {
    const FLOAT fDeviation = DEVIATION / fDeviations;
    fDeviations += 1.0f;
    QuadMask amLast[CT_QUADS];
    for (INDEX g = 0; g < ctQuads; g++) {
      Fours &q = aq[g];
      const Quad dx = q.tx - q.cx, dy = q.ty - q.cy, dz = q.tz - q.cz;
      const Quad qRest = Sqrt(dx * dx + dy * dy + dz * dz);
      const QuadMask mLast = qRest < q.seg;
      const Quad qDirX = dx / qRest, qDirY = dy / qRest, qDirZ = dz / qRest;
      const QuadMask mSteep = (qDirY < -STEEP) | (qDirY > STEEP);
      const Quad qAx = mSteep ? qOne : qZero, qAy = mSteep ? qZero : qOne, qAz = qZero;
      const Quad s1x = qAy * qDirZ - qAz * qDirY, s1y = qAz * qDirX - qAx * qDirZ, s1z = qAx * qDirY - qAy * qDirX;
      const Quad s2x = qDirY * s1z - qDirZ * s1y, s2y = qDirZ * s1x - qDirX * s1z, s2z = qDirX * s1y - qDirY * s1x;
      Quad qJump1, qJump2;
      for (INDEX i = 0; i < 4; i++) {
        const FLOAT *pfJump = Random(aiRow[4 * g + i]);
        qJump1[i] = pfJump[0];
        qJump2[i] = pfJump[1];
      }
      const Quad k1 = fDeviation * qJump1 * q.seg, k2 = fDeviation * qJump2 * q.seg;
      const Quad nx = mLast ? q.tx : q.cx + qDirX * q.seg + s1x * k1 + s2x * k2;
      const Quad ny = mLast ? q.ty : q.cy + qDirY * q.seg + s1y * k1 + s2y * k2;
      const Quad nz = mLast ? q.tz : q.cz + qDirZ * q.seg + s1z * k1 + s2z * k2;
      const Quad sx = nx - q.cx, sy = ny - q.cy, sz = nz - q.cz;
      q.path += Sqrt(sx * sx + sy * sy + sz * sz);
      q.cx = nx, q.cy = ny, q.cz = nz;
      amLast[g] = mLast;
    }
    for (INDEX l = 0; l < ctLanes; l++) {
      if (!abWalking[l]) continue;
      const Fours &q = aq[l / 4];
      const INDEX i = l % 4;
      Walk &wk = awk[l];
      FLOAT *pf = wk.wk_afPoints[iStep];
      pf[0] = q.cx[i], pf[1] = q.cy[i], pf[2] = q.cz[i];
      wk.wk_ctLines = iStep;
      const bool bLast = amLast[l / 4][i] != 0;
      if (!bLast) aiRow[l] = Row((ULONG)aiRow[l], 1);
      if (q.path[i] > fGrown || bLast) {
        abWalking[l] = false;
        ctWalking--;
      }
    }
  }
}

void WalkAll(const Start *ast, INDEX ctLanes, FLOAT fPower, FLOAT fGrown, Walk *awk) {
  if (fPower > LEAST_BRANCHING_POWER) {
    WalkLanes(ast, ctLanes, fGrown, awk);
  } else {
    WalkTwigs(ast, ctLanes, fGrown, awk);
  }
}

// A walk's lines, each branch's before the line it leaves from; the branches are worked out a group at a time.
void DrawWalk(const Walk &wk, FLOAT fPower, FLOAT fGrown, FLOAT fFade) {
  const FLOAT fWidth = WIDTH * fPower;
  const COLOR col = RGBAToColor(255, 255, 255, (UBYTE)Clamp(vl::TruncToIndex(fPower * 255.0f * fFade), 0, 255));
  const FLOAT fBranchPower = fPower * BRANCH_POWER;
  INDEX iLine = 0;
  const auto DrawLinesTo = [&](INDEX iEnd) {
    for (; iLine < iEnd; iLine++) {
      Particle_RenderLine(Load(wk.wk_afPoints[iLine]), Load(wk.wk_afPoints[iLine + 1]), fWidth, col);
    }
  };
  for (INDEX iFirst = 0; iFirst < wk.wk_ctBranches; iFirst += CT_LANES) {
    const INDEX ct = std::min(CT_LANES, wk.wk_ctBranches - iFirst);
    Start ast[CT_LANES];
    for (INDEX j = 0; j < ct; j++) {
      const INDEX i = iFirst + j;
      ast[j] = Start{.st_vFrom = Load(wk.wk_afPoints[wk.wk_aiLine[i]]),
                     .st_vTo = Load(wk.wk_afBranchTo[i]),
                     .st_fPath = wk.wk_afBranchPath[i],
                     .st_iRow = wk.wk_aiBranchRow[i]};
    }
    Walk awk[CT_LANES];
    WalkAll(ast, ct, fBranchPower, fGrown, awk);
    for (INDEX j = 0; j < ct; j++) {
      DrawLinesTo(wk.wk_aiLine[iFirst + j]);
      DrawWalk(awk[j], fBranchPower, fGrown, fFade);
    }
  }
  DrawLinesTo(wk.wk_ctLines);
}

}  // namespace

void RenderLightningBolt(const FLOAT3D &vFrom, const FLOAT3D &vTo, FLOAT fPath, FLOAT tmStrike, FLOAT tmNow,
                         FLOAT fPower, INDEX iRow) {
  const FLOAT fAge = tmNow - tmStrike;
  const FLOAT fFade = Clamp(1.0f - FADE_RATE * (fAge - FULL_TIME), 0.0f, 1.0f);
  const Start st{.st_vFrom = vFrom, .st_vTo = vTo, .st_fPath = fPath, .st_iRow = iRow};
  const FLOAT fGrown = LongestPathGrown(fAge);
  Walk wk;
  WalkAll(&st, 1, fPower, fGrown, &wk);
  DrawWalk(wk, fPower, fGrown, fFade);
}

void Particles_Lightning(const FLOAT3D &vSrc, const FLOAT3D &vDst, FLOAT tmStarted) {
  Particle_PrepareTexture(&texLightning, PBT_ADDALPHA);
  Particle_SetTexturePart(512, 512, 0, 0);
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  RenderLightningBolt(vSrc, vDst, 0.0f, tmStarted, tmNow, 1.0f, Row(TimeBase(tmStarted, TIME_TO_ROW)));
  Particle_Flush();
}
