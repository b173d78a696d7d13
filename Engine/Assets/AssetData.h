#pragma once
// What the engine knows of a model, texture, sound or animation file. No file of game data is ever read:
// the asset registry (Registry.h) hands out these records, described in registry files or in code, or
// made from the documented defaults for a file nobody described.
#include <Engine/Base/FileName.h>
#include <Engine/Math/Math.h>
#include <map>
#include <vector>

// One animation of a model, a texture or an animation file.
struct ENGINE_API CAnimInfo {
  CTString ai_strName;
  FLOAT ai_fLength = 1.0f;        // seconds for one run through all frames
  INDEX ai_ctFrames = 10;
  std::vector<ULONG> ai_aulFrames;  // the frames' values (light colours); empty: the frame numbers

  CAnimInfo() = default;
  CAnimInfo(const CTString &strName, FLOAT fLength, INDEX ctFrames, std::vector<ULONG> aulFrames = {})
      : ai_strName(strName), ai_fLength(fLength), ai_ctFrames(ctFrames), ai_aulFrames(std::move(aulFrames)) {}
  FLOAT SecondsPerFrame() const { return ai_ctFrames > 0 ? ai_fLength / (FLOAT)ai_ctFrames : ai_fLength; }
  ULONG FrameValue(INDEX iFrame) const;
};

// How many objects play a record. A copy of a record is a new record that nobody plays yet.
struct CAssetHolds {
  INDEX ah_ct = 0;
  CAssetHolds() = default;
  CAssetHolds(const CAssetHolds &) {}
  CAssetHolds &operator=(const CAssetHolds &) { return *this; }
};

class CModelData;

class ENGINE_API CAnimData {
public:
  mutable CAssetHolds ad_ahHolds;  // objects that play it (CAssetHold)
  CTFileName ad_fnmName;
  std::vector<CAnimInfo> ad_aAnims;
  // Data made up for a file nobody described: every animation name is known and has the default length.
  BOOL ad_bAnyName = FALSE;

  virtual ~CAnimData() = default;
  // The data as a model's, or nullptr: asked of every model object its entity's box comes from.
  virtual CModelData *AsModel() { return nullptr; }
  const CTFileName &GetName() const { return ad_fnmName; }
  INDEX GetAnimsCt() const { return (INDEX)ad_aAnims.size(); }
  // The animation an index stands for; an index outside the animations stands for animation 0.
  // nullptr when there are no animations.
  const CAnimInfo *AnimInfo(INDEX iAnim) const;
  // The animation with that name; nullptr when there is none.
  const CAnimInfo *AnimInfoForName(const CTString &strName) const;
};

struct ENGINE_API CModelCollisionBox {
  CTString mcb_strName;
  FLOATaabbox3D mcb_box;  // in the model's own frame, unstretched
};

struct ENGINE_API CAttachmentSlot {
  INDEX as_iIndex = 0;
  CPlacement3D as_plRelative = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  // What AutoSetAttachments puts there; empty: nothing.
  CTFileName as_fnmModel;
  CTFileName as_fnmTexture;
};

class ENGINE_API CModelData : public CAnimData {
public:
  std::vector<CModelCollisionBox> md_aBoxes;
  std::vector<CAttachmentSlot> md_aSlots;
  std::vector<FLOAT3D> md_avVertices;
  FLOATaabbox3D md_boxBounds;  // empty: made from the boxes and vertices
  // The model's own textures (AutoSetTextures); empty: none.
  CTFileName md_fnmTexture, md_fnmReflection, md_fnmSpecular, md_fnmBump;
  FLOAT md_fMaxMip = 1.0e6f;  // drawn while the mip factor is below this

  CModelData *AsModel() override { return this; }
  const CAttachmentSlot *Slot(INDEX iIndex) const;
  // Index of the box with that name; -1 when there is none.
  INDEX BoxIndex(const CTString &strName) const;
  // Fills what a description left out: a default box, bounds around boxes and vertices, vertices at the
  // corners of the bounds.
  void Complete();
};

