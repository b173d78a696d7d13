// A player whose input stops arriving is frozen until an action arrives again.
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/PlayerAnimator.h>

// Stands still, touches nothing and is passed through, until connected again.
void CPlayer::SetUnconnected() {
  if (m_ulPlayerFlags & PLF_NOTCONNECTED) return;
  m_ulPlayerFlags |= PLF_NOTCONNECTED;
  ForceFullStop();
  SetPhysicsFlags(GetPhysicsFlags() & ~(EPF_TRANSLATEDBYGRAVITY | EPF_ORIENTEDBYGRAVITY));
  SetCollisionFlags(GetCollisionFlags() & ~(ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL));
  en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 0);
  en_plLastViewpoint.pl_OrientationAngle = en_plViewpoint.pl_OrientationAngle;
  StartModelAnim(1, 0);
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->BodyAnimationTemplate(52, 1, 13, 23, 6);
}

void CPlayer::SetConnected() {
  if (!(m_ulPlayerFlags & PLF_NOTCONNECTED)) return;
  m_ulPlayerFlags &= ~PLF_NOTCONNECTED;
  SetPhysicsFlags(GetPhysicsFlags() | EPF_TRANSLATEDBYGRAVITY | EPF_ORIENTEDBYGRAVITY);
  SetCollisionFlags(GetCollisionFlags() | ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL);
}
