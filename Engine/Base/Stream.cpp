#include <Engine/Base/Stream.h>
#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

static CFileSystem _fileSystem;
CFileSystem *_pFileSystem = &_fileSystem;


[[noreturn]] static void ThrowAt(const CTStream &strm, size_t pos, const std::string &strText) {
  throw CEngineError(CTString::Format("%s: %s at byte %zu", strm.strm_strName.c_str(), strText.c_str(), pos));
}

// ---- a memory stream's transfers, inline for the typed values

static void MemoryRead(CTMemoryStream &ms, void *pvBuffer, size_t size) {
  const std::vector<UBYTE> &aub = ms.mstrm_aubData;
  size_t ctLeft = ms.mstrm_pos < aub.size() ? aub.size() - ms.mstrm_pos : 0;
  if (size > ctLeft) ms.Throw_t("Unexpected end of stream (%zu bytes wanted, %zu left)", size, ctLeft);
  if (size == 0) return;
  memcpy(pvBuffer, aub.data() + ms.mstrm_pos, size);
  ms.mstrm_pos += size;
}

// What lies behind the position is overwritten (a length written after its value), the rest appended.
// The buffer at least doubles when it grows, so a stream written value by value is copied a few times
// in all, and appended bytes are written once.
static void MemoryWriteAny(CTMemoryStream &ms, const UBYTE *pub, size_t size) {
  std::vector<UBYTE> &aub = ms.mstrm_aubData;
  if (ms.mstrm_pos > aub.size()) aub.resize(ms.mstrm_pos);  // the data was replaced by a shorter one
  const size_t ctOver = std::min(size, aub.size() - ms.mstrm_pos);
  if (ctOver > 0) memcpy(aub.data() + ms.mstrm_pos, pub, ctOver);
  if (ctOver < size) {
    const size_t sizeNew = aub.size() + (size - ctOver);
    if (sizeNew > aub.capacity()) aub.reserve(std::max<size_t>({sizeNew, 2 * aub.capacity(), 4096}));
    aub.insert(aub.end(), pub + ctOver, pub + size);
  }
  ms.mstrm_pos += size;
}

static inline void MemoryWrite(CTMemoryStream &ms, const void *pvBuffer, size_t size) {
  std::vector<UBYTE> &aub = ms.mstrm_aubData;
  const size_t sizeOld = aub.size();
  if (ms.mstrm_pos == sizeOld && aub.capacity() - sizeOld >= size) {
    // Appended where there is room, as nearly every write is: copied once, never zeroed first.
    const UBYTE *pub = static_cast<const UBYTE *>(pvBuffer);
    aub.insert(aub.end(), pub, pub + size);
    ms.mstrm_pos += size;
    return;
  }
  if (size > 0) MemoryWriteAny(ms, static_cast<const UBYTE *>(pvBuffer), size);
}

static inline void ReadBytes(CTStream &strm, void *pvBuffer, size_t size) {
  if (CTMemoryStream *pms = strm.MemoryStream()) MemoryRead(*pms, pvBuffer, size);
  else strm.Read_t(pvBuffer, size);
}
static inline void WriteBytes(CTStream &strm, const void *pvBuffer, size_t size) {
  if (CTMemoryStream *pms = strm.MemoryStream()) MemoryWrite(*pms, pvBuffer, size);
  else strm.Write_t(pvBuffer, size);
}
static inline size_t PosOf(const CTStream &strm) {
  const CTMemoryStream *pms = strm.MemoryStream();
  return pms != nullptr ? pms->mstrm_pos : strm.GetPos_t();
}
static inline size_t SizeOf(const CTStream &strm) {
  const CTMemoryStream *pms = strm.MemoryStream();
  return pms != nullptr ? pms->mstrm_aubData.size() : strm.GetStreamSize();
}

void CTStream::ExpectToWrite(size_t size) {
  if (strm_pmsMemory == nullptr) return;
  CTMemoryStream &ms = *strm_pmsMemory;
  const size_t sizeWanted = ms.mstrm_pos + size;
  if (sizeWanted > ms.mstrm_aubData.capacity()) ms.mstrm_aubData.reserve(sizeWanted);
}

void CTStream::OverwriteULONG_t(size_t pos, ULONG ul) {
  const size_t posBack = PosOf(*this);
  if (strm_pmsMemory != nullptr && pos <= posBack && posBack - pos >= 4) {
    UBYTE *pub = strm_pmsMemory->mstrm_aubData.data() + pos;
    for (size_t i = 0; i < 4; i++) pub[i] = (UBYTE)(ul >> (8 * i));
    return;
  }
  SetPos_t(pos);
  *this << ul;
  SetPos_t(posBack);
}

