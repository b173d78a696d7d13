// The final boss's debug output, written while the engine prepares it for drawing: its fight traces,
// its animation trace and the one-time dump of its fields, each switched by a console variable; and its
// fixed lighting.
#include <Vorlund/Common/Truncate.h>
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <string_view>
#include <variant>

namespace {

// The boss stands in its own light, whatever the level's lights and the common enemy's colour.
const FLOAT3D vFixedLightDirection(0, 270, 0);
constexpr COLOR colFixedLight = 0xFFEB9100;
constexpr COLOR colFixedAmbient = 0x20202000;

// The fight area last written, one for the whole module: two bosses share it.
struct WrittenArea {
  FLOAT wa_afCentre[3] = {0, 0, 0};
  FLOAT wa_fRadius = 0;
};
WrittenArea _waWritten;

const char *NameIn(const CEntityPropertyEnumType &ept, INDEX iValue) {
  const char *strName = ept.NameForValue(iValue);
  return strName != nullptr ? strName : "";
}

// ---- the dump: one row per line, its text and the field it writes

using D = CDevil;
struct Text {};                              // a line of its own
struct Whole { FLOAT D::*pf; };              // a float written as a whole number
struct Named { CEntityPointer D::*ppen; };   // an entity's ID and its name
struct Health {};
template <class E> struct ByName { E D::*pe; };  // an enumeration by its editor name
using DumpField = std::variant<Text, FLOAT D::*, INDEX D::*, FLOAT3D D::*, CEntityPointer D::*, TargetType D::*,
                               Whole, Named, Health, ByName<DevilState>, ByName<DevilAttackPower>,
                               ByName<DestinationType>>;
struct DumpRow {
  const char *dr_strLine;
  DumpField dr_dfField;
};

// What each shape of field writes, in the order of its conversions.
constexpr std::string_view ConversionsOf(const DumpField &df) {
  using std::holds_alternative;
  if (holds_alternative<Text>(df)) return "";
  if (holds_alternative<FLOAT D::*>(df) || holds_alternative<Health>(df)) return "g";
  if (holds_alternative<FLOAT3D D::*>(df)) return "ggg";
  if (holds_alternative<INDEX D::*>(df) || holds_alternative<TargetType D::*>(df) || holds_alternative<Whole>(df)) {
    return "d";
  }
  if (holds_alternative<CEntityPointer D::*>(df)) return "x";
  if (holds_alternative<Named>(df)) return "xs";
  return "s";
}
constexpr bool LineFits(const DumpRow &dr) {
  const std::string_view svLine(dr.dr_strLine);
  const std::string_view svWanted = ConversionsOf(dr.dr_dfField);
  size_t ctFound = 0;
  for (size_t i = 0; i + 1 < svLine.size(); i++) {
    if (svLine[i] != '%') continue;
    // A conversion's letter follows its flags and width.
    size_t j = i + 1;
    while (j < svLine.size() && (svLine[j] == '-' || (svLine[j] >= '0' && svLine[j] <= '9'))) j++;
    if (j >= svLine.size() || ctFound >= svWanted.size() || svLine[j] != svWanted[ctFound]) return false;
    ctFound++;
    i = j;
  }
  return ctFound == svWanted.size();
}

constexpr const char *strSpacer = "\n\n\n\n\n\n\n";
constexpr const char *strGap = "\n\n";
constexpr DumpRow adrDump[] = {
  {strSpacer, Text{}},
  {"Devil class data ...................\n", Text{}},
  {strGap, Text{}},
  {"Attack power: %s\n", ByName<DevilAttackPower>{&D::m_dapAttackPower}},
  {"Devil state: %s\n", ByName<DevilState>{&D::m_dsDevilState}},
  {"m_fFireTime = %g\n", &D::m_fFireTime},
  {"m_iFiredProjectiles = %d\n", &D::m_iFiredProjectiles},
  {"m_iToFireProjectiles = %d\n", &D::m_iToFireProjectiles},
  {"m_tmLastPause = %g\n", &D::m_tmLastPause},
  {"m_fPauseStretcher = %g\n", &D::m_fPauseStretcher},
  {"m_tmLastAngry = %g\n", &D::m_tmLastAngry},
  {"m_bHasUpperWeapons = %d\n", &D::m_bHasUpperWeapons},
  {"m_fAdjustWeaponTime = %g\n", &D::m_fAdjustWeaponTime},
  {"m_bWasOnceInMainLoop = %d\n", &D::m_bWasOnceInMainLoop},
  {"m_tmHitBySpaceShipBeam = %g\n", &D::m_tmHitBySpaceShipBeam},
  {"m_fLastWalkTime = %g\n", &D::m_fLastWalkTime},
  {"m_tmFireBreathStart = %g\n", &D::m_tmFireBreathStart},
  {"m_tmFireBreathStop = %g\n", &D::m_tmFireBreathStop},
  {"m_tmRegenerationStart = %g\n", &D::m_tmRegenerationStart},
  {"m_tmRegenerationStop = %g\n", &D::m_tmRegenerationStop},
  {"m_tmNextFXTime = %g\n", &D::m_tmNextFXTime},
  {"m_tmDeathTime = %g\n", &D::m_tmDeathTime},
  {"Health = %g\n", Health{}},
  {strSpacer, Text{}},
  {"Enemy base data ...................\n", Text{}},
  {strGap, Text{}},
  {"m_ttTarget (type): %d\n", &D::m_ttTarget},
  {"m_penWatcher %x\n", &D::m_penWatcher},
  {"m_penEnemy %x, enemy name: %s\n", Named{&D::m_penEnemy}},
  {"m_vStartPosition (%g, %g, %g)\n", &D::m_vStartPosition},
  {"m_vStartDirection (%g, %g, %g)\n", &D::m_vStartDirection},
  {"m_bOnStartPosition = %d\n", &D::m_bOnStartPosition},
  {"m_fFallHeight = %g\n", &D::m_fFallHeight},
  {"m_fStepHeight = %g\n", &D::m_fStepHeight},
  {"m_fSenseRange = %g\n", &D::m_fSenseRange},
  {"m_fViewAngle = %g\n", &D::m_fViewAngle},
  {"m_fWalkSpeed = %g\n", &D::m_fWalkSpeed},
  {"m_aWalkRotateSpeed = %g\n", &D::m_aWalkRotateSpeed},
  {"m_fAttackRunSpeed = %g\n", &D::m_fAttackRunSpeed},
  {"m_aAttackRotateSpeed = %g\n", &D::m_aAttackRotateSpeed},
  {"m_fCloseRunSpeed = %g\n", &D::m_fCloseRunSpeed},
  {"m_aCloseRotateSpeed = %g\n", &D::m_aCloseRotateSpeed},
  {"m_fAttackDistance = %g\n", &D::m_fAttackDistance},
  {"m_fCloseDistance = %g\n", &D::m_fCloseDistance},
  {"m_fAttackFireTime = %g\n", &D::m_fAttackFireTime},
  {"m_fCloseFireTime = %g\n", &D::m_fCloseFireTime},
  {"m_fStopDistance = %g\n", &D::m_fStopDistance},
  {"m_fIgnoreRange = %g\n", &D::m_fIgnoreRange},
  {"m_fLockOnEnemyTime = %g\n", &D::m_fLockOnEnemyTime},
  {"m_fMoveTime = %g\n", &D::m_fMoveTime},
  {"m_vDesiredPosition (%g, %g, %g)\n", &D::m_vDesiredPosition},
  {"m_dtDestination: %s\n", ByName<DestinationType>{&D::m_dtDestination}},
  {"m_penPathMarker %x\n", &D::m_penPathMarker},
  {"m_vPlayerSpotted (%g, %g, %g)\n", &D::m_vPlayerSpotted},
  {"m_fMoveFrequency = %g\n", &D::m_fMoveFrequency},
  {"m_fMoveSpeed = %g\n", &D::m_fMoveSpeed},
  {"m_aRotateSpeed = %g\n", &D::m_aRotateSpeed},
  {"m_fLockStartTime = %g\n", &D::m_fLockStartTime},
  {"m_fRangeLast = %g\n", &D::m_fRangeLast},
  {"m_fShootTime = %g\n", &D::m_fShootTime},
  {"m_fAttackRadius = %g\n", &D::m_fAttackRadius},
  {"m_tmGiveUp = %g\n", &D::m_tmGiveUp},
  {"m_fActivityRange = %g\n", &D::m_fActivityRange},
  {"m_penMarker %x, marker name: %s\n", Named{&D::m_penMarker}},
  {"m_penMainMusicHolder %x, MainMusicHolder name: %s\n", Named{&D::m_penMainMusicHolder}},
  {"m_tmLastFussTime = %g\n", &D::m_tmLastFussTime},
  {"m_iScore = %d\n", Whole{&D::m_iScore}},
  {"m_fMaxHealth = %g\n", &D::m_fMaxHealth},
  {"m_bBoss = %d\n", &D::m_bBoss},
  {"m_fSpiritStartTime = %g\n", &D::m_fSpiritStartTime},
  {"m_tmSpraySpawned = %g\n", &D::m_tmSpraySpawned},
  {"m_fSprayDamage = %g\n", &D::m_fSprayDamage},
  {"m_fMaxDamageAmmount  = %g\n", &D::m_fMaxDamageAmmount},
};
constexpr bool EveryLineFits() {
  for (const DumpRow &dr : adrDump) {
    if (!LineFits(dr)) return false;
  }
  return true;
}
static_assert(EveryLineFits(), "each line's conversions are what its field writes");
static_assert(std::size(adrDump) == 73, "six header lines, the boss's 20 and the common enemy's 47");

// An entity is written by its ID, an empty pointer as 0: an ID has one size on every build.
unsigned IdOf(const CEntityPointer &pen) { return pen != nullptr ? (unsigned)pen->en_ulID : 0u; }
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

void WriteRow(CDevil &en, const DumpRow &dr) {
  const char *str = dr.dr_strLine;
  std::visit(Overloaded{
                 [&](Text) { CPrintF("%s", str); },
                 [&](FLOAT D::*pf) { CPrintF(str, (double)(en.*pf)); },
                 [&](INDEX D::*pi) { CPrintF(str, (int)(en.*pi)); },
                 [&](FLOAT3D D::*pv) {
                   const FLOAT3D &v = en.*pv;
                   CPrintF(str, (double)v(1), (double)v(2), (double)v(3));
                 },
                 [&](CEntityPointer D::*ppen) { CPrintF(str, IdOf(en.*ppen)); },
                 [&](TargetType D::*pe) { CPrintF(str, (int)(en.*pe)); },
                 [&](Whole w) { CPrintF(str, (int)vl::TruncToIndex(en.*w.pf)); },
                 [&](Named n) {
                   const CEntityPointer &pen = en.*n.ppen;
                   CPrintF(str, IdOf(pen), pen != nullptr ? pen->GetName().c_str() : "Null ptr, no name");
                 },
                 [&](Health) { CPrintF(str, (double)en.GetHealth()); },
                 [&](ByName<DevilState> b) { CPrintF(str, NameIn(DevilState_enum, en.*b.pe)); },
                 [&](ByName<DevilAttackPower> b) { CPrintF(str, NameIn(DevilAttackPower_enum, en.*b.pe)); },
                 [&](ByName<DestinationType> b) { CPrintF(str, NameIn(DestinationType_enum, en.*b.pe)); },
             },
             dr.dr_dfField);
}

// An animation of the model by its name; none when the model has no such animation.
const char *AnimName(const CModelObject &mo, INDEX iAnim) {
  const CAnimData *pad = mo.GetData();
  const CAnimInfo *pai = pad != nullptr ? pad->AnimInfo(iAnim) : nullptr;
  return pai != nullptr ? pai->ai_strName.c_str() : "";
}

}  // namespace

