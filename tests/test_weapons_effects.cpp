// Spent shells: each kind's model, life and launch, the kinds that show nothing, what is precached for
// them, their initialising event, and a shell saved in flight.
#include "PhysicsHarness.h"
#include <Vorlund/Weapons/PlayerWeaponsEffects.h>
#include <ostream>

namespace {

class SpentShellTest : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Level(Floor());
  }
  void TearDown() override {
    m_apenHeld.clear();
    PhysicsTest::TearDown();
  }
  // Held here, so that one gone at once can still be looked at.
  std::vector<CEntityPointer> m_apenHeld;
  CPlayerWeaponsEffects *Shell(INDEX iType, CEntity *penOwner = nullptr) {
    auto *pen = static_cast<CPlayerWeaponsEffects *>(
        Create("Classes\\PlayerWeaponsEffects.ecl", CPlacement3D(FLOAT3D(0, 5, 0), ANGLE3D(0, 0, 0))));
    m_apenHeld.push_back(pen);
    EWeaponEffectInit eInit;
    eInit.penOwner = penOwner;
    eInit.EwetEffect = (WeaponEffectType)iType;
    pen->Initialize(eInit);
    return pen;
  }
};

struct LifeCase {
  const char *strName;
  friend void PrintTo(const LifeCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iType;
  const char *strModel, *strTexture;  // nullptr: shows nothing
  INDEX ctTicks;                      // how many ticks it lives after it starts
};
class SpentShellLifeTest : public SpentShellTest, public ::testing::WithParamInterface<LifeCase> {};

// A shotgun shell lives 1.5 s, a minigun shell 0.5 s; any other kind is gone at once, having shown
// nothing.
TEST_P(SpentShellLifeTest, EachKindHasItsModelAndItsLife) {
  const LifeCase &lc = GetParam();
  CPlayerWeaponsEffects *pen = Shell(lc.iType);
  const ULONG ulID = pen->en_ulID;
  if (lc.strModel == nullptr) {
    EXPECT_FALSE(IsInWorld(ulID));
    EXPECT_EQ(pen->GetRenderType(), RT_NONE);
    return;
  }
  EXPECT_EQ(CTString(pen->GetModelObject()->GetName()), CTString(lc.strModel));
  EXPECT_EQ(CTString(pen->GetModelObject()->mo_toTexture.GetName()), CTString(lc.strTexture));
  EXPECT_EQ(pen->GetModelObject()->mo_Stretch, FLOAT3D(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(pen->GetPhysicsFlags(), 0x60000202u);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_SHELL);
  EXPECT_TRUE(pen->GetFlags() & ENF_SEETHROUGH);
  EXPECT_TRUE(pen->GetFlags() & ENF_PREDICTABLE);
  m_pwo->RunTicks(lc.ctTicks - 1);
  EXPECT_TRUE(IsInWorld(ulID));
  m_pwo->RunTick();
  EXPECT_FALSE(IsInWorld(ulID));
}
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpentShellLifeTest,
    ::testing::Values(LifeCase{"ShotgunShell", 0, "Models\\Weapons\\SingleShotgun\\Shell\\Shell.mdl",
                               "Models\\Weapons\\SingleShotgun\\Shell\\Shell.tex", 30},
                      LifeCase{"MinigunShell", 1, "Models\\Weapons\\Minigun\\Shell\\Shell.mdl",
                               "Models\\Weapons\\Minigun\\Shell\\Shell.tex", 10},
                      LifeCase{"NoKind", 2, nullptr, nullptr, 0}, LifeCase{"NegativeKind", -1, nullptr, nullptr, 0}),
    [](const ::testing::TestParamInfo<LifeCase> &info) { return std::string(info.param.strName); });

// Thrown out to the right, up and back by three draws of its own stream, with its owner as the launcher
// (none without one), and then falling.
TEST_F(SpentShellTest, AShellIsThrownOutUpAndBack) {
  CEntity *penOwner = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(10, 0, 10), ANGLE3D(0, 0, 0)));
  penOwner->Initialize();
  for (INDEX i = 0; i < 20; i++) {
    SCOPED_TRACE(i);
    CPlayerWeaponsEffects *pen = Shell(i & 1, (i & 2) ? penOwner : nullptr);
    const FLOAT3D v = pen->en_vCurrentTranslationAbsolute;
    EXPECT_TRUE(v(1) >= 2 && v(1) < 3) << v(1);
    EXPECT_TRUE(v(2) >= 5 && v(2) < 6) << v(2);
    EXPECT_TRUE(v(3) > -3 && v(3) <= -2) << v(3);
    EXPECT_EQ(pen->en_penLauncher.ep_pen, (i & 2) ? penOwner : nullptr);
    EXPECT_EQ(pen->m_penOwner.ep_pen, (i & 2) ? penOwner : nullptr);
  }
  CPlayerWeaponsEffects *pen = Shell(0);
  const FLOAT fUp = pen->en_vCurrentTranslationAbsolute(2);
  m_pwo->RunTick();
  EXPECT_LT(pen->en_vCurrentTranslationAbsolute(2), fUp) << "it falls";
}

