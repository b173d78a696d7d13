// The inventory: weapons owned, eight ammunition counts against their maxima, the colt's magazine; what
// start markers give and take, what items and packs add, the dropped weapon, the two cheats, and what the
// HUD reads of the weapon in hand.
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Items/WeaponItem.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <climits>
#include <cmath>

namespace {

using W = CPlayerWeapons;

// The eight kinds of ammunition, in their fixed order: count, maximum and its base value, the item that
// carries the kind, its name in picked-up texts and packs, the mana one unit of it earns and the bit of
// a start marker's "Take Ammo" that empties it.
struct AmmoKind {
  INDEX W::*ak_piCount = nullptr;
  INDEX W::*ak_piMax = nullptr;
  INDEX ak_iBaseMax = 0;
  AmmoItemType ak_aitItem = AIT_SHELLS;
  const char *ak_strName = "";  // marked for translation
  INDEX ak_iManaPerUnit = 0;
  ULONG ak_ulTakeFlag = 0;
};
enum AmmoKindIndex : INDEX { AK_BULLETS, AK_SHELLS, AK_ROCKETS, AK_GRENADES, AK_NAPALM, AK_ELECTRICITY, AK_IRONBALLS, AK_SNIPERBULLETS, AK_COUNT };
constexpr AmmoKind _aakAmmo[AK_COUNT] = {
  {.ak_piCount = &W::m_iBullets, .ak_piMax = &W::m_iMaxBullets, .ak_iBaseMax = 500, .ak_aitItem = AIT_BULLETS,
   .ak_strName = "ETRSBullets", .ak_iManaPerUnit = 10, .ak_ulTakeFlag = 0x01},
  {.ak_piCount = &W::m_iShells, .ak_piMax = &W::m_iMaxShells, .ak_iBaseMax = 100, .ak_aitItem = AIT_SHELLS,
   .ak_strName = "ETRSShells", .ak_iManaPerUnit = 70, .ak_ulTakeFlag = 0x02},
  {.ak_piCount = &W::m_iRockets, .ak_piMax = &W::m_iMaxRockets, .ak_iBaseMax = 50, .ak_aitItem = AIT_ROCKETS,
   .ak_strName = "ETRSRockets", .ak_iManaPerUnit = 150, .ak_ulTakeFlag = 0x04},
  {.ak_piCount = &W::m_iGrenades, .ak_piMax = &W::m_iMaxGrenades, .ak_iBaseMax = 50, .ak_aitItem = AIT_GRENADES,
   .ak_strName = "ETRSGrenades", .ak_iManaPerUnit = 150, .ak_ulTakeFlag = 0x08},
  {.ak_piCount = &W::m_iNapalm, .ak_piMax = &W::m_iMaxNapalm, .ak_iBaseMax = 500, .ak_aitItem = AIT_NAPALM,
   .ak_strName = "ETRSNapalm", .ak_iManaPerUnit = 200, .ak_ulTakeFlag = 0x10},
  {.ak_piCount = &W::m_iElectricity, .ak_piMax = &W::m_iMaxElectricity, .ak_iBaseMax = 400,
   .ak_aitItem = AIT_ELECTRICITY, .ak_strName = "ETRSCells", .ak_iManaPerUnit = 250, .ak_ulTakeFlag = 0x20},
  {.ak_piCount = &W::m_iIronBalls, .ak_piMax = &W::m_iMaxIronBalls, .ak_iBaseMax = 30, .ak_aitItem = AIT_IRONBALLS,
   .ak_strName = "ETRSCannonballs", .ak_iManaPerUnit = 700, .ak_ulTakeFlag = 0x80},
  {.ak_piCount = &W::m_iSniperBullets, .ak_piMax = &W::m_iMaxSniperBullets, .ak_iBaseMax = 50,
   .ak_aitItem = AIT_SNIPERBULLETS, .ak_strName = "ETRSSniper bullets", .ak_iManaPerUnit = 200, .ak_ulTakeFlag = 0x100},
};
// A pack lists shells before bullets.
constexpr INDEX _aiPackOrder[AK_COUNT] = {AK_SHELLS, AK_BULLETS, AK_ROCKETS, AK_GRENADES, AK_NAPALM, AK_ELECTRICITY, AK_IRONBALLS, AK_SNIPERBULLETS};
constexpr const char *TEXT_AMMO_PACK = "ETRSAmmo pack";
// Maxima never grow past this, however rich the session.
constexpr INDEX MAX_AMMO_TOP = 999;

// What one weapon holds: the kind its shots use (-1 for none) and how much of it a shot needs, what the HUD
// shows as its maximum, the ammunition that comes with it (a minimum, and the mana per unit), and the item
// it drops as.
struct WeaponAmmoRow {
  INDEX wa_iKind = -1;
  INDEX wa_iNeeded = 0;
  INDEX wa_iMaxKind = -1;         // -1: the fixed maximum below
  INDEX wa_iFixedMax = 0;
  INDEX wa_iDefaultMinimum = 0;  // 0: comes with nothing
  INDEX wa_iDefaultMana = 0;
  WeaponItemType wa_witDropped = WIT_COLT;
};
constexpr WeaponAmmoRow _awaWeapons[] = {
  {.wa_witDropped = WIT_COLT},  // none
  {.wa_witDropped = WIT_COLT},  // knife
  {.wa_iFixedMax = COLT_MAGAZINE, .wa_witDropped = WIT_COLT},  // colt
  {.wa_iFixedMax = COLT_MAGAZINE, .wa_witDropped = WIT_COLT},  // double colt
  // single shotgun
  {.wa_iKind = AK_SHELLS, .wa_iNeeded = 1, .wa_iMaxKind = AK_SHELLS,
   .wa_iDefaultMinimum = 10, .wa_iDefaultMana = 70, .wa_witDropped = WIT_SINGLESHOTGUN},
  // double shotgun
  {.wa_iKind = AK_SHELLS, .wa_iNeeded = 2, .wa_iMaxKind = AK_SHELLS,
   .wa_iDefaultMinimum = 20, .wa_iDefaultMana = 70, .wa_witDropped = WIT_DOUBLESHOTGUN},
  // tommygun
  {.wa_iKind = AK_BULLETS, .wa_iNeeded = 1, .wa_iMaxKind = AK_BULLETS,
   .wa_iDefaultMinimum = 50, .wa_iDefaultMana = 10, .wa_witDropped = WIT_TOMMYGUN},
  // minigun
  {.wa_iKind = AK_BULLETS, .wa_iNeeded = 1, .wa_iMaxKind = AK_BULLETS,
   .wa_iDefaultMinimum = 100, .wa_iDefaultMana = 10, .wa_witDropped = WIT_MINIGUN},
  // rocket launcher
  {.wa_iKind = AK_ROCKETS, .wa_iNeeded = 1, .wa_iMaxKind = AK_ROCKETS,
   .wa_iDefaultMinimum = 5, .wa_iDefaultMana = 150, .wa_witDropped = WIT_ROCKETLAUNCHER},
  // grenade launcher
  {.wa_iKind = AK_GRENADES, .wa_iNeeded = 1, .wa_iMaxKind = AK_GRENADES,
   .wa_iDefaultMinimum = 5, .wa_iDefaultMana = 100, .wa_witDropped = WIT_GRENADELAUNCHER},
  {.wa_iMaxKind = AK_NAPALM, .wa_witDropped = WIT_CHAINSAW},  // chainsaw: shows the napalm maximum
  // flamer
  {.wa_iKind = AK_NAPALM, .wa_iNeeded = 1, .wa_iMaxKind = AK_NAPALM,
   .wa_iDefaultMinimum = 50, .wa_iDefaultMana = 15, .wa_witDropped = WIT_FLAMER},
  // laser
  {.wa_iKind = AK_ELECTRICITY, .wa_iNeeded = 1, .wa_iMaxKind = AK_ELECTRICITY,
   .wa_iDefaultMinimum = 50, .wa_iDefaultMana = 15, .wa_witDropped = WIT_LASER},
  // sniper
  {.wa_iKind = AK_SNIPERBULLETS, .wa_iNeeded = 1, .wa_iMaxKind = AK_SNIPERBULLETS,
   .wa_iDefaultMinimum = 15, .wa_iDefaultMana = 10, .wa_witDropped = WIT_SNIPER},
  // iron cannon
  {.wa_iKind = AK_IRONBALLS, .wa_iNeeded = 1, .wa_iMaxKind = AK_IRONBALLS,
   .wa_iDefaultMinimum = 1, .wa_iDefaultMana = 700, .wa_witDropped = WIT_CANNON},
};
static_assert(sizeof(_awaWeapons) / sizeof(_awaWeapons[0]) == WEAPON_IRONCANNON + 1);

// A weapon item: the weapon it gives, its picked-up text and its message file. The obsolete type gives
// the weapon of its own number and shows and sends nothing.
struct WeaponItemRow {
  WeaponType wi_wtWeapon = WEAPON_NONE;
  const char *wi_strText = "";     // marked for translation; "" for none
  const char *wi_strMessage = "";  // "" for none
};
constexpr WeaponItemRow _awiItems[] = {
  {.wi_wtWeapon = WEAPON_COLT, .wi_strText = "ETRSShofield .45 w/ TMAR",
   .wi_strMessage = "Data\\Messages\\Weapons\\colt.txt"},
  {.wi_wtWeapon = WEAPON_SINGLESHOTGUN, .wi_strText = "ETRS12 Gauge Pump Action Shotgun",
   .wi_strMessage = "Data\\Messages\\Weapons\\singleshotgun.txt"},
  {.wi_wtWeapon = WEAPON_DOUBLESHOTGUN, .wi_strText = "ETRSDouble Barrel Coach Gun",
   .wi_strMessage = "Data\\Messages\\Weapons\\doubleshotgun.txt"},
  {.wi_wtWeapon = WEAPON_TOMMYGUN, .wi_strText = "ETRSM1-A2 Tommygun",
   .wi_strMessage = "Data\\Messages\\Weapons\\tommygun.txt"},
  {.wi_wtWeapon = WEAPON_MINIGUN, .wi_strText = "ETRSXM214-A Minigun",
   .wi_strMessage = "Data\\Messages\\Weapons\\minigun.txt"},
  {.wi_wtWeapon = WEAPON_ROCKETLAUNCHER, .wi_strText = "ETRSXPML21 Rocket Launcher",
   .wi_strMessage = "Data\\Messages\\Weapons\\rocketlauncher.txt"},
  {.wi_wtWeapon = WEAPON_GRENADELAUNCHER, .wi_strText = "ETRSMKIII Grenade Launcher",
   .wi_strMessage = "Data\\Messages\\Weapons\\grenadelauncher.txt"},
  {.wi_wtWeapon = WEAPON_SNIPER, .wi_strText = "ETRSRAPTOR 16mm Sniper",
   .wi_strMessage = "DataMP\\Messages\\Weapons\\sniper.txt"},
  {.wi_wtWeapon = WEAPON_FLAMER, .wi_strText = "ETRSXOP Flamethrower",
   .wi_strMessage = "DataMP\\Messages\\Weapons\\flamer.txt"},
  {.wi_wtWeapon = WEAPON_LASER, .wi_strText = "ETRSXL2 Lasergun",
   .wi_strMessage = "Data\\Messages\\Weapons\\laser.txt"},
  {.wi_wtWeapon = WEAPON_CHAINSAW, .wi_strText = "ETRS'Bonecracker' P-LAH Chainsaw",
   .wi_strMessage = "DataMP\\Messages\\Weapons\\chainsaw.txt"},
  {.wi_wtWeapon = WEAPON_IRONCANNON, .wi_strText = "ETRSTLR Cannon",
   .wi_strMessage = "Data\\Messages\\Weapons\\cannon.txt"},
  {.wi_wtWeapon = WEAPON_SNIPER},
};
static_assert(sizeof(_awiItems) / sizeof(_awiItems[0]) == WIT_OBSOLETE);
static_assert((INDEX)WIT_OBSOLETE == (INDEX)WEAPON_SNIPER, "the obsolete item gives the weapon of its own number");

const char *TextOf(const char *strMarked) { return Translate(strMarked, 4); }

using vl::SaturatedIndex;
using vl::SaturatedSum;

INDEX ManaFor(INDEX ctUnits, INDEX iManaPerUnit) {
  return SaturatedIndex((DOUBLE)((long long)ctUnits * iManaPerUnit / 10));
}

// The session's ammunition factor: below 1 (and not a number) it counts as 1; beyond the top it makes
// every maximum the top.
DOUBLE AmmoFactor() {
  const DOUBLE f = SP_FLOAT(SP_AMMO_QUANTITY);
  if (!(f >= 1.0)) return 1.0;
  return f > (DOUBLE)MAX_AMMO_TOP ? (DOUBLE)MAX_AMMO_TOP : f;
}

}  // namespace

