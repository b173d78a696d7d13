// The renderer's questions to the placed models of one view: 5,000 model holders, a fifth of them shaded
// through a light animation, each asked its mip factor and its shading. Half of them fade with distance,
// every holder is seen by the viewing player.
#include "BenchLevel.h"
#include <Engine/Assets/Registry.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <Vorlund/Player/Player.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr INDEX ctHolders = 5000;

struct HolderWorld {
  std::unique_ptr<CWorld> pwo;
  std::vector<CModelHolder2 *> apmh;
};

HolderWorld MakeHolders() {
  HolderWorld hw;
  hw.pwo = vl_bench::MakeBoxFloor();
  for (INDEX i = 0; i < ctHolders; i++) {
    const CPlacement3D pl(FLOAT3D(-95.0f + (FLOAT)(i % 100) * 1.9f, 0, -45.0f + (FLOAT)(i / 100) * 1.8f), ANGLE3D(0, 0, 0));
    auto *pmh = static_cast<CModelHolder2 *>(hw.pwo->CreateEntity_t(pl, CTFileName("Classes\\ModelHolder2.ecl")));
    if (i % 5 == 0) {
      pmh->m_cstCustomShading = CST_FULL_CUSTOMIZED;
      pmh->m_fnmLightAnimation = CTFileName("Animations\\Flicker.ani");
      pmh->m_colLight = 0xC0A08000;
      pmh->m_colAmbient = 0x40404000;
    }
    if (i % 2 == 0) {
      pmh->m_rMipFadeDistMetric = 60;
      pmh->m_fMipFadeLenMetric = 10;
    }
    pmh->m_iVisibleMask = 0x3;
    pmh->Initialize();
    hw.apmh.push_back(pmh);
  }
  hw.pwo->RunTicks(2);
  return hw;
}

// One iteration is one view's mip factor and shading of every holder.
void BM_MipAndShadingOf5000Holders(benchmark::State &state) {
  vl_bench::SetUpEngine();
  HolderWorld hw = MakeHolders();
  _ulViewingPlayerMask = 1;
  FLOAT fSum = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < ctHolders; i++) {
      CModelHolder2 *pmh = hw.apmh[(size_t)i];
      FLOAT fMip = (FLOAT)(i % 16) * 0.5f;
      pmh->AdjustMipFactor(fMip);
      FLOAT3D vLight(0, -1, 0);
      COLOR colLight = 0x808080FF, colAmbient = 0x202020FF;
      pmh->AdjustShadingParameters(vLight, colLight, colAmbient);
      fSum += fMip + (FLOAT)(colLight & 0xFF);
    }
    benchmark::DoNotOptimize(fSum);
  }
  _ulViewingPlayerMask = 0;
  state.SetItemsProcessed(state.iterations() * ctHolders);
}
BENCHMARK(BM_MipAndShadingOf5000Holders)->Unit(benchmark::kMicrosecond);

}  // namespace
