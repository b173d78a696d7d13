#pragma once
// Access to another entity's values without knowing its class: an editable property by its editor
// name, or one of the physical quantities of EConType. The condition reads through it and the property
// changer writes through it; neither touches a field another way.
#include <Vorlund/Common/Global.h>
#include <optional>

enum EConType : INDEX {
  ECT_PROPERTY = 0,
  ECT_POSX = 1,
  ECT_POSY = 2,
  ECT_POSZ = 3,
  ECT_SPEEDX = 4,
  ECT_SPEEDY = 5,
  ECT_SPEEDZ = 6,
  ECT_SPEEDTOTAL = 7,
  ECT_ROTATIONH = 8,
  ECT_ROTATIONP = 9,
  ECT_ROTATIONB = 10,
  ECT_SPEEDXREL = 11,
  ECT_SPEEDYREL = 12,
  ECT_SPEEDZREL = 13,
  ECT_HEALTH = 14,
  ECT_ENTITYCLASS = 15,
};
VL_DECLARE_ENUM(EConType);

namespace vl::named {

// The property of that editor name in the entity's class chain, or none.
inline CEntityProperty *Find(CEntity *pen, const CTString &strName) {
  return pen != nullptr ? pen->PropertyForName(strName) : nullptr;
}

// The field of a property, typed by its kind; none unless the property is of exactly that kind. Every
// read and write goes through here, so a value never lands in a field of another kind or size.
template <ULONG ulKind> typename PropertyKind<ulKind>::Type *Field(CEntity &en, const CEntityProperty *pep) {
  if (pep == nullptr || pep->ep_eptType != ulKind || pep->ep_slOffset < 0) return nullptr;
  return &en.PropertyValue<typename PropertyKind<ulKind>::Type>(pep);
}

// Whether the entity can answer for a quantity: positions and rotations always, health only when it
// carries health, speeds only on a movable entity. Property and class are no quantities.
BOOL HasQuantity(CEntity &en, EConType ect);
// The quantity as the condition reads it; none when the entity cannot answer for it.
std::optional<FLOAT> ReadQuantity(CEntity &en, EConType ect);
// Changes a writable quantity through fn(FLOAT &) and tells the engine about it (speeds join the
// movers, placements are set again); FALSE, with fn not called, when the entity has no such field.
template <class Fn> BOOL ChangeQuantity(CEntity &en, EConType ect, Fn &&fn);

// Whether the entity's class is or derives from the class of that editor name.
inline BOOL IsOfClassOrDerived(CEntity &en, const CTString &strClass) { return en.IsDerivedFromClass(strClass.c_str()); }

// ---- the writable quantities

// The speed field a quantity writes (world speed or the wish in the entity's own frame), or none.
FLOAT *SpeedField(CEntity &en, EConType ect);

template <class Fn> BOOL ChangeQuantity(CEntity &en, EConType ect, Fn &&fn) {
  switch (ect) {
    case ECT_POSX:
    case ECT_POSY:
    case ECT_POSZ:
    case ECT_ROTATIONH:
    case ECT_ROTATIONP:
    case ECT_ROTATIONB: {
      CPlacement3D pl = en.GetPlacement();
      // "Rotation(P)" is the third angle and "Rotation(B)" the second: levels are built on that pairing.
      FLOAT &f = ect == ECT_POSX ? pl.pl_PositionVector(1)
               : ect == ECT_POSY ? pl.pl_PositionVector(2)
               : ect == ECT_POSZ ? pl.pl_PositionVector(3)
               : ect == ECT_ROTATIONH ? pl.pl_OrientationAngle(1)
               : ect == ECT_ROTATIONP ? pl.pl_OrientationAngle(3)
                                      : pl.pl_OrientationAngle(2);
      fn(f);
      // Set through the engine so that its index of positions and the rotation matrix follow.
      en.SetPlacement(pl);
      return TRUE;
    }
    case ECT_HEALTH: {
      if (!HasQuantity(en, ect)) return FALSE;
      CLiveEntity &len = static_cast<CLiveEntity &>(en);
      FLOAT fHealth = len.GetHealth();
      fn(fHealth);
      len.SetHealth(fHealth);
      return TRUE;
    }
    default: {
      FLOAT *pf = SpeedField(en, ect);
      if (pf == nullptr) return FALSE;
      fn(*pf);
      static_cast<CMovableEntity &>(en).AddToMovers();
      return TRUE;
    }
  }
}

}  // namespace vl::named
