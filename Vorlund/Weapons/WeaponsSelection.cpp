// Which weapon to change to: by key, next and previous in the cycle, the other weapon of a key, and the
// best weapon with ammunition. Every request starts from the wanted weapon, so quick requests step on
// from the last one.
#include <Vorlund/Weapons/PlayerWeapons.h>

namespace {

// One weapon: its key, the other weapon of that key, and its pair: the weaker weapon it stands for as the
// primary one (PrimaryToSecondary) and the stronger one as the secondary (SecondaryToPrimary), itself
// where it has none.
struct WeaponSlotRow {
  INDEX ws_iSlot = 0;
  WeaponType ws_wtAlternative = WEAPON_NONE;
  WeaponType ws_wtAsSecondary = WEAPON_NONE;
  WeaponType ws_wtAsPrimary = WEAPON_NONE;
};
constexpr WeaponSlotRow _awsSlots[] = {
  {.ws_iSlot = 0, .ws_wtAlternative = WEAPON_NONE, .ws_wtAsSecondary = WEAPON_NONE,
   .ws_wtAsPrimary = WEAPON_NONE},  // none
  {.ws_iSlot = 1, .ws_wtAlternative = WEAPON_CHAINSAW, .ws_wtAsSecondary = WEAPON_KNIFE,
   .ws_wtAsPrimary = WEAPON_CHAINSAW},  // knife
  {.ws_iSlot = 2, .ws_wtAlternative = WEAPON_DOUBLECOLT, .ws_wtAsSecondary = WEAPON_COLT,
   .ws_wtAsPrimary = WEAPON_DOUBLECOLT},  // colt
  {.ws_iSlot = 2, .ws_wtAlternative = WEAPON_COLT, .ws_wtAsSecondary = WEAPON_COLT,
   .ws_wtAsPrimary = WEAPON_DOUBLECOLT},  // double colt
  {.ws_iSlot = 3, .ws_wtAlternative = WEAPON_DOUBLESHOTGUN, .ws_wtAsSecondary = WEAPON_SINGLESHOTGUN,
   .ws_wtAsPrimary = WEAPON_DOUBLESHOTGUN},  // single shotgun
  {.ws_iSlot = 3, .ws_wtAlternative = WEAPON_SINGLESHOTGUN, .ws_wtAsSecondary = WEAPON_SINGLESHOTGUN,
   .ws_wtAsPrimary = WEAPON_DOUBLESHOTGUN},  // double shotgun
  {.ws_iSlot = 4, .ws_wtAlternative = WEAPON_MINIGUN, .ws_wtAsSecondary = WEAPON_TOMMYGUN,
   .ws_wtAsPrimary = WEAPON_MINIGUN},  // tommygun
  {.ws_iSlot = 4, .ws_wtAlternative = WEAPON_TOMMYGUN, .ws_wtAsSecondary = WEAPON_TOMMYGUN,
   .ws_wtAsPrimary = WEAPON_MINIGUN},  // minigun
  {.ws_iSlot = 5, .ws_wtAlternative = WEAPON_GRENADELAUNCHER, .ws_wtAsSecondary = WEAPON_GRENADELAUNCHER,
   .ws_wtAsPrimary = WEAPON_ROCKETLAUNCHER},  // rocket launcher
  {.ws_iSlot = 5, .ws_wtAlternative = WEAPON_ROCKETLAUNCHER, .ws_wtAsSecondary = WEAPON_GRENADELAUNCHER,
   .ws_wtAsPrimary = WEAPON_ROCKETLAUNCHER},  // grenade launcher
  {.ws_iSlot = 1, .ws_wtAlternative = WEAPON_KNIFE, .ws_wtAsSecondary = WEAPON_KNIFE,
   .ws_wtAsPrimary = WEAPON_CHAINSAW},  // chainsaw
  {.ws_iSlot = 6, .ws_wtAlternative = WEAPON_SNIPER, .ws_wtAsSecondary = WEAPON_FLAMER,
   .ws_wtAsPrimary = WEAPON_SNIPER},  // flamer
  {.ws_iSlot = 7, .ws_wtAlternative = WEAPON_LASER, .ws_wtAsSecondary = WEAPON_LASER,
   .ws_wtAsPrimary = WEAPON_LASER},  // laser
  {.ws_iSlot = 6, .ws_wtAlternative = WEAPON_FLAMER, .ws_wtAsSecondary = WEAPON_FLAMER,
   .ws_wtAsPrimary = WEAPON_SNIPER},  // sniper
  {.ws_iSlot = 8, .ws_wtAlternative = WEAPON_IRONCANNON, .ws_wtAsSecondary = WEAPON_IRONCANNON,
   .ws_wtAsPrimary = WEAPON_IRONCANNON},  // iron cannon
  {.ws_iSlot = 0, .ws_wtAlternative = WEAPON_NONE, .ws_wtAsSecondary = WEAPON_LAST,
   .ws_wtAsPrimary = WEAPON_LAST},  // 15
};
static_assert(sizeof(_awsSlots) / sizeof(_awsSlots[0]) == WEAPON_LAST + 1);

// The stronger weapon of each key 1 to 8.
constexpr WeaponType _awtStronger[] = {WEAPON_NONE, WEAPON_CHAINSAW, WEAPON_DOUBLECOLT, WEAPON_DOUBLESHOTGUN,
                                       WEAPON_MINIGUN, WEAPON_ROCKETLAUNCHER, WEAPON_FLAMER, WEAPON_LASER,
                                       WEAPON_IRONCANNON};

// The cycle of next and previous: positions 1 to 14 hold the weapons.
constexpr INDEX _aiCycle[] = {WEAPON_NONE, WEAPON_KNIFE, WEAPON_CHAINSAW, WEAPON_COLT, WEAPON_DOUBLECOLT,
                              WEAPON_SINGLESHOTGUN, WEAPON_DOUBLESHOTGUN, WEAPON_TOMMYGUN, WEAPON_MINIGUN,
                              WEAPON_ROCKETLAUNCHER, WEAPON_GRENADELAUNCHER, WEAPON_FLAMER, WEAPON_SNIPER, WEAPON_LASER,
                              WEAPON_IRONCANNON, 15, 16, 17};
constexpr INDEX CYCLE_FIRST = 1, CYCLE_LAST = 14;

// The weapons tried for the best one, by the weapon in hand. The chainsaw, the sniper and the iron cannon
// are never the best; the knife ends every row and is always usable.
constexpr INDEX MAX_PRIORITIES = 9;
struct PriorityRow {
  WeaponType pr_awt[MAX_PRIORITIES];
  INDEX pr_ct;
};
constexpr PriorityRow _aprGuns = {{WEAPON_MINIGUN, WEAPON_TOMMYGUN, WEAPON_DOUBLESHOTGUN, WEAPON_SINGLESHOTGUN,
                                   WEAPON_DOUBLECOLT, WEAPON_COLT, WEAPON_KNIFE}, 7};
constexpr PriorityRow _aprLaunchers = {{WEAPON_ROCKETLAUNCHER, WEAPON_GRENADELAUNCHER, WEAPON_MINIGUN, WEAPON_TOMMYGUN,
                                        WEAPON_DOUBLESHOTGUN, WEAPON_SINGLESHOTGUN, WEAPON_DOUBLECOLT, WEAPON_COLT,
                                        WEAPON_KNIFE}, 9};
constexpr PriorityRow _aprEnergy = {{WEAPON_LASER, WEAPON_FLAMER, WEAPON_MINIGUN, WEAPON_TOMMYGUN,
                                     WEAPON_DOUBLESHOTGUN, WEAPON_SINGLESHOTGUN, WEAPON_DOUBLECOLT, WEAPON_COLT,
                                     WEAPON_KNIFE}, 9};
constexpr PriorityRow _aprKnifeOnly = {{WEAPON_KNIFE}, 1};
constexpr const PriorityRow *_apprByWeapon[] = {
  &_aprGuns,       &_aprGuns,     &_aprGuns,     &_aprGuns,      &_aprGuns,   &_aprGuns, &_aprGuns, &_aprGuns,
  &_aprLaunchers,  &_aprLaunchers, &_aprEnergy,  &_aprEnergy,    &_aprEnergy, &_aprGuns, &_aprLaunchers,
};
static_assert(sizeof(_apprByWeapon) / sizeof(_apprByWeapon[0]) == WEAPON_IRONCANNON + 1);

const WeaponSlotRow &SlotRowOf(INDEX iWeapon) { return _awsSlots[iWeapon >= 0 && iWeapon <= WEAPON_LAST ? iWeapon : 0]; }

}  // namespace

