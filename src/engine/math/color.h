/*
 * Holds a float colour with componentwise arithmetic and conversions to and from 8-bit channels.
 * Arithmetic doesn't clamp, so intermediate results may leave [0, 1]; ToByte clamps when
 * converting back.
 */
#pragma once
#include <cstdint>

#include "engine/math/mathf.h"

namespace engine {

// Linear RGBA in [0, 1].
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // 0xRRGGBB or 0xRRGGBBAA when hasAlpha.
    static constexpr Color FromHex(uint32_t v, bool hasAlpha = false) {
        // Moves RGB up and fills in opaque alpha so both forms share one layout: 0xFF8000 becomes
        // 0xFF8000FF, giving bytes 255, 128, 0, 255. Any bits above the low 24 are shifted out.
        if (!hasAlpha) v = (v << 8) | 0xFFu;
        return FromBytes(uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
    }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour channels; use WithAlpha afterwards to keep a chosen
    // alpha.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Exact float comparison, so colours that differ only by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;

    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return x + (y - x) * t;
    }
    // A t outside 0..1 extrapolates: from 0 to 1 with t = 1.5, a channel gives 1.5.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Clamping first keeps the result within a byte: 0.2 gives 51, and 1.7 gives 255.
    static uint8_t ToByte(float v) {
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    }
};

}  // namespace engine
