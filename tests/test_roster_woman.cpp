// The woman in a fight: her rows, the carrier's one live kamikaze dropped for a player she sees within her
// range (and before she dies, bursts or lands, never from a template), and near a target in the air the
// dive at one in the open, the shot at one in water, nothing at one beyond her reach.
#include "RosterHarness.h"
#include <Vorlund/Enemies/Roster/Headman.h>
#include <Vorlund/Enemies/Roster/Woman.h>
#include <Vorlund/World/Marker.h>

namespace {

class WomanTest : public RosterTest {
protected:
  CWoman *Woman(EnemyFlyType eft, const FLOAT3D &v, BOOL bCarrier, ANGLE aHeading = 0,
                const std::function<void(CWoman &)> &fnMore = {}) {
    return static_cast<CWoman *>(Roster(vl::names::Woman, v, [&](CEnemyBase &en) {
      auto &woman = static_cast<CWoman &>(en);
      woman.m_EeftType = eft;
      woman.m_bKamikazeCarrier = bCarrier;
      if (fnMore) fnMore(woman);
    }, aHeading));
  }
  // The headmen made from a mark of the creation record on.
  std::vector<CHeadman *> HeadmenFrom(size_t iMark) const {
    std::vector<CHeadman *> apen;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iMark; i < aec.size(); i++) {
      if (aec[i].strClass != RecordedName<CHeadman>().c_str()) continue;
      if (auto *pen = vl::OfClass<CHeadman>(m_pwo->EntityFromID((ULONG)aec[i].slID))) apen.push_back(pen);
    }
    return apen;
  }
  // She stays where she is put, turning nowhere: every speed of both modes at nothing.
  static CWoman *Still(CWoman *pen) {
    pen->m_fWalkSpeed = pen->m_fAttackRunSpeed = pen->m_fCloseRunSpeed = 0;
    pen->m_aWalkRotateSpeed = pen->m_aAttackRotateSpeed = pen->m_aCloseRotateSpeed = 0;
    pen->m_fAirWalkSpeed = pen->m_fAirAttackRunSpeed = pen->m_fAirCloseRunSpeed = 0;
    pen->m_aAirWalkRotateSpeed = pen->m_aAirAttackRotateSpeed = pen->m_aAirCloseRotateSpeed = 0;
    return pen;
  }
  // A world of its own, with more level lines on the ground.
  void FreshGround(const std::string &strMore) {
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    NewWorld();
    Ground(strMore);
    RecordProjectiles();
  }
  // The one headman she let go: a running kamikaze, never a template, where her body held it. One let go
  // while events are handled has made its first move by the end of the tick, out of her body or onto the
  // floor.
  static void ExpectLiveKamikazeBelow(const std::vector<CHeadman *> &apen, const CPlacement3D &plWoman,
                                      FLOAT fSettled = 0) {
    ASSERT_EQ(apen.size(), 1u);
    const CHeadman *pen = apen[0];
    EXPECT_EQ(pen->m_hdtType, HDT_KAMIKAZE);
    EXPECT_FALSE(pen->m_bTemplate);
    EXPECT_FALSE(pen->en_stslStateStack.empty());
    FLOATmatrix3D m;
    MakeRotationMatrixFast(m, plWoman.pl_OrientationAngle);
    const FLOAT3D vExpected = plWoman.pl_PositionVector + m * CWoman::DropOffset();
    EXPECT_NEAR((pen->GetPlacement().pl_PositionVector - vExpected).Length(), 0.0f, fSettled + 0.01f);
    EXPECT_NEAR(pen->GetPlacement().pl_OrientationAngle(1), plWoman.pl_OrientationAngle(1), 0.01f);
  }
};

