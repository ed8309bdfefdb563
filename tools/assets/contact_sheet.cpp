/*
 * Lays out the atlas and the loose pictures on one Sheet for checking by eye. contact_sheet passes
 * the same Sheet to one helper after another, and each opens its own sections and adds images, so
 * the order of those calls is the order on the sheet. Cards and sprites are taken from the atlas
 * through compose.cpp; wallpapers, shadow, light and button are found by path in the loose list. A
 * missing sprite or picture throws, and no sheet is returned.
 */
#include "contact_sheet.h"

#include "compose.h"
#include "sheet.h"
#include "style.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace pictures {

namespace {

constexpr Rgb kFelt = hex(0x2f6b3f);

// A linear search that returns a reference into the caller's vector, so the result is valid only
// as long as that vector is left unchanged.
const Picture& find(const std::vector<Picture>& loose, const std::string& path)
{
    for (const Picture& p : loose)
        if (p.path == path) return p;
    throw std::runtime_error("no picture " + path);
}

void composed_cards(Sheet& sheet, const Atlas& atlas)
{
    for (int style = 1; style <= 3; ++style) {
        sheet.section("Face style " + std::to_string(style) + " - every card as the game composes it", kFelt);
        for (int suit = 0; suit < 4; ++suit) {
            for (int value = 1; value <= 13; ++value)
                sheet.add(compose_card(atlas, face_style(style), suit, value), 0.5);
            sheet.line_break();
        }
        // Pairs suits 0 to 3 with values 10 to 13, so one row shows the ten and the three courts,
        // each in a different suit. The ace of suit 1 follows.
        for (int suit = 0; suit < 4; ++suit) sheet.add(compose_card(atlas, face_style(style), suit, 10 + suit));
        sheet.add(compose_card(atlas, face_style(style), 1, 1));
    }
}

// A few tableau columns as the player sees them: face-down strips, overlapped
// face-up cards, a lifted card with its shadow and a card in the hint light.
Image board(const Atlas& atlas, const FaceStyle& style, const std::vector<Picture>& loose)
{
    const int columns = 4, gap = 16;
    // Distance from one card to the next down a column. A face-up card shows twice the strip of a
    // face-down one: 57 against 28.5, or 47 against 23.5.
    const double back = (style.big ? 28.5 : 23.5) * kPixelsPerUnit, face = (style.big ? 57 : 47) * kPixelsPerUnit;
    const int w = columns * (kCardW + gap) + gap, h = 1000;
    Image image(w, h);
    Pen cr(image);
    // The offsets put the wallpaper's pixel (100, 500) at the board's top-left corner.
    cairo_set_source_surface(cr, find(loose, "Wall/bg_max_" + std::to_string(style.index)).image.surface(), -100, -500);
    cairo_paint(cr);
    // Takes the back after the style's own number, so index 1 shows back 2.
    const Image cardBack = atlas_sprite(atlas, "card_img_back_" + std::to_string(style.index + 1));
    // Zero ends a column early. The first column uses all five places and has no zero, which is
    // why the loop below also tests k < 5.
    const int values[columns][5] = {{13, 12, 11, 10, 9}, {8, 7, 6, 5, 0}, {12, 11, 10, 0, 0}, {4, 3, 2, 1, 0}};
    for (int c = 0; c < columns; ++c) {
        const double x = gap + c * (kCardW + gap);
        double y = gap;
        // Column c starts with c face-down cards: none in the first, three in the last. y carries
        // on from here into the face-up loop.
        for (int b = 0; b < c; ++b, y += back) paste(image, cardBack, x, y);
        for (int k = 0; k < 5 && values[c][k]; ++k, y += face) {
            const int suit = (c + k) % 4;
            const Image card = compose_card(atlas, style, suit, values[c][k]);
            // The last card of the last column, the ace. Its shadow is pasted before the card so
            // that it lies underneath; the hint light below works the same way for the ten that
            // ends column 2.
            if (c == 3 && k == 3) {
                // Lifted: the shadow hangs 10 units left and 10 units below the card's top-left corner.
                const Picture& shadow = find(loose, "Cards/card_img_shadow");
                paste(image, shadow.image, x - 20, y + 20);
            }
            if (c == 2 && k == 2) {
                const Picture& light = find(loose, "Cards/card_img_light_hint");
                paste(image, light.image, x - 20, y - 20);
            }
            paste(image, card, x, y);
        }
    }
    return image;
}

void backs(Sheet& sheet, const Atlas& atlas)
{
    sheet.section("Card backs 1 to 6", hex(0x3a3d44));
    for (int b = 1; b <= 6; ++b) sheet.add(atlas_sprite(atlas, "card_img_back_" + std::to_string(b)));
}

void boards(Sheet& sheet, const Atlas& atlas, const std::vector<Picture>& loose)
{
    sheet.section("On the table: styles 1, 2, 3 on wallpapers 1, 2, 3 (drag shadow, hint light)", kFelt);
    for (int style = 1; style <= 3; ++style) sheet.add(board(atlas, face_style(style), loose), 1.0);
}

void atlas_sprites(Sheet& sheet, const Atlas& atlas)
{
    sheet.section("Atlas sprites (half size)", hex(0xd8d8d8));
    std::string last;
    for (const auto& [name, rect] : atlas.rects) {
        // The group is the name up to its last underscore: card_1_valueRed_5 belongs to
        // card_1_valueRed. Plain big suits and courts fall into different groups (card_1_colorBig
        // and card_1_colorBig_0), so colorBig names are exempt from the line break and run on
        // together.
        const std::string group = name.substr(0, name.rfind('_'));
        if (!last.empty() && group != last && group.find("colorBig") == std::string::npos) sheet.line_break();
        last = group;
        sheet.add(atlas_sprite(atlas, name), 0.5);
    }
}

void loose_pictures(Sheet& sheet, const std::vector<Picture>& loose)
{
    sheet.section("Wallpapers (quarter size)", hex(0x303236));
    for (const Picture& p : loose)
        if (p.path.rfind("Wall/", 0) == 0) sheet.add(p.image, 0.25, p.path);

    sheet.section("Trophies", hex(0x3a3d44));
    for (const Picture& p : loose)
        if (p.path.rfind("Trophy/", 0) == 0) sheet.add(p.image, 0.75, p.path.substr(7));

    sheet.section("Icons on felt, grey variants below", kFelt);
    for (const Picture& p : loose)
        if (p.path.rfind("UI/icon_", 0) == 0 && p.path.find("_grey") == std::string::npos)
            sheet.add(p.image, 1.0);
    sheet.line_break();
    for (const Picture& p : loose)
        if (p.path.find("_grey") != std::string::npos) sheet.add(p.image, 1.0);

    sheet.section("Effects and frames, with nine-slice stretches", hex(0x2b4a6b));
    for (const Picture& p : loose) {
        // Skips what the sections above have shown, leaving the effects and frames.
        if (p.path.rfind("Wall/", 0) == 0 || p.path.rfind("Trophy/", 0) == 0 || p.path.rfind("UI/icon_", 0) == 0)
            continue;
        sheet.add(p.image, 1.0, p.path);
        if (p.border) {
            const Border& b = *p.border;
            // At least 300 wide, or double the width if that is more: 100 becomes 300, 200 becomes
            // 400.
            const int w = std::max(p.image.width() * 2, 300), h = p.image.height() + 120;
            sheet.add(nine_slice(p.image, b[0], b[1], b[2], b[3], w, h), 1.0, "stretched");
        }
    }
    const Picture& button = find(loose, "UI/button");
    // UI/button has to carry a border, since it is dereferenced here without the test used in the
    // loop above.
    const Border& b = *button.border;
    for (Rgb tint : {hex(0x43b05c), hex(0x3a86d8), hex(0xf0a030)})
        sheet.add(tinted(nine_slice(button.image, b[0], b[1], b[2], b[3], 300, 96), tint), 1.0, "tinted button");
}

}  // namespace

Image contact_sheet(const Fonts& fonts, const Atlas& atlas, const std::vector<Picture>& loose)
{
    Sheet sheet(fonts, 2900);
    composed_cards(sheet, atlas);
    backs(sheet, atlas);
    boards(sheet, atlas, loose);
    atlas_sprites(sheet, atlas);
    loose_pictures(sheet, loose);
    return sheet.render();
}

}  // namespace pictures
