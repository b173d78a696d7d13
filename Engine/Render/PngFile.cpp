#include <Engine/Render/PngFile.h>
#include <atomic>
#include <bit>
#include <chrono>
#include <iterator>
#include <memory>
#include <zlib.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <png.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// libpng's simplified interface, for reading, reports errors by its return value, so no long jump
// crosses C++ frames.

namespace {

BOOL Failed(CTString &strError, const char *strVerb, const CTString &strPath, const char *strWhy) {
  strError.PrintF("Cannot %s \"%s\": %s", strVerb, strPath.c_str(), strWhy);
  return FALSE;
}

// The folder part of a path, with its slash ("" for a bare file name).
std::string FolderPart(const std::string &strPath) {
  const size_t i = strPath.rfind('/');
  return i == std::string::npos ? std::string() : strPath.substr(0, i + 1);
}

// A new file beside the target, made with the mode a picture is given (for anyone to read, less the
// umask): the umask is never changed to learn it, as frames are written on a thread of their own while
// the host makes files. -1 with errno when none can be made.
int OpenTemporary(const std::string &strFolder, std::string &strTemp) {
  static std::atomic<uint64_t> _ctMade{0};
  for (int iTry = 0; iTry < 100; iTry++) {
    uint64_t ull = ((uint64_t)getpid() << 32) ^ (_ctMade++ * 0x9E3779B97F4A7C15ull) ^
                   (uint64_t)std::chrono::steady_clock::now().time_since_epoch().count();
    char strName[7] = {};
    for (int i = 0; i < 6; i++, ull /= 36) strName[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[ull % 36];
    strTemp = strFolder + ".vorlund-png-" + strName;
    const int fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// zlib's match search takes 5 ms for a frame of 640 x 480 at its fastest level, too slow for a frame a
// tick: a picture is deflated with the fixed codes, each byte either a literal or the start of a run
// that repeats the pixel before it or the one above it. A flat screen packs into little; a textured one
// costs about a byte a byte.

// A code as it goes into the stream: its bits, the first sent lowest.
struct BitCode {
  uint32_t bc_ulBits = 0;
  uint32_t bc_ctBits = 0;
};

constexpr size_t DEFLATE_MIN_MATCH = 3;
constexpr size_t DEFLATE_MAX_MATCH = 258;
constexpr size_t DEFLATE_MAX_DISTANCE = 32768;
constexpr uint32_t DEFLATE_END_OF_BLOCK = 256;

uint32_t Reversed(uint32_t ul, uint32_t ctBits) {
  uint32_t ulOut = 0;
  for (uint32_t i = 0; i < ctBits; i++, ul >>= 1) ulOut = (ulOut << 1) | (ul & 1);
  return ulOut;
}

// The fixed code of a literal or length symbol (Huffman codes go in from their highest bit).
BitCode FixedSymbol(uint32_t iSymbol) {
  if (iSymbol < 144) return {Reversed(0x30 + iSymbol, 8), 8};
  if (iSymbol < 256) return {Reversed(0x190 + iSymbol - 144, 9), 9};
  if (iSymbol < 280) return {Reversed(iSymbol - 256, 7), 7};
  return {Reversed(0xC0 + iSymbol - 280, 8), 8};
}

constexpr uint16_t _auwLengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t _aubLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t _auwDistanceBase[] = {1,   2,   3,    4,    5,    7,    9,    13,   17,   25,    33,    49,    65,    97,   129,
                                         193, 257, 385,  513,  769,  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t _aubDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
static_assert(std::size(_auwLengthBase) == std::size(_aubLengthExtra) && std::size(_auwDistanceBase) == std::size(_aubDistanceExtra));

// A length's or a distance's code followed by its extra bits.
template <size_t N>
BitCode CodeOf(uint32_t ulValue, const uint16_t (&auwBase)[N], const uint8_t (&aubExtra)[N], BitCode (*pfnCode)(uint32_t)) {
  uint32_t i = N - 1;
  while (auwBase[i] > ulValue) i--;
  const BitCode bc = pfnCode(i);
  return {bc.bc_ulBits | ((ulValue - auwBase[i]) << bc.bc_ctBits), bc.bc_ctBits + aubExtra[i]};
}
BitCode LengthCode(uint32_t ct) {
  return CodeOf(ct, _auwLengthBase, _aubLengthExtra, [](uint32_t i) { return FixedSymbol(257 + i); });
}
BitCode DistanceCode(uint32_t ct) {
  return CodeOf(ct, _auwDistanceBase, _aubDistanceExtra, [](uint32_t i) { return BitCode{Reversed(i, 5), 5}; });
}

struct FixedCodes {
  BitCode fc_abcLiteral[DEFLATE_END_OF_BLOCK + 1];
  BitCode fc_abcLength[DEFLATE_MAX_MATCH + 1];
  FixedCodes() {
    for (uint32_t i = 0; i <= DEFLATE_END_OF_BLOCK; i++) fc_abcLiteral[i] = FixedSymbol(i);
    for (uint32_t i = DEFLATE_MIN_MATCH; i <= DEFLATE_MAX_MATCH; i++) fc_abcLength[i] = LengthCode(i);
  }
};

// How many of the first ctMax bytes at pub equal those at pubEarlier.
size_t MatchLength(const UBYTE *pub, const UBYTE *pubEarlier, size_t ctMax) {
  size_t ct = 0;
  for (; ct + 8 <= ctMax; ct += 8) {
    uint64_t ull, ullEarlier;
    memcpy(&ull, pub + ct, 8);
    memcpy(&ullEarlier, pubEarlier + ct, 8);
    if (ull != ullEarlier) return ct + (size_t)(std::countr_zero(ull ^ ullEarlier) / 8);
  }
  while (ct < ctMax && pub[ct] == pubEarlier[ct]) ct++;
  return ct;
}

void PutBigEndian(UBYTE *pub, uint32_t ul) {
  pub[0] = UBYTE(ul >> 24), pub[1] = UBYTE(ul >> 16), pub[2] = UBYTE(ul >> 8), pub[3] = UBYTE(ul);
}

// The file's bytes as they are made: the deflated stream goes out in IDAT chunks as they fill. Error()
// is errno of the first write that failed; nothing is written after it.
class PngStream {
public:
  static constexpr size_t ctBuffer = 256 * 1024;
  explicit PngStream(int fd) : ps_fd(fd), ps_aub(new UBYTE[ctBuffer]) {}
  int Error() const { return ps_iError; }

  void Send(const UBYTE *pub, size_t ctLeft) {
    while (ctLeft > 0 && ps_iError == 0) {
      const ssize_t ct = write(ps_fd, pub, ctLeft);
      if (ct < 0 && errno == EINTR) continue;
      if (ct <= 0) {
        ps_iError = ct < 0 ? errno : EIO;
        return;
      }
      pub += ct;
      ctLeft -= (size_t)ct;
    }
  }
  // A small chunk whole (the header, the end).
  void Chunk(const char *strType, const UBYTE *pubData, uint32_t ctData) {
    UBYTE aub[12 + 13];
    PutBigEndian(aub, ctData);
    memcpy(aub + 4, strType, 4);
    memcpy(aub + 8, pubData, ctData);
    PutBigEndian(aub + 8 + ctData, (uint32_t)crc32(0, aub + 4, 4 + ctData));
    Send(aub, 12 + ctData);
  }

  void PutBits(BitCode bc) {
    ps_ullBits |= (uint64_t)bc.bc_ulBits << ps_ctBits;
    ps_ctBits += bc.bc_ctBits;
    if (ps_ctBits < 32) return;
    for (int i = 0; i < 4; i++, ps_ullBits >>= 8) ps_aub[ps_ct++] = UBYTE(ps_ullBits);
    ps_ctBits -= 32;
  }
  // Bytes after the bits so far, padded to a whole byte.
  void PutBytes(const UBYTE *pub, size_t ct) {
    for (; ps_ctBits > 0; ps_ullBits >>= 8) {
      ps_aub[ps_ct++] = UBYTE(ps_ullBits);
      ps_ctBits = ps_ctBits > 8 ? ps_ctBits - 8 : 0;
    }
    memcpy(ps_aub.get() + ps_ct, pub, ct);
    ps_ct += ct;
  }
  // Sends the chunk so far when fewer than ctRoom bytes are left in it.
  void MakeRoom(size_t ctRoom) {
    if (ps_ct + ctRoom + 4 > ctBuffer) SendData();
  }
  void SendData() {
    if (ps_ct == ctHead) return;
    PutBigEndian(ps_aub.get(), (uint32_t)(ps_ct - ctHead));
    memcpy(ps_aub.get() + 4, "IDAT", 4);
    PutBigEndian(ps_aub.get() + ps_ct, (uint32_t)crc32(0, ps_aub.get() + 4, (uInt)(ps_ct - 4)));
    Send(ps_aub.get(), ps_ct + 4);
    ps_ct = ctHead;
  }

private:
  static constexpr size_t ctHead = 8;  // the chunk's length and type
  int ps_fd;
  int ps_iError = 0;
  std::unique_ptr<UBYTE[]> ps_aub;
  size_t ps_ct = ctHead;
  uint64_t ps_ullBits = 0;
  uint32_t ps_ctBits = 0;
};

// The picture as a PNG of 8-bit RGBA, rows unfiltered; errno of a write that failed, or 0.
int WritePng(int fd, PIX pixWidth, PIX pixHeight, const UBYTE *pubRGBA) {
  static const FixedCodes _fc;
  PngStream ps(fd);
  static const UBYTE _aubSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ps.Send(_aubSignature, sizeof(_aubSignature));
  UBYTE aubHeader[13] = {};
  PutBigEndian(aubHeader, (uint32_t)pixWidth);
  PutBigEndian(aubHeader + 4, (uint32_t)pixHeight);
  aubHeader[8] = 8;  // bits a channel
  aubHeader[9] = 6;  // RGBA
  ps.Chunk("IHDR", aubHeader, sizeof(aubHeader));

  const size_t ctStride = (size_t)pixWidth * 4;
  // A byte costs at most 9 bits, and a row has its filter byte before it.
  const size_t ctRowMost = ctStride * 9 / 8 + 16;
  static_assert(PNG_MAX_SIDE * 4 * 9 / 8 + 16 < PngStream::ctBuffer / 2);
  static const UBYTE _aubZlibHeader[2] = {0x78, 0x01};  // deflate, a 32 KB window, the fastest
  ps.PutBytes(_aubZlibHeader, 2);
  ps.PutBits({3, 3});  // the last block, fixed codes
  const BitCode bcLeft = DistanceCode(4);
  // The pixel above is out of reach in rows wider than the window.
  const bool bAbove = ctStride + 1 <= DEFLATE_MAX_DISTANCE;
  const BitCode bcAbove = bAbove ? DistanceCode((uint32_t)ctStride + 1) : BitCode{};
  static const UBYTE _ubNoFilter = 0;
  uLong ulAdler = adler32(0, nullptr, 0);
  for (PIX pixRow = 0; pixRow < pixHeight && ps.Error() == 0; pixRow++) {
    ps.MakeRoom(ctRowMost);
    ps.PutBits(_fc.fc_abcLiteral[_ubNoFilter]);
    const UBYTE *pubRow = pubRGBA + ctStride * (size_t)pixRow;
    const UBYTE *pubAbove = bAbove && pixRow > 0 ? pubRow - ctStride : nullptr;
    for (size_t i = 0; i < ctStride;) {
      const size_t ctMax = std::min(DEFLATE_MAX_MATCH, ctStride - i);
      const size_t ctLeft = i >= 4 ? MatchLength(pubRow + i, pubRow + i - 4, ctMax) : 0;
      const size_t ctAbove = pubAbove != nullptr ? MatchLength(pubRow + i, pubAbove + i, ctMax) : 0;
      const size_t ct = std::max(ctLeft, ctAbove);
      if (ct < DEFLATE_MIN_MATCH) {
        ps.PutBits(_fc.fc_abcLiteral[pubRow[i]]);
        i++;
        continue;
      }
      ps.PutBits(_fc.fc_abcLength[ct]);
      ps.PutBits(ctAbove >= ctLeft ? bcAbove : bcLeft);
      i += ct;
    }
    ulAdler = adler32(ulAdler, &_ubNoFilter, 1);
    ulAdler = adler32(ulAdler, pubRow, (uInt)ctStride);
  }
  ps.PutBits(_fc.fc_abcLiteral[DEFLATE_END_OF_BLOCK]);
  UBYTE aubAdler[4];
  PutBigEndian(aubAdler, (uint32_t)ulAdler);
  ps.MakeRoom(16);
  ps.PutBytes(aubAdler, 4);
  ps.SendData();
  ps.Chunk("IEND", aubHeader, 0);
  return ps.Error();
}

}  // namespace

BOOL PNG_Write(const CTString &strPath, PIX pixWidth, PIX pixHeight, const std::vector<UBYTE> &aubRGBA, CTString &strError) {
  if (strPath.IsEmpty()) return Failed(strError, "write", strPath, "no file name");
  if (pixWidth < 1 || pixHeight < 1 || pixWidth > PNG_MAX_SIDE || pixHeight > PNG_MAX_SIDE) {
    return Failed(strError, "write", strPath, CTString::Format("a picture of %d x %d pixels", (int)pixWidth, (int)pixHeight).c_str());
  }
  if (aubRGBA.size() != (size_t)pixWidth * (size_t)pixHeight * 4) {
    return Failed(strError, "write", strPath, "the pixels do not fill the picture");
  }
  std::string strTemp;
  const int fd = OpenTemporary(FolderPart(strPath.str_String), strTemp);
  if (fd < 0) return Failed(strError, "write", strPath, strerror(errno));
  auto fail = [&](int iError) {
    unlink(strTemp.c_str());
    return Failed(strError, "write", strPath, strerror(iError));
  };
  // Straight into the file as it is deflated: one pass, no picture-sized buffer.
  if (const int iError = WritePng(fd, pixWidth, pixHeight, aubRGBA.data()); iError != 0) {
    close(fd);
    return fail(iError);
  }
  if (close(fd) != 0) return fail(errno);
  if (rename(strTemp.c_str(), strPath.c_str()) != 0) return fail(errno);
  return TRUE;
}

BOOL PNG_Read(const CTString &strPath, PIX &pixWidth, PIX &pixHeight, std::vector<UBYTE> &aubRGBA, CTString &strError) {
  if (strPath.IsEmpty()) return Failed(strError, "read", strPath, "no file name");
  FILE *pf = fopen(strPath.c_str(), "rb");
  if (pf == nullptr) return Failed(strError, "read", strPath, strerror(errno));
  png_image img;
  memset(&img, 0, sizeof(img));
  img.version = PNG_IMAGE_VERSION;
  // libpng leaves the file open for its caller.
  struct Closer {
    FILE *c_pf;
    ~Closer() { fclose(c_pf); }
  } cl{pf};
  if (!png_image_begin_read_from_stdio(&img, pf)) {
    const CTString strWhy = img.message;
    png_image_free(&img);
    return Failed(strError, "read", strPath, strWhy.c_str());
  }
  if (img.width < 1 || img.height < 1 || img.width > (png_uint_32)PNG_MAX_SIDE || img.height > (png_uint_32)PNG_MAX_SIDE) {
    const CTString strWhy = CTString::Format("a picture of %u x %u pixels is larger than %d per side", (unsigned)img.width,
                                             (unsigned)img.height, (int)PNG_MAX_SIDE);
    png_image_free(&img);
    return Failed(strError, "read", strPath, strWhy.c_str());
  }
  img.format = PNG_FORMAT_RGBA;
  std::vector<UBYTE> aub(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, aub.data(), 0, nullptr)) {
    const CTString strWhy = img.message;
    png_image_free(&img);
    return Failed(strError, "read", strPath, strWhy.c_str());
  }
  pixWidth = (PIX)img.width;
  pixHeight = (PIX)img.height;
  aubRGBA = std::move(aub);
  return TRUE;
}
