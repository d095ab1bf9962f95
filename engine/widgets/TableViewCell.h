#pragma once

#include "engine/scene/Node.h"

#include <cstddef>

namespace engine {

// One row of a table. The table places it by its lower-left corner and hands it back for reuse once it scrolls out
// of sight; the data source sets its size and contents each time it hands the row out.
class TableViewCell : public Node {
public:
    static constexpr std::size_t kInvalidIndex = static_cast<std::size_t>(-1);

    static TableViewCell* create();
    bool init() override;

    // The row this cell shows, or kInvalidIndex while it waits for reuse.
    std::size_t getIdx() const { return _idx; }
    void setIdx(std::size_t idx) { _idx = idx; }
    void reset() { _idx = kInvalidIndex; }

protected:
    TableViewCell() = default;

private:
    std::size_t _idx = kInvalidIndex;
};

} // namespace engine
