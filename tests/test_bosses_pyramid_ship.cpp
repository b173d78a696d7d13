// The pyramid space ship as a level drives it: the events its main loop takes or leaves by its phase,
// the doors and the lights they start, the killing beam's charge, hits, rings, holders and fade, the
// harmless beam that sends it away, the beam without a target, the immediate mode, its size and its
// hiding, the beam at the final boss, and a save while it burns.
#include "DevilHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShip.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShipMarker.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <Vorlund/World/Light.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using S = CPyramidSpaceShip;

constexpr INDEX ctTicksPerSecond = 20;
// The charge after the probe is out: the warm-up, the lightnings, the big flare; then eight seconds of
// beam in half-second steps, the two-second fade and two seconds hidden before the probe goes in.
constexpr INDEX ctWarmUp = 2 * ctTicksPerSecond, ctLightnings = 3 * ctTicksPerSecond / 2, ctBigFlare = ctTicksPerSecond;
constexpr INDEX ctBeam = 8 * ctTicksPerSecond, ctFade = 2 * ctTicksPerSecond, ctHidden = 2 * ctTicksPerSecond;
constexpr INDEX ctBeamHits = ctBeam, ctRings = 16, ctStepTicks = ctBeam / ctRings;
// A sixteenth of 10000 for each half second of beam, before the game's multiplier.
constexpr FLOAT fHitBeforeMultiplier = 10000.0f / 16 * (FLOAT)CTimer::TickQuantum / 0.5f;
// Where the beam leaves the ship's model, the ring of flares and lightnings around it, in model units.
constexpr FLOAT fMouthDepth = 1.76648f, fRingFlareDepth = 1.72731f + 0.25f, fRingRadius = 2 * 0.414657f;

// Triggered in this tick, the beam comes on in tick 154, where the FLOAT times of its start and of its
// fade's start round no tick over; other starts have a test of their own.
constexpr INDEX iNominalTrigger = 14;

INDEX TicksOf(FLOAT fSeconds) { return (INDEX)std::lround(fSeconds * ctTicksPerSecond); }

// An effector the ship spawned, as the recording stand-in printed what it was started with.
struct Spawned {
  INDEX iTick;
  INDEX eet;
  FLOAT3D vAt, vTo;
  FLOAT tmLife, fSize;
  INDEX ctCount;
};

struct ShipOptions {
  BOOL bHitTarget = TRUE;
  BOOL bVictim = TRUE;
  BOOL bInvisible = FALSE;
  FLOAT fStretch = 1;
  FLOAT fWaitAfterAutoBeam = 1;
  const char *strTarget = "A";
};

class PyramidShipTest : public DevilTest {
protected:
  // The ship above a stop loop A -> B -> C (A stops it) and a fly-away loop D -> E -> F that nothing
  // stops; its beam runs down to the marker "Spot" at the foot of a model holder in its way; the beam
  // and flare holders stand off the beam's way; lights and a marker hang on it, another light does not.
  static std::string ShipLevel(const ShipOptions &o) {
    std::string str = "entity \"Classes\\PyramidSpaceShip.ecl\"\n  \"Name\" = \"Ship\"\n  \"Target\" = @\"" +
                      std::string(o.strTarget) + "\"\n  \"Fly away path marker\" = @\"D\"\n" +
                      "  \"Beam model holder\" = @\"Beam\"\n  \"Hit place flare\" = @\"Flare\"\n" +
                      "  \"Stretch\" = " + std::to_string(o.fStretch) + "\n  \"Invisible\" = " +
                      (o.bInvisible ? "true" : "false") + "\n  \"Wait after auto killing beam\" = " +
                      std::to_string(o.fWaitAfterAutoBeam) + "\n";
    if (o.bHitTarget) str += "  \"Beam hit target marker\" = @\"Spot\"\n";
    str += "  at (0, 500, -600)\nend\n";
    str += ShipMarker("A", "B", "(0, 500, 0)", TRUE) + ShipMarker("B", "C", "(400, 500, 0)") +
           ShipMarker("C", "A", "(0, 500, 400)") + ShipMarker("D", "E", "(2000, 600, 0)") +
           ShipMarker("E", "F", "(2400, 600, 0)") + ShipMarker("F", "D", "(2000, 600, 400)");
    str += "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Spot\"\n  at (0, 0, 0)\nend\n";
    if (o.bVictim) str += Holder("Victim", "(0, 50, 0)");
    str += Holder("Beam", "(300, 250, 0)") + Holder("Flare", "(300, 0, 0)");
    str += Lamp("Pulsating", TRUE) + Lamp("Motors", TRUE) + Lamp("Cabin", TRUE) + Lamp("Motors", FALSE);
    str += "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Pulsating\"\n  parent @\"Ship\"\n  at (0, 520, -600)\nend\n";
    return str;
  }
  static std::string ShipMarker(const char *strName, const char *strTarget, const char *strAt, BOOL bStop = FALSE) {
    return std::string("entity \"Classes\\PyramidSpaceShipMarker.ecl\"\n  \"Name\" = \"") + strName +
           "\"\n  \"Target\" = @\"" + strTarget + "\"\n  \"Delta time\" = 1\n" +
           (bStop ? "  \"Stop moving\" = true\n" : "") + "  at " + strAt + "\nend\n";
  }
  static std::string Holder(const char *strName, const char *strAt) {
    return std::string("entity \"Classes\\ModelHolder2.ecl\"\n  \"Name\" = \"") + strName +
           "\"\n  \"Model\" = \"Models\\Test\\Block.mdl\"\n  at " + strAt + "\nend\n";
  }
  static std::string Lamp(const char *strName, BOOL bOnShip) {
    return std::string("entity \"Classes\\Light.ecl\"\n  \"Name\" = \"") + strName +
           "\"\n  \"Light animation file\" = \"Animations\\Test\\Ship.ani\"\n" + (bOnShip ? "  parent @\"Ship\"\n" : "") +
           "  at (0, 510, -600)\nend\n";
  }

