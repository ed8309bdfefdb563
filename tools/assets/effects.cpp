#include "effects.h"

#include "style.h"

#include <cmath>

namespace pictures {

namespace {

// The card's rounded outline in pixels, grown by `grow` on every side.
void card_shape(cairo_t* cr, double x, double y, double grow)
{
    rounded_rect(cr, x - grow, y - grow, kCardW + 2 * grow, kCardH + 2 * grow, kCardRadius + grow);
}

}  // namespace

void star_path(cairo_t* cr, double cx, double cy, double outer, double inner)
{
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? inner : outer;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

Picture draw_card_shadow()
{
    // The shadow hangs 10 units left of and 10 units below the lifted card's top
    // left corner and is 20 units larger than the card both ways, so it shows
    // along the sides and most of all below the card.
    Image image(kCardW + 40, kCardH + 40);
    {
        Pen cr(image);
        rounded_rect(cr, 16, -28, kCardW + 8, kCardH + 30, kCardRadius + 4);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.42);
        cairo_fill(cr);
    }
    blur(image, 14);
    return {"Cards/card_img_shadow", image, Border{40, 64, 40, 16}};
}

Picture draw_hint_light()
{
    // A glowing frame just outside the card's edge; the card covers the middle.
    Image image(kCardW + 40, kCardH + 40);
    {
        Pen cr(image);
        card_shape(cr, 20, 20, 6);
        cairo_set_source_rgba(cr, 1, 0.8, 0.2, 1);
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    }
    blur(image, 14);
    {
        // A second, tighter glow makes the rim burn brighter.
        Image core(image.width(), image.height());
        {
            Pen cr(core);
            card_shape(cr, 20, 20, 3);
            cairo_set_source_rgba(cr, 1, 0.9, 0.45, 1);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
        }
        blur(core, 5);
        paste(image, core, 0, 0);
    }
    {
        Pen cr(image);
        card_shape(cr, 20, 20, 2.5);
        cairo_set_source_rgba(cr, 1, 0.95, 0.62, 1);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    return {"Cards/card_img_light_hint", image, Border{60, 60, 60, 60}};
}

Picture draw_star_particle()
{
    Image image(64, 64);
    {
        Pen cr(image);
        star_path(cr, 32, 33, 26, 11);
        cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.9);
        cairo_fill(cr);
    }
    blur(image, 6);
    Pen cr(image);
    star_path(cr, 32, 33, 24, 10);
    cairo_pattern_t* fill = cairo_pattern_create_radial(30, 29, 1, 32, 33, 24);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1, 1, 0.92);
    cairo_pattern_add_color_stop_rgb(fill, 0.45, 1, 0.88, 0.38);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.96, 0.62, 0.1);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    return {"Particle/star", image, {}};
}

Picture draw_button()
{
    // Drawn light so the interface can tint it any colour; the shading stays.
    Image image(144, 88);
    Pen cr(image);
    rounded_rect(cr, 2, 6, 140, 80, 28);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    rounded_rect(cr, 2, 2, 140, 80, 28);
    set_vertical_gradient(cr, 2, hex(0xffffff), 82, hex(0xdfe2e7));
    cairo_fill(cr);
    rounded_rect(cr, 3.5, 3.5, 137, 77, 26.5);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 2, 0, 82);
    cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0, 0.12);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    return {"UI/button", image, Border{36, 40, 36, 36}};
}

Picture draw_panel()
{
    Image image(176, 176);
    {
        Pen cr(image);
        rounded_rect(cr, 16, 20, 144, 144, 30);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
        cairo_fill(cr);
    }
    blur(image, 12);
    Pen cr(image);
    rounded_rect(cr, 16, 14, 144, 144, 30);
    set_vertical_gradient(cr, 14, hex(0xffffff), 158, hex(0xf1f3f6));
    cairo_fill_preserve(cr);
    set_rgb(cr, hex(0xd3d7de));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return {"UI/panel", image, Border{64, 68, 64, 68}};
}

Picture draw_white()
{
    Image image(8, 8);
    Pen cr(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    return {"UI/white", image, {}};
}

void add_effects(std::vector<Picture>& out)
{
    out.push_back(draw_card_shadow());
    out.push_back(draw_hint_light());
    out.push_back(draw_star_particle());
    out.push_back(draw_button());
    out.push_back(draw_panel());
    out.push_back(draw_white());
}

}  // namespace pictures
