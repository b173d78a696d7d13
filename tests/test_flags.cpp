// The flag words classes pass to the engine as numbers, decoded with the engine's bit scheme.
#include <Engine/Entities/Flags.h>
#include <gtest/gtest.h>

#include <ostream>

// Found by the test framework next to the type, so failures print names.
static void PrintTo(CollisionResponse cr, std::ostream *os) {
  *os << (cr == CollisionResponse::Pass ? "Pass" : cr == CollisionResponse::Block ? "Block" : "Ignore");
}

namespace {

using CR = CollisionResponse;

// Words exactly as the classes write them.
constexpr ULONG PLAYER = 0x37D02;             // a live player
constexpr ULONG PLAYER_GHOST = 0x37D02 & ~0xC00u;
constexpr ULONG ENEMY = 0x37C02;              // walking enemies, movable models, rolling stones
constexpr ULONG CORPSE = 0x3420;              // dead player, dead enemy
constexpr ULONG CORPSE_FADING = 0x420;        // dissolving corpse, fading debris
constexpr ULONG SHELL = 0x10420;              // ejected shotgun and minigun shells
constexpr ULONG BRUSH = 0x2F801;              // world, doors, movable and destroyable brushes
constexpr ULONG BRUSH_VERYBIG = 0x8002F801;   // a very big moving brush while it runs
constexpr ULONG LASER = 0x238C04;             // enemy lasers and fireballs, the player's flame
constexpr ULONG ROCKET = 0xA3AC08;            // rockets, grenades, stones, bombs
constexpr ULONG CANNONBALL = 0x0621AC08;
constexpr ULONG FLAME = 0x08220804;           // the fire riding on a burning entity
constexpr ULONG ITEM = 0x200C10;              // health, armour, weapons, ammunition
constexpr ULONG TOUCHBOX = 0x200810;          // door controller, teleport, copier, armed mine, boss on city walk
constexpr ULONG FIELD_ALL = 0x200801;         // touch field without 'Block non-players'
constexpr ULONG FIELD_BLOCKING = 0x10C43801;  // touch field with 'Block non-players'
constexpr ULONG HOLDER = 0x3F840;             // colliding model holder, pyramid space ship
constexpr ULONG TWISTER = 0x3E0FC02;          // twister, the air elemental while it appears
constexpr ULONG SPAWNER_SHOT = 0x3E00402;     // the shot that carries a spawned enemy
constexpr ULONG OFFSPRING = 0x237C02;         // larva offspring
constexpr ULONG CAMERA = 0x100402;

struct Meeting {
  const char *what;
  ULONG ulA, ulB;
  CR crExpected;
};

const Meeting g_aMeetings[] = {
    // The world.
    {"player walks into a wall", PLAYER, BRUSH, CR::Block},
    {"enemy walks into a wall", ENEMY, BRUSH, CR::Block},
    {"door pushes a player", BRUSH_VERYBIG, PLAYER, CR::Block},
    {"doors move through the walls", BRUSH, BRUSH, CR::Ignore},
    {"laser explodes on a wall", LASER, BRUSH, CR::Block},
    {"rocket explodes on a wall", ROCKET, BRUSH, CR::Block},
    {"cannon ball rolls on the floor", CANNONBALL, BRUSH, CR::Block},
    {"item rests on the floor", ITEM, BRUSH, CR::Block},
    {"corpse lies on the floor", CORPSE, BRUSH, CR::Block},
    {"fading corpse still lies on the floor", CORPSE_FADING, BRUSH, CR::Block},
    {"shell bounces on the floor", SHELL, BRUSH, CR::Block},
    {"flame on a burning wall goes through it", FLAME, BRUSH, CR::Ignore},
    {"camera flies through walls and is told", CAMERA, BRUSH, CR::Pass},
    {"twister runs on the floor", TWISTER, BRUSH, CR::Block},
    {"spawner shot lands on the floor", SPAWNER_SHOT, BRUSH, CR::Block},
    {"boss on the city walk goes through houses", TOUCHBOX, BRUSH, CR::Ignore},
    // Bodies.
    {"players bump into each other", PLAYER, PLAYER, CR::Block},
    {"enemies bump into each other", ENEMY, ENEMY, CR::Block},
    {"player bumps into an enemy", PLAYER, ENEMY, CR::Block},
    {"player walks over a corpse", PLAYER, CORPSE, CR::Ignore},
    {"enemy walks over a corpse", ENEMY, CORPSE, CR::Ignore},
    {"player wades through shells", PLAYER, SHELL, CR::Ignore},
    {"player bumps into a colliding model holder", PLAYER, HOLDER, CR::Block},
    {"enemy bumps into a colliding model holder", ENEMY, HOLDER, CR::Block},
    {"shell bounces off a model holder", SHELL, HOLDER, CR::Block},
    {"camera flies through players", CAMERA, PLAYER, CR::Ignore},
    // Shots.
    {"laser hits a player through EPass", LASER, PLAYER, CR::Pass},
    {"rocket hits an enemy through EPass", ROCKET, ENEMY, CR::Pass},
    {"rocket hits a corpse", ROCKET, CORPSE, CR::Block},
    {"laser hits a corpse", LASER, CORPSE, CR::Block},
    {"shots fly through a fading corpse", LASER, CORPSE_FADING, CR::Ignore},
    {"rocket flies through fading debris", ROCKET, CORPSE_FADING, CR::Ignore},
    {"laser hits a model holder", LASER, HOLDER, CR::Block},
    {"two rockets meet", ROCKET, ROCKET, CR::Pass},
    {"two lasers cross", LASER, LASER, CR::Ignore},
    {"laser and rocket cross", LASER, ROCKET, CR::Ignore},
    {"shots fly over items", ROCKET, ITEM, CR::Ignore},
    {"cannon ball crushes an enemy", CANNONBALL, ENEMY, CR::Pass},
    {"cannon ball rolls over a corpse", CANNONBALL, CORPSE, CR::Pass},
    {"cannon ball meets a model holder", CANNONBALL, HOLDER, CR::Pass},
    {"flame burns the entity next to it", FLAME, PLAYER, CR::Pass},
    {"lasers go through flames", LASER, FLAME, CR::Ignore},
    // Touch-only things.
    {"player picks up an item", ITEM, PLAYER, CR::Pass},
    {"player enters a door controller", TOUCHBOX, PLAYER, CR::Pass},
    {"enemy enters a teleport", TOUCHBOX, ENEMY, CR::Pass},
    {"shots fly through a teleport", TOUCHBOX, LASER, CR::Ignore},
    {"touch field lets a player through", FIELD_ALL, PLAYER, CR::Pass},
    {"touch field lets an enemy through", FIELD_ALL, ENEMY, CR::Pass},
    {"blocking field lets a player through", FIELD_BLOCKING, PLAYER, CR::Pass},
    {"blocking field lets a laser through", FIELD_BLOCKING, LASER, CR::Pass},
    {"blocking field lets a rocket through", FIELD_BLOCKING, ROCKET, CR::Pass},
    {"blocking field stops an enemy", FIELD_BLOCKING, ENEMY, CR::Block},
    {"blocking field ignores items", FIELD_BLOCKING, ITEM, CR::Ignore},
    // Special movers.
    {"twister picks up a player", TWISTER, PLAYER, CR::Pass},
    {"twister picks up an item", TWISTER, ITEM, CR::Pass},
    {"twister picks up a corpse", TWISTER, CORPSE, CR::Pass},
    {"rocket is told about the twister it crosses", ROCKET, TWISTER, CR::Pass},
    {"spawner shot flies through an enemy", SPAWNER_SHOT, ENEMY, CR::Pass},
    {"offspring reaches a player", OFFSPRING, PLAYER, CR::Pass},
    {"offspring runs along the floor", OFFSPRING, BRUSH, CR::Block},
    {"rocket hits an offspring", ROCKET, OFFSPRING, CR::Pass},
    // Editor-only entities.
    {"marker touches nothing", 0, PLAYER, CR::Ignore},
    {"marker lies in a wall", 0, BRUSH, CR::Ignore},
    {"markers touch each other not", 0, 0, CR::Ignore},
};

// Who moves does not matter: each case is checked both ways round.
TEST(CollisionMeetings, DecodeToWhatTheClassesNeed) {
  for (const Meeting &m : g_aMeetings) {
    EXPECT_EQ(ResponseBetween(m.ulA, m.ulB), m.crExpected) << m.what;
    EXPECT_EQ(ResponseBetween(m.ulB, m.ulA), m.crExpected) << m.what << " (other one moving)";
  }
}

// The cheat clears 0xC00: the player goes through the world and through bodies.
TEST(CollisionGhost, GoesThroughWorldAndBodies) {
  for (ULONG ulOther : {BRUSH, BRUSH_VERYBIG, ENEMY, PLAYER, CORPSE, CORPSE_FADING, SHELL, CAMERA}) {
    SCOPED_TRACE(testing::Message() << std::hex << "other 0x" << ulOther);
    EXPECT_EQ(ResponseBetween(PLAYER_GHOST, ulOther), CR::Ignore);
  }
  // Clearing one bit alone is not enough to fly through walls.
  EXPECT_EQ(ResponseBetween(PLAYER & ~ECF_BLOCK_MODEL, BRUSH), CR::Block);
  // Setting the bits back gives the player its walls.
  EXPECT_EQ(ResponseBetween(PLAYER_GHOST | 0xC00, BRUSH), CR::Block);
}

// What a ghost still meets: the pass-bit owners still report it, and scenery is not world geometry.
TEST(CollisionGhost, StillTriggersAndIsStillShot) {
  EXPECT_EQ(ResponseBetween(PLAYER_GHOST, TOUCHBOX), CR::Pass);
  EXPECT_EQ(ResponseBetween(PLAYER_GHOST, ITEM), CR::Pass);
  EXPECT_EQ(ResponseBetween(PLAYER_GHOST, FIELD_BLOCKING), CR::Pass);
  EXPECT_EQ(ResponseBetween(PLAYER_GHOST, ROCKET), CR::Pass);
  EXPECT_EQ(ResponseBetween(PLAYER_GHOST, HOLDER), CR::Block);
}

// A pass bit without the block bit passes as well; the two spawner words act the same on everything.
TEST(CollisionWords, PassAloneMatchesPassOverBlock) {
  for (ULONG ulOther : {PLAYER, ENEMY, BRUSH, LASER, ROCKET, ITEM, CORPSE, HOLDER, TOUCHBOX, FIELD_BLOCKING}) {
    SCOPED_TRACE(testing::Message() << std::hex << "other 0x" << ulOther);
    EXPECT_EQ(ResponseBetween(TWISTER, ulOther), ResponseBetween(SPAWNER_SHOT, ulOther));
  }
}

TEST(CollisionWords, KindsTheWordsSayTheirEntitiesAre) {
  struct Case {
    ULONG ulWord;
    ULONG ulIs;
  };
  const Case aCases[] = {
      {PLAYER, 1u << ECK_MODEL | 1u << ECK_PLAYER},
      {ENEMY, 1u << ECK_MODEL},
      {BRUSH_VERYBIG, 1u << ECK_BRUSH},
      {FIELD_BLOCKING, 1u << ECK_BRUSH},
      {LASER, 1u << ECK_PROJECTILE_MAGIC},
      {FLAME, 1u << ECK_PROJECTILE_MAGIC},
      {ROCKET, 1u << ECK_PROJECTILE_SOLID},
      {CANNONBALL, 1u << ECK_PROJECTILE_SOLID},
      {TOUCHBOX, 1u << ECK_ITEM},
      {SHELL, 1u << ECK_CORPSE},
      {HOLDER, 1u << ECK_MODEL_HOLDER},
      {0, 0},
  };
  for (const Case &c : aCases) {
    EXPECT_EQ(CollisionIs(c.ulWord), c.ulIs) << std::hex << "word 0x" << c.ulWord;
  }
  // The very big bit is no kind, no block and no pass.
  EXPECT_EQ(CollisionBlocks(BRUSH_VERYBIG), CollisionBlocks(BRUSH));
  EXPECT_EQ(CollisionPasses(BRUSH_VERYBIG), 0u);
}

// A named word built from the wrong bits would hand the engine something else than the class asked for.
TEST(CollisionWords, NamedWordsAreTheNumbersTheClassesPass) {
  struct Case {
    const char *name;
    ULONG ulNamed, ulLiteral;
  };
  const Case aCases[] = {
      {"brush", ECF_BRUSH_SOLID, BRUSH},          {"very big brush", ECF_BRUSH_VERYBIG, BRUSH_VERYBIG},
      {"model", ECF_MODEL, ENEMY},                {"player", ECF_PLAYER, PLAYER},
      {"ghost", ECF_PLAYER_GHOST, PLAYER_GHOST},  {"offspring", ECF_MODEL_PASSMODELS, OFFSPRING},
      {"corpse", ECF_CORPSE, CORPSE},             {"fading corpse", ECF_CORPSE_FADING, CORPSE_FADING},
      {"shell", ECF_SHELL, SHELL},                {"magic shot", ECF_PROJECTILE_MAGIC, LASER},
      {"solid shot", ECF_PROJECTILE_SOLID, ROCKET}, {"flame", ECF_FLAME, FLAME},
      {"item", ECF_ITEM, ITEM},                   {"touch model", ECF_TOUCHMODEL, TOUCHBOX},
      {"field", ECF_FIELD_PASSALL, FIELD_ALL},    {"blocking field", ECF_FIELD_BLOCKNONPLAYERS, FIELD_BLOCKING},
      {"holder", ECF_MODEL_HOLDER, HOLDER},       {"sweeper", ECF_SWEEPER, SPAWNER_SHOT},
      {"camera", ECF_CAMERA, CAMERA},             {"immaterial", ECF_IMMATERIAL, 0},
      {"cannon ball", ECF_CANNONBALL, CANNONBALL},
  };
  for (const Case &c : aCases) EXPECT_EQ(c.ulNamed, c.ulLiteral) << c.name;
}

// Editor models take part in no blocking, so that whatever is touched with render-type bit 0x4 is a brush.
TEST(CollisionRenderType, EditorModelsAreNeverFelt) {
  // The pyramid space ship waits as an editor model with the holder word, then is shown.
  EXPECT_EQ(ResponseBetween(ROCKET, HOLDER, RT_EDITORMODEL), CR::Ignore);
  EXPECT_EQ(ResponseBetween(PLAYER, HOLDER, RT_EDITORMODEL), CR::Ignore);
  EXPECT_EQ(ResponseBetween(ROCKET, HOLDER, RT_MODEL), CR::Block);
  EXPECT_EQ(ResponseBetween(ENEMY, ENEMY, RT_SKAEDITORMODEL), CR::Ignore);
  EXPECT_EQ(ResponseBetween(ENEMY, ENEMY, RT_SKAMODEL), CR::Block);
  // Editor-model touch boxes still report passes.
  EXPECT_EQ(ResponseBetween(PLAYER, TOUCHBOX, RT_EDITORMODEL), CR::Pass);
  // An editor model that moves is still stopped by the world (the twister, the appearing air elemental).
  EXPECT_EQ(ResponseBetween(TWISTER, BRUSH, RT_BRUSH), CR::Block);
  EXPECT_EQ(ResponseBetween(PLAYER, BRUSH, RT_FIELDBRUSH), CR::Block);
}

TEST(RenderTypes, BitsTheClassesTest) {
  struct Case {
    RenderType rt;
    bool bBrushBit;  // bit 0x4: a touched entity with it is brush geometry
    bool bSpun;      // bit 0x1 or 0x2: the twister spins it
  };
  const Case aCases[] = {
      {RT_MODEL, false, true},       {RT_SKAMODEL, false, true},     {RT_BRUSH, true, false},
      {RT_FIELDBRUSH, true, true},   {RT_EDITORMODEL, true, true},   {RT_SKAEDITORMODEL, false, true},
      {RT_TERRAIN, false, false},    {RT_VOID, false, true},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(testing::Message() << "render type " << ULONG(c.rt));
    EXPECT_EQ((c.rt & 0x4) != 0, c.bBrushBit);
    EXPECT_EQ((c.rt & 0x3) != 0, c.bSpun);
  }
  EXPECT_EQ(RT_MODEL, 3u);
  EXPECT_EQ(RT_BRUSH, 4u);
}

TEST(PhysicsWords, DecodeToWhatTheClassesNeed) {
  struct Case {
    const char *what;
    ULONG ulWord;
    ULONG ulOnBlock;
    bool bFalls, bOriented, bMovable, bPushable, bWorldAxes;
  };
  const Case aCases[] = {
      {.what = "walking enemy with lungs", .ulWord = 0x40000287, .ulOnBlock = EPF_ONBLOCK_CLIMBORSLIDE, .bFalls = true,
       .bOriented = true, .bMovable = true, .bPushable = true, .bWorldAxes = false},
      {.what = "walking enemy without lungs", .ulWord = 0x40000207, .ulOnBlock = EPF_ONBLOCK_CLIMBORSLIDE,
       .bFalls = true, .bOriented = true, .bMovable = true, .bPushable = true, .bWorldAxes = false},
      {.what = "fish", .ulWord = 0x20000307, .ulOnBlock = EPF_ONBLOCK_SLIDE, .bFalls = true, .bOriented = true,
       .bMovable = true, .bPushable = true, .bWorldAxes = false},
      {.what = "item, corpse", .ulWord = 0x20000207, .ulOnBlock = EPF_ONBLOCK_SLIDE, .bFalls = true, .bOriented = true,
       .bMovable = true, .bPushable = true, .bWorldAxes = false},
      {.what = "floating item, flying enemy", .ulWord = 0x20000205, .ulOnBlock = EPF_ONBLOCK_SLIDE, .bFalls = false,
       .bOriented = true, .bMovable = true, .bPushable = true, .bWorldAxes = false},
      {.what = "boss on the city walk", .ulWord = 0x40000205, .ulOnBlock = EPF_ONBLOCK_CLIMBORSLIDE, .bFalls = false,
       .bOriented = true, .bMovable = true, .bPushable = true, .bWorldAxes = false},
      {.what = "larva boss", .ulWord = 0x200002A5, .ulOnBlock = EPF_ONBLOCK_SLIDE, .bFalls = false, .bOriented = true,
       .bMovable = true, .bPushable = true, .bWorldAxes = true},
      {.what = "magic shot", .ulWord = 0x20000204, .ulOnBlock = EPF_ONBLOCK_SLIDE, .bFalls = false, .bOriented = false,
       .bMovable = true, .bPushable = true, .bWorldAxes = false},
      {.what = "rocket", .ulWord = 0xA0000204, .ulOnBlock = EPF_ONBLOCK_STOPEXACT, .bFalls = false, .bOriented = false,
       .bMovable = true, .bPushable = true, .bWorldAxes = false},
      {.what = "grenade, cannon ball", .ulWord = 0x60000206, .ulOnBlock = EPF_ONBLOCK_BOUNCE, .bFalls = true,
       .bOriented = false, .bMovable = true, .bPushable = true, .bWorldAxes = false},
      {.what = "debris", .ulWord = 0x60001206, .ulOnBlock = EPF_ONBLOCK_BOUNCE, .bFalls = true, .bOriented = false,
       .bMovable = true, .bPushable = true, .bWorldAxes = false},
      {.what = "shell", .ulWord = 0x60000202, .ulOnBlock = EPF_ONBLOCK_BOUNCE, .bFalls = true, .bOriented = false,
       .bMovable = true, .bPushable = false, .bWorldAxes = false},
      {.what = "moving brush", .ulWord = 0x80000270, .ulOnBlock = EPF_ONBLOCK_PUSH, .bFalls = false, .bOriented = false,
       .bMovable = true, .bPushable = false, .bWorldAxes = true},
      {.what = "movable brush", .ulWord = 0x80000210, .ulOnBlock = EPF_ONBLOCK_PUSH, .bFalls = false,
       .bOriented = false, .bMovable = true, .bPushable = false, .bWorldAxes = false},
      {.what = "surveillance brush", .ulWord = 0x80000230, .ulOnBlock = EPF_ONBLOCK_PUSH, .bFalls = false,
       .bOriented = false, .bMovable = true, .bPushable = false, .bWorldAxes = true},
      {.what = "twister", .ulWord = 0x40000223, .ulOnBlock = EPF_ONBLOCK_CLIMBORSLIDE, .bFalls = true,
       .bOriented = true, .bMovable = true, .bPushable = false, .bWorldAxes = true},
      {.what = "spawner shot", .ulWord = 0x203, .ulOnBlock = EPF_ONBLOCK_STOP, .bFalls = true, .bOriented = true,
       .bMovable = true, .bPushable = false, .bWorldAxes = false},
      {.what = "camera, view", .ulWord = 0x200, .ulOnBlock = EPF_ONBLOCK_STOP, .bFalls = false, .bOriented = false,
       .bMovable = true, .bPushable = false, .bWorldAxes = false},
      {.what = "bouncer brush", .ulWord = 0x400, .ulOnBlock = EPF_ONBLOCK_STOP, .bFalls = false, .bOriented = false,
       .bMovable = false, .bPushable = false, .bWorldAxes = false},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.ulWord & EPF_ONBLOCK_MASK, c.ulOnBlock);
    EXPECT_EQ((c.ulWord & EPF_TRANSLATEDBYGRAVITY) != 0, c.bFalls);
    EXPECT_EQ((c.ulWord & EPF_ORIENTEDBYGRAVITY) != 0, c.bOriented);
    EXPECT_EQ((c.ulWord & EPF_MOVABLE) != 0, c.bMovable);
    EXPECT_EQ((c.ulWord & EPF_PUSHABLE) != 0, c.bPushable);
    EXPECT_EQ((c.ulWord & EPF_ABSOLUTETRANSLATE) != 0, c.bWorldAxes);
  }
  EXPECT_NE(0x40000287u & EPF_HASLUNGS, 0u);
  EXPECT_NE(0x20000307u & EPF_HASGILLS, 0u);
  EXPECT_NE(0x60001206u & EPF_CANFADESPINNING, 0u);
  EXPECT_NE(0x80000270u & EPF_NOACCELERATION, 0u);
}

