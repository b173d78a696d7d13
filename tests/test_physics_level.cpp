// Geometry in level files (boxes, convex solids, sectors, collision boxes): errors, warnings for bad
// geometry, slopes of solids, and worlds saved in flight that play on as they would have.
#include "PhysicsHarness.h"
#include <algorithm>
#include <cstring>

namespace {

struct GeometryErrorCase {
  const char *strName;
  const char *strLines;  // the entity's lines; the entity begins at line 2
  INDEX iLine;
  const char *strMessage;
  // GoogleTest finds this by argument lookup and prints the case's name in failure output;
  // otherwise it would print the raw bytes of the struct.
  friend void PrintTo(const GeometryErrorCase &c, std::ostream *os) { *os << c.strName; }
};

class GeometryErrors : public PhysicsTest, public ::testing::WithParamInterface<GeometryErrorCase> {};

TEST_P(GeometryErrors, NameTheLineAndLoadNothing) {
  const GeometryErrorCase &c = GetParam();
  // The closing "end" comes from here, so a case must not close the entity itself. A case that
  // opens a solid and leaves it open has to fail before this "end" is read as the solid's own.
  const std::string strLevel = std::string("entity \"Classes\\TestPhysicsBrush.ecl\"\n") + c.strLines + "end\n";
  try {
    Level(strLevel);
    // FAIL records the failure and returns from the test, so the checks after the catch run only
    // when an error was thrown.
    FAIL() << "no error";
  } catch (const CEngineError &err) {
    const std::string strError = err.what();
    const std::string strWhere = "Levels\\Test.lvl:" + std::to_string(c.iLine) + ": ";
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test: the message must open with the file and line.
    EXPECT_EQ(strError.rfind(strWhere, 0), 0u) << strError;
    EXPECT_NE(strError.find(c.strMessage), std::string::npos) << strError;
  }
  // The entity line itself was valid, yet nothing of it may stay in the world once a later line
  // fails.
  EXPECT_EQ(m_pwo->EntityCount(), 0);
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

// The names become part of the test names, so they must be unique and hold letters and digits
// only. The cases cover missing parts, unknown and repeated options, values out of range and lines
// in the wrong place. For example, 0x100000000 is 2^32, one more than 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Lines, GeometryErrors,
    ::testing::Values(
        GeometryErrorCase{"ShortCorner", "  box (0, 0, 0)-(1, 1)\n", 3, "expected ','"},
        GeometryErrorCase{"SurfaceOutOfRange", "  box (0, 0, 0)-(1, 1, 1) surface 256\n", 3, "out of range"},
        GeometryErrorCase{"UnknownOption", "  box (0, 0, 0)-(1, 1, 1) colour 3\n", 3, "it takes 'surface', 'flags'"},
        GeometryErrorCase{"OptionTwice", "  sector (0, 0, 0)-(1, 1, 1) force 1 force 2\n", 3, "'force' is given twice"},
        GeometryErrorCase{"OptionWithoutValue", "  sector (0, 0, 0)-(1, 1, 1) content\n", 3, "expected content"},
        GeometryErrorCase{"FogOutOfRange", "  sector (0, 0, 0)-(1, 1, 1) fog 16\n", 3, "out of range"},
        GeometryErrorCase{"PlacementInsideASolid", "  solid\n    face (0, 1, 0) (0, 0, 0)\n    at (0, 0, 0)\n", 5,
                          "'end' of the solid of line 3"},
        GeometryErrorCase{"FaceOutsideASolid", "  face (0, 1, 0) (0, 0, 0)\n", 3, "'face' outside a solid"},
        GeometryErrorCase{"OtherLineInASolid", "  solid\n    box (0, 0, 0)-(1, 1, 1)\n  end\n", 4, "expected 'face'"},
        GeometryErrorCase{"FaceWithoutPoint", "  solid\n    face (0, 1, 0)\n  end\n", 4, "a point of the face"},
        GeometryErrorCase{"NotANumber", "  collision (0, 0, 0)-(1, 1, nan)\n", 3, "finite number"},
        GeometryErrorCase{"FlagsTooBig", "  box (0, 0, 0)-(1, 1, 1) flags 0x100000000\n", 3, "out of range"}),
    [](const auto &info) { return std::string(info.param.strName); });

// With no entity open there is nothing for the box to belong to. This is an error, unlike a flat
// box inside an entity, which is left out with a warning.
TEST_F(PhysicsTest, GeometryOutsideAnEntityIsAnError) {
  EXPECT_THROW(Level("box (0, 0, 0)-(1, 1, 1)\n"), CEngineError);
  EXPECT_EQ(m_pwo->EntityCount(), 0);
}

TEST_F(PhysicsTest, BadGeometryIsLeftOutWithAWarningAndTheRestLoads) {
  Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n"       // 2
        "  \"Name\" = \"World\"\n"                          // 3
        "  box (-50, -1, -50)-(50, 0, 50)\n"                 // 4: good
        "  box (0, 5, 0)-(3, 5, 3)\n"                        // 5: flat
        "  solid\n"                                          // 6: open on one side
        "    face (0, 1, 0) (0, 10, 0)\n"
        "    face (1, 0, 0) (1, 0, 0)\n"
        "    face (-1, 0, 0) (-1, 0, 0)\n"
        "    face (0, 0, 1) (0, 0, 1)\n"
        "  end\n"
        "  solid\n"                                          // 12: a cube with a face too many
        "    face (0, 1, 0) (0, 21, 0)\n"
        "    face (0, -1, 0) (0, 20, 0)\n"
        "    face (1, 0, 0) (1, 0, 0)\n"
        "    face (-1, 0, 0) (-1, 0, 0)\n"
        "    face (0, 0, 1) (0, 0, 1)\n"
        "    face (0, 0, -1) (0, 0, -1)\n"
        "    face (0, 1, 0) (0, 30, 0)\n"                    // 19: outside the cube
        "    face (0, 0, 0) (0, 0, 0)\n"                     // 20: no direction
        "  end\n"
        "  sector (0, 0, 0)-(10, 0, 10) content 1\n"         // 22: flat
        "end\n"
        "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Walker\"\n  box (0, 0, 0)-(1, 1, 1)\n  at (0, 3, 0)\nend\n");
  const std::vector<std::string> astrExpected = {
      "Levels\\Test.lvl:5: the box encloses no volume; it is left out",
      "Levels\\Test.lvl:6: the solid is left out: its faces leave it open",
      "Levels\\Test.lvl:20: the face does not bound the solid of line 12; it is left out",
      "Levels\\Test.lvl:19: the face does not bound the solid of line 12; it is left out",
      "Levels\\Test.lvl:22: the sector has no volume; it is left out",
      "Levels\\Test.lvl:26: CPhysicsProbe is not a brush (render type 3); its geometry is not used",
  };
  // A fatal check, because the loop below indexes the recorded warnings by the size of the
  // expected list.
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), astrExpected.size());
  for (size_t i = 0; i < astrExpected.size(); i++) EXPECT_EQ(std::string(_pRecorder->rec_astrWarnings[i].c_str()), astrExpected[i]);
  CEntity *penWorld = Named("World");
  ASSERT_NE(penWorld->GetBrush(), nullptr);
  ASSERT_EQ(penWorld->GetBrush()->br_abso.size(), 2u);
  // Eight faces were given and two were left out, which leaves the six that bound the cube.
  EXPECT_EQ(penWorld->GetBrush()->br_abso[1].bso_abpoPolygons.size(), 6u);
  // The engine gave the brush a sector of its own.
  ASSERT_EQ(penWorld->GetBrush()->br_absc.size(), 1u);
  // The one sector in the file was flat and left out, so the sector found here cannot come from
  // the level text.
  EXPECT_TRUE(penWorld->GetBrush()->br_absc[0].bsc_bImplicit);
  // What loaded works: the walker falls onto the good floor.
  m_pwo->RunTicks(30);
  // From y = 3 the walker has 30 ticks, 1.5 seconds, to reach the floor at y = 0. The reference
  // shows that the surviving box is solid for movement and not just present in the list.
  EXPECT_EQ(Mover("Walker")->GetReference(), penWorld);
}

