// The fireworks as a level places them: an editor model that sets its emitter up after a tick, a
// trigger's whizz and then a burst of 128 particles from a point near it, two bursts in one emitter, a
// trigger during the whizz that starts it again, the particles stepped once a tick and only while drawn
// yet dying on time, a save during a burst and one before the first tick, and its row of the catalogue.
#include "HostCatalogue.h"
#include "ParticleHarness.h"
#include <Vorlund/Effects/Fireworks.h>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

using F = CFireworks;
constexpr const char *FIREWORKS_CLASS = "Classes\\Fireworks.ecl";
const FLOAT3D FIREWORKS_AT(10, 4, -20);
constexpr FLOAT q = (FLOAT)CTimer::TickQuantum;
// The whizz's length as the assets give it (a sound no registry describes).
constexpr FLOAT tmWhizz = 0.5f;

class FireworksTest : public ParticleStageTest {
protected:
  template <class Setup> F *Fireworks(Setup &&setup) {
    return CreateStarted<F>(FIREWORKS_CLASS, CPlacement3D(FIREWORKS_AT, ANGLE3D(0, 0, 0)), setup);
  }
  F *Fireworks() {
    return Fireworks([](F &) {});
  }
  void RunUntil(FLOAT tm) {
    while ((FLOAT)_pTimer->CurrentTick() < tm - 0.001f) m_pwo->RunTick();
  }
  void RunTicks(INDEX ct) {
    for (INDEX i = 0; i < ct; i++) m_pwo->RunTick();
  }
  // Triggered now; the tick of the burst that follows, once the whizz is over.
  void Trigger(F *pf) {
    pf->SendEvent(ETrigger());
    m_pwo->RunTick();
  }
  void TriggerAndBurst(F *pf) {
    Trigger(pf);
    const FLOAT tmBurst = pf->m_tmBurst;
    for (INDEX i = 0; i < 40 && pf->m_tmBurst == tmBurst; i++) m_pwo->RunTick();
  }
  std::vector<CRecordedCall> Rendered(F *pf) {
    return Draw(pf, 1.0f, [&] { pf->RenderParticles(); });
  }
  // The sounds the entity started, as "TICK FILE".
  static std::vector<std::string> Sounds(const CEntity *pen) {
    std::vector<std::string> astr;
    for (const CRecordedSound &rs : _pRecorder->rec_asSounds) {
      if (rs.slOwner == (SLONG)pen->en_ulID && !rs.bStop && !rs.bPause && !rs.bResume) {
        astr.push_back(std::to_string(rs.iTick) + " " + rs.strFile.c_str());
      }
    }
    return astr;
  }
};

class HostFireworks : public host_test::CatalogueHost {};

// ---- the start

TEST_F(FireworksTest, ItIsAnEditorModelThatSetsItsEmitterUpAfterATick) {
  F *pf = Fireworks();
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pf->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pf->GetCollisionFlags(), 0u);
  ExpectNear(pf->GetModelObject()->mo_Stretch, FLOAT3D(4, 4, 4), 1e-6f);
  EXPECT_TRUE(pf->IsTargetable());
  EXPECT_FALSE(pf->m_emEmiter.em_bActive);
  EXPECT_EQ(pf->m_emEmiter.em_iType, ET_AIR_ELEMENTAL);
  m_pwo->RunTick();
  EXPECT_TRUE(pf->m_emEmiter.em_bActive);
  EXPECT_EQ(pf->m_emEmiter.em_iType, ET_FIREWORKS01);
  EXPECT_EQ(pf->m_emEmiter.em_vGravity, FLOAT3D(0, -10, 0));
  EXPECT_EQ(pf->m_emEmiter.em_tmStart, q);
  EXPECT_EQ(pf->m_emEmiter.Count(), 0);

  pf->m_strName = "Finale rockets";
  EXPECT_EQ(pf->GetName(), CTString("Finale rockets"));
}

// Waiting for triggers it takes every event; nothing else sets it off.
TEST_F(FireworksTest, OnlyATriggerLaunchesAndEveryOtherEventIsTaken) {
  F *pf = Fireworks();
  ASSERT_NE(pf, nullptr);
  RunTicks(2);
  const auto ExpectTaken = [&](const CEntityEvent &ee) {
    pf->SendEvent(ee);
    m_pwo->RunTick();
    const std::vector<CRecordedEvent> aev = EventsTo(pf, ee.ee_slEvent);
    ASSERT_FALSE(aev.empty());
    EXPECT_TRUE(aev.back().bHandled);
  };
  ExpectTaken(EStart());
  ExpectTaken(EStop());
  ExpectTaken(EActivate());
  RunTicks(20);
  EXPECT_TRUE(Sounds(pf).empty());
  EXPECT_EQ(pf->m_emEmiter.Count(), 0);
}

