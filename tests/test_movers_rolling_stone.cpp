// The rolling stone on the floor, placed by level text and pushed by triggers and touches: its rest,
// its push, its slide into a roll and back, the sounds of its impacts and its roll, the damage it deals
// and its break-up.
#include "RosterHarness.h"
#include <Vorlund/Common/Global.h>
#include <Vorlund/Movers/RollingStone.h>
#include <cmath>
#include <string>

namespace {

// The stone arms itself 0.1 s in.
constexpr INDEX ctArmed = 3;
constexpr FLOAT fPi = 3.14159265f;
const char *strImpact = "Sounds\\Misc\\RollingStone.wav";
const char *strRoll = "Sounds\\Misc\\RollingStoneEnvironment.wav";

class RollingStoneTest : public RosterTest {
protected:
  // A stone resting on the floor (its radius is 4 times its stretch), with the lines given. It has no
  // name: the last one the level made is the one.
  CRollingStone *Stone(const std::string &strLines = "", FLOAT fStretch = 1, const std::string &strOthers = "") {
    Level(strOthers + "entity \"Classes\\RollingStone.ecl\"\n  \"Stretch\" = " + std::to_string(fStretch) + "\n" + strLines +
          "  at (0, " + std::to_string(4 * fStretch) + ", 0)\nend\n");
    m_pwo->RunTicks(ctArmed);
    return LastStone();
  }
  CRollingStone *LastStone() {
    CRollingStone *penLast = nullptr;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (CRollingStone *pstone = vl::OfClass<CRollingStone>(pen)) penLast = pstone;
    });
    return penLast;
  }
  CEntity *Floor() { return m_pwo->EntityWithName("Ground"); }
  // The stone meets an entity whose face looks along the normal, moving as given.
  void Touch(CRollingStone *pen, CEntity *penOther, const FLOAT3D &vVelocity, const FLOAT3D &vNormal = FLOAT3D(0, 1, 0)) {
    pen->en_vCurrentTranslationAbsolute = vVelocity;
    ETouch eTouch;
    eTouch.penOther = penOther;
    eTouch.plCollision = FLOATplane3D(vNormal, 0.0f);
    pen->SendEvent(eTouch);
  }
  std::vector<CRecordedSound> SoundsOf(const char *strFile, size_t iFrom) const {
    std::vector<CRecordedSound> as;
    for (size_t i = iFrom; i < _pRecorder->rec_asSounds.size(); i++) {
      const CRecordedSound &s = _pRecorder->rec_asSounds[i];
      if (s.bStop || CTString(strFile) == s.strFile) as.push_back(s);
    }
    return as;
  }
  size_t SoundMark() const { return _pRecorder->rec_asSounds.size(); }
};

TEST_F(RollingStoneTest, ItRestsOnTheFloorUntriggeredHeldAtExactlyNoSpeed) {
  CRollingStone *pen = Stone();
  m_pwo->RunTicks(20);
  EXPECT_EQ(pen->GetReference(), Floor());
  EXPECT_EQ(pen->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0));
  EXPECT_EQ(pen->m_fASpeed, 0.0f);
  EXPECT_NEAR(Pos(pen)(2), 4.0f, 0.01f);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 400.0f);
  EXPECT_EQ(pen->GetPlacement().pl_OrientationAngle, ANGLE3D(0, 0, 0));
}

TEST_F(RollingStoneTest, ATriggerPushesItOffAndItsSlideTurnsIntoARoll) {
  // Pushed along -z at 10; a contact step keeps 5/7 of the slide and spins the rest into a roll of
  // 5u / 7r radians a second about the slide crossed with the floor's normal.
  CRollingStone *pen = Stone("  \"Start Speed\" = 10\n");
  pen->SendEvent(ETrigger());
  m_pwo->RunTicks(1);
  const FLOAT u = 10.0f - 0.9f * 0.05f;  // its deceleration over the tick
  EXPECT_VEC_NEAR(pen->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, -5 * u / 7), 1e-3f);
  EXPECT_NEAR(pen->m_fASpeed, 5 * u / (7 * 4) * 180 / fPi, 0.05f);
  EXPECT_VEC_NEAR(pen->m_vR, FLOAT3D(1, 0, 0), 1e-4f);
  // Rolling on, it comes to rest at last, and its roll with it.
  m_pwo->RunTicks(400);
  EXPECT_EQ(pen->m_fASpeed, 0.0f);
  EXPECT_EQ(pen->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0));
}