INDEX CPlayerWeapons::GetSelectedWeapon(INDEX iWeapon) { return SlotRowOf(iWeapon).ws_iSlot; }
WeaponType CPlayerWeapons::GetAltWeapon(INDEX iWeapon) { return SlotRowOf(iWeapon).ws_wtAlternative; }
WeaponType CPlayerWeapons::PrimaryToSecondary(INDEX iWeapon) {
  return IsWeaponNumber(iWeapon) ? SlotRowOf(iWeapon).ws_wtAsSecondary : (WeaponType)iWeapon;
}
WeaponType CPlayerWeapons::SecondaryToPrimary(INDEX iWeapon) {
  return IsWeaponNumber(iWeapon) ? SlotRowOf(iWeapon).ws_wtAsPrimary : (WeaponType)iWeapon;
}

WeaponType CPlayerWeapons::GetStrongerWeapon(INDEX iSlot) {
  return iSlot >= 1 && iSlot <= 8 ? _awtStronger[iSlot] : WEAPON_NONE;
}

INDEX CPlayerWeapons::FindRemapedPos(INDEX iWeapon) {
  for (INDEX i = 0; i < (INDEX)(sizeof(_aiCycle) / sizeof(_aiCycle[0])); i++) {
    if (_aiCycle[i] == iWeapon) return i;
  }
  return 0;
}

