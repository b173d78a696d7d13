// The advanced player parenter: switched on, it finds the player, gives it an alternative view that keeps
// its distances from walls, and rides its target on that view; switched off, it lets the target go.
#include "PlayerHarness.h"
#include "HostCatalogue.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/CutScenes/AdvancedPlayerParenter.h>
#include <Vorlund/Logic/Reminder.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerView.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The target's place in the view's axes that the tests give the parenter.
const FLOAT3D vOffset(0.5f, -0.25f, -3.0f);
const ANGLE3D aOffset(30.0f, 10.0f, 0.0f);

class AdvancedParenterTest : public PlayerTest {
protected:
  CAdvancedPlayerParenter *m_pap = nullptr;
  CPlayer *m_ppl = nullptr;
  FLOAT m_fFOVBefore = 0;

  void SetUp() override {
    PlayerTest::SetUp();
    m_fFOVBefore = plr_fFOV;
  }
  void TearDown() override {
    plr_fFOV = m_fFOVBefore;
    PlayerTest::TearDown();
  }

  // A level with the parenter (its own lines of properties) and the sign it may ride; a player when asked.
  void Start(const std::string &strParenter = "  \"Target\" = @\"Sign\"\n", bool bPlayer = true) {
    Level(Floor() +
          "entity \"Classes\\AdvancedPlayerParenter.ecl\"\n  \"Name\" = \"Rider\"\n" + strParenter +
          "  at (5, 0, 5)\nend\n"
          "entity \"Classes\\ModelHolder2.ecl\"\n  \"Name\" = \"Sign\"\n  at (10, 0, 0)\nend\n");
    m_pap = vl::OfClass<CAdvancedPlayerParenter>(Named("Rider"));
    ASSERT_NE(m_pap, nullptr);
    if (bPlayer) JoinAva();
  }
  void JoinAva(const FLOAT3D &vAt = FLOAT3D(0, 0, 0)) {
    m_ppl = Join(vAt);
    Weapons(m_ppl)->m_vTargetHitPoint = vAt + FLOAT3D(0, 1, -10);
  }
  CEntity *Sign() { return Named("Sign"); }
  CPlayerView *AltView() const { return vl::OfClass<CPlayerView>(m_ppl->m_penViewEntity.ep_pen); }
  INDEX Reminders() {
    INDEX ct = 0;
    m_pwo->ForEachEntity([&](CEntity *pen) { ct += pen->IsOfClass(vl::names::CyclicReminder) ? 1 : 0; });
    return ct;
  }
  size_t RemindersTo() const { return EventsTo(m_pap, EReminder::Code).size(); }
  // Ticks until the parenter has had ct more reminders (at most 2 s).
  void UntilReminders(size_t ct) {
    const size_t ctEnd = RemindersTo() + ct;
    for (INDEX i = 0; i < 40 && RemindersTo() < ctEnd; i++) Tick();
    EXPECT_EQ(RemindersTo(), ctEnd);
  }
  void SwitchOn() {
    m_pap->SendEvent(EStart());
    Tick();
  }
  // The target's placement in the axes of the view it rides.
  static CPlacement3D InViewAxes(CEntity *penTarget, CEntity *penView) {
    CPlacement3D pl = penTarget->GetPlacement();
    pl.AbsoluteToRelative(penView->GetPlacement());
    return pl;
  }
  static void ExpectAngles(const ANGLE3D &a, const ANGLE3D &aExpected) {
    for (int i = 1; i <= 3; i++) EXPECT_NEAR(NormalizeAngle(a(i) - aExpected(i)), 0.0f, 0.05f) << i;
  }
  // The player turned to the heading, aiming 10 m ahead along it.
  void Turn(ANGLE aHeading) {
    m_ppl->SetPlacement(CPlacement3D(m_ppl->GetPlacement().pl_PositionVector, ANGLE3D(aHeading, 0, 0)));
    FLOATmatrix3D m;
    MakeRotationMatrixFast(m, ANGLE3D(aHeading, 0, 0));
    const FLOAT3D vForward(-m(1, 3), -m(2, 3), -m(3, 3));
    Weapons(m_ppl)->m_vTargetHitPoint = m_ppl->GetPlacement().pl_PositionVector + FLOAT3D(0, 1, 0) + vForward * 10.0f;
  }
};

