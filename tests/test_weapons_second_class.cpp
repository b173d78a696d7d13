// The second weapons class: the first class's tables under its own numbers, its state machine running on
// them, the three differences (no precache, no model drawn, every shot spent), module variables of its
// own, its saves, and the player add-ons finding it by the class name both share.
#include "WeaponsHarness.h"
#include <Vorlund/CutScenes/PlayerAddOns.h>
#include <Vorlund/Weapons/PlayerWeapons2.h>

namespace {

class SecondWeaponsTest : public WeaponsTest {
protected:
  CPlayerWeapons *m_ppw2 = nullptr;
  void SetUp() override {
    WeaponsTest::SetUp();
    JoinArmed();
    m_ppw2 = static_cast<CPlayerWeapons *>(Create("Classes\\PlayerWeapons2.ecl"));
    EWeaponsInit eInit;
    eInit.penOwner = m_ppl;
    m_ppw2->Initialize(eInit);
    Tick();
  }
  static CDLLEntityClass *Record(const char *strClass) { return _pClassLibrary->FindClass_t("Vorlund", strClass); }
  SLONG TopState2() const { return m_ppw2->en_stslStateStack.back().sse_slState; }
};

// Every property, component and state of the first class, in the same order, of the same kinds and
// files, each numbered by the class ID 5402; the states seven lower, Main still 1; the record's base the
// engine's rational entity and no hook filled.
TEST_F(SecondWeaponsTest, ItsTablesAreTheFirstClasssUnderItsOwnNumbers) {
  const CDLLEntityClass *pdec1 = Record("CPlayerWeapons");
  const CDLLEntityClass *pdec2 = Record("CPlayerWeapons2");
  EXPECT_STREQ(pdec2->dec_strName, "Player Weapons");
  EXPECT_STREQ(pdec2->dec_strIconFileName, "");
  EXPECT_EQ(pdec2->dec_iID, 5402);
  EXPECT_EQ(pdec2->dec_pdecBase, pdec1->dec_pdecBase);
  EXPECT_EQ(CTString(pdec2->dec_pdecBase->dec_strName), CTString("RationalEntity"));
  EXPECT_EQ(pdec2->dec_OnInitClass, &EmptyClassHook);
  EXPECT_EQ(pdec2->dec_OnPrecache, &EmptyPrecacheHook);

  ASSERT_EQ(pdec2->dec_ctProperties, 71);
  ASSERT_EQ(pdec2->dec_ctProperties, pdec1->dec_ctProperties);
  for (INDEX i = 0; i < pdec1->dec_ctProperties; i++) {
    const CEntityProperty &ep1 = pdec1->dec_aepProperties[i], &ep2 = pdec2->dec_aepProperties[i];
    SCOPED_TRACE(ep1.ep_strMember);
    EXPECT_EQ(ep2.ep_ulID, (5402u << 8) + (ep1.ep_ulID - (402u << 8)));
    EXPECT_EQ(ep2.ep_eptType, ep1.ep_eptType);
    EXPECT_EQ(ep2.ep_pepetEnumType, ep1.ep_pepetEnumType);
    EXPECT_EQ(ep2.ep_slOffset, ep1.ep_slOffset);
    EXPECT_STREQ(ep2.ep_strName, "");
  }
  EXPECT_NE(pdec2->PropertyForID((5402u << 8) + 0x110), nullptr) << "n runs past 255";

  ASSERT_EQ(pdec2->dec_ctComponents, 125);
  for (INDEX i = 0; i < pdec1->dec_ctComponents; i++) {
    const CEntityComponent &ec1 = pdec1->dec_aecComponents[i], &ec2 = pdec2->dec_aecComponents[i];
    EXPECT_EQ(ec2.ec_slID, (5402u << 8) + (ec1.ec_slID - (402u << 8)));
    EXPECT_EQ(ec2.ec_ectType, ec1.ec_ectType);
    EXPECT_STREQ(ec2.ec_strFile, ec1.ec_strFile);
  }
  EXPECT_STREQ(pdec2->ComponentForID((5402u << 8) + 3)->FileName(), "Classes\\PlayerWeaponsEffects.ecl");

  ASSERT_EQ(pdec2->dec_ctHandlers, pdec1->dec_ctHandlers);
  for (INDEX i = 0; i < pdec1->dec_ctHandlers; i++) {
    const CEventHandlerEntry &ehe1 = pdec1->dec_aeheHandlers[i], &ehe2 = pdec2->dec_aeheHandlers[i];
    SCOPED_TRACE(ehe1.ehe_strName);
    EXPECT_EQ(ehe2.ehe_slState, ehe1.ehe_slState == 1 ? 1 : (SLONG)((5402u << 16) + (ehe1.ehe_slState & 0xFFFF) - 7));
    EXPECT_EQ(ehe2.ehe_slBaseState, -1);
    EXPECT_STREQ(ehe2.ehe_strName, ehe1.ehe_strName);
  }
  EXPECT_STREQ(pdec2->HandlerEntryForState((SLONG)0x151A0000)->ehe_strName, "ChangeWeapon");
  EXPECT_STREQ(pdec2->HandlerEntryForState(1)->ehe_strName, "Main");
  EXPECT_STREQ(pdec2->HandlerEntryForState((SLONG)0x151A00C9)->ehe_strName, "EndOfWeapons");
  EXPECT_EQ(pdec2->HandlerEntryForState(CPlayerWeapons::stChangeWeapon), nullptr);
}

// Its machine runs on its own states: it waits in Idle as the first class does, a change tells the
// player with the weapons' own event code, and the number of the weapon in hand goes to its own module
// variable, not to the console's.
TEST_F(SecondWeaponsTest, ItsStateMachineRunsOnItsOwnStates) {
  EXPECT_EQ(TopState2(), (SLONG)0x151A00C3) << "waiting for requests";
  EXPECT_EQ(m_ppw2->en_stslStateStack.front().sse_slState, (SLONG)0x151A00C8) << "Main's event loop";
  m_ppw2->m_iAvailableWeapons = (INDEX)(WeaponBit(WEAPON_KNIFE) | WeaponBit(WEAPON_COLT));
  _pShell->SetINDEX("wpn_iCurrent", 0);
  const size_t iMark = _pRecorder->rec_aeEvents.size();
  m_ppw2->SendEvent(Select(2));
  Ticks(60);
  EXPECT_EQ(m_ppw2->m_iCurrentWeapon, WEAPON_COLT);
  EXPECT_EQ(TopState2(), (SLONG)0x151A00C3);
  INDEX ctChanged = 0;
  for (size_t i = iMark; i < _pRecorder->rec_aeEvents.size(); i++) {
    const CRecordedEvent &ev = _pRecorder->rec_aeEvents[i];
    if (ev.slReceiver == (SLONG)m_ppl->en_ulID && ev.slCode == (SLONG)0x01920006) ctChanged++;
  }
  EXPECT_EQ(ctChanged, 1);
  EXPECT_EQ(m_ppw2->Variant().wv_pwm->wpn_iCurrent, WEAPON_COLT);
  EXPECT_EQ(_pShell->GetINDEX("wpn_iCurrent"), 0);
}

// With infinite ammunition a rocket and a double-shotgun shot are still spent by this class; the first
// class keeps both counts.
TEST_F(SecondWeaponsTest, EveryShotSpendsItsAmmunition) {
  Session(SP_INFINITE_AMMO, 1);
  for (CPlayerWeapons *ppw : {m_ppw, m_ppw2}) {
    ppw->m_iRockets = 5;
    ppw->m_iShells = 5;
    ppw->SpendAmmo(ppw->m_iRockets, 1);
    ppw->SpendAmmo(ppw->m_iShells, 2);
  }
  EXPECT_EQ(m_ppw2->m_iRockets, 4);
  EXPECT_EQ(m_ppw2->m_iShells, 3);
  EXPECT_EQ(m_ppw->m_iRockets, 5);
  EXPECT_EQ(m_ppw->m_iShells, 5);
}

// It precaches nothing, and draws no first-person model however drawing is allowed, while its flares
// still follow their states.
TEST_F(SecondWeaponsTest, ItPrecachesAndDrawsNothing) {
  m_ppw2->m_iAvailableWeapons = (INDEX)WEAPONS_ALL;
  _pRecorder->Clear();
  m_ppw2->Precache();
  EXPECT_TRUE(_pRecorder->rec_apPrecaches.empty());
  m_ppw2->m_iCurrentWeapon = WEAPON_COLT;
  m_ppw2->SetCurrentWeaponModel();
  m_ppw2->m_iFlareState = 2;
  CPerspectiveProjection3D pr;
  CDrawPort dp;
  m_ppw2->RenderWeaponModel(pr, &dp, FLOAT3D(0, -1, 0), 0xFFFFFFFF, 0x404040FF, TRUE, 0);
  EXPECT_TRUE(_pRecorder->rec_acDraws.empty());
  EXPECT_EQ(m_ppw2->m_iFlareState, 1);
}

// Its view tables are zero, so its weapons aim and shoot from the view point: a rocket would start at
// the eyes where the first class starts it at the launcher's fire source.
TEST_F(SecondWeaponsTest, ItsShotsStartAtTheViewPoint) {
  for (CPlayerWeapons *ppw : {m_ppw, m_ppw2}) ppw->m_iCurrentWeapon = WEAPON_ROCKETLAUNCHER;
  CPlacement3D pl1, pl2;
  m_ppw->CalcWeaponPosition(FLOAT3D(-0.1f, 0.11f, 0), pl1, FALSE);
  m_ppw2->CalcWeaponPosition(FLOAT3D(-0.1f, 0.11f, 0), pl2, FALSE);
  CPlacement3D plEyes = m_ppl->en_plViewpoint;
  plEyes.RelativeToAbsolute(m_ppl->GetPlacement());
  EXPECT_VEC_NEAR(pl2.pl_PositionVector, plEyes.pl_PositionVector, 1e-5f);
  EXPECT_GT((pl1.pl_PositionVector - plEyes.pl_PositionVector).Length(), 0.1f);
}

// Its crosshair settings are its own first values, not the console's, and its crosshair texture is its own.
TEST_F(SecondWeaponsTest, ItsCrosshairKeepsItsOwnSettings) {
  _pShell->Execute("hud_fCrosshairScale=2; hud_bCrosshairFixed=1;");
  CDrawPort dp(640, 480);
  CPerspectiveProjection3D pr;
  CPlacement3D plView(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  _pRecorder->rec_acDraws.clear();
  m_ppw2->RenderCrosshair(pr, &dp, plView);
  const CWeaponsModule &wm2 = *m_ppw2->Variant().wv_pwm;
  EXPECT_EQ(wm2.hud_fCrosshairScale, 1.0f);
  EXPECT_EQ(wm2.wm_iCrosshairLoaded, 1);
  EXPECT_EQ(_wmPlayerWeapons.wm_iCrosshairLoaded, -1) << "the first class's texture is not touched";
  ASSERT_FALSE(_pRecorder->rec_acDraws.empty());
  const CRecordedCall &c = _pRecorder->rec_acDraws[1];
  ASSERT_EQ(c.strCall, CTString("AddTexture"));
  EXPECT_FLOAT_EQ(c.afArgs[2] - c.afArgs[0], 16) << "at scale 1 and distance 100";
}

// Saved, loaded and written again, it gives the same bytes, and comes back of its own class in its own
// state.
TEST_F(SecondWeaponsTest, SavesAndLoadsWithItsOwnNumbers) {
  m_ppw2->m_iRockets = 7;
  m_ppw2->m_iAvailableWeapons = 0x81;
  auto Bytes = [](CPlayerWeapons *ppw) {
    CTMemoryStream strm;
    ppw->Write_t(&strm);
    return strm.mstrm_aubData;
  };
  const std::vector<UBYTE> aubFirst = Bytes(m_ppw2);
  const ULONG ulID = m_ppw2->en_ulID;
  CTMemoryStream strm = Save();
  m_pwo->Load_t(strm);
  auto *ppw2 = dynamic_cast<CPlayerWeapons2 *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(ppw2, nullptr);
  EXPECT_EQ(ppw2->m_iRockets, 7);
  EXPECT_EQ(ppw2->m_iAvailableWeapons, 0x81);
  EXPECT_EQ(ppw2->en_stslStateStack.back().sse_slState, (SLONG)0x151A00C3);
  EXPECT_EQ(Bytes(ppw2), aubFirst);
}

// The add-ons look weapons up by the class name both classes share: the last one in the world wins. The
// flashlight looks once its first 0.1 s is over, the controller at its first tick once switched on.
TEST_F(SecondWeaponsTest, TheAddOnsFindEitherClassByItsName) {
  auto *penController = static_cast<CPlayerController *>(Create("Classes\\PlayerController.ecl"));
  auto *penLight = static_cast<CFlashlight *>(Create("Classes\\Flashlight.ecl"));
  penController->Initialize(EVoid());
  penLight->Initialize(EVoid());
  Tick();
  EXPECT_EQ(penLight->m_penWeapons, nullptr) << "not before its first 0.1 s";
  Tick();
  EXPECT_EQ(penLight->m_penWeapons.ep_pen, m_ppw2);
  EXPECT_EQ(penLight->m_penPlayer.ep_pen, m_ppl);
  EXPECT_EQ(penController->m_penWeapons, nullptr) << "not before it is switched on";
  penController->SendEvent(EStart());
  Ticks(3);
  EXPECT_EQ(penController->m_penWeapons.ep_pen, m_ppw2);
  EXPECT_EQ(penController->m_penPlayer.ep_pen, m_ppl);
}

}  // namespace