void CTStream::Throw_t(const char *strFormat, ...) {
  va_list args;
  va_start(args, strFormat);
  std::string str = CTString::FormatV(strFormat, args).str_String;
  va_end(args);
  ThrowAt(*this, GetPos_t(), str);
}

// An ID as error texts show it: unprintable bytes as hex escapes.
static std::string ShowID(const CChunkID &cid) {
  std::string str;
  for (int i = 0; i < 4; i++) {
    unsigned char ch = (unsigned char)cid.cid_ID[i];
    if (isprint(ch)) {
      str += (char)ch;
    } else {
      char buf[8];
      snprintf(buf, sizeof(buf), "\\x%02X", ch);
      str += buf;
    }
  }
  return str;
}

CChunkID CTStream::PeekID_t() {
  size_t pos = GetPos_t();
  CChunkID cid = GetID_t();
  SetPos_t(pos);
  return cid;
}

void CTStream::ExpectID_t(const char *strID) {
  CChunkID cidWanted(strID ? strID : "");
  size_t pos = PosOf(*this);
  if (SizeOf(*this) < pos + 4) {
    ThrowAt(*this, pos, "Expected chunk '" + ShowID(cidWanted) + "' but the stream ends");
  }
  CChunkID cid = GetID_t();
  if (!(cid == cidWanted)) {
    ThrowAt(*this, pos, "Expected chunk '" + ShowID(cidWanted) + "' but found '" + ShowID(cid) + "'");
  }
}

std::string_view SkipByteOrderMark(std::string_view strText) {
  constexpr std::string_view strMark = "\xEF\xBB\xBF";
  if (strText.substr(0, strMark.size()) == strMark) strText.remove_prefix(strMark.size());
  return strText;
}

// Lines are read in blocks; the stream is set back to just behind the line's '\n'.
static bool ReadLine(CTStream &strm, std::string &strLine) {
  const bool bFirst = strm.GetPos_t() == 0;
  size_t pos = strm.GetPos_t();
  size_t size = strm.GetStreamSize();
  if (pos >= size) return false;
  std::string str;
  char buf[256];
  while (pos < size) {
    size_t n = std::min(sizeof(buf), size - pos);
    strm.Read_t(buf, n);
    const char *pchEnd = (const char *)memchr(buf, '\n', n);
    if (pchEnd != nullptr) {
      size_t ct = (size_t)(pchEnd - buf);
      str.append(buf, ct);
      pos += ct + 1;
      strm.SetPos_t(pos);
      break;
    }
    str.append(buf, n);
    pos += n;
  }
  if (!str.empty() && str.back() == '\r') str.pop_back();
  if (bFirst) str.erase(0, str.size() - SkipByteOrderMark(str).size());
  strLine = std::move(str);
  return true;
}

void CTStream::GetLine_t(CTString &strLine) {
  std::string str;
  if (!ReadLine(*this, str)) Throw_t("Expected a line but the stream ends");
  strLine = CTString(std::move(str));
}

BOOL CTStream::GetLineOrEOF_t(CTString &strLine) {
  std::string str;
  if (!ReadLine(*this, str)) return FALSE;
  strLine = CTString(std::move(str));
  return TRUE;
}

void CTStream::PutString_t(const char *str) {
  if (str != nullptr) Write_t(str, strlen(str));
}

void CTStream::PutLine_t(const char *strLine) {
  PutString_t(strLine);
  Write_t("\n", 1);
}

void CTStream::FPrintF_t(const char *strFormat, ...) {
  va_list args;
  va_start(args, strFormat);
  std::string str = CTString::FormatV(strFormat, args).str_String;
  va_end(args);
  Write_t(str.data(), str.size());
}

CTStream &CTStream::operator<<(const CTString &str) {
  WriteString_t(str.str_String);
  return *this;
}

void CTStream::WriteString_t(const std::string &str) {
  size_t len = str.size();
  if (len > 0x7FFFFFFFu) Throw_t("String of %zu bytes is too long to write", len);
  *this << (SLONG)len;
  WriteBytes(*this, str.data(), len);
}

void CStreamRun::WriteString(const std::string &str) {
  const size_t len = str.size();
  if (len > ROOM - 4) {
    Flush();
    sr_strm.WriteString_t(str);
    return;
  }
  if (sr_ct + 4 + len > ROOM) Flush();
  PutLE((ULONG)len);
  if (len > 0) Put(reinterpret_cast<const UBYTE *>(str.data()), len);
}

