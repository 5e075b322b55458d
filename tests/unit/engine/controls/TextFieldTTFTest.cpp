#include "engine/controls/TextFieldTTF.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/TextInputDispatcher.h"
#include "engine/draw/FontTable.h"
#include "engine/draw/Renderer.h"
#include "support/EngineSingletons.h"

using namespace engine;

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Refuses chunks that would make the text longer than `limit` bytes, and the return key when asked.
struct LimitDelegate : TextFieldDelegate {
    std::size_t limit = 16;
    bool keepKeyboardOnReturn = false;
    bool refuseDelete = false;
    // Returning true means "refuse": a lone newline is then not acted on and the keyboard stays
    // open, and any other chunk is dropped. The sum is in bytes and the limit itself is allowed:
    // 15 + 1 = 16 passes, 15 + 2 = 17 does not.
    bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, std::size_t length) override {
        if (length == 1 && text[0] == '\n') return keepKeyboardOnReturn;
        return sender->getString().size() + length > limit;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, const char*, std::size_t) override { return refuseDelete; }
};

class TextFieldTTFTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngineSingletons();
        if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu font on this machine";
        renderer_ = Renderer::createOffscreen(64, 64, RenderBackend::Software);
        ASSERT_TRUE(renderer_);
        // The font table is set up before any label, as the game does at start-up (making it
        // resets the font cache).
        FontTable::getInstance();
        field_ = TextFieldTTF::textFieldWithPlaceHolder("code", kFont, 26);
        ASSERT_NE(field_.get(), nullptr);
        field_->setDelegate(&delegate_);
        dispatcher_ = Director::getInstance()->getTextInputDispatcher();
    }
    void TearDown() override {
        field_ = nullptr;
        testsupport::resetEngineSingletons();
        renderer_.reset();
    }

    std::unique_ptr<Renderer> renderer_;
    RefPtr<TextFieldTTF> field_;
    LimitDelegate delegate_;
    TextInputDispatcher* dispatcher_ = nullptr;
};

TEST_F(TextFieldTTFTest, ShowsThePlaceholderUntilTextIsTyped) {
    EXPECT_EQ(field_->getString(), "");
    // The qualified call reads what the label draws, while the field's own getString gives the
    // typed text alone.
    EXPECT_EQ(field_->LabelTTF::getString(), "code");
    EXPECT_EQ(field_->getColor(), field_->getColorSpaceHolder());
    ASSERT_TRUE(field_->attachWithIME());
    dispatcher_->dispatchInsertText("ab\xC3\xA9");  // "abé"
    EXPECT_EQ(field_->getString(), "ab\xC3\xA9");
    // Characters are counted, not bytes: the string is four bytes long but holds three characters.
    EXPECT_EQ(field_->getCharCount(), 3u);
    EXPECT_EQ(field_->LabelTTF::getString(), "ab\xC3\xA9");
    EXPECT_EQ(field_->getColor(), Color3B::WHITE);
    dispatcher_->dispatchDeleteBackward();  // removes the two bytes of "é"
    EXPECT_EQ(field_->getString(), "ab");
    dispatcher_->dispatchDeleteBackward();
    dispatcher_->dispatchDeleteBackward();
    dispatcher_->dispatchDeleteBackward();  // nothing left: ignored
    EXPECT_EQ(field_->LabelTTF::getString(), "code");
}

TEST_F(TextFieldTTFTest, TheDelegateCanRefuseInsertsAndDeletes) {
    ASSERT_TRUE(field_->attachWithIME());
    struct Case {
        const char* insert;
        const char* expected;
    } cases[] = {
        {"123456789012345", "123456789012345"},  // 15 characters
        {"67", "123456789012345"},               // two more would pass 16: refused whole
        {"6", "1234567890123456"},               // one more fits
        {"7", "1234567890123456"},
    };
    // The cases share one field, so each expected string builds on the one before and their order
    // matters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.insert);
        dispatcher_->dispatchInsertText(c.insert);
        EXPECT_EQ(field_->getString(), c.expected);
    }
    delegate_.refuseDelete = true;
    dispatcher_->dispatchDeleteBackward();
    EXPECT_EQ(field_->getString(), "1234567890123456");
}

TEST_F(TextFieldTTFTest, ReturnClosesTheKeyboardUnlessTheDelegateRefuses) {
    ASSERT_TRUE(field_->attachWithIME());
    delegate_.keepKeyboardOnReturn = true;
    // The delegate recognises a newline only as a chunk of length 1, so this passes only if the
    // field splits "x" from the return key.
    dispatcher_->dispatchInsertText("x\n");
    EXPECT_EQ(field_->getString(), "x");
    EXPECT_TRUE(field_->isAttachedWithIME());
    delegate_.keepKeyboardOnReturn = false;
    dispatcher_->dispatchInsertText("\n");
    EXPECT_FALSE(field_->isAttachedWithIME());
    EXPECT_EQ(dispatcher_->getAttachedDelegate(), nullptr);
    dispatcher_->dispatchInsertText("ignored");  // a detached field hears nothing
    EXPECT_EQ(field_->getString(), "x");
}

}  // namespace
