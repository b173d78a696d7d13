// The shooter placed by level text: its health and the damage it ignores, its sprays, its cycle of shots
// and the single shot a trigger fires, what each type fires (the projectiles are the recording stand-ins,
// the iron balls and the flames of a burst are real), its checks at the start, its death and its save.
#include "HolderHarness.h"
#include "HostCatalogue.h"
#include <Vorlund/Enemies/Special/Shooter.h>
#include <Vorlund/Projectiles/CannonBall.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Places shooters by level text, sends them events or hits, advances the game tick by tick and
// checks what the harness recorded. Most tests follow one path: a level is written and loaded, a
// mark is taken in the record of created entities or sounds, an event is sent, ticks pass, and
// what came after the mark is compared with an expected count, kind or tick. Marks and the start
// tick have to be taken before the shot they measure. The last part checks the class's property,
// component and state tables through the host's catalogue instead.
constexpr INDEX ticksPerSecond = 20;
// The stand-in spout's animations: 1 the pre-fire of 0.5 s, 2 the post-fire of 0.25 s.
constexpr INDEX ticksPreFire = 10;
constexpr INDEX ticksPostFire = 5;
// Model and texture get the same animation numbers, so a test can read 1 or 2 from either and know
// the phase. Tests that count pre-fire and post-fire ticks need these lines in the level.
const char *const strSpout = "  \"Model\" = \"ModelsMP\\Enemies\\Shooters\\Spout.mdl\"\n"
                             "  \"Texture\" = \"ModelsMP\\Enemies\\Shooters\\Spout.tex\"\n"
                             "  \"Model pre-fire animation\" = 1\n  \"Texture pre-fire animation\" = 1\n"
                             "  \"Model post-fire animation\" = 2\n  \"Texture post-fire animation\" = 2\n";
const char *const strLaunchSound = "Sounds\\Shooter\\Launch.wav";
// Refers to a holder by its name, so it needs the text of SoundHolder() in the same level.
// strLaunchSound is the file that holder plays and the one the sound record is compared with.
const char *const strSoundLaunch = "  \"Sound launch\" = @\"Launch\"\n";

// Gives the tests a shooter in a small level and filters the creation record by creator, so that
// what other entities make is not counted as the shooter's.
class ShooterTest : public HolderTest {
protected:
  // A shooter of that name at (0, 1, 0) facing -z, past its first tick; more level lines after it.
  CShooter *Place(const std::string &strProperties, const std::string &strMore = "", const char *strName = "Shooter",
                  const char *strAt = "at (0, 1, 0) (0, 0, 0)") {
    // strProperties lands inside the shooter's own block, before its end line, while strMore
    // follows as further entities. A property in strProperties may therefore name an entity that
    // only strMore defines.
    Level(std::string("entity \"Classes\\Shooter.ecl\"\n  \"Name\" = \"") + strName + "\"\n  " + strAt + "\n" +
          strProperties + "end\n" + strMore);
    // The start checks and the first health value are in place after these ticks, so a test can
    // read them as soon as Place returns.
    Ticks(2);
    return vl::OfClass<CShooter>(m_pwo->EntityWithName(strName));
  }
  static std::string SoundHolder(const char *strName = "Launch") {
    return std::string("entity \"Classes\\SoundHolder.ecl\"\n  \"Name\" = \"") + strName + "\"\n  \"Sound\" = \"" +
           "Sounds\\Shooter\\Launch.wav" + "\"\n  \"Looping\" = false\nend\n";
  }
  // The flames and iron balls are the module's own: the stand-in projectile's class file goes.
  void RealProjectiles() { std::filesystem::remove(m_pathWrite / "Classes" / "Projectile.ecl"); }
  // Iron balls the shooter made from a mark of the creation record on.
  std::vector<CCannonBall *> BallsFrom(size_t iFrom, const CEntity *pen) const {
    // The record keeps IDs and not pointers, so each entry is looked up in the world again. An
    // entry counts if it is a cannon ball and its creator's ID is that of pen.
    std::vector<CCannonBall *> apcb;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < aec.size(); i++) {
      auto *pcb = vl::OfClass<CCannonBall>(m_pwo->EntityFromID((ULONG)aec[i].slID));
      if (pcb != nullptr && aec[i].slBy == (SLONG)pen->en_ulID) apcb.push_back(pcb);
    }
    return apcb;
  }
  // The flames, in the order made.
  std::vector<CProjectile *> FlamesFrom(size_t iFrom, const CEntity *pen) const {
    std::vector<CProjectile *> appr;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < aec.size(); i++) {
      auto *ppr = vl::OfClass<CProjectile>(m_pwo->EntityFromID((ULONG)aec[i].slID));
      // The type test keeps darts and fireballs out. The record is walked forwards, so back() is
      // the newest flame, which the burst test relies on.
      if (ppr != nullptr && aec[i].slBy == (SLONG)pen->en_ulID && ppr->m_prtType == PRT_SHOOTER_FLAME) appr.push_back(ppr);
    }
    return appr;
  }
  // The bullet flies along +x. The default hit point lies half a unit to the +x side of a shooter
  // at (0, 1, 0), so it has a sideways offset from the up axis. A null inflictor stands for damage
  // from no entity.
  static void HitBy(CShooter *psh, CEntity *penInflictor, FLOAT fAmount, const FLOAT3D &vHit = FLOAT3D(0.5f, 1, 0)) {
    Hit(psh, DMT_BULLET, fAmount, FLOAT3D(1, 0, 0), vHit, penInflictor);
  }
  INDEX Now() const { return (INDEX)_pTimer->tm_iTick; }
};

