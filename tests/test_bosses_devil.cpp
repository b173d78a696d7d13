// The final boss as a level meets it: hidden until its trigger or shown at once in the short intro, its
// main loop and the phases it calls (stubs until their fights come), the commands of its markers, its
// death, the targets the editor lets it hold, its save; and the catalogue's row of its tables.
#include "DevilHarness.h"
#include "HostCatalogue.h"

namespace {

// ---- start-up

struct StartCase {
  const char *strName;
  BOOL bMPIntro;
  FLOAT fHealth;
  SLONG slStateAfterStart;  // where it stands once the tenth of a second is over
};
class DevilStart : public DevilTest, public ::testing::WithParamInterface<StartCase> {};

// Both starts stand hidden as an editor model for a tenth of a second with 40000 at most; the intro
// shows itself then with 5000 and waits in its loop, the other waits for its trigger unseen.
TEST_P(DevilStart, ItStandsHiddenForATenthOfASecondWithItsHealth) {
  const StartCase &sc = GetParam();
  CDevil *pen = Devil(sc.bMPIntro);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_FLOAT_EQ(pen->GetHealth(), sc.fHealth);
  EXPECT_FLOAT_EQ(pen->m_fMaxHealth, CDevil::HEALTH_FULL);
  EXPECT_TRUE(pen->m_bBoss);
  EXPECT_TRUE(pen->GetFlags() & ENF_ALIVE);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0x40000205u);
  EXPECT_EQ(pen->GetCollisionFlags(), 0x00200810u);
  EXPECT_FLOAT_EQ(pen->m_fPauseStretcher, 1.0f);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CDevil::ANIM_STAND);
  Ticks(1);
  EXPECT_EQ(TopState(pen), CDevil::stWaitBeforeStart);
  Ticks(1);
  EXPECT_EQ(TopState(pen), sc.slStateAfterStart);
  EXPECT_EQ(pen->GetRenderType(), sc.bMPIntro ? RT_MODEL : RT_EDITORMODEL);
  EXPECT_EQ(pen->m_dsDevilState, DS_NOT_EXISTING);
  EXPECT_EQ(pen->m_iScore, 0);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), sc.bMPIntro ? CDevil::ANIM_WAIT_INTRO : CDevil::ANIM_WAIT_HIDDEN);
}
INSTANTIATE_TEST_SUITE_P(Starts, DevilStart,
                         ::testing::Values(StartCase{.strName = "CityWalk", .bMPIntro = FALSE, .fHealth = 40000,
                                                     .slStateAfterStart = CDevil::stWaitForTrigger},
                                           StartCase{.strName = "MPIntro", .bMPIntro = TRUE, .fHealth = 5000,
                                                     .slStateAfterStart = CDevil::stMainLoop}),
                         EnemyCaseName<StartCase>);

// Its light's animation loads at its start; without the file it is warned of once and the boss starts
// all the same.
TEST_F(DevilTest, WithoutItsLightAnimationItStartsAfterAWarning) {
  CDevil *penWith = Devil();
  EXPECT_NE(penWith->m_aoLightAnimation.GetData(), nullptr);
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  _pAssets->MarkMissing("Animations\\BasicEffects.ani");
  CDevil *pen = Devil(TRUE);
  EXPECT_EQ(pen->m_aoLightAnimation.GetData(), nullptr);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_EQ(std::string(_pRecorder->rec_astrWarnings[0].c_str()).rfind("Cannot load Animations\\BasicEffects.ani: ", 0), 0u);
  Ticks(2);
  EXPECT_EQ(TopState(pen), CDevil::stMainLoop);
}

// Triggered, it shows itself and starts the city walk from its loop's start.
TEST_F(DevilTest, ItsTriggerShowsItAndStartsTheCityWalk) {
  CDevil *pen = WalkingDevil();
  EXPECT_EQ(pen->GetRenderType(), RT_MODEL);
  EXPECT_EQ(pen->m_dsDevilState, DS_DESTROYING_CITY);
  ASSERT_EQ(pen->en_stslStateStack.size(), 2u);
  EXPECT_TRUE(WalksTheCity(pen));
  // A second trigger is the loop's and does nothing.
  pen->SendEvent(ETrigger());
  EXPECT_TRUE(EventsTo(pen, ETrigger::Code).back().bHandled);
  EXPECT_TRUE(WalksTheCity(pen));
}

// A trigger before the tenth of a second is over is not taken and not kept: the boss stays hidden.
TEST_F(DevilTest, ATriggerInTheFirstTenthOfASecondIsLost) {
  CDevil *pen = Devil();
  Ticks(1);
  pen->SendEvent(ETrigger());
  EXPECT_FALSE(EventsTo(pen, ETrigger::Code).back().bHandled);
  Ticks(20);
  EXPECT_EQ(TopState(pen), CDevil::stWaitForTrigger);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->m_dsDevilState, DS_NOT_EXISTING);
}

