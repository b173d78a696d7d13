// What the player does with an item it touches: takes it, refuses it, or hands it to its weapons; and the
// body information others read from it.
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Items/ItemEvents.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <cmath>

namespace {

// Raises the value by an item's amount up to its top; FALSE, with the value unchanged, when the item would
// not lift it past the next whole point (also when the value is already above the top).
BOOL RaiseUpTo(FLOAT &fValue, FLOAT fAmount, BOOL bOverTop, FLOAT fTop, FLOAT fLimit) {
  FLOAT fNew = fValue + fAmount;
  const FLOAT fCap = bOverTop ? fLimit : fTop;
  if (fNew > fCap) fNew = fCap;
  if (std::ceil(fValue) >= std::ceil(fNew)) return FALSE;
  fValue = fNew;
  return TRUE;
}

}  // namespace

void CPlayer::ItemPicked(const CTString &strName, FLOAT fAmount) {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  // A pick-up after a pause starts a new burst on the HUD.
  if (tmNow > m_tmLastPicked + 2.0f) {
    m_strPickedName = "";
    m_fPickedMana = 0.0f;
  }
  if (strName != m_strPickedName) {
    m_strPickedName = strName;
    m_fPickedAmount = 0.0f;
  }
  m_fPickedAmount = vl::SaturatedSum(m_fPickedAmount, fAmount);
  m_tmLastPicked = tmNow;
}

UQUAD CPlayer::GetKeys() const { return (UQUAD)(ULONG)m_ulKeys | ((UQUAD)(ULONG)m_ulKeysHigh << 32); }

void CPlayer::SetKeys(UQUAD uqKeys) {
  m_ulKeys = (INDEX)(ULONG)uqKeys;
  m_ulKeysHigh = (INDEX)(ULONG)(uqKeys >> 32);
}

