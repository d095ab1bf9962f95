#pragma once

#include "engine/base/Color.h"

#include <string>

class ControlBlockNode;

// The block table: which kinds each edition makes (as the list of kinds says), and the pictures and colours its blocks
// are made with.
class BlockTable {
public:
    // What a kind's create is given, in its argument order.
    struct Look {
        std::string picture;
        // The repeat block's bottom picture; empty for every other kind.
        std::string secondPicture;
        engine::Color3B blockColour;
        engine::Color3B executingColour;
        engine::Color4B captionTextColour;
        engine::Color3B buttonColour;
        engine::Color4B valueTextColour;
    };

    // Whether the edition has the kind (0 and 1 are the editions; any other project type has none).
    static bool isInTable(int projectType, int controlType);
    // The look of a pair in the table.
    static Look getLook(int projectType, int controlType);
    // A new autoreleased block of the kind with its look, or null for a pair outside the table. The project type is
    // not set here.
    static ControlBlockNode* createBlock(int projectType, int controlType);
};
