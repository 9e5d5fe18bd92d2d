// The text field: its properties and listeners, editing on the text-entry keyboard, the limit and the mask,
// the placeholder and the blinking caret.
#include "engine/userinterface/components/componenttextinput.h"

#include "engine/debug/debugreport.h"
#include "engine/font/bakedstringbox.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/fancybakedstring.h"
#include "engine/types/utf8string.h"
#include "engine/userinterface/components/componentquad.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
// The phase runs from 0 to 1 over one second, and the caret shows in the second half of it.
constexpr float kCaretShowPhase = 0.5f;
// The caret is this many line heights tall and starts this many above the line.
constexpr float kCaretHeightScale = 1.2f;
constexpr float kCaretRaiseScale = 0.1f;
constexpr float kCaretEpsilon = 0.001f;

// True if any axis is off by the tolerance or more, so rounding noise does not make PlaceCaret
// write the position again.
bool Differs(const Vector3& a, const Vector3& b)
{
    return std::fabs(a.x - b.x) >= kCaretEpsilon || std::fabs(a.y - b.y) >= kCaretEpsilon ||
           std::fabs(a.z - b.z) >= kCaretEpsilon;
}
} // namespace

const ComponentType& ComponentTextInput::GetStaticType()
{
    static const ComponentType s_type("ComponentTextInput", UICT_ComponentTextInput,
                                      &ComponentText::GetStaticType());
    return s_type;
}

ComponentTextInput::ComponentTextInput()
{
    // Set after the base constructor has run, so this type's record is the one that stays.
    m_typeInfo = &GetStaticType();
    RegisterEvent("OnTextInputEdited", &m_onTextInputEdited);
    RegisterEvent("OnTextInputFinishedEdit", &m_onTextInputFinishedEdit);

    const Colour white(255, 255, 255, 255);
    m_maskText.Register(this, "maskText", false);
    m_scrollOffset.Register(this, "scrollOffset", 0.0f);
    m_unfocusColour.Register(this, "unfocusColour", white);
    m_focusColour.Register(this, "focusColour", white);
    m_unfocusAlign.Register(this, "unfocusAlign", AsciiString());
    m_defaultTextProperty.Register(this, "defaultText", AsciiString());
    m_useFocusColours.Register(this, "useFocusColours", false);
    m_charsLimitEnabled.Register(this, "charsLimitEnabled", false);
    m_charsLimit.Register(this, "charsLimit", 0);
    m_keyboardTypePreference.Register(this, "KeyboardTypePreference", AsciiString());

    // Kept as a member because removal needs the same delegate; what RemoveTextChangedDelegate
    // returns then tells whether the keyboard still works for this field.
    m_keyboardDelegate = KeyboardTextChangedDelegate(this, &ComponentTextInput::OnKeyboardTextChanged);

    m_onTouchUpEvent.Add(this, &ComponentTextInput::HandleTouchUp);
    m_onTouchDownEvent.Add(this, &ComponentTextInput::HandleTouchDown);
    m_onTouchUpHeldOutsideEvent.Add(this, &ComponentTextInput::HandleTouchUpHeldOutside);
    m_onFocusGainedEvent.Add(this, &ComponentTextInput::HandleFocusGained);
    m_onFocusLostEvent.Add(this, &ComponentTextInput::HandleFocusLost);
}

ComponentTextInput::~ComponentTextInput()
{
    // If another field has taken the keyboard over, the removal fails, and the keyboard and its
    // text are left to that field.
    if (m_editingKeyboard != nullptr && m_editingKeyboard->RemoveTextChangedDelegate(m_keyboardDelegate))
    {
        // A field deleted while editing never hears that it lost the focus: close the keyboard here, or it
        // would swallow every key with nobody to edit for.
        if (m_editingKeyboard->IsActive())
        {
            m_editingKeyboard->EndEditing();
        }
        if (m_maskText.GetValue())
        {
            m_editingKeyboard->SetText("");
        }
    }
}

Keyboard& ComponentTextInput::GetKeyboard()
{
    Keyboard* keyboard = UserInterfaceManager::GetInstance()->GetTextEntryKeyboard();
    // Falls back to the general keyboard when the manager has no text-entry one.
    return keyboard != nullptr ? *keyboard : Keyboard::GetInstance();
}

// ---- text -------------------------------------------------------------------------------------------------

std::string ComponentTextInput::LimitCodePoints(const std::string& text, int limit)
{
    // Counts code points, not bytes, so the cut never splits a multi-byte character: "añb" limited
    // to 2 gives "añ", which is 3 bytes long. A negative limit counts as 0 and gives an empty
    // text.
    const u32 kept = u32(std::max(limit, 0));
    if (Utf8StringProxy(text.c_str()).GetCodePointCount() <= kept)
    {
        return text;
    }
    Utf8StringIterator it(text.c_str());
    it.Advance(int(kept));
    return text.substr(0, size_t(it.GetPosition() - text.c_str()));
}

