#pragma once
// An emitter a level places, seen in the editor only: one ambient particle effect of its type at its
// place, drawn by the renderer of that type with the general properties as that renderer reads them
// (ParticlesHolder.cpp's row per type). EActivate and EDeactivate switch it, and it keeps when, so that
// the renderers fade in and out; while on, a "Lava Erupting" holder starts a new eruption after each
// pause of Param2 + a random share of Param3.
#include <Vorlund/Common/Global.h>

enum ParticlesHolderType : INDEX {
  PHT_SPIRAL = 1,
  PHT_EMANATE = 2,
  PHT_STARDUST = 3,
  PHT_ATOMIC = 4,
  PHT_RISING = 5,
  PHT_FOUNTAIN = 6,
  PHT_SMOKE = 7,
  PHT_BLOOD = 8,
  PHT_EMANATE_PLANE = 9,
  PHT_SAND_FLOW = 10,
  PHT_WATER_FLOW = 11,
  PHT_LAVA_FLOW = 12,
  PHT_LAVA_ERUPTING = 13,
  PHT_WATERFALL_FOAM = 14,
  PHT_CHIMNEY_SMOKE = 15,
  PHT_WATERFALL = 16,
  PHT_TWISTER = 17,
  PHT_ROCKET_MOTOR = 18,
  PHT_COLLECT_ENERGY = 19,
};
VL_DECLARE_ENUM(ParticlesHolderType);

class VL_API CParticlesHolder : public CMovableModelEntity {
  VL_ENTITY_CLASS(CParticlesHolder, CMovableModelEntity, 223)
  enum : SLONG {
    MODEL_TELEPORT = (223 << 8) + 0x01,
    TEXTURE_BOUNDING_BOX = (223 << 8) + 0x02,
  };
  // The stretches a level may give, at either sign for the three axes.
  static constexpr FLOAT MIN_STRETCH = 0.01f;
  static constexpr FLOAT MAX_STRETCH = 100.0f;

  ParticlesHolderType m_phtType;
  ParticleTexture m_ptTexture;
  INDEX m_ctCount;
  FLOAT m_fStretchAll;
  FLOAT m_fStretchX;
  FLOAT m_fStretchY;
  FLOAT m_fStretchZ;
  CTString m_strName;
  CTString m_strDescription;
  BOOL m_bBackground;
  BOOL m_bTargetable;
  FLOAT m_fSize;
  FLOAT m_fParam1;
  FLOAT m_fParam2;  // also the shortest pause between eruptions
  FLOAT m_fParam3;  // also the most a pause adds to it at random
  BOOL m_bActive;
  FLOAT m_tmActivated;    // the latest switch-on; of a lava holder, the latest eruption
  FLOAT m_tmDeactivated;  // the latest switch-off; while on, far after the switch-on
  FLOAT m_fMipFactorDisappear;

  SLONG GetUsedMemory() override;
  CPlacement3D GetLerpedPlacement() const override { return CEntity::GetLerpedPlacement(); }
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override { return m_strDescription; }
  BOOL IsTargetable() const override { return m_bTargetable; }
  void RenderParticles() override;
  void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) override;

  VL_MAIN();
  VL_STATE(Active, 0x01);
  VL_STATE(Pause, 0x02);  // one pause of the loop while on
  VL_STATE(Inactive, 0x03);
  VL_STATE(InactiveWait, 0x04);  // for EActivate
};
