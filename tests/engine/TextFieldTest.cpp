/*
 * Puts text fields under the one shared keyboard and checks what reaches them. A test attaches a
 * field, feeds text and keys to the TextInput singleton, then reads back the field's string, its
 * label or the delegate's log. SetUp starts a scene with one field, and makeField gives further
 * fields the same delegate, so callbacks of several fields can be compared in order. The last test
 * renders a frame and counts pixels instead.
 */
#include "engine/scene/TextField.h"
#include "engine/backend/TextInput.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextFieldDelegate.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/HeadlessRenderer.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Logs each callback with whether the field held the keyboard when it came.
class FieldLog : public TextFieldDelegate {
public:
    // The state is read inside the callback, so a call made before the field holds the keyboard
    // would log "Name not attached" and fail the comparison.
    void textFieldDidAttachWithIME(TextField* sender) override {
        log.push_back(sender->getPlaceholder() + (sender->isAttachedWithIME() ? " attached" : " not attached"));
    }
    void textFieldDidDetachWithIME(TextField* sender) override {
        log.push_back(sender->getPlaceholder() + (sender->isAttachedWithIME() ? " still attached" : " detached"));
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

class TextFieldTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        runScene();
        field = makeField("Name");
    }
    void TearDown() override {
        // The keyboard is a singleton and outlives the fixture, so a field left attached here
        // would still be its receiver when the next test starts.
        TextInput::getInstance()->closeKeyboard();
        EngineHarness::TearDown();
    }

    TextField* makeField(const std::string& placeholder) {
        TextField* made = TextField::create(placeholder, "Arial", 20.f, Size(240.f, 50.f), TextHAlignment::CENTER);
        made->setDelegate(&delegate);
        made->setPosition(384.f, 512.f);
        runningScene()->addChild(made);
        return made;
    }

    TextInput* keyboard() const { return TextInput::getInstance(); }

    FieldLog delegate;
    TextField* field = nullptr;
};

TEST_F(TextFieldTest, DelegateHearsAfterAttachAndAfterDetach) {
    field->attachWithIME();
    // The repeated attach and detach must be silent: four calls, but only two log entries.
    field->attachWithIME();
    EXPECT_EQ(keyboard()->getReceiver(), field);
    field->detachWithIME();
    field->detachWithIME();
    EXPECT_EQ(delegate.log, (Log{"Name attached", "Name detached"}));
    EXPECT_FALSE(keyboard()->isActive());
}

TEST_F(TextFieldTest, AttachingAnotherFieldDetachesTheFirst) {
    TextField* other = makeField("Other");
    field->attachWithIME();
    // Nothing detaches the first field by hand. The expected order also shows that it hears of its
    // loss before the second hears of its gain.
    other->attachWithIME();
    EXPECT_EQ(delegate.log, (Log{"Name attached", "Name detached", "Other attached"}));
    keyboard()->insertText("x");
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(other->getString(), "x");
}

TEST_F(TextFieldTest, TypedTextAppendsAndBackspaceRemovesOneCodePoint) {
    struct Case {
        std::string typed;
        std::string afterBackspace;
    };
    // Removing a byte instead of a code point would turn "a\xC3\xA9" into "a\xC3", which is broken
    // UTF-8; the expected rest is "a".
    const Case cases[] = {
        {"abc", "ab"},
        {"a\xC3\xA9", "a"},                           // two-byte e acute
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5"}, // two CJK characters
        {"a\xF0\x9F\x98\x80", "a"},                   // four-byte emoji
        {"", ""},
    };
    field->attachWithIME();
    for (const Case& c : cases) {
        // The field stays attached through all cases, so the text left by the last one has to be
        // cleared.
        field->setString("");
        keyboard()->insertText(c.typed);
        EXPECT_EQ(field->getString(), c.typed);
        // True even for the empty case: an attached field claims backspace when there is nothing
        // to remove.
        EXPECT_TRUE(keyboard()->pressKey(TextInput::Key::BACKSPACE));
        EXPECT_EQ(field->getString(), c.afterBackspace) << c.typed;
    }
}

TEST_F(TextFieldTest, ReturnEscapeAndLineBreaksCloseTheKeyboardKeepingTheText) {
    for (TextInput::Key key : {TextInput::Key::RETURN, TextInput::Key::ESCAPE}) {
        delegate.log.clear();
        field->setString("");
        field->attachWithIME();
        keyboard()->insertText("Tobo");
        EXPECT_TRUE(keyboard()->pressKey(key));
        EXPECT_EQ(delegate.log, (Log{"Name attached", "Name detached"}));
        EXPECT_EQ(field->getString(), "Tobo");
        EXPECT_FALSE(keyboard()->pressKey(key)) << "with no field attached the key is not the keyboard's";
    }

    field->setString("");
    field->attachWithIME();
    // Text up to the line break is kept, the break closes the keyboard, and "cd" after it is
    // dropped.
    keyboard()->insertText("ab\ncd");
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_FALSE(field->isAttachedWithIME());
    keyboard()->insertText("ef");
    EXPECT_EQ(field->getString(), "ab") << "typing after the keyboard closed reaches no field";
}

TEST_F(TextFieldTest, ShowsThePlaceholderOnlyWhileEmpty) {
    field->setTextColor(Color4B(100, 100, 100, 255));
    EXPECT_EQ(field->getLabel()->getString(), "Name");
    EXPECT_EQ(field->getLabel()->getTextColor(), field->getPlaceholderColor());
    field->setString("Bim");
    EXPECT_EQ(field->getLabel()->getString(), "Bim");
    EXPECT_EQ(field->getLabel()->getTextColor(), Color4B(100, 100, 100, 255));
    EXPECT_EQ(field->getContentSize(), Size(240.f, 50.f));
    // The position (384, 512) is the centre, so the corner is 384 - 240/2 = 264 and 512 - 50/2 =
    // 487.
    EXPECT_EQ(field->getBoundingBox(), Rect(264.f, 487.f, 240.f, 50.f)) << "placed by its centre";
}

TEST_F(TextFieldTest, AFieldThatDiesGivesBackTheKeyboard) {
    field->attachWithIME();
    field->removeFromParent();
    // A frame has to pass before the keyboard is checked. The field is gone by then, so the
    // pointer must not be used below.
    step();
    EXPECT_FALSE(keyboard()->isActive());
    keyboard()->insertText("lost");
    EXPECT_EQ(delegate.log.size(), 1u) << "a dying field tells no delegate";
}

TEST_F(TextFieldTest, DrawsTheTextInsideItsBox) {
    LayerColor* backdrop = LayerColor::create(Color4B::WHITE);
    // Order -1 puts the white layer behind the field, so pixels that differ from white can be
    // counted as text.
    runningScene()->addChild(backdrop, -1);
    field->setTextColor(Color4B::BLACK);
    field->setString("Plinkit");
    HeadlessRenderer renderer;
    Image frame = renderer.render();
    HeadlessRenderer::keep(frame, "TextField");
    Rect box = field->getBoundingBox();
    EXPECT_GT(HeadlessRenderer::countInk(frame, box, Color4B::WHITE), 50);
    EXPECT_EQ(HeadlessRenderer::countInkOutside(frame, box, Color4B::WHITE), 0);
}

} // namespace
