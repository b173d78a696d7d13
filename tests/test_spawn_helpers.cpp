// The spawn helpers, with recording stand-ins for the flame, debris and basic effect classes.
#include "Harness.h"
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>

namespace {

// Calls the spawn helpers in a small test world and judges them by the entity they return, the
// state they leave on it, the events sent and the console lines gathered in _pRecorder. Those
// lines pile up during a test until Clear is called, so exact comparisons and indexes into them
// depend on which calls came earlier. Where a helper uses chance, the test saves en_ulRandomSeed
// before the call and replays the same draws on another probe, which leaves the first probe's seed
// untouched.
class SpawnHelpers : public EngineTest {
protected:
  // Adds one for each recorded line that starts with the prefix. A prefix ending in a space keeps
  // longer numbers out: "effect 10 " does not count a line for effect 100.
  INDEX CountLines(const char *strPrefix) const {
    INDEX ct = 0;
    for (const CTString &str : _pRecorder->rec_astrConsole) ct += str.HasPrefix(strPrefix);
    return ct;
  }
};

TEST_F(SpawnHelpers, ReminderComesBackAfterItsWait) {
  CEntityPointer penOwner = Create("Classes\\TestProbe.ecl");
  penOwner->Initialize();
  CEntityPointer pen = SpawnReminder(penOwner, 0.5f, 3);
  ASSERT_NE(pen.get(), nullptr);
  EXPECT_TRUE(pen->IsOfClass(vl::names::Reminder));
  // Ten ticks at 20 a second are just the 0.5 s of the wait. The comparison below takes the whole
  // console text, so a second reminder or any other output would fail it too.
  m_pwo->RunTicks(10);
  EXPECT_EQ(_pRecorder->ConsoleText(), CTString::Format("probe %u got reminder 3\n", penOwner->en_ulID));
}

TEST_F(SpawnHelpers, MissingClassIsFatalWithTheHelpersText) {
  CEntityPointer penOwner = Create("Classes\\TestProbe.ecl");
  // Must come after the owner is created, since that needs its own class file; from here on the
  // reminder's class cannot be found.
  _pFileSystem->SetDataRoot(m_pathWrite.c_str());  // no class files at all now
  try {
    SpawnReminder(penOwner, 1.0f, 1);
    FAIL() << "expected the fatal error";
  } catch (const CFatalError &err) {
    EXPECT_TRUE(CTString(err.what()).HasPrefix("Cannot create reminder entity class: ")) << err.what();
  }
}

TEST_F(SpawnHelpers, FlameOnItsOwnerIsNone) {
  CEntityPointer pen = Create("Classes\\TestProbe.ecl");
  // Counted once the probe exists, so an equal count afterwards shows that the refused flame left
  // no entity behind.
  const INDEX ctBefore = m_pwo->EntityCount();
  EXPECT_EQ(SpawnFlame(pen, pen, FLOAT3D(0, 0, 0)).get(), nullptr);
  EXPECT_EQ(m_pwo->EntityCount(), ctBefore);
}

TEST_F(SpawnHelpers, BurningModelKeepsOneFlame) {
  CEntityPointer penOwner = Create("Classes\\TestProbe.ecl");
  CEntityPointer penBurning = Create("Classes\\TestPlainProbe.ecl", CPlacement3D(FLOAT3D(4, 0, 0), ANGLE3D(0, 0, 0)));
  penBurning->InitAsModel();
  // The source point (9, 9, 9) differs from the model's place (4, 0, 0) on purpose: the position
  // checked below tells which of the two the helper used.
  CEntityPointer penFlame = SpawnFlame(penOwner, penBurning, FLOAT3D(9, 9, 9));
  ASSERT_NE(penFlame.get(), nullptr);
  EXPECT_EQ(penFlame->GetPlacement().pl_PositionVector, FLOAT3D(4, 0, 0));
  // A model that already burns gives back the flame it has. Both calls still print a line starting
  // with "flame ", the second one with "again" in it, hence two lines for one entity.
  CEntityPointer penSecond = SpawnFlame(penOwner, penBurning, FLOAT3D(0, 0, 0));
  EXPECT_EQ(penSecond.get(), penFlame.get());
  EXPECT_EQ(CountLines("flame "), 2);
  EXPECT_NE(_pRecorder->ConsoleText().FindSubstr(CTString::Format("flame %u again by %u", penFlame->en_ulID, penOwner->en_ulID)), -1);
}

TEST_F(SpawnHelpers, FlameOnABrushStandsAtTheSource) {
  CEntityPointer penOwner = Create("Classes\\TestProbe.ecl");
  CEntityPointer penBrush = Create("Classes\\TestPlainProbe.ecl");
  penBrush->InitAsBrush();
  // The brush was created without a placement, so (1, 2, 3) can only have come from the source
  // point.
  CEntityPointer penFlame = SpawnFlame(penOwner, penBrush, FLOAT3D(1, 2, 3));
  EXPECT_EQ(penFlame->GetPlacement().pl_PositionVector, FLOAT3D(1, 2, 3));
}

TEST_F(SpawnHelpers, DebrisSizeAndSpeed) {
  CEntityPointer penSpawner = Create("Classes\\TestProbe.ecl");
  // Sets what the Debris_Spawn calls below share, such as the entity size 2 and the colour; both
  // spawns in this test rest on this one call.
  Debris_Begin(EIBT_ROCK, DPT_SMOKETRAIL, BEF_BLOODSTAIN, 2.0f, FLOAT3D(0, 0, 0), FLOAT3D(1, 0, 0), 1.0f, 5.0f, 0x808080FF);
  // Has to be read before the spawn, which moves the seed on with each draw.
  const ULONG ulSeedBefore = penSpawner->en_ulRandomSeed;
  CEntityPointer pen = Debris_Spawn(penSpawner, penSpawner, 0, 0, 0, 0, 0, 0, 0.0f, FLOAT3D(0.5f, 0.5f, 0.5f));
  EXPECT_NE(_pRecorder->ConsoleText().FindSubstr("body 3 trail 2 stain 11 size 1 stretch 1 1 1 colour 808080ff"), -1)
      << _pRecorder->ConsoleText().c_str();
  // No stored speed: no random part, but three random rotations still drawn (six draws in all).
  auto *penDebris = static_cast<CMovableEntity *>(pen.get());
  // The 1 along x comes from the direction (1, 0, 0) and the 5 upwards from the 5.0f given to
  // Debris_Begin.
  EXPECT_EQ(penDebris->en_vCurrentTranslationAbsolute, FLOAT3D(1, 5, 0));
  CEntityPointer penCount = Create("Classes\\TestProbe.ecl");
  // Starting from the saved seed, six draws must end on the spawner's present seed. A draw added
  // to or dropped from the helper breaks the match, even if the debris looks the same.
  penCount->en_ulRandomSeed = ulSeedBefore;
  for (INDEX i = 0; i < 6; i++) penCount->FRnd();
  EXPECT_EQ(penSpawner->en_ulRandomSeed, penCount->en_ulRandomSeed);
  // With a size, the entity size scales it.
  _pRecorder->Clear();
  // A size of 1.5 times the entity size 2 gives 3, whereas the size 0 above gave a plain 1.
  Debris_Spawn(penSpawner, penSpawner, 0, 0, 0, 0, 0, 0, 1.5f, FLOAT3D(0.5f, 0.5f, 0.5f));
  EXPECT_NE(_pRecorder->ConsoleText().FindSubstr("size 3 "), -1) << _pRecorder->ConsoleText().c_str();
}

TEST_F(SpawnHelpers, SurfaceMaps) {
  // Grass has three numbers, 17, 19 and 20, with wood at 18 between them, so a range test from 17
  // to 20 would be wrong. The ends 0 and 255 show that numbers without a surface of their own fall
  // back to stone.
  struct Case {
    INDEX iSurface;
    BulletHitType bht;
    EffectParticlesType ept;
  } aCases[] = {
      {9, BHT_BRUSH_SAND, EPTT_BULLET_SAND},       {12, BHT_BRUSH_WATER, EPTT_BULLET_WATER},
      {13, BHT_BRUSH_RED_SAND, EPTT_BULLET_RED_SAND}, {17, BHT_BRUSH_GRASS, EPTT_BULLET_GRASS},
      {19, BHT_BRUSH_GRASS, EPTT_BULLET_GRASS},    {20, BHT_BRUSH_GRASS, EPTT_BULLET_GRASS},
      {18, BHT_BRUSH_WOOD, EPTT_BULLET_WOOD},      {21, BHT_BRUSH_SNOW, EPTT_BULLET_SNOW},
      {0, BHT_BRUSH_STONE, EPTT_BULLET_STONE},     {255, BHT_BRUSH_STONE, EPTT_BULLET_STONE},
  };
  for (const Case &c : aCases) {
    EXPECT_EQ(SurfaceToBulletHitType(c.iSurface), c.bht) << c.iSurface;
    EXPECT_EQ(SurfaceToEffectParticles(c.iSurface), c.ept) << c.iSurface;
  }
}

TEST_F(SpawnHelpers, BulletStainsBySurfaceAndSound) {
  CEntityPointer penSpawner = Create("Classes\\TestProbe.ecl");
  const FLOAT3D vNormal(0, 1, 0), vPoint(0, 0, 0), vDir(1, -1, 0);
  // The same hit on snow gives effect 55 with FALSE and 54 with TRUE. The two calls after these,
  // with BHT_NONE and BHT_11, must add nothing, so four calls leave two lines.
  SpawnBulletHitEffect(penSpawner, BHT_BRUSH_SNOW, FALSE, vNormal, vPoint, vDir, FLOAT3D(5, 0, 0));
  SpawnBulletHitEffect(penSpawner, BHT_BRUSH_SNOW, TRUE, vNormal, vPoint, vDir, FLOAT3D(5, 0, 0));
  SpawnBulletHitEffect(penSpawner, BHT_NONE, TRUE, vNormal, vPoint, vDir, FLOAT3D(5, 0, 0));
  SpawnBulletHitEffect(penSpawner, BHT_11, TRUE, vNormal, vPoint, vDir, FLOAT3D(5, 0, 0));
  // Stops the test on a wrong count, because the checks below index records 0 and 1.
  ASSERT_EQ(CountLines("effect "), 2);
  // The effect stands a tenth of the direction back from the hit point: (0, 0, 0) - 0.1 * (1, -1,
  // 0) = (-0.1, 0.1, 0). Its direction is d - 2(d.n)n, here (1, -1, 0) + 2 * (0, 1, 0) = (1, 1,
  // 0).
  EXPECT_TRUE(_pRecorder->rec_astrConsole[0].HasPrefix("effect 55 at -0.1 0.1 0 ")) << _pRecorder->rec_astrConsole[0].c_str();
  EXPECT_TRUE(_pRecorder->rec_astrConsole[1].HasPrefix("effect 54 ")) << _pRecorder->rec_astrConsole[1].c_str();
  // The bullet's direction reflected on the surface.
  EXPECT_NE(_pRecorder->rec_astrConsole[0].FindSubstr("direction 1 1 0"), -1) << _pRecorder->rec_astrConsole[0].c_str();
}

TEST_F(SpawnHelpers, BloodSpillsOnlyForShortDistancesAndHalfTheTime) {
  CEntityPointer penSpawner = Create("Classes\\TestProbe.ecl");
  const FLOAT3D vNormal(0, 1, 0), vPoint(0, 0, 0), vDir(0, -1, 0);
  SpawnBulletHitEffect(penSpawner, BHT_FLESH, TRUE, vNormal, vPoint, vDir, FLOAT3D(25, 0, 0));
  SpawnBulletHitEffect(penSpawner, BHT_FLESH, TRUE, vNormal, vPoint, vDir, FLOAT3D(0.01f, 0, 0));
  INDEX ctSpills = 0;
  for (INDEX i = 0; i < 200; i++) {
    // Taken before the call, whose draw decides whether this hit spills.
    ULONG ulSeed = penSpawner->en_ulRandomSeed;
    const INDEX ctBefore = CountLines("effect 10 ");
    // The distance (3, 0, 4) is 5 long, short enough to spill.
    SpawnBulletHitEffect(penSpawner, BHT_FLESH, TRUE, vNormal, vPoint, vDir, FLOAT3D(3, 0, 4));
    // Exactly the even draws spill.
    CEntityPointer penCheck = Create("Classes\\TestProbe.ecl");
    // Repeats the helper's first draw on a fresh probe. This ties the test to the order of draws:
    // another draw placed ahead of the spill decision would break it.
    penCheck->en_ulRandomSeed = ulSeed;
    const BOOL bEven = (penCheck->IRnd() & 1) == 0;
    EXPECT_EQ(CountLines("effect 10 ") - ctBefore, bEven ? 1 : 0);
    ctSpills += bEven;
  }
  // An even split of 200 hits is 100; the limits leave 40 on either side, so they catch a lopsided
  // choice and not ordinary scatter.
  EXPECT_GT(ctSpills, 60);
  EXPECT_LT(ctSpills, 140);
  // Red blood; green for acid, stretched along the surface.
  EXPECT_NE(_pRecorder->ConsoleText().FindSubstr("colour fa1414ff"), -1);
}

TEST_F(SpawnHelpers, KickNeedsMassAndTheMovableFlag) {
  CEntityPointer penPlayer = Create("Classes\\TestFiftyKiloPlayer.ecl");  // not yet started: nothing moves it
  auto *pen = static_cast<CMovableEntity *>(penPlayer.get());
  // Kicked before the flag is set, so the speed must stay zero although the entity has a mass.
  KickEntity(pen, FLOAT3D(0, 10, 0));
  EXPECT_EQ(pen->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0));  // not movable
  pen->SetPhysicsFlags(EPF_MOVABLE);
  KickEntity(pen, FLOAT3D(0, 10, 0));
  // 10 * 100 / 50 = 20: lighter entities gain more speed from the same kick.
  EXPECT_EQ(pen->en_vCurrentTranslationAbsolute, FLOAT3D(0, 20, 0));  // the kick over 50 kg, per 100
  CEntityPointer penProbe = Create("Classes\\TestProbe.ecl");  // no entity information
  // With the flag set, the missing mass is all that can stop this kick. Nothing is checked after
  // it or after the null entity below; the test passes if both calls return.
  penProbe->SetPhysicsFlags(EPF_MOVABLE);
  KickEntity(penProbe, FLOAT3D(0, 10, 0));
  KickEntity(nullptr, FLOAT3D(0, 10, 0));
}

