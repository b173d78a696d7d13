// What the effector shows each frame: the particle types through their renderers, the fades of the models
// it works on, the ring's brightness. Everything comes from its properties and the interpolated time; the
// hooks keep nothing between frames but the colours they leave on the models.
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/Common/Truncate.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <Vorlund/Particles/Particles.h>

namespace {
// The rays fade in over the first quarter of the life and out over the last.
constexpr FLOAT RAYS_FADE = 0.25f;
constexpr FLOAT RAYS_KNEE_DIVIDER = 33.333332f;
// The portal's lightnings: one every 0.75 s, climbing 2 units a second to 6 units in the model's frame.
constexpr FLOAT PORTAL_BOLT_EVERY = 0.75f;
constexpr FLOAT PORTAL_CLIMB_SPEED = 2.0f;
constexpr FLOAT PORTAL_TOP = 6.0f;
constexpr FLOAT PORTAL_BOLT_FADE_IN = 0.1f;
constexpr FLOAT PORTAL_LIFE_FADE = 0.1f;
constexpr FLOAT PORTAL_NORMAL_OFFSET = 0.05f;
constexpr INDEX PORTAL_RAYS = 16;
constexpr FLOAT PORTAL_RAY_SIZE = 0.325f;
constexpr FLOAT PORTAL_KNEE_DIVIDER = 5.0f;
constexpr FLOAT PORTAL_SEARCH_BOUND = 1000000.0f;
// The ring brightens over its first fifth and fades over its last tenth.
constexpr FLOAT RING_FADE_IN = 0.2f;
constexpr FLOAT RING_FADE_OUT = 0.1f;

COLOR WhiteWithAlpha(FLOAT fAlpha) { return 0xFFFFFF00u | (ULONG)(UBYTE)vl::TruncToIndex(fAlpha * 255.0f); }

// The model a model effect works on; none for an entity without one.
CModelObject *ModelOf(CEntity *pen) { return pen != nullptr ? pen->GetModelObject() : nullptr; }
}  // namespace

FLOAT CEffector::Age() const { return (FLOAT)_pTimer->GetLerpedCurrentTick() - m_tmStarted; }

FLOAT CEffector::LifeFade(FLOAT fIn, FLOAT fOut) const { return FadeRatio(Age(), 0.0f, m_tmLifeTime, fIn, fOut); }

void CEffector::RenderParticles() {
  switch (Setup().efs_edDraw) {
    case EFD_OBELISK: Particles_DestroyingObelisk(this, m_tmStarted); break;
    case EFD_PYLON: Particles_DestroyingPylon(this, m_vDamageDir, m_tmStarted); break;
    case EFD_HIT_GROUND: Particles_HitGround(this, m_tmStarted, m_fSize); break;
    case EFD_RAYS: {
      // No life, no rays: the fade is taken over the part of the life gone.
      const FLOAT fPower = m_tmLifeTime > 0 ? FadeRatio(Age() / m_tmLifeTime, 0.0f, 1.0f, RAYS_FADE, RAYS_FADE) : 0.0f;
      Particles_Ghostbuster(GetPlacement().pl_PositionVector, m_vFXDestination, m_ctCount, m_fSize, fPower,
                            RAYS_KNEE_DIVIDER);
      break;
    }
    case EFD_PORTAL: RenderPortalLightnings(); break;
    default: break;
  }
}

