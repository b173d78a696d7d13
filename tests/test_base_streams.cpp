#include "Harness.h"
#include <Engine/Base/Stream.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Under AddressSanitizer the allocator reports every allocation to a hook, which lets a test see that a bad
// length in the input never turns into a huge allocation.
#if defined(__SANITIZE_ADDRESS__)
#define VL_WATCH_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VL_WATCH_ALLOCATIONS 1
#endif
#endif

#ifdef VL_WATCH_ALLOCATIONS
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*pMalloc)(const volatile void *, size_t),
                                                          void (*pFree)(const volatile void *));
static std::atomic<bool> _bWatching{false};
static std::atomic<size_t> _ctLargest{0};
static void OnMalloc(const volatile void *, size_t size) {
  if (_bWatching && size > _ctLargest) _ctLargest = size;
}
static void OnFree(const volatile void *) {}
#endif

// Largest single allocation made while f runs, or SIZE_MAX where it cannot be seen.
template <class F>
static size_t LargestAllocationDuring(F f) {
#ifdef VL_WATCH_ALLOCATIONS
  static int bInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
  if (!bInstalled) {
    f();
    return SIZE_MAX;
  }
  _ctLargest = 0;
  _bWatching = true;
  try {
    f();
  } catch (...) {
    _bWatching = false;
    throw;
  }
  _bWatching = false;
  return _ctLargest;
#else
  f();
  return SIZE_MAX;
#endif
}

// Whether f returns true in a child process whose address space has little room left: an allocation of
// the size a bad length names cannot be made there in any build, so a reader that allocates before it
// checks the length ends the child (bad_alloc, or the sanitizer's out-of-memory report) instead.
static bool HoldsWithLittleRoom(const std::function<bool()> &f) {
  fflush(stdout);
  fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    long ctPages = 0;
    std::ifstream("/proc/self/statm") >> ctPages;
    rlimit rl;
    getrlimit(RLIMIT_AS, &rl);
    rl.rlim_cur = (rlim_t)ctPages * (rlim_t)sysconf(_SC_PAGESIZE) + ((rlim_t)256 << 20);
    setrlimit(RLIMIT_AS, &rl);
    bool bHolds = false;
    try {
      bHolds = f();
    } catch (...) {
    }
    _exit(bHolds ? 0 : 1);
  }
  int iStatus = 0;
  if (pid < 0 || waitpid(pid, &iStatus, 0) != pid) return false;
  return WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
}

// ---- typed values, shared by the memory and the file round trips

static void WriteAllTypes(CTStream &strm) {
  strm << (SLONG)std::numeric_limits<SLONG>::min() << (SLONG)-1 << (ULONG)0xFFFFFFFFu << (ULONG)0x01020304u;
  strm << (SWORD)-32768 << (UWORD)65535 << (SBYTE)-128 << (UBYTE)255;
  strm << 1.5f << -0.0f << std::numeric_limits<FLOAT>::infinity() << std::numeric_limits<FLOAT>::denorm_min();
  strm << 3.141592653589793 << (DOUBLE)-1e300;
  strm << (SQUAD)std::numeric_limits<SQUAD>::min() << (SQUAD)0x0102030405060708LL;
  strm << CTString("") << CTString("Levels\\Intro.wld") << CTString(std::string("nul\0inside", 10));
}

static void ExpectAllTypes(CTStream &strm) {
  SLONG sl1, sl2;
  ULONG ul1, ul2;
  SWORD sw;
  UWORD uw;
  SBYTE sb;
  UBYTE ub;
  FLOAT f1, f2, f3, f4;
  DOUBLE d1, d2;
  SQUAD sq1, sq2;
  CTString str1 = "x", str2, str3;
  strm >> sl1 >> sl2 >> ul1 >> ul2 >> sw >> uw >> sb >> ub >> f1 >> f2 >> f3 >> f4 >> d1 >> d2 >> sq1 >> sq2;
  strm >> str1 >> str2 >> str3;
  EXPECT_EQ(sl1, std::numeric_limits<SLONG>::min());
  EXPECT_EQ(sl2, -1);
  EXPECT_EQ(ul1, 0xFFFFFFFFu);
  EXPECT_EQ(ul2, 0x01020304u);
  EXPECT_EQ(sw, -32768);
  EXPECT_EQ(uw, 65535);
  EXPECT_EQ(sb, -128);
  EXPECT_EQ(ub, 255);
  EXPECT_EQ(f1, 1.5f);
  EXPECT_TRUE(f2 == 0.0f && std::signbit(f2));
  EXPECT_EQ(f3, std::numeric_limits<FLOAT>::infinity());
  EXPECT_EQ(f4, std::numeric_limits<FLOAT>::denorm_min());
  EXPECT_EQ(d1, 3.141592653589793);
  EXPECT_EQ(d2, -1e300);
  EXPECT_EQ(sq1, std::numeric_limits<SQUAD>::min());
  EXPECT_EQ(sq2, 0x0102030405060708LL);
  EXPECT_EQ(str1, "");
  EXPECT_EQ(str2, "Levels\\Intro.wld");
  EXPECT_EQ(str3.str_String, std::string("nul\0inside", 10));
  EXPECT_TRUE(strm.AtEOF());
}

