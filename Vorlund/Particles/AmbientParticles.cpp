// Smoke, water, lava and dust in the scenery: the particles holder's chimney smoke, waterfall, foam and
// lava stones, and the basic effect's dust fall. Each particle is a function of the render time, the
// entity's interpolated placement and ID, the arguments and the random tables; nothing is kept between
// frames.
#include <Vorlund/Particles/ParticleMath.h>
#include <cstring>

namespace {

using namespace vl::particles;

// What the gradient-coloured effects start from: the interpolated position, the axes and the time.
struct Scene {
  FLOAT3D sc_vOrigin;
  EntityAxes sc_ea;
  FLOAT sc_tmNow;
  ULONG sc_ulID;
  explicit Scene(CEntity *pen)
      : sc_vOrigin(pen->GetLerpedPlacement().pl_PositionVector), sc_ea(*pen),
        sc_tmNow((FLOAT)_pTimer->GetLerpedCurrentTick()), sc_ulID(pen->en_ulID) {}
};

// The dimming by the distance: FALSE beyond the disappearing mip factor, where nothing is drawn;
// otherwise full up to 0.9 of it and falling to 0 at it (and 0 for a viewer right at the effect).
BOOL DistanceFade(FLOAT fMipDisappear, FLOAT &fRatio) {
  const FLOAT fMip = Particle_GetMipFactor();
  if (fMip > fMipDisappear) return FALSE;
  fRatio = FadeRatio(fMip, 0.0f, fMipDisappear, 0.0f, 0.1f);
  return TRUE;
}

// A particle's colour from its gradient: the hue of a random column, the alpha of the column at the
// fraction of its life, dimmed by the distance.
COLOR GradientColour(const GradientRow &gr, FLOAT fPick, FLOAT fLife, FLOAT fRatio) {
  const COLOR colHue = gr.Texel(vl::TruncToIndex((fPick + 0.5f) * 1024.0f));
  const FLOAT fAlpha = (FLOAT)gr.Alpha(GradientColumn(fLife)) * 0.75f * fRatio;
  return (colHue & 0xFFFFFF00) | (UBYTE)vl::TruncToIndex(fAlpha);
}

// The row of the chimney's puff count, from where it stands: a chimney keeps its count while it stays.
INDEX ChimneyRow(const FLOAT3D &vOrigin, ULONG ulID) {
  const ULONG ul = TruncToUnsigned(vOrigin(1) * 2343.1123f + vOrigin(2) * 3251.16732f + vOrigin(3) * 2761.6323f) + ulID;
  // The magnitude of the sum read as a signed number; the smallest one is its own magnitude.
  const ULONG ulMagnitude = (ul & 0x80000000u) ? 0u - ul : ul;
  return (INDEX)(ulMagnitude & (ULONG)(CT_PARTICLE_RANDOM - 1));
}

// The colour of a dust puff's hue, saturation and value, which come from its row of the random tables
// alone, so every dust fall asks the same few for every puff of every frame. Each row keeps the last
// one worked out with the row it came from; a row drawn anew, or changed, is worked out again.
COLOR DustColour(INDEX iRow) {
  struct Known {
    UBYTE k_aubRow[sizeof(FLOAT) * 3] = {};
    COLOR k_col = 0;
    BOOL k_bKnown = FALSE;
  };
  static Known _akRows[CT_PARTICLE_RANDOM];
  Known &k = _akRows[iRow];
  const FLOAT *pf = Random(iRow);
  if (k.k_bKnown && std::memcmp(k.k_aubRow, pf, sizeof(k.k_aubRow)) == 0) return k.k_col;
  std::memcpy(k.k_aubRow, pf, sizeof(k.k_aubRow));
  k.k_col = HSVToColor((UBYTE)vl::TruncToIndex((pf[0] + 0.5f) * 64.0f), (UBYTE)vl::TruncToIndex((pf[1] + 0.5f) * 32.0f),
                       (UBYTE)vl::TruncToIndex(pf[2] * 64.0f + 128.0f));
  k.k_bKnown = TRUE;
  return k.k_col;
}

}  // namespace

