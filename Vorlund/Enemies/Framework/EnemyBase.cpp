#include <Vorlund/Enemies/Framework/EnemyBase.h>

VL_PROPERTIES(CEnemyBase,
  VL_PROPERTY(ENTITYPTR, 3, m_penEnemy, "", 0, nullptr))
VL_NO_COMPONENTS(CEnemyBase)
VL_STATES(CEnemyBase, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, 0x01367fff))
VL_CLASS_RECORD(CEnemyBase, "Enemy Base", "")

CTString CEnemyBase::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return CTString::Format(TRANS("%s killed %s"), GetClass()->dec_strName, strPlayerName.c_str());
}

// Waits as the level placed it; sensing, moving and fighting come with the enemy framework.
BOOL CEnemyBase::Main(const CEntityEvent &__eeInput) {
  return vl::WaitForever(*this);
}