void CStreamRun::OverwriteULONG(size_t pos, ULONG ul) {
  if (sr_ct > 0 && pos >= sr_posStart) {
    for (size_t i = 0; i < 4; i++) sr_aub[pos - sr_posStart + i] = (UBYTE)(ul >> (8 * i));
    return;
  }
  sr_strm.OverwriteULONG_t(pos, ul);
}

void CStreamRun::Flush() {
  if (sr_ct == 0) return;
  WriteBytes(sr_strm, sr_aub, sr_ct);
  sr_ct = 0;
}

CTStream &CTStream::operator>>(CTString &str) {
  std::string s;
  ReadString_t(s);
  str = CTString(std::move(s));
  return *this;
}

void CTStream::ReadString_t(std::string &str) {
  size_t pos = PosOf(*this);
  SLONG slLen;
  *this >> slLen;
  if (slLen < 0) ThrowAt(*this, pos, CTString::Format("Invalid string length %d", (int)slLen).str_String);
  // The length is checked against what is left before anything is allocated.
  size_t posData = PosOf(*this);
  size_t ctLeft = SizeOf(*this) > posData ? SizeOf(*this) - posData : 0;
  if ((size_t)slLen > ctLeft) {
    ThrowAt(*this, pos,
            CTString::Format("String of %d bytes is longer than the %zu bytes left", (int)slLen, ctLeft).str_String);
  }
  if (CTMemoryStream *pms = strm_pmsMemory) {
    CTMemoryStream &ms = *pms;
    str.assign(reinterpret_cast<const char *>(ms.mstrm_aubData.data()) + posData, (size_t)slLen);
    ms.mstrm_pos = posData + (size_t)slLen;
    return;
  }
  str.resize((size_t)slLen);
  ReadBytes(*this, str.data(), str.size());
}

// ---- memory stream

CTMemoryStream::CTMemoryStream(const void *pv, size_t size) {
  strm_strName = "memory stream";
  strm_pmsMemory = this;
  const UBYTE *pub = (const UBYTE *)pv;
  if (pub != nullptr) mstrm_aubData.assign(pub, pub + size);
}

void CTMemoryStream::Read_t(void *pvBuffer, size_t size) { MemoryRead(*this, pvBuffer, size); }
void CTMemoryStream::Write_t(const void *pvBuffer, size_t size) { MemoryWrite(*this, pvBuffer, size); }

void CTMemoryStream::SetPos_t(size_t pos) {
  if (pos > mstrm_aubData.size()) Throw_t("Cannot seek to byte %zu of %zu", pos, mstrm_aubData.size());
  mstrm_pos = pos;
}

// ---- file stream

CTFileStream::~CTFileStream() { Close(); }

// Writers close with Close_t, so that a write the system could not finish is reported.
void CTFileStream::Close_t() {
  if (fs_pFile == nullptr) return;
  FILE *pFile = fs_pFile;
  fs_pFile = nullptr;
  bool bFailed = ferror(pFile) != 0;
  bFailed = (fclose(pFile) != 0) || bFailed;
  fs_size = 0;
  fs_bWritable = FALSE;
  fs_iLastOp = 0;
  if (bFailed) ThrowF_t("%s: Cannot finish writing the file", strm_strName.c_str());
}

void CTFileStream::Close() {
  if (fs_pFile != nullptr) fclose(fs_pFile);
  fs_pFile = nullptr;
  fs_size = 0;
  fs_bWritable = FALSE;
  fs_iLastOp = 0;
}

void CTFileStream::OpenPath_t(const std::string &strPath, const char *strMode, BOOL bWritable) {
  FILE *pFile = fopen(strPath.c_str(), strMode);
  if (pFile == nullptr) ThrowF_t("Cannot open \"%s\": %s", strm_strName.c_str(), strerror(errno));
  UseFile(pFile, bWritable);
}

void CTFileStream::OpenDescriptor_t(int fd, BOOL bWritable) {
  FILE *pFile = fdopen(fd, bWritable ? "r+b" : "rb");
  if (pFile == nullptr) {
    const int iErr = errno;
    close(fd);
    ThrowF_t("Cannot open \"%s\": %s", strm_strName.c_str(), strerror(iErr));
  }
  UseFile(pFile, bWritable);
}

void CTFileStream::UseFile(FILE *pFile, BOOL bWritable) {
  size_t size = 0;
  if (fseek(pFile, 0, SEEK_END) == 0) {
    long l = ftell(pFile);
    if (l > 0) size = (size_t)l;
  }
  fseek(pFile, 0, SEEK_SET);
  fs_pFile = pFile;
  fs_size = size;
  fs_bWritable = bWritable;
  fs_iLastOp = 0;
}