void CPlayerWeapons::ResetWeaponMovingOffset() {
  m_fChargeOffsetLast = 0;
  m_fChargeOffset = 0;
  m_tmShakeStartTime = 0;
}

void CPlayerWeapons::InitializeWeapons(INDEX iGiveWeapons, INDEX iTakeWeapons, ULONG ulTakeAmmo, FLOAT fMaxAmmoRatio) {
  ResetWeaponMovingOffset();
  const ULONG ulOld = (ULONG)m_iAvailableWeapons;
  // The knife and the colt are always owned, and only the fourteen weapon bits survive.
  const ULONG ulBasic = WeaponBit(WEAPON_KNIFE) | WeaponBit(WEAPON_COLT);
  m_iAvailableWeapons = (INDEX)((((ULONG)m_iAvailableWeapons & ~(ULONG)iTakeWeapons) | (ULONG)iGiveWeapons | ulBasic) & WEAPONS_ALL);
  // Counted against the maxima as they stand before the session scales them.
  for (INDEX w = WEAPON_KNIFE; w <= WEAPON_IRONCANNON; w++) {
    if ((WeaponBit(w) & (ULONG)m_iAvailableWeapons) && !(WeaponBit(w) & ulOld)) AddDefaultAmmoForWeapon(w, fMaxAmmoRatio);
  }
  const DOUBLE fFactor = AmmoFactor();
  for (const AmmoKind &ak : _aakAmmo) {
    this->*ak.ak_piMax = (INDEX)std::min(std::ceil(fFactor * ak.ak_iBaseMax), (DOUBLE)MAX_AMMO_TOP);
    if (ulTakeAmmo & ak.ak_ulTakeFlag) this->*ak.ak_piCount = 0;
  }
  Precache();
  m_fMinigunAngle = m_fMinigunAngleLast = m_fMinigunSpinSpeed = 0;
  // The best weapon is in hand at once, without a change.
  SelectNewWeapon();
  m_iCurrentWeapon = m_iWantedWeapon;
  Variant().wv_pwm->wpn_iCurrent = m_iCurrentWeapon;
  m_bChangeWeaponRequested = FALSE;
  SetCurrentWeaponModel();
  PlayDefaultAnim();
  if (CPlayerAnimator *ppa = GetAnimator()) {
    ppa->RemoveWeapon();
    ppa->SetWeapon();
  }
}

