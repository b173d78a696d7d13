// The larva fight's lines. The charger's beam and a battery's feed are flags of theirs, read after the
// tick and set only by the pieces' own handlers; the arm a larva loses comes in an event of its own.
#include "PrintersLarva.h"
#include "ClassProperty.h"
#include "PrintersRecorder.h"
#include <Vorlund/Common/ClassNames.h>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// The larva's event of an arm lost, to itself: its number is the arm (1 the left, 2 the right).
enum : SLONG { EVENTCODE_ELarvaArmDestroyed = EVENTCODE(346, 0) };

enum class Piece { CHARGER, BATTERY };
struct Watched {
  ULONG w_ulID;
  SLONG w_slOffset;  // where the entity keeps its flag
  BOOL w_bSeen;
};
struct ArmLost {
  INDEX al_iTick;
  SLONG al_slLarva;
  INDEX al_iArm;
};

// A charger's beam switched on or off, and a battery's feed going off (it breaks down once and never
// comes back), are each a change of the flag between two looks: a tick that switched the beam on and
// off again shows none. What the pieces hold when the run starts or its level changes (a save's beam on,
// its broken batteries) is taken as seen, and so is what a piece made in a tick holds after it. The
// batteries' lines come first: the charger notices a breakdown at a later check, or in the same tick
// after it. An arm is a line for each event a larva takes, in the order they came: one hit may cost
// both.
class LarvaPrinter : public Printer {
public:
  LarvaPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp) : lp_wo(wo), lp_en(en) {
    rp.Listen([this](const CRecordedEvent &re) { Heard(re); });
  }
  void Start() override {
    Find();
    PrintArms();
  }
  void Tick() override {
    WatchNew();
    See(lp_awBatteries, Piece::BATTERY);
    See(lp_awChargers, Piece::CHARGER);
    PrintArms();
  }
  void LevelChanged(const CTString &) override {
    Find();
    PrintArms();
  }
  // The recorder has let go of the entities made that were looked at.
  void Forget() override { lp_iCreated = 0; }

private:
  CWorld &lp_wo;
  const EntityNames &lp_en;
  ClassProperty<CEntityProperty::EPT_BOOL> lp_cpBeam{vl::names::DavidorLarvaCharger, "m_bBeamActive"};
  ClassProperty<CEntityProperty::EPT_BOOL> lp_cpActive{vl::names::DavidorLarvaBattery, "m_bActive"};
  std::vector<Watched> lp_awChargers, lp_awBatteries;  // in the world's order
  std::vector<ArmLost> lp_aalArms;  // not printed yet
  size_t lp_iCreated = 0;  // the recorder's entities made that have been looked at

  void Heard(const CRecordedEvent &re) {
    if (re.slCode != EVENTCODE_ELarvaArmDestroyed) return;
    const CEntity *pen = lp_wo.EntityFromID((ULONG)re.slReceiver);
    if (pen == nullptr || !pen->IsOfClass(vl::names::DavidorLarva)) return;
    lp_aalArms.push_back({.al_iTick = re.iTick, .al_slLarva = re.slReceiver, .al_iArm = re.iValue});
  }

  static std::optional<Watched> WatchOf(const CEntity *pen, const ClassProperty<CEntityProperty::EPT_BOOL> &cp) {
    const SLONG slOffset = cp.Offset(pen);
    if (slOffset < 0) return std::nullopt;
    return Watched{.w_ulID = pen->en_ulID, .w_slOffset = slOffset, .w_bSeen = PropertyAt<BOOL>(pen, slOffset) != FALSE};
  }
  void Watch(const CEntity *pen) {
    if (pen->IsOfClass(vl::names::DavidorLarvaCharger)) {
      if (std::optional<Watched> ow = WatchOf(pen, lp_cpBeam)) lp_awChargers.push_back(*ow);
    } else if (pen->IsOfClass(vl::names::DavidorLarvaBattery)) {
      if (std::optional<Watched> ow = WatchOf(pen, lp_cpActive)) lp_awBatteries.push_back(*ow);
    }
  }
  // The world as it is now: a piece watched before keeps what was seen of it.
  void Find() {
    std::unordered_map<ULONG, Watched> mapBefore;
    for (const std::vector<Watched> *paw : {&lp_awChargers, &lp_awBatteries}) {
      for (const Watched &w : *paw) mapBefore.emplace(w.w_ulID, w);
    }
    lp_awChargers.clear();
    lp_awBatteries.clear();
    lp_wo.ForEachEntity([&](CEntity *pen) {
      auto it = mapBefore.find(pen->en_ulID);
      if (it == mapBefore.end()) Watch(pen);
      else if (pen->IsOfClass(vl::names::DavidorLarvaCharger)) lp_awChargers.push_back(it->second);
      else lp_awBatteries.push_back(it->second);
    });
    lp_iCreated = _pRecorder->rec_aeCreated.size();
  }
  void WatchNew() {
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    for (; lp_iCreated < aeCreated.size(); lp_iCreated++) {
      if (const CEntity *pen = lp_wo.EntityFromID((ULONG)aeCreated[lp_iCreated].slID)) Watch(pen);
    }
  }
  void See(std::vector<Watched> &aw, Piece piece) {
    std::erase_if(aw, [&](Watched &w) {
      const CEntity *pen = lp_wo.EntityFromID(w.w_ulID);
      if (pen == nullptr) return true;  // gone for good: IDs are not given again
      const BOOL bNow = PropertyAt<BOOL>(pen, w.w_slOffset) != FALSE;
      if (bNow == w.w_bSeen) return false;
      w.w_bSeen = bNow;
      if (piece == Piece::CHARGER) {
        const char *strKind = bNow ? "beam on" : "beam off";
        CHostLine(strKind).Tick(_pTimer->tm_iTick).Entity("charger", lp_en.Of((SLONG)w.w_ulID))
            .Text(std::string(" ") + strKind).Print();
      } else if (!bNow) {
        CHostLine("breaks down").Tick(_pTimer->tm_iTick).Entity("battery", lp_en.Of((SLONG)w.w_ulID))
            .Text(" breaks down").Print();
      }
      return false;
    });
  }
  void PrintArms() {
    for (const ArmLost &al : lp_aalArms) {
      CHostLine("loses arm").Tick(al.al_iTick).Entity("larva", lp_en.Of(al.al_slLarva))
          .Field("arm", al.al_iArm, " loses arm " + std::to_string(al.al_iArm)).Print();
    }
    lp_aalArms.clear();
  }
};

}  // namespace

std::unique_ptr<Printer> MakeLarvaPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp) {
  return std::make_unique<LarvaPrinter>(wo, en, rp);
}
