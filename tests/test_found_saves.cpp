// The saves the save fuzzer keeps (mid-combat worlds, and the inputs that once broke a load or the play
// after it): each is refused with an error, or loads, plays on and saves a world that loads again.
#include <Engine/Engine.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::vector<std::string> CorpusSaves() {
  std::vector<std::string> astr;
  for (const auto &de : std::filesystem::directory_iterator(VL_FUZZ_DIR "/corpus/save")) astr.push_back(de.path().filename().string());
  std::sort(astr.begin(), astr.end());
  return astr;
}

class FoundSaveTest : public ::testing::TestWithParam<std::string> {
protected:
  void SetUp() override {
    _pRecorder->Clear();
    _pAssets->Clear();
    _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
    // The module's own data alone, as the saves were made with it.
    _pFileSystem->SetDataRoot(VL_DATA_DIR);
    _pNetwork->ClearSessionProperties();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    _pNetwork->ClearGameFinished();
    _pNetwork->ga_alcLevelChanges.clear();
  }
  void TearDown() override { _pClassLibrary->ReleaseClasses(); }
};

TEST_P(FoundSaveTest, IsRefusedOrPlaysOnToASaveThatLoads) {
  std::ifstream file(std::string(VL_FUZZ_DIR "/corpus/save/") + GetParam(), std::ios::binary);
  const std::vector<UBYTE> aubSave((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(aubSave.empty());
  CTMemoryStream strmReached;
  {
    CWorld wo;
    wo.MakeCurrent();
    CTMemoryStream strm(aubSave.data(), aubSave.size());
    try {
      wo.Load_t(strm);
    } catch (const CEngineError &err) {
      EXPECT_NE(std::string(err.what()), "");
      return;
    }
    wo.RunTicks(20);
    wo.ForEachEntity([&](CEntity *pen) {
      const FLOAT3D &v = pen->GetPlacement().pl_PositionVector;
      EXPECT_TRUE(std::isfinite(v(1)) && std::isfinite(v(2)) && std::isfinite(v(3))) << pen->en_ulID << " " << pen->GetClassName();
      if (auto *plen = dynamic_cast<CLiveEntity *>(pen)) {
        EXPECT_TRUE(std::isfinite(plen->GetHealth())) << pen->en_ulID;
      }
    });
    wo.Save_t(strmReached);
  }
  CWorld wo;
  wo.MakeCurrent();
  strmReached.SetPos_t(0);
  EXPECT_NO_THROW(wo.Load_t(strmReached));
}

INSTANTIATE_TEST_SUITE_P(Corpus, FoundSaveTest, ::testing::ValuesIn(CorpusSaves()), [](const auto &info) {
  std::string str = info.param;
  for (char &ch : str) {
    if (!isalnum((unsigned char)ch)) ch = '_';
  }
  return str;
});

}  // namespace