TEST(MemoryStream, RoundTripsEveryType) {
  CTMemoryStream strm;
  WriteAllTypes(strm);
  strm.SetPos_t(0);
  ExpectAllTypes(strm);
}

TEST(MemoryStream, BytesAreLittleEndian) {
  CTMemoryStream strm;
  strm << (SLONG)0x01020304 << (UWORD)0xA1B2 << 1.0f << CTString("ab");
  const std::vector<UBYTE> aubExpected = {0x04, 0x03, 0x02, 0x01, 0xB2, 0xA1, 0x00, 0x00,
                                          0x80, 0x3F, 0x02, 0x00, 0x00, 0x00, 'a',  'b'};
  EXPECT_EQ(strm.mstrm_aubData, aubExpected);
}

// Bytes behind the position are overwritten, the rest appended; a position past data that was
// replaced by shorter data leaves zeros in the gap.
TEST(MemoryStream, WritesOverwriteWhatIsThereAndAppendTheRest) {
  struct Case {
    const char *strWhat;
    std::vector<UBYTE> aubBefore;
    size_t pos;
    std::vector<UBYTE> aubWritten;
    std::vector<UBYTE> aubAfter;
  } acases[] = {
      {.strWhat = "inside", .aubBefore = {1, 2, 3, 4, 5, 6}, .pos = 1, .aubWritten = {9, 9},
       .aubAfter = {1, 9, 9, 4, 5, 6}},
      {.strWhat = "across the end", .aubBefore = {1, 2, 3, 4}, .pos = 2, .aubWritten = {7, 8, 9, 10},
       .aubAfter = {1, 2, 7, 8, 9, 10}},
      {.strWhat = "at the end", .aubBefore = {1, 2}, .pos = 2, .aubWritten = {3}, .aubAfter = {1, 2, 3}},
      {.strWhat = "long, across the end", .aubBefore = {1, 2, 3}, .pos = 1, .aubWritten = std::vector<UBYTE>(40, 5),
       .aubAfter = [] { std::vector<UBYTE> aub(41, 5); aub[0] = 1; return aub; }()},
  };
  for (const Case &c : acases) {
    CTMemoryStream strm(c.aubBefore.data(), c.aubBefore.size());
    strm.SetPos_t(c.pos);
    strm.Write_t(c.aubWritten.data(), c.aubWritten.size());
    EXPECT_EQ(strm.mstrm_aubData, c.aubAfter) << c.strWhat;
    EXPECT_EQ(strm.GetPos_t(), c.pos + c.aubWritten.size()) << c.strWhat;
  }

  CTMemoryStream strm;
  strm << (ULONG)0x01020304 << (ULONG)0x05060708;
  strm.mstrm_aubData = {0xAA};
  strm << (UWORD)0x0B0C;
  EXPECT_EQ(strm.mstrm_aubData, (std::vector<UBYTE>{0xAA, 0, 0, 0, 0, 0, 0, 0, 0x0C, 0x0B}));
}

TEST(MemoryStream, ReadingPastTheEndNamesThePosition) {
  UBYTE aub[6] = {1, 2, 3, 4, 5, 6};
  CTMemoryStream strm(aub, sizeof(aub));
  SLONG sl;
  strm >> sl;
  std::string strError = ErrorOf([&] { strm >> sl; });
  EXPECT_EQ(strError, "memory stream: Unexpected end of stream (4 bytes wanted, 2 left) at byte 4");
  EXPECT_NE(ErrorOf([&] { strm.SetPos_t(7); }), "<no error>");
}

TEST(MemoryStream, ChunkIDs) {
  CTMemoryStream strm;
  strm.WriteID_t("WRLD");
  strm.WriteID_t(CChunkID("ENTS"));
  strm.SetPos_t(0);
  EXPECT_TRUE(strm.PeekID_t() == CChunkID("WRLD"));
  EXPECT_EQ(strm.GetPos_t(), 0u);  // peeking does not move
  strm.ExpectID_t("WRLD");
  EXPECT_EQ(strm.GetPos_t(), 4u);
  EXPECT_EQ(ErrorOf([&] { strm.ExpectID_t("EFNM"); }), "memory stream: Expected chunk 'EFNM' but found 'ENTS' at byte 4");
  EXPECT_EQ(ErrorOf([&] { strm.ExpectID_t("EFNM"); }),
            "memory stream: Expected chunk 'EFNM' but the stream ends at byte 8");

  UBYTE aubBinary[4] = {'A', 0x01, 0xFF, 'Z'};
  CTMemoryStream strmBinary(aubBinary, 4);
  EXPECT_EQ(ErrorOf([&] { strmBinary.ExpectID_t("ABCZ"); }),
            "memory stream: Expected chunk 'ABCZ' but found 'A\\x01\\xFFZ' at byte 0");
}

// A record of 68 bytes as an emitter saves its particles: the bytes as memory holds them, nothing before
// or after, and records read back in the order written.
struct RawRecord {
  FLOAT af[15];
  ULONG aul[2];
};
static_assert(sizeof(RawRecord) == 68);

