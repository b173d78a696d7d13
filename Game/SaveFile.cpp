// Saves of a run (--save), written whole or not at all, and the worlds they hold read back.
#include "SaveFile.h"
#include "Host.h"
#include "Input.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void FailSave(const std::string &strPath, const std::string &strReason) {
  ThrowF_t("Cannot save \"%s\": %s", strPath.c_str(), strReason.c_str());
}

// The folder a save goes to, as a path that names it on its own ("." for a bare file name).
std::string FolderOf(const std::string &strPath) {
  const size_t i = strPath.rfind('/');
  if (i == std::string::npos) return ".";
  return i == 0 ? std::string("/") : strPath.substr(0, i);
}

// A new file beside the target, for this save alone: a name no one can foresee, made exclusively, so
// that neither an existing file nor a link of that name is written through.
int CreateSaveTemp_t(const std::string &strPath, std::string &strTemp) {
  for (INDEX iTry = 0; iTry < 16; iTry++) {
    unsigned char aub[8];
    if (getrandom(aub, sizeof(aub), 0) != (ssize_t)sizeof(aub)) FailSave(strPath, strerror(errno));
    char buf[24];
    for (size_t i = 0; i < sizeof(aub); i++) snprintf(buf + 2 * i, 3, "%02x", aub[i]);
    strTemp = FolderOf(strPath) + "/.vorlund-save-" + buf;
    const int fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) FailSave(strPath, strerror(errno));
  }
  FailSave(strPath, "no new temporary file could be made beside it");
}

}  // namespace

void CheckSaveTarget_t(const std::string &strPath) {
  struct stat st;
  const std::string strFolder = FolderOf(strPath);
  if (stat(strFolder.c_str(), &st) != 0) FailSave(strPath, strerror(errno));
  if (!S_ISDIR(st.st_mode)) FailSave(strPath, strerror(ENOTDIR));
  if (lstat(strPath.c_str(), &st) != 0) {
    if (errno != ENOENT) FailSave(strPath, strerror(errno));
    return;
  }
  if (S_ISDIR(st.st_mode)) FailSave(strPath, strerror(EISDIR));
  // The write bits as well, because the superuser may write any file.
  if (S_ISREG(st.st_mode) && (access(strPath.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)) FailSave(strPath, "the file is read-only");
}

// The whole save is written to memory first, then to a new file that is synced and closed before it
// takes the target's place: a save that cannot be finished (a full disk, a file-size limit) leaves the
// old file as it was and its temporary file removed.
void SaveWorld_t(CWorld &wo, const std::string &strPath) {
  CTMemoryStream strmMem;
  wo.Save_t(strmMem);
  CheckSaveTarget_t(strPath);
  struct stat stOld;
  const bool bReplaces = stat(strPath.c_str(), &stOld) == 0;

  std::string strTemp;
  int fd = CreateSaveTemp_t(strPath, strTemp);
  auto fail = [&](int iError) {
    if (fd >= 0) close(fd);
    unlink(strTemp.c_str());
    FailSave(strPath, strerror(iError));
  };
  const UBYTE *pub = strmMem.mstrm_aubData.data();
  for (size_t ctLeft = strmMem.GetStreamSize(); ctLeft > 0;) {
    const ssize_t ct = write(fd, pub, ctLeft);
    if (ct < 0 && errno == EINTR) continue;
    if (ct <= 0) fail(ct < 0 ? errno : EIO);
    pub += ct;
    ctLeft -= (size_t)ct;
  }
  // The file keeps the permissions of the save it replaces.
  if (bReplaces && fchmod(fd, stOld.st_mode & 07777) != 0) fail(errno);
  if (fsync(fd) != 0) fail(errno);
  const int iClosed = close(fd);
  fd = -1;
  if (iClosed != 0) fail(errno);
  if (rename(strTemp.c_str(), strPath.c_str()) != 0) fail(errno);
  // The rename itself lasts once the folder is synced; a folder that cannot be synced still holds it.
  const int fdFolder = open(FolderOf(strPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdFolder >= 0) {
    fsync(fdFolder);
    close(fdFolder);
  }
}

void LoadWorld_t(CWorld &wo, const std::string &strPath) {
  CTFileStream strm;
  OpenHostFile_t(strm, strPath);
  wo.Load_t(strm);
}
