// The crate rider: a crate with two riders and their heads, its drive sound by the way it moves, one
// point of damage its death with nothing for its killer, and head textures and a drive sound of the
// level's that cannot be loaded.
#include "RosterHarness.h"
#include <Vorlund/Enemies/Special/CrateRider.h>

namespace {

constexpr const char *strRiderTexture = "Models\\Enemies\\Morvane\\Morvane.tex";
constexpr const char *strDrive = "Sounds\\Test\\CrateEngine.wav";

class CrateRiderTest : public RosterTest {
protected:
  CCrateRider *Rider(const std::function<void(CCrateRider &)> &fnMore = {}) {
    return static_cast<CCrateRider *>(Roster(vl::names::CrateRider, FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
      if (fnMore) fnMore(static_cast<CCrateRider &>(en));
    }));
  }
  static CModelObject *RiderModel(CCrateRider *pen, INDEX iAttachment) {
    CAttachmentModelObject *pamo = pen->GetModelObject()->GetAttachmentModel(iAttachment);
    return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
  }
  static CTString HeadTexture(CCrateRider *pen, INDEX iAttachment) {
    CModelObject *pmo = RiderModel(pen, iAttachment);
    CAttachmentModelObject *pamo = pmo != nullptr ? pmo->GetAttachmentModel(CCrateRider::ATTACH_HEAD) : nullptr;
    return pamo != nullptr ? pamo->amo_moModelObject.mo_toTexture.GetName() : CTString("(no head)");
  }
  // Sound records of the entity from a mark on: the starts by file, a stop as "".
  std::vector<std::string> SoundChanges(size_t iFrom, const CEntity *pen) const {
    std::vector<std::string> astr;
    const auto &as = _pRecorder->rec_asSounds;
    for (size_t i = iFrom; i < as.size(); i++) {
      if (as[i].slOwner == (SLONG)pen->en_ulID) astr.push_back(as[i].bStop ? "" : as[i].strFile.c_str());
    }
    return astr;
  }
};

// Two riders sit on the crate, each with a head in the rider's texture, the crate at its 0.6 stretch.
TEST_F(CrateRiderTest, CrateCarriesTwoRidersWithHeads) {
  CCrateRider *pen = Rider();
  EXPECT_STREQ(pen->GetModelObject()->GetName().c_str(), "Models\\CutSequences\\CrateRider\\Crate.mdl");
  EXPECT_STREQ(pen->GetModelObject()->mo_toTexture.GetName().c_str(), "Models\\CutSequences\\CrateRider\\Crate.tex");
  EXPECT_FLOAT_EQ(pen->GetModelObject()->mo_Stretch(2), 0.6f);
  for (INDEX i : {CCrateRider::ATTACH_FRONT_RIDER, CCrateRider::ATTACH_BACK_RIDER}) {
    SCOPED_TRACE(i);
    CModelObject *pmo = RiderModel(pen, i);
    ASSERT_NE(pmo, nullptr);
    EXPECT_STREQ(pmo->GetName().c_str(), "Models\\Enemies\\Morvane\\Morvane.mdl");
    EXPECT_STREQ(HeadTexture(pen, i).c_str(), strRiderTexture);
  }
  EXPECT_FLOAT_EQ(pen->GetHealth(), 1.0f);
  EXPECT_TRUE(pen->m_bBlind);
  EXPECT_TRUE(pen->m_bStoneDebris);
  EXPECT_FLOAT_EQ(pen->en_fDensity, 2000.0f);
}

// Each rider wears its own head texture; one the engine refuses is told on the console and that head
// keeps the rider's texture.
TEST_F(CrateRiderTest, HeadTexturesOfTheLevel) {
  const struct {
    const char *strFront;
    const char *strBack;
    const char *strFrontWorn;
    const char *strBackWorn;
    size_t ctTold;
  } aCases[] = {
    {.strFront = "", .strBack = "", .strFrontWorn = strRiderTexture, .strBackWorn = strRiderTexture, .ctTold = 0},
    {.strFront = "Textures\\Test\\Ann.tex", .strBack = "Textures\\Test\\Bob.tex", .strFrontWorn = "Textures\\Test\\Ann.tex",
     .strBackWorn = "Textures\\Test\\Bob.tex", .ctTold = 0},
    {.strFront = "Textures\\Test\\Ann.tex", .strBack = "..\\Bob.tex", .strFrontWorn = "Textures\\Test\\Ann.tex",
     .strBackWorn = strRiderTexture, .ctTold = 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strBack);
    const size_t iLines = Mark();
    CCrateRider *pen = Rider([&](CCrateRider &en) {
      en.m_fnmHeadTexture1 = CTFileName(c.strFront);
      en.m_fnmHeadTexture2 = CTFileName(c.strBack);
    });
    EXPECT_STREQ(HeadTexture(pen, CCrateRider::ATTACH_FRONT_RIDER).c_str(), c.strFrontWorn);
    EXPECT_STREQ(HeadTexture(pen, CCrateRider::ATTACH_BACK_RIDER).c_str(), c.strBackWorn);
    EXPECT_EQ(Lines(iLines, "File name \"..\\Bob.tex\" climbs out").size(), c.ctTold);
    pen->Destroy();
  }
}

