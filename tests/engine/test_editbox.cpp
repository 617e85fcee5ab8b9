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

// Records the callbacks as strings in the order they arrive, so a test can compare order and
// content in one check.
struct Events : EditBoxDelegate {
    std::vector<std::string> log;
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& t) override { log.push_back("text:" + t); }
    void editBoxReturn(EditBox*) override { log.push_back("return"); }
};

// The director is a singleton, so it is reset both before and after each test to keep scenes and
// focus from leaking between them. TearDown runs while the members are still alive, so a delegate
// call made during that reset still reaches a valid events object.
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
    // Sends a press and release at one point, with no movement, through the dispatcher and not to
    // the box itself. Hit testing and the order of touch targets are thus part of what the tests
    // check.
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
    // "中" takes three bytes in UTF-8, so removing a single byte would leave a broken string
    // behind.
    EXPECT_TRUE(EditBox::handleBackspace());  // one character, all three bytes
    EXPECT_EQ(box->getText(), "ab");
    EXPECT_EQ(events.log, (std::vector<std::string>{"begin", "text:ab", "text:ab中", "text:ab"}));

    // A tap elsewhere ends editing and is left for whoever is below.
    struct Below : Layer {
        ENGINE_CREATE_FUNC(Below)
        int began = 0;
        // Counts the touch and then claims it by returning true; the comma operator does both in
        // one expression.
        bool onTouchBegan(Touch*) override { return ++began, true; }
    };
    auto* below = Below::create();
    below->setTouchEnabled(true);
    scene->addChild(below);
    events.log.clear();
    // y = 200 lies outside the box's 80..120. The box gives up its focus but must not swallow the
    // touch, so the layer still counts one.
    tap(150, 200);
    EXPECT_EQ(EditBox::focused(), nullptr);
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(events.log, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(EditBox::handleTextInput("c"));
    EXPECT_EQ(box->getText(), "ab");
}

TEST_F(EditBoxTest, ReturnEndsEditingThenReports) {
    // Close to the lower left corner of the box, so the hit area is checked near its edge as well.
    tap(10, 85);
    ASSERT_TRUE(box->isEditing());
    events.log.clear();
    EXPECT_TRUE(EditBox::handleReturn());
    EXPECT_EQ(EditBox::focused(), nullptr);
    // The focus is already gone when the return is reported, so the delegate hears "end" first. A
    // second Return then finds no focused box and is not consumed.
    EXPECT_EQ(events.log, (std::vector<std::string>{"end", "return"}));
    EXPECT_FALSE(EditBox::handleReturn());
}

TEST_F(EditBoxTest, FocusMovesBetweenBoxesAndLeavesWithTheStage) {
    EditBox* other = EditBox::create({200, 40}, nullptr);
    other->setPosition(100, 300);
    scene->addChild(other);
    std::vector<EditBox*> heard;
    // The listener holds heard by reference and is static to EditBox, so it is cleared below
    // before heard goes out of scope.
    EditBox::setFocusListener([&](EditBox* b) { heard.push_back(b); });
    tap(100, 100);
    tap(100, 300);
    EXPECT_EQ(EditBox::focused(), other);
    // Removal must drop the focus at once, without waiting for the end of the frame. From here on
    // the pointer is only compared by address and never dereferenced.
    other->removeFromParent();
    EXPECT_EQ(EditBox::focused(), nullptr);
    Director::getInstance()->endFrame();
    EXPECT_FALSE(EditBox::handleTextInput("late"));
    EditBox::setFocusListener(nullptr);
    // The newer box sees the tap first and takes the focus straight from the first one.
    EXPECT_EQ(heard, (std::vector<EditBox*>{box, other, nullptr}));
    // Only the first box has a delegate, so the log shows its own begin and end and nothing from
    // the second box.
    EXPECT_EQ(events.log, (std::vector<std::string>{"begin", "end"}));
}

// The limit counts characters and not bytes, and 0 means no limit. Input that is too long is cut
// to the room left and not refused: with a limit of 4, "ab" leaves two places, so "中文字" adds only
// "中文".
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
        // The text left by the previous case is cleared first, or it would use up room under the
        // new limit.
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
    // Numeric keeps ASCII digits only, so the full-width "４" is dropped along with the letters and
    // signs. Decimal keeps the first point and drops later ones: "1.5.2x" loses its second point
    // and the x and becomes "1.52".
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
    // When the filter removes everything, the call returns false even though the box has the
    // focus, and the delegate hears nothing.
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
    // The known text shows that a refusal changes nothing. Each string is tried both as typing and
    // through setText, because both ways in must keep the stored text valid UTF-8.
    box->setText("keep");
    box->beginEditing();
    for (const std::string& s : bad) {
        EXPECT_FALSE(EditBox::handleTextInput(s));
        EXPECT_EQ(box->getText(), "keep");
        box->setText(s);
        EXPECT_EQ(box->getText(), "keep");
    }
    EXPECT_TRUE(EditBox::handleTextInput("\xF0\x9F\x98\x80"));  // four bytes, fine
    // Four letters and one emoji make five characters, although the text is eight bytes long.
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
    // The bytes are U+2022, a bullet, three times: one per character. "pa中" is five bytes long, so
    // masking by bytes would show five.
    EXPECT_EQ(box->getDisplayText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
#if __has_include("engine/LabelTTF.h")
    const LabelTTF* label = nullptr;
    // Keeps the last label among the children, which is the one showing the text; the
    // composition's label comes before it.
    for (Node* c : box->getChildren())
        if (auto* l = dynamic_cast<LabelTTF*>(c)) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), box->getDisplayText());