// The angle of a ramp in degrees from the horizontal, the physics flags of the walker sent at it,
// and whether it should get up.
struct SlopeCase {
  const char *strName;
  ANGLE aSlope;
  ULONG ulPhysics;
  BOOL bWalksUp;
  friend void PrintTo(const SlopeCase &c, std::ostream *os) { *os << c.strName; }
};

class Slopes : public PhysicsTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, WalkersGoUpSlopesTheirSurfaceLetsThemClimb) {
  const SlopeCase &c = GetParam();
  // A wedge rising toward -z from z = -2, as a convex solid of five faces.
  const FLOAT s = Sin(c.aSlope), co = Cos(c.aSlope);
  // The sloping face has the normal (0, cos, sin) and passes through (0, 0, -2), so its height at
  // z is (-2 - z) * tan(slope). At 20 degrees and z = -12 that is about 3.6 m. The other four
  // faces close the wedge below, behind and at both sides.
  char strLines[512];
  snprintf(strLines, sizeof(strLines),
           "  solid\n    face (0, -1, 0) (0, 0, 0)\n    face (0, 0, -1) (0, 0, -40)\n    face (1, 0, 0) (10, 0, 0)\n"
           "    face (-1, 0, 0) (-10, 0, 0)\n    face (0, %g, %g) (0, 0, -2)\n  end\n",
           (double)co, (double)s);
  Level(Floor() + "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Ramp\"\n" + strLines + "end\n" +
        "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Walker\"\n  at (0, 0, 0)\nend\n");
  CMovableEntity *pen = Mover("Walker");
  // The flags replace those the walker loaded with, and one tick runs with them before it is told
  // to walk.
  pen->SetPhysicsFlags(c.ulPhysics);
  m_pwo->RunTick();
  pen->SetDesiredTranslation(FLOAT3D(0, 0, -5));
  // At 5 m/s, 40 ticks of 0.05 s cover at most 10 m, well short of the ramp's far end at z = -40.
  m_pwo->RunTicks(40);
  if (c.bWalksUp) {
    // Up the ramp from its foot at z = -2 (slower up the steeper one).
    EXPECT_LT(Pos(pen)(3), -3.0f);
    // At 20 degrees this height means the front edge is about 4.1 m past the foot; at 60 degrees,
    // about 0.9 m. The next check ties height to distance: a walker at z = -7 has its front edge
    // at -7.5, 5.5 m past the foot, and so stands at about 2.0.
    EXPECT_GT(Pos(pen)(2), 1.5f);
    // Its box rests on the ramp by its front edge, half a metre ahead of it.
    EXPECT_NEAR(Pos(pen)(2), (-2.0f - (Pos(pen)(3) - 0.5f)) * Tan(c.aSlope), 0.05f);
    // The reference must have moved from the floor to the ramp, which is a separate brush.
    EXPECT_EQ(pen->GetReference(), Named("Ramp"));
    // It walks along the ramp rather than bumping into it: touches only where it steps on.
    EXPECT_LE(Prop<INDEX>(pen, "Touches"), 4);
  } else {
    // The bounds leave room for a little movement at the foot, where the front edge touches the
    // ramp at z = -1.5. The height is the tighter one: 1 m up a slope of 60 degrees is reached
    // about 0.6 m past the foot.
    EXPECT_GT(Pos(pen)(3), -3.5f);
    EXPECT_LT(Pos(pen)(2), 1.0f);
  }
}

