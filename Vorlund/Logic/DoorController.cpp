/*
 * Runs a door controller as a state machine. Main sets up the touch box, translates the key kind
 * and waits, then ChooseType jumps to the waiting loop that fits m_dtType. Passes and triggers
 * reach that loop as events, and OpenDoor turns an accepted one into a trigger for both door
 * parts. Locked and Triggered Auto lead on into Auto, which is built partly from the shared steps
 * of vl::active, while Triggered ends in Spent. The states share m_penCaused, which OpenDoor hands
 * to the parts as the cause.
 */
#include <Vorlund/Logic/DoorController.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/ActiveProcedures.h>
#include <Vorlund/Player/Player.h>
#include <algorithm>
#include <iterator>

namespace {
constexpr ULONG colDoorLink = 0xFF00FFFFu;
constexpr ULONG colLockedLink = 0x7F007FFFu;
constexpr TIME tmLevelStart = 0.1f;
constexpr TIME tmLockedMessage = 3.0f;

// Worlds saved before the key kinds were renumbered: their doors name kinds 0 to 18 by the old numbers,
// which now stand 16 further on. The key items spell the third world "03_TombOfTarvanes": each class
// keeps its own spelling, and one spelling for both would change what one of them does in a world of
// the other name.
constexpr const char *astrLegacyKeyWorlds[] = {
    "01_Memkaret",   "02_SandCanyon",       "03_TombOfTavekhet", "04_ValleyOfTheKings", "05_MoonMountains",
    "06_Oasis",      "07_Dunes",            "08_Suburbs",        "09_Sewers",           "10_Metropolis",
    "11_AlleyOfSphinxes", "12_Karnak",      "13_Luxor",          "14_SacredYards",      "15_TheGreatPyramid",
    "alpinemists",   "Kelidor",             "new",               "Final Fight",         "KarnakDemo",
    "Return To Moon Mountains 1",
};
// Adding or dropping a name stops the build until this count is changed as well, so the list
// cannot shrink or grow by accident.
static_assert(std::size(astrLegacyKeyWorlds) == 21);
// The old kinds 0 to 18 become 16 to 34, so the two ranges overlap at 16 to 18. A kind must
// therefore be shifted only once: 1 becomes 17, but a second pass would turn that into 33.
constexpr INDEX iLastLegacyKey = 18;
constexpr INDEX ctLegacyKeyShift = 16;
}  // namespace

VL_ENUM_DESCRIPTOR(DoorType, {DT_AUTO, "Auto"}, {DT_TRIGGERED, "Triggered"}, {DT_LOCKED, "Locked"},
                   {DT_TRIGGEREDAUTO, "Triggered Auto"});
template VL_API void ClearToDefault<DoorType>(DoorType &);

VL_PROPERTIES(CDoorController,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("DoorController")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 3, m_penTarget1, "Target1", 'T', colDoorLink, 0, nullptr),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 4, m_penTarget2, "Target2", 0, colDoorLink, 0, nullptr),
  VL_PROPERTY(FLOAT, 5, m_fWidth, "Width", 'W', 2.0f),
  VL_PROPERTY(FLOAT, 6, m_fHeight, "Height", 'H', 3.0f),
  VL_PROPERTY(BOOL, 7, m_bPlayersOnly, "Players Only", 'P', TRUE),
  VL_PROPERTY_ENUM(DoorType, 8, m_dtType, "Type", 'Y', DT_AUTO),
  VL_PROPERTY(STRINGTRANS, 9, m_strLockedMessage, "Locked message", 'L', CTString("")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 13, m_penLockedTarget, "Locked target", 0, colLockedLink, 0, nullptr),
  VL_PROPERTY_ENUM(KeyItemType, 12, m_kitKey, "Key", 'K', KIT_BOOKOFWISDOM),
  VL_PROPERTY(BOOL, 14, m_bTriggerOnAnything, "Trigger on anything", 0, FALSE),
  VL_PROPERTY(BOOL, 15, m_bActive, "Active", 'A', TRUE),
  VL_PROPERTY(BOOL, 10, m_bLocked, "", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 11, m_penCaused, "", 0, nullptr))
VL_COMPONENTS(CDoorController,
  VL_COMPONENT(MODEL, CDoorController::MODEL_DOORCONTROLLER, "EFNMModels\\Editor\\DoorController.mdl"),
  VL_COMPONENT(TEXTURE, CDoorController::TEXTURE_DOORCONTROLLER, "EFNMModels\\Editor\\DoorController.tex"))
