// A one-line text entry box. A tap inside it gives it the keyboard focus; while focused it takes
// the typed text the program feeds in through the static entry points (desktop: SDL text input,
// the input method's composition and keys), so the box never talks to a window system itself.
//
// Text is UTF-8 throughout. Input that is not valid UTF-8 is refused whole; the input mode
// filters characters; the maximum length counts characters (code points), not bytes.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class EditBox;

class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    /// The box took the focus.
    virtual void editBoxEditingDidBegin(EditBox* box) {}
    /// The box lost the focus.
    virtual void editBoxEditingDidEnd(EditBox* box) {}
    /// Typing or deleting changed the text.
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
    /// Return was pressed (after the box has lost the focus).
    virtual void editBoxReturn(EditBox* box) {}
};

class EditBox : public Node, public TouchDelegate {
  public:
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag {
        None,
        Password,  // shows one dot per character
        Sensitive,
        InitialCapsWord,
        InitialCapsSentence,
        InitialCapsAllCharacters,  // typed letters become capitals
    };
    enum class ReturnType { Default, Done, Send, Search, Go };

    /// Touch priority boxes register at unless told otherwise: ahead of panels, like buttons.
    static constexpr int kDefaultTouchPriority = -128;

    /// A box of `size` points over a background picture or sprite frame (none when null).
    static EditBox* create(const Size& size, const char* backgroundSpriteName);
    EditBox();
    ~EditBox() override;
    std::string getClassName() const override { return "EditBox"; }
    bool initWithSizeAndBackground(const Size& size, const std::string& background);

    /// Replaces the text (cut to the maximum length); invalid UTF-8 is refused (logged).
    void setText(const std::string& utf8);
    const std::string& getText() const { return text_; }
    /// Text shown while the box is empty.
    void setPlaceHolder(const std::string& utf8);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setFontColor(const Color3B& c);
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(const Color3B& c);
    /// Most characters the text may hold (0 or less: no limit); longer text is cut.
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode m) { inputMode_ = m; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag f);
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(ReturnType t) { returnType_ = t; }
    ReturnType getReturnType() const { return returnType_; }
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    /// Priority the box takes touches at (lower runs first).
    void setTouchPriority(int p);
    int getTouchPriority() const { return touchPriority_; }

    /// What the box shows: the text (dots for a password), or the placeholder when empty.
    std::string getDisplayText() const;
    /// True while the placeholder shows.
    bool isShowingPlaceholder() const { return text_.empty(); }
    /// Number of characters of the text.
    int getTextLength() const;
    /// The input method's composition shown at the caret ("" when none).
    const std::string& getComposition() const { return composition_; }
    /// The box's frame in design points, where the input method's candidate window should go.
    Rect getWorldBox() const;
    /// Seconds the caret stays shown, then hidden, while the box has the focus.
    static constexpr float kCaretBlinkSeconds = 0.5f;
    /// True while the caret is drawn (it blinks while the box has the focus).
    bool isCaretShown() const;

    /// Gives this box the focus (the focused one loses it first).
    void beginEditing();
    /// Takes the focus away from this box (nothing when it has none).
    void endEditing();
    bool isEditing() const { return focused() == this; }

    /// The box with the focus, or null.
    static EditBox* focused();
    /// Feeds typed (committed) text to the focused box; it replaces the input method's
    /// composition. False when none has the focus or the text is refused.
    static bool handleTextInput(const std::string& utf8);
    /// Feeds the input method's composition (text being composed, not yet committed; "" when
    /// it is dropped) to the focused box, which shows it underlined at the caret. False when
    /// none has the focus or the text is not UTF-8.
    static bool handleTextEditing(const std::string& utf8);
    /// Deletes the last character of the focused box; false when none has the focus.
    static bool handleBackspace();
    /// Ends editing in the focused box and reports Return; false when none has the focus.
    static bool handleReturn();
    /// Called with the newly focused box, or null when the focus goes (the program turns its
    /// text input on and off with it).
    static void setFocusListener(std::function<void(EditBox*)> listener);

    /// True when `s` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool isValidUtf8(const std::string& s);
    /// Number of code points in well-formed UTF-8.
    static int utf8Length(const std::string& s);

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;

  private:
    bool insert(const std::string& utf8);
    bool deleteBackward();
    std::string filtered(const std::string& utf8) const;
    /// `utf8` as the box shows it (dots for a password).
    std::string shown(const std::string& utf8) const;
    bool hitTest(const Vec2& worldPoint) const;
    void refreshLabel();
    void layout();
    static void setFocus(EditBox* box);
    /// Shows the caret from now on and blinks it from here (focus and every key).
    void restartCaret();
    void stopCaret();

    std::string text_;
    std::string placeholder_;
    std::string fontName_ = "Arial";
    float fontSize_ = 0;  // 0: follows the box height
    Color3B fontColor_ = Color3B::white();
    Color3B placeholderColor_{166, 166, 166};
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::SingleLine;
    InputFlag inputFlag_ = InputFlag::None;
    ReturnType returnType_ = ReturnType::Default;
    EditBoxDelegate* delegate_ = nullptr;
    int touchPriority_ = kDefaultTouchPriority;
    bool registered_ = false;
    bool pressed_ = false;
    Node* background_ = nullptr;  // child
    Node* label_ = nullptr;       // child (a text label when the engine has one)
    std::string composition_;
    Node* compositionLabel_ = nullptr;  // child, shown while composing
    Node* underline_ = nullptr;         // child, under the composition
    Node* caret_ = nullptr;             // child, blinking while the box has the focus
    bool caretOn_ = false;
};

}  // namespace engine
