// The crate bus as the engine drives it: its seated passengers with their heads, textures and idles, its
// blow-up on EStop (heads thrown as debris, explosions along the seats in the world's axes, its children
// destroyed, the bus gone 2 s later), its showing and hiding, its carrier's afterburner, what it does with
// a seat or a debris class it cannot have, the stop it loses at its start, its save and its catalogue row.
#include "HostCatalogue.h"
#include "ParticleHarness.h"
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/Enemies/Special/CrateBus.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/World/Light.h>
#include <cmath>
#include <cstdio>
#include <limits>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr const char *BUS_CLASS = "Classes\\CrateBus.ecl";
constexpr const char *BUS_MODEL = "ModelsMP\\CutSequences\\CrateBus\\CrateBus.mdl";
constexpr const char *BODY_MODEL = "ModelsMP\\Enemies\\Morvane\\Morvane.mdl";
constexpr const char *HEAD_MODEL = "ModelsMP\\Enemies\\Morvane\\Head.mdl";
constexpr const char *HEAD_TEXTURE = "ModelsMP\\Enemies\\Morvane\\Head.tex";
constexpr INDEX ctSeats = CCrateBus::ctSeats;
constexpr INDEX ctBeforeLoop = 3;  // the first 0.1 s and a tick more
constexpr INDEX ticksPerSecond = 20;

// The entity's random stream, as the engine draws it, to follow the draws the bus makes.
struct Draws {
  ULONG ulSeed;
  ULONG Next() { return ulSeed = ulSeed * 1664525u + 1013904223u; }
  ULONG I() { return Next() >> 16; }
  FLOAT F() { return (FLOAT)(Next() >> 8) * (1.0f / 16777216.0f); }
};

// What a witness of a thrown head printed.
struct HeadDebris {
  FLOAT3D v;
  ANGLE3D a;
  int iBody, bModel, bTexture, bOthers, iAnim;
  float fSize;
  int iTrail, iStain;
  unsigned ulColour;
  int bShading, bImmaterial;
  float fStainSize;
  FLOAT3D vStretch;
  int bPapa;
};
// What a witness of a passenger's explosion printed.
struct Blast {
  int iType;
  FLOAT3D v;
  ANGLE3D a;
  FLOAT3D vStretch;
  unsigned ulColour;
  FLOAT3D vNormal, vDirection;
};
}  // namespace

class CrateBusTest : public ParticleStageTest {
protected:
  using EngineTest::Lines;  // the console's, not the particle calls'
  void SetUp() override {
    ParticleStageTest::SetUp();
    // Witnesses in place of the debris and the basic effect: they print where they were made and stay.
    std::filesystem::create_directories(m_pathWrite / "Classes");
    std::ofstream(m_pathWrite / "Classes" / "Debris.ecl") << "library VorlundStandins\nclass CBusDebrisWitness\n";
    std::ofstream(m_pathWrite / "Classes" / "BasicEffect.ecl") << "library VorlundStandins\nclass CBusEffectWitness\n";
  }
  CCrateBus *Bus(const FLOAT3D &v = FLOAT3D(10, 5, -20), ANGLE aHeading = 0,
                 const std::function<void(CCrateBus &)> &fnSetUp = {}) {
    return CreateStarted<CCrateBus>(BUS_CLASS, CPlacement3D(v, ANGLE3D(aHeading, 0, 0)), [&](CCrateBus &en) {
      if (fnSetUp) fnSetUp(en);
    });
  }
  // A bus past its first 0.1 s, in its main loop.
  CCrateBus *ReadyBus(const FLOAT3D &v = FLOAT3D(10, 5, -20), ANGLE aHeading = 0,
                      const std::function<void(CCrateBus &)> &fnSetUp = {}) {
    CCrateBus *pen = Bus(v, aHeading, fnSetUp);
    m_pwo->RunTicks(ctBeforeLoop);
    return pen;
  }
  void Send(CEntity *pen, const CEntityEvent &ee, INDEX ctTicks = 1) {
    pen->SendEvent(ee);
    m_pwo->RunTicks(ctTicks);
  }
  void FreshWorld() {
    _pRecorder->Clear();
    NewWorld();
  }
  std::vector<HeadDebris> HeadsFrom(size_t iMark) const {
    std::vector<HeadDebris> a;
    for (const std::string &str : Lines("bus debris ", iMark)) {
      HeadDebris d{};
      unsigned id = 0;
      const int ct = std::sscanf(
          str.c_str(),
          "bus debris %u at %f %f %f angles %f %f %f body %d model %d texture %d others %d anim %d size %f trail %d "
          "stain %d colour %x shading %d immaterial %d stain size %f stretch %f %f %f papa %d",
          &id, &d.v(1), &d.v(2), &d.v(3), &d.a(1), &d.a(2), &d.a(3), &d.iBody, &d.bModel, &d.bTexture, &d.bOthers,
          &d.iAnim, &d.fSize, &d.iTrail, &d.iStain, &d.ulColour, &d.bShading, &d.bImmaterial, &d.fStainSize,
          &d.vStretch(1), &d.vStretch(2), &d.vStretch(3), &d.bPapa);
      EXPECT_EQ(ct, 23) << str;
      a.push_back(d);
    }
    return a;
  }
  std::vector<Blast> BlastsFrom(size_t iMark) const {
    std::vector<Blast> a;
    for (const std::string &str : Lines("bus effect ", iMark)) {
      Blast b{};
      const int ct = std::sscanf(str.c_str(),
                                 "bus effect %d at %f %f %f angles %f %f %f stretch %f %f %f colour %x normal %f %f %f "
                                 "direction %f %f %f",
                                 &b.iType, &b.v(1), &b.v(2), &b.v(3), &b.a(1), &b.a(2), &b.a(3), &b.vStretch(1),
                                 &b.vStretch(2), &b.vStretch(3), &b.ulColour, &b.vNormal(1), &b.vNormal(2),
                                 &b.vNormal(3), &b.vDirection(1), &b.vDirection(2), &b.vDirection(3));
      EXPECT_EQ(ct, 17) << str;
      a.push_back(b);
    }
    return a;
  }
  static CModelObject *Body(CCrateBus *pen, INDEX iSeat) { return pen->SeatBody(iSeat); }
  static CModelObject *Head(CCrateBus *pen, INDEX iSeat) { return pen->SeatHead(iSeat); }
  static void ExpectNear(const FLOAT3D &v, const FLOAT3D &vExpected) {
    for (INDEX i = 1; i <= 3; i++) EXPECT_NEAR(v(i), vExpected(i), 1e-3f) << "axis " << i;
  }
  // The bus model of the test's own: only the seats below ctSlots.
  static void BusModelWithSeats(INDEX ctSlots) {
    CModelData md;
    md.ad_aAnims = {CAnimInfo("Default", 1, 1)};
    for (INDEX i = 0; i < ctSlots; i++) {
      CAttachmentSlot as;
      as.as_iIndex = i;
      md.md_aSlots.push_back(as);
    }
    _pAssets->RegisterModel(BUS_MODEL, md);
  }
};