VL_STATES_SHARING(CDoorController, vl::active,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLevelStart, 0x00dd0027),
  VL_STEP(ChooseType, 0x00dd0028),
  VL_SHARED_STEP_AS(Auto, 0x00dd0000, Start),
  VL_PROCEDURE(Active, 0x00dd0001),
  VL_SHARED_STEP_AS(ActiveLoop, 0x00dd0006, Active),
  VL_STEP(ActiveWait, 0x00dd0002),
  VL_SHARED_STEP(Inactive, 0x00dd0008),
  VL_SHARED_STEP(InactiveLoop, 0x00dd000d),
  VL_SHARED_STEP(InactiveWait, 0x00dd0009),
  VL_PROCEDURE(Triggered, 0x00dd0012),
  VL_STEP(TriggeredLoop, 0x00dd0017),
  VL_STEP(TriggeredWait, 0x00dd0013),
  VL_PROCEDURE(Spent, 0x00dd000f),
  VL_STEP(SpentWait, 0x00dd0010),
  VL_PROCEDURE(Locked, 0x00dd0019),
  VL_STEP(LockedLoop, 0x00dd001e),
  VL_STEP(LockedWait, 0x00dd001a),
  VL_PROCEDURE(TriggeredAuto, 0x00dd0020),
  VL_STEP(TriggeredAutoLoop, 0x00dd0025),
  VL_STEP(TriggeredAutoWait, 0x00dd0021))
VL_CLASS_RECORD(CDoorController, vl::names::DoorController, "Thumbnails\\DoorController.tbn")

SLONG CDoorController::GetUsedMemory() {
  // Only the bytes this class adds to its base are added, since the base call answers for its own.
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CDoorController) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length() + m_strDescription.Length() + m_strLockedMessage.Length();
}

// A second target alone is not shown.
const CTString &CDoorController::GetDescription() const {
  // The pair has to be tested first, because the test for the first target alone would match it
  // too and drop the second name.
  if (m_penTarget1 != nullptr && m_penTarget2 != nullptr) {
    m_strDescription.PrintF("->%s,%s", m_penTarget1->GetName().c_str(), m_penTarget2->GetName().c_str());
  } else if (m_penTarget1 != nullptr) {
    m_strDescription.PrintF("->%s", m_penTarget1->GetName().c_str());
  } else {
    m_strDescription.PrintF("-><none>");
  }
  return m_strDescription;
}

// Scales the properties in place, so repeated calls multiply: 2 by 3 stretched by 0.5 becomes 1 by
// 1.5. Mirroring changes neither measure. The model takes the new size when Main stretches it.
void CDoorController::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {
  m_fWidth *= fStretch;
  m_fHeight *= fStretch;
}

// In "07_Dunes" kind 3 comes back as 19, while in a world that is not listed it stays 3. A kind
// below 0 or above 18 is returned unchanged whatever the world.
KeyItemType CDoorController::LegacyKey(const CTString &strWorld, KeyItemType kit) {
  if (kit < 0 || kit > iLastLegacyKey) return kit;
  for (const char *str : astrLegacyKeyWorlds) {
    if (strWorld == str) return KeyItemType(kit + ctLegacyKeyShift);
  }
  return kit;
}

// ---- tests and sends

BOOL CDoorController::CanOpen(CEntity *pen) const {
  // The null test must stay in front of the flag test, which reads the entity. With m_bPlayersOnly
  // off, being alive is enough.
  if (pen == nullptr || !(pen->GetFlags() & ENF_ALIVE)) return FALSE;
  return !m_bPlayersOnly || pen->IsDerivedFromClass(vl::names::Player);
}

// The first part first.
void CDoorController::OpenDoor() {
  // The cause is read from m_penCaused at the time of the call, so a state with a new causer must
  // store it before calling.
  SendToTarget(m_penTarget1, EET_TRIGGER, m_penCaused);
  SendToTarget(m_penTarget2, EET_TRIGGER, m_penCaused);
}

// A pass by one who could open the door, were it open, is told that it is shut.
BOOL CDoorController::TellShutOnPass(const CEntityEvent &ee) {
  // TRUE means that the pass is used up, even when the passer could not have opened the door and
  // is told nothing. Events of other kinds get FALSE and stay unhandled by the calling state.
  if (!ee.Is<EPass>()) return FALSE;
  CEntity *penPasser = ee.As<EPass>().penOther;
  if (CanOpen(penPasser)) TellShut(penPasser);
  return TRUE;
}

// An empty message skips only the print; the locked target is triggered either way. Its cause is
// the passer, not m_penCaused.
void CDoorController::TellShut(CEntity *penPasser) {
  if (!m_strLockedMessage.IsEmpty()) {
    PrintCenterMessage(this, penPasser, TranslateConst(m_strLockedMessage.c_str(), 0), tmLockedMessage, MSS_INFO);
  }
  SendToTarget(m_penLockedTarget, EET_TRIGGER, penPasser);
}