// Her row and her in-air twins: numbers as given, each speed drawn within its spread; she climbs and lands
// at her in-air close run speed.
TEST_F(WomanTest, SetsUpHerRowAndHerInAirTwins) {
  StillPlayer(FLOAT3D(0, 0, -150));
  CWoman *pen = Woman(EFT_FLY_GROUND_AIR, FLOAT3D(0, 0, 0), FALSE);
  const vl::roster::Variant &v = pen->RosterVariant();
  EXPECT_FLOAT_EQ(pen->GetHealth(), *v.fHealth);
  EXPECT_FLOAT_EQ(pen->m_fMaxHealth, *v.fHealth);
  EXPECT_FLOAT_EQ(pen->m_iScore, *v.fScore);
  EXPECT_FLOAT_EQ(pen->m_fBlowUpLimit, *v.fBlowUpAmount);
  EXPECT_FLOAT_EQ(pen->m_fWoundThreshold, *v.fWoundDamage);
  EXPECT_EQ(pen->m_sptSprayType, SPT_FEATHER);
  EXPECT_FLOAT_EQ(pen->en_tmMaxHoldBreath, 5.0f);
  const struct {
    const char *strName;
    FLOAT fValue, fLow, fHigh;
  } aCases[] = {
    {"walk", pen->m_fWalkSpeed, 1.5f, 2.5f},          {"walk rotate", pen->m_aWalkRotateSpeed, 25, 35},
    {"attack run", pen->m_fAttackRunSpeed, 9, 11},     {"attack rotate", pen->m_aAttackRotateSpeed, 245, 295},
    {"close run", pen->m_fCloseRunSpeed, 4, 6},        {"close rotate", pen->m_aCloseRotateSpeed, 245, 295},
    {"air walk", pen->m_fAirWalkSpeed, 1, 1.5f},       {"air walk rotate", pen->m_aAirWalkRotateSpeed, 25, 35},
    {"air attack run", pen->m_fAirAttackRunSpeed, 10, 12}, {"air attack rotate", pen->m_aAirAttackRotateSpeed, 150, 175},
    {"air close run", pen->m_fAirCloseRunSpeed, 10, 12},   {"air close rotate", pen->m_aAirCloseRotateSpeed, 500, 550},
    {"close distance", pen->m_fCloseDistance, 5, 5},   {"air close distance", pen->m_fAirCloseDistance, 12.5f, 12.5f},
    {"climb", pen->m_fClimbTimeMax, 0.1f, 0.1f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    EXPECT_GE(c.fValue, c.fLow);
    EXPECT_LE(c.fValue, c.fHigh);
  }
  EXPECT_FLOAT_EQ(pen->m_fTakeOffSpeed, pen->m_fAirCloseRunSpeed);
  EXPECT_FLOAT_EQ(pen->m_fLandingSpeed, pen->m_fAirCloseRunSpeed);
  EXPECT_FLOAT_EQ(static_cast<const EntityInfo *>(pen->GetEntityInfo())->eil_fMass, CWoman::GroundBody().eil_fMass);
  pen->m_bAirborne = TRUE;
  EXPECT_FLOAT_EQ(static_cast<const EntityInfo *>(pen->GetEntityInfo())->eil_fMass, pen->RosterFlight().eiAir->eil_fMass);
  EXPECT_EQ(&pen->GetComputerMessageName(), &pen->GetComputerMessageName());
}

struct DropCase {
  const char *strName;
  FLOAT fRange;                   // the "Kamikaze Drop Range"
  FLOAT afPlayers[2];             // how far ahead the players in slots 0 and 1 stand; 0: none
  BOOL bWallBeforeTheFirst;       // a wall between her and the first player
  BOOL bDrops;
};
const DropCase adcDrops[] = {
  {"VisibleJustWithin", 40, {39, 0}, FALSE, TRUE},
  {"AtTheRange", 40, {40, 0}, FALSE, FALSE},
  {"Beyond", 40, {41, 0}, FALSE, FALSE},
  {"BehindAWall", 40, {39, 0}, TRUE, FALSE},
  {"AnotherSeenBehindTheFirst", 40, {20, 30}, TRUE, TRUE},
  {"TwoSeen", 40, {20, 30}, FALSE, TRUE},
  {"TheRangeSet", 60, {55, 0}, FALSE, TRUE},
};

// A carrier lets one live kamikaze go for the first player in range that she sees; a second look, or a
// second call, lets nothing more go.
TEST_F(WomanTest, CarrierDropsOneLiveKamikazeForAPlayerSheSeesWithinHerRange) {
  for (const DropCase &c : adcDrops) {
    SCOPED_TRACE(c.strName);
    // Between her and the first player ahead, high above the heads; the second one stands aside of it.
    FreshGround(c.bWallBeforeTheFirst ? "  box (-3, 0, -12)-(3, 20, -11)\n" : "");
    const FLOAT3D vWoman(0, 0, 0);
    const FLOAT3D avWays[2] = {FLOAT3D(0, 0, -1), FLOAT3D(0.6f, 0, -0.8f)};
    for (INDEX i = 0; i < 2; i++) {
      if (c.afPlayers[i] > 0) StillPlayer(vWoman + avWays[i] * c.afPlayers[i], i);
    }
    const size_t iMark = CreatedMark();
    CWoman *pen = Woman(EFT_FLY_GROUND_AIR, vWoman, TRUE, 30, [&](CWoman &en) { en.m_fKamikazeDropRange = c.fRange; });
    const CPlacement3D plStart = pen->GetPlacement();
    ASSERT_TRUE(pen->m_bKamikazeAttached);
    Tick();
    const auto apen = HeadmenFrom(iMark);
    EXPECT_EQ(!apen.empty(), c.bDrops);
    EXPECT_EQ(pen->m_bKamikazeAttached, !c.bDrops);
    EXPECT_EQ(pen->GetModelObject()->GetAttachmentModel(CWoman::ATTACH_KAMIKAZE) != nullptr, !c.bDrops);
    if (c.bDrops) ExpectLiveKamikazeBelow(apen, plStart);
    if (!c.bDrops) continue;
    Ticks(20);
    pen->DropKamikaze();
    EXPECT_EQ(HeadmenFrom(iMark).size(), 1u);
  }
}

// The carried kamikaze hangs under her with its two bombs and runs; a woman who carries nothing shows
// nothing and never lets a headman go, not even when she dies.
TEST_F(WomanTest, OnlyACarrierShowsAndDropsAKamikaze) {
  _pNetwork->SetSessionINDEX(SP_GIBS, TRUE);
  for (BOOL bCarrier : {TRUE, FALSE}) {
    SCOPED_TRACE(bCarrier);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -150));
    const size_t iMark = CreatedMark();
    CWoman *pen = Woman(EFT_FLY_GROUND_AIR, FLOAT3D(0, 0, 0), bCarrier);
    Ticks(2);
    CAttachmentModelObject *pamo = pen->GetModelObject()->GetAttachmentModel(CWoman::ATTACH_KAMIKAZE);
    ASSERT_EQ(pamo != nullptr, bCarrier);
    if (pamo != nullptr) {
      CModelObject &mo = pamo->amo_moModelObject;
      EXPECT_STREQ(mo.GetName().c_str(), "Models\\Enemies\\Headman\\Headman.mdl");
      EXPECT_EQ(mo.GetAnim(), CWoman::ANIM_KAMIKAZE_CARRIED);
      for (INDEX iBomb : {CWoman::ATTACH_BOMB_RIGHT, CWoman::ATTACH_BOMB_LEFT}) {
        CAttachmentModelObject *pamoBomb = mo.GetAttachmentModel(iBomb);
        ASSERT_NE(pamoBomb, nullptr);
        EXPECT_STREQ(pamoBomb->amo_moModelObject.GetName().c_str(), "Models\\Enemies\\Headman\\Projectile\\Bomb.mdl");
      }
    }
    Damage(pen, ppl, 500);
    Ticks(2);
    EXPECT_EQ(HeadmenFrom(iMark).size(), bCarrier ? 1u : 0u);
  }
}