// ---- the passengers

// Every seat carries a body with a head on it, in their own models and textures; the bus itself shows,
// neither moves nor collides, and is stretched with its seats.
TEST_F(CrateBusTest, SeatsTwentyFourBodiesEachWithAHead) {
  CCrateBus *pen = Bus(FLOAT3D(0, 0, 0), 0, [](CCrateBus &en) { en.m_fStretch = 2; });
  EXPECT_EQ(pen->GetRenderType(), (ULONG)RT_MODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pen->GetCollisionFlags(), 0u);
  EXPECT_EQ(pen->GetName(), "Crate bus");
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_TRUE(pen->IsImportant());
  EXPECT_EQ(pen->GetModelObject()->GetName(), BUS_MODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_lhAttachments.size(), (size_t)ctSeats);
  ExpectNear(pen->GetModelObject()->mo_Stretch, FLOAT3D(2, 2, 2));
  for (INDEX iSeat = 0; iSeat < ctSeats; iSeat++) {
    SCOPED_TRACE(iSeat);
    CModelObject *pmoBody = Body(pen, iSeat);
    ASSERT_NE(pmoBody, nullptr);
    EXPECT_EQ(pmoBody->GetName(), BODY_MODEL);
    EXPECT_EQ(pmoBody->mo_toTexture.GetName(), "ModelsMP\\Enemies\\Morvane\\Morvane.tex");
    ExpectNear(pmoBody->mo_Stretch, FLOAT3D(2, 2, 2));
    EXPECT_EQ(pmoBody->mo_lhAttachments.size(), 1u);
    CModelObject *pmoHead = Head(pen, iSeat);
    ASSERT_NE(pmoHead, nullptr);
    EXPECT_EQ(pmoHead->GetName(), HEAD_MODEL);
    EXPECT_EQ(pmoHead->mo_toTexture.GetName(), HEAD_TEXTURE);
  }
  // The stand-in bus model puts its seats where the effects of the seats go.
  CAttachmentModelObject *pamo21 = pen->GetModelObject()->GetAttachmentModel(21);
  ASSERT_NE(pamo21, nullptr);
  ExpectNear(pamo21->amo_plRelative.pl_PositionVector, FLOAT3D(1, 1, 13.5f));
}

// It precaches the bomb its explosions start with and the default head, nothing else.
TEST_F(CrateBusTest, PrecachesTheBombAndTheDefaultHead) {
  CCrateBus *pen = Bus();
  _pRecorder->rec_apPrecaches.clear();
  pen->Precache();
  std::vector<std::string> astr;
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
    if (rp.strClass != "CCrateBus") continue;
    astr.push_back(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str() +
                   (rp.strKind == "Class" ? " " + std::to_string(rp.iUser) : ""));
  }
  EXPECT_EQ(astr, (std::vector<std::string>{"Class Classes\\BasicEffect.ecl 18", std::string("Texture ") + HEAD_TEXTURE}));
}

