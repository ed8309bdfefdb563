#pragma once
// The three card face styles. Style 1 is the big style with large indices,
// style 2 the classic one, style 3 the modern one.

#include "raster.h"
#include "text.h"

namespace pictures {

constexpr int kCardW = 200;  // pixels; the card is 100 x 147 layout units
constexpr int kCardH = 294;
constexpr double kPixelsPerUnit = 2;
constexpr double kCardRadius = 16;

// Where the card object puts the value and the small suit, in layout units from
// the card's centre with y up; the big suit or court picture sits at (0, -20).
struct CardSpot {
    double x, y;
};
constexpr CardSpot kBigPictureSpot{0, -20};

enum class CourtLook {
    Bold,     // thick outlines and bright flat colours, readable small
    Classic,  // gold frame, fine ink lines, shaded robes
    Modern,   // no outlines, flat pastel colours
};

struct FaceStyle {
    int index;
    bool big;
    Rgb red, black;
    Rgb paperTop, paperBottom, border;
    Font valueFont, tenFont;
    double valueCap;                 // capital height of the value, pixels
    double tenXScale, tenTracking;   // squeeze for "10"
    double tenShift;                 // nudges "10" left, away from the suit
    int valueW, valueH;              // value sprite size
    double smallSuit;                // small suit height
    int smallSize;                   // small suit sprite (square)
    double bigSuit;                  // big suit height
    int bigSize;                     // big suit sprite (square)
    int courtW, courtH;              // court picture size
    CardSpot value, suit;            // s_v / s_c or b_v / b_c
    CourtLook look;
    bool suitGradient;               // big suits shaded top to bottom
};

inline const FaceStyle& face_style(int index)
{
    static const FaceStyle styles[3] = {
        {1, true, hex(0xd21f2c), hex(0x17181c), hex(0xffffff), hex(0xf6f6f4), hex(0x9c9ea3),
         Font::SansBold, Font::NarrowBold, 64, 0.9, -2, -6, 112, 104, 64, 76, 118, 132, 164, 144,
         {-19, 41.5}, {25, 45}, CourtLook::Bold, true},
        {2, false, hex(0xc2152b), hex(0x141414), hex(0xfffdf7), hex(0xf6f0e1), hex(0xa89e88),
         Font::DejaVuSerifBold, Font::DejaVuSerifBold, 52, 0.8, -3, -3, 100, 96, 50, 60, 128, 140, 164, 176,
         {-21.5, 46.5}, {24, 46.5}, CourtLook::Classic, true},
        {3, false, hex(0xe5403a), hex(0x28304a), hex(0xfdfeff), hex(0xf2f5fa), hex(0xa9b3c4),
         Font::DejaVuBold, Font::DejaVuBold, 52, 0.8, -3, -3, 100, 96, 50, 60, 124, 140, 164, 176,
         {-21.5, 46.5}, {24, 46.5}, CourtLook::Modern, false},
    };
    return styles[(index - 1) % 3];
}

inline Rgb suit_colour(const FaceStyle& style, bool red)
{
    return red ? style.red : style.black;
}

}  // namespace pictures
