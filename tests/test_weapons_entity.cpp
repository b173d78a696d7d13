// The weapons entity as the engine and the player meet it: its record and tables (saves keep its
// property and state IDs), its start from EWeaponsInit, prediction, the accessors, the ammunition spent by
// a shot, a save that goes on as it stood, and a second class of another number sharing its code.
#include "WeaponsHarness.h"

namespace {

class WeaponsEntityTest : public WeaponsTest {};

TEST_F(WeaponsEntityTest, TheRecordIsTheDescribedClass) {
  CDLLEntityClass &dec = CPlayerWeapons::ClassRecord();
  EXPECT_STREQ(dec.dec_strName, "Player Weapons");
  EXPECT_STREQ(dec.dec_strIconFileName, "");
  EXPECT_EQ(dec.dec_iID, 402);
  EXPECT_EQ(dec.dec_pdecBase, &CRationalEntity_DLLClass);
  EXPECT_EQ(dec.dec_ctProperties, 71);
  EXPECT_EQ(dec.dec_ctComponents, 125);
  // Hidden from the editor, every one of them.
  for (INDEX i = 0; i < dec.dec_ctProperties; i++) EXPECT_STREQ(dec.dec_aepProperties[i].ep_strName, "") << i;
}

// In table order, which is not that of the IDs: a save finds each by its ID and kind.
TEST_F(WeaponsEntityTest, PropertiesKeepTheirIDsAndKindsInTableOrder) {
  using K = CEntityProperty;
  const std::vector<std::pair<ULONG, K::PropertyType>> aExpected = {
    {0x19201, K::EPT_ENTITYPTR}, {0x19202, K::EPT_BOOL}, {0x19203, K::EPT_BOOL}, {0x19204, K::EPT_ENUM},
    {0x19205, K::EPT_ENUM}, {0x19206, K::EPT_ENUM}, {0x1920B, K::EPT_INDEX}, {0x1920C, K::EPT_BOOL},
    {0x1920D, K::EPT_BOOL}, {0x1920E, K::EPT_BOOL}, {0x1920F, K::EPT_INDEX}, {0x19210, K::EPT_FLOAT},
    {0x19211, K::EPT_FLOAT}, {0x19217, K::EPT_BOOL}, {0x19218, K::EPT_FLOAT}, {0x1921C, K::EPT_FLOAT},
    {0x19212, K::EPT_STRING}, {0x19213, K::EPT_FLOAT}, {0x19214, K::EPT_FLOAT}, {0x19215, K::EPT_FLOAT},
    {0x19216, K::EPT_ENTITYPTR}, {0x19219, K::EPT_MODELOBJECT}, {0x1921A, K::EPT_MODELOBJECT},
    {0x1921B, K::EPT_FLOAT}, {0x1921E, K::EPT_ENTITYPTR}, {0x1921F, K::EPT_FLOAT}, {0x19220, K::EPT_FLOAT},
    {0x19221, K::EPT_FLOAT3D}, {0x19222, K::EPT_FLOAT3D}, {0x19223, K::EPT_FLOAT3D}, {0x19224, K::EPT_FLOAT3D},
    {0x19228, K::EPT_INDEX}, {0x19229, K::EPT_INDEX}, {0x1922A, K::EPT_INDEX}, {0x1922B, K::EPT_INDEX},
    {0x1922C, K::EPT_INDEX}, {0x1922D, K::EPT_INDEX}, {0x1922E, K::EPT_INDEX}, {0x1922F, K::EPT_INDEX},
    {0x19230, K::EPT_INDEX}, {0x19231, K::EPT_INDEX}, {0x19232, K::EPT_INDEX}, {0x19233, K::EPT_INDEX},
    {0x19234, K::EPT_INDEX}, {0x19235, K::EPT_INDEX}, {0x19236, K::EPT_INDEX}, {0x19237, K::EPT_INDEX},
    {0x192D2, K::EPT_INDEX}, {0x192D7, K::EPT_INDEX}, {0x192DC, K::EPT_FLOAT}, {0x192DD, K::EPT_FLOAT},
    {0x192DE, K::EPT_FLOAT}, {0x192E6, K::EPT_FLOAT3D}, {0x192E7, K::EPT_INDEX}, {0x192E9, K::EPT_FLOAT},
    {0x192EA, K::EPT_FLOAT}, {0x192EB, K::EPT_FLOAT}, {0x192EC, K::EPT_BOOL}, {0x192ED, K::EPT_FLOAT},
    {0x192EE, K::EPT_FLOAT}, {0x192F0, K::EPT_ENTITYPTR}, {0x192F5, K::EPT_INDEX}, {0x192FB, K::EPT_INDEX},
    {0x192FC, K::EPT_INDEX}, {0x19304, K::EPT_FLOAT}, {0x19305, K::EPT_FLOAT}, {0x19306, K::EPT_FLOAT},
    {0x1930E, K::EPT_FLOAT}, {0x1930F, K::EPT_FLOAT}, {0x19310, K::EPT_FLOAT}, {0x192FF, K::EPT_ENTITYPTR},
  };
  CDLLEntityClass &dec = CPlayerWeapons::ClassRecord();
  ASSERT_EQ((size_t)dec.dec_ctProperties, aExpected.size());
  for (size_t i = 0; i < aExpected.size(); i++) {
    EXPECT_EQ(dec.dec_aepProperties[i].ep_ulID, aExpected[i].first) << i;
    EXPECT_EQ(dec.dec_aepProperties[i].ep_eptType, aExpected[i].second) << std::hex << aExpected[i].first;
  }
  EXPECT_EQ(dec.PropertyForID(0x19204)->ep_pepetEnumType, &WeaponType_enum);
  EXPECT_EQ(WeaponType_enum.epet_ctValues, 16);
}

// The procedures keep the IDs saves hold.
TEST_F(WeaponsEntityTest, StatesKeepTheirIDs) {
  CDLLEntityClass &dec = CPlayerWeapons::ClassRecord();
  struct StateCase {
    SLONG slState;
    const char *strName;
  };
  const StateCase ac[] = {
    {1, "Main"}, {0x01920007, "ChangeWeapon"}, {0x01920011, "PutDown"}, {0x01920017, "BringUp"},
    {0x0192001D, "Fire"}, {0x019200BB, "Reload"}, {0x019200C3, "ChangeKnifeStand"},
    {0x019200C5, "BoringWeaponAnimation"}, {0x019200C9, "Idle"}, {0x019200CC, "Stopped"},
  };
  for (const StateCase &c : ac) {
    const CEventHandlerEntry *pehe = dec.HandlerEntryForState(c.slState);
    ASSERT_NE(pehe, nullptr) << c.strName;
    EXPECT_STREQ(pehe->ehe_strName, c.strName);
    EXPECT_EQ(pehe->ehe_slBaseState, -1);
  }
  // Every ID from ChangeWeapon's to Main's last step has its entry, the fire states' included.
  for (SLONG sl = 0x01920007; sl <= 0x019200D0; sl++) EXPECT_NE(dec.HandlerEntryForState(sl), nullptr) << std::hex << sl;
  EXPECT_EQ(dec.dec_ctHandlers, 0xD0 - 0x07 + 1 + 1);
  for (SLONG sl = 0x01920000; sl <= 0x01920006; sl++) EXPECT_EQ(dec.HandlerEntryForState(sl), nullptr) << "event code";
}

TEST_F(WeaponsEntityTest, TheSevenEventsHaveTheirCodes) {
  EXPECT_EQ(EWeaponsInit::Code, 0x01920000);
  EXPECT_EQ(ESelectWeapon::Code, 0x01920001);
  EXPECT_EQ(EBoringWeapon::Code, 0x01920002);
  EXPECT_EQ(EFireWeapon::Code, 0x01920003);
  EXPECT_EQ(EReleaseWeapon::Code, 0x01920004);
  EXPECT_EQ(EReloadWeapon::Code, 0x01920005);
  EXPECT_EQ(EWeaponChanged::Code, 0x01920006);
  ESelectWeapon e;
  EXPECT_EQ(e.iSelector, 0);
  EWeaponsInit eInit;
  EXPECT_EQ(eInit.penOwner, nullptr);
}

// Before the player's start marker gives anything: the knife in hand and owned, nothing carried, a full
// colt magazine.
TEST_F(WeaponsEntityTest, AFreshEntityHoldsTheKnifeAndNothingElse) {
  JoinArmed();
  EXPECT_EQ(m_ppw->m_penPlayer.ep_pen, m_ppl);
  EXPECT_EQ(m_ppw->m_iAvailableWeapons, 1);
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_KNIFE);
  EXPECT_EQ(m_ppw->m_iWantedWeapon, WEAPON_KNIFE);
  EXPECT_EQ(m_ppw->m_iPreviousWeapon, WEAPON_KNIFE);
  for (INDEX i : {m_ppw->m_iBullets, m_ppw->m_iShells, m_ppw->m_iRockets, m_ppw->m_iGrenades, m_ppw->m_iNapalm,
                  m_ppw->m_iElectricity, m_ppw->m_iIronBalls, m_ppw->m_iSniperBullets}) {
    EXPECT_EQ(i, 0);
  }
  EXPECT_EQ((std::vector<INDEX>{m_ppw->m_iMaxBullets, m_ppw->m_iMaxShells, m_ppw->m_iMaxRockets, m_ppw->m_iMaxGrenades,
                                m_ppw->m_iMaxNapalm, m_ppw->m_iMaxElectricity, m_ppw->m_iMaxIronBalls,
                                m_ppw->m_iMaxSniperBullets}),
            (std::vector<INDEX>{500, 100, 50, 50, 500, 400, 30, 50}));
  EXPECT_EQ(m_ppw->m_iColtRounds, 6);
  EXPECT_EQ(m_ppw->m_fSniperFOV, 90.0f);
  EXPECT_EQ(m_ppw->m_iKnifeStand, 1);
  EXPECT_EQ(m_ppw->m_iFlareState, 1);
  EXPECT_EQ(m_ppw->m_tmSnoopTime, -99.0f);
  EXPECT_EQ(m_ppw->m_vSpareVector, FLOAT3D(32000, 32000, 32000));
  EXPECT_EQ(m_ppw->m_tmFlamerStopTime, 1e9f);
  // A companion of the player: told of level changes and carried across them, nothing to collide with.
  EXPECT_EQ(m_ppw->GetRenderType(), RT_VOID);
  EXPECT_EQ(m_ppw->GetFlags() & (ENF_NOTIFYLEVELCHANGE | ENF_CROSSESLEVELS), (ULONG)(ENF_NOTIFYLEVELCHANGE | ENF_CROSSESLEVELS));
  EXPECT_EQ(m_ppw->GetPhysicsFlags(), 0u);
  EXPECT_EQ(m_ppw->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  // The knife's model is up and the machine waits for requests.
  EXPECT_EQ(CTString(m_ppw->m_moWeapon.GetName()), "Models\\Weapons\\Knife\\Knife.mdl");
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitForRequests);
  EXPECT_EQ(m_ppw->GetPlayer(), m_ppl);
  EXPECT_EQ(m_ppw->GetAnimator(), Animator());
}

