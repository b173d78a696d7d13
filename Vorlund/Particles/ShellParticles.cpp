// The casings, bubbles and smoke of the player's ring of shell records. Every record is drawn from its
// launch time alone, so the ring is only read: a record stops showing when its life is over.
#include <Vorlund/Particles/ParticleMath.h>
#include <Vorlund/Player/Player.h>
#include <array>
#include <cmath>

namespace {

using vl::particles::Random;
using vl::particles::Row;
using vl::particles::TimeBase;

constexpr FLOAT ROW_PER_SECOND = 1234.0f;

enum class ShellShape { None, Casing, Bubble, Smoke };

// A smoke puff: how fast it rises, spins and grows, and what it starts from.
struct SmokeLook {
  FLOAT sl_fRiseRandom, sl_fRiseBase;                    // rise k = e[R].x × random + base, along the up axis
  FLOAT sl_fSpin;                                        // degrees a second, times e[slot].y
  FLOAT sl_fGrowthRandom, sl_fGrowthBase, sl_fSizeStart;  // size a / (e[R + 1].x × random + base) + start
  BOOL sl_bSized;        // the record's size scales the square and the alpha
  BOOL sl_bShowsAtZero;  // a puff just launched shows already
  BOOL sl_bFollowsWeapon;  // from the weapon's current placement, without drift
};

struct ShellKindLook {
  ShellShape skl_shape = ShellShape::None;
  FLOAT skl_tmLife = 0.0f;
  INDEX skl_iFrameRow = 0;  // the first row of a casing's sixteen frames
  SmokeLook skl_smoke = {};
};

constexpr std::array<ShellKindLook, SRK_COUNT> _askl = {{
    {.skl_shape = ShellShape::Casing, .skl_tmLife = 1.5f, .skl_iFrameRow = 0},
    {.skl_shape = ShellShape::Casing, .skl_tmLife = 1.5f, .skl_iFrameRow = 4},
    {.skl_shape = ShellShape::Bubble, .skl_tmLife = 4.0f},
    {.skl_shape = ShellShape::Smoke, .skl_tmLife = 1.0f,
     .skl_smoke = {.sl_fRiseRandom = 0.5f, .sl_fRiseBase = 0.5f, .sl_fSpin = 200.0f, .sl_fGrowthRandom = 2.0f,
                   .sl_fGrowthBase = 5.0f, .sl_fSizeStart = 0.0125f, .sl_bSized = TRUE, .sl_bShowsAtZero = FALSE,
                   .sl_bFollowsWeapon = FALSE}},
    {.skl_shape = ShellShape::Smoke, .skl_tmLife = 1.0f,
     .skl_smoke = {.sl_fRiseRandom = 2.0f, .sl_fRiseBase = 1.5f, .sl_fSpin = 300.0f, .sl_fGrowthRandom = 0.0f,
                   .sl_fGrowthBase = 1.0f, .sl_fSizeStart = 0.25f, .sl_bSized = FALSE, .sl_bShowsAtZero = TRUE,
                   .sl_bFollowsWeapon = FALSE}},
    {.skl_shape = ShellShape::Smoke, .skl_tmLife = 1.0f,
     .skl_smoke = {.sl_fRiseRandom = 0.25f, .sl_fRiseBase = 0.3f, .sl_fSpin = 500.0f, .sl_fGrowthRandom = 10.0f,
                   .sl_fGrowthBase = 15.0f, .sl_fSizeStart = 0.0025f, .sl_bSized = FALSE, .sl_bShowsAtZero = FALSE,
                   .sl_bFollowsWeapon = TRUE}},
}};
static_assert(_askl[SRK_BULLET_SHELL].skl_iFrameRow == 0 && _askl[SRK_SHOTGUN_SHELL].skl_iFrameRow == 4);
static_assert(_askl[SRK_BUBBLE].skl_shape == ShellShape::Bubble);
static_assert(_askl[SRK_BULLET_SMOKE].skl_smoke.sl_bSized != FALSE);
static_assert(_askl[SRK_SHOTGUN_SMOKE].skl_smoke.sl_bShowsAtZero != FALSE);
static_assert(_askl[SRK_WEAPON_SMOKE].skl_smoke.sl_bFollowsWeapon != FALSE);

constexpr FLOAT CASING_SIZE = 0.05f;
constexpr INDEX CASING_FRAMES = 16;
constexpr FLOAT CASING_FRAME_CYCLES = 8.0f;  // the sixteen frames shown over and over in a casing's life
constexpr INDEX SMOKE_CELLS = 4;
constexpr COLOR WHITE_CLEAR = 0xFFFFFF00u, WHITE_OPAQUE = 0xFFFFFFFFu;

// What every record reads of the frame: the time and the player's fall.
struct ShellFrame {
  FLOAT sf_tmNow;
  FLOAT3D sf_vGravity;  // the gravity direction times the acceleration
  CPlayer *sf_ppl;      // for the smoke that follows the weapon; none for another entity
};

// An alpha byte from a share of full: the fade of a puff launched later than now may pass 1.
COLOR White(FLOAT fShare) {
  const FLOAT fAlpha = 255.0f * Clamp(fShare, 0.0f, 1.0f);
  return WHITE_CLEAR | (COLOR)vl::TruncToIndex(fAlpha);
}

// One unit long by the reciprocal of the length, one division and not the general normalisation's
// six; a length that underflows, overflows or is 0 goes the general way, which leaves a zero vector zero.
FLOAT3D UnitOrZero(FLOAT3D v) {
  const FLOAT fLength = v.Length();
  if (fLength > 0.0f && std::isfinite(fLength)) return v * (1.0f / fLength);
  return v.Normalize();
}

void DrawCasing(const ShellFrame &sf, const ShellLaunchData &sld, const ShellKindLook &skl, FLOAT fAge) {
  if (!(sf.sf_tmNow <= sld.sld_tmLaunch + skl.skl_tmLife)) return;
  // Just launched under interpolated time the age can be a little below 0: the first frame then.
  const INDEX iFrame =
      vl::TruncToIndex(std::max(fAge, 0.0f) / skl.skl_tmLife * CASING_FRAMES * CASING_FRAME_CYCLES) % CASING_FRAMES;
  Particle_SetTexturePart(256, 256, iFrame % 4, iFrame / 4 + skl.skl_iFrameRow);
  const FLOAT3D vPos = sld.sld_vPos + sld.sld_vSpeed * fAge + sf.sf_vGravity * (fAge * fAge / 2.0f);
  Particle_RenderSquare(vPos, CASING_SIZE, 0.0f, WHITE_OPAQUE);
}

void DrawBubble(const ShellFrame &sf, const ShellLaunchData &sld, const ShellKindLook &skl, FLOAT fAge, INDEX iRow) {
  if (!(sf.sf_tmNow <= sld.sld_tmLaunch + skl.skl_tmLife)) return;
  Particle_SetTexturePart(512, 512, 2, 0);
  const FLOAT *pf0 = Random(iRow), *pf1 = Random(iRow + 1);
  FLOAT3D vP1, vP2;
  MakePerpendicularBasis(sld.sld_vUp, vP1, vP2);
  const FLOAT fPhi = PI * Random(iRow + 2)[0];
  const FLOAT fRadius = std::min(fAge + pf1[1] + 0.5f, 2.0f) / 64.0f * std::sin(2.0f * fAge * pf1[0] + pf0[2]);
  const FLOAT fDrift = 1.0f / (fAge * fAge + 1.0f);
  const FLOAT3D vPos = sld.sld_vPos + vP1 * (fRadius * std::cos(fPhi)) + vP2 * (fRadius * std::sin(fPhi)) +
                       sld.sld_vUp * ((pf0[1] / 8.0f + 0.8f) * fAge * 0.25f) + sld.sld_vSpeed * (fAge * fDrift);
  Particle_RenderSquare(vPos, Random(iRow + 3)[1] * 0.01f + 0.02f, 0.0f, WHITE_OPAQUE);
}

void DrawSmoke(const ShellFrame &sf, const ShellLaunchData &sld, const ShellKindLook &skl, FLOAT fAge, INDEX iRow,
               INDEX iSlot) {
  const SmokeLook &sl = skl.skl_smoke;
  if (!(fAge < skl.skl_tmLife) || (!sl.sl_bShowsAtZero && !(fAge > 0.0f))) return;
  FLOAT3D vBase = sld.sld_vPos, vUp = sld.sld_vUp, vDrift = sld.sld_vSpeed * (fAge / (fAge * fAge + 1.0f));
  if (sl.sl_bFollowsWeapon) {
    if (sf.sf_ppl == nullptr) return;
    CPlacement3D plWeapon;
    sf.sf_ppl->GetLerpedWeaponPosition(sld.sld_vPos, plWeapon);
    FLOATmatrix3D m;
    MakeRotationMatrixFast(m, plWeapon.pl_OrientationAngle);
    vBase = plWeapon.pl_PositionVector;
    vUp = m.GetColumn(2);
    vDrift = FLOAT3D(0, 0, 0);
  }
  const FLOAT *pf0 = Random(iRow), *pf1 = Random(iRow + 1);
  Particle_SetTexturePart(256, 256, SMOKE_CELLS + iSlot % SMOKE_CELLS, 2);
  const FLOAT fRise = pf0[0] * sl.sl_fRiseRandom + sl.sl_fRiseBase;
  const FLOAT3D vPos = vBase + vUp * (fAge * fRise) + vDrift;
  const FLOAT fScale = sl.sl_bSized ? sld.sld_fSize : 1.0f;
  const FLOAT fFade = (skl.skl_tmLife - fAge) / (2.0f * pf1[0] + 4.0f);
  const FLOAT fSize = (fAge / (pf1[0] * sl.sl_fGrowthRandom + sl.sl_fGrowthBase) + sl.sl_fSizeStart) * fScale;
  Particle_RenderSquare(vPos, fSize, Random(iSlot)[1] * sl.sl_fSpin * fAge, White(fFade * fScale));
}

}  // namespace