void Particles_ChimneySmoke(CEntity *pen, INDEX ctCount, FLOAT fStretch, FLOAT fMipDisappear) {
  FLOAT fRatio;
  if (!DistanceFade(fMipDisappear, fRatio)) return;
  Particle_PrepareTexture(&texChimneySmoke, PBT_BLEND);
  Particle_SetTexturePart(1024, 1024, 0, 0);
  const Scene sc(pen);
  const GradientRow grGradient(texChimneySmokeGradient);
  const INDEX ctPuffs = vl::TruncToIndex((Random(ChimneyRow(sc.sc_vOrigin, sc.sc_ulID))[0] + 0.5f) * 8.0f) + 22;
  for (INDEX i = 0; i < ctPuffs; i++) {
    const FLOAT *pf = Random(Row(sc.sc_ulID, (ULONG)i));
    // A ten-second cycle that slows as the puff rises.
    const FLOAT fT = Frac((sc.sc_tmNow + RandomTime(i)) * 0.1f);
    const FLOAT fSlow = 1.0f - fT * 0.25f;
    const FLOAT3D vDir(pf[0] * 0.15f, (pf[1] * 0.1f + 0.8f) * fSlow, pf[2] * 0.15f);
    const FLOAT fSpeed = (pf[0] + 0.5f) * 2.0f + 25.0f;
    const FLOAT3D vPos = sc.sc_vOrigin + vDir * (fSpeed * fT * fStretch);
    const FLOAT fSize = (fT * (pf[1] + 0.5f) * 4.0f + 0.75f) * fStretch;
    const FLOAT fAngle = pf[0] * 360.0f + fT * pf[1] * 360.0f;
    Particle_RenderSquare(vPos, fSize, fAngle, GradientColour(grGradient, pf[2], fT, fRatio), 1.0f);
  }
  Particle_Flush();
}

void Particles_Waterfall(CEntity *pen, INDEX ctCount, FLOAT fStretchAll, FLOAT fStretchX, FLOAT fStretchY,
                         FLOAT fStretchZ, FLOAT fSize, FLOAT fMipDisappear, FLOAT fPeriod) {
  FLOAT fRatio;
  if (!DistanceFade(fMipDisappear, fRatio)) return;
  Particle_PrepareTexture(&texWaterfallFoamMP, PBT_ADDALPHA);
  const Scene sc(pen);
  const FLOAT3D vX = sc.sc_ea.ea_vX * (fStretchX * fStretchAll);
  const FLOAT3D vY = sc.sc_ea.ea_vY * (fStretchY * fStretchAll);
  const FLOAT3D vZ = sc.sc_ea.ea_vZ * (fStretchZ * fStretchAll);
  const GradientRow grGradient(texWaterfallFoamGradient);
  // A period of 0 has no cycle to place a drop on.
  if (fPeriod == 0.0f) ctCount = 0;
  const FLOAT fFrequency = fPeriod != 0.0f ? 1.0f / fPeriod : 0.0f;
  for (INDEX i = 0; i < ctCount; i++) {
    const INDEX iRow = Row(sc.sc_ulID, (ULONG)i);
    const INDEX iFrame = iRow % 4;
    SelectFrame(256, (ULONG)iFrame, 4);
    const FLOAT *pf = Random(iRow);
    const FLOAT fT = Frac((sc.sc_tmNow + RandomTime(i)) * fFrequency);
    const FLOAT fElapsed = fT * fPeriod;
    // The drops leave along the holder's -Z and fall under 10 m/s2 along its unstretched Y.
    const FLOAT fA = pf[0] * 0.25f;
    const FLOAT3D vDir = vX * fA + vY * fA - vZ * (fA + 1.5f);
    const FLOAT fSpeed = (pf[0] + 0.5f) * 2.0f + 20.0f;
    const FLOAT3D vPos = sc.sc_vOrigin + vDir * (fSpeed * fT) - sc.sc_ea.ea_vY * (10.0f * fElapsed * fElapsed * 0.5f);
    const FLOAT fDropSize = ((pf[1] + 1.0f) * 2.0f * fT + 3.5f) * fSize;
    const FLOAT fAngle = iFrame >= 2 ? 0.0f : pf[0] * 360.0f + (pf[1] * 360.0f * fT * fPeriod) / 2.0f;
    Particle_RenderSquare(vPos, fDropSize, fAngle, GradientColour(grGradient, pf[2], fT, fRatio), 1.0f);
  }
  Particle_Flush();
}

