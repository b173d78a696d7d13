// A body that prints every damage it receives: amount, type, hit point, direction and inflictor, and
// that goes on living whatever it takes. Alive, movable and of a mass as the level sets it.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Global.h>

class VL_API CDamageProbe : public CMovableModelEntity {
  VL_ENTITY_CLASS(CDamageProbe, CMovableModelEntity, 9701)
  CTString m_strName;
  BOOL m_bAlive;
  BOOL m_bMovable;
  FLOAT m_fMass;  // a body record of this mass when above 0, none otherwise
  EntityInfo m_eiBody;
  void *GetEntityInfo() override { return m_fMass > 0 ? &m_eiBody : nullptr; }
  const CTString &GetName() const override { return m_strName; }
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamage, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override {
    CPrintF("probe %s: damage %g type %d at %g %g %g direction %g %g %g by %d\n", m_strName.c_str(), (double)fDamage,
            (int)dmtType, (double)vHitPoint(1), (double)vHitPoint(2), (double)vHitPoint(3), (double)vDirection(1),
            (double)vDirection(2), (double)vDirection(3), penInflictor != nullptr ? (int)penInflictor->en_ulID : -1);
  }
  VL_MAIN();
  VL_STATE(Stand, 1);
};
VL_PROPERTIES(CDamageProbe,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Probe")),
  VL_PROPERTY(BOOL, 2, m_bAlive, "Alive", 0, TRUE),
  VL_PROPERTY(BOOL, 3, m_bMovable, "Movable", 0, FALSE),
  VL_PROPERTY(FLOAT, 4, m_fMass, "Mass", 0, 0.0f))
VL_NO_COMPONENTS(CDamageProbe)
VL_STATES(CDamageProbe, VL_PROCEDURE(Main, 1), VL_STEP(Stand, 0x25e50001))
VL_CLASS_RECORD(CDamageProbe, "Damage Probe", "")

// A body of 1 x 2 x 1 m standing on its placement.
BOOL CDamageProbe::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetCollisionBox(FLOATaabbox3D(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 2, 0.5f)));
  SetCollisionFlags(ECF_MODEL);
  m_eiBody = EntityInfo{EIBT_FLESH, m_fMass, {0, 1.5f, 0}, {0, 1.0f, 0}};
  // A kick keeps its speed: nothing slows the probe down.
  if (m_bMovable) SetPhysicsFlags(EPF_MOVABLE | EPF_ABSOLUTETRANSLATE);
  en_fAcceleration = 0;
  en_fDeceleration = 0;
  if (m_bAlive) SetFlags(GetFlags() | ENF_ALIVE);
  SetHealth(100.0f);
  SetTimerAt(-1.0);
  Jump(stStand, FALSE, EBegin());
  return TRUE;
}
BOOL CDamageProbe::Stand(const CEntityEvent &__eeInput) { return TRUE; }