#endif
    box->setInputFlag(EditBox::InputFlag::None);
    // The flag changes only what is displayed. The stored text was never masked, so it reads
    // normally again.
    EXPECT_EQ(box->getDisplayText(), "pa中");
}

// The input method's composition: what is being composed shows after the text, underlined,
// and only the commit changes the text.
TEST_F(EditBoxTest, TheCompositionShowsAtTheCaretUntilTheCommitReplacesIt) {
    EXPECT_FALSE(EditBox::handleTextEditing("ni"));  // nobody has the focus
    box->setPlaceHolder("昵称：");
    tap(150, 110);
    EditBox::handleTextInput("我");
    events.log.clear();
    EXPECT_TRUE(EditBox::handleTextEditing("ni"));
    // Each update carries the whole composition and replaces the one before: "ni" followed by
    // "nih" gives "nih", not "ninih".
    EXPECT_TRUE(EditBox::handleTextEditing("nih"));
    EXPECT_EQ(box->getComposition(), "nih");
    EXPECT_EQ(box->getText(), "我") << "composing is not typing";
    EXPECT_TRUE(events.log.empty()) << "nor does it tell the delegate of a change";
#if __has_include("engine/LabelTTF.h")
    // The parts are told apart only by type and child order: composition label before text label,
    // underline before caret. Adding or reordering children in the box means changing the indexes
    // used below.
    std::vector<const LabelTTF*> labels;
    std::vector<const Node*> bars;  // the underline, then the caret
    for (Node* c : box->getChildren()) {
        if (auto* l = dynamic_cast<LabelTTF*>(c))
            labels.push_back(l);
        else if (dynamic_cast<LayerColor*>(c))
            bars.push_back(c);
    }
    // The counts are asserted because the indexing that follows would read past the end if a part
    // were missing.
    ASSERT_EQ(bars.size(), 2u);
    const Node* underline = bars[0];
    ASSERT_EQ(labels.size(), 2u);
    const LabelTTF* composition = labels[0];
    const LabelTTF* text = labels[1];
    EXPECT_EQ(composition->getString(), "nih");
    EXPECT_TRUE(composition->isVisible());
    // At the caret: right after the committed text, the underline as wide as the composition.
    EXPECT_NEAR(composition->getBoundingBox().getMinX(), text->getBoundingBox().getMaxX(), 0.5f);
    ASSERT_NE(underline, nullptr);
    EXPECT_TRUE(underline->isVisible());
    EXPECT_NEAR(underline->getBoundingBox().getMinX(), composition->getBoundingBox().getMinX(),
                0.5f);
    EXPECT_NEAR(underline->getContentSize().width, composition->getContentSize().width, 0.5f);
    EXPECT_NEAR(bars[1]->getPositionX(), composition->getBoundingBox().getMaxX() + 1, 0.5f)
        << "the caret after the composition";
#endif
    // Backspace and Return belong to the input method while it composes.
    EXPECT_TRUE(EditBox::handleBackspace());
    // Both keys are reported as consumed yet do nothing to the box: the text stays and the focus
    // is kept. Without this, a Return meant to pick a candidate would end the editing.
    EXPECT_TRUE(EditBox::handleReturn());
    EXPECT_EQ(box->getText(), "我");
    EXPECT_EQ(EditBox::focused(), box);
    // The commit is appended to the text already there and clears the composition in the same
    // call, so "我" becomes "我你好" with no trace of "nih".
    EXPECT_TRUE(EditBox::handleTextInput("你好"));
    EXPECT_EQ(box->getText(), "我你好");
    EXPECT_EQ(box->getComposition(), "");
#if __has_include("engine/LabelTTF.h")
    EXPECT_FALSE(composition->isVisible());
    EXPECT_FALSE(underline->isVisible());
#endif
}

