/*
 * Turns the marker's editable values into the fog record the renderer reads. Main converts and
 * bounds the values in place, and GetFog copies them out together with four heights worked out
 * from the current placement. A moved marker therefore gives new heights at the next query, while
 * changed numbers are converted and bounded only when Main runs. The two helpers for bounds and
 * table sizes are shared with the haze marker.
 */
#include <Vorlund/World/FogMarker.h>
#include <cmath>

VL_ENUM_DESCRIPTOR(FogAttenuationType, {FA_LINEAR, "Linear"}, {FA_EXP, "Exp"}, {FA_EXP2, "Exp2"});
VL_ENUM_DESCRIPTOR(FogGraduationType2, {FG_CONSTANT, "Constant"}, {FG_LINEAR, "Linear"}, {FG_EXP, "Exp"});
template VL_API void ClearToDefault<FogAttenuationType>(FogAttenuationType &);
template VL_API void ClearToDefault<FogGraduationType2>(FogGraduationType2 &);

VL_PROPERTIES(CFogMarker,
  VL_PROPERTY(FLOAT, 0x01, m_fDepth, "Depth", 'E', 10.0f),
  VL_PROPERTY(FLOAT, 0x02, m_fAbove, "Above", 'O', 20.0f),
  VL_PROPERTY(FLOAT, 0x03, m_fBelow, "Below", 'B', 20.0f),
  VL_PROPERTY(FLOAT, 0x04, m_fFar, "Far", 'F', 100.0f),
  VL_PROPERTY_ENUM(FogAttenuationType, 0x0A, m_eAttenuationType, "Attenuation Type", 'A', FA_EXP),
  VL_PROPERTY(FLOAT, 0x0B, m_fDensity, "Density", 'D', 0.1f),
  VL_PROPERTY_ENUM(FogGraduationType2, 0x0C, m_eGraduationType, "Graduation Type", 'G', FG_CONSTANT),
  VL_PROPERTY(FLOAT, 0x0D, m_fGraduation, "Graduation", 'R', 0.1f),
  VL_PROPERTY(BOOL, 0x0E, m_bDensityDirect, "Density Direct", 0, TRUE),
  VL_PROPERTY(FLOAT, 0x0F, m_fDensityPercentage, "DensityPercentage", 0, 0.95f),
  VL_PROPERTY(FLOAT, 0x10, m_fDensityDistance, "DensityDistance", 0, 10.0f),
  VL_PROPERTY(BOOL, 0x11, m_bGraduationDirect, "Graduation Direct", 0, TRUE),
  VL_PROPERTY(FLOAT, 0x12, m_fGraduationPercentage, "GraduationPercentage", 0, 0.95f),
  VL_PROPERTY(FLOAT, 0x13, m_fGraduationDistance, "GraduationDistance", 0, 10.0f),
  VL_PROPERTY(INDEX, 0x16, m_iSizeDistance, "Size Distance", 'S', 32),
  VL_PROPERTY(INDEX, 0x17, m_iSizeDepth, "Size Depth", 'I', 16),
  VL_PROPERTY(COLOR, 0x18, m_colColor, "Color", 'C', 0xFFFFFFFFu))
VL_COMPONENTS(CFogMarker,
  VL_COMPONENT(MODEL, CFogMarker::MODEL_FOG, "EFNMModels\\Editor\\Fog.mdl"),
  VL_COMPONENT(TEXTURE, CFogMarker::TEXTURE_FOG, "EFNMModels\\Editor\\Fog.tex"))
VL_STATES(CFogMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CFogMarker, vl::names::FogMarker, "Thumbnails\\FogMarker.tbn")

INDEX FogTableSize(INDEX n) {
  // log2 of zero or a negative number has no integer part to take.
  if (n < 2) return 2;
  // The whole part of log2 picks the power of two: 100 gives 6.64, so k is 6 and the size 64,
  // while 300 gives k = 8 and the cap of 256.
  const INDEX k = (INDEX)std::log2((DOUBLE)n);
  if (k >= 8) return 256;
  return (INDEX)1 << k;
}

// A comparison with NaN is false, so NaN takes the bound. Turned round to test f < fBound, the
// same expression would let NaN through.
FLOAT FogAtLeast(FLOAT f, FLOAT fBound) { return f >= fBound ? f : fBound; }

BOOL CFogMarker::IsImportant() const { return TRUE; }

const CTString &CFogMarker::GetFogName() const { return m_strName; }

