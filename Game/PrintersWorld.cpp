// What the level's pieces do, each printer watching the entities of its concern.
#include "PrintersWorld.h"
#include "ClassProperty.h"
#include <Vorlund/Common/ClassNames.h>

namespace {

// What a set piece of the level does, each a line when it does: the entities of a class (or derived from
// it) are watched by one property of that class, and a change of it is the line. A mine goes off when the
// time of its last explosion changes; a switch is switched on or off when its on flag does.
struct WatchedKind {
  const char *wk_strClass;     // the class's editor name
  const char *wk_strProperty;  // the property, as the class's record shows it
  ULONG wk_ulType;
  const char *wk_strField;     // the entity's JSON field
  // The line's kind by the property's new value; its words after the entity.
  const char *(*wk_pKind)(FLOAT fNow);
};
const WatchedKind _awkWatched[] = {
    {.wk_strClass = vl::names::Mine, .wk_strProperty = "m_tmExploded", .wk_ulType = CEntityProperty::EPT_FLOAT,
     .wk_strField = "mine", .wk_pKind = [](FLOAT) { return "went off"; }},
    {.wk_strClass = vl::names::Switch, .wk_strProperty = "m_bSwitchON", .wk_ulType = CEntityProperty::EPT_BOOL,
     .wk_strField = "switch", .wk_pKind = [](FLOAT fOn) { return fOn != 0 ? "switched on" : "switched off"; }},
};

class SetPiecePrinter : public Printer {
public:
  SetPiecePrinter(CWorld &wo, const EntityNames &en) : wp_wo(wo), wp_en(en) {}
  void Start() override { Find(); }
  void LevelChanged(const CTString &) override { Find(); }
  void Tick() override {
    std::erase_if(wp_awWatched, [&](Watched &w) {
      const CEntity *pen = wp_wo.EntityFromID(w.w_ulID);
      if (pen == nullptr) return true;  // gone for good: IDs are not given again
      const FLOAT fNow = ValueAt(pen, *w.w_pwk, w.w_slOffset);
      if (fNow != w.w_fSeen) {
        w.w_fSeen = fNow;
        const char *strKind = w.w_pwk->wk_pKind(fNow);
        CHostLine(strKind).Tick(_pTimer->tm_iTick).Entity(w.w_pwk->wk_strField, wp_en.Of((SLONG)w.w_ulID))
            .Text(std::string(" ") + strKind).Print();
      }
      return false;
    });
  }

private:
  struct Watched {
    ULONG w_ulID;
    const WatchedKind *w_pwk;
    SLONG w_slOffset;  // where the entity keeps the property
    FLOAT w_fSeen;
  };
  CWorld &wp_wo;
  const EntityNames &wp_en;
  std::vector<Watched> wp_awWatched;

