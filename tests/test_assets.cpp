// The asset registry and the objects that play its data: models, animations, textures, sounds, skeletal
// instances and light sources.
#include "Harness.h"
#include <Vorlund/Common/ClassUnit.h>
#include <cstring>
#include <dlfcn.h>
#include <fstream>

// An entity with a component of every asset kind and an object property of every asset kind.
class VL_API CAssetProbe : public CMovableModelEntity {
  VL_ENTITY_CLASS(CAssetProbe, CMovableModelEntity, 9600)
public:
  // In the tests m_soVoice plays without SOF_LOOP and so ends by itself, while m_soLoop carries
  // the looping sounds. With both on one entity a test can tell a sound that ran out from one that
  // is still heard.
  CSoundObject m_soVoice;
  CSoundObject m_soLoop;
  CAnimObject m_aoLight;
  CModelObject m_moExtra;
  // Filled in the save test alone. The skeletal tests use the entity's own instance or a local one
  // instead.
  CModelInstance m_miBody;
  VL_MAIN();
};

// The component numbers declared below are what the tests hand to SetModel, AddAttachment,
// PlaySound and the precache calls. 1 and 2 are the walker and its texture, 4 and 5 the gun and
// its texture, 3 and 7 the short and the long sound. 6 and 8 name files that SetUp marks missing.
// The names the tests read back start at "Models" or "Sounds", without the EFNM in front.
VL_PROPERTIES(CAssetProbe,
  VL_PROPERTY(SOUNDOBJECT, 1, m_soVoice, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 2, m_soLoop, "", 0),
  VL_PROPERTY(ANIMOBJECT, 3, m_aoLight, "", 0),
  VL_PROPERTY(MODELOBJECT, 4, m_moExtra, "", 0),
  VL_PROPERTY(MODELINSTANCE, 5, m_miBody, "", 0))
VL_COMPONENTS(CAssetProbe,
  VL_COMPONENT(MODEL, 1, "EFNMModels\\Test\\Walker.mdl"),
  VL_COMPONENT(TEXTURE, 2, "EFNMModels\\Test\\Walker.tex"),
  VL_COMPONENT(SOUND, 3, "EFNMSounds\\Test\\Beep.wav"),
  VL_COMPONENT(MODEL, 4, "EFNMModels\\Test\\Gun.mdl"),
  VL_COMPONENT(TEXTURE, 5, "EFNMModels\\Test\\Gun.tex"),
  VL_COMPONENT(MODEL, 6, "EFNMModels\\Test\\Broken.mdl"),
  VL_COMPONENT(SOUND, 7, "EFNMSounds\\Test\\Hum.wav"),
  VL_COMPONENT(SOUND, 8, "EFNMSounds\\Test\\Broken.wav"))
VL_STATES(CAssetProbe, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CAssetProbe, "AssetProbe", "")

BOOL CAssetProbe::Main(const CEntityEvent &__eeInput) {
  // Every probe starts as an ordinary model. The skeletal test turns its probe into a skeletal one
  // afterwards with InitAsKinroModel.
  InitAsModel();
  return TRUE;
}

namespace {

const FLOAT3D vZero(0, 0, 0);

// Builds a fresh record on each call, so a caller may change its copy before registering it, as
// the test of handed out data does. No bounds are set here, and one test counts on the registry
// working them out from the boxes and vertices.
CModelData WalkerData() {
  CModelData md;
  // Each animation has frames of 0.1 s (2.0 / 20, 0.8 / 8, 1.5 / 15), which is two ticks of 0.05
  // s. The tick numbers in the animation and save tests are worked out from these lengths, so
  // changing one moves them all.
  md.ad_aAnims = {CAnimInfo("Stand", 2.0f, 20), CAnimInfo("Walk", 0.8f, 8), CAnimInfo("Die", 1.5f, 15)};
  // The order matters: an index outside the boxes answers with box 0, the standing one, and the
  // stretch cases name the dead one as box 1.
  md.md_aBoxes = {{"Standing", FLOATaabbox3D(FLOAT3D(-0.5f, 0, -0.4f), FLOAT3D(0.5f, 1.8f, 0.4f))},
                  {"Dead", FLOATaabbox3D(FLOAT3D(-1, 0, -0.5f), FLOAT3D(1, 0.4f, 0.5f))}};
  CAttachmentSlot asGun;
  // The single slot has number 2 with no 0 or 1 beside it, so a lookup by place in the list
  // instead of by slot number would fail the attachment tests.
  asGun.as_iIndex = 2;
  asGun.as_plRelative = CPlacement3D(FLOAT3D(0.3f, 1.2f, -0.2f), ANGLE3D(90, 0, 0));
  md.md_aSlots = {asGun};
  // One point at the feet and one at 1.8, the head. The vertex tests expect exactly two points
  // from the walker, in this order.
  md.md_avVertices = {FLOAT3D(0, 0, 0), FLOAT3D(0, 1.8f, 0)};
  return md;
}

// Gives each test a cleared registry holding the same few descriptions, plus helpers to make a
// probe, set the clock and write registry files. The registry, timer, class library and recorder
// are globals, so what a test does to them lasts until something resets them.
class Assets : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Comes before the registrations below, which it would otherwise wipe, and drops whatever was
    // left in the global registry.
    _pAssets->Clear();
    // With a null name dlopen returns a handle to the running program itself, where the probe's
    // class is compiled in. Being static, it is opened once and used by all the tests that follow
    // in the process.
    static void *hSelf = dlopen(nullptr, RTLD_NOW);
    // The name has to match the one Probe passes to FindClass_t, since it stands in for a library
    // file name.
    _pClassLibrary->RegisterLibrary("VorlundAssetTests", hSelf);
    _pAssets->RegisterModel("Models\\Test\\Walker.mdl", WalkerData());
    _pAssets->RegisterSound("Sounds\\Test\\Beep.wav", 0.3f);
    _pAssets->RegisterSound("Sounds\\Test\\Hum.wav", 2.0f);
    // A file marked missing throws when it is loaded, whereas one that nobody describes answers
    // with defaults. Gun.mdl is left undescribed on purpose of the second kind: tests can attach
    // it and play animation 3 on it without registering anything.
    _pAssets->MarkMissing("Models\\Test\\Broken.mdl");
    _pAssets->MarkMissing("Sounds\\Test\\Broken.wav");
  }
  void TearDown() override {
    _pAssets->Clear();
    EngineTest::TearDown();
  }

  // Creates the entity at the origin, unturned, through the class library as a level's entities
  // would be found by class, and initializes it before handing it out. The cast is unchecked and
  // holds because the class looked up by name is CAssetProbe itself. A test may call it more than
  // once for separate entities.
  CAssetProbe *Probe() {
    CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("VorlundAssetTests", "CAssetProbe");
    CEntity *pen = m_pwo->CreateEntity(CPlacement3D(vZero, ANGLE3D(0, 0, 0)), pdec);
    pen->Initialize();
    return static_cast<CAssetProbe *>(pen);
  }
  // Moves the clock without running the world, which is enough for animations and sounds that work
  // out their state from the current time. A tick is 0.05 s, so tick 10 is 0.5 s. The clock may
  // also be set back, as the loops over cases do.
  static void AtTick(INDEX iTick) { _pTimer->tm_iTick = iTick; }
  // Binary mode keeps carriage returns and byte order marks exactly as the tests spell them. The
  // stream is a temporary that closes at the end of the statement, so the text is complete on disk
  // before the next lookup reads it.
  void WriteFile(const std::filesystem::path &path, const char *strText) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strText;
  }
};

// Coordinates count from 1 to 3 in these vectors, not from 0. Each one is compared by itself, so a
// failure names the side and the axis.
void ExpectBox(const FLOATaabbox3D &box, const FLOAT3D &vMin, const FLOAT3D &vMax) {
  for (INDEX i = 1; i <= 3; i++) {
    EXPECT_NEAR(box.minvect(i), vMin(i), 1e-5f) << "min " << i;
    EXPECT_NEAR(box.maxvect(i), vMax(i), 1e-5f) << "max " << i;
  }
}
// Allows ten times the difference ExpectBox does, as the points compared here have been through a
// rotation and a stretch.
void ExpectVector(const FLOAT3D &v, const FLOAT3D &vExpected) {
  for (INDEX i = 1; i <= 3; i++) EXPECT_NEAR(v(i), vExpected(i), 1e-4f) << "component " << i;
}

// ---- defaults and registered data

TEST_F(Assets, UnknownFilesGetTheDocumentedDefaults) {
  // None of the names used here is described or marked missing, and such a file loads with
  // stand-by values instead of throwing. Much of the rest leans on that, for instance when it
  // checks that a description was not taken by finding the default count.
  CModelObject mo;
  mo.SetData_t("Models\\Nobody\\Described.mdl");
  ASSERT_NE(mo.GetData(), nullptr);
  EXPECT_EQ(mo.GetAnimsCt(), ASSET_DEFAULT_ANIMCOUNT);
  EXPECT_FLOAT_EQ(mo.GetAnimLength(57), 1.0f);
  EXPECT_EQ(mo.GetData()->AnimInfo(57)->ai_ctFrames, 10);
  ASSERT_EQ(mo.GetCollisionBoxCount(), 1);
  ExpectBox(mo.GetCollisionBox(0), FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 2, 0.5f));
  // Position 31 is accepted and 32 refused, which marks the upper edge of the positions an
  // undescribed model offers. The refusal is a null pointer, not an error.
  EXPECT_NE(mo.AddAttachmentModel(31), nullptr);
  EXPECT_EQ(mo.AddAttachmentModel(32), nullptr);

  CTextureObject to;
  to.SetData_t("Textures\\Nobody.tex");
  EXPECT_EQ(to.GetWidth(), 256);
  EXPECT_EQ(to.GetHeight(), 256);
  EXPECT_EQ(to.GetData()->GetTexel(17, 3), 0xFFFFFFFFu);

  CSoundObject so;
  so.Play_t("Sounds\\Nobody.wav", SOF_3D);
  EXPECT_FLOAT_EQ(so.so_fLength, 0.5f);

  // Light animations of an unknown file fade from white to black in every animation.
  CAnimObject ao;
  ao.SetData_t("Animations\\Nobody.ani");
  EXPECT_EQ(ao.GetAnimsCt(), ASSET_DEFAULT_ANIMCOUNT);
  AtTick(0);
  ao.PlayAnim(3, AOF_ONCE);
  EXPECT_EQ((ULONG)ao.GetFrame(), 0xFFFFFFFFu);
  // Tick 40 is 2 s, by which time the animation played once has run out and holds its last frame:
  // black, with the alpha byte still 0xFF.
  AtTick(40);
  EXPECT_EQ((ULONG)ao.GetFrame(), 0x000000FFu);
}

TEST_F(Assets, RegisteredModelAnswersExactly) {
  CModelObject mo;
  mo.SetData_t("models\\TEST\\walker.MDL");  // names ignore case
  ASSERT_NE(mo.GetData(), nullptr);
  // The shared record keeps the spelling it was registered under, while the object keeps the
  // spelling it was asked for. Code that compares names from the two places must therefore ignore
  // case.
  EXPECT_EQ(mo.GetData()->GetName(), "Models\\Test\\Walker.mdl");
  EXPECT_EQ(mo.GetName(), "models\\TEST\\walker.MDL");
  EXPECT_EQ(mo.GetAnimsCt(), 3);
  EXPECT_FLOAT_EQ(mo.GetAnimLength(0), 2.0f);
  EXPECT_FLOAT_EQ(mo.GetAnimLength(1), 0.8f);
  // An index outside the animations stands for animation 0.
  EXPECT_FLOAT_EQ(mo.GetAnimLength(7), 2.0f);
  EXPECT_FLOAT_EQ(mo.GetAnimLength(-1), 2.0f);
  EXPECT_EQ(mo.GetCollisionBoxCount(), 2);
  // No bounds given: they enclose boxes and vertices.
  FLOATaabbox3D box;
  // The box is the union over both collision boxes and the vertices: x from -1 to 1 and z from
  // -0.5 to 0.5 come from "Dead", the height of 1.8 from "Standing" and the upper vertex.
  mo.GetAllFramesBBox(box);
  ExpectBox(box, FLOAT3D(-1, 0, -0.5f), FLOAT3D(1, 1.8f, 0.5f));
  // The walker describes position 2 alone, so 0 is refused here, though an undescribed model would
  // have taken it.
  EXPECT_EQ(mo.AddAttachmentModel(0), nullptr);
  ASSERT_NE(mo.AddAttachmentModel(2), nullptr);
}

