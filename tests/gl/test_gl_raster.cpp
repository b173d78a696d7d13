// The GL raster itself: a context without a screen, a framebuffer of the raster's size, pixels read
// back top row first.
#include <Engine/Render/GLRaster.h>
#include <Engine/Render/GLTextures.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

TEST(GLRaster, ClearsToAColourAndReadsItBackTopRowFirst) {
  CGLRaster ra(8, 4);
  ra.Clear(0x204080FF);
  std::vector<UBYTE> aub;
  ra.ReadPixels(aub);
  // Four bytes a pixel with no padding between rows: 8 × 4 × 4 = 128.
  ASSERT_EQ(aub.size(), 8u * 4u * 4u);
  EXPECT_EQ(aub[0], 0x20);
  EXPECT_EQ(aub[1], 0x40);
  EXPECT_EQ(aub[2], 0x80);
  EXPECT_EQ(aub[3], 0xFF);
  EXPECT_EQ(ra.ra_pglRaster, &ra);
}

TEST(GLRaster, AResizeMakesBuffersOfTheNewSize) {
  CGLRaster ra(4, 4);
  ra.Resize(16, 2);
  ra.Clear(0xFF0000FF);
  std::vector<UBYTE> aub;
  ra.ReadPixels(aub);
  ASSERT_EQ(aub.size(), 16u * 2u * 4u);
  // The last pixel, bytes 124 to 127, lies at column 15, which the 4 pixel wide raster did not
  // have.
  EXPECT_EQ(aub[aub.size() - 4], 0xFF);
  EXPECT_EQ(aub[aub.size() - 3], 0x00);
}

TEST(GLRaster, ATextureRecordUploadsOnceAndACopyIsANewTexture) {
  // Not read below, but it must come first: the GL calls need the context it brings.
  CGLRaster ra(4, 4);
  CTextureData td;
  td.td_iWidth = 2;
  td.td_iHeight = 2;
  td.td_colFill = 0x11223344;
  const unsigned int ui = GL_Texture(&td);
  ASSERT_NE(ui, 0u);
  EXPECT_EQ(GL_Texture(&td), ui);
  // Equal contents do not share a texture: the copy gets a name of its own.
  const CTextureData tdCopy(td);
  EXPECT_NE(GL_Texture(&tdCopy), ui);
  // Must hold the whole 2 × 2 level, 16 bytes, as glGetTexImage is given no size to stop at.
  UBYTE aub[2 * 2 * 4] = {};
  glBindTexture(GL_TEXTURE_2D, ui);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, aub);
  EXPECT_EQ(aub[0], 0x11);
  EXPECT_EQ(aub[3], 0x44);
  EXPECT_EQ(GL_Texture((const CTextureData *)nullptr), 0u);
}

}  // namespace
