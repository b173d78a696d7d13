// The flashlight on a player carrying the real weapons entity and a placed light: switched on it puts the
// light at the weapons' aim point every 0.05 s, near, far or between by the point's distance; a level's
// ranges made usable at its start; one on switches the others off; off darkens the light.
#include "WeaponsHarness.h"
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/CutScenes/PlayerAddOns.h>
#include <Vorlund/World/Light.h>
#include <string>

namespace {

constexpr INDEX TICKS_BEFORE_ORDERS = 2;

class FlashlightTest : public WeaponsTest {
protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    JoinArmed();
  }
  CLight *PlaceLight(const char *strName) {
    return CreateStarted<CLight>("Classes\\Light.ecl", CPlacement3D(FLOAT3D(0, 5, 0), ANGLE3D(10, 20, 30)),
                                 [&](CLight &li) { li.m_strName = strName; });
  }
  template <class Setup> CFlashlight *Place(CLight *pli, Setup &&setup) {
    return CreateStarted<CFlashlight>("Classes\\Flashlight.ecl", CPlacement3D(FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0)),
                                      [&](CFlashlight &fl) {
                                        fl.m_penLight = pli;
                                        setup(fl);
                                      });
  }
  CFlashlight *Place(CLight *pli) {
    return Place(pli, [](CFlashlight &) {});
  }
  // Switched on once its first 0.1 s is over; the start arrives in the next tick and the reminder's
  // first tick comes 0.05 s later.
  void SwitchOn(CFlashlight *pfl) {
    Ticks(TICKS_BEFORE_ORDERS);
    pfl->SendEvent(EStart());
    Tick();
  }
  // One tick of the flashlight with the weapons aiming at a point that far straight ahead of the player
  // (the weapons aim again after the flashlight has looked).
  FLOAT3D AimAt(FLOAT fDistance) {
    const FLOAT3D vAim = m_ppl->GetPlacement().pl_PositionVector + FLOAT3D(0, 0, -fDistance);
    m_ppw->m_vTargetHitPoint = vAim;
    Tick();
    return vAim;
  }
};

struct BeamCase {
  FLOAT fRangeNear;
  FLOAT fRangeFar;
  FLOAT fDistance;
  COLOR col;
  FLOAT fFallOff;
  FLOAT fHotSpot;
};
std::ostream &operator<<(std::ostream &os, const BeamCase &c) {
  return os << "ranges " << c.fRangeNear << " to " << c.fRangeFar << ", at " << c.fDistance;
}

// The defaults: near up to 8 inclusive, far from 20 inclusive, between them each value and each byte of
// the colour on its own (midway 7, 2.5 and 0x5F5F5F00). Equal ranges never blend.
TEST_F(FlashlightTest, TheLightTakesTheNearTheFarOrTheBlendedValuesByDistance) {
  const BeamCase aCases[] = {
    {.fRangeNear = 8, .fRangeFar = 20, .fDistance = 2, .col = 0x7F7F7F00, .fFallOff = 4, .fHotSpot = 1},
    {.fRangeNear = 8, .fRangeFar = 20, .fDistance = 8, .col = 0x7F7F7F00, .fFallOff = 4, .fHotSpot = 1},
    {.fRangeNear = 8, .fRangeFar = 20, .fDistance = 14, .col = 0x5F5F5F00, .fFallOff = 7, .fHotSpot = 2.5f},
    {.fRangeNear = 8, .fRangeFar = 20, .fDistance = 11, .col = 0x6F6F6F00, .fFallOff = 5.5f, .fHotSpot = 1.75f},
    {.fRangeNear = 8, .fRangeFar = 20, .fDistance = 20, .col = 0x3F3F3F00, .fFallOff = 10, .fHotSpot = 4},
    {.fRangeNear = 8, .fRangeFar = 20, .fDistance = 300, .col = 0x3F3F3F00, .fFallOff = 10, .fHotSpot = 4},
    {.fRangeNear = 10, .fRangeFar = 10, .fDistance = 10, .col = 0x7F7F7F00, .fFallOff = 4, .fHotSpot = 1},
    {.fRangeNear = 10, .fRangeFar = 10, .fDistance = 10.01f, .col = 0x3F3F3F00, .fFallOff = 10, .fHotSpot = 4},
  };
  CLight *pli = PlaceLight("Torch");
  CFlashlight *pfl = Place(pli);
  SwitchOn(pfl);
  for (const BeamCase &c : aCases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    pfl->m_rNear = c.fRangeNear;
    pfl->m_rFar = c.fRangeFar;
    const FLOAT3D vAim = AimAt(c.fDistance);
    EXPECT_EQ(pli->m_colColor, c.col) << std::hex << pli->m_colColor;
    EXPECT_FLOAT_EQ(pli->m_rFallOff, c.fFallOff);
    EXPECT_FLOAT_EQ(pli->m_rHotSpot, c.fHotSpot);
    const CPlacement3D &pl = pli->GetPlacement();
    EXPECT_EQ(pl.pl_PositionVector, vAim);
    EXPECT_EQ(pl.pl_OrientationAngle, ANGLE3D(0, 0, 0));
  }
}

