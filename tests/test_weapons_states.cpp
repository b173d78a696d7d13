// The weapons' state machine through real ticks: changes timed by the catalogue's animations with the
// player told first, the double colt's special cases, the chainsaw's sounds, firing runs and their loop
// (with shots of a stand-in where the fire states are still to come), reloading, idle animations, the
// stop around deaths and level changes, and a joined player who picks up a rocket launcher.
#include "WeaponsHarness.h"
#include <Vorlund/Player/PlayerConsole.h>
#include <algorithm>
#include <ostream>

namespace {

class WeaponsStatesTest : public WeaponsTest {
protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    JoinArmed();
  }
  // The model file of a weapon's first-person model.
  static const char *ModelOf(INDEX iWeapon) {
    static const char *const astr[] = {
      "", "Models\\Weapons\\Knife\\Knife.mdl", "Models\\Weapons\\Colt\\Colt.mdl", "Models\\Weapons\\Colt\\Colt.mdl",
      "Models\\Weapons\\SingleShotgun\\SingleShotgun.mdl", "Models\\Weapons\\DoubleShotgun\\DoubleShotgun.mdl",
      "Models\\Weapons\\TommyGun\\TommyGun.mdl", "Models\\Weapons\\MiniGun\\MiniGun.mdl",
      "Models\\Weapons\\RocketLauncher\\RocketLauncher.mdl", "Models\\Weapons\\GrenadeLauncher\\GrenadeLauncher.mdl",
      "ModelsMP\\Weapons\\Chainsaw\\Chainsaw.mdl", "ModelsMP\\Weapons\\Flamer\\Flamer.mdl", "Models\\Weapons\\Laser\\Laser.mdl",
      "ModelsMP\\Weapons\\Sniper\\Sniper.mdl", "Models\\Weapons\\Cannon\\Cannon.mdl"};
    return astr[iWeapon];
  }
  std::vector<CRecordedEvent> Delivered(SLONG slCode, size_t iFrom = 0) const {
    std::vector<CRecordedEvent> aev;
    for (size_t i = iFrom; i < _pRecorder->rec_aeEvents.size(); i++) {
      const CRecordedEvent &ev = _pRecorder->rec_aeEvents[i];
      if (ev.slCode == slCode && ev.slReceiver == (SLONG)m_ppl->en_ulID) aev.push_back(ev);
    }
    return aev;
  }
  // Ticks until the weapon in hand is the one given, at most ctMax; -1 if it never is.
  INDEX TicksUntilInHand(INDEX iWeapon, INDEX ctMax = 200) {
    for (INDEX i = 0; i < ctMax; i++) {
      if (m_ppw->m_iCurrentWeapon == iWeapon) return i;
      Tick();
    }
    return -1;
  }
  std::vector<std::string> SoundsOnSwitch(size_t iFrom) const {
    std::vector<std::string> astr;
    for (size_t i = iFrom; i < _pRecorder->rec_asSounds.size(); i++) {
      const CRecordedSound &rs = _pRecorder->rec_asSounds[i];
      if (!rs.bStop && rs.slOwner == (SLONG)m_ppl->en_ulID) {
        astr.push_back(std::string(rs.strFile.c_str()) + " " + std::to_string(rs.ulFlags));
      }
    }
    return astr;
  }
};

// ---- changes