BOOL CPlayer::ReceiveItem(const CEntityEvent &ee) {
  if (ee.Is<EHealth>()) {
    const EHealth &eHealth = ee.As<EHealth>();
    FLOAT fHealth = GetHealth();
    if (!RaiseUpTo(fHealth, eHealth.fAmount, eHealth.bOverTop, GetHealthTop(), GetHealthLimit())) return FALSE;
    SetHealth(fHealth);
    ItemPicked(TRANS("Health"), eHealth.fAmount);
    m_iMana = vl::SaturatedSum(m_iMana, vl::SaturatedIndex(eHealth.fAmount));
    m_fPickedMana = vl::SaturatedSum(m_fPickedMana, eHealth.fAmount);
    return TRUE;
  }
  if (ee.Is<EArmor>()) {
    const EArmor &eArmor = ee.As<EArmor>();
    if (!RaiseUpTo(m_fArmor, eArmor.fAmount, eArmor.bOverTop, GetArmorTop(), GetArmorLimit())) return FALSE;
    ItemPicked(TRANS("Armor"), eArmor.fAmount);
    m_iMana = vl::SaturatedSum(m_iMana, vl::SaturatedIndex(eArmor.fAmount));
    m_fPickedMana = vl::SaturatedSum(m_fPickedMana, eArmor.fAmount);
    return TRUE;
  }
  if (ee.Is<EMessageItem>()) {
    // Taken also when the message is known already: the inbox then stays as it is.
    ReceiveComputerMessage(ee.As<EMessageItem>().fnmMessage, CMF_ANALYZE);
    ItemPicked(TRANS("Ancient papyrus"), 0.0f);
    return TRUE;
  }
  if (ee.Is<EWeaponItem>() || ee.Is<EAmmoItem>() || ee.Is<EAmmoPackItem>()) {
    CPlayerWeapons *penWeapons = GetPlayerWeapons();
    if (penWeapons == nullptr) return FALSE;
    if (ee.Is<EWeaponItem>()) return penWeapons->ReceiveWeapon(ee.As<EWeaponItem>());
    if (ee.Is<EAmmoItem>()) return penWeapons->ReceiveAmmo(ee.As<EAmmoItem>());
    return penWeapons->ReceivePackAmmo(ee.As<EAmmoPackItem>());
  }
  if (ee.Is<EKey>()) {
    // Scripted actions take no keys.
    if (m_penCurrentActionMarker != nullptr) return FALSE;
    const KeyItemType kit = ee.As<EKey>().eKeyType;
    // A kind outside the enumeration names no key.
    if (kit < 0 || kit >= KIT_COUNT) return FALSE;
    UQUAD uqKey = KeyBit(kit);
    // These are taken every time and leave no trace.
    if (kit == KIT_JAGUARGOLDDUMMY || kit == KIT_HAWKWINGS01DUMMY || kit == KIT_HAWKWINGS02DUMMY ||
        kit == KIT_TABLESDUMMY) {
      uqKey = 0;
    }
    const UQUAD uqKeys = GetKeys();
    if (uqKeys & uqKey) return FALSE;
    SetKeys(uqKeys | uqKey);
    const CTString strKey = GetKeyName(kit);
    ItemPicked(strKey, 0.0f);
    if (SP_BOOL(SP_COOPERATIVE) && !SP_BOOL(SP_SINGLE_PLAYER)) {
      CPrintF(TRANS("^cFFFFFF%s - %s^r\n"), GetPlayerName().c_str(), strKey.c_str());
    }
    return TRUE;
  }
  if (ee.Is<EPowerUp>()) {
    // A new power-up of a running kind starts its time anew rather than adding to what is left.
    const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
    // The timed power-ups: until when each lasts, for how long, and the text it shows.
    static const struct {
      PowerUpItemType puit;
      FLOAT CPlayer::*ptmUntil;
      FLOAT CPlayer::*ptmFor;
      const char *strText;
    } aTimed[] = {
        {PUIT_INVISIB, &CPlayer::m_tmInvisibility, &CPlayer::m_tmInvisibilityMax, TRANS("^cABE3FFInvisibility")},
        {PUIT_INVULNER, &CPlayer::m_tmInvulnerability, &CPlayer::m_tmInvulnerabilityMax, TRANS("^c00B440Invulnerability")},
        {PUIT_DAMAGE, &CPlayer::m_tmValkorDamage, &CPlayer::m_tmValkorDamageMax, TRANS("^cFF0000Valkor Damage!")},
        {PUIT_SPEED, &CPlayer::m_tmValkorSpeed, &CPlayer::m_tmValkorSpeedMax, TRANS("^cFF9400Valkor Speed")},
    };
    const PowerUpItemType puit = ee.As<EPowerUp>().ePowerUpType;
    for (const auto &t : aTimed) {
      if (t.puit != puit) continue;
      this->*t.ptmUntil = tmNow + this->*t.ptmFor;
      ItemPicked(t.strText, 0.0f);
      return TRUE;
    }
    switch (puit) {
      case PUIT_BOMB:
        m_iBombsLeft = vl::SaturatedSum(m_iBombsLeft, 1);
        ItemPicked(TRANS("^cFF0000Valkor Bomb!"), 0.0f);
        if (SP_BOOL(SP_COOPERATIVE)) {
          EComputerMessage eMsg;
          eMsg.fnmMessage = CTFILENAME("DataMP\\Messages\\Weapons\\valkorbomb.txt");
          SendEvent(eMsg);
        }
        return TRUE;
      default: return FALSE;
    }
  }
  return FALSE;
}

void *CPlayer::GetEntityInfo() {
  static EntityInfo eiPlayerStand = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 80.0f,
                                     .eil_afSourceOffset = {0, 1.7f, 0}, .eil_afTargetOffset = {0, 1.0f, 0}};
  static EntityInfo eiPlayerCrouch = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 80.0f,
                                      .eil_afSourceOffset = {0, 1.2f, 0}, .eil_afTargetOffset = {0, 0.7f, 0}};
  static EntityInfo eiPlayerSwim = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 40.0f};
  switch (m_pstState) {
    case PST_CROUCH: return &eiPlayerCrouch;
    case PST_SWIM:
    case PST_DIVE: return &eiPlayerSwim;
    default: return &eiPlayerStand;
  }
}