// Waiting for its trigger it takes nothing else; the short intro never starts the walk by itself.
TEST_F(DevilTest, TheHiddenBossTakesOnlyItsTriggerAndTheIntroNeverWalksByItself) {
  CDevil *pen = Devil();
  Ticks(2);
  pen->SendEvent(EHitBySpaceShipBeam());
  EXPECT_FALSE(EventsTo(pen, EHitBySpaceShipBeam::Code).back().bHandled);
  EXPECT_EQ(TopState(pen), CDevil::stWaitForTrigger);

  CDevil *penIntro = Devil(TRUE);
  Ticks(40);
  EXPECT_EQ(penIntro->m_dsDevilState, DS_NOT_EXISTING);
  EXPECT_EQ(TopState(penIntro), CDevil::stMainLoop);
  penIntro->WalkingAnim();
  EXPECT_EQ(penIntro->GetModelObject()->GetAnim(), CDevil::ANIM_WAIT_INTRO);
}

// ---- the main loop

// The walk's end turns it on the players (a boss not attacking hunts them); the fight then runs as the
// common enemy's loop above its own. A beam hit or a regeneration impulse interrupts the fight (the
// impulse ends the beam's wound), and once the impulse is over the loop goes back to the fight.
TEST_F(DevilTest, TheEndOfAPhaseResumesTheFightFromTheLoop) {
  CDevil *pen = WalkingDevil();
  pen->m_dapAttackPower = DAP_NOT_ATTACKING;
  pen->SendEvent(EReturn());
  EXPECT_EQ(pen->m_dsDevilState, DS_ENEMY);
  EXPECT_EQ(pen->m_dapAttackPower, DAP_PLAYER_HUNT);
  EXPECT_TRUE(FightsAsAnEnemy(pen));
  EXPECT_FLOAT_EQ(pen->m_soSound.so_fFalloff, 1000.0f);
  EXPECT_FLOAT_EQ(pen->m_soSound.so_fHotSpot, 500.0f);

  Ticks(3);
  pen->m_bRenderElectricity = TRUE;
  pen->SendEvent(EHitBySpaceShipBeam());
  EXPECT_FALSE(pen->m_bRenderElectricity);
  EXPECT_FLOAT_EQ(pen->m_tmHitBySpaceShipBeam, _pTimer->CurrentTick());
  pen->m_bRenderElectricity = TRUE;
  pen->SendEvent(ERegenerationImpuls());
  EXPECT_FALSE(pen->m_bRenderElectricity);
  EXPECT_EQ(pen->m_dsDevilState, DS_REGENERATION_IMPULSE);
  EXPECT_GT(TicksUntil([&] { return FightsAsAnEnemy(pen) == TRUE; }, 100), 0);
  EXPECT_EQ(pen->m_dsDevilState, DS_ENEMY);
}

// The debug trace writes a line for each event the loop takes that has one.
TEST_F(DevilTest, TheDebugTraceNamesTheLoopsEvents) {
  cht_bDebugFinalBoss = 1;
  CDevil *pen = WalkingDevil();
  const size_t iMark = ConsoleMark();
  Command(pen, DCT_DECREASE_ATTACK_RADIUS);
  pen->SendEvent(ETrigger());
  pen->SendEvent(EEnvironmentStart());
  pen->SendEvent(EReturn());
  EXPECT_EQ(Lines("Main loop", iMark),
            (std::vector<std::string>{"Main loop, event: Devil command: Decrease attack radius\n",
                                      "Main loop, event: Trigger\n", "Main loop, event: Return\n"}));
  EXPECT_EQ(Lines("Main loop", 0).front(), "Main loop, event: Begin\n");
}

// ---- commands

// Three decreases lower a radius of 50 to 30 and 10; the third leaves 10 as it is.
TEST_F(DevilTest, DecreasesLowerTheRadiusByTwentyWhileItIsAboveTwentyOne) {
  CDevil *pen = WalkingDevil();
  pen->m_fAttackRadius = 50;
  std::vector<FLOAT> afRadii;
  for (INDEX i = 0; i < 3; i++) {
    Command(pen, DCT_DECREASE_ATTACK_RADIUS);
    afRadii.push_back(pen->m_fAttackRadius);
  }
  EXPECT_EQ(afRadii, (std::vector<FLOAT>{30, 10, 10}));
  EXPECT_TRUE(WalksTheCity(pen));
}

