// The body's motion and the view's: the legs' and the body's animations, banking, soft eyes and breathing.
// Stand-ins until they come: each does nothing.
#include <Vorlund/View/PlayerAnimator.h>

void CPlayerAnimator::Initialize() {}
void CPlayerAnimator::AnimatePlayer() {}
void CPlayerAnimator::StoreLast() {}
void CPlayerAnimator::AnimateBanking() {}
void CPlayerAnimator::AnimateSoftEyes() {}
void CPlayerAnimator::Stand() {}
void CPlayerAnimator::Crouch() {}
void CPlayerAnimator::Rise() {}
void CPlayerAnimator::Fall() {}
void CPlayerAnimator::Swim() {}
void CPlayerAnimator::SetBodyAnimation(INDEX iAnimation, ULONG ulFlags) {}
void CPlayerAnimator::BodyAnimationTemplate(INDEX iNone, INDEX iColt, INDEX iShotgun, INDEX iMinigun, ULONG ulFlags) {}
void CPlayerAnimator::BodyStillAnimation() {}
void CPlayerAnimator::BodyWalkAnimation() {}
void CPlayerAnimator::BodyPushAnimation() {}
void CPlayerAnimator::BodyPullAnimation() {}
void CPlayerAnimator::BodyPullItemAnimation() {}
void CPlayerAnimator::BodyPickItemAnimation() {}
void CPlayerAnimator::FireAnimation(INDEX iAnim, ULONG ulFlags) {}
void CPlayerAnimator::FireAnimationOff() {}
void CPlayerAnimator::ChangeView(CPlacement3D &plView) {}
void CPlayerAnimator::BodyAndHeadOrientation(const CPlacement3D &plView) {}