  // The level started, the ship past its start-up.
  S *Start(const ShipOptions &o = {}) {
    Level(ShipLevel(o));
    Run(ctTicksPerSecond / 2);
    S *pen = vl::OfClass<S>(Named("Ship"));
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  // Activated, it has flown to the stop marker.
  S *AtTheStop(const ShipOptions &o = {}) {
    S *pen = Start(o);
    if (pen == nullptr) return nullptr;
    Send(pen, EActivate());
    EXPECT_GT(RunUntil([&] { return pen->m_ePSSState == PSS_REACHED_DESTINATION; }, 40), 0);
    return pen;
  }
  S *DoorsOpen(const ShipOptions &o = {}) {
    S *pen = AtTheStop(o);
    if (pen == nullptr) return nullptr;
    Send(pen, ETrigger());
    EXPECT_EQ(pen->m_ePSSState, PSS_KILLING_BEAM_FIREING);
    return pen;
  }

  // Ticks, keeping the effectors spawned in each.
  void Run(INDEX ct) {
    for (INDEX i = 0; i < ct; i++) {
      Tick();
      Collect();
    }
  }
  // Ticks until the test holds, at most ct; the ticks run, or -1.
  INDEX RunUntil(const std::function<bool()> &fn, INDEX ct) {
    for (INDEX i = 1; i <= ct; i++) {
      Run(1);
      if (fn()) return i;
    }
    return -1;
  }
  void RunToTick(INDEX iTick) { Run(iTick - _pTimer->tm_iTick); }
  void Send(CEntity *pen, const CEntityEvent &ee) {
    pen->SendEvent(ee);
    Collect();
  }
  void Collect() {
    const auto &astr = _pRecorder->rec_astrConsole;
    for (; m_iConsoleRead < astr.size(); m_iConsoleRead++) {
      Spawned s{.iTick = _pTimer->tm_iTick, .eet = 0, .vAt = {}, .vTo = {}, .tmLife = 0, .fSize = 0, .ctCount = 0};
      FLOAT fBlow[3];
      if (std::sscanf(astr[m_iConsoleRead].c_str(),
                      "effector %d at %f %f %f blow %f %f %f to %f %f %f life %f size %f count %d", &s.eet,
                      &s.vAt(1), &s.vAt(2), &s.vAt(3), &fBlow[0], &fBlow[1], &fBlow[2], &s.vTo(1), &s.vTo(2), &s.vTo(3),
                      &s.tmLife, &s.fSize, &s.ctCount) == 13) {
        m_aSpawned.push_back(s);
      }
    }
  }
  size_t m_iConsoleRead = 0;
  std::vector<Spawned> m_aSpawned;

  // The effectors of a type spawned from a mark on; a size given, only those of that size.
  std::vector<Spawned> SpawnedOf(size_t iFrom, EffectorEffectType eet, FLOAT fSize = -1) const {
    std::vector<Spawned> as;
    for (size_t i = iFrom; i < m_aSpawned.size(); i++) {
      if (m_aSpawned[i].eet == eet && (fSize < 0 || m_aSpawned[i].fSize == fSize)) as.push_back(m_aSpawned[i]);
    }
    return as;
  }
  static std::vector<INDEX> TicksOfAll(const std::vector<Spawned> &as) {
    std::vector<INDEX> ai;
    for (const Spawned &s : as) ai.push_back(s.iTick);
    return ai;
  }

  // The ship's direct damage from a mark on.
  std::vector<CRecordedDamage> BeamHits(size_t iFrom, const CEntity *pen) const {
    std::vector<CRecordedDamage> ad;
    const auto &adAll = _pRecorder->rec_adDamage;
    for (size_t i = iFrom; i < adAll.size(); i++) {
      if (!adAll[i].bRange && adAll[i].slInflictor == (SLONG)pen->en_ulID) ad.push_back(adAll[i]);
    }
    return ad;
  }
  // The starts of one of the ship's sounds from a mark on.
  std::vector<CRecordedSound> SoundsOf(size_t iFrom, const S *pen, SLONG idSound) const {
    const char *strFile = pen->GetClass()->ComponentForID(idSound)->FileName();
    std::vector<CRecordedSound> as;
    const auto &asAll = _pRecorder->rec_asSounds;
    for (size_t i = iFrom; i < asAll.size(); i++) {
      if (!asAll[i].bStop && asAll[i].slOwner == (SLONG)pen->en_ulID && asAll[i].strFile == strFile) as.push_back(asAll[i]);
    }
    return as;
  }
  static std::vector<INDEX> TicksOfAll(const std::vector<CRecordedSound> &as) {
    std::vector<INDEX> ai;
    for (const CRecordedSound &s : as) ai.push_back(s.iTick);
    return ai;
  }

  static BOOL Has(S *pen, INDEX iAttachment) { return pen->GetModelObject()->GetAttachmentModel(iAttachment) != nullptr; }
  static INDEX DoorAnim(S *pen, INDEX iDoor) {
    const CAttachmentModelObject *pamo = pen->GetModelObject()->GetAttachmentModel(iDoor);
    return pamo != nullptr ? pamo->amo_moModelObject.GetAnim() : -1;
  }
  static FLOAT DoorAnimLength(S *pen, INDEX iAnim) {
    return pen->GetModelObject()->GetAttachmentModel(S::ATT_FIRST_DOOR)->amo_moModelObject.GetAnimLength(iAnim);
  }
  static FLOAT3D StretchOf(S *pen, INDEX iAttachment) {
    const CAttachmentModelObject *pamo = pen->GetModelObject()->GetAttachmentModel(iAttachment);
    return pamo != nullptr ? pamo->amo_moModelObject.mo_Stretch : FLOAT3D(0, 0, 0);
  }
  // Whether the ship flies the loop of the fly-away marker D.
  BOOL OnFlyAwayLoop(S *pen) {
    CEntity *penTarget = pen->m_penTarget;
    return penTarget != nullptr && (penTarget == Named("D") || penTarget == Named("E") || penTarget == Named("F"));
  }
  CModelHolder2 *HolderNamed(const char *strName) { return vl::OfClass<CModelHolder2>(Named(strName)); }
  CLight *LightNamed(const char *strName, INDEX iOccurrence = 0) {
    CLight *pen = vl::OfClass<CLight>(m_pwo->EntityWithName(strName, iOccurrence));
    EXPECT_NE(pen, nullptr) << strName;
    return pen;
  }
  static FLOAT3D Pos(const CEntity *pen) { return pen->GetPlacement().pl_PositionVector; }
  // Where the beam leaves the ship: below it in the world's axes.
  static FLOAT3D Mouth(const S *pen) { return Pos(pen) - FLOAT3D(0, 100 * pen->m_fStretch * fMouthDepth, 0); }
  // Whether the ship's beam procedure has ended: nothing runs above the main loop.
  static BOOL Idle(S *pen) { return TopState(pen) == S::stMainLoop; }
  // The shading hook as a frame of the ship would run it now.
  static void Render(S *pen) {
    FLOAT3D vLight(0, -1, 0);
    COLOR colLight = 0x80808080, colAmbient = 0x40404040;
    EXPECT_FALSE(pen->AdjustShadingParameters(vLight, colLight, colAmbient));
    EXPECT_EQ(vLight, FLOAT3D(0, -1, 0));
    EXPECT_EQ(colLight, 0x80808080u);
    EXPECT_EQ(colAmbient, 0x40404040u);
  }
  static COLOR ColourOf(CModelHolder2 *pmh) { return pmh->GetModelObject()->GetModelColor(); }
  // The same byte in all four channels, within a range.
  static void ExpectGrey(COLOR col, INDEX iLow, INDEX iHigh) {
    const INDEX c = (INDEX)(col & 0xFF);
    EXPECT_EQ(col, (COLOR)c * 0x01010101u);
    EXPECT_GE(c, iLow);
    EXPECT_LE(c, iHigh);
  }
};

// ---- the main loop

// Idle, flying or with its doors closing, a trigger starts nothing: no door, no probe, no charge.
TEST_F(PyramidShipTest, ATriggerWhileIdleFlyingOrClosingStartsNothing) {
  const struct {
    const char *strName;
    const char *strTarget;  // the ship's first marker: D's loop has no stop
    BOOL bActivate;
    PSSState pssSet;  // put straight into this phase where not idle
    PSSState pssExpected;
  } aCases[] = {
      {.strName = "idle", .strTarget = "A", .bActivate = FALSE, .pssSet = PSS_IDLE, .pssExpected = PSS_IDLE},
      {.strName = "moving", .strTarget = "D", .bActivate = TRUE, .pssSet = PSS_IDLE, .pssExpected = PSS_MOVING},
      {.strName = "doors closed", .strTarget = "A", .bActivate = TRUE, .pssSet = PSS_DOORS_CLOSED,
       .pssExpected = PSS_DOORS_CLOSED},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    ShipOptions o;
    o.strTarget = c.strTarget;
    S *pen = Start(o);
    ASSERT_NE(pen, nullptr);
    if (c.bActivate) {
      Send(pen, EActivate());
      Run(3);
    }
    if (c.pssSet != PSS_IDLE) pen->m_ePSSState = c.pssSet;
    ASSERT_EQ(pen->m_ePSSState, c.pssExpected);
    const size_t iSounds = SoundMark(), iEvents = EventMark(), iSpawned = m_aSpawned.size();
    const INDEX iAnim = pen->GetModelObject()->GetAnim();
    Send(pen, ETrigger());
    EXPECT_TRUE(EventsFrom(iEvents, pen, ETrigger::Code).back().bHandled);
    EXPECT_TRUE(Idle(pen));
    Run(4 * ctTicksPerSecond);
    EXPECT_EQ(pen->m_ePSSState, c.pssExpected);
    EXPECT_FALSE(Has(pen, S::ATT_FILLIN));
    EXPECT_FALSE(Has(pen, S::ATT_BEAM_MACHINE));
    EXPECT_EQ(DoorAnim(pen, S::ATT_FIRST_DOOR), 0);
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), iAnim);
    EXPECT_TRUE(Sounds(iSounds, pen).empty());
    EXPECT_EQ(m_aSpawned.size(), iSpawned);
    EXPECT_TRUE(EventsFrom(iEvents, LightNamed("Pulsating"), EChangeAnim::Code).empty());
  }
}

