#pragma once
// Byte streams with four-character chunk IDs; all numbers little-endian, 32-bit unless named otherwise.
// Every failing call throws CEngineError naming the stream and the position.
#include <Engine/Base/Errors.h>
#include <Engine/Base/FileName.h>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

// Text files may begin with the UTF-8 byte-order mark that some editors write; readers skip it.
ENGINE_API std::string_view SkipByteOrderMark(std::string_view strText);

class CTMemoryStream;

class ENGINE_API CTStream {
public:
  CTString strm_strName;  // what error texts call the stream (a file name, or "memory stream")

  virtual ~CTStream() = default;
  // The memory stream this is, or none.
  CTMemoryStream *MemoryStream() const { return strm_pmsMemory; }
  virtual void Read_t(void *pvBuffer, size_t size) = 0;
  virtual void Write_t(const void *pvBuffer, size_t size) = 0;
  virtual size_t GetPos_t() const = 0;
  virtual void SetPos_t(size_t pos) = 0;
  virtual size_t GetStreamSize() const = 0;
  BOOL AtEOF() const { return GetPos_t() >= GetStreamSize(); }

  // About so many bytes follow: a memory stream makes room for them at once rather than copying what it
  // holds each time it grows. Only a hint; writing more or less is fine.
  void ExpectToWrite(size_t size);

  // Writes a ULONG over the four bytes at pos (a length known only after what it measures) and comes
  // back to where the stream stood.
  void OverwriteULONG_t(size_t pos, ULONG ul);

  // Chunk IDs.
  void WriteID_t(const char *strID) { WriteID_t(CChunkID(strID ? strID : "")); }
  void WriteID_t(const CChunkID &cid) { PutBytes_t<4>(reinterpret_cast<const UBYTE *>(cid.cid_ID)); }
  CChunkID GetID_t() {
    CChunkID cid;
    GetBytes_t<4>(reinterpret_cast<UBYTE *>(cid.cid_ID));
    return cid;
  }
  CChunkID PeekID_t();
  // Reads an ID and throws "Expected chunk 'XXXX' but found 'YYYY'" when it differs.
  void ExpectID_t(const char *strID);
  // Raw chunks: a block of bytes as the caller holds them in memory, with no ID and no length before it
  // (a run of fixed-size records whose count was written before them). Reading one that the stream does
  // not hold whole throws and reads nothing.
  void WriteRawChunk_t(const void *pvBuffer, size_t size) { Write_t(pvBuffer, size); }
  void ReadRawChunk_t(void *pvBuffer, size_t size) { Read_t(pvBuffer, size); }

  // Text lines ('\n' ends one; a '\r' before it is dropped; a byte-order mark at byte 0 is skipped).
  void GetLine_t(CTString &strLine);
  BOOL GetLineOrEOF_t(CTString &strLine);
  void PutLine_t(const char *strLine);
  void PutString_t(const char *str);
  void FPrintF_t(const char *strFormat, ...) __attribute__((format(printf, 2, 3)));

  // Typed values.
  CTStream &operator<<(SLONG v) { PutLE_t<ULONG>((ULONG)v); return *this; }
  CTStream &operator<<(ULONG v) { PutLE_t<ULONG>(v); return *this; }
  CTStream &operator<<(SWORD v) { PutLE_t<UWORD>((UWORD)v); return *this; }
  CTStream &operator<<(UWORD v) { PutLE_t<UWORD>(v); return *this; }
  CTStream &operator<<(SBYTE v) { PutLE_t<UBYTE>((UBYTE)v); return *this; }
  CTStream &operator<<(UBYTE v) { PutLE_t<UBYTE>(v); return *this; }
  CTStream &operator<<(FLOAT v) { PutLE_t<ULONG>(std::bit_cast<ULONG>(v)); return *this; }
  CTStream &operator<<(DOUBLE v) { PutLE_t<UQUAD>(std::bit_cast<UQUAD>(v)); return *this; }
  CTStream &operator<<(SQUAD v) { PutLE_t<UQUAD>((UQUAD)v); return *this; }
  CTStream &operator<<(const CTString &str);  // 32-bit length, then the bytes
  // A text as a CTString of it is written and read, without making one.
  void WriteString_t(const std::string &str);
  void ReadString_t(std::string &str);
  CTStream &operator>>(SLONG &v) { v = (SLONG)GetLE_t<ULONG>(); return *this; }
  CTStream &operator>>(ULONG &v) { v = GetLE_t<ULONG>(); return *this; }
  CTStream &operator>>(SWORD &v) { v = (SWORD)GetLE_t<UWORD>(); return *this; }
  CTStream &operator>>(UWORD &v) { v = GetLE_t<UWORD>(); return *this; }
  CTStream &operator>>(SBYTE &v) { v = (SBYTE)GetLE_t<UBYTE>(); return *this; }
  CTStream &operator>>(UBYTE &v) { v = GetLE_t<UBYTE>(); return *this; }
  CTStream &operator>>(FLOAT &v) { v = std::bit_cast<FLOAT>(GetLE_t<ULONG>()); return *this; }
  CTStream &operator>>(DOUBLE &v) { v = std::bit_cast<DOUBLE>(GetLE_t<UQUAD>()); return *this; }
  CTStream &operator>>(SQUAD &v) { v = (SQUAD)GetLE_t<UQUAD>(); return *this; }
  CTStream &operator>>(CTString &str);
  // Numbers read in one go where a memory stream holds them all; else one by one, so that a stream
  // that ends among them fails where it would for each.
  template <class... T> void ReadValues_t(T &...av);