// ---- health and damage

TEST_F(ShooterTest, WithoutHealthOfItsOwnItIsIndestructible) {
  // Zero and negative health both end as 10000 points that a hit does not lower. With 50, the hit
  // of 20 leaves 30.
  const struct {
    const char *strHealth;
    FLOAT fStart, fAfterHit;
  } aCases[] = {{"0", 10000, 10000}, {"-5", 10000, 10000}, {"50", 50, 30}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strHealth);
    FreshWorld();
    CShooter *psh = Place(std::string("  \"Health\" = ") + c.strHealth + "\n");
    ASSERT_NE(psh, nullptr);
    EXPECT_FLOAT_EQ(psh->GetHealth(), c.fStart);
    HitBy(psh, nullptr, 20);
    EXPECT_FLOAT_EQ(psh->GetHealth(), c.fAfterHit);
  }
}

TEST_F(ShooterTest, AnotherShootersDamageNeverHurtsIt) {
  CShooter *psh = Place("  \"Health\" = 50\n", "entity \"Classes\\Shooter.ecl\"\n  \"Name\" = \"Other\"\n  at (0, 1, -5) (0, 0, 0)\nend\n");
  CEntity *penOther = m_pwo->EntityWithName("Other");
  // 200 is four times the shooter's health, so any share of it above a quarter would kill.
  HitBy(psh, penOther, 200);
  EXPECT_FLOAT_EQ(psh->GetHealth(), 50);
  EXPECT_FALSE(psh->IsDeleted());
  // The counter-check: the same kind of hit from something that is no shooter does cost its 20
  // points, so the protection hangs on the inflictor and not on the target.
  HitBy(psh, m_pwo->EntityWithName("Ground"), 20);
  EXPECT_FLOAT_EQ(psh->GetHealth(), 30);
}

// Every hit hurts; a spray comes at most every eight ticks, and only with a destruction.
TEST_F(ShooterTest, SpraysAtMostOncePerEightTicksAndOnlyWithADestruction) {
  for (const BOOL bDestruction : {TRUE, FALSE}) {
    SCOPED_TRACE(bDestruction);
    FreshWorld();
    CShooter *psh = bDestruction ? Place("  \"Health\" = 1000\n  \"Destruction\" = @\"Break\"\n",
                                         Destruction("Break", "  \"Particle Type\" = \"Stones\"\n"))
                                 : Place("  \"Health\" = 1000\n");
    // Longer than the eight ticks between sprays, so the first hit below is free to spray.
    Ticks(10);
    const size_t iSprays = Count("spray at");
    // One hit of 10 on each of 20 ticks takes 200 of the 1000 points. The health falls by the full
    // sum even on ticks without a spray, as the limit holds back the spray and not the damage.
    for (INDEX i = 0; i < 20; i++) {
      HitBy(psh, nullptr, 10);
      Tick();
    }
    EXPECT_FLOAT_EQ(psh->GetHealth(), 800);
    // Hits at the ticks 0 to 19 from the first: sprays at 0, 8 and 16.
    EXPECT_EQ(Count("spray at") - iSprays, bDestruction ? 3u : 0u);
  }
}