void CPlayerWeapons::ClearWeapons() {
  m_iAvailableWeapons = (INDEX)(WeaponBit(WEAPON_KNIFE) | WeaponBit(WEAPON_COLT));
  m_iColtRounds = COLT_MAGAZINE;
  for (const AmmoKind &ak : _aakAmmo) this->*ak.ak_piCount = 0;
}

INDEX CPlayerWeapons::GetAmmo() {
  const INDEX w = IsWeaponNumber(m_iCurrentWeapon) ? m_iCurrentWeapon : WEAPON_NONE;
  if (w == WEAPON_COLT || w == WEAPON_DOUBLECOLT) return m_iColtRounds;
  const INDEX iKind = _awaWeapons[w].wa_iKind;
  return iKind >= 0 ? this->*_aakAmmo[iKind].ak_piCount : 0;
}

INDEX CPlayerWeapons::GetMaxAmmo() {
  const WeaponAmmoRow &wa = _awaWeapons[IsWeaponNumber(m_iCurrentWeapon) ? m_iCurrentWeapon : WEAPON_NONE];
  return wa.wa_iMaxKind >= 0 ? this->*_aakAmmo[wa.wa_iMaxKind].ak_piMax : wa.wa_iFixedMax;
}

BOOL CPlayerWeapons::HasAmmo(INDEX iWeapon) {
  if (!IsWeaponNumber(iWeapon)) return FALSE;
  const WeaponAmmoRow &wa = _awaWeapons[iWeapon];
  return wa.wa_iKind < 0 || this->*_aakAmmo[wa.wa_iKind].ak_piCount >= wa.wa_iNeeded;
}

