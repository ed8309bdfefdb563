#pragma once
// One court portrait: a framed bust of a Jack, Queen or King in the colours of
// its suit. The body, frame and held item are drawn in court_portrait.cpp, the
// head with its hair, face and crown in court_heads.cpp.

#include "court_palette.h"
#include "style.h"

#include <cairo.h>

namespace pictures {

enum CourtRank { Jack = 11, Queen = 12, King = 13 };

// The portrait is designed 100 units wide, y down; the figure itself in a
// 100 x 110 box standing on the frame's bottom edge.
constexpr double kPortraitW = 100;

class Portrait {
public:
    Portrait(cairo_t* cr, const FaceStyle& style, int suit, int rank);
    void draw();

private:
    cairo_t* cr_;
    CourtLook look_;
    double boxH_;  // the frame's height in design units
    int suit_, rank_;
    CourtPalette pal_;
    Rgb suitColour_;
    double outline_ = 0;
    bool itemRight_ = true;

    Rgb ink() const { return look_ == CourtLook::Classic ? hex(0x2b1d14) : hex(0x15161a); }
    bool shaded() const { return look_ != CourtLook::Modern; }
    Rgb hair() const { return pal_.hair[rank_ - Jack]; }

    // Fills the current path with a colour (shaded top to bottom when the look is
    // shaded), then outlines it.
    void paint(Rgb c, double top = 0, double bottom = 0, double outlineScale = 1);
    void line(Rgb c, double width);
    void ellipse(double cx, double cy, double rx, double ry);
    void jewel(double x, double y, double r, Rgb c);

    void frame_path(double inset);
    void background();
    void frame();
    void robe();
    void collar();
    void hand(double x, double y);
    void held_item();
    void emblem();

    void back_hair();
    void head();
    void face();
    void beard();
    void front_hair();
    void headgear();
};

// Gold of crowns, sceptres and trims, and the white of furs and pearls.
constexpr Rgb kGold = hex(0xe0b040);
constexpr Rgb kWhite = hex(0xfbfaf6);

}  // namespace pictures