// Each bolt runs across the model at its height, between the points where the model's outline on the
// negative-x side crosses that height, and mirrored to the positive side.
void CEffector::RenderPortalLightnings() {
  CEntity *penModel = m_penModel.ep_pen;
  if (penModel == nullptr) return;
  const FLOAT fLifeFade = LifeFade(PORTAL_LIFE_FADE, PORTAL_LIFE_FADE);
  // The library's one array, so that a frame allocates nothing once it has grown.
  std::vector<FLOAT3D> &av = ParticleModelVertices;
  av.clear();
  penModel->GetModelVerticesAbsolute(av, PORTAL_NORMAL_OFFSET, 0.0f);
  const FLOAT3D vP = penModel->GetPlacement().pl_PositionVector;
  const FLOATmatrix3D &mR = penModel->GetRotationMatrix();
  const FLOAT3D vAxisX(mR(1, 1), mR(2, 1), mR(3, 1));
  const FLOAT3D vAxisY(mR(1, 2), mR(2, 2), mR(3, 2));
  const FLOAT3D vAxisZ(mR(1, 3), mR(2, 3), mR(3, 3));
  auto Absolute = [&](const FLOAT3D &vLocal) { return vP + mR * vLocal; };
  for (FLOAT fT = Age(); fT > 0.0f; fT -= PORTAL_BOLT_EVERY) {
    const FLOAT fH = fT * PORTAL_CLIMB_SPEED;
    if (fH > PORTAL_TOP) continue;
    const FLOAT fBoltFade = FadeRatio(fH, 0.0f, PORTAL_TOP, PORTAL_BOLT_FADE_IN, 0.0f);
    // The nearest vertex above the height and the nearest at or below it; the first of equals wins.
    FLOAT fUpperY = PORTAL_SEARCH_BOUND, fLowerY = -PORTAL_SEARCH_BOUND;
    FLOAT3D vUpper(0, 0, 0), vLower(0, 0, 0);
    BOOL bUpper = FALSE, bLower = FALSE;
    for (const FLOAT3D &v : av) {
      const FLOAT3D d = v - vP;
      const FLOAT3D vLocal(d % vAxisX, d % vAxisY, d % vAxisZ);
      if (!(vLocal(1) < 0.0f)) continue;
      if (fH < vLocal(2) && vLocal(2) < fUpperY) {
        fUpperY = vLocal(2);
        vUpper = vLocal;
        bUpper = TRUE;
      }
      if (vLocal(2) <= fH && vLocal(2) > fLowerY) {
        fLowerY = vLocal(2);
        vLower = vLocal;
        bLower = TRUE;
      }
    }
    if (!bUpper || !bLower) continue;
    const FLOAT fF = (fH - fUpperY) / (fLowerY - fUpperY);
    FLOAT fX, fZ;
    if (fF == 0.0f) {
      fX = vUpper(1);
      fZ = vUpper(3);
    } else if (fF == 1.0f) {
      fX = vLower(1);
      fZ = vLower(3);
    } else {
      fX = vUpper(1) + fF * (vLower(1) - vUpper(1));
      fZ = vUpper(3) + fF * (vLower(3) - vUpper(3));
    }
    Particles_Ghostbuster(Absolute(FLOAT3D(fX, fH, fZ)), Absolute(FLOAT3D(-fX, fH, fZ)), PORTAL_RAYS,
                          PORTAL_RAY_SIZE, fBoltFade * fLifeFade, PORTAL_KNEE_DIVIDER);
  }
  // Spent for this frame; the memory stays for the next.
  av.clear();
}

// The models fade by their alpha; a model effect that waits shows them as they were before it began.
void CEffector::AdjustMipFactor(FLOAT &fMipFactor) {
  const EffectorModelFade emf = Setup().efs_emfFade;
  if (emf == EFM_NONE) return;
  const BOOL bWaiting = m_tmStarted == -1.0f;
  const FLOAT fAge = Age();
  // Rising from 0 at the start to 1 at the end of the life; 0 while waiting.
  auto FadingIn = [&]() { return bWaiting ? 0.0f : fAge >= m_tmLifeTime ? 1.0f : LifeFade(1.0f, 0.0f); };
  CModelObject *pmo1 = ModelOf(m_penModel.ep_pen);
  switch (emf) {
    case EFM_OUT: {
      if (pmo1 == nullptr) return;
      // At its start (and before) the model is whole: the fade's rule alone gives 0 there, which would
      // blink the model out for a frame drawn right at the trigger's tick.
      const FLOAT fAlpha = bWaiting || fAge <= 0.0f ? 1.0f : fAge >= m_tmLifeTime ? 0.0f : LifeFade(0.0f, 1.0f);
      pmo1->SetModelColor(WhiteWithAlpha(fAlpha));
      break;
    }
    case EFM_IN:
      if (pmo1 == nullptr) return;
      pmo1->SetModelColor(WhiteWithAlpha(FadingIn()));
      break;
    case EFM_MORPH: {
      CModelObject *pmo2 = ModelOf(m_penModel2.ep_pen);
      if (pmo1 == nullptr || pmo2 == nullptr) return;
      const UBYTE ubOut = (UBYTE)vl::TruncToIndex((1.0f - FadingIn()) * 255.0f);
      pmo1->SetModelColor(0xFFFFFF00u | ubOut);
      pmo2->SetModelColor(0xFFFFFF00u | (ULONG)(255 - ubOut));
      break;
    }
    default: break;
  }
}

BOOL CEffector::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  if (Setup().efs_bRing) {
    const UBYTE ub = (UBYTE)vl::TruncToIndex(255.0f * LifeFade(RING_FADE_IN, RING_FADE_OUT));
    GetModelObject()->SetModelColor(RGBAToColor(ub, ub, ub, ub));
  }
  return FALSE;
}
