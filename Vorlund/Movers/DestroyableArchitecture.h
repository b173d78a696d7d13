#pragma once
// A piece of level geometry that can be destroyed: damage breaks it into stone cubes, and the final
// boss's blow (EBrushDestroyedByDevil) collapses it as an obelisk or a pylon, whose nine pre-modelled
// parts fly off as debris while an effector plays the collapse. Either way the brush is hidden, without
// collision, tells what is attached to it, and reacts to nothing more. Its polygons may take a gradient
// from a gradient marker.
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/World/GradientMarker.h>
#include <array>

class VL_API CDestroyableArchitecture : public CMovableBrushEntity {
  VL_ENTITY_CLASS(CDestroyableArchitecture, CMovableBrushEntity, 107)
  static constexpr SLONG TEXTURE_OBELISK = (107 << 8) + 10;
  static constexpr SLONG MODEL_OBELISK_01 = (107 << 8) + 11;  // the nine parts are 11 to 19
  static constexpr SLONG TEXTURE_PYLON = (107 << 8) + 20;
  static constexpr SLONG MODEL_PYLON_01 = (107 << 8) + 21;  // the nine parts are 21 to 29
  static constexpr SLONG CLASS_DEBRIS = (107 << 8) + 30;
  static constexpr SLONG CLASS_EFFECTOR = (107 << 8) + 31;
  static constexpr SLONG MODEL_STONE = (107 << 8) + 32;
  static constexpr SLONG TEXTURE_STONE = (107 << 8) + 33;

  // One pre-modelled part of a set piece: its model and where it stands above the brush's position, in
  // world axes, before the stretch.
  struct Part {
    SLONG idModel;
    FLOAT3D vOffset;
  };
  // A set piece and how its parts fly: the launch grows with a part's height (the pylon's, thrown along
  // the blow) or falls with it (the obelisk's, falling apart where it stands).
  struct SetPiece {
    EffectorEffectType eetType = ET_NONE;
    SLONG idTexture = 0;
    std::array<Part, 9> aParts{};
    FLOAT fBlowWeight = 0.0f;     // the share of the blow direction in the launch
    FLOAT fSideCentre = 0.5f;     // the random sideways push along z is FRnd minus this
    BOOL bHighFliesFastest = FALSE;
    FLOAT fSpin = 0.0f;           // the rotation's scale, degrees per second
    BOOL bEffectorTakesBlow = FALSE;
  };
  static const SetPiece &Obelisk();
  static const SetPiece &Pylon();

  CTString m_strName;
  FLOAT m_fHealth;  // below 0 damage is ignored
  EffectorEffectType m_etType;
  FLOAT3D m_vDamageDir;  // the devil's blow
  FLOAT m_fStretch;
  CEntityPointer m_penGradient;
  COLOR m_colDebrises;
  INDEX m_ctDebrises;
  FLOAT m_fDebrisBlowPower;
  FLOAT m_fCubeFactor;
  BOOL m_bBlowupByDamager;
  FLOAT m_fDustStretch;

  void Precache() override;
  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;
  const CTString &GetGradientName(INDEX iGradient) override;
  BOOL GetGradient(INDEX iGradient, CGradientParameters &gpGradient) override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;

  VL_MAIN();
  VL_STATE(WaitForDestruction, 0);
  VL_STATE(Destroyed, 1);

private:
  BOOL PassesDamage(INDEX dmtType) const;
  void BreakIntoCubes();
  void Shatter(const SetPiece &sp);
  // Hidden, without collision, all its properties back to their defaults.
  void Vanish();
  template <class E> void SendToChildren(const E &ee) {
    for (CEntity *penChild : en_apenChildren) penChild->SendEvent(ee);
  }
};