struct ChangeCase {
  const char *strName;
  friend void PrintTo(const ChangeCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iFrom, iTo;
  INDEX iSelector;
  INDEX iPutDownAnim, iBringUpAnim;
};
class WeaponChangeTest : public WeaponsStatesTest, public ::testing::WithParamInterface<ChangeCase> {};

// The old weapon's put-down animation, then the new one's bring-up, each waited for as long as the
// catalogue says; the player hears of the change in the tick it is asked for, before the put-down plays.
TEST_P(WeaponChangeTest, PutsDownAndBringsUpAsLongAsTheAnimationsLast) {
  const ChangeCase &c = GetParam();
  Arm({c.iFrom, WEAPON_KNIFE, c.iTo});
  m_ppw->m_fSniperFOV = m_ppw->m_fSniperFOVLast = 20.0f;
  m_ppw->m_bSniperZoomed = TRUE;
  const size_t iEvents = _pRecorder->rec_aeEvents.size();
  const size_t iMark = Mark();
  const INDEX iRequested = _pTimer->tm_iTick;
  Send(Select(c.iSelector));
  Tick();
  // Told in the tick of the request, with the sniper view reset already.
  const std::vector<CRecordedEvent> aev = Delivered(EWeaponChanged::Code, iEvents);
  ASSERT_EQ(aev.size(), 1u);
  EXPECT_EQ(aev[0].iTick, iRequested);
  EXPECT_EQ(aev[0].slSender, (SLONG)m_ppw->en_ulID);
  EXPECT_EQ(m_ppw->m_fSniperFOV, 90.0f);
  EXPECT_EQ(m_ppw->m_fSniperFOVLast, 90.0f);
  EXPECT_FALSE(m_ppw->m_bSniperZoomed);
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), c.iPutDownAnim);
  EXPECT_EQ(m_ppw->m_iPreviousWeapon, c.iFrom);
  EXPECT_EQ(m_ppw->m_tmWeaponChangeTime, (FLOAT)(iRequested * CTimer::TickQuantum));

  const INDEX ctDown = TicksOf(AnimLength(ModelOf(c.iFrom), c.iPutDownAnim));
  const INDEX ctUp = TicksOf(AnimLength(ModelOf(c.iTo), c.iBringUpAnim));
  EXPECT_EQ(TicksUntilInHand(c.iTo) + 1, ctDown);
  EXPECT_EQ(CTString(m_ppw->m_moWeapon.GetName()), ModelOf(c.iTo));
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), c.iBringUpAnim);
  EXPECT_EQ(_pShell->GetINDEX("wpn_iCurrent"), c.iTo);
  EXPECT_EQ(TicksUntilIdle(), ctUp);
  // The HUD's list goes sooner once the weapon is up; the body put the old weapon away and drew the new.
  EXPECT_FLOAT_EQ(m_ppw->m_tmWeaponChangeTime, (FLOAT)(iRequested * CTimer::TickQuantum) - hud_tmWeaponsOnScreen / 2);
  EXPECT_EQ(Lines(iMark, "animator: Body"),
            (std::vector<std::string>{"animator: BodyPushAnimation\n", "animator: BodyPullAnimation\n"}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WeaponChangeTest,
    ::testing::Values(ChangeCase{"KnifeToRocketLauncher", WEAPON_KNIFE, WEAPON_ROCKETLAUNCHER, 5, 2, 6},
                      ChangeCase{"RocketLauncherToKnife", WEAPON_ROCKETLAUNCHER, WEAPON_KNIFE, 1, 7, 1},
                      ChangeCase{"ColtToDoubleShotgun", WEAPON_COLT, WEAPON_DOUBLESHOTGUN, 3, 6, 7},
                      ChangeCase{"TommygunToMinigun", WEAPON_TOMMYGUN, WEAPON_MINIGUN, 4, 6, 5},
                      ChangeCase{"SingleShotgunToGrenadeLauncher", WEAPON_SINGLESHOTGUN, WEAPON_GRENADELAUNCHER, 5, 5, 4},
                      ChangeCase{"FlamerToSniper", WEAPON_FLAMER, WEAPON_SNIPER, 6, 4, 1},
                      ChangeCase{"SniperToLaser", WEAPON_SNIPER, WEAPON_LASER, 7, 2, 2},
                      ChangeCase{"LaserToIronCannon", WEAPON_LASER, WEAPON_IRONCANNON, 8, 3, 2},
                      ChangeCase{"IronCannonToFlamer", WEAPON_IRONCANNON, WEAPON_FLAMER, 6, 3, 3},
                      ChangeCase{"MinigunToDoubleColt", WEAPON_MINIGUN, WEAPON_DOUBLECOLT, 2, 6, 5}),
    [](const ::testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.strName); });

