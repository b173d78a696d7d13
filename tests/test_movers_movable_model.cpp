// The movable model placed by level text: its start, its speeds and caps, the way it faces a view target,
// its on-block mode, its death and its revival, whom it is shown to, and its save.
#include "HolderHarness.h"
#include <Vorlund/Movers/MovableModel.h>
#include <cmath>

namespace {

// Each test places a model from level text, drives it with ticks and events, and reads its state
// back. The helpers below build the text and the events, so a test states just what it changes.
class MovableModelTest : public HolderTest {
protected:
  // The model at a place; its speeds and flags from the given property lines.
  CMovableModel *Place(const std::string &strProperties, const char *strAt = "at (0, 0, 0) (0, 0, 0)",
                       const std::string &strMore = "") {
    // The name "Box" is fixed because the lookup below goes by it. The property text lands inside
    // the entity block, so each of its lines must bring its own newline. strMore lands after the
    // block's "end" and must consist of whole entities.
    Level(std::string("entity \"Classes\\MovableModel.ecl\"\n  \"Name\" = \"Box\"\n  ") + strAt + "\n" + strProperties +
          "end\n" + strMore);
    return vl::OfClass<CMovableModel>(m_pwo->EntityWithName("Box"));
  }
  // Returns a complete entity block ending in a newline, so that several can be joined and handed
  // to Place as strMore.
  static std::string Listener(const char *strName, const char *strAt = "at (0, 0, 0) (0, 0, 0)") {
    return std::string("entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"") + strName + "\"\n  " + strAt + "\nend\n";
  }
  // Without gravity, so that only its own speeds move it.
  static constexpr const char *strFloating = "  \"Oriented by Gravity\" = false\n  \"Translated by Gravity\" = false\n";
  // The model decides by penCaused whom it is shown to, so a test picks the player here.
  static EStart StartBy(CEntity *pen) {
    EStart e;
    e.penCaused = pen;
    return e;
  }
  // AdjustMipFactor changes its argument in place. The by-value parameter keeps the caller's
  // number: the same factor back means shown, 3e38 means too far to draw.
  static FLOAT Mip(CMovableModel *pmm, FLOAT fIn) {
    pmm->AdjustMipFactor(fIn);
    return fIn;
  }
};

// The rows others rely on by number: the teleporter's speed copies, the plane transceiver's rotations.
TEST_F(MovableModelTest, ItsOwnRowsHaveTheirNumbersNamesAndKeys) {
  // An empty strName marks a row without a display name, and a chKey of 0 a row without a
  // shortcut.
  const struct {
    const char *strMember;
    ULONG n;
    const char *strName;
    char chKey;
  } aRows[] = {
      {"m_strName", 7, "Name", 'N'},           {"m_bTargetable", 21, "", 0},
      {"m_penDestruction", 60, "", 0},         {"m_fXTranslation", 102, "X Translation", 0},
      {"m_fPitchRotation", 106, "Pitch Rotation", 0}, {"m_fBankingRotation", 107, "Banking Rotation", 0},
      {"m_fStartXTranslation", 112, "", 0},    {"m_fStartBankingRotation", 117, "", 0},
      {"m_ebaAction", 122, "On Block:", 0},    {"m_iShownToMask", 128, "", 0},
      {"m_penViewTarget", 130, "View Target", 0}, {"m_bPlanePhysicTest", 134, "Plane physic test", 0},
  };
  const CDLLEntityClass &dec = CMovableModel::ClassRecord();
  for (const auto &r : aRows) {
    SCOPED_TRACE(r.strMember);
    const CEntityProperty *pep = nullptr;
    // Rows are looked up by member name and not by position, so a row that has moved is still
    // found and then judged by its number.
    for (INDEX i = 0; i < dec.dec_ctProperties; i++) {
      if (std::string(dec.dec_aepProperties[i].ep_strMember) == r.strMember) pep = &dec.dec_aepProperties[i];
    }
    ASSERT_NE(pep, nullptr);
    // The class number sits above the low eight bits and the row number within them. Row 7 gives
    // 2104 * 256 + 7 = 538631, and row numbers must stay below 256 to keep clear of the class
    // number.
    EXPECT_EQ(pep->ep_ulID, (2104u << 8) + r.n);
    EXPECT_STREQ(pep->ep_strName, r.strName);
    EXPECT_EQ(pep->ep_chShortcut, r.chKey);
    // Rows with a display name carry a colour, rows without one carry 0.
    EXPECT_EQ(pep->ep_ulColor, r.strName[0] != 0 ? 0x7F0000FFu : 0u);
  }
  CMovableModel *pmm = Place("");
  EXPECT_EQ(pmm->GetName(), "Box");
  // The second level gives no "Name" line, so the entity must turn up under its default name. The
  // pointer from the first world is not used past this point.
  FreshWorld();
  Level("entity \"Classes\\MovableModel.ecl\"\nend\n");
  EXPECT_NE(m_pwo->EntityWithName(vl::names::MovableModel), nullptr);
}

TEST_F(MovableModelTest, StartsAsAWalkerWithItsSpeedsCopiedAndCollidesOnlyFromItsFirstPass) {
  CMovableModel *pmm = Place("  \"X Translation\" = 1\n  \"Y Translation\" = 2\n  \"Z Translation\" = -3\n"
                             "  \"Heading Rotation\" = 10\n  \"Pitch Rotation\" = 20\n  \"Banking Rotation\" = 30\n"
                             "  \"Health\" = 50\n");
  ASSERT_NE(pmm, nullptr);
  EXPECT_TRUE(pmm->IsTargetable());
  EXPECT_EQ(pmm->GetDescription(), "Axis,Vector undestroyable");
  // This text has a space after the comma while the description above has none. The two are
  // compared as separate literals.
  EXPECT_EQ(StatisticsName(pmm), "Axis, Vector");
  // A walker, but the default on-block mode is "Stop", not the walker's climbing.
  EXPECT_EQ(pmm->GetPhysicsFlags() & ~(ULONG)EPF_ORIENTINGTOGRAVITY, (ULONG)EPF_WALKER & ~EPF_ONBLOCK_MASK);
  EXPECT_NE(pmm->GetFlags() & ENF_ALIVE, 0u);
  EXPECT_FLOAT_EQ(pmm->GetHealth(), 50);
  EXPECT_FLOAT_EQ(pmm->m_fStartHealth, 50);
  // Both arrays list the three translations first and then heading, pitch and banking, so that
  // index i pairs a copy with its source. The values all differ, which makes a swapped pair show
  // up.
  const FLOAT afStart[] = {pmm->m_fStartXTranslation, pmm->m_fStartYTranslation, pmm->m_fStartZTranslation,
                           pmm->m_fStartHeadingRotation, pmm->m_fStartPitchRotation, pmm->m_fStartBankingRotation};
  const FLOAT afExpected[] = {1, 2, -3, 10, 20, 30};
  for (INDEX i = 0; i < 6; i++) EXPECT_FLOAT_EQ(afStart[i], afExpected[i]);
  // 'Colliding' is off: not solid for the first 0.05 s, then solid while active.
  EXPECT_EQ(pmm->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  // A tick is 0.05 s, so two of them take the model past its first pass.
  Ticks(2);
  EXPECT_EQ(pmm->GetCollisionFlags(), (ULONG)ECF_MODEL);
  EXPECT_VEC_NEAR(pmm->GetDesiredTranslation(), FLOAT3D(1, 2, -3), 1e-6f);

  FreshWorld();
  pmm = Place("  \"Colliding\" = true\n");
  // With 'Colliding' on, the model is solid at once, so this is read without a tick in between.
  EXPECT_EQ(pmm->GetCollisionFlags(), (ULONG)ECF_MODEL);
  FreshWorld();
  // Being inactive outweighs 'Colliding': the model is immaterial at the start, and the first pass
  // does not make it solid either.
  pmm = Place("  \"Colliding\" = true\n  \"Active\" = false\n");
  EXPECT_EQ(pmm->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pmm->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  Ticks(2);
  EXPECT_EQ(pmm->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
}

TEST_F(MovableModelTest, OnBlockModeSetsTheTopThreeBitsOfThePhysicsFlags) {
  const struct {
    const char *strMode;
    // From "Slide" on, the value is a small number shifted up by 29 bits: 1 for "Slide", 2 for
    // "Climb or Slide", up to 5 << 29 = 0xA0000000 for "Stop exact".
    ULONG ulBits;
  } aCases[] = {{"Stop", EPF_ONBLOCK_STOP},   {"Slide", 0x20000000u}, {"Climb or Slide", 0x40000000u},
                {"Bounce", 0x60000000u},      {"Push", 0x80000000u},  {"Stop exact", 0xA0000000u}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strMode);
    FreshWorld();
    CMovableModel *pmm = Place(std::string("  \"On Block:\" = \"") + c.strMode + "\"\n");
    ASSERT_NE(pmm, nullptr);
    EXPECT_EQ(pmm->GetPhysicsFlags() & EPF_ONBLOCK_MASK, c.ulBits);
    // The bits below the mode must be the same in every case, so that choosing a mode cannot
    // disturb the rest of the physics flags.
    EXPECT_EQ(pmm->GetPhysicsFlags() & ~EPF_ONBLOCK_MASK & ~(ULONG)EPF_ORIENTINGTOGRAVITY, 0x207u);
  }
}

TEST_F(MovableModelTest, GravityAndRelativeTranslationFollowTheirPropertiesOnEveryPass) {
  CMovableModel *pmm = Place("  \"Relative Translation\" = false\n  \"Oriented by Gravity\" = false\n");
  Ticks(2);
  // Orientation is switched off in the text and translation by gravity is not, so exactly that one
  // bit of the gravity mask remains.
  EXPECT_EQ(pmm->GetPhysicsFlags() & EPF_GRAVITY_MASK, (ULONG)EPF_TRANSLATEDBYGRAVITY);
  // The flag has the opposite sense of the property: a relative translation of false sets the
  // absolute bit.
  EXPECT_NE(pmm->GetPhysicsFlags() & EPF_ABSOLUTETRANSLATE, 0u);
  // The properties are changed directly on the running model, without an event. One tick later the
  // flags must follow, which shows that they are worked out again while it runs and not just at
  // the start.
  pmm->m_bRelativeTranslation = TRUE;
  pmm->m_bTranslatedByGravity = FALSE;
  Ticks(1);
  EXPECT_EQ(pmm->GetPhysicsFlags() & (EPF_GRAVITY_MASK | EPF_ABSOLUTETRANSLATE), 0u);
}

TEST_F(MovableModelTest, RotationIsCappedByItsWholeDegreesAndSlowedByTheSidewaysSpeed) {
  // The cap is compared with the speed's whole degrees: 1000.7 counts as 1000, is not above the
  // cap and passes uncut, while 2000 is cut to 1000. The sign survives the cut, as -3000 becomes
  // -1000. The two slowing rows lie on either side of 2 units a second: at 4 a heading of 100
  // drops to 50, at 1.9 it stays 100.
  const struct {
    const char *strCase;
    std::string strProperties;
    ANGLE3D aExpected;
  } aCases[] = {
      {"below the cap", "  \"Heading Rotation\" = 90\n", ANGLE3D(90, 0, 0)},
      {"above the cap, each axis", "  \"Heading Rotation\" = 2000\n  \"Pitch Rotation\" = -3000\n", ANGLE3D(1000, -1000, 0)},
      {"1000.7 is not above 1000", "  \"Banking Rotation\" = 1000.7\n", ANGLE3D(0, 0, 1000.7f)},
      {"a cap of its own", "  \"Heading Rotation\" = 50\n  \"Max Rotation Speed\" = 25\n", ANGLE3D(25, 0, 0)},
      {"slowed: 4 units a second sideways halve it",
       "  \"Heading Rotation\" = 100\n  \"X Translation\" = 4\n  \"Heading=Heading/Z Translation\" = true\n",
       ANGLE3D(50, 0, 0)},
      {"not slowed below 2 units a second",
       "  \"Heading Rotation\" = 100\n  \"X Translation\" = 1.9\n  \"Heading=Heading/Z Translation\" = true\n",
       ANGLE3D(100, 0, 0)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    // Without gravity the model does not fall from its height of 5, so the rotation under test is
    // not mixed with a fall.
    CMovableModel *pmm = Place(std::string(strFloating) + c.strProperties, "at (0, 5, 0) (0, 0, 0)");
    ASSERT_NE(pmm, nullptr);
    // Acceleration 1000: the speed is there in one tick, the slowing seen from the next.
    Ticks(3);
    EXPECT_VEC_NEAR(pmm->GetDesiredRotation(), c.aExpected, 1e-3f);
  }
}

TEST_F(MovableModelTest, FacesAViewTargetAtTwentyTimesTheDifferenceAndStopsWithinHalfADegree) {
  // Ahead is -z and a positive heading turns left, towards -x. The first target lies at
  // atan(1.7632698 / 10) = 10 degrees, and 20 * 10 gives 200 degrees a second. The third lies at
  // atan(0.00698), about 0.4 degrees, which is under the half degree and gives no turn.
  const struct {
    const char *strCase;
    const char *strTargetAt;
    FLOAT fHeadingRate;  // 0: no turn
  } aCases[] = {
      {"ten degrees to the left", "at (-1.7632698, 5, -10) (0, 0, 0)", 200},
      {"straight ahead", "at (0, 5, -10) (0, 0, 0)", 0},
      {"within half a degree", "at (-0.0698, 5, -10) (0, 0, 0)", 0},
      // No direction to face: no turn, and nothing turns by a number that is none.
      {"at the model's own position", "at (0, 5, 0) (0, 0, 0)", 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CMovableModel *pmm = Place(std::string(strFloating) + "  \"View Target\" = @\"Eye\"\n  \"Heading Rotation\" = 5000\n",
                               "at (0, 5, 0) (0, 0, 0)", Listener("Eye", c.strTargetAt));
    ASSERT_NE(pmm, nullptr);
    // PreMoving is called by hand so that the rate can be read before a tick turns the model and
    // shrinks the difference. The view target replaces the heading speed of 5000 from the text, or
    // the rate would not be 200 or 0.
    pmm->PreMoving();
    const ANGLE3D a = pmm->GetDesiredRotation();
    EXPECT_NEAR(a(1), c.fHeadingRate, 0.5f);
    EXPECT_NEAR(a(2), 0, 0.5f);
    // The third angle has no other check here. With target and model at one point the direction
    // has length zero, and normalizing it would give 0 / 0.
    EXPECT_FALSE(std::isnan(a(1)) || std::isnan(a(2)) || std::isnan(a(3)));
    // The ticks carry the rate into the placement, where a NaN would stay for good.
    Ticks(2);
    EXPECT_FALSE(std::isnan(pmm->GetPlacement().pl_OrientationAngle(1)));
  }
}

TEST_F(MovableModelTest, AnInactiveModelStandsStill) {
  CMovableModel *pmm = Place(std::string(strFloating) + "  \"Z Translation\" = -5\n  \"Heading Rotation\" = 30\n",
                             "at (0, 5, 0) (0, 0, 0)");
  Ticks(4);
  // First proof that the model does move, so that the zeros below mean something. Four ticks at 5
  // units a second are about one unit, and the bound leaves room for a slower beginning.
  EXPECT_LT(pmm->GetPlacement().pl_PositionVector(3), -0.2f);
  pmm->SendEvent(EDeactivate());
  Ticks(1);
  EXPECT_EQ(pmm->GetRenderType(), RT_EDITORMODEL);
  // The tolerance is 0: the speeds must be exactly zero and not merely small.
  EXPECT_VEC_NEAR(pmm->GetDesiredTranslation(), FLOAT3D(0, 0, 0), 0);
  EXPECT_VEC_NEAR(pmm->GetDesiredRotation(), ANGLE3D(0, 0, 0), 0);
  EXPECT_EQ(pmm->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
}

TEST_F(MovableModelTest, DeathFiresTheTargetWithTheLastInflictorAndLeavesItInactiveWithItsHealthBack) {
  CMovableModel *pmm = Place("  \"Health\" = 30\n  \"Death Target\" = @\"Mourner\"\n", "at (0, 0, 0) (0, 0, 0)",
                             Listener("Mourner") + Listener("Shooter", "at (5, 0, 0) (0, 0, 0)"));
  CEntity *penShooter = m_pwo->EntityWithName("Shooter");
  Ticks(2);
  // The mark is taken after the start-up, so the lines counted below come from the damage.
  const size_t iMark = ConsoleMark();
  // The first hit leaves 30 - 10 = 20 and the model lives. The second takes 25 and kills it.
  pmm->InflictDirectDamage(pmm, penShooter, DMT_BULLET, 10, FLOAT3D(0, 1, 0), FLOAT3D(1, 0, 0));
  Ticks(1);
  EXPECT_FLOAT_EQ(pmm->m_fHealth, 20);  // the loop copies the live health
  pmm->InflictDirectDamage(pmm, penShooter, DMT_BULLET, 25, FLOAT3D(0, 1, 0), FLOAT3D(1, 0, 0));
  Ticks(2);
  EXPECT_EQ(EngineTest::Lines("listener Mourner", iMark),
            std::vector<std::string>{"listener Mourner: trigger by " + std::to_string(penShooter->en_ulID) + "\n"});
  // Death switches the model off and keeps the entity, which is what lets an activation bring it
  // back later.
  EXPECT_FALSE(pmm->IsDeleted());
  EXPECT_FALSE(pmm->m_bActive);
  EXPECT_EQ(pmm->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pmm->GetFlags() & ENF_ALIVE, 0u);
  // The health is back at the 30 from the level text already at death, before any activation.
  EXPECT_FLOAT_EQ(pmm->GetHealth(), 30);
  // Inactive, it takes no damage at all.
  pmm->InflictDirectDamage(pmm, penShooter, DMT_BULLET, 100, FLOAT3D(0, 1, 0), FLOAT3D(1, 0, 0));
  Ticks(1);
  EXPECT_FLOAT_EQ(pmm->GetHealth(), 30);

  // The activation brings back the alive flag and the visible model. The health of 30 also shows
  // that the 100 points of damage in between left no trace.
  pmm->SendEvent(EActivate());
  Ticks(1);
  EXPECT_TRUE(pmm->m_bActive);
  EXPECT_EQ(pmm->GetRenderType(), RT_MODEL);
  EXPECT_NE(pmm->GetFlags() & ENF_ALIVE, 0u);
  EXPECT_FLOAT_EQ(pmm->GetHealth(), 30);
}

TEST_F(MovableModelTest, WithoutHealthItIgnoresDamageAndBurningDarkensItsTint) {
  // Without a "Health" line the health is -1, which stands for indestructible: 1000 points change
  // neither the number nor the tint.
  CMovableModel *pmm = Place("");
  Ticks(1);
  pmm->InflictDirectDamage(pmm, nullptr, DMT_EXPLOSION, 1000, FLOAT3D(0, 1, 0), FLOAT3D(1, 0, 0));
  Ticks(2);
  EXPECT_FLOAT_EQ(pmm->GetHealth(), -1);
  EXPECT_TRUE(pmm->m_bActive);
  EXPECT_EQ(pmm->m_colBurning, 0xFFFFFFFFu);

  FreshWorld();
  pmm = Place("  \"Health\" = 1000\n");
  Ticks(1);
  // Health 1000 outlasts the 60 hits of 1 point. From 255 the tint falls by 4 a hit, so 55 hits
  // give 35 and the next would give 31. It is held at 32 = 0x20. No tick follows, so the darkening
  // happens as the damage arrives.
  for (INDEX i = 0; i < 60; i++) pmm->InflictDirectDamage(pmm, nullptr, DMT_BURNING, 1, FLOAT3D(0, 1, 0), FLOAT3D(1, 0, 0));
  // Four darker a hit, down to 32, its alpha kept.
  EXPECT_EQ(pmm->m_colBurning, 0x202020FFu);
  EXPECT_EQ(pmm->m_penLastDamager, nullptr);
}

TEST_F(MovableModelTest, IsShownToThePlayerThatStartedItOnlyAndSaysSoOncePerChange) {
  CMovableModel *pmm = Place("");
  // The slot number picks the bit of the mask: slot 0 is 1 and slot 1 is 2.
  CPlayer *pplAva = PlayerInSlot(0);
  CPlayer *pplOther = PlayerInSlot(1);
  pplOther->m_strName = "Bea";
  Ticks(2);
  EXPECT_FLOAT_EQ(Mip(pmm, 2.0f), 2.0f);

  pmm->SendEvent(StartBy(pplOther));
  Ticks(1);
  EXPECT_EQ(pmm->m_iShownToMask, 2);
  EXPECT_EQ(pmm->m_penShownTo, pplOther);
  const size_t iMark = ConsoleMark();
  // The viewer is slot 0 and the model is shown to slot 1. 1 & 2 is 0, so the factor becomes huge.
  _ulViewingPlayerMask = 1;
  EXPECT_FLOAT_EQ(Mip(pmm, 2.0f), 3e38f);
  EXPECT_FLOAT_EQ(Mip(pmm, 2.0f), 3e38f);
  // Two refused views give one line, since the model remembers having said it. The line names the
  // player it is shown to, not the viewer.
  EXPECT_EQ(EngineTest::Lines("Don't render for", iMark), std::vector<std::string>{"Don't render for Bea\n"});
  _ulViewingPlayerMask = 2;
  EXPECT_FLOAT_EQ(Mip(pmm, 2.0f), 2.0f);

  // A start by something other than a player changes nothing.
  pmm->SendEvent(StartBy(m_pwo->EntityWithName("Ground")));
  Ticks(1);
  EXPECT_EQ(pmm->m_penShownTo, pplOther);

  // A new player resets that memory, so the next refusal prints again and brings the count to 2.
  pmm->SendEvent(StartBy(pplAva));
  Ticks(1);
  _ulViewingPlayerMask = 2;
  EXPECT_FLOAT_EQ(Mip(pmm, 2.0f), 3e38f);
  EXPECT_EQ(EngineTest::Lines("Don't render for", iMark).size(), 2u);

  pmm->SendEvent(EStop());
  Ticks(1);
  // The stop clears the player but leaves the mask at 1. Slot 1 is still viewing and 1 & 2 is 0,
  // yet the factor passes unchanged: without a player the mask is not applied.
  EXPECT_EQ(pmm->m_iShownToMask, 1);
  EXPECT_EQ(pmm->m_penShownTo, nullptr);
  EXPECT_FLOAT_EQ(Mip(pmm, 2.0f), 2.0f);
  EXPECT_EQ(EngineTest::Lines("Don't render for", iMark).size(), 2u);
}

TEST_F(MovableModelTest, RangeDestructionRemovesItWithItsChildrenAndAnimationsChangeOnEvent) {
  CModelData md;
  // Two animations are needed so that index 1 exists. The model data is registered before the
  // level text that names it is loaded.
  md.ad_aAnims = {CAnimInfo("Idle", 1, 1), CAnimInfo("Spin", 1, 1)};
  _pAssets->RegisterModel("Models\\Crates\\Crate.mdl", md);
  CMovableModel *pmm = Place("  \"Model\" = \"Models\\Crates\\Crate.mdl\"\n", "at (0, 0, 0) (0, 0, 0)", Listener("Rider"));
  Ticks(1);
  EChangeAnim eAnim;
  eAnim.iModelAnim = 1;
  eAnim.bModelLoop = FALSE;
  pmm->SendEvent(eAnim);
  Ticks(1);
  EXPECT_EQ(pmm->m_iModelAnimation, 1);
  EXPECT_EQ(pmm->GetModelObject()->GetAnim(), 1);
  // bModelLoop was FALSE, so the animation must run without the looping flag.
  EXPECT_EQ(pmm->GetModelObject()->ao_ulFlags & AOF_LOOPING, 0u);

  CEntity *penRider = m_pwo->EntityWithName("Rider");
  // The rider is attached just before the event, and it must then receive the destruction exactly
  // once, passed on by its parent.
  penRider->SetParent(pmm);
  pmm->SendEvent(ERangeModelDestruction());
  Ticks(1);
  EXPECT_EQ(m_pwo->EntityWithName("Box"), nullptr);
  EXPECT_EQ(EventsTo(penRider, ERangeModelDestruction::Code).size(), 1u);
}

TEST_F(MovableModelTest, SavesWhatItLoads) {
  // The values are chosen away from the defaults, so that a member lost in the save would show as
  // a difference.
  CMovableModel *pmm = Place(std::string(strFloating) + "  \"Z Translation\" = -2\n  \"Heading Rotation\" = 15\n"
                                                         "  \"Health\" = 40\n  \"On Block:\" = \"Bounce\"\n",
                             "at (0, 5, 0) (0, 0, 0)");
  CPlayer *ppl = Join(FLOAT3D(5, 0, 0), 1);
  Ticks(3);
  pmm->SendEvent(StartBy(ppl));
  Ticks(2);
  // Checked before saving, so that the save holds a mask other than 0.
  EXPECT_EQ(pmm->m_iShownToMask, 2);
  ExpectSavesWhatItLoadsWithoutThePlayer(ppl);
}

}  // namespace
