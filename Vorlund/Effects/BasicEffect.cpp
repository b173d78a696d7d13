// The basic effect's tables, its life and what it answers the renderer; its set-ups by type are in
// BasicEffectTypes.cpp.
#include <Vorlund/Effects/BasicEffect.h>
#include <Vorlund/Effects/StainFitting.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Common/Truncate.h>
#include <algorithm>

// The explicit instantiations put the code for these two types into this unit, so other units can
// link to it without making their own.
template VL_API void ClearToDefault<ESpawnEffect>(ESpawnEffect &);
template VL_API void ClearToDefault<BasicEffectType>(BasicEffectType &);

namespace {
using B = CBasicEffect;
// Seen through, touching nothing.
constexpr ULONG EFFECT_FLAGS = ENF_SEETHROUGH;
constexpr ULONG EFFECT_LIGHT = LSF_NOSHADOW | LSF_DYNAMIC;
// The build stops if either flag combination stops having these exact bits, so a renumbered engine
// flag shows up here and not as an effect that lights or draws differently.
static_assert(EFFECT_LIGHT == 0xA0 && EFFECT_FLAGS == 0x40);
// The spray gets a fixed scale because for these effects m_vStretch holds a direction and cannot
// give a size.
constexpr FLOAT BULLET_SPRAY_STRETCH = 0.3f;
}  // namespace

