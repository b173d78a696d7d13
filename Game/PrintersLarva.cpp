// The larva fight's lines. The charger's beam and a battery's feed are flags of theirs, read after the
// tick and set only by the pieces' own handlers; the arm a larva loses comes in an event of its own.
#include "PrintersLarva.h"
#include "ClassProperty.h"
#include "PrintersRecorder.h"
#include "WatchingPrinter.h"
#include <Vorlund/Common/ClassNames.h>
#include <optional>
#include <vector>

namespace {

// The larva's event of an arm lost, to itself: its number is the arm (1 the left, 2 the right).
enum : SLONG { EVENTCODE_ELarvaArmDestroyed = EVENTCODE(346, 0) };

struct WatchedFlag {
  ULONG w_ulID;
  SLONG w_slOffset;  // where the entity keeps its flag
  BOOL w_bSeen;
};

// A flag of one class's pieces, a line at each change of it between two looks: a tick that switched it
// and back shows none. What the pieces hold when the run starts or its level changes (a save's beam on,
// its broken batteries) is taken as seen, and so is what a piece made in a tick holds after it. The line
// says what the flag now is; none for a value that has no line (a battery is never fed again).
class FlagPrinter : public WatchingPrinter<WatchedFlag, SLONG> {
public:
  FlagPrinter(CWorld &wo, const EntityNames &en, const char *strClass, const char *strFlag, const char *strField,
              const char *strOn, const char *strOff)
      : WatchingPrinter(wo, en), fp_strClass(strClass), fp_cpFlag(strClass, strFlag), fp_strField(strField),
        fp_strOn(strOn), fp_strOff(strOff) {}

private:
  const char *fp_strClass;
  ClassProperty<CEntityProperty::EPT_BOOL> fp_cpFlag;
  const char *fp_strField;
  const char *fp_strOn;   // the line of the flag set, or none
  const char *fp_strOff;  // of the flag cleared

  SLONG OfClass(const CEntity *pen) const override { return pen->IsOfClass(fp_strClass) ? fp_cpFlag.Offset(pen) : -1; }
  std::optional<WatchedFlag> WatchOf(const CEntity *pen, const SLONG &slOffset) const override {
    if (slOffset < 0) return std::nullopt;
    return WatchedFlag{.w_ulID = pen->en_ulID, .w_slOffset = slOffset, .w_bSeen = PropertyAt<BOOL>(pen, slOffset) != FALSE};
  }
  void See(const CEntity *pen, WatchedFlag &w) const override {
    const BOOL bNow = PropertyAt<BOOL>(pen, w.w_slOffset) != FALSE;
    if (bNow == w.w_bSeen) return;
    w.w_bSeen = bNow;
    const char *strLine = bNow ? fp_strOn : fp_strOff;
    if (strLine == nullptr) return;
    CHostLine(strLine).Tick(_pTimer->tm_iTick).Entity(fp_strField, wp_en.Of((SLONG)w.w_ulID)).Text(std::string(" ") + strLine).Print();
  }
};

struct ArmLost {
  INDEX al_iTick;
  SLONG al_slLarva;
  INDEX al_iArm;
};

// An arm is a line for each event a larva takes, in the order they came: one hit may cost both.
class ArmPrinter : public Printer {
public:
  ArmPrinter(CWorld &wo, const EntityNames &en, RecorderPrinter &rp) : ap_wo(wo), ap_en(en) {
    rp.Listen([this](const CRecordedEvent &re) { Heard(re); });
  }
  void Start() override { PrintArms(); }
  void Tick() override { PrintArms(); }
  void LevelChanged(const CTString &) override { PrintArms(); }

private:
  CWorld &ap_wo;
  const EntityNames &ap_en;
  std::vector<ArmLost> ap_aalArms;  // not printed yet

  void Heard(const CRecordedEvent &re) {
    if (re.slCode != EVENTCODE_ELarvaArmDestroyed) return;
    const CEntity *pen = ap_wo.EntityFromID((ULONG)re.slReceiver);
    if (pen == nullptr || !pen->IsOfClass(vl::names::DavidorLarva)) return;
    ap_aalArms.push_back({.al_iTick = re.iTick, .al_slLarva = re.slReceiver, .al_iArm = re.iValue});
  }
  void PrintArms() {
    for (const ArmLost &al : ap_aalArms) {
      CHostLine("loses arm").Tick(al.al_iTick).Entity("larva", ap_en.Of(al.al_slLarva))
          .Field("arm", al.al_iArm, " loses arm " + std::to_string(al.al_iArm)).Print();
    }
    ap_aalArms.clear();
  }
};

}  // namespace

// The batteries' lines come first: the charger notices a breakdown at a later check, or in the same tick
// after it; then the beams, then the arms.
std::vector<std::unique_ptr<Printer>> MakeLarvaPrinters(CWorld &wo, const EntityNames &en, RecorderPrinter &rp) {
  std::vector<std::unique_ptr<Printer>> ap;
  ap.push_back(std::make_unique<FlagPrinter>(wo, en, vl::names::DavidorLarvaBattery, "m_bActive", "battery", nullptr,
                                             "breaks down"));
  ap.push_back(std::make_unique<FlagPrinter>(wo, en, vl::names::DavidorLarvaCharger, "m_bBeamActive", "charger",
                                             "beam on", "beam off"));
  ap.push_back(std::make_unique<ArmPrinter>(wo, en, rp));
  return ap;
}