void Particles_WaterfallFoam(CEntity *pen, FLOAT fStretchX, FLOAT fStretchY, FLOAT fStretchZ, FLOAT fSize,
                             FLOAT fSpread, FLOAT fDrop, FLOAT fPeriod, INDEX ctCount) {
  if (!(fPeriod > 0.0f)) return;
  Particle_PrepareTexture(&texWaterfallFoam, PBT_ADD);
  Particle_SetTexturePart(512, 512, 0, 0);
  const Scene sc(pen);
  for (INDEX i = 0; i < ctCount; i++) {
    const FLOAT *pf = Random(i);
    // Each drop has a cycle of its own, 0.875 to 1.125 periods long.
    const FLOAT fT = Frac((fPeriod * RandomTime(i) + sc.sc_tmNow) / ((Random(Row(2u * (ULONG)i))[0] * 0.25f + 1.0f) * fPeriod));
    const FLOAT fSpreading = (1.0f - fT * fT / 2.0f) * fT;
    const FLOAT3D vPos = sc.sc_vOrigin + sc.sc_ea.ea_vX * (fSpreading * pf[0] * fSpread + (pf[0] + 0.5f) * fStretchX) +
                         sc.sc_ea.ea_vY * (fDrop * fT - 1.0f) +
                         sc.sc_ea.ea_vZ * (fSpreading * pf[2] * fSpread + (pf[2] + 0.5f) * fStretchZ);
    const UBYTE ubV = (UBYTE)std::lround(FadeRatio(fT, 0.0f, 1.0f, 0.1f, 0.4f) * 255.0f);
    const FLOAT fAngle = Random(Row(3u * (ULONG)i))[1] * 300.0f * fT;
    Particle_RenderSquare(vPos, (pf[1] * 0.25f + 1.0f) * fSize, fAngle, RGBAToColor(ubV, ubV, ubV, 255), 1.0f);
  }
  Particle_Flush();
}

void Particles_LavaErupting(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fStretchX, FLOAT fStretchY,
                            FLOAT fStretchZ, FLOAT tmActivation) {
  const Scene sc(pen);
  // One stone per eruption, thrown for 10 s; before the eruption it shows behind the source.
  const FLOAT fE = sc.sc_tmNow - tmActivation;
  if (fE > 10.0f) return;
  Particle_PrepareTexture(&texLavaErupting, PBT_ADD);
  const ULONG ulK = TruncToUnsigned(tmActivation);
  SelectFrame(512, ulK, 3);
  const FLOAT *pf1 = Random(Row(ulK)), *pf2 = Random(Row(~ulK));
  const FLOAT *pf2Next = Random(Row(~ulK, 1));
  const CMovableEntity *pmen = dynamic_cast<const CMovableEntity *>(pen);
  const FLOAT fGravity = pmen != nullptr ? pmen->en_fGravityA : 0.0f;
  const FLOAT3D vPos = sc.sc_vOrigin + FLOAT3D(fE * pf1[0] * fStretchX * 10.0f + fStretchAll * pf2[0],
                                               fE * (fStretchY + fStretchY * 0.25f * pf1[1]) - fE * fE * fGravity / 2.0f,
                                               fE * pf1[2] * fStretchZ * 10.0f + fStretchAll * pf2[1]);
  Particle_RenderSquare(vPos, fSize + fSize * pf2Next[0] * 0.5f, fE * pf2[2] * 300.0f, RGBAToColor(255, 255, 255, 255), 1.0f);
  Particle_Flush();
}