TEST_F(Assets, CollisionBoxesFollowTheStretch) {
  struct Case {
    FLOAT3D vStretch;
    INDEX iBox;
    FLOAT3D vMin, vMax;
  } acases[] = {
      {FLOAT3D(1, 1, 1), 0, FLOAT3D(-0.5f, 0, -0.4f), FLOAT3D(0.5f, 1.8f, 0.4f)},
      {FLOAT3D(2, 2, 2), 0, FLOAT3D(-1, 0, -0.8f), FLOAT3D(1, 3.6f, 0.8f)},
      {FLOAT3D(1, 0.5f, 3), 1, FLOAT3D(-1, 0, -1.5f), FLOAT3D(1, 0.2f, 1.5f)},
      // A mirrored axis keeps the box the right way round.
      {FLOAT3D(-2, 1, 1), 0, FLOAT3D(-1, 0, -0.4f), FLOAT3D(1, 1.8f, 0.4f)},
      {FLOAT3D(1, -1, 1), 0, FLOAT3D(-0.5f, -1.8f, -0.4f), FLOAT3D(0.5f, 0, 0.4f)},
      // An index outside the boxes stands for box 0.
      {FLOAT3D(1, 1, 1), 5, FLOAT3D(-0.5f, 0, -0.4f), FLOAT3D(0.5f, 1.8f, 0.4f)},
  };
  CModelObject mo;
  mo.SetData_t("Models\\Test\\Walker.mdl");
  for (const Case &c : acases) {
    SCOPED_TRACE(testing::Message() << c.vStretch(1) << " " << c.vStretch(2) << " " << c.vStretch(3) << " box " << c.iBox);
    // One object serves all the cases, so a stretch has to replace the one before it and not
    // multiply it. After (2, 2, 2) the third case still gets 0.4 * 0.5 = 0.2 for the height and
    // 0.5 * 3 = 1.5 for the depth of the dead box.
    mo.StretchModel(c.vStretch);
    ExpectBox(mo.GetCollisionBox(c.iBox), c.vMin, c.vMax);
  }
  // Without data there is nothing to collide with.
  CModelObject moEmpty;
  // GetCollisionBox still answers with a box of no size when the count is 0, so a caller that
  // skips the count gets no error to warn it.
  EXPECT_EQ(moEmpty.GetCollisionBoxCount(), 0);
  ExpectBox(moEmpty.GetCollisionBox(0), vZero, vZero);
}

// Every kind of object first loads something good, then each is made to fail, and only after all
// the failures are their contents looked at. A loader that dropped its old data before finding the
// new would be caught by the checks at the end.
TEST_F(Assets, FilesThatCannotBeLoadedThrowNamingTheFileAndChangeNothing) {
  _pAssets->MarkMissing("Textures\\Gone.tex");
  _pAssets->MarkMissing("Animations\\Gone.ani");
  CModelObject mo;
  mo.SetData_t("Models\\Test\\Walker.mdl");
  CTextureObject to;
  to.SetData_t("Textures\\Kept.tex");
  CAnimObject ao;
  ao.SetData_t("Animations\\Kept.ani");
  CModelInstance mi;
  mi.SetModel_t("Models\\Test\\Walker.mdl");
  CSoundObject so;
  so.Play_t("Sounds\\Test\\Hum.wav", SOF_LOOP);
  struct Case {
    const char *strFile;
    // The functions capture by reference and so act on the very objects declared above, whose
    // state is checked after the loop.
    std::function<void()> fn;
  } acases[] = {
      {"Models\\Test\\Broken.mdl", [&] { mo.SetData_t("Models\\Test\\Broken.mdl"); }},
      {"Textures\\Gone.tex", [&] { to.SetData_t("Textures\\Gone.tex"); }},
      {"Animations\\Gone.ani", [&] { ao.SetData_t("Animations\\Gone.ani"); }},
      {"Models\\Test\\Broken.mdl", [&] { mi.SetModel_t("Models\\Test\\Broken.mdl"); }},
      {"Sounds\\Test\\Broken.wav", [&] { so.Play_t("Sounds\\Test\\Broken.wav", 0); }},
      {"..\\Outside.mdl", [&] { mo.SetData_t("..\\Outside.mdl"); }},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strFile);
    // ErrorOf runs the function and gives back the text of what it threw. The message has to quote
    // the name as the caller gave it, which also goes for the last case, a path that leads out of
    // the data root and is refused.
    CTString strError = ErrorOf(c.fn);
    EXPECT_NE(strError.FindSubstr(c.strFile), -1) << strError;
  }
  EXPECT_EQ(mo.GetName(), "Models\\Test\\Walker.mdl");
  EXPECT_EQ(mo.GetAnimsCt(), 3);
  EXPECT_EQ(to.GetName(), "Textures\\Kept.tex");
  EXPECT_EQ(ao.GetData()->GetName(), "Animations\\Kept.ani");
  EXPECT_EQ(mi.GetData()->GetName(), "Models\\Test\\Walker.mdl");
  EXPECT_EQ(so.GetName(), "Sounds\\Test\\Hum.wav");
  // The hum loops, so it would still be heard at any later time. It stops here only if the failed
  // Play_t had ended it before looking for the new file.
  EXPECT_TRUE(so.IsPlaying());
  // An empty name means no data, not an error.
  mo.SetData_t("");
  EXPECT_EQ(mo.GetData(), nullptr);
  EXPECT_EQ(mo.GetAnimsCt(), 0);
}

TEST_F(Assets, AFileDescribedAsOneKindIsNotLoadedAsAnother) {
  CTextureData td;
  _pAssets->RegisterTexture("Models\\Test\\Skin.tex", td);
  // The record exists but is of another kind. The error names the file and the kind it was
  // described as, instead of answering with a default model.
  CTString strError = ErrorOf([] { _pAssets->ObtainModel_t("Models\\Test\\Skin.tex"); });
  EXPECT_NE(strError.FindSubstr("Models\\Test\\Skin.tex"), -1) << strError;
  EXPECT_NE(strError.FindSubstr("texture"), -1) << strError;
}

TEST_F(Assets, HandedOutDataOutlivesANewRegistrationAndClear) {
  CModelObject mo;
  mo.SetData_t("Models\\Test\\Walker.mdl");
  CModelData md = WalkerData();
  // Cut to one animation, the second description differs from the first, so the counts tell which
  // record an object holds: 3 for the old, 1 for the new, the default for none.
  md.ad_aAnims.resize(1);
  _pAssets->RegisterModel("Models\\Test\\Walker.mdl", md);
  _pAssets->Clear();
  // The object shares ownership of its record with the registry, so neither the replacement nor
  // Clear takes it away. A fresh lookup of the same name afterwards finds no description and gets
  // the defaults.
  EXPECT_EQ(mo.GetAnimsCt(), 3);
  CModelObject moNew;
  moNew.SetData_t("Models\\Test\\Walker.mdl");
  EXPECT_EQ(moNew.GetAnimsCt(), ASSET_DEFAULT_ANIMCOUNT);
}

// What the sanitizer's allocator holds now; the function is there only in sanitized builds.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

TEST_F(Assets, RecordsThatNoLongerDescribeTheirFilesAreFreedWhenNothingPlaysThem) {
  // A weak function that nothing defines has a null address. That is tested before the first call,
  // since calling it in a build without the sanitizer would crash.
  if (&__sanitizer_get_current_allocated_bytes == nullptr) GTEST_SKIP() << "needs the sanitizer's allocator";
  const CTString strText =
      "vorlund-assets 1\nmodel \"Models\\Test\\Cycle.mdl\"\n  anim \"Idle\" 1.5 15\n  box \"B\" (0, 0, 0) (1, 1, 1)\n"
      "end\ntexture \"Textures\\Test\\Cycle.tex\"\n  size 8 8\nend\n";
  // Goes through each way a record comes into being: parsed from text, registered over an existing
  // one, and made up with defaults for a name nobody describes. Clear then drops them all, so a
  // leak in any of these ways grows with each run.
  auto cycle = [&] {
    _pAssets->Parse_t(strText, "Cycle.txt");
    _pAssets->RegisterModel("Models\\Test\\Walker.mdl", WalkerData());  // replaces the set-up's
    EXPECT_EQ(_pAssets->ObtainModel_t("Models\\Test\\Cycle.mdl")->GetAnimsCt(), 1);
    _pAssets->ObtainTexture_t("Textures\\Test\\Default.tex");
    _pAssets->Clear();
  };
  // Run once before measuring, so that memory which is allocated the first time and then kept,
  // such as grown tables, is already part of the starting figure.
  cycle();
  const size_t ctBefore = __sanitizer_get_current_allocated_bytes();
  for (INDEX i = 0; i < 200; i++) cycle();
  // A cycle makes some kilobytes of records; what stays is not a cycle's worth, let alone 200.
  EXPECT_LT(__sanitizer_get_current_allocated_bytes(), ctBefore + 1024);

  // A record that an object plays stays valid past Clear, and goes with the object's last hold.
  {
    // Two objects come to hold one record. One lets go after Clear, and the other must still read
    // it. The surrounding block ends the second hold before the last measurement, which would
    // otherwise count the record as left behind.
    CModelObject mo;
    _pAssets->Parse_t(strText, "Cycle.txt");
    mo.SetData_t("Models\\Test\\Cycle.mdl");
    CModelObject moCopy = mo;
    _pAssets->Clear();
    // These runs allocate and free in between, so a record that had been freed too early would
    // likely be overwritten or caught by the sanitizer when moCopy reads it below.
    for (INDEX i = 0; i < 20; i++) cycle();
    mo.SetData(nullptr);
    EXPECT_EQ(moCopy.GetAnimsCt(), 1);
    EXPECT_EQ(moCopy.GetData()->md_aBoxes[0].mcb_strName, "B");
  }
  // By now both objects are gone with the block, and Clear drops what the last parse left. The
  // total must be back within 1024 bytes of the figure taken at the start.
  _pAssets->Clear();
  EXPECT_LT(__sanitizer_get_current_allocated_bytes(), ctBefore + 1024);
}

