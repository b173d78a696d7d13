// Which weapon to change to: by key, next and previous in the cycle, the other weapon of a key, and the
// best weapon with ammunition. Every request starts from the wanted weapon, so quick requests step on
// from the last one.
#include <Vorlund/Weapons/PlayerWeapons.h>

namespace {

// One weapon: its key, the other weapon of that key, and its pair: the weaker weapon it stands for as the
// primary one (PrimaryToSecondary) and the stronger one as the secondary (SecondaryToPrimary), itself
// where it has none.
struct WeaponSlotRow {
  INDEX ws_iSlot;
  WeaponType ws_wtAlternative;
  WeaponType ws_wtAsSecondary;
  WeaponType ws_wtAsPrimary;
};
constexpr WeaponSlotRow _awsSlots[] = {
  {0, WEAPON_NONE, WEAPON_NONE, WEAPON_NONE},                                     // none
  {1, WEAPON_CHAINSAW, WEAPON_KNIFE, WEAPON_CHAINSAW},                            // knife
  {2, WEAPON_DOUBLECOLT, WEAPON_COLT, WEAPON_DOUBLECOLT},                         // colt
  {2, WEAPON_COLT, WEAPON_COLT, WEAPON_DOUBLECOLT},                               // double colt
  {3, WEAPON_DOUBLESHOTGUN, WEAPON_SINGLESHOTGUN, WEAPON_DOUBLESHOTGUN},          // single shotgun
  {3, WEAPON_SINGLESHOTGUN, WEAPON_SINGLESHOTGUN, WEAPON_DOUBLESHOTGUN},          // double shotgun
  {4, WEAPON_MINIGUN, WEAPON_TOMMYGUN, WEAPON_MINIGUN},                           // tommygun
  {4, WEAPON_TOMMYGUN, WEAPON_TOMMYGUN, WEAPON_MINIGUN},                          // minigun
  {5, WEAPON_GRENADELAUNCHER, WEAPON_GRENADELAUNCHER, WEAPON_ROCKETLAUNCHER},     // rocket launcher
  {5, WEAPON_ROCKETLAUNCHER, WEAPON_GRENADELAUNCHER, WEAPON_ROCKETLAUNCHER},      // grenade launcher
  {1, WEAPON_KNIFE, WEAPON_KNIFE, WEAPON_CHAINSAW},                               // chainsaw
  {6, WEAPON_SNIPER, WEAPON_FLAMER, WEAPON_SNIPER},                               // flamer
  {7, WEAPON_LASER, WEAPON_LASER, WEAPON_LASER},                                  // laser
  {6, WEAPON_FLAMER, WEAPON_FLAMER, WEAPON_SNIPER},                               // sniper
  {8, WEAPON_IRONCANNON, WEAPON_IRONCANNON, WEAPON_IRONCANNON},                   // iron cannon
  {0, WEAPON_NONE, WEAPON_LAST, WEAPON_LAST},                                     // 15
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
