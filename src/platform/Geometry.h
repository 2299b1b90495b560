/*
 * Small value types for points, rectangles and colours, with float fields and exact equality, so
 * two nearly equal results compare as different.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace grovanta::platform {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float k) const { return {x * k, y * k}; }
    bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        float l = Length();
        // A zero vector stays zero instead of being divided by zero.
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

// A rectangle in canvas pixels: x, y is the top-left corner, y grows downwards.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // The right and bottom edges are outside: with x 0 and w 10, 0 is in and 10 is not, so
    // adjoining rectangles never share a point.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    bool operator==(const Rect&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    // 0xFF8000 gives r 1, g 128/255 and b 0; bits above the lowest 24 are ignored.
    static Color Hex(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
};

}  // namespace grovanta::platform