// ---- a launch

TEST_F(FireworksTest, ATriggerWhizzesAndThenBurstsIntoAHundredAndTwentyEightParticles) {
  F *pf = Fireworks([](F &f) { f.m_fRndRadius = 8; });
  ASSERT_NE(pf, nullptr);
  RunTicks(2);
  const INDEX iTrigger = _pTimer->tm_iTick;
  pf->SendEvent(ETrigger());
  RunUntil((FLOAT)_pTimer->CurrentTick() + tmWhizz - q);
  EXPECT_EQ(pf->m_emEmiter.Count(), 0) << "still whizzing";
  m_pwo->RunTick();
  const INDEX iBurst = _pTimer->tm_iTick;
  EXPECT_EQ(iBurst, iTrigger + (INDEX)std::lround(tmWhizz / q));
  EXPECT_EQ(Sounds(pf), (std::vector<std::string>{std::to_string(iTrigger) + " SoundsMP\\Misc\\Whizz.wav",
                                                   std::to_string(iBurst) + " SoundsMP\\Misc\\Firecrackers.wav"}));
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  EXPECT_EQ(pf->m_tmBurst, tmNow);
  const CEmiter &em = pf->m_emEmiter;
  EXPECT_EQ(em.em_vGravity, FLOAT3D(0, 0, 0));
  EXPECT_EQ(em.em_colMultiply, 0xFFFFFFFFu);
  EXPECT_GE(em.em_iGradientRow, 0);
  EXPECT_LT(em.em_iGradientRow, 16);
  ASSERT_EQ(em.Count(), 128);
  const FLOAT3D vCentre = em[0].ep_vPos;
  for (INDEX i = 1; i <= 3; i++) {
    EXPECT_LE(std::abs(vCentre(i) - FIREWORKS_AT(i)), 4.0f) << "within the cube of 8 around it";
  }
  std::set<FLOAT> setRotations;
  for (INDEX i = 0; i < em.Count(); i++) {
    SCOPED_TRACE(i);
    const CEmittedParticle &ep = em[i];
    EXPECT_EQ(ep.ep_vPos, vCentre);
    EXPECT_EQ(ep.ep_vLastPos, vCentre);
    EXPECT_NEAR(ep.ep_vSpeed.Length(), 32.0f, 1e-4f);
    EXPECT_GE(ep.ep_fRot, -180.0f);
    EXPECT_LE(ep.ep_fRot, 180.0f);
    EXPECT_GE(ep.ep_fRotSpeed, -180.0f);
    EXPECT_LE(ep.ep_fRotSpeed, 180.0f);
    setRotations.insert(ep.ep_fRot);
    // The births spread over two ticks in the particles' order, each within half its share either way.
    EXPECT_NEAR(ep.ep_tmBirth, tmNow + 2 * i * q / 128, q / 128 + 1e-5f);
    EXPECT_GE(ep.ep_tmLife, 3.0f);
    EXPECT_LE(ep.ep_tmLife, 5.0f);
    EXPECT_GE(ep.ep_fSize, 2.1875f);
    EXPECT_LE(ep.ep_fSize, 2.8125f);
    EXPECT_EQ(ep.ep_col, 0xFFFFFFFFu);
  }
  EXPECT_GT(setRotations.size(), 100u) << "each particle draws its own";
}

TEST_F(FireworksTest, WithARadiusOfZeroEveryBurstStartsAtItsPosition) {
  F *pf = Fireworks([](F &f) { f.m_fRndRadius = 0; });
  ASSERT_NE(pf, nullptr);
  RunTicks(2);
  TriggerAndBurst(pf);
  TriggerAndBurst(pf);
  ASSERT_EQ(pf->m_emEmiter.Count(), 256);
  for (INDEX i = 0; i < pf->m_emEmiter.Count(); i++) EXPECT_EQ(pf->m_emEmiter[i].ep_vPos, FIREWORKS_AT) << i;
}

