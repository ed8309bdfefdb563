/*
 * Places sprites on shelves from left to right, then draws them into one image and lists their
 * positions as JSON. Placing comes first because the image height is known only after the last
 * shelf. The rectangles used for drawing are the same ones atlas_json writes out, so table and
 * picture agree.
 */
#include "atlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace pictures {

Atlas pack_atlas(const std::vector<Sprite>& sprites, int width, int padding)
{
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Image &ia = sprites[a].image, &ib = sprites[b].image;
        if (ia.height() != ib.height()) return ia.height() > ib.height();
        if (ia.width() != ib.width()) return ia.width() > ib.width();
        // std::sort does not keep equal items in order; comparing names makes the layout
        // independent of the input order.
        return sprites[a].name < sprites[b].name;
    });

    Atlas atlas;
    std::vector<std::pair<size_t, AtlasRect>> placed;
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const int w = sprites[i].image.width() + 2 * padding, h = sprites[i].image.height() + 2 * padding;
        if (w > width) throw std::runtime_error("sprite wider than the atlas: " + sprites[i].name);
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // The rectangle leaves out the padding, while x and shelf advance by the padded size.
        const AtlasRect rect{x + padding, y + padding, sprites[i].image.width(), sprites[i].image.height()};
        if (!atlas.rects.emplace(sprites[i].name, rect).second)
            throw std::runtime_error("two sprites named " + sprites[i].name);
        placed.emplace_back(i, rect);
        x += w;
        shelf = std::max(shelf, h);
    }
    // Doubles until the shelves fit: 300 rows give 512, and no sprites give 1.
    int height = 1;
    while (height < y + shelf) height *= 2;

    atlas.image = Image(width, height);
    Pen cr(atlas.image);
    // SOURCE copies colour and alpha as they are instead of blending them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const auto& [i, rect] : placed) {
        cairo_set_source_surface(cr, sprites[i].image.surface(), rect.x, rect.y);
        cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
        cairo_fill(cr);
    }
    return atlas;
}

std::string atlas_json(const Atlas& atlas, const std::string& textureFile)
{
    nlohmann::json table;
    for (const auto& [name, r] : atlas.rects) table[name] = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
    const nlohmann::json doc = {{"texture", textureFile}, {"pixelsPerUnit", 2}, {"sprites", table}};
    return doc.dump(1) + "\n";
}

}  // namespace pictures