// Each byte of the colour blends on its own, alpha too, truncated toward zero.
TEST_F(FlashlightTest, EachByteOfTheColourBlendsOnItsOwn) {
  CLight *pli = PlaceLight("Torch");
  CFlashlight *pfl = Place(pli, [](CFlashlight &fl) {
    fl.m_colNear = 0xFF0010FF;
    fl.m_colFar = 0x00FF1100;
  });
  SwitchOn(pfl);
  AimAt(14);
  // 255 / 2 = 127.5, 0 + 127.5, 16.5, 127.5: each truncated.
  EXPECT_EQ(pli->m_colColor, 0x7F7F107Fu) << std::hex << pli->m_colColor;
}

// The light is sent the change of animations it takes its colours from and rebuilds its source on: its
// own animations, both looping, its own colours.
TEST_F(FlashlightTest, TheLightIsToldToRebuildFromItsNewValues) {
  CLight *pli = PlaceLight("Torch");
  pli->m_colDirectionalAmbient = 0x10203040;
  pli->m_iLightAnimation = 3;
  CFlashlight *pfl = Place(pli);
  SwitchOn(pfl);
  _pRecorder->rec_aeEvents.clear();
  AimAt(14);
  const std::vector<CRecordedEvent> aev = EventsTo(pli, EChangeAnim::Code);
  ASSERT_EQ(aev.size(), 1u);
  EXPECT_TRUE(aev[0].bHandled);
  EXPECT_EQ(pli->m_colColor, 0x5F5F5F00u);
  EXPECT_EQ(pli->m_colDirectionalAmbient, 0x10203040u);
  EXPECT_EQ(pli->m_iLightAnimation, 3);
  EXPECT_FLOAT_EQ(pli->GetLightSource()->ls_rFallOff, 7.0f);
  EXPECT_FLOAT_EQ(pli->GetLightSource()->ls_rHotSpot, 2.5f);
}

// A level's values made usable at the start, before the first wait: a negative near range is 0, a far
// range below the near one follows it, no fall-off or hot-spot below 0. The far range is not tested on
// its own.
TEST_F(FlashlightTest, ALevelsRangesAreMadeUsableAtTheStart) {
  struct ValidationCase {
    FLOAT fNear, fFar, fFallOff, fHotSpot;
    FLOAT fNearAfter, fFarAfter, fFallOffAfter, fHotSpotAfter;
  };
  const ValidationCase aCases[] = {
    {.fNear = -3, .fFar = 20, .fFallOff = 4, .fHotSpot = 1, .fNearAfter = 0, .fFarAfter = 20, .fFallOffAfter = 4, .fHotSpotAfter = 1},
    {.fNear = 30, .fFar = 20, .fFallOff = 4, .fHotSpot = 1, .fNearAfter = 30, .fFarAfter = 30, .fFallOffAfter = 4, .fHotSpotAfter = 1},
    {.fNear = -5, .fFar = -10, .fFallOff = -1, .fHotSpot = -2, .fNearAfter = 0, .fFarAfter = 0, .fFallOffAfter = 0, .fHotSpotAfter = 0},
    {.fNear = 0, .fFar = 0, .fFallOff = 0, .fHotSpot = 0, .fNearAfter = 0, .fFarAfter = 0, .fFallOffAfter = 0, .fHotSpotAfter = 0},
  };
  for (const ValidationCase &c : aCases) {
    SCOPED_TRACE(std::to_string(c.fNear) + " to " + std::to_string(c.fFar));
    CFlashlight *pfl = Place(nullptr, [&](CFlashlight &fl) {
      fl.m_rNear = c.fNear;
      fl.m_rFar = c.fFar;
      fl.m_fFallOffNear = fl.m_fFallOffFar = c.fFallOff;
      fl.m_fHotSpotNear = fl.m_fHotSpotFar = c.fHotSpot;
    });
    EXPECT_EQ(pfl->m_rNear, c.fNearAfter);
    EXPECT_EQ(pfl->m_rFar, c.fFarAfter);
    EXPECT_EQ(pfl->m_fFallOffNear, c.fFallOffAfter);
    EXPECT_EQ(pfl->m_fFallOffFar, c.fFallOffAfter);
    EXPECT_EQ(pfl->m_fHotSpotNear, c.fHotSpotAfter);
    EXPECT_EQ(pfl->m_fHotSpotFar, c.fHotSpotAfter);
  }
}

