// A movable model as far as the moving-brush teleporter needs one, until the movers' own comes: its six
// speeds and the start copies it takes of them, under the movable model's property IDs.
#include <Vorlund/Common/Global.h>

class VL_API CMovableModelStandin : public CMovableModelEntity {
  VL_ENTITY_CLASS(CMovableModelStandin, CMovableModelEntity, 2104)
  CTString m_strName;
  FLOAT m_afSpeed[6];  // x, y, z translation; heading, pitch, banking rotation
  FLOAT m_afStart[6];
  const CTString &GetName() const override { return m_strName; }
  VL_MAIN();
};
VL_PROPERTIES(CMovableModelStandin,
  VL_PROPERTY(STRING, 7, m_strName, "Name", 'N', CTString("Movable Model")),
  VL_PROPERTY_AT(FLOAT, nullptr, 102, m_afSpeed, 0, "X Translation", 0, 0x7F0000FFu, 0.0f),
  VL_PROPERTY_AT(FLOAT, nullptr, 103, m_afSpeed, 1, "Y Translation", 0, 0x7F0000FFu, 0.0f),
  VL_PROPERTY_AT(FLOAT, nullptr, 104, m_afSpeed, 2, "Z Translation", 0, 0x7F0000FFu, 0.0f),
  VL_PROPERTY_AT(FLOAT, nullptr, 105, m_afSpeed, 3, "Heading Rotation", 0, 0x7F0000FFu, 0.0f),
  VL_PROPERTY_AT(FLOAT, nullptr, 106, m_afSpeed, 4, "Pitch Rotation", 0, 0x7F0000FFu, 0.0f),
  VL_PROPERTY_AT(FLOAT, nullptr, 107, m_afSpeed, 5, "Banking Rotation", 0, 0x7F0000FFu, 0.0f),
  VL_PROPERTY_AT(FLOAT, nullptr, 112, m_afStart, 0, "", 0, 0u, 0.0f),
  VL_PROPERTY_AT(FLOAT, nullptr, 113, m_afStart, 1, "", 0, 0u, 0.0f),
  VL_PROPERTY_AT(FLOAT, nullptr, 114, m_afStart, 2, "", 0, 0u, 0.0f),
  VL_PROPERTY_AT(FLOAT, nullptr, 115, m_afStart, 3, "", 0, 0u, 0.0f),
  VL_PROPERTY_AT(FLOAT, nullptr, 116, m_afStart, 4, "", 0, 0u, 0.0f),
  VL_PROPERTY_AT(FLOAT, nullptr, 117, m_afStart, 5, "", 0, 0u, 0.0f))
VL_NO_COMPONENTS(CMovableModelStandin)
VL_STATES(CMovableModelStandin, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CMovableModelStandin, vl::names::MovableModel, "")

// Stands where it is put: only the teleport moves it.
BOOL CMovableModelStandin::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  for (INDEX i = 0; i < 6; i++) m_afStart[i] = m_afSpeed[i];
  return TRUE;
}
