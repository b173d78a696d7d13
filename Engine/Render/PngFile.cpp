#include <Engine/Render/PngFile.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <png.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// libpng's simplified interface reports errors by its return value, so no long jump crosses C++ frames.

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

}  // namespace

BOOL PNG_Write(const CTString &strPath, PIX pixWidth, PIX pixHeight, const std::vector<UBYTE> &aubRGBA, CTString &strError) {
  if (strPath.IsEmpty()) return Failed(strError, "write", strPath, "no file name");
  if (pixWidth < 1 || pixHeight < 1 || pixWidth > PNG_MAX_SIDE || pixHeight > PNG_MAX_SIDE) {
    return Failed(strError, "write", strPath, CTString::Format("a picture of %d x %d pixels", (int)pixWidth, (int)pixHeight).c_str());
  }
  if (aubRGBA.size() != (size_t)pixWidth * (size_t)pixHeight * 4) {
    return Failed(strError, "write", strPath, "the pixels do not fill the picture");
  }
  png_image img;
  memset(&img, 0, sizeof(img));
  img.version = PNG_IMAGE_VERSION;
  img.width = (png_uint_32)pixWidth;
  img.height = (png_uint_32)pixHeight;
  img.format = PNG_FORMAT_RGBA;
  // Encoded to memory first: the size is asked for, then the bytes written.
  png_alloc_size_t ctBytes = 0;
  if (!png_image_write_to_memory(&img, nullptr, &ctBytes, 0, aubRGBA.data(), 0, nullptr)) {
    const CTString strWhy = img.message;
    png_image_free(&img);
    return Failed(strError, "write", strPath, strWhy.c_str());
  }
  std::vector<UBYTE> aubPng(ctBytes);
  if (!png_image_write_to_memory(&img, aubPng.data(), &ctBytes, 0, aubRGBA.data(), 0, nullptr)) {
    const CTString strWhy = img.message;
    png_image_free(&img);
    return Failed(strError, "write", strPath, strWhy.c_str());
  }
  aubPng.resize(ctBytes);

  std::string strTemp = FolderPart(strPath.str_String) + ".vorlund-png-XXXXXX";
  const int fd = mkostemp(strTemp.data(), O_CLOEXEC);
  if (fd < 0) return Failed(strError, "write", strPath, strerror(errno));
  auto fail = [&](int iError) {
    unlink(strTemp.c_str());
    return Failed(strError, "write", strPath, strerror(iError));
  };
  const UBYTE *pub = aubPng.data();
  for (size_t ctLeft = aubPng.size(); ctLeft > 0;) {
    const ssize_t ct = write(fd, pub, ctLeft);
    if (ct < 0 && errno == EINTR) continue;
    if (ct <= 0) {
      const int iError = ct < 0 ? errno : EIO;
      close(fd);
      return fail(iError);
    }
    pub += ct;
    ctLeft -= (size_t)ct;
  }
  // mkstemp makes the file for its owner alone; a picture is for anyone to look at.
  const mode_t modeMask = umask(0);
  umask(modeMask);
  if (fchmod(fd, 0666 & ~modeMask) != 0) {
    const int iError = errno;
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