// Colt to the pair: nothing goes down, only the second colt comes up, as long as the colt's bring-up
// lasts; the pair back to one colt: only the second colt goes down and nothing comes up. The magazine
// stays as it is between colts and is full again when a colt is put away for another weapon.
TEST_F(WeaponsStatesTest, TheDoubleColtsSpecialCases) {
  Arm({WEAPON_COLT, WEAPON_KNIFE, WEAPON_DOUBLECOLT, WEAPON_TOMMYGUN});
  m_ppw->m_iColtRounds = 3;
  m_ppw->m_moWeapon.PlayAnim(4, 14);
  Send(Select(2));
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_DOUBLECOLT) << "no put-down to wait for";
  EXPECT_EQ(m_ppw->m_moWeaponSecond.GetAnim(), 5);
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), 4) << "the colt in hand plays no bring-up";
  EXPECT_EQ(TicksUntilIdle(), TicksOf(AnimLength(ModelOf(WEAPON_COLT), 5)));
  EXPECT_EQ(m_ppw->m_iColtRounds, 3);

  m_ppw->m_moWeapon.PlayAnim(4, 14);
  Send(Select(2));
  EXPECT_EQ(m_ppw->m_moWeaponSecond.GetAnim(), 6);
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), 4) << "only the second colt goes down";
  EXPECT_EQ(TicksUntilIdle(), TicksOf(AnimLength(ModelOf(WEAPON_COLT), 6)));
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_COLT);
  EXPECT_NE(m_ppw->m_moWeapon.GetAnim(), 5) << "nothing comes up";
  EXPECT_EQ(m_ppw->m_iColtRounds, 3);

  Send(Select(4));
  TicksUntilIdle();
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_TOMMYGUN);
  EXPECT_EQ(m_ppw->m_iColtRounds, COLT_MAGAZINE);
  // The pair put away for another weapon: both colts go down, then it is loaded again.
  Hold(WEAPON_DOUBLECOLT);
  m_ppw->m_iColtRounds = 1;
  Send(Select(4));
  EXPECT_EQ(m_ppw->m_moWeaponSecond.GetAnim(), 6);
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), 6);
  TicksUntilIdle();
  EXPECT_EQ(m_ppw->m_iColtRounds, COLT_MAGAZINE);
}

// The weapon in hand chosen again: no animation and no word to the player; for the knife the HUD's list
// goes at once.
TEST_F(WeaponsStatesTest, ChoosingTheWeaponInHandChangesNothing) {
  Arm({WEAPON_KNIFE, WEAPON_CHAINSAW});
  m_ppw->m_moWeapon.PlayAnim(3, 14);
  const size_t iEvents = _pRecorder->rec_aeEvents.size();
  m_ppw->m_iWantedWeapon = WEAPON_KNIFE;
  m_ppw->m_bChangeWeaponRequested = TRUE;
  m_ppw->m_tmWeaponChangeTime = 5;
  Send(EBegin());
  Tick();
  EXPECT_TRUE(Delivered(EWeaponChanged::Code, iEvents).empty());
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), 3);
  EXPECT_EQ(m_ppw->m_tmWeaponChangeTime, 0.0f);
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitForRequests);
}

// Put away: the put-down plays and the hands are empty; fire then brings up the best weapon.
TEST_F(WeaponsStatesTest, PutAwayThenFireBringsAWeaponUp) {
  Arm({WEAPON_COLT, WEAPON_KNIFE, WEAPON_TOMMYGUN});
  Send(Select(0));
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), 6);
  TicksUntilIdle();
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_NONE);
  EXPECT_EQ(CTString(m_ppw->m_moWeapon.GetName()), "");
  Send(EFireWeapon());
  Send(EReleaseWeapon());
  TicksUntilIdle();
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_TOMMYGUN);
}

// A selection made while the old weapon goes down is the one that comes up.
TEST_F(WeaponsStatesTest, TheLastSelectionDuringThePutDownComesUp) {
  Arm({WEAPON_KNIFE, WEAPON_COLT, WEAPON_TOMMYGUN, WEAPON_ROCKETLAUNCHER});
  Send(Select(4));
  Tick();
  Send(Select(5));
  EXPECT_EQ(m_ppw->m_iWantedWeapon, WEAPON_ROCKETLAUNCHER) << "recorded by the event loop";
  TicksUntilIdle();
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_ROCKETLAUNCHER);
  EXPECT_EQ(m_ppw->m_iPreviousWeapon, WEAPON_KNIFE);
}