void CPlayerWeapons::AddDefaultAmmoForWeapon(INDEX iWeapon, FLOAT fMaxAmmoRatio) {
  const WeaponAmmoRow &wa = _awaWeapons[IsWeaponNumber(iWeapon) ? iWeapon : WEAPON_NONE];
  if (wa.wa_iDefaultMinimum > 0) {
    const AmmoKind &ak = _aakAmmo[wa.wa_iKind];
    // The minimum also when the ratio gives no more, or is not a number.
    DOUBLE fAmount = (DOUBLE)(this->*ak.ak_piMax) * fMaxAmmoRatio;
    if (!(fAmount > wa.wa_iDefaultMinimum)) fAmount = wa.wa_iDefaultMinimum;
    const INDEX iAmount = SaturatedIndex(fAmount);
    this->*ak.ak_piCount = SaturatedSum(this->*ak.ak_piCount, iAmount);
    AddManaToPlayer(ManaFor(iAmount, wa.wa_iDefaultMana));
  }
  ClampAllAmmo();
}

void CPlayerWeapons::AddManaToPlayer(INDEX iMana) {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  ppl->m_iMana = SaturatedSum(ppl->m_iMana, iMana);
  ppl->m_fPickedMana += (FLOAT)iMana;
}

void CPlayerWeapons::ClampAllAmmo() {
  // Never below none either: what an item or a pack adds saturates, and a count under zero has no meaning.
  for (const AmmoKind &ak : _aakAmmo) this->*ak.ak_piCount = std::max(std::min(this->*ak.ak_piCount, this->*ak.ak_piMax), 0);
}