// A marker's path order is dropped while the ship idles, and taken once it has been sent off.
TEST_F(PyramidShipTest, APathOrderIsTakenOnlyOnceTheShipIsOnItsWay) {
  S *pen = Start();
  ASSERT_NE(pen, nullptr);
  CEntity *penA = Named("A"), *penD = Named("D");
  EForcePathMarker efpm;
  efpm.penMarker = penD;
  Send(pen, efpm);
  Run(2);
  EXPECT_EQ(pen->m_ePSSState, PSS_IDLE);
  EXPECT_EQ(pen->m_penTarget.ep_pen, penA);
  EXPECT_FALSE(pen->m_bMoving);

  Send(pen, EActivate());
  ASSERT_GT(RunUntil([&] { return pen->m_ePSSState == PSS_REACHED_DESTINATION; }, 40), 0);
  Send(pen, efpm);
  EXPECT_EQ(pen->m_ePSSState, PSS_MOVING);
  EXPECT_EQ(pen->m_penTarget.ep_pen, penD);
  EXPECT_TRUE(pen->m_bMoving);
}

// Hidden or not, an activation sends it off; only a ship that is not "Invisible" shows.
TEST_F(PyramidShipTest, AnInvisibleShipFliesWithoutShowing) {
  for (const BOOL bInvisible : {FALSE, TRUE}) {
    SCOPED_TRACE(bInvisible);
    if (bInvisible) NewWorld();
    ShipOptions o;
    o.bInvisible = bInvisible;
    S *pen = Start(o);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
    const FLOAT3D vStart = Pos(pen);
    Send(pen, EActivate());
    EXPECT_EQ(pen->m_ePSSState, PSS_MOVING);
    ASSERT_GT(RunUntil([&] { return pen->m_ePSSState == PSS_REACHED_DESTINATION; }, 40), 0);
    EXPECT_GT((Pos(pen) - vStart).Length(), 100);
    EXPECT_EQ(pen->GetRenderType(), bInvisible ? RT_EDITORMODEL : RT_MODEL);
  }
}

// ---- the doors

// At the stop a trigger opens the doors: the fill-in and the beam machine on at once, the doors
// opening with the plates' sound, and the two named lights hung on the ship looping their animations,
// at every opening; other children and a light not on the ship get nothing.
TEST_F(PyramidShipTest, AtTheStopATriggerOpensTheDoorsAndStartsTheLights) {
  S *pen = AtTheStop();
  ASSERT_NE(pen, nullptr);
  const size_t iSounds = SoundMark();
  Send(pen, ETrigger());
  EXPECT_EQ(pen->m_ePSSState, PSS_KILLING_BEAM_FIREING);
  EXPECT_TRUE(Idle(pen));
  for (const INDEX i : {S::ATT_BEAM_MACHINE, S::ATT_BEAM_MACHINE_RIM, S::ATT_FILLIN}) EXPECT_TRUE(Has(pen, i)) << i;
  for (INDEX i = S::ATT_FIRST_DOOR; i <= S::ATT_LAST_DOOR; i++) EXPECT_EQ(DoorAnim(pen, i), S::ANIM_DOORS_OPEN) << i;
  const std::vector<CRecordedSound> asPlates = SoundsOf(iSounds, pen, S::SOUND_PLATES);
  ASSERT_EQ(asPlates.size(), 1u);
  EXPECT_EQ(asPlates[0].ulFlags, (ULONG)SOF_3D);
  EXPECT_FLOAT_EQ(asPlates[0].fFalloff, 1000);
  EXPECT_FLOAT_EQ(asPlates[0].fHotSpot, 250);
  EXPECT_FLOAT_EQ(asPlates[0].fVolume, 1);
  EXPECT_EQ(Sounds(iSounds, pen).size(), 1u);

  CLight *penPulsating = LightNamed("Pulsating"), *penMotors = LightNamed("Motors");
  CLight *penCabin = LightNamed("Cabin"), *penFreeMotors = LightNamed("Motors", 1);
  CEntity *penMarkerChild = m_pwo->EntityWithName("Pulsating", 1);
  ASSERT_NE(penMarkerChild, nullptr);
  ASSERT_FALSE(penMarkerChild->IsOfClass(vl::names::Light));
  const struct {
    CLight *pen;
    INDEX iAnim;
  } aLit[] = {{penPulsating, S::LIGHT_ANIM_PULSATING}, {penMotors, S::LIGHT_ANIM_MOTORS}};
  for (const auto &l : aLit) {
    SCOPED_TRACE(l.pen->GetName().c_str());
    EXPECT_EQ(EventsTo(l.pen, EChangeAnim::Code).size(), 1u);
    EXPECT_EQ(l.pen->m_aoLightAnimation.GetAnim(), l.iAnim);
    EXPECT_NE(l.pen->m_aoLightAnimation.ao_ulFlags & AOF_LOOPING, 0u);
  }
  for (CEntity *penOther : {(CEntity *)penCabin, (CEntity *)penFreeMotors, penMarkerChild}) {
    EXPECT_TRUE(EventsTo(penOther, EChangeAnim::Code).empty()) << penOther->GetName().c_str();
  }

  // Opened once more (the state put back by hand), the lights are told again.
  pen->m_ePSSState = PSS_REACHED_DESTINATION;
  Send(pen, ETrigger());
  EXPECT_EQ(pen->m_ePSSState, PSS_KILLING_BEAM_FIREING);
  EXPECT_EQ(EventsTo(penPulsating, EChangeAnim::Code).size(), 2u);
  EXPECT_EQ(EventsTo(penMotors, EChangeAnim::Code).size(), 2u);
  EXPECT_TRUE(EventsTo(penCabin, EChangeAnim::Code).empty());
  EXPECT_TRUE(Has(pen, S::ATT_FILLIN));
}