// Bounded to one round of the cycle: a saved or sent inventory where nothing is usable, or a wanted weapon
// outside the cycle, cannot make it go round for ever; then the wanted weapon stays.
WeaponType CPlayerWeapons::FindWeaponInDirection(INDEX iDirection) {
  const INDEX iStart = FindRemapedPos(m_iWantedWeapon);
  INDEX iPos = iStart;
  for (INDEX ct = CYCLE_FIRST; ct <= CYCLE_LAST; ct++) {
    iPos += iDirection;
    if (iPos < CYCLE_FIRST) iPos = CYCLE_LAST;
    if (iPos > CYCLE_LAST) iPos = CYCLE_FIRST;
    if (iPos == iStart) break;
    const INDEX iWeapon = _aiCycle[iPos];
    if (IsOwned(iWeapon) && HasAmmo(iWeapon)) return (WeaponType)iWeapon;
  }
  return m_iWantedWeapon;
}

BOOL CPlayerWeapons::WeaponSelectOk(INDEX iWeapon) {
  if (!IsOwned(iWeapon) || !HasAmmo(iWeapon)) return FALSE;
  if (iWeapon != m_iCurrentWeapon) {
    m_iWantedWeapon = (WeaponType)iWeapon;
    m_bChangeWeaponRequested = TRUE;
  }
  return TRUE;
}

void CPlayerWeapons::SelectNewWeapon() {
  const PriorityRow &pr = IsWeaponNumber(m_iCurrentWeapon) || m_iCurrentWeapon == WEAPON_NONE
                              ? *_apprByWeapon[m_iCurrentWeapon]
                              : _aprKnifeOnly;
  for (INDEX i = 0; i < pr.pr_ct; i++) {
    if (WeaponSelectOk(pr.pr_awt[i])) return;
  }
}

void CPlayerWeapons::SelectWeaponChange(INDEX iSelector) {
  m_tmWeaponChangeTime = (FLOAT)_pTimer->CurrentTick();
  INDEX iCandidate;
  switch (iSelector) {
    case 0:
      m_iWantedWeapon = WEAPON_NONE;
      m_bChangeWeaponRequested = TRUE;
      return;
    case -4: SelectNewWeapon(); return;
    case -3: iCandidate = GetAltWeapon(m_iWantedWeapon); break;
    case -2: iCandidate = FindWeaponInDirection(-1); break;
    case -1: iCandidate = FindWeaponInDirection(+1); break;
    default:
      // The key of the wanted weapon again flips to the other weapon of the key; another key asks for its
      // stronger weapon, or the weaker one when the stronger one cannot be used.
      if (iSelector == GetSelectedWeapon(m_iWantedWeapon)) {
        iCandidate = GetAltWeapon(m_iWantedWeapon);
      } else {
        iCandidate = GetStrongerWeapon(iSelector);
        if (!IsOwned(iCandidate) || !HasAmmo(iCandidate)) iCandidate = GetAltWeapon(iCandidate);
      }
      break;
  }
  if (IsOwned(iCandidate) && HasAmmo(iCandidate)) {
    m_iWantedWeapon = (WeaponType)iCandidate;
    m_bChangeWeaponRequested = TRUE;
  }
}