// Both bursts live in the one emitter, each from a centre of its own; the gradient row is the latest's.
TEST_F(FireworksTest, TwoTriggersAddTwoBurstsToOneEmitterSharingTheLatestGradientRow) {
  F *pf = Fireworks();
  ASSERT_NE(pf, nullptr);
  RunTicks(2);
  TriggerAndBurst(pf);
  const FLOAT tmFirst = pf->m_tmBurst;
  const FLOAT3D vFirst = pf->m_emEmiter[0].ep_vPos;
  std::set<INDEX> setRows = {pf->m_emEmiter.em_iGradientRow};
  TriggerAndBurst(pf);
  ASSERT_GT(pf->m_tmBurst, tmFirst);
  const CEmiter &em = pf->m_emEmiter;
  ASSERT_EQ(em.Count(), 256);
  EXPECT_EQ(em[127].ep_vPos, vFirst);
  EXPECT_NE(em[128].ep_vPos, vFirst);
  EXPECT_NEAR(em[128].ep_tmBirth, pf->m_tmBurst, q / 128 + 1e-5f);
  // The row is drawn anew for each burst; over some bursts it takes more than one value.
  for (INDEX i = 0; i < 6; i++) {
    setRows.insert(em.em_iGradientRow);
    TriggerAndBurst(pf);
  }
  EXPECT_GT(setRows.size(), 1u);
}

// A trigger passed down from the whizz's wait starts a launch of its own in its place: the whizz starts
// again and one burst follows, a whizz after the later trigger.
TEST_F(FireworksTest, ATriggerDuringTheWhizzStartsTheLaunchAgain) {
  F *pf = Fireworks();
  ASSERT_NE(pf, nullptr);
  RunTicks(2);
  pf->SendEvent(ETrigger());
  RunTicks(4);
  const INDEX iSecond = _pTimer->tm_iTick;
  pf->SendEvent(ETrigger());
  RunUntil(3.0f);
  EXPECT_EQ(pf->m_emEmiter.Count(), 128);
  EXPECT_FLOAT_EQ(pf->m_tmBurst, (iSecond + (INDEX)std::lround(tmWhizz / q)) * q);
  EXPECT_EQ(Sounds(pf).size(), 3u);
}

// ---- drawing

// Stepped once a tick however often it is drawn, under the full pull down, then slowed by the drag:
// 0.421 to the power of its age, times 1.77 times 32, plus 4 units a second.
TEST_F(FireworksTest, DrawingStepsItOnceATickAndSlowsEachParticleByItsAge) {
  F *pf = Fireworks();
  ASSERT_NE(pf, nullptr);
  RunTicks(2);
  TriggerAndBurst(pf);
  RunTicks(10);
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  const FLOAT3D vPos0 = pf->m_emEmiter[5].ep_vPos;
  const FLOAT3D vSpeed0 = pf->m_emEmiter[5].ep_vSpeed;
  const std::vector<CRecordedCall> ac = Rendered(pf);
  ExpectBatch(ac, texItemStar01, PBT_ADDALPHA, 128);
  EXPECT_EQ(pf->m_tmLastAnimation, tmNow);
  EXPECT_EQ(pf->m_emEmiter.em_vGravity, FLOAT3D(0, -10, 0));
  const CEmittedParticle &ep = pf->m_emEmiter[5];
  const FLOAT3D vStepped = vSpeed0 + FLOAT3D(0, -10, 0) * q;
  ExpectNear(ep.ep_vPos, vPos0 + vStepped * q, 1e-4f);
  EXPECT_EQ(ep.ep_vLastPos, vPos0);
  const FLOAT tmAge = tmNow - ep.ep_tmBirth;
  EXPECT_NEAR(ep.ep_vSpeed.Length(), std::pow(0.421f, tmAge) * 1.77f * 32 + 4, 1e-3f);
  FLOAT3D vDirection = vStepped;
  vDirection.Normalize();
  ExpectNear(ep.ep_vSpeed, vDirection * ep.ep_vSpeed.Length(), 1e-4f);

  // Drawn again within the tick: drawn, not stepped.
  const FLOAT3D vPos1 = ep.ep_vPos;
  ExpectBatch(Rendered(pf), texItemStar01, PBT_ADDALPHA, 128);
  EXPECT_EQ(pf->m_emEmiter[5].ep_vPos, vPos1);
  m_pwo->RunTick();
  Rendered(pf);
  EXPECT_NE(pf->m_emEmiter[5].ep_vPos, vPos1);
}

