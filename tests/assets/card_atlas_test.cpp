// The card atlas: every sprite the cards ask for is there, drawn, apart from
// its neighbours, and sized and coloured so a composed card reads well.

#include "png_pixels.h"
#include "resource_names.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <string>

using picture_checks::Box;
using picture_checks::Pixels;
namespace res = klondike::resources;

namespace {

// A sprite's place in the texture, in pixels, as the atlas table lists it. box() turns the size
// into exclusive edges: x 10, y 20, w 200, h 294 becomes left 10, top 20, right 210, bottom 314.
struct Rect {
    int x, y, w, h;
    Box box() const { return {x, y, x + w, y + h}; }
};

// Loads the table and the texture once for the whole suite, since decoding the atlas for each test
// would be wasteful. The tests share these statics and must only read them.
class CardAtlas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string base = std::string(KLONDIKE_RESOURCE_DIR) + "/" + std::string(res::kCardAtlas);
        std::ifstream in(base + ".json");
        ASSERT_TRUE(in) << base << ".json is missing";
        table_ = new nlohmann::json(nlohmann::json::parse(in));
        std::string error;
        // The table gives a bare file name, which is looked up in the Cards folder beside the
        // table.
        const std::string texture = std::string(KLONDIKE_RESOURCE_DIR) + "/Cards/" + (*table_)["texture"].get<std::string>();
        auto pixels = Pixels::Load(texture, error);
        ASSERT_TRUE(pixels) << texture << ": " << error;
        texture_ = new Pixels(std::move(*pixels));
        for (const auto& [name, s] : (*table_)["sprites"].items())
            rects_[name] = {s["x"].get<int>(), s["y"].get<int>(), s["w"].get<int>(), s["h"].get<int>()};
    }
    static void TearDownTestSuite()
    {
        delete table_;
        delete texture_;
        table_ = nullptr;
        texture_ = nullptr;
    }

    // An unknown name gives a zero-size rect, whose box is empty, instead of an exception. The
    // presence of each listed name is asserted in EveryNamedSpriteLiesInsideTheTextureAndIsDrawn,
    // so the other tests can call this without checking.
    static Rect rect(const std::string& name)
    {
        const auto it = rects_.find(name);
        return it == rects_.end() ? Rect{0, 0, 0, 0} : it->second;
    }

    static nlohmann::json* table_;
    static Pixels* texture_;
    static std::map<std::string, Rect> rects_;
};

nlohmann::json* CardAtlas::table_ = nullptr;
Pixels* CardAtlas::texture_ = nullptr;
std::map<std::string, Rect> CardAtlas::rects_;

// The scale matters to the layout checks below: they turn layout units into pixels by multiplying
// by 2, so a new scale would need new numbers there too.
TEST_F(CardAtlas, TableNamesItsTextureAtTwoPixelsPerUnit)
{
    EXPECT_EQ((*table_)["texture"], "CardAtlas.png");
    EXPECT_EQ((*table_)["pixelsPerUnit"], 2);
}

TEST_F(CardAtlas, EveryNamedSpriteLiesInsideTheTextureAndIsDrawn)
{
    for (std::string_view view : res::kCardAtlasSprites) {
        const std::string name(view);
        ASSERT_TRUE(rects_.count(name)) << name << " is not in the atlas";
        const Rect r = rect(name);
        EXPECT_GT(r.w, 0) << name;
        EXPECT_GT(r.h, 0) << name;
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.x + r.w, texture_->width()) << name;
        EXPECT_LE(r.y + r.h, texture_->height()) << name;
        EXPECT_FALSE(texture_->ink(r.box()).empty()) << name << " is blank";
        EXPECT_TRUE(texture_->varies(r.box())) << name << " is one flat colour";
    }
}

// The reverse of the test above: that one finds listed names absent from the atlas, this one finds
// atlas entries absent from the list. Together they require the two sets of names to be equal.
TEST_F(CardAtlas, HoldsNoSpriteTheGameDoesNotName)
{
    const std::set<std::string_view> named(res::kCardAtlasSprites.begin(), res::kCardAtlasSprites.end());
    for (const auto& [name, r] : rects_) {
        EXPECT_TRUE(named.count(name)) << name << " is missing from the table";
    }
}