// The fight area is set in every state: while it waits hidden for its trigger, and during the walk,
// which goes on.
TEST_F(DevilTest, TheFightAreaIsSetBeforeTheTriggerAndDuringTheWalk) {
  CDevil *pen = Devil();
  LoopingRoute(pen);
  Ticks(2);
  Command(pen, DCT_FORCE_ATTACK_RADIUS, nullptr, 120, FLOAT3D(5, 0, -7));
  EXPECT_FLOAT_EQ(pen->m_fAttackRadius, 120);
  EXPECT_EQ(pen->m_vStartPosition, FLOAT3D(5, 0, -7));
  EXPECT_EQ(TopState(pen), CDevil::stWaitForTrigger);

  pen->SendEvent(ETrigger());
  Command(pen, DCT_FORCE_ATTACK_RADIUS, nullptr, 80, FLOAT3D(1, 2, 3));
  EXPECT_FLOAT_EQ(pen->m_fAttackRadius, 80);
  EXPECT_EQ(pen->m_vStartPosition, FLOAT3D(1, 2, 3));
  EXPECT_TRUE(WalksTheCity(pen));
}

// Commands 1, 4 and 7 name an entity; without one they do nothing, the walk goes on untouched.
TEST_F(DevilTest, CommandsThatNameAnEntityDoNothingWithoutOne) {
  CDevil *pen = WalkingDevil();
  CEntity *penRoute = pen->m_penAction;
  const CPlacement3D plBefore = pen->m_plPyramidEntry;
  for (DevilCommandType dct : {DCT_FORCE_NEXT_ACTION, DCT_JUMP_INTO_PYRAMID, DCT_TELEPORT_INTO_PYRAMID}) {
    SCOPED_TRACE(dct);
    Command(pen, dct);
    EXPECT_TRUE(EventsTo(pen, EDevilCommand::Code).back().bHandled);
    EXPECT_EQ(pen->m_dsDevilState, DS_DESTROYING_CITY);
    EXPECT_EQ(pen->m_penAction, penRoute);
    EXPECT_EQ(pen->m_plPyramidEntry.pl_PositionVector, plBefore.pl_PositionVector);
    ASSERT_EQ(pen->en_stslStateStack.size(), 2u);
    EXPECT_TRUE(WalksTheCity(pen));
  }
}

// With their entity: the next action takes the marker and walks on from it; the pyramid commands take
// its placement and start the entry, whose end resumes the fight in the pyramid.
TEST_F(DevilTest, CommandsWithTheirEntityActOnIt) {
  CDevil *pen = WalkingDevil();
  CDevilMarker *penMarker = Marker(FLOAT3D(30, 4, -60));
  Command(pen, DCT_FORCE_NEXT_ACTION, penMarker);
  EXPECT_EQ(pen->m_penAction, penMarker);
  EXPECT_EQ(pen->m_dsDevilState, DS_DESTROYING_CITY);
  EXPECT_TRUE(WalksTheCity(pen));

  for (DevilCommandType dct : {DCT_JUMP_INTO_PYRAMID, DCT_TELEPORT_INTO_PYRAMID}) {
    SCOPED_TRACE(dct);
    pen->m_plPyramidEntry = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
    Command(pen, dct, penMarker);
    EXPECT_EQ(pen->m_plPyramidEntry.pl_PositionVector, FLOAT3D(30, 4, -60));
    EXPECT_FLOAT_EQ(pen->m_plPyramidEntry.pl_OrientationAngle(1), 90);
    EXPECT_EQ(pen->m_dsDevilState, DS_JUMPING_INTO_PYRAMID);
    EXPECT_FALSE(FightsAsAnEnemy(pen));
    EXPECT_GT(TicksUntil([&] { return FightsAsAnEnemy(pen) == TRUE; }, 400), 0);
    EXPECT_EQ(pen->m_dsDevilState, DS_PYRAMID_FIGHT);
  }
}

// Grabbing the lower weapons turns it on the players at low power; stopping moves its attack centre to
// where it stands with no radius; stopping the attack drops its target.
TEST_F(DevilTest, GrabbingStoppingAndDroppingTheTarget) {
  CDevil *pen = WalkingDevil();
  pen->SetPlacement(CPlacement3D(FLOAT3D(12, 0, 34), ANGLE3D(0, 0, 0)));
  Command(pen, DCT_STOP_MOVING);
  EXPECT_EQ(pen->m_vStartPosition, FLOAT3D(12, 0, 34));
  EXPECT_FLOAT_EQ(pen->m_fAttackRadius, 0);

  Command(pen, DCT_GRAB_LOWER_WEAPONS);
  EXPECT_EQ(pen->m_dapAttackPower, DAP_LOW_POWER_ATTACK);
  EXPECT_EQ(pen->m_dsDevilState, DS_ENEMY);
  // The grab takes its time; the fight follows.
  EXPECT_GT(TicksUntil([&] { return FightsAsAnEnemy(pen) == TRUE; }, 200), 1);

  CDevilMarker *penSome = Marker(FLOAT3D(0, 0, 10));
  pen->m_penEnemy = penSome;
  Command(pen, DCT_STOP_ATTACKING);
  EXPECT_EQ(pen->m_penEnemy, nullptr);
}

