// The 8-bit colour of vertices, UI elements and debug shapes, laid out so its four bytes read as 0xAARRGGBB.
#pragma once

#include "engine/containers/vector4.h"
#include "engine/types/basictypes.h"

// Channels are 0 to 255. The bytes sit in memory as blue, green, red, alpha: read as one little-endian
// u32 they give 0xAARRGGBB, which is the form vertex colours and packed colour values take.
struct Colour
{
    Vellum::u8 b;
    Vellum::u8 g;
    Vellum::u8 r;
    Vellum::u8 a;

    // Opaque black.
    constexpr Colour() : b(0), g(0), r(0), a(255) {}
    constexpr Colour(Vellum::u8 red, Vellum::u8 green, Vellum::u8 blue, Vellum::u8 alpha)
        : b(blue), g(green), r(red), a(alpha)
    {
    }

    constexpr bool operator==(const Colour& o) const { return b == o.b && g == o.g && r == o.r && a == o.a; }
    constexpr bool operator!=(const Colour& o) const { return !(*this == o); }

    // The packed 0xAARRGGBB value.
    constexpr Vellum::u32 GetRGBA() const
    {
        return (Vellum::u32(a) << 24) | (Vellum::u32(r) << 16) | (Vellum::u32(g) << 8) | Vellum::u32(b);
    }

    // The colour of a packed 0xAARRGGBB value.
    static constexpr Colour FromRGBA(Vellum::u32 argb)
    {
        return Colour(Vellum::u8(argb >> 16), Vellum::u8(argb >> 8), Vellum::u8(argb),
                      Vellum::u8(argb >> 24));
    }

    static const Colour Black;
    static const Colour White;
    static const Colour Red;
    static const Colour Green;
    static const Colour Blue;
    static const Colour Yellow;
    static const Colour Magenta;
    static const Colour Cyan;
};

static_assert(sizeof(Colour) == 4, "a colour is one packed 32-bit word");

inline constexpr Colour Colour::Black{0, 0, 0, 255};
inline constexpr Colour Colour::White{255, 255, 255, 255};
inline constexpr Colour Colour::Red{255, 0, 0, 255};
inline constexpr Colour Colour::Green{0, 255, 0, 255};
inline constexpr Colour Colour::Blue{0, 0, 255, 255};
inline constexpr Colour Colour::Yellow{255, 255, 0, 255};
inline constexpr Colour Colour::Magenta{255, 0, 255, 255};
inline constexpr Colour Colour::Cyan{0, 255, 255, 255};

// The float colour (red, green, blue, alpha), each 0 to 255.
constexpr Vector4 ToVector4(Colour colour)
{
    return Vector4(float(colour.r), float(colour.g), float(colour.b), float(colour.a));
}
