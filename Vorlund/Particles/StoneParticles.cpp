// The stone chips an effector throws: a collapsing obelisk, a collapsing pylon and a blow on the ground.
// Every chip flies from its start point on a parabola fixed by its random rows, which the start time picks,
// so the same start always gives the same shower; nothing is kept between frames.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <cmath>

namespace {

using vl::particles::Random;
using vl::particles::Row;
using vl::particles::SelectFrame;
using vl::particles::TimeBase;
using vl::particles::TruncFloat;

// Opaque until 7.5 s, then fading to nothing at 10 s.
constexpr FLOAT OPAQUE_UNTIL = 7.5f, GONE_AT = 10.0f;
// The start time's scales that pick the rows of a chip's flight, its offset and size, and its colour, and
// the strip's first frame.
constexpr FLOAT FLIGHT_ROWS = 33.0f, OFFSET_ROWS = 100.0f, COLOUR_ROWS = 10.0f, FRAME_BASE = 100.0f;
// Eight chip frames of 256 units side by side.
constexpr INDEX CHIP_FRAME = 256;
constexpr ULONG CHIP_FRAMES = 8;
constexpr FLOAT SPIN = 200.0f;  // degrees a second
constexpr FLOAT SPEED = 50.0f;
// A ground hit's speed grows half as fast as its stretch, over 0.975.
constexpr FLOAT HIT_SPEED_SHARE = 0.5f, HIT_SPEED_DIVIDER = 0.975f;

// A kind of shower. A chip's velocity is (flight row + lift) x spread x speed, and its start point lies off
// the effector by (offset row y x patch width, (offset row z + 0.5) x patch height + (offset row y + 0.5) x
// column, 0); both in the effector's own axes or the world's.
struct Shower {
  INDEX sh_ctChips;
  FLOAT sh_afLift[3];
  FLOAT sh_afSpread[3];
  FLOAT sh_fGravity;  // along the world's Y, per second squared
  FLOAT sh_fColumn;   // the height chips spread up
  FLOAT sh_fPatchWidth, sh_fPatchHeight;
  FLOAT sh_fSize;     // (offset row z + 1) times this
  BOOL sh_bOwnAxes;
};

constexpr Shower OBELISK{.sh_ctChips = 128,
                         .sh_afLift = {0.0f, 0.25f, 0.0f},
                         .sh_afSpread = {1.0f, 1.0f, 1.0f},
                         .sh_fGravity = -20.0f,
                         .sh_fColumn = 116.0f,
                         .sh_fPatchWidth = 0.0f,
                         .sh_fPatchHeight = 0.0f,
                         .sh_fSize = 1.5f,
                         .sh_bOwnAxes = FALSE};
// The pylon's lift is the direction it is given.
constexpr Shower PYLON{.sh_ctChips = 128,
                       .sh_afLift = {0.0f, 0.0f, 0.0f},
                       .sh_afSpread = {1.0f, 1.0f, 1.0f},
                       .sh_fGravity = -20.0f,
                       .sh_fColumn = 0.0f,
                       .sh_fPatchWidth = 32.0f,
                       .sh_fPatchHeight = 56.0f,
                       .sh_fSize = 1.5f,
                       .sh_bOwnAxes = TRUE};
constexpr Shower HIT_GROUND{.sh_ctChips = 64,
                            .sh_afLift = {0.0f, 0.5f, 0.0f},
                            .sh_afSpread = {1.5f, 3.0f, 1.5f},
                            .sh_fGravity = -30.0f,
                            .sh_fColumn = 0.0f,
                            .sh_fPatchWidth = 0.0f,
                            .sh_fPatchHeight = 0.0f,
                            .sh_fSize = 4.0f,
                            .sh_bOwnAxes = FALSE};

FLOAT3D Lift(const Shower &sh) { return FLOAT3D(sh.sh_afLift[0], sh.sh_afLift[1], sh.sh_afLift[2]); }

// The alpha weight at an age.
FLOAT Opacity(FLOAT fAge) {
  if (fAge <= OPAQUE_UNTIL) return 1.0f;
  if (fAge < GONE_AT) return (GONE_AT - fAge) / (GONE_AT - OPAQUE_UNTIL);
  return 0.0f;
}

// The most chips a shower throws.
constexpr INDEX MAX_CHIPS = 128;
static_assert(OBELISK.sh_ctChips <= MAX_CHIPS && PYLON.sh_ctChips <= MAX_CHIPS && HIT_GROUND.sh_ctChips <= MAX_CHIPS);

// The row of chip i by a scale of the start time: the sum truncated, then wrapped into the tables.
INDEX ChipRow(INDEX i, FLOAT tmStart, FLOAT fScale) { return Row((ULONG)TruncFloat((FLOAT)i + tmStart * fScale)); }

// The shower of a kind (its numbers known to the compiler), its lift given (the pylon's direction), its speed
// and size scaled (the ground hit's).
// It goes in stages over all chips (the colours' bytes, then the places, then the drawing, where the colour's
// call joins the others): a chip's own chain of steps is long, and short loops of independent steps let the
// processor work on several chips at once.
template <const Shower &sh>
void DrawShower(CEntity *pen, FLOAT tmStart, const FLOAT3D &vLift, FLOAT fSpeed, FLOAT fSizeStretch) {
  if (pen == nullptr) return;
  const FLOAT fAge = (FLOAT)(_pTimer->GetLerpedCurrentTick() - (TIME)tmStart);
  const FLOAT3D vP = pen->GetPlacement().pl_PositionVector;
  const FLOATmatrix3D &m = pen->GetRotationMatrix();
  const FLOAT3D vFall(0.0f, fAge * fAge * sh.sh_fGravity, 0.0f);
  const UBYTE ubAlpha = (UBYTE)vl::TruncToIndex(255.0f * Opacity(fAge));
  const FLOAT fRotation = fAge * SPIN;
  const ULONG ulFrame = TimeBase(tmStart, FRAME_BASE) % CHIP_FRAMES;
  constexpr INDEX ct = sh.sh_ctChips;
  // A chip's colour: a brownish grey of its colour row (the bytes lie well within 0..255).
  UBYTE aubHue[MAX_CHIPS], aubSaturation[MAX_CHIPS], aubValue[MAX_CHIPS];
  for (INDEX i = 0; i < ct; i++) {
    const FLOAT *pf = Random(ChipRow(i, tmStart, COLOUR_ROWS));
    aubHue[i] = (UBYTE)TruncFloat(pf[0] * 8.0f + 16.0f);
    aubSaturation[i] = (UBYTE)TruncFloat((pf[1] + 0.5f) * 64.0f + 96.0f);
    aubValue[i] = (UBYTE)TruncFloat(pf[2] * 64.0f + 128.0f);
  }
  FLOAT3D av[MAX_CHIPS];
  FLOAT afSize[MAX_CHIPS];
  for (INDEX i = 0; i < ct; i++) {
    const FLOAT *pf1 = Random(ChipRow(i, tmStart, FLIGHT_ROWS));
    const FLOAT *pf2 = Random(ChipRow(i, tmStart, OFFSET_ROWS));
    FLOAT3D vVelocity = FLOAT3D((pf1[0] + vLift(1)) * sh.sh_afSpread[0], (pf1[1] + vLift(2)) * sh.sh_afSpread[1],
                                (pf1[2] + vLift(3)) * sh.sh_afSpread[2]) *
                        fSpeed;
    FLOAT3D vOffset(pf2[1] * sh.sh_fPatchWidth, (pf2[2] + 0.5f) * sh.sh_fPatchHeight + (pf2[1] + 0.5f) * sh.sh_fColumn,
                    0.0f);
    if constexpr (sh.sh_bOwnAxes) {
      vVelocity = m * vVelocity;
      vOffset = m * vOffset;
    }
    av[i] = vP + vVelocity * fAge + vFall + vOffset;
    afSize[i] = (pf2[2] + 1.0f) * sh.sh_fSize * fSizeStretch;
  }
  Particle_PrepareTexture(&texStonesSpill01, PBT_BLEND);
  for (INDEX i = 0; i < ct; i++) {
    SelectFrame(CHIP_FRAME, ulFrame + (ULONG)i, CHIP_FRAMES);
    const COLOR col = HSVToColor(aubHue[i], aubSaturation[i], aubValue[i]) | ubAlpha;
    Particle_RenderSquare(av[i], afSize[i], fRotation, col, 1.0f);
  }
  Particle_Flush();
}

}  // namespace

void Particles_DestroyingObelisk(CEntity *penEffector, FLOAT tmStarted) {
  DrawShower<OBELISK>(penEffector, tmStarted, Lift(OBELISK), SPEED, 1.0f);
}

void Particles_DestroyingPylon(CEntity *penEffector, const FLOAT3D &vDirection, FLOAT tmStarted) {
  DrawShower<PYLON>(penEffector, tmStarted, vDirection, SPEED, 1.0f);
}

void Particles_HitGround(CEntity *penEffector, FLOAT tmStarted, FLOAT fStretch) {
  const FLOAT fSpeedUp = 1.0f + (fStretch - 1.0f) * HIT_SPEED_SHARE / HIT_SPEED_DIVIDER;
  DrawShower<HIT_GROUND>(penEffector, tmStarted, Lift(HIT_GROUND), fSpeedUp * SPEED, fStretch);
}