TEST_F(WeaponsEntityTest, FireIsNotHeldWhileAChangeWaits) {
  JoinArmed();
  m_ppw->m_bFireHeld = TRUE;
  EXPECT_TRUE(m_ppw->HoldingFire());
  m_ppw->m_bChangeWeaponRequested = TRUE;
  EXPECT_FALSE(m_ppw->HoldingFire());
}

TEST_F(WeaponsEntityTest, AShotSpendsAmmunitionUnlessTheSessionGivesItForFree) {
  JoinArmed();
  m_ppw->m_iShells = 10;
  m_ppw->SpendAmmo(m_ppw->m_iShells, 2);
  EXPECT_EQ(m_ppw->m_iShells, 8);
  Session(SP_INFINITE_AMMO, 1);
  m_ppw->SpendAmmo(m_ppw->m_iShells, 2);
  DecrementAmmo(m_ppw->m_iShells, 2);
  EXPECT_EQ(m_ppw->m_iShells, 8);
}

TEST_F(WeaponsEntityTest, PredictingTheWeaponsPredictsThePlayerAndTheFlame) {
  JoinArmed();
  _pNetwork->ga_aeAddedToPrediction.clear();
  m_ppw->AddDependentsToPrediction();
  ASSERT_EQ(_pNetwork->ga_aeAddedToPrediction.size(), 1u) << "no flame in flight";
  EXPECT_EQ(_pNetwork->ga_aeAddedToPrediction[0].slID, (SLONG)m_ppl->en_ulID);
  CEntity *penFlame = Create("Classes\\TestProbe.ecl");
  m_ppw->m_penCurrentFlame = penFlame;
  m_ppw->AddDependentsToPrediction();
  ASSERT_EQ(_pNetwork->ga_aeAddedToPrediction.size(), 3u);
  EXPECT_EQ(_pNetwork->ga_aeAddedToPrediction[2].slID, (SLONG)penFlame->en_ulID);
  // The pair is a counted reference of its own.
  m_ppw->SetPredictionPair(penFlame);
  EXPECT_EQ(m_ppw->GetPredictionPair(), penFlame);
  EXPECT_EQ(m_ppw->m_penPrediction.ep_pen, penFlame);
}

