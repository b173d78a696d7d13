// The spray a bullet throws up where it hits: debris squares that look like the surface, a few sparks and
// a puff of smoke, for 1.25 s after the hit. Every particle is a function of the spray's age, its spawn
// time, the caller's seed and the random tables; nothing is kept between frames.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>

namespace {

using namespace vl::particles;
using vl::TruncToIndex;

constexpr FLOAT CUTOFF_MIP_FACTOR = 8.0f;
// Beyond it the spray thins out, to no debris and sparks at the cut-off.
constexpr FLOAT THINNING_MIP_FACTOR = 6.0f;
constexpr FLOAT SPRAY_LIFE = 1.25f;
constexpr FLOAT SPARKS_LIFE = 0.125f;
constexpr FLOAT SMOKE_LIFE = 1.5f;
constexpr FLOAT CT_DEBRIS = 12.0f, CT_SPARKS = 8.0f;
// The surface's colour bytes; the alpha is worked out per particle.
constexpr COLOR WHITE = 0xFFFFFF00;
constexpr COLOR DUST = 0xFFE8C000;

// A surface's look. The row of no kind of its own is the default.
struct SprayKind {
  EffectParticlesType sk_eptKind = EPTT_NONE;
  CTextureObject *sk_ptoDebris = &texBulletSpray;
  FLOAT sk_fSize = 0.05f;
  FLOAT sk_fSpeed = 1.5f;
  FLOAT sk_fSpread = 1.0f;  // of the sideways throw
  COLOR sk_colDebris = WHITE;
  COLOR sk_colSmoke = WHITE;
  BOOL sk_bSparksAndSmoke = TRUE;
  BOOL sk_bDropsStayAbove = FALSE;  // a drop below the source's height is not drawn
};

constexpr SprayKind _askKinds[] = {
  {.sk_eptKind = EPTT_BULLET_SAND, .sk_ptoDebris = &texBulletSpraySand, .sk_fSize = 0.15f, .sk_fSpeed = 0.75f,
   .sk_colSmoke = DUST},
  // Water throws drops up and out of the surface only, and nothing burns or smokes.
  {.sk_eptKind = EPTT_BULLET_WATER, .sk_ptoDebris = &texBulletSprayWater, .sk_fSize = 0.08f, .sk_fSpeed = 1.75f,
   .sk_fSpread = 0.125f, .sk_bSparksAndSmoke = FALSE, .sk_bDropsStayAbove = TRUE},
  {.sk_eptKind = EPTT_BULLET_UNDER_WATER, .sk_bSparksAndSmoke = FALSE},
  {.sk_eptKind = EPTT_BULLET_RED_SAND, .sk_ptoDebris = &texBulletSpraySand, .sk_fSize = 0.15f, .sk_fSpeed = 0.75f,
   .sk_colDebris = 0x80503000, .sk_colSmoke = 0xA0402000},
  {.sk_eptKind = EPTT_BULLET_GRASS, .sk_ptoDebris = &texBulletSprayGrass, .sk_fSize = 0.15f, .sk_fSpeed = 1.75f,
   .sk_colSmoke = DUST},
  {.sk_eptKind = EPTT_BULLET_WOOD, .sk_ptoDebris = &texBulletSprayWood, .sk_fSize = 0.15f, .sk_fSpeed = 1.25f,
   .sk_colSmoke = DUST},
  {.sk_eptKind = EPTT_BULLET_SNOW, .sk_ptoDebris = &texBulletSpraySnow, .sk_fSize = 0.15f, .sk_fSpeed = 1.25f,
   .sk_colSmoke = DUST},
};
constexpr SprayKind _skOther{};

const SprayKind &KindOf(EffectParticlesType ept) {
  for (const SprayKind &sk : _askKinds) {
    if (sk.sk_eptKind == ept) return sk;
  }
  return _skOther;
}

COLOR WithAlpha(COLOR col, FLOAT fAlpha) { return (col & 0xFFFFFF00u) | (UBYTE)TruncToIndex(fAlpha); }

}  // namespace

