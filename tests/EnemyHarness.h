#pragma once
// Enemies of the test class (tests/standins/TestEnemy.cpp) on a world base floor, with players placed
// by hand in their slots (alive, their state machines not running) or joined through the engine.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/Watcher.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <fstream>
#include <functional>
#include <string>

template <class Case> std::string EnemyCaseName(const ::testing::TestParamInfo<Case> &info) { return info.param.strName; }

class EnemyTest : public PlayerTest {
protected:
  // The floor, and more level lines (walls) when given.
  void Ground(const std::string &strMore = "") {
    Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-200, -1, -200)-(200, 0, 200)\n" + strMore +
          "end\n");
  }
  // A test enemy at a place, facing along -z turned by the heading; the set-up runs before it starts.
  CEnemyBase *Enemy(const FLOAT3D &vPos, const std::function<void(CEnemyBase &)> &fnSetUp = {}, ANGLE aHeading = 0) {
    auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(vPos, ANGLE3D(aHeading, 0, 0))));
    if (fnSetUp) fnSetUp(*pen);
    pen->Initialize();
    return pen;
  }
  // An enemy past its first tick: watching, in its standard behaviour.
  CEnemyBase *StartedEnemy(const FLOAT3D &vPos, const std::function<void(CEnemyBase &)> &fnSetUp = {}, ANGLE aHeading = 0) {
    CEnemyBase *pen = Enemy(vPos, fnSetUp, aHeading);
    Ticks(2);
    return pen;
  }
  // For this test alone, the projectiles enemies launch are recording stand-ins (tests/standins/
  // ProjectileStandin.cpp): their class file in the writable root is found before the module's.
  void RecordProjectiles() {
    std::filesystem::create_directories(m_pathWrite / "Classes");
    std::ofstream(m_pathWrite / "Classes" / "Projectile.ecl") << "library VorlundStandins\nclass CProjectileStandin\n";
  }
  CMusicHolder *MusicHolder() {
    return static_cast<CMusicHolder *>(Create("Classes\\MusicHolder.ecl"));
  }
  // Whether some level of the enemy's state stack is in the state.
  static BOOL InState(CRationalEntity *pen, SLONG slState) {
    for (const CStateStackEntry &sse : pen->en_stslStateStack) {
      if (sse.sse_slState == slState) return TRUE;
    }
    return FALSE;
  }
  static SLONG TopState(CRationalEntity *pen) {
    return pen->en_stslStateStack.empty() ? 0 : pen->en_stslStateStack.back().sse_slState;
  }
  // Events of one code to one receiver from a mark of the event record on.
  size_t EventMark() const { return _pRecorder->rec_aeEvents.size(); }
  std::vector<CRecordedEvent> EventsFrom(size_t iFrom, const CEntity *pen, SLONG slCode) const {
    std::vector<CRecordedEvent> aev;
    const auto &ae = _pRecorder->rec_aeEvents;
    for (size_t i = iFrom; i < ae.size(); i++) {
      if (ae[i].slReceiver == (SLONG)pen->en_ulID && ae[i].slCode == slCode) aev.push_back(ae[i]);
    }
    return aev;
  }
  // Ticks until the test holds, at most ct; the ticks run, or -1.
  INDEX TicksUntil(const std::function<bool()> &fn, INDEX ct) {
    for (INDEX i = 1; i <= ct; i++) {
      Tick();
      if (fn()) return i;
    }
    return -1;
  }
  // The start of the test enemy's console line about an attack of its: "enemy ID hits" or "... fires".
  static std::string AttackLine(const CEntity *pen, const char *strAttack) {
    return "enemy " + std::to_string(pen->en_ulID) + " " + strAttack;
  }
  // Runs ticks until the enemy plays a sound of that file, at most ct; the number of ticks, or -1.
  INDEX TicksUntilSound(CEntity *pen, const char *strFile, INDEX ct) {
    const size_t iMark = SoundMark();
    for (INDEX i = 1; i <= ct; i++) {
      Tick();
      for (const std::string &str : Sounds(iMark, pen)) {
        if (str == strFile) return i;
      }
    }
    return -1;
  }
  void Damage(CEntity *penTarget, CEntity *penInflictor, FLOAT fAmount, INDEX dmtType = DMT_BULLET,
              const FLOAT3D &vDirection = FLOAT3D(0, 0, -1)) {
    CWorld::Step step(m_pwo.get());
    penTarget->InflictDirectDamage(penTarget, penInflictor, dmtType, fAmount, penTarget->GetPlacement().pl_PositionVector,
                                   vDirection);
  }
  // An enemy in a mode without gravity (flying, diving) heads straight at its destination in its own frame
  // at its move speed, but never sideways or backward; nowhere left to go, it stops.
  static void ExpectStraightAtDestination(CEnemyBase *pen) {
    struct Case {
      FLOAT3D vDestination, vTranslation;
    };
    const FLOAT3D vPos = pen->GetPlacement().pl_PositionVector;
    for (const Case &c : {Case{FLOAT3D(0, 3, -4), FLOAT3D(0, 3, -4) / 5 * 2}, Case{FLOAT3D(0, 5, 0), FLOAT3D(0, 2, 0)},
                          Case{FLOAT3D(0, 0, 6), FLOAT3D(0, 0, 0)}, Case{FLOAT3D(4, 0, 3), FLOAT3D(0, 0, 0)}}) {
      SCOPED_TRACE(c.vDestination(3));
      pen->m_vDesiredPosition = vPos + c.vDestination;
      pen->m_fMoveSpeed = 2;
      pen->SetDesiredMovement();
      EXPECT_NEAR((pen->GetDesiredTranslation() - c.vTranslation).Length(), 0, 1e-4f);
    }
  }
  static constexpr const char *strSight = "Sounds\\Test\\EnemySight.wav";
  static constexpr const char *strWound = "Sounds\\Test\\EnemyWound.wav";
  static constexpr const char *strDeath = "Sounds\\Test\\EnemyDeath.wav";
};