TEST(MemoryStream, RawChunksAreTheBytesAsMemoryHoldsThemWithNoHeader) {
  RawRecord arr[2];
  for (INDEX i = 0; i < 15; i++) {
    arr[0].af[i] = (FLOAT)i - 7.5f;
    arr[1].af[i] = 1.0f / (FLOAT)(i + 1);
  }
  arr[0].aul[0] = 0xFF8040C0u;
  arr[0].aul[1] = 0x01020304u;
  arr[1].aul[0] = 0;
  arr[1].aul[1] = 0xFFFFFFFFu;
  CTMemoryStream strm;
  strm.WriteID_t("EMT0");
  for (const RawRecord &r : arr) strm.WriteRawChunk_t(&r, sizeof(r));
  ASSERT_EQ(strm.mstrm_aubData.size(), 4u + 2 * 68);
  EXPECT_EQ(memcmp(strm.mstrm_aubData.data() + 4, arr, sizeof(arr)), 0);

  strm.SetPos_t(0);
  strm.ExpectID_t("EMT0");
  RawRecord arrRead[2];
  for (RawRecord &r : arrRead) strm.ReadRawChunk_t(&r, sizeof(r));
  EXPECT_EQ(memcmp(arrRead, arr, sizeof(arr)), 0);
  EXPECT_TRUE(strm.AtEOF());
}

// A record the stream does not hold whole is not read at all: the error names the position, the
// destination and the position keep what they had.
TEST(MemoryStream, ARawChunkCutShortThrowsAndReadsNothing) {
  const std::vector<UBYTE> aub(4 + 67, 0xAB);
  CTMemoryStream strm(aub.data(), aub.size());
  strm.SetPos_t(4);
  RawRecord r;
  memset(&r, 0, sizeof(r));
  EXPECT_EQ(ErrorOf([&] { strm.ReadRawChunk_t(&r, sizeof(r)); }),
            "memory stream: Unexpected end of stream (68 bytes wanted, 67 left) at byte 4");
  EXPECT_EQ(strm.GetPos_t(), 4u);
  const RawRecord rZero{};
  EXPECT_EQ(memcmp(&r, &rZero, sizeof(r)), 0);
  // Nothing at all is a chunk of no bytes.
  strm.SetPos_t(aub.size());
  EXPECT_EQ(ErrorOf([&] { strm.ReadRawChunk_t(&r, 0); }), "<no error>");
}

TEST(MemoryStream, FileNamesCarryTheirMarker) {
  CTMemoryStream strm;
  strm << CTFileName("Models\\Player\\Player.mdl");
  ASSERT_GE(strm.mstrm_aubData.size(), 8u);
  EXPECT_EQ(std::string((const char *)strm.mstrm_aubData.data(), 4), "EFNM");
  strm.SetPos_t(0);
  CTFileName fnm;
  strm >> fnm;
  EXPECT_EQ(fnm, "Models\\Player\\Player.mdl");

  CTMemoryStream strmPlain;
  strmPlain << CTString("Models\\Player\\Player.mdl");
  strmPlain.SetPos_t(0);
  std::string strError = ErrorOf([&] { strmPlain >> fnm; });
  EXPECT_NE(strError.find("Expected chunk 'EFNM'"), std::string::npos) << strError;
}

TEST(MemoryStream, BadStringLengthsThrowWithoutAllocating) {
  struct Case {
    const char *strWhat;
    std::vector<UBYTE> aubData;
    const char *strError;
  } acases[] = {
      {"length cut short", {0x05, 0x00}, "memory stream: Unexpected end of stream (4 bytes wanted, 2 left) at byte 0"},
      {"text cut short", {0x05, 0x00, 0x00, 0x00, 'a', 'b'},
       "memory stream: String of 5 bytes is longer than the 2 bytes left at byte 0"},
      {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, "memory stream: Invalid string length -1 at byte 0"},
      {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'},
       "memory stream: String of 2147483647 bytes is longer than the 3 bytes left at byte 0"},
  };
  for (const Case &c : acases) {
    CTMemoryStream strm(c.aubData.data(), c.aubData.size());
    CTString str = "kept";
    std::string strError;
    size_t ctLargest = LargestAllocationDuring([&] { strError = ErrorOf([&] { strm >> str; }); });
    EXPECT_EQ(strError, c.strError) << c.strWhat;
    EXPECT_EQ(str, "kept") << c.strWhat;  // nothing half-read
    if (ctLargest != SIZE_MAX) {
      EXPECT_LT(ctLargest, 4096u) << c.strWhat;
    }
    EXPECT_TRUE(HoldsWithLittleRoom([&] {
      CTMemoryStream strmChild(c.aubData.data(), c.aubData.size());
      CTString strChild;
      return ErrorOf([&] { strmChild >> strChild; }) == c.strError;
    })) << c.strWhat;
  }
}

// A stream's own operators behind the calls of a run, to write one sequence both ways.
struct PlainWrites {
  CTStream &pw_strm;
  template <class T> PlainWrites &operator<<(const T &v) {
    pw_strm << v;
    return *this;
  }
  void WriteID(const char *str) { pw_strm.WriteID_t(str); }
  size_t GetPos() const { return pw_strm.GetPos_t(); }
  void OverwriteULONG(size_t pos, ULONG ul) { pw_strm.OverwriteULONG_t(pos, ul); }
};

