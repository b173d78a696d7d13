// What the level's pieces do, each printer watching the entities of its concern.
#include "PrintersWorld.h"
#include "WatchingPrinter.h"
#include "ClassProperty.h"
#include "PrintersRecorder.h"
#include <Vorlund/Common/ClassNames.h>
#include <cstring>
#include <optional>

namespace {

// What a set piece of the level does, each a line when it does: the entities of a class are watched by
// one property of their class's own table, and a change of it is the line. A mine goes off when the
// time of its last explosion changes, fireworks burst when the time of their latest burst does; a switch
// is switched on or off when its on flag does; a lightning strikes when the time of its last flash does.
// A holder of rain or snow starts or ends its fade when EStart or EStop sets that time to the tick's; it
// keeps both pairs of times whatever its type, so only the pair of its own type is watched, and a time set
// ahead (the off times its start sets) is no line. The devil's fight phase and attack power, and the
// pyramid space ship's phase, are enumerations, hidden: a change of one is a line that names the new value.
struct WatchedKind {
  const char *wk_strClass;     // the class's editor name
  const char *wk_strProperty;  // the property, as the class's record shows it
  ULONG wk_ulType;
  const char *wk_strField;     // the entity's JSON field
  // The line's kind by the property's new value, nullptr for no line; its words after the entity.
  const char *(*wk_pKind)(FLOAT fNow);
  // Only the entities whose "Type" is the enumeration's value of this name, if given.
  const char *wk_strOfType = nullptr;
  // An enumeration's line ends in its new value, after these words, as this JSON field; nullptr for
  // a line that names no value.
  const char *wk_strValueWords = nullptr;
  const char *wk_strValueField = nullptr;
};
// The time a holder's fade starts or ends from, when it is now.
template <const char *strKind> const char *FadeFrom(FLOAT tm) { return tm <= (FLOAT)_pTimer->CurrentTick() ? strKind : nullptr; }
constexpr char strRainStarts[] = "rain starts", strRainEnds[] = "rain ends";
constexpr char strSnowStarts[] = "snow starts", strSnowEnds[] = "snow ends";
constexpr WatchedKind HolderFade(const char *strTime, const char *(*pKind)(FLOAT), const char *strType) {
  return {.wk_strClass = vl::names::EnvironmentParticlesHolder, .wk_strProperty = strTime, .wk_ulType = CEntityProperty::EPT_FLOAT,
          .wk_strField = "holder", .wk_pKind = pKind, .wk_strOfType = strType};
}
constexpr WatchedKind DevilEnumeration(const char *strProperty, const char *(*pKind)(FLOAT), const char *strWords,
                                       const char *strValueField) {
  return {.wk_strClass = vl::names::Devil, .wk_strProperty = strProperty, .wk_ulType = CEntityProperty::EPT_ENUM,
          .wk_strField = "devil", .wk_pKind = pKind, .wk_strValueWords = strWords, .wk_strValueField = strValueField};
}
const WatchedKind _awkWatched[] = {
    {.wk_strClass = vl::names::Mine, .wk_strProperty = "m_tmExploded", .wk_ulType = CEntityProperty::EPT_FLOAT,
     .wk_strField = "mine", .wk_pKind = [](FLOAT) { return "went off"; }},
    {.wk_strClass = vl::names::Switch, .wk_strProperty = "m_bSwitchON", .wk_ulType = CEntityProperty::EPT_BOOL,
     .wk_strField = "switch", .wk_pKind = [](FLOAT fOn) { return fOn != 0 ? "switched on" : "switched off"; }},
    {.wk_strClass = vl::names::Fireworks, .wk_strProperty = "m_tmBurst", .wk_ulType = CEntityProperty::EPT_FLOAT,
     .wk_strField = "fireworks", .wk_pKind = [](FLOAT) { return "bursts"; }},
    {.wk_strClass = vl::names::Lightning, .wk_strProperty = "m_tmStrike", .wk_ulType = CEntityProperty::EPT_FLOAT,
     .wk_strField = "lightning", .wk_pKind = [](FLOAT) { return "strikes"; }},
    HolderFade("m_tmRainStart", FadeFrom<strRainStarts>, "Rain"),
    HolderFade("m_tmRainEnd", FadeFrom<strRainEnds>, "Rain"),
    HolderFade("m_tmSnowStart", FadeFrom<strSnowStarts>, "Snow"),
    HolderFade("m_tmSnowEnd", FadeFrom<strSnowEnds>, "Snow"),
    DevilEnumeration("m_dsDevilState", [](FLOAT) { return "devil state"; }, " state ", "state"),
    DevilEnumeration("m_dapAttackPower", [](FLOAT) { return "attack power"; }, " attack power ", "power"),
    {.wk_strClass = vl::names::PyramidSpaceShip, .wk_strProperty = "m_ePSSState", .wk_ulType = CEntityProperty::EPT_ENUM,
     .wk_strField = "ship", .wk_pKind = [](FLOAT) { return "ship state"; }, .wk_strValueWords = " state ",
     .wk_strValueField = "state"},
};

class SetPiecePrinter : public Printer {
public:
  SetPiecePrinter(CWorld &wo, const EntityNames &en) : pp_wo(wo), pp_en(en) {}
  void Start() override { Find(); }
  void LevelChanged(const CTString &) override { Find(); }
  void Tick() override {
    std::erase_if(pp_awWatched, [&](Watched &w) {
      const CEntity *pen = pp_wo.EntityFromID(w.w_ulID);
      if (pen == nullptr) return true;  // gone for good: IDs are not given again
      const double dNow = ValueAt(pen, *w.w_pwk, w.w_slOffset);
      if (dNow != w.w_dSeen) {
        w.w_dSeen = dNow;
        const WatchedKind &wk = *w.w_pwk;
        const char *strKind = wk.wk_pKind((FLOAT)dNow);
        if (strKind == nullptr) return false;
        CHostLine hl(strKind);
        hl.Tick(_pTimer->tm_iTick).Entity(wk.wk_strField, pp_en.Of((SLONG)w.w_ulID));
        if (wk.wk_strValueField == nullptr) hl.Text(std::string(" ") + strKind);
        else NameValue(hl.Text(wk.wk_strValueWords), wk.wk_strValueField, w.w_pepet, (INDEX)dNow);
        hl.Print();
      }
      return false;
    });
  }

private:
  struct Watched {
    ULONG w_ulID;
    const WatchedKind *w_pwk;
    SLONG w_slOffset;  // where the entity keeps the property
    const CEntityPropertyEnumType *w_pepet;  // an enumeration's values, nullptr for another kind
    double w_dSeen;    // holds every FLOAT and every enumeration value exactly
  };
  CWorld &pp_wo;
  const EntityNames &pp_en;
  std::vector<Watched> pp_awWatched;

