#pragma once
// Flag words the module passes as literals. docs/engine.md has the table of what each bit means and
// which classes use which word.
#include <Engine/Base/Types.h>

// Entity flags (GetFlags/SetFlags).
enum : ULONG {
  ENF_ZONING = 0x00000002,          // the entity can be a zoning brush
  ENF_DELETED = 0x00000004,         // destroyed, waiting to be freed
  ENF_ALIVE = 0x00000008,           // a living thing (targets, players, enemies)
  ENF_INRENDERING = 0x00000010,     // do not interpolate its placement this tick
  ENF_SEETHROUGH = 0x00000040,      // sight and hit rays go through it (items, projectiles, corpses, debris)
  ENF_CLUSTERSHADOWS = 0x00000100,  // casts cluster shadows
  ENF_BACKGROUND = 0x00000200,      // part of the background (rendered by the background viewer)
  ENF_ANCHORED = 0x00000400,        // the editor does not move it
  ENF_INVISIBLE = 0x00001000,       // enemies do not see it (an invisible player)
  ENF_DYNAMICSHADOWS = 0x00002000,  // a brush that casts shadows while it moves
  ENF_NOTIFYLEVELCHANGE = 0x00004000,  // told about level changes
  ENF_CROSSESLEVELS = 0x00008000,   // carried across level changes
  ENF_PREDICTABLE = 0x00010000,     // may be predicted on clients
  ENF_PREDICTOR = 0x00020000,       // a prediction copy: no companions, no score, no light
  ENF_PREDICTED = 0x00040000,       // has a prediction copy (GetPredictor gives it)
  ENF_WILLBEPREDICTED = 0x00080000, // asked to be predicted along with its owner (AddToPrediction)
  ENF_HIDDEN = 0x00200000,          // neither drawn nor collided with
  ENF_CUSTOMSHADING = 0x00400000,   // uses the shading it was given instead of the world's
};

// Physics flags (GetPhysicsFlags/SetPhysicsFlags).
enum : ULONG {
  EPF_ORIENTEDBYGRAVITY = 0x00000001,    // turns its down axis to the local gravity
  EPF_TRANSLATEDBYGRAVITY = 0x00000002,  // falls
  EPF_PUSHABLE = 0x00000004,             // pushing movers (brushes in push mode) move it
  EPF_STICKYFEET = 0x00000008,           // stays on what it stands on
  EPF_RT_SYNCHRONIZED = 0x00000010,      // moves in step with the game clock on every machine (moving brushes)
  EPF_ABSOLUTETRANSLATE = 0x00000020,    // desired translation is in world axes, else own frame (forward is -z)
  EPF_NOACCELERATION = 0x00000040,       // reaches its desired speed at once
  EPF_HASLUNGS = 0x00000080,             // drowns when held under liquid too long
  EPF_HASGILLS = 0x00000100,             // suffocates out of liquid
  EPF_MOVABLE = 0x00000200,              // the engine moves it each tick
  EPF_NOIMPACT = 0x00000400,             // hitting it or being hit by it deals no impact damage
  EPF_NOIMPACTTHISTICK = 0x00000800,     // as EPF_NOIMPACT for the current tick only
  EPF_CANFADESPINNING = 0x00001000,      // its rotation dies down while it lies still (debris)
  EPF_ONSTEEPSLOPE = 0x00002000,         // set by the engine while it stands on a too steep slope
  EPF_ORIENTINGTOGRAVITY = 0x00004000,   // set by the engine while it turns to a new gravity
  EPF_FLOATING = 0x00008000,             // set by the engine while it floats in liquid
  EPF_FORCEADDED = 0x00010000,           // set by the engine once a force field acted on it this tick
  // Bits 29-31: what a blocked mover does.
  EPF_ONBLOCK_MASK = 0xE0000000,
  EPF_ONBLOCK_STOP = 0x00000000,          // stops where it was
  EPF_ONBLOCK_SLIDE = 0x20000000,         // slides along what blocks it
  EPF_ONBLOCK_CLIMBORSLIDE = 0x40000000,  // steps up low obstacles, else slides (walkers)
  EPF_ONBLOCK_BOUNCE = 0x60000000,        // bounces off (grenades, debris)
  EPF_ONBLOCK_PUSH = 0x80000000,          // pushes what blocks it (moving brushes)
  EPF_ONBLOCK_STOPEXACT = 0xA0000000,     // stops at the exact point of contact (rockets)
  // Both gravity bits: without them the entity flies (the fly cheat, an unconnected player).
  EPF_GRAVITY_MASK = EPF_ORIENTEDBYGRAVITY | EPF_TRANSLATEDBYGRAVITY,  // 0x3

