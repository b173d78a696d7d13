// Entity information, damage strength and multipliers, trigger chains routed to players, precise
// placement interpolation and centre messages.
#include "PlayerHarness.h"
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SessionProperties.h>

namespace {

// Players are the module's own, placed in their slots by hand; the message player prints the centre
// messages it gets, and the fifty-kilo player is of a class derived from the player's.
class EntityInfoTest : public PlayerTest {
protected:
  // Each player joins under the same name, so the tests tell players apart by slot and pointer.
  CEntity *AddPlayer(INDEX iSlot, const FLOAT3D &vPos, const char *strClass = "Classes\\TestMessagePlayer.ecl") {
    return Join(vPos, iSlot, TRUE, "Ava", strClass);
  }
};

TEST_F(EntityInfoTest, StandardRecordsByBodyType) {
  // Body types run from 1 to 10. The values just outside, 0 and 11, must give null and not a
  // neighbouring record.
  EXPECT_EQ(GetStdEntityInfo((EntityInfoBodyType)0), nullptr);
  EXPECT_EQ(GetStdEntityInfo((EntityInfoBodyType)11), nullptr);
  for (INDEX i = 1; i <= 10; i++) {
    EntityInfo *pei = GetStdEntityInfo((EntityInfoBodyType)i);
    ASSERT_NE(pei, nullptr);
    // Each record carries its own index, so a table shifted by one place would fail here. The mass
    // stays zero in all ten.
    EXPECT_EQ(pei->eil_eibtBodyType, i);
    EXPECT_EQ(pei->eil_fMass, 0.0f);
  }
}

TEST_F(EntityInfoTest, DamageStrengthTable) {
  // Both keys are plain INDEX, so that rows can hold values outside the enumerations: body types 0
  // and 11 and damage type -1. Those rows expect the neutral 1.0.
  struct Case {
    INDEX eibt, dmt;
    FLOAT fExpected;
  } aCases[] = {
      {EIBT_ICE, 8, 3.0f},   {EIBT_ROBOT, 11, 0.5f}, {EIBT_WATER, 5, 0.0f}, {EIBT_FIRE, 3, 0.5f},
      {EIBT_AIR, 8, 0.5f},   {EIBT_BONES, 11, 0.0f}, {EIBT_METAL, 3, 0.0f}, {EIBT_ROCK, 4, 1.0f},
      {0, 8, 1.0f},          {11, 3, 1.0f},          {EIBT_ICE, -1, 1.0f},
  };
  for (const Case &c : aCases) {
    EXPECT_FLOAT_EQ(DamageStrength((EntityInfoBodyType)c.eibt, c.dmt), c.fExpected) << c.eibt << "/" << c.dmt;
  }
  // Flesh is the neutral body: damage types 0 to 19 all leave the amount unchanged.
  for (INDEX dmt = 0; dmt < 20; dmt++) EXPECT_EQ(DamageStrength(EIBT_FLESH, dmt), 1.0f);
}

TEST_F(EntityInfoTest, GameDamageMultiplierFollowsTheSession) {
  EXPECT_FLOAT_EQ(GetGameDamageMultiplier(), 1.0f);
  _pNetwork->SetSessionINDEX(SP_DIFFICULTY, -1);
  EXPECT_FLOAT_EQ(GetGameDamageMultiplier(), 2.0f);
  _pNetwork->SetSessionINDEX(SP_DIFFICULTY, 1);
  _pNetwork->SetSessionFLOAT(SP_EXTRA_ENEMY_STRENGTH, 1.0f);
  _pNetwork->SetSessionFLOAT(SP_EXTRA_ENEMY_STRENGTH_PER_PLAYER, 0.5f);
  // The per-player share depends on how many have joined, so the three players must be in before
  // the multiplier is read.
  for (INDEX i = 0; i < 3; i++) AddPlayer(i, FLOAT3D(0, 0, 0));
  EXPECT_FLOAT_EQ(GetGameDamageMultiplier(), 0.25f);
  // The doubling at difficulty -1 multiplies with the extra strength and does not replace it: 0.25
  // * 2 = 0.5.
  _pNetwork->SetSessionINDEX(SP_DIFFICULTY, -1);
  EXPECT_FLOAT_EQ(GetGameDamageMultiplier(), 0.5f);
}

TEST_F(EntityInfoTest, ValkorDamageMultiplierWhileThePowerUpRuns) {
  CEntity *pen = AddPlayer(0, FLOAT3D(0, 0, 0));
  // The property is looked up by its number, (401 << 8) + 0xA2 = 102818, and written through the
  // descriptor. It holds the time at which the power-up ends.
  CEntityProperty *pep = pen->PropertyForID((401u << 8) + 0xA2);
  ASSERT_NE(pep, nullptr);
  pen->PropertyValue<FLOAT>(pep) = 0.5f;
  EXPECT_EQ(GetValkorDamageMultiplier(pen), 4.0f);
  // The end time itself is already outside the power-up: at 0.5 against an end of 0.5 the
  // multiplier is back to 1.
  m_pwo->RunTicks(10);  // time 0.5: over
  EXPECT_EQ(GetValkorDamageMultiplier(pen), 1.0f);
  CEntity *penDerived = AddPlayer(1, FLOAT3D(0, 0, 0), "Classes\\TestFiftyKiloPlayer.ecl");
  // The same descriptor serves the derived class, which inherits the property. An end time of 100
  // is far ahead, so only the class can be the reason for the 1.0 below.
  penDerived->PropertyValue<FLOAT>(pep) = 100.0f;
  EXPECT_EQ(GetValkorDamageMultiplier(penDerived), 1.0f);  // not exactly a player
  EXPECT_EQ(GetValkorDamageMultiplier(nullptr), 1.0f);
}

TEST_F(EntityInfoTest, BrokenChainsGoToTheNearestPlayerLowestSlotOnTies) {
  CEntity *penFar = AddPlayer(2, FLOAT3D(10, 0, 0));
  CEntity *penNear1 = AddPlayer(5, FLOAT3D(0, 0, 3));
  // Slots 5 and 7 are both 3 away from the probe, along different axes, which makes the tie that
  // the lower slot wins.
  CEntity *penNear2 = AddPlayer(7, FLOAT3D(3, 0, 0));
  CEntity *penDerived = AddPlayer(9, FLOAT3D(50, 0, 0), "Classes\\TestFiftyKiloPlayer.ecl");
  CEntity *penThis = Create("Classes\\TestProbe.ecl");
  // A valid player is kept even when others are nearer; distance counts only once the chain is
  // broken.
  EXPECT_EQ(FixupCausedToPlayer(penThis, penFar), penFar);
  EXPECT_EQ(FixupCausedToPlayer(penThis, nullptr), penNear1);
  // A class derived from the player class is not a player: the chain counts as broken.
  EXPECT_EQ(FixupCausedToPlayer(penThis, penDerived), penNear1);
  // Two broken chains have been repaired by now, yet nothing is printed until the session's quick
  // test is on.
  EXPECT_TRUE(_pRecorder->ConsoleText().IsEmpty());
  _pNetwork->SetSessionINDEX(SP_QUICK_TEST, 1);
  FixupCausedToPlayer(penThis, penThis, TRUE);
  EXPECT_EQ(_pRecorder->ConsoleText(), "WARNING: Triggering chain broken, entity: -(Probe)\n");
  // FALSE silences the warning even in a quick test, so the count stays at the one line from the
  // call before.
  FixupCausedToPlayer(penThis, penThis, FALSE);
  EXPECT_EQ(_pRecorder->rec_astrConsole.size(), 1u);
  (void)penNear2;
}

TEST_F(EntityInfoTest, NoPlayersNoReceiver) {
  CEntity *penThis = Create("Classes\\TestProbe.ecl");
  EXPECT_EQ(FixupCausedToPlayer(penThis, nullptr, FALSE), nullptr);
  PrintCenterMessage(penThis, nullptr, "Hello", 3, MSS_INFO);  // goes nowhere, breaks nothing
  EXPECT_TRUE(_pRecorder->ConsoleText().IsEmpty());
}

TEST_F(EntityInfoTest, CenterMessageReachesTheChainsPlayer) {
  CEntity *pen = AddPlayer(0, FLOAT3D(0, 0, 0));
  CEntity *penThis = Create("Classes\\TestProbe.ecl");
  PrintCenterMessage(penThis, pen, "Door locked", 2.5f, MSS_INFO);
  // The line comes from the player's own handler, which proves that the event was handled; the
  // count below proves that it was sent just once.
  EXPECT_EQ(_pRecorder->ConsoleText(), "player: center 'Door locked' 2.5 1\n");
  EXPECT_EQ(EventsTo(pen, ECenterMessage::Code).size(), 1u);
}

TEST_F(EntityInfoTest, PositionsFromEntityInformation) {
  CEntity *pen = AddPlayer(0, FLOAT3D(1, 0, 0));
  CEntity *penProbe = Create("Classes\\TestProbe.ecl", CPlacement3D(FLOAT3D(5, 0, 0), ANGLE3D(0, 0, 0)));
  FLOAT3D vSource, vTarget;
  GetPositionCastRay(pen, penProbe, vSource, vTarget);
  EXPECT_EQ(vSource, FLOAT3D(1, 1.7f, 0));  // a standing player's eyes
  EXPECT_EQ(vTarget, FLOAT3D(5, 0, 0));  // no record: the plain position
  // The offset turns with the entity.
  CEntity *penTurned = Create("Classes\\TestProbe.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(90, 0, 0)));
  // The offset points 2 along negative Z. A heading of 90 degrees turns that to negative X, so the
  // expected result is (-2, 0, 0), within rounding.
  const FLOAT afOffset[3] = {0, 0, -2};
  FLOAT3D v;
  GetEntityInfoPosition(penTurned, afOffset, v);
  EXPECT_NEAR(v(1), -2.0f, 1e-5f);
  EXPECT_NEAR(v(3), 0.0f, 1e-5f);
  // Distance is taken between the plain positions, 5 - 1 = 4. Measured from the eyes at 1.7 it
  // would be about 4.35.
  EXPECT_FLOAT_EQ(DistanceTo(pen, penProbe), 4.0f);
}

TEST_F(EntityInfoTest, PreciseLerpOfPlacements) {
  CPlacement3D pl0(FLOAT3D(1.1f, 2.2f, 3.3f), ANGLE3D(10, 20, 0));
  CPlacement3D pl1(FLOAT3D(-7.7f, 0.1f, 9.9f), ANGLE3D(100, -30, 15));
  // Positions must match exactly at both ends. Fractions such as 1.1 and -7.7 would expose a
  // formula that only comes back to the end point within rounding.
  EXPECT_EQ(LerpPlacementsPrecise(pl0, pl1, 0).pl_PositionVector, pl0.pl_PositionVector);
  EXPECT_EQ(LerpPlacementsPrecise(pl0, pl1, 1).pl_PositionVector, pl1.pl_PositionVector);
  CPlacement3D plEnd = LerpPlacementsPrecise(pl0, pl1, 1);
  // Angles get a tolerance where positions get none, as the interpolated orientation may differ
  // from the given angles by rounding.
  for (INDEX i = 1; i <= 3; i++) EXPECT_NEAR(plEnd.pl_OrientationAngle(i), pl1.pl_OrientationAngle(i), 1e-3f);
  // Halfway between two headings is the middle heading.
  CPlacement3D plHalf = LerpPlacementsPrecise(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                                              CPlacement3D(FLOAT3D(2, 0, 0), ANGLE3D(90, 0, 0)), 0.5f);
  EXPECT_NEAR(plHalf.pl_OrientationAngle(1), 45.0f, 1e-3f);
  EXPECT_NEAR(plHalf.pl_PositionVector(1), 1.0f, 1e-6f);
  // Nearly equal orientations take the linear weights and stay finite.
  CPlacement3D plNear = LerpPlacementsPrecise(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(30, 0, 0)),
                                              CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(30.001f, 0, 0)), 0.5f);
  // The headings are 0.001 degrees apart. Spherical weights divide by the sine of the angle
  // between the orientations, which is almost zero here and could give huge or undefined values.
  EXPECT_NEAR(plNear.pl_OrientationAngle(1), 30.0f, 1e-2f);
  EXPECT_FALSE(std::isnan(plNear.pl_OrientationAngle(1)));
}

}  // namespace