// A file looked up before answers with what describes it later, however its name is spelled, and a
// name the file system refuses is refused every time.
TEST_F(Assets, ALookupAfterANewDescriptionSeesIt) {
  struct Case {
    const char *strWhat;
    std::function<void()> fnDescribe;
    FLOAT fLength;  // -1: loading throws
  } acases[] = {
      {"registered", [] { _pAssets->RegisterSound("Sounds\\Test\\Again.wav", 2.0f); }, 2.0f},
      {"from a registry text", [] {
         _pAssets->Parse_t("vorlund-assets 1\nsound \"sounds/test/AGAIN.wav\"\n  length 3\nend\n", "Again.assets");
       }, 3.0f},
      {"marked missing", [] { _pAssets->MarkMissing("Sounds\\Test\\Again.wav"); }, -1.0f},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strWhat);
    // Each case starts from a name that nobody describes, or the description of the case before
    // would answer the first lookups.
    _pAssets->Clear();
    // Both spellings are looked up before the description arrives. If an answer were kept under
    // either spelling, it would come back stale in the second loop.
    for (const char *strName : {"Sounds\\Test\\Again.wav", "sounds\\test\\again.WAV"}) {
      EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t(strName)->GetSecondsLength(), ASSET_DEFAULT_SOUNDLENGTH);
    }
    c.fnDescribe();
    for (const char *strName : {"Sounds\\Test\\Again.wav", "sounds\\test\\again.WAV"}) {
      // A negative length marks the case whose lookup must throw, as a real length could not be
      // below 0.
      if (c.fLength < 0) {
        EXPECT_NE(ErrorOf([&] { _pAssets->ObtainSound_t(strName); }).find("missing"), std::string::npos) << strName;
      } else {
        EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t(strName)->GetSecondsLength(), c.fLength) << strName;
      }
    }
    // Clear has to forget the description as well as any answer kept from it, so the same name
    // falls back to the default length.
    _pAssets->Clear();
    EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\Test\\Again.wav")->GetSecondsLength(), ASSET_DEFAULT_SOUNDLENGTH);
  }
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_NE(ErrorOf([] { _pAssets->ObtainSound_t("..\\Sounds\\Out.wav"); }).find("..\\Sounds\\Out.wav"), std::string::npos);
  }
}

// ---- registry files

const char *const strRegistry =
    "vorlund-assets 1\n"
    "# a comment line\n"
    "model \"Models\\Test\\Crate.mdl\"\n"
    "  anim \"Idle\" 1.5 15\n"
    "  anim \"Open\" 0.5 5   # trailing comment\n"
    "  box \"Closed\" (-1, 0, -1) (1, 2, 1)\n"
    "  box \"Open\" (1, 3, 1) (-1, 0, -1)\n"
    "  attach 1 (0, 2, 0) (0, 90, 0) \"Models\\Test\\Lid.mdl\" \"Models\\Test\\Lid.tex\"\n"
    "  vertex (0, 0, 0)\n"
    "  bounds (-2, 0, -2) (2, 4, 2)\n"
    "  texture \"Models\\Test\\Crate.tex\"\n"
    "  mip 8\n"
    "end\n"
    "texture \"Textures\\Test\\Ramp.tex\"\r\n"
    "  size 4 2\n"
    "  gradient 0x000000FF 0xFF8000FF\n"
    "  row 1 0x11223344 0x55667788\n"
    "end\n"
    "sound \"Sounds\\Test\\Door.wav\"\n"
    "  length 2.25\n"
    "end\n"
    "animation \"Animations\\Test\\Pulse.ani\"\n"
    "  anim \"Blink\" 0.3 3 0xFFFFFFFF 0x808080FF 0x000000FF\n"
    "end\n"
    "missing \"Sounds\\Test\\Lost.wav\"\n";

TEST_F(Assets, ARegistryFileDescribesEveryKind) {
  _pAssets->Parse_t(strRegistry, "Test.txt");
  CModelData *pmd = _pAssets->ObtainModel_t("Models\\Test\\Crate.mdl");
  ASSERT_EQ(pmd->GetAnimsCt(), 2);
  EXPECT_EQ(pmd->ad_aAnims[1].ai_strName, "Open");
  EXPECT_FLOAT_EQ(pmd->ad_aAnims[1].ai_fLength, 0.5f);
  EXPECT_EQ(pmd->ad_aAnims[1].ai_ctFrames, 5);
  ASSERT_EQ(pmd->md_aBoxes.size(), 2u);
  EXPECT_EQ(pmd->BoxIndex("Open"), 1);
  // The text gives this box's corners the wrong way round, (1, 3, 1) before (-1, 0, -1). The
  // parser sorts them on each axis, so users of a box can rely on its minimum being below its
  // maximum.
  ExpectBox(pmd->md_aBoxes[1].mcb_box, FLOAT3D(-1, 0, -1), FLOAT3D(1, 3, 1));
  ASSERT_NE(pmd->Slot(1), nullptr);
  EXPECT_EQ(pmd->Slot(1)->as_plRelative, CPlacement3D(FLOAT3D(0, 2, 0), ANGLE3D(0, 90, 0)));
  EXPECT_EQ(pmd->Slot(1)->as_fnmModel, "Models\\Test\\Lid.mdl");
  EXPECT_EQ(pmd->md_avVertices.size(), 1u);
  // Bounds given in the text win over those worked out from the contents. The boxes and the vertex
  // alone would span only (-1, 0, -1) to (1, 3, 1).
  ExpectBox(pmd->md_boxBounds, FLOAT3D(-2, 0, -2), FLOAT3D(2, 4, 2));
  EXPECT_EQ(pmd->md_fnmTexture, "Models\\Test\\Crate.tex");
  EXPECT_FLOAT_EQ(pmd->md_fMaxMip, 8.0f);

  CTextureData *ptd = _pAssets->ObtainTexture_t("Textures\\Test\\Ramp.tex");
  EXPECT_EQ(ptd->GetWidth(), 4);
  EXPECT_EQ(ptd->GetHeight(), 2);
  // The gradient reaches its second colour at the last column, 3 on a width of 4, and not one step
  // beyond it.
  EXPECT_EQ(ptd->GetTexel(3, 0), 0xFF8000FFu);
  // Row 1 lists its own colours, which take precedence over the gradient. Column 1 is the second
  // colour of that list.
  EXPECT_EQ(ptd->GetTexel(1, 1), 0x55667788u);

  EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\Test\\Door.wav")->GetSecondsLength(), 2.25f);
  CAnimData *pad = _pAssets->ObtainAnimation_t("Animations\\Test\\Pulse.ani");
  ASSERT_EQ(pad->GetAnimsCt(), 1);
  EXPECT_EQ(pad->ad_aAnims[0].FrameValue(1), 0x808080FFu);
  // The error for a file marked missing points at the line that marked it, the 25th of the text
  // above. Adding or removing a line there changes this number.
  EXPECT_NE(ErrorOf([] { _pAssets->ObtainSound_t("Sounds\\Test\\Lost.wav"); }).find("Test.txt:25"), std::string::npos);

  // The model object takes the model's own textures and attachments.
  CModelObject mo;
  mo.SetData_t("Models\\Test\\Crate.mdl");
  // Both calls read names from the model's record, so they must follow SetData_t. The lid's model
  // and texture are described nowhere and load with defaults, which is enough to check their
  // names.
  mo.AutoSetTextures();
  mo.AutoSetAttachments();
  EXPECT_EQ(mo.mo_toTexture.GetName(), "Models\\Test\\Crate.tex");
  // The description names no bump texture, so that slot stays empty instead of getting a default
  // one.
  EXPECT_EQ(mo.mo_toBump.GetData(), nullptr);
  ASSERT_NE(mo.GetAttachmentModel(1), nullptr);
  EXPECT_EQ(mo.GetAttachmentModel(1)->amo_moModelObject.GetName(), "Models\\Test\\Lid.mdl");
  EXPECT_EQ(mo.GetAttachmentModel(1)->amo_moModelObject.mo_toTexture.GetName(), "Models\\Test\\Lid.tex");
  // The text's "mip 8" is a limit that is itself excluded: at 7.9 the model is drawn, at 8.0 no
  // longer.
  EXPECT_TRUE(mo.IsModelVisible(7.9f));
  EXPECT_FALSE(mo.IsModelVisible(8.0f));
}

TEST_F(Assets, BadRegistryLinesAreReportedWithFileAndLineAndNothingIsTaken) {
  struct Case {
    const char *strText;
    // Looked for anywhere in the message, so a case may give only as much of the text as it needs.
    // The number after the file name is the line of the fault, or of the opening line when a
    // description is not closed.
    const char *strExpected;
  } acases[] = {
      {"model \"A.mdl\"\nend\n", "Bad.txt:1: expected 'vorlund-assets 1'"},
      {"vorlund-assets 2\n", "Bad.txt:1: only version 1"},
      {"", "Bad.txt: empty"},
      {"vorlund-assets 1\nmodel \"Models\\A.mdl\"\n  anim \"Idle\" 0 10\nend\n", "Bad.txt:3: animation \"Idle\" must last"},
      {"vorlund-assets 1\nmodel \"Models\\A.mdl\"\n  anim \"Idle\" 1 0\nend\n", "Bad.txt:3: animation \"Idle\" needs at least one frame"},
      {"vorlund-assets 1\nmodel \"Models\\A.mdl\"\n  anim \"Idle\" 1 2 0xFFFFFFFF\nend\n", "Bad.txt:3: animation \"Idle\" has 2 frames but 1"},
      {"vorlund-assets 1\nmodel \"Models\\A.mdl\"\n  size 4 4\nend\n", "Bad.txt:3: unknown line 'size' in a model"},
      {"vorlund-assets 1\nsound \"Sounds\\A.wav\"\n  anim \"X\" 1 1\nend\n", "Bad.txt:3: 'anim' does not belong in a sound"},
      {"vorlund-assets 1\nmodel \"Models\\A.mdl\"\n  box \"B\" (0, 0) (1, 1, 1)\nend\n", "Bad.txt:3: expected ','"},
      {"vorlund-assets 1\nmodel \"Models\\A.mdl\"\n  box \"B\" (0, 0, x) (1, 1, 1)\nend\n", "Bad.txt:3: a corner coordinate 'x' is not a finite number"},
      {"vorlund-assets 1\nmodel \"Models\\A.mdl\"\n  attach 1 (0, 0, 0) (0, 0, 0)\n  attach 1 (0, 0, 0) (0, 0, 0)\nend\n", "Bad.txt:4: attachment 1 is described twice"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  fill 0xFFFFFF\nend\n", "Bad.txt:3: the fill colour '0xFFFFFF' is not 0x and eight hex digits"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  size 0 4\nend\n", "Bad.txt:3: texture size 0 x 4"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  row 1 gradient 0xFFFFFFFF\nend\n", "Bad.txt:3: expected the row's last colour"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  row 1 gradient 0xFFFFFF 0x000000FF\nend\n",
       "Bad.txt:3: the row's first colour '0xFFFFFF' is not 0x and eight hex digits"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  row 1 gradient 0xFFFFFFFF 0x000000FF 0x808080FF\nend\n", "Bad.txt:3: unexpected"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  row 1 0xFFFFFFFF\n  row 1 gradient 0xFFFFFFFF 0x000000FF\nend\n",
       "Bad.txt:4: row 1 is given twice"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  row -1 gradient 0xFFFFFFFF 0x000000FF\nend\n", "Bad.txt:3: row -1 is below 0"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  row 1 gradient\nend\n", "Bad.txt:3: expected the row's first colour"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  heights8 0 256\nend\n", "Bad.txt:3: heights 0 to 256 are outside 0 to 255"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  heights16 -1 7\nend\n", "Bad.txt:3: heights -1 to 7 are outside 0 to 65535"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  heights16 0 65536\nend\n", "Bad.txt:3: heights 0 to 65536 are outside 0 to 65535"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  heights8 0\nend\n", "Bad.txt:3: expected the last height"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  heights8 0 x\nend\n", "Bad.txt:3: the last height 'x' is not a whole number"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  heights8 0 9 across\nend\n", "Bad.txt:3: unexpected 'across'"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  heights8 0 9\n  heights16 0 9\nend\n",
       "Bad.txt:4: the texture already has heights (line 3)"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  gradient 0x000000FF 0xFFFFFFFF\n  heights8 0 9\nend\n",
       "Bad.txt:4: a height map has no gradient (gradient in line 3)"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  heights16 0 9 down\n  gradient 0x000000FF 0xFFFFFFFF\nend\n",
       "Bad.txt:4: a height map has no gradient (heights in line 3)"},
      {"vorlund-assets 1\ntexture \"T.tex\"\n  heights8 0 9\n  picture \"Textures\\Hud\\HSuper.png\"\nend\n",
       "Bad.txt:4: a height map has no picture (heights in line 3)"},
      {"vorlund-assets 1\nmodel \"M.mdl\"\n  heights8 0 9\nend\n", "Bad.txt:3: unknown line 'heights8' in a model"},
      {"vorlund-assets 1\nsound \"S.wav\"\n  length 1 2\nend\n", "Bad.txt:3: unexpected '2'"},
      {"vorlund-assets 1\nsound \"S.wav\"\n  length 1\n", "Bad.txt:2: the description is not closed with 'end'"},
      {"vorlund-assets 1\nmissing \"S.wav\"\nsound \"s.WAV\"\nend\n", "Bad.txt:3: \"s.WAV\" is already described in line 2"},
      {"vorlund-assets 1\nmesh \"M.mdl\"\n", "Bad.txt:2: expected model, texture, sound, animation, font or missing, found 'mesh'"},
      {"vorlund-assets 1\nmodel \"C:\\M.mdl\"\n", "Bad.txt:2: File name \"C:\\M.mdl\" is absolute"},
      {"vorlund-assets 1\nmodel \"Models\\A.mdl\n", "Bad.txt:2: a quoted text is not closed"},
  };
  // All the cases share one registry and nothing is cleared between them. That is on purpose: a
  // description taken by mistake from any of them would still be there for the two checks after
  // the loop.
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strText);
    // The good description in front of the bad line must not be taken either.
    CTString strText = c.strText;
    CTString strError = ErrorOf([&] { _pAssets->Parse_t(strText, "Bad.txt"); });
    EXPECT_NE(strError.FindSubstr(c.strExpected), -1) << strError;
  }
  // Many of the texts above describe this model before or while going wrong. The default count
  // shows that none of those descriptions was kept, so a text is taken as a whole or not at all.
  EXPECT_EQ(_pAssets->ObtainModel_t("Models\\A.mdl")->GetAnimsCt(), ASSET_DEFAULT_ANIMCOUNT);
  // One failing text marked "S.wav" missing in a line that was fine by itself. Were that line
  // applied before the later one failed, this lookup would throw.
  EXPECT_NO_THROW(_pAssets->ObtainSound_t("S.wav"));
}