// Flying enemies switch with two masks; each one clears exactly what the other setting sets.
TEST(PhysicsWords, FlyingAndWalkingSwitchBack) {
  const ULONG ulFly = 0x20000205, ulWalk = 0x40000207;
  const ULONG ulFlyMask = 0xBFFFFDF8, ulWalkMask = 0xDFFFFDFA;
  const ULONG ulEngineBits = EPF_ONSTEEPSLOPE | EPF_FLOATING;  // state the engine keeps in the same word
  const ULONG ulFlying = ((ulWalk | ulEngineBits) & ulFlyMask) | ulFly;
  EXPECT_EQ(ulFlying, ulFly | ulEngineBits);
  EXPECT_EQ(ulFlying & EPF_TRANSLATEDBYGRAVITY, 0u);
  const ULONG ulWalking = (ulFlying & ulWalkMask) | ulWalk;
  EXPECT_EQ(ulWalking, ulWalk | ulEngineBits);
  EXPECT_EQ(ulWalking & EPF_ONBLOCK_MASK, EPF_ONBLOCK_CLIMBORSLIDE);
}

TEST(SoundWords, DecodeToWhatTheClassesNeed) {
  struct Case {
    const char *what;
    ULONG ulWord;
    bool bLoops, bPositional, bMusic;
    ULONG ulOther;  // the remaining bits, exactly
  };
  const Case aCases[] = {
      {.what = "a shot, a pick-up", .ulWord = 2, .bLoops = false, .bPositional = true, .bMusic = false, .ulOther = 0},
      {.what = "a rocket's flight", .ulWord = 3, .bLoops = true, .bPositional = true, .bMusic = false, .ulOther = 0},
      {.what = "a weapon sound", .ulWord = 6, .bLoops = false, .bPositional = true, .bMusic = false,
       .ulOther = SOF_VOLUMETRIC},
      {.what = "a weapon loop", .ulWord = 7, .bLoops = true, .bPositional = true, .bMusic = false,
       .ulOther = SOF_VOLUMETRIC},
      {.what = "minigun turning after its spin-up", .ulWord = 0x27, .bLoops = true, .bPositional = true,
       .bMusic = false, .ulOther = SOF_VOLUMETRIC | SOF_SMOOTHCHANGE},
      {.what = "chainsaw end after its sawing", .ulWord = 0x26, .bLoops = false, .bPositional = true, .bMusic = false,
       .ulOther = SOF_VOLUMETRIC | SOF_SMOOTHCHANGE},
      {.what = "sound holder: surround, not looping, not volumetric", .ulWord = 10, .bLoops = false,
       .bPositional = true, .bMusic = false, .ulOther = SOF_SURROUND},
      {.what = "power-up beep, bubbles", .ulWord = 0x16, .bLoops = false, .bPositional = true, .bMusic = false,
       .ulOther = SOF_VOLUMETRIC | SOF_LOCAL},
      {.what = "underwater hum", .ulWord = 0x17, .bLoops = true, .bPositional = true, .bMusic = false,
       .ulOther = SOF_VOLUMETRIC | SOF_LOCAL},
      {.what = "sighting right after the idle", .ulWord = 0x22, .bLoops = false, .bPositional = true, .bMusic = false,
       .ulOther = SOF_SMOOTHCHANGE},
      {.what = "fish voice", .ulWord = 0x102, .bLoops = false, .bPositional = true, .bMusic = false,
       .ulOther = SOF_NOFILTER},
      {.what = "event music", .ulWord = 0x40, .bLoops = false, .bPositional = false, .bMusic = true, .ulOther = 0},
      {.what = "music loop", .ulWord = 0xC1, .bLoops = true, .bPositional = false, .bMusic = true,
       .ulOther = SOF_NONGAME},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ((c.ulWord & SOF_LOOP) != 0, c.bLoops);
    EXPECT_EQ((c.ulWord & SOF_3D) != 0, c.bPositional);
    EXPECT_EQ((c.ulWord & SOF_MUSIC) != 0, c.bMusic);
    EXPECT_EQ(c.ulWord & ~(SOF_LOOP | SOF_3D | SOF_MUSIC), c.ulOther);
  }
}

TEST(AnimationWords, DecodeToWhatTheClassesNeed) {
  struct Case {
    ULONG ulWord;
    bool bLoops, bKeepsRunning, bSmooth;
  };
  const Case aCases[] = {
      {0, false, false, false},  // firing, wounds, deaths
      {2, true, false, false},   // standing, running
      {4, false, true, false},   // a shot that must not start over
      {6, true, true, false},    // movement animations started every tick
      {8, false, false, true},   // weapon idle animations
      {10, true, false, true},   {12, false, true, true},
      {14, true, true, true},    // the weapon's default animation
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.ulWord);
    EXPECT_EQ((c.ulWord & AOF_LOOPING) != 0, c.bLoops);
    EXPECT_EQ((c.ulWord & AOF_NORESTART) != 0, c.bKeepsRunning);
    EXPECT_EQ((c.ulWord & AOF_SMOOTHCHANGE) != 0, c.bSmooth);
  }
  EXPECT_EQ(32u & ~AOF_IMMEDIATE, 0u);  // the summoner's cut-in animations
}

}  // namespace