// Enough values to fill a run's room many times, texts that just fit it and that do not, and lengths
// written back over their places, some already handed over.
template <class W> static void WriteManyValues(W &strm) {
  const std::string strLong(700, 'L');
  const std::string strFits(508, 'F');  // with its length, exactly the room of a run
  strm.WriteID("HEAD");
  for (INDEX i = 0; i < 300; i++) {
    const size_t posLength = strm.GetPos();
    strm << (ULONG)0;
    strm << (SLONG)-i << (ULONG)(0x01020304u + i) << (FLOAT)(i * 0.5f) << (DOUBLE)(i * -1e100);
    strm << CTString(i % 7 == 0 ? strLong : i % 5 == 0 ? strFits : std::string((size_t)i % 13, (char)('a' + i % 26)));
    strm.OverwriteULONG(posLength, (ULONG)(strm.GetPos() - posLength - 4));
  }
  strm.WriteID("TAIL");
}

// A run gathers values and hands them over at once: the bytes are those the stream's own operators
// write, wherever the run's room fills up.
TEST(MemoryStream, ARunOfValuesWritesWhatTheOperatorsWrite) {
  CTMemoryStream strmPlain;
  PlainWrites pw{strmPlain};
  WriteManyValues(pw);
  // Into an empty stream, and after what a stream holds already.
  for (size_t ctBefore : {(size_t)0, (size_t)3}) {
    CTMemoryStream strm;
    for (size_t i = 0; i < ctBefore; i++) strm << (UBYTE)i;
    CStreamRun run(strm);
    WriteManyValues(run);
    run.Flush();
    ASSERT_EQ(strm.mstrm_aubData.size(), ctBefore + strmPlain.mstrm_aubData.size()) << ctBefore;
    EXPECT_TRUE(std::equal(strmPlain.mstrm_aubData.begin(), strmPlain.mstrm_aubData.end(),
                           strm.mstrm_aubData.begin() + (ptrdiff_t)ctBefore))
        << ctBefore;
    EXPECT_EQ(strm.GetPos_t(), strm.mstrm_aubData.size());
  }
}

// Numbers read in one go give what reading them one by one gives, and a stream that ends among them
// fails with the same error at the same place.
TEST(MemoryStream, NumbersReadInOneGoFailWhereTheyWouldOneByOne) {
  CTMemoryStream strmFull;
  strmFull << (UBYTE)0xEE << (SLONG)-7 << (ULONG)0xA1B2C3D4u << -2.5f << (DOUBLE)1e-300 << (ULONG)42;
  const std::vector<UBYTE> &aub = strmFull.mstrm_aubData;
  for (size_t ct = 1; ct <= aub.size(); ct++) {
    struct Read {
      SLONG sl = 0;
      ULONG ul = 0, ul2 = 0;
      FLOAT f = 0;
      DOUBLE d = 0;
      std::string strError;
      size_t pos = 0;
    } aread[2];
    for (INDEX iWay = 0; iWay < 2; iWay++) {
      CTMemoryStream strm(aub.data(), ct);
      strm.SetPos_t(1);
      Read &r = aread[iWay];
      r.strError = ErrorOf([&] {
        if (iWay == 0) strm >> r.sl >> r.ul >> r.f >> r.d >> r.ul2;
        else strm.ReadValues_t(r.sl, r.ul, r.f, r.d, r.ul2);
      });
      r.pos = strm.GetPos_t();
    }
    EXPECT_EQ(aread[1].strError, aread[0].strError) << ct;
    EXPECT_EQ(aread[1].pos, aread[0].pos) << ct;
    EXPECT_EQ(aread[1].sl, aread[0].sl) << ct;
    EXPECT_EQ(aread[1].ul, aread[0].ul) << ct;
    EXPECT_EQ(aread[1].f, aread[0].f) << ct;
    EXPECT_EQ(aread[1].d, aread[0].d) << ct;
    EXPECT_EQ(aread[1].ul2, aread[0].ul2) << ct;
    if (ct == aub.size()) {
      EXPECT_EQ(aread[1].strError, "<no error>");
      EXPECT_EQ(aread[1].sl, -7);
      EXPECT_EQ(aread[1].ul, 0xA1B2C3D4u);
      EXPECT_EQ(aread[1].f, -2.5f);
      EXPECT_EQ(aread[1].d, 1e-300);
      EXPECT_EQ(aread[1].ul2, 42u);
    }
  }
}

TEST(MemoryStream, LinesWithAndWithoutCarriageReturns) {
  // The long lines cross the reader's block size, one of them with its "\r\n" split across two blocks.
  const std::string strLong255(255, 'x'), strLong1000(1000, 'y');
  const std::string strText = "one\r\ntwo\n\n" + strLong255 + "\r\n" + strLong1000 + "\r\nlast";
  CTMemoryStream strm(strText.data(), strText.size());
  std::vector<std::string> astrLines;
  CTString strLine;
  while (strm.GetLineOrEOF_t(strLine)) astrLines.push_back(strLine.str_String);
  const std::vector<std::string> astrExpected = {"one", "two", "", strLong255, strLong1000, "last"};
  EXPECT_EQ(astrLines, astrExpected);
  EXPECT_EQ(ErrorOf([&] { strm.GetLine_t(strLine); }),
            "memory stream: Expected a line but the stream ends at byte " + std::to_string(strText.size()));

  // A byte-order mark at the start of the stream is no part of the first line; elsewhere it is text.
  const std::string strMarked = "\xEF\xBB\xBF" "first\n\xEF\xBB\xBFsecond\n";
  CTMemoryStream strmMarked(strMarked.data(), strMarked.size());
  strmMarked.GetLine_t(strLine);
  EXPECT_EQ(strLine.str_String, "first");
  strmMarked.GetLine_t(strLine);
  EXPECT_EQ(strLine.str_String, "\xEF\xBB\xBFsecond");

  CTMemoryStream strmOut;
  strmOut.PutLine_t("first");
  strmOut.PutString_t("sec");
  strmOut.FPrintF_t("ond %d\n", 2);
  EXPECT_EQ(std::string(strmOut.mstrm_aubData.begin(), strmOut.mstrm_aubData.end()), "first\nsecond 2\n");
}