TEST_F(RollingStoneTest, AFastPushRollsOnAtItsSpeedInsteadOfSpinningItselfBack) {
  // At the default push of 50 the roll is past half a turn a second.
  CRollingStone *pen = Stone();
  pen->SendEvent(ETrigger());
  m_pwo->RunTicks(1);
  const FLOAT fRolled = pen->en_vCurrentTranslationAbsolute.Length();
  EXPECT_NEAR(fRolled, 5 * 50.0f / 7, 0.1f);
  EXPECT_NEAR(pen->m_fASpeed, fRolled / 4 * 180 / fPi, 0.1f);
  // Rolling without slipping, the next contacts keep it so.
  m_pwo->RunTicks(3);
  EXPECT_NEAR(pen->en_vCurrentTranslationAbsolute.Length(), fRolled, 0.5f);
  EXPECT_LT(pen->en_vCurrentTranslationAbsolute(3), 0.0f);
}

TEST_F(RollingStoneTest, EveryTriggerPushesOnceMore) {
  CRollingStone *pen = Stone("  \"Start Speed\" = 3\n  \"Start Direction\" = (90, 0, 0)\n");
  pen->SendEvent(ETrigger());
  pen->SendEvent(ETrigger());
  EXPECT_VEC_NEAR(pen->en_vCurrentTranslationAbsolute, FLOAT3D(-6, 0, 0), 1e-4f);
}

TEST_F(RollingStoneTest, ASpinWithoutSlidingRollsItForward) {
  // 90 degrees a second about z on the floor rolls it along +x at 2wr/7, and keeps 2/7 of the spin.
  CRollingStone *pen = Stone();
  pen->m_fASpeed = 90;
  pen->m_vR = FLOAT3D(0, 0, 1);
  m_pwo->RunTicks(1);
  const FLOAT w = fPi / 2;
  EXPECT_VEC_NEAR(pen->en_vCurrentTranslationAbsolute, FLOAT3D(2 * w * 4 / 7, 0, 0), 1e-3f);
  EXPECT_NEAR(pen->m_fASpeed, 2 * 90.0f / 7, 0.05f);
}

TEST_F(RollingStoneTest, ASpinAboutTheFloorsNormalRollsItNowhere) {
  CRollingStone *pen = Stone();
  pen->m_fASpeed = 90;
  pen->m_vR = FLOAT3D(0, 1, 0);
  m_pwo->RunTicks(1);
  EXPECT_TRUE(IsFinite(pen->en_vCurrentTranslationAbsolute));
  EXPECT_EQ(pen->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0));
  EXPECT_NEAR(pen->m_fASpeed, 2 * 90.0f / 7, 0.05f) << "the spin still dies down";
  m_pwo->RunTicks(20);
  EXPECT_EQ(pen->m_fASpeed, 0.0f);
}

TEST_F(RollingStoneTest, ADropStraightDownOntoTheFloorGivesNoSpinAndTheAxisAlongX) {
  CRollingStone *pen = Stone();
  pen->m_vR = FLOAT3D(0, 0, 1);
  Touch(pen, Floor(), FLOAT3D(0, -3, 0));
  EXPECT_EQ(pen->m_fASpeed, 0.0f);
  EXPECT_VEC_NEAR(pen->m_vR, FLOAT3D(1, 0, 0), 1e-6f);
}

TEST_F(RollingStoneTest, ImpactsOnBrushesSoundByTheirSpeedOnFiveChannelsInTurn) {
  const struct {
    FLOAT fSpeed;
    bool bSounds;
    FLOAT fVolume, fPitch;
  } aCases[] = {{20, true, 2.0f, 1.0f}, {5, true, 1.25f, 0.4f}, {1.5f, true, 0.1125f, 0.218f}, {1, false, 0, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fSpeed);
    FreshWorld();
    CRollingStone *pen = Stone();
    const size_t iMark = SoundMark();
    Touch(pen, Floor(), FLOAT3D(0, -c.fSpeed, 0));
    std::vector<CRecordedSound> as = SoundsOf(strImpact, iMark);
    ASSERT_EQ(as.size(), c.bSounds ? 1u : 0u);
    if (!c.bSounds) continue;
    EXPECT_NEAR(as[0].fVolume, c.fVolume, 1e-3f);
    EXPECT_NEAR(as[0].fPitch, c.fPitch, 1e-3f);
    EXPECT_FLOAT_EQ(as[0].fFalloff, 200.0f);
    EXPECT_FLOAT_EQ(as[0].fHotSpot, 100.0f);
    EXPECT_EQ(as[0].ulFlags & (SOF_3D | SOF_LOOP), (ULONG)SOF_3D);
  }
  // The sixth impact takes the first channel again.
  CRollingStone *pen = LastStone();
  pen->m_iNextChannel = 0;
  for (INDEX i = 0; i < 6; i++) Touch(pen, Floor(), FLOAT3D(0, -10, 0));
  EXPECT_EQ(pen->m_iNextChannel, 1);
  // An impact on a body that is not a brush makes no sound.
  Level("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Body\"\n  \"Physics\" = 0\n  at (20, 0, 0)\nend\n");
  const size_t iMark = SoundMark();
  Touch(pen, Named("Body"), FLOAT3D(0, -10, 0));
  EXPECT_TRUE(SoundsOf(strImpact, iMark).empty());
}