// Off, the light keeps its own settings; a start in the first 0.1 s is lost.
TEST_F(FlashlightTest, UntilSwitchedOnTheLightKeepsItsOwnSettings) {
  CLight *pli = PlaceLight("Torch");
  CFlashlight *pfl = Place(pli);
  pfl->SendEvent(EStart());
  for (INDEX i = 0; i < 10; i++) AimAt(14);
  EXPECT_EQ(pfl->m_penReminder, nullptr);
  EXPECT_EQ(pli->m_colColor, 0x7F7F7F00u);
  EXPECT_FLOAT_EQ(pli->m_rFallOff, 8.0f);
  EXPECT_EQ(pli->GetPlacement().pl_PositionVector, FLOAT3D(0, 5, 0));
  EXPECT_EQ(pfl->m_penPlayer.ep_pen, m_ppl) << "found when its first wait ended";
}

// Two flashlights: the second one's start stops the first one's reminder and darkens its light where it
// stands, its fall-off and hot-spot as last set; the second lights its own.
TEST_F(FlashlightTest, SwitchingOneOnSwitchesTheOtherOff) {
  CLight *pliFirst = PlaceLight("First");
  CLight *pliSecond = PlaceLight("Second");
  CFlashlight *pflFirst = Place(pliFirst);
  CFlashlight *pflSecond = Place(pliSecond);
  SwitchOn(pflFirst);
  AimAt(14);
  ASSERT_EQ(pliFirst->m_colColor, 0x5F5F5F00u);
  const FLOAT3D vLit = pliFirst->GetPlacement().pl_PositionVector;
  pflSecond->SendEvent(EStart());
  AimAt(2);
  AimAt(2);
  EXPECT_EQ(pflFirst->m_penReminder, nullptr);
  EXPECT_EQ(pliFirst->m_colColor, 0u);
  EXPECT_FLOAT_EQ(pliFirst->m_rFallOff, 7.0f);
  EXPECT_EQ(pliFirst->GetPlacement().pl_PositionVector, vLit);
  EXPECT_NE(pflSecond->m_penReminder, nullptr);
  EXPECT_EQ(pliSecond->m_colColor, 0x7F7F7F00u);
}

// Without a light the stop only removes the reminder; without a light nothing is ever lit.
TEST_F(FlashlightTest, WithoutALightTheStopOnlyRemovesTheReminder) {
  CFlashlight *pfl = Place(nullptr);
  SwitchOn(pfl);
  AimAt(14);
  ASSERT_NE(pfl->m_penReminder, nullptr);
  const ULONG ulReminder = pfl->m_penReminder->en_ulID;
  pfl->SendEvent(EStop());
  Tick();
  EXPECT_EQ(pfl->m_penReminder, nullptr);
  EXPECT_FALSE(IsInWorld(ulReminder));
}

// A light destroyed is lit and moved no more; the flashlight goes on without it.
TEST_F(FlashlightTest, ADestroyedLightIsLeftAlone) {
  CLight *pli = PlaceLight("Torch");
  CFlashlight *pfl = Place(pli);
  SwitchOn(pfl);
  const FLOAT3D vAim = AimAt(14);
  ASSERT_EQ(pli->m_colColor, 0x5F5F5F00u);
  pli->Destroy();
  Tick();
  _pRecorder->rec_aeEvents.clear();
  AimAt(2);
  AimAt(2);
  EXPECT_EQ(pli->m_colColor, 0x5F5F5F00u);
  EXPECT_EQ(pli->GetPlacement().pl_PositionVector, vAim);
  EXPECT_EQ(EventsTo(pli, EChangeAnim::Code).size(), 0u);
  pfl->SendEvent(EStop());
  Tick();
  EXPECT_EQ(pfl->m_penReminder, nullptr);
  EXPECT_EQ(pli->m_colColor, 0x5F5F5F00u) << "the stop darkens nothing that has gone";
}

// Only a light is taken for "Light": a level naming another entity leaves it none.
TEST_F(FlashlightTest, OnlyALightIsTakenForTheLight) {
  CLight *pli = PlaceLight("Torch");
  CFlashlight *pfl = Place(nullptr);
  const SLONG slOffset = (SLONG)offsetof(CFlashlight, m_penLight);
  EXPECT_TRUE(pfl->IsTargetValid(slOffset, pli));
  EXPECT_FALSE(pfl->IsTargetValid(slOffset, m_ppl));
  EXPECT_FALSE(pfl->IsTargetValid(slOffset, nullptr));
  EXPECT_TRUE(pfl->IsTargetValid((SLONG)offsetof(CFlashlight, m_penPlayer), m_ppl));
}

}  // namespace