void Particles_BulletSpray(INDEX iRndBase, const FLOAT3D &vSource, const FLOAT3D &vGDir, EffectParticlesType eptType,
                           FLOAT tmSpawn, const FLOAT3D &vDirection, FLOAT fStretch) {
  const FLOAT fMipFactor = Particle_GetMipFactor();
  if (fMipFactor > CUTOFF_MIP_FACTOR) return;
  const FLOAT fAmount =
      fMipFactor > THINNING_MIP_FACTOR ? 1.0f - (fMipFactor - THINNING_MIP_FACTOR) / (CUTOFF_MIP_FACTOR - THINNING_MIP_FACTOR) : 1.0f;
  const FLOAT fAge = (FLOAT)_pTimer->GetLerpedCurrentTick() - tmSpawn;
  if (fAge > SPRAY_LIFE) return;
  const SprayKind &sk = KindOf(eptType);
  // A spawn time of hours and an entity ID near the top of its range still give a row.
  const INDEX r = Row(TimeBase(tmSpawn, 1000.0f), (ULONG)iRndBase) & 63;

  Particle_PrepareTexture(sk.sk_ptoDebris, PBT_BLEND);
  // Opaque for half a second, then fading; still partly there when the spray ends.
  const FLOAT fDebrisFade = fAge < 0.5f ? 1.0f : 1.0f - (fAge - 0.5f) * 0.75f;
  const COLOR colDebris = WithAlpha(sk.sk_colDebris, 255.0f * fDebrisFade);
  for (INDEX i = 0; (FLOAT)i < CT_DEBRIS * fAmount; i++) {
    Particle_SetTexturePart(512, 512, i & 3, 0);
    const FLOAT3D vR = RandomPosition(i + r);
    const FLOAT3D vThrow(vR(1) * 3.0f * sk.sk_fSpread, (vR(2) + 1.0f) * 3.0f, vR(3) * 3.0f * sk.sk_fSpread);
    const FLOAT fSpeed = sk.sk_fSpeed + Random(i + 2 * r + 1)[0];
    const FLOAT3D vPos = vSource + (vDirection + vThrow) * (fAge * fSpeed) + vGDir * (10.0f * fAge * fAge);
    if (sk.sk_bDropsStayAbove && vPos(2) < vSource(2)) continue;
    const FLOAT fSize = (Random(3 * r + 2 * i)[0] / 20.0f + sk.sk_fSize) * fStretch;
    Particle_RenderSquare(vPos, fSize, fAge * 500.0f, colDebris, 1.0f);
  }
  Particle_Flush();

  if (!sk.sk_bSparksAndSmoke) return;
  if (fAge < SPARKS_LIFE) {
    // The sparks keep whatever part of their texture starting the batch leaves.
    Particle_PrepareTexture(&texBulletSpark, PBT_ADD);
    const FLOAT fSparkFade = fAge < 0.05f ? 1.0f : 1.0f - (fAge - 0.05f) * 0.075f;
    const UBYTE ubGrey = (UBYTE)TruncToIndex(255.0f * fSparkFade);
    const COLOR colSpark = RGBAToColor(ubGrey, ubGrey, ubGrey, 255);
    for (INDEX i = 0; (FLOAT)i < CT_SPARKS * fAmount; i++) {
      const FLOAT3D vD = vDirection + RandomPosition(i + r) * 0.75f;
      Particle_RenderLine(vSource + vD * (12.0f * fAge), vSource + vD * (12.0f * (fAge + 0.05f)), 0.05f, colSpark);
    }
    Particle_Flush();
  }

  Particle_PrepareTexture(&texSmokeAnim01, PBT_BLEND);
  Particle_SetTexturePart(512, 512, r % 3, 0);
  const FLOAT3D vR = RandomPosition(r);
  const FLOAT3D vPos = vSource - vGDir * (fAge * (2.0f * vR(1) + 1.5f));
  const FLOAT fSize = (vR(3) + 0.5f) * fAge + 0.25f;
  const FLOAT fAlpha = 255.0f * fAmount * ((SMOKE_LIFE - fAge) / SMOKE_LIFE) / (2.0f * Random(r + 1)[0] + 4.0f);
  Particle_RenderSquare(vPos, fSize, vR(2) * 300.0f * fAge, WithAlpha(sk.sk_colSmoke, fAlpha), 1.0f);
  Particle_Flush();
}
