// The burst of sixteen sprites a hard hit spills: blood, bones, feathers, stones, wood, lava, slime,
// sparks, air or plasma. A row per kind names its texture, its shares of the power and the gravity, its
// size, its spin and how it is coloured; the burst itself is one procedure that follows a row. Every
// sprite is a closed-form function of the render time, the start time and the random tables; nothing is
// kept between frames.
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <algorithm>
#include <cmath>

namespace {

using namespace vl::particles;
using vl::TruncToIndex;

constexpr INDEX CT_SPRAY_SPRITES = 16;
// A Feather burst draws its feathers first, then blood at half the power.
constexpr INDEX CT_FEATHERS = 8;
constexpr INDEX SPRAY_FRAME_SIZE = 256;
constexpr ULONG CT_SPRAY_FRAMES = 8;
// The extra speeds come from the rows after the sixteen the sprites could otherwise share.
constexpr INDEX EXTRA_SPEED_ROW = 16;
constexpr FLOAT TM_GROWING = 0.1f, TM_FULL = 0.2f, LIFE_AFTER_POWER = 0.6f;
constexpr FLOAT MIP_FULL_SIZE = 4.0f, MIN_MIP_WEIGHT = 0.05f;

// The session's blood setting: below 1 none, 1 green, 2 red, 3 flowers.
enum BloodSetting : INDEX { BLOOD_GREEN = 1, BLOOD_RED = 2, BLOOD_FLOWERS = 3 };

// How a kind colours its sprites before the colour multiplier.
enum SprayColour : INDEX {
  SC_OPAQUE_WHITE,   // not faded at all
  SC_FADING_WHITE,   // white, alpha by the age
  SC_HALF_WHITE,     // white at half that alpha
  SC_BLOOD,          // red or green by the blood setting; white and opaque as flowers
  SC_SLIME,          // green, white and opaque as flowers
  SC_GOO,            // a red to orange slime, white and opaque as flowers
  SC_HSV,            // a hue, saturation and value from the colour row (SprayHSV)
  SC_MULTIPLIER_HSV  // the colour multiplier's own hue, saturation and value, jittered
};

// A colour of hue, saturation and value, each a scale of a random component plus a base: the hue from
// x, the saturation from y + 0.5, the value from z. The value's byte wraps, so that the brightest stones
// come out near black.
struct SprayHSV {
  FLOAT sh_fHueScale = 0, sh_fHueBase = 0;
  FLOAT sh_fSaturationScale = 0, sh_fSaturationBase = 0;
  FLOAT sh_fValueScale = 0, sh_fValueBase = 255;
};

struct SprayKind {
  SprayParticlesType sk_spt = SPT_NONE;
  // None for the blood kinds: their texture follows the blood setting.
  CTextureObject *sk_ptoTexture = nullptr;
  FLOAT sk_fPowerShare = 1, sk_fGravityShare = 1;
  FLOAT sk_fSizeShare = 1;
  FLOAT sk_fSpin = 0;  // degrees a second
  FLOAT sk_fExtraSpeedStart = 0;
  SprayColour sk_scColour = SC_OPAQUE_WHITE;
  SprayHSV sk_hsv = {};
  BOOL sk_bBloodHalf = FALSE;  // the last sprites are blood at half the power
};

constexpr SprayKind _askKinds[] = {
  {.sk_spt = SPT_BLOOD, .sk_scColour = SC_BLOOD},
  {.sk_spt = SPT_SLIME, .sk_scColour = SC_SLIME},
  {.sk_spt = SPT_GOO, .sk_scColour = SC_GOO},
  {.sk_spt = SPT_BONES, .sk_ptoTexture = &texBonesSpill01, .sk_fSizeShare = 1 / 1.5f, .sk_scColour = SC_HSV,
   .sk_hsv = {.sh_fHueScale = 16, .sh_fHueBase = 8, .sh_fSaturationScale = 64, .sh_fSaturationBase = 96,
              .sh_fValueScale = 64, .sh_fValueBase = 64}},
  {.sk_spt = SPT_FEATHER, .sk_ptoTexture = &texFeatherSpill01, .sk_fPowerShare = 2, .sk_fSizeShare = 0.5f,
   .sk_fSpin = 200, .sk_scColour = SC_HSV,
   .sk_hsv = {.sh_fHueScale = 16, .sh_fHueBase = 32, .sh_fValueScale = 192, .sh_fValueBase = 159},
   .sk_bBloodHalf = TRUE},
  {.sk_spt = SPT_STONES, .sk_ptoTexture = &texStonesSpill01, .sk_fPowerShare = 3, .sk_fSizeShare = 0.1f,
   .sk_fSpin = 200, .sk_scColour = SC_HSV,
   .sk_hsv = {.sh_fHueScale = 16, .sh_fHueBase = 24, .sh_fSaturationScale = 64, .sh_fSaturationBase = 32,
              .sh_fValueScale = 128, .sh_fValueBase = 196}},
  {.sk_spt = SPT_WOOD, .sk_ptoTexture = &texWoodSpill01, .sk_fPowerShare = 6, .sk_fGravityShare = 3,
   .sk_fSizeShare = 0.15f, .sk_fSpin = 300, .sk_scColour = SC_HSV,
   .sk_hsv = {.sh_fHueScale = 16, .sh_fHueBase = 16, .sh_fSaturationScale = 32, .sh_fSaturationBase = 96,
              .sh_fValueScale = 96, .sh_fValueBase = 96}},
  {.sk_spt = SPT_TREE01, .sk_ptoTexture = &texWoodSpill01, .sk_fGravityShare = 4, .sk_fSizeShare = 0.2f,
   .sk_fSpin = 1000, .sk_fExtraSpeedStart = 20, .sk_scColour = SC_HSV,
   .sk_hsv = {.sh_fHueScale = 16, .sh_fHueBase = 16, .sh_fSaturationScale = 32, .sh_fSaturationBase = 96,
              .sh_fValueScale = 96, .sh_fValueBase = 96}},
  {.sk_spt = SPT_LAVA_STONES, .sk_ptoTexture = &texLavaSpill01, .sk_fPowerShare = 3, .sk_fSizeShare = 1 / 12.0f,
   .sk_fSpin = 200, .sk_scColour = SC_FADING_WHITE},
  {.sk_spt = SPT_SMALL_LAVA_STONES, .sk_ptoTexture = &texLavaSpill01, .sk_fPowerShare = 0.75f,
   .sk_fSizeShare = 1 / 12.0f, .sk_fSpin = 200, .sk_scColour = SC_FADING_WHITE},
  {.sk_spt = SPT_BEAST_PROJECTILE_SPRAY, .sk_ptoTexture = &texBeastProjectileSpill, .sk_fPowerShare = 3,
   .sk_fSizeShare = 1 / 12.0f, .sk_fSpin = 200, .sk_scColour = SC_FADING_WHITE},
  // A hue without saturation: white.
  {.sk_spt = SPT_ELECTRICITY_SPARKS, .sk_ptoTexture = &texMetalSpill, .sk_fSizeShare = 1 / 32.0f, .sk_fSpin = 200,
   .sk_scColour = SC_HSV, .sk_hsv = {.sh_fHueScale = 16, .sh_fHueBase = 180}},
  {.sk_spt = SPT_AIRSPOUTS, .sk_ptoTexture = &texAirSpray, .sk_scColour = SC_HALF_WHITE},
  {.sk_spt = SPT_PLASMA, .sk_ptoTexture = &texPlasmaProjectileSpill, .sk_fPowerShare = 2},
  {.sk_spt = SPT_COLOREDSTONE, .sk_ptoTexture = &texStonesSpill01, .sk_fPowerShare = 2, .sk_fGravityShare = 2,
   .sk_fSizeShare = 0.05f, .sk_fSpin = 50, .sk_scColour = SC_MULTIPLIER_HSV},
};

constexpr BOOL KindsAreEachOnce() {
  for (const SprayKind &sk : _askKinds) {
    INDEX ct = 0;
    for (const SprayKind &skOther : _askKinds) ct += skOther.sk_spt == sk.sk_spt;
    if (ct != 1 || sk.sk_spt == SPT_NONE || sk.sk_spt == SPT_ELECTRICITY_SPARKS_NO_BLOOD) return FALSE;
  }
  return TRUE;
}
static_assert(KindsAreEachOnce(), "a kind has one row; None and the sparks without blood draw nothing");

const SprayKind *FindKind(SprayParticlesType spt) {
  for (const SprayKind &sk : _askKinds) {
    if (sk.sk_spt == spt) return &sk;
  }
  return nullptr;
}

// The look a part of the burst is drawn with: a Feather burst changes it half-way.
struct SprayLook {
  CTextureObject *sl_pto;
  SprayColour sl_scColour;
  FLOAT sl_fSizeShare;
  const SprayHSV *sl_phsv;
};
CTextureObject *BloodTexture(INDEX iBlood) { return iBlood == BLOOD_FLOWERS ? &texFlowers : &texBlood03; }
SprayLook BloodLook(INDEX iBlood) {
  return SprayLook{.sl_pto = BloodTexture(iBlood), .sl_scColour = SC_BLOOD, .sl_fSizeShare = 1, .sl_phsv = nullptr};
}

// A byte of a value meant to lie in 0..255, truncated; wrapped as the integer's low byte.
UBYTE ByteOf(FLOAT f) { return LowByte(f); }
UBYTE ClampedByte(INDEX i) { return (UBYTE)std::clamp<INDEX>(i, 0, 255); }

// The age curve of a sprite: growing over its first tenth of a second, full up to 0.2 s, then shrinking
// and fading to nothing at the end of its life, and nothing after it.
void AgeCurve(FLOAT fAge, FLOAT fLife, FLOAT &fSize, FLOAT &fAlpha) {
  if (fAge < TM_GROWING) {
    fSize = fAge / TM_GROWING;
    fAlpha = 1;
  } else if (fAge > fLife) {
    // Past its life, also where a short life ends within the full part of the curve.
    fSize = fAlpha = 0;
  } else if (fAge <= TM_FULL) {
    fSize = fAlpha = 1;
  } else {
    fSize = fAlpha = std::max((fLife - fAge) / (fLife - TM_FULL), 0.0f);
  }
}

struct SprayStart {
  FLOAT ss_tmStart;
  ULONG ss_ulFrame, ss_ulDirection;
  explicit SprayStart(FLOAT tm)
      : ss_tmStart(tm), ss_ulFrame(TimeBase(tm, 100.0f)), ss_ulDirection(TimeBase(tm, 123.456f)) {}
  // The rows of the sums of a sprite's number and the start time scaled, truncated as sums.
  INDEX SumRow(INDEX i, FLOAT fScale) const { return Row(TruncToUnsigned((FLOAT)i + ss_tmStart * fScale)); }
};

COLOR SpriteColour(const SprayLook &sl, INDEX iBlood, const FLOAT *pfE, UBYTE ubAlpha, INDEX i,
                   const SprayStart &ss, COLOR colMultiply) {
  const UBYTE ubC = ByteOf(pfE[0] * 64 + 128);
  const BOOL bFlowers = iBlood == BLOOD_FLOWERS;
  switch (sl.sl_scColour) {
    case SC_OPAQUE_WHITE: return 0xFFFFFFFF;
    case SC_FADING_WHITE: return RGBAToColor(255, 255, 255, ubAlpha);
    case SC_HALF_WHITE: return RGBAToColor(255, 255, 255, ubAlpha / 2);
    case SC_BLOOD:
      if (bFlowers) return 0xFFFFFFFF;
      return iBlood == BLOOD_RED ? RGBAToColor(ubC, 0, 0, ubAlpha) : RGBAToColor(0, ubC, 0, ubAlpha);
    case SC_SLIME: return bFlowers ? 0xFFFFFFFF : RGBAToColor(0, ubC, 0, ubAlpha);
    case SC_GOO: return bFlowers ? 0xFFFFFFFF : RGBAToColor(ubC, 128, 12, ubAlpha);
    case SC_HSV: {
      const SprayHSV &h = *sl.sl_phsv;
      return HSVToColor(ByteOf(pfE[0] * h.sh_fHueScale + h.sh_fHueBase),
                        ByteOf((pfE[1] + 0.5f) * h.sh_fSaturationScale + h.sh_fSaturationBase),
                        ByteOf(pfE[2] * h.sh_fValueScale + h.sh_fValueBase)) |
             ubAlpha;
    }
    case SC_MULTIPLIER_HSV: {
      UBYTE ubH, ubS, ubV;
      ColorToHSV(colMultiply, ubH, ubS, ubV);
      const INDEX iH = ubH + TruncToIndex(Random(ss.SumRow(i, 6))[0] * 16);
      const INDEX iS = ubS + TruncToIndex(Random(ss.SumRow(i, 7))[1] * 64);
      const INDEX iV = ubV + TruncToIndex(Random(ss.SumRow(i, 8))[2] * 64);
      return HSVToColor(ClampedByte(iH), ClampedByte(iS), ClampedByte(iV)) | ubAlpha;
    }
  }
  return 0xFFFFFFFF;
}

}  // namespace