  // Throws "<name>: <text> at byte <pos>".
  [[noreturn]] void Throw_t(const char *strFormat, ...) __attribute__((format(printf, 2, 3)));

protected:
  CTStream() = default;
  // A copy is a stream of its own: only a memory stream's constructors make it one.
  CTStream(const CTStream &strm) : strm_strName(strm.strm_strName) {}
  CTStream &operator=(const CTStream &strm) {
    strm_strName = strm.strm_strName;
    return *this;
  }
  // Set by a memory stream alone, to itself: numbers, strings and chunk IDs reach its bytes without a
  // virtual call for each one, and they are reached through no other kind of stream.
  CTMemoryStream *strm_pmsMemory = nullptr;

private:
  // Numbers go through their unsigned twins so the byte order is fixed whatever the host's. A memory
  // stream takes them inline when they append where there is room, or read where there are bytes:
  // a save is mostly such values, and a call for each would cost more than the bytes.
  template <size_t N> void PutBytes_t(const UBYTE *pub);
  template <size_t N> void GetBytes_t(UBYTE *pub);
  template <class U> void PutLE_t(U u) {
    UBYTE aub[sizeof(U)];
    for (size_t i = 0; i < sizeof(U); i++) aub[i] = (UBYTE)(u >> (8 * i));
    PutBytes_t<sizeof(U)>(aub);
  }
  template <class U> U GetLE_t() {
    UBYTE aub[sizeof(U)];
    GetBytes_t<sizeof(U)>(aub);
    U u = 0;
    for (size_t i = 0; i < sizeof(U); i++) u |= (U)((U)aub[i] << (8 * i));
    return u;
  }
};

class CFileSystem;

// A file below the data root (see CFileSystem). Names use backslashes and ignore case.
class ENGINE_API CTFileStream : public CTStream {
public:
  enum OpenMode { OM_READ = 1, OM_WRITE = 2 };
  CTFileStream() = default;
  ~CTFileStream() override;
  CTFileStream(const CTFileStream &) = delete;
  CTFileStream &operator=(const CTFileStream &) = delete;

  // Opens an existing file below a data root.
  void Open_t(const CTFileName &fnm, OpenMode om = OM_READ);
  // The same below the roots of another file system (one of the data roots alone, say).
  void OpenBelow_t(const CFileSystem &fsys, const CTFileName &fnm, OpenMode om = OM_READ);
  // Creates (or truncates) a file below the writable data root.
  void Create_t(const CTFileName &fnm);
  // Host-side files named on the command line (save games): an ordinary path, not level data.
  void OpenHostPath_t(const char *strPath, OpenMode om);
  void CreateHostPath_t(const char *strPath);
  void Close();
  void Close_t();
  BOOL IsOpen() const { return fs_pFile != nullptr; }

  void Read_t(void *pvBuffer, size_t size) override;
  void Write_t(const void *pvBuffer, size_t size) override;
  size_t GetPos_t() const override;
  void SetPos_t(size_t pos) override;
  size_t GetStreamSize() const override;

private:
  FILE *fs_pFile = nullptr;
  size_t fs_size = 0;
  BOOL fs_bWritable = FALSE;
  // Last transfer (0 none, 1 read, 2 write): a file open for both needs a seek between a read and a write.
  INDEX fs_iLastOp = 0;

