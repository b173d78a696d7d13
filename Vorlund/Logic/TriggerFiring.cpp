#include <Vorlund/Logic/TriggerFiring.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/Saturated.h>
#include <vector>

namespace vl::trigger {

// The box is centred on the trigger, so the trigger stands in it. A trigger or a start sent there would
// come back to it as a trigger and fire it again within the same tick, without end; those go to the
// others in the box only. Every other event reaches the trigger too (a deactivation switches it off).
void SendIntoBox(CEntity &enTrigger, FLOAT fRange, EventEType eetRange) {
  const FLOAT3D &vPos = enTrigger.GetPlacement().pl_PositionVector;
  const FLOAT3D vRange(fRange, fRange, fRange);
  const FLOATaabbox3D box(vPos - vRange, vPos + vRange);
  if (eetRange != EET_TRIGGER && eetRange != EET_START) {
    SendInRange(&enTrigger, eetRange, box);
    return;
  }
  std::vector<CEntity *> apenInBox;
  enTrigger.GetWorld()->FindEntitiesInBox(box, apenInBox);
  for (CEntity *pen : apenInBox) {
    if (pen != &enTrigger) SendToTarget(pen, eetRange, nullptr);
  }
}

void GiveScore(CEntity &enTrigger, CEntity *penCaused, FLOAT fScore) {
  CEntity *penPlayer = FixupCausedToPlayer(&enTrigger, penCaused, TRUE);
  if (penPlayer == nullptr) return;
  EReceiveScore eScore;
  eScore.iPoints = vl::SaturatedIndex(fScore);
  penPlayer->SendEvent(eScore);
  penPlayer->SendEvent(ESecretFound());
}

void PrintConsoleMessage(const CTString &strMessage) {
  if (!strMessage.IsEmpty()) CPrintF(TRANS("%s\n"), strMessage.c_str());
}

}  // namespace vl::trigger
