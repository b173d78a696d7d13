/*
 * Stores a small matrix as rows of plain elements and gives it the arithmetic that rotations need.
 * Callers address elements from 1 through the call operator, while the loops inside mostly go
 * straight to the array from 0. The products build their result in a separate object, so an
 * operand may also be the target. Operations that only make sense for a square matrix carry a
 * requires clause, and using them on another shape does not compile.
 */
#pragma once
// Fixed-size matrices, addressed 1-based as m(row, column). A vector multiplied from the right is a column.
#include <Engine/Math/Vector.h>

template <class Type, int iRows, int iColumns>
class Matrix {
public:
  Type matrix[iRows][iColumns];

  // A new matrix is all zeros, not the identity; call Diagonal(1) for that.
  Matrix() {
    for (int i = 0; i < iRows; i++)
      for (int j = 0; j < iColumns; j++) matrix[i][j] = Type(0);
  }
  // Converts the element type, as from DOUBLE to FLOAT, where digits can be lost; it is explicit
  // so that this never happens unasked.
  template <class Other>
  explicit Matrix(const Matrix<Other, iRows, iColumns> &m) {
    for (int i = 0; i < iRows; i++)
      for (int j = 0; j < iColumns; j++) matrix[i][j] = (Type)m.matrix[i][j];
  }

  Type &operator()(int iRow, int iColumn) {
    // Both indices start at 1, so m(1, 3) is matrix[0][2].
    assert(iRow >= 1 && iRow <= iRows && iColumn >= 1 && iColumn <= iColumns);
    return matrix[iRow - 1][iColumn - 1];
  }
  const Type &operator()(int iRow, int iColumn) const {
    assert(iRow >= 1 && iRow <= iRows && iColumn >= 1 && iColumn <= iColumns);
    return matrix[iRow - 1][iColumn - 1];
  }

  // f on the diagonal, 0 elsewhere: Diagonal(1) is the identity.
  Matrix &Diagonal(Type f) requires(iRows == iColumns) {
    for (int i = 0; i < iRows; i++)
      for (int j = 0; j < iColumns; j++) matrix[i][j] = i == j ? f : Type(0);
    return *this;
  }

  Vector<Type, iRows> GetColumn(int iColumn) const {
    Vector<Type, iRows> v;
    for (int i = 1; i <= iRows; i++) v(i) = (*this)(i, iColumn);
    return v;
  }
  void SetColumn(int iColumn, const Vector<Type, iRows> &v) {
    for (int i = 1; i <= iRows; i++) (*this)(i, iColumn) = v(i);
  }
  Vector<Type, iColumns> GetRow(int iRow) const {
    Vector<Type, iColumns> v;
    for (int j = 1; j <= iColumns; j++) v(j) = (*this)(iRow, j);
    return v;
  }

  // Element (i, j) goes to (j, i), so a 2 by 3 matrix becomes 3 by 2.
  Matrix<Type, iColumns, iRows> Transposed() const {
    Matrix<Type, iColumns, iRows> m;
    for (int i = 0; i < iRows; i++)
      for (int j = 0; j < iColumns; j++) m.matrix[j][i] = matrix[i][j];
    return m;
  }
  // Works through a whole transposed copy; swapping sides in place element by element would
  // otherwise need care not to overwrite values still to be read.
  Matrix &Transpose() requires(iRows == iColumns) { return *this = Transposed(); }
  // The transpose: the inverse of a rotation matrix.
  Matrix<Type, iColumns, iRows> operator!() const { return Transposed(); }

  Matrix &operator+=(const Matrix &m) {
    for (int i = 0; i < iRows; i++)
      for (int j = 0; j < iColumns; j++) matrix[i][j] += m.matrix[i][j];
    return *this;
  }
  Matrix &operator-=(const Matrix &m) {
    for (int i = 0; i < iRows; i++)
      for (int j = 0; j < iColumns; j++) matrix[i][j] -= m.matrix[i][j];
    return *this;
  }
  Matrix &operator*=(Type f) {
    for (int i = 0; i < iRows; i++)
      for (int j = 0; j < iColumns; j++) matrix[i][j] *= f;
    return *this;
  }
  Matrix operator+(const Matrix &m) const { return Matrix(*this) += m; }
  Matrix operator-(const Matrix &m) const { return Matrix(*this) -= m; }
  Matrix operator*(Type f) const { return Matrix(*this) *= f; }

  // The columns here must equal the rows of m: 2 by 3 times 3 by 4 gives 2 by 4. Applied to a
  // column vector, the product lets m act first and this matrix second.
  template <int iOtherColumns>
  Matrix<Type, iRows, iOtherColumns> operator*(const Matrix<Type, iColumns, iOtherColumns> &m) const {
    Matrix<Type, iRows, iOtherColumns> r;
    for (int i = 0; i < iRows; i++)
      for (int j = 0; j < iOtherColumns; j++) {
        Type f = Type(0);
        for (int k = 0; k < iColumns; k++) f += matrix[i][k] * m.matrix[k][j];
        r.matrix[i][j] = f;
      }
    return r;
  }
  // Multiplies from the right, so m acts on a column vector before the old value does; the order
  // matters.
  Matrix &operator*=(const Matrix &m) requires(iRows == iColumns) { return *this = *this * m; }

  // Matrix times column vector.
  Vector<Type, iRows> operator*(const Vector<Type, iColumns> &v) const {
    Vector<Type, iRows> r;
    for (int i = 0; i < iRows; i++) {
      Type f = Type(0);
      for (int k = 0; k < iColumns; k++) f += matrix[i][k] * v.vector[k];
      r.vector[i] = f;
    }
    return r;
  }

  // Compares exactly, with no tolerance: 0 equals -0, and a matrix holding a NaN is not equal even
  // to itself.
  bool operator==(const Matrix &m) const {
    for (int i = 0; i < iRows; i++)
      for (int j = 0; j < iColumns; j++)
        if (matrix[i][j] != m.matrix[i][j]) return false;
    return true;
  }
  bool operator!=(const Matrix &m) const { return !(*this == m); }
};

// Row vector times matrix: v * m == the transpose of m times v.
template <class Type, int iRows, int iColumns>
Vector<Type, iColumns> operator*(const Vector<Type, iRows> &v, const Matrix<Type, iRows, iColumns> &m) {
  // With a rotation matrix this turns v the opposite way to m * v, since the transpose is the
  // inverse.
  Vector<Type, iColumns> r;
  for (int j = 0; j < iColumns; j++) {
    Type f = Type(0);
    for (int k = 0; k < iRows; k++) f += v.vector[k] * m.matrix[k][j];
    r.vector[j] = f;
  }
  return r;
}
template <class Type, int iRows, int iColumns>
Vector<Type, iColumns> &operator*=(Vector<Type, iRows> &v, const Matrix<Type, iRows, iColumns> &m)
  requires(iRows == iColumns)
{
  // The product is complete before v is assigned, so each component is computed from the old v.
  return v = v * m;
}

typedef Matrix<FLOAT, 3, 3> FLOATmatrix3D;
typedef Matrix<DOUBLE, 3, 3> DOUBLEmatrix3D;