// Hits of 26 and 50 both give power 2 and 51 gives 3, so the upper step lies just above 50 and 50
// itself still belongs to the lower power.
TEST_F(ShooterTest, ASprayTakesTheDestructionsParticlesAndAPowerByTheHit) {
  const struct {
    FLOAT fAmount;
    const char *strPower;
  } aCases[] = {{10, "power 1 "}, {26, "power 2 "}, {50, "power 2 "}, {51, "power 3 "}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAmount);
    FreshWorld();
    CShooter *psh = Place("  \"Health\" = 1000\n  \"Destruction\" = @\"Break\"\n",
                          Destruction("Break", "  \"Particle Type\" = \"Wood\"\n"));
    Ticks(10);
    const size_t iMark = ConsoleMark();
    // The point is one unit along +x from the shooter's origin at the same height, so the outward
    // normal is exactly (1, 0, 0) and the printed direction can be compared as text.
    HitBy(psh, nullptr, c.fAmount, FLOAT3D(1, 1, 0));
    const std::vector<std::string> astr = EngineTest::Lines("spray at", iMark);
    ASSERT_EQ(astr.size(), 1u);
    const std::string strID = std::to_string(psh->en_ulID);
    // Mirrored on the outward normal (1, 0, 0) with its first component a fifth, (0.2, 0, 0), and
    // lifted: the hit along +x spills on at 1 - 2 * 0.2 * 0.2.
    EXPECT_EQ(astr[0], "spray at 1 1 0 parent " + strID + " type " + std::to_string((int)SPT_WOOD) + " " + c.strPower +
                           "size 1 direction 0.92 0.5 0 owner " + strID + " leaves ffffffff 0 colour ffffffff\n");
  }
}

// A hit on the shooter's own up axis has no outward normal; the spray still spills somewhere.
TEST_F(ShooterTest, AHitOnItsAxisSpraysAFiniteDirection) {
  // The hit point is straight above the origin at (0, 1, 0). Taking the up part out of the offset
  // (0, 1, 0) leaves a zero vector, which has no direction to normalise.
  CShooter *psh = Place("  \"Health\" = 1000\n  \"Destruction\" = @\"Break\"\n", Destruction("Break"));
  Ticks(10);
  HitBy(psh, nullptr, 10, FLOAT3D(0, 2, 0));
  const std::vector<std::string> astr = Lines("spray at");
  ASSERT_EQ(astr.size(), 1u);
  // Dividing zero by a zero length gives NaN, and it would show in the printed line as text.
  EXPECT_EQ(astr[0].find("nan"), std::string::npos) << astr[0];
  // The up axis stands in for the normal: the hit along +x goes on along +x, lifted.
  EXPECT_NE(astr[0].find("direction 1 0.5 0 "), std::string::npos) << astr[0];
}

TEST_F(ShooterTest, KilledWithoutADestructionItDisappearsAndWithOneItBreaks) {
  {
    CShooter *psh = Place("  \"Health\" = 30\n");
    // The ID is kept because the entity may be gone after the tick; from then on the world is
    // asked by ID and psh is not touched.
    const ULONG ulID = psh->en_ulID;
    HitBy(psh, nullptr, 40);
    Tick();
    EXPECT_FALSE(IsInWorld(ulID));
  }
  FreshWorld();
  {
    // The destruction target belongs to the shooter, and the listener records the trigger it
    // receives. That shows the break went through the holder's destruction and was not a plain
    // disappearance.
    CShooter *psh = Place("  \"Health\" = 30\n  \"Destruction\" = @\"Break\"\n  \"Destruction Target\" = @\"Listener\"\n",
                          Destruction("Break") + "entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"Listener\"\nend\n");
    const ULONG ulID = psh->en_ulID;
    HitBy(psh, nullptr, 40);
    Tick();
    EXPECT_FALSE(IsInWorld(ulID));
    // The holder's destruction ran: its target was triggered.
    EXPECT_EQ(EventsTo(m_pwo->EntityWithName("Listener"), ETrigger::Code).size(), 1u);
  }
}

// ---- the cycle and the single shot

