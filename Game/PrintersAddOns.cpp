// The blockers' pushes and the parenters' parentings, read from what the recorder saw: the impulses a
// blocker's handler gave, the passes the blocker entered, and the parents given within a parenter's
// handler.
#include "PrintersAddOns.h"
#include <Vorlund/Common/ClassNames.h>
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace {

// The blocker's step that runs a pass, by its name in the class's table.
constexpr const char *strPassStep = "Block";
// The classes whose parentings are the parenters' work.
constexpr const char *astrParenters[] = {vl::names::PlayerParenter, vl::names::AdvancedPlayerParenter};

// A blocker pushes an entity when a pass of it gives the entity an impulse and the pass before gave it
// none: an entity that stays inside the field is pushed 20 times a second, and that is one line. An
// entity of two kinds the blocker acts on takes two impulses in a pass, still one line. A run from a
// save has seen no pass before its first.
class AddOnPrinter : public Printer {
public:
  AddOnPrinter(CWorld &wo, const EntityNames &en) : ap_wo(wo), ap_en(en) {}
  ~AddOnPrinter() override {
    for (const CEventHandlerEntry *pehe : ap_setPassRows) _pRecorder->rec_setStatesWatched.erase(pehe);
  }
  void Start() override {
    ap_wo.ForEachEntity([this](CEntity *pen) { Watch(pen); });
    ap_iCreated = _pRecorder->rec_aeCreated.size();
  }
  void Tick() override {
    WatchNew();
    Print();
  }
  void LevelChanged(const CTString &) override {
    ap_mapBlockers.clear();
    Start();
    Print();
  }
  void Forget() override {
    _pRecorder->rec_aiImpulses.clear();
    _pRecorder->rec_apParents.clear();
    _pRecorder->rec_asStates.clear();
    ap_iImpulses = ap_iParents = ap_iStates = 0;
    ap_iCreated = 0;
  }

private:
  struct Blocker {
    std::unordered_set<SLONG> b_setLastPass;  // pushed in the pass before this one
    std::unordered_set<SLONG> b_setThisPass;
  };
  enum class Record { PASS, IMPULSE, PARENT };
  struct Unprinted {
    SQUAD u_sqOrder;
    Record u_record;
    size_t u_i;
  };
  CWorld &ap_wo;
  const EntityNames &ap_en;
  std::unordered_set<const CDLLEntityClass *> ap_setClasses;
  std::unordered_set<const CEventHandlerEntry *> ap_setPassRows;
  std::unordered_map<SLONG, Blocker> ap_mapBlockers;
  size_t ap_iCreated = 0, ap_iStates = 0, ap_iImpulses = 0, ap_iParents = 0;

  // A blocker's class has its pass row watched, once per class.
  void Watch(const CEntity *pen) {
    if (!pen->IsOfClass(vl::names::Blocker) || !ap_setClasses.insert(pen->GetClass()).second) return;
    const CDLLEntityClass *pdec = pen->GetClass();
    for (INDEX i = 0; i < pdec->dec_ctHandlers; i++) {
      const CEventHandlerEntry &ehe = pdec->dec_aeheHandlers[i];
      if (ehe.ehe_strName == nullptr || std::strcmp(ehe.ehe_strName, strPassStep) != 0) continue;
      ap_setPassRows.insert(&ehe);
      _pRecorder->rec_setStatesWatched.insert(&ehe);
    }
  }
  void WatchNew() {
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    for (; ap_iCreated < aeCreated.size(); ap_iCreated++) {
      if (const CEntity *pen = ap_wo.EntityFromID((ULONG)aeCreated[ap_iCreated].slID)) Watch(pen);
    }
  }
  bool IsOf(SLONG slID, const char *strClass) const {
    const CEntity *pen = slID >= 0 ? ap_wo.EntityFromID((ULONG)slID) : nullptr;
    return pen != nullptr && pen->IsOfClass(strClass);
  }
  // The passes, the impulses and the parentings in the order they came.
  void Print() {
    const CRecorder &rec = *_pRecorder;
    std::vector<Unprinted> au;
    for (; ap_iStates < rec.rec_asStates.size(); ap_iStates++) {
      if (ap_setPassRows.count(rec.rec_asStates[ap_iStates].pehe) == 0) continue;
      au.push_back({.u_sqOrder = rec.rec_asStates[ap_iStates].sqOrder, .u_record = Record::PASS, .u_i = ap_iStates});
    }
    for (; ap_iImpulses < rec.rec_aiImpulses.size(); ap_iImpulses++) {
      au.push_back({.u_sqOrder = rec.rec_aiImpulses[ap_iImpulses].sqOrder, .u_record = Record::IMPULSE, .u_i = ap_iImpulses});
    }
    for (; ap_iParents < rec.rec_apParents.size(); ap_iParents++) {
      au.push_back({.u_sqOrder = rec.rec_apParents[ap_iParents].sqOrder, .u_record = Record::PARENT, .u_i = ap_iParents});
    }
    std::sort(au.begin(), au.end(), [](const Unprinted &u1, const Unprinted &u2) { return u1.u_sqOrder < u2.u_sqOrder; });
    for (const Unprinted &u : au) {
      switch (u.u_record) {
        case Record::PASS: {
          Blocker &b = ap_mapBlockers[rec.rec_asStates[u.u_i].slID];
          b.b_setLastPass = std::move(b.b_setThisPass);
          b.b_setThisPass.clear();
          break;
        }
        case Record::IMPULSE: Pushed(rec.rec_aiImpulses[u.u_i]); break;
        case Record::PARENT: Parented(rec.rec_apParents[u.u_i]); break;
      }
    }
  }
  void Pushed(const CRecordedImpulse &ri) {
    if (!IsOf(ri.slBy, vl::names::Blocker)) return;
    Blocker &b = ap_mapBlockers[ri.slBy];
    if (!b.b_setThisPass.insert(ri.slID).second || b.b_setLastPass.count(ri.slID) != 0) return;
    CHostLine("pushes").Tick(ri.iTick).Entity("blocker", ap_en.Of(ri.slBy)).Text(" pushes ")
        .Entity("entity", ap_en.Of(ri.slID)).Print();
  }
  void Parented(const CRecordedParent &rp) {
    if (rp.slParent < 0) return;
    if (std::none_of(std::begin(astrParenters), std::end(astrParenters), [&](const char *str) { return IsOf(rp.slBy, str); })) {
      return;
    }
    CHostLine("parented to").Tick(rp.iTick).Entity("entity", ap_en.Of(rp.slID)).Text(" parented to ")
        .Entity("parent", ap_en.Of(rp.slParent)).Print();
  }
};

}  // namespace

std::unique_ptr<Printer> MakeAddOnPrinter(CWorld &wo, const EntityNames &en) {
  return std::make_unique<AddOnPrinter>(wo, en);
}
