/*
 * Holds the block table to a written-out copy of what it should contain: which types exist in
 * which edition, and with what pictures and colours. The first test walks known and unknown
 * editions and types, and expects block creation to refuse what the table lacks. The second makes
 * real blocks and checks that the table's look has reached their getters and their body sprite.
 */
#include "blocks/BlockTable.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/EventStartBlock.h"
#include "blocks/LogicWaitBlock.h"
#include "engine/scene/Sprite.h"
#include "engine/services/TextureCache.h"
#include "tests/blocks/BlockHarness.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::vector<int> kTableTypes = {0,    1,    2,    3,    4,    1000, 1001, 2000, 2001,
                                      2002, 2003, 2004, 2005, 3000, 3001, 3002, 3003, 3004};
// Mostly the numbers just outside the runs above, such as 5 and 999 around the first gap, where a
// wrong range check would show; 4000 would be a fifth category.
const std::vector<int> kOtherTypes = {-1, 5, 999, 1002, 1999, 2006, 3005, 4000};

struct Colours {
    Color3B block;
    Color3B executing;
};

// By edition, then palette category, as the editions' designs give them.
const Colours kColours[2][4] = {
    {{{192, 57, 42}, {255, 79, 61}},
     {{215, 161, 39}, {255, 191, 48}},
     {{51, 152, 219}, {0, 191, 255}},
     {{26, 188, 155}, {0, 255, 127}}},
    {{{255, 220, 0}, {255, 255, 43}},
     {{254, 110, 22}, {255, 160, 68}},
     {{68, 149, 199}, {116, 201, 255}},
     {{79, 190, 190}, {129, 245, 245}}},
};

// The prefix holds both the folder and the start of the file name: type 1001 in edition 1 gives
// res/bimlet/bimletBlockNested.png, and type 2003 in edition 0 gives res/toboBlock.png.
std::string expectedPicture(int edition, int type) {
    const std::string folder = edition == 0 ? "res/tobo" : "res/bimlet/bimlet";
    if (type < 1000) return folder + "BlockStart.png";
    if (type == 1001) return folder + "BlockNested.png";
    return folder + "Block.png";
}

// The two kinds reach their body by different paths. Another kind gives null, which the caller has
// to check.
Sprite* bodySprite(ControlBlockNode* block) {
    if (auto* start = dynamic_cast<EventStartBlock*>(block)) return start->getBlockSprite();
    if (auto* wait = dynamic_cast<LogicWaitBlock*>(block)) return wait->getFace().getBlockSprite();
    return nullptr;
}

} // namespace

using BlockTableTest = BlockHarness;

TEST_F(BlockTableTest, EachEditionHasItsKindsInItsPicturesAndColours) {
    for (int edition : {-1, 0, 1, 2}) {
        for (int type : kTableTypes) {
            SCOPED_TRACE(testing::Message() << "edition " << edition << ", type " << type);
            // Editions -1 and 2 have no blocks at all, and edition 1 has all the listed types but
            // 2003.
            const bool expected = (edition == 0 || edition == 1) && !(edition == 1 && type == 2003);
            ASSERT_EQ(BlockTable::isInTable(edition, type), expected);
            // Leaving here also keeps editions -1 and 2 from being used as an index into kColours,
            // which has two rows.
            if (!expected) {
                EXPECT_EQ(ControlBlockNode::createBlockWithType(edition, type), nullptr);
                continue;
            }
            const BlockTable::Look look = BlockTable::getLook(edition, type);
            EXPECT_EQ(look.picture, expectedPicture(edition, type));
            EXPECT_EQ(look.secondPicture,
                      type == 1001 ? (edition == 0 ? "res/toboBlockBaseExt.png" : "res/bimlet/bimletBlockBaseExt.png")
                                   : "");
            // Whole-number division gives the category: 2005 / 1000 is 2, the third colour pair of
            // the edition.
            EXPECT_EQ(look.blockColour, kColours[edition][type / 1000].block);
            EXPECT_EQ(look.executingColour, kColours[edition][type / 1000].executing);
            EXPECT_EQ(look.captionTextColour, edition == 0 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 255));
            EXPECT_EQ(look.buttonColour, edition == 0 ? Color3B(255, 255, 255) : Color3B(0, 0, 0));
            EXPECT_EQ(look.valueTextColour, edition == 0 ? Color4B(100, 100, 100, 255) : Color4B(255, 255, 255, 255));
        }
        // These types are tried for the known editions as well as the unknown ones, so a valid
        // edition alone is not enough.
        for (int type : kOtherTypes) {
            EXPECT_FALSE(BlockTable::isInTable(edition, type)) << type;
            EXPECT_EQ(ControlBlockNode::createBlockWithType(edition, type), nullptr) << type;
        }
    }
}

TEST_F(BlockTableTest, AMadeBlockCarriesItsKindEditionPictureAndColours) {
    for (int edition : {0, 1}) {
        for (int type : {kControlTypeEventStart, kControlTypeLogicWait}) {
            SCOPED_TRACE(testing::Message() << "edition " << edition << ", type " << type);
            ControlBlockNode* block = ControlBlockNode::createBlockWithType(edition, type);
            ASSERT_NE(block, nullptr);
            const BlockTable::Look look = BlockTable::getLook(edition, type);
            EXPECT_EQ(block->getControlType(), type);
            EXPECT_EQ(block->getProjectType(), edition);
            // The duration is 1 for both kinds in both editions; it does not come from the look.
            EXPECT_EQ(block->getActionDuration(), 1.f);
            EXPECT_EQ(block->getBlockColour(), look.blockColour);
            EXPECT_EQ(block->getExecutingColour(), look.executingColour);
            EXPECT_EQ(block->getCaptionTextColour(), look.captionTextColour);
            EXPECT_EQ(block->getButtonColour(), look.buttonColour);
            EXPECT_EQ(block->getValueTextColour(), look.valueTextColour);
            Sprite* body = bodySprite(block);
            ASSERT_NE(body, nullptr);
            // The cache gives the same texture for the same path, so equal pointers show that the
            // body uses the table's picture.
            EXPECT_EQ(body->getTexture(), TextureCache::getInstance()->addImage(look.picture));
            EXPECT_EQ(body->getColor(), look.blockColour);
            EXPECT_GT(block->getContentSize().width, 0.f);
        }
    }
}