// The first two cases differ only in slope and the last two only in the sticky feet flag, so a
// failing case points to one of the two.
INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         ::testing::Values(SlopeCase{"Gentle", 20, 0x40000207, TRUE},
                                           SlopeCase{"Steep", 60, 0x40000207, FALSE},
                                           // Sticky feet hold on to any slope.
                                           SlopeCase{"SteepWithStickyFeet", 60, 0x40000207 | EPF_STICKYFEET, TRUE}),
                         [](const auto &info) { return std::string(info.param.strName); });

// ---- saving in flight

// Everything that moves, tick by tick.
std::vector<std::string> Play(CWorld &wo, INDEX ctTicks) {
  // One string per tick, with a line for each entity in the order the world visits them. Two runs
  // compare equal only if that order matches too.
  std::vector<std::string> astr;
  for (INDEX i = 0; i < ctTicks; i++) {
    wo.RunTick();
    std::string str;
    wo.ForEachEntity([&](CEntity *pen) {
      char strLine[400];
      const CPlacement3D &pl = pen->GetPlacement();
      // %a writes a float exactly in hexadecimal, so equal text means equal values down to the
      // last bit, and 0 differs from -0. A decimal format would round small drift away.
      snprintf(strLine, sizeof(strLine), "%u %a %a %a %a %a %a", pen->en_ulID, pl.pl_PositionVector(1), pl.pl_PositionVector(2),
               pl.pl_PositionVector(3), pl.pl_OrientationAngle(1), pl.pl_OrientationAngle(2), pl.pl_OrientationAngle(3));
      str += strLine;
      if (CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(pen)) {
        const FLOAT3D &v = pmen->en_vCurrentTranslationAbsolute;
        // The reference is written as an ID, since the same entity has another address in the
        // loaded world; -1 stands for no reference. The buffer is used again here, after its first
        // contents were added to str.
        snprintf(strLine, sizeof(strLine), " v %a %a %a ref %d imm %a up %d dn %d", v(1), v(2), v(3),
                 pmen->GetReference() != nullptr ? (int)pmen->GetReference()->en_ulID : -1, pmen->en_fImmersionFactor,
                 (int)pmen->en_iUpContent, (int)pmen->en_iDnContent);
        str += strLine;
      }
      // Touch and pass counts are added where the entity's class has such a property, so an event
      // that is lost or repeated after loading shows up even if no position changes.
      if (CEntityProperty *pep = pen->PropertyForName("Touches")) str += " t " + std::to_string(pen->PropertyValue<INDEX>(pep));
      if (CEntityProperty *pep = pen->PropertyForName("Passes")) str += " p " + std::to_string(pen->PropertyValue<INDEX>(pep));
      str += "\n";
    });
    astr.push_back(str);
  }
  return astr;
}