// Walking, running and turning start the drive sound and the riders' driving; standing stops the sound
// and rests the riders. Without a drive sound it moves silently.
TEST_F(CrateRiderTest, DriveSoundGoesWithTheWayItMoves) {
  struct Case {
    const char *strMove;
    void (CCrateRider::*pfnAnim)();
    INDEX iCrate, iFront, iBack;
    bool bDrives;
  };
  const Case aCases[] = {
    {.strMove = "walk", .pfnAnim = &CCrateRider::WalkingAnim, .iCrate = 1, .iFront = 8, .iBack = 9, .bDrives = true},
    {.strMove = "run", .pfnAnim = &CCrateRider::RunningAnim, .iCrate = 1, .iFront = 8, .iBack = 9, .bDrives = true},
    {.strMove = "turn", .pfnAnim = &CCrateRider::RotatingAnim, .iCrate = 1, .iFront = 8, .iBack = 9, .bDrives = true},
    {.strMove = "stand", .pfnAnim = &CCrateRider::StandingAnim, .iCrate = 0, .iFront = 10, .iBack = 11, .bDrives = false},
  };
  for (const char *strSound : {strDrive, ""}) {
    CCrateRider *pen = Rider([&](CCrateRider &en) { en.m_fnmDriveSound = CTFileName(strSound); });
    Tick();
    for (const Case &c : aCases) {
      SCOPED_TRACE(std::string(c.strMove) + " " + strSound);
      pen->RunningAnim();
      const size_t iSounds = SoundMark();
      (pen->*c.pfnAnim)();
      const std::vector<std::string> astr = SoundChanges(iSounds, pen);
      if (c.bDrives && *strSound != 0) {
        ASSERT_EQ(astr, std::vector<std::string>{strDrive});
        EXPECT_EQ(_pRecorder->rec_asSounds.back().ulFlags, (ULONG)SOF_3D);
      } else if (*strSound != 0) {
        EXPECT_EQ(astr, std::vector<std::string>{""});
      } else {
        EXPECT_TRUE(astr.empty());
      }
      EXPECT_EQ(pen->GetModelObject()->GetAnim(), c.iCrate);
      EXPECT_EQ(RiderModel(pen, CCrateRider::ATTACH_FRONT_RIDER)->GetAnim(), c.iFront);
      EXPECT_EQ(RiderModel(pen, CCrateRider::ATTACH_BACK_RIDER)->GetAnim(), c.iBack);
    }
    pen->Destroy();
  }
}

// A drive sound the engine refuses is told once on the console, however often the crate moves, and
// nothing plays.
TEST_F(CrateRiderTest, DriveSoundThatCannotBeLoadedIsToldOnce) {
  CCrateRider *pen = Rider([](CCrateRider &en) { en.m_fnmDriveSound = CTFileName("..\\Engine.wav"); });
  const size_t iLines = Mark(), iSounds = SoundMark(), iWarnings = _pRecorder->rec_astrWarnings.size();
  for (INDEX i = 0; i < 3; i++) {
    pen->RunningAnim();
    pen->WalkingAnim();
  }
  EXPECT_EQ(Lines(iLines, "File name \"..\\Engine.wav\" climbs out").size(), 1u);
  EXPECT_EQ(ToldOf(iLines, iWarnings, "..\\Engine.wav"), 1u);
  EXPECT_TRUE(Sounds(iSounds, pen).empty());
}

// One point of damage kills it; its killer is sent no points, and the dead crate is lighter.
TEST_F(CrateRiderTest, OnePointKillsItForNothing) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -30));
  CCrateRider *pen = Rider();
  Ticks(2);
  const size_t iEvents = EventMark();
  Damage(pen, ppl, 1.0f);
  ASSERT_GT(TicksUntil([&] { return InState(pen, CEnemyBase::stWaitDeathSequence); }, 10), 0);
  const auto aevScores = EventsFrom(iEvents, ppl, EReceiveScore::Code);
  ASSERT_EQ(aevScores.size(), 1u);
  EXPECT_EQ(aevScores[0].iValue, 0);
  ASSERT_GT(TicksUntil([&] { return pen->en_fDensity != 2000.0f; }, 20), 0);
  EXPECT_FLOAT_EQ(pen->en_fDensity, 500.0f);
}

// Saved as it drives, it loads and saves the same.
TEST_F(CrateRiderTest, SavedWhileDrivingLoadsAsItWas) {
  CCrateRider *pen = Rider([](CCrateRider &en) { en.m_fnmDriveSound = CTFileName(strDrive); });
  Tick();
  pen->RunningAnim();
  ExpectSavesWhatItLoads();
}

}  // namespace