class ENGINE_API CTextureData : public CAnimData {
public:
  INDEX td_iWidth = 256;
  INDEX td_iHeight = 256;
  // Texels are colours 0xRRGGBBAA. Without rows or a gradient every texel is the fill colour; a gradient
  // runs from its first colour at column 0 to its second at the last column, the same on every row; a
  // row given texel by texel repeats its texels across the width and wins over both. A picture (texels
  // read from a PNG, row by row from the top, td_iWidth x td_iHeight of them) wins over the fill and the
  // gradient; a row still wins over it.
  COLOR td_colFill = 0xFFFFFFFF;
  BOOL td_bGradient = FALSE;
  COLOR td_colGradientFrom = 0xFFFFFFFF, td_colGradientTo = 0xFFFFFFFF;
  std::vector<std::pair<INDEX, std::vector<COLOR>>> td_aRows;
  std::vector<COLOR> td_acolPicture;  // empty: no picture; a size changed after it leaves it unused
  // A height map: samples ramping from the first height at column 0 to the second at the last column (or
  // down the rows), rounded as a gradient is. An 8-bit sample is the green byte, a 16-bit one green (its
  // low byte) and blue (its high byte): read as a number, bits 8-15 and 8-23. The fill gives the red and
  // alpha bytes (a growth map's brightness and tile). Wins over the fill; a row still wins over it.
  INDEX td_iHeightBits = 0;  // 0: no height map; 8 or 16
  INDEX td_iHeightFrom = 0, td_iHeightTo = 0;
  BOOL td_bHeightsDown = FALSE;  // the ramp runs from row 0 to the last row
  ULONG td_ulForced = 0;  // flags given to Force
  // Names this record for the run: a GL raster uploads each record's texels once (a copy is a new record).
  const ULONG td_ulSerial;

  CTextureData();
  CTextureData(const CTextureData &other);
  CTextureData &operator=(const CTextureData &other);

  // The first mip level drawn (0 to 15): a picture is shown at its stored size halved this many times.
  INDEX td_iFirstMip = 0;

  // The stored size, which texel reads go by.
  INDEX GetWidth() const { return td_iWidth; }
  INDEX GetHeight() const { return td_iHeight; }
  // The size of the picture as drawn: the stored size shifted right by the first mip level.
  INDEX GetPixWidth() const { return td_iWidth >> td_iFirstMip; }
  INDEX GetPixHeight() const { return td_iHeight >> td_iFirstMip; }
  // The colour of texel (u, v); both wrap around the size.
  COLOR GetTexel(INDEX u, INDEX v) const;
  // The row's texels as they lie in memory: red, green, blue and alpha bytes in that order, so a texel
  // read as a number is the colour with its bytes reversed. At least 256 texels; a narrower row repeats.
  ULONG *GetRowPointer(INDEX iRow) const;
  // Fills 256 texels of the row (wrapping as GetTexel) as values 0..1, ctChannels per texel in the order
  // red, green, blue, alpha; iBytesPerValue must be 4 (FLOAT).
  void FetchRow(INDEX iRow, void *pvBuffer, INDEX iBytesPerValue, INDEX ctChannels) const;
  // Keeps the data in a state whose texels can be read; the texels here always can, the flags are kept.
  void Force(ULONG ulFlags) { td_ulForced |= ulFlags; }

private:
  mutable std::map<INDEX, std::vector<ULONG>> td_mapRowCache;
  COLOR HeightTexel(INDEX u, INDEX v) const;
};

// What the engine knows of a font file: the size of its characters and how they are set.
class ENGINE_API CFontMetrics {
public:
  CTFileName fm_fnmName;
  INDEX fm_iCharWidth = 16;
  INDEX fm_iCharHeight = 16;
  INDEX fm_iCharSpacing = 1;  // pixels between characters; may be negative
  BOOL fm_bFixedWidth = FALSE;
};

class ENGINE_API CSoundData {
public:
  CTFileName sd_fnmName;
  FLOAT sd_fLength = 0.5f;  // seconds

  const CTFileName &GetName() const { return sd_fnmName; }
  FLOAT GetSecondsLength() const { return sd_fLength; }
};

// An object's hold on the record it plays. The registry keeps a record that an object holds, also once
// the record no longer describes its file (after Clear or a new description), and frees it when the last
// hold goes.
template <class T>
class CAssetHold {
public:
  CAssetHold() = default;
  CAssetHold(T *p) : ah_p(p) { Take(); }
  CAssetHold(const CAssetHold &other) : ah_p(other.ah_p) { Take(); }
  ~CAssetHold() { Let(); }
  CAssetHold &operator=(const CAssetHold &other) { return *this = other.ah_p; }
  CAssetHold &operator=(T *p) {
    if (p != ah_p) {
      Let();
      ah_p = p;
      Take();
    }
    return *this;
  }
  T *get() const { return ah_p; }
  operator T *() const { return ah_p; }
  T *operator->() const { return ah_p; }
  T &operator*() const { return *ah_p; }

private:
  T *ah_p = nullptr;
  void Take() {
    if (ah_p != nullptr) ah_p->ad_ahHolds.ah_ct++;
  }
  void Let() {
    if (ah_p != nullptr) ah_p->ad_ahHolds.ah_ct--;
  }
};
