// The loose pictures: each loads, is drawn, and carries what its users need
// (nine-slice borders, phone-sized opaque wallpapers, grey icon variants).

#include "png_pixels.h"
#include "resource_names.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using picture_checks::Box;
using picture_checks::Pixels;
namespace res = klondike::resources;

namespace {

// The extension is appended as it is, so it must bring its own dot.
std::string file_of(std::string_view path, const char* extension)
{
    return std::string(KLONDIKE_RESOURCE_DIR) + "/" + std::string(path) + extension;
}

// Decodes each picture once and keeps it for the rest of the run. A failed load is reported on the
// first request and cached as an empty 0 x 0 picture, so later callers see a width of 0. Returned
// references stay valid while the cache grows, because std::map does not move its elements; the
// tests that hold two pictures at once rely on this.
const Pixels& picture(std::string_view path)
{
    // The transparent comparator std::less<> lets find() take the string_view without building a
    // string first.
    static std::map<std::string, Pixels, std::less<>> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        std::string error;
        auto loaded = Pixels::Load(file_of(path, ".png"), error);
        if (!loaded) ADD_FAILURE() << path << ": " << error;
        it = cache.emplace(std::string(path), loaded ? std::move(*loaded) : Pixels()).first;
    }
    return it->second;
}

bool starts_with(std::string_view s, std::string_view prefix)
{
    // substr shortens the count to what is there, so a text shorter than the prefix simply
    // compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

TEST(LoosePictures, EveryPictureLoadsAndIsDrawn)
{
    for (const auto& p : res::kLoosePictures) {
        const Pixels& pixels = picture(p.path);
        ASSERT_GT(pixels.width(), 0) << p.path;
        EXPECT_FALSE(pixels.ink(pixels.whole()).empty()) << p.path << " is blank";
        // The one picture meant to be a single flat colour; the next test checks it.
        if (p.path != "UI/white") {
            EXPECT_TRUE(pixels.varies(pixels.whole())) << p.path << " is one flat colour";
        }
    }
}

TEST(LoosePictures, WhiteIsPlainOpaqueWhite)
{
    const Pixels& white = picture("UI/white");
    const auto mean = white.mean_opaque(white.whole());
    // mean_opaque returns the number of counted pixels in a, so equality with the area means that
    // no pixel was left out as see-through.
    EXPECT_EQ(mean.a, white.width() * white.height());
    EXPECT_FALSE(white.varies(white.whole()));
    EXPECT_DOUBLE_EQ(mean.r + mean.g + mean.b, 3.0);
}

// Checks both directions: a picture marked nineSlice needs a readable sidecar, and one without the
// mark must not have any. The border is compared directly with the picture's size, so it is in
// pixels, in the order left, bottom, right, top.
TEST(LoosePictures, NineSliceSidecarsFitTheirPictures)
{
    for (const auto& p : res::kLoosePictures) {
        const std::string sidecar = file_of(p.path, ".json");
        if (!p.nineSlice) {
            EXPECT_FALSE(std::filesystem::exists(sidecar)) << p.path << " has an unexpected sidecar";
            continue;
        }
        std::ifstream in(sidecar);
        ASSERT_TRUE(in) << sidecar << " is missing";
        const auto doc = nlohmann::json::parse(in);
        EXPECT_EQ(doc["pixelsPerUnit"], 2) << p.path;
        ASSERT_TRUE(doc["border"].is_array() && doc["border"].size() == 4) << p.path;
        const int left = doc["border"][0], bottom = doc["border"][1], right = doc["border"][2], top = doc["border"][3];
        const Pixels& pixels = picture(p.path);
        EXPECT_TRUE(left >= 0 && bottom >= 0 && right >= 0 && top >= 0) << p.path;
        // Strictly less, so at least one column remains between the borders: for a picture 240
        // wide they may add up to 239.
        EXPECT_LT(left + right, pixels.width()) << p.path << ": no middle column left to stretch";
        EXPECT_LT(top + bottom, pixels.height()) << p.path << ": no middle row left to stretch";
    }
}

TEST(LoosePictures, CardEffectsFitAroundACard)
{
    // Both hang 10 layout units around a 100 x 147 card.
    for (std::string_view path : {"Cards/card_img_shadow", "Cards/card_img_light_hint"}) {
        // (100 + 2 * 10) * 2 = 240 pixels wide and (147 + 2 * 10) * 2 = 334 high.
        EXPECT_EQ(picture(path).width(), 240) << path;
        EXPECT_EQ(picture(path).height(), 334) << path;
    }
    // The hint light glows around the card, not over it.
    const Pixels& light = picture("Cards/card_img_light_hint");
    // (120, 167) is the middle of the picture, under the card's centre. The card's top edge falls
    // on row 20, so row 18 in the next check lies just outside it, where the glow must be strong.
    EXPECT_EQ(light.at(120, 167).a, 0);
    EXPECT_GT(light.at(120, 18).a, 0.5);
}

TEST(LoosePictures, WallpapersArePhoneSizedQuietAndOpaque)
{
    for (const auto& p : res::kLoosePictures) {
        if (!starts_with(p.path, "Wall/")) continue;
        const Pixels& wall = picture(p.path);
        ASSERT_EQ(wall.width(), 1080) << p.path;
        ASSERT_EQ(wall.height(), 1920) << p.path;
        double lo = 1, hi = 0, sum = 0;
        int opaque = 0;
        // Every third pixel in both directions is enough for an overall measure and cuts the work
        // to a ninth: 360 * 640 = 230400 samples. The fixed sample count below holds because the
        // size was asserted first.
        for (int y = 0; y < wall.height(); y += 3)
            for (int x = 0; x < wall.width(); x += 3) {
                const auto c = wall.at(x, y);
                opaque += c.a == 1;
                const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
                lo = std::min(lo, l);
                hi = std::max(hi, l);
                sum += l;
            }
        const int samples = (1080 / 3) * (1920 / 3);
        EXPECT_EQ(opaque, samples) << p.path << " is not opaque";
        // Dark and even enough for white cards to stand out.
        EXPECT_LT(sum / samples, 0.45) << p.path;
        EXPECT_LT(hi - lo, 0.3) << p.path;
    }
}

// Pairs are found by name: each UI/icon_ picture without the _grey ending must have a partner with
// it, so a new icon needs both files.
TEST(LoosePictures, GreyIconsAreGreyCopiesOfTheirIcons)
{
    for (const auto& p : res::kLoosePictures) {
        const std::string path(p.path);
        if (!starts_with(path, "UI/icon_") || path.ends_with("_grey")) continue;
        const Pixels& icon = picture(path);
        const Pixels& grey = picture(path + "_grey");
        ASSERT_EQ(icon.width(), grey.width()) << path;
        ASSERT_EQ(icon.height(), grey.height()) << path;
        // The high threshold leaves soft edge pixels out of the outline. The four edge differences
        // are added up, so a shift of 2 pixels on each side, 8 in total, still passes.
        const Box a = icon.ink(icon.whole(), 0.6), b = grey.ink(grey.whole(), 0.6);
        EXPECT_LE(std::abs(a.left - b.left) + std::abs(a.right - b.right) + std::abs(a.top - b.top) +
                      std::abs(a.bottom - b.bottom), 8)
            << path << ": the grey copy has another shape";
        const auto colour = icon.mean_opaque(icon.whole()), dull = grey.mean_opaque(grey.whole());
        // Compares the sums of the three channels: an icon with a sum of 1.8 needs a grey copy
        // below 1.5.
        EXPECT_GT(colour.r + colour.g + colour.b, dull.r + dull.g + dull.b + 0.3) << path << ": grey is not dimmer";
        EXPECT_LT(std::abs(dull.r - dull.g) + std::abs(dull.g - dull.b), 0.03) << path << "_grey is not grey";
    }
}

TEST(LoosePictures, EachMonthHasItsOwnTrophyStandingOnTheBottomEdge)
{
    for (int m = 1; m <= 12; ++m) {
        const Pixels& trophy = picture("Trophy/trophy_" + std::to_string(m));
        // The calendar crops from the bottom up: a few completed days already show the base.
        const int h = trophy.height();
        // Looks at the lowest twentieth of the picture: for a height of 400, rows 380 to 399 must
        // hold some ink.
        EXPECT_FALSE(trophy.ink({0, h - h / 20, trophy.width(), h}).empty()) << "trophy " << m;
        // Comparing with the lower months alone covers each pair once.
        for (int other = 1; other < m; ++other)
            EXPECT_NE(trophy.rgba(), picture("Trophy/trophy_" + std::to_string(other)).rgba())
                << "trophies " << other << " and " << m << " are the same";
    }
}

}  // namespace