// The chainsaw's engine: its bring-up sound at once, its idle only once it is up, and its put-down
// sound in place of the idle; the feedback of a local player follows.
TEST_F(WeaponsStatesTest, TheChainsawsSounds) {
  Arm({WEAPON_KNIFE, WEAPON_CHAINSAW});
  const size_t iSounds = _pRecorder->rec_asSounds.size();
  _pRecorder->rec_acFeedback.clear();
  Send(Select(1));
  TicksUntilInHand(WEAPON_CHAINSAW);
  EXPECT_EQ(SoundsOnSwitch(iSounds), (std::vector<std::string>{"ModelsMP\\Weapons\\Chainsaw\\Sounds\\BringUp.wav 7"}));
  TicksUntilIdle();
  EXPECT_EQ(SoundsOnSwitch(iSounds), (std::vector<std::string>{"ModelsMP\\Weapons\\Chainsaw\\Sounds\\BringUp.wav 7",
                                                               "ModelsMP\\Weapons\\Chainsaw\\Sounds\\Idle.wav 39"}));
  const CSoundObject &so = m_ppl->m_soWeaponSwitch;
  EXPECT_EQ((std::vector<FLOAT>{so.so_fFalloff, so.so_fHotSpot, so.so_fVolume, so.so_fPitch}), (std::vector<FLOAT>{30, 3, 1, 1}));
  ASSERT_EQ(_pRecorder->rec_acFeedback.size(), 1u);
  EXPECT_EQ(_pRecorder->rec_acFeedback[0].strText, "ChainsawIdle");
  Send(Select(1));
  EXPECT_EQ(SoundsOnSwitch(iSounds).back(), "ModelsMP\\Weapons\\Chainsaw\\Sounds\\BringDown.wav 38");
  ASSERT_EQ(_pRecorder->rec_acFeedback.size(), 2u);
  EXPECT_EQ(_pRecorder->rec_acFeedback[1].strCall, "IFeel_StopEffect");
}

// ---- firing

// Fire cuts off channel 1 before the shot, hides the HUD's list and sets the channels up for the shots;
// let go, the run ends in waiting.
TEST_F(WeaponsStatesTest, FireCutsOffChannelOneBeforeTheShot) {
  Arm({WEAPON_COLT, WEAPON_KNIFE});
  m_ppw->m_tmWeaponChangeTime = 5;
  const size_t iSounds = _pRecorder->rec_asSounds.size();
  Send(EFireWeapon());
  ASSERT_GT(_pRecorder->rec_asSounds.size(), iSounds);
  EXPECT_EQ(Sounds(iSounds, m_ppl).front(), "Sounds\\Misc\\Silence.wav");
  EXPECT_EQ(_pRecorder->rec_asSounds[iSounds].ulFlags, 6u);
  EXPECT_EQ(m_ppw->m_tmWeaponChangeTime, 0.0f);
  EXPECT_TRUE(m_ppw->m_bFireHasAmmo);
  EXPECT_EQ(m_ppl->m_soWeapon2.so_fFalloff, 50.0f);
  Send(EReleaseWeapon());
  EXPECT_GE(TicksUntilIdle(), 0);
}

// The laser's body fires for the whole loop and stops with it.
TEST_F(WeaponsStatesTest, TheLasersBodyAnimationIsHeldForTheLoop) {
  Arm({WEAPON_LASER, WEAPON_KNIFE});
  const size_t iMark = Mark();
  Send(EFireWeapon());
  EXPECT_EQ(Lines(iMark, "animator: Fire"), (std::vector<std::string>{"animator: FireAnimation 17 2\n"}));
  Send(EReleaseWeapon());
  EXPECT_GE(TicksUntilIdle(), 0);
  EXPECT_EQ(Lines(iMark, "animator: Fire"), (std::vector<std::string>{"animator: FireAnimation 17 2\n", "animator: FireAnimationOff\n"}));
}

// Fire with an empty weapon brings the best one with ammunition instead, and fire goes on with it.
TEST_F(WeaponsStatesTest, FireWithAnEmptyWeaponChangesIt) {
  Arm({WEAPON_ROCKETLAUNCHER, WEAPON_KNIFE, WEAPON_GRENADELAUNCHER});
  m_ppw->m_iRockets = 0;
  Send(EFireWeapon());
  EXPECT_FALSE(m_ppw->m_bFireHasAmmo);
  EXPECT_EQ(m_ppw->m_iWantedWeapon, WEAPON_GRENADELAUNCHER);
  TicksUntilIdle();
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_GRENADELAUNCHER);
}

