#pragma once
// A player carrying the real weapons entity, its animator a recording stand-in: the class file of the
// weapons lies in the write root, which is searched before the test data and its stand-ins.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Items/ItemEvents.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Weapons/WeaponsModule.h>
#include <fstream>

class WeaponsTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;
  CPlayerWeapons *m_ppw = nullptr;

  void SetUp() override {
    PlayerTest::SetUp();
    // The module's variables as a freshly loaded library holds them; the library outlives each test.
    _wmPlayerWeapons = CWeaponsModule();
    std::filesystem::create_directories(m_pathWrite / "Classes");
    std::ofstream(m_pathWrite / "Classes" / "PlayerWeapons.ecl") << "library Vorlund\nclass CPlayerWeapons\n";
  }

  // A player placed by hand (PlayerTest::Join) with the real weapons; its class init has filled the view
  // tables and declared the console variables.
  CPlayer *JoinArmed(const FLOAT3D &vPos = FLOAT3D(0, 0, 0), BOOL bLocal = TRUE,
                     const char *strClass = "Classes\\Player.ecl") {
    m_ppl = Join(vPos, 0, bLocal, "Ava", strClass);
    m_ppw = Weapons(m_ppl);
    return m_ppl;
  }
  CPlayerAnimator *Animator() const { return m_ppl->GetPlayerAnimator(); }

  // What the weapons' model files say: the catalogue of the data root.
  static FLOAT AnimLength(const char *strModel, INDEX iAnim) {
    return _pAssets->ObtainModel_t(CTFileName(strModel))->AnimInfo(iAnim)->ai_fLength;
  }
  static INDEX TicksOf(FLOAT fSeconds) { return (INDEX)std::ceil(fSeconds / CTimer::TickQuantum - 1e-3); }

  // Events to the weapons as the player sends them.
  void Send(const CEntityEvent &ee) { m_ppw->SendEvent(ee); }
  static ESelectWeapon Select(INDEX iSelector) {
    ESelectWeapon e;
    e.iSelector = iSelector;
    return e;
  }
  static EWeaponItem WeaponItem(INDEX iType) {
    EWeaponItem e;
    e.iWeapon = iType;
    e.iAmmo = -1;
    return e;
  }
  static void Session(SessionOffset off, INDEX i) { _pNetwork->SetSessionINDEX(off, i); }
  static void SessionFloat(SessionOffset off, FLOAT f) { _pNetwork->SetSessionFLOAT(off, f); }

  // The eight ammunition counts and their maxima, in their fixed order.
  std::vector<INDEX> Counts() const {
    return {m_ppw->m_iBullets, m_ppw->m_iShells, m_ppw->m_iRockets, m_ppw->m_iGrenades,
            m_ppw->m_iNapalm, m_ppw->m_iElectricity, m_ppw->m_iIronBalls, m_ppw->m_iSniperBullets};
  }
  std::vector<INDEX> Maxima() const {
    return {m_ppw->m_iMaxBullets, m_ppw->m_iMaxShells, m_ppw->m_iMaxRockets, m_ppw->m_iMaxGrenades,
            m_ppw->m_iMaxNapalm, m_ppw->m_iMaxElectricity, m_ppw->m_iMaxIronBalls, m_ppw->m_iMaxSniperBullets};
  }

  // The state the weapons stand in now, innermost first.
  SLONG TopState() const { return m_ppw->en_stslStateStack.empty() ? 0 : m_ppw->en_stslStateStack.back().sse_slState; }
  // Runs ticks until the weapons wait in Idle with nothing pending, at most ctMax; the ticks it took.
  INDEX TicksUntilIdle(INDEX ctMax = 200) {
    for (INDEX i = 0; i < ctMax; i++) {
      if (TopState() == CPlayerWeapons::stWaitForRequests) return i;
      Tick();
    }
    return -1;
  }
  // Owns these weapons, with ammunition for all, and holds the first one.
  void Arm(const std::vector<INDEX> &aiWeapons) {
    ULONG ulMask = 0;
    for (INDEX w : aiWeapons) ulMask |= WeaponBit(w);
    m_ppw->m_iAvailableWeapons = (INDEX)ulMask;
    m_ppw->m_iBullets = m_ppw->m_iShells = m_ppw->m_iRockets = m_ppw->m_iGrenades = 10;
    m_ppw->m_iNapalm = m_ppw->m_iElectricity = m_ppw->m_iIronBalls = m_ppw->m_iSniperBullets = 10;
    Hold(aiWeapons.front());
  }
  // The weapon in hand and wanted, its model built.
  void Hold(INDEX iWeapon) {
    m_ppw->m_iCurrentWeapon = m_ppw->m_iWantedWeapon = m_ppw->m_iPreviousWeapon = (WeaponType)iWeapon;
    m_ppw->SetCurrentWeaponModel();
  }
};
