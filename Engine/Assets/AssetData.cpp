/*
 * Looks up animations, slots and boxes in the asset records and works out texel colours. Animation
 * indices out of range fall back to an existing entry, while names that match nothing give nullptr
 * or -1, except in made-up data. GetRowPointer and FetchRow both repack the colours GetTexel
 * returns, the first into a cache that assignment clears.
 */
#include <Engine/Assets/AssetData.h>
#include <Engine/Base/Errors.h>
#include <cmath>
#include <cstring>

// Frames out of range clamp to the ends: with 4 values, frame 9 gives the value at 3 and frame -2
// the value at 0. Without values the frame number itself comes back, limited only from below.
ULONG CAnimInfo::FrameValue(INDEX iFrame) const {
  if (iFrame < 0) iFrame = 0;
  if (ai_aulFrames.empty()) return (ULONG)iFrame;
  if ((size_t)iFrame >= ai_aulFrames.size()) iFrame = (INDEX)ai_aulFrames.size() - 1;
  return ai_aulFrames[(size_t)iFrame];
}

const CAnimInfo *CAnimData::AnimInfo(INDEX iAnim) const {
  if (ad_aAnims.empty()) return nullptr;
  if (iAnim < 0 || (size_t)iAnim >= ad_aAnims.size()) iAnim = 0;
  return &ad_aAnims[(size_t)iAnim];
}

const CAnimInfo *CAnimData::AnimInfoForName(const CTString &strName) const {
  for (const CAnimInfo &ai : ad_aAnims) {
    if (ai.ai_strName == strName) return &ai;
  }
  if (ad_bAnyName) {
    static const CAnimInfo aiDefault("", 1.0f, 10);
    return &aiDefault;
  }
  return nullptr;
}

// ---- models

const CAttachmentSlot *CModelData::Slot(INDEX iIndex) const {
  // as_iIndex is a slot's own number, not its place in the list, so slots 0, 5 and 9 may stand
  // side by side.
  for (const CAttachmentSlot &as : md_aSlots) {
    if (as.as_iIndex == iIndex) return &as;
  }
  return nullptr;
}

INDEX CModelData::BoxIndex(const CTString &strName) const {
  for (size_t i = 0; i < md_aBoxes.size(); i++) {
    if (md_aBoxes[i].mcb_strName == strName) return (INDEX)i;
  }
  return -1;
}

// The order matters: boxes feed the bounds, and the bounds feed the corner vertices. Described
// bounds are kept as given, even where a box reaches past them.
void CModelData::Complete() {
  if (md_aBoxes.empty()) {
    md_aBoxes.push_back({"Default", FLOATaabbox3D(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 2, 0.5f))});
  }
  if (md_boxBounds.IsEmpty()) {
    for (const CModelCollisionBox &mcb : md_aBoxes) md_boxBounds |= mcb.mcb_box;
    for (const FLOAT3D &v : md_avVertices) md_boxBounds |= v;
  }
  if (md_avVertices.empty()) {
    const FLOAT3D &a = md_boxBounds.minvect, &b = md_boxBounds.maxvect;
    for (INDEX i = 0; i < 8; i++) {
      // Bits 0, 1 and 2 of i pick the side on axes 1, 2 and 3: i = 5 gives maximum, minimum,
      // maximum.
      md_avVertices.push_back(FLOAT3D((i & 1) ? b(1) : a(1), (i & 2) ? b(2) : a(2), (i & 4) ? b(3) : a(3)));
    }
  }
}

// ---- textures

static ULONG NextTextureSerial() {
  static ULONG _ulLast = 0;
  return ++_ulLast;
}

CTextureData::CTextureData() : td_ulSerial(NextTextureSerial()) {}

CTextureData::CTextureData(const CTextureData &other) : CAnimData(other), td_ulSerial(NextTextureSerial()) { *this = other; }

// Written out because the const serial rules out a generated assignment. A new field must be added
// to this list by hand; the copy constructor relies on it too.
CTextureData &CTextureData::operator=(const CTextureData &other) {
  if (this == &other) return *this;
  CAnimData::operator=(other);
  td_iWidth = other.td_iWidth;
  td_iHeight = other.td_iHeight;
  td_iFirstMip = other.td_iFirstMip;
  td_colFill = other.td_colFill;
  td_bGradient = other.td_bGradient;
  td_colGradientFrom = other.td_colGradientFrom;
  td_colGradientTo = other.td_colGradientTo;
  td_aRows = other.td_aRows;
  td_acolPicture = other.td_acolPicture;
  td_iHeightBits = other.td_iHeightBits;
  td_iHeightFrom = other.td_iHeightFrom;
  td_iHeightTo = other.td_iHeightTo;
  td_bHeightsDown = other.td_bHeightsDown;
  td_ulForced = other.td_ulForced;
  // Rows handed out by GetRowPointer belong to the object that handed them out.
  td_mapRowCache.clear();
  return *this;
}