// Only a player's pass counts, alive or not, whatever "Players Only" says. The causer is not set here: the
// parts get the one recorded before.
void CDoorController::CheckKey(CEntity *penPasser) {
  CPlayer *ppl = vl::DerivedOf<CPlayer>(penPasser);
  if (ppl == nullptr) return;
  const UQUAD uqKey = KeyBit(m_kitKey);
  const UQUAD uqKeys = ppl->GetKeys();
  // Without the key the state does not change, so the next pass is tested afresh.
  if ((uqKeys & uqKey) == 0) {
    SendToTarget(m_penLockedTarget, EET_TRIGGER, ppl);
    return;
  }
  // Clears just this key's bit and leaves the player's other keys alone: keys 1010 with key bit
  // 0010 leave 1000. After the jump to Auto no pass asks for a key again.
  ppl->SetKeys(uqKeys & ~uqKey);
  OpenDoor();
  Jump(stAuto, TRUE, EVoid());
}

// ---- Main

BOOL CDoorController::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  // The box must not block anyone, yet touching it has to raise the EPass events that the waiting
  // states live on.
  SetCollisionFlags(ECF_TOUCHMODEL);
  // The width serves for both horizontal axes, so the default 2 by 3 gives a box with a square
  // base of 2 by 2 and a height of 3.
  GetModelObject()->StretchModel(FLOAT3D(m_fWidth, m_fHeight, m_fWidth));
  SetModel(MODEL_DOORCONTROLLER);
  SetModelMainTexture(TEXTURE_DOORCONTROLLER);
  ModelChangeNotify();
  // Has to happen before ChooseType can reach Locked, because CheckKey tests m_kitKey as it
  // stands.
  m_kitKey = LegacyKey(GetWorld()->GetFileName().FileName(), m_kitKey);
  return vl::WaitFor(*this, tmLevelStart, stWaitForLevelStart);
}

BOOL CDoorController::WaitForLevelStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stChooseType); }

// A type outside the list leaves the controller doing nothing.
BOOL CDoorController::ChooseType(const CEntityEvent &__eeInput) {
  switch (m_dtType) {
    case DT_AUTO: Jump(stAuto, TRUE, EVoid()); return TRUE;
    case DT_TRIGGERED: Jump(stTriggered, TRUE, EVoid()); return TRUE;
    case DT_LOCKED: Jump(stLocked, TRUE, EVoid()); return TRUE;
    case DT_TRIGGEREDAUTO: Jump(stTriggeredAuto, TRUE, EVoid()); return TRUE;
  }
  return TRUE;
}

// ---- Auto

BOOL CDoorController::Active(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stActiveLoop); }

// The state is not left after opening, so each further qualifying pass triggers the parts again. A
// pass by anyone else is taken without effect, and other events go to the shared step.
BOOL CDoorController::ActiveWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EPass>()) {
    CEntity *penPasser = __eeInput.As<EPass>().penOther;
    if (CanOpen(penPasser)) {
      m_penCaused = penPasser;
      OpenDoor();
    }
    return TRUE;
  }
  return vl::active::ActiveWait(*this, __eeInput);
}

// ---- Triggered: opens once, then is spent for the rest of the level

BOOL CDoorController::Triggered(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stTriggeredLoop); }
BOOL CDoorController::TriggeredLoop(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stTriggeredWait); }

// The trigger's causer is not put through CanOpen: whoever caused it, the door opens. Until then a
// pass only gets the answer that the door is shut.
BOOL CDoorController::TriggeredWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    m_penCaused = __eeInput.As<ETrigger>().penCaused;
    OpenDoor();
    Jump(stSpent, TRUE, EVoid());
    return TRUE;
  }
  return TellShutOnPass(__eeInput);
}

BOOL CDoorController::Spent(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stSpentWait); }
// Taking every event keeps a second trigger from opening the door again, and later passers get no
// message.
BOOL CDoorController::SpentWait(const CEntityEvent &__eeInput) { return TRUE; }

// ---- Locked: opens for a player with the key, then is an Auto door

BOOL CDoorController::Locked(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stLockedLoop); }
BOOL CDoorController::LockedLoop(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stLockedWait); }

// Only a pass is looked at, so a trigger sent to a locked door does not open it.
BOOL CDoorController::LockedWait(const CEntityEvent &__eeInput) {
  if (!__eeInput.Is<EPass>()) return FALSE;
  CheckKey(__eeInput.As<EPass>().penOther);
  return TRUE;
}

// ---- Triggered Auto: shut until triggered, then an Auto door

BOOL CDoorController::TriggeredAuto(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stTriggeredAutoLoop); }
BOOL CDoorController::TriggeredAutoLoop(const CEntityEvent &__eeInput) {
  return vl::WaitForEvents(*this, stTriggeredAutoWait);
}

// The trigger only unlocks: the next qualifying passer opens the door.
BOOL CDoorController::TriggeredAutoWait(const CEntityEvent &__eeInput) {
  // The trigger's causer is not recorded, since Auto stores the passer who opens the door.
  if (__eeInput.Is<ETrigger>()) {
    Jump(stAuto, TRUE, EVoid());
    return TRUE;
  }
  return TellShutOnPass(__eeInput);
}
