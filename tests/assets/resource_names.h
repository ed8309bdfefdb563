/*
 * Supplies the compile-time name tables that the resource tests loop over. Atlas sprites are
 * listed by their key in the atlas table, while the other tables hold paths below the resource
 * folder: pictures and fonts without an extension, sounds with theirs. The atlas tests compare the
 * list with the atlas in both directions, and the generator test works out from the loose pictures
 * how many files a full run must write, so a change to the artwork and a change to these tables
 * belong together. Being inline constexpr, the tables can be included by several test sources
 * without clashing.
 */
#pragma once
// Every picture the game loads, by the name it asks for: the sprites of the card
// atlas and the loose pictures by path (no extension). One table for every
// check that the pictures are there, so a renamed or forgotten picture shows up
// in one place; it can be handed to the engine's resource loader as well.

#include <array>
#include <string_view>

namespace klondike::resources {

// The card picture atlas: Cards/CardAtlas.png with its table Cards/CardAtlas.json.
inline constexpr std::string_view kCardAtlas = "Cards/CardAtlas";

// Faces and backs, then per face style: value symbols (Red for diamonds and
// hearts, Black for clubs and spades, values 1 to 13), small suits, big suits
// and the court pictures of Jack, Queen and King (suits 0 to 3).
inline constexpr std::array<std::string_view, 147> kCardAtlasSprites = {
    "card_img_face_1", "card_img_face_2", "card_img_face_3", "card_img_back_1", "card_img_back_2",
    "card_img_back_3", "card_img_back_4", "card_img_back_5", "card_img_back_6", "card_1_valueRed_1",
    "card_1_valueRed_2", "card_1_valueRed_3", "card_1_valueRed_4", "card_1_valueRed_5",
    "card_1_valueRed_6", "card_1_valueRed_7", "card_1_valueRed_8", "card_1_valueRed_9",
    "card_1_valueRed_10", "card_1_valueRed_11", "card_1_valueRed_12", "card_1_valueRed_13",
    "card_1_valueBlack_1", "card_1_valueBlack_2", "card_1_valueBlack_3", "card_1_valueBlack_4",
    "card_1_valueBlack_5", "card_1_valueBlack_6", "card_1_valueBlack_7", "card_1_valueBlack_8",
    "card_1_valueBlack_9", "card_1_valueBlack_10", "card_1_valueBlack_11", "card_1_valueBlack_12",
    "card_1_valueBlack_13", "card_1_colorSmall_0", "card_1_colorSmall_1", "card_1_colorSmall_2",
    "card_1_colorSmall_3", "card_1_colorBig_0", "card_1_colorBig_1", "card_1_colorBig_2",
    "card_1_colorBig_3", "card_1_colorBig_0_11", "card_1_colorBig_0_12", "card_1_colorBig_0_13",
    "card_1_colorBig_1_11", "card_1_colorBig_1_12", "card_1_colorBig_1_13", "card_1_colorBig_2_11",
    "card_1_colorBig_2_12", "card_1_colorBig_2_13", "card_1_colorBig_3_11", "card_1_colorBig_3_12",
    "card_1_colorBig_3_13", "card_2_valueRed_1", "card_2_valueRed_2", "card_2_valueRed_3",
    "card_2_valueRed_4", "card_2_valueRed_5", "card_2_valueRed_6", "card_2_valueRed_7",
    "card_2_valueRed_8", "card_2_valueRed_9", "card_2_valueRed_10", "card_2_valueRed_11",
    "card_2_valueRed_12", "card_2_valueRed_13", "card_2_valueBlack_1", "card_2_valueBlack_2",
    "card_2_valueBlack_3", "card_2_valueBlack_4", "card_2_valueBlack_5", "card_2_valueBlack_6",
    "card_2_valueBlack_7", "card_2_valueBlack_8", "card_2_valueBlack_9", "card_2_valueBlack_10",
    "card_2_valueBlack_11", "card_2_valueBlack_12", "card_2_valueBlack_13", "card_2_colorSmall_0",
    "card_2_colorSmall_1", "card_2_colorSmall_2", "card_2_colorSmall_3", "card_2_colorBig_0",
    "card_2_colorBig_1", "card_2_colorBig_2", "card_2_colorBig_3", "card_2_colorBig_0_11",
    "card_2_colorBig_0_12", "card_2_colorBig_0_13", "card_2_colorBig_1_11", "card_2_colorBig_1_12",
    "card_2_colorBig_1_13", "card_2_colorBig_2_11", "card_2_colorBig_2_12", "card_2_colorBig_2_13",
    "card_2_colorBig_3_11", "card_2_colorBig_3_12", "card_2_colorBig_3_13", "card_3_valueRed_1",
    "card_3_valueRed_2", "card_3_valueRed_3", "card_3_valueRed_4", "card_3_valueRed_5",
    "card_3_valueRed_6", "card_3_valueRed_7", "card_3_valueRed_8", "card_3_valueRed_9",
    "card_3_valueRed_10", "card_3_valueRed_11", "card_3_valueRed_12", "card_3_valueRed_13",
    "card_3_valueBlack_1", "card_3_valueBlack_2", "card_3_valueBlack_3", "card_3_valueBlack_4",
    "card_3_valueBlack_5", "card_3_valueBlack_6", "card_3_valueBlack_7", "card_3_valueBlack_8",
    "card_3_valueBlack_9", "card_3_valueBlack_10", "card_3_valueBlack_11", "card_3_valueBlack_12",
    "card_3_valueBlack_13", "card_3_colorSmall_0", "card_3_colorSmall_1", "card_3_colorSmall_2",
    "card_3_colorSmall_3", "card_3_colorBig_0", "card_3_colorBig_1", "card_3_colorBig_2",
    "card_3_colorBig_3", "card_3_colorBig_0_11", "card_3_colorBig_0_12", "card_3_colorBig_0_13",
    "card_3_colorBig_1_11", "card_3_colorBig_1_12", "card_3_colorBig_1_13", "card_3_colorBig_2_11",
    "card_3_colorBig_2_12", "card_3_colorBig_2_13", "card_3_colorBig_3_11", "card_3_colorBig_3_12",
    "card_3_colorBig_3_13",
};

// One picture file that is not part of the atlas. The entry tells the tests which files to expect
// on disk: <path>.png in each case, plus the sidecar when nineSlice is set. A sidecar for an
// unmarked picture fails the tests just as a missing one does, so the flag has to change together
// with the files.
struct LoosePicture {
    // The beginning of the path also selects further checks: Wall/ pictures must be opaque and
    // 1080 x 1920, and UI/icon_ pictures need a _grey partner.
    std::string_view path;
    // The loader test expects a non-zero border exactly when this is true, so a sidecar whose four
    // borders are all 0 would not satisfy it.
    bool nineSlice;  // carries a sidecar <path>.json with its border
};

// The size is part of the type, so adding a picture means raising 58 as well; an entry too many
// does not compile. The list holds 3 card and particle pictures, 6 wallpapers, 12 trophies, 17
// icons with their grey copies (34) and 3 plain UI pictures: 3 + 6 + 12 + 34 + 3 = 58. Four of
// them are nine-sliced, so the generator test expects 2 atlas files + 54 * 1 + 4 * 2 = 64 files.
// Trophies are also looked up by number, from trophy_1 to trophy_12, so their numbering must stay
// without gaps.
inline constexpr std::array<LoosePicture, 58> kLoosePictures = {{
    {"Cards/card_img_shadow", true},
    {"Cards/card_img_light_hint", true},
    {"Particle/star", false},
    {"Wall/bg_max_1", false},
    {"Wall/bg_max_2", false},
    {"Wall/bg_max_3", false},
    {"Wall/bg_max_4", false},
    {"Wall/bg_max_5", false},
    {"Wall/bg_max_6", false},
    {"Trophy/trophy_1", false},
    {"Trophy/trophy_2", false},
    {"Trophy/trophy_3", false},
    {"Trophy/trophy_4", false},
    {"Trophy/trophy_5", false},
    {"Trophy/trophy_6", false},
    {"Trophy/trophy_7", false},
    {"Trophy/trophy_8", false},
    {"Trophy/trophy_9", false},
    {"Trophy/trophy_10", false},
    {"Trophy/trophy_11", false},
    {"Trophy/trophy_12", false},
    {"UI/icon_settings", false},
    {"UI/icon_settings_grey", false},
    {"UI/icon_themes", false},
    {"UI/icon_themes_grey", false},
    {"UI/icon_hint", false},
    {"UI/icon_hint_grey", false},
    {"UI/icon_undo", false},
    {"UI/icon_undo_grey", false},
    {"UI/icon_pause", false},
    {"UI/icon_pause_grey", false},
    {"UI/icon_newgame", false},
    {"UI/icon_newgame_grey", false},
    {"UI/icon_reshuffle", false},
    {"UI/icon_reshuffle_grey", false},
    {"UI/icon_magic", false},
    {"UI/icon_magic_grey", false},
    {"UI/icon_calendar", false},
    {"UI/icon_calendar_grey", false},
    {"UI/icon_statistics", false},
    {"UI/icon_statistics_grey", false},
    {"UI/icon_close", false},
    {"UI/icon_close_grey", false},
    {"UI/icon_arrow_left", false},
    {"UI/icon_arrow_left_grey", false},
    {"UI/icon_arrow_right", false},
    {"UI/icon_arrow_right_grey", false},
    {"UI/icon_check", false},
    {"UI/icon_check_grey", false},
    {"UI/icon_star", false},
    {"UI/icon_star_grey", false},
    {"UI/icon_sound_on", false},
    {"UI/icon_sound_on_grey", false},
    {"UI/icon_sound_off", false},
    {"UI/icon_sound_off_grey", false},
    {"UI/button", true},
    {"UI/panel", true},
    {"UI/white", false},
}};

// The sound files, in the order of the game's sound table.
inline constexpr std::array<std::string_view, 24> kSounds = {
    "Sounds/audio_btn_click.mp3",       "Sounds/audio_deal.mp3",
    "Sounds/audio_card_flip.mp3",       "Sounds/audio_card_flip_over.mp3",
    "Sounds/audio_auto_collect.mp3",    "Sounds/audio_card_collect_1.mp3",
    "Sounds/audio_card_collect_2.mp3",  "Sounds/audio_card_collect_3.mp3",
    "Sounds/audio_card_collect_4.mp3",  "Sounds/audio_card_collect_5.mp3",
    "Sounds/audio_card_collect_6.mp3",  "Sounds/audio_card_collect_7.mp3",
    "Sounds/audio_card_collect_8.mp3",  "Sounds/audio_card_collect_9.mp3",
    "Sounds/audio_card_collect_10.mp3", "Sounds/audio_card_move_1.mp3",
    "Sounds/audio_card_move_2.mp3",     "Sounds/audio_undo.mp3",
    "Sounds/audio_card_shake.mp3",      "Sounds/audio_game_win.mp3",
    "Sounds/audio_reward_scroll.mp3",   "Sounds/audio_button_hint.mp3",
    "Sounds/audio_shuffle.mp3",         "Sounds/audio_deal_open.mp3",
};

// Names as passed to LoadFontPath, which must return a non-empty path for each of them. They carry
// no extension, unlike the sounds above. Fonts/LiberationSans-Bold is also the name that ui::Label
// sets for bold text, so renaming that font means changing both places. As with the other tables,
// the count in the type has to follow the number of entries.
inline constexpr std::array<std::string_view, 4> kFonts = {
    "Fonts/LiberationSans-Regular", "Fonts/LiberationSans-Bold", "Fonts/DejaVuSans", "Fonts/DejaVuSans-Bold"};

}  // namespace klondike::resources