// The idle of a seat by its parity: the even seats read the first of the two draws every seat makes, the
// odd ones the second; each loops, its start up to 10 s ahead by a third draw.
TEST_F(CrateBusTest, EachSeatIdlesInALoopPickedByItsParity) {
  Draws d{};
  CCrateBus *pen = Bus(FLOAT3D(0, 0, 0), 0, [&](CCrateBus &en) { d.ulSeed = en.en_ulRandomSeed; });
  const TIME tmNow = _pTimer->CurrentTick();
  for (INDEX iSeat = 0; iSeat < ctSeats; iSeat++) {
    SCOPED_TRACE(iSeat);
    const ULONG ulEven = d.I();
    const ULONG ulOdd = d.I();
    const FLOAT fPhase = d.F();
    const INDEX iAnim = iSeat % 2 == 0 ? 30 + (INDEX)(ulEven % 6) : 36 + (INDEX)(ulOdd % 8);
    CModelObject *pmoBody = Body(pen, iSeat);
    ASSERT_NE(pmoBody, nullptr);
    EXPECT_EQ(pmoBody->GetAnim(), iAnim);
    EXPECT_EQ(pmoBody->ao_ulFlags & AOF_LOOPING, (ULONG)AOF_LOOPING);
    EXPECT_NEAR(pmoBody->ao_tmAnimStart, tmNow + 10 * fPhase, 1e-3);
  }
}

// An empty name keeps the default head; a texture of its own is put on; one that cannot be loaded
// (marked missing, or a name that leaves the data root) prints the engine's error and keeps the default.
TEST_F(CrateBusTest, AHeadTextureThatCannotBeLoadedPrintsTheErrorAndKeepsTheDefault) {
  const char *strFace = "Models\\Test\\BusFace.tex";
  const char *strMissing = "Models\\Test\\NoFace.tex";
  const char *strOutside = "..\\Outside.tex";
  _pAssets->MarkMissing(CTFileName(strMissing));
  const struct {
    const char *strTexture;
    const char *strShown;
    bool bError;
  } aCases[] = {
      {.strTexture = "", .strShown = HEAD_TEXTURE, .bError = false},
      {.strTexture = strFace, .strShown = strFace, .bError = false},
      {.strTexture = strMissing, .strShown = HEAD_TEXTURE, .bError = true},
      {.strTexture = strOutside, .strShown = HEAD_TEXTURE, .bError = true},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strTexture);
    FreshWorld();
    const std::string strError = ErrorOf([&] { _pAssets->ObtainTexture_t(CTFileName(c.strTexture)); });
    const size_t iMark = ConsoleMark();
    CCrateBus *pen = Bus(FLOAT3D(0, 0, 0), 0, [&](CCrateBus &en) { en.m_afnmHeadTexture[5] = CTFileName(c.strTexture); });
    ASSERT_NE(Head(pen, 5), nullptr);
    EXPECT_EQ(Head(pen, 5)->mo_toTexture.GetName(), c.strShown);
    EXPECT_NE(Head(pen, 5)->mo_toTexture.GetData(), nullptr);
    EXPECT_EQ(Head(pen, 4)->mo_toTexture.GetName(), HEAD_TEXTURE);
    std::vector<std::string> astrExpected;
    if (c.bError) astrExpected.push_back(strError + "\n");
    EXPECT_EQ(Lines("", iMark), astrExpected);
  }
}

// A level cannot hand the bus a name that leaves the data root: the level is refused at its line, so
// such a name comes only another way (as above) and then takes the load's failure.
TEST_F(CrateBusTest, ALevelWithAHeadTextureOutsideTheDataRootIsRefusedAtItsLine) {
  const std::string strError = ErrorOf([&] {
    ParseLevel_t(*m_pwo,
                 "vorlund-level 1\nentity \"Classes\\CrateBus.ecl\"\n  \"Name\" = \"Bus\"\n"
                 "  \"Head texture 05\" = \"..\\Outside.tex\"\n  at (0, 0, 0)\nend\n",
                 "Levels\\Test.lvl");
  });
  EXPECT_EQ(strError.rfind("Levels\\Test.lvl:4: property \"Head texture 05\": ", 0), 0u) << strError;
}

// A bus model without some of the seats leaves those seats empty, and the bus still blows up whole.
TEST_F(CrateBusTest, ASeatTheBusModelLacksStaysEmpty) {
  BusModelWithSeats(20);
  CCrateBus *pen = ReadyBus();
  EXPECT_EQ(pen->GetModelObject()->mo_lhAttachments.size(), 20u);
  for (INDEX iSeat = 0; iSeat < ctSeats; iSeat++) EXPECT_EQ(Body(pen, iSeat) != nullptr, iSeat < 20) << iSeat;
  const size_t iMark = ConsoleMark();
  Send(pen, EStop());
  EXPECT_EQ(HeadsFrom(iMark).size(), (size_t)ctSeats);
  EXPECT_EQ(BlastsFrom(iMark).size(), 24u);
}