// A row may run a gradient of its own from column 0 to the last, as the texture's does on every row; it
// spans the texture's width even when the size comes after it, and the rows it leaves keep the texture's.
TEST_F(Assets, ATexturesRowsCanEachRunAGradientOfTheirOwn) {
  _pAssets->Parse_t("vorlund-assets 1\n"
                    "texture \"Textures\\Test\\Rows.tex\"\n"
                    "  row 1 gradient 0x000000FF 0xFF0000FF\n"
                    "  size 256 4\n"
                    "  gradient 0x00FF00FF 0x0000FFFF\n"
                    "  row 2 gradient 0xFFFFFF00 0x00000080\n"
                    "  row 3 0x11223344\n"
                    "end\n",
                    "Rows.txt");
  const CTextureData *ptd = _pAssets->ObtainTexture_t("Textures\\Test\\Rows.tex");
  struct Case {
    INDEX iU, iV;
    COLOR col;
  } const acCases[] = {
      {0, 0, 0x00FF00FF}, {255, 0, 0x0000FFFF}, {0, 1, 0x000000FF}, {128, 1, 0x800000FF}, {255, 1, 0xFF0000FF},
      {256 + 255, 1, 0xFF0000FF}, {0, 2, 0xFFFFFF00}, {255, 2, 0x00000080}, {7, 3, 0x11223344}, {255, 4, 0x0000FFFF},
  };
  // On row 1 red runs from 0 to 255 over 256 columns, so column 128 has 0x80. Columns and rows
  // wrap: 256 + 255 reads column 255, and row 4 of a texture four rows high reads row 0, which has
  // the texture's own gradient.
  for (const Case &c : acCases) EXPECT_EQ(ptd->GetTexel(c.iU, c.iV), c.col) << c.iU << ", " << c.iV;
  FLOAT af[256];
  // With 1 as the last argument a single float per texel comes back, the red byte divided by 255.
  // Column 51 therefore gives 51 / 255 = 0.2.
  ptd->FetchRow(1, af, 4, 1);
  EXPECT_EQ(af[0], 0.0f);
  EXPECT_FLOAT_EQ(af[51], 0.2f);
  EXPECT_EQ(af[255], 1.0f);
}

// A height map ramps its samples from column 0 to the last (or down the rows) into the bytes a texel read
// as a number has at bits 8-15 (green) and 8-23 (green, then blue), over the fill's red and alpha.
TEST_F(Assets, HeightMapsRampTheirSamplesIntoGreenAndBlueOverTheFill) {
  // The first ramp has five columns from 10 to 250, a step of 60, so its greens are 0x0A, 0x46,
  // 0x82, 0xBE and 0xFA, and the fill's blue stays. The second runs down four rows in steps of
  // 65535 / 3 = 21845, which is 0x5555. The third has a single column and takes its first height,
  // 4660 or 0x1234, with the low byte in green and the high byte in blue.
  _pAssets->Parse_t("vorlund-assets 1\n"
                    "texture \"Textures\\Test\\Heights8.tex\"\n"
                    "  heights8 10 250\n"
                    "  size 5 2\n"
                    "  fill 0x11FFFF44\n"
                    "end\n"
                    "texture \"Textures\\Test\\Heights16.tex\"\n"
                    "  size 2 4\n"
                    "  heights16 0 65535 down\n"
                    "  row 3 0x01020304\n"
                    "end\n"
                    "texture \"Textures\\Test\\Flat.tex\"\n"
                    "  size 1 1\n"
                    "  heights16 4660 0\n"
                    "end\n",
                    "Heights.txt");
  struct Case {
    const char *strTexture;
    INDEX iU, iV;
    COLOR col;
  } const acCases[] = {
      {"Textures\\Test\\Heights8.tex", 0, 0, 0x110AFF44},    {"Textures\\Test\\Heights8.tex", 1, 1, 0x1146FF44},
      {"Textures\\Test\\Heights8.tex", 2, 0, 0x1182FF44},    {"Textures\\Test\\Heights8.tex", 4, 1, 0x11FAFF44},
      {"Textures\\Test\\Heights8.tex", 5, 0, 0x110AFF44},    // wraps
      {"Textures\\Test\\Heights16.tex", 1, 0, 0xFF0000FF},   // the fill's red and alpha, both samples' bytes 0
      {"Textures\\Test\\Heights16.tex", 0, 1, 0xFF5555FF},   {"Textures\\Test\\Heights16.tex", 0, 2, 0xFFAAAAFF},
      {"Textures\\Test\\Heights16.tex", 1, 3, 0x01020304},   // a row still wins
      {"Textures\\Test\\Flat.tex", 0, 0, 0xFF3412FF},        // 0x1234 on a texture of one column: the first
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(testing::Message() << c.strTexture << " " << c.iU << ", " << c.iV);
    EXPECT_EQ(_pAssets->ObtainTexture_t(c.strTexture)->GetTexel(c.iU, c.iV), c.col);
  }
  // In memory the sample sits in the second and third bytes: bits 8-23 of the texel read as a number.
  const CTextureData *ptd = _pAssets->ObtainTexture_t("Textures\\Test\\Heights16.tex");
  // A row in memory starts with the red byte, so read as a number on a little-endian machine green
  // lands at bits 8 to 15 and blue at 16 to 23. This is the reverse of the colours GetTexel
  // returns, where red is the highest byte.
  EXPECT_EQ((ptd->GetRowPointer(1)[0] >> 8) & 0xFFFFu, 21845u);
  // A copy keeps the ramp.
  const CTextureData tdCopy(*ptd);
  // The copy is asked for a row that the loop above read from the original, so a copy that lost
  // the ramp and fell back to the plain fill would give another colour.
  EXPECT_EQ(tdCopy.GetTexel(0, 2), 0xFFAAAAFFu);
}

TEST_F(Assets, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // A file named Assets.txt in a data root is read without being asked for, at the lookups that
  // need it. It must be written before the first of them.
  WriteFile(m_pathWrite / "Assets.txt", "\xEF\xBB\xBFvorlund-assets 1\r\nsound \"Sounds\\Marked.wav\"\r\n  length 3\r\nend\r\n");
  EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\Marked.wav")->GetSecondsLength(), 3.0f);
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  // In C++ a hex escape swallows every hex digit that follows it. The mark can stand right before
  // "vorlund" or "sound" because v and s are not hex digits. A word starting with a to f would
  // need the literal split in two.
  _pAssets->Parse_t("\xEF\xBB\xBFvorlund-assets 1\nsound \"Sounds\\Parsed.wav\"\n  length 4\nend\n", "Marked.txt");
  EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\Parsed.wav")->GetSecondsLength(), 4.0f);
  // The mark is skipped at the very start of a text and nowhere else, so in front of the second
  // line it is an error with that line's number.
  const CTString strError = ErrorOf([] { _pAssets->Parse_t("vorlund-assets 1\n\xEF\xBB\xBFsound \"S.wav\"\nend\n", "Late.txt"); });
  EXPECT_EQ(strError.FindSubstr("Late.txt:2"), 0) << strError;
}

TEST_F(Assets, ARootsRegistryFileThatALinkTakesOutsideIsReportedAndNotRead) {
  // The suffix is added to the path's text, which makes a neighbour of the data root and not a
  // folder inside it. Only so does the link lead outside.
  const std::filesystem::path pathOutside = m_pathWrite.string() + "-outside";
  WriteFile(pathOutside / "Assets.txt", "vorlund-assets 1\nsound \"Sounds\\Outside.wav\"\n  length 9\nend\n");
  std::filesystem::create_symlink(pathOutside / "Assets.txt", m_pathWrite / "Assets.txt");
  // The refused file describes this sound with 9 s. The default length shows that its contents
  // were not used, and the single warning below that the refusal was told once.
  EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\Outside.wav")->GetSecondsLength(), ASSET_DEFAULT_SOUNDLENGTH);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_NE(_pRecorder->rec_astrWarnings[0].FindSubstr("Cannot open \"Assets.txt\": a link leads out of the data root"), -1)
      << _pRecorder->rec_astrWarnings[0];
  // Uses the form of remove_all that takes an error code, so a failed clean-up does not throw out
  // of the test.
  std::error_code ec;
  std::filesystem::remove_all(pathOutside, ec);
}

