// The sound holder, placed by level text or created and started as the engine does, driven by events and
// ticks; what it plays is read from the sound record.
#include "Harness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Common/Global.h>
#include <Vorlund/Logic/SoundHolder.h>
#include <Vorlund/World/Light.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The level's first half second, and a tick more.
constexpr INDEX ctLevelStart = 11;

// Tests get a holder in one of two ways. Place goes through level text, whose holder ignores
// events until the level's first half second is over, so those tests run ctLevelStart ticks first.
// Start creates one in a running world, where it listens at once. Results are read back from the
// recorder, filtered by the owner's ID.
class LogicSoundHolder : public EngineTest {
protected:
  // A holder with property lines as a level writes them, started as a level starts it.
  CSoundHolder *Place(const std::string &strProperties) {
    const std::string strText = "vorlund-level 1\nentity \"Classes\\SoundHolder.ecl\"\n" + strProperties + "end\n";
    // The length of the created list before parsing is the index of the first entity the text
    // creates, which is the holder. This keeps Place right when a test calls it several times in
    // one world.
    const size_t iFirst = _pRecorder->rec_aeCreated.size();
    ParseLevel_t(*m_pwo, strText.c_str(), "Levels\\Test.lvl");
    EXPECT_LT(iFirst, _pRecorder->rec_aeCreated.size());
    return dynamic_cast<CSoundHolder *>(m_pwo->EntityFromID((ULONG)_pRecorder->rec_aeCreated[iFirst].slID));
  }
  CSoundHolder *Start(const char *strSound) {
    auto *pen = static_cast<CSoundHolder *>(Create("Classes\\SoundHolder.ecl"));
    // The name is set directly, past the check made on level text, and before Initialize, which
    // warns about a name that leaves the data root.
    pen->m_fnSound = CTFileName(strSound);
    pen->Initialize();
    return pen;
  }
  void Send(CEntity *pen, const CEntityEvent &ee) {
    pen->SendEvent(ee);
    // The tick lets the holder act on the event before the caller looks at the record.
    m_pwo->RunTicks(1);
  }
  std::vector<CRecordedSound> SoundsOf(const CEntity *pen) const {
    // The result is a copy, with starts and stops mixed in the order recorded. A caller must ask
    // again after further events, and before the entity is removed, since its ID is read here.
    std::vector<CRecordedSound> as;
    for (const CRecordedSound &s : _pRecorder->rec_asSounds) {
      if (s.slOwner == (SLONG)pen->en_ulID) as.push_back(s);
    }
    return as;
  }
  // A start of the setting, pitch 1.
  static void ExpectPlayed(const CRecordedSound &s, const char *strFile, ULONG ulFlags, FLOAT fFallOff,
                           FLOAT fHotSpot, FLOAT fVolume) {
    EXPECT_FALSE(s.bStop);
    EXPECT_EQ(s.strFile, strFile);
    EXPECT_EQ(s.ulFlags, ulFlags);
    EXPECT_FLOAT_EQ(s.fFalloff, fFallOff);
    EXPECT_FLOAT_EQ(s.fHotSpot, fHotSpot);
    EXPECT_FLOAT_EQ(s.fVolume, fVolume);
    EXPECT_FLOAT_EQ(s.fPitch, 1.0f);
  }
  static INDEX Starts(const std::vector<CRecordedSound> &as) {
    return (INDEX)std::count_if(as.begin(), as.end(), [](const CRecordedSound &s) { return !s.bStop; });
  }
  static INDEX Stops(const std::vector<CRecordedSound> &as) {
    return (INDEX)std::count_if(as.begin(), as.end(), [](const CRecordedSound &s) { return s.bStop; });
  }
};

// ---- setting up

