// The frames folder, the raster the frames are drawn on, and each frame as a PNG file.
#include "Frames.h"
#include "Text.h"
#include <Engine/Render/GLRaster.h>
#include <Engine/Render/GLLayout.h>
#include <Engine/Render/PngFile.h>
#include <Vorlund/Common/ClassNames.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void FailFrames(const std::string &strFolder, const std::string &strReason) {
  ThrowF_t("Cannot write frames to \"%s\": %s", strFolder.c_str(), strReason.c_str());
}

// The frames folder is made when it is missing (its parent must exist) and must take a new file: one is
// made in it and removed again, so permissions and a read-only file system show before the first tick.
void PrepareFramesFolder_t(const std::string &strFolder) {
  struct stat st;
  if (stat(strFolder.c_str(), &st) != 0) {
    if (errno != ENOENT) FailFrames(strFolder, strerror(errno));
    if (mkdir(strFolder.c_str(), 0777) != 0) FailFrames(strFolder, strerror(errno));
    if (stat(strFolder.c_str(), &st) != 0) FailFrames(strFolder, strerror(errno));
  }
  if (!S_ISDIR(st.st_mode)) FailFrames(strFolder, strerror(ENOTDIR));
  std::string strProbe = strFolder + "/.vorlund-frames-XXXXXX";
  const int fd = mkostemp(strProbe.data(), O_CLOEXEC);
  if (fd < 0) FailFrames(strFolder, strerror(errno));
  close(fd);
  unlink(strProbe.c_str());
  // Without write permission for others than the superuser the frames would be written anyway; a
  // folder whose write bits are all off is refused as a read-only save is.
  if ((st.st_mode & 0222) == 0) FailFrames(strFolder, "the folder is read-only");
}

// The GL raster the frames are drawn on, or the run stops here, before its first tick.
std::unique_ptr<CGLRaster> MakeFramesRaster_t(const std::string &strFolder, PIX pixWidth, PIX pixHeight) {
  CTString strReason;
  if (!GL_MakeContextCurrent(strReason)) FailFrames(strFolder, strReason.str_String);
  try {
    return std::make_unique<CGLRaster>(pixWidth, pixHeight);
  } catch (const CEngineError &err) {
    FailFrames(strFolder, err.what());
  }
}

// The classes a frame colours a model by (a player is one by the engine's player base): the enemy
// base, the item base, the projectiles and the effects, which stand on engine bases of their own.
const std::vector<vl_render::GLModelKindBase> _amkbKindBases = {
    {vl::names::EnemyBase, vl_render::GMK_ENEMY},       {vl::names::Item, vl_render::GMK_ITEM},
    {vl::names::Projectile, vl_render::GMK_PROJECTILE}, {vl::names::Bullet, vl_render::GMK_PROJECTILE},
    {vl::names::CannonBall, vl_render::GMK_PROJECTILE}, {vl::names::Flame, vl_render::GMK_PROJECTILE},
    {vl::names::JexProjectile, vl_render::GMK_PROJECTILE}, {vl::names::Mine, vl_render::GMK_PROJECTILE},
    {vl::names::SpawnerProjectile, vl_render::GMK_PROJECTILE}, {vl::names::Turd, vl_render::GMK_PROJECTILE},
    {vl::names::Twister, vl_render::GMK_PROJECTILE},    {vl::names::Water, vl_render::GMK_PROJECTILE},
    {vl::names::BasicEffect, vl_render::GMK_EFFECT},    {vl::names::BloodSpray, vl_render::GMK_EFFECT},
    {vl::names::Debris, vl_render::GMK_EFFECT},         {vl::names::Effector, vl_render::GMK_EFFECT},
    {vl::names::Spinner, vl_render::GMK_EFFECT},
};

}  // namespace

std::unique_ptr<FrameWriter> FrameWriter::Open_t(const std::string &strFolder, PIX pixWidth, PIX pixHeight, INDEX ctEvery) {
  PrepareFramesFolder_t(strFolder);
  vl_render::GL_SetModelKindBases(_amkbKindBases);
  return std::unique_ptr<FrameWriter>(new FrameWriter(strFolder, MakeFramesRaster_t(strFolder, pixWidth, pixHeight), ctEvery));
}

FrameWriter::FrameWriter(std::string strFolder, std::unique_ptr<CGLRaster> pra, INDEX ctEvery)
    : fw_strFolder(std::move(strFolder)), fw_pra(std::move(pra)), fw_ctEvery(ctEvery) {}

FrameWriter::~FrameWriter() {
  // The run finishes its frame on every way out; this is for one that did not.
  try {
    Finish_t();
  } catch (const CEngineError &) {
  }
}

void CheckFramesHaveAPlayer_t(bool bPlayerIn, bool bScriptJoins) {
  if (bPlayerIn || bScriptJoins) return;
  ThrowF_t("--frames draws the screen of the player in slot 0, and this run has none: give --player NAME, or an "
           "input script that joins one");
}

void FrameWriter::Write_t(INDEX iTick) {
  if (iTick % fw_ctEvery != 0) return;
  fw_pra->ReadPixels(fw_aubPixels);
  Finish_t();
  char strName[32];
  snprintf(strName, sizeof(strName), "/tick-%06d.png", (int)iTick);
  fw_fuWriting = std::async(std::launch::async, [strPath = CTString(fw_strFolder + strName), pixWidth = fw_pra->ra_Width,
                                                 pixHeight = fw_pra->ra_Height, aub = std::move(fw_aubPixels)]() mutable {
    Written w;
    w.w_bWritten = PNG_Write(strPath, pixWidth, pixHeight, aub, w.w_strError);
    w.w_aubPixels = std::move(aub);
    return w;
  });
  fw_aubPixels = std::move(fw_aubSpare);
  HoldOutput();
}

void FrameWriter::Finish_t() {
  if (!fw_fuWriting.valid()) return;
  Written w = fw_fuWriting.get();
  fw_aubSpare = std::move(w.w_aubPixels);
  if (!w.w_bWritten) {
    DropOutput();
    ThrowF_t("%s", w.w_strError.c_str());
  }
  ReleaseOutput();
}
