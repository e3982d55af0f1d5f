#pragma once

#include <array>

// The 3 x 3 matrices the conversions are made of. constexpr, so a conversion that goes through two matrices
// (linear sRGB to XYZ to LMS) can use their product, computed once by the compiler from the published factors.
namespace colour::detail {

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;

constexpr Vector3 multiply(const Matrix3& m, const Vector3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

constexpr Matrix3 product(const Matrix3& left, const Matrix3& right) {
    Matrix3 result{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            result[row][column] =
                left[row][0] * right[0][column] + left[row][1] * right[1][column] + left[row][2] * right[2][column];
        }
    }
    return result;
}

} // namespace colour::detail
