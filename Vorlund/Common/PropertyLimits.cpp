#include <Vorlund/Common/PropertyLimits.h>
#include <vector>

namespace {
// Filled while the module loads, read only after: one hook per class that lists limits.
std::vector<vl::LimitsHook> &Hooks() {
  static std::vector<vl::LimitsHook> apHooks;
  return apHooks;
}
}  // namespace

vl::LimitsOfClass::LimitsOfClass(LimitsHook pHook) { Hooks().push_back(pHook); }

void vl::KeepInLimits(CEntity &en) {
  for (LimitsHook pHook : Hooks()) pHook(en);
}