struct LetGoCase {
  const char *strName;
  EnemyFlyType eft;
  FLOAT fHeight;
  BOOL bGibs;
  FLOAT fDamage;  // 0: she is not hurt, she lands
};
const LetGoCase alcLetGo[] = {
  {"Dying", EFT_FLY_GROUND_AIR, 0, FALSE, 150},
  {"Bursting", EFT_FLY_GROUND_AIR, 0, TRUE, 500},
  {"Landing", EFT_FLY_AIR_GROUND, 4, FALSE, 0},
};

// With no player in her range, she lets it go as her death begins, as her body bursts, and as she starts
// to land, still in the air.
TEST_F(WomanTest, CarrierLetsGoBeforeSheDiesBurstsOrLands) {
  for (const LetGoCase &c : alcLetGo) {
    SCOPED_TRACE(c.strName);
    FreshWorld();
    _pNetwork->SetSessionINDEX(SP_GIBS, c.bGibs);
    // Beyond her drop range, within her attack distance: a woman who attacks on the ground lands for her.
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -45));
    const size_t iMark = CreatedMark();
    CWoman *pen = Woman(c.eft, FLOAT3D(0, c.fHeight, 0), TRUE);
    ASSERT_TRUE(pen->m_bKamikazeAttached);
    if (c.fDamage > 0) {
      // Into the floor, so that the hit moves her nowhere.
      Ticks(3);
      ASSERT_TRUE(HeadmenFrom(iMark).empty());
      Damage(pen, ppl, c.fDamage, DMT_BULLET, FLOAT3D(0, -1, 0));
      const CPlacement3D pl = pen->GetPlacement();
      Tick();
      ExpectLiveKamikazeBelow(HeadmenFrom(iMark), pl, 0.3f);
      continue;
    }
    CPlacement3D pl = pen->GetPlacement();
    ASSERT_GT(TicksUntil([&] {
      if (HeadmenFrom(iMark).empty()) pl = pen->GetPlacement();
      return !HeadmenFrom(iMark).empty();
    }, 100), 0);
    EXPECT_TRUE(pen->m_bAirborne);
    EXPECT_TRUE(InState(pen, CEnemyFly::stWaitTouchDown));
    ExpectLiveKamikazeBelow(HeadmenFrom(iMark), pl, 0.3f);
    ASSERT_GT(TicksUntil([&] { return !pen->m_bAirborne; }, 100), 0);
    EXPECT_EQ(HeadmenFrom(iMark).size(), 1u);
  }
}

