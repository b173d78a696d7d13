// The older model holders of old levels: the plain model holder, set up once and standing, and the
// skeletal model holder, switched by activation and removed by a range destruction. Both placed by
// level text; what they answer the renderer and the editor read as the engine reads it.
#include "HolderHarness.h"
#include <Vorlund/Movers/ModelHolder.h>
#include <Vorlund/Movers/ModelHolder3.h>
#include <cmath>

namespace {

// A property row as the class table should give it: its n within the class and its key.
struct Row {
  const char *strName;
  ULONG n;
  char chKey;
};
// A row's full ID is the class ID in the upper bits with n in the low eight: class 203 and n 1
// give (203 << 8) + 1 = 51969. The ASSERT for a missing property leaves this helper and not the
// calling test, so the rows after the missing one go unchecked while the test itself runs on.
void ExpectRows(CEntity *pen, ULONG ulClassID, std::initializer_list<Row> aRows) {
  for (const Row &r : aRows) {
    SCOPED_TRACE(r.strName);
    const CEntityProperty *pep = pen->PropertyForName(r.strName);
    ASSERT_NE(pep, nullptr);
    EXPECT_EQ(pep->ep_ulID, (ulClassID << 8) + r.n);
    EXPECT_EQ(pep->ep_chShortcut, r.chKey);
  }
}

// Cuts to the first ct characters, so a warning can be compared by its fixed start without pinning
// the reason that follows. A string shorter than ct comes back whole, so the comparison fails
// instead of throwing.
std::string StartsOf(const CTString &str, size_t ct) { return std::string(str.c_str()).substr(0, ct); }

// ---- the plain model holder

class OldModelHolderTest : public HolderTest {
protected:
  void SetUp() override {
    HolderTest::SetUp();
    CModelData md;
    // Three animations, so that index 2, which the animation test sets, is the last one that
    // exists.
    md.ad_aAnims = {CAnimInfo("A", 1, 1), CAnimInfo("B", 1, 1), CAnimInfo("C", 1, 1)};
    _pAssets->RegisterModel("Models\\Crates\\Crate.mdl", md);
    _pAssets->RegisterModel("Models\\Barrels\\Barrel.mdl", md);
    CAnimData ad;
    // Colours serve as the frames here. "Steady" is animation 0, the one a holder plays when no
    // "Light animation" is given, and the shading test counts on its colour; "Other" is there so
    // that index 1 can be chosen.
    ad.ad_aAnims = {CAnimInfo("Steady", 1, 1, {0x80402000u}), CAnimInfo("Other", 1, 1, {0xFFFFFF00u})};
    _pAssets->RegisterAnimation(CTFileName("Animations\\Half.ani"), ad);
    _pAssets->MarkMissing("Animations\\Broken.ani");
  }
  // The text in strProperties goes straight before "end", so each property line must finish with
  // its own newline. The name is fixed, so a test that places more than one holder starts a fresh
  // world in between. The result is null if no entity of that name and class came out of the
  // level, hence the ASSERT in the tests.
  CModelHolder *Place(const std::string &strProperties) {
    Level("entity \"Classes\\ModelHolder.ecl\"\n  \"Name\" = \"Crate\"\n" + strProperties + "end\n");
    return dynamic_cast<CModelHolder *>(m_pwo->EntityWithName("Crate"));
  }
};

TEST_F(OldModelHolderTest, PropertiesKeepTheOldKeysAndIDs) {
  CModelHolder *pmh = Place("");
  ASSERT_NE(pmh, nullptr);
  // The numbers have gaps and must stay as they are, since each is part of the property's ID. A
  // key of 0 expects a property without a shortcut.
  ExpectRows(pmh, 203, {{"Model", 1, 'M'}, {"Texture", 2, 'T'}, {"StretchAll", 3, 'S'}, {"StretchX", 4, 'X'},
                        {"Name", 7, 'N'}, {"Colliding", 8, 'C'}, {"Model animation", 9, 'A'},
                        {"Texture animation", 10, 0}, {"Cluster shadows", 11, 0}, {"Background", 13, 0},
                        {"Custom shading", 14, 'H'}, {"Light direction", 15, 0}, {"Light animation", 19, 0}});
  const CDLLEntityClass &dec = CModelHolder::ClassRecord();
  EXPECT_STREQ(dec.dec_strName, "ModelHolder");
  EXPECT_EQ(dec.dec_iID, 203);
  EXPECT_EQ(dec.dec_pdecBase, &CEntity_DLLClass);
  EXPECT_STREQ(dec.dec_strIconFileName, "");
  EXPECT_EQ(dec.dec_ctComponents, 0);
  // No state machine: it sets itself up once and takes no event.
  EXPECT_FALSE(pmh->HandlesEvents());
}

// With neither a model nor a texture named, the holder still has to show something, and it must do
// so without a warning: the defaults count as a normal state and not as a failed load.
TEST_F(OldModelHolderTest, DefaultHolderShowsTheAxisWithItsTextureImmaterialAndUnshadowed) {
  CModelHolder *pmh = Place("");
  ASSERT_NE(pmh, nullptr);
  EXPECT_EQ(pmh->GetRenderType(), RT_MODEL);
  EXPECT_EQ(pmh->GetModelObject()->GetName(), "Models\\Editor\\Axis.mdl");
  EXPECT_EQ(pmh->GetModelObject()->mo_toTexture.GetName(), "Models\\Editor\\Vector.tex");
  EXPECT_EQ(pmh->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  EXPECT_EQ(pmh->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pmh->GetFlags() & (ENF_CLUSTERSHADOWS | ENF_BACKGROUND), 0u);
  EXPECT_EQ(pmh->GetDescription(), "Axis,Vector");
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

// Each of the four stretches is held between 0.01 and 100 on its own, and the limited value is
// written back into the property. Zero and negative values are thus never left in place: -1 on X
// becomes 0.01, not -0.01 and not 1.
TEST_F(OldModelHolderTest, StretchIsKeptBetweenAHundredthAndAHundredWithoutMirroring) {
  const struct {
    const char *strCase;
    std::string strProperties;
    FLOAT fAll, fX, fY, fZ;
  } aCases[] = {
      {"defaults", "", 1, 1, 1, 1},
      {"a negative axis becomes the least: no mirroring", "  \"StretchX\" = -1\n", 1, 0.01f, 1, 1},
      {"a large StretchAll is cut to a hundred", "  \"StretchAll\" = 500\n  \"StretchZ\" = 2\n", 100, 1, 1, 2},
      {"a large axis too", "  \"StretchY\" = 101\n  \"StretchAll\" = 0.5\n", 0.5f, 1, 100, 1},
      {"a negative StretchAll", "  \"StretchAll\" = -4\n", 0.01f, 1, 1, 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CModelHolder *pmh = Place(c.strProperties);
    ASSERT_NE(pmh, nullptr);
    EXPECT_FLOAT_EQ(pmh->m_fStretchAll, c.fAll);
    EXPECT_FLOAT_EQ(pmh->m_fStretchX, c.fX);
    EXPECT_FLOAT_EQ(pmh->m_fStretchY, c.fY);
    EXPECT_FLOAT_EQ(pmh->m_fStretchZ, c.fZ);
    // The limits hold for the factors, not for their product. StretchAll 500 with StretchZ 2
    // becomes 100 and 2, so the model is stretched by 200 along Z; StretchAll 0.5 with StretchY
    // 101 becomes 0.5 and 100, which gives 50.
    EXPECT_VEC_NEAR(pmh->GetModelObject()->mo_Stretch, FLOAT3D(c.fAll * c.fX, c.fAll * c.fY, c.fAll * c.fZ), 1e-4f);
  }
}

// What counts is whether the model name differs from the one at the last set-up. The first set-up
// has no earlier name to compare with in earnest, so it must leave the texture alone, or each
// loaded level would lose the textures chosen for it.
TEST_F(OldModelHolderTest, ChangedModelTakesTheTextureOfItsNameBesideItAndALoadKeepsTheStoredOne) {
  CModelHolder *pmh = Place("  \"Model\" = \"Models\\Crates\\Crate.mdl\"\n  \"Texture\" = \"Models\\Mine.tex\"\n");
  ASSERT_NE(pmh, nullptr);
  // The first set-up, as after a load, keeps the texture stored with the level.
  EXPECT_EQ(pmh->m_fnmTexture, "Models\\Mine.tex");
  // A set-up with the model unchanged, as after editing some other property, must not touch the
  // texture either.
  pmh->SetupModel();
  EXPECT_EQ(pmh->m_fnmTexture, "Models\\Mine.tex");
  // Now the name does change, so the next set-up puts Barrel.tex in place of Mine.tex, made from
  // the model's own path with the extension swapped.
  pmh->m_fnModel = CTFileName("Models\\Barrels\\Barrel.mdl");
  pmh->SetupModel();
  EXPECT_EQ(pmh->m_fnmTexture, "Models\\Barrels\\Barrel.tex");
  EXPECT_EQ(pmh->GetModelObject()->GetName(), "Models\\Barrels\\Barrel.mdl");
  EXPECT_EQ(pmh->GetModelObject()->mo_toTexture.GetName(), "Models\\Barrels\\Barrel.tex");
  EXPECT_EQ(pmh->GetDescription(), "Barrel,Barrel");
  // The designer's texture for the new model stays from then on.
  pmh->m_fnmTexture = CTFileName("Models\\Mine.tex");
  pmh->SetupModel();
  EXPECT_EQ(pmh->m_fnmTexture, "Models\\Mine.tex");
}

// Each case sets one property and checks both flag words, so a property that leaked into another's
// flag would show. Collision is a choice between two whole flag sets, while shadows and background
// are single bits in the entity flags.
TEST_F(OldModelHolderTest, CollisionShadowsAndBackgroundBecomeEntityFlags) {
  const struct {
    const char *strCase;
    std::string strProperties;
    ULONG ulCollision, ulFlags;
  } aCases[] = {
      {"colliding", "  \"Colliding\" = true\n", ECF_MODEL_HOLDER, 0},
      {"cluster shadows", "  \"Cluster shadows\" = true\n", ECF_IMMATERIAL, ENF_CLUSTERSHADOWS},
      {"background", "  \"Background\" = true\n", ECF_IMMATERIAL, ENF_BACKGROUND},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CModelHolder *pmh = Place(c.strProperties);
    ASSERT_NE(pmh, nullptr);
    EXPECT_EQ(pmh->GetCollisionFlags(), c.ulCollision);
    EXPECT_EQ(pmh->GetFlags() & (ENF_CLUSTERSHADOWS | ENF_BACKGROUND), c.ulFlags);
  }
  // Set again off, they are cleared.
  CModelHolder *pmh = dynamic_cast<CModelHolder *>(m_pwo->EntityWithName("Crate"));
  // No fresh world follows the loop, so this is the holder of its last case, the one with the
  // background flag on. Changing the field is not enough: the flag follows at the next SetupModel,
  // which must clear bits as well as set them.
  pmh->m_bBackground = FALSE;
  pmh->SetupModel();
  EXPECT_EQ(pmh->GetFlags() & ENF_BACKGROUND, 0u);
}

// The three animation indices belong to different data: the model's, its texture's and that of the
// light animation file. The holder has to tell them apart by the property asked about.
TEST_F(OldModelHolderTest, AnimationsLoopAndEachNamesItsOwnData) {
  CModelHolder *pmh = Place("  \"Model\" = \"Models\\Crates\\Crate.mdl\"\n  \"Model animation\" = 2\n"
                            "  \"Light animation file\" = \"Animations\\Half.ani\"\n  \"Light animation\" = 1\n");
  ASSERT_NE(pmh, nullptr);
  const CModelObject &mo = *pmh->GetModelObject();
  EXPECT_EQ(mo.GetAnim(), 2);
  EXPECT_NE(mo.ao_ulFlags & AOF_LOOPING, 0u);
  EXPECT_NE(mo.mo_toTexture.ao_ulFlags & AOF_LOOPING, 0u);
  EXPECT_EQ(pmh->m_aoLightAnimation.GetAnim(), 1);
  EXPECT_NE(pmh->m_aoLightAnimation.ao_ulFlags & AOF_LOOPING, 0u);
  // The question is put as the byte offset of the index property within the class, and the answer
  // is the data whose animations that index chooses from.
  EXPECT_EQ(pmh->GetAnimData((SLONG)offsetof(CModelHolder, m_iModelAnimation)), mo.GetData());
  EXPECT_EQ(pmh->GetAnimData((SLONG)offsetof(CModelHolder, m_iTextureAnimation)), mo.mo_toTexture.GetData());
  EXPECT_EQ(pmh->GetAnimData((SLONG)offsetof(CModelHolder, m_iLightAnimation)), pmh->m_aoLightAnimation.GetData());
  // A property that is no animation index has no data, and the answer must be null instead of some
  // default.
  EXPECT_EQ(pmh->GetAnimData((SLONG)offsetof(CModelHolder, m_fStretchAll)), nullptr);
}

TEST_F(OldModelHolderTest, FilesThatCannotBeLoadedAreNamedAndNothingOutsideTheDataRootIsRead) {
  CModelHolder *pmh = Place("  \"Light animation file\" = \"Animations\\Broken.ani\"\n");
  ASSERT_NE(pmh, nullptr);
  // An ASSERT and not an EXPECT, as the next check reads element 0 and an empty list would be read
  // past its end.
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  const std::string strStart = "Cannot load 'Animations\\Broken.ani': ";
  EXPECT_EQ(StartsOf(_pRecorder->rec_astrWarnings[0], strStart.size()), strStart);
  // Forgotten, so the warning does not come again.
  EXPECT_EQ(pmh->m_fnmLightAnimation, "");
  pmh->SetupModel();
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);

  // Names that reach the holder other than by a level (a saved game, a property changer) load nothing.
  pmh->m_fnModel = CTFileName("..\\..\\Outside.mdl");
  pmh->m_fnmLightAnimation = CTFileName("C:\\Outside.ani");
  pmh->SetupModel();
  EXPECT_EQ(pmh->GetModelObject()->GetName(), "Models\\Editor\\Axis.mdl");
  EXPECT_EQ(pmh->m_aoLightAnimation.GetData(), nullptr);
  EXPECT_EQ(pmh->m_fnmLightAnimation, "");
  // One warning from the placing plus three from this last set-up; the quiet set-up in the middle
  // added none.
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), 4u);
}

// The engine's light goes in by reference and is either replaced or left. The starting values are
// unlike anything the cases set, so an untouched parameter can be told from one that was written.
// In these cases the answer is TRUE whether or not custom shading is on.
TEST_F(OldModelHolderTest, CustomShadingLightsItAsTheDesignerSetAndOffLeavesTheEnginesLight) {
  const struct {
    const char *strCase;
    std::string strProperties;
    COLOR colLight, colAmbient;
    FLOAT3D vDirection;
  } aCases[] = {
      {"off", "", 0x808080FF, 0x202020FF, FLOAT3D(7, 7, 7)},
      {"on", "  \"Custom shading\" = true\n  \"Light color\" = 0xFF804000\n  \"Ambient color\" = 0x40404000\n",
       0xFF804000, 0x40404000, FLOAT3D(0, -1, 0)},
      {"on through the light animation",
       "  \"Custom shading\" = true\n  \"Light color\" = 0xFFFFFF00\n  \"Ambient color\" = 0x80808000\n"
       "  \"Light animation file\" = \"Animations\\Half.ani\"\n",
       0x80402000, 0x40201000, FLOAT3D(0, -1, 0)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    // The direction is given in all the cases, the "off" one too, to show that it has no effect by
    // itself. It is stored as angles: a pitch of 90 comes out as the unit vector (0, -1, 0).
    CModelHolder *pmh = Place(c.strProperties + "  \"Light direction\" = (0, 90, 0)\n");
    ASSERT_NE(pmh, nullptr);
    FLOAT3D vDir(7, 7, 7);
    COLOR colLight = 0x808080FF, colAmbient = 0x202020FF;
    EXPECT_TRUE(pmh->AdjustShadingParameters(vDir, colLight, colAmbient));
    EXPECT_EQ(colLight, c.colLight);
    EXPECT_EQ(colAmbient, c.colAmbient);
    EXPECT_VEC_NEAR(vDir, c.vDirection, 1e-5f);
  }
}

TEST_F(OldModelHolderTest, SavedHolderLoadsAndSavesTheSame) {
  CModelHolder *pmh = Place("  \"Model\" = \"Models\\Crates\\Crate.mdl\"\n  \"Texture\" = \"Models\\Mine.tex\"\n"
                            "  \"StretchX\" = 3\n  \"Light animation file\" = \"Animations\\Half.ani\"\n"
                            "  \"Light animation\" = 1\n");
  ASSERT_NE(pmh, nullptr);
  // The ID is kept because the loaded holder is looked up by it afterwards; pmh is not used again
  // once the world has been through the save and load.
  const ULONG ulID = pmh->en_ulID;
  m_pwo->RunTicks(2);
  ExpectSavesWhatItLoads();
  auto *pmhLoaded = vl::OfClass<CModelHolder>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(pmhLoaded, nullptr);
  // The stored texture is not the one beside Crate.mdl, so this would fail if the set-up after
  // loading took the model for a changed one.
  EXPECT_EQ(pmhLoaded->m_fnmTexture, "Models\\Mine.tex");
  EXPECT_FLOAT_EQ(pmhLoaded->m_fStretchX, 3);
  EXPECT_EQ(pmhLoaded->m_aoLightAnimation.GetAnim(), 1);
}

// ---- the skeletal model holder

class SkeletalModelHolderTest : public HolderTest {
protected:
  void SetUp() override {
    HolderTest::SetUp();
    CModelData md;
    md.ad_aAnims = {CAnimInfo("Idle", 1, 1)};
    _pAssets->RegisterModel("ModelsKINRO\\Statues\\Statue.rdx", md);
    _pAssets->MarkMissing("ModelsKINRO\\Statues\\Broken.rdx");
  }
  // Builds the text of one holder without loading it, so several can be joined into one level, as
  // the range destruction test does. Names have to differ within a level for Named3 to find the
  // right one.
  static std::string Holder3(const char *strName, const std::string &strProperties = "") {
    return std::string("entity \"Classes\\ModelHolder3.ecl\"\n  \"Name\" = \"") + strName + "\"\n" + strProperties + "end\n";
  }
  CModelHolder3 *Place(const std::string &strProperties) {
    Level(Holder3("Statue", strProperties));
    return Named3("Statue");
  }
  CModelHolder3 *Named3(const char *strName) { return vl::OfClass<CModelHolder3>(m_pwo->EntityWithName(strName)); }
  // Ends in a newline, so further property lines can be added straight after it.
  inline static const std::string strStatue = "  \"Model file (.rdx)\" = \"ModelsKINRO\\Statues\\Statue.rdx\"\n";
};

// The enumerated properties are checked by the address of their type record, then each value by
// its name. Levels write these values by name, as in "Shadows" = "Polygonal", so a changed name
// would break the level text that uses it.
TEST_F(SkeletalModelHolderTest, PropertiesAndEnumerationsAreTheDescribedOnes) {
  CModelHolder3 *pmh = Place("");
  ASSERT_NE(pmh, nullptr);
  ExpectRows(pmh, 242, {{"Model file (.rdx)", 1, 'M'}, {"StretchAll", 3, 'S'}, {"StretchXYZ", 4, 'X'}, {"Name", 7, 'N'},
                        {"Collision", 8, 'L'}, {"Shadows", 11, 'W'}, {"Background", 13, 'B'}, {"Targetable", 21, 0},
                        {"Shading mode", 14, 'H'}, {"Shade. Light direction", 15, 'D'},
                        {"Shade. Light color", 16, 'O'}, {"Shade. Ambient color", 17, 'A'}, {"Active", 26, 0},
                        {"Classification stretch", 70, 0}, {"Max tessellation level", 100, 0}});
  const CDLLEntityClass &dec = CModelHolder3::ClassRecord();
  EXPECT_STREQ(dec.dec_strName, "ModelHolder3");
  EXPECT_EQ(dec.dec_iID, 242);
  EXPECT_EQ(dec.dec_pdecBase, &CRationalEntity_DLLClass);
  EXPECT_STREQ(dec.dec_strIconFileName, "Thumbnails\\ModelHolder3.tbn");
  EXPECT_EQ(dec.dec_ctComponents, 0);
  EXPECT_EQ(pmh->PropertyForName("Shadows")->ep_pepetEnumType, &KinroShadowType_enum);
  EXPECT_EQ(pmh->PropertyForName("Shading mode")->ep_pepetEnumType, &KinroCustomShadingType_enum);
  const struct {
    const CEntityPropertyEnumType &epet;
    INDEX iValue;
    const char *strName;
  } aValues[] = {
      {KinroShadowType_enum, KST_NONE, "None"},
      {KinroShadowType_enum, KST_CLUSTER, "Cluster shadows"},
      {KinroShadowType_enum, KST_POLYGONAL, "Polygonal"},
      {KinroCustomShadingType_enum, KCST_AUTOMATIC, "Automatic shading"},
      {KinroCustomShadingType_enum, KCST_CONSTANT, "Constant shading"},
      {KinroCustomShadingType_enum, KCST_CUSTOMIZED, "Customized shading"},
  };
  for (const auto &v : aValues) EXPECT_STREQ(v.epet.NameForValue(v.iValue), v.strName);
  EXPECT_EQ(KinroShadowType_enum.epet_ctValues, 3);
  EXPECT_EQ(KinroCustomShadingType_enum.epet_ctValues, 3);
  KinroShadowType kst = KST_POLYGONAL;
  // Clearing a bare variable gives KST_NONE, which is not the default of the property: a holder
  // placed without "Shadows" has cluster shadows.
  ClearToDefault(kst);
  EXPECT_EQ(kst, KST_NONE);
}

// The axis name is written into m_fnModel, so it is what the editor shows and a save would store.
// A model that fails to load is treated differently: there the property keeps its name and just
// the shown model is the axis.
TEST_F(SkeletalModelHolderTest, EmptyModelNameBecomesTheAxisInThePropertyItself) {
  CModelHolder3 *pmh = Place("");
  ASSERT_NE(pmh, nullptr);
  EXPECT_EQ(pmh->m_fnModel, "Models\\Editor\\Kinro\\Axis.rdx");
  EXPECT_EQ(pmh->GetRenderType(), RT_SKAMODEL);
  ASSERT_NE(pmh->GetModelInstance(), nullptr);
  EXPECT_EQ(pmh->GetModelInstance()->mi_fnmSource, "Models\\Editor\\Kinro\\Axis.rdx");
  EXPECT_EQ(pmh->GetDescription(), "Axis");
  EXPECT_EQ(StatisticsName(pmh), "Axis");
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

TEST_F(SkeletalModelHolderTest, ModelThatCannotBeLoadedShowsTheAxisWithOneWarningAndKeepsItsName) {
  const struct {
    const char *strCase;
    const char *strModel;
  } aCases[] = {
      {"missing", "ModelsKINRO\\Statues\\Broken.rdx"},
      {"outside the data root", "..\\Statue.rdx"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    // The warnings are counted exactly below, so each case begins with an empty recorder.
    _pRecorder->Clear();
    CModelHolder3 *pmh = Place("");
    ASSERT_NE(pmh, nullptr);
    // A name that reaches the holder other than by a level (a level refuses one outside the root).
    pmh->m_fnModel = CTFileName(c.strModel);
    pmh->SetupModel();
    ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
    // The message goes on with the reason after the line break; just the part naming the file is
    // compared.
    const std::string strStart = std::string("Cannot load kinro model '") + c.strModel + "':\n";
    EXPECT_EQ(StartsOf(_pRecorder->rec_astrWarnings[0], strStart.size()), strStart);
    EXPECT_EQ(pmh->GetModelInstance()->mi_fnmSource, "Models\\Editor\\Kinro\\Axis.rdx");
    EXPECT_EQ(pmh->m_fnModel, c.strModel);
  }
}

// An axis is limited by its size, 0.01 to 1000, and keeps its sign, so mirroring is allowed: -5000
// becomes -1000. The lower limit is the exception, as -0.001 becomes plus 0.01. StretchAll has the
// same limits but no sign to keep: -2 becomes 0.01.
TEST_F(SkeletalModelHolderTest, StretchKeepsEachAxisSizeWithinItsBoundsAndItsSign) {
  const struct {
    const char *strCase;
    std::string strProperties;
    FLOAT3D vXYZ;
    FLOAT fAll;
  } aCases[] = {
      {"defaults", "", FLOAT3D(1, 1, 1), 1},
      {"tiny, huge negative and plain axes", "  \"StretchXYZ\" = (0.001, -5000, 3)\n", FLOAT3D(0.01f, -1000, 3), 1},
      {"a tiny negative axis loses its sign", "  \"StretchXYZ\" = (-0.001, 2, 1)\n", FLOAT3D(0.01f, 2, 1), 1},
      {"StretchAll below the least", "  \"StretchAll\" = -2\n", FLOAT3D(1, 1, 1), 0.01f},
      {"StretchAll above the most", "  \"StretchAll\" = 1500\n  \"StretchXYZ\" = (-2, 1, 1)\n", FLOAT3D(-2, 1, 1), 1000},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CModelHolder3 *pmh = Place(strStatue + c.strProperties);
    ASSERT_NE(pmh, nullptr);
    EXPECT_VEC_NEAR(FLOAT3D(pmh->m_vStretchXYZ), c.vXYZ, 1e-5f);
    EXPECT_FLOAT_EQ(pmh->m_fStretchAll, c.fAll);
    // The instance gets the product of the limited values, which may pass 1000: in the last case X
    // is -2 * 1000 = -2000. The tolerance is wider than for the properties because a float is
    // coarser at that size.
    EXPECT_VEC_NEAR(pmh->GetModelInstance()->mi_vStretch, c.vXYZ * c.fAll, 1e-3f);
  }
  // Mirrored and scaled in the editor.
  CModelHolder3 *pmh = Named3("Statue");
  // This is the holder of the last case, with StretchAll 1000 and X -2. Halving acts on StretchAll
  // alone, giving 500, and the mirroring flips the sign of X, giving 2. Vector components are
  // counted from 1, so (1) is X.
  pmh->MirrorAndStretch(0.5f, TRUE);
  EXPECT_FLOAT_EQ(pmh->m_fStretchAll, 500);
  EXPECT_FLOAT_EQ(pmh->m_vStretchXYZ(1), 2);
}

// "Active" outranks "Collision": an inactive holder is immaterial even when it is set to collide,
// though its shadow flag stays. Polygonal shadows must leave the cluster flag clear, so the flag
// cannot simply mean "has shadows".
TEST_F(SkeletalModelHolderTest, CollisionShadowsBackgroundAndActiveSetItUp) {
  const struct {
    const char *strCase;
    std::string strProperties;
    ULONG ulRenderType, ulCollision, ulFlags;
  } aCases[] = {
      {"cluster shadows by default", "", RT_SKAMODEL, ECF_IMMATERIAL, ENF_CLUSTERSHADOWS},
      {"polygonal shadows are no cluster shadows", "  \"Shadows\" = \"Polygonal\"\n", RT_SKAMODEL, ECF_IMMATERIAL, 0},
      {"background, no shadows", "  \"Background\" = true\n  \"Shadows\" = \"None\"\n", RT_SKAMODEL, ECF_IMMATERIAL,
       ENF_BACKGROUND},
      {"collision", "  \"Collision\" = true\n", RT_SKAMODEL, ECF_MODEL_HOLDER, ENF_CLUSTERSHADOWS},
      {"inactive: an editor model that nothing touches", "  \"Collision\" = true\n  \"Active\" = false\n",
       RT_SKAEDITORMODEL, ECF_IMMATERIAL, ENF_CLUSTERSHADOWS},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CModelHolder3 *pmh = Place(strStatue + c.strProperties);
    ASSERT_NE(pmh, nullptr);
    EXPECT_EQ((ULONG)pmh->GetRenderType(), c.ulRenderType);
    EXPECT_EQ(pmh->GetCollisionFlags(), c.ulCollision);
    EXPECT_EQ(pmh->GetPhysicsFlags(), 0u);
    EXPECT_EQ(pmh->GetFlags() & (ENF_CLUSTERSHADOWS | ENF_BACKGROUND), c.ulFlags);
  }
}

// Two independent things are checked: the shading mode decides what happens to the light, and the
// shadow property decides the returned answer. With "None" the answer is FALSE, yet the light and
// direction stay as they came in.
TEST_F(SkeletalModelHolderTest, ShadingModesReplaceTheEnginesLightAndShadowsDecideTheAnswer) {
  const struct {
    const char *strCase;
    std::string strProperties;
    BOOL bAnswer;
    COLOR colLight, colAmbient;
    FLOAT3D vDirection;
  } aCases[] = {
      {"automatic", "", TRUE, 0x808080FF, 0x909090FF, FLOAT3D(7, 7, 7)},
      {"constant: light summed into the ambient, capped", "  \"Shading mode\" = \"Constant shading\"\n", TRUE, 0,
       0xFFFFFF00, FLOAT3D(7, 7, 7)},
      {"customized", "  \"Shading mode\" = \"Customized shading\"\n  \"Shade. Light color\" = 0x10203000\n"
                     "  \"Shade. Ambient color\" = 0x01020300\n  \"Shade. Light direction\" = (0, 90, 0)\n",
       TRUE, 0x10203000, 0x01020300, FLOAT3D(0, -1, 0)},
      {"no shadows", "  \"Shadows\" = \"None\"\n", FALSE, 0x808080FF, 0x909090FF, FLOAT3D(7, 7, 7)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CModelHolder3 *pmh = Place(c.strProperties);
    ASSERT_NE(pmh, nullptr);
    FLOAT3D vDir(7, 7, 7);
    COLOR colLight = 0x808080FF, colAmbient = 0x909090FF;
    EXPECT_EQ(pmh->AdjustShadingParameters(vDir, colLight, colAmbient), c.bAnswer);
    EXPECT_EQ(colLight, c.colLight);
    EXPECT_EQ(colAmbient, c.colAmbient);
    EXPECT_VEC_NEAR(vDir, c.vDirection, 1e-5f);
  }
}

// Deactivation makes both holders immaterial. Activation must look at the "Collision" property
// before it makes one solid again, or a holder that was never meant to collide would start to
// block after one round of switching.
TEST_F(SkeletalModelHolderTest, ActivationSwitchesTheModelAndOnlyACollidingOneBecomesSolid) {
  const struct {
    const char *strCase;
    std::string strProperties;
    ULONG ulActiveCollision;
  } aCases[] = {
      {"colliding", "  \"Collision\" = true\n", ECF_MODEL_HOLDER},
      // Left as the deactivation left it.
      {"not colliding", "", ECF_IMMATERIAL},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CModelHolder3 *pmh = Place(strStatue + c.strProperties);
    ASSERT_NE(pmh, nullptr);
    pmh->SendEvent(EDeactivate());
    // A sent event is handled when the world runs, so a tick has to pass before the result is
    // read.
    m_pwo->RunTicks(1);
    EXPECT_EQ(pmh->GetRenderType(), RT_SKAEDITORMODEL);
    EXPECT_EQ(pmh->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
    // The switch is kept in the property too, and that is how the state survives a save.
    EXPECT_FALSE(pmh->m_bActive);
    pmh->SendEvent(EActivate());
    m_pwo->RunTicks(1);
    EXPECT_EQ(pmh->GetRenderType(), RT_SKAMODEL);
    EXPECT_EQ(pmh->GetCollisionFlags(), c.ulActiveCollision);
    EXPECT_TRUE(pmh->m_bActive);
  }
}

TEST_F(SkeletalModelHolderTest, RangeDestructionRemovesItWithWhatHangsOnIt) {
  Level(Holder3("Statue", strStatue) + Holder3("Arm", strStatue) + Holder3("Hand", strStatue) +
        Holder3("Bystander", strStatue));
  CModelHolder3 *pmhStatue = Named3("Statue"), *pmhArm = Named3("Arm"), *pmhHand = Named3("Hand");
  // IDs are taken while the holders still exist. After the destruction the pointers must not be
  // followed, so the checks go by ID.
  const ULONG ulStatue = pmhStatue->en_ulID, ulArm = pmhArm->en_ulID, ulHand = pmhHand->en_ulID;
  pmhArm->SetParent(pmhStatue);
  // A chain, not two children of one parent: the hand hangs on the arm. The event goes to the
  // statue alone, so the hand can be reached just by passing it on level by level.
  pmhHand->SetParent(pmhArm);
  pmhStatue->SendEvent(ERangeModelDestruction());
  m_pwo->RunTicks(2);
  EXPECT_FALSE(IsInWorld(ulStatue));
  EXPECT_FALSE(IsInWorld(ulArm));
  EXPECT_FALSE(IsInWorld(ulHand));
  // Exactly one each: the event is handed down, and no holder gets it twice. The bystander, with
  // no parent, must survive.
  EXPECT_EQ(EventsTo(ulArm, ERangeModelDestruction::Code).size(), 1u);
  EXPECT_EQ(EventsTo(ulHand, ERangeModelDestruction::Code).size(), 1u);
  EXPECT_NE(Named3("Bystander"), nullptr);
}

TEST_F(SkeletalModelHolderTest, DamageDeathsAndOtherEventsLeaveItUntouched) {
  CModelHolder3 *pmh = Place(strStatue + "  \"Collision\" = true\n");
  ASSERT_NE(pmh, nullptr);
  const FLOAT fHealth = pmh->GetHealth();
  // The casts give the list a single element type, which the loop needs to deduce it.
  for (INDEX dmt : {(INDEX)DMT_BULLET, (INDEX)DMT_EXPLOSION, (INDEX)DMT_CHAINSAW}) {
    pmh->InflictDirectDamage(pmh, nullptr, dmt, 1000, FLOAT3D(0, 1, 0), FLOAT3D(1, 0, 0));
  }
  pmh->SendEvent(EDeath());
  pmh->SendEvent(ETrigger());
  m_pwo->RunTicks(2);
  EXPECT_FALSE(pmh->IsDeleted());
  EXPECT_FLOAT_EQ(pmh->GetHealth(), fHealth);
  EXPECT_EQ(pmh->GetCollisionFlags(), (ULONG)ECF_MODEL_HOLDER);
  // The stack must hold something before its top is read. The top has to be the event loop still:
  // an event the holder does not know may neither end the loop nor move it to another state.
  ASSERT_FALSE(pmh->en_stslStateStack.empty());
  EXPECT_EQ(pmh->en_stslStateStack.back().sse_slState, CModelHolder3::stEventLoop);
}

TEST_F(SkeletalModelHolderTest, AnswersTheEditorFromItsProperties) {
  CModelHolder3 *pmh = Place(strStatue + "  \"Targetable\" = true\n  \"Classification stretch\" = 2.5\n"
                                         "  \"Max tessellation level\" = 3\n");
  ASSERT_NE(pmh, nullptr);
  EXPECT_TRUE(pmh->IsTargetable());
  // The one number is used for all three axes. 2.5 is exact in a float, so no tolerance is needed.
  EXPECT_VEC_NEAR(pmh->GetClassificationBoxStretch(), FLOAT3D(2.5f, 2.5f, 2.5f), 0);
  EXPECT_FLOAT_EQ(pmh->GetMaxTessellationLevel(), 3);
  CEntityStatistics es;
  EXPECT_TRUE(pmh->FillEntityStatistics(&es));
  // The entity happens to be named "Statue" as well; that the answer comes from the model file,
  // without directory and extension, shows in the empty model test, where the same entity name
  // gives "Axis".
  EXPECT_EQ(es.es_strName, "Statue");
  EXPECT_EQ(es.es_ctCount, 1);
  EXPECT_EQ(es.es_ctAmmount, 1);
  EXPECT_FLOAT_EQ(es.es_fValue, 0);
  EXPECT_EQ(es.es_iScore, 0);
  EXPECT_EQ(pmh->GetDescription(), "Statue");
}

TEST_F(SkeletalModelHolderTest, SavedHolderLoadsAndSavesTheSameAndGoesOnInItsLoop) {
  CModelHolder3 *pmh = Place(strStatue + "  \"StretchXYZ\" = (2, -3, 1)\n  \"Collision\" = true\n");
  ASSERT_NE(pmh, nullptr);
  const ULONG ulID = pmh->en_ulID;
  // Saved while inactive, which differs from the default, so a lost m_bActive would be noticed
  // after loading.
  pmh->SendEvent(EDeactivate());
  m_pwo->RunTicks(1);
  ExpectSavesWhatItLoads();
  auto *pmhLoaded = vl::OfClass<CModelHolder3>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(pmhLoaded, nullptr);
  EXPECT_FALSE(pmhLoaded->m_bActive);
  EXPECT_VEC_NEAR(FLOAT3D(pmhLoaded->m_vStretchXYZ), FLOAT3D(2, -3, 1), 0);
  // Handling this event takes a running event loop. If the loaded holder had not been put back
  // into it, the collision flags would stay immaterial.
  pmhLoaded->SendEvent(EActivate());
  m_pwo->RunTicks(1);
  EXPECT_EQ(pmhLoaded->GetCollisionFlags(), (ULONG)ECF_MODEL_HOLDER);
}

}  // namespace
