#include <Vorlund/World/GravityMarker.h>
#include <Vorlund/Common/Finite.h>
#include <Vorlund/World/GravityRouter.h>
#include <cmath>
#include <limits>

VL_ENUM_DESCRIPTOR(GravityType, {GT_PARALLEL, "Parallel"}, {GT_CENTRAL, "Central"}, {GT_CYLINDRICAL, "Cylindirical"},
                   {GT_TORUS, "Torus"});
template VL_API void ClearToDefault<GravityType>(GravityType &);

// "FallOff" and "Forcefield Direction" share their shortcut. The step is infinite where the fall-off
// equals the hot spot, which reads as no pull: a save keeps it so.
VL_PROPERTIES(CGravityMarker,
  VL_PROPERTY_ENUM(GravityType, 0x01, m_eType, "Type", 'Y', GT_PARALLEL),
  VL_PROPERTY(FLOAT, 0x02, m_fStrength, "Strength", 'S', 1.0f),
  VL_PROPERTY(RANGE, 0x03, m_fFallOff, "FallOff", 'F', 50.0f),
  VL_PROPERTY(RANGE, 0x04, m_fHotSpot, "HotSpot", 'H', 50.0f),
  VL_PROPERTY(RANGE, 0x05, m_fTorusRadius, "Torus Radius", 'R', 100.0f),
  VL_PROPERTY(FLOAT, 0x0A, m_fAcceleration, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0B, m_fSign, "", 0, 1.0f),
  VL_PROPERTY_X(FLOAT, nullptr, 0x0C, m_fStep, "", 0, vl::DefaultColor(""), CEntityProperty::EPROPF_TAKESINFINITY, 0.0f),
  VL_PROPERTY(ANGLE3D, 0x14, m_aForceFieldDirection, "Forcefield Direction", 'F', FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 0x15, m_fForceFieldAcceleration, "Forcefield Acceleration", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x16, m_fForceFieldVelocity, "Forcefield Velocity", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0x17, m_vForceFieldDirection, "", 0, FLOAT3D(1, 0, 0)))
VL_COMPONENTS(CGravityMarker,
  VL_COMPONENT(MODEL, CGravityMarker::MODEL_GRAVITY, "EFNMModels\\Editor\\GravityMarker.mdl"),
  VL_COMPONENT(TEXTURE, CGravityMarker::TEXTURE_GRAVITY, "EFNMModels\\Editor\\GravityMarker.tex"))
VL_STATES(CGravityMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CGravityMarker, vl::names::GravityMarker, "Thumbnails\\GravityMarker.tbn")

BOOL CGravityMarker::IsImportant() const { return TRUE; }

const CTString &CGravityMarker::GetForceName(INDEX iForce) { return m_strName; }

// Full strength up to the hot spot, falling linearly to nothing at the fall-off distance. A step that is
// infinite (fall-off equal to hot spot) or not a number yields a value that is not a number right at the
// edge; that counts as no pull, so nothing that is not a number leaves here.
FLOAT CGravityMarker::AccelerationAt(FLOAT fL) const {
  const FLOAT fA = (m_fFallOff - fL) * m_fStep;
  if (!(fA >= 0.0f)) return 0.0f;
  if (fA <= m_fAcceleration) return fA;
  return m_fAcceleration;
}

void CGravityMarker::GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) {
  const FLOAT3D vUp(en_mRotation(1, 2), en_mRotation(2, 2), en_mRotation(3, 2));
  const FLOAT3D &vPos = en_plPlacement.pl_PositionVector;
  const FLOAT fS = m_fSign;
  // A vector too short to scale is handed over as it is.
  auto Unit = [](FLOAT3D &v, FLOAT fL) {
    if (fL > 0.01f) v = v / fL;
  };

  FLOAT3D vDir(0, -1, 0);
  FLOAT fAcc = m_fAcceleration;
  switch (m_eType) {
    case GT_PARALLEL: {
      vDir = -vUp * fS;
      fAcc = AccelerationAt((vPoint - vPos) % vDir);
      break;
    }
    case GT_CENTRAL: {
      vDir = (vPos - vPoint) * fS;
      const FLOAT fL = vDir.Length();
      Unit(vDir, fL);
      fAcc = AccelerationAt(fL);
      break;
    }
    case GT_CYLINDRICAL: {
      const FLOAT3D w = vPos - vPoint;
      vDir = (w - vUp * (w % vUp)) * fS;
      const FLOAT fL = vDir.Length();
      Unit(vDir, fL);
      fAcc = AccelerationAt(fL);
      break;
    }
    case GT_TORUS: {
      const FLOAT3D w = vPoint - vPos;
      const FLOAT3D r = w - vUp * (w % vUp);
      const FLOAT fR = r.Length();
      // On the ring's axis every point of the centre circle is equally near: no direction to pull in.
      if (!(fR > 0.0f)) {
        vDir = FLOAT3D(0, 0, 0);
        fAcc = 0.0f;
        break;
      }
      const FLOAT3D c = r / fR * m_fTorusRadius;
      vDir = (w - c) * fS;
      const FLOAT fL = vDir.Length();
      Unit(vDir, fL);
      fAcc = AccelerationAt(fL);
      break;
    }
    default: break;
  }
  fsGravity.fs_vDirection = vDir;
  fsGravity.fs_fAcceleration = fAcc;
  fsGravity.fs_fVelocity = 70.0f;

  fsField.fs_vDirection = m_vForceFieldDirection;
  fsField.fs_fAcceleration = m_fForceFieldAcceleration;
  fsField.fs_fVelocity = m_fForceFieldVelocity;
}

// A trigger makes the marker's router use this marker from then on.
BOOL CGravityMarker::HandleEvent(const CEntityEvent &ee) {
  if (!ee.Is<ETrigger>()) return FALSE;
  if (m_penTarget != nullptr) {
    EChangeGravity eChange;
    eChange.penNewGravity = this;
    m_penTarget->SendEvent(eChange);
  }
  return TRUE;
}

BOOL CGravityMarker::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_GRAVITY, TEXTURE_GRAVITY);
  if (m_strName == "Marker") m_strName = "Gravity Marker";

  m_fAcceleration = std::fabs(vl::FiniteProduct(30.0f, m_fStrength));
  m_fSign = m_fStrength >= 0.0f ? 1.0f : -1.0f;
  // A fall-off equal to the hot spot keeps its infinite step (the pull ends at the edge); no pull at all
  // steps by nothing, and any other step is a finite float however near the two distances lie.
  const FLOAT fSpan = m_fFallOff - m_fHotSpot;
  if (m_fAcceleration == 0.0f) m_fStep = 0.0f;
  else if (fSpan == 0.0f) m_fStep = std::numeric_limits<FLOAT>::infinity();
  else m_fStep = vl::FloatOr(m_fAcceleration / fSpan, (DOUBLE)m_fAcceleration / ((DOUBLE)m_fFallOff - (DOUBLE)m_fHotSpot));
  AnglesToDirectionVector(m_aForceFieldDirection, m_vForceFieldDirection);
  return TRUE;
}