// ---- files

// Two data roots in a fresh temporary folder; the global file system's roots are put back afterwards.
class FileSystemTest : public ::testing::Test {
protected:
  fs::path m_pathBase, m_pathRoot0, m_pathRoot1;
  std::vector<std::string> m_astrSavedRoots;

  void SetUp() override {
    std::random_device rd;
    m_pathBase = fs::temp_directory_path() /
                 ("vorlund_streams_" + std::to_string(getpid()) + "_" + std::to_string(rd()));
    m_pathRoot0 = m_pathBase / "Root0";
    m_pathRoot1 = m_pathBase / "Root1";
    fs::create_directories(m_pathRoot0);
    fs::create_directories(m_pathRoot1);
    m_astrSavedRoots = _pFileSystem->fs_astrRoots;
    _pFileSystem->SetDataRoot(m_pathRoot0.c_str());
    _pFileSystem->AddDataRoot(m_pathRoot1.c_str());
  }
  void TearDown() override {
    _pFileSystem->fs_astrRoots = m_astrSavedRoots;
    std::error_code ec;
    fs::remove_all(m_pathBase, ec);
  }

  static void Put(const fs::path &path, const std::string &strContent) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strContent;
  }
  static std::string Get(const fs::path &path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  static std::string ReadAll(const CTFileName &fnm) {
    CTFileStream strm;
    strm.Open_t(fnm);
    std::string str(strm.GetStreamSize(), '\0');
    strm.Read_t(str.data(), str.size());
    return str;
  }
};

TEST_F(FileSystemTest, RoundTripsEveryTypeThroughAFile) {
  {
    CTFileStream strm;
    strm.Create_t("Saves\\AllTypes.bin");
    WriteAllTypes(strm);
  }
  CTFileStream strm;
  strm.Open_t("Saves\\AllTypes.bin");
  ExpectAllTypes(strm);
}

// A file takes a run's values as a memory stream does, lengths written back over places in the file.
TEST_F(FileSystemTest, ARunOfValuesWritesAFileAsItWritesMemory) {
  CTMemoryStream strmMemory;
  {
    CStreamRun run(strmMemory);
    WriteManyValues(run);
    run.Flush();
  }
  {
    CTFileStream strm;
    strm.Create_t("Saves\\Run.bin");
    CStreamRun run(strm);
    WriteManyValues(run);
    run.Flush();
  }
  CTFileStream strm;
  strm.Open_t("Saves\\Run.bin");
  std::vector<UBYTE> aub(strm.GetStreamSize());
  strm.Read_t(aub.data(), aub.size());
  EXPECT_EQ(aub, strmMemory.mstrm_aubData);
}

// A file holds a raw chunk as a memory stream does, and one cut short names the file.
TEST_F(FileSystemTest, RawChunksGoThroughAFileAsThroughMemory) {
  RawRecord r;
  for (INDEX i = 0; i < 15; i++) r.af[i] = (FLOAT)(i * i) / 3.0f;
  r.aul[0] = 0x11223344u;
  r.aul[1] = 0xCAFEF00Du;
  {
    CTFileStream strm;
    strm.Create_t("Saves\\Raw.bin");
    strm.WriteRawChunk_t(&r, sizeof(r));
    strm.WriteRawChunk_t(&r, 60);
  }
  CTFileStream strm;
  strm.Open_t("Saves\\Raw.bin");
  EXPECT_EQ(strm.GetStreamSize(), 128u);
  RawRecord rRead;
  strm.ReadRawChunk_t(&rRead, sizeof(rRead));
  EXPECT_EQ(memcmp(&rRead, &r, sizeof(r)), 0);
  const std::string strError = ErrorOf([&] { strm.ReadRawChunk_t(&rRead, sizeof(rRead)); });
  EXPECT_NE(strError.find("Raw.bin"), std::string::npos) << strError;
  EXPECT_NE(strError.find("Unexpected end of file (68 bytes wanted, 60 left) at byte 68"), std::string::npos) << strError;
}

TEST_F(FileSystemTest, NamesResolveIgnoringCaseAndSeparators) {
  Put(m_pathRoot0 / "Models" / "Player" / "Player.mdl", "model");
  for (const char *strName : {"Models\\Player\\Player.mdl", "models\\PLAYER\\player.MDL", "Models/Player/Player.mdl",
                              "Models\\\\Player\\.\\Player.mdl"}) {
    EXPECT_TRUE(_pFileSystem->FileExists(strName)) << strName;
    EXPECT_EQ(fs::path(_pFileSystem->ResolveExisting_t(strName)), m_pathRoot0 / "Models" / "Player" / "Player.mdl")
        << strName;
    EXPECT_EQ(ReadAll(strName), "model") << strName;
  }
  EXPECT_FALSE(_pFileSystem->FileExists("Models\\Player\\Other.mdl"));
  // A folder is not a file.
  EXPECT_FALSE(_pFileSystem->FileExists("Models\\Player"));
}