void ComponentTextInput::SetInputText(const char* text)
{
    const std::string given = text != nullptr ? text : "";
    const std::string kept =
        m_charsLimitEnabled.GetValue() ? LimitCodePoints(given, m_charsLimit.GetValue()) : given;
    // A text the limit shortened marks the keyboard for the cut too, even when the field holds it already
    // cut; a held text longer than a new limit is cut.
    if (m_inputText != given || kept != given)
    {
        m_inputText = kept;
        m_textDirty = true;
    }
}

void ComponentTextInput::ShowInputText()
{
    if (m_maskText.GetValue())
    {
        // One star per code point, so an accented letter shows as one. Only the shown text is
        // masked; m_inputText keeps what was typed.
        const u32 count = Utf8StringProxy(m_inputText.c_str()).GetCodePointCount();
        SetText(AsciiString(std::string(count, '*').c_str()));
    }
    else
    {
        SetText(AsciiString(m_inputText.c_str()));
    }
}

void ComponentTextInput::OnKeyboardTextChanged(const char* text)
{
    const std::string proposed = text != nullptr ? text : "";
    std::string accepted = proposed;
    // Listeners see the proposed text and may replace the accepted one before the limit is applied
    // to it.
    m_onTextChanging.Invoke(this, proposed, accepted);
    if (proposed != accepted)
    {
        // SetInputText cannot notice every correction: with "12" held, "12x" typed and "12"
        // accepted, it sees no change, yet the keyboard must lose its "x".
        m_textDirty = true;
    }
    SetInputText(accepted.c_str());
    ShowInputText();
    // The layout at once, so that the caret lands on the new text in this frame.
    if (m_bakedStringBox != nullptr)
    {
        if (m_bRebuildRequired)
        {
            Rebuild();
        }
        else
        {
            RebuildText();
            UpdateBakedString();
        }
    }
    m_caretTimer = kCaretRestartPhase;
    m_caretVisible = true;
    if (m_caret != nullptr)
    {
        // Hidden until Update turns it on again, which places it against the new text in the same
        // pass. Otherwise it could show at its old position.
        m_caret->SetEnabled(false);
    }
    // Listeners at the manager hear of the edit before the field's own.
    UserInterfaceManager::GetInstance()->m_onTextInputEdited.Invoke(this);
    m_onTextInputEdited.Invoke(this);
}

void ComponentTextInput::ClearText()
{
    // Empties the input without going through OnKeyboardTextChanged, so no edit events are raised.
    // The placeholder is only shown text and is never stored as input.
    SetInputText("");
    if (!m_defaultText.IsEmpty())
    {
        if (m_useFocusColours.GetValue())
        {
            m_colour.SetValue(m_unfocusColour.GetValue());
        }
        SetText(m_defaultText);
    }
    else
    {
        SetText(AsciiString());
    }
}

AsciiString ComponentTextInput::GetDisplayText()
{
    // Only the placeholder takes the base class's way to the display text. Typed text that happens
    // to equal the placeholder is shown as typed, because m_inputText is not empty then.
    if (!m_defaultText.IsEmpty() && m_localiseText.GetValue() && m_inputText.empty() &&
        m_text.GetValue().Equals(m_defaultText))
    {
        return ComponentText::GetDisplayText();
    }
    return m_text.GetValue();
}

// ---- editing ----------------------------------------------------------------------------------------------

int ComponentTextInput::KeyboardTypeFor(const AsciiString& preference)
{
    // Letter case does not matter, and an empty or unknown preference gives the plain text
    // keyboard.
    if (preference.EqualsNoCase("url"))
    {
        return kKeyboardUrl;
    }
    if (preference.EqualsNoCase("emailaddress"))
    {
        return kKeyboardEmailAddress;
    }
    if (preference.EqualsNoCase("numberpad"))
    {
        return kKeyboardNumberPad;
    }
    return kKeyboardText;
}

void ComponentTextInput::ApplyFocusColour(bool focused)
{
    if (m_useFocusColours.GetValue())
    {
        m_colour.SetValue(focused ? m_focusColour.GetValue() : m_unfocusColour.GetValue());
    }
}