// ---- death

// A death reaches the loop from under the running phase and hands over to the common death; once the
// boss is no longer alive a death is absorbed and changes nothing.
TEST_F(DevilTest, ADeathWhenNoLongerAliveIsAbsorbed) {
  CDevil *pen = WalkingDevil();
  pen->SetFlags(pen->GetFlags() & ~ENF_ALIVE);
  pen->m_bRenderElectricity = TRUE;
  const std::vector<CStateStackEntry> astsBefore = pen->en_stslStateStack;
  pen->SendEvent(EDeath());
  EXPECT_TRUE(EventsTo(pen, EDeath::Code).back().bHandled);
  EXPECT_TRUE(pen->m_bRenderElectricity);
  ASSERT_EQ(pen->en_stslStateStack.size(), astsBefore.size());
  EXPECT_TRUE(WalksTheCity(pen));
}

TEST_F(DevilTest, ADeathWhileAliveJumpsToTheCommonDie) {
  CDevil *pen = WalkingDevil();
  pen->m_bRenderElectricity = TRUE;
  pen->SendEvent(EDeath());
  EXPECT_FALSE(pen->m_bRenderElectricity);
  EXPECT_FALSE(InState(pen, CDevil::stMainLoop));
  EXPECT_FALSE(WalksTheCity(pen));
}

// ---- the fight as a common enemy

// A marker's order to grab the lower weapons turns the boss on the players at low power: the common
// enemy's own loop takes it over and, woken as a common enemy wakes (here by a player's shot, which the
// phase lets through capped), it goes for that player and walks toward it.
TEST_F(DevilTest, GrabbingTheLowerWeaponsSendsItWalkingAtAPlayer) {
  Ground();
  CPlayer *ppl = Join(FLOAT3D(0, 0, -150));
  CDevil *pen = WalkingDevil();
  CDevilMarker *penMarker = ActionMarker(DAT_GRAB_LOWER_WEAPONS, pen);
  penMarker->SendEvent(ETrigger());
  EXPECT_EQ(pen->m_dsDevilState, DS_ENEMY);
  EXPECT_EQ(pen->m_dapAttackPower, DAP_LOW_POWER_ATTACK);
  ASSERT_GT(TicksUntil([&] { return pen->m_bWasOnceInMainLoop == TRUE; }, 200), 1);
  EXPECT_EQ(pen->GetRenderType(), RT_MODEL);
  Ticks(2);
  EXPECT_TRUE(FightsAsAnEnemy(pen));
  EXPECT_NE(pen->m_penWatcher, nullptr);
  Damage(pen, ppl, 100);
  EXPECT_FLOAT_EQ(pen->GetHealth(), CDevil::HEALTH_FULL - 100);
  Ticks(5);
  EXPECT_EQ(pen->m_penEnemy, ppl);
  const FLOAT fBefore = pen->CalcDist(ppl);
  Ticks(200);
  const FLOAT fAfter = pen->CalcDist(ppl);
  // In ten seconds, a volley at low power among them, it has come more than 10 m nearer, straight along
  // the line to the player.
  EXPECT_LT(fAfter, fBefore - 10) << fBefore << " to " << fAfter;
  EXPECT_NEAR(pen->GetPlacement().pl_PositionVector(1), 0, 0.5f);
  EXPECT_LT(pen->GetPlacement().pl_PositionVector(3), -10);
}