// The teeth hang at the end of attachments 0, 10, 1 and 0 of the player's body; any missing link is none.
TEST_F(WeaponsEntityTest, TheChainsawTeethAreFoundOnlyWhereTheWholePathExists) {
  JoinArmed();
  CModelData md;
  for (INDEX i = 0; i < 12; i++) md.md_aSlots.push_back({i});
  _pAssets->RegisterModel(CTFileName("Models\\Path.mdl"), md);
  CModelObject &moBody = *m_ppl->GetModelObject();
  moBody.SetData_t(CTFileName("Models\\Path.mdl"));
  moBody.RemoveAllAttachmentModels();
  EXPECT_EQ(m_ppw->GetChainSawTeeth(), nullptr);
  CModelObject *pmo = &moBody;
  for (INDEX iAttachment : {0, 10, 1}) {
    CAttachmentModelObject *pamo = pmo->AddAttachmentModel(iAttachment);
    ASSERT_NE(pamo, nullptr);
    pamo->amo_moModelObject.SetData_t(CTFileName("Models\\Path.mdl"));
    pmo = &pamo->amo_moModelObject;
    EXPECT_EQ(m_ppw->GetChainSawTeeth(), nullptr) << "the path ends at " << iAttachment;
  }
  CModelObject *pmoTeeth = &pmo->AddAttachmentModel(0)->amo_moModelObject;
  EXPECT_EQ(m_ppw->GetChainSawTeeth(), pmoTeeth);
}

