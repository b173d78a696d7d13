#pragma once
// Lets a level hurt or remove entities when it is triggered: one blow of a chosen damage type and amount
// to one entity, and the death, or the silent removal, of every entity of a named class.
#include <Vorlund/Common/Global.h>
#include <vector>

class VL_API CDamager : public CRationalEntity {
  VL_ENTITY_CLASS(CDamager, CRationalEntity, 229)
  static constexpr SLONG MODEL_DAMAGER = (229 << 8) + 1;
  static constexpr SLONG TEXTURE_DAMAGER = (229 << 8) + 2;

  CTString m_strName;
  CTString m_strDescription;  // the damage type's name and the amount, set when it starts
  INDEX m_dmtType;            // DamageType
  FLOAT m_fAmmount;
  CEntityPointer m_penToDamage;
  BOOL m_bDamageFromTriggerer;
  CEntityPointer m_penLastDamaged;
  FLOAT m_tmLastDamage;
  CTString m_strKillClass;
  CTString m_strDestroyClass;

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override { return m_strDescription; }
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitLoop, 2);
  VL_STATE(WaitForTrigger, 0);
  VL_STATE(Triggered, 1);

private:
  // The entities of the world derived from the class, players left out, gathered before any is acted on.
  void Gather(const CTString &strClass, std::vector<CEntity *> &apen);
  // Takes out of the list the companions of the players in play.
  void LeaveCompanions(std::vector<CEntity *> &apen);
  void DestroyAllOfClass();
  void KillAllOfClass();
  void DealBlow(CEntity *penCaused);
};