// The stretch S makes the ship, and its beam machine when it comes out, (200, 100, 200) times S²; the
// beam leaves 176.648 × S below the ship and the charge's ring of flares sits S times as far out.
TEST_F(PyramidShipTest, TheStretchSizesTheShipAndMovesTheBeamsMouth) {
  const struct {
    FLOAT fStretch;
    FLOAT3D vStretch;
    FLOAT fMouthBelow;
  } aCases[] = {{1, FLOAT3D(200, 100, 200), 176.648f}, {2, FLOAT3D(800, 400, 800), 353.296f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fStretch);
    if (c.fStretch != 1) NewWorld();
    ShipOptions o;
    o.fStretch = c.fStretch;
    S *pen = DoorsOpen(o);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetModelObject()->mo_Stretch, c.vStretch);
    EXPECT_EQ(StretchOf(pen, S::ATT_BEAM_MACHINE), c.vStretch);
    EXPECT_EQ(StretchOf(pen, S::ATT_BEAM_MACHINE_RIM), c.vStretch);
    const size_t iSpawned = m_aSpawned.size();
    Send(pen, ETrigger());
    ASSERT_GT(RunUntil([&] { return !SpawnedOf(iSpawned, ET_MOVING_RING).empty(); }, 200), 0);
    const FLOAT3D vShip = Pos(pen), vMouth = vShip - FLOAT3D(0, c.fMouthBelow, 0);
    const Spawned sRing = SpawnedOf(iSpawned, ET_MOVING_RING)[0];
    EXPECT_VEC_NEAR(sRing.vAt, vMouth, 0.01f);
    EXPECT_VEC_NEAR(sRing.vTo, Pos(Named("Spot")), 0.01f);
    const std::vector<Spawned> asHit = SpawnedOf(iSpawned, ET_LIGHTNING, 32);
    ASSERT_EQ(asHit.size(), 1u);
    EXPECT_VEC_NEAR(asHit[0].vAt, Pos(Named("Spot")), 0.01f);
    EXPECT_VEC_NEAR(asHit[0].vTo, vMouth, 0.01f);
    const std::vector<Spawned> asFlares = SpawnedOf(iSpawned, ET_SIZING_RING_FLARE);
    ASSERT_EQ(asFlares.size(), 4u);
    for (const Spawned &s : asFlares) {
      const FLOAT3D v = s.vAt - vShip;
      EXPECT_NEAR(std::hypot(v(1), v(3)), 100 * c.fStretch * fRingRadius, 0.01f);
      EXPECT_NEAR(v(2), -100 * c.fStretch * fRingFlareDepth, 0.01f);
    }
  }
}

// A level's stretch scales every offset of the beam's effects: one beyond a hundred either way is held
// there, so that none overflows into infinities (the model's size the engine holds within its own limit).
TEST_F(PyramidShipTest, AStretchBeyondAHundredIsHeldThere) {
  const struct {
    FLOAT fGiven, fHeld;
  } aCases[] = {{1e30f, S::MAX_STRETCH}, {-1e30f, -S::MAX_STRETCH}, {100, 100}, {-3, -3}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fGiven);
    S *pen = CreateStarted<S>("Classes\\PyramidSpaceShip.ecl", CPlacement3D(FLOAT3D(0, 400, 0), ANGLE3D(0, 0, 0)),
                              [&](S &en) { en.m_fStretch = c.fGiven; });
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->m_fStretch, c.fHeld);
    EXPECT_EQ(pen->GetModelObject()->mo_Stretch, LimitedStretch(FLOAT3D(200, 100, 200) * (c.fHeld * c.fHeld)));
    EXPECT_EQ(pen->BeamOrigin(), FLOAT3D(0, 400, 0) + FLOAT3D(0, 100 * c.fHeld * -1.76648f, 0));
  }
}

// ---- the killing beam