  void Find() {
    pp_awWatched.clear();
    pp_wo.ForEachEntity([&](CEntity *pen) {
      for (const WatchedKind &wk : _awkWatched) {
        if (wk.wk_strOfType != nullptr && !OfType(pen, wk)) continue;
        // A class that only derives the piece's class, without its table, does not run its code.
        const CEntityProperty *pep = FindClassProperty(pen, wk.wk_strClass, wk.wk_strProperty, wk.wk_ulType, PropertyScope::OWN);
        if (pep != nullptr) {
          pp_awWatched.push_back({.w_ulID = pen->en_ulID, .w_pwk = &wk, .w_slOffset = pep->ep_slOffset,
                                  .w_pepet = pep->ep_pepetEnumType, .w_dSeen = ValueAt(pen, wk, pep->ep_slOffset)});
        }
      }
    });
  }
  // The type is set by the level and never changes: it is read once, as the entity is found.
  static bool OfType(const CEntity *pen, const WatchedKind &wk) {
    const CEntityProperty *pep = FindClassProperty(pen, wk.wk_strClass, "Type", CEntityProperty::EPT_ENUM);
    if (pep == nullptr || pep->ep_pepetEnumType == nullptr) return false;
    const char *strType = pep->ep_pepetEnumType->NameForValue(PropertyAt<EnumProperty::Type>(pen, pep->ep_slOffset));
    return strType != nullptr && strcmp(strType, wk.wk_strOfType) == 0;
  }
  static double ValueAt(const CEntity *pen, const WatchedKind &wk, SLONG slOffset) {
    if (wk.wk_ulType == CEntityProperty::EPT_BOOL) return PropertyAt<BOOL>(pen, slOffset) ? 1.0 : 0.0;
    if (wk.wk_ulType == CEntityProperty::EPT_ENUM) return (INDEX)PropertyAt<EnumProperty::Type>(pen, slOffset);
    return PropertyAt<FLOAT>(pen, slOffset);
  }
  // A value by its editor name; one the enumeration does not declare, or declares without a name, by
  // its number, so that a value the class should never hold still shows.
  static void NameValue(CHostLine &hl, const char *strField, const CEntityPropertyEnumType *pepet, INDEX iValue) {
    const char *strName = pepet != nullptr ? pepet->NameForValue(iValue) : nullptr;
    if (strName != nullptr && strName[0] != 0) hl.Quoted(strField, strName);
    else hl.Field(strField, iValue, std::to_string(iValue));
  }
};

// The ID of the entity a pointer at that offset names, -1 for none or for no such pointer.
SLONG TargetAt(const CEntity *pen, SLONG slOffset) {
  if (slOffset < 0) return -1;
  const CEntity *penTarget = PropertyAt<CEntityPointer>(pen, slOffset).ep_pen;
  return penTarget != nullptr ? (SLONG)penTarget->en_ulID : -1;
}

// The entities an enemy names: where its class keeps the pointers (-1 for one it has not), or the IDs
// they held when last seen (-1 for none).
struct EnemyPointers {
  SLONG p_slMarker = -1, p_slEnemy = -1, p_slPath = -1;
};
struct WatchedEnemy {
  ULONG w_ulID;
  EnemyPointers w_pAt;
  bool w_bKnown = false;  // seen by an earlier call: from then on its changes are printed
  EnemyPointers w_pSeen;
};

// How the enemies go about, printed when it changes, after the tick's other lines: the common enemy's
// route marker, its current enemy and the navigation marker of its path, each with where the enemy
// stands; a line is made only when it is printed. Of a class derived from the enemies' base, where it
// keeps the pointers.
class EnemyPrinter : public WatchingPrinter<WatchedEnemy, std::optional<EnemyPointers>> {
public:
  using WatchingPrinter::WatchingPrinter;
  // What the enemies do at the start is taken as seen.
  void Start() override {
    WatchingPrinter::Start();
    Tick();
  }

private:
  PointerProperty ep_cpMarker{vl::names::EnemyBase, "Marker"};
  PointerProperty ep_cpEnemy{vl::names::EnemyBase, "m_penEnemy"};
  PointerProperty ep_cpPath{vl::names::EnemyBase, "m_penPathMarker"};