// A template only waits to be copied: a player in sight lets nothing go.
TEST_F(WomanTest, TemplateCarrierLetsNothingGo) {
  StillPlayer(FLOAT3D(0, 0, -10));
  const size_t iMark = CreatedMark();
  CWoman *pen = Woman(EFT_FLY_GROUND_AIR, FLOAT3D(0, 0, 0), TRUE, 0, [](CWoman &en) { en.m_bTemplate = TRUE; });
  Ticks(20);
  EXPECT_TRUE(pen->m_bKamikazeAttached);
  EXPECT_TRUE(HeadmenFrom(iMark).empty());
}

struct NearCase {
  const char *strName;
  FLOAT fDistance;
  INDEX iContent;  // where the target's feet are: 0 the open, 1 water
  BOOL bDives, bShoots;
};
const NearCase ancNear[] = {
  {"InTheOpen", 4, 0, TRUE, FALSE},
  {"InWater", 4, 1, FALSE, TRUE},
  {"BeyondHerReach", 8, 0, FALSE, FALSE},
};

// Hovering in the air, she dives at a target within 5 m in the open and shoots at one in water; one
// between 5 m and her in-air close distance is not attacked, and her next attack comes 0.25 s later.
TEST_F(WomanTest, InTheAirSheDivesAtATargetInTheOpenAndShootsAtOneInWater) {
  for (const NearCase &c : ancNear) {
    SCOPED_TRACE(c.strName);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 2, -c.fDistance));
    CMovementKnobs mk;
    mk.mk_oiDnContent = c.iContent;
    ppl->SetMovementKnobs(mk);
    const size_t iSounds = SoundMark();
    CWoman *pen = Still(Woman(EFT_FLY_ONLY, FLOAT3D(0, 2, 0), FALSE));
    // How far ahead her next attack lies at most: a hit that only looks moves it 0.25 s on.
    BOOL bDived = FALSE;
    FLOAT tmLead = 0;
    const size_t iMark = CreatedMark();
    for (INDEX i = 0; i < 80; i++) {
      Tick();
      bDived = bDived || InState(pen, CWoman::stDiveAtEnemy) || InState(pen, CWoman::stAwaitDive);
      tmLead = std::max(tmLead, pen->m_fShootTime - (FLOAT)_pTimer->CurrentTick());
    }
    const auto ash = ShotsFrom(iMark, pen);
    EXPECT_EQ(bDived, c.bDives);
    EXPECT_EQ(!ash.empty(), c.bShoots);
    for (const Shot &sh : ash) EXPECT_EQ(sh.iKind, PRT_WOMAN);
    const std::vector<std::string> astrSounds = Sounds(iSounds, pen);
    EXPECT_EQ(std::count(astrSounds.begin(), astrSounds.end(), "Models\\Enemies\\Woman\\Sounds\\Kick.wav") > 0, c.bDives);
    if (!c.bDives && !c.bShoots) {
      EXPECT_GT(tmLead, 0.0f);
      EXPECT_LE(tmLead, 0.25f + 0.001f);
    }
  }
}