  // The words the classes use.
  // A walker: steps up low obstacles, falls, turns to gravity, is pushed and moved.
  EPF_WALKER = EPF_ONBLOCK_CLIMBORSLIDE | EPF_GRAVITY_MASK | EPF_PUSHABLE | EPF_MOVABLE,  // 0x40000207
  EPF_WALKER_BREATHING = EPF_WALKER | EPF_HASLUNGS,  // 0x40000287: a walker that drowns (the player)
  // A body that falls and slides down what it lies on (corpses, items).
  EPF_CORPSE = EPF_ONBLOCK_SLIDE | EPF_GRAVITY_MASK | EPF_PUSHABLE | EPF_MOVABLE,  // 0x20000207
  // As a corpse but not falling: slides and keeps its height (floating items, flames, flying enemies).
  EPF_FLOATER = EPF_ONBLOCK_SLIDE | EPF_ORIENTEDBYGRAVITY | EPF_PUSHABLE | EPF_MOVABLE,  // 0x20000205
  // Shots. Flying straight and stopping exactly where they meet something (rockets, lasers).
  EPF_PROJECTILE_FLYING = EPF_ONBLOCK_STOPEXACT | EPF_PUSHABLE | EPF_MOVABLE,  // 0xA0000204
  // Falling and bouncing (grenades, bombs).
  EPF_PROJECTILE_BOUNCING = EPF_ONBLOCK_BOUNCE | EPF_TRANSLATEDBYGRAVITY | EPF_PUSHABLE | EPF_MOVABLE,  // 0x60000206
  // Flying and sliding along what they meet (fireballs and other magic shots).
  EPF_PROJECTILE_SLIDING = EPF_ONBLOCK_SLIDE | EPF_PUSHABLE | EPF_MOVABLE,  // 0x20000204
  // Falling and sliding (lava comets, afterburner debris).
  EPF_PROJECTILE_FALLING = EPF_ONBLOCK_SLIDE | EPF_TRANSLATEDBYGRAVITY | EPF_PUSHABLE | EPF_MOVABLE,  // 0x20000206
  // A brush that pushes what is in its way, moving in world axes at its desired speed at once, in step
  // with the game clock (moving brushes, pendulums, destroyable architecture).
  EPF_BRUSH_PUSHING = EPF_ONBLOCK_PUSH | EPF_RT_SYNCHRONIZED | EPF_ABSOLUTETRANSLATE | EPF_NOACCELERATION | EPF_MOVABLE,  // 0x80000270
};
// The composite words by the numbers the class descriptions give them, checked once, here.
static_assert(EPF_GRAVITY_MASK == 0x3 &&
              EPF_WALKER == 0x40000207 &&
              EPF_WALKER_BREATHING == 0x40000287 &&
              EPF_CORPSE == 0x20000207 &&
              EPF_FLOATER == 0x20000205 &&
              EPF_PROJECTILE_FLYING == 0xA0000204 &&
              EPF_PROJECTILE_BOUNCING == 0x60000206 &&
              EPF_PROJECTILE_SLIDING == 0x20000204 &&
              EPF_PROJECTILE_FALLING == 0x20000206 &&
              EPF_BRUSH_PUSHING == 0x80000270);