// ---- the blow-up

// On a stop the heads fly off from above the seats and every third seat explodes, in the world's axes from
// the bus whatever its turn, all times "Stretch": seat 0 at (-1, 1 + r, -14.5), seat 21 at z 13.5, the
// heads at (Stretch + 3 + r) Stretch. The heads start unturned; the explosions take the bus's angles.
TEST_F(CrateBusTest, HeadsAndExplosionsGoAlongTheSeatsInTheWorldsAxes) {
  const struct {
    FLOAT fStretch;
    ANGLE aHeading;
  } aCases[] = {{.fStretch = 1, .aHeading = 0}, {.fStretch = 2, .aHeading = 0}, {.fStretch = 1, .aHeading = 90},
                {.fStretch = 2, .aHeading = 90}};
  const FLOAT3D vBus(10, 5, -20);
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "stretch " << c.fStretch << " heading " << c.aHeading);
    FreshWorld();
    CCrateBus *pen = ReadyBus(vBus, c.aHeading, [&](CCrateBus &en) { en.m_fStretch = c.fStretch; });
    const FLOAT s = c.fStretch;
    const size_t iMark = ConsoleMark();
    Send(pen, EStop());
    const std::vector<HeadDebris> aHeads = HeadsFrom(iMark);
    ASSERT_EQ(aHeads.size(), (size_t)ctSeats);
    for (INDEX iSeat = 0; iSeat < ctSeats; iSeat++) {
      SCOPED_TRACE(iSeat);
      const FLOAT3D v = aHeads[(size_t)iSeat].v - vBus;
      EXPECT_NEAR(v(1), (iSeat % 2 == 0 ? -1.0f : 1.0f) * s, 1e-3f);
      EXPECT_NEAR(v(3), (2.8f * (FLOAT)(iSeat / 2) - 14.5f) * s, 1e-3f);
      EXPECT_GE(v(2), (s + 3) * s - 1e-3f);
      EXPECT_LT(v(2), (s + 4) * s);
      ExpectNear(aHeads[(size_t)iSeat].a, ANGLE3D(0, 0, 0));
    }
    const std::vector<Blast> aBlasts = BlastsFrom(iMark);
    ASSERT_EQ(aBlasts.size(), 24u);
    for (size_t i = 0; i < aBlasts.size(); i++) {
      const INDEX iSeat = 3 * (INDEX)(i / 3);
      SCOPED_TRACE(iSeat);
      const FLOAT3D v = aBlasts[i].v - vBus;
      EXPECT_NEAR(v(1), (iSeat % 2 == 0 ? -1.0f : 1.0f) * s, 1e-3f);
      EXPECT_NEAR(v(3), (2.8f * (FLOAT)(iSeat / 2) - 14.5f) * s, 1e-3f);
      EXPECT_GE(v(2), 1 * s - 1e-3f);
      EXPECT_LT(v(2), 2 * s);
      // One place for the three effects of a seat.
      ExpectNear(aBlasts[i].v, aBlasts[3 * (i / 3)].v);
      ExpectNear(aBlasts[i].a, ANGLE3D(c.aHeading, 0, 0));
    }
  }
}

// A "Stretch" the model cannot take (beyond the world's range, or no number) places the heads and the
// explosions by the stretch the model took, so that they stay in a world (without it they stood at infinity).
TEST_F(CrateBusTest, AStretchTheModelCannotTakePlacesThePiecesByTheOneItTook) {
  const struct {
    FLOAT fStretch;
    FLOAT fTaken;
  } aCases[] = {{.fStretch = 3e38f, .fTaken = MAX_STRETCH},
                {.fStretch = -3e38f, .fTaken = -MAX_STRETCH},
                {.fStretch = std::numeric_limits<FLOAT>::quiet_NaN(), .fTaken = 1}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fStretch);
    FreshWorld();
    CCrateBus *pen = ReadyBus(FLOAT3D(0, 0, 0), 0, [&](CCrateBus &en) { en.m_fStretch = c.fStretch; });
    EXPECT_FLOAT_EQ(pen->GetModelObject()->mo_Stretch(1), c.fTaken);
    const size_t iMark = ConsoleMark();
    Send(pen, EStop());
    const std::vector<HeadDebris> aHeads = HeadsFrom(iMark);
    const std::vector<Blast> aBlasts = BlastsFrom(iMark);
    ASSERT_EQ(aHeads.size(), (size_t)ctSeats);
    ASSERT_EQ(aBlasts.size(), 24u);
    EXPECT_NEAR(aHeads[1].v(1), c.fTaken, std::fabs(c.fTaken) * 1e-5f);
    EXPECT_NEAR(aHeads[1].v(3), -14.5f * c.fTaken, std::fabs(c.fTaken) * 1e-4f);
    EXPECT_FLOAT_EQ(aHeads[1].fSize, c.fTaken);
    for (const HeadDebris &d : aHeads) EXPECT_TRUE(std::isfinite(d.v(1)) && std::isfinite(d.v(2)) && std::isfinite(d.v(3)));
    for (const Blast &b : aBlasts) EXPECT_TRUE(std::isfinite(b.v(1)) && std::isfinite(b.v(2)) && std::isfinite(b.v(3)));
  }
}

