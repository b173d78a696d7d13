#pragma once
// A placed light: point, ambient or directional, with an optional lens flare and up to two light
// animations. Main sets it up once; afterwards only the destruction of what it hangs on and animation
// changes reach it.
#include <Vorlund/Common/Global.h>

// Sent by a destroyed model holder, brush or other destructible to everything parented to it.
class VL_API ERangeModelDestruction : public TEntityEvent<ERangeModelDestruction, EVENTCODE(217, 0)> {};

// Sent by the animation changer (and forwarded by the animation hub) to switch animations and colours.
class VL_API EChangeAnim : public TEntityEvent<EChangeAnim, EVENTCODE(218, 0)> {
public:
  INDEX iModelAnim = 0;
  BOOL bModelLoop = FALSE;
  INDEX iTextureAnim = 0;
  BOOL bTextureLoop = FALSE;
  INDEX iLightAnim = 0;
  INDEX iAmbientLightAnim = 0;
  BOOL bLightLoop = FALSE;
  BOOL bAmbientLightLoop = FALSE;
  COLOR colAmbient = 0xFFFFFFFF;
  COLOR colDiffuse = 0xFFFFFFFF;
};

enum LightType {
  LT_POINT = 0,
  LT_AMBIENT = 1,
  LT_STRONG_AMBIENT = 2,
  LT_DIRECTIONAL = 3,
  LT_STRONG_POINT = 4,
};
VL_DECLARE_ENUM(LightType);

enum LensFlareType {
  LFT_NONE = 0,
  LFT_STANDARD = 1,
  LFT_STANDARD_REFLECTIONS = 2,
  LFT_YELLOW_STAR_RED_RING = 3,
  LFT_WHITE_GLOW_STAR_RED_RING = 4,
  LFT_WHITE_GLOW_STAR = 5,
  LFT_WHITE_STAR_RED_RING_STREAKS = 6,
  LFT_WHITE_STAR_RED_REFLECTIONS = 7,
  LFT_BLUE_STAR_BLUE_REFLECTIONS = 8,
  LFT_PV_SPACE_SHIP_WINDOW_FLARE = 9,
  LFT_YELLOW_STAR_RED_RING_FAR = 10,
  LFT_WHITE_GLOW_FAR = 11,
  LFT_WHITE_GLOW_STAR_NG = 12,
};
VL_DECLARE_ENUM(LensFlareType);

class VL_API CLight : public CEntity {
  VL_ENTITY_CLASS(CLight, CEntity, 200)
  static constexpr SLONG MODEL_LIGHT = 0xC801;
  static constexpr SLONG TEXTURE_POINT = 0xC802;
  static constexpr SLONG TEXTURE_AMBIENT = 0xC803;
  static constexpr SLONG TEXTURE_REAL_AMBIENT = 0xC804;
  static constexpr SLONG MODEL_SPOT = 0xC805;
  static constexpr SLONG TEXTURE_SPOT = 0xC806;

  // Other classes write the colours and read the animation objects, so they stay public.
  COLOR m_colColor;
  COLOR m_colDirectionalAmbient;
  FLOAT m_rFallOff;
  FLOAT m_rHotSpot;
  INDEX m_iPolygonIllumination;
  LightType m_eType;
  CTString m_strDescription;
  CTString m_strName;
  BOOL m_bDarkLight;
  FLOAT m_fClipNear;
  FLOAT m_fClipFar;
  BOOL m_bSubstractSectorAmbient;
  BOOL m_bRenderAsSmall;
  LensFlareType m_eLensFlare;
  BOOL m_bBackground;
  BOOL m_bLensFlareOnly;
  CTFileName m_fnmLightAnimationFile;
  INDEX m_iLightAnimation;
  FLOAT m_fLightAnimationOffset;
  CAnimObject m_aoLightAnimation;
  BOOL m_bTargetable;
  BOOL m_bDynamic;
  BOOL m_bDiffusion;
  CTFileName m_fnmAmbientLightAnimationFile;
  INDEX m_iAmbientLightAnimation;
  CAnimObject m_aoAmbientLightAnimation;

  CLightSource m_lsLightSource;
  // Not saved: a loaded light hands the engine its parameters again on the first question.
  BOOL m_bLightSourceSet = FALSE;

  // Writes the record's parameters from the properties; may clear "Dark light" and "Diffusion" where
  // the type cannot have them.
  void SetupLightSource(CLightSource &lsNew);

  SLONG GetUsedMemory() override;
  BOOL HandleEvent(const CEntityEvent &ee) override;
  const CTString &GetName() const override;
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override;
  BOOL IsImportant() const override;
  CLightSource *GetLightSource() override;
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;
  void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) override;

  VL_MAIN();

private:
  void LoadAnimation(CTFileName &fnm, CAnimObject &ao, INDEX iAnim);
  void ApplyNewLightSource();
};