// Collision flags. Every entity IS of some kinds (bits 0-9), and for each kind it meets it may have a
// BLOCK bit (bits 10-19) and a PASS bit (bits 20-29); kind k uses bits k, 10 + k and 20 + k.
enum CollisionKind : ULONG {
  ECK_BRUSH = 0,             // world and moving brushes, touch fields
  ECK_MODEL = 1,             // models: players, enemies, movable models
  ECK_PROJECTILE_MAGIC = 2,  // shots that nothing of their own kind stops (lasers, fireballs, flames)
  ECK_PROJECTILE_SOLID = 3,  // shots with a body (rockets, grenades, stones, balls)
  ECK_ITEM = 4,              // pick-ups and touch-only boxes (triggers, teleports)
  ECK_CORPSE = 5,            // dead bodies, shells, debris
  ECK_MODEL_HOLDER = 6,      // static scenery models that collide
  ECK_CORPSE_SOLID = 7,      // bodies that stay in the way
  ECK_PLAYER = 8,            // players, on top of ECK_MODEL
  ECK_COUNT = 10,            // kind 9 is free
};

enum : ULONG {
  ECB_IS = 0,
  ECB_BLOCK = 10,
  ECB_PASS = 20,
  ECF_IS_MASK = 0x000003FF,
  ECF_BLOCK_MASK = 0x000FFC00,
  ECF_PASS_MASK = 0x3FF00000,

  ECF_IS_BRUSH = 1u << (ECB_IS + ECK_BRUSH),
  ECF_IS_MODEL = 1u << (ECB_IS + ECK_MODEL),
  ECF_IS_PROJECTILE_MAGIC = 1u << (ECB_IS + ECK_PROJECTILE_MAGIC),
  ECF_IS_PROJECTILE_SOLID = 1u << (ECB_IS + ECK_PROJECTILE_SOLID),
  ECF_IS_ITEM = 1u << (ECB_IS + ECK_ITEM),
  ECF_IS_CORPSE = 1u << (ECB_IS + ECK_CORPSE),
  ECF_IS_MODEL_HOLDER = 1u << (ECB_IS + ECK_MODEL_HOLDER),
  ECF_IS_CORPSE_SOLID = 1u << (ECB_IS + ECK_CORPSE_SOLID),
  ECF_IS_PLAYER = 1u << (ECB_IS + ECK_PLAYER),

  // BLOCK_x: an x that moves into it (or that it moves into) is stopped, if the x blocks its kind too.
  ECF_BLOCK_BRUSH = 1u << (ECB_BLOCK + ECK_BRUSH),
  ECF_BLOCK_MODEL = 1u << (ECB_BLOCK + ECK_MODEL),
  ECF_BLOCK_PROJECTILE_MAGIC = 1u << (ECB_BLOCK + ECK_PROJECTILE_MAGIC),
  ECF_BLOCK_PROJECTILE_SOLID = 1u << (ECB_BLOCK + ECK_PROJECTILE_SOLID),
  ECF_BLOCK_ITEM = 1u << (ECB_BLOCK + ECK_ITEM),
  ECF_BLOCK_CORPSE = 1u << (ECB_BLOCK + ECK_CORPSE),
  ECF_BLOCK_MODEL_HOLDER = 1u << (ECB_BLOCK + ECK_MODEL_HOLDER),
  ECF_BLOCK_CORPSE_SOLID = 1u << (ECB_BLOCK + ECK_CORPSE_SOLID),
  ECF_BLOCK_PLAYER = 1u << (ECB_BLOCK + ECK_PLAYER),

  // PASS_x: an x overlaps it and it gets EPass naming the x; wins over any BLOCK bit of either side.
  ECF_PASS_BRUSH = 1u << (ECB_PASS + ECK_BRUSH),
  ECF_PASS_MODEL = 1u << (ECB_PASS + ECK_MODEL),
  ECF_PASS_PROJECTILE_MAGIC = 1u << (ECB_PASS + ECK_PROJECTILE_MAGIC),
  ECF_PASS_PROJECTILE_SOLID = 1u << (ECB_PASS + ECK_PROJECTILE_SOLID),
  ECF_PASS_ITEM = 1u << (ECB_PASS + ECK_ITEM),
  ECF_PASS_CORPSE = 1u << (ECB_PASS + ECK_CORPSE),
  ECF_PASS_MODEL_HOLDER = 1u << (ECB_PASS + ECK_MODEL_HOLDER),
  ECF_PASS_CORPSE_SOLID = 1u << (ECB_PASS + ECK_CORPSE_SOLID),
  ECF_PASS_PLAYER = 1u << (ECB_PASS + ECK_PLAYER),

