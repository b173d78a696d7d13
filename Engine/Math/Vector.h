/*
 * Stores the components in a zero-based array and hands them out through a one-based call
 * operator. The compound operators work in place, and the binary ones copy the vector and apply
 * the compound form to the copy. Length rests on the dot product, and Normalize on MaxNorm,
 * operator/= and Length. Requires clauses limit the component constructors and the cross product
 * to the dimensions they fit.
 */
#pragma once
// Fixed-size vectors. Components are addressed 1-based, v(1) .. v(N), as the module's formulas are written.
#include <Engine/Base/Types.h>
#include <cassert>
#include <cmath>

template <class Type, int iDimensions>
class Vector {
public:
  Type vector[iDimensions];

  Vector() {
    for (int i = 0; i < iDimensions; i++) vector[i] = Type(0);
  }
  Vector(Type x, Type y) requires(iDimensions == 2) : vector{x, y} {}
  Vector(Type x, Type y, Type z) requires(iDimensions == 3) : vector{x, y, z} {}
  // Between precisions (FLOAT3D <-> DOUBLE3D).
  template <class Other>
  explicit Vector(const Vector<Other, iDimensions> &v) {
    for (int i = 0; i < iDimensions; i++) vector[i] = (Type)v.vector[i];
  }

  Type &operator()(int i) {
    // The index must be 1 to iDimensions; the assert checks this only in builds without NDEBUG.
    assert(i >= 1 && i <= iDimensions);
    return vector[i - 1];
  }
  const Type &operator()(int i) const {
    assert(i >= 1 && i <= iDimensions);
    return vector[i - 1];
  }

  Vector &operator+=(const Vector &v) {
    for (int i = 0; i < iDimensions; i++) vector[i] += v.vector[i];
    return *this;
  }
  Vector &operator-=(const Vector &v) {
    for (int i = 0; i < iDimensions; i++) vector[i] -= v.vector[i];
    return *this;
  }
  Vector &operator*=(Type f) {
    for (int i = 0; i < iDimensions; i++) vector[i] *= f;
    return *this;
  }
  Vector &operator/=(Type f) {
    for (int i = 0; i < iDimensions; i++) vector[i] /= f;
    return *this;
  }
  Vector operator+(const Vector &v) const { return Vector(*this) += v; }
  Vector operator-(const Vector &v) const { return Vector(*this) -= v; }
  Vector operator*(Type f) const { return Vector(*this) *= f; }
  Vector operator/(Type f) const { return Vector(*this) /= f; }
  friend Vector operator*(Type f, const Vector &v) { return v * f; }
  Vector operator-() const {
    Vector v;
    for (int i = 0; i < iDimensions; i++) v.vector[i] = -vector[i];
    return v;
  }

  // Dot product.
  Type operator%(const Vector &v) const {
    Type f = Type(0);
    for (int i = 0; i < iDimensions; i++) f += vector[i] * v.vector[i];
    return f;
  }
  // Cross product.
  Vector operator*(const Vector &v) const requires(iDimensions == 3) {
    // Right-handed: (1, 0, 0) * (0, 1, 0) gives (0, 0, 1), and swapping the operands flips the
    // sign.
    return Vector(vector[1] * v.vector[2] - vector[2] * v.vector[1],
                  vector[2] * v.vector[0] - vector[0] * v.vector[2],
                  vector[0] * v.vector[1] - vector[1] * v.vector[0]);
  }
  // The product is complete in a temporary before it is assigned, so no component is overwritten
  // while still needed.
  Vector &operator*=(const Vector &v) requires(iDimensions == 3) { return *this = *this * v; }

  bool operator==(const Vector &v) const {
    for (int i = 0; i < iDimensions; i++) {
      // Exact comparison without tolerance: 0 equals -0, and a vector holding a NaN differs even
      // from itself.
      if (vector[i] != v.vector[i]) return false;
    }
    return true;
  }
  bool operator!=(const Vector &v) const { return !(*this == v); }

  Type Length() const { return (Type)std::sqrt(*this % *this); }
  Type ManhattanNorm() const {
    Type f = Type(0);
    for (int i = 0; i < iDimensions; i++) f += std::abs(vector[i]);
    return f;
  }
  Type MaxNorm() const {
    Type f = Type(0);
    // A NaN component fails the comparison and is skipped, so (NaN, 2, 1) gives 2.
    for (int i = 0; i < iDimensions; i++) f = std::abs(vector[i]) > f ? std::abs(vector[i]) : f;
    return f;
  }
  // Makes the vector one unit long; a zero vector stays zero instead of turning into NaNs. Dividing by the
  // largest component first keeps tiny and huge vectors from under- or overflowing in the length.
  Vector &Normalize() {
    Type fMax = MaxNorm();
    // An infinite component also leaves the vector unchanged, because infinity over infinity would
    // be NaN. Otherwise (0, 3, -4) is divided by 4 to (0, 0.75, -1), then by its length 1.25 to
    // (0, 0.6, -0.8).
    if (!(fMax > Type(0)) || !std::isfinite(fMax)) return *this;
    *this /= fMax;
    *this /= Length();
    return *this;
  }
  Vector &SafeNormalize() { return Normalize(); }
};

typedef Vector<FLOAT, 2> FLOAT2D;
typedef Vector<FLOAT, 3> FLOAT3D;
typedef Vector<DOUBLE, 3> DOUBLE3D;
typedef Vector<ANGLE, 3> ANGLE3D;  // heading, pitch, banking in degrees
