#pragma once
// A contact sheet: titled rows of pictures on one big image, for looking at.

#include "raster.h"
#include "text.h"

#include <string>
#include <vector>

namespace pictures {

class Sheet {
public:
    Sheet(const Fonts& fonts, int width) : fonts_(fonts), width_(width) {}
    // Starts a new titled section drawn on the given background.
    void section(const std::string& title, Rgb background);
    // Adds a picture to the current section, scaled; rows wrap at the sheet's width.
    void add(const Image& image, double scale = 1.0, const std::string& label = "");
    void line_break();
    Image render() const;

private:
    struct Item {
        Image image;
        double scale;
        std::string label;
        bool breakBefore;
    };
    struct Section {
        std::string title;
        Rgb background;
        std::vector<Item> items;
    };
    const Fonts& fonts_;
    int width_;
    std::vector<Section> sections_;
    bool pendingBreak_ = false;
};

// The picture multiplied by a colour, as the interface tints white pictures.
Image tinted(const Image& image, Rgb colour);

// Draws a nine-slice picture stretched to w x h pixels (border: left, bottom, right, top).
Image nine_slice(const Image& image, int left, int bottom, int right, int top, int w, int h);

}  // namespace pictures