TEST_F(PhysicsTest, SavedInFlightPlaysOnIdentically) {
  // Content 1 becomes denser than the Swimmer's 600, so buoyancy is part of what is compared.
  m_pwo->GetTables().wt_actContents[1].ct_fDensity = 1000;
  // The scene puts many kinds of motion state in one save: walking, falling, riding on a moving
  // brush, floating, and two launched bodies, one of which refers to its launcher by name.
  const std::string strLevel =
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"World\"\n  box (-50, -1, -50)-(50, 0, 10)\n"
      "  box (-50, 0, -20)-(50, 0.5, -15)\n  box (-50, -7, 10)-(50, -6, 30)\n"
      "  sector (-50, -6, 10)-(50, 0, 30) content 1\nend\n"
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Wall\"\n  box (-50, -10, -40)-(50, 20, -39)\nend\n"
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Platform\"\n  \"Physics\" = 0x80000270\n"
      "  \"Desired\" = (1, 0, 0)\n  box (-2, 0, -2)-(2, 1, 2)\n  at (20, 0, 0)\nend\n"
      "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Walker\"\n  \"Desired\" = (0, 0, -6)\n  at (0, 0, 0)\nend\n"
      "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Faller\"\n  at (5, 12, -5)\nend\n"
      "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Rider\"\n  at (20, 1, 0)\nend\n"
      "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Swimmer\"\n  \"Density\" = 600\n  at (0, -5, 20)\nend\n"
      "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Grenade\"\n  \"Physics\" = 0x60000206\n"
      "  \"Collision\" = 0xA3AC08\n  \"Launch\" = (2, 8, -15)\n  \"Launch mode\" = 1\n  \"Launcher\" = @\"Walker\"\n"
      "  at (0, 1, 0) (30, 0, 0)\nend\n"
      "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Rocket\"\n  \"Physics\" = 0xA0000204\n"
      "  \"Collision\" = 0xA3AC08\n  \"Launch\" = (0, 0, -25)\n  \"Launch mode\" = 2\n  \"On touch\" = 2\n  at (3, 1, 0)\nend\n";
  Level(strLevel);
  // Seven ticks leave things half done: the Faller is about 2 m down from y = 12, still in the
  // air, and lands during the ticks compared below.
  m_pwo->RunTicks(7);
  CTMemoryStream strm;
  m_pwo->Save_t(strm);
  // This must come after the save, which holds the state at tick 7, and before NewWorld replaces
  // the world.
  const std::vector<std::string> astrOriginal = Play(*m_pwo, 40);

  NewWorld();
  // Set by hand again, so that both worlds work with the same density.
  m_pwo->GetTables().wt_actContents[1].ct_fDensity = 1000;
  // Writing left the position at the end of the stream, so reading has to begin from the start
  // again.
  strm.SetPos_t(0);
  m_pwo->Load_t(strm);
  CTMemoryStream strmAgain;
  m_pwo->Save_t(strmAgain);
  // Saved again before any tick runs, so a difference here comes from saving or loading and not
  // from the simulation.
  EXPECT_EQ(strmAgain.mstrm_aubData, strm.mstrm_aubData);
  const std::vector<std::string> astrLoaded = Play(*m_pwo, 40);
  ASSERT_EQ(astrLoaded.size(), astrOriginal.size());
  // Stops at the first tick that differs, since each later tick builds on it and would differ as
  // well.
  for (size_t i = 0; i < astrOriginal.size(); i++) ASSERT_EQ(astrLoaded[i], astrOriginal[i]) << "tick " << i;
  // The brushes came back with their geometry: the walker still stands on the world.
  EXPECT_EQ(Mover("Walker")->GetReference(), Named("World"));
}

