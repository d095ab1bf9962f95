/*
 * Makes autoreleased cells anchored at their lower-left corner, so a position set on one places
 * that corner; a failed init gives null.
 */
#include "engine/widgets/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    if (cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool TableViewCell::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

} // namespace engine