TEST_F(LogicSoundHolder, DefaultHolderIsAnEditorModelNamedByItsSound) {
  CSoundHolder *pen = Place("");
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pen->GetCollisionFlags(), 0u);
  ASSERT_NE(pen->GetModelObject(), nullptr);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\SoundHolder.mdl");
  EXPECT_EQ(pen->GetModelObject()->mo_toTexture.GetName(), "Models\\Editor\\SoundHolder.tex");
  // The model grows with the logarithm of the fall-off: log2(100) is about 6.64 on this axis for
  // the default reach.
  EXPECT_FLOAT_EQ(pen->GetModelObject()->mo_Stretch(2), std::log2(100.0f));
  EXPECT_EQ(pen->GetName(), "");
  EXPECT_EQ(pen->GetDescription(), "Default");
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_EQ(pen->m_iPlayType, 7);
}

TEST_F(LogicSoundHolder, RangesAndVolumeAreClampedAndTheFlagsBuiltFromTheSwitches) {
  // Negative ranges become 0, and a hot-spot beyond the fall-off raises the fall-off to meet it,
  // so 80 and 50 give 80 and 80. Volume is held between 0 and 4. The stretch comes from the
  // corrected fall-off and does not drop below 1: 1024 gives 10, while 1 would give log2(1) = 0
  // and is kept at 1.
  const struct {
    const char *strCase;
    std::string strProperties;
    FLOAT fFallOff, fHotSpot, fVolume;
    INDEX iPlayType;
    FLOAT fStretch;
  } aCases[] = {
      {"defaults", "", 100, 50, 1, 7, std::log2(100.0f)},
      {"negative ranges", "  \"Hot-spot\" = -5\n  \"Fall-off\" = -10\n", 0, 0, 1, 7, 1},
      {"hot-spot beyond fall-off", "  \"Hot-spot\" = 80\n  \"Fall-off\" = 50\n", 80, 80, 1, 7, std::log2(80.0f)},
      {"loud", "  \"Volume\" = 6\n", 100, 50, 4, 7, std::log2(100.0f)},
      {"negative volume", "  \"Volume\" = -1\n", 100, 50, 0, 7, std::log2(100.0f)},
      {"surround only", "  \"Looping\" = false\n  \"Surround\" = true\n  \"Volumetric\" = false\n", 100, 50, 1, 10,
       std::log2(100.0f)},
      {"small reach keeps the model's size", "  \"Fall-off\" = 1\n  \"Hot-spot\" = 1\n", 1, 1, 1, 7, 1},
      {"far reach", "  \"Fall-off\" = 1024\n", 1024, 50, 1, 7, 10},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CSoundHolder *pen = Place(c.strProperties);
    ASSERT_NE(pen, nullptr);
    EXPECT_FLOAT_EQ(pen->m_rFallOff, c.fFallOff);
    EXPECT_FLOAT_EQ(pen->m_rHotSpot, c.fHotSpot);
    EXPECT_FLOAT_EQ(pen->m_fVolume, c.fVolume);
    EXPECT_EQ(pen->m_iPlayType, c.iPlayType);
    const FLOAT3D &vStretch = pen->GetModelObject()->mo_Stretch;
    EXPECT_FLOAT_EQ(vStretch(1), c.fStretch);
    EXPECT_FLOAT_EQ(vStretch(2), c.fStretch);
    EXPECT_FLOAT_EQ(vStretch(3), c.fStretch);
  }
}

TEST_F(LogicSoundHolder, StretchingScalesTheRangesAndMirroringLeavesThem) {
  CSoundHolder *pen = Place("");
  // Both ranges double, from 100 and 50, and neither turns negative although mirroring is asked
  // for in the same call.
  pen->MirrorAndStretch(2.0f, TRUE);
  EXPECT_FLOAT_EQ(pen->m_rFallOff, 200.0f);
  EXPECT_FLOAT_EQ(pen->m_rHotSpot, 100.0f);
}

// ---- playing

