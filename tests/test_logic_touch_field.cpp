// The touch field on a floor, walked into by Ava, run against by an enemy and crossed by rockets; what
// it sends is read from listeners and the event record.
#include "LogicHarness.h"
#include <Vorlund/Logic/TouchField.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <string>
#include <vector>

namespace {

class LogicTouchField : public LogicTest {
protected:
  // A field of 10 x 3 x 4 m standing at (0, 0, -6), so from z = -8 to z = -4: A hears its enter events,
  // B its exit events.
  void Field(const std::string &strProperties) {
    Level(Floor() + Listener("A", FLOAT3D(0, 0, 20)) + Listener("B", FLOAT3D(5, 0, 20)) +
          Named("Classes\\TouchField.ecl", "  \"Enter Target\" = @\"A\"\n  \"Exit Target\" = @\"B\"\n" + strProperties +
                                               "  at (0, 0, -6)\n  box (-5, 0, -2)-(5, 3, 2)\n"));
    Walk(1, 0);
  }
  CTouchField *F() { return dynamic_cast<CTouchField *>(m_pwo->EntityWithName("T")); }
  size_t Exits(size_t iFrom = 0) const { return Lines("listener B: trigger", iFrom).size(); }
  // Ava walks along z, or stands.
  void Walk(INDEX ctTicks, FLOAT fSpeed) { Ticks(ctTicks, Act(FLOAT3D(0, 0, fSpeed))); }
  // Ava (slot 0) walks until she is past fZ, then stops; the ticks it took.
  INDEX WalkTo(FLOAT fZ) {
    CEntity *ppl = _pNetwork->GetPlayerEntity(0);
    const FLOAT fSign = fZ < Pos(ppl)(3) ? -1.0f : 1.0f;
    INDEX ct = 0;
    while ((Pos(ppl)(3) - fZ) * fSign < 0 && ct < 200) {
      Walk(1, 5 * fSign);
      ct++;
    }
    Walk(8, 0);
    return ct + 8;
  }
};

TEST_F(LogicTouchField, IsAFieldBrushWithItsFlagsAndSettings) {
  const struct {
    bool bBlock;
    ULONG ulCollision;
  } aCases[] = {{false, ECF_FIELD_PASSALL}, {true, ECF_FIELD_BLOCKNONPLAYERS}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bBlock);
    FreshWorld();
    Field(std::string("  \"Block non-players\" = ") + (c.bBlock ? "true" : "false") + "\n");
    CTouchField *pen = F();
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetRenderType(), RT_FIELDBRUSH);
    EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
    EXPECT_EQ(pen->GetCollisionFlags(), c.ulCollision);
    EXPECT_TRUE(pen->IsTargetable());
    CFieldSettings *pfs = pen->GetFieldSettings();
    ASSERT_NE(pfs, nullptr);
    EXPECT_EQ(pfs->fs_colColor, 0xFFFFFFFFu);
    EXPECT_EQ(pfs->fs_toTexture.GetName(), "Models\\Editor\\CollisionBox.tex");
    EXPECT_EQ(pen->GetFieldSettings(), pfs);
  }
  CEntityProperty *pep = F()->PropertyForName("Take Jetpack");
  ASSERT_NE(pep, nullptr);
  EXPECT_EQ(pep->ep_ulID, (206u << 8) + 3000);
  EXPECT_EQ(F()->PropertyForName("Enter Target")->ep_ulColor, 0x8C2717FFu);
}

// Without an exit check, each pass into the field is an enter event caused by whoever passed.
TEST_F(LogicTouchField, EveryPassOfAPlayerIsAnEnterEvent) {
  CPlayer *ppl = Ava();
  Field("");
  WalkTo(-6);  // inside
  EXPECT_EQ(Lines("listener "), std::vector<std::string>{TriggeredBy("A", ppl)});
  Walk(10, 0);
  EXPECT_EQ(Firings(), 1u);
  WalkTo(0);  // out through the near side
  WalkTo(-6);  // and in again
  EXPECT_EQ(Firings(), 2u);
  EXPECT_EQ(Exits(), 0u);
}