// Resolves a name below one root; nothing when it is not there.
static std::optional<fs::path> ResolveBelow(const fs::path &pathRoot, const std::vector<std::string> &astrParts);
static std::vector<std::string> SplitName(const std::string &strName);
static std::string RootList(const std::vector<std::string> &astrRoots);
static int OpenInsideRoot_t(const CTFileName &fnm, const std::string &strRoot, const std::string &strPath, int iFlags);
static int CreateInsideRoot_t(const CTFileName &fnm, const std::string &strRoot, const std::string &strPath);

void CTFileStream::Open_t(const CTFileName &fnm, OpenMode om) { OpenBelow_t(*_pFileSystem, fnm, om); }

void CTFileStream::OpenBelow_t(const CFileSystem &fsys, const CTFileName &fnm, OpenMode om) {
  Close();
  strm_strName = fnm;
  std::string strRoot;
  std::string strPath;
  if (om & OM_WRITE) {
    // An existing file is changed only where files are written: below the first root.
    CFileSystem::CheckName_t(fnm);
    if (fsys.fs_astrRoots.empty()) ThrowF_t("Cannot open \"%s\" for writing: no data root is set", fnm.c_str());
    strRoot = fsys.fs_astrRoots[0];
    std::optional<fs::path> path = ResolveBelow(strRoot, SplitName(fnm.str_String));
    if (!path) {
      ThrowF_t("Cannot open \"%s\" for writing: not found below the writable data root \"%s\"", fnm.c_str(),
               strRoot.c_str());
    }
    strPath = path->string();
  } else {
    strPath = fsys.ResolveExisting_t(fnm, &strRoot);
  }
  const BOOL bWrite = (om & OM_WRITE) != 0;
  OpenDescriptor_t(OpenInsideRoot_t(fnm, strRoot, strPath, bWrite ? O_RDWR : O_RDONLY), bWrite);
}

void CTFileStream::Create_t(const CTFileName &fnm) {
  Close();
  strm_strName = fnm;
  const std::string strPath = _pFileSystem->ResolveForWrite_t(fnm);
  OpenDescriptor_t(CreateInsideRoot_t(fnm, _pFileSystem->fs_astrRoots[0], strPath), TRUE);
}

void CTFileStream::OpenHostPath_t(const char *strPath, OpenMode om) {
  Close();
  strm_strName = strPath ? strPath : "";
  if (strm_strName.IsEmpty()) ThrowF_t("Empty file name");
  BOOL bWrite = (om & OM_WRITE) != 0;
  OpenPath_t(strm_strName.str_String, bWrite ? "r+b" : "rb", bWrite);
}

void CTFileStream::CreateHostPath_t(const char *strPath) {
  Close();
  strm_strName = strPath ? strPath : "";
  if (strm_strName.IsEmpty()) ThrowF_t("Empty file name");
  OpenPath_t(strm_strName.str_String, "w+b", TRUE);
}

void CTFileStream::Switch(INDEX iOp) {
  if (fs_iLastOp != 0 && fs_iLastOp != iOp) fseek(fs_pFile, 0, SEEK_CUR);
  fs_iLastOp = iOp;
}

void CTFileStream::Read_t(void *pvBuffer, size_t size) {
  if (fs_pFile == nullptr) Throw_t("Read from a file that is not open");
  size_t pos = GetPos_t();
  size_t ctLeft = pos < fs_size ? fs_size - pos : 0;
  if (size > ctLeft) Throw_t("Unexpected end of file (%zu bytes wanted, %zu left)", size, ctLeft);
  if (size == 0) return;
  Switch(1);
  if (fread(pvBuffer, 1, size, fs_pFile) != size) {
    int iErr = errno;
    fseek(fs_pFile, (long)pos, SEEK_SET);
    ThrowAt(*this, pos, std::string("Read error: ") + strerror(iErr));
  }
}

void CTFileStream::Write_t(const void *pvBuffer, size_t size) {
  if (fs_pFile == nullptr) Throw_t("Write to a file that is not open");
  if (!fs_bWritable) Throw_t("Write to a file opened for reading");
  if (size == 0) return;
  Switch(2);
  size_t pos = GetPos_t();
  if (fwrite(pvBuffer, 1, size, fs_pFile) != size) {
    ThrowAt(*this, pos, std::string("Write error: ") + strerror(errno));
  }
  fs_size = std::max(fs_size, pos + size);
}