void ComponentTextInput::StartEditing()
{
    // Without focus this only asks for it. HandleFocusGained then calls back here, unless a touch
    // is pending, in which case the release starts the editing.
    if (!HasFocus())
    {
        SetFocus();
        return;
    }
    m_alignment.SetValue(AsciiString("textbox"));
    m_colour.SetValue(m_focusColour.GetValue());
    // Takes the placeholder away, but only when nothing has been entered.
    if (m_inputText.empty() && m_text.GetValue().Equals(m_defaultText))
    {
        SetText(AsciiString());
    }
    Keyboard& keyboard = GetKeyboard();
    keyboard.SetTypePreference(uintptr_t(KeyboardTypeFor(m_keyboardTypePreference.GetValue())));
    keyboard.SetTextChangedDelegate(m_keyboardDelegate);
    // Remembered so that FinishEditing and the destructor deal with this very keyboard, even if
    // GetKeyboard would return another by then.
    m_editingKeyboard = &keyboard;
    // Where the field shows, for a keyboard that makes room for it: whole units towards zero.
    const float y = GetWorldPosition().y + m_scrollOffset.GetValue();
    // Converting a float outside the range of s32 is undefined, hence the clamp, and a value that
    // is not finite becomes 0. 10.7 gives 10 and -10.7 gives -10, which the unsigned parameter
    // carries as its wrapped bit pattern.
    const s32 row = std::isfinite(y) ? s32(std::clamp(y, -2147483520.0f, 2147483520.0f)) : 0;
    keyboard.BeginEditing(m_inputText.c_str(), u32(row));
    m_caretVisible = true;
    m_caretTimer = kCaretRestartPhase;
    if (m_bakedStringBox != nullptr)
    {
        m_bRebuildRequired = true;
    }
}

void ComponentTextInput::FinishEditing()
{
    m_caretTimer = 0.0f;
    m_alignment.SetValue(m_unfocusAlign.GetValue());
    // An empty field shows its placeholder again; entered text stays as it is shown.
    if (m_inputText.empty())
    {
        if (m_useFocusColours.GetValue())
        {
            m_colour.SetValue(m_unfocusColour.GetValue());
        }
        SetText(m_defaultText);
    }
    // Raised before the keyboard is closed, so during these events m_inputText is final but the
    // delegate may still be attached.
    UserInterfaceManager::GetInstance()->m_onTextInputFinishedEdit.Invoke(this);
    m_onTextInputFinishedEdit.Invoke(this);
    // The pointer is null if the focus goes before editing began, for example between touch down
    // and touch up.
    Keyboard& keyboard = m_editingKeyboard != nullptr ? *m_editingKeyboard : GetKeyboard();
    // Only the keyboard this field opened is closed: another field may have taken it over meanwhile.
    if (keyboard.RemoveTextChangedDelegate(m_keyboardDelegate))
    {
        keyboard.EndEditing();
        // A secret typed into a masked field must not stay in the shared keyboard for the next field.
        if (m_maskText.GetValue())
        {
            keyboard.SetText("");
        }
    }
    m_editingKeyboard = nullptr;
}

// ---- listeners --------------------------------------------------------------------------------------------

void ComponentTextInput::HandleTouchDown(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    (void)point;
    // Must be set before SetFocus: the focus event would otherwise start editing on the press
    // instead of on the release.
    m_touchPending = true;
    SetFocus();
    handled = true;
}

void ComponentTextInput::HandleTouchUp(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    (void)point;
    // Cleared before SetFocus, so a focus gained only now starts editing through
    // HandleFocusGained. The check for an active keyboard then prevents a second start.
    m_touchPending = false;
    SetFocus();
    if (!GetKeyboard().IsActive())
    {
        StartEditing();
    }
    handled = true;
}

void ComponentTextInput::HandleTouchUpHeldOutside(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    (void)point;
    m_touchPending = false;
    // A release outside does not fetch the focus; editing starts only if the field still has it
    // from the press.
    if (HasFocus() && !GetKeyboard().IsActive())
    {
        StartEditing();
        // Taken, or the manager would end the press by taking the focus back and editing would stop at once.
        handled = true;
    }
}

void ComponentTextInput::HandleFocusGained(Component* component, bool& handled)
{
    if (component != this)
    {
        return;
    }
    if (!m_touchPending)
    {
        StartEditing();
    }
    handled = true;
}

void ComponentTextInput::HandleFocusLost(Component* component, bool& handled)
{
    if (component != this)
    {
        return;
    }
    m_touchPending = false;
    FinishEditing();
    handled = true;
}

// ---- component virtuals -----------------------------------------------------------------------------------