// Triggered with its doors open: the probe comes out, the charge spawns its flares and lightnings, and
// eight seconds of beam burn what the ray meets 160 times for 62.5 over the game's multiplier, each hit
// told to the victim right after it; a moving ring runs from the mouth to the target every half second;
// the beam holder and the flare show while it burns. Then the beam goes, the probe goes in, and the
// doors stay open.
TEST_F(PyramidShipTest, AKillingBeamBurnsWhatTheRayMeetsEveryTickForEightSeconds) {
  _pNetwork->SetSessionFLOAT(SP_EXTRA_ENEMY_STRENGTH, 1.0f);
  ASSERT_FLOAT_EQ(GetGameDamageMultiplier(), 0.5f);
  S *pen = DoorsOpen();
  ASSERT_NE(pen, nullptr);
  CEntity *penVictim = Named("Victim");
  CModelHolder2 *pmhBeam = HolderNamed("Beam"), *pmhFlare = HolderNamed("Flare");
  ASSERT_TRUE(pmhBeam != nullptr && pmhFlare != nullptr);
  EXPECT_EQ(pmhBeam->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pmhFlare->GetRenderType(), RT_EDITORMODEL);
  RunToTick(iNominalTrigger);
  const size_t iSounds = SoundMark(), iDamage = DamageMark(), iEvents = EventMark(), iSpawned = m_aSpawned.size();
  const INDEX i0 = _pTimer->tm_iTick;
  Send(pen, ETrigger());
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), S::ANIM_PROBE_OUT);
  const INDEX ctProbe = TicksOf(pen->GetModelObject()->GetAnimLength(S::ANIM_PROBE_OUT));
  const INDEX iCharge = i0 + ctProbe, iLightnings = iCharge + ctWarmUp, iBigFlare = iLightnings + ctLightnings;
  const INDEX iBeamOn = iBigFlare + ctBigFlare;

  RunToTick(iBeamOn - 1);
  EXPECT_EQ(pmhBeam->GetRenderType(), RT_EDITORMODEL);
  Run(1);
  EXPECT_EQ(pmhBeam->GetRenderType(), RT_MODEL);
  EXPECT_EQ(pmhFlare->GetRenderType(), RT_MODEL);
  EXPECT_EQ(ColourOf(pmhBeam), 0xFFFFFFFFu);
  const INDEX iBeamOff = iBeamOn + ctBeam;
  RunToTick(iBeamOff);
  EXPECT_EQ(pmhBeam->GetRenderType(), RT_MODEL);
  ASSERT_GT(RunUntil([&] { return Idle(pen) == TRUE; }, ctFade + ctHidden + 3 * ctTicksPerSecond), 0);
  const INDEX iRetract = iBeamOff + ctFade + ctHidden;
  EXPECT_EQ(_pTimer->tm_iTick, iRetract + TicksOf(pen->GetModelObject()->GetAnimLength(S::ANIM_PROBE_IN)));
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), S::ANIM_PROBE_IN);
  EXPECT_EQ(pen->m_ePSSState, PSS_KILLING_BEAM_FIREING);
  EXPECT_TRUE(Has(pen, S::ATT_FILLIN));
  EXPECT_TRUE(Has(pen, S::ATT_BEAM_MACHINE));
  EXPECT_EQ(pmhBeam->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pmhFlare->GetRenderType(), RT_EDITORMODEL);

  // The sounds, each at its time: the probe out and in, the warm-up, the looping beam.
  EXPECT_EQ(TicksOfAll(SoundsOf(iSounds, pen, S::SOUND_PROBE)), (std::vector<INDEX>{i0, iRetract}));
  EXPECT_EQ(TicksOfAll(SoundsOf(iSounds, pen, S::SOUND_WARMUP)), (std::vector<INDEX>{iCharge}));
  const std::vector<CRecordedSound> asBeam = SoundsOf(iSounds, pen, S::SOUND_BEAM);
  ASSERT_EQ(asBeam.size(), 1u);
  EXPECT_EQ(asBeam[0].iTick, iBeamOn);
  EXPECT_EQ(asBeam[0].ulFlags, (ULONG)(SOF_3D | SOF_LOOP));
  EXPECT_FLOAT_EQ(asBeam[0].fVolume, 2);
  EXPECT_TRUE(SoundsOf(iSounds, pen, S::SOUND_PLATES).empty());

  // The hits: one each tick of the beam, on the victim, each followed by the event before the next.
  const std::vector<CRecordedDamage> ad = BeamHits(iDamage, pen);
  const std::vector<CRecordedEvent> aev = EventsFrom(iEvents, penVictim, EHitBySpaceShipBeam::Code);
  ASSERT_EQ(ad.size(), (size_t)ctBeamHits);
  ASSERT_EQ(aev.size(), ad.size());
  for (size_t i = 0; i < ad.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ad[i].iTick, iBeamOn + 1 + (INDEX)i);
    EXPECT_EQ(ad[i].slTarget, (SLONG)penVictim->en_ulID);
    EXPECT_EQ(ad[i].dmtType, DMT_BULLET);
    EXPECT_FLOAT_EQ(ad[i].fAmount, fHitBeforeMultiplier / GetGameDamageMultiplier());
    EXPECT_EQ(aev[i].slSender, (SLONG)pen->en_ulID);
    EXPECT_GT(aev[i].sqOrder, ad[i].sqOrder);
    if (i + 1 < ad.size()) {
      EXPECT_LT(aev[i].sqOrder, ad[i + 1].sqOrder);
    }
  }
  EXPECT_FLOAT_EQ(fHitBeforeMultiplier, 62.5f);

  // The effectors: the charge's, the hit's lightning, the rings every half second of the beam.
  EXPECT_EQ(TicksOfAll(SpawnedOf(iSpawned, ET_SIZING_RING_FLARE)), std::vector<INDEX>(4, iCharge));
  EXPECT_EQ(TicksOfAll(SpawnedOf(iSpawned, ET_LIGHTNING, 16)), std::vector<INDEX>(4, iLightnings));
  EXPECT_EQ(TicksOfAll(SpawnedOf(iSpawned, ET_SIZING_BIG_BLUE_FLARE)), std::vector<INDEX>(1, iBigFlare));
  const std::vector<Spawned> asHit = SpawnedOf(iSpawned, ET_LIGHTNING, 32);
  ASSERT_EQ(asHit.size(), 1u);
  EXPECT_EQ(asHit[0].iTick, iBeamOn);
  EXPECT_FLOAT_EQ(asHit[0].tmLife, 8);
  EXPECT_EQ(asHit[0].ctCount, 32);
  const std::vector<Spawned> asRings = SpawnedOf(iSpawned, ET_MOVING_RING);
  ASSERT_EQ(asRings.size(), (size_t)ctRings);
  for (size_t i = 0; i < asRings.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(asRings[i].iTick, iBeamOn + ctStepTicks * (INDEX)i);
    EXPECT_VEC_NEAR(asRings[i].vAt, Mouth(pen), 0.01f);
    EXPECT_VEC_NEAR(asRings[i].vTo, Pos(Named("Spot")), 0.01f);
    EXPECT_FLOAT_EQ(asRings[i].tmLife, 8);
    EXPECT_FLOAT_EQ(asRings[i].fSize, 16);
    EXPECT_EQ(asRings[i].ctCount, 2);
  }
  EXPECT_EQ(m_aSpawned.size() - iSpawned, 4 + 4 + 1 + 1 + (size_t)ctRings);
}

// The beam's times are kept in FLOATs; whenever it starts, it burns 160 ticks, fades for 40, and the
// probe goes in after two seconds more.
TEST_F(PyramidShipTest, TheBeamsTimingDoesNotHangOnTheTickItStarts) {
  const struct {
    const char *strCase;
    INDEX iBeamOn;
  } aCases[] = {
      {"times that round down", iNominalTrigger + 140},
      {"the fade's start rounds up", 151},
      {"the beam's end rounds down and its start up", 153},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    NewWorld();
    S *pen = DoorsOpen();
    ASSERT_NE(pen, nullptr);
    CModelHolder2 *pmhBeam = HolderNamed("Beam");
    ASSERT_NE(pmhBeam, nullptr);
    RunToTick(c.iBeamOn - 140);
    const size_t iDamage = DamageMark(), iSounds = SoundMark();
    Send(pen, ETrigger());
    INDEX iHidden = -1;
    ASSERT_GT(RunUntil([&] {
      if (iHidden < 0 && !BeamHits(iDamage, pen).empty() && pmhBeam->GetRenderType() == RT_EDITORMODEL) {
        iHidden = _pTimer->tm_iTick;
      }
      return Idle(pen) == TRUE;
    }, 30 * ctTicksPerSecond), 0);
    ASSERT_EQ(TicksOfAll(SoundsOf(iSounds, pen, S::SOUND_BEAM)), std::vector<INDEX>{c.iBeamOn});
    EXPECT_EQ(BeamHits(iDamage, pen).size(), (size_t)ctBeamHits);
    EXPECT_EQ(iHidden, c.iBeamOn + ctBeam + ctFade);
    const INDEX ctRetract = TicksOf(pen->GetModelObject()->GetAnimLength(S::ANIM_PROBE_IN));
    EXPECT_EQ(_pTimer->tm_iTick, c.iBeamOn + ctBeam + ctFade + ctHidden + ctRetract);
  }
}