size_t CTFileStream::GetPos_t() const {
  if (fs_pFile == nullptr) return 0;
  long l = ftell(fs_pFile);
  return l < 0 ? 0 : (size_t)l;
}

void CTFileStream::SetPos_t(size_t pos) {
  if (fs_pFile == nullptr) Throw_t("Seek in a file that is not open");
  if (pos > fs_size) Throw_t("Cannot seek to byte %zu of %zu", pos, fs_size);
  if (fseek(fs_pFile, (long)pos, SEEK_SET) != 0) Throw_t("Cannot seek to byte %zu: %s", pos, strerror(errno));
  fs_iLastOp = 0;
}

size_t CTFileStream::GetStreamSize() const { return fs_size; }

// ---- file system

static bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

// Components of a name; "." and empty components (doubled separators) drop out.
static std::vector<std::string> SplitName(const std::string &strName) {
  std::vector<std::string> astr;
  std::string str;
  for (size_t i = 0; i <= strName.size(); i++) {
    if (i == strName.size() || IsSeparator(strName[i])) {
      if (!str.empty() && str != ".") astr.push_back(str);
      str.clear();
    } else {
      str += strName[i];
    }
  }
  return astr;
}

static std::string RootList(const std::vector<std::string> &astrRoots) {
  std::string str;
  for (const std::string &strRoot : astrRoots) {
    if (!str.empty()) str += ", ";
    str += "\"" + strRoot + "\"";
  }
  return str;
}

// An entry of a folder spelled like strName ignoring case: the exact spelling first, else the first of the
// others in byte order, so that the choice does not depend on the order the folder lists its entries.
static std::optional<fs::path> FindEntry(const fs::path &pathDir, const std::string &strName, bool bFolder) {
  std::error_code ec;
  auto bFits = [&](const fs::path &path) {
    std::error_code ec2;
    fs::file_status st = fs::status(path, ec2);
    if (ec2) return false;
    return bFolder ? fs::is_directory(st) : fs::is_regular_file(st);
  };
  fs::path pathExact = pathDir / strName;
  if (bFits(pathExact)) return pathExact;
  std::optional<std::string> strBest;
  for (fs::directory_iterator it(pathDir, ec), itEnd; !ec && it != itEnd; it.increment(ec)) {
    std::string strEntry = it->path().filename().string();
    if (!EqualNoCase(strEntry, strName)) continue;
    if (!bFits(it->path())) continue;
    if (!strBest || strEntry < *strBest) strBest = strEntry;
  }
  if (strBest) return pathDir / *strBest;
  return std::nullopt;
}

// ---- staying below the root
//
// Names resolve below a root, but a link inside it may lead anywhere. Whatever is opened or written is
// held against the root with every link resolved; the check looks at the open file (or folder) itself,
// so a link put in place after the names were resolved leads nowhere either.

// The roots with every link resolved, each once while the roots stay as set (setting them resolves them
// anew); a relative root by the working folder it was resolved in.
static std::map<std::string, std::string> _mapCanonicalRoots;

// The root with every link resolved; empty when it does not exist, and then it is looked for again at
// the next use, as it may be made yet.
static std::string CanonicalRoot(const std::string &strRoot) {
  std::string strKey = strRoot;
  if (strRoot.empty() || strRoot[0] != '/') {
    std::error_code ec;
    strKey = fs::current_path(ec).string() + '\n' + strRoot;
  }
  auto it = _mapCanonicalRoots.find(strKey);
  if (it != _mapCanonicalRoots.end()) return it->second;
  std::error_code ec;
  const fs::path path = fs::canonical(strRoot.empty() ? std::string(".") : strRoot, ec);
  if (ec) return std::string();
  return _mapCanonicalRoots.emplace(strKey, path.string()).first->second;
}

static bool IsBelow(const std::string &strCanonicalRoot, const std::string &strPath) {
  if (strCanonicalRoot.empty() || strPath.compare(0, strCanonicalRoot.size(), strCanonicalRoot) != 0) return false;
  return strPath.size() == strCanonicalRoot.size() || strPath[strCanonicalRoot.size()] == '/' ||
         strCanonicalRoot.back() == '/';
}

// A path with every link resolved, also one that does not exist yet (a link at its end that leads
// nowhere is followed to where it would lead).
static std::optional<fs::path> RealPath(fs::path path) {
  std::error_code ec;
  for (INDEX ctLinks = 0; fs::is_symlink(fs::symlink_status(path, ec)) && !fs::exists(path, ec); ctLinks++) {
    if (ctLinks >= 40) return std::nullopt;
    const fs::path pathTarget = fs::read_symlink(path, ec);
    if (ec) return std::nullopt;
    path = pathTarget.is_absolute() ? pathTarget : path.parent_path() / pathTarget;
  }
  fs::path pathReal = fs::weakly_canonical(path, ec);
  if (ec) return std::nullopt;
  return pathReal;
}

