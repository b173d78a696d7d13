#pragma once
// The diving enemy: swims in liquid and may walk on the ground. In liquid it uses a twin of each of its
// speeds, distances and fire times, steers straight at its destination in three dimensions and attacks
// through its dive hooks; it changes mode by itself after every physics step and then thinks again.
#include <Vorlund/Enemies/Framework/EnemyBase.h>

enum EnemyDiveType : INDEX { EDT_GROUND_ONLY = 0, EDT_DIVE_ONLY = 1, EDT_GROUND_DIVE = 2 };
VL_DECLARE_ENUM(EnemyDiveType);

class VL_API CEnemyDive : public CEnemyBase {
  VL_ENTITY_CLASS(CEnemyDive, CEnemyBase, 313)
  static constexpr SLONG CLASS_BASE = 0x13901;

  EnemyDiveType m_EedtType;
  BOOL m_bInLiquid;
  FLOAT m_fLiquidWalkSpeed;
  ANGLE m_aLiquidWalkRotateSpeed;
  FLOAT m_fLiquidAttackRunSpeed;
  ANGLE m_aLiquidAttackRotateSpeed;
  FLOAT m_fLiquidCloseRunSpeed;
  ANGLE m_aLiquidCloseRotateSpeed;
  FLOAT m_fLiquidAttackDistance;
  FLOAT m_fLiquidCloseDistance;
  FLOAT m_fLiquidAttackFireTime;
  FLOAT m_fLiquidCloseFireTime;
  FLOAT m_fLiquidStopDistance;
  FLOAT m_fLiquidIgnoreRange;
  FLOAT m_fLiquidLockOnEnemyTime;

  void PostMoving() override;
  FLOAT &GetPropA(FLOAT &fProperty) override;
  ULONG SetDesiredMovement() override;
  void StartPathFinding() override;
  BOOL CanHitEnemy(CEntity *penTarget, FLOAT fCosAngle) override;
  BOOL MayMoveToAttack() override;
  void AdjustDifficulty() override;
  // Hooks where a diving enemy changes its collision box.
  virtual void ChangeCollisionToLiquid() {}
  virtual void ChangeCollisionToGround() {}
  void SetEntityPosition();

  VL_STATE(Hit, 0x00);
  VL_STATE(Fire, 0x01);
  VL_STATE(MainLoop, 0x02);
  VL_MAIN();
  VL_STATE(GroundHit, 0x03);
  VL_STATE(GroundFire, 0x04);
  VL_STATE(DiveHit, 0x05);
  VL_STATE(DiveFire, 0x06);
};