// The shells are precached model, texture, model, texture, through their class.
TEST_F(SpentShellTest, PrecachingLoadsBothShells) {
  _pRecorder->rec_apPrecaches.clear();
  PrecacheWeaponEffects();
  std::vector<std::string> astr;
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
    astr.push_back(std::string(rp.strClass.c_str()) + " " + rp.strKind.c_str() + " " + rp.strFile.c_str());
  }
  EXPECT_EQ(astr, (std::vector<std::string>{
                      "CPlayerWeaponsEffects Model Models\\Weapons\\SingleShotgun\\Shell\\Shell.mdl",
                      "CPlayerWeaponsEffects Texture Models\\Weapons\\SingleShotgun\\Shell\\Shell.tex",
                      "CPlayerWeaponsEffects Model Models\\Weapons\\Minigun\\Shell\\Shell.mdl",
                      "CPlayerWeaponsEffects Texture Models\\Weapons\\Minigun\\Shell\\Shell.tex"}));
}

TEST_F(SpentShellTest, TheInitialisingEventKeepsItsOwnerCounted) {
  EXPECT_EQ(EWeaponEffectInit::Code, (SLONG)0x01950000);
  CEntityPointer penOwner = Create("Classes\\TestPhysicsProbe.ecl");
  const INDEX ctRefs = penOwner->en_ctReferences;
  {
    EWeaponEffectInit e;
    e.penOwner = penOwner;
    e.EwetEffect = WET_MACHINEGUNSHELL;
    std::unique_ptr<CEntityEvent> pee(e.MakeCopy());
    EXPECT_EQ(penOwner->en_ctReferences, ctRefs + 2);
    ClearToDefault(e);
    EXPECT_EQ(e.penOwner, nullptr);
    EXPECT_EQ(e.EwetEffect, WET_SHOTGUNSHELL);
  }
  EXPECT_EQ(penOwner->en_ctReferences, ctRefs);
}

// Saved in flight, it loads in its wait and still goes at its time; written again it gives the same bytes.
TEST_F(SpentShellTest, AShellSavedInFlightGoesAtItsTime) {
  CPlayerWeaponsEffects *pen = Shell(0);
  const ULONG ulID = pen->en_ulID;
  m_pwo->RunTicks(10);
  auto Bytes = [](CEntity *pen) {
    CTMemoryStream strm;
    pen->Write_t(&strm);
    return strm.mstrm_aubData;
  };
  const std::vector<UBYTE> aubFirst = Bytes(pen);
  CTMemoryStream strm = Save();
  m_pwo->Load_t(strm);
  CEntity *penLoaded = m_pwo->EntityFromID(ulID);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(Bytes(penLoaded), aubFirst);
  m_pwo->RunTicks(19);
  EXPECT_TRUE(IsInWorld(ulID));
  m_pwo->RunTick();
  EXPECT_FALSE(IsInWorld(ulID));
}

}  // namespace
