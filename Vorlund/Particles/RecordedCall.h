#pragma once
// What a placeholder renderer does until its effect is drawn: one call in the engine's particle record,
// under its name, with the entity's ID (-1 for none) first among the numbers, then its own numbers in
// argument order and a colour where it takes one.
#include <Engine/Engine.h>
#include <initializer_list>
#include <vector>

namespace vl::particles {
inline void Record(const char *strCall, CEntity *pen, std::initializer_list<FLOAT> afArgs, COLOR col = 0) {
  // A benchmark that keeps the particle calls unlisted measures the drawing alone.
  if (!_pRecorder->rec_bParticles) return;
  std::vector<FLOAT> af;
  af.reserve(afArgs.size() + 1);
  af.push_back(pen != nullptr ? (FLOAT)pen->en_ulID : -1.0f);
  af.insert(af.end(), afArgs.begin(), afArgs.end());
  _pRecorder->rec_acParticles.push_back(
      CRecordedCall{.iTick = _pTimer->tm_iTick, .strCall = strCall, .afArgs = af, .ulColor = col});
}
}  // namespace vl::particles
