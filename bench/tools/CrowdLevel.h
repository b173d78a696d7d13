#pragma once
// The crowd level: enemies of every built roster class and variant in a ring round the middle, facing
// it, rockets launched from inside the ring outward into them, and a route of markers winding through
// the crowd, on one floor. bench_crowd.cpp plays it in process; bench_crowd_level writes it for the host.
// Everything is placed from the counts alone, so a level of the same counts is the same level.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace vl_bench {

// The roster's classes and variants, each by its class file and the enumeration that picks the variant.
struct CrowdKind {
  const char *ck_strClass;
  const char *ck_strProperty;  // nullptr for a class of one variant
  int ck_iValue;
};
inline constexpr CrowdKind _ackCrowdKinds[] = {
  {"Classes\\Headman.ecl", "Type", 0},     {"Classes\\Headman.ecl", "Type", 1},     {"Classes\\Headman.ecl", "Type", 2},
  {"Classes\\Headman.ecl", "Type", 3},     {"Classes\\Grunt.ecl", "Type", 0},       {"Classes\\Grunt.ecl", "Type", 1},
  {"Classes\\GruntKinro.ecl", "Type", 0},  {"Classes\\GruntKinro.ecl", "Type", 1},  {"Classes\\Walker.ecl", "Character", 0},
  {"Classes\\Walker.ecl", "Character", 1}, {"Classes\\Guffy.ecl", nullptr, 0},      {"Classes\\Scorpman.ecl", "Type", 0},
  {"Classes\\Scorpman.ecl", "Type", 1},
};

struct CrowdCounts {
  int cc_ctEnemies = 0;
  int cc_ctRockets = 0;  // launched in the level text; a benchmark may launch its own from RocketSpots
  int cc_ctMarkers = 0;
};
// The crowd of n: n enemies, n/5 rockets, 5n markers.
inline CrowdCounts CrowdOf(int ctEnemies) { return {ctEnemies, ctEnemies / 5, ctEnemies * 5}; }

struct CrowdSpot {
  double x, y, z, h;  // position, heading in degrees
};

// The middle, where the players stand and walk, is kept clear of rockets.
constexpr double fRocketsFrom = 9.0;
// Rockets start on a 1 m grid at three body heights, so that no two touch at their start.
constexpr double afRocketHeights[] = {0.5, 1.1, 1.7};
// Enemies stand 3 m apart, the widest (the walker sergeant, 4 m) just clear of its neighbours.
constexpr double fEnemySpacing = 3.0;

// Where rockets start, nearest the middle first, each heading straight out from it: rays from the
// middle never cross, so rockets launched together fly apart.
inline std::vector<CrowdSpot> RocketSpots(int ct) {
  std::vector<CrowdSpot> as;
  if (ct <= 0) return as;
  const int ctLayers = (int)std::size(afRocketHeights);
  const double fOuter = std::sqrt(fRocketsFrom * fRocketsFrom + ct / (ctLayers * M_PI)) + 2.0;
  const int iReach = (int)std::ceil(fOuter);
  struct Cell {
    int x, z;
  };
  std::vector<Cell> acCells;
  for (int x = -iReach; x <= iReach; x++) {
    for (int z = -iReach; z <= iReach; z++) {
      if (x * x + z * z >= fRocketsFrom * fRocketsFrom) acCells.push_back({x, z});
    }
  }
  std::sort(acCells.begin(), acCells.end(), [](const Cell &a, const Cell &b) {
    const int ra = a.x * a.x + a.z * a.z, rb = b.x * b.x + b.z * b.z;
    return ra != rb ? ra < rb : a.x != b.x ? a.x < b.x : a.z < b.z;
  });
  for (const Cell &c : acCells) {
    // Heading h faces (-sin h, 0, -cos h): straight out is the angle of the position, turned round.
    const double h = std::atan2((double)c.x, (double)c.z) * 180.0 / M_PI + 180.0;
    for (double y : afRocketHeights) {
      if ((int)as.size() == ct) return as;
      as.push_back({(double)c.x, y, (double)c.z, h});
    }
  }
  return as;
}

// The enemies' ring starts beyond the rockets of a crowd of that size, so the layout of n enemies is the
// same whether the level launches its rockets or not.
inline double CrowdInnerRadius(const CrowdCounts &cc) {
  const std::vector<CrowdSpot> asRockets = RocketSpots(std::max(cc.cc_ctRockets, cc.cc_ctEnemies / 5));
  double f = 0;
  for (const CrowdSpot &s : asRockets) f = std::max(f, std::sqrt(s.x * s.x + s.z * s.z));
  return std::max(20.0, f + 5.0);
}