  void Find() {
    wp_awWatched.clear();
    wp_wo.ForEachEntity([&](CEntity *pen) {
      for (const WatchedKind &wk : _awkWatched) {
        // Of the entity's own class, which runs the piece's code: one that only derives it does not.
        const CEntityProperty *pep = FindClassProperty(pen, wk.wk_strClass, wk.wk_strProperty, wk.wk_ulType, PropertyScope::OWN);
        if (pep != nullptr) wp_awWatched.push_back({pen->en_ulID, &wk, pep->ep_slOffset, ValueAt(pen, wk, pep->ep_slOffset)});
      }
    });
  }
  static FLOAT ValueAt(const CEntity *pen, const WatchedKind &wk, SLONG slOffset) {
    if (wk.wk_ulType == CEntityProperty::EPT_BOOL) return PropertyAt<BOOL>(pen, slOffset) ? 1.0f : 0.0f;
    return PropertyAt<FLOAT>(pen, slOffset);
  }
};

// The entities a printer watches, in the world's order, with those each tick made added: a tick costs what
// the watched cost, not what the world holds. Find watches the world as it is now: at the start, and after
// a level change, which puts the entities it carries after the new level's; one watched before keeps what
// was seen of it. W has the entity's ID as w_ulID; watch(pen) adds to wl_aw what is to be watched of it.
template <class W> class WatchList {
public:
  std::vector<W> wl_aw;

  template <class FWatch> void Find(CWorld &wo, FWatch &&watch) {
    std::unordered_map<ULONG, W> mapBefore;
    for (const W &w : wl_aw) mapBefore.emplace(w.w_ulID, w);
    wl_aw.clear();
    wo.ForEachEntity([&](CEntity *pen) {
      auto it = mapBefore.find(pen->en_ulID);
      if (it != mapBefore.end()) wl_aw.push_back(it->second);
      else watch(pen);
    });
    wl_iCreated = _pRecorder->rec_aeCreated.size();
  }
  // The recorder has let go of the entities made that were looked at.
  void ForgetCreated() { wl_iCreated = 0; }
  // Watches what the world made since, then hands each watched entity still in the world to see(pen, w).
  template <class FWatch, class FSee> void Visit(CWorld &wo, FWatch &&watch, FSee &&see) {
    // The world puts each entity it makes after those it has, in the order the recorder lists them.
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    for (; wl_iCreated < aeCreated.size(); wl_iCreated++) {
      if (const CEntity *pen = wo.EntityFromID((ULONG)aeCreated[wl_iCreated].slID)) watch(pen);
    }
    std::erase_if(wl_aw, [&](W &w) {
      const CEntity *pen = wo.EntityFromID(w.w_ulID);
      if (pen == nullptr) return true;  // gone for good: IDs are not given again
      see(pen, w);
      return false;
    });
  }

private:
  size_t wl_iCreated = 0;  // the recorder's entities made that have been looked at
};

// The ID of the entity a pointer at that offset names, -1 for none or for no such pointer.
SLONG TargetAt(const CEntity *pen, SLONG slOffset) {
  if (slOffset < 0) return -1;
  const CEntity *penTarget = PropertyAt<CEntityPointer>(pen, slOffset).ep_pen;
  return penTarget != nullptr ? (SLONG)penTarget->en_ulID : -1;
}

// How the enemies go about, printed when it changes, after the tick's other lines: the common enemy's
// route marker, its current enemy and the navigation marker of its path, each with where the enemy
// stands. The printer keeps its own list of the enemies, in the world's order: a tick costs what the
// enemies cost, not what the world holds, and a line is made only when it is printed.
class EnemyPrinter : public Printer {
public:
  EnemyPrinter(CWorld &wo, const EntityNames &en) : ep_wo(wo), ep_en(en) {}
  // What the enemies do at the start is taken as seen.
  void Start() override {
    Find();
    Tick();
  }
  void LevelChanged(const CTString &) override { Find(); }
  void Tick() override {
    ep_wl.Visit(ep_wo, [&](const CEntity *pen) { Watch(pen); }, [&](const CEntity *pen, Watched &w) { PrintChanges(pen, w); });
  }
  void Forget() override { ep_wl.ForgetCreated(); }

private:
  // The entities an enemy names: where its class keeps the pointers (-1 for one it has not), or the IDs
  // they held when last seen (-1 for none).
  struct Pointers {
    SLONG p_slMarker = -1, p_slEnemy = -1, p_slPath = -1;
  };
  struct Watched {
    ULONG w_ulID;
    Pointers w_pAt;
    bool w_bKnown = false;  // seen by an earlier call: from then on its changes are printed
    Pointers w_pSeen;
  };
  CWorld &ep_wo;
  const EntityNames &ep_en;
  WatchList<Watched> ep_wl;
  PointerProperty ep_cpMarker{vl::names::EnemyBase, "Marker"};
  PointerProperty ep_cpEnemy{vl::names::EnemyBase, "m_penEnemy"};
  PointerProperty ep_cpPath{vl::names::EnemyBase, "m_penPathMarker"};
  // Whether each class derives from the enemies' base, and where it keeps the pointers: found once per class.
  struct EnemyClass {
    bool ec_bEnemy = false;
    Pointers ec_pAt;
  };
  std::unordered_map<const CDLLEntityClass *, EnemyClass> ep_mapClasses;

  void Find() {
    ep_wl.Find(ep_wo, [&](const CEntity *pen) { Watch(pen); });
  }

  void Watch(const CEntity *pen) {
    auto it = ep_mapClasses.find(pen->en_pdecClass);
    if (it == ep_mapClasses.end()) {
      EnemyClass ec;
      ec.ec_bEnemy = pen->IsDerivedFromClass(vl::names::EnemyBase);
      if (ec.ec_bEnemy) {
        ec.ec_pAt = {.p_slMarker = ep_cpMarker.Offset(pen), .p_slEnemy = ep_cpEnemy.Offset(pen), .p_slPath = ep_cpPath.Offset(pen)};
      }
      it = ep_mapClasses.emplace(pen->en_pdecClass, ec).first;
    }
    if (it->second.ec_bEnemy) {
      ep_wl.wl_aw.push_back({.w_ulID = pen->en_ulID, .w_pAt = it->second.ec_pAt, .w_bKnown = false, .w_pSeen = {}});
    }
  }

