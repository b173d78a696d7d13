#pragma once
// A renderer's calls split into its batches: each batch's texture, blend, primitives in order (squares and
// lines) and the count its flush gave.
#include <Engine/Engine.h>
#include <vector>

namespace particle_calls {

struct Batch {
  CTString ba_strTexture;
  FLOAT ba_fBlend = -1;
  std::vector<CRecordedCall> ba_acPrimitives;
  FLOAT ba_fFlushed = -1;
};

inline std::vector<Batch> Batches(const std::vector<CRecordedCall> &ac) {
  std::vector<Batch> aba;
  for (const CRecordedCall &c : ac) {
    if (c.strCall == "Particle_PrepareTexture") {
      aba.push_back(Batch{.ba_strTexture = c.strText, .ba_fBlend = c.afArgs[0], .ba_acPrimitives = {}, .ba_fFlushed = -1});
    } else if (!aba.empty() && (c.strCall == "Particle_RenderSquare" || c.strCall == "Particle_RenderLine")) {
      aba.back().ba_acPrimitives.push_back(c);
    } else if (!aba.empty() && c.strCall == "Particle_Flush") {
      aba.back().ba_fFlushed = c.afArgs[0];
    }
  }
  return aba;
}

}  // namespace particle_calls