// Each trace writes only a change: the remembered values start where no fresh boss stands.
void CDevil::TraceFight() {
  if (m_dsDevilState != m_dsPrintedState) {
    m_dsPrintedState = m_dsDevilState;
    CPrintF("New devil state: %s\n", NameIn(DevilState_enum, m_dsDevilState));
  }
  if (m_dapAttackPower != m_dapPrintedAttackPower) {
    m_dapPrintedAttackPower = m_dapAttackPower;
    CPrintF("New attack power: %s\n", NameIn(DevilAttackPower_enum, m_dapAttackPower));
  }
  WrittenArea &wa = _waWritten;
  if (m_vStartPosition(1) != wa.wa_afCentre[0] || m_vStartPosition(2) != wa.wa_afCentre[1] ||
      m_vStartPosition(3) != wa.wa_afCentre[2] || m_fAttackRadius != wa.wa_fRadius) {
    wa = WrittenArea{.wa_afCentre = {m_vStartPosition(1), m_vStartPosition(2), m_vStartPosition(3)},
                     .wa_fRadius = m_fAttackRadius};
    CPrintF("Coordinate of attack (%g, %g, %g), Radius of attack: %g\n", (double)m_vStartPosition(1),
            (double)m_vStartPosition(2), (double)m_vStartPosition(3), (double)m_fAttackRadius);
  }
}