  void OpenPath_t(const std::string &strPath, const char *strMode, BOOL bWritable);
  // Takes over a descriptor opened below a data root; closes it when it cannot.
  void OpenDescriptor_t(int fd, BOOL bWritable);
  void UseFile(FILE *pFile, BOOL bWritable);
  void Switch(INDEX iOp);
};

class ENGINE_API CTMemoryStream : public CTStream {
public:
  std::vector<UBYTE> mstrm_aubData;
  size_t mstrm_pos = 0;

  CTMemoryStream() {
    strm_strName = "memory stream";
    strm_pmsMemory = this;
  }
  CTMemoryStream(const void *pv, size_t size);
  CTMemoryStream(const CTMemoryStream &ms) : CTStream(ms), mstrm_aubData(ms.mstrm_aubData), mstrm_pos(ms.mstrm_pos) {
    strm_pmsMemory = this;
  }
  CTMemoryStream(CTMemoryStream &&ms) noexcept
      : CTStream(ms), mstrm_aubData(std::move(ms.mstrm_aubData)), mstrm_pos(ms.mstrm_pos) {
    strm_pmsMemory = this;
  }
  CTMemoryStream &operator=(const CTMemoryStream &) = default;
  CTMemoryStream &operator=(CTMemoryStream &&) = default;

  // Final: the typed values of CTStream use them without asking the virtual table.
  void Read_t(void *pvBuffer, size_t size) final;
  void Write_t(const void *pvBuffer, size_t size) final;
  size_t GetPos_t() const override { return mstrm_pos; }
  void SetPos_t(size_t pos) override;
  size_t GetStreamSize() const override { return mstrm_aubData.size(); }
};

// Small values gathered and handed to the stream in one transfer: a save is mostly such values, and a
// stream takes a run of them as fast as one. The bytes are those the stream's own operators write, in
// the same order. What is gathered reaches the stream on Flush, which the owner calls before it writes
// to the stream itself and at the end; a text too long for the room goes straight through.
class ENGINE_API CStreamRun {
public:
  explicit CStreamRun(CTStream &strm) : sr_strm(strm) {}
  CStreamRun(const CStreamRun &) = delete;
  CStreamRun &operator=(const CStreamRun &) = delete;

  CStreamRun &operator<<(SLONG v) { return PutLE((ULONG)v); }
  CStreamRun &operator<<(ULONG v) { return PutLE(v); }
  CStreamRun &operator<<(FLOAT v) { return PutLE(std::bit_cast<ULONG>(v)); }
  CStreamRun &operator<<(DOUBLE v) { return PutLE(std::bit_cast<UQUAD>(v)); }
  CStreamRun &operator<<(const CTString &str) {
    WriteString(str.str_String);
    return *this;
  }
  void WriteID(const char *strID) {
    const CChunkID cid(strID);
    Put(reinterpret_cast<const UBYTE *>(cid.cid_ID), 4);
  }
  void WriteString(const std::string &str);
  // Where the next value lands in the stream.
  size_t GetPos() const { return sr_ct > 0 ? sr_posStart + sr_ct : sr_strm.GetPos_t(); }
  // A ULONG over four bytes already written, in the run or in the stream.
  void OverwriteULONG(size_t pos, ULONG ul);
  // Hands what is gathered to the stream.
  void Flush();
  CTStream &Stream() { return sr_strm; }

private:
  static constexpr size_t ROOM = 512;
  CTStream &sr_strm;
  size_t sr_posStart = 0;  // where the first gathered byte goes, while there is one
  size_t sr_ct = 0;
  UBYTE sr_aub[ROOM];
  template <class U> CStreamRun &PutLE(U u) {
    if (sr_ct + sizeof(U) > ROOM) Flush();
    if (sr_ct == 0) sr_posStart = sr_strm.GetPos_t();
    for (size_t i = 0; i < sizeof(U); i++) sr_aub[sr_ct + i] = (UBYTE)(u >> (8 * i));
    sr_ct += sizeof(U);
    return *this;
  }
  void Put(const UBYTE *pub, size_t ct) {
    if (sr_ct + ct > ROOM) Flush();
    if (sr_ct == 0) sr_posStart = sr_strm.GetPos_t();
    memcpy(sr_aub + sr_ct, pub, ct);
    sr_ct += ct;
  }
};