TEST_F(EditBoxTest, TheCompositionHidesThePlaceholderAndGoesWithTheFocus) {
    box->setPlaceHolder("昵称：");
    box->beginEditing();
    EditBox::handleTextEditing("xiao");
    // The display text depends on the committed text alone, so it still gives the placeholder,
    // while the label drawn on screen is blank. The two differ only while something is being
    // composed in an empty box.
    EXPECT_EQ(box->getDisplayText(), "昵称：") << "the text is still empty";
#if __has_include("engine/LabelTTF.h")
    const LabelTTF* text = nullptr;
    for (Node* c : box->getChildren())
        if (auto* l = dynamic_cast<LabelTTF*>(c)) text = l;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "") << "no hint under what is being composed";
#endif
    // 0xC3 opens a two-byte character, but 0x28 is a plain "(" and cannot continue it. The bad
    // update is refused and the earlier composition stays.
    EXPECT_FALSE(EditBox::handleTextEditing("\xC3\x28")) << "broken UTF-8";
    EXPECT_EQ(box->getComposition(), "xiao");
    box->endEditing();
    EXPECT_EQ(box->getComposition(), "") << "a composition left behind would never be committed";
    box->beginEditing();
    EditBox::handleTextEditing("mi");
    EditBox::handleTextEditing("");
    EXPECT_EQ(box->getComposition(), "") << "the input method dropped it";
    // Neither text nor composition is left to delete, yet the key still counts as handled because
    // the box has the focus.
    EXPECT_TRUE(EditBox::handleBackspace());
    box->setInputFlag(EditBox::InputFlag::Password);
    EditBox::handleTextEditing("ab");
#if __has_include("engine/LabelTTF.h")
    for (Node* c : box->getChildren()) {
        // Skipping the text label leaves the composition's label, which must be masked too: "ab"
        // shows as two bullets.
        if (auto* l = dynamic_cast<LabelTTF*>(c); l && l != text) {
            EXPECT_EQ(l->getString(), "\xE2\x80\xA2\xE2\x80\xA2") << "a password stays hidden";
        }
    }
#endif
}

TEST_F(EditBoxTest, TheWorldBoxIsWhereTheFieldIsOnScreen) {
    Node* holder = Node::create();
    holder->setPosition(10, 20);
    holder->setScale(2);
    scene->addChild(holder);
    EditBox* inner = EditBox::create({50, 10}, nullptr);
    inner->setPosition(30, 40);  // centred: 5..55 x 35..45 in the holder
    holder->addChild(inner);
    // The holder's scale applies before its offset: the left edge is 10 + 2 * 5 = 20, the bottom
    // 20 + 2 * 35 = 90, and the 50 x 10 size doubles to 100 x 20.
    const Rect r = inner->getWorldBox();
    EXPECT_FLOAT_EQ(r.origin.x, 20);
    EXPECT_FLOAT_EQ(r.origin.y, 90);
    EXPECT_FLOAT_EQ(r.size.width, 100);
    EXPECT_FLOAT_EQ(r.size.height, 20);
}

TEST_F(EditBoxTest, TheCaretBlinksOnTheClockWhileTheBoxHasTheFocusAndKeysWakeIt) {
    // Advances the director in frames of 1/60 s, rounding to the nearest whole number of frames,
    // so the blink runs on simulated time and the test never sleeps.
    auto step = [](float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            Director::getInstance()->step(1.0f / 60);
    };
    EXPECT_FALSE(box->isCaretShown());
    box->setPlaceHolder("请输入好友的号码");
    tap(150, 110);
    EXPECT_TRUE(box->isCaretShown()) << "the tap visibly took";
#if __has_include("engine/LabelTTF.h")
    const Node* caret = nullptr;
    // The underline and the caret are both LayerColor children, and the caret comes last, so the
    // loop ends on it.
    for (Node* c : box->getChildren())
        if (dynamic_cast<LayerColor*>(c)) caret = c;  // the last bar
    ASSERT_NE(caret, nullptr);
    EXPECT_LT(caret->getPositionX(), 10) << "at the start, not after the placeholder";
#endif
    // The extra 0.05 s, three frames, carries the time past the first switch. The later steps of
    // one full period then land well clear of a switch, and frame rounding cannot flip the result.
    step(EditBox::kCaretBlinkSeconds + 0.05f);
    EXPECT_FALSE(box->isCaretShown());
    step(EditBox::kCaretBlinkSeconds);
    EXPECT_TRUE(box->isCaretShown());
    step(EditBox::kCaretBlinkSeconds);
    ASSERT_FALSE(box->isCaretShown());
    // Typed while the caret is in its hidden phase, so it can only be visible again because the
    // key restarted the blink.
    EditBox::handleTextInput("a");
    EXPECT_TRUE(box->isCaretShown()) << "typing shows where the text goes";
    tap(150, 300);  // elsewhere: the focus goes
    EXPECT_FALSE(box->isCaretShown());
    // Three periods are an odd number of switches: a caret still blinking from its hidden state
    // would end up shown here.
    step(EditBox::kCaretBlinkSeconds * 3);
    EXPECT_FALSE(box->isCaretShown()) << "no blinking without the focus";
}

}  // namespace
