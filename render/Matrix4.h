#pragma once
// 4 x 4 matrices in the conventions the renderers are written in: row
// vectors multiplied from the left (v' = v * M), so transforms chain left to
// right (world * view * projection), a left-handed view space, and clip-space
// depth from 0 to w. The OpenGL device converts them at one place.

#include <array>

namespace zotel {

struct Matrix4 {
    // m[row][column]
    std::array<std::array<float, 4>, 4> m{};

    static Matrix4 identity()
    {
        Matrix4 r;
        for (int i = 0; i < 4; ++i)
            r.m[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 1.0f;
        return r;
    }

    float& operator()(int row, int column) { return m[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
    float operator()(int row, int column) const
    {
        return m[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b)
    {
        Matrix4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += a(i, k) * b(k, j);
                r(i, j) = sum;
            }
        return r;
    }

    friend bool operator==(const Matrix4&, const Matrix4&) = default;
};

} // namespace zotel