// Rings 3 m apart, 3 m between neighbours, every other ring turned by half a step; each facing the middle.
inline std::vector<CrowdSpot> EnemySpots(const CrowdCounts &cc) {
  std::vector<CrowdSpot> as;
  const double fInner = CrowdInnerRadius(cc);
  for (int iRing = 0; (int)as.size() < cc.cc_ctEnemies; iRing++) {
    const double r = fInner + iRing * fEnemySpacing;
    const int ctOnRing = (int)(2 * M_PI * r / fEnemySpacing);
    for (int i = 0; i < ctOnRing && (int)as.size() < cc.cc_ctEnemies; i++) {
      const double a = (i + (iRing % 2) * 0.5) * 360.0 / ctOnRing;
      as.push_back({std::sin(a * M_PI / 180.0) * r, 0, std::cos(a * M_PI / 180.0) * r, a});
    }
  }
  return as;
}

// The radius the level's entities reach.
inline double CrowdOuterRadius(const CrowdCounts &cc) {
  double f = CrowdInnerRadius(cc);
  for (const CrowdSpot &s : EnemySpots(cc)) f = std::max(f, std::sqrt(s.x * s.x + s.z * s.z));
  return f + fEnemySpacing;
}

// A spiral from the middle out to the crowd's edge, its turns as far apart as its markers, so that the
// markers spread evenly over the ground.
inline std::vector<CrowdSpot> MarkerSpots(const CrowdCounts &cc) {
  std::vector<CrowdSpot> as;
  if (cc.cc_ctMarkers <= 0) return as;
  const double fOuter = CrowdOuterRadius(cc);
  const double d = std::sqrt(M_PI * fOuter * fOuter / cc.cc_ctMarkers);
  double a = 2 * M_PI;  // radians; the spiral starts one turn out, d from the middle
  for (int i = 0; i < cc.cc_ctMarkers; i++) {
    const double r = d * a / (2 * M_PI);
    as.push_back({std::sin(a) * r, 0, std::cos(a) * r, 0});
    a += d / r;
  }
  return as;
}

__attribute__((format(printf, 2, 3))) inline void AppendF(std::string &str, const char *strFormat, ...) {
  char buf[320];
  va_list args;
  va_start(args, strFormat);
  vsnprintf(buf, sizeof(buf), strFormat, args);
  va_end(args);
  str += buf;
}

// Three decimals, and no "-0.000".
inline double Mm(double f) { return std::round(f * 1000.0) / 1000.0 + 0.0; }

// The level as text: a floor reaching beyond the crowd, the music holder every fighting level has, the
// route (each marker targets the next, the last the first), the enemies, then the rockets.
inline std::string CrowdLevelText(const CrowdCounts &cc) {
  std::string str = "vorlund-level 1\n";
  AppendF(str, "world \"Crowd of %d\"\nseed 2901\n", cc.cc_ctEnemies);
  const double fFloor = std::ceil(CrowdOuterRadius(cc) + 20.0);
  AppendF(str, "entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (%g, -1, %g)-(%g, 0, %g)\n"
               "  sector (%g, -10, %g)-(%g, 40, %g)\nend\n",
          -fFloor, -fFloor, fFloor, fFloor, -fFloor, -fFloor, fFloor, fFloor);
  str += "entity \"Classes\\MusicHolder.ecl\"\n  at (0, 10, 0)\nend\n";
  const std::vector<CrowdSpot> asMarkers = MarkerSpots(cc);
  for (size_t i = 0; i < asMarkers.size(); i++) {
    const CrowdSpot &s = asMarkers[i];
    AppendF(str, "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Route %zu\"\n  \"Target\" = @\"Route %zu\"\n"
                 "  at (%.3f, 0, %.3f)\nend\n",
            i + 1, (i + 1) % asMarkers.size() + 1, Mm(s.x), Mm(s.z));
  }
  const std::vector<CrowdSpot> asEnemies = EnemySpots(cc);
  for (size_t i = 0; i < asEnemies.size(); i++) {
    const CrowdKind &ck = _ackCrowdKinds[i % std::size(_ackCrowdKinds)];
    const CrowdSpot &s = asEnemies[i];
    AppendF(str, "entity \"%s\"\n", ck.ck_strClass);
    if (ck.ck_strProperty != nullptr) AppendF(str, "  \"%s\" = %d\n", ck.ck_strProperty, ck.ck_iValue);
    AppendF(str, "  at (%.3f, 0, %.3f) (%.3f, 0, 0)\nend\n", Mm(s.x), Mm(s.z), Mm(s.h));
  }
  // A projectile started by the level, without a launch event, is a rocket launched by nobody.
  for (const CrowdSpot &s : RocketSpots(cc.cc_ctRockets)) {
    AppendF(str, "entity \"Classes\\Projectile.ecl\"\n  at (%.3f, %.3f, %.3f) (%.3f, 0, 0)\nend\n", Mm(s.x), Mm(s.y), Mm(s.z), Mm(s.h));
  }
  return str;
}

}  // namespace vl_bench