  // A brush so big that movers test it directly instead of through the spatial grid while it moves.
  ECF_VERYBIG = 0x80000000,
  // Without both of these an entity goes through the world and through other models (the ghost cheat).
  ECF_GHOST_MASK = ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL,

  // The words the classes use.
  ECF_IMMATERIAL = 0,  // nothing touches it or passes it (editor-only entities)
  // Level geometry: blocks every mover but other brushes and model holders.
  ECF_BRUSH_SOLID = ECF_IS_BRUSH | ECF_BLOCK_MODEL | ECF_BLOCK_PROJECTILE_MAGIC | ECF_BLOCK_PROJECTILE_SOLID |
                    ECF_BLOCK_ITEM | ECF_BLOCK_CORPSE | ECF_BLOCK_CORPSE_SOLID,  // 0x0002F801
  ECF_BRUSH_VERYBIG = ECF_BRUSH_SOLID | ECF_VERYBIG,                          // 0x8002F801
  // A walking or standing body: stopped by the world, other bodies, scenery and shots; walks over corpses.
  ECF_MODEL = ECF_IS_MODEL | ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL | ECF_BLOCK_PROJECTILE_MAGIC |
              ECF_BLOCK_PROJECTILE_SOLID | ECF_BLOCK_ITEM | ECF_BLOCK_MODEL_HOLDER |
              ECF_BLOCK_CORPSE_SOLID,  // 0x00037C02
  ECF_PLAYER = ECF_MODEL | ECF_IS_PLAYER,                                                // 0x00037D02
  ECF_PLAYER_GHOST = ECF_PLAYER & ~ECF_GHOST_MASK,                                       // 0x00037102
  // A body that overlaps other bodies and is told about them (the larva offspring).
  ECF_MODEL_PASSMODELS = ECF_MODEL | ECF_PASS_MODEL,  // 0x00237C02
  // A corpse lies on the floor and still stops shots; a fading one only lies on the floor.
  ECF_CORPSE = ECF_IS_CORPSE | ECF_BLOCK_BRUSH | ECF_BLOCK_PROJECTILE_MAGIC | ECF_BLOCK_PROJECTILE_SOLID,  // 0x3420
  ECF_CORPSE_FADING = ECF_IS_CORPSE | ECF_BLOCK_BRUSH,                                                   // 0x0420
  ECF_SHELL = ECF_CORPSE_FADING | ECF_BLOCK_MODEL_HOLDER,  // ejected shells: 0x00010420
  // Shots: stopped by the world, corpses and scenery; they overlap bodies and decide in EPass.
  ECF_PROJECTILE_MAGIC = ECF_IS_PROJECTILE_MAGIC | ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL | ECF_BLOCK_CORPSE |
                         ECF_BLOCK_MODEL_HOLDER | ECF_BLOCK_CORPSE_SOLID | ECF_PASS_MODEL,  // 0x00238C04
  ECF_PROJECTILE_SOLID = ECF_IS_PROJECTILE_SOLID | ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL |
                         ECF_BLOCK_PROJECTILE_SOLID | ECF_BLOCK_CORPSE | ECF_BLOCK_MODEL_HOLDER |
                         ECF_BLOCK_CORPSE_SOLID | ECF_PASS_MODEL | ECF_PASS_PROJECTILE_SOLID,  // 0x00A3AC08
  // A cannon ball: stopped by the world and by other solid shots; rolls through bodies, corpses and scenery.
  ECF_CANNONBALL = ECF_IS_PROJECTILE_SOLID | ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL | ECF_BLOCK_PROJECTILE_SOLID |
                   ECF_BLOCK_CORPSE | ECF_BLOCK_MODEL_HOLDER | ECF_PASS_MODEL | ECF_PASS_CORPSE |
                   ECF_PASS_MODEL_HOLDER,  // 0x0621AC08
  // A flame riding on what burns: goes through everything, told about bodies.
  ECF_FLAME = ECF_IS_PROJECTILE_MAGIC | ECF_BLOCK_MODEL | ECF_BLOCK_CORPSE_SOLID | ECF_PASS_MODEL |
              ECF_PASS_CORPSE_SOLID,  // 0x08220804
  // Pick-ups rest on the world and are passed by bodies.
  ECF_ITEM = ECF_IS_ITEM | ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL | ECF_PASS_MODEL,  // 0x00200C10
  // Touch-only boxes (door controllers, teleports, copiers, mines): every body passes and is reported.
  ECF_TOUCHMODEL = ECF_IS_ITEM | ECF_BLOCK_MODEL | ECF_PASS_MODEL,  // 0x00200810
  // Touch field brushes: all bodies pass; or only players and shots pass and other bodies are stopped.
  ECF_FIELD_PASSALL = ECF_IS_BRUSH | ECF_BLOCK_MODEL | ECF_PASS_MODEL,  // 0x00200801
  ECF_FIELD_BLOCKNONPLAYERS = ECF_IS_BRUSH | ECF_BLOCK_MODEL | ECF_BLOCK_PROJECTILE_MAGIC |
                              ECF_BLOCK_PROJECTILE_SOLID | ECF_BLOCK_PLAYER | ECF_PASS_PROJECTILE_MAGIC |
                              ECF_PASS_PROJECTILE_SOLID | ECF_PASS_PLAYER,  // 0x10C43801
  // Static scenery that collides: stops bodies, shots, items and corpses; ignores brushes.
  ECF_MODEL_HOLDER = ECF_IS_MODEL_HOLDER | ECF_BLOCK_MODEL | ECF_BLOCK_PROJECTILE_MAGIC |
                     ECF_BLOCK_PROJECTILE_SOLID | ECF_BLOCK_ITEM | ECF_BLOCK_CORPSE | ECF_BLOCK_MODEL_HOLDER |
                     ECF_BLOCK_CORPSE_SOLID,  // 0x0003F840
  // Stopped by the world only; overlaps bodies, shots, items and corpses and is told (twister, spawner shot).
  ECF_SWEEPER = ECF_IS_MODEL | ECF_BLOCK_BRUSH | ECF_PASS_MODEL | ECF_PASS_PROJECTILE_MAGIC |
                ECF_PASS_PROJECTILE_SOLID | ECF_PASS_ITEM | ECF_PASS_CORPSE,  // 0x03E00402
  // A camera flies through the world and is told about the brushes it crosses.
  ECF_CAMERA = ECF_IS_MODEL | ECF_BLOCK_BRUSH | ECF_PASS_BRUSH,  // 0x00100402
};
// The composite words by the numbers the class descriptions give them, checked once, here.
static_assert(ECF_GHOST_MASK == 0x00000C00 &&
              ECF_BRUSH_SOLID == 0x0002F801 &&
              ECF_BRUSH_VERYBIG == 0x8002F801 &&
              ECF_MODEL == 0x00037C02 &&
              ECF_PLAYER == 0x00037D02 &&
              ECF_PLAYER_GHOST == 0x00037102 &&
              ECF_MODEL_PASSMODELS == 0x00237C02 &&
              ECF_CORPSE == 0x3420 &&
              ECF_CORPSE_FADING == 0x0420 &&
              ECF_SHELL == 0x00010420 &&
              ECF_PROJECTILE_MAGIC == 0x00238C04 &&
              ECF_PROJECTILE_SOLID == 0x00A3AC08 &&
              ECF_CANNONBALL == 0x0621AC08 &&
              ECF_FLAME == 0x08220804 &&
              ECF_ITEM == 0x00200C10 &&
              ECF_TOUCHMODEL == 0x00200810 &&
              ECF_FIELD_PASSALL == 0x00200801 &&
              ECF_FIELD_BLOCKNONPLAYERS == 0x10C43801 &&
              ECF_MODEL_HOLDER == 0x0003F840 &&
              ECF_SWEEPER == 0x03E00402 &&
              ECF_CAMERA == 0x00100402);