// Each head is a flesh piece of the head model with the default head texture, at the bus's size, trailing
// the afterburner and leaving a growing blood stain of size 4, thrown without a launcher up and out and
// set spinning; each explosion is a bomb, its debris and its smoke at "Explosion Stretch".
TEST_F(CrateBusTest, TheStopThrowsFleshHeadsAndSetsOffEightExplosionsOfThree) {
  CCrateBus *pen = ReadyBus(FLOAT3D(10, 5, -20), 0, [](CCrateBus &en) {
    en.m_fStretch = 1.5f;
    en.m_fExplosionStretch = 3;
  });
  const size_t iMark = ConsoleMark();
  const size_t iLaunches = _pRecorder->rec_alLaunches.size();
  const size_t iCreated = _pRecorder->rec_aeCreated.size();
  Send(pen, EStop());
  for (const HeadDebris &d : HeadsFrom(iMark)) {
    EXPECT_EQ(d.iBody, (int)EIBT_FLESH);
    EXPECT_EQ(d.bModel, 1);
    EXPECT_EQ(d.bTexture, 1);
    EXPECT_EQ(d.bOthers, 0);
    EXPECT_EQ(d.iAnim, 0);
    EXPECT_FLOAT_EQ(d.fSize, 1.5f);
    EXPECT_EQ(d.iTrail, (int)DPT_AFTERBURNER);
    EXPECT_EQ(d.iStain, (int)BEF_BLOODSTAINGROW);
    EXPECT_EQ(d.ulColour, 0xFFFFFFFFu);
    EXPECT_EQ(d.bShading, 0);
    EXPECT_EQ(d.bImmaterial, 0);
    EXPECT_FLOAT_EQ(d.fStainSize, 4);
    ExpectNear(d.vStretch, FLOAT3D(1, 1, 1));
    EXPECT_EQ(d.bPapa, 0);
  }
  std::vector<CRecordedLaunch> aLaunches(_pRecorder->rec_alLaunches.begin() + (ptrdiff_t)iLaunches,
                                         _pRecorder->rec_alLaunches.end());
  ASSERT_EQ(aLaunches.size(), (size_t)ctSeats);
  for (const CRecordedLaunch &l : aLaunches) {
    EXPECT_EQ(l.slLauncher, -1);
    EXPECT_FALSE(l.bPropelled);
    EXPECT_GE(l.vVelocity(1), -30);
    EXPECT_LT(l.vVelocity(1), 30);
    EXPECT_GE(l.vVelocity(2), 15);
    EXPECT_LT(l.vVelocity(2), 60);
    EXPECT_GE(l.vVelocity(3), -30);
    EXPECT_LT(l.vVelocity(3), 30);
    auto *penHead = dynamic_cast<CMovableEntity *>(m_pwo->EntityFromID((ULONG)l.slID));
    ASSERT_NE(penHead, nullptr);
    for (INDEX i = 1; i <= 3; i++) {
      EXPECT_GE(penHead->GetDesiredRotation()(i), -100);
      EXPECT_LT(penHead->GetDesiredRotation()(i), 100);
    }
  }
  const std::vector<Blast> aBlasts = BlastsFrom(iMark);
  ASSERT_EQ(aBlasts.size(), 24u);
  const int aiTypes[] = {BEF_BOMB, BEF_EXPLOSION_DEBRIS, BEF_EXPLOSION_SMOKE};
  for (size_t i = 0; i < aBlasts.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(aBlasts[i].iType, aiTypes[i % 3]);
    ExpectNear(aBlasts[i].vStretch, FLOAT3D(3, 3, 3));
    EXPECT_EQ(aBlasts[i].ulColour, 0xFFFFFFFFu);
    ExpectNear(aBlasts[i].vNormal, FLOAT3D(0, 1, 0));
    ExpectNear(aBlasts[i].vDirection, FLOAT3D(0, 1, 0));
  }
  // All of it made by the bus, and nothing else.
  size_t ctByBus = 0;
  for (size_t i = iCreated; i < _pRecorder->rec_aeCreated.size(); i++) {
    if (_pRecorder->rec_aeCreated[i].slBy == (SLONG)pen->en_ulID) ctByBus++;
  }
  EXPECT_EQ(ctByBus, 48u);
  EXPECT_EQ(pen->m_iPassengers, -8);
}

