#pragma once
// The damage probe (tests/standins/DamageProbe.cpp) in a level, and the damage it prints.
#include <Engine/Engine.h>
#include <cstdio>
#include <string>
#include <vector>

// A damage a probe printed.
struct SeenDamage {
  std::string sd_strProbe;
  FLOAT sd_fAmount;
  INDEX sd_iType;
  FLOAT3D sd_vHit;
  FLOAT3D sd_vDirection;
  INDEX sd_iInflictor;
};

// The level text of a probe of that name at a place, with more of its property lines.
inline std::string ProbeLevelText(const char *strName, const FLOAT3D &vPos, const std::string &strLines = "") {
  return std::string("entity \"Classes\\DamageProbe.ecl\"\n  \"Name\" = \"") + strName + "\"\n" + strLines + "  at (" +
         std::to_string(vPos(1)) + ", " + std::to_string(vPos(2)) + ", " + std::to_string(vPos(3)) + ")\nend\n";
}

// The damages among console lines that start with "probe ".
inline std::vector<SeenDamage> SeenDamages(const std::vector<std::string> &astrLines) {
  std::vector<SeenDamage> asd;
  for (const std::string &str : astrLines) {
    char strName[64];
    float f, x, y, z, dx, dy, dz;
    int iType, iBy;
    if (sscanf(str.c_str(), "probe %63[^:]: damage %g type %d at %g %g %g direction %g %g %g by %d", strName, &f, &iType, &x,
               &y, &z, &dx, &dy, &dz, &iBy) != 10) {
      continue;
    }
    asd.push_back({strName, f, iType, FLOAT3D(x, y, z), FLOAT3D(dx, dy, dz), iBy});
  }
  return asd;
}
