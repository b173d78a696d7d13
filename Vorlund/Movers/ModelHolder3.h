#pragma once
// A placed skeletal model: loaded from its configuration file, stretched, with collision, shadow and
// background flags and two shading overrides; switched on and off by activation, removed with what hangs
// on it by a range destruction. It takes no damage.
#include <Vorlund/Common/Global.h>

enum KinroShadowType : INDEX {
  KST_NONE = 0,
  KST_CLUSTER = 1,
  KST_POLYGONAL = 2,
};
VL_DECLARE_ENUM(KinroShadowType);

enum KinroCustomShadingType : INDEX {
  KCST_AUTOMATIC = 0,
  KCST_CONSTANT = 1,
  KCST_CUSTOMIZED = 2,
};
VL_DECLARE_ENUM(KinroCustomShadingType);

class VL_API CModelHolder3 : public CRationalEntity {
  VL_ENTITY_CLASS(CModelHolder3, CRationalEntity, 242)
  // Each stretch keeps its size within these, and its sign.
  static constexpr FLOAT fMinStretch = 0.01f;
  static constexpr FLOAT fMaxStretch = 1000.0f;

  CTFileName m_fnModel;
  FLOAT m_fStretchAll;
  ANGLE3D m_vStretchXYZ;  // the x, y and z stretch
  CTString m_strName;
  CTString m_strDescription;
  BOOL m_bColliding;
  KinroShadowType m_stClusterShadows;
  BOOL m_bBackground;
  BOOL m_bTargetable;
  KinroCustomShadingType m_cstCustomShading;
  ANGLE3D m_aShadingDirection;
  COLOR m_colLight;
  COLOR m_colAmbient;
  BOOL m_bActive;
  FLOAT m_fClassificationStretch;
  FLOAT m_fMaxTessellationLevel;

  void SetupModel();

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override { return m_strDescription; }
  BOOL IsTargetable() const override { return m_bTargetable; }
  FLOAT3D GetClassificationBoxStretch() override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) override;
  FLOAT GetMaxTessellationLevel() override { return m_fMaxTessellationLevel; }
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override {}
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;

  VL_MAIN();
  VL_STATE(EventLoop, 1);  // waits for ever, takes every event
  VL_RESERVED_STATES(0x00, 0x02);

private:
  void ApplyStretch();
};
