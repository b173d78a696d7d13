// The golems' break-offs, read from the entities the recorder saw made, and the air elemental's growth
// steps, read from the growth events it sends itself.
#include "PrintersElementals.h"
#include "ClassProperty.h"
#include "PrintersRecorder.h"
#include <Vorlund/Common/ClassNames.h>
#include <algorithm>
#include <vector>

namespace {

// The air elemental's growth event; the summoner uses the same class number, so the receiver's class
// tells them apart.
enum : SLONG { EVENTCODE_EElementalGrow = EVENTCODE(347, 0) };

// A golem breaks off a child of its own class, made within its own handler: a golem the level, a
// spawner or anything else makes is no break-off. The child is read after the tick, so one made and gone
// within it has no line; its maker may have gone meanwhile (a golem that blows up), and is then known
// by the class it had, which a break-off's child shares.
//
// The air elemental starts a step each time it takes its growth event, and the step it keeps is the
// one it grows to: the index of its growth rows (0, 1, 2), read as the event is handled. One hit past
// two rows sends two events, each starting the later row again; within one tick that is one line. A
// step started again in a later tick is a line again.
class ElementalPrinter : public Printer {
public:
  ElementalPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp) : el_wo(wo), el_en(en) {
    rp.Listen([this](const CRecordedEvent &re) { Heard(re); });
  }
  void Start() override { PrintNew(); }
  void Tick() override { PrintNew(); }
  void LevelChanged(const CTString &) override { PrintNew(); }
  // The recorder has let go of the entities made that were looked at.
  void Forget() override { el_iCreated = 0; }

private:
  struct Growth {
    INDEX g_iTick;
    SLONG g_slElemental;
    INDEX g_iStep;
    bool operator==(const Growth &) const = default;
  };
  CWorld &el_wo;
  const EntityNames &el_en;
  ClassProperty<CEntityProperty::EPT_INDEX> el_cpStep{vl::names::AirElemental, "m_iGrowthStep"};
  size_t el_iCreated = 0;  // the recorder's entities made that have been looked at
  std::vector<Growth> el_agGrowths;  // not printed yet, in the order they came

  void Heard(const CRecordedEvent &re) {
    if (re.slCode != EVENTCODE_EElementalGrow || !re.bHandled) return;
    const CEntity *pen = el_wo.EntityFromID((ULONG)re.slReceiver);
    if (pen == nullptr || !pen->IsOfClass(vl::names::AirElemental)) return;
    const INDEX *piStep = el_cpStep.Of(pen);
    if (piStep == nullptr) return;
    const Growth g = {.g_iTick = re.iTick, .g_slElemental = re.slReceiver, .g_iStep = *piStep};
    if (std::find(el_agGrowths.begin(), el_agGrowths.end(), g) == el_agGrowths.end()) el_agGrowths.push_back(g);
  }

  bool IsGolem(const CEntity *pen) const { return pen != nullptr && pen->IsOfClass(vl::names::Elemental); }

  bool BrokenOff(const CRecordedEntity &re, const CEntity *penChild) const {
    if (re.slBy < 0 || !IsGolem(penChild)) return false;
    if (const CEntity *penBy = el_wo.EntityFromID((ULONG)re.slBy)) return IsGolem(penBy);
    return el_en.Of(re.slBy).er_strClass == penChild->GetClassName();
  }

  void PrintNew() {
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    for (; el_iCreated < aeCreated.size(); el_iCreated++) {
      const CRecordedEntity &re = aeCreated[el_iCreated];
      const CEntity *penChild = el_wo.EntityFromID((ULONG)re.slID);
      if (!BrokenOff(re, penChild)) continue;
      CHostLine("breaks off").Tick(re.iTick).Entity("elemental", el_en.Of(re.slBy)).Text(" breaks off ")
          .Entity("child", el_en.Of(re.slID)).Print();
    }
    for (const Growth &g : el_agGrowths) {
      CHostLine("grows to step").Tick(g.g_iTick).Entity("elemental", el_en.Of(g.g_slElemental))
          .Field("step", g.g_iStep, " grows to step " + std::to_string(g.g_iStep)).Print();
    }
    el_agGrowths.clear();
  }
};

}  // namespace

std::unique_ptr<Printer> MakeElementalPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp) {
  return std::make_unique<ElementalPrinter>(wo, en, rp);
}