TEST_F(ShooterTest, ACycleShootsAfterEachPreFireAndPausesAfterEachPostFire) {
  CShooter *psh = Place(std::string(strSpout) + "  \"Shooting Period\" = 1\n");
  const INDEX iStart = Now();
  psh->SendEvent(EActivate());
  const std::vector<Shot> ash = TicksUntilShots(psh, 3, 5 * ticksPerSecond);
  ASSERT_EQ(ash.size(), 3u);
  // 10 + 5 + 20 = 35 ticks from shot to shot. The first shot has only the pre-fire before it, so
  // the shots come 10, 45 and 80 ticks after the activation, within the 100 allowed.
  const INDEX ticksCycle = ticksPreFire + ticksPostFire + ticksPerSecond;
  EXPECT_EQ(ash[0].iTick - iStart, ticksPreFire);
  EXPECT_EQ(ash[1].iTick - ash[0].iTick, ticksCycle);
  EXPECT_EQ(ash[2].iTick - ash[1].iTick, ticksCycle);
  for (const Shot &sh : ash) {
    EXPECT_EQ(sh.iKind, (INDEX)PRT_SHOOTER_DART);
    EXPECT_EQ(sh.pl.pl_PositionVector, FLOAT3D(0, 1, 0));
  }
}

// Deactivated after the shot left: the post-fire and the pause run out, then the cycle ends.
TEST_F(ShooterTest, DeactivatedDuringAShotItFinishesTheShotAndItsPauseThenStops) {
  CShooter *psh = Place(std::string(strSpout) + "  \"Shooting Period\" = 1\n");
  psh->SendEvent(EActivate());
  // Taking the mark after the activation loses nothing, as the first shot is still a whole
  // pre-fire away.
  const size_t iMark = CreatedMark();
  Ticks(ticksPreFire + 2);
  ASSERT_EQ(ShotsFrom(iMark, psh).size(), 1u);
  // Twelve ticks in, the shot left two ticks ago and three of the post-fire remain. The event does
  // not cut that wait short; the state is checked straight after it.
  psh->SendEvent(EDeactivate());
  EXPECT_TRUE(InState(psh, CShooter::stWaitPostFire));
  Ticks(ticksPostFire - 2);
  EXPECT_TRUE(InState(psh, CShooter::stWaitPeriod));
  Ticks(ticksPerSecond);
  EXPECT_FALSE(InState(psh, CShooter::stWaitPeriod));
  EXPECT_EQ(TopState(psh), CShooter::stIdleWait);
  // 60 ticks are more than a full cycle of 35, so a cycle still running would have shot again by
  // now.
  Ticks(3 * ticksPerSecond);
  EXPECT_EQ(ShotsFrom(iMark, psh).size(), 1u);
}

TEST_F(ShooterTest, ATriggerWhileIdleFiresOneShotWithItsAnimations) {
  CShooter *psh = Place(std::string(strSpout) + strSoundLaunch, SoundHolder());
  const size_t iMark = CreatedMark(), iSounds = SoundMark();
  psh->SendEvent(ETrigger());
  // Held by reference, so the later reads see the animation of that moment. The first reads come
  // before any tick passes: pre-fire animation and launch sound start with the trigger itself, ten
  // ticks before the shot.
  CModelObject &mo = *psh->GetModelObject();
  EXPECT_EQ(mo.GetAnim(), 1);
  EXPECT_EQ(mo.mo_toTexture.GetAnim(), 1);
  EXPECT_EQ(Sounds(iSounds, psh), std::vector<std::string>{strLaunchSound});
  Ticks(ticksPreFire);
  ASSERT_EQ(ShotsFrom(iMark, psh).size(), 1u);
  EXPECT_EQ(mo.GetAnim(), 2);
  EXPECT_EQ(mo.mo_toTexture.GetAnim(), 2);
  Ticks(ticksPostFire);
  EXPECT_EQ(TopState(psh), CShooter::stIdleWait);
  // With the default period of 1 s a cycle would repeat within 35 ticks, so 60 quiet ticks show
  // that the trigger did not start one.
  Ticks(3 * ticksPerSecond);
  EXPECT_EQ(ShotsFrom(iMark, psh).size(), 1u);
}

