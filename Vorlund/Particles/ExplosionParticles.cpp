// The particles of an explosion around an effect: glowing chunks, debris pieces and spark streaks that
// fly out and fall, and the smoke puffs that rise after them. Each particle is a function of the time
// since the start, of random rows chosen from the start time and the entity's ID, and of the arguments,
// so one explosion looks the same in every frame and every view.
#include <Vorlund/Particles/ParticleMath.h>

namespace {

using namespace vl::particles;

// One kind of debris: what it draws with and the numbers of its flight. Every piece flies out from the
// centre along its random direction, slows down and drops along the entity's -Y, all scaled by the
// stretch; its alpha is read from the debris gradient at its fade.
struct DebrisKind {
  CTextureObject *dk_pto = nullptr;
  ParticleBlendType dk_pbt = PBT_ADDALPHA;
  INDEX dk_iFrameSize = 512;
  ULONG dk_ctFrames = 1;           // 1: the whole texture, selected once
  INDEX dk_ctParticles = 0;
  FLOAT dk_fRowScale1 = 0.0f;      // the start time's scales for the two random rows
  FLOAT dk_fRowScale2 = 0.0f;
  FLOAT dk_fSpread = 1.0f;         // length of the random direction
  FLOAT dk_fFadeTime = 1.0f;       // seconds to full fade
  FLOAT dk_fFadeByZ = 0.0f;        // 1: a piece fades at its own pace, (z + 1) times as fast
  FLOAT dk_fMinSlowing = 0.5f;
  FLOAT dk_fSpeed = 0.0f;
  FLOAT dk_fGravity = 5.0f;
  FLOAT dk_fGreen = 255.0f;        // green and blue before the random tint of 32 * y and 32 * z
  FLOAT dk_fBlue = 255.0f;
  FLOAT dk_fTint = 0.0f;
  FLOAT dk_fSizeSpread = 0.0f;     // size (x2 * spread + base) * the mean stretch
  FLOAT dk_fSizeBase = 0.0f;
  FLOAT dk_fSpin = 0.0f;           // degrees per second times y2; 0 for the streaks
  BOOL dk_bStreak = FALSE;         // a line from where the spark was a moment ago
};

constexpr DebrisKind _dkChunks = {
  .dk_pto = &texLavaErupting, .dk_pbt = PBT_ADDALPHA, .dk_iFrameSize = 512, .dk_ctFrames = 3,
  .dk_ctParticles = 128, .dk_fRowScale1 = 123456.234375f, .dk_fRowScale2 = 653542.129633f,
  .dk_fFadeTime = 0.75f, .dk_fFadeByZ = 1.0f, .dk_fSpeed = 40.0f,
  .dk_fGreen = 240.0f, .dk_fBlue = 240.0f, .dk_fTint = 32.0f,
  .dk_fSizeSpread = 0.2f, .dk_fSizeBase = 0.2f, .dk_fSpin = 720.0f,
};
constexpr DebrisKind _dkPieces = {
  .dk_pto = &texExplosionDebris, .dk_pbt = PBT_BLEND, .dk_iFrameSize = 256, .dk_ctFrames = 8,
  .dk_ctParticles = 32, .dk_fRowScale1 = 432256.3125f, .dk_fRowScale2 = 631512.125f,
  .dk_fFadeTime = 0.85f, .dk_fSpeed = 60.0f,
  .dk_fSizeSpread = 0.1f, .dk_fSizeBase = 0.15f, .dk_fSpin = 2000.0f,
};
constexpr DebrisKind _dkSparks = {
  .dk_pto = &texExplosionSpark, .dk_pbt = PBT_ADDALPHA, .dk_iFrameSize = 1024, .dk_ctFrames = 1,
  .dk_ctParticles = 64, .dk_fRowScale1 = 317309.15625f, .dk_fRowScale2 = 421852.46875f,
  .dk_fSpread = 1.25f, .dk_fFadeTime = 0.5f, .dk_fMinSlowing = 0.75f, .dk_fSpeed = 50.0f,
  .dk_fGravity = 0.0f, .dk_fGreen = 200.0f, .dk_fBlue = 150.0f, .dk_fTint = 32.0f,
  .dk_fSizeSpread = 0.15f, .dk_fSizeBase = 0.1f, .dk_bStreak = TRUE,
};

// Where an explosion's particles start: up the entity's own Y from its interpolated position.
struct Blast {
  FLOAT3D bl_vY;
  FLOAT3D bl_vCentre;
  FLOAT bl_tmNow;
  FLOAT bl_fAge;
  FLOAT bl_fMeanStretch;
  Blast(CEntity *pen, FLOAT fCentreUp, FLOAT tmStart, const FLOAT3D &vStretch) {
    bl_vY = EntityAxes(*pen).ea_vY;
    bl_vCentre = pen->GetLerpedPlacement().pl_PositionVector + bl_vY * fCentreUp;
    bl_tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
    bl_fAge = bl_tmNow - tmStart;
    bl_fMeanStretch = (vStretch(1) + vStretch(2) + vStretch(3)) / 3.0f;
  }
};

// One procedure for the three kinds, each compiled with its row's numbers.
template <const DebrisKind &dk>
void RenderDebris(CEntity *pen, FLOAT tmStart, const FLOAT3D &vStretch, COLOR col) {
  Particle_PrepareTexture(dk.dk_pto, dk.dk_pbt);
  if constexpr (dk.dk_ctFrames == 1) Particle_SetTexturePart(dk.dk_iFrameSize, dk.dk_iFrameSize, 0, 0);
  const Blast bl(pen, 0.5f, tmStart, vStretch);
  const FLOAT fAge = bl.bl_fAge;
  const ULONG ulBase1 = TimeBase(tmStart, dk.dk_fRowScale1) + pen->en_ulID;
  const ULONG ulBase2 = TimeBase(tmStart, dk.dk_fRowScale2) + pen->en_ulID;
  const GradientRow grFade(texExplosionDebrisGradient);
  const FLOAT fSlowing = Clamp(1.0f - (fAge / 2.0f) * (fAge / 2.0f), dk.dk_fMinSlowing, 1.0f);
  for (INDEX i = 0; i < dk.dk_ctParticles; i++) {
    const INDEX iRow1 = Row(ulBase1, (ULONG)i), iRow2 = Row(ulBase2, (ULONG)i);
    if constexpr (dk.dk_ctFrames > 1) SelectFrame(dk.dk_iFrameSize, (ULONG)iRow1, dk.dk_ctFrames);
    const FLOAT *pf1 = Random(iRow1), *pf2 = Random(iRow2);
    const FLOAT fX = pf1[0], fY = pf1[1], fZ = pf1[2];
    const FLOAT3D vDir = RandomPosition(iRow1) * dk.dk_fSpread;
    const FLOAT fFade = Clamp(fAge / dk.dk_fFadeTime * (fZ * dk.dk_fFadeByZ + 1.0f), 0.0f, 1.0f);
    const FLOAT fSpeed = ((fX + fY + fZ + 1.5f) / 3.0f) * dk.dk_fSpeed * fSlowing;
    const auto At = [&](FLOAT fT) {
      return bl.bl_vCentre + Stretched(vDir * (fT * fSpeed) - bl.bl_vY * (fT * fT * dk.dk_fGravity), vStretch);
    };
    const COLOR colOwn = RGBAToColor(0xFF, LowByte(dk.dk_fGreen + dk.dk_fTint * fY),
                                     LowByte(dk.dk_fBlue + dk.dk_fTint * fZ), grFade.Alpha(GradientColumn(fFade)));
    const COLOR colPiece = Tinted(colOwn, col);
    const FLOAT fSize = (pf2[0] * dk.dk_fSizeSpread + dk.dk_fSizeBase) * bl.bl_fMeanStretch;
    const FLOAT3D vHead = At(fAge);
    if constexpr (!dk.dk_bStreak) {
      Particle_RenderSquare(vHead, fSize, pf2[1] * dk.dk_fSpin * fAge, colPiece, 1.0f);
    } else {
      // The streak runs back to where the spark was a moment before, longer as it fades.
      const FLOAT3D vTail = At(fAge - 0.025f - 0.1f * fFade);
      if ((vHead - vTail).Length() == 0.0f) continue;
      Particle_RenderLine(vTail, vHead, fSize, colPiece);
    }
  }
  Particle_Flush();
}

}  // namespace

