#pragma once
// The final boss in a test world: started as a level starts it, on its city walk, steered by the
// commands of its markers; the world settings controller its steps shake, found as the boss finds it.
#include "EnemyHarness.h"
#include "WorldSettingsHarness.h"
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/Enemies/Bosses/DevilMarker.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <algorithm>
#include <iterator>

class DevilTest : public EnemyTest {
protected:
  void TearDown() override {
    cht_bDebugFinalBoss = 0;
    cht_bKillFinalBoss = 0;
    EnemyTest::TearDown();
  }
  // A boss at the origin, with or without the short intro, started.
  CDevil *Devil(BOOL bMPIntro = FALSE) {
    return CreateStarted<CDevil>("Classes\\Devil.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                                 [&](CDevil &en) { en.m_bMPIntro = bMPIntro; });
  }
  // A boss past its first tenth of a second and its trigger: on its city walk, on a route of one marker
  // that jumps on to itself, so that the walk goes on without end and leaves the boss as it is.
  CDevil *WalkingDevil() {
    CDevil *pen = Devil();
    LoopingRoute(pen);
    Ticks(2);
    pen->SendEvent(ETrigger());
    return pen;
  }
  void LoopingRoute(CDevil *pen) {
    CDevilMarker *penLoop = Marker(FLOAT3D(0, 0, 0));
    penLoop->m_datAction = DAT_JUMP;
    penLoop->m_penTarget = penLoop;
    pen->m_penAction = penLoop;
  }
  // Whether the boss is on its city walk, right above its main loop.
  static BOOL WalksTheCity(CDevil *pen) {
    static constexpr SLONG aslSteps[] = {CDevil::stDestroyCity, CDevil::stDoMarkerAction, CDevil::stCallMarkerAction,
                                         CDevil::stIdleAfterAction, CDevil::stWaitForIdleEnd, CDevil::stNextMarker};
    if (pen->en_stslStateStack.size() < 2 || pen->en_stslStateStack[0].sse_slState != CDevil::stMainLoop) return FALSE;
    return std::find(std::begin(aslSteps), std::end(aslSteps), pen->en_stslStateStack[1].sse_slState) != std::end(aslSteps);
  }
  CDevilMarker *Marker(const FLOAT3D &vPos) {
    return CreateStarted<CDevilMarker>("Classes\\DevilMarker.ecl", CPlacement3D(vPos, ANGLE3D(90, 0, 0)),
                                       [](CDevilMarker &) {});
  }
  // A marker that relays an action to the boss when triggered.
  CDevilMarker *ActionMarker(DevilActionType dat, CEntity *penDevil, const FLOAT3D &vPos = FLOAT3D(40, 0, -30)) {
    return CreateStarted<CDevilMarker>("Classes\\DevilMarker.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0)),
                                       [&](CDevilMarker &en) {
                                         en.m_datAction = dat;
                                         en.m_penDevil = penDevil;
                                       });
  }
  static void Command(CDevil *pen, DevilCommandType dct, CEntity *penEntity = nullptr, FLOAT fRadius = 0,
                      FLOAT3D vCenter = FLOAT3D(0, 1, 0)) {
    EDevilCommand edc;
    edc.dctType = dct;
    edc.penEntity = penEntity;
    edc.fRadius = fRadius;
    edc.vCenter = vCenter;
    pen->SendEvent(edc);
  }
  // Whether the boss fights as a common enemy: above its main loop, in the common enemy's own loop.
  static BOOL FightsAsAnEnemy(CDevil *pen) {
    return pen->en_stslStateStack.size() >= 2 && pen->en_stslStateStack[0].sse_slState == CDevil::stMainLoop &&
           (InState(pen, CEnemyBase::stWaitOneTick) || InState(pen, CEnemyBase::stWaitInStandardBehavior));
  }
  CWorldSettingsController *WorldSettings() { return StartWorldSettings(*m_pwo); }
  // Runs ticks until the world's time is tm (to the tick).
  void TicksUntilTime(TIME tm) {
    while (_pTimer->CurrentTick() + CTimer::TimeEpsilon < tm) Tick();
  }
  // The boss's own range damage of a type from a mark on, as the recorder saw it dealt to one target.
  std::vector<CRecordedDamage> RangeDamageBy(size_t iFrom, const CEntity *pen, const CEntity *penTarget) const {
    std::vector<CRecordedDamage> ad;
    const auto &adAll = _pRecorder->rec_adDamage;
    for (size_t i = iFrom; i < adAll.size(); i++) {
      if (adAll[i].bRange && adAll[i].slInflictor == (SLONG)pen->en_ulID && adAll[i].slTarget == (SLONG)penTarget->en_ulID) {
        ad.push_back(adAll[i]);
      }
    }
    return ad;
  }
  size_t DamageMark() const { return _pRecorder->rec_adDamage.size(); }
};