// TRUE when the path (the root and names below it) leads to no link below the root: it then lies where
// its names say, below the root, and nothing needs resolving.
static bool NoLinkBelowRoot(const std::string &strRoot, const fs::path &path) {
  const std::string strPath = path.string();
  const std::string strRootPath = fs::path(strRoot).string();
  if (strRootPath.empty() || strPath.size() <= strRootPath.size() || strPath.compare(0, strRootPath.size(), strRootPath) != 0) {
    return false;
  }
  size_t iStep = strRootPath.size();
  if (strRootPath.back() != '/') {
    if (strPath[iStep] != '/') return false;
    iStep++;
  }
  for (; iStep <= strPath.size(); iStep++) {
    if (iStep < strPath.size() && strPath[iStep] != '/') continue;
    const std::string strStep = strPath.substr(0, iStep);
    const size_t iName = strStep.rfind('/') + 1;
    if (strStep.compare(iName, std::string::npos, "..") == 0) return false;
    struct stat st;
    if (lstat(strStep.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISLNK(st.st_mode)) return false;
  }
  return true;
}

static bool LeadsBelow(const std::string &strRoot, const fs::path &path) {
  const std::string strCanonicalRoot = CanonicalRoot(strRoot);
  if (strCanonicalRoot.empty()) return false;
  if (NoLinkBelowRoot(strRoot, path)) return true;
  const std::optional<fs::path> pathReal = RealPath(path);
  return pathReal && IsBelow(strCanonicalRoot, pathReal->string());
}

[[noreturn]] static void ThrowLeadsOut(const char *strVerb, const CTFileName &fnm, const std::string &strRoot) {
  ThrowF_t("Cannot %s \"%s\": a link leads out of the data root \"%s\"", strVerb, fnm.c_str(), strRoot.c_str());
}

// Closes the descriptor and throws when what it holds lies outside the root.
static void CheckDescriptor_t(int fd, const char *strVerb, const CTFileName &fnm, const std::string &strRoot,
                              const fs::path &pathOpened) {
  char buf[PATH_MAX];
  const std::string strProc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t ct = readlink(strProc.c_str(), buf, sizeof(buf) - 1);
  std::string strReal;
  if (ct > 0) {
    strReal.assign(buf, (size_t)ct);
  } else if (std::optional<fs::path> pathReal = RealPath(pathOpened)) {
    strReal = pathReal->string();  // without /proc the path as it stands now
  }
  if (!IsBelow(CanonicalRoot(strRoot), strReal)) {
    close(fd);
    ThrowLeadsOut(strVerb, fnm, strRoot);
  }
}

// Only ordinary files are read or written: a pipe or device put where a file was found would block or
// never end. Opened without waiting, so that even a pipe does not hold the open up; waits normally after.
static void CheckOrdinaryFile_t(int fd, const char *strVerb, const CTFileName &fnm) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    ThrowF_t("Cannot %s \"%s\": it is not an ordinary file", strVerb, fnm.c_str());
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
}

static int OpenInsideRoot_t(const CTFileName &fnm, const std::string &strRoot, const std::string &strPath, int iFlags) {
  const int fd = open(strPath.c_str(), iFlags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) ThrowF_t("Cannot open \"%s\": %s", fnm.c_str(), strerror(errno));
  CheckDescriptor_t(fd, "open", fnm, strRoot, strPath);
  CheckOrdinaryFile_t(fd, "open", fnm);
  return fd;
}