TEST_F(LogicSoundHolder, AutoStartPlaysHalfASecondIntoTheLevelWithTheHoldersSetting) {
  CSoundHolder *pen = Place("  \"Sound\" = \"Sounds\\Wind.wav\"\n  \"Auto start\" = true\n  \"Volume\" = 0.5\n");
  // Nine ticks are 0.45 s, still short of the half second. The sound is then recorded at tick 10,
  // which is 0.5 s, and the eleventh tick shows that it is started only once.
  m_pwo->RunTicks(9);
  EXPECT_TRUE(SoundsOf(pen).empty());
  m_pwo->RunTicks(2);
  const std::vector<CRecordedSound> as = SoundsOf(pen);
  ASSERT_EQ(as.size(), 1u);
  EXPECT_EQ(as[0].iTick, 10);
  ExpectPlayed(as[0], "Sounds\\Wind.wav", 7, 100, 50, 0.5f);
}

TEST_F(LogicSoundHolder, StartAndStopInTheLevelsFirstHalfSecondAreLost) {
  CSoundHolder *pen = Place("");
  Send(pen, EStart());
  m_pwo->RunTicks(3);
  Send(pen, EStop());
  m_pwo->RunTicks(ctLevelStart);
  // An empty record rules out both a late start and a stray stop: the two events are discarded,
  // not queued until the holder listens.
  EXPECT_TRUE(SoundsOf(pen).empty());
  // Without 'Auto start' it stays silent until started.
  Send(pen, EStart());
  EXPECT_EQ(Starts(SoundsOf(pen)), 1);
}

TEST_F(LogicSoundHolder, StartPlaysStopStopsAndEndRemovesTheHolder) {
  CSoundHolder *pen = Place("");
  m_pwo->RunTicks(ctLevelStart);
  // The ID is kept because the holder may not be touched once EEnd has removed it; IsInWorld needs
  // only the number.
  const ULONG ulID = pen->en_ulID;
  Send(pen, EStart());
  EXPECT_TRUE(pen->m_soSound.IsPlaying());
  Send(pen, EStop());
  EXPECT_FALSE(pen->m_soSound.IsPlaying());
  Send(pen, EStart());
  std::vector<CRecordedSound> as = SoundsOf(pen);
  EXPECT_EQ(Starts(as), 2);
  EXPECT_EQ(Stops(as), 1);
  Send(pen, EEnd());
  EXPECT_FALSE(IsInWorld(ulID));
}

TEST_F(LogicSoundHolder, HolderCreatedDuringPlayListensAtOnce) {
  // Three ticks are just 0.15 s, yet the start is heard on the next tick. The half-second wait
  // thus belongs to holders set up with the level, not to the first half second of the world's
  // clock.
  m_pwo->RunTicks(3);
  CSoundHolder *pen = Start("Sounds\\Wind.wav");
  Send(pen, EStart());
  EXPECT_EQ(Starts(SoundsOf(pen)), 1);
}

TEST_F(LogicSoundHolder, DestructionOfWhatItHangsOnStopsOnlyADestroyableSoundAndEndsListening) {
  for (const BOOL bDestroyable : {TRUE, FALSE}) {
    SCOPED_TRACE(bDestroyable ? "destroyable" : "not destroyable");
    // Each pass gets a new world and an empty record, so sounds of the first pass cannot be
    // counted for the second holder.
    NewWorld();
    _pRecorder->Clear();
    CSoundHolder *pen = Place(bDestroyable ? "  \"Destroyable\" = true\n" : "");
    m_pwo->RunTicks(ctLevelStart);
    Send(pen, EStart());
    Send(pen, ERangeModelDestruction());
    EXPECT_EQ(pen->m_soSound.IsPlaying(), !bDestroyable);
    EXPECT_EQ(Stops(SoundsOf(pen)), bDestroyable ? 1 : 0);
    // No longer listening: nothing starts, stops or removes it.
    const ULONG ulID = pen->en_ulID;
    // The count differs by case, a start and a stop when destroyable and a lone start when not, so
    // it is noted here and compared after the three events.
    const size_t ctSounds = SoundsOf(pen).size();
    Send(pen, EStart());
    Send(pen, EStop());
    Send(pen, EEnd());
    EXPECT_TRUE(IsInWorld(ulID));
    EXPECT_EQ(SoundsOf(pen).size(), ctSounds);
  }
}

// ---- the record of a sound setting