  void PrintChanges(const CEntity *pen, Watched &w) const {
    const Pointers pNow = {.p_slMarker = TargetAt(pen, w.w_pAt.p_slMarker),
                           .p_slEnemy = TargetAt(pen, w.w_pAt.p_slEnemy),
                           .p_slPath = TargetAt(pen, w.w_pAt.p_slPath)};
    const Pointers pSeen = w.w_pSeen;
    const bool bKnown = w.w_bKnown;
    w.w_bKnown = true;
    w.w_pSeen = pNow;
    const bool bMarker = bKnown && pNow.p_slMarker != pSeen.p_slMarker;
    const bool bEnemy = bKnown && pNow.p_slEnemy != pSeen.p_slEnemy;
    const bool bPath = bKnown && pNow.p_slPath != pSeen.p_slPath && pNow.p_slPath >= 0;
    if (!bMarker && !bEnemy && !bPath) return;

    const FLOAT3D &v = pen->GetPlacement().pl_PositionVector;
    const EntityRef erEnemy = ep_en.Of((SLONG)pen->en_ulID);
    // Each line: the enemy, what it does, whom or what it does it to, where it stands.
    auto line = [&](const char *strLine, const char *strDoes, const char *strKey, SLONG slOther) {
      CHostLine hl(strLine);
      hl.Tick(_pTimer->tm_iTick).Entity("enemy", erEnemy).Text(strDoes);
      if (strKey != nullptr) hl.Text(" ").Entity(strKey, ep_en.Of(slOther));
      hl.At(v).Print();
    };
    if (bMarker) {
      if (pNow.p_slMarker < 0) line("ended its route", " ended its route", nullptr, -1);
      else line("heads for", " heads for", "marker", pNow.p_slMarker);
    }
    if (bEnemy) {
      if (pNow.p_slEnemy < 0) line("gave up on", " gave up on", "target", pSeen.p_slEnemy);
      else line("attacks", " attacks", "target", pNow.p_slEnemy);
    }
    if (bPath) line("finds its way by", " finds its way by", "marker", pNow.p_slPath);
  }
};

// Movers that follow a route of markers (a ship, a moving brush; enemies have their own lines): the
// marker each reaches, printed after the tick's other lines. A class tells the editor which of its
// entity properties holds the next marker of its route (MovesByTargetedRoute); when that changes from one
// marker to another, the one it named before has been reached. Markers answer it too, but stand still.
class RoutePrinter : public Printer {
public:
  RoutePrinter(CWorld &wo, const EntityNames &en) : rp_wo(wo), rp_en(en) {}
  void Start() override { Find(); }
  void LevelChanged(const CTString &) override { Find(); }
  void Tick() override {
    rp_wl.Visit(rp_wo, [&](const CEntity *pen) { Watch(pen); }, [&](const CEntity *pen, Watched &w) {
      const SLONG slNow = TargetAt(pen, w.w_slOffset);
      if (slNow != w.w_slSeen && w.w_slSeen >= 0 && slNow >= 0) {
        CHostLine("reached").Tick(_pTimer->tm_iTick).Entity("mover", rp_en.Of((SLONG)w.w_ulID)).Text(" reached ")
            .Entity("marker", rp_en.Of(w.w_slSeen)).At(pen->GetPlacement().pl_PositionVector).Print();
      }
      w.w_slSeen = slNow;
    });
  }
  void Forget() override { rp_wl.ForgetCreated(); }

private:
  struct Watched {
    ULONG w_ulID;
    SLONG w_slOffset;  // where the entity keeps its next marker
    SLONG w_slSeen;    // the ID of the marker it named when last seen, -1 for none
  };
  CWorld &rp_wo;
  const EntityNames &rp_en;
  WatchList<Watched> rp_wl;
  // Where each class keeps its route's next marker, -1 for a class that has no route: found once per class.
  std::unordered_map<const CDLLEntityClass *, SLONG> rp_mapClasses;