TEST_F(ShooterTest, ATriggerWhileTheCycleRunsDoesNothing) {
  CShooter *psh = Place(std::string(strSpout) + "  \"Shooting Period\" = 1\n");
  psh->SendEvent(EActivate());
  const size_t iMark = CreatedMark();
  Ticks(3);
  // This trigger falls into the pre-fire, and the next one comes at tick 15, after the shot at
  // tick 10. Had the second been obeyed, its shot would have left near tick 25.
  psh->SendEvent(ETrigger());
  Ticks(ticksPreFire + 2);
  psh->SendEvent(ETrigger());
  // This reaches tick 42, three short of the cycle's second shot at 45. The ten ticks further down
  // pass that point and stay well before the third at 80.
  Ticks(ticksPostFire + ticksPerSecond + 2);
  // Only the cycle's own shots: the first, and the second one pre-fire after its pause.
  const std::vector<Shot> ash = ShotsFrom(iMark, psh);
  ASSERT_EQ(ash.size(), 1u);
  Ticks(ticksPreFire);
  EXPECT_EQ(ShotsFrom(iMark, psh).size(), 2u);
}

TEST_F(ShooterTest, TheRandomBeginWaitDelaysOnlyTheFirstShot) {
  CShooter *psh = Place(std::string(strSpout) + "  \"Random begin wait time\" = 2\n  \"Shooting Period\" = 0.5\n");
  const INDEX iStart = Now();
  psh->SendEvent(EActivate());
  // The latest first shot is at tick 52 and the second follows 25 later, at 77, so the limit of
  // 100 ticks is enough for any random wait.
  const std::vector<Shot> ash = TicksUntilShots(psh, 2, 5 * ticksPerSecond);
  ASSERT_EQ(ash.size(), 2u);
  // At least 0.05 s, at most 2.05 s before the first pre-fire; then the cycle's own rhythm.
  EXPECT_GE(ash[0].iTick - iStart, 1 + ticksPreFire);
  // 2.05 s are 41 ticks; the bound leaves one tick more before adding the pre-fire.
  EXPECT_LE(ash[0].iTick - iStart, 2 * ticksPerSecond + 2 + ticksPreFire);
  EXPECT_EQ(ash[1].iTick - ash[0].iTick, ticksPostFire + ticksPerSecond / 2 + ticksPreFire);
}

// ---- what each type fires

TEST_F(ShooterTest, EachTypeFiresItsOwnShot) {
  // The type "-none-" makes no entity, yet it goes through the same animations and launch sound as
  // the others, so those checks stand outside any case.
  const struct {
    const char *strType;
    INDEX iProjectile;  // -1 none
    size_t ctBalls;
  } aCases[] = {{"Wooden dart", PRT_SHOOTER_DART, 0}, {"Fireball", PRT_SHOOTER_FIREBALL, 0}, {"-none-", -1, 0},
                {"Ironball", -1, 1}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strType);
    FreshWorld();
    // Comes before Place, so that the level's shooter finds the module's own projectile class when
    // it fires.
    RealProjectiles();
    CShooter *psh = Place(std::string(strSpout) + strSoundLaunch + "  \"Type\" = \"" + c.strType + "\"\n", SoundHolder());
    const size_t iMark = CreatedMark(), iSounds = SoundMark();
    psh->SendEvent(ETrigger());
    CModelObject &mo = *psh->GetModelObject();
    EXPECT_EQ(mo.GetAnim(), 1);
    Ticks(ticksPreFire);
    EXPECT_EQ(mo.GetAnim(), 2);
    std::vector<INDEX> aiKinds;
    for (size_t i = iMark; i < _pRecorder->rec_aeCreated.size(); i++) {
      const CRecordedEntity &re = _pRecorder->rec_aeCreated[i];
      if (auto *ppr = vl::OfClass<CProjectile>(m_pwo->EntityFromID((ULONG)re.slID)); ppr != nullptr && re.slBy == (SLONG)psh->en_ulID) {
        aiKinds.push_back(ppr->m_prtType);
      }
    }
    // Comparing whole lists checks kind and number together: one entry of the right type, or an
    // empty list where -1 says that no projectile is due.
    EXPECT_EQ(aiKinds, c.iProjectile >= 0 ? std::vector<INDEX>{c.iProjectile} : std::vector<INDEX>{});
    EXPECT_EQ(BallsFrom(iMark, psh).size(), c.ctBalls);
    EXPECT_EQ(Sounds(iSounds, psh), std::vector<std::string>{strLaunchSound});
  }
}