// A saved inventory that owns nothing: fire finds nothing to change to and lets go, instead of going
// from Idle to Fire and back for ever.
TEST_F(WeaponsStatesTest, FireWithNothingUsableLetsGo) {
  m_ppw->m_iAvailableWeapons = 0;
  Hold(WEAPON_NONE);
  Send(EFireWeapon());
  EXPECT_FALSE(m_ppw->m_bFireHeld);
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitForRequests);
}

class WeaponsShotsTest : public WeaponsStatesTest {
protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    std::ofstream(m_pathWrite / "Classes" / "PlayerWeapons.ecl") << "library VorlundStandins\nclass CWeaponsShotProbe\n";
    JoinArmed();
  }
  size_t Shots(size_t iFrom) const { return Lines(iFrom, "probe: shot").size(); }
};

// Pressed and released within one shot: exactly one shot.
TEST_F(WeaponsShotsTest, PressedAndReleasedWithinAShotFiresOnce) {
  Arm({WEAPON_KNIFE});
  const size_t iMark = Mark();
  Send(EFireWeapon());
  Tick();
  Send(EReleaseWeapon());
  Ticks(10);
  EXPECT_EQ(Shots(iMark), 1u);
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitForRequests);
  // Held, one shot each time the last one returns; the animator hears of each.
  Send(EFireWeapon());
  Ticks(4);
  EXPECT_EQ(Shots(iMark), 1u + 3u);
  EXPECT_EQ(Animator()->m_tmLastActivity, (FLOAT)_pTimer->CurrentTick()) << "stamped before each shot";
  Send(EReleaseWeapon());
}

// Fire held while a change is asked for: the loop ends after the shot, the change is made, and the new
// weapon fires with fire still held.
TEST_F(WeaponsShotsTest, AChangeDuringFireEndsTheLoopAndTheNewWeaponFires) {
  Arm({WEAPON_KNIFE, WEAPON_COLT});
  const size_t iMark = Mark();
  Send(EFireWeapon());
  Send(Select(2));
  EXPECT_FALSE(m_ppw->HoldingFire());
  Ticks(40);
  const std::vector<std::string> astr = Lines(iMark, "probe: shot");
  ASSERT_GE(astr.size(), 2u);
  EXPECT_EQ(astr[0], "probe: shot 1\n");
  EXPECT_EQ(std::count(astr.begin(), astr.end(), std::string("probe: shot 1\n")), 1) << "one knife shot only";
  EXPECT_EQ(astr[1], "probe: shot 2\n");
  Send(EReleaseWeapon());
}

// A weapon made current under the loop (a start marker's inventory) that has no shot of its own ends the
// loop at once: the weapons wait in Idle instead of for an event that never comes.
TEST_F(WeaponsShotsTest, AWeaponChangedUnderTheLoopWithoutAShotEndsIt) {
  Arm({WEAPON_KNIFE});
  Send(EFireWeapon());
  m_ppw->InitializeWeapons(WeaponBit(WEAPON_MINIGUN), 0, 0, 0);
  ASSERT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_MINIGUN);
  Ticks(3);
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitForRequests);
  EXPECT_FALSE(m_ppw->m_bFireHeld);
}

// Idle animations wait while firing and take their turn in Idle.
TEST_F(WeaponsShotsTest, BoringAnimationsOnlyInIdle) {
  Arm({WEAPON_KNIFE});
  Send(EFireWeapon());
  Send(EBoringWeapon());
  EXPECT_NE(m_ppw->m_moWeapon.ao_ulFlags, (ULONG)AOF_SMOOTHCHANGE) << "not acted on while firing";
  Send(EReleaseWeapon());
  Ticks(3);
  Send(EBoringWeapon());
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitBoringAnimation);
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), 3);
  EXPECT_EQ(m_ppw->m_moWeapon.ao_ulFlags, (ULONG)AOF_SMOOTHCHANGE);
  EXPECT_EQ(TicksUntilIdle(), TicksOf(AnimLength(ModelOf(WEAPON_KNIFE), 3)));
  EXPECT_EQ(m_ppw->m_moWeapon.ao_ulFlags, 14u) << "the default pose again";
}

