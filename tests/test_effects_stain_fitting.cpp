// Stains fitted to the wall they mark: kept whole, shrunk to stay inside the polygon, or hidden; parented
// to the wall's brush so that they move with it; and the gravity a bullet hole's hit spray falls along.
#include "PhysicsHarness.h"
#include <Vorlund/Effects/StainFitting.h>

namespace {

// A wall 100 m square whose front face lies in the plane z = 0, facing +z, its edges at x and y = ±50.
std::string Wall(const char *strName = "Wall", const char *strExtra = "") {
  return std::string("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"") + strName + "\"\n" + strExtra +
         "  box (-50, -50, -1)-(50, 50, 0)\nend\n";
}

class StainFitting : public PhysicsTest {
protected:
  // The stain model: a flat square of the given side, lying in the plane z = 0.
  static void StainModel(FLOAT fSize) {
    CModelData md;
    const FLOATaabbox3D box(FLOAT3D(-fSize / 2, -fSize / 2, 0), FLOAT3D(fSize / 2, fSize / 2, 0));
    md.md_aBoxes = {{"Default", box}};
    md.md_boxBounds = box;
    _pAssets->RegisterModel("Models\\Test\\Stain.mdl", md);
  }
  CEntity *Stain(const FLOAT3D &vAt, BasicEffectType bet = BEF_EXPLOSIONSTAIN, const FLOAT3D &vStretch = FLOAT3D(1, 1, 1),
                 BOOL bOwnSector = FALSE) {
    CEntity *pen = Create("Classes\\StainProbe.ecl", CPlacement3D(vAt, ANGLE3D(0, 0, 0)));
    Prop<INDEX>(pen, "Type") = bet;
    Prop<FLOAT3D>(pen, "Stretch") = vStretch;
    Prop<BOOL>(pen, "Own sector") = bOwnSector;
    pen->Initialize(EVoid());
    return pen;
  }
  static BOOL IsHidden(CEntity *pen) { return pen->GetRenderType() == RT_EDITORMODEL; }
};

struct FitCase {
  const char *strName;
  FLOAT fModelSize;
  FLOAT3D vStretch;
  FLOAT3D vAt;
  BOOL bFits;
  FLOAT3D vFitted = FLOAT3D(0, 0, 0);  // the stretch it ends with when it fits
};

TEST_F(StainFitting, KeepsShrinksOrHidesAStainByItsRoomOnTheWall) {
  const FitCase acCases[] = {
    {.strName = "0.2 in front of a large wall", .fModelSize = 1, .vStretch = FLOAT3D(1, 1, 1),
     .vAt = FLOAT3D(0, 0, 0.2f), .bFits = TRUE, .vFitted = FLOAT3D(1, 1, 1)},
    {.strName = "exactly the reach away", .fModelSize = 1, .vStretch = FLOAT3D(1, 1, 1),
     .vAt = FLOAT3D(0, 0, 0.3f), .bFits = TRUE, .vFitted = FLOAT3D(1, 1, 1)},
    {.strName = "0.5 away", .fModelSize = 1, .vStretch = FLOAT3D(1, 1, 1),
     .vAt = FLOAT3D(0, 0, 0.5f), .bFits = FALSE},
    // 0.2 from the edge: room for 0.4 of its size.
    {.strName = "size 1 at 0.2 from the edge", .fModelSize = 1, .vStretch = FLOAT3D(1, 1, 1),
     .vAt = FLOAT3D(49.8f, 0, 0.2f), .bFits = TRUE, .vFitted = FLOAT3D(0.4f, 0.4f, 0.4f)},
    // It would need 0.2 of its size, below a quarter.
    {.strName = "size 1 at 0.1 from the edge", .fModelSize = 1, .vStretch = FLOAT3D(1, 1, 1),
     .vAt = FLOAT3D(49.9f, 0, 0.2f), .bFits = FALSE},
    // The size counts the stretch once: 2 m across, room for 1.2 m.
    {.strName = "stretched twice at 0.6 from the edge", .fModelSize = 1, .vStretch = FLOAT3D(2, 2, 2),
     .vAt = FLOAT3D(0, 49.4f, 0.1f), .bFits = TRUE, .vFitted = FLOAT3D(1.2f, 1.2f, 1.2f)},
    // A mirrored axis keeps its extent and its sign.
    {.strName = "mirrored", .fModelSize = 1, .vStretch = FLOAT3D(-1, 1, 1),
     .vAt = FLOAT3D(0, 0, 0.2f), .bFits = TRUE, .vFitted = FLOAT3D(-1, 1, 1)},
    // Without extent it needs no room, even on the very edge, and keeps its scale.
    {.strName = "size 0 on the edge", .fModelSize = 0, .vStretch = FLOAT3D(1, 1, 1),
     .vAt = FLOAT3D(50.1f, 0, 0.1f), .bFits = TRUE, .vFitted = FLOAT3D(1, 1, 1)},
    {.strName = "size 0 at 0.1 from the edge", .fModelSize = 0, .vStretch = FLOAT3D(3, 3, 3),
     .vAt = FLOAT3D(49.9f, 0, 0.2f), .bFits = TRUE, .vFitted = FLOAT3D(3, 3, 3)},
  };
  for (const FitCase &c : acCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Level(Wall());
    StainModel(c.fModelSize);
    CEntity *pen = Stain(c.vAt, BEF_EXPLOSIONSTAIN, c.vStretch);
    const FLOAT3D vStretch = Prop<FLOAT3D>(pen, "Stretch");
    EXPECT_EQ(IsHidden(pen), !c.bFits);
    if (c.bFits) {
      EXPECT_EQ(pen->GetParent(), Named("Wall"));
      EXPECT_VEC_NEAR(vStretch, c.vFitted, 1e-4f);
      EXPECT_VEC_NEAR(pen->GetModelObject()->mo_Stretch, c.vFitted, 1e-4f);
    } else {
      EXPECT_EQ(pen->GetParent(), nullptr);
      // Hidden stains keep their size: only the fit changes it.
      EXPECT_EQ(vStretch, c.vStretch);
      EXPECT_EQ(pen->GetModelObject()->mo_Stretch, c.vStretch);
    }
  }
}

TEST_F(StainFitting, NothingSticksToAFaceThatRefusesStainsOrToEmptySpace) {
  Level(Wall() +
        "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Glass\"\n"
        "  box (100, -50, -1)-(200, 50, 0) flags 0x00400000\nend\n");
  StainModel(1);
  CEntity *penGlass = Stain(FLOAT3D(150, 0, 0.2f));
  EXPECT_TRUE(IsHidden(penGlass));
  EXPECT_EQ(penGlass->GetParent(), nullptr);
  CEntity *penAir = Stain(FLOAT3D(0, 0, -500));
  EXPECT_TRUE(IsHidden(penAir));
  EXPECT_EQ(penAir->GetParent(), nullptr);
}

TEST_F(StainFitting, AStainOnAMovingBrushMovesWithIt) {
  Level(Wall("Door", "  \"Physics\" = 0x80000200\n  \"Desired\" = (2, 0, 0)\n"));
  StainModel(1);
  m_pwo->RunTicks(2);
  const FLOAT3D vDoorBefore = Pos(Named("Door"));
  CEntity *pen = Stain(FLOAT3D(vDoorBefore(1), 0, 0.2f));
  ASSERT_EQ(pen->GetParent(), Named("Door"));
  const FLOAT3D vStainBefore = Pos(pen);
  m_pwo->RunTicks(10);
  const FLOAT3D vMoved = Pos(Named("Door")) - vDoorBefore;
  EXPECT_NEAR(vMoved(1), 1.0f, 1e-3f);
  EXPECT_VEC_NEAR(Pos(pen) - vStainBefore, vMoved, 1e-4f);
}

struct GravityCase {
  const char *strName;
  BasicEffectType bet;
  const char *strFloorFlags;
  FLOAT3D vGravity;
};

// The floor's sector pulls sideways (force 1 of the test brush); a bullet hole's spray follows it even
// where the hole itself is hidden, while other stains never ask.
TEST_F(StainFitting, BulletHolesTakeTheGravityOfTheirWallsSector) {
  const GravityCase acCases[] = {
    {.strName = "stone", .bet = BEF_BULLETSTAINSTONE, .strFloorFlags = "", .vGravity = FLOAT3D(1, 0, 0)},
    {.strName = "silent snow", .bet = BEF_BULLETSTAINSNOWNOSOUND, .strFloorFlags = "", .vGravity = FLOAT3D(1, 0, 0)},
    {.strName = "wood on a refusing face", .bet = BEF_BULLETSTAINWOOD, .strFloorFlags = " flags 0x00400000",
     .vGravity = FLOAT3D(1, 0, 0)},
    {.strName = "burn mark", .bet = BEF_EXPLOSIONSTAIN, .strFloorFlags = "", .vGravity = FLOAT3D(0, 0, 0)},
    {.strName = "blood stain", .bet = BEF_BLOODSTAIN, .strFloorFlags = "", .vGravity = FLOAT3D(0, 0, 0)},
  };
  for (const GravityCase &c : acCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Level(std::string("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Floor\"\n"
                      "  box (-50, -1, -50)-(50, 0, 50)") +
          c.strFloorFlags + "\n  sector (-50, 0, -50)-(50, 10, 50) force 1\nend\n");
    StainModel(0.5f);
    CEntity *pen = Stain(FLOAT3D(0, 0.1f, 0), c.bet);
    EXPECT_EQ(Prop<FLOAT3D>(pen, "Gravity"), c.vGravity);
  }
  // A sector whose force its brush does not name keeps the engine's downward default.
  NewWorld();
  Level(Floor());
  StainModel(0.5f);
  CEntity *pen = Stain(FLOAT3D(0, 0.1f, 0), BEF_BULLETSTAINSAND);
  EXPECT_EQ(Prop<FLOAT3D>(pen, "Gravity"), FLOAT3D(0, -1, 0));
  EXPECT_FALSE(IsHidden(pen));
}

// The water splash is not fitted: it takes the gravity of the sector it stands in, and none where it
// stands in no sector.
TEST_F(StainFitting, ASplashTakesTheGravityOfItsOwnSector) {
  Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Pool\"\n  box (-50, -1, -50)-(50, 0, 50)\n"
        "  sector (-50, 0, -50)-(50, 10, 50) force 1\nend\n");
  StainModel(0.5f);
  CEntity *penSplash = Stain(FLOAT3D(0, 1, 0), BEF_BULLETSTAINWATER, FLOAT3D(0.25f, 0.25f, 0.25f), TRUE);
  EXPECT_EQ(Prop<FLOAT3D>(penSplash, "Gravity"), FLOAT3D(1, 0, 0));
  EXPECT_FALSE(IsHidden(penSplash));
  EXPECT_EQ(penSplash->GetParent(), nullptr);
  EXPECT_EQ(Prop<FLOAT3D>(penSplash, "Stretch"), FLOAT3D(0.25f, 0.25f, 0.25f));
  CEntity *penOutside = Stain(FLOAT3D(0, 500, 0), BEF_BULLETSTAINWATER, FLOAT3D(1, 1, 1), TRUE);
  EXPECT_EQ(Prop<FLOAT3D>(penOutside, "Gravity"), FLOAT3D(0, 0, 0));
}

}  // namespace