// Made (or emptied) in its folder as checked, never through a link at the last step; the file is emptied
// only once it is known to lie inside.
static int CreateInsideRoot_t(const CTFileName &fnm, const std::string &strRoot, const std::string &strPath) {
  const std::optional<fs::path> pathTarget = RealPath(strPath);
  if (!pathTarget || !IsBelow(CanonicalRoot(strRoot), pathTarget->string())) ThrowLeadsOut("write", fnm, strRoot);
  const fs::path pathDir = pathTarget->parent_path();
  const int fdDir = open(pathDir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fdDir < 0) ThrowF_t("Cannot write \"%s\": %s", fnm.c_str(), strerror(errno));
  CheckDescriptor_t(fdDir, "write", fnm, strRoot, pathDir);
  const int fd =
      openat(fdDir, pathTarget->filename().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  const int iErr = errno;
  close(fdDir);
  if (fd < 0) ThrowF_t("Cannot write \"%s\": %s", fnm.c_str(), strerror(iErr));
  CheckOrdinaryFile_t(fd, "write", fnm);
  if (ftruncate(fd, 0) != 0) {
    const int iErrTruncate = errno;
    close(fd);
    ThrowF_t("Cannot write \"%s\": %s", fnm.c_str(), strerror(iErrTruncate));
  }
  return fd;
}

static std::optional<fs::path> ResolveBelow(const fs::path &pathRoot, const std::vector<std::string> &astrParts) {
  fs::path path = pathRoot;
  for (size_t i = 0; i < astrParts.size(); i++) {
    std::optional<fs::path> pathNext = FindEntry(path, astrParts[i], i + 1 < astrParts.size());
    if (!pathNext) return std::nullopt;
    path = *pathNext;
  }
  return path;
}

void CFileSystem::SetDataRoot(const char *strDir) {
  fs_astrRoots.clear();
  AddDataRoot(strDir);
}

void CFileSystem::AddDataRoot(const char *strDir) {
  fs_astrRoots.push_back(strDir ? strDir : "");
  _mapCanonicalRoots.clear();
}

void CFileSystem::CheckName_t(const CTFileName &fnm) {
  const std::string &str = fnm.str_String;
  if (str.empty()) ThrowF_t("Empty file name");
  bool bDrive = str.size() >= 2 && isalpha((unsigned char)str[0]) && str[1] == ':';
  if (IsSeparator(str[0]) || bDrive) {
    ThrowF_t("File name \"%s\" is absolute; file names are relative to the data root", str.c_str());
  }
  std::vector<std::string> astrParts = SplitName(str);
  for (const std::string &strPart : astrParts) {
    if (strPart == "..") ThrowF_t("File name \"%s\" climbs out of the data root with \"..\"", str.c_str());
  }
  if (astrParts.empty() || IsSeparator(str.back())) ThrowF_t("File name \"%s\" names a folder, not a file", str.c_str());
}

BOOL CFileSystem::IsNameBelowRoot(const CTFileName &fnm) {
  try {
    CheckName_t(fnm);
  } catch (const CEngineError &) {
    return FALSE;
  }
  return TRUE;
}

std::string CFileSystem::ResolveExisting_t(const CTFileName &fnm, std::string *pstrRoot) const {
  CheckName_t(fnm);
  if (fs_astrRoots.empty()) ThrowF_t("Cannot find \"%s\": no data root is set", fnm.c_str());
  std::vector<std::string> astrParts = SplitName(fnm.str_String);
  for (const std::string &strRoot : fs_astrRoots) {
    std::optional<fs::path> path = ResolveBelow(strRoot, astrParts);
    if (!path) continue;
    if (!LeadsBelow(strRoot, *path)) ThrowLeadsOut("open", fnm, strRoot);
    if (pstrRoot != nullptr) *pstrRoot = strRoot;
    return path->string();
  }
  ThrowF_t("Cannot find \"%s\" below the data root %s", fnm.c_str(), RootList(fs_astrRoots).c_str());
}

std::string CFileSystem::ResolveForWrite_t(const CTFileName &fnm) const {
  CheckName_t(fnm);
  if (fs_astrRoots.empty()) ThrowF_t("Cannot write \"%s\": no data root is set", fnm.c_str());
  const std::string &strRoot = fs_astrRoots[0];
  std::error_code ec;
  if (!fs::is_directory(strRoot, ec)) {
    ThrowF_t("Cannot write \"%s\": the data root \"%s\" is not a folder", fnm.c_str(), strRoot.c_str());
  }
  std::vector<std::string> astrParts = SplitName(fnm.str_String);
  fs::path path = strRoot;
  for (size_t i = 0; i + 1 < astrParts.size(); i++) {
    // An existing folder of any spelling is reused, so "models\x" and "Models\y" land side by side.
    std::optional<fs::path> pathDir = FindEntry(path, astrParts[i], true);
    if (pathDir) {
      // Nothing is made below a folder that a link takes outside.
      if (!LeadsBelow(strRoot, *pathDir)) ThrowLeadsOut("write", fnm, strRoot);
      path = *pathDir;
      continue;
    }
    path /= astrParts[i];
    if (!fs::create_directory(path, ec) && !fs::is_directory(path)) {
      ThrowF_t("Cannot write \"%s\": cannot create the folder \"%s\": %s", fnm.c_str(), path.string().c_str(),
               ec ? ec.message().c_str() : "a file of that name is in the way");
    }
  }
  const std::string &strLast = astrParts.back();
  std::optional<fs::path> pathFile = FindEntry(path, strLast, false);
  if (pathFile) return pathFile->string();
  if (FindEntry(path, strLast, true)) ThrowF_t("Cannot write \"%s\": a folder of that name is in the way", fnm.c_str());
  return (path / strLast).string();
}

// A file that a link takes outside is there too: opening it says why it cannot be used.
BOOL CFileSystem::FileExists(const CTFileName &fnm) const {
  try {
    CheckName_t(fnm);
  } catch (const CEngineError &) {
    return FALSE;
  }
  const std::vector<std::string> astrParts = SplitName(fnm.str_String);
  for (const std::string &strRoot : fs_astrRoots) {
    if (ResolveBelow(strRoot, astrParts)) return TRUE;
  }
  return FALSE;
}

// The entries of one folder below the root, added under strPrefix (the folder's data-root name). Entries
// that a link takes outside the root are left out, and a folder is listed once however links lead back to it.
static void ListFolder(const std::string &strRoot, const fs::path &pathDir, const std::string &strPrefix,
                       const CTString &strPattern, ULONG ulFlags, std::set<std::string> &astrListed,
                       std::vector<CTFileName> &afnm) {
  std::error_code ec;
  const std::optional<fs::path> pathReal = RealPath(pathDir);
  if (!pathReal || !IsBelow(CanonicalRoot(strRoot), pathReal->string())) return;
  if (!astrListed.insert(pathReal->string()).second) return;
  for (fs::directory_iterator it(pathDir, ec), itEnd; !ec && it != itEnd; it.increment(ec)) {
    const std::string strEntry = it->path().filename().string();
    std::error_code ec2;
    const fs::file_status st = fs::status(it->path(), ec2);
    if (ec2) continue;
    if (fs::is_directory(st)) {
      if (ulFlags & DLI_RECURSIVE) {
        ListFolder(strRoot, it->path(), strPrefix + strEntry + "\\", strPattern, ulFlags, astrListed, afnm);
      }
    } else if (fs::is_regular_file(st) && CTString(strEntry).Matches(strPattern) && LeadsBelow(strRoot, it->path())) {
      afnm.push_back(CTFileName(CTString(strPrefix + strEntry)));
    }
  }
}

void MakeDirList(std::vector<CTFileName> &afnmFiles, const CTFileName &fnmDir, const CTString &strPattern, ULONG ulFlags) {
  const std::string &strDir = fnmDir.str_String;
  const bool bDrive = strDir.size() >= 2 && isalpha((unsigned char)strDir[0]) && strDir[1] == ':';
  if (!strDir.empty() && (IsSeparator(strDir[0]) || bDrive)) return;
  const std::vector<std::string> astrParts = SplitName(strDir);
  for (const std::string &strPart : astrParts) {
    if (strPart == "..") return;
  }
  std::vector<CTFileName> afnm;
  for (const std::string &strRoot : _pFileSystem->fs_astrRoots) {
    fs::path path = strRoot;
    std::string strPrefix;  // the folders as they are spelled in this root
    bool bFound = true;
    for (const std::string &strPart : astrParts) {
      std::optional<fs::path> pathNext = FindEntry(path, strPart, true);
      if (!pathNext) {
        bFound = false;
        break;
      }
      path = *pathNext;
      strPrefix += path.filename().string() + "\\";
    }
    std::set<std::string> astrListed;
    if (bFound) ListFolder(strRoot, path, strPrefix, strPattern, ulFlags, astrListed, afnm);
  }
  auto lower = [](const std::string &str) {
    std::string strLower = str;
    for (char &ch : strLower) ch = (char)tolower((unsigned char)ch);
    return strLower;
  };
  // A stable sort keeps the earlier root's spelling first among names equal but for case.
  std::stable_sort(afnm.begin(), afnm.end(),
                   [&](const CTFileName &a, const CTFileName &b) { return lower(a.str_String) < lower(b.str_String); });
  for (size_t i = 0; i < afnm.size(); i++) {
    if (i > 0 && EqualNoCase(afnm[i].str_String, afnm[i - 1].str_String)) continue;
    afnmFiles.push_back(afnm[i]);
  }
}

// ---- file names in streams

CTStream &operator<<(CTStream &strm, const CTFileName &fnm) {
  strm.WriteID_t("EFNM");
  strm << (const CTString &)fnm;
  return strm;
}

CTStream &operator>>(CTStream &strm, CTFileName &fnm) {
  strm.ExpectID_t("EFNM");
  CTString str;
  strm >> str;
  fnm = CTFileName(str);
  return strm;
}