  std::optional<EnemyPointers> OfClass(const CEntity *pen) const override {
    if (!pen->IsDerivedFromClass(vl::names::EnemyBase)) return std::nullopt;
    return EnemyPointers{.p_slMarker = ep_cpMarker.Offset(pen), .p_slEnemy = ep_cpEnemy.Offset(pen), .p_slPath = ep_cpPath.Offset(pen)};
  }
  std::optional<WatchedEnemy> WatchOf(const CEntity *pen, const std::optional<EnemyPointers> &op) const override {
    if (!op) return std::nullopt;
    return WatchedEnemy{.w_ulID = pen->en_ulID, .w_pAt = *op, .w_bKnown = false, .w_pSeen = {}};
  }

  void See(const CEntity *pen, WatchedEnemy &w) const override {
    const EnemyPointers pNow = {.p_slMarker = TargetAt(pen, w.w_pAt.p_slMarker),
                                .p_slEnemy = TargetAt(pen, w.w_pAt.p_slEnemy),
                                .p_slPath = TargetAt(pen, w.w_pAt.p_slPath)};
    const EnemyPointers pSeen = w.w_pSeen;
    const bool bKnown = w.w_bKnown;
    w.w_bKnown = true;
    w.w_pSeen = pNow;
    const bool bMarker = bKnown && pNow.p_slMarker != pSeen.p_slMarker;
    const bool bEnemy = bKnown && pNow.p_slEnemy != pSeen.p_slEnemy;
    const bool bPath = bKnown && pNow.p_slPath != pSeen.p_slPath && pNow.p_slPath >= 0;
    if (!bMarker && !bEnemy && !bPath) return;

    const FLOAT3D &v = pen->GetPlacement().pl_PositionVector;
    const EntityRef erEnemy = wp_en.Of((SLONG)pen->en_ulID);
    // Each line: the enemy, what it does, whom or what it does it to, where it stands.
    auto line = [&](const char *strLine, const char *strDoes, const char *strKey, SLONG slOther) {
      CHostLine hl(strLine);
      hl.Tick(_pTimer->tm_iTick).Entity("enemy", erEnemy).Text(strDoes);
      if (strKey != nullptr) hl.Text(" ").Entity(strKey, wp_en.Of(slOther));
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

struct WatchedMover {
  ULONG w_ulID;
  SLONG w_slOffset;  // where the entity keeps its next marker
  SLONG w_slSeen;    // the ID of the marker it named when last seen, -1 for none
};

// Movers that follow a route of markers (a ship, a moving brush; enemies have their own lines): the
// marker each reaches, printed after the tick's other lines. A class tells the editor which of its
// entity properties holds the next marker of its route (MovesByTargetedRoute); when that changes from one
// marker to another, the one it named before has been reached. Markers answer it too, but stand still.
// Of a class, where it keeps its route's next marker, -1 for a class that has no route.
class RoutePrinter : public WatchingPrinter<WatchedMover, SLONG> {
public:
  using WatchingPrinter::WatchingPrinter;

private:
  SLONG OfClass(const CEntity *pen) const override {
    CTString strProperty;
    if (pen->IsMarker() || pen->IsDerivedFromClass(vl::names::EnemyBase) || !pen->MovesByTargetedRoute(strProperty)) return -1;
    const CEntityProperty *pep = pen->en_pdecClass->PropertyForName(strProperty.c_str());
    return pep != nullptr && pep->ep_eptType == CEntityProperty::EPT_ENTITYPTR ? pep->ep_slOffset : -1;
  }
  std::optional<WatchedMover> WatchOf(const CEntity *pen, const SLONG &slOffset) const override {
    if (slOffset < 0) return std::nullopt;
    return WatchedMover{.w_ulID = pen->en_ulID, .w_slOffset = slOffset, .w_slSeen = TargetAt(pen, slOffset)};
  }
  void See(const CEntity *pen, WatchedMover &w) const override {
    const SLONG slNow = TargetAt(pen, w.w_slOffset);
    if (slNow != w.w_slSeen && w.w_slSeen >= 0 && slNow >= 0) {
      CHostLine("reached").Tick(_pTimer->tm_iTick).Entity("mover", wp_en.Of((SLONG)w.w_ulID)).Text(" reached ")
          .Entity("marker", wp_en.Of(w.w_slSeen)).At(pen->GetPlacement().pl_PositionVector).Print();
    }
    w.w_slSeen = slNow;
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

// The module's global events an effect marker acts on (class 0, so their codes are their numbers).
enum : SLONG { EVENTCODE_EActivate = 2, EVENTCODE_EDeactivate = 3, EVENTCODE_ETrigger = 7 };
// The one type of effect marker that acts on activation and deactivation, not on a trigger; the type "None"
// acts on nothing.
constexpr char strMarkerNone[] = "None", strMarkerActivated[] = "Appear or Disappear model";

// The effect markers as they act and the basic effects, each as it starts, after the tick's other lines,
// in the order they came: a marker's line goes before the effects it spawned. A marker acts on an event its
// type answers, whatever the entities it names let it do. A basic effect's type is the module's
// BasicEffectType enumeration, and where a stain lies: on the brush it was fitted to, which is its parent,
// or hidden when it found no wall to lie on. A type set up to be seen only by its sound or particles
// starts as an editor model too, but never fades: an effect that is to fade out and shows no model from
// its start is a stain that went to its editor model. What an effect made and gone within one tick
// showed is not in the world to read, so it has no line.
class EffectPrinter : public Printer {
public:
  EffectPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp) : ef_wo(wo), ef_en(en) {
    rp.Listen([this](const CRecordedEvent &re) { Heard(re); });
  }
  void Start() override { PrintNew(); }
  void Tick() override { PrintNew(); }
  void LevelChanged(const CTString &) override { PrintNew(); }
  // The recorder has let go of the entities made that were looked at.
  void Forget() override { ef_iCreated = 0; }

private:
  // A marker's action, as its event came.
  struct MarkerAction {
    INDEX ma_iTick;
    SQUAD ma_sqOrder;
    SLONG ma_slMarker;
    std::string ma_strType;
  };
  CWorld &ef_wo;
  const EntityNames &ef_en;
  EnumProperty ef_cpType{vl::names::BasicEffect, "m_betType"};
  FloatProperty ef_cpFade{vl::names::BasicEffect, "m_fFadeTime"};
  EnumProperty ef_cpMarkerType{vl::names::EffectMarker, "Effect type"};
  size_t ef_iCreated = 0;  // the recorder's entities made that have been looked at
  std::vector<MarkerAction> ef_amaActions;  // not printed yet

  // The type is read as the event comes, before anything the marker does could change it.
  void Heard(const CRecordedEvent &re) {
    const bool bTrigger = re.slCode == EVENTCODE_ETrigger;
    if (!bTrigger && re.slCode != EVENTCODE_EActivate && re.slCode != EVENTCODE_EDeactivate) return;
    const CEntity *pen = ef_wo.EntityFromID((ULONG)re.slReceiver);
    const CEntityProperty *pep = pen != nullptr ? ef_cpMarkerType.Row(pen) : nullptr;
    if (pep == nullptr || pep->ep_pepetEnumType == nullptr) return;
    const INDEX iType = (INDEX)*ef_cpMarkerType.Of(pen);
    const char *strType = pep->ep_pepetEnumType->NameForValue(iType);
    // A value outside the list does nothing.
    if (strType == nullptr || strcmp(strType, strMarkerNone) == 0) return;
    if (bTrigger == (strcmp(strType, strMarkerActivated) == 0)) return;
    ef_amaActions.push_back({.ma_iTick = re.iTick, .ma_sqOrder = re.sqOrder, .ma_slMarker = re.slReceiver, .ma_strType = strType});
  }

  void PrintNew() {
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    size_t iAction = 0;
    for (; ef_iCreated < aeCreated.size(); ef_iCreated++) {
      const CRecordedEntity &re = aeCreated[ef_iCreated];
      for (; iAction < ef_amaActions.size() && ef_amaActions[iAction].ma_sqOrder < re.sqOrder; iAction++) {
        PrintAction(ef_amaActions[iAction]);
      }
      PrintEffect(re);
    }
    for (; iAction < ef_amaActions.size(); iAction++) PrintAction(ef_amaActions[iAction]);
    ef_amaActions.clear();
  }

  void PrintAction(const MarkerAction &ma) const {
    CHostLine("effect marker").Tick(ma.ma_iTick).Text("effect marker ").Entity("marker", ef_en.Of(ma.ma_slMarker)).Text(" ")
        .Quoted("type", ma.ma_strType).Print();
  }

  void PrintEffect(const CRecordedEntity &re) const {
    const CEntity *pen = ef_wo.EntityFromID((ULONG)re.slID);
    const CEntityProperty *pepType = pen != nullptr ? ef_cpType.Row(pen) : nullptr;
    if (pepType == nullptr || pepType->ep_pepetEnumType == nullptr) return;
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
};

}  // namespace

std::unique_ptr<Printer> MakeSetPiecePrinter(CWorld &wo, const EntityNames &en) { return std::make_unique<SetPiecePrinter>(wo, en); }
std::unique_ptr<Printer> MakeEnemyPrinter(CWorld &wo, const EntityNames &en) { return std::make_unique<EnemyPrinter>(wo, en); }
std::unique_ptr<Printer> MakeRoutePrinter(CWorld &wo, const EntityNames &en) { return std::make_unique<RoutePrinter>(wo, en); }
std::unique_ptr<Printer> MakeLevelChangePrinter(CWorld &wo) { return std::make_unique<LevelChangePrinter>(wo); }
std::unique_ptr<Printer> MakeSpeedPrinter() { return std::make_unique<SpeedPrinter>(); }
std::unique_ptr<Printer> MakeEffectPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp) {
  return std::make_unique<EffectPrinter>(wo, en, rp);
}