// A carrier in the air neither shoots nor dives; one that fights on the ground shoots while she carries.
TEST_F(WomanTest, CarrierShootsOnlyOnTheGround) {
  for (EnemyFlyType eft : {EFT_FLY_ONLY, EFT_GROUND_ONLY}) {
    SCOPED_TRACE(eft);
    FreshWorld();
    StillPlayer(FLOAT3D(0, 0, -45));
    CWoman *pen = Still(Woman(eft, FLOAT3D(0, eft == EFT_FLY_ONLY ? 3.0f : 0.0f, 0), TRUE));
    const auto ash = TicksUntilShots(pen, 1, 200);
    EXPECT_TRUE(pen->m_bKamikazeAttached);
    ASSERT_EQ(!ash.empty(), eft == EFT_GROUND_ONLY);
    if (!ash.empty()) {
      EXPECT_EQ(ash[0].iKind, PRT_WOMAN);
      EXPECT_NEAR((ash[0].pl.pl_PositionVector - CWoman::LaunchOffset(FALSE)).Length(), 0.0f, 0.01f);
    }
  }
}

// Whether the target stands in the open: by the content at its feet; one that is not movable keeps none
// and counts as in the open.
TEST_F(WomanTest, ATargetThatIsNotMovableCountsAsInTheOpen) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -4));
  CWoman *pen = Woman(EFT_FLY_ONLY, FLOAT3D(0, 0, 0), FALSE);
  auto *penMarker = static_cast<CMarker *>(Create("Classes\\Marker.ecl", CPlacement3D(FLOAT3D(0, 0, -4), ANGLE3D(0, 0, 0))));
  penMarker->Initialize();
  const struct {
    CEntity *penTarget;
    INDEX iContent;
    BOOL bOpen;
  } aCases[] = {{ppl, 0, TRUE}, {ppl, 1, FALSE}, {penMarker, 1, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.penTarget->GetClass()->dec_strName);
    CMovementKnobs mk;
    mk.mk_oiDnContent = c.iContent;
    ppl->SetMovementKnobs(mk);
    pen->m_penEnemy = c.penTarget;
    EXPECT_EQ(pen->EnemyStandsInTheOpen(), c.bOpen);
  }
}

// Saved in the middle of her fight, still carrying, and loaded (once the player has left), she saves the
// same again and still lets it go.
TEST_F(WomanTest, SavesWhatSheLoadsWhileSheCarries) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -45));
  const ULONG ulID = Woman(EFT_FLY_GROUND_AIR, FLOAT3D(0, 0, 0), TRUE)->en_ulID;
  Ticks(30);
  PlayerLeaves(ppl);
  ExpectSavesWhatItLoads();
  auto *pen = static_cast<CWoman *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(pen->m_bKamikazeAttached);
  const size_t iMark = CreatedMark();
  pen->DropKamikaze();
  EXPECT_EQ(HeadmenFrom(iMark).size(), 1u);
}

