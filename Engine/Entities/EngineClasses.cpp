// The engine's own class records: bases of the module's classes. They have no properties or
// components; the movable-model base has the procedure that waits for a scheduled animation.
#include <Engine/Entities/Entity.h>

namespace {
CEntityProperty _aepNone[1];
CEntityComponent _aecNone[1];
CEventHandlerEntry _aeheMovableModel[] = {
    {CMovableModelEntity::stWaitUntilScheduledAnimStarts, -1, static_cast<CEventHandler>(&CMovableModelEntity::WaitUntilScheduledAnimStarts), ""},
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

// The engine's damage types, by number.
static CEntityPropertyEnumValue _aDamageTypes[] = {
    {0, "None"},          {1, "Explosion"},  {2, "Projectile"},  {3, "Close range"},  {4, "Bullet"},
    {5, "Drowning"},      {6, "Impact"},     {7, "Brush"},       {8, "Burning"},      {9, "Acid"},
    {10, "Telefrag"},     {11, "Freezer"},   {12, "Cannon ball"}, {13, "Cannon ball explosion"},
    {14, "Spikes"},       {15, "Abyss"},     {16, "Heat"},       {17, "Damager"},     {18, "Chainsaw"},
    {19, "Lava"},
};
extern "C" {
CEntityPropertyEnumType DamageType_enum = {_aDamageTypes, (INDEX)ARRAYCOUNT(_aDamageTypes)};
}