// Unseen, the particles stay where the burst left them; the first step after their end removes them.
TEST_F(FireworksTest, BurstsOutOfViewDoNotMoveButStillDieOnTime) {
  F *pf = Fireworks();
  ASSERT_NE(pf, nullptr);
  RunTicks(2);
  TriggerAndBurst(pf);
  const FLOAT3D vCentre = pf->m_emEmiter[0].ep_vPos;
  const FLOAT tmBurst = pf->m_tmBurst;
  RunUntil(tmBurst + 2.9f);
  Rendered(pf);
  EXPECT_EQ(pf->m_emEmiter.Count(), 128) << "none ends before 3 s";
  RunUntil(tmBurst + 5.2f);
  EXPECT_EQ(pf->m_emEmiter.Count(), 128);
  EXPECT_NE(pf->m_emEmiter[0].ep_vPos, vCentre);
  const FLOAT3D vSeen = pf->m_emEmiter[0].ep_vPos;
  RunUntil(tmBurst + 5.0f + 2 * q + 0.1f);
  EXPECT_EQ(pf->m_emEmiter[0].ep_vPos, vSeen) << "not drawn, not moved";
  const std::vector<CRecordedCall> ac = Rendered(pf);
  EXPECT_EQ(pf->m_emEmiter.Count(), 0);
  ExpectBatch(ac, texItemStar01, PBT_ADDALPHA, 0);
}

// ---- saving

// Saved mid-burst, it loads with its particles, type, colour and gradient row and goes on: stepped when
// drawn, launching on a trigger.
TEST_F(FireworksTest, ASaveDuringABurstRestoresItsParticlesAndGoesOn) {
  F *pf = Fireworks();
  ASSERT_NE(pf, nullptr);
  RunTicks(2);
  TriggerAndBurst(pf);
  RunTicks(3);
  Rendered(pf);
  // The emitter does not stand among the properties.
  pf->m_emEmiter.em_colMultiply = 0xFFC080FF;
  pf->m_emEmiter.em_tmReserved = 1.25f;
  const INDEX iRow = pf->m_emEmiter.em_iGradientRow;
  std::vector<CEmittedParticle> aep;
  for (INDEX i = 0; i < pf->m_emEmiter.Count(); i++) aep.push_back(pf->m_emEmiter[i]);
  const FLOAT tmLast = pf->m_tmLastAnimation;
  F *pfLoaded = SavedAndLoaded(pf);
  ASSERT_NE(pfLoaded, nullptr);
  const CEmiter &em = pfLoaded->m_emEmiter;
  EXPECT_TRUE(em.em_bActive);
  EXPECT_EQ(em.em_iType, ET_FIREWORKS01);
  EXPECT_EQ(em.em_colMultiply, 0xFFC080FFu);
  EXPECT_EQ(em.em_tmReserved, 1.25f);
  EXPECT_EQ(em.em_iGradientRow, iRow);
  EXPECT_EQ(pfLoaded->m_tmLastAnimation, tmLast);
  ASSERT_EQ(em.Count(), (INDEX)aep.size());
  for (INDEX i = 0; i < em.Count(); i++) EXPECT_EQ(memcmp(&em[i], &aep[i], sizeof(CEmittedParticle)), 0) << i;

  m_pwo->RunTick();
  Rendered(pfLoaded);
  EXPECT_NE(em[0].ep_vPos, aep[0].ep_vPos);
  TriggerAndBurst(pfLoaded);
  EXPECT_EQ(em.Count(), 256);
}