BOOL CPlayerWeapons::ReceiveWeapon(const EWeaponItem &ee) {
  // An item of a type nobody knows gives nothing and stays where it is.
  if (ee.iWeapon < WIT_COLT || ee.iWeapon > WIT_OBSOLETE) return FALSE;
  const WeaponItemRow &wi = _awiItems[ee.iWeapon - 1];
  // A second colt makes the pair.
  INDEX iWeapon = wi.wi_wtWeapon;
  if (iWeapon == WEAPON_COLT && IsOwned(WEAPON_COLT)) iWeapon = WEAPON_DOUBLECOLT;
  const ULONG ulOld = (ULONG)m_iAvailableWeapons;
  m_iAvailableWeapons = (INDEX)(ulOld | WeaponBit(iWeapon));
  Precache();
  CPlayer *ppl = GetPlayer();
  // An item without a text or a message file shows and sends nothing.
  if (ppl != nullptr && wi.wi_strText[0] != 0) ppl->ItemPicked(TextOf(wi.wi_strText), 0);
  if (ppl != nullptr && wi.wi_strMessage[0] != 0 && SP_BOOL(SP_COOPERATIVE)) {
    EComputerMessage eMessage;
    eMessage.fnmMessage = CTFileName(wi.wi_strMessage);
    ppl->SendEvent(eMessage);
  }
  AddDefaultAmmoForWeapon(iWeapon, 0);

  BOOL bChange = FALSE;
  switch (ppl != nullptr ? (INDEX)ppl->GetSettings()->ps_iWeaponAutoSelect : (INDEX)PS_WAS_NONE) {
    case PS_WAS_ONLYNEW: bChange = (ULONG)m_iAvailableWeapons != ulOld; break;
    case PS_WAS_ALL: bChange = TRUE; break;
    case PS_WAS_BETTER: bChange = FindRemapedPos(m_iCurrentWeapon) < FindRemapedPos(iWeapon); break;
    default: break;
  }
  // The state machine takes the change up from its begin event.
  if (bChange && WeaponSelectOk(iWeapon)) SendEvent(EBegin());
  return TRUE;
}

