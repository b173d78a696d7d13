/*
 * Answers haze queries with a record whose colour is mixed anew for each viewing direction. Main
 * bounds the density, the distances and the table size in place, using the fog marker's helpers.
 * GetHaze copies those values and adds at most one directional colour per axis to the base colour;
 * the form by index ignores the index.
 */
#include <Engine/Render/Color.h>
#include <Vorlund/World/HazeMarker.h>
#include <cmath>

VL_PROPERTIES(CHazeMarker,
  VL_PROPERTY_ENUM(FogAttenuationType, 0x0A, m_eAttenuationType, "Attenuation Type", 'A', FA_EXP),
  VL_PROPERTY(FLOAT, 0x0B, m_fDensity, "Density", 'D', 0.1f),
  VL_PROPERTY(FLOAT, 0x0C, m_fNear, "Near", 0, 100.0f),
  VL_PROPERTY(FLOAT, 0x0D, m_fFar, "Far", 0, 1000.0f),
  VL_PROPERTY(BOOL, 0x0E, m_bVisibleFromOutside, "Visible from outside", 0, FALSE),
  VL_PROPERTY(INDEX, 0x16, m_iSize, "Size", 0, 32),
  VL_PROPERTY(COLOR, 0x17, m_colBase, "Base Color", 'C', 0xFFFFFFFFu),
  VL_PROPERTY(COLOR, 0x18, m_colUp, "Color (up)", 0, 0u),
  VL_PROPERTY(COLOR, 0x19, m_colDown, "Color (down)", 0, 0u),
  VL_PROPERTY(COLOR, 0x1A, m_colNorth, "Color (north)", 0, 0u),
  VL_PROPERTY(COLOR, 0x1B, m_colSouth, "Color (south)", 0, 0u),
  VL_PROPERTY(COLOR, 0x1C, m_colEast, "Color (east)", 0, 0u),
  VL_PROPERTY(COLOR, 0x1D, m_colWest, "Color (west)", 0, 0u))
VL_COMPONENTS(CHazeMarker,
  VL_COMPONENT(MODEL, CHazeMarker::MODEL_HAZE, "EFNMModels\\Editor\\Haze.mdl"),
  VL_COMPONENT(TEXTURE, CHazeMarker::TEXTURE_HAZE, "EFNMModels\\Editor\\Haze.tex"))
VL_STATES(CHazeMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CHazeMarker, vl::names::HazeMarker, "Thumbnails\\HazeMarker.tbn")

BOOL CHazeMarker::IsImportant() const { return TRUE; }

const CTString &CHazeMarker::GetHazeName() const { return m_strName; }

void CHazeMarker::GetHaze(CHazeParameters &hpHaze, const FLOAT3D &vViewDir) const {
  hpHaze.hp_ulFlags = m_bVisibleFromOutside ? (ULONG)CHazeParameters::HPF_VISIBLEFROMOUTSIDE : 0u;
  hpHaze.hp_fNear = m_fNear;
  hpHaze.hp_fFar = m_fFar;
  hpHaze.hp_iSize = m_iSize;
  hpHaze.hp_iAttenuationType = (INDEX)m_eAttenuationType;
  hpHaze.hp_fDensity = m_fDensity;

  const FLOAT fX = vViewDir(1), fY = vViewDir(2), fZ = vViewDir(3);
  // Dividing by the sum of the magnitudes lets the weights share 255 whatever the vector's length.
  // For (0, 3, -1) the sum is 4 and fW is 63.75, so up weighs 191 and north 63, the fractions
  // being cut off.
  const FLOAT fSum = std::fabs(fX) + std::fabs(fY) + std::fabs(fZ);
  // A zero direction has no weights (and nothing to divide by); a direction that is not finite has none
  // either.
  const FLOAT fW = fSum > 0.0f && std::isfinite(fSum) ? 255.0f / fSum : 0.0f;
  COLOR col = 0;
  auto Add = [&](FLOAT fComponent, COLOR colCase) {
    const FLOAT fWeight = std::fabs(fComponent) * fW;
    // The range is checked before the conversion, since a float outside the range of ULONG has no
    // defined result. An infinite component times a zero fW is NaN, which fails both tests and
    // weighs 0.
    const ULONG ulK = fWeight >= 255.0f ? 255u : fWeight > 0.0f ? (ULONG)fWeight : 0u;
    // The multiplication copies the weight into all four bytes, 191 (0xBF) giving 0xBFBFBFBF, so
    // each channel is scaled alike.
    col = AddColors(col, MulColors(colCase, (COLOR)(ulK * 0x01010101u)));
  };
  // The sign of a component chooses between the two colours of its axis, north being negative Z. A
  // component of 0 or NaN passes neither test and adds nothing.
  if (fX < 0) Add(fX, m_colWest);
  if (fX > 0) Add(fX, m_colEast);
  if (fY < 0) Add(fY, m_colDown);
  if (fY > 0) Add(fY, m_colUp);
  if (fZ < 0) Add(fZ, m_colNorth);
  if (fZ > 0) Add(fZ, m_colSouth);
  // Without any weight col is still 0, and the base colour stands alone.
  hpHaze.hp_colColor = AddColors(col, m_colBase);
}

BOOL CHazeMarker::GetHaze(INDEX iHaze, CHazeParameters &hpHaze, FLOAT3D &vViewDir) {
  GetHaze(hpHaze, vViewDir);
  return TRUE;
}

// Bounded once, in place: near stays from 0 to just short of far.
BOOL CHazeMarker::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_HAZE, TEXTURE_HAZE);
  if (m_strName == "Marker") m_strName = "Haze marker";
  m_fDensity = FogAtLeast(m_fDensity, 0.000001f);
  // Far is bounded before near is compared with it. As far is at least 0.001, far - 0.0005 stays
  // positive and cannot push near below 0.
  m_fFar = FogAtLeast(m_fFar, 0.001f);
  // Written as a negated test so that NaN also becomes 0. A near of 2000 with a far of 1000 ends
  // at about 999.9995.
  if (!(m_fNear >= 0.0f)) m_fNear = 0.0f;
  else if (m_fNear > m_fFar - 0.0005f) m_fNear = m_fFar - 0.0005f;
  m_iSize = FogTableSize(m_iSize);
  return TRUE;
}