TEST_F(LogicSoundHolder, AnotherEntityPlaysTheSettingOnItsOwnSoundObject) {
  CSoundHolder *penHolder =
      Place("  \"Sound\" = \"Sounds\\Door.wav\"\n  \"Fall-off\" = 30\n  \"Hot-spot\" = 10\n  \"Volume\" = 2\n"
            "  \"Looping\" = false\n");
  CEntity *penPlayer = Create("Classes\\TestProbe.ecl");
  penPlayer->Initialize();
  CSoundObject so;
  // The sound is recorded under the owner of the sound object, so the owner must be set for
  // SoundsOf to find it under the player.
  so.SetOwner(penPlayer);
  penHolder->PlayOn(*penPlayer, so);
  const std::vector<CRecordedSound> as = SoundsOf(penPlayer);
  ASSERT_EQ(as.size(), 1u);
  // The flags are 6 where the default is 7, because looping is off; PlayOn hands over what the
  // holder's set-up built from its switches.
  ExpectPlayed(as[0], "Sounds\\Door.wav", 6, 30, 10, 2);
  EXPECT_TRUE(SoundsOf(penHolder).empty());
}

TEST_F(LogicSoundHolder, BeforeItsMainTheSettingHasNoFlags) {
  auto *pen = static_cast<CSoundHolder *>(Create("Classes\\SoundHolder.ecl"));
  // The property defaults are there from creation, but the flags are built only during set-up, so
  // a setting used before Initialize would carry 0.
  EXPECT_EQ(pen->m_iPlayType, 0);
  EXPECT_EQ(pen->m_fnSound, "Sounds\\Default.wav");
  EXPECT_FLOAT_EQ(pen->m_rFallOff, 100.0f);
}

// A level's names are checked when it is read, but a save or a property change can still bring a name
// that leaves the data root: it is named once, never played, precached or handed to others.
TEST_F(LogicSoundHolder, SoundOutsideTheDataRootIsNamedOnceAndNeverPlayed) {
  // The names leave the root in different ways: straight up, from a leading backslash, from a
  // drive, and by entering one folder and climbing two.
  for (const char *strSound : {"..\\Sounds\\Wind.wav", "\\Sounds\\Wind.wav", "C:\\Sounds\\Wind.wav",
                               "Sounds\\..\\..\\Wind.wav"}) {
    SCOPED_TRACE(strSound);
    NewWorld();
    _pRecorder->Clear();
    m_pwo->RunTicks(3);
    CSoundHolder *pen = Start(strSound);
    // An assertion that ends the test is needed here, since the next line reads the first warning.
    ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
    EXPECT_NE(_pRecorder->rec_astrWarnings[0].str_String.find(strSound), std::string::npos);
    EXPECT_EQ(pen->GetDescription(), "");
    EXPECT_NO_THROW(pen->Precache());
    Send(pen, EStart());
    // The second start checks that the warning is not repeated. With the Precache call before and
    // PlayOn after, the count must still be 1 at the end.
    Send(pen, EStart());
    CEntity *penPlayer = Create("Classes\\TestProbe.ecl");
    CSoundObject so;
    pen->PlayOn(*penPlayer, so);
    EXPECT_TRUE(_pRecorder->rec_asSounds.empty());
    EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  }
}

TEST_F(LogicSoundHolder, NameChangedAfterSetUpIsCheckedAtEachPlay) {
  m_pwo->RunTicks(3);
  CSoundHolder *pen = Start("Sounds\\Wind.wav");
  pen->m_fnSound = CTFileName("..\\Wind.wav");
  Send(pen, EStart());
  EXPECT_TRUE(_pRecorder->rec_asSounds.empty());
  // A refused play leaves no lasting mark: once the name is good again the next start sounds,
  // unlike the screen-text holders, whose file error is final.
  pen->m_fnSound = CTFileName("Sounds\\Rain.wav");
  Send(pen, EStart());
  ASSERT_EQ(SoundsOf(pen).size(), 1u);
  EXPECT_EQ(SoundsOf(pen)[0].strFile, "Sounds\\Rain.wav");
}

}  // namespace