BOOL CPlayerWeapons::ReceiveAmmo(const EAmmoItem &ee) {
  if (SP_BOOL(SP_INFINITE_AMMO)) return TRUE;
  CPlayer *ppl = GetPlayer();
  for (const AmmoKind &ak : _aakAmmo) {
    if (ak.ak_aitItem != ee.eAmmoType) continue;
    INDEX &iCount = this->*ak.ak_piCount;
    // A full kind refuses the item, which stays.
    if (iCount >= this->*ak.ak_piMax) {
      iCount = this->*ak.ak_piMax;
      return FALSE;
    }
    iCount = SaturatedSum(iCount, ee.iQuantity);
    if (ppl != nullptr) ppl->ItemPicked(TextOf(ak.ak_strName), (FLOAT)ee.iQuantity);
    AddManaToPlayer(ManaFor(ee.iQuantity, ak.ak_iManaPerUnit));
    ClampAllAmmo();
    return TRUE;
  }
  // The two packs of the enumeration that levels are not to use; the back pack scales with the session's
  // factor as it stands.
  DOUBLE f = SP_FLOAT(SP_AMMO_QUANTITY);
  if (!(f == f)) f = 1.0;
  auto Add = [&](INDEX iKind, DOUBLE fPerFactor) {
    INDEX &iCount = this->*_aakAmmo[iKind].ak_piCount;
    iCount = SaturatedSum(iCount, std::max(SaturatedIndex(std::trunc(f * fPerFactor)), 0));
  };
  if (ee.eAmmoType == AIT_BACKPACK) {
    Add(AK_SHELLS, 20);
    Add(AK_BULLETS, 200);
    Add(AK_ROCKETS, 5);
    if (ppl != nullptr) ppl->ItemPicked(TextOf(TEXT_AMMO_PACK), 0);
    AddManaToPlayer(10000000);
  } else if (ee.eAmmoType == AIT_VALKORPACK) {
    Add(AK_SHELLS, 100);
    Add(AK_BULLETS, 500);
    Add(AK_GRENADES, 50);
    Add(AK_ROCKETS, 50);
    Add(AK_ELECTRICITY, 400);
    Add(AK_IRONBALLS, 30);
    if (ppl != nullptr) ppl->ItemPicked(TextOf(TEXT_AMMO_PACK), 0);
  }
  // Any other type (the obsolete one among them) is taken and changes nothing.
  ClampAllAmmo();
  return TRUE;
}

BOOL CPlayerWeapons::ReceivePackAmmo(const EAmmoPackItem &ee) {
  if (SP_BOOL(SP_INFINITE_AMMO)) return TRUE;
  const INDEX aiAmounts[AK_COUNT] = {ee.iShells, ee.iBullets, ee.iRockets, ee.iGrenades,
                                     ee.iNapalm, ee.iElectricity, ee.iIronBalls, ee.iSniperBullets};
  BOOL bUseful = FALSE;
  for (INDEX i = 0; i < AK_COUNT; i++) {
    const AmmoKind &ak = _aakAmmo[_aiPackOrder[i]];
    if (aiAmounts[i] >= 1 && this->*ak.ak_piCount < this->*ak.ak_piMax) bUseful = TRUE;
  }
  if (!bUseful) return FALSE;
  for (INDEX i = 0; i < AK_COUNT; i++) {
    INDEX &iCount = this->*_aakAmmo[_aiPackOrder[i]].ak_piCount;
    iCount = SaturatedSum(iCount, aiAmounts[i]);
  }
  ClampAllAmmo();
  // The pack's own amounts, even where the maximum kept less; more than four kinds read as a pack.
  CTString strText;
  INDEX ctKinds = 0;
  for (INDEX i = 0; i < AK_COUNT; i++) {
    if (aiAmounts[i] == 0) continue;
    strText = CTString::Format("%s %d %s,", strText.c_str(), (int)aiAmounts[i], TextOf(_aakAmmo[_aiPackOrder[i]].ak_strName));
    ctKinds++;
  }
  strText.RemoveSuffix(",");
  if (ctKinds > 4) strText = TextOf(TEXT_AMMO_PACK);
  if (CPlayer *ppl = GetPlayer()) ppl->ItemPicked(strText, 0);
  return TRUE;
}

void CPlayerWeapons::DropWeapon() {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  CEntity *pen = CreateEntity(ppl->GetPlacement(), (SLONG)Component(CLASS_WEAPONITEM));
  auto *pwi = dynamic_cast<CWeaponItem *>(pen);
  if (pwi == nullptr) {
    pen->Destroy();
    return;
  }
  const INDEX w = IsWeaponNumber(m_iCurrentWeapon) ? m_iCurrentWeapon : WEAPON_NONE;
  pwi->m_eType = _awaWeapons[w].wa_witDropped;
  pwi->m_bDropped = TRUE;
  pwi->Initialize(EVoid());
  // Thrown to the player's right, up and forward.
  pwi->GiveImpulseTranslationAbsolute(ppl->GetRotationMatrix() * FLOAT3D(5.0f, 10.0f, -7.5f));
}

void CPlayerWeapons::CheatGiveAll() {
  m_iAvailableWeapons = (INDEX)WEAPONS_ALL;
  for (const AmmoKind &ak : _aakAmmo) this->*ak.ak_piCount = this->*ak.ak_piMax;
  Precache();
}

void CPlayerWeapons::CheatOpen() {
  if (m_penTargetedEntity != nullptr && m_penTargetedEntity->IsOfClass(vl::names::MovingBrush)) {
    m_penTargetedEntity->SendEvent(ETrigger());
  }
}