TEST_F(Assets, RegistryFilesOfTheDataRootsAreReadEarlierRootFirst) {
  std::filesystem::path pathA = m_pathWrite / "a", pathB = m_pathWrite / "b";
  WriteFile(pathA / "Assets.txt", "vorlund-assets 1\nsound \"Sounds\\Both.wav\"\n  length 1\nend\n");
  // The name is spelled in another case than in the first root, so finding it also needs the file
  // lookup to ignore case on a file system that does not.
  WriteFile(pathB / "assets.TXT",
            "vorlund-assets 1\nsound \"Sounds\\Both.wav\"\n  length 2\nend\nsound \"Sounds\\OnlyB.wav\"\n  length 3\nend\n");
  _pFileSystem->SetDataRoot(pathA.c_str());
  _pFileSystem->AddDataRoot(pathB.c_str());
  // Both roots describe this sound, with 1 s in the first and 2 s in the second, and the earlier
  // root is the one that counts. A name that only the later root has is still found there.
  EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\Both.wav")->GetSecondsLength(), 1.0f);
  EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\OnlyB.wav")->GetSecondsLength(), 3.0f);
  // Data registered in code wins over the roots' files.
  _pAssets->RegisterSound("Sounds\\OnlyB.wav", 4.0f);
  EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\OnlyB.wav")->GetSecondsLength(), 4.0f);

  // Other roots, other files; a bad one is reported and the rest still serve.
  _pFileSystem->SetDataRoot(pathB.c_str());
  // The misspelled word is deliberate, and the warning checked below has to quote it. This file is
  // now the later root's, so its fault must not keep the other root's descriptions from answering.
  WriteFile(pathA / "Assets.txt", "vorlund-assets 1\nsound \"Sounds\\Both.wav\"\n  lenght 1\nend\n");
  _pFileSystem->AddDataRoot(pathA.c_str());
  EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\Both.wav")->GetSecondsLength(), 2.0f);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_NE(_pRecorder->rec_astrWarnings[0].FindSubstr("Assets.txt:3: unknown line 'lenght'"), -1)
      << _pRecorder->rec_astrWarnings[0];
}

TEST_F(Assets, TheDataRootDescribesTheEditorAxisWithoutComplaint) {
  // Nothing in this test describes these two models, so the exact counts must come from the
  // registry file of the data root itself. The check for warnings then covers every line of that
  // file.
  CModelData *pmd = _pAssets->ObtainModel_t("Models\\Editor\\Axis.mdl");
  EXPECT_EQ(pmd->GetAnimsCt(), 1);
  EXPECT_EQ(pmd->md_avVertices.size(), 4u);
  EXPECT_EQ(_pAssets->ObtainModel_t("Models\\Editor\\Kinro\\Axis.rdx")->BoxIndex("Default"), 0);
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

TEST_F(Assets, ALevelsRegistryFileIsLoadedOnRequestAndTheLaterWins) {
  WriteFile(m_pathWrite / "Levels" / "One.assets", "vorlund-assets 1\nsound \"Sounds\\Level.wav\"\n  length 7\nend\n");
  WriteFile(m_pathWrite / "Levels" / "Two.assets", "vorlund-assets 1\nsound \"Sounds\\Level.wav\"\n  length 8\nend\n");
  _pAssets->Load_t("Levels\\One.assets");
  EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\Level.wav")->GetSecondsLength(), 7.0f);
  // Among files loaded on request the later one wins, the opposite of the data roots, where the
  // earlier does. A level can thus replace what was described before it.
  _pAssets->Load_t("Levels\\Two.assets");
  EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\Level.wav")->GetSecondsLength(), 8.0f);
  EXPECT_NE(ErrorOf([] { _pAssets->Load_t("Levels\\Three.assets"); }).find("Levels\\Three.assets"), std::string::npos);
}

// ---- animations

struct AnimStep {
  INDEX iTick = 0;        // when
  INDEX iPlay = -1;       // animation to play then, -1 for none
  // Read only in a step that plays something. A step with iPlay at -1 just moves the clock and
  // checks.
  ULONG ulFlags = 0;
  INDEX iAnim = 0;        // what GetAnim gives after it
  // In seconds, not ticks. A step that leaves it out expects the animation to have started at 0.
  TIME tmStart = 0;       // the current animation's start
  BOOL bFinished = FALSE;
};

TEST_F(Assets, PlayFlagsDecideLoopingRestartingAndSmoothStarts) {
  // Walker: 0 "Stand" 2 s / 20 frames, 1 "Walk" 0.8 s / 8 frames, 2 "Die" 1.5 s / 15 frames.
  struct Case {
    const char *strWhat;
    std::vector<AnimStep> asteps;
  } acases[] = {
      {"once finishes after its length",
       {{.iTick = 0, .iPlay = 2, .ulFlags = AOF_ONCE, .iAnim = 2},
        {.iTick = 29, .iAnim = 2},
        {.iTick = 30, .iAnim = 2, .bFinished = TRUE}}},
      {"a loop never finishes",
       {{.iTick = 0, .iPlay = 1, .ulFlags = AOF_LOOPING, .iAnim = 1}, {.iTick = 100, .iAnim = 1}}},
      {"playing again restarts",
       {{.iTick = 0, .iPlay = 1, .ulFlags = AOF_LOOPING, .iAnim = 1},
        {.iTick = 10, .iPlay = 1, .ulFlags = AOF_LOOPING, .iAnim = 1, .tmStart = 0.5}}},
      {"no restart while it plays",
       {{.iTick = 0, .iPlay = 1, .ulFlags = AOF_LOOPING, .iAnim = 1},
        {.iTick = 10, .iPlay = 1, .ulFlags = AOF_LOOPING | AOF_NORESTART, .iAnim = 1}}},
      {"no restart once it has finished",
       {{.iTick = 0, .iPlay = 2, .ulFlags = AOF_ONCE, .iAnim = 2},
        {.iTick = 40, .iPlay = 2, .ulFlags = AOF_NORESTART, .iAnim = 2, .tmStart = 2.0},
        {.iTick = 70, .iAnim = 2, .tmStart = 2.0, .bFinished = TRUE}}},
      {"no restart of another animation starts it",
       {{.iTick = 0, .iPlay = 1, .ulFlags = AOF_LOOPING, .iAnim = 1},
        {.iTick = 10, .iPlay = 0, .ulFlags = AOF_NORESTART, .iAnim = 0, .tmStart = 0.5}}},
      {"an index outside the animations plays animation 0",
       {{.iTick = 0, .iPlay = 9, .ulFlags = AOF_LOOPING, .iAnim = 0}}},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strWhat);
    CModelObject mo;
    mo.SetData_t("Models\\Test\\Walker.mdl");
    // The steps of a case run in order on one object, so each builds on the state the one before
    // it left.
    for (const AnimStep &s : c.asteps) {
      SCOPED_TRACE(s.iTick);
      AtTick(s.iTick);
      // Playing comes after the clock is set, since the start time is taken from it. "Die" lasts
      // 1.5 s or 30 ticks: started at tick 0 it still plays at 29 and is finished at 30. Played
      // again at tick 40, which is 2.0 s, it finishes at tick 70 even with AOF_NORESTART, because
      // a finished animation does start anew.
      if (s.iPlay >= 0) mo.PlayAnim(s.iPlay, s.ulFlags);
      EXPECT_EQ(mo.GetAnim(), s.iAnim);
      EXPECT_NEAR(mo.ao_tmAnimStart, s.tmStart, 1e-9);
      EXPECT_EQ(mo.IsAnimFinished(), s.bFinished);
    }
  }
}

TEST_F(Assets, SmoothChangeStartsWhenTheShownFrameEndsAndImmediateCutsIn) {
  _pAssets->RegisterModel("Models\\Test\\Slow.mdl", [] {
    CModelData md;
    md.ad_aAnims = {CAnimInfo("A", 1.0f, 4), CAnimInfo("B", 1.0f, 4)};  // frames of 0.25 s
    return md;
  }());
  CModelObject mo;
  mo.SetData_t("Models\\Test\\Slow.mdl");
  AtTick(0);
  mo.PlayAnim(0, AOF_LOOPING);
  AtTick(2);  // 0.1 s: frame 0 is shown until 0.25 s
  mo.PlayAnim(1, AOF_SMOOTHCHANGE);
  // GetAnim names the new animation at once although it has not begun. Until the start time
  // passes, the frames shown are still those of the old one, so the two must not be taken to
  // agree.
  EXPECT_EQ(mo.GetAnim(), 1);
  EXPECT_NEAR(mo.ao_tmAnimStart, 0.25, 1e-6);
  EXPECT_FALSE(mo.IsAnimFinished());
  // The clock is 0.15 s short of the start, and the passed time is held at 0 instead of going
  // negative.
  EXPECT_DOUBLE_EQ(mo.GetPassedTime(), 0.0);
  INDEX i0, i1;
  FLOAT fRatio;
  mo.GetFrame(i0, i1, fRatio);  // still animation A, frame 0 blending into 1
  EXPECT_EQ(i0, 0);
  EXPECT_EQ(i1, 1);
  // At 0.1 s the first frame of 0.25 s is two fifths through: 0.1 / 0.25 = 0.4.
  EXPECT_NEAR(fRatio, 0.4f, 1e-4f);
  AtTick(5);  // 0.25 s: B has started
  EXPECT_NEAR(mo.GetPassedTime(), 0.0, 1e-6);
  mo.GetFrame(i0, i1, fRatio);
  EXPECT_EQ(i0, 0);
  AtTick(25);
  // Tick 25 is 1.25 s, the delayed start of 0.25 s plus the full length of 1 s. The end is counted
  // from the real start, not from the call to PlayAnim.
  EXPECT_TRUE(mo.IsAnimFinished());
  AtTick(26);
  mo.PlayAnim(0, AOF_SMOOTHCHANGE | AOF_IMMEDIATE);
  // With AOF_IMMEDIATE the start is the current time, 26 * 0.05 = 1.3 s, even though
  // AOF_SMOOTHCHANGE is given beside it.
  EXPECT_NEAR(mo.ao_tmAnimStart, 1.3, 1e-9);
}

TEST_F(Assets, FramesWrapWhenLoopingAndHoldTheLastWhenOnce) {
  CAnimData ad;
  // Four frames in 0.4 s are 0.1 s or two ticks each, so a loop comes round after 8 ticks. The
  // last argument gives every frame a value, and GetFrame returns those values, not the frame
  // numbers.
  ad.ad_aAnims = {CAnimInfo("Pulse", 0.4f, 4, {0x10, 0x20, 0x30, 0x40})};
  _pAssets->RegisterAnimation("Animations\\Test\\Pulse.ani", ad);
  struct Case {
    ULONG ulFlags;
    INDEX iTick;
    INDEX iFrame0, iFrame1;
    FLOAT fRatio;
  } acases[] = {
      {.ulFlags = AOF_LOOPING, .iTick = 0, .iFrame0 = 0x10, .iFrame1 = 0x20, .fRatio = 0.0f},
      {.ulFlags = AOF_LOOPING, .iTick = 3, .iFrame0 = 0x20, .iFrame1 = 0x30, .fRatio = 0.5f},
      {.ulFlags = AOF_LOOPING, .iTick = 7, .iFrame0 = 0x40, .iFrame1 = 0x10, .fRatio = 0.5f},
      {.ulFlags = AOF_LOOPING, .iTick = 8, .iFrame0 = 0x10, .iFrame1 = 0x20, .fRatio = 0.0f},
      {.ulFlags = AOF_ONCE, .iTick = 5, .iFrame0 = 0x30, .iFrame1 = 0x40, .fRatio = 0.5f},
      {.ulFlags = AOF_ONCE, .iTick = 7, .iFrame0 = 0x40, .iFrame1 = 0x40, .fRatio = 0.0f},
      {.ulFlags = AOF_ONCE, .iTick = 40, .iFrame0 = 0x40, .iFrame1 = 0x40, .fRatio = 0.0f},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.ulFlags << " tick " << c.iTick);
    CAnimObject ao;
    ao.SetData_t("Animations\\Test\\Pulse.ani");
    AtTick(0);
    ao.PlayAnim(0, c.ulFlags);
    AtTick(c.iTick);
    INDEX i0, i1;
    FLOAT fRatio;
    // At tick 3, 0.15 s, the animation is half way from the second frame to the third. At tick 7 a
    // loop blends the last frame into the first, 0x40 into 0x10, while a single run holds 0x40 on
    // both sides with a ratio of 0.
    ao.GetFrame(i0, i1, fRatio);
    EXPECT_EQ(i0, c.iFrame0);
    EXPECT_EQ(i1, c.iFrame1);
    EXPECT_NEAR(fRatio, c.fRatio, 1e-4f);
  }
  // A phase offset moves the animation ahead.
  CAnimObject ao;
  ao.SetData_t("Animations\\Test\\Pulse.ani");
  AtTick(0);
  ao.PlayAnim(0, AOF_LOOPING);
  // Half the length is 0.2 s or two frames, so without the clock moving the third frame, 0x30, is
  // shown.
  ao.OffsetPhase(ao.GetCurrentAnimLength() * 0.5f);
  EXPECT_EQ(ao.GetFrame(), 0x30);
}

