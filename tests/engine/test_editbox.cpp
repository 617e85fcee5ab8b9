// Text entry: focus by tap, typed text through the static entry points, the length limit in
// characters, input-mode filters, refusal of broken UTF-8, and the masked password display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Layer.h"

#if __has_include("engine/LabelTTF.h")
#include "engine/LabelTTF.h"
#endif

using namespace engine;

namespace {

struct Events : EditBoxDelegate {
    std::vector<std::string> log;
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& t) override { log.push_back("text:" + t); }
    void editBoxReturn(EditBox*) override { log.push_back("return"); }
};

class EditBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        box = EditBox::create({200, 40}, nullptr);
        box->setPosition(100, 100);  // centred: covers x 0..200, y 80..120
        box->setDelegate(&events);
        scene->addChild(box);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    void tap(float x, float y) {
        Touch t;
        t.location = t.previous = t.start = {x, y};
        TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
        d->touchBegan(t);
        d->touchEnded(t);
    }
    Scene* scene = nullptr;
    EditBox* box = nullptr;
    Events events;
};

TEST_F(EditBoxTest, ATapFocusesAndTypingAppends) {
    EXPECT_FALSE(EditBox::handleTextInput("x"));  // nobody has the focus
    tap(150, 110);
    ASSERT_EQ(EditBox::focused(), box);
    EXPECT_TRUE(EditBox::handleTextInput("ab"));
    EXPECT_TRUE(EditBox::handleTextInput("中"));
    EXPECT_EQ(box->getText(), "ab中");
    EXPECT_TRUE(EditBox::handleBackspace());  // one character, all three bytes
    EXPECT_EQ(box->getText(), "ab");
    EXPECT_EQ(events.log, (std::vector<std::string>{"begin", "text:ab", "text:ab中", "text:ab"}));

    // A tap elsewhere ends editing and is left for whoever is below.
    struct Below : Layer {
        ENGINE_CREATE_FUNC(Below)
        int began = 0;
        bool onTouchBegan(Touch*) override { return ++began, true; }
    };
    auto* below = Below::create();
    below->setTouchEnabled(true);
    scene->addChild(below);
    events.log.clear();
    tap(150, 200);
    EXPECT_EQ(EditBox::focused(), nullptr);
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(events.log, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(EditBox::handleTextInput("c"));
    EXPECT_EQ(box->getText(), "ab");
}

TEST_F(EditBoxTest, ReturnEndsEditingThenReports) {
    tap(10, 85);
    ASSERT_TRUE(box->isEditing());
    events.log.clear();
    EXPECT_TRUE(EditBox::handleReturn());
    EXPECT_EQ(EditBox::focused(), nullptr);
    EXPECT_EQ(events.log, (std::vector<std::string>{"end", "return"}));
    EXPECT_FALSE(EditBox::handleReturn());
}

TEST_F(EditBoxTest, FocusMovesBetweenBoxesAndLeavesWithTheStage) {
    EditBox* other = EditBox::create({200, 40}, nullptr);
    other->setPosition(100, 300);
    scene->addChild(other);
    std::vector<EditBox*> heard;
    EditBox::setFocusListener([&](EditBox* b) { heard.push_back(b); });
    tap(100, 100);
    tap(100, 300);
    EXPECT_EQ(EditBox::focused(), other);
    other->removeFromParent();
    EXPECT_EQ(EditBox::focused(), nullptr);
    Director::getInstance()->endFrame();
    EXPECT_FALSE(EditBox::handleTextInput("late"));
    EditBox::setFocusListener(nullptr);
    // The newer box sees the tap first and takes the focus straight from the first one.
    EXPECT_EQ(heard, (std::vector<EditBox*>{box, other, nullptr}));
    EXPECT_EQ(events.log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(EditBoxTest, MaxLengthCountsCharacters) {
    struct Case {
        int max;
        std::vector<std::string> typed;
        std::string expected;
    };
    const Case cases[] = {
        {3, {"abcdef"}, "abc"},     {3, {"中文字符"}, "中文字"}, {4, {"ab", "中文字"}, "ab中文"},
        {3, {"中", "abc"}, "中ab"}, {2, {"a", "é", "x"}, "aé"},  {0, {"no", " limit"}, "no limit"},
    };
    for (const Case& c : cases) {
        box->setText("");
        box->setMaxLength(c.max);
        box->beginEditing();
        for (const auto& t : c.typed) EditBox::handleTextInput(t);
        EXPECT_EQ(box->getText(), c.expected) << c.max;
    }
    box->setMaxLength(0);
    box->setText("abcdef");
    box->setMaxLength(2);  // a tighter limit cuts what is there
    EXPECT_EQ(box->getText(), "ab");
}

TEST_F(EditBoxTest, InputModesFilterCharacters) {
    struct Case {
        EditBox::InputMode mode;
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        {EditBox::InputMode::Numeric, "a1b2.3-４", "123"},
        {EditBox::InputMode::Decimal, "1.5.2x", "1.52"},
        {EditBox::InputMode::PhoneNumber, "+86 (10) 55-x", "+86 (10) 55-"},
        {EditBox::InputMode::SingleLine, "hi\tthere\n", "hithere"},
        {EditBox::InputMode::EmailAddress, "me @x.cn", "me@x.cn"},
    };
    box->beginEditing();
    for (const Case& c : cases) {
        box->setText("");
        box->setInputMode(c.mode);
        EditBox::handleTextInput(c.typed);
        EXPECT_EQ(box->getText(), c.expected) << c.typed;
    }
    box->setText("");
    box->setInputMode(EditBox::InputMode::Numeric);
    events.log.clear();
    EXPECT_FALSE(EditBox::handleTextInput("abc"));  // nothing left: no change reported
    EXPECT_TRUE(events.log.empty());
}

TEST_F(EditBoxTest, BrokenUtf8IsRefused) {
    const std::string bad[] = {
        "\x80",              // continuation byte alone
        "a\xC3",             // cut short
        "\xC0\xAF",          // overlong '/'
        "\xE0\x80\xAF",      // overlong, three bytes
        "\xED\xA0\x80",      // surrogate half
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xFF",
        "ok\xE4\xB8",  // good start, broken end: refused whole
    };
    box->setText("keep");
    box->beginEditing();
    for (const std::string& s : bad) {
        EXPECT_FALSE(EditBox::handleTextInput(s));
        EXPECT_EQ(box->getText(), "keep");
        box->setText(s);
        EXPECT_EQ(box->getText(), "keep");
    }
    EXPECT_TRUE(EditBox::handleTextInput("\xF0\x9F\x98\x80"));  // four bytes, fine
    EXPECT_EQ(box->getTextLength(), 5);
}

TEST_F(EditBoxTest, PasswordsShowDotsAndEmptyBoxesThePlaceholder) {
    box->setPlaceHolder("输入密码");
    EXPECT_TRUE(box->isShowingPlaceholder());
    EXPECT_EQ(box->getDisplayText(), "输入密码");
    box->setInputFlag(EditBox::InputFlag::Password);
    box->beginEditing();
    EditBox::handleTextInput("pa中");
    EXPECT_EQ(box->getText(), "pa中");
    EXPECT_EQ(box->getDisplayText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
#if __has_include("engine/LabelTTF.h")
    const LabelTTF* label = nullptr;
    for (Node* c : box->getChildren())
        if (auto* l = dynamic_cast<LabelTTF*>(c)) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), box->getDisplayText());
#endif
    box->setInputFlag(EditBox::InputFlag::None);
    EXPECT_EQ(box->getDisplayText(), "pa中");
}

}  // namespace
