// The search paths built into the host, the libraries and the test programs. The loader reads an empty
// entry of a RUNPATH as the working folder, and a relative one from it, so a library planted where the
// host is run from would run inside it; an absolute entry outside the build reaches into folders the
// build does not own. Each entry must be the file's own folder or a folder of the build.
#include <gtest/gtest.h>
#include <elf.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SearchPath {
  const char *strTag;  // "RUNPATH" or "RPATH"
  std::string strValue;
};

// Reads SIZE bytes at OFFSET, or nothing when the file is shorter. The test programs are hundreds of
// megabytes, so only the headers and the dynamic tables are read.
template <class T>
bool ReadAt(std::ifstream &file, uint64_t offset, T *p, size_t ct = 1) {
  file.clear();
  file.seekg((std::streamoff)offset);
  file.read(reinterpret_cast<char *>(p), (std::streamsize)(sizeof(T) * ct));
  return file.good();
}

// The DT_RUNPATH and DT_RPATH strings of a 64-bit ELF file, through its section headers; nullopt when
// the file is no such file or its tables do not fit in it.
std::optional<std::vector<SearchPath>> ReadSearchPaths(const fs::path &path) {
  std::ifstream file(path, std::ios::binary);
  Elf64_Ehdr eh;
  if (!ReadAt(file, 0, &eh) || memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
      eh.e_shentsize != sizeof(Elf64_Shdr)) {
    return std::nullopt;
  }
  std::vector<Elf64_Shdr> ash(eh.e_shnum);
  if (eh.e_shnum == 0 || !ReadAt(file, eh.e_shoff, ash.data(), ash.size())) return std::nullopt;
  std::vector<SearchPath> asp;
  for (const Elf64_Shdr &shDynamic : ash) {
    if (shDynamic.sh_type != SHT_DYNAMIC) continue;
    if (shDynamic.sh_link >= ash.size()) return std::nullopt;
    const Elf64_Shdr &shStrings = ash[shDynamic.sh_link];
    std::vector<Elf64_Dyn> adyn(shDynamic.sh_size / sizeof(Elf64_Dyn));
    std::string strStrings(shStrings.sh_size, '\0');
    if (!ReadAt(file, shDynamic.sh_offset, adyn.data(), adyn.size()) || !ReadAt(file, shStrings.sh_offset, strStrings.data(), strStrings.size())) {
      return std::nullopt;
    }
    for (const Elf64_Dyn &dyn : adyn) {
      if (dyn.d_tag == DT_NULL) break;
      if (dyn.d_tag != DT_RUNPATH && dyn.d_tag != DT_RPATH) continue;
      if (dyn.d_un.d_val >= strStrings.size()) return std::nullopt;
      asp.push_back({dyn.d_tag == DT_RUNPATH ? "RUNPATH" : "RPATH", strStrings.c_str() + dyn.d_un.d_val});
    }
  }
  return asp;
}

std::vector<std::string> Entries(const std::string &strPath) {
  std::vector<std::string> astr;
  size_t iStart = 0;
  for (;;) {
    const size_t iColon = strPath.find(':', iStart);
    astr.push_back(strPath.substr(iStart, iColon - iStart));
    if (iColon == std::string::npos) return astr;
    iStart = iColon + 1;
  }
}

// Why the entry is refused, or empty when it is the file's own folder or one below the build's top.
std::string Refusal(const std::string &strEntry, const fs::path &pathFolder, const fs::path &pathBuild) {
  if (strEntry.empty()) return "an empty entry, which is the working folder";
  fs::path pathEntry;
  for (const char *strOrigin : {"$ORIGIN", "${ORIGIN}"}) {
    if (strEntry.rfind(strOrigin, 0) == 0) pathEntry = pathFolder.string() + strEntry.substr(strlen(strOrigin));
  }
  if (pathEntry.empty()) {
    if (strEntry[0] != '/') return "a relative entry, read from the working folder";
    pathEntry = strEntry;
  }
  const fs::path pathRelative = pathEntry.lexically_normal().lexically_relative(pathBuild);
  if (pathRelative.empty() || *pathRelative.begin() == "..") return "a folder outside the build";
  return "";
}

TEST(BuiltFiles, SearchOnlyTheirOwnFolderOrTheBuildForLibraries) {
  const fs::path pathBin = fs::path(VL_BIN_DIR).lexically_normal();
  const fs::path pathBuild = pathBin.parent_path();
  // These are there whenever the tests are built; every other ELF file of the folder is read as well.
  const std::vector<std::string> astrExpected = {"vorlund", "libEngine.so", "libVorlund.so", "libVorlundStandins.so", "vorlund_tests"};
  for (const std::string &str : astrExpected) EXPECT_TRUE(fs::exists(pathBin / str)) << str;
  int ctRead = 0;
  for (const fs::directory_entry &de : fs::directory_iterator(pathBin)) {
    if (!de.is_regular_file() || de.is_symlink()) continue;
    const std::optional<std::vector<SearchPath>> oasp = ReadSearchPaths(de.path());
    if (!oasp) continue;
    ctRead++;
    for (const SearchPath &sp : *oasp) {
      for (const std::string &strEntry : Entries(sp.strValue)) {
        const std::string strRefusal = Refusal(strEntry, pathBin, pathBuild);
        EXPECT_EQ(strRefusal, "") << de.path().filename() << "'s " << sp.strTag << " [" << sp.strValue << "] has '" << strEntry << "'";
      }
    }
  }
  EXPECT_GE(ctRead, (int)astrExpected.size());
}

TEST(BuiltFiles, AnEntryIsRefusedWhenItLeavesTheBuildOrIsEmpty) {
  const fs::path pathBuild = "/b", pathFolder = "/b/bin";
  struct Case {
    const char *strEntry;
    bool bRefused;
  } acases[] = {
      {"$ORIGIN", false},      {"${ORIGIN}/../lib/vorlund", false}, {"/b/lib", false},  {"", true},
      {"lib", true},           {"./", true},                        {"/usr/lib", true}, {"$ORIGIN/../..", true},
      {"/b/../etc", true},     {"/b", false},
  };
  for (const Case &c : acases) {
    EXPECT_EQ(!Refusal(c.strEntry, pathFolder, pathBuild).empty(), c.bRefused) << "'" << c.strEntry << "'";
  }
  EXPECT_EQ(Entries("$ORIGIN::"), (std::vector<std::string>{"$ORIGIN", "", ""}));
}

}  // namespace