TEST_F(Assets, StartModelAnimAndAnimLengthsOfAnEntity) {
  CAssetProbe *pen = Probe();
  pen->SetModel(1);
  AtTick(4);
  pen->StartModelAnim(1, AOF_LOOPING | AOF_NORESTART);
  AtTick(8);
  pen->StartModelAnim(1, AOF_LOOPING | AOF_NORESTART);
  // Started at tick 4 and asked for again at tick 8 with AOF_NORESTART, it has run 4 * 0.05 = 0.2
  // s. A restart would give 0.
  EXPECT_NEAR(pen->GetModelObject()->GetPassedTime(), 0.2, 1e-9);
  EXPECT_FLOAT_EQ(pen->GetModelObject()->GetCurrentAnimLength(), 0.8f);
}

// ---- attachments and vertices

TEST_F(Assets, AttachmentsSitWhereTheModelPutsThemAndTakeTheStretch) {
  CAssetProbe *pen = Probe();
  pen->SetModel(1);
  pen->SetModelMainTexture(2);
  // The arguments are the position on the model, then the components of the attached model and of
  // its texture.
  pen->AddAttachment(2, 4, 5);
  pen->AddAttachment(0, 4, 5);  // the walker has no position 0
  CModelObject &mo = *pen->GetModelObject();
  ASSERT_EQ(mo.mo_lhAttachments.size(), 1u);
  CAttachmentModelObject *pamo = mo.GetAttachmentModel(2);
  ASSERT_NE(pamo, nullptr);
  EXPECT_EQ(pamo->amo_plRelative, CPlacement3D(FLOAT3D(0.3f, 1.2f, -0.2f), ANGLE3D(90, 0, 0)));
  EXPECT_EQ(pamo->amo_moModelObject.GetName(), "Models\\Test\\Gun.mdl");
  EXPECT_EQ(pamo->amo_moModelObject.mo_toTexture.GetName(), "Models\\Test\\Gun.tex");
  EXPECT_EQ(mo.mo_toTexture.GetName(), "Models\\Test\\Walker.tex");

  // StretchModel reaches the attached models too, while StretchSingleModel changes the model it is
  // called on and leaves them as they were. That is why the gun is still at 2 after the walker
  // goes to 3.
  mo.StretchModel(FLOAT3D(2, 2, 2));
  EXPECT_EQ(pamo->amo_moModelObject.mo_Stretch, FLOAT3D(2, 2, 2));
  mo.StretchSingleModel(FLOAT3D(3, 3, 3));
  EXPECT_EQ(pamo->amo_moModelObject.mo_Stretch, FLOAT3D(2, 2, 2));
  EXPECT_EQ(mo.mo_Stretch, FLOAT3D(3, 3, 3));

  // A failing model attaches nothing; the one there stays.
  pen->AddAttachment(2, 6, 5);
  // Compares the pointer itself: the attachment is not removed and made again, it is left in
  // place, and pointers to it stay valid. The one warning belongs to the failing model, so asking
  // for position 0 further up raised none.
  EXPECT_EQ(mo.GetAttachmentModel(2), pamo);
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  pen->RemoveAttachment(2);
  EXPECT_EQ(mo.GetAttachmentModel(2), nullptr);
}

TEST_F(Assets, VerticesComeInWorldSpaceWithTheAttachments) {
  CModelData mdGun;
  // The gun gets a description here, unlike in the other tests, so that it has exactly one known
  // vertex, one unit ahead of its origin.
  mdGun.md_avVertices = {FLOAT3D(0, 0, -1)};
  _pAssets->RegisterModel("Models\\Test\\Gun.mdl", mdGun);
  CAssetProbe *pen = Probe();
  pen->SetModel(1);
  pen->AddAttachment(2, 4, 5);
  // Stretches the walker alone. The place where the gun sits moves out with the walker, but the
  // gun's own vertex stays one unit long.
  pen->GetModelObject()->StretchSingleModel(FLOAT3D(2, 2, 2));
  // Turned 90 degrees left: the entity's -z points along world -x.
  pen->SetPlacement(CPlacement3D(FLOAT3D(10, 0, 0), ANGLE3D(90, 0, 0)));
  std::vector<FLOAT3D> av;
  // The walker's vertices come first and the attachment's after them. The slot at (0.3, 1.2, -0.2)
  // doubles to (0.6, 2.4, -0.4) and the turn makes it (-0.4, 2.4, -0.6) from the entity. The gun's
  // unit along +z then ends at z 0.4.
  pen->GetModelVerticesAbsolute(av, 0, 0);
  ASSERT_EQ(av.size(), 3u);
  ExpectVector(av[0], FLOAT3D(10, 0, 0));
  ExpectVector(av[1], FLOAT3D(10, 3.6f, 0));
  // The gun: at (0.3, 1.2, -0.2) of the stretched walker, turned another 90 degrees, pointing its -1 z
  // along world +z.
  ExpectVector(av[2], FLOAT3D(10 - 0.4f, 2.4f, -0.6f + 1));
  // Vertices move away from the model's centre by the offset.
  av.clear();
  CModelObject mo;
  mo.SetData_t("Models\\Test\\Walker.mdl");
  // The centre is that of the model's bounds, (0, 0.9, 0). An offset of 0.5 pushes the feet from 0
  // down to -0.5 and the head from 1.8 up to 2.3.
  mo.GetModelVertices(av, FLOATmatrix3D().Diagonal(1), vZero, 0.5f, 0);
  ASSERT_EQ(av.size(), 2u);
  ExpectVector(av[0], FLOAT3D(0, -0.5f, 0));
  ExpectVector(av[1], FLOAT3D(0, 2.3f, 0));
}

// The gather takes points four at a time: every one, the last few of a count that is no multiple of four
// and one on the box centre (left where it is) included, is the one the formula gives, to the bit.
TEST_F(Assets, GatheredVerticesAreTheFormulasToTheBit) {
  CModelData md;
  // Eleven points make two groups of four and a rest of three, so both the grouped and the
  // leftover path are used.
  for (INDEX i = 0; i < 11; i++) {
    md.md_avVertices.push_back(FLOAT3D(0.37f * (FLOAT)(i % 5) - 0.7f, 0.913f * (FLOAT)((i * 7) % 11), -0.29f * (FLOAT)i));
  }
  _pAssets->RegisterModel("Models\\Test\\Cloud.mdl", md);
  CModelObject mo;
  mo.SetData_t("Models\\Test\\Cloud.mdl");
  // A point on the centre of the box the others span.
  md.md_avVertices[6] = mo.GetData()->md_boxBounds.Center();
  // Registered a second time because the centre is known only once the bounds have been worked out
  // from the first set. The object then has to load again, as it would go on holding the old
  // record.
  _pAssets->RegisterModel("Models\\Test\\Cloud.mdl", md);
  mo.SetData_t("Models\\Test\\Cloud.mdl");
  // Moving point 6 to the centre must not change the bounds, which holds as long as that point was
  // not one of the outermost. If the formula above changes so that it is, this stops the test
  // before it compares against a wrong centre.
  ASSERT_EQ(mo.GetData()->md_boxBounds.Center(), md.md_avVertices[6]);
  const FLOAT3D vStretch(1.3f, 0.7f, 2.1f), vPosition(4.1f, -0.3f, 7.9f);
  const FLOAT3D vCentre(md.md_avVertices[6](1) * vStretch(1), md.md_avVertices[6](2) * vStretch(2),
                        md.md_avVertices[6](3) * vStretch(3));
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, ANGLE3D(33.0f, -12.0f, 71.0f));
  mo.mo_Stretch = vStretch;
  // 0 leaves the points where they are, a positive offset pushes them away from the centre, and a
  // negative one pulls them towards it and past it when they lie closer than that.
  for (const FLOAT fOffset : {0.0f, 0.03f, -1.7f}) {
    std::vector<FLOAT3D> av;
    mo.GetModelVertices(av, m, vPosition, fOffset, 0);
    ASSERT_EQ(av.size(), md.md_avVertices.size());
    for (size_t i = 0; i < av.size(); i++) {
      const FLOAT3D &v = md.md_avVertices[i];
      FLOAT3D vs(v(1) * vStretch(1), v(2) * vStretch(2), v(3) * vStretch(3));
      if (fOffset != 0) {
        const FLOAT3D vAway = vs - vCentre;
        const FLOAT fLength = vAway.Length();
        // The point on the centre has no direction to move in, and dividing by its length would
        // give infinities or NaN, so it stays put.
        if (fLength > 1e-6f) vs += vAway * (fOffset / fLength);
      }
      // Rounding depends on the order of the operations: stretch, offset, rotation, then position.
      // Writing this sum another way could change the last bit and fail the comparison.
      const FLOAT3D vExpected = vPosition + m * vs;
      // Compares bytes, since an ordinary comparison would take 0.0 and -0.0 as equal and let such
      // a difference pass.
      EXPECT_EQ(std::memcmp(&av[i], &vExpected, sizeof(FLOAT3D)), 0) << "vertex " << i << " offset " << fOffset;
    }
  }
}

// ---- textures

TEST_F(Assets, TexelsOfFillsGradientsAndRowsAndTheirRowForms) {
  CTextureData td;
  // On a width of 3 the middle column is exactly half way through the gradient: 0xFF804000 and
  // 0x000000FF give 0x80402080, each byte halved or rounded by itself, alpha included.
  td.td_iWidth = 3;
  td.td_iHeight = 3;
  td.td_bGradient = TRUE;
  td.td_colGradientFrom = 0x000000FF;
  td.td_colGradientTo = 0xFF804000;
  td.td_aRows = {{2, {0x11223344, 0xAABBCCDD}}};
  _pAssets->RegisterTexture("Textures\\Test\\Mix.tex", td);
  CTextureObject to;
  to.SetData_t("Textures\\Test\\Mix.tex");
  CTextureData &ptd = *to.GetData();
  struct Case {
    INDEX u, v;
    COLOR col;
  } acases[] = {
      {0, 0, 0x000000FF}, {1, 0, 0x80402080}, {2, 1, 0xFF804000}, {3, 0, 0x000000FF},  // wraps
      {-1, 0, 0xFF804000}, {0, 2, 0x11223344}, {1, 2, 0xAABBCCDD}, {2, 2, 0x11223344}, {0, 5, 0x11223344},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(testing::Message() << c.u << ", " << c.v);
    // Column -1 wraps round to the last one, and row 5 to row 2. The two colours listed for that
    // row repeat across the width, so column 2 shows the first again.
    EXPECT_EQ(ptd.GetTexel(c.u, c.v), c.col);
  }
  // A row in memory: red, green, blue, alpha bytes; at least 256 texels, repeating.
  const ULONG *pul = ptd.GetRowPointer(2);
  const UBYTE *pub = reinterpret_cast<const UBYTE *>(pul);
  EXPECT_EQ(pub[0], 0x11);
  EXPECT_EQ(pub[3], 0x44);
  EXPECT_EQ(pub[4], 0xAA);
  EXPECT_EQ(pul[255], pul[0]);  // column 255 of a 3-wide row is column 0
  EXPECT_EQ(pul[4], pul[1]);
  FLOAT af[256];
  ptd.FetchRow(2, af, 4, 1);
  EXPECT_FLOAT_EQ(af[0], 0x11 / 255.0f);
  EXPECT_FLOAT_EQ(af[255], 0x11 / 255.0f);
  // A fetch fills 256 texels whatever the texture's width, so the buffer needs 256 times the
  // channels asked for. With four channels, index 4 + 3 is the alpha of the second texel.
  FLOAT af4[256 * 4];
  ptd.FetchRow(2, af4, 4, 4);
  EXPECT_FLOAT_EQ(af4[4 + 3], 0xDD / 255.0f);
  ptd.Force(64);
  EXPECT_EQ(ptd.td_ulForced, 64u);
}