TEST_F(LogicTouchField, ExitCheckSendsOneExitAfterTheLastOneLeft) {
  CPlayer *ppl = Ava();
  Field("  \"Exit check time\" = 0.5\n");
  WalkTo(-6);
  EXPECT_EQ(Firings(), 1u);
  EXPECT_EQ(F()->m_penLastIn.ep_pen, ppl);
  // Standing inside and walking about in it: no further enter events, no exit.
  Walk(30, 0);
  WalkTo(-5);
  WalkTo(-7);
  EXPECT_EQ(Firings(), 1u);
  EXPECT_EQ(Exits(), 0u);
  WalkTo(0);
  Walk(12, 0);
  EXPECT_EQ(Lines("listener B"), std::vector<std::string>{TriggeredBy("B", ppl)});
  // Back to waiting for a pass: the next entry is an enter event again.
  WalkTo(-6);
  EXPECT_EQ(Firings(), 2u);
}

// The exit comes within one check of leaving: at most 0.5 s after the body left the box.
TEST_F(LogicTouchField, TheExitComesWithinACheckOfLeaving) {
  CPlayer *ppl = Ava();
  Field("  \"Exit check time\" = 0.5\n");
  WalkTo(-6);
  INDEX ctTicks = 0, iLeft = -1;
  while (Exits() == 0 && ctTicks < 100) {
    Walk(1, 5);
    ctTicks++;
    // Her body reaches 0.4 m before her; the field ends at z = -4.
    if (iLeft < 0 && Pos(ppl)(3) - 0.4f > -4.0f) iLeft = ctTicks;
  }
  ASSERT_EQ(Exits(), 1u);
  ASSERT_GE(iLeft, 0);
  EXPECT_LE(ctTicks - iLeft, 10 + 1);
}

// Shots pass a blocking field; with "Players only" off they enter it like anybody.
TEST_F(LogicTouchField, WhoMayEnter) {
  const struct {
    const char *strCase;
    const char *strProperties;
    size_t ctEnters;
  } aCases[] = {
      {"players only: a rocket passes unnoticed", "", 0},
      {"everybody: the rocket enters", "  \"Players only\" = false\n", 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Field(std::string(c.strProperties) + "  \"Block non-players\" = true\n  \"Block Enemy Projectiles\" = false\n");
    auto *ppr = static_cast<CProjectile *>(Create("Classes\\Projectile.ecl", CPlacement3D(FLOAT3D(3, 1.5f, 0), ANGLE3D(0, 0, 0))));
    LaunchProjectile(*ppr, m_pwo->EntityWithName("A"), PRT_ROCKET, 20);
    m_pwo->RunTicks(20);
    EXPECT_EQ(Firings(), c.ctEnters);
  }
}

// Blocking, the field stops the shots of everybody but players: the rocket is told it hit the field.
TEST_F(LogicTouchField, BlockingFieldStopsEnemyProjectilesOnly) {
  const struct {
    const char *strCase;
    bool bBlock;
    bool bBlockProjectiles;
    bool bByPlayer;
    bool bStopped;
  } aCases[] = {
      {"an enemy's rocket is stopped", true, true, false, true},
      {"a player's rocket flies through", true, true, true, false},
      {"not blocking: no effect", false, true, false, false},
      {"projectiles not blocked", true, false, false, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CPlayer *ppl = Join(FLOAT3D(30, 0, 0));
    Field(std::string("  \"Block non-players\" = ") + (c.bBlock ? "true" : "false") + "\n  \"Block Enemy Projectiles\" = " +
          (c.bBlockProjectiles ? "true" : "false") + "\n");
    CEntity *penLauncher = c.bByPlayer ? (CEntity *)ppl : m_pwo->EntityWithName("A");
    auto *ppr = static_cast<CProjectile *>(Create("Classes\\Projectile.ecl", CPlacement3D(FLOAT3D(3, 1.5f, 0), ANGLE3D(0, 0, 0))));
    const ULONG ulRocket = ppr->en_ulID;
    LaunchProjectile(*ppr, penLauncher, PRT_ROCKET, 20);
    m_pwo->RunTicks(20);
    size_t ctFromField = 0;
    for (const CRecordedEvent &ev : EventsTo(ppr, EPass::Code)) ctFromField += ev.slSender == (SLONG)F()->en_ulID;
    EXPECT_EQ(ctFromField, c.bStopped ? 1u : 0u);
    // A rocket that flew through is well past the field.
    if (!c.bStopped && IsInWorld(ulRocket)) {
      EXPECT_LT(Pos(ppr)(3), -8.0f);
    }
  }
}

TEST_F(LogicTouchField, EnemiesThatBumpIntoItArePushedAwayPlayersAreNot) {
  CPlayer *ppl = Ava(FLOAT3D(3, 0, -3));
  Field("  \"Block non-players\" = true\n");
  auto *penEnemy = static_cast<CMovableEntity *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(FLOAT3D(0, 0, -3), ANGLE3D(0, 0, 0))));
  auto *penOnSpot = static_cast<CMovableEntity *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(FLOAT3D(0, 0, -6), ANGLE3D(0, 0, 0))));
  m_pwo->RunTicks(2);
  const struct {
    CEntity *pen;
    bool bTouch;
  } aBumps[] = {{penEnemy, true}, {ppl, true}, {penOnSpot, false}};
  for (const auto &b : aBumps) {
    if (b.bTouch) {
      ETouch eTouch;
      eTouch.penOther = b.pen;
      F()->SendEvent(eTouch);
    } else {
      EBlock eBlock;
      eBlock.penOther = b.pen;
      F()->SendEvent(eBlock);
    }
  }
  m_pwo->RunTicks(1);
  // 20 m/s away from the field's placement (0, 0, -6): along +z; the enemy on the spot has no way out.
  EXPECT_VEC_NEAR(penEnemy->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 20), 1e-4f);
  EXPECT_VEC_NEAR(ppl->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0), 1e-4f);
  EXPECT_VEC_NEAR(penOnSpot->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0), 1e-4f);
}

