// Records are named by the symbol that starts at their address, each module's table read once: the names
// must be the ones dladdr gives, for the module's records, the engine's and addresses inside a record.
#include "Harness.h"
#include <Engine/Entities/SymbolNames.h>
#include <dlfcn.h>

namespace {

const char *DladdrName(const void *pv) {
  Dl_info info;
  return dladdr(pv, &info) && info.dli_sname != nullptr ? info.dli_sname : nullptr;
}

void ExpectNamedAsDladdrNames(const void *pv, const std::string &strWhat) {
  SCOPED_TRACE(strWhat);
  const char *strExpected = DladdrName(pv);
  const char *strGot = SymbolNameAt(pv);
  ASSERT_EQ(strGot == nullptr, strExpected == nullptr);
  if (strExpected != nullptr) {
    EXPECT_STREQ(strGot, strExpected);
  }
}

TEST_F(EngineTest, EveryRecordOfTheModuleAndTheEngineIsNamedAsDladdrNamesIt) {
  void *h = dlopen(VL_BIN_DIR "/libVorlund.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(h, nullptr);
  struct Kind {
    const char *strSuffix;
  } akinds[] = {{"_DLLClass"}, {"_enum"}};
  for (const Kind &k : akinds) {
    const std::vector<std::string> astr = _pClassLibrary->ListExports_t("Vorlund", k.strSuffix);
    ASSERT_FALSE(astr.empty()) << k.strSuffix;
    for (const std::string &str : astr) {
      const auto *pub = (const UBYTE *)dlsym(h, (str + k.strSuffix).c_str());
      ASSERT_NE(pub, nullptr) << str;
      ExpectNamedAsDladdrNames(pub, str);
      // Inside the record the nearest symbol below is the record's.
      ExpectNamedAsDladdrNames(pub + 1, str + " + 1");
    }
  }
  dlclose(h);
  for (const CDLLEntityClass *pdec : {&CRationalEntity_DLLClass, &CMovableEntity_DLLClass, &CPlayerEntity_DLLClass}) {
    ExpectNamedAsDladdrNames(pdec, pdec->dec_strName);
  }
  // What no symbol covers.
  int iOnTheStack = 0;
  ExpectNamedAsDladdrNames(&iOnTheStack, "the stack");
}

// A library of its own opens the module, names each class's bases, closes, and does it again: the tables
// read before the close are not the ones named after it.
TEST_F(EngineTest, TheBasesOfEveryClassAreNamedByTheirSymbolsEachTimeTheModuleOpens) {
  for (INDEX iOpen = 0; iOpen < 2; iOpen++) {
    SCOPED_TRACE(iOpen);
    CClassLibrary lib;
    lib.RegisterLibraryPath("Vorlund", VL_BIN_DIR "/libVorlund.so");
    for (const std::string &strClass : lib.ListExports_t("Vorlund", "_DLLClass")) {
      for (CDLLEntityClass *pdec = lib.FindClass_t("Vorlund", strClass); pdec != nullptr; pdec = pdec->dec_pdecBase) {
        std::string strSymbol = DladdrName(pdec);
        ASSERT_TRUE(strSymbol.ends_with("_DLLClass")) << strSymbol;
        strSymbol.resize(strSymbol.size() - strlen("_DLLClass"));
        EXPECT_EQ(lib.RuntimeOf(pdec)->cr_strExportName, strSymbol) << strClass;
      }
    }
    lib.ReleaseClasses();
    lib.CloseLibraries();
  }
}

}  // namespace