// The kinds the word says its entity is (ECK_x at bit x).
constexpr ULONG CollisionIs(ULONG ul) { return (ul & ECF_IS_MASK) >> ECB_IS; }
// The kinds it blocks and the kinds it passes, in the same bit positions as CollisionIs.
constexpr ULONG CollisionBlocks(ULONG ul) { return (ul & ECF_BLOCK_MASK) >> ECB_BLOCK; }
constexpr ULONG CollisionPasses(ULONG ul) { return (ul & ECF_PASS_MASK) >> ECB_PASS; }

enum class CollisionResponse { Ignore, Pass, Block };

// What happens when a mover meets another entity. Pass when either side passes a kind the other is
// (the side whose PASS bit matched gets EPass naming the other); else Block when each side blocks a
// kind the other is, so that clearing one side's BLOCK bits (ghosts, fading corpses) is enough to get
// it out of the way; else the two ignore each other. The result does not depend on who moves.
constexpr CollisionResponse ResponseBetween(ULONG ulMover, ULONG ulOther) {
  const ULONG ulIsA = CollisionIs(ulMover), ulIsB = CollisionIs(ulOther);
  if ((CollisionPasses(ulMover) & ulIsB) || (CollisionPasses(ulOther) & ulIsA)) return CollisionResponse::Pass;
  if ((CollisionBlocks(ulMover) & ulIsB) && (CollisionBlocks(ulOther) & ulIsA)) return CollisionResponse::Block;
  return CollisionResponse::Ignore;
}