// Saved in the middle of a change, the weapons come back in the same step of it and go on as they would
// have; writing the loaded weapons again gives the same bytes.
TEST_F(WeaponsEntityTest, ASaveInTheMiddleOfAChangeGoesOnAsItStood) {
  JoinArmed();
  Arm({WEAPON_KNIFE, WEAPON_COLT, WEAPON_ROCKETLAUNCHER});
  Send(Select(5));
  Ticks(2);
  ASSERT_EQ(TopState(), CPlayerWeapons::stWaitWeaponDown);
  auto Bytes = [](CPlayerWeapons *ppw) {
    CTMemoryStream strm;
    ppw->Write_t(&strm);
    return strm.mstrm_aubData;
  };
  const std::vector<UBYTE> aubFirst = Bytes(m_ppw);
  CTMemoryStream strm = Save();
  const ULONG ulWeapons = m_ppw->en_ulID;
  m_pwo->Load_t(strm);
  m_ppw = static_cast<CPlayerWeapons *>(m_pwo->EntityFromID(ulWeapons));
  ASSERT_NE(m_ppw, nullptr);
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitWeaponDown);
  EXPECT_EQ(CTString(m_ppw->m_moWeapon.GetName()), "Models\\Weapons\\Knife\\Knife.mdl");
  EXPECT_EQ(Bytes(m_ppw), aubFirst);
  EXPECT_GE(TicksUntilIdle(), 1);
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_ROCKETLAUNCHER);
}