// Saved before its first tick it has an inactive emitter and writes no chunk; loaded, the emitter stays as
// constructed until the start sets it up.
TEST_F(FireworksTest, ASaveBeforeTheFirstTickHoldsNoChunkAndSetsTheEmitterUpAfterLoading) {
  F *pf = Fireworks();
  ASSERT_NE(pf, nullptr);
  const CTMemoryStream strm = Save();
  const std::string strBytes(strm.mstrm_aubData.begin(), strm.mstrm_aubData.end());
  EXPECT_EQ(strBytes.find("EMT0"), std::string::npos);
  F *pfLoaded = SavedAndLoaded(pf);
  ASSERT_NE(pfLoaded, nullptr);
  EXPECT_FALSE(pfLoaded->m_emEmiter.em_bActive);
  EXPECT_EQ(pfLoaded->m_emEmiter.em_iType, ET_AIR_ELEMENTAL);
  EXPECT_EQ(pfLoaded->m_emEmiter.em_vGravity, FLOAT3D(0, 1, 0));
  m_pwo->RunTick();
  EXPECT_TRUE(pfLoaded->m_emEmiter.em_bActive);
  EXPECT_EQ(pfLoaded->m_emEmiter.em_iType, ET_FIREWORKS01);
  const std::vector<UBYTE> aub = Save().mstrm_aubData;
  EXPECT_NE(std::string(aub.begin(), aub.end()).find("EMT0"), std::string::npos);
}

// A save whose chunk asks for more particles than it holds is refused whole, naming the chunk; the world
// that was loaded stays.
TEST_F(FireworksTest, ASaveWhoseChunkCountsTooManyParticlesIsRefused) {
  F *pf = Fireworks();
  ASSERT_NE(pf, nullptr);
  RunTicks(2);
  TriggerAndBurst(pf);
  const ULONG ulID = pf->en_ulID;
  CTMemoryStream strm = Save();
  std::vector<UBYTE> &aub = strm.mstrm_aubData;
  const auto it = std::search(aub.begin(), aub.end(), std::begin("EMT0"), std::end("EMT0") - 1);
  ASSERT_NE(it, aub.end());
  const size_t posCount = (size_t)(it - aub.begin()) + 4;
  aub[posCount] = 0xFF;
  aub[posCount + 1] = 0xFF;
  aub[posCount + 2] = 0xFF;
  aub[posCount + 3] = 0x0F;
  std::string strError;
  try {
    m_pwo->Load_t(strm);
  } catch (const CEngineError &err) {
    strError = err.what();
  }
  EXPECT_NE(strError.find("chunk 'EMT0': 268435455 particles cannot fit"), std::string::npos) << strError;
  EXPECT_EQ(m_pwo->EntityFromID(ulID), pf);
  EXPECT_EQ(pf->m_emEmiter.Count(), 128);
}

// ---- the catalogue

TEST_F(HostFireworks, TheCatalogueShowsItsPropertiesComponentsAndStates) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::Fireworks) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CFireworks");
  EXPECT_EQ(j["id"], 616);
  EXPECT_EQ(j["base"], "CRationalEntity");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\Eruptor.tbn");
  // A sound object stopped, as its kind gives it.
  const nlohmann::json jStopped = {{"falloff", 0}, {"flags", 0}, {"hot_spot", 0}, {"pitch", 1}, {"sound", ""},
                                   {"start", 0}, {"volume", 1}};
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x26801, .strKind = "RANGE", .strName = "Random radius", .strMember = "m_fRndRadius", .jDefault = 50.0},
    {.ulID = 0x2680A, .strKind = "SOUNDOBJECT", .strMember = "m_soLaunch", .jDefault = jStopped},
    {.ulID = 0x2680B, .strKind = "SOUNDOBJECT", .strMember = "m_soBurst", .jDefault = jStopped},
    {.ulID = 0x2680C, .strKind = "FLOAT", .strMember = "m_tmBurst", .jDefault = 0.0},
    {.ulID = 0x26814, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N", .jDefault = ""},
    {.ulID = 0x26832, .strKind = "FLOAT", .strMember = "m_tmLastAnimation", .jDefault = 0.0},
  };
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(j["properties"], aProperties, "CFireworks"));

  const nlohmann::json jClass = CatalogueRow("CFireworks");
  ASSERT_FALSE(jClass.is_null());
  host_test::ExpectCatalogueShortcuts(jClass, aProperties, host_test::Colors::ByName);
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 157697, "file": "Models\\Editor\\Axis.mdl"},
    {"kind": 1, "id": 157698, "file": "Models\\Editor\\Vector.tex"},
    {"kind": 4, "id": 157699, "file": "SoundsMP\\Misc\\Whizz.wav"},
    {"kind": 4, "id": 157700, "file": "SoundsMP\\Misc\\Firecrackers.wav"}])"));
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}, {"id": 40370176, "base": -1},
    {"id": 40370177, "base": -1}, {"id": 40370178, "base": -1}, {"id": 40370179, "base": -1}])"));
}

}  // namespace