TEST_F(CardAtlas, SpritesKeepTwoClearPixelsAroundThem)
{
    for (const auto& [name, r] : rects_) {
        // The sprite's box grown by 2 pixels on each side. It may reach past the texture, where
        // at() returns a clear pixel, so a sprite at the texture's edge still passes.
        const Box padded{r.x - 2, r.y - 2, r.x + r.w + 2, r.y + r.h + 2};
        for (int y = padded.top; y < padded.bottom; ++y)
            for (int x = padded.left; x < padded.right; ++x) {
                const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                if (!inside && texture_->at(x, y).a > 0) {
                    ADD_FAILURE() << name << ": padding pixel (" << x << ", " << y << ") is not clear";
                    // Ends the outer loop as well, so a sprite with dirty padding is reported once
                    // and not for each bad pixel.
                    y = padded.bottom;
                    break;
                }
            }
        for (const auto& [other, o] : rects_) {
            if (other != name) {
                // Edges that merely meet do not overlap, so a gap of exactly 2 pixels passes and a
                // gap of 1 fails.
                EXPECT_FALSE(padded.overlaps(o.box())) << name << " crowds " << other;
            }
        }
    }
}

TEST_F(CardAtlas, SymbolsAreNotCutOffAtTheirSpriteEdges)
{
    for (std::string_view view : res::kCardAtlasSprites) {
        const std::string name(view);
        if (name.rfind("card_img_", 0) == 0) continue;  // faces and backs fill their whole sprite
        const Rect r = rect(name);
        // A threshold of 0 counts even the faintest pixel as ink, so a soft edge that was cut off
        // shows up too. The strict comparisons then ask for one clear row or column on each side:
        // a sprite at x 10 with width 40 may have ink in columns 11 to 48.
        const Box ink = texture_->ink(r.box(), 0.0);
        EXPECT_TRUE(ink.left > r.x && ink.top > r.y && ink.right < r.x + r.w && ink.bottom < r.y + r.h)
            << name << " touches the edge of its sprite";
    }
}

TEST_F(CardAtlas, FacesAndBacksAreWholeCardsWithRoundedCorners)
{
    for (std::string_view view : res::kCardAtlasSprites) {
        const std::string name(view);
        if (name.rfind("card_img_", 0) != 0) continue;
        const Rect r = rect(name);
        // A card is 100 x 147 layout units, which is 200 x 294 pixels at two pixels per unit.
        EXPECT_EQ(r.w, 200) << name;
        EXPECT_EQ(r.h, 294) << name;
        EXPECT_EQ(texture_->at(r.x, r.y).a, 0) << name << ": corner not rounded";
        EXPECT_EQ(texture_->at(r.x + r.w - 1, r.y + r.h - 1).a, 0) << name << ": corner not rounded";
        EXPECT_EQ(texture_->at(r.x + r.w / 2, r.y + r.h / 2).a, 1) << name << ": not opaque";
        // The middle of the first row must be solid, which shows that the card reaches the top of
        // its sprite and that the clear corners come from rounding, not from a margin.
        EXPECT_EQ(texture_->at(r.x + r.w / 2, r.y).a, 1) << name << ": no edge at the top";
    }
}

// Expects a mean colour with channels from 0 to 1. A mean of (0.8, 0.1, 0.15) passes; a pink of
// (0.9, 0.5, 0.5) fails on green and blue.
bool looks_red(const picture_checks::Rgba& c)
{
    return c.r > 0.6 && c.g < 0.4 && c.b < 0.4;
}

bool looks_black(const picture_checks::Rgba& c)
{
    // Brightness alone would accept a dark red: (0.5, 0, 0) weighs only 0.15. The second condition
    // turns it down, because red exceeds blue by 0.5.
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b < 0.25 && c.r - c.b < 0.1;
}

// Judges the mean of the nearly opaque pixels, so soft edges and the clear surroundings do not
// shift the colour. Court pictures are left out; just the values and the plain suit symbols are
// checked.
TEST_F(CardAtlas, RedAndBlackSymbolsAreToldApart)
{
    for (int style = 1; style <= 3; ++style) {
        const std::string f = std::to_string(style);
        for (int v = 1; v <= 13; ++v) {
            const std::string red = "card_" + f + "_valueRed_" + std::to_string(v);
            const std::string black = "card_" + f + "_valueBlack_" + std::to_string(v);
            EXPECT_TRUE(looks_red(texture_->mean_opaque(rect(red).box()))) << red;
            EXPECT_TRUE(looks_black(texture_->mean_opaque(rect(black).box()))) << black;
        }
        for (int s = 0; s < 4; ++s) {
            const bool red = s == 1 || s == 2;  // diamonds and hearts
            for (const char* kind : {"_colorSmall_", "_colorBig_"}) {
                const std::string name = "card_" + f + kind + std::to_string(s);
                const auto mean = texture_->mean_opaque(rect(name).box());
                EXPECT_TRUE(red ? looks_red(mean) : looks_black(mean)) << name;
            }
        }
    }
}

