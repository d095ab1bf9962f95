/*
 * Builds a cell anchored at its lower-left corner, so its position can be the origin of its row's
 * rectangle.
 */
#include "engine/widgets/TableViewCell.h"

#include "engine/base/InitOrDelete.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return initOrDelete(new TableViewCell(), [](TableViewCell* cell) { return cell->init(); });
}

bool TableViewCell::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

} // namespace engine