TEST_F(RollingStoneTest, TheRollSoundsByItsSpeedAndSizeAndStopsAtRest) {
  const struct {
    FLOAT fStretch;
    FLOAT fVolume, fPitch, fFalloff;
  } aCases[] = {{1, 0.45f, 0.272f, 200}, {2, 1.0f, 0.776f, 400}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fStretch);
    FreshWorld();
    CRollingStone *pen = Stone("", c.fStretch);
    const size_t iMark = SoundMark();
    // Rolling along the floor at 3.
    Touch(pen, Floor(), FLOAT3D(3, 0, 0));
    std::vector<CRecordedSound> as = SoundsOf(strRoll, iMark);
    ASSERT_EQ(as.size(), 1u);
    EXPECT_NEAR(as[0].fVolume, c.fVolume, 1e-3f);
    EXPECT_NEAR(as[0].fPitch, c.fPitch, 1e-3f);
    EXPECT_FLOAT_EQ(as[0].fFalloff, c.fFalloff);
    EXPECT_EQ(as[0].ulFlags & (SOF_3D | SOF_LOOP), (ULONG)(SOF_3D | SOF_LOOP));
    EXPECT_TRUE(pen->m_bRollPlaying);
    EXPECT_TRUE(SoundsOf(strImpact, iMark).empty()) << "no impact along the floor";
    // Brought to rest, it falls silent.
    pen->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, 0);
    pen->m_fASpeed = 0;
    m_pwo->RunTicks(1);
    EXPECT_FALSE(pen->m_bRollPlaying);
    as = SoundsOf(strRoll, iMark);
    ASSERT_EQ(as.size(), 2u);
    EXPECT_TRUE(as[1].bStop);
  }
}

TEST_F(RollingStoneTest, ItsTouchHurtsByItsSpeedOrByAFixedAmountWhileItMoves) {
  const struct {
    const char *strCase;
    std::string strLines;
    FLOAT fSpeed;
    bool bDamage;
    FLOAT fAmount;
  } aCases[] = {
      {"by speed", "", 20, true, 2000},
      {"by speed at rest: called, for nothing", "", 0, true, 0},
      {"fixed", "  \"Fixed damage\" = true\n  \"Damage\" = 50\n", 20, true, 50},
      {"fixed at rest: nothing", "  \"Fixed damage\" = true\n  \"Damage\" = 50\n", 0, false, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Level("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Body\"\n  \"Physics\" = 0\n  \"Health\" = 100000\n"
          "  at (0, 0, -20)\nend\n");
    CRollingStone *pen = Stone(c.strLines);
    CEntity *penBody = Named("Body");
    const size_t iMark = DamageMark();
    Touch(pen, penBody, FLOAT3D(0, 0, -c.fSpeed), FLOAT3D(0, 0, 1));
    std::vector<CRecordedDamage> ad = DamageTo(iMark, pen, penBody);
    ASSERT_EQ(ad.size(), c.bDamage ? 1u : 0u);
    if (!c.bDamage) continue;
    EXPECT_EQ(ad[0].dmtType, DMT_CANNONBALL);
    EXPECT_FLOAT_EQ(ad[0].fAmount, c.fAmount);
  }
}

TEST_F(RollingStoneTest, ItsDeathFiresItsTargetAndBreaksItIntoTwelveStones) {
  CRollingStone *pen = Stone("  \"Death target\" = @\"Listener\"\n", 1,
                             "entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"Listener\"\nend\n");
  const ULONG ulID = pen->en_ulID;
  const size_t iCreated = CreatedMark();
  const size_t iConsole = ConsoleMark();
  // Into a wall faster than it can bear: it breaks on it.
  Touch(pen, Floor(), FLOAT3D(0, -1500, 0));
  m_pwo->RunTicks(1);
  EXPECT_FALSE(IsInWorld(ulID));
  size_t ctDebris = 0;
  for (size_t i = iCreated; i < _pRecorder->rec_aeCreated.size(); i++) {
    if (_pRecorder->rec_aeCreated[i].slBy == (SLONG)ulID) ctDebris++;
  }
  EXPECT_EQ(ctDebris, 12u);
  EXPECT_EQ(Lines("listener Listener:", iConsole),
            std::vector<std::string>{"listener Listener: trigger by " + std::to_string(Floor()->en_ulID) + "\n"});
}

TEST_F(RollingStoneTest, ADeathWithoutATargetSendsNothing) {
  CRollingStone *pen = Stone("  \"Health\" = 10\n");
  const ULONG ulID = pen->en_ulID;
  const size_t iEvents = _pRecorder->rec_aeEvents.size();
  pen->ReceiveDamage(nullptr, DMT_BULLET, 20, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0));
  m_pwo->RunTicks(1);
  EXPECT_FALSE(IsInWorld(ulID));
  for (size_t i = iEvents; i < _pRecorder->rec_aeEvents.size(); i++) {
    EXPECT_NE(_pRecorder->rec_aeEvents[i].slCode, ETrigger::Code);
  }
}

