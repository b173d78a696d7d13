#pragma once
// The placed model of older levels: one model with one texture, a stretch, its model, texture and light
// animations, collision, cluster shadows, background and an optional custom shading. No events, no
// damage: it sets itself up once and stands.
#include <Vorlund/Common/Global.h>

class VL_API CModelHolder : public CEntity {
  VL_ENTITY_CLASS(CModelHolder, CEntity, 203)
  // Its stretch stays within these; it cannot be mirrored.
  static constexpr FLOAT fMinStretch = 0.01f;
  static constexpr FLOAT fMaxStretch = 100.0f;

  CTFileName m_fnModel;
  CTFileName m_fnmTexture;
  FLOAT m_fStretchAll;
  FLOAT m_fStretchX;
  FLOAT m_fStretchY;
  FLOAT m_fStretchZ;
  CTString m_strName;
  CTString m_strDescription;
  BOOL m_bColliding;
  INDEX m_iModelAnimation;
  INDEX m_iTextureAnimation;
  BOOL m_bClusterShadows;
  BOOL m_bBackground;
  BOOL m_bCustomShading;
  ANGLE3D m_aShadingDirection;
  COLOR m_colLight;
  COLOR m_colAmbient;
  CTFileName m_fnmLightAnimation;
  INDEX m_iLightAnimation;
  CAnimObject m_aoLightAnimation;

  // The model file of the last set-up, not saved: after a load the first set-up only remembers it.
  CTFileName m_fnmLastModel;

  void SetupModel();

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override { return m_strDescription; }
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;

  VL_MAIN();

private:
  void ClampStretch();
  void LoadLightAnimation();
};