// Copy flags (CEntity::Copy).
enum : ULONG {
  COPY_PREDICTION = 0x04,  // the copy is made to predict with
};

// Render types (InitAs...). Bit 0x4 is set for brush geometry (4, 6) and for the editor model (5).
enum RenderType : ULONG {
  RT_NONE = 0,
  RT_FIELD = 1,
  RT_VOID = 2,
  RT_MODEL = 3,
  RT_BRUSH = 4,
  RT_EDITORMODEL = 5,
  RT_FIELDBRUSH = 6,
  RT_TERRAIN = 8,
  RT_SKAMODEL = 9,
  RT_SKAEDITORMODEL = 10,
};

constexpr bool RenderTypeIsEditorModel(ULONG rt) { return rt == RT_EDITORMODEL || rt == RT_SKAEDITORMODEL; }

// As ResponseBetween, for a mover that meets an entity drawn as `rtOther`. Editor models are never felt:
// nothing bumps into them and no ETouch names one as the other entity, so a touched entity whose render
// type has bit 0x4 is always real brush geometry. They still pass things and are stopped by the world.
constexpr CollisionResponse ResponseBetween(ULONG ulMover, ULONG ulOther, ULONG rtOther) {
  const CollisionResponse cr = ResponseBetween(ulMover, ulOther);
  return (cr == CollisionResponse::Block && RenderTypeIsEditorModel(rtOther)) ? CollisionResponse::Ignore : cr;
}

// Sound play flags (PlaySound), low byte and bit 8; the top bits are the sound object's own state.
enum : ULONG {
  SOF_LOOP = 0x01,          // repeats until stopped or replaced
  SOF_3D = 0x02,            // positional: fades with distance (fall-off, hot spot) and pans
  SOF_VOLUMETRIC = 0x04,    // comes from the whole hot-spot sphere rather than a point when near
  SOF_SURROUND = 0x08,      // mixed onto the rear channels as well
  SOF_LOCAL = 0x10,         // heard only by the player whose entity plays it (power-up beep, underwater)
  SOF_SMOOTHCHANGE = 0x20,  // follows the sound before it on the same object without a gap
  SOF_MUSIC = 0x40,         // music: played at the music volume, not the effects volume
  SOF_NONGAME = 0x80,       // keeps running while the game is paused (looping music channels)
  SOF_NOFILTER = 0x100,     // not muffled when the listener is in liquid (the fish's voice)
  SOF_PAUSED = 0x10000000,  // state: paused by its owner, set and cleared on the object
  SOF_PLAYING = 0x80000000, // state: the engine is playing it
};

