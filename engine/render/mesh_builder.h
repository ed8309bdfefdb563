#pragma once
// Geometry shared by the drawn widgets: plain quads, nine-slice cells and the
// leaning (skewed) picture of a card that turns over. Everything is computed
// in the node's local layout space and mapped to the screen by `world`.
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Node;
struct Sprite;

// The node's transform to screen pixels: the one the tree walk computed, or
// the node's own when drawn outside a walk.
Affine WorldTransform(const Node& node, const DrawContext& context);
Rect LocalRect(const Node& node, const DrawContext& context);

// A local rectangle mapped through world; fu/fv are sprite fractions (from the
// left, from the bottom) of its lower-left and upper-right corners. A null
// sprite draws flat colour.
void AddSpriteQuad(DrawList& list, const Affine& world, Rect local, const Sprite* sprite, Vec2 fracMin, Vec2 fracMax,
                   Color color);

// Nine-slice grid: x and y edges in local units, and the matching sprite
// fractions. Borders wider than the rectangle shrink in proportion.
struct NineSliceGrid {
  float x[4], y[4];
  float fx[4], fy[4];
};
NineSliceGrid ComputeNineSlice(Rect local, const Sprite& sprite);

// The leaning picture: the picture is sheared sideways, x' = x + skew * (y - yLine)
// where yLine lies at `line` (0 bottom .. 1 top, 0.5 by default) of the height,
// so the top edge moves skew * height relative to the bottom edge, half each
// way about the middle. The result is clipped to the rectangle itself. Writes up
// to 6 corners (in order around the polygon) with their picture fractions;
// returns how many.
int SkewedPolygon(Rect local, float skew, float line, Vec2 positions[6], Vec2 fractions[6]);

}  // namespace engine