TEST_F(RollingStoneTest, TheDrawnStoneTurnsBetweenItsLastTwoOrientations) {
  CRollingStone *pen = Stone();
  pen->m_qALast = FLOATquat3D(1, 0, 0, 0);
  pen->m_qA = FLOATquat3D(std::cos(fPi / 4), 0, std::sin(fPi / 4), 0);  // a quarter turn about y
  const FLOAT fLerp = _pTimer->tm_fLerpFactor;
  const struct {
    FLOAT t;
    ANGLE aHeading;
  } aCases[] = {{0, 0}, {0.5f, 45}, {1, 90}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.t);
    _pTimer->tm_fLerpFactor = c.t;
    FLOAT fMip = 3;
    pen->AdjustMipFactor(fMip);
    EXPECT_EQ(fMip, 0.0f);
    const ANGLE3D a = pen->GetModelObject()->GetAttachmentModel(0)->amo_plRelative.pl_OrientationAngle;
    EXPECT_VEC_NEAR(a, FLOAT3D(c.aHeading, 0, 0), 1e-2f);
  }
  _pTimer->tm_fLerpFactor = fLerp;
}

TEST_F(RollingStoneTest, ItsSpinTurnsItsOrientationEveryTick) {
  CRollingStone *pen = Stone("  \"Start Speed\" = 5\n  \"Start Direction\" = (90, 0, 0)\n");
  pen->SendEvent(ETrigger());
  m_pwo->RunTicks(1);
  // The tick's turn about the spin's axis, on the left of what it was.
  const FLOAT fAngle = pen->m_fASpeed * 0.05f * fPi / 180;
  const FLOAT s = std::sin(fAngle / 2);
  const FLOATquat3D q = FLOATquat3D(std::cos(fAngle / 2), s * pen->m_vR(1), s * pen->m_vR(2), s * pen->m_vR(3)) * pen->m_qALast;
  EXPECT_NEAR(pen->m_qA.q_w, q.q_w, 1e-5f);
  EXPECT_NEAR(pen->m_qA.q_x, q.q_x, 1e-5f);
  EXPECT_NEAR(pen->m_qA.q_y, q.q_y, 1e-5f);
  EXPECT_NEAR(pen->m_qA.q_z, q.q_z, 1e-5f);
  EXPECT_NE(pen->m_qA, FLOATquat3D(0, 1, 0, 0));
}

TEST_F(RollingStoneTest, TheGameSavedWhileItRollsLoadsToTheSameBytes) {
  CRollingStone *pen = Stone("  \"Start Speed\" = 8\n");
  pen->SendEvent(ETrigger());
  m_pwo->RunTicks(10);
  Touch(pen, Floor(), FLOAT3D(0, -10, -5));
  m_pwo->RunTicks(2);
  ExpectSavesWhatItLoads();
}

}  // namespace
