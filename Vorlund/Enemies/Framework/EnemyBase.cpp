#include <Vorlund/Enemies/Framework/EnemyBase.h>

VL_PROPERTIES(CEnemyBase,
  VL_PROPERTY(ENTITYPTR, 3, m_penEnemy, "", 0, nullptr))
VL_NO_COMPONENTS(CEnemyBase)
VL_STATES(CEnemyBase, VL_LEGACY_PROCEDURE(1, -1, Main), VL_LEGACY_SUBHANDLER(0x01367fff, Main, 01))
VL_CLASS_RECORD(CEnemyBase, "Enemy Base", "")

CTString CEnemyBase::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return CTString::Format(TRANS("%s killed %s"), GetClass()->dec_strName, strPlayerName.c_str());
}

// Waits as the level placed it; sensing, moving and fighting come with the enemy framework.
BOOL CEnemyBase::Main(const CEntityEvent &__eeInput) {
  SetTimerAt(-1.0);
  Jump(0x01367fff, FALSE, EBegin());
  return TRUE;
}
BOOL CEnemyBase::H0x01367fff_Main_01(const CEntityEvent &__eeInput) { return __eeInput.Is<EBegin>(); }
