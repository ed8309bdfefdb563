#pragma once
// Colours of the court figures: each suit dresses its court in its own colours,
// warm for the red suits and cool for the black ones.

#include "raster.h"

namespace pictures {

struct CourtPalette {
    Rgb robe, robeLining, trim, skin, background, backdrop;
    Rgb hair[3];     // Jack, Queen, King
    Rgb bloom;       // the Queen's flower
};

inline CourtPalette court_palette(int suit)
{
    switch (suit) {
    case 0:  // clubs
        return {hex(0x1f5f3c), hex(0xe9dcb8), hex(0xd9a738), hex(0xb07650), hex(0xe6f2e8), hex(0xcfe6d5),
                {hex(0x7a3b1c), hex(0x3b2416), hex(0xb8612e)}, hex(0xf4f1ea)};
    case 1:  // diamonds
        return {hex(0xd4572e), hex(0x2f6f77), hex(0xe2b13c), hex(0xe0ab82), hex(0xfdece2), hex(0xf8d6c3),
                {hex(0xe0b25a), hex(0x6b4226), hex(0x5a3a24)}, hex(0xf2b632)};
    case 2:  // hearts
        return {hex(0xb51f33), hex(0xf3e6c4), hex(0xdcaa3a), hex(0xf3cba7), hex(0xfde6e8), hex(0xf7cdd2),
                {hex(0x6e4124), hex(0xe8c068), hex(0xeeeeea)}, hex(0xd8203c)};
    default:  // spades
        return {hex(0x21396b), hex(0xd8dde6), hex(0xc9ccd6), hex(0xefc49e), hex(0xe5ebf6), hex(0xcad6ec),
                {hex(0x1d1d22), hex(0x2b2b33), hex(0x6d6d72)}, hex(0x5b6fd0)};
    }
}

}  // namespace pictures