// ---- sounds

TEST_F(Assets, SoundsAreRecordedWithOwnerFlagsAndParameters) {
  CAssetProbe *pen = Probe();
  // Drops what creating the probe may have recorded, so that the indices below count from the
  // first sound played here.
  _pRecorder->rec_asSounds.clear();
  AtTick(10);
  // Given as falloff, hot spot, volume and pitch. They are set before playing because the record
  // of a sound carries the values it had when it started.
  pen->m_soVoice.Set3DParameters(50, 10, 1.5f, 0.9f);
  pen->PlaySound(pen->m_soVoice, 3, SOF_3D | SOF_VOLUMETRIC);
  pen->m_soLoop.Set3DParameters(20, 2, 1, 1);
  pen->PlaySoundA(pen->m_soLoop, CTFileName("Sounds\\Test\\Hum.wav"), SOF_3D | SOF_LOOP);
  ASSERT_EQ(_pRecorder->rec_asSounds.size(), 2u);
  const CRecordedSound &rs = _pRecorder->rec_asSounds[0];
  EXPECT_EQ(rs.iTick, 10);
  EXPECT_EQ(rs.slOwner, (SLONG)pen->en_ulID);
  EXPECT_EQ(rs.strFile, "Sounds\\Test\\Beep.wav");
  EXPECT_EQ(rs.ulFlags, (ULONG)(SOF_3D | SOF_VOLUMETRIC));
  EXPECT_FLOAT_EQ(rs.fFalloff, 50);
  EXPECT_FLOAT_EQ(rs.fHotSpot, 10);
  EXPECT_FLOAT_EQ(rs.fVolume, 1.5f);
  EXPECT_FLOAT_EQ(rs.fPitch, 0.9f);
  EXPECT_FALSE(rs.bStop);
  EXPECT_EQ(_pRecorder->rec_asSounds[1].ulFlags, (ULONG)(SOF_3D | SOF_LOOP));

  // Beep lasts 0.3 s: six ticks.
  AtTick(15);
  EXPECT_TRUE(pen->m_soVoice.IsPlaying());
  AtTick(16);
  EXPECT_FALSE(pen->m_soVoice.IsPlaying());
  AtTick(1000);
  EXPECT_TRUE(pen->m_soLoop.IsPlaying());

  // Only a sound that plays is recorded as stopped.
  pen->m_soVoice.Stop();
  pen->m_soLoop.Stop();
  EXPECT_FALSE(pen->m_soLoop.IsPlaying());
  // The voice had run out by itself, so stopping it adds nothing, and the third record is the
  // hum's. It carries the hum's own falloff of 20, which tells the two apart.
  ASSERT_EQ(_pRecorder->rec_asSounds.size(), 3u);
  const CRecordedSound &rsStop = _pRecorder->rec_asSounds[2];
  EXPECT_TRUE(rsStop.bStop);
  EXPECT_EQ(rsStop.iTick, 1000);
  EXPECT_EQ(rsStop.slOwner, (SLONG)pen->en_ulID);
  EXPECT_FLOAT_EQ(rsStop.fFalloff, 20);

  // A sound that cannot be loaded is reported and leaves what plays alone.
  pen->PlaySound(pen->m_soLoop, 7, SOF_LOOP);
  pen->PlaySound(pen->m_soLoop, 8, 0);
  // One new record for component 7, the hum played again, and none for component 8, which gives a
  // warning instead.
  EXPECT_EQ(_pRecorder->rec_asSounds.size(), 4u);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_NE(_pRecorder->rec_astrWarnings[0].FindSubstr("Sounds\\Test\\Broken.wav"), -1);
  EXPECT_EQ(pen->m_soLoop.GetName(), "Sounds\\Test\\Hum.wav");
  EXPECT_TRUE(pen->m_soLoop.IsPlaying());

  EXPECT_FLOAT_EQ(pen->GetSoundLength(7), 2.0f);
  // A sound that cannot be loaded has a length of 0 instead of throwing, so code that waits for
  // its end would go on at once.
  EXPECT_FLOAT_EQ(pen->GetSoundLength(8), 0.0f);
}

// A pause or resume is recorded only when it changes what is heard of a sound that plays.
TEST_F(Assets, PausesAndResumesOfAPlayingSoundAreRecordedOnce) {
  CAssetProbe *pen = Probe();
  pen->m_soVoice.Pause();  // not started: nothing to hear
  pen->PlaySoundA(pen->m_soLoop, CTFileName("Sounds\\Test\\Hum.wav"), SOF_LOOP);
  // Clears the record of the start, leaving only pauses and resumes to count. The second call of
  // each kind changes nothing and must leave no trace.
  _pRecorder->rec_asSounds.clear();
  AtTick(12);
  pen->m_soLoop.Pause();
  pen->m_soLoop.Pause();
  pen->m_soLoop.Resume();
  pen->m_soLoop.Resume();
  ASSERT_EQ(_pRecorder->rec_asSounds.size(), 2u);
  const CRecordedSound &rsPause = _pRecorder->rec_asSounds[0], &rsResume = _pRecorder->rec_asSounds[1];
  EXPECT_TRUE(rsPause.bPause);
  EXPECT_FALSE(rsPause.bResume || rsPause.bStop);
  EXPECT_EQ(rsPause.strFile, "Sounds\\Test\\Hum.wav");
  EXPECT_EQ(rsPause.iTick, 12);
  EXPECT_EQ(rsPause.slOwner, (SLONG)pen->en_ulID);
  EXPECT_TRUE(rsResume.bResume);
  EXPECT_FALSE(rsResume.bPause || rsResume.bStop);
  // A stopped sound's pause is no change.
  pen->m_soLoop.Stop();
  pen->m_soLoop.Pause();
  // The third record is the stop. The pause that follows it finds nothing playing and adds none.
  EXPECT_EQ(_pRecorder->rec_asSounds.size(), 3u);
}

TEST_F(Assets, AWorldTickEndsANonLoopingSoundAfterItsLength) {
  CAssetProbe *pen = Probe();
  pen->PlaySound(pen->m_soVoice, 3, SOF_3D);
  // Here the world itself moves the clock, unlike with AtTick. The 0.3 s of the beep are six
  // ticks, so it still plays after five and has ended after the sixth.
  m_pwo->RunTicks(5);
  EXPECT_TRUE(pen->m_soVoice.IsPlaying());
  m_pwo->RunTicks(1);
  EXPECT_FALSE(pen->m_soVoice.IsPlaying());
}

// ---- skeletal instances

TEST_F(Assets, SkeletalAnimationsPlayByNameAndBoxesAreFoundByName) {
  CModelData md;
  md.ad_aAnims = {CAnimInfo("Run", 0.6f, 6), CAnimInfo("Fire", 0.5f, 5), CAnimInfo("Die", 1.0f, 10)};
  md.md_aBoxes = {{"Stand", FLOATaabbox3D(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 2, 0.5f))},
                  {"Death", FLOATaabbox3D(FLOAT3D(-1, 0, -1), FLOAT3D(1, 0.5f, 1))}};
  _pAssets->RegisterModel("Models\\Test\\Soldier.rdx", md);
  CAssetProbe *pen = Probe();
  pen->InitAsKinroModel();
  pen->SetKinroModel("Models\\Test\\Soldier.rdx");
  CModelInstance &mi = *pen->GetModelInstance();
  const INDEX iRun = kinro_GetIDFromStringTable("Run"), iFire = kinro_GetIDFromStringTable("Fire");
  // "Dance" gets an id although the model has no such animation. An id only stands for a name and
  // says nothing about whether a model knows it.
  const INDEX iDie = kinro_GetIDFromStringTable("Die"), iDance = kinro_GetIDFromStringTable("Dance");
  EXPECT_EQ(kinro_GetIDFromStringTable("Run"), iRun);

  AtTick(0);
  mi.AddAnimation(iRun, AN_LOOPED | AN_CLEAR | AN_FADEIN, 1, 0, 1);
  // Without AN_CLEAR this joins the running animation instead of replacing it. It lasts 0.5 s, so
  // it still plays at tick 9 and is over at tick 10, while the looping one goes on.
  mi.AddAnimation(iFire, AN_FADEIN, 1, 0, 1);
  mi.AddAnimation(iDance, AN_FADEIN, 1, 0, 1);  // the model has no such animation
  EXPECT_FALSE(mi.IsAnimationPlaying(iDance));
  AtTick(9);
  EXPECT_TRUE(mi.IsAnimationPlaying(iRun));
  EXPECT_TRUE(mi.IsAnimationPlaying(iFire));
  AtTick(10);
  EXPECT_FALSE(mi.IsAnimationPlaying(iFire));
  EXPECT_TRUE(mi.IsAnimationPlaying(iRun));
  // Twice the speed: half the time.
  mi.AddAnimation(iFire, 0, 1, 0, 2);
  AtTick(14);
  EXPECT_TRUE(mi.IsAnimationPlaying(iFire));
  AtTick(15);
  EXPECT_FALSE(mi.IsAnimationPlaying(iFire));
  // Clearing stops the rest.
  mi.AddAnimation(iDie, AN_CLEAR, 1, 0, 1);
  EXPECT_FALSE(mi.IsAnimationPlaying(iRun));
  EXPECT_FLOAT_EQ(mi.GetAnimLength(iDie), 1.0f);
  EXPECT_FLOAT_EQ(mi.GetAnimLength(iDance), 0.0f);

  EXPECT_EQ(mi.GetColisionBoxIndex(kinro_GetIDFromStringTable("Death")), 1);
  // A name that matches no box gives 0, which is also the index of "Stand", so the result alone
  // does not tell a caller whether the name was found.
  EXPECT_EQ(mi.GetColisionBoxIndex(kinro_GetIDFromStringTable("Nothing")), 0);
  mi.StretchModel(FLOAT3D(2, 2, 2));
  mi.mi_iCurrentBBox = 1;
  // Box 1 reaches 1 to each side and 0.5 up, and the stretch of 2 is applied when the box is asked
  // for, not stored in the record.
  ExpectBox(mi.GetCurrentColisionBox(), FLOAT3D(-2, 0, -2), FLOAT3D(2, 1, 2));

  // An unknown skeletal file knows every animation name.
  CModelInstance miUnknown;
  miUnknown.SetModel_t("Models\\Test\\Unknown.rdx");
  miUnknown.AddAnimation(iDance, AN_LOOPED, 1, 0, 1);
  EXPECT_TRUE(miUnknown.IsAnimationPlaying(iDance));
  EXPECT_FLOAT_EQ(miUnknown.GetAnimLength(iDance), 1.0f);
  miUnknown.Clear();
  EXPECT_EQ(miUnknown.GetData(), nullptr);
  EXPECT_FALSE(miUnknown.IsAnimationPlaying(iDance));
}

// ---- saving and loading