void Particles_DustFall(CEntity *pen, FLOAT tmStart, const FLOAT3D &vStretch) {
  // Just beyond mip factor 2 the puffs shrink to an eighth and grow back to full size by 6.
  const FLOAT fMip = Clamp(Particle_GetMipFactor(), 2.0f, 6.0f);
  const FLOAT fScale = (1.0f - FadeRatio(fMip, 2.0f, 6.0f, 0.0f, 1.0f)) * 0.875f + 0.125f;
  Particle_PrepareTexture(&texSmokeAnim01, PBT_BLEND);
  const Scene sc(pen);
  const FLOAT fLength = vStretch.Length();
  const FLOAT fE = sc.sc_tmNow - tmStart;
  const FLOAT fF = fE / 1.5f;
  const FLOAT fFade = FadeRatio(fE, 0.0f, 1.5f, 0.1f, 0.4f);
  // The cloud billows out for 1.5 s; before its start there is nothing yet (the speed's logarithm has
  // no value there).
  const BOOL bShows = fF <= 1.0f && fE >= 0.0f;
  const FLOAT fSpeed = bShows ? (FLOAT)(std::log(fF + 0.001) * 0.050599999725818634 + 0.35100001096725464) : 0.0f;
  // The puffs are worked out first and drawn after: the square roots and divisions of one puff overlap
  // the next ones' instead of waiting between two calls into the engine.
  constexpr INDEX ctPuffs = 32;
  struct Puff {
    FLOAT3D vPos;
    FLOAT fSize, fAngle;
    COLOR col;
  } apuff[ctPuffs];
  const ULONG ulBase = sc.sc_ulID * 12345u;
  if (bShows) {
    for (INDEX i = 0; i < ctPuffs; i++) {
      const INDEX iRow = Row(ulBase, (ULONG)i);
      const FLOAT *pf = Random(iRow);
      // Out along a horizontal direction, normalised in the one division the distance needs anyway.
      const FLOAT fDirX = pf[1], fDirZ = Random(iRow + 1)[0];
      const FLOAT fDirLength = std::sqrt(fDirX * fDirX + fDirZ * fDirZ);
      const FLOAT fOut = fDirLength > 0.0f ? fLength * fSpeed * 3.0f / fDirLength : 0.0f;
      const FLOAT fLift = std::max(fF - 0.5f, 0.0f);
      Puff &puff = apuff[i];
      puff.vPos = sc.sc_vOrigin + FLOAT3D(fDirX * fOut, 0.0f, fDirZ * fOut) + sc.sc_ea.ea_vY * (fLift * 0.25f);
      puff.fAngle = fE * 360.0f * pf[0] * fSpeed + pf[0] * 360.0f;
      puff.fSize = (((pf[1] + 0.5f) * 0.4f + 0.4f) * fE + (pf[2] + 0.5f) * 0.25f + 0.75f) * fScale * fLength * 0.2f;
      puff.col = DustColour(iRow) | (UBYTE)vl::TruncToIndex(((pf[2] + 0.5f) * 64.0f + 8.0f) * fFade);
    }
  }
  for (INDEX i = 0; i < ctPuffs; i++) {
    SelectFrame(512, (ULONG)Row(ulBase, (ULONG)i), 3);
    if (bShows) Particle_RenderSquare(apuff[i].vPos, apuff[i].fSize, apuff[i].fAngle, apuff[i].col, 1.0f);
  }
  Particle_Flush();
}