TEST_F(LogicTouchField, DeactivatedDuringTheExitCheckItSendsNoExitAndStartsAgainWhenActivated) {
  CPlayer *ppl = Ava();
  Field("  \"Exit check time\" = 0.5\n");
  WalkTo(-6);
  SendTo("T", EDeactivate());
  EXPECT_FALSE(F()->m_bActive);
  WalkTo(0);
  Walk(12, 0);
  EXPECT_EQ(Exits(), 0u);
  // Inactive, passes are not heard.
  WalkTo(-6);
  WalkTo(0);
  EXPECT_EQ(Firings(), 1u);
  SendTo("T", EActivate());
  EXPECT_TRUE(F()->m_bActive);
  WalkTo(-6);
  EXPECT_EQ(Lines("listener A"), (std::vector<std::string>{TriggeredBy("A", ppl), TriggeredBy("A", ppl)}));
}

// A body walks in and stops inside; saved mid-check, the field loads as it was and sends the exit when
// the loaded body walks out.
TEST_F(LogicTouchField, SavesWhatItLoadsMidCheckAndSendsTheExitAfterTheLoad) {
  Level("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Walker\"\n  \"Desired\" = (0, 0, -5)\n  at (0, 0, 0)\nend\n");
  Field("  \"Exit check time\" = 0.5\n  \"Players only\" = false\n  \"Take Jetpack\" = true\n");
  m_pwo->RunTicks(25);
  Mover("Walker")->SetDesiredTranslation(FLOAT3D(0, 0, 0));
  m_pwo->RunTicks(5);
  ASSERT_EQ(Firings(), 1u);
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  _pRecorder->Clear();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  EXPECT_TRUE(F()->m_bTakeJetpack);
  EXPECT_EQ(F()->m_penLastIn.ep_pen, m_pwo->EntityWithName("Walker"));
  m_pwo->RunTicks(20);
  EXPECT_EQ(Exits(), 0u);
  Mover("Walker")->SetDesiredTranslation(FLOAT3D(0, 0, 5));
  m_pwo->RunTicks(40);
  EXPECT_EQ(Lines("listener B"), std::vector<std::string>{TriggeredBy("B", m_pwo->EntityWithName("Walker"))});
}

}  // namespace