  void Find() {
    rp_wl.Find(rp_wo, [&](const CEntity *pen) { Watch(pen); });
  }
  void Watch(const CEntity *pen) {
    auto it = rp_mapClasses.find(pen->en_pdecClass);
    if (it == rp_mapClasses.end()) {
      SLONG slOffset = -1;
      CTString strProperty;
      if (!pen->IsMarker() && !pen->IsDerivedFromClass(vl::names::EnemyBase) && pen->MovesByTargetedRoute(strProperty)) {
        const CEntityProperty *pep = pen->en_pdecClass->PropertyForName(strProperty.c_str());
        if (pep != nullptr && pep->ep_eptType == CEntityProperty::EPT_ENTITYPTR) slOffset = pep->ep_slOffset;
      }
      it = rp_mapClasses.emplace(pen->en_pdecClass, slOffset).first;
    }
    if (it->second >= 0) rp_wl.wl_aw.push_back({.w_ulID = pen->en_ulID, .w_slOffset = it->second, .w_slSeen = TargetAt(pen, it->second)});
  }
};

class LevelChangePrinter : public Printer {
public:
  explicit LevelChangePrinter(CWorld &wo) : lp_wo(wo) {}
  void LevelChanged(const CTString &strLevel) override {
    CHostLine hl("level changed");
    TitleAndCount(hl.Tick(_pTimer->tm_iTick).Text("level changed to ").Quoted("level", strLevel.str_String), lp_wo).Print();
  }

private:
  CWorld &lp_wo;
};

// The game's speed, game seconds per real second, printed when level logic changes it (a time controller).
class SpeedPrinter : public Printer {
public:
  void Start() override { sp_fSeen = _pNetwork->GetRealTimeFactor(); }
  void Tick() override {
    const FLOAT f = _pNetwork->GetRealTimeFactor();
    if (f == sp_fSeen) return;
    sp_fSeen = f;
    CHostLine("real-time factor").Tick(_pTimer->tm_iTick).Field("factor", (double)f, "real-time factor " + Number(f)).Print();
  }

private:
  FLOAT sp_fSeen = 1.0f;
};

// The basic effects, each as it starts, after the tick's other lines: its type by the module's
// BasicEffectType enumeration, and where a stain lies: on the brush it was fitted to, which is its parent,
// or hidden when it found no wall to lie on. A type set up to be seen only by its sound or particles
// starts as an editor model too, but never fades: an effect that is to fade out and shows no model from
// its start is a stain that went to its editor model. What an effect made and gone within one tick
// showed is not in the world to read, so it has no line.
class EffectPrinter : public Printer {
public:
  EffectPrinter(CWorld &wo, const EntityNames &en) : ef_wo(wo), ef_en(en) {}
  void Start() override { PrintNew(); }
  void Tick() override { PrintNew(); }
  void LevelChanged(const CTString &) override { PrintNew(); }
  // The recorder has let go of the entities made that were looked at.
  void Forget() override { ef_iCreated = 0; }

private:
  CWorld &ef_wo;
  const EntityNames &ef_en;
  EnumProperty ef_cpType{vl::names::BasicEffect, "m_betType"};
  FloatProperty ef_cpFade{vl::names::BasicEffect, "m_fFadeTime"};
  size_t ef_iCreated = 0;  // the recorder's entities made that have been looked at

  void PrintNew() {
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    for (; ef_iCreated < aeCreated.size(); ef_iCreated++) {
      const CRecordedEntity &re = aeCreated[ef_iCreated];
      const CEntity *pen = ef_wo.EntityFromID((ULONG)re.slID);
      const CEntityProperty *pepType = pen != nullptr ? ef_cpType.Row(pen) : nullptr;
      if (pepType == nullptr || pepType->ep_pepetEnumType == nullptr) continue;
      const INDEX iType = (INDEX)*ef_cpType.Of(pen);
      const char *strType = pepType->ep_pepetEnumType->NameForValue(iType);
      const FLOAT *pfFade = ef_cpFade.Of(pen);
      // A stain's parent is the brush it lies on; the parent of another effect (a dust fall's enemy) is not.
      const CEntity *penParent = pen->GetParent();
      const RenderType rtParent = penParent != nullptr ? penParent->GetRenderType() : RT_NONE;
      const CEntity *penOn = rtParent == RT_BRUSH || rtParent == RT_FIELDBRUSH ? penParent : nullptr;
      const bool bHidden = penOn == nullptr && pen->GetRenderType() == RT_EDITORMODEL && pfFade != nullptr && *pfFade > 0;
      CHostLine hl("effect");
      hl.Tick(re.iTick).Data("effect", ef_en.Of(re.slID).Json()).Text("effect " + std::to_string(re.slID) + " ");
      if (strType != nullptr) hl.Quoted("type", strType);
      else hl.Field("type", iType, std::to_string(iType));
      if (penOn != nullptr) hl.Text(" on ").Entity("on", ef_en.Of((SLONG)penOn->en_ulID));
      else hl.Data("on", nullptr);
      hl.Field("hidden", bHidden, bHidden ? " hidden" : "").Print();
    }
  }
};

}  // namespace

std::unique_ptr<Printer> MakeSetPiecePrinter(CWorld &wo, const EntityNames &en) { return std::make_unique<SetPiecePrinter>(wo, en); }
std::unique_ptr<Printer> MakeEnemyPrinter(CWorld &wo, const EntityNames &en) { return std::make_unique<EnemyPrinter>(wo, en); }
std::unique_ptr<Printer> MakeRoutePrinter(CWorld &wo, const EntityNames &en) { return std::make_unique<RoutePrinter>(wo, en); }
std::unique_ptr<Printer> MakeLevelChangePrinter(CWorld &wo) { return std::make_unique<LevelChangePrinter>(wo); }
std::unique_ptr<Printer> MakeSpeedPrinter() { return std::make_unique<SpeedPrinter>(); }
std::unique_ptr<Printer> MakeEffectPrinter(CWorld &wo, const EntityNames &en) { return std::make_unique<EffectPrinter>(wo, en); }