// The rows follow the order of the class's fields, but the numbers do not: 0x09 stands between
// 0x05 and 0x06. Give a new row an unused number and leave the existing ones alone, since saved
// values depend on them. The default of -1 for m_iLightAnimation means no animation, because 0 is
// a valid one.
VL_PROPERTIES(CBasicEffect,
  VL_PROPERTY_ENUM(BasicEffectType, 0x01, m_betType, "", 0, BEF_NONE),
  VL_PROPERTY(FLOAT, 0x02, m_fLifeTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x03, m_fFadeTime, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 0x04, m_bFade, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x05, m_fFadeStartTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x09, m_fFadeStartAlpha, "", 0, 1.0f),
  VL_PROPERTY(FLOAT3D, 0x06, m_vNormal, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x07, m_vStretch, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x08, m_vDirection, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 0x0A, m_fDepthSortOffset, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0B, m_fFadeInSpeed, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0C, m_tmSpawn, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0D, m_fWaitTime, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 0x14, m_bLightSource, "", 0, FALSE),
  VL_PROPERTY(ANIMOBJECT, 0x15, m_aoLightAnimation, "", 0),
  VL_PROPERTY(INDEX, 0x16, m_iLightAnimation, "", 0, -1),
  VL_PROPERTY(COLOR, 0x17, m_colMultiplyColor, "", 0, 0xFFFFFFFF),
  VL_PROPERTY(SOUNDOBJECT, 0x1E, m_soEffect, "", 0),
  VL_PROPERTY(FLOAT, 0x1F, m_fSoundTime, "", 0, 0.0f),
  VL_PROPERTY_ENUM(EffectParticlesType, 0x28, m_eptType, "", 0, (EffectParticlesType)0),
  VL_PROPERTY(FLOAT, 0x29, m_tmWaitAfterDeath, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0x2A, m_vGravity, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(ENTITYPTR, 0xFF, m_penPrediction, "", 0, nullptr))

VL_COMPONENTS(CBasicEffect,
  VL_COMPONENT(MODEL, B::MODEL_ROCKET_EXPLOSION, "EFNMModels\\Effects\\ExplosionRocket\\ExplosionRocket.mdl"),
  VL_COMPONENT(MODEL, B::MODEL_ROCKET_PLANE, "EFNMModels\\Effects\\ExplosionRocket\\ExplosionRocket3D.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_ROCKET_EXPLOSION, "EFNMModels\\Effects\\Explosionrocket\\Texture.tex"),
  VL_COMPONENT(MODEL, B::MODEL_GRENADE_EXPLOSION, "EFNMModels\\Effects\\ExplosionGrenade\\ExplosionGrenade.mdl"),
  VL_COMPONENT(MODEL, B::MODEL_GRENADE_PLANE, "EFNMModels\\Effects\\ExplosionGrenade\\ExplosionGrenade3D.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_GRENADE_EXPLOSION, "EFNMModels\\Effects\\ExplosionGrenade\\Texture.tex"),
  VL_COMPONENT(MODEL, B::MODEL_EXPLOSION_PARTICLES, "EFNMModels\\Effects\\ExplosionParticles\\Particles.mdl"),
  VL_COMPONENT(MODEL, B::MODEL_EXPLOSION_PARTICLES_PLANE, "EFNMModels\\Effects\\ExplosionParticles\\Particles3D.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_EXPLOSION_PARTICLES, "EFNMModels\\Effects\\ExplosionParticles\\Texture.tex"),
  VL_COMPONENT(SOUND, B::SOUND_EXPLOSION, "EFNMSounds\\Weapons\\_Explosion02.wav"),
  VL_COMPONENT(MODEL, B::MODEL_CANNON_EXPLOSION, "EFNMModels\\Effects\\ExplosionGrenade\\ExplosionGrenade.mdl"),
  VL_COMPONENT(MODEL, B::MODEL_CANNON_PLANE, "EFNMModels\\Effects\\ExplosionGrenade\\ExplosionGrenade3D.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_CANNON_EXPLOSION, "EFNMModels\\Effects\\ExplosionGrenade\\Texture.tex"),
  VL_COMPONENT(MODEL, B::MODEL_BULLET_PARTICLES, "EFNMModels\\Effects\\BulletParticles\\BulletParticles.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BULLET_PARTICLES, "EFNMModels\\Effects\\BulletParticles\\BulletParticles.tex"),
  VL_COMPONENT(MODEL, B::MODEL_BULLET_HIT, "EFNMModels\\Effects\\BulletOnTheWall\\Bullet.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BULLET_HIT, "EFNMModels\\Effects\\BulletOnTheWall\\Bullet.tex"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BULLET_TRAIL, "EFNMModels\\Effects\\BulletTrail\\BulletTrail.tex"),
  VL_COMPONENT(MODEL, B::MODEL_BULLET_TRAIL, "EFNMModels\\Effects\\BulletTrail\\BulletTrail.mdl"),
  VL_COMPONENT(SOUND, B::SOUND_BULLET_STONE, "EFNMSounds\\Weapons\\_BulletHitWall.wav"),
  VL_COMPONENT(SOUND, B::SOUND_BULLET_SAND, "EFNMSounds\\Weapons\\BulletHitSand.wav"),
  VL_COMPONENT(SOUND, B::SOUND_BULLET_WATER, "EFNMSounds\\Weapons\\BulletHitWater.wav"),
  VL_COMPONENT(SOUND, B::SOUND_BULLET_FLESH, "EFNMSounds\\Weapons\\_BulletHitFlesh.wav"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BULLET_SAND, "EFNMModels\\Effects\\BulletOnTheWall\\BulletSand.tex"),
  VL_COMPONENT(SOUND, B::SOUND_BULLET_GRASS, "EFNMSoundsMP\\Weapons\\BulletHitGrass.wav"),
  VL_COMPONENT(SOUND, B::SOUND_BULLET_WOOD, "EFNMSoundsMP\\Weapons\\BulletHitWood.wav"),
  VL_COMPONENT(SOUND, B::SOUND_BULLET_SNOW, "EFNMSoundsMP\\Weapons\\BulletHitSnow.wav"),
  VL_COMPONENT(MODEL, B::MODEL_BLOOD_EXPLODE, "EFNMModels\\Effects\\BloodCloud\\BloodCloud.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BLOOD_EXPLODE, "EFNMModels\\Effects\\BloodCloud\\BloodCloud.tex"),
  VL_COMPONENT(MODEL, B::MODEL_BLOOD_STAIN, "EFNMModels\\Effects\\BloodOnTheWall01\\Blood.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BLOOD_STAIN1, "EFNMModels\\Effects\\BloodOnTheWall01\\BloodStain01.tex"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BLOOD_STAIN2, "EFNMModels\\Effects\\BloodOnTheWall01\\BloodStain02.tex"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BLOOD_STAIN3, "EFNMModels\\Effects\\BloodOnTheWall01\\BloodStain03.tex"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BLOOD_STAIN4, "EFNMModels\\Effects\\BloodOnTheWall01\\BloodStain04.tex"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BLOOD_SPILL1, "EFNMModels\\Effects\\BloodOnTheWall01\\BloodSpill02.tex"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BLOOD_SPILL2, "EFNMModels\\Effects\\BloodOnTheWall01\\BloodSpill05.tex"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_BLOOD_SPILL3, "EFNMModels\\Effects\\BloodOnTheWall01\\BloodSpill06.tex"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_FLOWER1, "EFNMModels\\Effects\\Flowers\\Flowers1s.tex"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_FLOWER2, "EFNMModels\\Effects\\Flowers\\Flowers2s.tex"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_FLOWER3, "EFNMModels\\Effects\\Flowers\\Flowers3s.tex"),
  VL_COMPONENT(MODEL, B::MODEL_SHOCKWAVE, "EFNMModels\\Effects\\ShockWave01\\ShockWave.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_SHOCKWAVE, "EFNMModels\\Effects\\ShockWave01\\Textures\\ShockWave.tex"),
  VL_COMPONENT(MODEL, B::MODEL_CANNON_SHOCKWAVE, "EFNMModels\\Effects\\ShockWave01\\ShockWave.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_CANNON_SHOCKWAVE, "EFNMModels\\Effects\\ShockWave01\\Textures\\ShockWave.tex"),
  VL_COMPONENT(MODEL, B::MODEL_EXPLOSION_STAIN, "EFNMModels\\Effects\\BurnedStainOnTheWall\\BurnedStainOnTheWall.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_EXPLOSION_STAIN, "EFNMModels\\Effects\\BurnedStainOnTheWall\\BurnedStainOnTheWall.tex"),
  VL_COMPONENT(MODEL, B::MODEL_CANNON_EXPLOSION_STAIN, "EFNMModels\\Effects\\BurnedStainOnTheWall\\BurnedStainOnTheWall.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_CANNON_EXPLOSION_STAIN, "EFNMModels\\Effects\\BurnedStainOnTheWall\\BurnedStainOnTheWall.tex"),
  VL_COMPONENT(MODEL, B::MODEL_LASERWAVE, "EFNMModels\\Effects\\ShockWaveGreen\\ShockWaveGreen.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_LASERWAVE, "EFNMModels\\Effects\\ShockWaveGreen\\ShockWaveGreen.tex"),
  VL_COMPONENT(MODEL, B::MODEL_TELEPORT_EFFECT, "EFNMModels\\Effects\\Teleport01\\Teleport.mdl"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_TELEPORT_EFFECT, "EFNMTextures\\Effects\\Effect01\\Effect.tex"),
  VL_COMPONENT(SOUND, B::SOUND_TELEPORT, "EFNMSounds\\Misc\\Teleport.wav"),
  VL_COMPONENT(SOUND, B::SOUND_GIZMO_SPLASH, "EFNMModels\\Enemies\\Gizmo\\Sounds\\Death.wav"),
  VL_COMPONENT(TEXTURE, B::TEXTURE_WATER_WAVE, "EFNMModels\\Effects\\ShockWave01\\Textures\\WaterWave.tex"))

VL_STATES(CBasicEffect,
  VL_PROCEDURE(Main, 1),
  VL_STEP(LiveOut, 0x02590001),
  VL_STEP(Vanish, 0x02590002),
  VL_PROCEDURE(Life, 0x02590003),
  VL_STEP(WaitLife, 0x02590004),
  VL_STEP(LifeOver, 0x02590005),
  VL_STEP(Fade, 0x02590006),
  VL_STEP(WaitFade, 0x02590007),
  VL_STEP(FadeOver, 0x02590008),
  VL_STEP(SoundTail, 0x02590009),
  VL_STEP(WaitSoundTail, 0x0259000A),
  VL_STEP(SoundTailOver, 0x0259000B),
  VL_STEP(Linger, 0x0259000C),
  VL_STEP(WaitLinger, 0x0259000D),
  VL_STEP(LingerOver, 0x0259000E),
  VL_STEP(LifeDone, 0x0259000F))

VL_CLASS_RECORD(CBasicEffect, vl::names::BasicEffect, "", .dec_OnPrecache = &CBasicEffect_Precache)

// ---- life

BOOL CBasicEffect::Main(const CEntityEvent &__eeInput) {
  // The spawn event is at hand only in this first step, so whatever the later steps, the drawing
  // or a load need from it is copied into fields below.
  const ESpawnEffect &eSpawn = vl::InitEvent<ESpawnEffect>(__eeInput);
  const BasicEffectSetup *pbes = FindBasicEffectSetup(eSpawn.betType);
  // The null test comes first, so a type without a row falls through to the ordinary model.
  if (pbes != nullptr && pbes->bes_bEditorModel) InitAsEditorModel();
  else InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  // The flag is added to those the entity already has, whereas the physics and collision flags
  // above are replaced outright.
  SetFlags(GetFlags() | EFFECT_FLAGS);
  // This is the zero point for the fade-in and for the particles' clocks.
  m_tmSpawn = (FLOAT)_pTimer->CurrentTick();
  m_vNormal = eSpawn.vNormal;
  m_vDirection = eSpawn.vDirection;
  m_vStretch = eSpawn.vStretch;
  // The type is kept even when it has no row: the light, the drawing and the sync dump all go back
  // to it later, and the light looks its row up again by it.
  m_betType = eSpawn.betType;
  m_colMultiplyColor = eSpawn.colMuliplier;
  // A type without a set-up has no life, fade, sound or linger, and ends at once.
  if (pbes != nullptr) SetupFromRow(*pbes);
  // This must follow the row's set-up: m_bLightSource defaults to FALSE, so testing it earlier
  // would leave a lit type dark.
  if (m_bLightSource) InitEffectLight(TRUE);
  // From here on LiveOut receives the events, and it starts the life procedure itself.
  return vl::WaitForEvents(*this, stLiveOut);
}

BOOL CBasicEffect::LiveOut(const CEntityEvent &__eeInput) {
  // The two ending events are tested before anything is handed to the life procedure, so they cut
  // short whichever phase is running. Both this path and the normal end of the life lead to
  // Vanish, which is the one place where the effect is destroyed.
  if (__eeInput.Is<EStop>() || __eeInput.Is<EBrushDestroyed>()) return vl::GoOn(*this, stVanish);
  return vl::CallThen(*this, __eeInput, stLife, stVanish);
}

// The engine keeps a destroyed entity's sound going while something still holds it: a stop cuts it here.
BOOL CBasicEffect::Vanish(const CEntityEvent &__eeInput) {
  m_soEffect.Stop();
  Destroy();
  return vl::Done(*this);
}

// The life is a chain of Life, Fade, SoundTail, Linger and LifeDone, in which each phase either
// waits on its timer or passes straight on. With a life of 2 s, a fade of 1 s, a sound of 5 s and
// a wait of 3 s, the effect is shown for 2 s, fades for 1 s, stays hidden for 2 s while the sound
// ends, then lingers for 3 s: 8 s in all.
BOOL CBasicEffect::Life(const CEntityEvent &__eeInput) {
  if (m_fLifeTime > 0) return vl::WaitFor(*this, m_fLifeTime, stWaitLife);
  return vl::GoOn(*this, stFade);
}
BOOL CBasicEffect::WaitLife(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLifeOver); }
BOOL CBasicEffect::LifeOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stFade); }

BOOL CBasicEffect::Fade(const CEntityEvent &__eeInput) {
  // Going on without a fade also keeps m_bFade off, so AdjustShadingParameters does not divide by
  // a fade time of zero.
  if (!(m_fFadeTime > 0)) return vl::GoOn(*this, stSoundTail);
  m_fFadeStartTime = (FLOAT)_pTimer->CurrentTick();
  // The lowest byte of the colour is its alpha, so 0x80 gives 128 / 255, about 0.5. It has to be
  // read before m_bFade goes on, because from then on the drawing overwrites that byte, and the
  // fade would start from its own result.
  m_fFadeStartAlpha = (FLOAT)(GetModelObject()->GetModelColor() & 0xFF) / 255.0f;
  m_bFade = TRUE;
  return vl::WaitFor(*this, m_fFadeTime, stWaitFade);
}
BOOL CBasicEffect::WaitFade(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFadeOver); }
BOOL CBasicEffect::FadeOver(const CEntityEvent &__eeInput) {
  m_bFade = FALSE;
  return vl::GoOn(*this, stSoundTail);
}

// Hidden while the rest of its sound plays.
BOOL CBasicEffect::SoundTail(const CEntityEvent &__eeInput) {
  // This is the planned time on show, taken from the same two fields the waits used, not a
  // measured one. With a life of 1.5 s, a fade of 0.5 s and a sound of 3 s, 1 s of sound is left.
  const FLOAT fShown = m_fLifeTime + m_fFadeTime;
  // A sound no longer than the visible time needs no tail, and the model is then not switched
  // here; Linger does that if it has to wait.
  if (!(fShown < m_fSoundTime)) return vl::GoOn(*this, stLinger);
  SwitchToEditorModel();
  return vl::WaitFor(*this, m_fSoundTime - fShown, stWaitSoundTail);
}
BOOL CBasicEffect::WaitSoundTail(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSoundTailOver); }
BOOL CBasicEffect::SoundTailOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stLinger); }

// Hidden while its particles play out.
BOOL CBasicEffect::Linger(const CEntityEvent &__eeInput) {
  if (!(m_fWaitTime > 0)) return vl::GoOn(*this, stLifeDone);
  // SoundTail may have hidden the effect already, in which case the switch is not made a second
  // time.
  if (GetRenderType() != RT_EDITORMODEL) SwitchToEditorModel();
  // The wait is added after the sound's tail and does not overlap it.
  return vl::WaitFor(*this, m_fWaitTime, stWaitLinger);
}
BOOL CBasicEffect::WaitLinger(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLingerOver); }
BOOL CBasicEffect::LingerOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stLifeDone); }
// This ends the procedure and returns control to LiveOut's call, which goes on to Vanish.
BOOL CBasicEffect::LifeDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- light

void CBasicEffect::InitEffectLight(BOOL bStartAnimation) {
  // After a load the animation is left alone, and a negative index means the light has none.
  if (bStartAnimation && m_iLightAnimation >= 0) {
    try {
      m_aoLightAnimation.SetData_t(CTFILENAME("Animations\\BasicEffects.ani"));
    } catch (const CEngineError &err) {
      // A missing animation file costs only the animation: the error stops here and the light is
      // still built below.
      WarningMessage(TRANS("Cannot load Animations\\BasicEffects.ani: %s"), err.what());
    }
    if (m_aoLightAnimation.GetData() != nullptr) m_aoLightAnimation.PlayAnim(m_iLightAnimation, 0);
  }
  CLightSource lsNew;
  lsNew.ls_ulFlags = EFFECT_LIGHT;
  lsNew.ls_rHotSpot = 0.0f;
  // Colour and ranges come from the type's row, not from saved fields, so m_betType must be set
  // before this call. Main sets it from the event, and on a load the base class has read it back.
  if (const BasicEffectSetup *pbes = FindBasicEffectSetup(m_betType)) {
    lsNew.ls_colColor = pbes->bes_colLight;
    lsNew.ls_rHotSpot = pbes->bes_fLightHotSpot;
    lsNew.ls_rFallOff = pbes->bes_fLightFallOff;
  }
  // The light keeps a pointer to this entity's own animation object, not a copy. A pointer like
  // that would mean nothing in a save, which is one reason to build the light anew after each
  // load. Null stands for a steady light.
  lsNew.ls_paoLightAnimation = m_aoLightAnimation.GetData() != nullptr ? &m_aoLightAnimation : nullptr;
  lsNew.ls_penEntity = this;
  m_lsLightSource.SetLightSource(lsNew);
}

// The light is not saved; the animation object comes back as it was saved, so the light's animation goes
// on from where it stood instead of starting over at every load.
void CBasicEffect::Read_t(CTStream *istr) {
  // The base class reads first, because it brings back m_bLightSource, the type and the animation
  // object that the light is built from.
  CRationalEntity::Read_t(istr);
  if (m_bLightSource) InitEffectLight(FALSE);
}

// A prediction copy never offers its light.
CLightSource *CBasicEffect::GetLightSource() {
  return m_bLightSource && !(GetFlags() & ENF_PREDICTOR) ? &m_lsLightSource : nullptr;
}

void CBasicEffect::DumpSync_t(CTStream &strm, INDEX iExtensiveSyncCheck) {
  CRationalEntity::DumpSync_t(strm, iExtensiveSyncCheck);
  // The type is added so that two dumps show a difference when the same effect was set up
  // differently.
  strm.FPrintF_t("Type: %d\n", (int)m_betType);
}

// ---- drawing

// Only the model's alpha changes: down over the fade from what it had, or up over the first part of the
// life for a type that fades in. The light it is given stays as it is.
BOOL CBasicEffect::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  CModelObject *pmo = GetModelObject();
  if (pmo == nullptr) return FALSE;
  auto SetAlpha = [&](DOUBLE dAlpha) {
    // The clamp keeps the value inside the alpha byte: 256 would be 0x100 and would set a bit of
    // the blue byte next to it.
    const INDEX iAlpha = std::clamp(vl::TruncToIndex(dAlpha), (INDEX)0, (INDEX)255);
    pmo->SetModelColor((pmo->GetModelColor() & 0xFFFFFF00u) | (ULONG)iAlpha);
  };
  // The fade-out comes first, so a type that has both stops fading in once its fade begins.
  if (m_bFade) {
    // The plain tick matches the clock m_fFadeStartTime was taken from, and the floor of 0 covers
    // a frame drawn after the fade's end.
    const FLOAT fRemaining = std::max(m_fFadeStartTime + m_fFadeTime - (FLOAT)_pTimer->CurrentTick(), 0.0f);
    // With a fade of 2 s from alpha 0.5 and 1 s left, this gives 1 * 0.5 / 2 * 255 = 63.75, which
    // is stored as 63.
    SetAlpha(fRemaining * m_fFadeStartAlpha / m_fFadeTime * 255.0f);
  } else if (m_fFadeInSpeed > 0) {
    // Full alpha is reached after the life divided by the speed. With a life of 2 s and a speed of
    // 4 that is 0.5 s, and at 0.25 s the value is 0.25 * 4 / 2 = 0.5, so alpha 127. Beyond that
    // the clamp holds it at full.
    const FLOAT fIn = ((FLOAT)_pTimer->GetLerpedCurrentTick() - m_tmSpawn) * m_fFadeInSpeed / m_fLifeTime;
    SetAlpha(255.0f * std::clamp(fIn, 0.0f, 1.0f));
  }
  return FALSE;
}

void CBasicEffect::RenderParticles() {
  // The swirl and the dust take one size, not three, so a stretch of (1, 2, 3) becomes 2.
  const FLOAT fMeanStretch = (m_vStretch(1) + m_vStretch(2) + m_vStretch(3)) / 3.0f;
  // The spray is independent of the switch below, so an effect can draw both.
  if (m_eptType != 0) {
    // For bullet stains the stretch property is the direction of their spray.
    Particles_BulletSpray((INDEX)en_ulID, GetLerpedPlacement().pl_PositionVector, m_vGravity, m_eptType, m_tmSpawn,
                          m_vStretch, BULLET_SPRAY_STRETCH);
  }
  // Types not listed here draw no particles of their own beyond the spray.
  switch (m_betType) {
    case BEF_EXPLOSION_DEBRIS:
      Particles_ExplosionDebris1(this, m_tmSpawn, m_vStretch, m_colMultiplyColor);
      Particles_ExplosionDebris2(this, m_tmSpawn, m_vStretch, m_colMultiplyColor);
      Particles_ExplosionDebris3(this, m_tmSpawn, m_vStretch, m_colMultiplyColor);
      break;
    case BEF_COLLECT_ENERGY: Particles_CollectEnergy(this, m_tmSpawn, m_tmSpawn + m_fLifeTime); break;
    case BEF_EXPLOSION_SMOKE:
      // The smoke rises once the blast's life is over.
      if ((FLOAT)_pTimer->GetLerpedCurrentTick() > m_tmSpawn + m_fLifeTime) {
        // The end of the life is passed as the start time, so the smoke begins from its own zero.
        // It can be seen only while the entity still exists, that is during the fade, the sound's
        // tail or the linger, so such a type needs at least one of them.
        Particles_ExplosionSmoke(this, m_tmSpawn + m_fLifeTime, m_vStretch, m_colMultiplyColor);
      }
      break;
    case BEF_SUMMONER_STAR_EXPLOSION:
      Particles_SummonerExplode(this, GetPlacement().pl_PositionVector, 60.0f, 1.0f, m_tmSpawn, m_fLifeTime);
      break;
    case BEF_GROWING_SWIRL: Particles_GrowingSwirl(this, fMeanStretch, m_tmSpawn); break;
    case BEF_DISAPPEAR_DUST: Particles_DisappearDust(this, fMeanStretch, m_tmSpawn); break;
    case BEF_DUSTFALL: Particles_DustFall(this, m_tmSpawn, m_vStretch); break;
    default: break;
  }
}

// ---- stains

// The set-up tells the index of every stretch before it fits (SetModel follows the stretch of a type).
void CBasicEffect::StainToNearestPolygon() {
  // The effect hands over its own stretch and gravity. RenderParticles later passes that same
  // m_vGravity to the hit spray.
  vl::stain::FitToNearestPolygon(*this, m_betType, m_vStretch, m_vGravity, TRUE);
}
// This deals with the gravity alone, without fitting the effect to a polygon. The property's
// default is a zero vector, which gives the hit spray no direction to fall in.
void CBasicEffect::GravityFromOwnSector() { vl::stain::GravityFromOwnSector(*this, m_vGravity); }