static INDEX Wrap(INDEX i, INDEX ct) {
  if (ct <= 0) return 0;
  INDEX r = i % ct;
  // In C++ -1 % 256 is -1, which becomes 255 here.
  return r < 0 ? r + ct : r;
}

COLOR CTextureData::GetTexel(INDEX u, INDEX v) const {
  u = Wrap(u, td_iWidth);
  v = Wrap(v, td_iHeight);
  // The tests run in order of precedence: row, picture, height map, gradient, fill. A row of 3
  // texels read at u = 7 gives its texel 1.
  for (const auto &row : td_aRows) {
    if (row.first == v && !row.second.empty()) return row.second[(size_t)u % row.second.size()];
  }
  if (!td_acolPicture.empty() && td_acolPicture.size() == (size_t)td_iWidth * (size_t)td_iHeight) {
    return td_acolPicture[(size_t)v * (size_t)td_iWidth + (size_t)u];
  }
  if (td_iHeightBits != 0) return HeightTexel(u, v);
  if (!td_bGradient) return td_colFill;
  if (td_iWidth <= 1) return td_colGradientFrom;
  COLOR col = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    // Each byte ramps alone. From 255 to 0 over 5 columns, column 1 is 255 + floor(-63.75 + 0.5) =
    // 191; a plain cast would cut towards zero and give 192.
    INDEX a = (td_colGradientFrom >> iShift) & 0xFF, b = (td_colGradientTo >> iShift) & 0xFF;
    // Rounded to the nearest step, so the last column is exactly the second colour.
    INDEX c = a + (INDEX)floor((DOUBLE)(b - a) * u / (DOUBLE)(td_iWidth - 1) + 0.5);
    col |= (COLOR)(c & 0xFF) << iShift;
  }
  return col;
}

COLOR CTextureData::HeightTexel(INDEX u, INDEX v) const {
  const INDEX iAt = td_bHeightsDown ? v : u;
  const INDEX iLast = (td_bHeightsDown ? td_iHeight : td_iWidth) - 1;
  const INDEX iSample =
      iLast <= 0 ? td_iHeightFrom
                 : td_iHeightFrom + (INDEX)floor((DOUBLE)(td_iHeightTo - td_iHeightFrom) * iAt / (DOUBLE)iLast + 0.5);
  // Green is bits 16-23 of 0xRRGGBBAA, blue bits 8-15.
  if (td_iHeightBits == 8) return (td_colFill & 0xFF00FFFFu) | ((COLOR)(iSample & 0xFF) << 16);
  // With fill 0xFFFFFFFF, sample 0x1234 gives 0xFF3412FF.
  return (td_colFill & 0xFF0000FFu) | ((COLOR)(iSample & 0xFF) << 16) | ((COLOR)((iSample >> 8) & 0xFF) << 8);
}

// A row is built at the first request and then kept, so the texel fields must be settled by then.
// Map nodes do not move, so earlier row pointers survive the building of further rows.
ULONG *CTextureData::GetRowPointer(INDEX iRow) const {
  iRow = Wrap(iRow, td_iHeight);
  auto it = td_mapRowCache.find(iRow);
  if (it != td_mapRowCache.end()) return it->second.data();
  INDEX ct = td_iWidth < 256 ? 256 : td_iWidth;
  std::vector<ULONG> aul((size_t)ct);
  for (INDEX u = 0; u < ct; u++) {
    COLOR col = GetTexel(u, iRow);
    UBYTE aub[4] = {(UBYTE)(col >> 24), (UBYTE)(col >> 16), (UBYTE)(col >> 8), (UBYTE)col};
    memcpy(&aul[(size_t)u], aub, 4);
  }
  return td_mapRowCache.emplace(iRow, std::move(aul)).first->second.data();
}

void CTextureData::FetchRow(INDEX iRow, void *pvBuffer, INDEX iBytesPerValue, INDEX ctChannels) const {
  if (iBytesPerValue != 4) FatalError("FetchRow of '%s': %d bytes per value; only 4 (floats) are kept", ad_fnmName.c_str(), (int)iBytesPerValue);
  if (ctChannels < 1 || ctChannels > 4) FatalError("FetchRow of '%s': %d channels; 1 to 4 are kept", ad_fnmName.c_str(), (int)ctChannels);
  FLOAT *pf = static_cast<FLOAT *>(pvBuffer);
  // The buffer must hold 256 * ctChannels floats, whatever the texture's width.
  for (INDEX u = 0; u < 256; u++) {
    COLOR col = GetTexel(u, iRow);
    for (INDEX c = 0; c < ctChannels; c++) *pf++ = (FLOAT)((col >> (24 - 8 * c)) & 0xFF) / 255.0f;
  }
}
