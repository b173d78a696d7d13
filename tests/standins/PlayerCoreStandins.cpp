// Stand-ins for what kills a player in the core tests: an enemy with a kill text of its own, one with
// the common enemy's text, a level hazard, and a witness that reports the deaths it is told of the way
// the player's death procedure does.
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Player/Player.h>

class VL_API CCoreGrunt : public CEnemyBase {
  VL_ENTITY_CLASS(CCoreGrunt, CEnemyBase, 9420)
  // The damage type shows that the death event reaches the enemy.
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override {
    return CTString::Format("%s was chewed up by a grunt (damage %d)", strPlayerName.c_str(),
                            (int)eDeath.eLastDamage.dmtType);
  }
};
VL_NO_PROPERTIES(CCoreGrunt)
VL_NO_COMPONENTS(CCoreGrunt)
VL_NO_STATES(CCoreGrunt)
VL_CLASS_RECORD(CCoreGrunt, "Core Grunt", "")

class VL_API CCoreLurker : public CEnemyBase {
  VL_ENTITY_CLASS(CCoreLurker, CEnemyBase, 9421)
};
VL_NO_PROPERTIES(CCoreLurker)
VL_NO_COMPONENTS(CCoreLurker)
VL_NO_STATES(CCoreLurker)
VL_CLASS_RECORD(CCoreLurker, "Core Lurker", "")

class VL_API CCoreHazard : public CRationalEntity {
  VL_ENTITY_CLASS(CCoreHazard, CRationalEntity, 9422)
};
VL_NO_PROPERTIES(CCoreHazard)
VL_NO_COMPONENTS(CCoreHazard)
VL_NO_STATES(CCoreHazard)
VL_CLASS_RECORD(CCoreHazard, "Core Hazard", "")

// Prints the death line of its victim for every EDeath it receives.
class VL_API CCoreDeathWitness : public CRationalEntity {
  VL_ENTITY_CLASS(CCoreDeathWitness, CRationalEntity, 9423)
  CEntityPointer m_penVictim;
  VL_MAIN();
  VL_STATE(WaitForDeaths, 1);
};
VL_PROPERTIES(CCoreDeathWitness, VL_PROPERTY(ENTITYPTR, 1, m_penVictim, "", 0, nullptr))
VL_NO_COMPONENTS(CCoreDeathWitness)
VL_STATES(CCoreDeathWitness, VL_PROCEDURE(Main, 1), VL_STEP(WaitForDeaths, 0x24cf0001))
VL_CLASS_RECORD(CCoreDeathWitness, "Core Death Witness", "")

BOOL CCoreDeathWitness::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  SetTimerAt(-1.0);
  Jump(stWaitForDeaths, FALSE, EBegin());
  return TRUE;
}
BOOL CCoreDeathWitness::WaitForDeaths(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EDeath>()) {
    CPlayer *pplVictim = dynamic_cast<CPlayer *>(m_penVictim.ep_pen);
    if (pplVictim != nullptr) PrintPlayerDeathMessage(pplVictim, __eeInput.As<EDeath>());
  }
  return TRUE;
}
