#pragma once

#include "engine/base/Vec2.h"

#include <cstddef>

namespace engine {
class TableView;
class TableViewCell;
} // namespace engine

// Scrolls the table (at once) until the row lies wholly in sight and returns the row's centre in world space, where
// a finger would touch it.
engine::Vec2 showTableRow(engine::TableView* table, std::size_t row);
// The row shown for the index (scrolled into sight first).
engine::TableViewCell* tableRow(engine::TableView* table, std::size_t row);