// The common enemy's loop runs once: a later phase's end goes back into its behaviour, with the watcher it
// has, and at the nearest player when the one it fought is gone.
TEST_F(DevilTest, ALaterPhaseEndResumesTheBehaviourAtTheNearestPlayer) {
  Ground();
  CPlayer *pplFirst = Join(FLOAT3D(0, 0, -150));
  CDevil *pen = WalkingDevil();
  Command(pen, DCT_GRAB_LOWER_WEAPONS);
  ASSERT_GT(TicksUntil([&] { return FightsAsAnEnemy(pen) == TRUE; }, 200), 1);
  Ticks(2);
  Damage(pen, pplFirst, 100);
  Ticks(5);
  ASSERT_EQ(pen->m_penEnemy, pplFirst);
  const CEntity *penWatcher = pen->m_penWatcher.ep_pen;
  // The first player goes, another stands near; the boss lets its target go.
  _pNetwork->SetPlayerEntity(0, nullptr);
  pplFirst->Destroy();
  CPlayer *pplSecond = Join(FLOAT3D(120, 0, 0), 1, TRUE, "Bea");
  Command(pen, DCT_STOP_ATTACKING);
  EXPECT_EQ(pen->m_penEnemy, nullptr);
  pen->SendEvent(EHitBySpaceShipBeam());
  // The wound plays first.
  ASSERT_GT(TicksUntil([&] { return FightsAsAnEnemy(pen) == TRUE; }, 40), 1);
  EXPECT_EQ(pen->m_penEnemy, pplSecond);
  EXPECT_EQ(pen->m_ttTarget, TargetSoft);
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitInStandardBehavior));
  EXPECT_FALSE(InState(pen, CEnemyBase::stWaitOneTick));
  Ticks(2);
  EXPECT_EQ(pen->m_penWatcher.ep_pen, penWatcher);
  ASSERT_GE(pen->en_stslStateStack.size(), 2u);
  EXPECT_EQ(pen->en_stslStateStack[0].sse_slState, CDevil::stMainLoop);
}

// ---- the editor's targets, the body, the save

// Every pointer of the boss, the common enemy's as well, takes devil markers alone.
TEST_F(DevilTest, EveryPointerTakesDevilMarkersAlone) {
  CDevil *pen = Devil();
  CEntity *penDevilMarker = Marker(FLOAT3D(0, 0, 5));
  CEntity *penMarker = Create("Classes\\Marker.ecl");
  penMarker->Initialize();
  CEntity *penOther = Devil();
  for (const char *strProperty : {"Action", "Marker", "Death target"}) {
    SCOPED_TRACE(strProperty);
    const CEntityProperty *pep = pen->PropertyForName(strProperty);
    ASSERT_NE(pep, nullptr);
    EXPECT_TRUE(pen->IsTargetValid(pep->ep_slOffset, penDevilMarker));
    EXPECT_FALSE(pen->IsTargetValid(pep->ep_slOffset, penMarker));
    EXPECT_FALSE(pen->IsTargetValid(pep->ep_slOffset, penOther));
    EXPECT_FALSE(pen->IsTargetValid(pep->ep_slOffset, nullptr));
  }
}

TEST_F(DevilTest, ItsBodyAndKillText) {
  CDevil *pen = Devil();
  const auto *pei = static_cast<const EntityInfo *>(pen->GetEntityInfo());
  EXPECT_EQ(pei->eil_eibtBodyType, EIBT_FLESH);
  EXPECT_FLOAT_EQ(pei->eil_fMass, 50000);
  EXPECT_FLOAT_EQ(pei->eil_afSourceOffset[1], 100);
  EXPECT_FLOAT_EQ(pei->eil_afTargetOffset[1], 70);
  EXPECT_EQ(pen->GetPlayerKillDescription("Ava", EDeath()), "Rez Duz killed Ava");
  EXPECT_FLOAT_EQ(pen->GetCrushHealth(), 1000);
  EXPECT_TRUE(pen->ForcesCannonballToExplode());
  EXPECT_FLOAT_EQ(pen->GetLockRotationSpeed(), 360);
}

// Saved on its walk with its fields changed, it loads where it stood and saves the same bytes.
TEST_F(DevilTest, ASaveOnTheWalkLoadsWhereItStood) {
  CDevil *pen = WalkingDevil();
  CDevilMarker *penMarker = Marker(FLOAT3D(3, 0, 9));
  Command(pen, DCT_FORCE_NEXT_ACTION, penMarker);
  Command(pen, DCT_FORCE_ATTACK_RADIUS, nullptr, 70, FLOAT3D(1, 0, 1));
  pen->m_dapAttackPower = DAP_MEDIUM_POWER_ATTACK;
  const SLONG slStep = TopState(pen);
  CDevil *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(penLoaded->m_dsDevilState, DS_DESTROYING_CITY);
  EXPECT_EQ(penLoaded->m_dapAttackPower, DAP_MEDIUM_POWER_ATTACK);
  EXPECT_FLOAT_EQ(penLoaded->m_fAttackRadius, 70);
  ASSERT_NE(penLoaded->m_penAction, nullptr);
  EXPECT_TRUE(penLoaded->m_penAction->IsOfClass(vl::names::DevilMarker));
  EXPECT_EQ(TopState(penLoaded), slStep);
  EXPECT_TRUE(WalksTheCity(penLoaded));
  Command(penLoaded, DCT_DECREASE_ATTACK_RADIUS);
  EXPECT_FLOAT_EQ(penLoaded->m_fAttackRadius, 50);
}

