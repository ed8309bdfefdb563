// Draws every picture the game loads: the card atlas, backs, wallpapers, the drag
// shadow and hint light, the star particle, month trophies and interface icons.
// Files whose bytes did not change are left alone.
//
//   draw_pictures --out <resource dir> --liberation <font dir> --dejavu <font dir>
//                 [--sheet <contact sheet.png>]

#include "atlas.h"
#include "backs.h"
#include "card_faces.h"
#include "contact_sheet.h"
#include "courts.h"
#include "effects.h"
#include "icons.h"
#include "text.h"
#include "trophies.h"
#include "walls.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <vector>

using namespace pictures;

namespace {

// Copies the text without a terminating zero, so JSON and PNG data go through the same save
// function.
std::vector<uint8_t> text_bytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

// nlohmann::json sorts object keys, so an equal border gives equal text and an unchanged sidecar
// is not rewritten.
std::string sidecar(const Border& b)
{
    const nlohmann::json doc = {{"pixelsPerUnit", 2}, {"border", {b[0], b[1], b[2], b[3]}}};
    return doc.dump() + "\n";
}

}  // namespace

// Returns 0 on success, 1 when an exception stops the run and 2 when a required option is missing.
int main(int argc, char** argv)
{
    std::map<std::string, std::string> args;
    // Options are read as key and value pairs. A last key without a value is dropped, a repeated
    // key keeps its last value, and unknown keys have no effect.
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    for (const char* key : {"--out", "--liberation", "--dejavu"})
        if (!args.count(key)) {
            std::fprintf(stderr, "usage: %s --out DIR --liberation DIR --dejavu DIR [--sheet FILE]\n", argv[0]);
            return 2;
        }
    const auto start = std::chrono::steady_clock::now();
    try {
        const Fonts fonts(args["--liberation"], args["--dejavu"]);
        const std::string out = args["--out"] + "/";
        int written = 0;
        // Counts only the files that were really written, for the summary at the end.
        const auto save = [&](const std::string& path, const std::vector<uint8_t>& bytes) {
            written += write_if_changed(out + path, bytes) ? 1 : 0;
        };

        // All sprites must be gathered before packing, because the atlas and its JSON are made
        // from the whole list at once.
        std::vector<Sprite> sprites;
        for (int style = 1; style <= 3; ++style) {
            add_face_sprites(face_style(style), fonts, sprites);
            add_court_sprites(face_style(style), sprites);
        }
        add_back_sprites(sprites);
        const Atlas atlas = pack_atlas(sprites, 2048, 2);
        save("Cards/CardAtlas.png", encode_png(atlas.image));
        save("Cards/CardAtlas.json", text_bytes(atlas_json(atlas, "CardAtlas.png")));

        std::vector<Picture> loose;
        add_effects(loose);
        add_walls(loose);
        add_trophies(fonts, loose);
        add_icons(loose);
        for (const Picture& p : loose) {
            save(p.path + ".png", encode_png(p.image));
            // Only pictures with a border get a sidecar; it has the same path as the PNG, with a
            // .json ending.
            if (p.border) save(p.path + ".json", text_bytes(sidecar(*p.border)));
        }

        if (args.count("--sheet")) {
            // Only for looking at: a quick compression is enough.
            const Image sheet = contact_sheet(fonts, atlas, loose);
            // The sheet's path is used as given, not placed under the output directory.
            written += write_if_changed(args["--sheet"], encode_png(sheet, 3)) ? 1 : 0;
        }

        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("pictures: %zu atlas sprites (%dx%d), %zu loose pictures, %d files written, %.1f s\n",
                    sprites.size(), atlas.image.width(), atlas.image.height(), loose.size(), written, seconds);
    } catch (const std::exception& e) {
        // Files saved before the failure stay in place.
        std::fprintf(stderr, "draw_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
