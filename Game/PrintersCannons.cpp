// The cannons' sightings, read from the states the recorder saw them enter: each pass of a cannon's
// search enters its look, and a pass that finds a player it may aim at goes on into its sight.
#include "PrintersCannons.h"
#include "ClassProperty.h"
#include <Vorlund/Common/ClassNames.h>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace {

// The states watched, by name in the cannons' tables: the start of the search (activated again), a
// pass's look, and its sight.
enum class Step { ACTIVE, LOOK, SIGHT };
struct WatchedState {
  const char *ws_strName;
  Step ws_step;
};
constexpr WatchedState awsWatched[] = {
  {"CannonActive", Step::ACTIVE},
  {"LookForPlayer", Step::LOOK},
  {"PlayerInSight", Step::SIGHT},
};

// A cannon sights a player when a pass of its search sees one and the pass before did not (or saw
// another), and at the first pass that sees one after it was activated: while the player stays in the
// slit the turret stays stopped, and there is no new line. The target is the cannon's enemy after the
// tick: a pass is at least 0.2 s long, so the tick holds one sight at most. A cannon that has an enemy
// when the run starts (a save) is taken to have seen it in its last pass.
class CannonPrinter : public Printer {
public:
  CannonPrinter(CWorld &wo, const EntityNames &en) : cp_wo(wo), cp_en(en) {}
  ~CannonPrinter() override {
    for (const auto &[pehe, step] : cp_mapSteps) _pRecorder->rec_setStatesWatched.erase(pehe);
  }
  void Start() override {
    cp_wo.ForEachEntity([this](CEntity *pen) {
      if (!Watch(pen)) return;
      const CEntity *penEnemy = PointedAt(pen);
      if (penEnemy != nullptr) cp_mapCannons[(SLONG)pen->en_ulID] = {.c_bSighted = true, .c_slTarget = (SLONG)penEnemy->en_ulID};
    });
    cp_iCreated = _pRecorder->rec_aeCreated.size();
  }
  void Tick() override {
    WatchNew();
    Print();
  }
  void LevelChanged(const CTString &) override {
    cp_mapCannons.clear();
    Start();
    Print();
  }
  void Forget() override {
    _pRecorder->rec_asStates.clear();
    cp_iStates = 0;
    cp_iCreated = 0;
  }

private:
  struct Cannon {
    bool c_bSighted = false;  // the last pass that ended saw a player
    SLONG c_slTarget = -1;
    bool c_bLooking = false;  // a pass has looked, and has not seen
  };
  CWorld &cp_wo;
  const EntityNames &cp_en;
  PointerProperty cp_cpEnemy{vl::names::EnemyBase, "m_penEnemy"};
  std::unordered_set<const CDLLEntityClass *> cp_setClasses;
  std::unordered_map<const CEventHandlerEntry *, Step> cp_mapSteps;  // the rows watched
  std::unordered_map<SLONG, Cannon> cp_mapCannons;
  size_t cp_iCreated = 0;
  size_t cp_iStates = 0;

  static bool IsCannon(const CEntity *pen) {
    return pen->IsOfClass(vl::names::CannonRotating) || pen->IsOfClass(vl::names::CannonStatic);
  }
  // The class's own rows of the states watched join the recorder's watch, once per class; false for an
  // entity that is no cannon.
  bool Watch(const CEntity *pen) {
    if (!IsCannon(pen)) return false;
    if (!cp_setClasses.insert(pen->GetClass()).second) return true;
    const CDLLEntityClass *pdec = pen->GetClass();
    for (const WatchedState &ws : awsWatched) {
      for (INDEX i = 0; i < pdec->dec_ctHandlers; i++) {
        const CEventHandlerEntry &ehe = pdec->dec_aeheHandlers[i];
        if (ehe.ehe_strName == nullptr || std::strcmp(ehe.ehe_strName, ws.ws_strName) != 0) continue;
        cp_mapSteps[&ehe] = ws.ws_step;
        _pRecorder->rec_setStatesWatched.insert(&ehe);
      }
    }
    return true;
  }
  void WatchNew() {
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    for (; cp_iCreated < aeCreated.size(); cp_iCreated++) {
      if (const CEntity *pen = cp_wo.EntityFromID((ULONG)aeCreated[cp_iCreated].slID)) Watch(pen);
    }
  }
  void Print() {
    const std::vector<CRecordedState> &asStates = _pRecorder->rec_asStates;
    for (; cp_iStates < asStates.size(); cp_iStates++) {
      const CRecordedState &rs = asStates[cp_iStates];
      auto it = cp_mapSteps.find(rs.pehe);
      if (it == cp_mapSteps.end()) continue;
      Cannon &c = cp_mapCannons[rs.slID];
      switch (it->second) {
        case Step::ACTIVE: c = Cannon(); break;
        case Step::LOOK:
          // A pass that looked and went on without a sight saw nobody.
          if (c.c_bLooking) c.c_bSighted = false;
          c.c_bLooking = true;
          break;
        case Step::SIGHT: Sight(rs, c); break;
      }
    }
  }
  void Sight(const CRecordedState &rs, Cannon &c) {
    c.c_bLooking = false;
    const CEntity *pen = cp_wo.EntityFromID((ULONG)rs.slID);
    const CEntity *penTarget = pen != nullptr ? PointedAt(pen) : nullptr;
    const SLONG slTarget = penTarget != nullptr ? (SLONG)penTarget->en_ulID : -1;
    if (c.c_bSighted && slTarget == c.c_slTarget) return;
    c.c_bSighted = true;
    c.c_slTarget = slTarget;
    if (slTarget < 0) return;
    CHostLine("sights").Tick(rs.iTick).Entity("cannon", cp_en.Of(rs.slID)).Text(" sights ")
        .Entity("target", cp_en.Of(slTarget)).Print();
  }
  const CEntity *PointedAt(const CEntity *pen) const {
    const CEntityPointer *pep = cp_cpEnemy.Of(pen);
    return pep != nullptr ? pep->ep_pen : nullptr;
  }
};

}  // namespace

std::unique_ptr<Printer> MakeCannonPrinter(CWorld &wo, const EntityNames &en) {
  return std::make_unique<CannonPrinter>(wo, en);
}
