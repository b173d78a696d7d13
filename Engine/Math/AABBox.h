#pragma once
// Axis-aligned boxes. A default box is empty (min above max on every axis) so that |= with the first point or
// box gives exactly that point or box.
#include <Engine/Math/Vector.h>

template <class Type, int iDimensions>
class AABBox {
public:
  Vector<Type, iDimensions> minvect;
  Vector<Type, iDimensions> maxvect;

  AABBox() {
    for (int i = 1; i <= iDimensions; i++) {
      minvect(i) = Type(3.0e38);
      maxvect(i) = Type(-3.0e38);
    }
  }
  explicit AABBox(const Vector<Type, iDimensions> &v) : minvect(v), maxvect(v) {}
  // The two corners in any order. Where they are equal each keeps its side, so that a box read back
  // from its own corners is the box that was written (0 and -0 compare equal).
  AABBox(const Vector<Type, iDimensions> &v0, const Vector<Type, iDimensions> &v1) {
    for (int i = 1; i <= iDimensions; i++) {
      minvect(i) = v1(i) < v0(i) ? v1(i) : v0(i);
      maxvect(i) = v1(i) < v0(i) ? v0(i) : v1(i);
    }
  }

  const Vector<Type, iDimensions> &Min() const { return minvect; }
  const Vector<Type, iDimensions> &Max() const { return maxvect; }

  BOOL IsEmpty() const {
    for (int i = 1; i <= iDimensions; i++) {
      if (minvect(i) > maxvect(i)) return TRUE;
    }
    return FALSE;
  }
  Vector<Type, iDimensions> Center() const { return (minvect + maxvect) / Type(2); }
  Vector<Type, iDimensions> Size() const { return maxvect - minvect; }

  // Grows the box to hold a point or another box; an empty box adds nothing.
  AABBox &operator|=(const Vector<Type, iDimensions> &v) {
    for (int i = 1; i <= iDimensions; i++) {
      if (v(i) < minvect(i)) minvect(i) = v(i);
      if (v(i) > maxvect(i)) maxvect(i) = v(i);
    }
    return *this;
  }
  AABBox &operator|=(const AABBox &b) {
    if (b.IsEmpty()) return *this;
    for (int i = 1; i <= iDimensions; i++) {
      if (b.minvect(i) < minvect(i)) minvect(i) = b.minvect(i);
      if (b.maxvect(i) > maxvect(i)) maxvect(i) = b.maxvect(i);
    }
    return *this;
  }

  // Touching counts as contact; an empty box touches nothing.
  BOOL HasContactWith(const AABBox &b) const {
    if (IsEmpty() || b.IsEmpty()) return FALSE;
    for (int i = 1; i <= iDimensions; i++) {
      if (maxvect(i) < b.minvect(i) || minvect(i) > b.maxvect(i)) return FALSE;
    }
    return TRUE;
  }
  BOOL HasContactWith(const Vector<Type, iDimensions> &v) const {
    for (int i = 1; i <= iDimensions; i++) {
      if (v(i) < minvect(i) || v(i) > maxvect(i)) return FALSE;
    }
    return TRUE;
  }

  // Moves every face out by f (in by a negative f).
  AABBox &Expand(Type f) {
    for (int i = 1; i <= iDimensions; i++) {
      minvect(i) -= f;
      maxvect(i) += f;
    }
    return *this;
  }
  // Scales the box about the origin, axis by axis; a negative factor mirrors that axis.
  AABBox &StretchByVector(const Vector<Type, iDimensions> &v) {
    for (int i = 1; i <= iDimensions; i++) {
      Type a = minvect(i) * v(i), b = maxvect(i) * v(i);
      minvect(i) = a < b ? a : b;
      maxvect(i) = a < b ? b : a;
    }
    return *this;
  }
};

typedef AABBox<FLOAT, 3> FLOATaabbox3D;
typedef AABBox<DOUBLE, 3> DOUBLEaabbox3D;
