// The player controller: its tables, its switching on and off, and what each tick of its reminder
// enforces on the player and the weapons entity it found (which need not belong together).
#include <Vorlund/CutScenes/PlayerAddOns.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Weapons/PlayerWeapons.h>

VL_ENUM_DESCRIPTOR(DescriptiveWeaponType, {DWT_NONE, "None"}, {DWT_KNIFE, "Knife"}, {DWT_COLT, "Colt"},
                   {DWT_DOUBLECOLT, "Double colt"}, {DWT_SINGLESHOTGUN, "Single shotgun"},
                   {DWT_DOUBLESHOTGUN, "Double shotgun"}, {DWT_TOMMYGUN, "Tommygun"}, {DWT_MINIGUN, "Minigun"},
                   {DWT_ROCKETLAUNCHER, "Rocket launcher"}, {DWT_GRENADELAUNCHER, "Grenade launcher"},
                   {DWT_CHAINSAW, "Chainsaw"}, {DWT_FLAMER, "Flamer"}, {DWT_LASER, "Laser"}, {DWT_SNIPER, "Sniper"},
                   {DWT_IRONCANNON, "Cannon"});
template VL_API void ClearToDefault<DescriptiveWeaponType>(DescriptiveWeaponType &);
// The names are for the weapons' own numbers.
static_assert((INDEX)DWT_NONE == (INDEX)WEAPON_NONE && (INDEX)DWT_KNIFE == (INDEX)WEAPON_KNIFE &&
              (INDEX)DWT_IRONCANNON == (INDEX)WEAPON_IRONCANNON);

VL_PROPERTIES(CPlayerController,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("PlayerController")),
  VL_PROPERTY(ENTITYPTR, 2, m_penWeapons, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 3, m_penPlayer, "", 0, nullptr),
  VL_PROPERTY_ENUM(DescriptiveWeaponType, 5, m_dwtWeapon, "Weapon", 0, DWT_NONE),
  VL_PROPERTY(BOOL, 6, m_bHideHud, "Hide HUD", 0, TRUE),
  VL_PROPERTY(BOOL, 7, m_bDisable3rdPerson, "Disable 3rd person", 0, TRUE),
  VL_PROPERTY(BOOL, 8, m_bKillCheater, "Kill cheater", 0, TRUE),
  VL_PROPERTY(ENTITYPTR, 9, m_penReminder, "", 0, nullptr),
  VL_PROPERTY(BOOL, 10, m_bRefillAmmo, "Refill ammo", 0, TRUE),
  VL_PROPERTY(BOOL, 11, m_bHideWeapon, "Hide weapon", 0, FALSE))