// As the ship is drawn: while the beam burns the holder stays white and the flare flickers between 200
// and 255; over the fade the holder falls linearly to black and the flare's flicker with it; hidden,
// the flare is white again and drawing changes neither.
TEST_F(PyramidShipTest, TheBeamHolderFadesLinearlyAndTheFlareFlickersWithIt) {
  S *pen = DoorsOpen();
  ASSERT_NE(pen, nullptr);
  CModelHolder2 *pmhBeam = HolderNamed("Beam"), *pmhFlare = HolderNamed("Flare");
  ASSERT_TRUE(pmhBeam != nullptr && pmhFlare != nullptr);
  Send(pen, ETrigger());
  ASSERT_GT(RunUntil([&] { return pmhBeam->GetRenderType() == RT_MODEL; }, 200), 0);
  const INDEX iBeamOn = _pTimer->tm_iTick;
  for (INDEX i = 0; i < ctBeam; i += 7) {
    RunToTick(iBeamOn + i);
    Render(pen);
    EXPECT_EQ(ColourOf(pmhBeam), 0xFFFFFFFFu);
    ExpectGrey(ColourOf(pmhFlare), 200, 255);
  }
  const struct {
    INDEX iTicksIn;
    COLOR colHolder;
  } aFade[] = {{0, 0xFFFFFFFF}, {10, 0xBFBFBFBF}, {20, 0x7F7F7F7F}, {30, 0x3F3F3F3F}, {39, 0x06060606}};
  const INDEX iFade = iBeamOn + ctBeam;
  for (const auto &f : aFade) {
    SCOPED_TRACE(f.iTicksIn);
    RunToTick(iFade + f.iTicksIn);
    Render(pen);
    EXPECT_EQ(ColourOf(pmhBeam), f.colHolder);
    const INDEX cHolder = (INDEX)(f.colHolder & 0xFF);
    ExpectGrey(ColourOf(pmhFlare), cHolder * 200 / 255 - 1, cHolder);
  }
  ASSERT_GT(RunUntil([&] { return pmhBeam->GetRenderType() == RT_EDITORMODEL; }, ctFade), 0);
  EXPECT_EQ(pmhFlare->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(ColourOf(pmhFlare), 0xFFFFFFFFu);
  const COLOR colHolder = ColourOf(pmhBeam);
  Run(1);
  Render(pen);
  EXPECT_EQ(ColourOf(pmhFlare), 0xFFFFFFFFu);
  EXPECT_EQ(ColourOf(pmhBeam), colHolder);
}

// Without a target the beam shows and runs its time but burns nothing: no hit, no hit lightning, no
// ring; the charge is as ever.
TEST_F(PyramidShipTest, WithoutATargetTheBeamBurnsNothing) {
  ShipOptions o;
  o.bHitTarget = FALSE;
  S *pen = DoorsOpen(o);
  ASSERT_NE(pen, nullptr);
  const size_t iDamage = DamageMark(), iEvents = EventMark(), iSpawned = m_aSpawned.size();
  Send(pen, ETrigger());
  ASSERT_GT(RunUntil([&] { return HolderNamed("Beam")->GetRenderType() == RT_MODEL; }, 200), 0);
  ASSERT_GT(RunUntil([&] { return Idle(pen) == TRUE; }, ctBeam + ctFade + ctHidden + 3 * ctTicksPerSecond), 0);
  EXPECT_TRUE(BeamHits(iDamage, pen).empty());
  EXPECT_TRUE(EventsFrom(iEvents, Named("Victim"), EHitBySpaceShipBeam::Code).empty());
  EXPECT_TRUE(SpawnedOf(iSpawned, ET_MOVING_RING).empty());
  EXPECT_TRUE(SpawnedOf(iSpawned, ET_LIGHTNING, 32).empty());
  EXPECT_EQ(SpawnedOf(iSpawned, ET_SIZING_RING_FLARE).size(), 4u);
  EXPECT_EQ(SpawnedOf(iSpawned, ET_LIGHTNING, 16).size(), 4u);
  EXPECT_EQ(SpawnedOf(iSpawned, ET_SIZING_BIG_BLUE_FLARE).size(), 1u);
  EXPECT_EQ(HolderNamed("Beam")->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->m_ePSSState, PSS_KILLING_BEAM_FIREING);
}

// Called with its doors closing, the beam procedure returns at once: no probe, no sound, no charge.
TEST_F(PyramidShipTest, TheBeamWithTheDoorsClosedReturnsAtOnce) {
  S *pen = DoorsOpen();
  ASSERT_NE(pen, nullptr);
  pen->m_ePSSState = PSS_DOORS_CLOSED;
  const size_t iSounds = SoundMark(), iSpawned = m_aSpawned.size();
  const INDEX iAnim = pen->GetModelObject()->GetAnim();
  {
    CWorld::Step step(m_pwo.get());
    pen->Call(S::stFireKillingBeam, TRUE, EVoid());
  }
  EXPECT_TRUE(Idle(pen));
  Run(8 * ctTicksPerSecond);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), iAnim);
  EXPECT_TRUE(Sounds(iSounds, pen).empty());
  EXPECT_EQ(m_aSpawned.size(), iSpawned);
  EXPECT_EQ(pen->m_ePSSState, PSS_DOORS_CLOSED);
  EXPECT_FALSE(pen->m_bBeamDeactivated);
  EXPECT_EQ(HolderNamed("Beam")->GetRenderType(), RT_EDITORMODEL);
}

// ---- the harmless beam and the way off

