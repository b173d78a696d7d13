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

// Rings of spots round the middle, fApart from each other, the spots fAlong apart on each and every other
// ring turned by half a step; each spot heads for the middle, turned by fTurn degrees.
inline std::vector<CrowdSpot> RingSpots(int ct, double fFirst, double fApart, double fAlong, double y, double fTurn) {
  std::vector<CrowdSpot> as;
  for (int iRing = 0; (int)as.size() < ct; iRing++) {
    const double r = fFirst + iRing * fApart;
    const int ctOnRing = (int)(2 * M_PI * r / fAlong);
    for (int i = 0; i < ctOnRing && (int)as.size() < ct; i++) {
      const double a = (i + (iRing % 2) * 0.5) * 360.0 / ctOnRing;
      // Heading h faces (-sin h, 0, -cos h): at the angle of the position it faces the middle.
      as.push_back({std::sin(a * M_PI / 180.0) * r, y, std::cos(a * M_PI / 180.0) * r, a + fTurn});
    }
  }
  return as;
}

// Rockets start at body height beyond the middle, where the players stand and walk, and head straight
// out: rays from the middle never cross, and rockets flying out at one speed only draw apart. Their
// boxes (1 x 2 x 1 m, as the rocket's model names none) stay clear of each other's when one moves its
// 1.5 m of a tick before the one ahead of it on its ray does.
constexpr double fRocketsFrom = 9.0;
constexpr double fRocketRings = 3.0;
constexpr double fRocketAlong = 1.5;
constexpr double fRocketHeight = 1.0;
inline std::vector<CrowdSpot> RocketSpots(int ct) {
  return RingSpots(ct, fRocketsFrom, fRocketRings, fRocketAlong, fRocketHeight, 180.0);
}

// Enemies stand 3 m apart. The widest (the scorpman general, 4.8 m) may stand in a neighbour, which no
// move of either minds.
constexpr double fEnemySpacing = 3.0;

// The enemies' ring starts beyond the rockets of a crowd of that size, so the layout of n enemies is the
// same whether the level launches its rockets or not.
inline double CrowdInnerRadius(const CrowdCounts &cc) {
  const std::vector<CrowdSpot> asRockets = RocketSpots(std::max(cc.cc_ctRockets, cc.cc_ctEnemies / 5));
  double f = 0;
  for (const CrowdSpot &s : asRockets) f = std::max(f, std::sqrt(s.x * s.x + s.z * s.z));
  return std::max(20.0, f + 5.0);
}

inline std::vector<CrowdSpot> EnemySpots(const CrowdCounts &cc) {
  return RingSpots(cc.cc_ctEnemies, CrowdInnerRadius(cc), fEnemySpacing, fEnemySpacing, 0, 0);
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