// While a smooth change waits for the shown frame to end, the old animation still shows and the new one
// is next.
void CDevil::TraceAnimations() {
  const CModelObject &mo = *GetModelObject();
  INDEX iAnim = mo.GetAnim();
  INDEX iNext = -1;
  if (mo.ao_tmAnimStart > _pTimer->CurrentTick()) {
    iNext = iAnim;
    iAnim = mo.ao_iLastAnim;
  }
  if (iAnim != m_iPrintedAnim || iNext != m_iPrintedNextAnim) {
    CPrintF("Time: %-10g %20s, %s\n", (double)_pTimer->GetLerpedCurrentTick(), AnimName(mo, iAnim),
            iNext >= 0 ? AnimName(mo, iNext) : ".....");
  }
  m_iPrintedAnim = iAnim;
  m_iPrintedNextAnim = iNext;
}

void CDevil::DumpData() {
  for (const DumpRow &dr : adrDump) WriteRow(*this, dr);
}

// The common enemy's shading (its colour, fading, blinking) is not the boss's.
BOOL CDevil::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  if (cht_bDebugFinalBoss) TraceFight();
  if (cht_bDebugFinalBossAnimations) TraceAnimations();
  if (cht_bDumpFinalBossData) {
    // Set back first: the dump is asked for once.
    cht_bDumpFinalBossData = 0;
    DumpData();
  }
  vLightDirection = vFixedLightDirection;
  colLight = colFixedLight;
  colAmbient = colFixedAmbient;
  return CMovableModelEntity::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
}