TEST_F(ShooterTest, AnIronBallLeavesWithItsPowerPlusTenAndASizeWithinItsLimits) {
  // The power is held between 0 and 100 before the ten are added: 150 becomes 100 and leaves as
  // 110, -5 becomes 0 and leaves as 10. The size is held between 0.1 and 10, so 20 gives 10 and
  // 0.01 gives 0.1.
  const struct {
    const char *strPower, *strSize;
    FLOAT fPower, fSize;
  } aCases[] = {{"10", "1", 20, 1}, {"150", "20", 110, 10}, {"-5", "0.01", 10, 0.1f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strPower);
    FreshWorld();
    CShooter *psh = Place(std::string(strSpout) + "  \"Type\" = \"Ironball\"\n  \"Cannon/fire ball power\" = " + c.strPower +
                          "\n  \"Cannon/fire ball size\" = " + c.strSize + "\n");
    const size_t iMark = CreatedMark();
    psh->SendEvent(ETrigger());
    Ticks(ticksPreFire);
    const std::vector<CCannonBall *> apcb = BallsFrom(iMark, psh);
    ASSERT_EQ(apcb.size(), 1u);
    EXPECT_FLOAT_EQ(apcb[0]->m_fLaunchPower, c.fPower);
    EXPECT_FLOAT_EQ(apcb[0]->m_fBallSize, c.fSize);
    EXPECT_EQ(apcb[0]->m_penLauncher, psh);
    EXPECT_EQ(apcb[0]->m_cbtBallType, CBT_IRON);
  }
}

// The burst: a flame every 0.05 s for its duration, each linked to the next and the newest to the
// shooter until the burst ends, when the newest lets go.
TEST_F(ShooterTest, AFlameBurstChainsAboutTwentyFlamesToTheShooter) {
  RealProjectiles();
  // The spout's animations are set here on purpose for the check at the end: the model staying at
  // 0 means something only when a pre-fire animation was there to play. The duration is left at
  // its default of 1 s.
  CShooter *psh = Place(std::string(strSpout) + strSoundLaunch + "  \"Type\" = \"Fire\"\n", SoundHolder());
  const size_t iMark = CreatedMark(), iSounds = SoundMark();
  const INDEX iStart = Now();
  psh->SendEvent(ETrigger());
  EXPECT_EQ(Sounds(iSounds, psh), std::vector<std::string>{strLaunchSound});
  Ticks(ticksPerSecond / 2);
  std::vector<CProjectile *> appr = FlamesFrom(iMark, psh);
  ASSERT_FALSE(appr.empty());
  // The first entity recorded after the mark is the first flame, one tick after the trigger, as a
  // burst has no pre-fire to wait for.
  EXPECT_EQ(_pRecorder->rec_aeCreated[iMark].iTick - iStart, 1);
  // In mid-burst the two point at each other: the newest flame links to the shooter and the
  // shooter remembers that flame, which it needs to relink it when the next one is made.
  EXPECT_EQ(appr.back()->m_penFlameLink, psh);
  EXPECT_EQ(psh->m_penLastFlame, appr.back());

  // 22 ticks in all, two past the end of the burst. One flame a tick from tick 1 to tick 20 makes
  // the twenty.
  Ticks(ticksPerSecond / 2 + 2);
  appr = FlamesFrom(iMark, psh);
  // The last one at the burst's end, 1 s after the start.
  EXPECT_EQ(appr.size(), 20u);
  for (size_t i = 0; i + 1 < appr.size(); i++) {
    if (appr[i]->IsDeleted()) continue;
    EXPECT_EQ(appr[i]->m_penFlameLink, appr[i + 1]) << i;
  }
  EXPECT_EQ(appr.back()->m_penFlameLink, nullptr);
  // No animation for a burst.
  EXPECT_EQ(psh->GetModelObject()->GetAnim(), 0);
  EXPECT_EQ(TopState(psh), CShooter::stIdleWait);
}

