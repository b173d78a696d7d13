// What the kill-all cheat meets: the final boss (an enemy under the editor name "Devil"), and an enemy
// that reports each hit with the one-shot cheats still pending at that moment.
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Player/PlayerConsole.h>

class VL_API CCheatDevil : public CEnemyBase {
  VL_ENTITY_CLASS(CCheatDevil, CEnemyBase, 9502)
};
VL_NO_PROPERTIES(CCheatDevil)
VL_NO_COMPONENTS(CCheatDevil)
VL_NO_STATES(CCheatDevil)
VL_CLASS_RECORD(CCheatDevil, vl::names::Devil, "")

class VL_API CCheatVictim : public CEnemyBase {
  VL_ENTITY_CLASS(CCheatVictim, CEnemyBase, 9503)
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override {
    CPrintF("victim %d: hit by %d type %d amount %g at (%g %g %g) from (%g %g %g), pending %d%d%d%d%d\n", (int)en_ulID,
            penInflictor != nullptr ? (int)penInflictor->en_ulID : -1, (int)dmtType, (double)fDamageAmmount,
            (double)vHitPoint(1), (double)vHitPoint(2), (double)vHitPoint(3), (double)vDirection(1),
            (double)vDirection(2), (double)vDirection(3), (int)cht_bGiveAll, (int)cht_bKillAll, (int)cht_bOpen,
            (int)cht_bAllMessages, (int)cht_bRefresh);
    CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
  }
};
VL_NO_PROPERTIES(CCheatVictim)
VL_NO_COMPONENTS(CCheatVictim)
VL_NO_STATES(CCheatVictim)
VL_CLASS_RECORD(CCheatVictim, "Cheat Victim", "")