// ---- a second class sharing the code

class WeaponsVariantTest : public WeaponsTest {
protected:
  CPlayerWeapons *m_ppwVariant = nullptr;
  void SetUp() override {
    WeaponsTest::SetUp();
    JoinArmed();
    m_ppwVariant = static_cast<CPlayerWeapons *>(Create("Classes\\TestWeaponsVariant.ecl"));
    m_ppwVariant->m_penPlayer = m_ppl;
  }
};

// Its states lie seven below the first class's numbers under its own class ID, Main stays 1, and its
// components are its own; the states of a class built on it keep their own numbers.
TEST_F(WeaponsVariantTest, StatesAndComponentsAreNumberedByTheVariant) {
  EXPECT_EQ(m_ppwVariant->State(CPlayerWeapons::stChangeWeapon), (SLONG)0x151A0000);
  EXPECT_EQ(m_ppwVariant->State(CPlayerWeapons::stEndOfWeapons), (SLONG)0x151A00C9);
  EXPECT_EQ(m_ppwVariant->State(CPlayerWeapons::stMain), 1);
  EXPECT_EQ(m_ppwVariant->State((SLONG)0x24c20001), (SLONG)0x24c20001);
  EXPECT_EQ(m_ppwVariant->Component(CPlayerWeapons::SOUND_SILENCE), (5402u << 8) + 280);
  EXPECT_EQ(m_ppw->State(CPlayerWeapons::stChangeWeapon), CPlayerWeapons::stChangeWeapon);
  EXPECT_EQ(m_ppw->Component(CPlayerWeapons::SOUND_SILENCE), (ULONG)CPlayerWeapons::SOUND_SILENCE);
  EXPECT_FALSE(m_ppwVariant->HasState(CPlayerWeapons::stIdle)) << "no class of its chain numbers Idle so";
  EXPECT_TRUE(m_ppw->HasState(CPlayerWeapons::stIdle));
  EXPECT_TRUE(m_ppw->HasState(CPlayerWeapons::stSwingKnife));
}

// The three switches: it precaches nothing, draws no model (the flares still follow their states), and a
// shot always spends.
TEST_F(WeaponsVariantTest, TheThreeSwitchesTakeTheirEffect) {
  m_ppwVariant->m_iAvailableWeapons = (INDEX)WEAPONS_ALL;
  _pRecorder->Clear();
  m_ppwVariant->Precache();
  EXPECT_TRUE(_pRecorder->rec_apPrecaches.empty());

  m_ppwVariant->m_iCurrentWeapon = WEAPON_KNIFE;
  m_ppwVariant->m_iFlareState = 2;
  CPerspectiveProjection3D pr;
  CDrawPort dp;
  m_ppwVariant->RenderWeaponModel(pr, &dp, FLOAT3D(0, -1, 0), 0xFFFFFFFF, 0x404040FF, TRUE, 0);
  EXPECT_TRUE(_pRecorder->rec_acDraws.empty());
  m_ppwVariant->m_iCurrentWeapon = WEAPON_COLT;
  m_ppwVariant->RenderWeaponModel(pr, &dp, FLOAT3D(0, -1, 0), 0xFFFFFFFF, 0x404040FF, TRUE, 0);
  EXPECT_EQ(m_ppwVariant->m_iFlareState, 1) << "the flare states are still updated";

  Session(SP_INFINITE_AMMO, 1);
  m_ppwVariant->m_iRockets = 5;
  m_ppwVariant->SpendAmmo(m_ppwVariant->m_iRockets, 1);
  EXPECT_EQ(m_ppwVariant->m_iRockets, 4);
}

}  // namespace
