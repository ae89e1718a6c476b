#pragma once
// A one-line text entry. A press focuses it (the caret goes to the pressed place); typed text and
// backspace then edit it at the caret, raising onValueChanged with the new text after each change.
// Submit (the Enter key) or a press anywhere else ends the edit, raising onEndEdit with the text.
//
// Keyboard text reaches the focused field through ProcessText / Backspace / Submit; the application
// shell feeds them from its text input (InputField::Focused() says where to, and whether to show an
// on-screen keyboard).
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class Text;

class InputField : public Selectable {
public:
    enum class ContentType {
        Standard,      // any printable text
        IntegerNumber, // digits, with a minus sign in front
        DecimalNumber, // digits, one decimal point, a minus sign in front
    };

    const char* TypeName() const override { return "InputField"; }

    const std::string& text() const { return mText; }
    // Replaces the text (cut to characterLimit); raises onValueChanged when it changed.
    void text(std::string t);
    void SetTextWithoutNotify(std::string t);

    Text* textComponent() const { return mTextComponent.get(); }
    void textComponent(Text* t);
    // Shown while the text is empty.
    Graphic* placeholder() const { return mPlaceholder.get(); }
    void placeholder(Graphic* g) { mPlaceholder = g; }
    ContentType contentType() const { return mContentType; }
    void contentType(ContentType c) { mContentType = c; }
    // Most characters accepted; 0 for no limit.
    int characterLimit() const { return mCharacterLimit; }
    void characterLimit(int n) { mCharacterLimit = n < 0 ? 0 : n; }
    Color caretColor() const { return mCaretColor; }
    void caretColor(Color c) { mCaretColor = c; }
    float caretWidth() const { return mCaretWidth; }
    void caretWidth(float w) { mCaretWidth = w; }
    // Shown on the target image while the field is being edited (none: no change).
    void focusedSprite(UISprite s) { mFocusedSprite = std::move(s); }

    // Byte offset of the caret in the text (always at a character boundary).
    size_t caretPosition() const { return mCaret; }
    void caretPosition(size_t p);

    bool isFocused() const { return Focused() == this; }
    void ActivateInputField();
    // Ends the edit; raises onEndEdit when the field was focused.
    void DeactivateInputField();

    // Inserts typed UTF-8 text at the caret (characters the content type refuses are dropped);
    // false when nothing was inserted or the field is not focused.
    bool ProcessText(std::string_view utf8);
    // Removes the character before / after the caret.
    bool Backspace();
    bool DeleteForward();
    void MoveCaret(int characters);
    void MoveCaretToStart() { caretPosition(0); }
    void MoveCaretToEnd() { caretPosition(mText.size()); }
    // Ends the edit as the Enter key does.
    void Submit() { DeactivateInputField(); }

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    // The field being edited, if any.
    static InputField* Focused();
    // Called by the interface for every press: a press outside the focused field ends its edit.
    static void PointerPressed(GameObject* pressed);

    bool OnPointerDown(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool Accepts(std::string_view ch, size_t at, const std::string& text) const;
    std::string Limit(std::string t) const;
    void Changed();
    void UpdateDisplay();

    std::string mText;
    size_t mCaret = 0;
    Ref<Text> mTextComponent;
    Ref<Graphic> mPlaceholder;
    Ref<Image> mCaretImage;
    ContentType mContentType = ContentType::Standard;
    int mCharacterLimit = 0;
    Color mCaretColor{1, 1, 1, 1};
    float mCaretWidth = 3;
    float mBlinkStart = 0;
    UISprite mFocusedSprite;
    bool mShowingFocus = false;
};

} // namespace engine
