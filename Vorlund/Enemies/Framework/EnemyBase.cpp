#include <Vorlund/Enemies/Framework/EnemyBase.h>

VL_PROPERTIES(CEnemyBase,
  VL_PROPERTY(ENTITYPTR, 3, m_penEnemy, "", 0, nullptr))
VL_NO_COMPONENTS(CEnemyBase)
VL_NO_STATES(CEnemyBase)
VL_CLASS_RECORD(CEnemyBase, "Enemy Base", "")

CTString CEnemyBase::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return CTString::Format(TRANS("%s killed %s"), GetClass()->dec_strName, strPlayerName.c_str());
}
