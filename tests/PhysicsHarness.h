#pragma once
// Worlds for physics tests, written as level text: a brush stand-in for walls and floors, a body
// stand-in for what moves, both counting what happens to them in properties.
#include "Harness.h"
#include <string>

class PhysicsTest : public EngineTest {
protected:
  // A level of these lines, after the header.
  void Level(const std::string &strBody) {
    const std::string strText = "vorlund-level 1\n" + strBody;
    ParseLevel_t(*m_pwo, strText.c_str(), "Levels\\Test.lvl");
  }
  static std::string Floor(const char *strName = "Floor") {
    return std::string("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"") + strName +
           "\"\n  box (-50, -1, -50)-(50, 0, 50)\nend\n";
  }
  CEntity *Named(const char *strName) {
    CEntity *pen = m_pwo->EntityWithName(strName);
    EXPECT_NE(pen, nullptr) << strName;
    return pen;
  }
  CMovableEntity *Mover(const char *strName) { return dynamic_cast<CMovableEntity *>(Named(strName)); }
  template <class T> T &Prop(CEntity *pen, const char *strName) {
    CEntityProperty *pep = pen->PropertyForName(strName);
    EXPECT_NE(pep, nullptr) << strName;
    return pen->PropertyValue<T>(pep);
  }
  static FLOAT3D Pos(CEntity *pen) { return pen->GetPlacement().pl_PositionVector; }
  static bool IsFinite(const FLOAT3D &v) { return std::isfinite(v(1)) && std::isfinite(v(2)) && std::isfinite(v(3)); }
};

#define EXPECT_VEC_NEAR(a, b, eps)                  \
  do {                                              \
    const FLOAT3D vA_ = (a), vB_ = (b);             \
    EXPECT_NEAR(vA_(1), vB_(1), eps) << "x";        \
    EXPECT_NEAR(vA_(2), vB_(2), eps) << "y";        \
    EXPECT_NEAR(vA_(3), vB_(3), eps) << "z";        \
  } while (0)