TEST_F(AdvancedParenterTest, TheClassIsTheAdvancedPlayerParenter) {
  Start();
  EXPECT_STREQ(CAdvancedPlayerParenter::ClassRecord().dec_strName, vl::names::AdvancedPlayerParenter);
  EXPECT_EQ(CAdvancedPlayerParenter::ClassRecord().dec_iID, 32100);
  EXPECT_EQ(m_pap->GetName(), "Rider");
  EXPECT_TRUE(m_pap->IsTargetable());
  EXPECT_EQ(m_pap->GetRenderType(), RT_EDITORMODEL);
}

TEST_F(AdvancedParenterTest, TwoStartsMakeOneReminder) {
  Start();
  m_pap->SendEvent(EStart());
  m_pap->SendEvent(EStart());
  Tick();
  SwitchOn();
  EXPECT_EQ(Reminders(), 1);
  EXPECT_TRUE(vl::OfClass<CCyclicReminder>(m_pap->m_penReminder.ep_pen) != nullptr);
}

// Off, nothing happens at all; on, the reminder comes every 0.1 s.
TEST_F(AdvancedParenterTest, NothingHappensUntilItIsSwitchedOnThenItChecksEveryTenthOfASecond) {
  Start();
  Ticks(20);
  EXPECT_EQ(Reminders(), 0);
  EXPECT_EQ(m_ppl->m_penViewEntity.ep_pen, nullptr);
  SwitchOn();
  Ticks(20);
  EXPECT_EQ(RemindersTo(), 10u);
}

TEST_F(AdvancedParenterTest, WithoutAPlayerItKeepsSearchingAndDoesNothingElse) {
  Start("  \"Target\" = @\"Sign\"\n", false);
  SwitchOn();
  UntilReminders(10);
  EXPECT_EQ(m_pap->m_penPlayer.ep_pen, nullptr);
  EXPECT_EQ(m_pap->m_penAltView.ep_pen, nullptr);
  INDEX ctViews = 0;
  m_pwo->ForEachEntity([&](CEntity *pen) { ctViews += pen->IsOfClass(vl::names::PlayerView) ? 1 : 0; });
  EXPECT_EQ(ctViews, 0);
  EXPECT_EQ(Sign()->GetParent(), nullptr);
  // A player that comes later is found by the next check and gets its view by the one after.
  JoinAva();
  UntilReminders(1);
  EXPECT_EQ(m_pap->m_penPlayer.ep_pen, m_ppl);
  EXPECT_EQ(m_ppl->m_penViewEntity.ep_pen, nullptr);
  UntilReminders(1);
  EXPECT_NE(AltView(), nullptr);
}

