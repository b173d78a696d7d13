#pragma once
// The host's test fixture: runs the built vorlund binary in a data root of the test's own and reads what
// it printed and its exit code.
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace host_test {

namespace fs = std::filesystem;

struct HostRun {
  int hr_iExit = -1;
  std::string hr_strOut;
  std::string hr_strErr;
};

inline std::string Quote(const std::string &str) {
  std::string strOut = "'";
  for (char ch : str) strOut += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return strOut + "'";
}

// Where a part of the output is, at or after iFrom; a missing part fails the test.
inline size_t Find(const std::string &strOut, const std::string &strPart, size_t iFrom = 0) {
  const size_t i = strOut.find(strPart, iFrom);
  EXPECT_NE(i, std::string::npos) << "no \"" << strPart << "\" after byte " << iFrom << " of\n" << strOut;
  return i;
}

inline std::string ReadFile(const fs::path &path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class Host : public ::testing::Test {
protected:
  fs::path m_pathTemp;

  void SetUp() override {
    m_pathTemp = fs::temp_directory_path() /
                 ("vorlund-host-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_pathTemp);
    fs::create_directories(m_pathTemp / "Data" / "Levels");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_pathTemp, ec);
  }

  HostRun Run(const std::string &strArgs) {
    const fs::path pathErr = m_pathTemp / "stderr.txt";
    std::string strCommand = Quote(VL_BIN_DIR "/vorlund") + " " + strArgs + " 2>" + Quote(pathErr.string()) + " </dev/null";
    HostRun hr;
    FILE *pf = popen(strCommand.c_str(), "r");
    if (pf == nullptr) return hr;
    char buf[4096];
    size_t ct;
    while ((ct = fread(buf, 1, sizeof(buf), pf)) > 0) hr.hr_strOut.append(buf, ct);
    int iStatus = pclose(pf);
    hr.hr_iExit = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    hr.hr_strErr = ReadFile(pathErr);
    return hr;
  }

  // A run that plays to its end: exit 0, nothing on stderr.
  HostRun RunClean(const std::string &strArgs) {
    HostRun hr = Run(strArgs);
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    EXPECT_EQ(hr.hr_strErr, "");
    return hr;
  }
  // The tick a host line is of ("tick T: ...").
  static int TickOf(const std::string &strLine) { return std::stoi(strLine.substr(5)); }

  // The host run with a file-size limit of its own: what it writes past the limit fails.
  HostRun RunWithFileLimit(const std::vector<std::string> &astrArgs, rlim_t ctBytes) {
    const fs::path pathOut = m_pathTemp / "stdout.txt", pathErr = m_pathTemp / "stderr.txt";
    std::vector<std::string> astr = {VL_BIN_DIR "/vorlund"};
    astr.insert(astr.end(), astrArgs.begin(), astrArgs.end());
    std::vector<char *> apch;
    for (std::string &str : astr) apch.push_back(str.data());
    apch.push_back(nullptr);
    HostRun hr;
    const pid_t pid = fork();
    if (pid == 0) {
      const int fdOut = open(pathOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int fdErr = open(pathErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fdOut, 1);
      dup2(fdErr, 2);
      const rlimit rl = {ctBytes, ctBytes};
      setrlimit(RLIMIT_FSIZE, &rl);
      execv(apch[0], apch.data());
      _exit(127);
    }
    int iStatus = 0;
    if (pid < 0 || waitpid(pid, &iStatus, 0) != pid) return hr;
    hr.hr_iExit = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    hr.hr_strOut = ReadFile(pathOut);
    hr.hr_strErr = ReadFile(pathErr);
    return hr;
  }

  // The game's own data root, here to change.
  void CopyData() {
    fs::create_directories(m_pathTemp / "Data");
    fs::copy(VL_DATA_DIR, m_pathTemp / "Data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  // A level in this test's own data root.
  void WriteLevel(const char *strName, const std::string &strText) {
    std::ofstream(m_pathTemp / "Data" / "Levels" / strName, std::ios::binary) << strText;
  }
  // The player class of this data root: the host tests' own (tests/standins/HostStandins.cpp).
  void WritePlayerClass() {
    fs::create_directories(m_pathTemp / "Data" / "Classes");
    std::ofstream(m_pathTemp / "Data" / "Classes" / "Player.ecl") << "library VorlundStandins\nclass CHostPlayer\n";
  }
  std::string DataArg() const { return "--data " + Quote((m_pathTemp / "Data").string()); }

  // Whether the parts stand in the text in their order, each after the start of the one before.
  // `check --strict` of a level: it loads with so many entities alive and not one warning.
  void ExpectChecksClean(const std::string &strLevelArgs, int ctEntities) {
    const HostRun hr = Run("check " + strLevelArgs + " --strict");
    ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    EXPECT_NE(hr.hr_strOut.find(std::to_string(ctEntities) + " entities alive, 0 warnings"), std::string::npos)
        << hr.hr_strOut;
    EXPECT_EQ(hr.hr_strErr, "");
  }
  static ::testing::AssertionResult InOrder(const std::string &strText, const std::vector<std::string> &astrParts) {
    size_t iAt = 0;
    for (const std::string &strPart : astrParts) {
      const size_t i = strText.find(strPart, iAt);
      if (i == std::string::npos) return ::testing::AssertionFailure() << strPart << "\nnot after offset " << iAt << " of\n" << strText;
      iAt = i + 1;
    }
    return ::testing::AssertionSuccess();
  }

  static std::vector<std::string> LinesWith(const std::string &strText, const std::string &strPart) {
    std::vector<std::string> astr;
    size_t i = 0;
    while (i < strText.size()) {
      size_t iEnd = strText.find('\n', i);
      if (iEnd == std::string::npos) iEnd = strText.size();
      std::string strLine = strText.substr(i, iEnd - i);
      if (strLine.find(strPart) != std::string::npos) astr.push_back(strLine);
      i = iEnd + 1;
    }
    return astr;
  }
  // The `--json` lines of one kind, parsed, in their order.
  static std::vector<nlohmann::json> JsonLinesOfKind(const std::string &strOut, const char *strKind) {
    std::vector<nlohmann::json> aj;
    for (const std::string &str : LinesWith(strOut, std::string("{\"line\":\"") + strKind + "\"")) aj.push_back(nlohmann::json::parse(str));
    return aj;
  }
};

}  // namespace host_test