// Animation play flags (PlayAnim, StartModelAnim).
enum : ULONG {
  AOF_ONCE = 0x00,          // plays once
  AOF_LOOPING = 0x02,       // repeats
  AOF_NORESTART = 0x04,     // an animation that is already playing goes on instead of starting over
  AOF_SMOOTHCHANGE = 0x08,  // blends from the current pose; the new animation starts a moment later
  AOF_IMMEDIATE = 0x20,     // cuts to the first frame at once, dropping any blend still running
};

// Model render types (CModelRenderPrefs::SetRenderType) and render-model flags (CRenderModel::rm_ulFlags);
// the render stand-in records them with every model it draws.
enum : ULONG {
  MRT_TEXTURE = 0x080,  // models are drawn with their textures
  MRT_SHADING = 0x400,  // and shaded by their light
  RMF_WEAPON = 0x100,   // a first-person weapon: drawn over the world in its own depth range
};

// Light-source flags (CLightSource::ls_ulFlags), as the light class builds them from its properties.
enum : ULONG {
  LSF_DIRECTIONAL = 0x01,             // a directional light
  LSF_SHADOWS = 0x02,                 // casts shadows (point and directional lights)
  LSF_DIFFUSION = 0x04,               // "Diffusion"
  LSF_DARKLIGHT = 0x08,               // "Dark light": takes light away
  LSF_SUBSTRACTSECTORAMBIENT = 0x10,  // "Substract sector ambient"
  LSF_NOSHADOW = 0x20,                // casts no shadow (the lights that projectiles carry)
  LSF_LENSFLAREONLY = 0x40,           // "Lens flare only"
  LSF_DYNAMIC = 0x80,                 // "Dynamic"
};

// Content flags (CContentType::ct_ulFlags, the rows of the world's content table).
enum : ULONG {
  CTF_OPENAIR = 0x01,     // the open: flames burn in it, and enemies go after a target standing in it
  CTF_WATER = 0x02,       // water: a bullet that hits in it splashes
  CTF_BREATHABLE = 0x04,  // air: a body with lungs breathes in it, one with gills suffocates
  CTF_SWIMABLE = 0x08,    // a liquid a player swims and dives in
  CTF_DENSE = 0x10,       // set on the contents with a density (waters, lavas, spikes); no class tests it
};

// Spawn flags (CEntity::en_ulSpawnFlags): the sessions an entity is meant for.
enum : ULONG {
  SPF_MULTIPLAYER = 0x00010000,  // kept in a session that is not single-player (enemy spawners test it)
};

// Surface flags (CSurfaceType::st_ulFlags).
enum : ULONG {
  STF_SLIDING = 0x01,   // marks the sliding surfaces (roller coasters, sliding grass)
  STF_NOIMPACT = 0x02,  // hitting it deals no impact damage
};

// Texture blending types (CTextureBlending::tb_ulBlendingType): the blend mode is the low byte.
enum : ULONG {
  TBT_MODE_MASK = 0xFF,
  TBT_OPAQUE = 0x00,
  TBT_ALPHA = 0x10,  // alpha blend
  TBT_ADD = 0x20,    // additive
  TBT_SHADE = 0x30,  // shade
};

// Texture force flags (CTextureData::Force); the engine layer keeps them as they are given.
enum : ULONG {
  TXF_STATIC = 0x40,          // static data, kept as loaded (the HUD's images)
  TXF_STATICREADABLE = 0x60,  // static data whose texels renderers read (particle gradients and flows)
};
