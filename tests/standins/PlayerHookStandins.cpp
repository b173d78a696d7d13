// Companions that print the moving-hook calls the player makes on them, so that a test sees their order:
// an animator, a weapons entity and a view entity. They print under "hooks: ", apart from the companions
// of the other player tests, which stay quiet about the moving hooks.
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>

class VL_API CHookAnimatorStandin : public CPlayerAnimator {
  VL_ENTITY_CLASS(CHookAnimatorStandin, CPlayerAnimator, 9490)
  void StoreLast() override { CPrintF("hooks: animator StoreLast\n"); }
  void AnimateBanking() override { CPrintF("hooks: animator AnimateBanking\n"); }
  void AnimateSoftEyes() override { CPrintF("hooks: animator AnimateSoftEyes\n"); }
  void BodyAnimationTemplate(INDEX iNone, INDEX iColt, INDEX iShotgun, INDEX iMinigun, ULONG ulFlags) override {
    CPrintF("hooks: animator BodyAnimationTemplate %d %d %d %d %u\n", (int)iNone, (int)iColt, (int)iShotgun,
            (int)iMinigun, (unsigned)ulFlags);
  }
};
VL_NO_PROPERTIES(CHookAnimatorStandin)
VL_NO_COMPONENTS(CHookAnimatorStandin)
VL_NO_STATES(CHookAnimatorStandin)
VL_CLASS_RECORD(CHookAnimatorStandin, "Hook Animator", "")

class VL_API CHookWeaponsStandin : public CPlayerWeapons {
  VL_ENTITY_CLASS(CHookWeaponsStandin, CPlayerWeapons, 9491)
  void UpdateTargetingInfo() override { CPrintF("hooks: weapons UpdateTargetingInfo\n"); }
};
VL_NO_PROPERTIES(CHookWeaponsStandin)
VL_NO_COMPONENTS(CHookWeaponsStandin)
VL_NO_STATES(CHookWeaponsStandin)
VL_CLASS_RECORD(CHookWeaponsStandin, "Hook Weapons", "")

// Named by its "Name" so that the death view and the third-person view tell themselves apart.
class VL_API CHookViewStandin : public CMovableEntity {
  VL_ENTITY_CLASS(CHookViewStandin, CMovableEntity, 9492)
  CTString m_strName;
  void DoMoving() override { CPrintF("hooks: %s DoMoving\n", m_strName.c_str()); }
  void PostMoving() override { CPrintF("hooks: %s PostMoving\n", m_strName.c_str()); }
};
VL_PROPERTIES(CHookViewStandin, VL_PROPERTY(STRING, 0x01, m_strName, "Name", 0, CTString("view")))
VL_NO_COMPONENTS(CHookViewStandin)
VL_NO_STATES(CHookViewStandin)
VL_CLASS_RECORD(CHookViewStandin, "Hook View", "")