void MakePerpendicularBasis(const FLOAT3D &vDir, FLOAT3D &vP1, FLOAT3D &vP2) {
  const FLOAT3D vAside = std::fabs(vDir(2)) <= 0.5f ? FLOAT3D(0, 1, 0) : FLOAT3D(1, 0, 0);
  vP1 = UnitOrZero(vAside * vDir);
  vP2 = UnitOrZero(vP1 * vDir);
}

void Particles_EmptyShells(CEntity *pen, ShellLaunchData *asldData) {
  const CMovableEntity *pmen = dynamic_cast<const CMovableEntity *>(pen);
  if (pmen == nullptr || asldData == nullptr) return;
  const ShellFrame sf{.sf_tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick(),
                      .sf_vGravity = pmen->en_vGravityDir * pmen->en_fGravityA,
                      .sf_ppl = vl::OfClass<CPlayer>(pen)};
  for (INDEX i = 0; i < MAX_FLYING_SHELLS; i++) {
    const ShellLaunchData &sld = asldData[i];
    Particle_PrepareTexture(&texPlayerParticles, PBT_BLEND);
    if (sld.sld_estType < 0 || sld.sld_estType >= SRK_COUNT) continue;
    const ShellKindLook &skl = _askl[(size_t)sld.sld_estType];
    const FLOAT fAge = sf.sf_tmNow - sld.sld_tmLaunch;
    // Launch times run to hours: the row's product leaves 32 bits long before the time loses its ticks.
    const INDEX iRow = Row(TimeBase(sld.sld_tmLaunch, ROW_PER_SECOND));
    switch (skl.skl_shape) {
      case ShellShape::Casing: DrawCasing(sf, sld, skl, fAge); break;
      case ShellShape::Bubble: DrawBubble(sf, sld, skl, fAge, iRow); break;
      case ShellShape::Smoke: DrawSmoke(sf, sld, skl, fAge, iRow, i); break;
      case ShellShape::None: break;
    }
  }
  Particle_Flush();
}
