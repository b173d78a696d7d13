// The sums both cannons share: the pitch of a shot, the blow-up's debris speed, the sighting slit and
// which players a cannon may take.
#include <Vorlund/Enemies/Special/CannonSteps.h>

#include <cmath>

namespace vl::cannon {

// Below the turret's plane always 5; within the close range the angle plus 5, unclamped; beyond it the
// distance adds up to the maximum pitch across the band, and a steep angle 10 more.
FLOAT ShotPitch(FLOAT fAngle, BOOL bBelow, FLOAT fDistance, FLOAT fClose, FLOAT fFar, FLOAT fMaxPitch, FLOAT fClamp) {
  if (bBelow) return 5.0f;
  if (!(fDistance > fClose)) return fAngle + 5.0f;
  const FLOAT fBand = fFar - fClose;
  const FLOAT fAdded = fBand > 0 ? (fDistance - fClose) * fMaxPitch / fBand : 0.0f;
  const FLOAT fPitch = fAngle >= fMaxPitch ? fAngle + fAdded + 10.0f : fAngle + fAdded;
  return Clamp(fPitch, 1.0f, fClamp);
}

// A length of 0 at either division gives the zero vector there: the debris falls with only the kick,
// where the sums would give NaN speeds and places.
FLOAT3D BlowUpSpeed(const FLOAT3D &vDamage, FLOAT fAmount, FLOAT fKick) {
  FLOAT3D vSpeed(0, 0, 0);
  const FLOAT fSum = vDamage.Length();
  if (fSum > 0) {
    vSpeed = vDamage - vDamage * (fAmount / fSum);
    const FLOAT fLength = vSpeed.Length();
    vSpeed = fLength > 0 ? vSpeed / std::sqrt(fLength) : FLOAT3D(0, 0, 0);
  }
  vSpeed = vSpeed * 0.75f;
  vSpeed += FLOAT3D(0, fKick, 0);
  return vSpeed;
}

// Open to any height: only the side axis and the front count.
BOOL InSlit(const FLOAT3D &vDirection, const FLOAT3D &vSide, const FLOAT3D &vForward, FLOAT fHalfAngle) {
  const FLOAT fSideLimit = std::cos((90.0f - fHalfAngle) * PI / 180.0f);
  return std::fabs(vDirection % vSide) < fSideLimit && vDirection % vForward > 0;
}

BOOL MayTarget(CEntity *pen) {
  return pen != nullptr && (pen->GetFlags() & ENF_ALIVE) && !(pen->GetFlags() & ENF_DELETED);
}

}  // namespace vl::cannon