// ---- the catalogue

class HostDevil : public host_test::CatalogueHost {};

// Its own properties after the enemy base's, its components, its 321 states with seven over the
// common enemy's, and its three enumerations with every value's name.
TEST_F(HostDevil, TheCatalogueShowsItsTablesFieldByField) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::Devil) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CDevil");
  EXPECT_EQ(j["id"], 332);
  EXPECT_EQ(j["base"], "CEnemyBase");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\Devil.tbn");
  const nlohmann::json jSound = {{"sound", ""}, {"flags", 0}, {"volume", 1}, {"pitch", 1},
                                 {"falloff", 0}, {"hot_spot", 0}, {"start", 0}};
  using host_test::ClassProperty;
  const nlohmann::json jZero = {0.0, 0.0, 0.0};
  const ClassProperty aProperties[] = {
    {.ulID = 0x14c01, .strKind = "INDEX", .strMember = "m_iAdjustedWeapon", .jDefault = 0},
    {.ulID = 0x14c02, .strKind = "FLOAT", .strMember = "m_fAdjustPitchSpeed", .jDefault = 0.0},
    {.ulID = 0x14c03, .strKind = "FLOAT", .strMember = "m_fAdjustHeadingSpeed", .jDefault = 0.0},
    {.ulID = 0x14c04, .strKind = "FLOAT", .strMember = "m_fFireTime", .jDefault = 0.0},
    {.ulID = 0x14c05, .strKind = "ANIMOBJECT", .strMember = "m_aoLightAnimation",
     .jDefault = {{"anim", 0}, {"data", ""}, {"flags", 0}, {"start", 0}}},
    {.ulID = 0x14c06, .strKind = "ENTITYPTR", .strName = "Action", .strMember = "m_penAction", .strShortcut = "O",
     .jDefault = nullptr},
    {.ulID = 0x14c08, .strKind = "INDEX", .strMember = "m_iFiredProjectiles", .jDefault = 0},
    {.ulID = 0x14c09, .strKind = "INDEX", .strMember = "m_iToFireProjectiles", .jDefault = 0},
    {.ulID = 0x14c0a, .strKind = "FLOAT", .strMember = "m_fPauseStretcher", .jDefault = 0.0},
    {.ulID = 0x14c0b, .strKind = "FLOAT", .strMember = "m_tmLastPause", .jDefault = 0.0},
    {.ulID = 0x14c0c, .strKind = "ENUM", .strMember = "m_dsDevilState", .strEnum = "DevilState",
     .jDefault = {{"name", "Not existing"}, {"value", 0}}},
    {.ulID = 0x14c0d, .strKind = "FLOAT", .strMember = "m_tmLastAngry", .jDefault = -1.0},
    {.ulID = 0x14c0e, .strKind = "PLACEMENT3D", .strMember = "m_plPyramidEntry",
     .jDefault = {{"angles", jZero}, {"position", jZero}}},
    {.ulID = 0x14c10, .strKind = "FLOAT", .strMember = "m_tmLoopStart", .jDefault = 0.0},
    {.ulID = 0x14c11, .strKind = "ENUM", .strMember = "m_dsPrintedState", .strEnum = "DevilState",
     .jDefault = {{"name", "Regenerating with impulse"}, {"value", 5}}},
    {.ulID = 0x14c12, .strKind = "ENUM", .strMember = "m_dapAttackPower", .strEnum = "DevilAttackPower",
     .jDefault = {{"name", "Player hunt"}, {"value", 1}}},
    {.ulID = 0x14c13, .strKind = "ENUM", .strMember = "m_dapPrintedAttackPower", .strEnum = "DevilAttackPower",
     .jDefault = {{"name", "Not attacking"}, {"value", 5}}},
    {.ulID = 0x14c14, .strKind = "BOOL", .strMember = "m_bHasUpperWeapons", .jDefault = false},
    {.ulID = 0x14c15, .strKind = "FLOAT3D", .strMember = "m_vElectricitySource", .jDefault = jZero},
    {.ulID = 0x14c16, .strKind = "FLOAT3D", .strMember = "m_vElectricityTarget", .jDefault = jZero},
    {.ulID = 0x14c17, .strKind = "BOOL", .strMember = "m_bRenderElectricity", .jDefault = false},
    {.ulID = 0x14c18, .strKind = "FLOAT", .strMember = "m_fAdjustWeaponTime", .jDefault = 0.0},
    {.ulID = 0x14c19, .strKind = "BOOL", .strMember = "m_bWasOnceInMainLoop", .jDefault = false},
    {.ulID = 0x14c1a, .strKind = "FLOAT", .strMember = "m_tmHitBySpaceShipBeam", .jDefault = -1.0},
    {.ulID = 0x14c1b, .strKind = "SOUNDOBJECT", .strMember = "m_soLeft", .jDefault = jSound},
    {.ulID = 0x14c1c, .strKind = "SOUNDOBJECT", .strMember = "m_soRight", .jDefault = jSound},
    {.ulID = 0x14c1d, .strKind = "FLOAT", .strMember = "m_fLastWalkTime", .jDefault = -1.0},
    {.ulID = 0x14c1e, .strKind = "FLOAT", .strMember = "m_tmFireBreathStart", .jDefault = 3e38},
    {.ulID = 0x14c1f, .strKind = "FLOAT", .strMember = "m_tmFireBreathStop", .jDefault = 0.0},
    {.ulID = 0x14c20, .strKind = "FLOAT3D", .strMember = "m_vFireBreathSource", .jDefault = jZero},
    {.ulID = 0x14c21, .strKind = "FLOAT3D", .strMember = "m_vFireBreathTarget", .jDefault = jZero},
    {.ulID = 0x14c22, .strKind = "FLOAT", .strMember = "m_tmRegenerationStart", .jDefault = 3e38},
    {.ulID = 0x14c23, .strKind = "FLOAT", .strMember = "m_tmRegenerationStop", .jDefault = 0.0},
    {.ulID = 0x14c24, .strKind = "FLOAT", .strMember = "m_tmNextFXTime", .jDefault = 0.0},
    {.ulID = 0x14c25, .strKind = "INDEX", .strMember = "m_iWeaponSoundChannel", .jDefault = 0},
    {.ulID = 0x14c26, .strKind = "SOUNDOBJECT", .strMember = "m_soWeapon0", .jDefault = jSound},
    {.ulID = 0x14c27, .strKind = "SOUNDOBJECT", .strMember = "m_soWeapon1", .jDefault = jSound},
    {.ulID = 0x14c28, .strKind = "SOUNDOBJECT", .strMember = "m_soWeapon2", .jDefault = jSound},
    {.ulID = 0x14c29, .strKind = "SOUNDOBJECT", .strMember = "m_soWeapon3", .jDefault = jSound},
    {.ulID = 0x14c2a, .strKind = "SOUNDOBJECT", .strMember = "m_soWeapon4", .jDefault = jSound},
    {.ulID = 0x14c2b, .strKind = "INDEX", .strMember = "m_iAngryAnim", .jDefault = 0},
    {.ulID = 0x14c2c, .strKind = "INDEX", .strMember = "m_iAngrySound", .jDefault = 0},
    {.ulID = 0x14c2d, .strKind = "FLOAT", .strMember = "m_tmDeathTime", .jDefault = -1.0},
    {.ulID = 0x14c32, .strKind = "INDEX", .strMember = "m_iPrintedAnim", .jDefault = -1},
    {.ulID = 0x14c33, .strKind = "INDEX", .strMember = "m_iPrintedNextAnim", .jDefault = -1},
    {.ulID = 0x14c34, .strKind = "ENUM", .strMember = "m_dsSavedState", .strEnum = "DevilState",
     .jDefault = {{"name", "Enemy"}, {"value", 2}}},
    {.ulID = 0x14c3c, .strKind = "SOUNDOBJECT", .strMember = "m_soDevil1", .jDefault = jSound},
    {.ulID = 0x14c3d, .strKind = "SOUNDOBJECT", .strMember = "m_soDevil2", .jDefault = jSound},
    {.ulID = 0x14c3e, .strKind = "SOUNDOBJECT", .strMember = "m_soDevil3", .jDefault = jSound},
    {.ulID = 0x14c3f, .strKind = "SOUNDOBJECT", .strMember = "m_soDevil4", .jDefault = jSound},
    {.ulID = 0x14c46, .strKind = "BOOL", .strName = "MP Intro", .strMember = "m_bMPIntro", .jDefault = false},
  };
  static_assert(std::size(aProperties) == 51);
  const nlohmann::json &jAll = j["properties"];
  ASSERT_GE(jAll.size(), std::size(aProperties));
  const size_t iOwn = jAll.size() - std::size(aProperties);
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(nlohmann::json(jAll.begin() + (long)iOwn, jAll.end()),
                                                           aProperties, "CDevil"));

  const nlohmann::json jCatalogue = Catalogue();
  const nlohmann::json jClass = RowOf(jCatalogue, "CDevil");
  ASSERT_FALSE(jClass.is_null());
  const nlohmann::json jOwn(jClass["properties"].end() - (long)std::size(aProperties), jClass["properties"].end());
  host_test::ExpectCatalogueShortcuts(nlohmann::json{{"properties", jOwn}}, aProperties, host_test::Colors::ByName);

  const char *astrSounds[] = {"Anger01", "Anger02", "AttackClose", "Celebrate01", "Death", "GrabWeaponsLower",
                              "GrabWeaponsUpper", "Getup", "Idle", "Punch", "Smash", "WalkL", "WalkR", "Wound",
                              "AttackBreathStart", "BreathProjectile", "AttackBreathEnd", "Heal", "RocketLauncher",
                              "Laser", "LavaBomb", "Ghostbuster", "AttackBreath", "Enter", "DeathParticles",
                              "Disappear"};
  std::vector<std::string> astrFiles = {
    "Classes\\EnemyBase.ecl", "Classes\\Projectile.ecl", "Classes\\Effector.ecl",
    "Models\\Enemies\\Devil\\Devil.mdl", "Models\\Enemies\\Devil\\Devil.tex"};
  std::vector<host_test::ComponentRow> aComponents = {{0x00, 3, ""}, {0x01, 3, ""}, {0x02, 3, ""}, {0x0a, 2, ""}, {0x0b, 1, ""}};
  int nWeapon = 0x14;
  for (const char *strWeapon : {"Laser", "RocketLauncher", "ProjectileGun", "ElectricityGun"}) {
    astrFiles.push_back(std::string("Models\\Enemies\\Devil\\Weapons\\") + strWeapon + ".mdl");
    astrFiles.push_back(std::string("Models\\Enemies\\Devil\\Weapons\\") + strWeapon + ".tex");
    aComponents.push_back({nWeapon, 2, ""});
    aComponents.push_back({nWeapon + 1, 1, ""});
    nWeapon += 2;
  }
  int nSound = 0x3c;
  for (const char *strSound : astrSounds) {
    astrFiles.push_back(std::string("Models\\Enemies\\Devil\\Sounds\\") + strSound + ".wav");
    aComponents.push_back({nSound, 4, ""});
    nSound += nSound == 0x3f ? 2 : 1;
  }
  ASSERT_EQ(aComponents.size(), 39u);
  for (size_t i = 0; i < aComponents.size(); i++) aComponents[i].strFile = astrFiles[i].c_str();
  host_test::ExpectComponents(jClass, 332, aComponents);

  std::vector<std::int32_t> aslStates = {1};
  for (std::int32_t n = 0x03; n <= 0x142; n++) aslStates.push_back((332 << 16) + n);
  host_test::ExpectStates(jClass, aslStates,
                          {{0x014c00a8, CEnemyBase::stPreMainLoop}, {0x014c00a9, CEnemyBase::stBeWounded},
                           {0x014c00ac, CEnemyBase::stHit}, {0x014c00b5, CEnemyBase::stInitializeAttack},
                           {0x014c00b6, CEnemyBase::stFire}, {0x014c012c, CEnemyBase::stStopAttack},
                           {0x014c0132, CEnemyBase::stDeath}});

  const std::map<std::string, nlohmann::json> mapEnums = {
    {"DevilState", nlohmann::json::parse(R"([{"value": 0, "name": "Not existing"}, {"value": 1, "name": "Destroying city"},
       {"value": 2, "name": "Enemy"}, {"value": 3, "name": "Jumping into pyramid"}, {"value": 4, "name": "Pyramid fight"},
       {"value": 5, "name": "Regenerating with impulse"}])")},
    {"DevilAttackPower", nlohmann::json::parse(R"([{"value": 1, "name": "Player hunt"},
       {"value": 2, "name": "Low power attack"}, {"value": 3, "name": "Medium power attack"},
       {"value": 4, "name": "Full power attack"}, {"value": 5, "name": "Not attacking"}])")},
    {"DevilCommandType", nlohmann::json::parse(R"([{"value": 0, "name": "Grab lower weapons"},
       {"value": 1, "name": "Force next action"}, {"value": 2, "name": "Stop moving"}, {"value": 3, "name": "Stop attacking"},
       {"value": 4, "name": "Jump into pyramid"}, {"value": 5, "name": "Force attack radius"},
       {"value": 6, "name": "Decrease attack radius"}, {"value": 7, "name": "Teleport into pyramid"}])")},
  };
  std::map<std::string, nlohmann::json> mapFound;
  for (const nlohmann::json &jEnum : jCatalogue["enums"]) {
    if (mapEnums.contains(jEnum["name"])) mapFound[jEnum["name"]] = jEnum["values"];
  }
  EXPECT_EQ(mapFound, mapEnums);
}

}  // namespace
