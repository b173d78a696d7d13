// The engine's own class records: bases of the module's classes. They have no properties or
// components; the movable-model base has the procedure that waits for a scheduled animation.
#include <Engine/Entities/Entity.h>

namespace {
// One element each because C++ has no arrays of size zero. The records below point here for a list
// they do not have, and none of them sets a count beside the pointer.
CEntityProperty _aepNone[1];
CEntityComponent _aecNone[1];
// The handler is stored as a pointer to a member of CEntity, and C++ converts a derived class's
// member pointer to that only by an explicit cast. Calling it is valid only on an entity that
// really is a CMovableModelEntity.
CEventHandlerEntry _aeheMovableModel[] = {
    {CMovableModelEntity::stWaitUntilScheduledAnimStarts, -1, static_cast<CEventHandler>(&CMovableModelEntity::WaitUntilScheduledAnimStarts),
     "WaitUntilScheduledAnimStarts"},
};
// Gives each record a plain function pointer that makes its class. The result comes from a bare
// new, so the caller takes it over.
template <class T> CEntity *New() { return new T; }
}  // namespace

extern "C" {
// C linkage keeps the symbol name as written, which a lookup by exported name depends on. This
// record names no base, so walks along dec_pdecBase end here.
CDLLEntityClass CEntity_DLLClass = {.dec_aepProperties = _aepNone, .dec_aecComponents = _aecNone,
                                    .dec_strName = "Entity", .dec_iID = 5, .dec_New = &New<CEntity>,
                                    .dec_bHandlesEvents = FALSE};
CDLLEntityClass CLiveEntity_DLLClass = {.dec_aepProperties = _aepNone, .dec_aecComponents = _aecNone,
                                        .dec_strName = "LiveEntity", .dec_iID = 4, .dec_pdecBase = &CEntity_DLLClass,
                                        .dec_New = &New<CLiveEntity>};
CDLLEntityClass CRationalEntity_DLLClass = {.dec_aepProperties = _aepNone, .dec_aecComponents = _aecNone,
                                            .dec_strName = "RationalEntity", .dec_iID = 3,
                                            .dec_pdecBase = &CLiveEntity_DLLClass, .dec_New = &New<CRationalEntity>};
CDLLEntityClass CMovableEntity_DLLClass = {.dec_aepProperties = _aepNone, .dec_aecComponents = _aecNone,
                                           .dec_strName = "MovableEntity", .dec_iID = 1,
                                           .dec_pdecBase = &CRationalEntity_DLLClass, .dec_New = &New<CMovableEntity>};
// dec_ctHandlers has to equal the number of rows in _aeheMovableModel; a row added there is not
// seen until the count follows.
CDLLEntityClass CMovableModelEntity_DLLClass = {.dec_aepProperties = _aepNone, .dec_aeheHandlers = _aeheMovableModel,
                                                .dec_ctHandlers = 1, .dec_aecComponents = _aecNone,
                                                .dec_strName = "MovableModelEntity", .dec_iID = 2,
                                                .dec_pdecBase = &CMovableEntity_DLLClass,
                                                .dec_New = &New<CMovableModelEntity>};
CDLLEntityClass CMovableBrushEntity_DLLClass = {.dec_aepProperties = _aepNone, .dec_aecComponents = _aecNone,
                                                .dec_strName = "MovableBrushEntity", .dec_iID = 6,
                                                .dec_pdecBase = &CMovableEntity_DLLClass,
                                                .dec_New = &New<CMovableBrushEntity>};
// From here the chain runs PlayerEntity, MovableModelEntity, MovableEntity, RationalEntity,
// LiveEntity, Entity, so a player finds the waiting state at depth 1.
CDLLEntityClass CPlayerEntity_DLLClass = {.dec_aepProperties = _aepNone, .dec_aecComponents = _aecNone,
                                          .dec_strName = "PlayerEntity", .dec_iID = 7,
                                          .dec_pdecBase = &CMovableModelEntity_DLLClass,
                                          .dec_New = &New<CPlayerEntity>};
}

// The engine's damage types with their editor names.
static CEntityPropertyEnumValue _aDamageTypes[] = {
    {DMT_NONE, "None"},
    {DMT_EXPLOSION, "Explosion"},
    {DMT_PROJECTILE, "Projectile"},
    {DMT_CLOSERANGE, "Close range"},
    {DMT_BULLET, "Bullet"},
    {DMT_DROWNING, "Drowning"},
    {DMT_IMPACT, "Impact"},
    {DMT_BRUSH, "Brush"},
    {DMT_BURNING, "Burning"},
    {DMT_ACID, "Acid"},
    {DMT_TELEFRAG, "Telefrag"},
    {DMT_FREEZER, "Freezer"},
    {DMT_CANNONBALL, "Cannon ball"},
    {DMT_CANNONBALL_EXPLOSION, "Cannon ball explosion"},
    {DMT_SPIKES, "Spikes"},
    {DMT_ABYSS, "Abyss"},
    {DMT_HEAT, "Heat"},
    {DMT_DAMAGER, "Damager"},
    {DMT_CHAINSAW, "Chainsaw"},
    {DMT_LAVA, "Lava"},
};
// Stops the build when a damage type is added without a name. It compares only the counts, 20 and
// 20, so the order of the rows still has to be kept by hand.
static_assert(ARRAYCOUNT(_aDamageTypes) == DMT_COUNT);
extern "C" {
CEntityPropertyEnumType DamageType_enum = {_aDamageTypes, (INDEX)ARRAYCOUNT(_aDamageTypes)};
}
