/*
 * Looks up, reads and locates the physical quantities of an entity by their EConType value.
 * ReadQuantity asks HasQuantity first, and its later casts and the use of Movable's result without
 * a null test rest on that answer. SpeedField instead hands out the address of a velocity
 * component, so whoever writes through it must also add the entity to the movers.
 */
#include <Vorlund/Logic/NamedProperty.h>

VL_ENUM_DESCRIPTOR(EConType, {ECT_PROPERTY, "Property"}, {ECT_POSX, "Pos(X)"}, {ECT_POSY, "Pos(Y)"},
                   {ECT_POSZ, "Pos(Z)"}, {ECT_SPEEDX, "Speed(X)"}, {ECT_SPEEDY, "Speed(Y)"}, {ECT_SPEEDZ, "Speed(Z)"},
                   {ECT_SPEEDTOTAL, "Speed(Total)"}, {ECT_ROTATIONH, "Rotation(H)"}, {ECT_ROTATIONP, "Rotation(P)"},
                   {ECT_ROTATIONB, "Rotation(B)"}, {ECT_SPEEDXREL, "Relative Speed(X)"},
                   {ECT_SPEEDYREL, "Relative Speed(Y)"}, {ECT_SPEEDZREL, "Relative Speed(Z)"},
                   {ECT_HEALTH, "Health"}, {ECT_ENTITYCLASS, "Entity Class"});
template VL_API void ClearToDefault<EConType>(EConType &);

namespace vl::named {

namespace {

CMovableEntity *Movable(CEntity &en) {
  return en.IsDerivedFromClass(vl::names::MovableEntity) ? dynamic_cast<CMovableEntity *>(&en) : nullptr;
}

// Two ranges, because the rotations (8 to 10) lie between ECT_SPEEDTOTAL (7) and ECT_SPEEDXREL
// (11).
BOOL IsSpeed(EConType ect) {
  return (ect >= ECT_SPEEDX && ect <= ECT_SPEEDTOTAL) || (ect >= ECT_SPEEDXREL && ect <= ECT_SPEEDZREL);
}

}  // namespace

BOOL HasQuantity(CEntity &en, EConType ect) {
  if (ect >= ECT_POSX && ect <= ECT_POSZ) return TRUE;
  if (ect >= ECT_ROTATIONH && ect <= ECT_ROTATIONB) return TRUE;
  // The class test here is what lets ReadQuantity and ChangeQuantity cast to CLiveEntity without
  // one of their own.
  if (ect == ECT_HEALTH) return (en.GetFlags() & ENF_ALIVE) != 0 && dynamic_cast<CLiveEntity *>(&en) != nullptr;
  if (IsSpeed(ect)) return Movable(en) != nullptr;
  return FALSE;
}

std::optional<FLOAT> ReadQuantity(CEntity &en, EConType ect) {
  if (!HasQuantity(en, ect)) return std::nullopt;
  const CPlacement3D &pl = en.GetPlacement();
  switch (ect) {
    case ECT_POSX: return pl.pl_PositionVector(1);
    case ECT_POSY: return pl.pl_PositionVector(2);
    case ECT_POSZ: return pl.pl_PositionVector(3);
    case ECT_ROTATIONH: return pl.pl_OrientationAngle(1);
    case ECT_ROTATIONP: return pl.pl_OrientationAngle(3);
    case ECT_ROTATIONB: return pl.pl_OrientationAngle(2);
    case ECT_HEALTH: return static_cast<CLiveEntity &>(en).GetHealth();
    default: break;
  }
  const FLOAT3D &v = Movable(en)->en_vCurrentTranslationAbsolute;
  switch (ect) {
    case ECT_SPEEDX: return v(1);
    case ECT_SPEEDY: return v(2);
    case ECT_SPEEDZ: return v(3);
    case ECT_SPEEDTOTAL: return v.Length();
    default: break;
  }
  // The world speed seen from a frame turned as the entity is.
  CPlacement3D plSpeed(v, ANGLE3D(0, 0, 0));
  plSpeed.AbsoluteToRelative(CPlacement3D(FLOAT3D(0, 0, 0), pl.pl_OrientationAngle));
  // Relies on the three relative speeds being consecutive: ECT_SPEEDYREL gives 12 - 11 + 1 = 2,
  // the second component.
  return plSpeed.pl_PositionVector(ect - ECT_SPEEDXREL + 1);
}

FLOAT *SpeedField(CEntity &en, EConType ect) {
  CMovableEntity *pmen = Movable(en);
  if (pmen == nullptr) return nullptr;
  switch (ect) {
    case ECT_SPEEDX:
    case ECT_SPEEDY:
    case ECT_SPEEDZ: return &pmen->en_vCurrentTranslationAbsolute(ect - ECT_SPEEDX + 1);
    case ECT_SPEEDXREL:
    case ECT_SPEEDYREL:
    // A relative speed is written as the desired translation, while ReadQuantity works it out from
    // the current absolute one, so a value just written need not be read back.
    case ECT_SPEEDZREL: return &pmen->en_vDesiredTranslationRelative(ect - ECT_SPEEDXREL + 1);
    default: return nullptr;
  }
}

}  // namespace vl::named
