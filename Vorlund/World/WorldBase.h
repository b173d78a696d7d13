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
  // The marker slots, each group in the order of its properties.
  CEntityPointer m_apenGravity[ctGravities];
  CEntityPointer m_apenFog[ctFogs];
  CEntityPointer m_apenHaze[ctHazes];
  CEntityPointer m_apenMirror[ctMirrors];
  CEntityPointer m_apenGradient[ctGradients];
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

  VL_MAIN();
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