// Where the card object puts its symbols (layout units from the card's centre,
// y up) and how much of a face-up card a tableau column leaves showing.
struct FaceLayout {
    int style;
    double valueX, valueY, suitX, suitY;
    double visibleTop;  // units of a covered face-up card that stay in view
};

// Per style: the value's centre, the suit's centre and the visible height. Style 1 puts its value
// at pixel (62, 64) of the card, from 100 - 19 * 2 and 147 - 41.5 * 2, and shows 114 pixels;
// styles 2 and 3 show 94.
constexpr FaceLayout kLayouts[] = {
    {1, -19, 41.5, 25, 45, 57},
    {2, -21.5, 46.5, 24, 46.5, 47},
    {3, -21.5, 46.5, 24, 46.5, 47},
};

// The sprite's ink in card pixels, y down, when centred on a card spot.
Box ink_on_card(const Pixels& texture, const Rect& r, double x, double y)
{
    const Box ink = texture.ink(r.box());
    // (100, 147) is the centre of the 200 x 294 card. These are offsets from texture to card
    // pixels: a sprite 40 wide at x -19 starts at card column 100 - 38 - 20 = 42, and taking off
    // r.x lets the offset be added to ink measured in the texture. Vertically y is subtracted,
    // because layout y points up and pixel rows run down.
    const int left = static_cast<int>(100 + x * 2 - r.w / 2.0) - r.x;
    const int top = static_cast<int>(147 - y * 2 - r.h / 2.0) - r.y;
    return {ink.left + left, ink.top + top, ink.right + left, ink.bottom + top};
}

TEST_F(CardAtlas, ComposedCardsShowTheirIdentityInTheVisibleTopStrip)
{
    for (const FaceLayout& layout : kLayouts) {
        const std::string f = std::to_string(layout.style);
        const int strip = static_cast<int>(layout.visibleTop * 2);
        for (int suit = 0; suit < 4; ++suit)
            for (int value = 1; value <= 13; ++value) {
                const std::string colour = (suit == 1 || suit == 2) ? "Red" : "Black";
                // Jack, Queen and King have their own picture per suit, such as
                // card_1_colorBig_0_12; values 1 to 10 share the plain card_1_colorBig_0.
                const std::string big = "card_" + f + "_colorBig_" + std::to_string(suit) +
                                        (value > 10 ? "_" + std::to_string(value) : "");
                const std::string card = "style " + f + " suit " + std::to_string(suit) + " value " +
                                         std::to_string(value) + ": ";
                const Box v = ink_on_card(*texture_, rect("card_" + f + "_value" + colour + "_" + std::to_string(value)),
                                          layout.valueX, layout.valueY);
                const Box s = ink_on_card(*texture_, rect("card_" + f + "_colorSmall_" + std::to_string(suit)),
                                          layout.suitX, layout.suitY);
                // The big picture is centred 20 units below the card's middle, at pixel row 147 +
                // 40 = 187.
                const Box b = ink_on_card(*texture_, rect(big), 0, -20);
                for (const Box& index : {v, s}) {
                    EXPECT_GE(index.left, 8) << card << "index too close to the left edge";
                    EXPECT_LE(index.right, 192) << card << "index too close to the right edge";
                    EXPECT_GE(index.top, 8) << card << "index too close to the top edge";
                    // The value and suit must end at least 2 pixels above the covering card: by
                    // row 112 for style 1 and row 92 for styles 2 and 3.
                    EXPECT_LE(index.bottom, strip - 2) << card << "index hidden by the next card (bottom " << index.bottom << ")";
                }
                EXPECT_FALSE(v.overlaps(s)) << card << "value runs into the suit";
                // The big picture has to start at or below the strip, so a covered card shows its
                // index and no slice of the picture.
                EXPECT_GE(b.top, strip) << card << "big picture peeks out under the next card";
                EXPECT_GE(b.left, 8) << card;
                EXPECT_LE(b.right, 192) << card;
                EXPECT_LE(b.bottom, 294 - 8) << card << "big picture too close to the bottom edge";
            }
    }
}

}  // namespace