// Deactivated, the next trigger fires a beam that burns nothing but runs its rings; then the doors close
// (if they were open, with their sound and animation) and the ship takes the fly-away path. Every later
// beam is harmless too.
TEST_F(PyramidShipTest, ADeactivatedShipBurnsNothingThenClosesAndFliesAway) {
  for (const BOOL bOpenFirst : {TRUE, FALSE}) {
    SCOPED_TRACE(bOpenFirst ? "the doors opened first" : "the doors never opened");
    if (!bOpenFirst) NewWorld();
    S *pen = bOpenFirst ? DoorsOpen() : AtTheStop();
    ASSERT_NE(pen, nullptr);
    Send(pen, EDeactivate());
    EXPECT_EQ(pen->m_ePSSState, PSS_KILLING_BEAM_DEACTIVATED);
    const size_t iSounds = SoundMark(), iDamage = DamageMark(), iEvents = EventMark(), iSpawned = m_aSpawned.size();
    Send(pen, ETrigger());
    EXPECT_TRUE(pen->m_bBeamDeactivated);
    EXPECT_EQ(Has(pen, S::ATT_FILLIN), bOpenFirst);
    std::vector<std::pair<INDEX, PSSState>> aStates = {{_pTimer->tm_iTick, pen->m_ePSSState}};
    RunUntil([&] {
      if (aStates.back().second != pen->m_ePSSState) aStates.push_back({_pTimer->tm_iTick, pen->m_ePSSState});
      return Idle(pen) == TRUE;
    }, 30 * ctTicksPerSecond);
    ASSERT_TRUE(Idle(pen));
    // The probe's retraction ends the beam; the doors' closing takes the length of their animation.
    const std::vector<CRecordedSound> asProbe = SoundsOf(iSounds, pen, S::SOUND_PROBE);
    ASSERT_EQ(asProbe.size(), 2u);
    const INDEX iBeamOver = asProbe[1].iTick + TicksOf(pen->GetModelObject()->GetAnimLength(S::ANIM_PROBE_IN));
    const INDEX ctClosing = bOpenFirst ? TicksOf(DoorAnimLength(pen, S::ANIM_DOORS_CLOSE)) : 0;
    std::vector<std::pair<INDEX, PSSState>> aExpected = {{aStates[0].first, PSS_KILLING_BEAM_DEACTIVATED},
                                                         {iBeamOver, PSS_DOORS_CLOSED},
                                                         {iBeamOver + ctClosing, PSS_MOVING}};
    // Closed already, it sets both phases in the one step.
    if (ctClosing == 0) aExpected.erase(aExpected.begin() + 1);
    EXPECT_EQ(aStates, aExpected);
    EXPECT_EQ(TicksOfAll(SoundsOf(iSounds, pen, S::SOUND_PLATES)),
              bOpenFirst ? std::vector<INDEX>{iBeamOver} : std::vector<INDEX>{});
    if (bOpenFirst) {
      for (INDEX i = S::ATT_FIRST_DOOR; i <= S::ATT_LAST_DOOR; i++) EXPECT_EQ(DoorAnim(pen, i), S::ANIM_DOORS_CLOSE) << i;
    }
    for (const INDEX i : {S::ATT_BEAM_MACHINE, S::ATT_BEAM_MACHINE_RIM, S::ATT_FILLIN}) EXPECT_FALSE(Has(pen, i)) << i;
    EXPECT_TRUE(OnFlyAwayLoop(pen));
    EXPECT_TRUE(pen->m_bMoving);

    EXPECT_TRUE(BeamHits(iDamage, pen).empty());
    EXPECT_TRUE(EventsFrom(iEvents, Named("Victim"), EHitBySpaceShipBeam::Code).empty());
    EXPECT_TRUE(SpawnedOf(iSpawned, ET_LIGHTNING, 32).empty());
    EXPECT_EQ(SpawnedOf(iSpawned, ET_MOVING_RING).size(), (size_t)ctRings);

    // The automatic beams later burn nothing either.
    Send(pen, EEnvironmentStart());
    Run(ctBeam + 2);
    EXPECT_TRUE(BeamHits(iDamage, pen).empty());
    EXPECT_EQ(SpawnedOf(iSpawned, ET_MOVING_RING).size(), 2 * (size_t)ctRings);
  }
}

// ---- the immediate mode

// The environment's start shows even an invisible ship, opens its doors at once, charges in the same
// tick and burns; the probe's retraction still takes its animation; then the harmless second beam after
// the wait, the doors' closing and the fly-away: phases 3, 4, 5 and 1.
TEST_F(PyramidShipTest, TheImmediateModeChargesInOneTickAndStillWaitsForTheRetraction) {
  ShipOptions o;
  o.bInvisible = TRUE;
  o.fWaitAfterAutoBeam = 0.5f;
  S *pen = AtTheStop(o);
  ASSERT_NE(pen, nullptr);
  ASSERT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  const size_t iSounds = SoundMark(), iDamage = DamageMark(), iSpawned = m_aSpawned.size();
  const INDEX i0 = _pTimer->tm_iTick;
  Send(pen, EEnvironmentStart());
  EXPECT_EQ(pen->GetRenderType(), RT_MODEL);
  EXPECT_EQ(pen->m_ePSSState, PSS_KILLING_BEAM_FIREING);
  for (INDEX i = S::ATT_FIRST_DOOR; i <= S::ATT_LAST_DOOR; i++) EXPECT_EQ(DoorAnim(pen, i), S::ANIM_DOORS_OPEN_AT_ONCE) << i;
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), S::ANIM_PROBE_OUT_AT_ONCE);
  EXPECT_EQ(EventsTo(LightNamed("Pulsating"), EChangeAnim::Code).size(), 1u);
  EXPECT_EQ(EventsTo(LightNamed("Motors"), EChangeAnim::Code).size(), 1u);
  EXPECT_EQ(HolderNamed("Beam")->GetRenderType(), RT_MODEL);
  EXPECT_EQ(TicksOfAll(SoundsOf(iSounds, pen, S::SOUND_BEAM)), std::vector<INDEX>{i0});
  for (const SLONG id : {S::SOUND_PLATES, S::SOUND_PROBE, S::SOUND_WARMUP}) {
    EXPECT_TRUE(SoundsOf(iSounds, pen, id).empty()) << id;
  }
  EXPECT_EQ(TicksOfAll(std::vector<Spawned>(m_aSpawned.begin() + (long)iSpawned, m_aSpawned.end())),
            (std::vector<INDEX>(4 + 4 + 1 + 1 + 1, i0)));
  EXPECT_EQ(SpawnedOf(iSpawned, ET_SIZING_RING_FLARE).size(), 4u);
  EXPECT_EQ(SpawnedOf(iSpawned, ET_LIGHTNING, 16).size(), 4u);
  EXPECT_EQ(SpawnedOf(iSpawned, ET_SIZING_BIG_BLUE_FLARE).size(), 1u);
  EXPECT_EQ(SpawnedOf(iSpawned, ET_LIGHTNING, 32).size(), 1u);
  EXPECT_EQ(SpawnedOf(iSpawned, ET_MOVING_RING).size(), 1u);

  std::vector<std::pair<INDEX, PSSState>> aStates = {{i0, pen->m_ePSSState}};
  RunUntil([&] {
    if (aStates.back().second != pen->m_ePSSState) aStates.push_back({_pTimer->tm_iTick, pen->m_ePSSState});
    return Idle(pen) == TRUE;
  }, 40 * ctTicksPerSecond);
  ASSERT_TRUE(Idle(pen));
  // Each beam ends with the probe going in, which plays its sound and takes its animation's length;
  // the second beam comes after the wait, the flight after the doors' closing.
  const std::vector<INDEX> aiRetract = TicksOfAll(SoundsOf(iSounds, pen, S::SOUND_PROBE));
  ASSERT_EQ(aiRetract.size(), 2u);
  const INDEX ctRetract = TicksOf(pen->GetModelObject()->GetAnimLength(S::ANIM_PROBE_IN));
  const INDEX iFirstOver = aiRetract[0] + ctRetract, iSecondOver = aiRetract[1] + ctRetract;
  const INDEX iSecondBeam = iFirstOver + TicksOf(o.fWaitAfterAutoBeam);
  EXPECT_EQ(aStates, (std::vector<std::pair<INDEX, PSSState>>{
                         {i0, PSS_KILLING_BEAM_FIREING},
                         {iFirstOver, PSS_KILLING_BEAM_DEACTIVATED},
                         {iSecondOver, PSS_DOORS_CLOSED},
                         {iSecondOver + TicksOf(DoorAnimLength(pen, S::ANIM_DOORS_CLOSE)), PSS_MOVING}}));
  EXPECT_EQ(TicksOfAll(SoundsOf(iSounds, pen, S::SOUND_BEAM)), (std::vector<INDEX>{i0, iSecondBeam}));
  EXPECT_EQ(TicksOfAll(SoundsOf(iSounds, pen, S::SOUND_PLATES)), std::vector<INDEX>{iSecondOver});
  EXPECT_TRUE(SoundsOf(iSounds, pen, S::SOUND_WARMUP).empty());
  // The first beam burns, the second does not; both run their rings, and the charge of the second comes
  // in its first tick too.
  const std::vector<CRecordedDamage> ad = BeamHits(iDamage, pen);
  ASSERT_EQ(ad.size(), (size_t)ctBeamHits);
  EXPECT_EQ(ad.front().iTick, i0 + 1);
  EXPECT_EQ(ad.back().iTick, i0 + ctBeam);
  EXPECT_EQ(SpawnedOf(iSpawned, ET_MOVING_RING).size(), 2 * (size_t)ctRings);
  EXPECT_EQ(SpawnedOf(iSpawned, ET_LIGHTNING, 32).size(), 1u);
  EXPECT_EQ(TicksOfAll(SpawnedOf(iSpawned, ET_SIZING_BIG_BLUE_FLARE)), (std::vector<INDEX>{i0, iSecondBeam}));
  for (const INDEX i : {S::ATT_BEAM_MACHINE, S::ATT_FILLIN}) EXPECT_FALSE(Has(pen, i)) << i;
  EXPECT_TRUE(OnFlyAwayLoop(pen));
  EXPECT_TRUE(pen->m_bMoving);
  EXPECT_FALSE(pen->m_bImmediate);
}

