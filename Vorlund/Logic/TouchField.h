#pragma once
// A field brush that reports what enters it: the enter target gets its event for each entity passing in;
// with an exit check it then watches until nothing is inside and sends the exit event. It may take
// players only, block other bodies (pushing enemies back) and stop enemy projectiles. EDeactivate and
// EActivate switch it off and on.
#include <Vorlund/Common/Global.h>

class VL_API CTouchField : public CRationalEntity {
  VL_ENTITY_CLASS(CTouchField, CRationalEntity, 206)
  static constexpr SLONG TEXTURE_FIELD = (206 << 8) + 1;
  static constexpr FLOAT fEnemyPush = 20.0f;

  CTString m_strName;
  CEntityPointer m_penEnter;
  EventEType m_eetEnter;
  CEntityPointer m_penExit;
  EventEType m_eetExit;
  BOOL m_bActive;
  BOOL m_bPlayersOnly;
  FLOAT m_tmExitCheck;  // 0: no exit check
  BOOL m_bBlockNonPlayers;
  CEntityPointer m_penLastIn;  // the entity watched for the exit: the causer of the exit event
  BOOL m_bBlockGroundEnemiesOnly;  // kept for the editor; no behaviour reads it
  BOOL m_bBlockEnemyProjectiles;
  BOOL m_bTakeJetpack;  // kept for the editor; no behaviour reads it

  CFieldSettings m_fsField;  // filled on first use

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  CFieldSettings *GetFieldSettings() override;

  VL_MAIN();
  VL_STATE(Active, 0);
  VL_STATE(ActiveWait, 1);
  VL_STATE(ExitCheck, 3);
  VL_STATE(ExitCheckLoop, 6);
  VL_STATE(ExitCheckWait, 4);
  VL_STATE(StillInside, 5);
  VL_STATE(Inactive, 8);
  VL_STATE(InactiveWait, 9);

private:
  BOOL Enter(CEntity *penPassing);
  void StopEnemyProjectile(CEntity *penPassing);
  void PushEnemy(CEntity *penOther);
};