TEST_F(FileSystemTest, ExactSpellingWinsOverOtherCases) {
  Put(m_pathRoot0 / "Texts" / "a.txt", "lower");
  Put(m_pathRoot0 / "Texts" / "A.txt", "upper");
  EXPECT_EQ(ReadAll("Texts\\a.txt"), "lower");
  EXPECT_EQ(ReadAll("Texts\\A.txt"), "upper");
  // Neither spelling is exact: the choice must not depend on the folder's listing order.
  EXPECT_EQ(ReadAll("texts\\a.TXT"), ReadAll("TEXTS\\A.Txt"));
}

TEST_F(FileSystemTest, RefusesNamesOutsideTheRoot) {
  Put(m_pathBase / "outside.txt", "secret");
  Put(m_pathRoot0 / "Models" / "x.txt", "inside");
  struct Case {
    const char *strName;
    const char *strReason;
  } acases[] = {
      {"..\\outside.txt", "climbs out"},
      {"../outside.txt", "climbs out"},
      {"Models\\..\\..\\outside.txt", "climbs out"},
      {"Models\\..\\Models\\x.txt", "climbs out"},  // refused even though it would stay inside
      {"/etc/passwd", "absolute"},
      {"\\Models\\x.txt", "absolute"},
      {"C:\\x", "absolute"},
      {"c:x.txt", "absolute"},
      {"Models\\", "folder"},
  };
  for (const Case &c : acases) {
    std::string strOpen = ErrorOf([&] {
      CTFileStream strm;
      strm.Open_t(c.strName);
    });
    EXPECT_NE(strOpen.find(std::string("\"") + c.strName + "\""), std::string::npos) << strOpen;
    EXPECT_NE(strOpen.find(c.strReason), std::string::npos) << strOpen;
    std::string strCreate = ErrorOf([&] {
      CTFileStream strm;
      strm.Create_t(c.strName);
    });
    EXPECT_NE(strCreate.find(c.strReason), std::string::npos) << strCreate;
    EXPECT_FALSE(_pFileSystem->FileExists(c.strName)) << c.strName;
  }
  EXPECT_EQ(ErrorOf([] { CFileSystem::CheckName_t(""); }), "Empty file name");
  EXPECT_EQ(Get(m_pathBase / "outside.txt"), "secret");
  EXPECT_FALSE(fs::exists(m_pathBase / "x"));
}

TEST_F(FileSystemTest, MissingFileErrorNamesTheFile) {
  std::string strError = ErrorOf([] {
    CTFileStream strm;
    strm.Open_t("Levels\\Missing.wld");
  });
  EXPECT_NE(strError.find("\"Levels\\Missing.wld\""), std::string::npos) << strError;
}

TEST_F(FileSystemTest, ReadErrorsNameTheFileAndPosition) {
  Put(m_pathRoot0 / "Short.bin", std::string("\x01\x02\x03\x04\x05\x06", 6));
  CTFileStream strm;
  strm.Open_t("short.bin");
  SLONG sl;
  strm >> sl;
  EXPECT_EQ(ErrorOf([&] { strm >> sl; }), "short.bin: Unexpected end of file (4 bytes wanted, 2 left) at byte 4");
  EXPECT_NE(ErrorOf([&] { strm << sl; }).find("short.bin"), std::string::npos);  // opened for reading only
}

TEST_F(FileSystemTest, RootsAreSearchedInOrder) {
  Put(m_pathRoot0 / "Both.txt", "first");
  Put(m_pathRoot1 / "Both.txt", "second");
  Put(m_pathRoot1 / "Levels" / "OnlySecond.txt", "only");
  EXPECT_EQ(ReadAll("both.txt"), "first");
  EXPECT_EQ(ReadAll("LEVELS\\onlysecond.TXT"), "only");
}

TEST_F(FileSystemTest, WritesGoBelowTheFirstRoot) {
  Put(m_pathRoot0 / "Levels" / "Old.txt", "old");
  Put(m_pathRoot1 / "Save.bin", "second root's");
  {
    // An existing folder is reused whatever its spelling; missing ones are made.
    CTFileStream strm;
    strm.Create_t("levels\\New\\Deeper\\x.bin");
    strm << (SLONG)7;
  }
  EXPECT_TRUE(fs::exists(m_pathRoot0 / "Levels" / "New" / "Deeper" / "x.bin"));
  EXPECT_FALSE(fs::exists(m_pathRoot0 / "levels"));
  {
    CTFileStream strm;
    strm.Create_t("Save.bin");
    strm.PutString_t("first root's");
  }
  EXPECT_EQ(Get(m_pathRoot0 / "Save.bin"), "first root's");
  EXPECT_EQ(Get(m_pathRoot1 / "Save.bin"), "second root's");
  {
    // Creating an existing file in another case truncates that file instead of adding a second one.
    CTFileStream strm;
    strm.Create_t("LEVELS\\old.TXT");
    strm.PutString_t("new");
  }
  EXPECT_EQ(Get(m_pathRoot0 / "Levels" / "Old.txt"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(m_pathRoot0 / "Levels"), fs::directory_iterator()), 2);

  // Changing a file in place is allowed only where files are written.
  std::string strError = ErrorOf([] {
    CTFileStream strm;
    strm.Open_t("Save.bin", CTFileStream::OM_WRITE);
    strm.PutString_t("F");
  });
  EXPECT_EQ(strError, "<no error>");
  EXPECT_EQ(Get(m_pathRoot0 / "Save.bin"), "First root's");
  fs::remove(m_pathRoot0 / "Save.bin");
  strError = ErrorOf([] {
    CTFileStream strm;
    strm.Open_t("Save.bin", CTFileStream::OM_WRITE);
  });
  EXPECT_NE(strError.find("\"Save.bin\""), std::string::npos) << strError;
  EXPECT_EQ(Get(m_pathRoot1 / "Save.bin"), "second root's");
}