void Particles_ExplosionDebris1(CEntity *pen, FLOAT tmStart, const FLOAT3D &vStretch, COLOR col) {
  RenderDebris<_dkChunks>(pen, tmStart, vStretch, col);
}
void Particles_ExplosionDebris2(CEntity *pen, FLOAT tmStart, const FLOAT3D &vStretch, COLOR col) {
  RenderDebris<_dkPieces>(pen, tmStart, vStretch, col);
}
void Particles_ExplosionDebris3(CEntity *pen, FLOAT tmStart, const FLOAT3D &vStretch, COLOR col) {
  RenderDebris<_dkSparks>(pen, tmStart, vStretch, col);
}

void Particles_ExplosionSmoke(CEntity *pen, FLOAT tmStart, const FLOAT3D &vStretch, COLOR col) {
  Particle_PrepareTexture(&texSmokeAnim01, PBT_BLEND);
  const Blast bl(pen, 1.25f, tmStart, vStretch);
  const ULONG ulID = pen->en_ulID;
  // Six or seven puffs, eight only when the row's x is exactly 0.5.
  const INDEX ctPuffs = 6 + vl::TruncToIndex((Random(Row(TimeBase(tmStart, 5311234.12531f), 2u * ulID))[0] + 0.5f) * 2.0f);
  const ULONG ulBase1 = TimeBase(tmStart, 317309.15625f) + ulID;
  const ULONG ulBase2 = TimeBase(tmStart, 125187.83754f) + ulID;
  for (INDEX i = 0; i < ctPuffs; i++) {
    const FLOAT fRatio = 1.0f - (FLOAT)i / (FLOAT)ctPuffs;
    const INDEX iRow1 = Row(ulBase1, (ULONG)i);
    const INDEX iRow2 = Row(ulBase2, (ULONG)iRow1 + (ULONG)(i * i));
    SelectFrame(512, (ULONG)iRow1 * 324561u + ulID, 3);
    const FLOAT *pf1 = Random(iRow1), *pf2 = Random(iRow2);
    const FLOAT fX = pf1[0], fY = pf1[1], fZ = pf1[2];
    // Each puff rises 0.4 s after the one before; one that has not started yet, or has faded out, is not
    // drawn.
    const FLOAT fAge = bl.bl_tmNow - (tmStart + 0.4f * (FLOAT)i + 0.2f * fX);
    if (fAge <= 0.0f || fAge >= 4.0f) continue;
    const FLOAT3D vDir(0.15f * fX, 0.2f * fY + 1.0f, 0.15f * fZ);
    const FLOAT fSpeed = fRatio + (fX + 0.5f) * 0.5f + 1.5f;
    const FLOAT3D vPos = bl.bl_vCentre + Stretched(vDir * (fAge * fSpeed), vStretch);
    const FLOAT fSize = ((fY + 0.5f) * fAge + 2.0f * (fRatio + 0.125f)) * bl.bl_fMeanStretch;
    const FLOAT fAngle = pf2[1] * 90.0f * fAge + pf2[0] * 360.0f;
    const FLOAT fOpacity = std::min(fRatio + 0.25f, 1.0f) * FadeRatio(fAge, 0.0f, 4.0f, 0.1f, 0.4f);
    const COLOR colOwn = HSVToColor(255, 0, (UBYTE)vl::TruncToIndex(64.0f * fX + 96.0f)) |
                         LowByte((32.0f * (fZ + 0.5f) + 64.0f) * fOpacity);
    Particle_RenderSquare(vPos, fSize, fAngle, Tinted(colOwn, col), 1.0f);
  }
  Particle_Flush();
}
