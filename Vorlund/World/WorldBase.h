#pragma once
// The entity of the level's world brushes. It answers the engine's brush questions (forces of sectors,
// fog, haze, mirrors and gradients of polygons, visibility tweaks, opacity) from its markers and a table
// of standard forces, and carries the module's world-wide hooks.
#include <Engine/World/WorldParams.h>
#include <Vorlund/Common/Global.h>

class VL_API CWorldBase : public CEntity {
  VL_ENTITY_CLASS(CWorldBase, CEntity, 100)
  static constexpr INDEX ctGravities = 10, ctFogs = 10, ctHazes = 5, ctMirrors = 5, ctGradients = 20;
  // Forces 0-9 are the standard ones, 10-19 the gravity slots.
  static constexpr INDEX ctStandardForces = 10;
  // Mirrors 1-8 are the standard ones, 9-13 the mirror slots.
  static constexpr INDEX iFirstMirrorSlot = 9;

  CTString m_strName;
  CTString m_strDescription;  // rewritten by Main
  BOOL m_bZoning;
  BOOL m_bBackground;
  BOOL m_bAnchored;
  CEntityPointer m_penGravity0, m_penGravity1, m_penGravity2, m_penGravity3, m_penGravity4,
      m_penGravity5, m_penGravity6, m_penGravity7, m_penGravity8, m_penGravity9;
  CEntityPointer m_penFog0, m_penFog1, m_penFog2, m_penFog3, m_penFog4, m_penFog5, m_penFog6, m_penFog7,
      m_penFog8, m_penFog9;
  CEntityPointer m_penHaze0, m_penHaze1, m_penHaze2, m_penHaze3, m_penHaze4;
  CEntityPointer m_penMirror0, m_penMirror1, m_penMirror2, m_penMirror3, m_penMirror4;
  CEntityPointer m_penGradient0, m_penGradient1, m_penGradient2, m_penGradient3, m_penGradient4,
      m_penGradient5, m_penGradient6, m_penGradient7, m_penGradient8, m_penGradient9, m_penGradient10,
      m_penGradient11, m_penGradient12, m_penGradient13, m_penGradient14, m_penGradient15, m_penGradient16,
      m_penGradient17, m_penGradient18, m_penGradient19;
  ULONG m_cbClassificationBits;
  ULONG m_vbVisibilityBits;
  FLOAT m_fOpacity;

  // The marker in slot i of each group, or none (also for a slot out of range).
  CEntity *GravitySlot(INDEX i) const;
  CEntity *FogSlot(INDEX i) const;
  CEntity *HazeSlot(INDEX i) const;
  CEntity *MirrorSlot(INDEX i) const;
  CEntity *GradientSlot(INDEX i) const;

  FLOAT GetOpacity() override;
  SLONG GetUsedMemory() override;
  BOOL HandleEvent(const CEntityEvent &ee) override;
  const CTString &GetName() const override;
  const CTString &GetDescription() const override;
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;
  const CTString &GetForceName(INDEX iForce) override;
  void GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) override;
  CEntity *GetForceController(INDEX iForce) override;
  const CTString &GetFogName(INDEX iFog) override;
  BOOL GetFog(INDEX iFog, CFogParameters &fpFog) override;
  const CTString &GetHazeName(INDEX iHaze) override;
  BOOL GetHaze(INDEX iHaze, CHazeParameters &hpHaze, FLOAT3D &vViewDir) override;
  const CTString &GetMirrorName(INDEX iMirror) override;
  BOOL GetMirror(INDEX iMirror, CMirrorParameters &mpMirror) override;
  const CTString &GetGradientName(INDEX iGradient) override;
  BOOL GetGradient(INDEX iGradient, CGradientParameters &gpGradient) override;
  ULONG GetVisTweaks() override;

  // Drops the shadows cached for every gradient whose slot holds that marker (the marker moved).
  void UncacheGradientShadows(CEntity *penGradientMarker);

  VL_HANDLER(Main);
};

// The standard force of a force number below 10 into the gravity record; other numbers change nothing,
// and the field record is never touched. For brushes that answer force queries like the world does.
VL_API void GetStdForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField);

// The world-frame hook: scrolls, turns and ripples the world's texture transformations and recolours
// its pulsating and controller-driven blendings from the game time. It keeps no state.
VL_API void AnimateWorldTextures(CWorld *pwo);
// Plate blending iBlend rising for two seconds from tmStart and falling for two from tmStop, pulsing
// twice a second when asked; only alpha (0x10) and additive (0x20) rows change.
VL_API void PlateBlendColor(CWorld *pwo, INDEX iBlend, TIME tmStart, TIME tmStop, BOOL bPulsate);
// The morph room's blending: a quickening pulse from tmStart that settles to full in ten seconds.
VL_API void MorphRoomBlendColor(CWorld *pwo, INDEX iBlend, TIME tmStart);

// The lightning colour animation that the world's texture animation reads; loaded by class init.
VL_API extern CAnimObject LightningColorAnim;
// The shadow texture of simple model shadows; the engine layer does not have it yet, so the module
// keeps it.
VL_API extern CTextureObject _toSimpleModelShadow;