template <size_t N> inline void CTStream::PutBytes_t(const UBYTE *pub) {
  if (CTMemoryStream *pms = strm_pmsMemory) {
    CTMemoryStream &ms = *pms;
    std::vector<UBYTE> &aub = ms.mstrm_aubData;
    const size_t sizeOld = aub.size();
    if (ms.mstrm_pos == sizeOld && aub.capacity() - sizeOld >= N) {
      aub.resize(sizeOld + N);
      memcpy(aub.data() + sizeOld, pub, N);
      ms.mstrm_pos = sizeOld + N;
      return;
    }
  }
  Write_t(pub, N);
}

template <size_t N> inline void CTStream::GetBytes_t(UBYTE *pub) {
  if (CTMemoryStream *pms = strm_pmsMemory) {
    CTMemoryStream &ms = *pms;
    const std::vector<UBYTE> &aub = ms.mstrm_aubData;
    if (ms.mstrm_pos <= aub.size() && aub.size() - ms.mstrm_pos >= N) {
      memcpy(pub, aub.data() + ms.mstrm_pos, N);
      ms.mstrm_pos += N;
      return;
    }
  }
  Read_t(pub, N);  // throws for what is not there
}

template <class... T> inline void CTStream::ReadValues_t(T &...av) {
  constexpr size_t ct = (sizeof(T) + ...);
  if (CTMemoryStream *pms = strm_pmsMemory) {
    CTMemoryStream &ms = *pms;
    const std::vector<UBYTE> &aub = ms.mstrm_aubData;
    if (ms.mstrm_pos <= aub.size() && aub.size() - ms.mstrm_pos >= ct) {
      const UBYTE *pub = aub.data() + ms.mstrm_pos;
      auto Take = [&pub]<class V>(V &v) {
        static_assert(std::is_arithmetic_v<V>);
        using U = std::conditional_t<sizeof(V) == 8, UQUAD,
                                     std::conditional_t<sizeof(V) == 4, ULONG, std::conditional_t<sizeof(V) == 2, UWORD, UBYTE>>>;
        U u = 0;
        if constexpr (std::endian::native == std::endian::little) memcpy(&u, pub, sizeof(U));
        else for (size_t i = 0; i < sizeof(U); i++) u |= (U)((U)pub[i] << (8 * i));
        v = std::bit_cast<V>(u);
        pub += sizeof(U);
      };
      (Take(av), ...);
      ms.mstrm_pos += ct;
      return;
    }
  }
  ((*this >> av), ...);
}

// Where files live. Names resolve below the data roots, searched in order; the first root is the one
// written to. An absolute name or one that climbs out with ".." is refused, and so is a file or folder
// that a link inside a root takes outside it.
class ENGINE_API CFileSystem {
public:
  std::vector<std::string> fs_astrRoots;

  void SetDataRoot(const char *strDir);   // replaces all roots with one
  void AddDataRoot(const char *strDir);   // searched after the existing ones
  // Full host path of an existing file, and the root it lies below; throws when the name is refused or
  // missing.
  std::string ResolveExisting_t(const CTFileName &fnm, std::string *pstrRoot = nullptr) const;
  // Host path for writing below the first root (folders created as needed); throws when refused.
  std::string ResolveForWrite_t(const CTFileName &fnm) const;
  // Whether a root holds a file of that name (one that a link takes outside included).
  BOOL FileExists(const CTFileName &fnm) const;
  // Throws when the name is absolute, climbs out or is otherwise unusable.
  static void CheckName_t(const CTFileName &fnm);
  // The same as a question: TRUE for a name that CheckName_t takes.
  static BOOL IsNameBelowRoot(const CTFileName &fnm);
};
ENGINE_API extern CFileSystem *_pFileSystem;

// Listing flags of MakeDirList.
enum DirListFlags : ULONG {
  DLI_RECURSIVE = 0x1,  // the subfolders' files too
};
// Appends the files of a folder (a name like "Data\Messages\", below any data root) whose names match
// the wildcard pattern, as data-root names spelled as the folders and files are on disk; the entries of
// all roots together, a name found in two roots once (the earlier root's spelling), sorted by name
// ignoring case. A folder that is missing, or
// a name that is absolute or climbs out with "..", lists nothing.
ENGINE_API void MakeDirList(std::vector<CTFileName> &afnmFiles, const CTFileName &fnmDir, const CTString &strPattern,
                            ULONG ulFlags);

ENGINE_API CTStream &operator<<(CTStream &strm, const CTFileName &fnm);
ENGINE_API CTStream &operator>>(CTStream &strm, CTFileName &fnm);