// The first check only finds the player; the second makes the view from the class file, of type 4, with
// the five distances in their order (left, right, up, down, ahead) and the field of view of plr_fFOV.
TEST_F(AdvancedParenterTest, TheSecondCheckMakesTheViewWithTheDistancesAndFieldOfView) {
  const struct {
    const char *strCase;
    const char *strLines;
    FLOAT afDistances[5];
  } aCases[] = {
      {"defaults", "", {1.0f, 1.0f, 2.0f, 2.0f, 2.0f}},
      {"given",
       "  \"Min dist X left\" = 1.5\n  \"Min dist X right\" = 2.5\n  \"Min dist Y up\" = 3.5\n"
       "  \"Min dist Y down\" = 4.5\n  \"Min dist Z\" = 5.5\n",
       {1.5f, 2.5f, 3.5f, 4.5f, 5.5f}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    TearDown();
    SetUp();
    Start(c.strLines);
    _pShell->Execute("plr_fFOV=75;");
    SwitchOn();
    UntilReminders(1);
    EXPECT_EQ(m_pap->m_penPlayer.ep_pen, m_ppl);
    EXPECT_EQ(m_ppl->m_penViewEntity.ep_pen, nullptr);
    UntilReminders(1);
    CPlayerView *ppv = AltView();
    ASSERT_NE(ppv, nullptr);
    EXPECT_EQ(m_pap->m_penAltView.ep_pen, ppv);
    EXPECT_EQ(ppv->m_eViewType, VT_PLAYERALTERNATIVE);
    EXPECT_EQ(ppv->m_penPlayer.ep_pen, m_ppl);
    EXPECT_FALSE(ppv->m_bStayInPlace);
    const FLOAT afView[5] = {ppv->m_fClearancePositive, ppv->m_fClearanceNegative, ppv->m_fSpareRangeA,
                             ppv->m_fSpareRangeB, ppv->m_fClearanceFront};
    for (int i = 0; i < 5; i++) EXPECT_EQ(afView[i], c.afDistances[i]) << i;
    EXPECT_EQ(ppv->m_fProbeFanAngle, 75.0f);
  }
}

// A death or third-person view is left alone, and nothing rides, until the player's view is cleared; a
// type-4 view put in its place is taken as it is, keeping its own distances.
TEST_F(AdvancedParenterTest, AViewOfAnotherKindWaitsUntilThePlayersViewChanges) {
  for (const ViewType eType : {VT_PLAYERDEATH, VT_3RDPERSONVIEW}) {
    for (const bool bAdopt : {false, true}) {
      SCOPED_TRACE(std::to_string((int)eType) + (bAdopt ? " then a type-4 view" : " then cleared"));
      TearDown();
      SetUp();
      Start();
      auto MakeView = [&](ViewType e) {
        auto *ppv = vl::OfClass<CPlayerView>(m_ppl->CreateEntity(m_ppl->GetPlacement(), CPlayer::CLASS_PLAYER_VIEW));
        EViewInit eInit;
        eInit.penPlayer = m_ppl;
        eInit.eViewType = e;
        ppv->Initialize(eInit);
        return ppv;
      };
      CPlayerView *ppvOther = MakeView(eType);
      m_ppl->m_penViewEntity = ppvOther;
      SwitchOn();
      UntilReminders(6);
      EXPECT_EQ(m_ppl->m_penViewEntity.ep_pen, ppvOther);
      EXPECT_EQ(m_pap->m_penAltView.ep_pen, nullptr);
      EXPECT_EQ(Sign()->GetParent(), nullptr);

      CPlayerView *ppvOwn = nullptr;
      if (bAdopt) {
        ppvOwn = MakeView(VT_PLAYERALTERNATIVE);
        ppvOwn->m_fClearanceFront = 7.0f;
        ppvOwn->m_fProbeFanAngle = 40.0f;
      }
      m_ppl->m_penViewEntity = ppvOwn;
      UntilReminders(1);
      CPlayerView *ppv = AltView();
      ASSERT_NE(ppv, nullptr);
      if (bAdopt) {
        EXPECT_EQ(ppv, ppvOwn);
        EXPECT_EQ(ppv->m_fClearanceFront, 7.0f);
        EXPECT_EQ(ppv->m_fProbeFanAngle, 40.0f);
      }
      EXPECT_EQ(m_pap->m_penAltView.ep_pen, ppv);
      EXPECT_EQ(Sign()->GetParent(), ppv);
    }
  }
}

TEST_F(AdvancedParenterTest, WithoutATargetTheViewIsMadeAndNothingRides) {
  Start("");
  SwitchOn();
  UntilReminders(4);
  CPlayerView *ppv = AltView();
  ASSERT_NE(ppv, nullptr);
  EXPECT_TRUE(ppv->en_apenChildren.empty());
  EXPECT_EQ(Sign()->GetParent(), nullptr);
}

// The target stands at the offset and angles in the view's axes, and stays there as the player turns.
TEST_F(AdvancedParenterTest, TheTargetRidesAtTheOffsetInTheViewsAxesAsThePlayerTurns) {
  Start("  \"Target\" = @\"Sign\"\n  \"Offset X\" = 0.5\n  \"Offset Y\" = -0.25\n  \"Offset Z\" = -3\n"
        "  \"Angle H\" = 30\n  \"Angle P\" = 10\n");
  SwitchOn();
  UntilReminders(2);
  CPlayerView *ppv = AltView();
  ASSERT_NE(ppv, nullptr);
  CEntity *penSign = Sign();
  EXPECT_EQ(penSign->GetParent(), ppv);
  const CPlacement3D plAttached = InViewAxes(penSign, ppv);
  EXPECT_VEC_NEAR(plAttached.pl_PositionVector, vOffset, 1e-3f);
  ExpectAngles(plAttached.pl_OrientationAngle, aOffset);

  const FLOAT3D vBefore = Pos(penSign);
  for (const ANGLE aHeading : {90.0f, 180.0f, -45.0f}) {
    SCOPED_TRACE(aHeading);
    Turn(aHeading);
    Ticks(3);
    const CPlacement3D pl = InViewAxes(penSign, ppv);
    EXPECT_VEC_NEAR(pl.pl_PositionVector, vOffset, 1e-3f);
    ExpectAngles(pl.pl_OrientationAngle, aOffset);
    EXPECT_GT((Pos(penSign) - vBefore).Length(), 1.0f);
  }
}

// Switched off, the target stays where it was and the player keeps the view; on again, the view is still
// in place and the target is not taken back until the player's view changes.
TEST_F(AdvancedParenterTest, StopLetsTheTargetGoInPlaceAndOnAgainLeavesItUntilTheViewChanges) {
  Start("  \"Target\" = @\"Sign\"\n  \"Offset Z\" = -3\n");
  SwitchOn();
  UntilReminders(2);
  CPlayerView *ppv = AltView();
  ASSERT_NE(ppv, nullptr);
  CEntity *penSign = Sign();
  const ULONG ulReminder = m_pap->m_penReminder->en_ulID;

  m_pap->SendEvent(EStop());
  Tick();
  EXPECT_FALSE(IsInWorld(ulReminder));
  EXPECT_EQ(m_pap->m_penReminder.ep_pen, nullptr);
  EXPECT_EQ(penSign->GetParent(), nullptr);
  EXPECT_EQ(m_ppl->m_penViewEntity.ep_pen, ppv);
  EXPECT_EQ(m_pap->m_penAltView.ep_pen, ppv);
  const FLOAT3D vLeft = Pos(penSign);
  Turn(90.0f);
  Ticks(4);
  EXPECT_VEC_NEAR(Pos(penSign), vLeft, 1e-6f);

  SwitchOn();
  UntilReminders(4);
  EXPECT_EQ(Reminders(), 1);
  EXPECT_EQ(penSign->GetParent(), nullptr);
  EXPECT_EQ(m_ppl->m_penViewEntity.ep_pen, ppv);

  // The player's view cleared: a new one is made and the target rides it.
  ppv->SendEvent(EEnd());
  m_ppl->m_penViewEntity = nullptr;
  UntilReminders(1);
  ASSERT_NE(AltView(), nullptr);
  EXPECT_NE(AltView(), ppv);
  EXPECT_EQ(penSign->GetParent(), AltView());
  EXPECT_VEC_NEAR(InViewAxes(penSign, AltView()).pl_PositionVector, FLOAT3D(0, 0, -3), 1e-3f);
}

// Saved mid-run, the loaded parenter goes on: its reminder still comes, the target still rides the view,
// and a stop still destroys the reminder.
TEST_F(AdvancedParenterTest, ASaveMidRunLoadsAndGoesOn) {
  Start("  \"Target\" = @\"Sign\"\n  \"Offset Z\" = -3\n");
  SwitchOn();
  UntilReminders(3);
  ASSERT_NE(AltView(), nullptr);
  const ULONG ulPlayer = m_ppl->en_ulID;
  // A loaded player has its weapon models synchronised at its next render: asked for here already, the
  // second save is the first's byte for byte.
  m_ppl->m_ulPlayerFlags |= PLF_SYNCWEAPON;
  m_pap = SavedAndLoaded(m_pap);
  ASSERT_NE(m_pap, nullptr);
  m_ppl = dynamic_cast<CPlayer *>(m_pwo->EntityFromID(ulPlayer));
  ASSERT_NE(m_ppl, nullptr);
  CPlayerView *ppv = AltView();
  ASSERT_NE(ppv, nullptr);
  EXPECT_EQ(m_pap->m_penPlayer.ep_pen, m_ppl);
  EXPECT_EQ(m_pap->m_penAltView.ep_pen, ppv);
  EXPECT_EQ(Sign()->GetParent(), ppv);
  ASSERT_NE(vl::OfClass<CCyclicReminder>(m_pap->m_penReminder.ep_pen), nullptr);

  UntilReminders(2);
  Turn(90.0f);
  Ticks(3);
  EXPECT_VEC_NEAR(InViewAxes(Sign(), ppv).pl_PositionVector, FLOAT3D(0, 0, -3), 1e-3f);
  m_pap->SendEvent(EStop());
  Tick();
  EXPECT_EQ(Reminders(), 0);
  EXPECT_EQ(Sign()->GetParent(), nullptr);
}

// A target destroyed before the view is made is not taken as a child of the view: a destroyed entity
// takes no parent.
TEST_F(AdvancedParenterTest, ADestroyedTargetDoesNotRide) {
  Start();
  Sign()->Destroy();
  SwitchOn();
  UntilReminders(3);
  CPlayerView *ppv = AltView();
  ASSERT_NE(ppv, nullptr);
  EXPECT_TRUE(ppv->en_apenChildren.empty());
  m_pap->SendEvent(EStop());
  Tick();
}

// A player that left (destroyed) is not held on to: the player that joined after it gets the view.
TEST_F(AdvancedParenterTest, APlayerThatLeftIsLookedForAgain) {
  Start();
  SwitchOn();
  UntilReminders(2);
  ASSERT_NE(AltView(), nullptr);
  CPlayer *pplGone = m_ppl;
  pplGone->m_penViewEntity->Destroy();
  pplGone->Destroy();
  Tick();
  JoinAva(FLOAT3D(3, 0, 0));
  ASSERT_NE(m_ppl, pplGone);
  UntilReminders(2);
  EXPECT_EQ(m_pap->m_penPlayer.ep_pen, m_ppl);
  ASSERT_NE(AltView(), nullptr);
  EXPECT_EQ(Sign()->GetParent(), AltView());
}

// ---- the catalogue

class HostAdvancedParenter : public host_test::CatalogueHost {};

TEST_F(HostAdvancedParenter, TheTablesFieldByField) {
  const host_test::ClassProperty aProperties[] = {
      {.ulID = 0x7D6401, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
       .jDefault = "AdvancedPlayerParenter"},
      {.ulID = 0x7D6402, .strKind = "STRING", .strMember = "m_strDescription", .jDefault = ""},
      {.ulID = 0x7D6403, .strKind = "ENTITYPTR", .strMember = "m_penReminder", .jDefault = nullptr},
      {.ulID = 0x7D6404, .strKind = "FLOAT", .strName = "Offset X", .strMember = "m_fOffsetX", .jDefault = 0.0},
      {.ulID = 0x7D6405, .strKind = "FLOAT", .strName = "Offset Y", .strMember = "m_fOffsetY", .jDefault = 0.0},
      {.ulID = 0x7D6406, .strKind = "FLOAT", .strName = "Offset Z", .strMember = "m_fOffsetZ", .jDefault = 0.0},
      {.ulID = 0x7D6407, .strKind = "FLOAT", .strName = "Angle H", .strMember = "m_fAngleH", .jDefault = 0.0},
      {.ulID = 0x7D6408, .strKind = "FLOAT", .strName = "Angle P", .strMember = "m_fAngleP", .jDefault = 0.0},
      {.ulID = 0x7D6409, .strKind = "FLOAT", .strName = "Angle B", .strMember = "m_fAngleB", .jDefault = 0.0},
      {.ulID = 0x7D640A, .strKind = "ENTITYPTR", .strMember = "m_penPlayer", .jDefault = nullptr},
      {.ulID = 0x7D640B, .strKind = "ENTITYPTR", .strMember = "m_penAltView", .jDefault = nullptr},
      {.ulID = 0x7D640C, .strKind = "ENTITYPTR", .strName = "Target", .strMember = "m_penTarget", .jDefault = nullptr},
      {.ulID = 0x7D640D, .strKind = "FLOAT", .strName = "Min dist X left", .strMember = "m_fMinDistLeft", .jDefault = 1.0},
      {.ulID = 0x7D640E, .strKind = "FLOAT", .strName = "Min dist X right", .strMember = "m_fMinDistRight", .jDefault = 1.0},
      {.ulID = 0x7D640F, .strKind = "FLOAT", .strName = "Min dist Y up", .strMember = "m_fMinDistUp", .jDefault = 2.0},
      {.ulID = 0x7D6410, .strKind = "FLOAT", .strName = "Min dist Y down", .strMember = "m_fMinDistDown", .jDefault = 2.0},
      {.ulID = 0x7D6411, .strKind = "FLOAT", .strName = "Min dist Z", .strMember = "m_fMinDistFront", .jDefault = 2.0},
  };
  const host_test::ComponentRow aComponents[] = {
      {1, 2, "ModelsMP\\Editor\\EnvironmentParticlesHolder.mdl"},
      {2, 1, "Models\\Editor\\GravityMarker.tex"},
      {3, 3, "Classes\\PlayerViewAlternative.ecl"},
  };
  ExpectTables({.strEditorName = vl::names::AdvancedPlayerParenter, .strClass = "CAdvancedPlayerParenter",
                .iClassID = 32100, .strBase = "CRationalEntity", .strThumbnail = "Thumbnails\\ModelHolder.tbn",
                .aProperties = aProperties, .aComponents = aComponents, .aslStates = {1, 0x7D640000, 0x7D640001},
                .strClassFile = "Classes\\AdvancedPlayerParenter.ecl"});
}

}  // namespace