// In each mode she moves, is wounded and dies as that mode's look gives; a charge's kill is a beating.
TEST_F(WomanTest, LooksAndKillTextsByMode) {
  CWoman *pen = Woman(EFT_GROUND_ONLY, FLOAT3D(0, 0, 0), FALSE);
  Tick();
  for (BOOL bAirborne : {TRUE, FALSE}) {
    SCOPED_TRACE(bAirborne);
    pen->m_bAirborne = bAirborne;
    const vl::roster::Look &lk = pen->RosterLook();
    const struct {
      void (CWoman::*pfnAnim)();
      INDEX iAnim;
    } aCases[] = {{&CWoman::StandingAnim, lk.gait.iStand}, {&CWoman::WalkingAnim, lk.gait.iWalk},
                  {&CWoman::RunningAnim, lk.gait.iRun}, {&CWoman::RotatingAnim, lk.gait.iRotate}};
    for (const auto &c : aCases) {
      (pen->*c.pfnAnim)();
      EXPECT_EQ(pen->GetModelObject()->GetAnim(), c.iAnim);
    }
    EXPECT_EQ(pen->AnimForDamage(10), bAirborne ? CWoman::ANIM_AIR_WOUND : CWoman::ANIM_GROUND_WOUND);
    EXPECT_EQ(pen->AnimForDeath(), bAirborne ? CWoman::ANIM_AIR_DEATH : CWoman::ANIM_GROUND_DEATH);
    FLOAT3D vStretch;
    EXPECT_FLOAT_EQ(pen->WaitForDust(vStretch), bAirborne ? 0.6f : 0.525f);
    EXPECT_EQ(vStretch, bAirborne ? FLOAT3D(1, 1, 2) : FLOAT3D(0.75f, 0.75f, 1.5f));
  }
  EDeath eDeath;
  for (INDEX dmtType : {DMT_CLOSERANGE, DMT_PROJECTILE}) {
    eDeath.eLastDamage.dmtType = dmtType;
    EXPECT_EQ(std::string(pen->GetPlayerKillDescription("Ava", eDeath).c_str()),
              dmtType == DMT_CLOSERANGE ? "Ava was beaten by a Ruzuviza Zuruz" : "A Ruzuviza Zuruz got Ava spellbound");
  }
}

// On the ground she leaps at a target within her close distance and strikes it with her charge hit.
TEST_F(WomanTest, OnTheGroundSheLeapsAtANearTarget) {
  _pNetwork->SetSessionFLOAT(SP_DAMAGE_TO_PLAYERS, 1.0f);
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -3));
  CWoman *pen = Woman(EFT_GROUND_ONLY, FLOAT3D(0, 0, 0), FALSE);
  const size_t iDamage = DamageMark(), iSounds = SoundMark();
  ASSERT_GT(TicksUntil([&] { return !DamageTo(iDamage, pen, ppl).empty(); }, 200), 0);
  const CRecordedDamage d = DamageTo(iDamage, pen, ppl).back();
  EXPECT_EQ(d.dmtType, DMT_CLOSERANGE);
  EXPECT_FLOAT_EQ(d.fAmount, CWoman::cbCharge.fDamage);
  EXPECT_TRUE(InState(pen, CWoman::stAwaitLeap));
  const std::vector<std::string> astrSounds = Sounds(iSounds, pen);
  EXPECT_NE(std::find(astrSounds.begin(), astrSounds.end(), "Models\\Enemies\\Woman\\Sounds\\Kick.wav"), astrSounds.end());
}

// Hits of other women do not hurt her.
TEST_F(WomanTest, IgnoresTheHitsOfOtherWomen) {
  CWoman *pen = Woman(EFT_FLY_GROUND_AIR, FLOAT3D(0, 0, 0), FALSE);
  CWoman *penOther = Woman(EFT_FLY_GROUND_AIR, FLOAT3D(20, 0, 0), FALSE);
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -150));
  Tick();
  Damage(pen, penOther, 30);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 100.0f);
  Damage(pen, ppl, 30);
  EXPECT_LT(pen->GetHealth(), 100.0f);
}

}  // namespace
