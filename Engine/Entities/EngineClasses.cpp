// The engine's own class records: bases of the module's classes. They have no properties or
// components; the movable-model base has the procedure that waits for a scheduled animation.
#include <Engine/Entities/Entity.h>

namespace {
CEntityProperty _aepNone[1];
CEntityComponent _aecNone[1];
CEventHandlerEntry _aeheMovableModel[] = {
    {CMovableModelEntity::stWaitUntilScheduledAnimStarts, -1, static_cast<CEventHandler>(&CMovableModelEntity::WaitUntilScheduledAnimStarts),
     "WaitUntilScheduledAnimStarts"},
};
template <class T> CEntity *New() { return new T; }
}  // namespace

extern "C" {
CDLLEntityClass CEntity_DLLClass = {_aepNone, 0, nullptr, 0, _aecNone, 0, "Entity", "", 5, nullptr, &New<CEntity>};
CDLLEntityClass CLiveEntity_DLLClass = {_aepNone, 0, nullptr, 0, _aecNone, 0, "LiveEntity", "", 4, &CEntity_DLLClass, &New<CLiveEntity>};
CDLLEntityClass CRationalEntity_DLLClass = {_aepNone, 0, nullptr, 0, _aecNone, 0, "RationalEntity", "", 3, &CLiveEntity_DLLClass, &New<CRationalEntity>};
CDLLEntityClass CMovableEntity_DLLClass = {_aepNone, 0, nullptr, 0, _aecNone, 0, "MovableEntity", "", 1, &CRationalEntity_DLLClass, &New<CMovableEntity>};
CDLLEntityClass CMovableModelEntity_DLLClass = {_aepNone, 0, _aeheMovableModel, 1, _aecNone, 0, "MovableModelEntity", "", 2, &CMovableEntity_DLLClass, &New<CMovableModelEntity>};
CDLLEntityClass CMovableBrushEntity_DLLClass = {_aepNone, 0, nullptr, 0, _aecNone, 0, "MovableBrushEntity", "", 6, &CMovableEntity_DLLClass, &New<CMovableBrushEntity>};
CDLLEntityClass CPlayerEntity_DLLClass = {_aepNone, 0, nullptr, 0, _aecNone, 0, "PlayerEntity", "", 7, &CMovableModelEntity_DLLClass, &New<CPlayerEntity>};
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
static_assert(ARRAYCOUNT(_aDamageTypes) == DMT_COUNT);
extern "C" {
CEntityPropertyEnumType DamageType_enum = {_aDamageTypes, (INDEX)ARRAYCOUNT(_aDamageTypes)};
}