TEST_F(FileSystemTest, FileCanBeReadBackAfterWriting) {
  CTFileStream strm;
  strm.Create_t("Mixed.bin");
  strm << (SLONG)1 << (SLONG)2;
  strm.SetPos_t(0);
  SLONG sl;
  strm >> sl;
  EXPECT_EQ(sl, 1);
  strm << (SLONG)3;  // a write straight after a read
  EXPECT_EQ(strm.GetStreamSize(), 8u);
  strm.SetPos_t(4);
  strm >> sl;
  EXPECT_EQ(sl, 3);
}

TEST_F(FileSystemTest, HostPathsAreUsedAsGiven) {
  const fs::path path = m_pathBase / "elsewhere.sav";
  {
    CTFileStream strm;
    strm.CreateHostPath_t(path.c_str());
    strm << CTString("saved");
  }
  CTFileStream strm;
  strm.OpenHostPath_t(path.c_str(), CTFileStream::OM_READ);
  CTString str;
  strm >> str;
  EXPECT_EQ(str, "saved");
  std::string strError = ErrorOf([&] {
    CTFileStream strmMissing;
    strmMissing.OpenHostPath_t((m_pathBase / "none.sav").c_str(), CTFileStream::OM_READ);
  });
  EXPECT_NE(strError.find("none.sav"), std::string::npos) << strError;
}

// ---- links inside a data root

class FileSystemLinks : public FileSystemTest {
protected:
  fs::path m_pathOutside;
  void SetUp() override {
    FileSystemTest::SetUp();
    m_pathOutside = m_pathBase / "Outside";
    Put(m_pathOutside / "secret.txt", "secret");
    Put(m_pathRoot0 / "Models" / "x.txt", "inside");
  }
  // Everything below the folder outside the root, so a test sees that nothing was added there.
  std::vector<std::string> Outside() const {
    std::vector<std::string> astr;
    for (const fs::directory_entry &de : fs::recursive_directory_iterator(m_pathOutside)) {
      astr.push_back(fs::relative(de.path(), m_pathOutside).string());
    }
    std::sort(astr.begin(), astr.end());
    return astr;
  }
};

TEST_F(FileSystemLinks, AFileOrFolderThatALinkTakesOutsideIsNotRead) {
  fs::create_symlink(m_pathOutside / "secret.txt", m_pathRoot0 / "Level.lvl");
  fs::create_directories(m_pathRoot0 / "Levels");
  fs::create_directory_symlink(m_pathOutside, m_pathRoot0 / "Levels" / "Shared");
  fs::create_symlink("../Outside/secret.txt", m_pathRoot1 / "Relative.txt");
  for (const char *strName : {"Level.lvl", "levels\\shared\\SECRET.txt", "Relative.txt"}) {
    for (CTFileStream::OpenMode om : {CTFileStream::OM_READ, CTFileStream::OM_WRITE}) {
      const std::string strError = ErrorOf([&] {
        CTFileStream strm;
        strm.Open_t(strName, om);
        if (om == CTFileStream::OM_WRITE) strm.PutString_t("changed");
      });
      if (om == CTFileStream::OM_WRITE && strName == std::string("Relative.txt")) {
        // Only the first root is written to: the second one's file is not even looked at.
        EXPECT_NE(strError.find("not found below the writable data root"), std::string::npos) << strError;
        continue;
      }
      EXPECT_NE(strError.find(std::string("\"") + strName + "\": a link leads out of the data root"), std::string::npos)
          << strError;
    }
    // The name is there; it is opening that says why it cannot be used.
    EXPECT_TRUE(_pFileSystem->FileExists(strName)) << strName;
  }
  EXPECT_EQ(Get(m_pathOutside / "secret.txt"), "secret");
}