void ComponentTextInput::Update(float dt)
{
    if (HasFocus())
    {
        m_caretTimer += dt;
        // Keeps only the fraction, so 1.3 becomes 0.3 and even a long frame leaves the phase in
        // the range from 0 up to 1.
        m_caretTimer -= std::floor(m_caretTimer);
        m_caretVisible = m_caretTimer >= kCaretShowPhase;
    }
    else
    {
        m_caretVisible = false;
    }
    if (m_caret != nullptr && m_caret->IsEnabled() != m_caretVisible)
    {
        m_caret->SetEnabled(m_caretVisible);
    }
    if (m_caretVisible && m_caret != nullptr && m_bakedStringBox != nullptr)
    {
        PlaceCaret();
    }
    // The flag stays set until the keyboard is active and the field has focus, so a text changed
    // earlier is not lost.
    if (m_textDirty && HasFocus())
    {
        Keyboard& keyboard = GetKeyboard();
        if (keyboard.IsActive())
        {
            keyboard.SetText(m_inputText.c_str());
            m_textDirty = false;
        }
    }
    ComponentText::Update(dt);
}

// Puts the caret behind the last line of the laid-out text. Both m_caret and m_bakedStringBox must
// be set; Update checks them before the call.
void ComponentTextInput::PlaceCaret()
{
    Vector3 position = GetTextOffset();
    const auto& lines = m_bakedStringBox->GetLines();
    if (!lines.empty() && lines.back() != nullptr && lines.back()->GetMainText() != nullptr)
    {
        const VellumRectangleT<s32>& bounds = lines.back()->GetMainText()->GetBounds();
        position.x += float(bounds.right - bounds.left);
        // The caret's own width and the right margin are taken off, so with a long text the caret
        // stops inside the field.
        const float limit =
            GetWidth() - GetEffectiveOrigin().x - float(m_marginsRight.GetValue()) - m_caret->GetWidth();
        position.x = std::min(position.x, limit);
    }
    const float lineHeight = float(m_bakedStringBox->GetLineHeight());
    const float caretHeight = lineHeight * kCaretHeightScale;
    if (std::fabs(caretHeight - m_caret->GetHeight()) >= kCaretEpsilon)
    {
        // A line height of 20 gives a caret 24 high with its origin at 2, which lifts it above the
        // line.
        m_caret->SetProperty<float>("height", caretHeight);
        m_caret->SetProperty<Vector3>("origin", Vector3(0.0f, lineHeight * kCaretRaiseScale, 0.0f));
    }
    if (Differs(position, m_caret->GetPosition()))
    {
        m_caret->SetPosition(position);
    }
}

void ComponentTextInput::OnFinishedLoading()
{
    // One unwrapped line, set before the text's own loading so that it builds only once.
    m_maxLines.SetValue(1);
    m_clip.SetValue(AsciiString("local"));
    m_confineToHeight.SetValue(false);
    m_alignment.SetValue(AsciiString("textbox"));
    ComponentText::OnFinishedLoading();

    m_defaultText = m_defaultTextProperty.GetValue();
    if (m_defaultText.IsEmpty())
    {
        // A definition's text is the field's first input, shown as the field shows input: cut to the limit
        // and masked.
        SetInputText(m_text.GetValue().c_str());
        ShowInputText();
    }
    else
    {
        // Input starts empty, so the placeholder below counts as shown text only.
        SetInputText("");
        SetText(m_defaultText);
    }
    if (m_useFocusColours.GetValue())
    {
        m_colour.SetValue(m_unfocusColour.GetValue());
    }
    m_caretTimer = 0.0f;
    m_caretVisible = false;
    // The search is made once; loading again neither repeats it nor reports a missing caret twice.
    if (!m_caretLookedUp)
    {
        m_caret = GetComponent<ComponentQuad>("caret");
        if (m_caret != nullptr)
        {
            m_caret->SetEnabled(false);
        }
        else
        {
            DEBUG_PANIC("ComponentTextInput could not find its' caret ComponentQuad.");
        }
        m_caretLookedUp = true;
    }
}

void ComponentTextInput::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    ComponentText::OnPropertyChanged(entry);
    if (!IsInitialised())
    {
        return;
    }
    if (m_defaultTextProperty == entry)
    {
        m_defaultText = m_defaultTextProperty.GetValue();
    }
    // Turning the mask on or off shows the held text the new way at once (the placeholder stays as it is).
    if (m_maskText == entry && !m_inputText.empty())
    {
        ShowInputText();
    }
    const bool limitChanged = m_charsLimit == entry && m_charsLimitEnabled.GetValue();
    const bool limitEnabled = m_charsLimitEnabled == entry && m_charsLimitEnabled.GetValue();
    if (limitChanged || limitEnabled)
    {
        // The held text goes through the same path as typing, so listeners may alter it and the
        // edit events are raised. With "abcdef" held, a new limit of 4 leaves "abcd" and marks the
        // keyboard for the same cut. Switching the limit off does not bring cut text back.
        const std::string copy = m_inputText;
        OnKeyboardTextChanged(copy.c_str());
    }
}
} // namespace Vellum
