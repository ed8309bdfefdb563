#include "board/card_layout.h"

#include "board/board_links.h"
#include "board/card.h"
#include "engine/core/node.h"

using engine::Node;

namespace {

// Laid-out children: everything but the extra drop target.
bool LaidOut(const Node* child) { return child->activeSelf() && child->tag() != "RaycastHelper"; }

bool IsFaceUpCard(const Node* child) {
  const Card* c = child->GetComponent<Card>();
  return c && !c->isReversed();
}

float HeightOf(const Node* child) { return child->size().y; }

}  // namespace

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
  float y = paddingTop;
  for (auto& c : node()->children())
    if (LaidOut(c.get())) y += HeightOf(c.get()) + CurrentSpacing(IsFaceUpCard(c.get()));
  return y;
}

int CardLayout::LaidOutCount() const {
  int n = 0;
  for (auto& c : node()->children())
    if (LaidOut(c.get())) ++n;
  return n;
}

CardLayout::Compression CardLayout::Compress(float naturalLength, int n, int faceDown, float length) {
  Compression out;
  if (naturalLength <= length) return out;
  out.toLong = true;
  // Face-down cards keep half their strip; the face-up cards share the rest
  // so the column ends exactly at the available length.
  out.back = (kCardHeight + backCardSpacing) / 2 - kCardHeight;
  int faceUpGaps = n - faceDown - 1;
  float rest = length - (kCardHeight + out.back) * static_cast<float>(faceDown) - kCardHeight;
  out.face = faceUpGaps > 0 ? rest / static_cast<float>(faceUpGaps) - kCardHeight : faceSpacing;
  return out;
}

void CardLayout::Relayout() {
  toLong = false;
  float sum = 0;
  int n = 0;
  int faceDown = 0;
  int last = -1;
  for (int i = 0; i < node()->childCount(); ++i)
    if (LaidOut(node()->GetChild(i))) last = i;
  for (int i = 0; i <= last; ++i) {
    Node* c = node()->GetChild(i);
    if (!LaidOut(c)) continue;
    bool face = IsFaceUpCard(c);
    sum += HeightOf(c);
    if (i != last) sum += NormalSpacing(face);
    if (!face) ++faceDown;
    ++n;
  }
  float length = BoardLinks::GetCardAreaLength(node()->name());
  if (length <= 0) return;
  Compression c = Compress(sum, n, faceDown, length);
  if (!c.toLong) return;
  toLong = true;
  dynamicsBackSpacing = c.back;
  dynamicsFaceSpacing = c.face;
}

void CardLayout::SetLayoutVertical() {
  float y = paddingTop;
  for (auto& c : node()->children()) {
    if (!LaidOut(c.get())) continue;
    c->set_localPosition({0, -y, 0});
    y += HeightOf(c.get()) + CurrentSpacing(IsFaceUpCard(c.get()));
  }
}

void CardLayout::Update() {
  if (BoardLinks::HintShowing() || freeze) return;
  int n = LaidOutCount();
  if (n != count) {
    Relayout();
    count = n;
  }
  // Cards that land keep their screen place; the layout pulls them in.
  SetLayoutVertical();
}
