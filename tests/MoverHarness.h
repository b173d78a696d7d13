#pragma once
// Brushes of the movers and the editor entities that drive them, placed by level text on a floor and
// driven by events and ticks; read from their placements, speeds and the recorders.
#include "LogicHarness.h"
#include <string>
#include <vector>

class MoverTest : public LogicTest {
protected:
  using LogicTest::Named;
  using PhysicsTest::Named;

  // An entity of a class file under a name, with its property lines, a brush box when given (the
  // 2 x 1 x 2 box by default) and its placement.
  static std::string Brush(const char *strClassFile, const char *strName, const std::string &strLines = "",
                           const char *strAt = "(0, 5, 0)") {
    return std::string("entity \"") + strClassFile + "\"\n  \"Name\" = \"" + strName + "\"\n" + strLines +
           "  box (-1, 0, -1)-(1, 1, 1)\n  at " + strAt + "\nend\n";
  }
  static std::string Placed(const char *strClassFile, const char *strName, const std::string &strLines = "",
                            const char *strAt = "(0, 0, 0)") {
    return std::string("entity \"") + strClassFile + "\"\n  \"Name\" = \"" + strName + "\"\n" + strLines + "  at " +
           strAt + "\nend\n";
  }
  static ANGLE Heading(CEntity *pen) { return pen->GetPlacement().pl_OrientationAngle(1); }
  static ANGLE Banking(CEntity *pen) { return pen->GetPlacement().pl_OrientationAngle(3); }
  static FLOAT3D Velocity(CEntity *pen) { return static_cast<CMovableEntity *>(pen)->en_vCurrentTranslationAbsolute; }
  size_t WarningMark() const { return _pRecorder->rec_astrWarnings.size(); }
  std::vector<std::string> WarningsFrom(size_t iFrom) const {
    std::vector<std::string> astr;
    for (size_t i = iFrom; i < _pRecorder->rec_astrWarnings.size(); i++) astr.push_back(_pRecorder->rec_astrWarnings[i].c_str());
    return astr;
  }
};
