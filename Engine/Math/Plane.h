#pragma once
// Planes as a unit normal n and a distance d from the origin: the points x with n % x == d. The plane is its
// normal (it derives from the vector), so plane % v and plane(i) read the normal.
#include <Engine/Math/Vector.h>

template <class Type, int iDimensions>
class Plane : public Vector<Type, iDimensions> {
public:
  Type pl_distance = Type(0);

  Plane() = default;
  // The normal is taken as given: pass a unit vector.
  Plane(const Vector<Type, iDimensions> &vNormal, Type fDistance) : Vector<Type, iDimensions>(vNormal), pl_distance(fDistance) {}
  Plane(const Vector<Type, iDimensions> &vNormal, const Vector<Type, iDimensions> &vPoint)
      : Vector<Type, iDimensions>(vNormal), pl_distance(vNormal % vPoint) {}

  const Vector<Type, iDimensions> &Normal() const { return *this; }

  // Signed distance: positive on the side the normal points to.
  Type PointDistance(const Vector<Type, iDimensions> &v) const { return Normal() % v - pl_distance; }
  // The nearest point of the plane.
  Vector<Type, iDimensions> ProjectPoint(const Vector<Type, iDimensions> &v) const {
    return v - Normal() * PointDistance(v);
  }
  // A direction mirrored at the plane (the part along the normal reversed).
  Vector<Type, iDimensions> ReflectDirectionVector(const Vector<Type, iDimensions> &v) const {
    return v - Normal() * (Type(2) * (Normal() % v));
  }
};

typedef Plane<FLOAT, 3> FLOATplane3D;
typedef Plane<DOUBLE, 3> DOUBLEplane3D;
