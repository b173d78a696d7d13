#pragma once
// Casts a ray along its own facing twenty times a second and keeps its target a given distance short of
// where the ray ends: a marker or light that follows a surface, a laser dot, a point other entities aim
// at. It remembers what the ray hit and where the target was put.
#include <Vorlund/Common/Global.h>

class VL_API CCaster : public CRationalEntity {
  VL_ENTITY_CLASS(CCaster, CRationalEntity, 22549)
  static constexpr SLONG MODEL_CASTER = (22549 << 8) + 1;
  static constexpr SLONG TEXTURE_CASTER = (22549 << 8) + 2;
  static constexpr TIME tmCastPeriod = 0.05;
  // A ray that starts this close to a brush goes on through it, so a caster set into a wall sees past it.
  static constexpr FLOAT fNearBrush = 1.0f;
  static constexpr INDEX ctMostContinues = 10;

  CTString m_strName;
  mutable CTString m_strDescription;  // written by GetDescription
  CEntityPointer m_penTarget;
  BOOL m_bActive;
  FLOAT m_fRange;
  FLOAT3D m_vHitPos;  // where the target was last put
  FLOAT m_fDistanceFromHit;
  BOOL m_bStored;  // kept and saved; nothing reads it
  CEntityPointer m_penHitTarget;

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override { return m_penTarget.ep_pen; }
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitForStart, 0);
  VL_STATE(AfterStart, 1);
  VL_STATE(NextCast, 4);
  VL_STATE(WaitForCast, 2);  // takes every event
  VL_STATE(AfterCast, 3);
  VL_STATE(EndMain, 5);  // never entered: the casting loop has no end

private:
  void Cast();
};
