#pragma once
// Events of the stand-in classes, shared with the tests that send them.
#include <Vorlund/Common/Global.h>

// The editor names of the machinery's stand-ins, shared by their records and the class tests.
namespace standins {
inline constexpr char Guard[] = "Guard";
inline constexpr char MarkerKeeper[] = "Marker Keeper";
inline constexpr char PhaseLoop[] = "PhaseLoop";
inline constexpr char Probe[] = "Probe";
inline constexpr char ProcBase[] = "ProcBase";
inline constexpr char ProcDerived[] = "ProcDerived";
}  // namespace standins

// Two classes with one class ID: the same event number means something else to each.
class VL_API ESameA : public TEntityEvent<ESameA, EVENTCODE(9004, 0)> {
public:
  INDEX iA = 0;
};
class VL_API ESameB : public TEntityEvent<ESameB, EVENTCODE(9004, 0)> {
public:
  FLOAT fB = 0;
};