TEST_F(Assets, EverythingThatPlaysSurvivesSaveAndLoadMidAnimation) {
  CAnimData ad;
  ad.ad_aAnims = {CAnimInfo("Pulse", 0.4f, 4, {0x10, 0x20, 0x30, 0x40})};
  _pAssets->RegisterAnimation("Animations\\Test\\Pulse.ani", ad);
  _pAssets->RegisterModel("Models\\Test\\Soldier.rdx", WalkerData());
  CEntityPointer pen = Probe();
  CAssetProbe *penProbe = static_cast<CAssetProbe *>(pen.get());
  // Runs to tick 4, 0.2 s, so that everything starts at a time other than 0 and a loader that lost
  // the start times would be noticed.
  m_pwo->RunTicks(4);
  penProbe->SetModel(1);
  penProbe->SetModelMainTexture(2);
  penProbe->AddAttachment(2, 4, 5);
  penProbe->GetModelObject()->StretchModel(FLOAT3D(1.5f, 1.5f, 1.5f));
  penProbe->GetModelObject()->SetModelColor(0x80808080);
  penProbe->StartModelAnim(2, AOF_ONCE);  // "Die": 1.5 s from 0.2 s
  // The gun is described nowhere and so has the default animations. That is why it can play number
  // 3, which the walker does not have.
  penProbe->GetModelObject()->GetAttachmentModel(2)->amo_moModelObject.PlayAnim(3, AOF_LOOPING);
  penProbe->m_aoLight.SetData_t("Animations\\Test\\Pulse.ani");
  penProbe->m_aoLight.PlayAnim(0, AOF_LOOPING);
  penProbe->m_aoLight.OffsetPhase(0.1);
  penProbe->m_moExtra.SetData_t("Models\\Test\\Walker.mdl");
  penProbe->m_moExtra.PlayAnim(0, AOF_LOOPING);
  penProbe->m_miBody.SetModel_t("Models\\Test\\Soldier.rdx");
  penProbe->m_miBody.AddAnimation(kinro_GetIDFromStringTable("Walk"), AN_LOOPED, 0.5f, 3, 1.25f);
  penProbe->m_soVoice.Set3DParameters(30, 3, 1, 1);
  penProbe->PlaySound(penProbe->m_soVoice, 7, SOF_3D);  // 2 s from 0.2 s
  penProbe->PlaySound(penProbe->m_soLoop, 3, SOF_3D | SOF_LOOP);
  m_pwo->RunTicks(5);
  // At 0.45 s the walker's frame in progress ends at 0.5 s: the next animation waits for it.
  penProbe->m_moExtra.PlayAnim(1, AOF_SMOOTHCHANGE);
  ASSERT_NEAR(penProbe->m_moExtra.ao_tmAnimStart, 0.5, 1e-6);

  CTMemoryStream strmFirst = Save();
  // The id is all that is carried over to the new world. The pointer has to let go of the old
  // entity before its world is replaced.
  const ULONG ulID = pen->en_ulID;
  pen = nullptr;
  NewWorld();
  m_pwo->Load_t(strmFirst);
  // Saving again must give the same bytes, which covers everything written to the stream,
  // including what the checks below do not look at one by one.
  EXPECT_EQ(Save().mstrm_aubData, strmFirst.mstrm_aubData);

  auto *penLoaded = static_cast<CAssetProbe *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(penLoaded, nullptr);
  CModelObject &mo = *penLoaded->GetModelObject();
  EXPECT_EQ(mo.GetName(), "Models\\Test\\Walker.mdl");
  EXPECT_EQ(mo.GetAnimsCt(), 3);
  EXPECT_EQ(mo.mo_toTexture.GetName(), "Models\\Test\\Walker.tex");
  EXPECT_EQ(mo.mo_Stretch, FLOAT3D(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(mo.GetModelColor(), 0x80808080u);
  ASSERT_NE(mo.GetAttachmentModel(2), nullptr);
  EXPECT_EQ(mo.GetAttachmentModel(2)->amo_moModelObject.GetAnim(), 3);
  EXPECT_EQ(mo.GetAnim(), 2);
  // Started at 0.2 s and moved ahead by 0.1 s, the light has run 0.35 s at the time of saving,
  // which is in its fourth frame.
  EXPECT_EQ(penLoaded->m_aoLight.GetFrame(), 0x40);
  EXPECT_EQ(penLoaded->m_moExtra.GetAnim(), 1);
  EXPECT_NEAR(penLoaded->m_moExtra.ao_tmAnimStart, 0.5, 1e-6);
  EXPECT_DOUBLE_EQ(penLoaded->m_moExtra.GetPassedTime(), 0.0);
  EXPECT_TRUE(penLoaded->m_miBody.IsAnimationPlaying(kinro_GetIDFromStringTable("Walk")));
  // The owner must be the loaded entity, not the one the sound belonged to before saving.
  EXPECT_EQ(penLoaded->m_soVoice.so_penEntity, penLoaded);
  EXPECT_TRUE(penLoaded->m_soVoice.IsPlaying());
  EXPECT_FLOAT_EQ(penLoaded->m_soVoice.so_fFalloff, 30);
  // It plays on as the original would: "Die" ends at 1.7 s, the voice at 2.2 s.
  m_pwo->RunTicks(24);
  EXPECT_FALSE(mo.IsAnimFinished());
  m_pwo->RunTicks(1);
  EXPECT_TRUE(mo.IsAnimFinished());
  m_pwo->RunTicks(9);
  EXPECT_TRUE(penLoaded->m_soVoice.IsPlaying());
  m_pwo->RunTicks(1);
  EXPECT_FALSE(penLoaded->m_soVoice.IsPlaying());
  EXPECT_TRUE(penLoaded->m_soLoop.IsPlaying());
}

TEST_F(Assets, AStreamNamingAMissingFileDoesNotLoad) {
  CTMemoryStream strm;
  CModelObject mo;
  mo.SetData_t("Models\\Test\\Walker.mdl");
  mo.Write_t(strm);
  // Marked missing after writing, so the stream itself is good. Reading still fails, because the
  // stream holds the file's name and the data is looked up again.
  _pAssets->MarkMissing("Models\\Test\\Walker.mdl");
  strm.SetPos_t(0);
  CModelObject moRead;
  moRead.SetData_t("Models\\Test\\Gun.mdl");
  CTString strError = ErrorOf([&] { moRead.Read_t(strm); });
  EXPECT_NE(strError.FindSubstr("Models\\Test\\Walker.mdl"), -1) << strError;
  // The object had other data before the failed read and must keep it, rather than end up half
  // read.
  EXPECT_EQ(moRead.GetName(), "Models\\Test\\Gun.mdl");
}

TEST_F(Assets, ACopiedEntityOwnsItsSoundsAndHasEqualModels) {
  CAssetProbe *pen = Probe();
  pen->SetModel(1);
  pen->StartModelAnim(1, AOF_LOOPING);
  pen->PlaySound(pen->m_soLoop, 7, SOF_LOOP);
  // The copy gets a sound of its own that already plays. Its owner has to be the copy, or stopping
  // it would be recorded for the wrong entity.
  auto *penCopy = static_cast<CAssetProbe *>(m_pwo->CopyEntityInWorld(*pen, pen->GetPlacement()));
  EXPECT_EQ(penCopy->m_soLoop.so_penEntity, penCopy);
  EXPECT_TRUE(penCopy->m_soLoop.IsPlaying());
  EXPECT_EQ(penCopy->GetModelObject()->GetName(), "Models\\Test\\Walker.mdl");
  EXPECT_EQ(penCopy->GetModelObject()->GetAnim(), 1);
}

// ---- precaching and failures by component

TEST_F(Assets, PrecachingLoadsTheDataAndAMissingFileEndsTheGame) {
  CAssetProbe *pen = Probe();
  EXPECT_NO_THROW(pen->PrecacheModel(1));
  EXPECT_NO_THROW(pen->PrecacheTexture(2));
  EXPECT_NO_THROW(pen->PrecacheSound(3));
  // Caught by hand because the text of the error is checked as well. The failure line is reached
  // only if nothing was thrown.
  try {
    pen->PrecacheModel(6);
    ADD_FAILURE() << "a missing model was precached";
  } catch (const CFatalError &err) {
    EXPECT_NE(CTString(err.what()).FindSubstr("Models\\Test\\Broken.mdl"), -1) << err.what();
  }
  // Precaching is stricter than playing: PlaySound with this same component only warns and goes
  // on.
  EXPECT_THROW(pen->PrecacheSound(8), CFatalError);
}

TEST_F(Assets, AModelThatCannotBeLoadedIsReportedAndTheOldOneStays) {
  CAssetProbe *pen = Probe();
  pen->SetModel(1);
  pen->SetModel(6);
  EXPECT_FALSE(pen->SetModel(CTFileName("Models\\Test\\Broken.mdl")));
  EXPECT_EQ(pen->GetModelObject()->GetName(), "Models\\Test\\Walker.mdl");
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 2u);
  EXPECT_NE(_pRecorder->rec_astrWarnings[0].FindSubstr("Models\\Test\\Broken.mdl"), -1);
  EXPECT_EQ(pen->GetModelDataForComponent(6), nullptr);
  EXPECT_EQ(pen->GetModelDataForComponent(0), nullptr);  // no component 0: no data, no complaint
  // The same pointer, not an equal copy: the component and a direct lookup share one record.
  EXPECT_EQ(pen->GetModelDataForComponent(1), _pAssets->ObtainModel_t("Models\\Test\\Walker.mdl"));
  EXPECT_EQ(pen->GetTextureDataForComponent(2)->GetName(), "Models\\Test\\Walker.tex");
  // Two failed attempts to set a model and one failed request for its data make three. The absent
  // component 0 and the good ones added none.
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), 3u);
  // A file that cannot be loaded is only a warning, but a component of the wrong kind is a mistake
  // in the class and ends the game.
  EXPECT_THROW(pen->SetModel(3), CFatalError);  // a sound component is no model
}

// ---- light sources

TEST_F(Assets, ALightSourceTakesParametersAndKeepsItsOwnerUnlessGivenOne) {
  CAssetProbe *pen = Probe();
  CLensFlareType lft;
  CLightSource lsEntity;
  // The owner is set on the target, while the source below has none yet. The first call must leave
  // this one alone.
  lsEntity.ls_penEntity = pen;
  CLightSource ls;
  ls.ls_ulFlags = 0x02 | 0x04;
  ls.ls_rHotSpot = 2;
  ls.ls_rFallOff = 8;
  ls.ls_colColor = 0xFF8000FF;
  ls.ls_plftLensFlare = &lft;
  ls.ls_paoLightAnimation = &pen->m_aoLight;
  lsEntity.SetLightSourceWithNoDiscarding(ls);
  EXPECT_EQ(lsEntity.ls_penEntity, pen);
  EXPECT_EQ(lsEntity.ls_ulFlags, 0x06u);
  EXPECT_FLOAT_EQ(lsEntity.ls_rFallOff, 8);
  // The flare and the animation are kept by address, not copied, so both have to outlive the
  // light. Here they are the caller's own objects.
  EXPECT_EQ(lsEntity.ls_plftLensFlare, &lft);
  EXPECT_EQ(lsEntity.ls_paoLightAnimation, &pen->m_aoLight);
  CAssetProbe *penOther = Probe();
  ls.ls_penEntity = penOther;
  ls.ls_colColor = 0;
  lsEntity.SetLightSource(ls);
  EXPECT_EQ(lsEntity.ls_penEntity, penOther);
  // A colour of 0 is taken over like any other value and not treated as left unset. An owner, by
  // contrast, replaces the old one only when the source has one.
  EXPECT_EQ(lsEntity.ls_colColor, 0u);
  // Both ways of setting the light count as applied, with or without discarding.
  EXPECT_EQ(lsEntity.ls_ctApplied, 2);
}

}  // namespace