// ---- the final boss

// The beam at the final boss in the pyramid: every hit is full damage, the boss takes its wound and
// holds its healing off while the hits come, and the beam kills it.
TEST_F(PyramidShipTest, TheBeamKillsTheFinalBossInThePyramid) {
  ShipOptions o;
  o.bVictim = FALSE;
  S *pen = DoorsOpen(o);
  ASSERT_NE(pen, nullptr);
  CDevil *penDevil = WalkingDevil();
  Run(1);
  penDevil->m_dsDevilState = DS_PYRAMID_FIGHT;
  const size_t iDamage = DamageMark(), iEvents = EventMark();
  Send(pen, ETrigger());
  // Its health as the beam comes on, not what it healed to during the charge.
  ASSERT_GT(RunUntil([&] { return HolderNamed("Beam")->GetRenderType() == RT_MODEL; }, 10 * ctTicksPerSecond), 0);
  penDevil->SetHealth(6000);
  ASSERT_GT(RunUntil([&] { return !BeamHits(iDamage, pen).empty(); }, 10 * ctTicksPerSecond), 0);
  EXPECT_EQ(BeamHits(iDamage, pen)[0].slTarget, (SLONG)penDevil->en_ulID);
  Run(10);
  const FLOAT fHealth = penDevil->GetHealth();
  Run(20);
  EXPECT_NEAR(fHealth - penDevil->GetHealth(), 20 * fHitBeforeMultiplier, 0.01f);
  EXPECT_FLOAT_EQ(penDevil->m_tmHitBySpaceShipBeam, (FLOAT)_pTimer->CurrentTick());
  EXPECT_TRUE(InState(penDevil, CDevil::stHoldWound));
  ASSERT_GT(RunUntil([&] { return !(penDevil->GetFlags() & ENF_ALIVE); }, ctBeam), 0);
  EXPECT_TRUE(InState(penDevil, CDevil::stFalls));
  for (const CRecordedEvent &ev : EventsFrom(iEvents, penDevil, EHitBySpaceShipBeam::Code)) {
    EXPECT_EQ(ev.slSender, (SLONG)pen->en_ulID);
  }
}

// ---- a save

// Saved while the beam burns, it loads and burns on: the hits, the rings and the end come as they would.
TEST_F(PyramidShipTest, ASaveDuringTheBeamLoadsAndBurnsOn) {
  S *pen = DoorsOpen();
  ASSERT_NE(pen, nullptr);
  const ULONG ulVictim = Named("Victim")->en_ulID;
  const size_t iDamage = DamageMark(), iSpawned = m_aSpawned.size();
  Send(pen, ETrigger());
  ASSERT_GT(RunUntil([&] { return BeamHits(iDamage, pen).size() == 50; }, 20 * ctTicksPerSecond), 0);
  const INDEX iBeamOn = BeamHits(iDamage, pen)[0].iTick - 1;
  pen = SavedAndLoaded(pen);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(_pTimer->tm_iTick, iBeamOn + 50);
  EXPECT_EQ(HolderNamed("Beam")->GetRenderType(), RT_MODEL);
  ASSERT_GT(RunUntil([&] { return Idle(pen) == TRUE; }, 20 * ctTicksPerSecond), 0);
  const std::vector<CRecordedDamage> ad = BeamHits(iDamage, pen);
  ASSERT_EQ(ad.size(), (size_t)ctBeamHits);
  for (size_t i = 0; i < ad.size(); i++) {
    EXPECT_EQ(ad[i].iTick, iBeamOn + 1 + (INDEX)i) << i;
    EXPECT_EQ(ad[i].slTarget, (SLONG)ulVictim) << i;
  }
  EXPECT_EQ(SpawnedOf(iSpawned, ET_MOVING_RING).size(), (size_t)ctRings);
  EXPECT_EQ(HolderNamed("Beam")->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(HolderNamed("Flare")->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->m_ePSSState, PSS_KILLING_BEAM_FIREING);
}

}  // namespace