TEST_F(FileSystemLinks, NothingIsWrittenOutsideThroughALink) {
  fs::create_directory_symlink(m_pathOutside, m_pathRoot0 / "Temp");
  fs::create_symlink(m_pathOutside / "secret.txt", m_pathRoot0 / "Save.txt");
  fs::create_symlink(m_pathOutside / "new.txt", m_pathRoot0 / "Dangling.txt");
  const std::vector<std::string> astrBefore = Outside();
  for (const char *strName : {"Temp\\Statistics.txt", "temp\\Deeper\\Statistics.txt", "Temp\\secret.txt", "SAVE.txt",
                              "Dangling.txt"}) {
    const std::string strError = ErrorOf([&] {
      CTFileStream strm;
      strm.Create_t(strName);
      strm.PutString_t("written");
    });
    EXPECT_NE(strError.find(std::string("Cannot write \"") + strName + "\": a link leads out of the data root"),
              std::string::npos)
        << strError;
  }
  EXPECT_EQ(Outside(), astrBefore);
  EXPECT_EQ(Get(m_pathOutside / "secret.txt"), "secret");
}

TEST_F(FileSystemLinks, LinksThatStayInsideKeepWorking) {
  fs::create_symlink(m_pathRoot0 / "Models" / "x.txt", m_pathRoot0 / "Alias.txt");
  fs::create_directory_symlink("Models", m_pathRoot0 / "Shortcut");
  fs::create_symlink("Models/made.txt", m_pathRoot0 / "Later.txt");  // leads to a file made through it
  EXPECT_EQ(ReadAll("alias.TXT"), "inside");
  EXPECT_EQ(ReadAll("Shortcut\\x.txt"), "inside");
  for (const char *strName : {"Shortcut\\New\\y.txt", "Alias.txt", "Later.txt"}) {
    CTFileStream strm;
    strm.Create_t(strName);
    strm.PutString_t(strName);
  }
  EXPECT_EQ(Get(m_pathRoot0 / "Models" / "New" / "y.txt"), "Shortcut\\New\\y.txt");
  EXPECT_EQ(Get(m_pathRoot0 / "Models" / "x.txt"), "Alias.txt");
  EXPECT_EQ(Get(m_pathRoot0 / "Models" / "made.txt"), "Later.txt");
  EXPECT_TRUE(fs::is_symlink(m_pathRoot0 / "Alias.txt"));

  // A root that is itself a link is the folder it leads to.
  fs::create_directory_symlink(m_pathRoot0, m_pathBase / "RootLink");
  _pFileSystem->SetDataRoot((m_pathBase / "RootLink").c_str());
  EXPECT_EQ(ReadAll("Models\\x.txt"), "Alias.txt");
  CTFileStream strm;
  strm.Create_t("Temp\\Statistics.txt");
  EXPECT_TRUE(fs::exists(m_pathRoot0 / "Temp" / "Statistics.txt"));
}

// The roots are resolved once while they stay as set: setting them again follows a root link that now
// leads elsewhere, and a root that was missing is looked for again until it is there.
TEST_F(FileSystemLinks, SettingTheRootsResolvesThemAnewAndAMissingRootIsLookedForUntilItIsMade) {
  Put(m_pathRoot1 / "Only1.txt", "second");
  const fs::path pathLink = m_pathBase / "RootLink";
  fs::create_directory_symlink(m_pathRoot0, pathLink);
  _pFileSystem->SetDataRoot(pathLink.c_str());
  EXPECT_EQ(ReadAll("Models\\x.txt"), "inside");
  fs::remove(pathLink);
  fs::create_directory_symlink(m_pathRoot1, pathLink);
  _pFileSystem->SetDataRoot(pathLink.c_str());
  EXPECT_EQ(ReadAll("Only1.txt"), "second");

  const fs::path pathLater = m_pathBase / "Later";
  _pFileSystem->SetDataRoot(pathLater.c_str());
  EXPECT_THROW(ReadAll("Later.txt"), CEngineError);
  Put(pathLater / "Later.txt", "made");
  EXPECT_EQ(ReadAll("Later.txt"), "made");
}

TEST_F(FileSystemLinks, ListingsLeaveOutWhatLinksTakeOutsideAndListAFolderOnce) {
  fs::create_directory_symlink(m_pathOutside, m_pathRoot0 / "Models" / "Elsewhere");
  fs::create_symlink(m_pathOutside / "secret.txt", m_pathRoot0 / "Models" / "secret.txt");
  fs::create_directory_symlink("..", m_pathRoot0 / "Models" / "Loop");  // back up to the root
  std::vector<CTFileName> afnm;
  MakeDirList(afnm, "Models\\", "*.txt", DLI_RECURSIVE);
  ASSERT_EQ(afnm.size(), 1u);
  EXPECT_EQ(afnm[0], "Models\\x.txt");
  afnm.clear();
  MakeDirList(afnm, "Models\\Elsewhere\\", "*", 0);
  EXPECT_TRUE(afnm.empty());
}

TEST_F(FileSystemTest, APipeWhereAFileShouldBeIsNeitherReadNorWritten) {
  fs::create_directories(m_pathRoot0 / "Temp");
  ASSERT_EQ(mkfifo((m_pathRoot0 / "Temp" / "Statistics.txt").c_str(), 0666), 0);
  const std::string strError = ErrorOf([] {
    CTFileStream strm;
    strm.Create_t("Temp\\Statistics.txt");
    strm.PutString_t(std::string(100000, 'x').c_str());  // more than a pipe holds: a write would wait forever
  });
  EXPECT_EQ(strError, "Cannot write \"Temp\\Statistics.txt\": it is not an ordinary file");
  EXPECT_FALSE(_pFileSystem->FileExists("Temp\\Statistics.txt"));
}
