#pragma once
// Quaternions (w, x, y, z): w is the scalar part. A unit quaternion is a rotation; q and -q are the same one.
#include <Engine/Math/Matrix.h>

template <class Type>
class Quaternion {
public:
  Type q_w = Type(1), q_x = Type(0), q_y = Type(0), q_z = Type(0);

  Quaternion() = default;
  Quaternion(Type w, Type x, Type y, Type z) : q_w(w), q_x(x), q_y(y), q_z(z) {}

  Quaternion operator+(const Quaternion &q) const { return Quaternion(q_w + q.q_w, q_x + q.q_x, q_y + q.q_y, q_z + q.q_z); }
  Quaternion operator-(const Quaternion &q) const { return Quaternion(q_w - q.q_w, q_x - q.q_x, q_y - q.q_y, q_z - q.q_z); }
  Quaternion operator-() const { return Quaternion(-q_w, -q_x, -q_y, -q_z); }
  Quaternion operator*(Type f) const { return Quaternion(q_w * f, q_x * f, q_y * f, q_z * f); }
  friend Quaternion operator*(Type f, const Quaternion &q) { return q * f; }
  Quaternion operator/(Type f) const { return Quaternion(q_w / f, q_x / f, q_y / f, q_z / f); }
  // Hamilton product: (a * b) rotates by b first, then by a.
  Quaternion operator*(const Quaternion &b) const {
    return Quaternion(q_w * b.q_w - q_x * b.q_x - q_y * b.q_y - q_z * b.q_z,
                      q_w * b.q_x + q_x * b.q_w + q_y * b.q_z - q_z * b.q_y,
                      q_w * b.q_y - q_x * b.q_z + q_y * b.q_w + q_z * b.q_x,
                      q_w * b.q_z + q_x * b.q_y - q_y * b.q_x + q_z * b.q_w);
  }
  // Dot product.
  Type operator%(const Quaternion &q) const { return q_w * q.q_w + q_x * q.q_x + q_y * q.q_y + q_z * q.q_z; }
  bool operator==(const Quaternion &q) const { return q_w == q.q_w && q_x == q.q_x && q_y == q.q_y && q_z == q.q_z; }
  bool operator!=(const Quaternion &q) const { return !(*this == q); }

  Quaternion Conjugate() const { return Quaternion(q_w, -q_x, -q_y, -q_z); }
  Quaternion operator~() const { return Conjugate(); }
  Type Norm() const { return (Type)std::sqrt(*this % *this); }
  // The conjugate over the squared norm; a zero quaternion stays zero.
  Quaternion Inv() const {
    Type f = *this % *this;
    return f > Type(0) ? Conjugate() / f : Quaternion(0, 0, 0, 0);
  }

  // Of a unit quaternion.
  void ToMatrix(Matrix<Type, 3, 3> &m) const {
    const Type w = q_w, x = q_x, y = q_y, z = q_z;
    m(1, 1) = 1 - 2 * (y * y + z * z); m(1, 2) = 2 * (x * y - w * z);     m(1, 3) = 2 * (x * z + w * y);
    m(2, 1) = 2 * (x * y + w * z);     m(2, 2) = 1 - 2 * (x * x + z * z); m(2, 3) = 2 * (y * z - w * x);
    m(3, 1) = 2 * (x * z - w * y);     m(3, 2) = 2 * (y * z + w * x);     m(3, 3) = 1 - 2 * (x * x + y * y);
  }
  // Of a rotation matrix: the inverse of ToMatrix. Works from the largest of w, x, y, z so it never divides
  // by a small number.
  void FromMatrix(const Matrix<Type, 3, 3> &m) {
    Type fTrace = m(1, 1) + m(2, 2) + m(3, 3);
    if (fTrace > 0) {
      Type s = (Type)std::sqrt(fTrace + 1);
      q_w = s / 2;
      s = Type(0.5) / s;
      q_x = (m(3, 2) - m(2, 3)) * s;
      q_y = (m(1, 3) - m(3, 1)) * s;
      q_z = (m(2, 1) - m(1, 2)) * s;
      return;
    }
    int i = 1;
    if (m(2, 2) > m(1, 1)) i = 2;
    if (m(3, 3) > m(i, i)) i = 3;
    int j = i % 3 + 1, k = j % 3 + 1;
    Type aq[4] = {};  // x, y, z at 1..3
    Type s = (Type)std::sqrt(m(i, i) - m(j, j) - m(k, k) + 1);
    aq[i] = s / 2;
    s = Type(0.5) / s;
    q_w = (m(k, j) - m(j, k)) * s;
    aq[j] = (m(j, i) + m(i, j)) * s;
    aq[k] = (m(k, i) + m(i, k)) * s;
    q_x = aq[1];
    q_y = aq[2];
    q_z = aq[3];
  }
};

typedef Quaternion<FLOAT> FLOATquat3D;
typedef Quaternion<DOUBLE> DOUBLEquat3D;
