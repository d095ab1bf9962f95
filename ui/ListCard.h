#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"

namespace engine {
class Label;
class TableViewCell;
} // namespace engine

// The shared shape of the settings list and the language list: the card and its rows.
inline constexpr int kListRowLabelTag = 10;
inline constexpr int kListRowBackgroundTag = 20;
inline constexpr int kListRowHeightSmall = 50;
inline constexpr int kListRowHeightLarge = 65;
inline constexpr float kListRowFontSizeSmall = 16.f;
inline constexpr float kListRowFontSizeLarge = 20.f;
// The caption's box and the separator take this share of the row's width.
inline constexpr float kListRowLabelWidthShare = 0.8f;
// The table stands this far above the card's lower edge.
inline constexpr float kListTableBottom = 2.f;

// 260 (460 in the large layout) wide, at most 400 (580) and 0.9 of the visible height high.
engine::Size getListCardSize();

// A new row of the size: a background over the whole row (tag kListRowBackgroundTag) in the colour, the caption
// (tag kListRowLabelTag) centred on the row in whole units, and a grey separator along the bottom.
engine::TableViewCell* createListRow(const engine::Size& rowSize, engine::Label* caption,
                                     const engine::Color4B& backgroundColor);
