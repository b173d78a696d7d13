// The big heads' names, read from the states the recorder saw them enter: a head that comes near
// enough to its target goes on into the step that says its name, whether or not it has a name sound,
// and loses its target there.
#include "PrintersHeads.h"
#include <Vorlund/Common/ClassNames.h>
#include <cstring>
#include <unordered_set>

namespace {

// The step that says the name, by its name in the class's table.
constexpr const char *strSayNameStep = "SayName";

class HeadPrinter : public Printer {
public:
  HeadPrinter(CWorld &wo, const EntityNames &en) : hp_wo(wo), hp_en(en) {}
  ~HeadPrinter() override {
    for (const CEventHandlerEntry *pehe : hp_setRows) _pRecorder->rec_setStatesWatched.erase(pehe);
  }
  void Start() override {
    hp_wo.ForEachEntity([this](CEntity *pen) { Watch(pen); });
    hp_iCreated = _pRecorder->rec_aeCreated.size();
  }
  void Tick() override {
    WatchNew();
    Print();
  }
  void LevelChanged(const CTString &) override {
    Start();
    Print();
  }
  void Forget() override {
    _pRecorder->rec_asStates.clear();
    hp_iStates = 0;
    hp_iCreated = 0;
  }

private:
  CWorld &hp_wo;
  const EntityNames &hp_en;
  std::unordered_set<const CDLLEntityClass *> hp_setClasses;
  std::unordered_set<const CEventHandlerEntry *> hp_setRows;
  size_t hp_iCreated = 0, hp_iStates = 0;

  // A big head's class has its step watched, once per class.
  void Watch(const CEntity *pen) {
    if (!pen->IsOfClass(vl::names::BigHead) || !hp_setClasses.insert(pen->GetClass()).second) return;
    const CDLLEntityClass *pdec = pen->GetClass();
    for (INDEX i = 0; i < pdec->dec_ctHandlers; i++) {
      const CEventHandlerEntry &ehe = pdec->dec_aeheHandlers[i];
      if (ehe.ehe_strName == nullptr || std::strcmp(ehe.ehe_strName, strSayNameStep) != 0) continue;
      hp_setRows.insert(&ehe);
      _pRecorder->rec_setStatesWatched.insert(&ehe);
    }
  }
  void WatchNew() {
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    for (; hp_iCreated < aeCreated.size(); hp_iCreated++) {
      if (const CEntity *pen = hp_wo.EntityFromID((ULONG)aeCreated[hp_iCreated].slID)) Watch(pen);
    }
  }
  void Print() {
    const std::vector<CRecordedState> &asStates = _pRecorder->rec_asStates;
    for (; hp_iStates < asStates.size(); hp_iStates++) {
      const CRecordedState &rs = asStates[hp_iStates];
      if (hp_setRows.count(rs.pehe) == 0) continue;
      CHostLine("says its name").Tick(rs.iTick).Entity("head", hp_en.Of(rs.slID)).Text(" says its name").Print();
    }
  }
};

}  // namespace

std::unique_ptr<Printer> MakeHeadPrinter(CWorld &wo, const EntityNames &en) { return std::make_unique<HeadPrinter>(wo, en); }
