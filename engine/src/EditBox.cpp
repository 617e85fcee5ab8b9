/*
 * Implements a text entry field whose keyboard input arrives through static handlers and goes to
 * the one box that has the focus. Committed text passes through insert(), which checks, filters
 * and trims it before it joins text_, while text still being composed is kept apart in
 * composition_. Changes to either, or to the look, end in refreshLabel(), which places the label,
 * the composition, its underline and the caret. setFocus() is the single place where the focus
 * moves from box to box, with the delegates told in a fixed order. Touches claim the focus on
 * release inside the box and drop it on a press elsewhere.
 */
#include "engine/EditBox.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"

#if __has_include("engine/LabelTTF.h")
#include "engine/LabelTTF.h"
// Without the label header the box still edits its text, but no label, caret or underline is
// created and refreshLabel() does nothing.
#define ENGINE_EDITBOX_HAS_LABEL 1
#endif
#if __has_include("engine/Sprite.h")
#include "engine/Sprite.h"
#define ENGINE_EDITBOX_HAS_SPRITE 1
#endif

namespace engine {

namespace {

// Not an owning pointer: the destructor clears it, so it can't outlive the box it names.
EditBox* g_focused = nullptr;
std::function<void(EditBox*)>& focusListener() {
    static std::function<void(EditBox*)> f;
    return f;
}

constexpr float kPadding = 4;                     // points between the frame and the text
const char* const kPasswordDot = "\xE2\x80\xA2";  // U+2022 BULLET

/// Length of the UTF-8 sequence starting at s[i] when it is well-formed, else 0.
size_t sequenceLength(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, cp = c & 0x07;
    else
        return 0;  // continuation byte, overlong lead (C0, C1) or past F4
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects values that a shorter form could hold, and UTF-16 surrogates. E0 80 80 decodes to 0,
    // below 0x800, and ED A0 80 decodes to 0xD800, so both are refused.
    if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return n;
}

/// Byte length of the first `count` characters of well-formed UTF-8.
size_t prefixBytes(const std::string& s, int count) {
    size_t i = 0;
    // Steps at least one byte even on a malformed sequence, so the loop always moves on. For a
    // two-byte character followed by "a", a count of 1 gives 2 bytes.
    for (int k = 0; k < count && i < s.size(); ++k) i += std::max<size_t>(1, sequenceLength(s, i));
    return std::min(i, s.size());
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool EditBox::isValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = sequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Counts the bytes that start a character and skips continuation bytes, which is right only for
// well-formed text. These are code points, so a letter with a separate combining accent counts as
// two.
int EditBox::utf8Length(const std::string& s) {
    int count = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

EditBox* EditBox::create(const Size& size, const char* backgroundSpriteName) {
    // A null name becomes an empty string, which means a box without a background.
    return createWith<EditBox>(&EditBox::initWithSizeAndBackground, size,
                               std::string(backgroundSpriteName ? backgroundSpriteName : ""));
}

EditBox::EditBox() = default;

EditBox::~EditBox() {
    // No delegate call from a half-destroyed box; the program still hears the focus went.
    if (g_focused == this) {
        g_focused = nullptr;
        if (focusListener()) focusListener()(nullptr);
    }
    if (registered_) Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

bool EditBox::initWithSizeAndBackground(const Size& size, const std::string& background) {
    anchor_ = {0.5f, 0.5f};
    if (!background.empty()) {
#ifdef ENGINE_EDITBOX_HAS_SPRITE
        if (Sprite* bg = Sprite::create(background)) {
            background_ = bg;
            // The negative order keeps the background behind the text.
            Node::addChild(bg, -1);
        }
#endif
        if (!background_) log("EditBox: background %s not found", background.c_str());
    }
#ifdef ENGINE_EDITBOX_HAS_LABEL
    if (LabelTTF* composition = LabelTTF::create()) {
        compositionLabel_ = composition;
        composition->setHorizontalAlignment(TextHAlignment::Left);
        composition->setVisible(false);
        Node::addChild(composition);
    }
    if (LayerColor* underline = LayerColor::create({255, 255, 255, 255}, 1, 1)) {
        underline_ = underline;
        underline->setVisible(false);
        Node::addChild(underline);
    }
    if (LayerColor* caret = LayerColor::create({255, 255, 255, 255}, 1, 1)) {
        caret_ = caret;
        caret->setVisible(false);
        Node::addChild(caret);
    }
    // The text's own label is the last child: what a box is asked for first.
    if (LabelTTF* label = LabelTTF::create()) {
        label_ = label;
        label->setHorizontalAlignment(TextHAlignment::Left);
        Node::addChild(label);
    }
#endif
    // Long text is shifted left past the frame by refreshLabel(), and clipping hides that part.
    setClippingToBounds(true);
    // Comes after the children are made, because it runs layout(), which sizes and places them.
    setContentSize(size);
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    layout();
}

void EditBox::layout() {
    const Size& s = contentSize_;
    if (background_) {
        const Size bs = background_->getContentSize();
        background_->setAnchorPoint({0.5f, 0.5f});
        background_->setPosition(s.width / 2, s.height / 2);
        // Stretches the sprite to the box. A sprite with no area is left unscaled, which avoids a
        // division by zero.
        if (bs.width > 0 && bs.height > 0)
            background_->setScale(s.width / bs.width, s.height / bs.height);
    }
    refreshLabel();
}

void EditBox::refreshLabel() {
#ifdef ENGINE_EDITBOX_HAS_LABEL
    auto* label = static_cast<LabelTTF*>(label_);
    if (!label) return;
    // With no font size set, the text takes 60% of the box height but at least 8: a box 40 high
    // gets size 24.
    const float size = fontSize_ > 0 ? fontSize_ : std::max(8.0f, contentSize_.height * 0.6f);
    const bool composing = !composition_.empty();
    label->setFontName(fontName_);
    label->setFontSize(size);
    // The placeholder gives way as soon as something is being composed, as it would for a
    // typed letter.
    label->setString(composing && text_.empty() ? std::string() : getDisplayText());
    label->setColor(isShowingPlaceholder() ? placeholderColor_ : fontColor_);
    auto* composition = static_cast<LabelTTF*>(compositionLabel_);
    float compositionWidth = 0, compositionHeight = 0;
    if (composition) {
        composition->setVisible(composing);
        if (composing) {
            composition->setFontName(fontName_);
            composition->setFontSize(size);
            composition->setString(shown(composition_));
            composition->setColor(fontColor_);
            compositionWidth = composition->getContentSize().width;
            compositionHeight = composition->getContentSize().height;
        }
    }
    // An empty label counts as zero wide, whatever size it reports, so the composition and caret
    // start at the left edge.
    const float textWidth = label->getString().empty() ? 0 : label->getContentSize().width;
    // Text wider than the box keeps its end in view, where the caret and the composition are.
    const float room = contentSize_.width - 2 * kPadding;
    const float wide = textWidth + compositionWidth;
    // In a box 100 wide the room is 92. Text 120 wide gets left = 100 - 4 - 120 = -24, so it ends
    // at 96, just inside the padding.
    const float left = wide > room ? contentSize_.width - kPadding - wide : kPadding;
    const float middle = contentSize_.height / 2;
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(left, middle);
    if (composition && composing) {
        composition->setAnchorPoint({0.0f, 0.5f});
        composition->setPosition(left + textWidth, middle);
    }
    if (caret_) {
        // After the composition: where the next committed character will go.
        const float height = std::min(contentSize_.height - 2, size * 1.15f);
        caret_->setVisible(isEditing() && caretOn_);
        caret_->setColor(fontColor_);
        caret_->setContentSize({1.5f, std::max(1.0f, height)});
        // Over an empty box the placeholder is only a hint: the caret stays at the start.
        const float at = text_.empty() && !composing ? left : left + wide + 1;
        // The limit keeps the caret inside the clipped area. In the 100 wide box with text 120
        // wide, it stands at -24 + 120 + 1 = 97, under the limit of 98.
        caret_->setPosition(std::min(at, contentSize_.width - kPadding / 2), middle - height / 2);
    }
    if (underline_) {
        underline_->setVisible(composing);
        if (composing) {
            underline_->setColor(fontColor_);
            underline_->setContentSize({compositionWidth, 1});
            // The line runs along the lower edge of the composed text, but not below the box,
            // where it would be clipped.
            underline_->setPosition(left + textWidth,
                                    std::max(0.0f, middle - compositionHeight / 2));
        }
    }
#endif
}

std::string EditBox::getDisplayText() const {
    if (text_.empty()) return placeholder_;
    return shown(text_);
}

// Masks a password with one bullet per character, not per byte, so a three-byte character shows a
// single dot. The composition goes through here too, so it isn't readable while being typed.
std::string EditBox::shown(const std::string& utf8) const {
    if (inputFlag_ != InputFlag::Password) return utf8;
    std::string dots;
    for (int i = 0, n = utf8Length(utf8); i < n; ++i) dots += kPasswordDot;
    return dots;
}

Rect EditBox::getWorldBox() const {
    const Vec2 a = convertToWorldSpace({0, 0});
    const Vec2 b = convertToWorldSpace({contentSize_.width, contentSize_.height});
    // Two opposite corners are enough for a box that is moved or scaled; min and abs keep the size
    // positive if a parent mirrors it.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

int EditBox::getTextLength() const { return utf8Length(text_); }

// Text set by the program skips the input mode's filter and doesn't call the delegate; only the
// length limit applies. A limit of zero or less means no limit. Refused text leaves the old one in
// place.
void EditBox::setText(const std::string& utf8) {
    if (!isValidUtf8(utf8)) {
        log("EditBox: text that is not UTF-8 refused");
        return;
    }
    text_ = maxLength_ > 0 ? utf8.substr(0, prefixBytes(utf8, maxLength_)) : utf8;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& utf8) {
    if (!isValidUtf8(utf8)) {
        log("EditBox: placeholder that is not UTF-8 refused");
        return;
    }
    placeholder_ = utf8;
    refreshLabel();
}

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
    refreshLabel();
}

void EditBox::setFontName(const std::string& name) {
    fontName_ = name;
    refreshLabel();
}

void EditBox::setFontSize(float size) {
    fontSize_ = size;
    refreshLabel();
}

void EditBox::setFontColor(const Color3B& c) {
    fontColor_ = c;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& c) {
    placeholderColor_ = c;
    refreshLabel();
}

void EditBox::setMaxLength(int characters) {
    maxLength_ = characters;
    if (maxLength_ > 0 && getTextLength() > maxLength_) {
        // Cuts at a character boundary, so the shortened text stays valid UTF-8. The delegate
        // isn't told.
        text_.resize(prefixBytes(text_, maxLength_));
        refreshLabel();
    }
}

void EditBox::setInputFlag(InputFlag f) {
    inputFlag_ = f;
    refreshLabel();
}

void EditBox::setTouchPriority(int p) {
    if (touchPriority_ == p) return;
    touchPriority_ = p;
    if (registered_) {
        TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
        // The priority is handed over at registration, so a registered box has to be taken out and
        // added again. An unregistered one uses the new value in onEnter().
        d->removeDelegate(this);
        d->addTargetedDelegate(this, touchPriority_, true);
    }
}

// Keeps only the characters the input mode allows, looking at whole characters. The input must
// already be valid UTF-8, as insert() makes sure: a malformed byte has length 0 and the loop would
// never get past it.
std::string EditBox::filtered(const std::string& utf8) const {
    std::string out;
    // One decimal point is allowed across the existing text and the addition together. With "1.5"
    // in the box, typing ".2" adds just "2".
    bool hasPoint = text_.find('.') != std::string::npos;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = sequenceLength(utf8, i);
        const char c = utf8[i];
        const bool ascii = n == 1;
        bool keep = true;
        switch (inputMode_) {
            case InputMode::Numeric:
                keep = ascii && isDigit(c);
                break;
            case InputMode::Decimal:
                keep = ascii && (isDigit(c) || (c == '.' && !hasPoint));
                if (keep && c == '.') hasPoint = true;
                break;
            case InputMode::PhoneNumber:
                keep = ascii && (isDigit(c) ||
                                 std::string_view("+-() *#").find(c) != std::string_view::npos);
                break;
            case InputMode::EmailAddress:
            case InputMode::Url:
                // Addresses take no spaces or control characters; characters beyond ASCII pass.
                // The modes below differ in allowing the space.
                keep = !ascii || (c > ' ' && c != 0x7F);
                break;
            case InputMode::SingleLine:
                keep = !ascii || (c >= ' ' && c != 0x7F);
                break;
            case InputMode::Any:
                // Line breaks are kept in this mode alone; tabs and carriage returns are still
                // dropped.
                keep = !ascii || c == '\n' || (c >= ' ' && c != 0x7F);
                break;
        }
        if (keep) {
            std::string piece = utf8.substr(i, n);
            // Only ASCII letters are raised, since other alphabets can't be changed by byte
            // arithmetic.
            if (ascii && inputFlag_ == InputFlag::InitialCapsAllCharacters && c >= 'a' && c <= 'z')
                piece[0] = static_cast<char>(c - 'a' + 'A');
            out += piece;
        }
        i += n;
    }
    return out;
}

bool EditBox::insert(const std::string& utf8) {
    if (!isValidUtf8(utf8)) {
        log("EditBox: typed text that is not UTF-8 refused");
        return false;
    }
    std::string add = filtered(utf8);
    if (maxLength_ > 0) {
        // Measured after filtering, so refused characters don't use up room. With a limit of 5 and
        // 3 characters present, an addition of 4 is cut to 2.
        const int room = std::max(0, maxLength_ - getTextLength());
        add.resize(prefixBytes(add, room));
    }
    if (add.empty()) return false;
    text_ += add;
    refreshLabel();
    // Called last, when the text and label already agree, because the delegate may change the box
    // or move the focus from here.
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
    return true;
}

bool EditBox::deleteBackward() {
    if (text_.empty()) return false;
    // Walks back from the last byte over continuation bytes to the one that starts the character.
    // For the bytes 61 C3 A9 it stops at index 1, leaving "a".
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.resize(i);
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
    return true;
}

EditBox* EditBox::focused() { return g_focused; }

bool EditBox::isCaretShown() const { return caret_ && caret_->isVisible(); }

// Shows the caret at once and starts its blinking anew, so it stays visible while keys keep
// coming. It also redraws, which callers that only changed the composition rely on.
void EditBox::restartCaret() {
    caretOn_ = true;
    schedule(
        [this](float) {
            caretOn_ = !caretOn_;
            // A blink changes just the caret's visibility, so the text needn't be laid out again.
            if (caret_) caret_->setVisible(isEditing() && caretOn_);
        },
        "caret", kCaretBlinkSeconds);
    refreshLabel();
}

void EditBox::stopCaret() {
    caretOn_ = false;
    unschedule("caret");
    refreshLabel();
}

void EditBox::setFocus(EditBox* box) {
    // Asking for the focus a box already has sends no second begin call.
    if (g_focused == box) return;
    EditBox* old = g_focused;
    // Set before any delegate is called, so focused() gives the new answer inside the callbacks,
    // and a nested change of focus can be noticed below.
    g_focused = box;
    // What the input method was composing belonged to the box that had the focus.
    if (old) {
        old->composition_.clear();
        old->stopCaret();
    }
    if (box) box->restartCaret();
    if (old && old->delegate_) old->delegate_->editBoxEditingDidEnd(old);
    if (g_focused != box) return;  // the delegate moved the focus itself
    if (box && box->delegate_) box->delegate_->editBoxEditingDidBegin(box);
    // Passes the current focus instead of box, since the begin callback may have moved it.
    if (focusListener()) focusListener()(g_focused);
}

void EditBox::setFocusListener(std::function<void(EditBox*)> listener) {
    focusListener() = std::move(listener);
}

void EditBox::beginEditing() {
    // Keeps the box alive through the delegate calls, which may drop the last other reference to
    // it.
    RefPtr<EditBox> keep(this);
    setFocus(this);
}

void EditBox::endEditing() {
    // A box without the focus must not take it away from the one that has it.
    if (g_focused != this) return;
    RefPtr<EditBox> keep(this);
    setFocus(nullptr);
}

bool EditBox::handleTextInput(const std::string& utf8) {
    if (!g_focused) return false;
    // Holds the box that had the focus at the start, as the change callback may release it or
    // focus another.
    RefPtr<EditBox> keep(g_focused);
    // The commit replaces the composition even when the box filters all of it away.
    if (!keep->composition_.empty() && isValidUtf8(utf8)) keep->composition_.clear();
    const bool typed = keep->insert(utf8);
    // The delegate may have moved the focus on the change.
    if (keep->isEditing()) keep->restartCaret();
    return typed;
}

// Replaces the text being composed. It neither joins text_ nor reaches the filter or the delegate,
// and an empty string ends the composition.
bool EditBox::handleTextEditing(const std::string& utf8) {
    if (!g_focused) return false;
    if (!isValidUtf8(utf8)) {
        log("EditBox: composition that is not UTF-8 refused");
        return false;
    }
    // The composition is shown on one line, so line breaks are left out. Testing single bytes is
    // fine, because these values never occur inside a longer UTF-8 sequence.
    std::string line;
    for (char c : utf8)
        if (c != '\n' && c != '\r') line += c;
    g_focused->composition_ = std::move(line);
    g_focused->restartCaret();
    return true;
}

bool EditBox::handleBackspace() {
    if (!g_focused) return false;
    RefPtr<EditBox> keep(g_focused);
    // While composing, the input method edits its own text: the committed one stays.
    if (keep->composition_.empty()) keep->deleteBackward();
    if (keep->isEditing()) keep->restartCaret();
    // True even if there was nothing to delete: a focused box uses up the key either way.
    return true;
}

bool EditBox::handleReturn() {
    if (!g_focused) return false;
    // Return while composing is the input method's commit, not the end of the entry.
    if (!g_focused->composition_.empty()) return true;
    RefPtr<EditBox> keep(g_focused);
    // The focus ends before editBoxReturn() is called, so a delegate can move on to the next box
    // from there without having that undone.
    keep->endEditing();
    if (keep->delegate_) keep->delegate_->editBoxReturn(keep.get());
    return true;
}

bool EditBox::hitTest(const Vec2& worldPoint) const {
    // A box under a hidden parent can't be seen, so it must not be hit either.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

void EditBox::onEnter() {
    Node::onEnter();
    if (!registered_) {
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_,
                                                                           true);
        registered_ = true;
    }
}

void EditBox::onExit() {
    if (registered_) {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        registered_ = false;
    }
    // Forgets a press in progress, so a late release can't focus a box that has left the scene.
    pressed_ = false;
    // Done while the box is still whole, so its delegate gets the end call that the destructor
    // leaves out.
    endEditing();
    Node::onExit();
}

bool EditBox::onTouchBegan(Touch* touch) {
    if (!hitTest(touch->getLocation())) {
        // A tap anywhere else takes the focus away, without taking the touch from others.
        endEditing();
        return false;
    }
    // Claims the touch but leaves the focus alone until the release.
    pressed_ = true;
    return true;
}

void EditBox::onTouchEnded(Touch* touch) {
    if (!pressed_) return;
    pressed_ = false;
    // Sliding off the box before letting go cancels the tap.
    if (hitTest(touch->getLocation())) beginEditing();
}

}  // namespace engine
