#include "courts.h"

#include "court_palette.h"
#include "suits.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pictures {

namespace {

constexpr double kBoxW = 100;  // the portrait is designed 100 units wide, y down
constexpr Rgb kGold = hex(0xe0b040);
constexpr Rgb kWhite = hex(0xfbfaf6);

enum Rank { Jack = 11, Queen = 12, King = 13 };

// Draws one portrait. Shapes are filled, then outlined in ink when the look has outlines.
class Portrait {
public:
    Portrait(cairo_t* cr, const FaceStyle& style, int suit, int rank)
        : cr_(cr), look_(style.look), boxH_((style.courtH - 2) * kBoxW / (style.courtW - 2)), suit_(suit), rank_(rank), pal_(court_palette(suit)),
          suitColour_(suit_colour(style, is_red(suit)))
    {
        switch (look_) {
        case CourtLook::Bold: outline_ = 1.5; break;
        case CourtLook::Classic: outline_ = 0.75; break;
        case CourtLook::Modern: outline_ = 0; break;
        }
        // The item is held on the side away from the suit's neighbour, so the
        // four courts of a rank do not look alike.
        itemRight_ = (suit == 0 || suit == 2) == (rank != Queen);
    }

    void draw()
    {
        background();
        cairo_save(cr_);
        frame_path(2.5);
        cairo_clip(cr_);
        // The figure stands on the frame's bottom edge, a little larger than
        // designed when the frame is tall enough for its crown or feather.
        const double scale = std::min(1.05, (boxH_ - 3) / 98);
        cairo_translate(cr_, 50, boxH_);
        cairo_scale(cr_, scale, scale);
        cairo_translate(cr_, -50, -110);
        back_hair();
        robe();
        collar();
        head();
        face();
        if (rank_ == King) beard();
        front_hair();
        headgear();
        held_item();
        emblem();
        cairo_restore(cr_);
        frame();
    }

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

    // Fills the current path with a colour (shaded top to bottom when the look is
    // shaded), then outlines it.
    void paint(Rgb c, double top = 0, double bottom = 0, double outlineScale = 1)
    {
        if (shaded() && bottom > top)
            set_vertical_gradient(cr_, top, shade(c, 0.14), bottom, shade(c, -0.16));
        else
            set_rgb(cr_, c);
        if (outline_ > 0 && outlineScale > 0) {
            cairo_fill_preserve(cr_);
            set_rgb(cr_, ink());
            cairo_set_line_width(cr_, outline_ * outlineScale);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr_);
        } else {
            cairo_fill(cr_);
        }
    }

