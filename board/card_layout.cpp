/*
 * Spaces the cards of a column by the side they show and squeezes the gaps when the column would
 * outgrow its free length. Update notices a changed child count, Relayout works out the spacing,
 * and Rebuild places the cards, asking SpacingAfter for each gap. The normal spacings are static
 * and shared by every column, while toLong and the dynamic spacings belong to a single one.
 */
#include "board/card_layout.h"

#include "board/board_links.h"
#include "board/card.h"

#include <vector>
#include "engine/core/node.h"
#include "engine/ui/layout_rebuilder.h"

using engine::Node;

namespace {

bool IsFaceUpCard(const Node* child) {
  const Card* c = child->GetComponent<Card>();
  return c && !c->isReversed();
}

float HeightOf(const Node* child) { return child->size().y; }

}  // namespace

CardLayout::CardLayout() {
  // The list spacing of a column in portrait; the extra drop target of a
  // column with this spacing reaches far below it.
  spacing = -100;
  childAlignment = engine::ChildAlignment::UpperCenter;
}

float CardLayout::SpacingAfter(const Node& child, int) const { return CurrentSpacing(IsFaceUpCard(&child)); }

void CardLayout::SetLayoutHorizontal() {
  if (!freeze) VerticalLayoutGroup::SetLayoutHorizontal();
}

void CardLayout::SetLayoutVertical() {
  if (!freeze) VerticalLayoutGroup::SetLayoutVertical();
}

void CardLayout::Rebuild() { engine::LayoutRebuilder::ForceRebuildLayoutImmediate(node()); }

void CardLayout::SetSpacingMode(bool big) {
  if (big) SetSpacing(-90, -118.5f);
  else SetSpacing(-100, -123.5f);
}

void CardLayout::SetSpacing(float up, float down) {
  faceSpacing = up;
  backCardSpacing = down;
}

float CardLayout::GetSpacing(bool isFace, const Card* card) {
  if (card) {
    Node* column = card->node()->parent();
    // A card in flight hangs under the undo holder, so the column it last rested in supplies the
    // spacing.
    if (column && column->name() == "UndoHolder") column = card->lastGoodParametres.lastParent.get();
    if (column)
      if (CardLayout* l = column->GetComponent<CardLayout>()) return l->CurrentSpacing(isFace);
  }
  return NormalSpacing(isFace);
}

float CardLayout::CurrentSpacing(bool isFace) const {
  if (toLong) return isFace ? dynamicsFaceSpacing : dynamicsBackSpacing;
  return NormalSpacing(isFace);
}

float CardLayout::NormalSpacing(bool isFace) { return isFace ? faceSpacing : backCardSpacing; }

float CardLayout::NextVertical() const {
  std::vector<Node*> children;
  GetLayoutChildren(children);
  float y = padding.top;
  // Spacings are negative, so each card adds only its visible strip: a face-up one at -100 adds
  // 147 - 100 = 47.
  for (Node* c : children) y += HeightOf(c) + CurrentSpacing(IsFaceUpCard(c));
  return y;
}

CardLayout::Compression CardLayout::Compress(float naturalLength, int n, int faceDown, float length) {
  Compression out;
  if (naturalLength <= length) return out;
  out.toLong = true;
  // Face-down cards keep half their strip; the face-up cards share the rest
  // so the column ends exactly at the available length.
  out.back = (kCardHeight + backCardSpacing) / 2 - kCardHeight;
  // The last card has no gap after it. With 14 cards, 4 of them face down, normal spacing and
  // length 554: back is 11.75 - 147 = -135.25, rest is 554 - 47 - 147 = 360 over 9 gaps, and face
  // is 40 - 147 = -107.
  int faceUpGaps = n - faceDown - 1;
  float rest = length - (kCardHeight + out.back) * static_cast<float>(faceDown) - kCardHeight;
  out.face = faceUpGaps > 0 ? rest / static_cast<float>(faceUpGaps) - kCardHeight : faceSpacing;
  return out;
}

void CardLayout::Relayout() {
  toLong = false;
  std::vector<Node*> children;
  GetLayoutChildren(children);
  float sum = 0;
  int faceDown = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    bool face = IsFaceUpCard(children[i]);
    sum += HeightOf(children[i]);
    if (i + 1 != children.size()) sum += NormalSpacing(face);
    if (!face) ++faceDown;
  }
  float length = BoardLinks::GetCardAreaLength(node()->name());
  // Without a usable length the column stays at normal spacing, since toLong was cleared above.
  if (length <= 0) return;
  Compression c = Compress(sum, static_cast<int>(children.size()), faceDown, length);
  if (!c.toLong) return;
  toLong = true;
  dynamicsBackSpacing = c.back;
  dynamicsFaceSpacing = c.face;
}

void CardLayout::Update() {
  // count is left alone here, so a change made during a hint or a freeze is picked up once that
  // ends.
  if (BoardLinks::HintShowing() || freeze) return;
  int n = LaidOutCount();
  if (n == count) return;
  Relayout();
  Rebuild();
  count = n;
}
