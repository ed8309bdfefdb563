/*
 * Lays out titled groups of pictures in rows and paints them on one image, and also holds two
 * helpers that recolour or stretch a picture. Calls to section(), add() and line_break() only
 * record what is wanted; render() does the layout and drawing. It works in two passes, because the
 * sheet's height is known only once the rows have been placed. The second pass walks the sections
 * and items in the same order as the first, so a running index matches items to their places.
 */
#include "sheet.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {
constexpr int kMargin = 24, kGap = 16, kTitle = 56, kLabel = 26;
}

void Sheet::section(const std::string& title, Rgb background)
{
    sections_.push_back({title, background, {}});
    pendingBreak_ = false;
}

// Needs an earlier section(), since the item goes into the last one. It uses up the pending break,
// so several line_break() calls in a row act as one.
void Sheet::add(const Image& image, double scale, const std::string& label)
{
    sections_.back().items.push_back({image, scale, label, pendingBreak_});
    pendingBreak_ = false;
}

void Sheet::line_break()
{
    pendingBreak_ = true;
}

Image Sheet::render() const
{
    struct Spot {
        const Item* item;
        int x, y;
    };
    // Text can only be measured through a context, and the real sheet does not exist yet, so a
    // one-pixel image stands in.
    Image scratch(1, 1);
    Pen measure(scratch);
    std::vector<Spot> spots;
    std::vector<std::pair<int, int>> sectionSpans;  // top and bottom of each section
    int y = kMargin;
    for (const Section& s : sections_) {
        const int top = y;
        y += kTitle;
        int x = kMargin, rowHeight = 0;
        for (const Item& it : s.items) {
            // The cell is as wide as the scaled picture or its label, whichever is wider, so
            // neighbouring labels do not run together.
            int w = static_cast<int>(std::lround(it.image.width() * it.scale));
            if (!it.label.empty())
                w = std::max(w, static_cast<int>(text_width(measure, fonts_.face(Font::Sans), 18, it.label)));
            const int h = static_cast<int>(std::lround(it.image.height() * it.scale)) + (it.label.empty() ? 0 : kLabel);
            // The x > kMargin test keeps a picture wider than the sheet from wrapping away from an
            // empty row. With a width of 1000, cells 300 wide start at 24, 340 and 656; a fourth
            // at 972 would pass 976, so it wraps.
            if (it.breakBefore || (x > kMargin && x + w > width_ - kMargin)) {
                x = kMargin;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            // The pointer stays valid because render() is const and leaves sections_ alone.
            spots.push_back({&it, x, y});
            x += w + kGap;
            rowHeight = std::max(rowHeight, h);
        }
        y += rowHeight + kGap;
        sectionSpans.emplace_back(top, y);
        y += kGap;
    }

    Image sheet(width_, y + kMargin);
    Pen cr(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.19);
    cairo_paint(cr);
    size_t next = 0;
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        const auto [top, bottom] = sectionSpans[i];
        rounded_rect(cr, kMargin / 2.0, top, width_ - kMargin, bottom - top, 12);
        set_rgb(cr, s.background);
        cairo_fill(cr);
        // Channels adding up to less than half of the maximum 3 count as dark and get light text.
        const bool dark = s.background.r + s.background.g + s.background.b < 1.5;
        text_path_at(cr, fonts_.face(Font::SansBold), 30, s.title, kMargin, top + 40);
        cairo_set_source_rgb(cr, dark ? 0.95 : 0.1, dark ? 0.95 : 0.1, dark ? 0.95 : 0.1);
        cairo_fill(cr);
        for (size_t k = 0; k < s.items.size(); ++k, ++next) {
            const Spot& spot = spots[next];
            cairo_save(cr);
            cairo_translate(cr, spot.x, spot.y);
            cairo_scale(cr, spot.item->scale, spot.item->scale);
            cairo_set_source_surface(cr, spot.item->image.surface(), 0, 0);
            // The filter belongs to the source pattern, so it has to be set after the source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            if (!spot.item->label.empty()) {
                const double h = spot.item->image.height() * spot.item->scale;
                text_path_at(cr, fonts_.face(Font::Sans), 18, spot.item->label, spot.x, spot.y + h + 20);
                cairo_set_source_rgb(cr, dark ? 0.85 : 0.2, dark ? 0.85 : 0.2, dark ? 0.85 : 0.2);
                cairo_fill(cr);
            }
        }
    }
    return sheet;
}

Image tinted(const Image& image, Rgb colour)
{
    Image out(image.width(), image.height());
    Pen cr(out);
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    set_rgb(cr, colour);
    // The picture's own alpha is the mask, so fully transparent pixels take no colour, while
    // opaque white becomes exactly the given colour.
    cairo_mask_surface(cr, image.surface(), 0, 0);
    return out;
}

Image nine_slice(const Image& image, int left, int bottom, int right, int top, int w, int h)
{
    Image out(w, h);
    Pen cr(out);
    const int sw = image.width(), sh = image.height();
    // Cut positions in the source, and below them in the result. With a 64 pixel wide picture,
    // side borders of 16 and w = 200, the cuts 0, 16, 48, 64 map to 0, 16, 184, 200: the corners
    // keep their size and the middle stretches 5.25 times.
    const int xs[4] = {0, left, sw - right, sw}, ys[4] = {0, top, sh - bottom, sh};
    const int xd[4] = {0, left, w - right, w}, yd[4] = {0, top, h - bottom, h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const double srcW = xs[i + 1] - xs[i], srcH = ys[j + 1] - ys[j];
            const double dstW = xd[i + 1] - xd[i], dstH = yd[j + 1] - yd[j];
            // Skips slices without area, such as those of a zero border, which also avoids
            // dividing by zero below.
            if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) continue;
            cairo_save(cr);
            cairo_rectangle(cr, xd[i], yd[j], dstW, dstH);
            cairo_clip(cr);
            cairo_translate(cr, xd[i], yd[j]);
            cairo_scale(cr, dstW / srcW, dstH / srcH);
            cairo_set_source_surface(cr, image.surface(), -xs[i], -ys[j]);
            // Padding repeats the edge pixels, so smoothing does not fade the picture's outer
            // edges; the clip above keeps the paint inside this slice.
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    return out;
}

}  // namespace pictures