// A boring animation asked for, then a selection: the change is taken up at once.
TEST_F(WeaponsStatesTest, ASelectionEndsAnIdleAnimation) {
  Arm({WEAPON_KNIFE, WEAPON_COLT});
  Send(EBoringWeapon());
  ASSERT_EQ(TopState(), CPlayerWeapons::stWaitBoringAnimation);
  Send(Select(2));
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitWeaponDown);
  TicksUntilIdle();
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_COLT);
}

// Only the colts reload; until their procedures come a reload goes straight back to waiting.
TEST_F(WeaponsStatesTest, ReloadIsTakenAndGoesBackToIdle) {
  Arm({WEAPON_COLT, WEAPON_KNIFE});
  Send(EReloadWeapon());
  EXPECT_FALSE(m_ppw->m_bReloadRequested);
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitForRequests);
  // Asked for during a change, it is taken up afterwards.
  Hold(WEAPON_KNIFE);
  m_ppw->m_iAvailableWeapons |= (INDEX)WeaponBit(WEAPON_COLT);
  Send(Select(2));
  Send(EReloadWeapon());
  EXPECT_TRUE(m_ppw->m_bReloadRequested);
  TicksUntilIdle();
  EXPECT_FALSE(m_ppw->m_bReloadRequested);
}

// ---- stopped

// A dead player's weapons stop: silent, the rocket back in the launcher, the light's stop animation, and
// deaf to every request until the player starts again; then they wait afresh with the same weapon.
TEST_F(WeaponsStatesTest, StoppedUntilTheNextStart) {
  Arm({WEAPON_ROCKETLAUNCHER, WEAPON_KNIFE, WEAPON_COLT});
  m_ppl->m_aoLightAnimation.SetData_t(CTFileName("Animations\\BasicEffects.ani"));
  m_ppw->m_moWeapon.GetAttachmentModel(2)->amo_moModelObject.StretchModel(FLOAT3D(0, 0, 0));
  m_ppw->PlayWeaponSound(m_ppl->m_soWeapon2, CPlayerWeapons::SOUND_ROCKETLAUNCHER_FIRE, SOF_3D | SOF_LOOP);
  m_ppw->m_fChargeOffset = 0.3f;
  const size_t iSounds = _pRecorder->rec_asSounds.size();
  Send(EStop());
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitForStart);
  EXPECT_FALSE(m_ppl->m_soWeapon2.IsPlaying());
  EXPECT_TRUE(_pRecorder->rec_asSounds.back().bStop);
  EXPECT_GT(_pRecorder->rec_asSounds.size(), iSounds);
  EXPECT_EQ(m_ppw->m_moWeapon.GetAttachmentModel(2)->amo_moModelObject.mo_Stretch, FLOAT3D(1, 1, 1));
  EXPECT_EQ(m_ppl->m_aoLightAnimation.GetAnim(), 5);
  EXPECT_EQ(m_ppw->m_fChargeOffset, 0.0f);
  Send(Select(1));
  Send(EFireWeapon());
  Send(EReloadWeapon());
  Send(EEnd());
  Ticks(3);
  EXPECT_EQ(m_ppw->m_iWantedWeapon, WEAPON_ROCKETLAUNCHER) << "requests while stopped are dropped";
  EXPECT_FALSE(m_ppw->m_bFireHeld);
  EXPECT_FALSE(m_ppw->IsDeleted()) << "the end too";
  Send(EStart());
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitForRequests);
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_ROCKETLAUNCHER);
}

// EEnd reaching the event loop ends the weapons.
TEST_F(WeaponsStatesTest, TheEndDestroysTheWeapons) {
  Send(EEnd());
  EXPECT_TRUE(m_ppw->IsDeleted());
}

