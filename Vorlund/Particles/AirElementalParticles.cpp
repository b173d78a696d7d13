// The air elemental's body: a spinning wind puff on every point of its model, blown apart and falling from
// its death on, and the same whirl over a bare model at a placement. Every sprite is a closed-form function
// of the render time, the model's points and the random tables; nothing is kept between frames, and the
// shared model points are spent by every call.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <cmath>

namespace {

using vl::particles::GradientRow;
using vl::particles::RandomPosition;
using vl::particles::Row;
using vl::particles::SurfacePoints;

// The twister texture's first row is a strip of 128-unit cells; cells 1 to 7 are puffs, 4 to 7 the small ones.
constexpr INDEX PUFF_CELL = 128;
constexpr INDEX CT_PUFFS = 7;
constexpr INDEX LAST_LARGE_PUFF = 3;
constexpr FLOAT SMALL_PUFF_DIVISOR = 5.0f;
constexpr UBYTE PUFF_ALPHA = 191;  // trunc(255 x 0.75)
// Degrees a second of the slowest spin; the fastest is twice that.
constexpr FLOAT SPIN_SPEED = 720.0f;
// e^-1.5 as stored: the cloud is twice the model the moment the death time has passed.
constexpr FLOAT DISSOLVE_START = 0.2231302f;
constexpr FLOAT FALL_SPEED = 50.0f;

// How far the cloud has blown apart (1: on the model) and fallen, dt after the death time.
struct Dissolve {
  FLOAT ds_fSpread = 1.0f;
  FLOAT ds_fFall = 0.0f;
  explicit Dissolve(FLOAT fDt) {
    // Not a number, like a time before the death, leaves the whirl on the model.
    if (!(fDt > 0.0f)) return;
    ds_fSpread = 2.0f * (std::log(2.0f * fDt + DISSOLVE_START) + 2.5f);
    ds_fFall = FALL_SPEED * ((1.0f + fDt) * (1.0f + fDt) - 1.0f);
  }
};

// Where the whirl stands: its centre, the way down and how far it has dissolved.
struct Whirl {
  FLOAT3D wh_vCentre;
  FLOAT3D wh_vDown;
  Dissolve wh_ds;
};

template <class FnColour> void DrawWhirl(SurfacePoints &sp, FLOAT fSize, const Whirl &wh, FnColour &&fnColour) {
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const GradientRow grColour(texTwisterGradient);
  const FLOAT3D vFall = wh.wh_vDown * wh.wh_ds.ds_fFall;
  Particle_PrepareTexture(&texTwister, PBT_BLEND);
  const std::vector<FLOAT3D> &av = sp.Array();
  for (size_t i = 0; i < av.size(); i++) {
    // The row repeats every 1024 points, so a model of more points repeats its sprites.
    const INDEX iRow = Row((ULONG)i);
    const FLOAT3D vR = RandomPosition(iRow);
    const INDEX iCell = iRow % CT_PUFFS + 1;
    Particle_SetTexturePart(PUFF_CELL, PUFF_CELL, iCell, 0);
    FLOAT fPuff = (vR(1) + 1.5f) * 2.0f * fSize;
    if (iCell > LAST_LARGE_PUFF) fPuff /= SMALL_PUFF_DIVISOR;
    const FLOAT3D vAt = wh.wh_vCentre + (av[i] - wh.wh_vCentre) * wh.wh_ds.ds_fSpread + vFall;
    const COLOR colTexel = grColour.Texel(vl::TruncToIndex((vR(3) + 0.5f) * 1024.0f));
    // The spin's direction by its row; a row of x exactly 0 does not spin.
    const FLOAT fSign = vR(1) > 0.0f ? 1.0f : vR(1) < 0.0f ? -1.0f : 0.0f;
    const FLOAT fRot = tmNow * SPIN_SPEED * (std::fabs(vR(2)) + 1.0f) * fSign;
    Particle_RenderSquare(vAt, fPuff, fRot, fnColour(colTexel));
  }
  Particle_Sort(FALSE);
  sp.Flush();
}

FLOAT3D Down(const FLOATmatrix3D &m) { return -FLOAT3D(m(1, 2), m(2, 2), m(3, 2)); }

}  // namespace

void Particles_AirElemental(CEntity *pen, FLOAT fSize, FLOAT, FLOAT tmDeath, COLOR col) {
  SurfacePoints sp;
  if (pen == nullptr) return;
  pen->GetModelVerticesAbsolute(sp.Array(), 0.0f, 0.0f);
  // In double, so a death late in a long game still dissolves tick by tick.
  const FLOAT fDt = (FLOAT)(_pTimer->GetLerpedCurrentTick() - (DOUBLE)tmDeath);
  const Whirl wh{.wh_vCentre = pen->GetLerpedPlacement().pl_PositionVector,
                 .wh_vDown = Down(pen->GetRotationMatrix()),
                 .wh_ds = Dissolve(fDt)};
  DrawWhirl(sp, fSize, wh,
            [col](COLOR colTexel) { return vl::particles::Tinted((colTexel & 0xFFFFFF00u) | PUFF_ALPHA, col); });
}

void Particles_AirElemental_Comp(CModelObject *pmo, FLOAT fSize, FLOAT, const CPlacement3D &plPlacement) {
  SurfacePoints sp;
  if (pmo == nullptr) return;
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, plPlacement.pl_OrientationAngle);
  pmo->GetModelVertices(sp.Array(), m, plPlacement.pl_PositionVector, 0.0f, 0.0f);
  const Whirl wh{.wh_vCentre = plPlacement.pl_PositionVector, .wh_vDown = Down(m), .wh_ds = Dissolve(0.0f)};
  // Only the texel's red, and no tint.
  DrawWhirl(sp, fSize, wh, [](COLOR colTexel) { return (colTexel & 0xFF000000u) | PUFF_ALPHA; });
}