// The bus vanishes from the game at once, its seats empty, and the entity goes 2 s later.
TEST_F(CrateBusTest, TheBusVanishesAtOnceAndIsGoneTwoSecondsLater) {
  CCrateBus *pen = ReadyBus();
  const ULONG ulID = pen->en_ulID;
  Send(pen, EStop());
  EXPECT_EQ(pen->GetRenderType(), (ULONG)RT_EDITORMODEL);
  EXPECT_TRUE(pen->GetModelObject()->mo_lhAttachments.empty());
  m_pwo->RunTicks(2 * ticksPerSecond - 2);
  EXPECT_TRUE(IsInWorld(ulID));
  m_pwo->RunTicks(2);
  EXPECT_FALSE(IsInWorld(ulID));
}

// What is parented to the bus gets a range destruction; nothing else does.
TEST_F(CrateBusTest, ItsChildrenGetARangeDestruction) {
  CCrateBus *pen = ReadyBus();
  CEntity *penLamp = Create("Classes\\EventListener.ecl", CPlacement3D(FLOAT3D(10, 6, -20), ANGLE3D(0, 0, 0)));
  penLamp->Initialize();
  CEntity *penSign = Create("Classes\\EventListener.ecl", CPlacement3D(FLOAT3D(10, 7, -25), ANGLE3D(0, 0, 0)));
  penSign->Initialize();
  CEntity *penAside = Create("Classes\\EventListener.ecl", CPlacement3D(FLOAT3D(10, 6, -20), ANGLE3D(0, 0, 0)));
  penAside->Initialize();
  penLamp->SetParent(pen);
  penSign->SetParent(pen);
  Send(pen, EStop());
  EXPECT_EQ(EventsTo(penLamp, ERangeModelDestruction::Code).size(), 1u);
  EXPECT_EQ(EventsTo(penSign, ERangeModelDestruction::Code).size(), 1u);
  EXPECT_EQ(EventsTo(penAside, ERangeModelDestruction::Code).size(), 0u);
}

