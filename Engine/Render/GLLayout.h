#pragma once
// What a frame shows of a level's layout, beyond the surfaces' colours: water in one translucent colour
// (and a view from inside it tinted by it), the brushes of entities that act (doors, lifts) tinted and
// edged apart from the world base's, and models in the colour of their kind with a mark on the side they
// face. GLWorld.cpp draws by these.
#include <Engine/Base/Types.h>
#include <vector>

class CEntity;

namespace vl_render {

// Water, its sectors (of a content with CTF_WATER) and its translucent portals alike, at the portal's
// opacity (GL_PORTAL_ALPHA); a view whose eye lies in a water sector is tinted by it at the lesser one.
constexpr COLOR GL_WATER_COLOR = 0x1E78DCFF;
constexpr UBYTE GL_UNDER_WATER_ALPHA = 0x50;
// The brush of an entity whose class acts (a rational entity: doors, lifts, movers) is mixed with this
// colour by the share and its polygons edged, so a door of its wall's surface stands apart from the
// wall; the world base, a plain entity, is drawn plain.
constexpr COLOR GL_BRUSH_ENTITY_TINT = 0xF0B428FF;
constexpr FLOAT GL_BRUSH_ENTITY_TINT_SHARE = 0.45f;
constexpr COLOR GL_BRUSH_ENTITY_EDGE = 0x282010FF;
// The block a model shows the way it faces by.
constexpr COLOR GL_FACING_MARK_COLOR = 0x181818FF;

// What a model is, for its colour. A player is one by the engine's player base; the other kinds by
// the bases the host names (GL_SetModelKindBases). A model of no kind keeps its blend colour alone.
enum GLModelKind : INDEX {
  GMK_OTHER = 0,
  GMK_PLAYER,
  GMK_ENEMY,
  GMK_ITEM,
  GMK_PROJECTILE,
  GMK_EFFECT,
  GMK_COUNT,
};
// A class, by editor name, whose entities and those of the classes derived from it are of a kind.
struct GLModelKindBase {
  const char *mkb_strBase;
  GLModelKind mkb_gmk;
};
// The kind's colour, which the model's blend colour multiplies.
ENGINE_API COLOR GL_ModelKindColor(GLModelKind gmk);
// The bases of the kinds, replacing those given before (the names are copied).
ENGINE_API void GL_SetModelKindBases(const std::vector<GLModelKindBase> &amkb);
// The entity's kind: a player's, or the first base named that its class chain holds, most derived first.
ENGINE_API GLModelKind GL_ModelKindOf(const CEntity &en);

}  // namespace vl_render
