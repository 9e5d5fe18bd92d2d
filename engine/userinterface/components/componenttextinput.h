// The single-line text field: a text component whose text is typed on the text-entry keyboard. Taking the
// input focus starts editing (the keyboard opens with the field's text), every edit the keyboard reports is
// filtered by the code listeners, cut to "charsLimit" and shown (as asterisks with "maskText"), and losing
// the focus ends editing and raises "OnTextInputFinishedEdit". While empty and not edited the field shows
// its placeholder ("defaultText"). A child quad "caret" blinks at the end of the text while the field edits.
//
// The keyboard is the UI manager's text-entry keyboard (the process-wide one unless a caller set another).
// The input text is UTF-8; the limit counts code points, so a cut never splits a character.
//
// A touch-down takes the focus without starting to edit; the touch-up that follows starts. Focus given any
// other way (by code, by a script) starts at once. Enter does not end editing: a key listener of the field
// may act on it (the debug console runs its command line). Main thread only.
#pragma once

#include "engine/containers/colour.h"
#include "engine/keyboard/keyboard.h"
#include "engine/types/asciistring.h"
#include "engine/types/delegates/event.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/uievent.h"
#include "engine/userinterface/uipropertyref.h"

#include <string>

namespace Vellum
{
class ComponentQuad;

class ComponentTextInput : public ComponentText
{
public:
    // Keyboard kinds a field may ask for ("KeyboardTypePreference").
    static constexpr int kKeyboardText = 0;
    static constexpr int kKeyboardNumberPad = 1;
    static constexpr int kKeyboardEmailAddress = 2;
    static constexpr int kKeyboardUrl = 3;
    // Caret blink phase (seconds into its one-second period) after editing starts and after each edit: the
    // caret shows at 0.5.
    static constexpr float kCaretRestartPhase = 0.42f;

    ComponentTextInput();
    // Takes the field's callback off the keyboard; a field that goes while editing also closes the keyboard.
    ~ComponentTextInput() override;

    static const ComponentType& GetStaticType();

    // The text typed so far (UTF-8): what the field holds, not what it shows.
    const std::string& GetInputText() const { return m_inputText; }
    // Stores text (null: empty) cut to the limit when it is enabled. Fires nothing and does not change what
    // is shown; a change is pushed into the keyboard at the next update while the field edits.
    void SetInputText(const char* text);
    // Opens the keyboard on the field's text; without the focus it asks for the focus instead (focus gained
    // comes back here). Editing starts only while the field holds the focus.
    void StartEditing();
    // Shows the placeholder again when empty, raises the manager's m_onTextInputFinishedEdit and then
    // "OnTextInputFinishedEdit", and closes the keyboard. A masked field also empties the keyboard's text.
    void FinishEditing();
    // With "useFocusColours", the colour becomes "focusColour" (focused) or "unfocusColour".
    void ApplyFocusColour(bool focused);
    // Empties the input text and shows the placeholder (in "unfocusColour" with "useFocusColours") or
    // nothing. Fires nothing.
    void ClearText();
    // The keyboard's report of its whole text after an edit (text valid for the call): filtered by
    // m_onTextChanging, cut to the limit, shown, then m_onTextInputEdited of the manager and
    // "OnTextInputEdited" are raised.
    void OnKeyboardTextChanged(const char* text);

    // The keyboard kind for a preference, compared without regard to case; 0 for anything unknown.
    static int KeyboardTypeFor(const AsciiString& preference);
    // text cut to at most limit code points (limit below 0 counts as 0).
    static std::string LimitCodePoints(const std::string& text, int limit);

    bool IsCaretVisible() const { return m_caretVisible; }
    float GetCaretTimer() const { return m_caretTimer; }
    // The child "caret" (owned by the tree), or null.
    ComponentQuad* GetCaret() const { return m_caret; }
    bool IsTouchPending() const { return m_touchPending; }
    // Whether the next update pushes the input text into the keyboard.
    bool IsKeyboardResyncPending() const { return m_textDirty; }

    // ---- component virtuals ----
    // Blinks and places the caret, pushes a changed input text into the keyboard, then the text's update.
    void Update(float dt) override;
    // Forces one unwrapped line, chooses between the placeholder and the definition's text, finds the caret.
    void OnFinishedLoading() override;
    // "defaultText" replaces the placeholder; enabling or changing the limit cuts the text at once;
    // "maskText" shows a held text the new way at once.
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override;
    // The placeholder goes through the string tables like other text; typed text and masks never do.
    AsciiString GetDisplayText() override;

    // Code listeners that may rewrite a new text (the last argument) before the field takes it.
    Event3<Component*, const std::string&, std::string&> m_onTextChanging;
    // Named events: after every change of the input text, and when editing ends.
    UIEvent1<ComponentTextInput*> m_onTextInputEdited;
    UIEvent1<ComponentTextInput*> m_onTextInputFinishedEdit;

private:
    // The UI manager's text-entry keyboard, else the process-wide one.
    static Keyboard& GetKeyboard();
    // Sets "text" to what the input text shows as: itself, or one asterisk per code point when masked.
    void ShowInputText();
    void PlaceCaret();

    void HandleTouchUp(Component* component, const Vector2& point, bool& handled);
    void HandleTouchDown(Component* component, const Vector2& point, bool& handled);
    void HandleTouchUpHeldOutside(Component* component, const Vector2& point, bool& handled);
    void HandleFocusGained(Component* component, bool& handled);
    void HandleFocusLost(Component* component, bool& handled);

    UIPropertyRef<bool> m_maskText;
    UIPropertyRef<float> m_scrollOffset;
    UIPropertyRef<Colour> m_unfocusColour;
    UIPropertyRef<Colour> m_focusColour;
    UIPropertyRef<AsciiString> m_unfocusAlign;
    UIPropertyRef<AsciiString> m_defaultTextProperty;
    UIPropertyRef<bool> m_useFocusColours;
    UIPropertyRef<bool> m_charsLimitEnabled;
    UIPropertyRef<int> m_charsLimit;
    UIPropertyRef<AsciiString> m_keyboardTypePreference;

    std::string m_inputText;
    float m_caretTimer = 0.0f; // seconds into the blink period
    bool m_caretVisible = false;
    bool m_caretLookedUp = false;
    AsciiString m_defaultText;        // the placeholder
    ComponentQuad* m_caret = nullptr; // a child, owned by the tree
    KeyboardTextChangedDelegate m_keyboardDelegate;
    Keyboard* m_editingKeyboard = nullptr; // the keyboard holding m_keyboardDelegate; not owned
    bool m_textDirty = false;
    bool m_touchPending = false;
};
} // namespace Vellum
