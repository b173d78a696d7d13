#pragma once
// Drives the module as the engine does: libVorlund.so (and the stand-ins) are opened through class
// files, entities are created in a world, ticks run, and the recorders are read.
#include <Engine/Engine.h>
#include <Engine/Assets/Registry.h>
#include <Vorlund/Common/ClassNames.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The text of the engine error the call throws; "<no error>" when it throws none.
inline std::string ErrorOf(const std::function<void()> &fn) {
  try {
    fn();
  } catch (const CEngineError &err) {
    return err.what();
  }
  return "<no error>";
}

class EngineTest : public ::testing::Test {
protected:
  std::unique_ptr<CWorld> m_pwo;
  std::filesystem::path m_pathWrite;

  // The engine's process-wide state is as a new process has it (tests/FreshEngine.cpp).
  void SetUp() override {
    _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
    m_pathWrite = std::filesystem::temp_directory_path() /
                  ("vorlund-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_pathWrite);
    std::filesystem::create_directories(m_pathWrite);
    _pFileSystem->SetDataRoot(m_pathWrite.c_str());
    _pFileSystem->AddDataRoot(VL_TEST_DATA_DIR);
    _pFileSystem->AddDataRoot(VL_DATA_DIR);
    NewWorld();
  }

  void TearDown() override {
    m_pwo.reset();
    _pClassLibrary->ReleaseClasses();
    _pShell->Clear();
    std::error_code ec;
    std::filesystem::remove_all(m_pathWrite, ec);
  }

  void NewWorld() {
    m_pwo.reset();
    _pTimer->tm_iTick = 0;
    _pTimer->tm_tmRealTime = 0;
    m_pwo = std::make_unique<CWorld>();
    m_pwo->MakeCurrent();
  }

  CEntity *Create(const char *strClassFile, const CPlacement3D &pl = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0))) {
    return m_pwo->CreateEntity_t(pl, CTFileName(strClassFile));
  }
  // An entity of class C as the level gives it, set up by what the test changes before its start; null,
  // with a failure, where the class file makes another class.
  template <class C, class Setup> C *CreateStarted(const char *strClassFile, const CPlacement3D &pl, Setup &&setup) {
    C *p = vl::OfClass<C>(Create(strClassFile, pl));
    EXPECT_NE(p, nullptr) << strClassFile;
    if (p == nullptr) return nullptr;
    setup(*p);
    p->Initialize();
    return p;
  }

  // Events of one code delivered to one receiver, in delivery order.
  std::vector<CRecordedEvent> EventsTo(const CEntity *pen, SLONG slCode) const {
    std::vector<CRecordedEvent> aev;
    for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) {
      if (ev.slReceiver == (SLONG)pen->en_ulID && ev.slCode == slCode) aev.push_back(ev);
    }
    return aev;
  }

  BOOL IsInWorld(ULONG ulID) const { return m_pwo->EntityFromID(ulID) != nullptr; }

  // What a class's precache hook asks for with one value, as "KIND FILE" lines in call order; a class
  // precached comes with the value it is handed. Given a class name, only the calls made on that
  // class's record, not those of the classes it precaches.
  static std::vector<std::string> Precached(CDLLEntityClass *pdec, INDEX iUser, const char *strOnClass = nullptr) {
    _pRecorder->rec_apPrecaches.clear();
    pdec->dec_OnPrecache(pdec, iUser);
    std::vector<std::string> astr;
    for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
      if (strOnClass != nullptr && rp.strClass != strOnClass) continue;
      astr.push_back(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str() +
                     (rp.strKind == "Class" ? " " + std::to_string(rp.iUser) : ""));
    }
    return astr;
  }

  // Where the console stands now; the lines from a mark on are those that came after it.
  size_t ConsoleMark() const { return _pRecorder->rec_astrConsole.size(); }
  // Console lines from a mark on that begin with the prefix, in order.
  std::vector<std::string> Lines(const char *strPrefix, size_t iFrom = 0) const {
    std::vector<std::string> astr;
    const auto &astrConsole = _pRecorder->rec_astrConsole;
    for (size_t i = iFrom; i < astrConsole.size(); i++) {
      const std::string str = astrConsole[i].c_str();
      if (str.rfind(strPrefix, 0) == 0) astr.push_back(str);
    }
    return astr;
  }

  CTMemoryStream Save() {
    CTMemoryStream strm;
    m_pwo->Save_t(strm);
    strm.SetPos_t(0);
    return strm;
  }
  // The world saved and loaded saves the same bytes again; the entity of that ID in the loaded world.
  template <class C> C *SavedAndLoaded(const C *pen) {
    const ULONG ulID = pen->en_ulID;
    CTMemoryStream strm = Save();
    const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
    NewWorld();
    m_pwo->Load_t(strm);
    EXPECT_EQ(Save().mstrm_aubData, aubFirst);
    return dynamic_cast<C *>(m_pwo->EntityFromID(ulID));
  }
};