// The fault mended: a debris class that cannot be made loses the heads with a line each, and the rest of
// the blow-up goes on (without the mend the engine's error escapes the bus's handler).
TEST_F(CrateBusTest, ADebrisClassThatCannotBeMadeLosesOnlyTheHeads) {
  const struct {
    const char *strCase;
    const char *strClassFile;
  } aCases[] = {
      {.strCase = "a class the library lacks", .strClassFile = "library VorlundStandins\nclass CNoSuchClass\n"},
      {.strCase = "a refused class file", .strClassFile = "this is no class file\n"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    std::ofstream(m_pathWrite / "Classes" / "Debris.ecl") << c.strClassFile;
    CCrateBus *pen = ReadyBus();
    const ULONG ulID = pen->en_ulID;
    const size_t iMark = ConsoleMark();
    const std::string strError = ErrorOf([&] { m_pwo->CreateEntity_t(pen->GetPlacement(), CTFileName("Classes\\Debris.ecl")); });
    ASSERT_NE(strError, "<no error>");
    ASSERT_NO_THROW(Send(pen, EStop()));
    const std::vector<std::string> astrLost = Lines("Crate bus: the head of seat ", iMark);
    ASSERT_EQ(astrLost.size(), (size_t)ctSeats);
    EXPECT_EQ(astrLost[7], "Crate bus: the head of seat 7 is not thrown: " + strError + "\n");
    EXPECT_TRUE(HeadsFrom(iMark).empty());
    EXPECT_EQ(BlastsFrom(iMark).size(), 24u);
    EXPECT_EQ(pen->GetRenderType(), (ULONG)RT_EDITORMODEL);
    EXPECT_TRUE(pen->GetModelObject()->mo_lhAttachments.empty());
    m_pwo->RunTicks(2 * ticksPerSecond);
    EXPECT_FALSE(IsInWorld(ulID));
  }
}

// Asked for a passenger whose seat is already empty at a height of 0 or more, nothing goes off; below
// 0 (as the blow-up asks) the seat explodes all the same.
TEST_F(CrateBusTest, AnEmptySeatExplodesOnlyBelowHeightZero) {
  CCrateBus *pen = ReadyBus();
  const size_t iMark = ConsoleMark();
  pen->ExplodePassenger(4, 0);
  EXPECT_EQ(BlastsFrom(iMark).size(), 3u);
  EXPECT_EQ(Body(pen, 4), nullptr);
  pen->ExplodePassenger(4, 0);
  pen->ExplodePassenger(4, 1);
  EXPECT_EQ(BlastsFrom(iMark).size(), 3u);
  pen->ExplodePassenger(4, -2);
  EXPECT_EQ(BlastsFrom(iMark).size(), 6u);
  EXPECT_EQ(pen->m_iPassengers, -2);
}

// ---- its events

// A stop in its first 0.1 s is lost: the bus stays and blows up only at the next stop.
TEST_F(CrateBusTest, AStopInItsFirstTenthOfASecondIsLost) {
  CCrateBus *pen = Bus();
  const size_t iMark = ConsoleMark();
  Send(pen, EStop(), 2 * ticksPerSecond + ctBeforeLoop);
  EXPECT_TRUE(HeadsFrom(iMark).empty());
  EXPECT_EQ(pen->GetRenderType(), (ULONG)RT_MODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_lhAttachments.size(), (size_t)ctSeats);
  Send(pen, EStop());
  EXPECT_EQ(HeadsFrom(iMark).size(), (size_t)ctSeats);
}

// Deactivated it shows only in the editor, activated again in the game, and "Active" follows; a bus not
// active from the start shows only in the editor, with its passengers seated all the same.
TEST_F(CrateBusTest, DeactivateHidesItAndActivateShowsIt) {
  CCrateBus *pen = ReadyBus();
  Send(pen, EDeactivate());
  EXPECT_EQ(pen->GetRenderType(), (ULONG)RT_EDITORMODEL);
  EXPECT_FALSE(pen->m_bActive);
  Send(pen, EActivate());
  EXPECT_EQ(pen->GetRenderType(), (ULONG)RT_MODEL);
  EXPECT_TRUE(pen->m_bActive);
  CCrateBus *penHidden = ReadyBus(FLOAT3D(40, 5, -20), 0, [](CCrateBus &en) { en.m_bActive = FALSE; });
  EXPECT_EQ(penHidden->GetRenderType(), (ULONG)RT_EDITORMODEL);
  EXPECT_EQ(penHidden->GetModelObject()->mo_lhAttachments.size(), (size_t)ctSeats);
  // Other events are taken and change nothing.
  Send(penHidden, ETrigger());
  EXPECT_EQ(penHidden->GetRenderType(), (ULONG)RT_EDITORMODEL);
  EXPECT_EQ(penHidden->GetModelObject()->mo_lhAttachments.size(), (size_t)ctSeats);
}

// Its carrier's positions are kept from 0.1 s on; after EEnvironmentStart the bus draws the carrier's
// afterburner (from time 0, at half size, the default gradient), and a bus without a carrier draws nothing.
TEST_F(CrateBusTest, AfterEnvironmentStartItDrawsTheAfterburnerOfItsCarrier) {
  CEntity *penCarrier = Create("Classes\\TestAfterBurnerCarrier.ecl", CPlacement3D(FLOAT3D(0, 5, 0), ANGLE3D(0, 0, 0)));
  CCrateBus *pen = Bus(FLOAT3D(0, 6, 0));
  CCrateBus *penAlone = Bus(FLOAT3D(40, 6, 0));
  pen->SetParent(penCarrier);
  m_pwo->RunTicks(1);
  EXPECT_EQ(penCarrier->en_plpLastPositions, nullptr);
  m_pwo->RunTicks(ctBeforeLoop - 1);
  ASSERT_NE(penCarrier->en_plpLastPositions, nullptr);
  EXPECT_EQ(penCarrier->en_plpLastPositions->lp_ctMax, 32);
  // A carrier that went along a line: positions it kept.
  for (INDEX i = 1; i <= 8; i++) penCarrier->en_plpLastPositions->AddPosition(FLOAT3D(0, 5, -2.0f * (FLOAT)i));
  const TIME tmNow = 1.2;
  Now(tmNow);
  EXPECT_TRUE(Draw(pen, 1, [&] { pen->RenderParticles(); }).empty());
  Send(pen, EEnvironmentStart());
  Send(penAlone, EEnvironmentStart());
  EXPECT_TRUE(pen->m_bAfterburner);
  Now(tmNow);
  const std::vector<CRecordedCall> acExpected = Draw(penCarrier, 1, [&] { Particles_AfterBurner(penCarrier, 0, 0.5f, 0); });
  const std::vector<CRecordedCall> acDrawn = Draw(pen, 1, [&] { pen->RenderParticles(); });
  ASSERT_FALSE(acExpected.empty());
  ASSERT_EQ(acDrawn.size(), acExpected.size());
  for (size_t i = 0; i < acDrawn.size(); i++) {
    EXPECT_EQ(acDrawn[i].strCall, acExpected[i].strCall) << i;
    EXPECT_EQ(acDrawn[i].afArgs, acExpected[i].afArgs) << i;
    EXPECT_EQ(acDrawn[i].ulColor, acExpected[i].ulColor) << i;
  }
  EXPECT_TRUE(penAlone->m_bAfterburner);
  EXPECT_TRUE(Draw(penAlone, 1, [&] { penAlone->RenderParticles(); }).empty());
}

// ---- saving

// Saved before its stop, a bus comes back with its seats, heads, textures and idles, and blows up whole.
TEST_F(CrateBusTest, ASavedBusComesBackSeatedAndBlowsUpWhole) {
  CCrateBus *pen = ReadyBus(FLOAT3D(10, 5, -20), 0, [](CCrateBus &en) {
    en.m_afnmHeadTexture[3] = CTFileName("Models\\Test\\BusFace.tex");
    en.m_fStretch = 2;
  });
  Send(pen, EEnvironmentStart());
  std::vector<INDEX> aiAnims;
  for (INDEX iSeat = 0; iSeat < ctSeats; iSeat++) aiAnims.push_back(Body(pen, iSeat)->GetAnim());
  CCrateBus *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_TRUE(penLoaded->m_bAfterburner);
  EXPECT_FLOAT_EQ(penLoaded->m_fStretch, 2);
  for (INDEX iSeat = 0; iSeat < ctSeats; iSeat++) {
    SCOPED_TRACE(iSeat);
    ASSERT_NE(Head(penLoaded, iSeat), nullptr);
    EXPECT_EQ(Body(penLoaded, iSeat)->GetAnim(), aiAnims[(size_t)iSeat]);
    EXPECT_EQ(Head(penLoaded, iSeat)->mo_toTexture.GetName(), iSeat == 3 ? "Models\\Test\\BusFace.tex" : HEAD_TEXTURE);
  }
  const size_t iMark = ConsoleMark();
  Send(penLoaded, EStop());
  EXPECT_EQ(HeadsFrom(iMark).size(), (size_t)ctSeats);
  EXPECT_EQ(BlastsFrom(iMark).size(), 24u);
  EXPECT_EQ(penLoaded->GetRenderType(), (ULONG)RT_EDITORMODEL);
}

// ---- the catalogue

class HostCrateBus : public host_test::CatalogueHost {};

TEST_F(HostCrateBus, TheCatalogueShowsItsTablesFieldByField) {
  std::vector<host_test::ClassProperty> aProperties = {
    {.ulID = 0x16001, .strKind = "BOOL", .strName = "Active", .strMember = "m_bActive", .jDefault = true},
    {.ulID = 0x16002, .strKind = "FLOAT", .strName = "Explosion Stretch", .strMember = "m_fExplosionStretch",
     .strShortcut = "E", .jDefault = 1.0},
    {.ulID = 0x16003, .strKind = "FLOAT", .strMember = "m_fSpare", .jDefault = 0.0},
    {.ulID = 0x16004, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "Crate bus"},
    {.ulID = 0x16005, .strKind = "INDEX", .strMember = "m_iPassengers", .jDefault = 0},
    {.ulID = 0x16006, .strKind = "BOOL", .strMember = "m_bAfterburner", .jDefault = false},
    {.ulID = 0x16007, .strKind = "FLOAT", .strName = "Stretch", .strMember = "m_fStretch", .strShortcut = "S",
     .jDefault = 1.0},
  };
  // The head textures of seats 0 to 23, the key on the first.
  static const std::vector<std::string> astrNames = [] {
    std::vector<std::string> astr;
    char ach[32];
    for (INDEX i = 0; i < ctSeats; i++) {
      std::snprintf(ach, sizeof(ach), "Head texture %02d", (int)i + 1);
      astr.emplace_back(ach);
    }
    return astr;
  }();
  static const std::vector<std::string> astrMembers = [] {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < ctSeats; i++) astr.push_back("m_afnmHeadTexture[" + std::to_string(i) + "]");
    return astr;
  }();
  for (INDEX i = 0; i < ctSeats; i++) {
    aProperties.push_back({.ulID = (std::uint32_t)(0x16000 + 11 + i), .strKind = "FILENAME",
                           .strName = astrNames[(size_t)i].c_str(), .strMember = astrMembers[(size_t)i].c_str(),
                           .strShortcut = i == 0 ? "H" : "", .jDefault = ""});
  }
  const host_test::ComponentRow aComponents[] = {
    {1, 3, "Classes\\BasicEffect.ecl"},
    {2, 3, "Classes\\Projectile.ecl"},
    {3, 3, "Classes\\SpawnerProjectile.ecl"},
    {10, 2, "ModelsMP\\Enemies\\Morvane\\Morvane.mdl"},
    {11, 1, "ModelsMP\\Enemies\\Morvane\\Morvane.tex"},
    {12, 2, "ModelsMP\\CutSequences\\CrateBus\\CrateBus.mdl"},
    {13, 1, "ModelsMP\\CutSequences\\CrateBus\\CrateBus.tex"},
    {14, 2, "ModelsMP\\Enemies\\Morvane\\Head.mdl"},
    {15, 1, "ModelsMP\\Enemies\\Morvane\\Head.tex"},
  };
  ExpectTables({.strEditorName = vl::names::CrateBus, .strClass = "CCrateBus", .iClassID = 352,
                .strBase = "CMovableModelEntity", .strThumbnail = "Thumbnails\\Morvane.tbn", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = {1, 0x01600001, 0x01600002, 0x01600003, 0x01600004},
                .strClassFile = "Classes\\CrateBus.ecl"});
}