// A level change during fire lets go of it, and the weapons wait through the change and after it in
// Idle with the same weapon.
TEST_F(WeaponsStatesTest, ALevelChangeStopsTheWeaponsAndLetsGoOfFire) {
  Level("world \"Old\"\n");
  std::filesystem::create_directories(m_pathWrite / "Levels");
  std::ofstream(m_pathWrite / "Levels" / "Next.lvl") << "vorlund-level 1\nworld \"Next\"\n";
  for (CEntity *pen : {(CEntity *)m_ppl, m_ppl->m_penPlayerAnimator.ep_pen}) {
    pen->SetFlags(pen->GetFlags() | ENF_CROSSESLEVELS | ENF_NOTIFYLEVELCHANGE);
  }
  Arm({WEAPON_TOMMYGUN, WEAPON_KNIFE});
  m_ppw->m_bFireHeld = TRUE;
  _pNetwork->ChangeLevel("Levels\\Next.lvl", FALSE, 0);
  ASSERT_TRUE(_pNetwork->ApplyLevelChange_t(*m_pwo));
  EXPECT_STREQ(m_pwo->GetName().c_str(), "Next");
  EXPECT_EQ(m_pwo->EntityFromID(m_ppw->en_ulID), m_ppw) << "carried with the player";
  EXPECT_FALSE(m_ppw->m_bFireHeld);
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitForRequests);
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_TOMMYGUN);
  EXPECT_EQ(EventsTo(m_ppw, EVENTCODE_EPreLevelChange).size(), 1u);
  EXPECT_EQ(EventsTo(m_ppw, EVENTCODE_EPostLevelChange).size(), 1u);
}

// ---- a player who lives its real life

class WeaponsJoinedTest : public WeaponsTest {
protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    Level(Floor());
  }
};

// Sent a rocket launcher's item, the player ends up holding it and can choose it by its key.
TEST_F(WeaponsJoinedTest, APickedUpRocketLauncherIsHeldAndChosenByItsKey) {
  CPlayer *ppl = JoinLive(0, "Ava");
  Ticks(6);
  CPlayerWeapons *ppw = ppl->GetPlayerWeapons();
  ASSERT_NE(ppw, nullptr);
  ASSERT_STREQ(ppw->GetClassName(), "CPlayerWeapons");
  EXPECT_EQ(ppw->m_iCurrentWeapon, WEAPON_COLT) << "the start gave the knife and the colt";
  EXPECT_TRUE(static_cast<CEntity *>(ppl)->ReceiveItem(WeaponItem(WIT_ROCKETLAUNCHER)));
  Ticks(60);
  EXPECT_EQ(ppw->m_iCurrentWeapon, WEAPON_ROCKETLAUNCHER);
  EXPECT_EQ(ppw->m_iRockets, 5);
  EXPECT_EQ(ppl->m_strPickedName, CTString("XPML21 Rocket Launcher"));
  auto Key = [&](INDEX iKey) {
    Tick(Act(FLOAT3D(0, 0, 0), (ULONG)iKey << 14));
    Ticks(60);
  };
  Key(1);
  EXPECT_EQ(ppw->m_iCurrentWeapon, WEAPON_KNIFE);
  Key(5);
  EXPECT_EQ(ppw->m_iCurrentWeapon, WEAPON_ROCKETLAUNCHER);
}

// The player's death stops the weapons and, outside cooperative games, drops the weapon in hand.
TEST_F(WeaponsJoinedTest, DeathStopsTheWeaponsAndDropsTheWeapon) {
  CPlayer *ppl = JoinLive(0, "Ava");
  Ticks(6);
  CPlayerWeapons *ppw = ppl->GetPlayerWeapons();
  ASSERT_NE(ppw, nullptr);
  ppw->m_iAvailableWeapons = (INDEX)WEAPONS_ALL;
  EDeath eDeath;
  eDeath.eLastDamage.dmtType = DMT_EXPLOSION;
  eDeath.eLastDamage.fAmount = 100.0f;
  ppl->SendEvent(eDeath);
  Ticks(2);
  EXPECT_EQ(ppw->en_stslStateStack.back().sse_slState, CPlayerWeapons::stWaitForStart);
  EXPECT_EQ(EventsTo(ppw, EStop::Code).size(), 1u);
  bool bDropped = false;
  for (const CRecordedEntity &re : _pRecorder->rec_aeCreated) bDropped |= re.strClass == CTString("CWeaponItem");
  EXPECT_TRUE(bDropped);
}

}  // namespace