VL_COMPONENTS(CPlayerController,
  VL_COMPONENT(MODEL, CPlayerController::MODEL_CONTROLLER, "EFNMModels\\Editor\\MessageHolder.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerController::TEXTURE_CONTROLLER, "EFNMModels\\Editor\\MessageHolder.tex"))
VL_STATES_SHARING(CPlayerController, vl::addons,
  VL_PROCEDURE(Main, 1),
  VL_SHARED_STEP(WaitBeforeOrders, 0x106d0000),
  VL_SHARED_STEP(WaitForOrders, 0x106d0001))

namespace {

using W = CPlayerWeapons;

constexpr TIME TM_BEFORE_ORDERS = 0.1f;
constexpr FLOAT TM_TICK = 0.1f;
constexpr INDEX REMINDER_VALUE = 0;

// What "Refill ammo" writes into the counts, whatever their maxima.
struct AmmoStock {
  INDEX W::*as_piCount;
  INDEX as_iCount;
};
constexpr AmmoStock _aasStock[] = {
  {&W::m_iBullets, 500}, {&W::m_iShells, 100}, {&W::m_iRockets, 50}, {&W::m_iGrenades, 50},
  {&W::m_iNapalm, 500}, {&W::m_iElectricity, 400}, {&W::m_iIronBalls, 30}, {&W::m_iSniperBullets, 50},
};

// Made once: a command that runs every tick builds no text for it.
const CTString _strHideInfo("hud_bShowInfo=0;");
const CTString _strShowInfo("hud_bShowInfo=1;");

// The cheats in the order they are tested; the first one on is enough. The multiplier is a cheat only
// above 1.
struct CheatTest {
  CTString ct_strName;
  BOOL ct_bAboveOne = FALSE;
};
const CheatTest _actCheats[] = {
  {CTString("cht_bGod")}, {CTString("cht_bFly")}, {CTString("cht_bGhost")}, {CTString("cht_bInvisible")},
  {CTString("cht_bGiveAll")}, {CTString("cht_bKillAll")}, {CTString("cht_bOpen")}, {CTString("cht_bAllMessages")},
  {CTString("cht_fTranslationMultiplier"), TRUE}, {CTString("cht_bRefresh")},
};
// What a cheater's punishment resets, in this order; opening, the messages and the refresh stay.
const CTString _astrCheatResets[] = {
  CTString("cht_bGod=0;"), CTString("cht_bFly=0;"), CTString("cht_bGhost=0;"), CTString("cht_bInvisible=0;"),
  CTString("cht_bGiveAll=0;"), CTString("cht_bKillAll=0;"), CTString("cht_fTranslationMultiplier=1;"),
};
// Nothing survives it: the largest amount a float nearly holds.
constexpr FLOAT CHEATER_DAMAGE = 3e38f;

// The information lines are not left hidden once the level's classes go.
void PlayerController_OnEndClass() { _pShell->Execute(_strShowInfo); }

BOOL CheatIsOn() {
  for (const CheatTest &ct : _actCheats) {
    if (ct.ct_bAboveOne ? _pShell->GetFLOAT(ct.ct_strName) > 1.0f : _pShell->GetINDEX(ct.ct_strName) != 0) return TRUE;
  }
  return FALSE;
}

// Player 0, whichever player the controller found: the controller is for single play.
void PunishCheater(CEntity &enController) {
  CEntity *penPlayer0 = CEntity::GetPlayerEntity(0);
  if (penPlayer0 == nullptr || !(penPlayer0->GetFlags() & ENF_ALIVE)) return;
  for (const CTString &strReset : _astrCheatResets) _pShell->Execute(strReset);
  enController.InflictDirectDamage(penPlayer0, &enController, DMT_CLOSERANGE, CHEATER_DAMAGE, FLOAT3D(0, 0, 0),
                                   FLOAT3D(0, 0, 0));
}

// Each tick stops the others; a start stops them too, or the one already on would stop the new one at
// its next tick, before the new one's first enforcement, and stay on for good.
void StopOtherControllers(CPlayerController &pc) {
  const EStop eStop;
  pc.GetWorld()->ForEachEntity([&](CEntity *pen) {
    if (pen != &pc && pen->IsOfClass(vl::names::PlayerController)) pen->SendEvent(eStop);
  });
}

}  // namespace

VL_CLASS_RECORD(CPlayerController, vl::names::PlayerController, "Thumbnails\\MessageHolder.tbn",
                .dec_OnEndClass = &PlayerController_OnEndClass)

void CPlayerController::Write_t(CTStream *ostr) {
  vl::addons::WriteDeadChunk_t(*ostr);
  CRationalEntity::Write_t(ostr);
}

void CPlayerController::Read_t(CTStream *istr) {
  vl::addons::ReadDeadChunk_t(*istr);
  CRationalEntity::Read_t(istr);
}

SLONG CPlayerController::GetUsedMemory() {
  return CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CPlayerController) - sizeof(CRationalEntity)) +
         m_strName.Length();
}

void CPlayerController::SwitchOn() {
  StopOtherControllers(*this);
  if (vl::addons::IsGone(m_penReminder)) m_penReminder = SpawnCyclicReminder(this, TM_TICK, REMINDER_VALUE);
}

// What it found stays found.
void CPlayerController::SwitchOff() {
  if (m_penReminder == nullptr) return;
  m_penReminder->Destroy();
  m_penReminder = nullptr;
}

void CPlayerController::ReminderTick() {
  // The tick that finds them does nothing else.
  if (vl::addons::SearchIfGone(*this, m_penPlayer, m_penWeapons)) return;
  StopOtherControllers(*this);

  CPlayerWeapons *ppw = vl::DerivedOf<CPlayerWeapons>(m_penWeapons);
  if (ppw != nullptr && m_bRefillAmmo) {
    for (const AmmoStock &as : _aasStock) ppw->*as.as_piCount = as.as_iCount;
  }
  // Either way, every tick: the player's own setting gives way to the level's.
  _pShell->Execute(m_bHideHud ? _strHideInfo : _strShowInfo);
  // "None" is the selector that puts the weapon away.
  if (ppw != nullptr && (ppw->m_iCurrentWeapon != (INDEX)m_dwtWeapon || ppw->m_iWantedWeapon != (INDEX)m_dwtWeapon)) {
    ppw->m_iWantedWeapon = (WeaponType)m_dwtWeapon;
    ppw->m_bChangeWeaponRequested = TRUE;
    ESelectWeapon eSelect;
    eSelect.iSelector = m_dwtWeapon;
    ppw->SendEvent(eSelect);
  }
  CPlayer *ppl = vl::DerivedOf<CPlayer>(m_penPlayer);
  if (ppl != nullptr && m_bDisable3rdPerson && ppl->m_iViewMode == PVT_3RDPERSONVIEW) ppl->m_iViewMode = PVT_PLAYEREYES;
  if (m_bKillCheater && CheatIsOn()) PunishCheater(*this);
  if (ppl != nullptr) {
    ULONG &ulFlags = ppl->GetSettings()->ps_ulFlags;
    ulFlags = m_bHideWeapon ? (ulFlags | PSF_HIDEWEAPON) : (ulFlags & ~(ULONG)PSF_HIDEWEAPON);
  }
}

BOOL CPlayerController::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_CONTROLLER, TEXTURE_CONTROLLER);
  return vl::WaitFor(*this, TM_BEFORE_ORDERS, stWaitBeforeOrders);
}