void CFogMarker::GetFog(CFogParameters &fpFog) const {
  // The second column of the rotation matrix is the marker's own up axis in world space.
  const FLOAT3D vUp(en_mRotation(1, 2), en_mRotation(2, 2), en_mRotation(3, 2));
  const FLOAT3D &vPos = en_plPlacement.pl_PositionVector;
  // The dot product is the marker's height along that axis. An unturned marker at (3, 7, 2) has up
  // (0, 1, 0), so fH is 7.
  const FLOAT fH = vUp(1) * vPos(1) + vUp(2) * vPos(2) + vUp(3) * vPos(3);
  fpFog.fp_vDirection = vUp;
  // With fH = 7 and the default depth 10, below 20 and above 20, the four heights are -23, -3, 7
  // and 27.
  fpFog.fp_fLowest = fH - m_fDepth - m_fBelow;
  fpFog.fp_fBottom = fH - m_fDepth;
  fpFog.fp_fTop = fH;
  fpFog.fp_fHighest = fH + m_fAbove;
  fpFog.fp_fFar = m_fFar;
  fpFog.fp_iSizeDistance = m_iSizeDistance;
  fpFog.fp_iSizeDepth = m_iSizeDepth;
  fpFog.fp_colColor = m_colColor;
  fpFog.fp_iAttenuationType = (INDEX)m_eAttenuationType;
  fpFog.fp_fDensity = m_fDensity;
  fpFog.fp_iGraduationType = (INDEX)m_eGraduationType;
  fpFog.fp_fGraduation = m_fGraduation;
}

BOOL CFogMarker::GetFog(INDEX iFog, CFogParameters &fpFog) {
  GetFog(fpFog);
  return TRUE;
}

// The designer may give the opacity P the fog reaches at distance D instead of the density itself;
// the values are converted and bounded once, in place, so the editor shows what the engine gets.
BOOL CFogMarker::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_FOG, TEXTURE_FOG);
  // Only the exact name "Marker" is replaced, so a name the designer gave survives.
  if (m_strName == "Marker") m_strName = "Fog marker";

  if (!m_bDensityDirect) {
    const FLOAT fP = m_fDensityPercentage, fD = m_fDensityDistance;
    switch (m_eAttenuationType) {
      // Opacity grows evenly with distance here: 0.95 at distance 10 needs a density of 0.095.
      case FA_LINEAR: m_fDensity = fP / fD; break;
      // Solves P = 1 - exp(-density * D) for the density: 0.95 at distance 10 gives 2.996 / 10,
      // about 0.3.
      case FA_EXP: m_fDensity = -std::log(1.0f - fP) / fD; break;
      case FA_EXP2: {
        FLOAT fT = -std::log(1.0f - fP);
        // A negative percentage makes fT negative and one above 1 makes it NaN. Both become 0
        // before the square root, and the bound below then lifts the density to 0.000001.
        if (!(fT >= 0.0f)) fT = 0.0f;
        m_fDensity = std::sqrt(fT) / fD;
        break;
      }
      default: break;
    }
  }
  if (!m_bGraduationDirect) {
    const FLOAT fP = m_fGraduationPercentage, fD = m_fGraduationDistance;
    // Starts from the typed value, so a constant graduation passes through unchanged.
    FLOAT fGraduation = m_fGraduation;
    switch (m_eGraduationType) {
      case FG_LINEAR: fGraduation = fP / fD; break;
      case FG_EXP: fGraduation = -std::log(1.0f - fP) / fD; break;
      default: break;
    }
    // Graduation has no lower bound to catch a percentage above 1 or a zero distance over a zero
    // percentage; the typed value is kept rather than handing the renderer a value that is not a number.
    if (!std::isnan(fGraduation)) m_fGraduation = fGraduation;
  }

  // The bounds must follow the conversion, since they also catch its results: a percentage above 1
  // with FA_EXP arrives here as NaN and leaves as 0.000001.
  m_fDensity = FogAtLeast(m_fDensity, 0.000001f);
  // With these lengths above zero, the heights GetFog works out cannot come in reversed order.
  m_fDepth = FogAtLeast(m_fDepth, 0.001f);
  m_fAbove = FogAtLeast(m_fAbove, 0.001f);
  m_fBelow = FogAtLeast(m_fBelow, 0.001f);
  m_fFar = FogAtLeast(m_fFar, 0.001f);
  m_iSizeDistance = FogTableSize(m_iSizeDistance);
  m_iSizeDepth = FogTableSize(m_iSizeDepth);
  return TRUE;
}