// A sector read from a save whose box is flat along one axis, with 0 at one side and -0 at the other,
// saves as it was read, however often it goes round.
TEST_F(PhysicsTest, ASavedFlatSectorSavesAgainAsItWasRead) {
  Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"World\"\n"
        "  sector (0, 0, 0)-(10, 5, 10) content 1\nend\n");
  CTMemoryStream strm;
  m_pwo->Save_t(strm);
  std::vector<UBYTE> aub = strm.mstrm_aubData;
  // After the chunk: no solids, one sector, then its box's corners.
  const std::string strID = "BRSH";
  const auto it = std::search(aub.begin(), aub.end(), strID.begin(), strID.end());
  ASSERT_NE(it, aub.end());
  // Skips the 4 bytes of the ID, the count of solids, the count of sectors and the three floats of
  // the lower corner, 24 bytes in all, to reach x of the upper corner.
  const size_t iMaxX = (it - aub.begin()) + 4 + 4 + 4 + 3 * sizeof(FLOAT);
  FLOAT fMaxX;
  memcpy(&fMaxX, &aub[iMaxX], sizeof(FLOAT));
  // Checks the offset against the 10 written in the level. If the layout of the save changes, the
  // test stops here and does not overwrite some other value.
  ASSERT_EQ(fMaxX, 10.0f);
  // The box now runs from 0 to -0 along x. The two compare as equal but have different bits, so
  // code that sorts or rebuilds the corners could swap them unnoticed.
  fMaxX = -0.0f;
  memcpy(&aub[iMaxX], &fMaxX, sizeof(FLOAT));

  std::vector<UBYTE> aubSaved = aub;
  // The second round loads what the first one saved.
  for (INDEX iRound = 0; iRound < 2; iRound++) {
    NewWorld();
    CTMemoryStream strmIn(aubSaved.data(), aubSaved.size());
    m_pwo->Load_t(strmIn);
    CTMemoryStream strmOut;
    m_pwo->Save_t(strmOut);
    // Compared with the edited bytes, not with the previous round's, and as bytes, because
    // comparing floats would take 0 and -0 for the same.
    EXPECT_EQ(strmOut.mstrm_aubData, aub) << "round " << iRound;
    aubSaved = strmOut.mstrm_aubData;
  }
}

}  // namespace