    void line(Rgb c, double width)
    {
        set_rgb(cr_, c);
        cairo_set_line_width(cr_, width);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr_);
    }

    void ellipse(double cx, double cy, double rx, double ry)
    {
        cairo_save(cr_);
        cairo_translate(cr_, cx, cy);
        cairo_scale(cr_, rx, ry);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr_);
    }

    void frame_path(double inset)
    {
        rounded_rect(cr_, inset, inset, kBoxW - 2 * inset, boxH_ - 2 * inset, 9 - inset * 0.6);
    }

    void background()
    {
        frame_path(1);
        set_rgb(cr_, look_ == CourtLook::Classic ? hex(0xfbf3df) : pal_.background);
        cairo_fill(cr_);
        cairo_save(cr_);
        frame_path(1);
        cairo_clip(cr_);
        if (look_ == CourtLook::Classic) {
            // Fine diagonal hatching and a pale halo behind the head.
            for (double d = -boxH_; d < kBoxW; d += 3.2) {
                cairo_move_to(cr_, d, boxH_);
                cairo_line_to(cr_, d + boxH_, 0);
            }
            set_rgb(cr_, pal_.trim, 0.22);
            cairo_set_line_width(cr_, 0.5);
            cairo_stroke(cr_);
            cairo_pattern_t* halo = cairo_pattern_create_radial(50, 48, 4, 50, 48, 40);
            cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.95);
            cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
            cairo_set_source(cr_, halo);
            cairo_paint(cr_);
            cairo_pattern_destroy(halo);
        } else if (look_ == CourtLook::Bold) {
            // A sunburst of soft rays behind the figure.
            for (int i = 0; i < 24; i += 2) {
                const double a0 = i * M_PI / 12, a1 = (i + 1) * M_PI / 12;
                cairo_move_to(cr_, 50, 52);
                cairo_line_to(cr_, 50 + 120 * std::cos(a0), 52 + 120 * std::sin(a0));
                cairo_line_to(cr_, 50 + 120 * std::cos(a1), 52 + 120 * std::sin(a1));
                cairo_close_path(cr_);
            }
            set_rgb(cr_, pal_.backdrop, 0.8);
            cairo_fill(cr_);
        } else {
            ellipse(50, 50, 36, 36);
            set_rgb(cr_, pal_.backdrop);
            cairo_fill(cr_);
        }
        cairo_restore(cr_);
    }

    void frame()
    {
        switch (look_) {
        case CourtLook::Classic:
            frame_path(1.4);
            set_vertical_gradient(cr_, 0, shade(kGold, 0.25), boxH_, shade(kGold, -0.25));
            cairo_set_line_width(cr_, 2.2);
            cairo_stroke(cr_);
            frame_path(3.6);
            set_rgb(cr_, ink(), 0.8);
            cairo_set_line_width(cr_, 0.5);
            cairo_stroke(cr_);
            break;
        case CourtLook::Bold:
            frame_path(1.3);
            set_rgb(cr_, suitColour_);
            cairo_set_line_width(cr_, 2.4);
            cairo_stroke(cr_);
            break;
        case CourtLook::Modern:
            break;
        }
    }

    Rgb hair() const { return pal_.hair[rank_ - Jack]; }

    void back_hair()
    {
        if (rank_ == Queen) {
            cairo_move_to(cr_, 50, 35);
            cairo_curve_to(cr_, 33, 35, 31, 50, 32, 62);
            cairo_curve_to(cr_, 33, 72, 29, 80, 25, 86);
            cairo_line_to(cr_, 75, 86);
            cairo_curve_to(cr_, 71, 80, 67, 72, 68, 62);
            cairo_curve_to(cr_, 69, 50, 67, 35, 50, 35);
            cairo_close_path(cr_);
            paint(hair(), 35, 86);
        } else if (rank_ == King) {
            cairo_move_to(cr_, 35, 60);
            cairo_curve_to(cr_, 32, 44, 38, 35, 50, 35);
            cairo_curve_to(cr_, 62, 35, 68, 44, 65, 60);
            cairo_curve_to(cr_, 66, 68, 63, 72, 60, 74);
            cairo_line_to(cr_, 40, 74);
            cairo_curve_to(cr_, 37, 72, 34, 68, 35, 60);
            cairo_close_path(cr_);
            paint(hair(), 35, 74);
        }
    }

    void robe()
    {
        cairo_move_to(cr_, 0, 111);
        cairo_line_to(cr_, 1, 97);
        cairo_curve_to(cr_, 2, 85, 14, 78, 32, 76);
        cairo_curve_to(cr_, 38, 75, 42, 73, 44, 71);
        cairo_line_to(cr_, 56, 71);
        cairo_curve_to(cr_, 58, 73, 62, 75, 68, 76);
        cairo_curve_to(cr_, 86, 78, 98, 85, 99, 97);
        cairo_line_to(cr_, 100, 111);
        cairo_close_path(cr_);
        paint(pal_.robe, 72, 110);

        // The front panel with its trim.
        cairo_move_to(cr_, 44.5, 72);
        cairo_line_to(cr_, 55.5, 72);
        cairo_line_to(cr_, 60, 111);
        cairo_line_to(cr_, 40, 111);
        cairo_close_path(cr_);
        paint(pal_.robeLining, 72, 110, 0.7);
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr_, 50 + side * 5.5, 72);
            cairo_line_to(cr_, 50 + side * 10, 111);
        }
        line(pal_.trim, look_ == CourtLook::Modern ? 1.6 : 1.3);
        // Shoulder seams.
        if (look_ != CourtLook::Modern) {
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr_, 50 + side * 22, 77.5);
                cairo_curve_to(cr_, 50 + side * 30, 84, 50 + side * 33, 96, 50 + side * 32, 111);
            }
            line(shade(pal_.robe, -0.3), 0.6);
        }
    }

    void collar()
    {
        if (rank_ == King) {
            // Ermine mantle: white fur with black tails.
            cairo_move_to(cr_, 18, 79);
            cairo_curve_to(cr_, 32, 92, 68, 92, 82, 79);
            cairo_curve_to(cr_, 74, 74, 66, 72, 58, 71);
            cairo_curve_to(cr_, 54, 77, 46, 77, 42, 71);
            cairo_curve_to(cr_, 34, 72, 26, 74, 18, 79);
            cairo_close_path(cr_);
            paint(kWhite, 71, 90);
            for (double x : {27.0, 37.0, 50.0, 63.0, 73.0}) {
                const double y = 80 + 4.5 * std::sin((x - 18) / 64 * M_PI);
                cairo_move_to(cr_, x, y - 1.6);
                cairo_line_to(cr_, x + 1, y + 1.2);
                cairo_line_to(cr_, x - 1, y + 1.2);
                cairo_close_path(cr_);
            }
            set_rgb(cr_, hex(0x1a1a1a));
            cairo_fill(cr_);
        } else if (rank_ == Queen) {
            // A pearl necklace.
            for (int i = 0; i <= 8; ++i) {
                const double t = i / 8.0;
                const double x = 41 + 18 * t, y = 73 + 6 * std::sin(t * M_PI);
                ellipse(x, y, 1.25, 1.25);
            }
            paint(look_ == CourtLook::Modern ? kWhite : hex(0xf7f1e3), 0, 0, 0.5);
        } else {
            // A pleated white collar.
            cairo_move_to(cr_, 38, 72);
            for (int i = 0; i <= 8; ++i) {
                const double x = 38 + 24.0 * i / 8;
                cairo_line_to(cr_, x, i % 2 ? 79 : 76.5);
            }
            cairo_line_to(cr_, 62, 72);
            cairo_curve_to(cr_, 56, 74, 44, 74, 38, 72);
            cairo_close_path(cr_);
            paint(kWhite, 0, 0, 0.8);
        }
    }

    void head()
    {
        cairo_rectangle(cr_, 45, 60, 10, 13);
        paint(shade(pal_.skin, -0.08), 0, 0, 0.8);
        ellipse(37.6, 53.5, 2.3, 3.6);
        ellipse(62.4, 53.5, 2.3, 3.6);
        paint(pal_.skin, 0, 0, 0.8);
        ellipse(50, 52, 12.6, 14.6);
        paint(pal_.skin);
    }

    void face()
    {
        const Rgb dark = hex(0x2a1e18);
        const bool modern = look_ == CourtLook::Modern;
        // Eyes.
        for (double side : {-1.0, 1.0}) ellipse(50 + side * 4.6, 52, modern ? 1.35 : 1.3, modern ? 1.35 : 1.8);
        set_rgb(cr_, dark);
        cairo_fill(cr_);
        if (!modern) {
            // Brows and nose.
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr_, 50 + side * 2.6, 48.4);
                cairo_curve_to(cr_, 50 + side * 4, 47.2, 50 + side * 6, 47.2, 50 + side * 7.2, 48.6);
            }
            line(shade(hair(), -0.25), 0.9);
            cairo_move_to(cr_, 50.3, 52.5);
            cairo_curve_to(cr_, 49.4, 55, 48.6, 57, 49.2, 57.8);
            cairo_line_to(cr_, 51.2, 57.8);
            line(shade(pal_.skin, -0.35), 0.7);
        }
        // Cheeks.
        for (double side : {-1.0, 1.0}) ellipse(50 + side * 7.2, 57.6, 2.6, 1.9);
        set_rgb(cr_, hex(0xe8837a), modern ? 0.45 : 0.35);
        cairo_fill(cr_);
        // Mouth.
        if (rank_ == Queen) {
            cairo_move_to(cr_, 47.3, 61.2);
            cairo_curve_to(cr_, 48.8, 60.2, 51.2, 60.2, 52.7, 61.2);
            cairo_curve_to(cr_, 51.4, 63.2, 48.6, 63.2, 47.3, 61.2);
            cairo_close_path(cr_);
            set_rgb(cr_, hex(0xc8323f));
            cairo_fill(cr_);
        } else if (rank_ == Jack) {
            cairo_move_to(cr_, 47, 61);
            cairo_curve_to(cr_, 48.6, 62.8, 51.4, 62.8, 53, 61);
            line(hex(0x9a3b33), 0.9);
        }
    }

    void beard()
    {
        cairo_move_to(cr_, 37.6, 55);
        cairo_curve_to(cr_, 37.4, 68, 43, 77, 50, 78);
        cairo_curve_to(cr_, 57, 77, 62.6, 68, 62.4, 55);
        cairo_curve_to(cr_, 60, 61, 56.5, 64.5, 50, 64.5);
        cairo_curve_to(cr_, 43.5, 64.5, 40, 61, 37.6, 55);
        cairo_close_path(cr_);
        paint(hair(), 55, 78);
        // Moustache over the mouth line.
        cairo_move_to(cr_, 50, 59.4);
        cairo_curve_to(cr_, 47, 58.4, 43.5, 59.5, 42.5, 62.2);
        cairo_curve_to(cr_, 45.5, 61, 48, 61.4, 50, 61.2);
        cairo_curve_to(cr_, 52, 61.4, 54.5, 61, 57.5, 62.2);
        cairo_curve_to(cr_, 56.5, 59.5, 53, 58.4, 50, 59.4);
        cairo_close_path(cr_);
        paint(shade(hair(), -0.06), 0, 0, 0.6);
    }

    void front_hair()
    {
        if (rank_ == Jack) {
            cairo_move_to(cr_, 37.4, 54);
            cairo_curve_to(cr_, 36, 40, 44, 36.5, 51, 37);
            cairo_curve_to(cr_, 59, 37, 64.5, 42, 62.6, 54);
            cairo_curve_to(cr_, 61, 47, 57, 44.5, 51.5, 45);
            cairo_curve_to(cr_, 47, 43.5, 41, 46, 37.4, 54);
            cairo_close_path(cr_);
        } else {
            cairo_move_to(cr_, 37.5, 50);
            cairo_curve_to(cr_, 38, 39, 45, 37.5, 50, 38.5);
            cairo_curve_to(cr_, 55, 37.5, 62, 39, 62.5, 50);
            cairo_curve_to(cr_, 59, 44.5, 55, 43, 50, 43.5);
            cairo_curve_to(cr_, 45, 43, 41, 44.5, 37.5, 50);
            cairo_close_path(cr_);
        }
        paint(hair(), 37, 54);
    }

    void jewel(double x, double y, double r, Rgb c)
    {
        ellipse(x, y, r, r);
        paint(c, 0, 0, 0.5);
    }

    void headgear()
    {
        const Rgb gold = look_ == CourtLook::Modern ? hex(0xf0bf45) : kGold;
        if (rank_ == King) {
            // Velvet cap inside the crown, then the crown.
            cairo_move_to(cr_, 37, 35);
            cairo_curve_to(cr_, 38, 21, 62, 21, 63, 35);
            cairo_close_path(cr_);
            paint(pal_.robe, 22, 35);
            cairo_move_to(cr_, 35.5, 40);
            cairo_line_to(cr_, 34, 22);
            cairo_line_to(cr_, 42.5, 30);
            cairo_line_to(cr_, 50, 17);
            cairo_line_to(cr_, 57.5, 30);
            cairo_line_to(cr_, 66, 22);
            cairo_line_to(cr_, 64.5, 40);
            cairo_close_path(cr_);
            paint(gold, 17, 40);
            cairo_rectangle(cr_, 35.5, 36, 29, 4.6);
            paint(shade(gold, -0.1), 36, 40.6, 0.8);
            jewel(34, 22, 1.9, kWhite);
            jewel(50, 17, 2.1, kWhite);
            jewel(66, 22, 1.9, kWhite);
            jewel(43, 38.3, 1.4, hex(0x2e6fd0));
            jewel(50, 38.3, 1.6, suit_ == 3 || suit_ == 0 ? hex(0x2fa35a) : hex(0xd0283a));
            jewel(57, 38.3, 1.4, hex(0x2e6fd0));
        } else if (rank_ == Queen) {
            cairo_move_to(cr_, 39.5, 40);
            cairo_line_to(cr_, 39, 31);
            cairo_curve_to(cr_, 42, 33, 44, 33, 45, 29);
            cairo_curve_to(cr_, 46.5, 27, 48, 25, 50, 23);
            cairo_curve_to(cr_, 52, 25, 53.5, 27, 55, 29);
            cairo_curve_to(cr_, 56, 33, 58, 33, 61, 31);
            cairo_line_to(cr_, 60.5, 40);
            cairo_curve_to(cr_, 54, 38.5, 46, 38.5, 39.5, 40);
            cairo_close_path(cr_);
            paint(gold, 23, 40);
            jewel(39, 30.6, 1.5, kWhite);
            jewel(61, 30.6, 1.5, kWhite);
            // The suit itself crowns the tiara.
            suit_path(cr_, suit_, 50, 21, 6.5);
            paint(suitColour_, 0, 0, 0.5);
            jewel(50, 35.6, 1.5, is_red(suit_) ? hex(0xd0283a) : hex(0x2e6fd0));
        } else {
            // A soft cap with a feather.
            cairo_move_to(cr_, 60, 36);
            cairo_curve_to(cr_, 66, 24, 74, 17, 86, 12);
            cairo_curve_to(cr_, 82, 22, 73, 31, 63, 39);
            cairo_close_path(cr_);
            paint(look_ == CourtLook::Modern ? shade(pal_.trim, 0.35) : kWhite, 12, 39);
            cairo_move_to(cr_, 61.5, 37.5);
            cairo_curve_to(cr_, 68, 28, 75, 21, 85, 13);
            line(shade(pal_.trim, -0.3), 0.6);
            cairo_move_to(cr_, 34.5, 43);
            cairo_curve_to(cr_, 29, 35, 39, 26.5, 53, 27);
            cairo_curve_to(cr_, 66, 27.5, 71, 35, 66, 42);
            cairo_curve_to(cr_, 56, 38.5, 44, 38.5, 34.5, 43);
            cairo_close_path(cr_);
            paint(pal_.robe, 27, 43);
            cairo_move_to(cr_, 35.5, 42);
            cairo_curve_to(cr_, 45, 37.8, 56, 37.8, 65.5, 41);
            line(gold, 1.8);
            jewel(50, 38.8, 1.4, suitColour_);
        }
    }

    void hand(double x, double y)
    {
        rounded_rect(cr_, x - 4.6, y + 2, 9.2, 4.2, 1.6);
        paint(pal_.trim, 0, 0, 0.7);
        ellipse(x, y, 4.2, 3.8);
        paint(pal_.skin);
    }

    void held_item()
    {
        const double x = itemRight_ ? 81 : 19;
        const Rgb gold = look_ == CourtLook::Modern ? hex(0xf0bf45) : kGold;
        if (rank_ == King) {
            // Sceptre topped with the suit.
            cairo_rectangle(cr_, x - 1.3, 32, 2.6, 80);
            paint(gold, 0, 0, 0.7);
            jewel(x, 33, 2.4, gold);
            suit_path(cr_, suit_, x, 24.5, 13);
            paint(suitColour_, 18, 31);
            hand(x, 86);
        } else if (rank_ == Queen) {
            // A long-stemmed flower.
            cairo_move_to(cr_, x, 112);
            cairo_curve_to(cr_, x + 1.5, 90, x - 1.5, 70, x, 52);
            line(hex(0x3d7f3a), 1.8);
            for (double side : {-1.0, 1.0}) {
                const double ly = side < 0 ? 66 : 74;
                cairo_move_to(cr_, x, ly);
                cairo_curve_to(cr_, x + side * 4, ly - 5, x + side * 8, ly - 4, x + side * 9, ly - 7);
                cairo_curve_to(cr_, x + side * 7, ly, x + side * 3, ly + 1, x, ly);
                cairo_close_path(cr_);
            }
            paint(hex(0x4c9a45), 0, 0, 0.6);
            for (int i = 0; i < 5; ++i) {
                const double a = -M_PI / 2 + i * 2 * M_PI / 5;
                ellipse(x + 4.2 * std::cos(a), 48 + 4.2 * std::sin(a), 3.6, 3.6);
            }
            paint(pal_.bloom, 43, 53, 0.7);
            jewel(x, 48, 2.2, hex(0xf6d04d));
            hand(x, 88);
        } else {
            // A halberd: shaft, axe blade and the suit as its point.
            cairo_rectangle(cr_, x - 1.2, 26, 2.4, 86);
            paint(hex(0x8a5a32), 0, 0, 0.7);
            const double s = itemRight_ ? -1 : 1;
            cairo_move_to(cr_, x, 30);
            cairo_curve_to(cr_, x + s * 6, 28, x + s * 10, 31, x + s * 11, 36);
            cairo_curve_to(cr_, x + s * 7, 37, x + s * 4, 39, x, 42);
            cairo_close_path(cr_);
            paint(hex(0xc9ced8), 28, 42);
            suit_path(cr_, suit_, x, 20, 11);
            paint(suitColour_, 14, 26);
            hand(x, 84);
        }
    }

    void emblem()
    {
        const double y = 93.5;
        ellipse(50, y, 7.2, 7.2);
        paint(look_ == CourtLook::Modern ? kWhite : hex(0xfffaf0), 0, 0, 0.7);
        ellipse(50, y, 7.2, 7.2);
        line(pal_.trim, 1.4);
        suit_path(cr_, suit_, 50, y, 8.6);
        set_rgb(cr_, suitColour_);
        cairo_fill(cr_);
    }
};

}  // namespace

Image draw_court(const FaceStyle& style, int suit, int rank)
{
    Image image(style.courtW, style.courtH);
    Pen cr(image);
    // One clear pixel all round, so nothing touches the sprite's edge.
    cairo_translate(cr, 1, 1);
    cairo_scale(cr, (style.courtW - 2) / kBoxW, (style.courtW - 2) / kBoxW);
    Portrait(cr, style, suit, rank).draw();
    return image;
}

void add_court_sprites(const FaceStyle& style, std::vector<Sprite>& out)
{
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = Jack; rank <= King; ++rank)
            out.push_back({"card_" + std::to_string(style.index) + "_colorBig_" + std::to_string(suit) + "_" +
                               std::to_string(rank),
                           draw_court(style, suit, rank)});
}

}  // namespace pictures
