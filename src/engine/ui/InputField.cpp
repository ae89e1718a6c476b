/*
 * Edits one line of UTF-8 text at a byte-offset caret, and mirrors the text, the placeholder and a
 * blinking caret onto other interface components. One focus slot per engine decides which field
 * accepts typed text and deletions. Those edits finish in Changed, which refreshes the display
 * before raising onValueChanged. LateUpdate then places the caret from the current state. The
 * caret must stay on a character boundary, because inserting and erasing cut the string at that
 * byte.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The field being edited in each engine.
struct Focus {
    InputField* field = nullptr;
};
InputField*& FocusedField() { return Engine::Current().Service<Focus>().field; }
constexpr float BlinkPeriod = 1.0f; // seconds for one on/off cycle of the caret

// UTF-8 bytes after the first have the form 10xxxxxx: in "é" (C3 A9), A9 & C0 gives 80.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Trusts the lead byte alone, so the result can reach past the end of a cut-off string; callers
// that slice by it clamp it first.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1; // a stray byte counts as one character
}

size_t CountCodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Clamps to the end, then backs up to the start of a character. In "aé" (61 C3 A9) offset 2
// becomes 1, while 3 is the end and stays.
size_t Boundary(const std::string& s, size_t p) {
    if (p > s.size()) p = s.size();
    while (p > 0 && p < s.size() && IsContinuation(s[p]))
        --p;
    return p;
}

bool IsDigit(std::string_view ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }

} // namespace

InputField* InputField::Focused() { return FocusedField(); }

// Walks up from the pressed object, so a press on a child of the field, such as its text, keeps
// the edit going. A null object matches nothing and ends it.
void InputField::PointerPressed(GameObject* pressed) {
    InputField* f = FocusedField();
    if (!f) return;
    for (GameObject* o = pressed; o; o = o->parent())
        if (o == &f->gameObject()) return;
    f->DeactivateInputField();
}

std::string InputField::Limit(std::string t) const {
    if (mCharacterLimit <= 0) return t;
    size_t n = 0;
    // With a limit of 2, "aéb" starts its third character at byte 3, so the text is cut there and
    // keeps "aé" whole.
    for (size_t i = 0; i < t.size(); i += CodePointLength(static_cast<unsigned char>(t[i])))
        if (++n > static_cast<size_t>(mCharacterLimit)) {
            t.resize(i);
            break;
        }
    return t;
}

void InputField::SetTextWithoutNotify(std::string t) {
    mText = Limit(std::move(t));
    // The old offset may lie past the end of the new text or inside one of its characters.
    mCaret = Boundary(mText, mCaret);
    UpdateDisplay();
}

void InputField::text(std::string t) {
    t = Limit(std::move(t));
    // Compared after the cut, so an overlong text that shortens to the current one raises no
    // event.
    if (t == mText) return;
    SetTextWithoutNotify(std::move(t));
    onValueChanged.Invoke(mText);
}

void InputField::textComponent(Text* t) {
    mTextComponent = t;
    UpdateDisplay();
}

void InputField::caretPosition(size_t p) {
    mCaret = Boundary(mText, p);
    mBlinkStart = Time::unscaledTime();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (FocusedField() == this) return;
    // The previous field reports its end of edit before this one takes the slot.
    if (FocusedField()) FocusedField()->DeactivateInputField();
    FocusedField() = this;
    mCaret = mText.size();
    mBlinkStart = Time::unscaledTime();
}

void InputField::DeactivateInputField() {
    if (FocusedField() != this) return;
    // Focus is released before the event, so a handler already sees the field as unfocused and can
    // activate another one without it being cleared here.
    FocusedField() = nullptr;
    UpdateDisplay();
    onEndEdit.Invoke(mText);
}

bool InputField::Accepts(std::string_view ch, size_t at, const std::string& text) const {
    if (mContentType == ContentType::Standard) return true;
    // With "-5" in the field, a digit is refused at offset 0 but accepted from offset 1 on, and a
    // second minus is refused everywhere.
    bool minusInFront = !text.empty() && text[0] == '-';
    if (ch == "-") return at == 0 && !minusInFront;
    if (at == 0 && minusInFront) return false; // nothing goes before the sign
    if (IsDigit(ch)) return true;
    if (mContentType == ContentType::DecimalNumber && ch == ".") return text.find('.') == std::string::npos;
    return false;
}

bool InputField::ProcessText(std::string_view utf8) {
    if (!isFocused() || !IsInteractable()) return false;
    bool changed = false;
    size_t count = CountCodePoints(mText);
    for (size_t i = 0; i < utf8.size();) {
        // A sequence cut off at the end of the input is taken as the bytes that remain.
        size_t len = std::min(CodePointLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        std::string_view ch = utf8.substr(i, len);
        i += len;
        unsigned char lead = static_cast<unsigned char>(ch[0]);
        if (lead < 0x20 || lead == 0x7f) continue; // control characters (Enter is Submit)
        if (mCharacterLimit > 0 && count >= static_cast<size_t>(mCharacterLimit)) break;
        // Checks against the text as built so far, so "1.2.3" typed into an empty decimal field
        // becomes "1.23".
        if (!Accepts(ch, mCaret, mText)) continue;
        mText.insert(mCaret, ch);
        mCaret += ch.size();
        ++count;
        changed = true;
    }
    // One notification covers the whole input, however many characters went in.
    if (changed) Changed();
    return changed;
}

bool InputField::Backspace() {
    if (!isFocused() || !IsInteractable() || mCaret == 0) return false;
    size_t prev = mCaret - 1;
    // Steps back over continuation bytes to the lead byte: in "aé" with the caret at 3, bytes 1
    // and 2 go and the caret lands on 1.
    while (prev > 0 && IsContinuation(mText[prev]))
        --prev;
    mText.erase(prev, mCaret - prev);
    mCaret = prev;
    Changed();
    return true;
}

bool InputField::DeleteForward() {
    if (!isFocused() || !IsInteractable() || mCaret >= mText.size()) return false;
    size_t len = std::min(CodePointLength(static_cast<unsigned char>(mText[mCaret])), mText.size() - mCaret);
    // The caret offset stays valid, since the following text moves up to it.
    mText.erase(mCaret, len);
    Changed();
    return true;
}

// Positive counts move towards the end, negative ones towards the start, a whole character per
// step; a count too large stops at the end of the text.
void InputField::MoveCaret(int characters) {
    size_t p = mCaret;
    for (; characters > 0 && p < mText.size(); --characters) {
        ++p;
        while (p < mText.size() && IsContinuation(mText[p]))
            ++p;
    }
    for (; characters < 0 && p > 0; ++characters) {
        --p;
        while (p > 0 && IsContinuation(mText[p]))
            --p;
    }
    caretPosition(p);
}

void InputField::Changed() {
    // Restarting the blink keeps the caret visible right after an edit.
    mBlinkStart = Time::unscaledTime();
    UpdateDisplay();
    onValueChanged.Invoke(mText);
}

bool InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return true;
    // Must come before the caret is placed, because taking focus puts it at the end of the text.
    // If the field already has focus this does nothing and the press only moves the caret.
    ActivateInputField();
    if (Text* t = mTextComponent.get()) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(t->rectTransform(), e.position, nullptr,
                                                                     local))
            caretPosition(t->IndexAtX(local.x));
    }
    return true;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (FocusedField() == this) FocusedField() = nullptr; // no end-of-edit report while the screen goes away
    if (Image* caret = mCaretImage.get()) caret->enabled(false);
}

void InputField::UpdateDisplay() {
    if (Text* t = mTextComponent.get()) t->text(mText);
    if (Graphic* p = mPlaceholder.get()) p->enabled(mText.empty());
}

void InputField::LateUpdate() {
    // Also picks up a placeholder assigned since the last frame, whose setter refreshes nothing.
    UpdateDisplay();
    // Swaps the sprite only when focus changes; the empty sprite removes the override, so the
    // image shows its own again.
    if (mFocusedSprite && isFocused() != mShowingFocus) {
        mShowingFocus = isFocused();
        if (auto* image = dynamic_cast<Image*>(targetGraphic()))
            image->overrideSprite(mShowingFocus ? mFocusedSprite : UISprite());
    }
    Text* t = mTextComponent.get();
    bool focused = isFocused() && t;
    // The caret is made on first focus, as a child of the text so that it shares its coordinates,
    // and takes no raycasts so that it never covers the text for presses.
    if (focused && !mCaretImage) {
        GameObject* caret = GameObject::Create("Caret", &t->gameObject());
        caret->AddComponent<RectTransform>();
        auto* image = caret->AddComponent<Image>();
        image->raycastTarget(false);
        mCaretImage = image;
    }
    Image* caret = mCaretImage.get();
    if (!caret) return;
    // Visible in the first half of each period: 1.3 s after the restart leaves 0.3 and shows it,
    // 1.7 s leaves 0.7 and hides it.
    bool on = focused && std::fmod(Time::unscaledTime() - mBlinkStart, BlinkPeriod) < BlinkPeriod / 2;
    caret->enabled(on);
    if (!on) return;
    caret->color(mCaretColor);
    RectTransform& rt = caret->rectTransform();
    // Anchoring at the text's pivot puts the reference point at the text's local origin, so the
    // position below is in the text's own coordinates. The two anchors coincide, so the size given
    // is the full size.
    Vector2 anchor = t->rectTransform().pivot();
    rt.Set(anchor, anchor, {0.5f, 0.5f}, {t->CaretX(mCaret), t->LineCenterY()},
           {mCaretWidth, t->LineHeight() * 0.8f});
}

} // namespace engine
