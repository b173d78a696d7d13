// What the kill-all cheat meets: the final boss (an enemy under the editor name "Devil"), and an enemy
// that reports each hit with the one-shot cheats still pending at that moment. The boss stand-in also
// keeps the boss's fight phase and attack power, hidden as the boss keeps them, for the host's lines
// of them: each trigger it takes plays the next of its steps, which a level sets, writing the step's
// state and power (a value below 0 keeps what it has), so a level can give it any value, one outside
// the enumerations too.
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Player/PlayerConsole.h>

// The boss's enumerations by their values and names, under names of their own: the boss exports its own.
enum CheatDevilState : INDEX {};
VL_DECLARE_ENUM(CheatDevilState);
VL_ENUM_DESCRIPTOR(CheatDevilState, {0, "Not existing"}, {1, "Destroying city"}, {2, "Enemy"}, {3, "Jumping into pyramid"},
                   {4, "Pyramid fight"}, {5, "Regenerating with impulse"});
enum CheatDevilAttackPower : INDEX {};
VL_DECLARE_ENUM(CheatDevilAttackPower);
VL_ENUM_DESCRIPTOR(CheatDevilAttackPower, {1, "Player hunt"}, {2, "Low power attack"}, {3, "Medium power attack"},
                   {4, "Full power attack"}, {5, "Not attacking"});

class VL_API CCheatDevil : public CEnemyBase {
  VL_ENTITY_CLASS(CCheatDevil, CEnemyBase, 9502)
public:
  static constexpr INDEX STEPS = 8;
  CheatDevilState m_dsDevilState;
  CheatDevilAttackPower m_dapAttackPower;
  INDEX m_aiStepState[STEPS];
  INDEX m_aiStepPower[STEPS];
  INDEX m_iStep;  // the next step a trigger plays

  BOOL HandleEvent(const CEntityEvent &ee) override {
    const BOOL bPlays = ee.Is<ETrigger>() && m_iStep < STEPS;
    if (bPlays) {
      if (m_aiStepState[m_iStep] >= 0) m_dsDevilState = (CheatDevilState)m_aiStepState[m_iStep];
      if (m_aiStepPower[m_iStep] >= 0) m_dapAttackPower = (CheatDevilAttackPower)m_aiStepPower[m_iStep];
      m_iStep++;
    }
    return CEnemyBase::HandleEvent(ee) || bPlays;
  }
};
VL_PROPERTIES(CCheatDevil,
  VL_PROPERTY_ENUM(CheatDevilState, 0x0c, m_dsDevilState, "", 0, (CheatDevilState)0),
  VL_PROPERTY_ENUM(CheatDevilAttackPower, 0x12, m_dapAttackPower, "", 0, (CheatDevilAttackPower)1),
  VL_PROPERTY_ARRAY(INDEX, 0x40, m_aiStepState, "Step state", 0, 8, -1),
  VL_PROPERTY_ARRAY(INDEX, 0x50, m_aiStepPower, "Step power", 0, 8, -1),
  VL_PROPERTY(INDEX, 0x60, m_iStep, "", 0, 0))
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
