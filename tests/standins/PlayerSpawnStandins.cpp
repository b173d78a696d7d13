// Stand-ins for spawning: a vehicle a start marker may point at, and a probe that prints the events a
// spawning player sends it (a start marker's target, the teleport warning around the arrival).
#include <Vorlund/Common/Global.h>

class VL_API CSpawnVehicleStandin : public CEntity {
  VL_ENTITY_CLASS(CSpawnVehicleStandin, CEntity, 9470)
};
VL_NO_PROPERTIES(CSpawnVehicleStandin)
VL_NO_COMPONENTS(CSpawnVehicleStandin)
VL_NO_STATES(CSpawnVehicleStandin)
VL_CLASS_RECORD(CSpawnVehicleStandin, vl::names::Vehicle, "")

class VL_API CSpawnProbe : public CEntity {
  VL_ENTITY_CLASS(CSpawnProbe, CEntity, 9471)
  CTString m_strName;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL HandleEvent(const CEntityEvent &ee) override {
    if (ee.Is<ETrigger>()) {
      const CEntity *pen = ee.As<ETrigger>().penCaused.ep_pen;
      CPrintF("probe %s: trigger by %d\n", m_strName.c_str(), pen != nullptr ? (int)pen->en_ulID : -1);
      return TRUE;
    }
    if (ee.Is<ETeleport>()) {
      CPrintF("probe %s: teleport\n", m_strName.c_str());
      return TRUE;
    }
    return FALSE;
  }
};
VL_PROPERTIES(CSpawnProbe, VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Probe")))
VL_NO_COMPONENTS(CSpawnProbe)
VL_NO_STATES(CSpawnProbe)
VL_CLASS_RECORD(CSpawnProbe, "Spawn Probe", "")

// Asks for a change to its "World" once, two ticks after it starts, and travels along, saying what it
// hears of the change.
class VL_API CSpawnLevelChanger : public CRationalEntity {
  VL_ENTITY_CLASS(CSpawnLevelChanger, CRationalEntity, 9472)
  CTString m_strWorld;
  INDEX m_iUserData;
  BOOL m_bAsked;
  VL_MAIN();
  VL_STATE(AskForTheChange, 1);
};
VL_PROPERTIES(CSpawnLevelChanger,
  VL_PROPERTY(STRING, 1, m_strWorld, "World", 'W', CTString("")),
  VL_PROPERTY(INDEX, 2, m_iUserData, "User data", 'U', 0),
  VL_PROPERTY(BOOL, 3, m_bAsked, "", 0, FALSE))
VL_NO_COMPONENTS(CSpawnLevelChanger)
VL_STATES(CSpawnLevelChanger, VL_PROCEDURE(Main, 1), VL_STEP(AskForTheChange, 0x25000001))
VL_CLASS_RECORD(CSpawnLevelChanger, "Spawn Level Changer", "")

BOOL CSpawnLevelChanger::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  SetFlags(GetFlags() | ENF_CROSSESLEVELS | ENF_NOTIFYLEVELCHANGE);
  SetTimerAfter(0.1f);
  Jump(stAskForTheChange, FALSE, EBegin());
  return TRUE;
}
BOOL CSpawnLevelChanger::AskForTheChange(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETimer>() && !m_bAsked) {
    m_bAsked = TRUE;
    _pNetwork->ChangeLevel(m_strWorld, FALSE, m_iUserData);
  } else if (__eeInput.Is<EPreLevelChange>()) {
    CPrintF("changer: before %d in \"%s\"\n", (int)__eeInput.As<EPreLevelChange>().iUserData, GetWorld()->GetName().c_str());
  } else if (__eeInput.Is<EPostLevelChange>()) {
    CPrintF("changer: after %d in \"%s\"\n", (int)__eeInput.As<EPostLevelChange>().iUserData, GetWorld()->GetName().c_str());
  }
  return TRUE;
}