void Particles_BloodSpray(SprayParticlesType sptType, const FLOAT3D &vSource, const FLOAT3D &vGDir, FLOAT fGA,
                          const FLOATaabbox3D &boxOwner, const FLOAT3D &vSpilDirection, FLOAT tmStarted,
                          FLOAT fDamagePower, COLOR colMultiply) {
  const SprayKind *psk = FindKind(sptType);
  if (psk == nullptr) return;
  const INDEX iBlood = SP_INDEX(SP_BLOOD);
  const BOOL bBloodKind = psk->sk_ptoTexture == nullptr;
  if (bBloodKind && iBlood < BLOOD_GREEN) return;
  SprayLook sl{.sl_pto = bBloodKind ? BloodTexture(iBlood) : psk->sk_ptoTexture,
               .sl_scColour = psk->sk_scColour,
               .sl_fSizeShare = psk->sk_fSizeShare,
               .sl_phsv = &psk->sk_hsv};
  Particle_PrepareTexture(sl.sl_pto, PBT_BLEND);

  const FLOAT fBox = (boxOwner.Max() - boxOwner.Min()).Length() * 0.1f + 0.8f;
  const FLOAT fAge = (FLOAT)_pTimer->GetLerpedCurrentTick() - tmStarted;
  const FLOAT fMipWeight = Clamp(Particle_GetMipFactor() / MIP_FULL_SIZE, MIN_MIP_WEIGHT, 1.0f);
  const FLOAT fGravity = fGA * psk->sk_fGravityShare;
  const FLOAT3D vFall = vGDir * (fAge * fAge * fGravity / 4);
  const FLOAT fSpill = vSpilDirection.Length();
  const FLOAT fSpin = fAge * psk->sk_fSpin;
  const SprayStart ss(tmStarted);
  FLOAT fPower = fDamagePower * psk->sk_fPowerShare;
  FLOAT fExtraSpeed = psk->sk_fExtraSpeedStart;

  for (INDEX i = 0; i < CT_SPRAY_SPRITES; i++) {
    if (psk->sk_bBloodHalf && i == CT_FEATHERS) {
      Particle_Flush();
      // Without blood the burst is its feathers alone.
      if (iBlood < BLOOD_GREEN) return;
      sl = BloodLook(iBlood);
      Particle_PrepareTexture(sl.sl_pto, PBT_BLEND);
      fPower /= 2;
    }
    SelectFrame(SPRAY_FRAME_SIZE, ss.ss_ulFrame + (ULONG)i, CT_SPRAY_FRAMES);

    const FLOAT fLife = fPower + LIFE_AFTER_POWER;
    FLOAT fGrowth, fFade;
    AgeCurve(fAge, fLife, fGrowth, fFade);
    FLOAT fSize = fMipWeight * fPower * fBox * fGrowth;

    const FLOAT *pfR = Random(Row(ss.ss_ulDirection, (ULONG)i));
    FLOAT3D vDir(1.75f * pfR[0], pfR[1] + 1, 1.75f * pfR[2]);
    vDir *= fSpill / vDir.Length();
    fExtraSpeed += 0.5f * Random(i + EXTRA_SPEED_ROW)[0];
    const FLOAT fSpeed = fPower + (fLife - fAge) / fLife;
    const FLOAT3D vPos = vSource + (vSpilDirection + vDir) * ((fSpeed + fExtraSpeed) * fAge) + vFall;

    const UBYTE ubAlpha = (UBYTE)TruncToIndex(255 * fFade);
    const FLOAT fJitter = Random(ss.SumRow(i, 50))[1] * 0.5f + 1;
    const FLOAT *pfE = Random(ss.SumRow(i, 10));
    const COLOR col = SpriteColour(sl, iBlood, pfE, ubAlpha, i, ss, colMultiply);
    fSize *= sl.sl_fSizeShare;
    Particle_RenderSquare(vPos, 0.25f * fSize * fJitter, fSpin, Tinted(col, colMultiply), 1.0f);
  }
  Particle_Flush();
}