// Heading 90 faces -x: each flame leaves a tenth ahead of the spout, facing its way.
TEST_F(ShooterTest, FlamesLeaveATenthAheadOfTheSpout) {
  CShooter *psh = Place("  \"Type\" = \"Fire\"\n", "", "Shooter", "at (0, 1, 0) (90, 0, 0)");
  psh->SendEvent(ETrigger());
  const std::vector<Shot> ash = TicksUntilShots(psh, 2, 5);
  ASSERT_EQ(ash.size(), 2u);
  for (const Shot &sh : ash) {
    EXPECT_EQ(sh.iKind, (INDEX)PRT_SHOOTER_FLAME);
    // The turn by 90 degrees goes through sine and cosine in floats, so the components are
    // compared with a tolerance and not exactly.
    EXPECT_NEAR(sh.pl.pl_PositionVector(1), -0.1f, 1e-5f);
    EXPECT_NEAR(sh.pl.pl_PositionVector(2), 1.0f, 1e-5f);
    EXPECT_NEAR(sh.pl.pl_PositionVector(3), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(sh.pl.pl_OrientationAngle(1), 90);
  }
}

TEST_F(ShooterTest, ABurstOfNoDurationFiresNoFlame) {
  RealProjectiles();
  // With no duration the burst ends without its first flame, and the shooter is back in its idle
  // wait within five ticks, ready for the next trigger.
  CShooter *psh = Place("  \"Type\" = \"Fire\"\n  \"Flame burst duration\" = 0\n");
  const size_t iMark = CreatedMark();
  psh->SendEvent(ETrigger());
  Ticks(5);
  EXPECT_TRUE(FlamesFrom(iMark, psh).empty());
  EXPECT_EQ(TopState(psh), CShooter::stIdleWait);
}

// ---- its checks at the start, its precache and its save

TEST_F(ShooterTest, ASoundOrDestructionOfAnotherClassIsWarnedOfAndDropped) {
  // A marker is a valid entity with a name, so the reference itself resolves and it is the class
  // check that turns it down.
  const std::string strMarker = "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Post\"\nend\n";
  const struct {
    const char *strProperty;
    const char *strWarning;
  } aCases[] = {{"Sound launch", "Entity 'Post' is not of class SoundHolder!"},
                {"Destruction", "Entity 'Post' is not of class ModelDestruction!"}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strProperty);
    FreshWorld();
    // Cleared after the new world and before Place, so the single warning expected below can only
    // come from loading this level and its first ticks.
    _pRecorder->rec_astrWarnings.clear();
    CShooter *psh = Place(std::string("  \"") + c.strProperty + "\" = @\"Post\"\n", strMarker);
    EXPECT_EQ(psh->m_penSoundLaunch, nullptr);
    EXPECT_EQ(psh->m_penDestruction, nullptr);
    ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
    EXPECT_EQ(_pRecorder->rec_astrWarnings[0], c.strWarning);
  }
}

TEST_F(ShooterTest, PrecachesItsDartFireballAndIronBall) {
  CShooter *psh = Place("");
  // The shooter keeps its default type, the dart, and still asks for the fireball and the cannon
  // ball. The record is emptied first so that only the call below counts, and the lists are
  // compared in order.
  _pRecorder->rec_apPrecaches.clear();
  psh->Precache();
  std::vector<std::string> astr;
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
    if (rp.strClass == "CShooter") astr.push_back(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str() + " " + std::to_string(rp.iUser));
  }
  EXPECT_EQ(astr, (std::vector<std::string>{"Class Classes\\BloodSpray.ecl 0", "Class Classes\\Projectile.ecl 70",
                                            "Class Classes\\Projectile.ecl 71", "Class Classes\\CannonBall.ecl -1"}));
}

TEST_F(ShooterTest, ASaveDuringTheCycleLoadsAndShootsOn) {
  CShooter *psh = Place(std::string(strSpout) + "  \"Shooting Period\" = 1\n  \"Health\" = 40\n");
  psh->SendEvent(EActivate());
  // Tick 13 is three ticks into the post-fire. The save must carry the running wait and the firing
  // flag, as no second activation is sent after loading.
  Ticks(ticksPreFire + 3);
  CShooter *pshLoaded = SavedAndLoaded(psh);
  ASSERT_NE(pshLoaded, nullptr);
  EXPECT_TRUE(pshLoaded->m_bFiring);
  EXPECT_FALSE(pshLoaded->m_bIndestructible);
  EXPECT_FLOAT_EQ(pshLoaded->GetHealth(), 40);
  // The next shot is due at tick 45 of the cycle, 32 ticks after the save, so 60 ticks cover it.
  const std::vector<Shot> ash = TicksUntilShots(pshLoaded, 1, 3 * ticksPerSecond);
  EXPECT_EQ(ash.size(), 1u);
}

}  // namespace

// ---- the catalogue

class HostShooter : public host_test::CatalogueHost {};

