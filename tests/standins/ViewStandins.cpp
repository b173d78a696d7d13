// A recording animator for the view placement: it prints what the view asks of it, and its view bob
// lifts the view by a tenth of a unit, so that a test sees where in the computation the bob goes.
#include <Vorlund/View/PlayerAnimator.h>

class VL_API CViewAnimatorStandin : public CPlayerAnimator {
  VL_ENTITY_CLASS(CViewAnimatorStandin, CPlayerAnimator, 9738)
  void ChangeView(CPlacement3D &plView) override {
    CPrintF("view: animator ChangeView %g\n", (double)plView.pl_PositionVector(2));
    plView.pl_PositionVector(2) += 0.1f;
  }
  void BodyAndHeadOrientation(const CPlacement3D &plView) override {
    CPrintF("view: animator BodyAndHeadOrientation %g\n", (double)plView.pl_PositionVector(2));
  }
};
VL_NO_PROPERTIES(CViewAnimatorStandin)
VL_NO_COMPONENTS(CViewAnimatorStandin)
VL_NO_STATES(CViewAnimatorStandin)
VL_CLASS_RECORD(CViewAnimatorStandin, "View Animator", "")