TEST_F(SpawnHelpers, RangeSoundOnlyFromPlayers) {
  CEntityPointer penPlayer = Create("Classes\\Player.ecl");
  CEntityPointer penNear = Create("Classes\\TestProbe.ecl", CPlacement3D(FLOAT3D(3, 0, 0), ANGLE3D(0, 0, 0)));
  CEntityPointer penFar = Create("Classes\\TestProbe.ecl", CPlacement3D(FLOAT3D(30, 0, 0), ANGLE3D(0, 0, 0)));
  penNear->Initialize();
  penFar->Initialize();
  // The first argument is the one that must be a player. This call comes first so that the single
  // event counted later can only be from the real player's call.
  SpawnRangeSound(penNear, penPlayer, SNDT_PLAYER, 10);  // the "player" is not one
  EXPECT_TRUE(EventsTo(penNear, ESound::Code).empty());
  // With a range of 10, the probe 3 away hears the sound and the one 30 away does not.
  SpawnRangeSound(penPlayer, penPlayer, SNDT_PLAYER, 10);
  EXPECT_EQ(EventsTo(penNear, ESound::Code).size(), 1u);
  EXPECT_TRUE(EventsTo(penFar, ESound::Code).empty());
}

}  // namespace

namespace {

// Component numbers, with 9500 in the upper bits and the component's own number in the low byte:
// (9500 << 8) + 1 is 2432001. The probe is asked for its data by these same numbers.
constexpr ULONG MODEL_BODY = (9500 << 8) + 1, TEXTURE_BODY = (9500 << 8) + 2, TEXTURE_SHINE = (9500 << 8) + 3,
                MODEL_HEAD = (9500 << 8) + 4;

TEST_F(SpawnHelpers, ModelsDressedFromComponents) {
  CEntityPointer pen = Create("Classes\\TestComponentProbe.ecl");
  pen->Initialize();
  CModelObject &mo = *pen->GetModelObject();
  // A zero stands for no texture, which is why the specular and bump slots must be null below.
  SetComponents(pen, mo, MODEL_BODY, TEXTURE_BODY, TEXTURE_SHINE, 0, 0);
  EXPECT_EQ(mo.GetData(), pen->GetModelDataForComponent(MODEL_BODY));
  EXPECT_EQ(mo.mo_toTexture.GetData(), pen->GetTextureDataForComponent(TEXTURE_BODY));
  EXPECT_EQ(mo.mo_toReflection.GetData(), pen->GetTextureDataForComponent(TEXTURE_SHINE));
  EXPECT_EQ(mo.mo_toSpecular.GetData(), nullptr);
  EXPECT_EQ(mo.mo_toBump.GetData(), nullptr);
  AddAttachmentToModel(pen, mo, 2, MODEL_HEAD, TEXTURE_BODY, 0, 0, 0);
  // Stops here on a missing attachment, since the next line dereferences it.
  ASSERT_NE(mo.GetAttachmentModel(2), nullptr);
  EXPECT_EQ(mo.GetAttachmentModel(2)->amo_moModelObject.GetData(), pen->GetModelDataForComponent(MODEL_HEAD));
  RemoveAttachmentFromModel(mo, 2);
  EXPECT_EQ(mo.GetAttachmentModel(2), nullptr);
}

TEST_F(SpawnHelpers, DebrisFromATemplateHolder) {
  CEntityPointer penDestroyed = Create("Classes\\TestComponentProbe.ecl");
  CEntityPointer penTemplate = Create("Classes\\TestComponentProbe.ecl");
  penDestroyed->Initialize();
  // The template is not initialized yet and so has no model to copy; the helper answers with null
  // instead of an entity.
  EXPECT_EQ(Debris_Spawn_Template(EIBT_WOOD, DPT_NONE, BEF_NONE, penDestroyed, nullptr, penTemplate, FLOAT3D(1, 1, 1),
                                  0, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), FLOAT3D(0, 0, 0),
                                  ANGLE3D(0, 0, 0), FALSE, 0, 0xFFFFFFFF).get(),
            nullptr);  // the template has no model yet
  // Gives the template its model object, which SetComponents then fills; the order cannot be
  // turned round.
  penTemplate->Initialize();
  SetComponents(penTemplate, *penTemplate->GetModelObject(), MODEL_BODY, TEXTURE_BODY, 0, 0, 0);
  // Launched in world axes whatever the piece's orientation.
  CEntityPointer pen = Debris_Spawn_Template(EIBT_WOOD, DPT_SPARKS, BEF_BLOODSTAIN, penDestroyed, nullptr, penTemplate,
                                             FLOAT3D(2, 2, 2), 0, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(90, 0, 0)),
                                             FLOAT3D(0, 0, -10), ANGLE3D(0, 0, 0), TRUE, 1.5f, 0x112233FF);
  ASSERT_NE(pen.get(), nullptr);
  // Read straight after the spawn, before a tick can change the speed. The components count from
  // 1, so v(3) is z, and the checks allow for rounding from the rotation.
  const FLOAT3D v = static_cast<CMovableEntity *>(pen.get())->en_vCurrentTranslationAbsolute;
  EXPECT_NEAR(v(1), 0, 1e-4f);
  EXPECT_NEAR(v(3), -10, 1e-4f);
  EXPECT_NE(_pRecorder->ConsoleText().FindSubstr("body 7 trail 3 stain 11 size 1 stretch 2 2 2 colour 112233ff"), -1)
      << _pRecorder->ConsoleText().c_str();
}

}  // namespace