// Its own properties after the model holder's, in table order with their IDs, names and defaults; its
// components by number; every state by ID, none over a base's.
TEST_F(HostShooter, TheCatalogueShowsItsTablesFieldByField) {
  const nlohmann::json jSound = {{"sound", ""}, {"flags", 0}, {"volume", 1}, {"pitch", 1},
                                 {"falloff", 0}, {"hot_spot", 0}, {"start", 0}};
  // A property's ID is the class ID times 256 plus its number. 345 is hex 159, so number 10 gives
  // 0x1590A, and 13 gives 0x1590D, just before the flame duration's 0x1590E.
  const auto Animation = [](std::uint32_t n, const char *strName, const char *strMember) {
    return host_test::ClassProperty{.ulID = (345u << 8) + n, .strKind = "ANIMATION", .strName = strName,
                                    .strMember = strMember, .jDefault = 0};
  };
  // Rows without a strName are properties the class keeps for itself, such as the firing flag and
  // the last flame. A property added to the class or given another default needs its row changed
  // here as well.
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x15902, .strKind = "FLOAT", .strName = "Shooting Period", .strMember = "m_fShootingPeriod", .jDefault = 1.0},
    {.ulID = 0x15905, .strKind = "ENUM", .strName = "Type", .strMember = "m_fitType", .strShortcut = "Y",
     .strEnum = "FireType", .jDefault = {{"name", "Wooden dart"}, {"value", 0}}},
    {.ulID = 0x15907, .strKind = "FLOAT", .strName = "Health", .strMember = "m_fHealth", .jDefault = 0.0},
    {.ulID = 0x15908, .strKind = "FLOAT", .strName = "Cannon/fire ball size", .strMember = "m_fCannonBallSize",
     .jDefault = 1.0},
    {.ulID = 0x15909, .strKind = "FLOAT", .strName = "Cannon/fire ball power", .strMember = "m_fCannonBallPower",
     .jDefault = 10.0},
    Animation(10, "Model pre-fire animation", "m_iModelPreFireAnimation"),
    Animation(11, "Texture pre-fire animation", "m_iTexturePreFireAnimation"),
    Animation(12, "Model post-fire animation", "m_iModelPostFireAnimation"),
    Animation(13, "Texture post-fire animation", "m_iTexturePostFireAnimation"),
    {.ulID = 0x1590E, .strKind = "FLOAT", .strName = "Flame burst duration", .strMember = "m_fFlameBurstDuration",
     .jDefault = 1.0},
    {.ulID = 0x1590F, .strKind = "FLOAT", .strName = "Random begin wait time", .strMember = "m_fRndBeginWait",
     .jDefault = 0.0},
    {.ulID = 0x15914, .strKind = "ENTITYPTR", .strName = "Sound launch", .strMember = "m_penSoundLaunch", .jDefault = nullptr},
    {.ulID = 0x15915, .strKind = "SOUNDOBJECT", .strMember = "m_soLaunch", .jDefault = jSound},
    {.ulID = 0x1591E, .strKind = "ENTITYPTR", .strMember = "m_penLastFlame", .jDefault = nullptr},
    {.ulID = 0x15932, .strKind = "BOOL", .strMember = "m_bFiring", .jDefault = false},
    {.ulID = 0x15933, .strKind = "BOOL", .strMember = "m_bIndestructible", .jDefault = false},
    {.ulID = 0x1593C, .strKind = "FLOAT", .strMember = "m_tmFlameStart", .jDefault = 0.0},
  };

  const host_test::ComponentRow aComponents[] = {
    {1, 3, "Classes\\Projectile.ecl"}, {2, 3, "Classes\\BloodSpray.ecl"}, {3, 3, "Classes\\CannonBall.ecl"}};
  // Main with 0x01590017 and 0x01590018, and 0x01590000 to 0x01590016.
  std::vector<SLONG> aslExpected = {1, 0x01590017, 0x01590018};
  // State IDs carry the class ID in their upper half, 0x0159. The loop adds 23 of them, which with
  // Main and the two listed above makes 26.
  for (SLONG sl = 0x01590000; sl <= 0x01590016; sl++) aslExpected.push_back(sl);
  ExpectTables({.strEditorName = vl::names::Shooter, .strClass = "CShooter", .iClassID = 345,
                .strBase = "CModelHolder2", .strThumbnail = "Thumbnails\\Shooter.tbn", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = aslExpected, .strClassFile = "Classes\\Shooter.ecl"});
}
