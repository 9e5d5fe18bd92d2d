// The UI console: its children, layout, per-frame work, output and the command input's editing.
#include "engine/userinterface/components/componentdebugger.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/font/bakedstringbox.h"
#include "engine/keyboard/keyboard.h"
#include "engine/userinterface/components/componentquad.h"
#include "engine/userinterface/components/componenttextinput.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/uidebuggerstate.h"
#include "engine/userinterface/uievent.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vellum
{
namespace
{
// In the same units as GetWidth. UpdateLayout takes this off the right end of the console's bottom
// row and leaves the rest to the input: a console 640 wide gives an input of 565 and a button
// starting at 565.
constexpr float kButtonWidth = 75.0f;
const Colour kPanelColour(0, 0, 0, 75);
const Colour kStrokeColour(0, 0, 0, 255);

// Walks from the component's own type up through its parents and compares registered names, so a
// derived type passes for its base. A null component has no type to start from and gives false.
bool IsOfType(const Component* component, const AsciiString& typeName)
{
    for (const ComponentType* type = component != nullptr ? component->GetTypeInfo() : nullptr;
         type != nullptr; type = type->GetParent())
    {
        if (type->GetName().Equals(typeName))
        {
            return true;
        }
    }
    return false;
}

// The tail of text (length characters) that holds its last ComponentDebugger::kMaxConsoleLines lines: a
// line ends at a '\n', and characters after the last one are a line still being written.
const char* NewestLines(const char* text, u32 length)
{
    // Counts line ends backwards from the second last character. With a limit of 2, "a\nb\nc\n"
    // skips the final '\n', counts the one after b, then the one after a, and returns "b\nc\n". An
    // unfinished last line counts as one of the lines: "a\nb\nc" gives "b\nc".
    u32 lineEnds = 0;
    // A '\n' that ends the text closes the newest line; the one before it is where that line starts.
    for (u32 i = length > 0 ? length - 1 : 0; i > 0; --i)
    {
        if (text[i - 1] == '\n' && ++lineEnds == ComponentDebugger::kMaxConsoleLines)
        {
            return text + i;
        }
    }
    // Fewer lines than the limit, or an empty text: the whole of it is kept.
    return text;
}
} // namespace

// The type object is built on the first call and shared from then on. Asking ComponentVisual for
// its type here makes sure the parent exists first; IsOfType climbs that parent link.
const ComponentType& ComponentDebugger::GetStaticType()
{
    static const ComponentType s_type("ComponentDebugger", UICT_ComponentDebugger,
                                      &ComponentVisual::GetStaticType());
    return s_type;
}

ComponentDebugger::ComponentDebugger() : m_currentPath(".")
{
    // Set in the body, after the base constructor has run, so that this type is the one that
    // remains.
    m_typeInfo = &GetStaticType();
    m_fontName.Register(this, "fontName", AsciiString());
    m_fontSize.Register(this, "fontSize", 10.0f);
}

ComponentDebugger::~ComponentDebugger()
{
    // The keyboard is shared and outlives this object, so its delegate to OnKeyboardText has to be
    // gone before the object is.
    StopEditingInput();
    // The children go after this part of the object: they must not call back into it on their way out.
    if (m_consoleInput != nullptr)
    {
        using KeyListener = decltype(m_consoleInput->m_keyEvent)::Listener;
        using FocusListener = decltype(m_consoleInput->m_onFocusLostEvent)::Listener;
        // A listener is found by its object and method, so these three removals must name the same
        // pairs that OnInstantiated added. A handler added there needs its removal here.
        m_consoleInput->m_keyEvent.Remove(KeyListener(this, &ComponentDebugger::OnInputKey));
        m_consoleInput->m_onFocusGainedEvent.Remove(
            FocusListener(this, &ComponentDebugger::OnInputFocusGained));
        m_consoleInput->m_onFocusLostEvent.Remove(FocusListener(this, &ComponentDebugger::OnInputFocusLost));
    }
    using PressEvent = UIEvent2<Component*, bool&>;
    if (m_consoleEnterBtn != nullptr)
    {
        if (auto* pressed = dynamic_cast<PressEvent*>(m_consoleEnterBtn->GetEvent("OnButtonPressed")))
        {
            pressed->Remove(PressEvent::Listener(this, &ComponentDebugger::OnEnterPressed));
        }
    }
}

// Returns the parent's child of that id if its type fits, else makes one. A null parent gives
// null, so when m_console can't be had its parts come out null too, and the code using them has to
// check.
Component* ComponentDebugger::FindOrMakeChild(Component* parent, const char* id, const char* typeName,
                                              const char* fallbackType)
{
    if (parent == nullptr)
    {
        return nullptr;
    }
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    // Until a type's own class is registered, the console makes do with its base.
    const char* type = ui->FindComponentBuilder(typeName) != nullptr ? typeName : fallbackType;
    Component* child = parent->FindChild(id);
    // A child from the definition is kept when it is of the wanted type or derived from it. One
    // that merely has the right id is not enough, because the callers cast the result.
    if (child == nullptr || !IsOfType(child, type))
    {
        child = ui->CreateChildComponent(parent, type, id);
    }
    if (child != nullptr)
    {
        // The console finds its parts by id, so they are locked against deletion and renaming.
        child->SetCanDelete(false);
        child->SetCanRename(false);
    }
    return child;
}

// Builds the tree from the top: m_console comes first because the background, output, input and
// button are its children. Sizes and positions are left to UpdateLayout, and fonts are set again
// by ApplyFonts.
void ComponentDebugger::OnInstantiated()
{
    ComponentVisual::OnInstantiated();
    auto asVisual = [](Component* c) { return c != nullptr ? c->Cast<ComponentVisual>() : nullptr; };
    auto asText = [](Component* c) { return c != nullptr ? c->Cast<ComponentText>() : nullptr; };
    auto asQuad = [](Component* c) { return c != nullptr ? c->Cast<ComponentQuad>() : nullptr; };

    m_console = asVisual(FindOrMakeChild(this, "console", "ComponentVisual", "ComponentVisual"));
    m_consoleBg = asQuad(FindOrMakeChild(m_console, "consoleBg", "ComponentQuad", "ComponentQuad"));
    if (m_consoleBg != nullptr)
    {
        m_consoleBg->SetProperty<Colour>("colour", kPanelColour);
    }
    m_consoleOutput = asText(FindOrMakeChild(m_console, "consoleOutput", "ComponentText", "ComponentText"));
    if (m_consoleOutput != nullptr)
    {
        // Printed text and typed commands are to be shown as they stand, not looked up as strings
        // to translate.
        m_consoleOutput->SetProperty<bool>("localiseText", false);
        m_consoleOutput->SetProperty<AsciiString>("alignment", "topLeft");
        m_consoleOutput->SetProperty<int>("maxLines", 0);
        m_consoleOutput->SetProperty<float>("fontSize", m_fontSize.GetValue());
    }
    m_consoleInputBg = asQuad(FindOrMakeChild(m_console, "consoleInputBg", "ComponentQuad", "ComponentQuad"));
    if (m_consoleInputBg != nullptr)
    {
        m_consoleInputBg->SetProperty<Colour>("colour", kPanelColour);
    }
    m_consoleInput =
        asText(FindOrMakeChild(m_console, "consoleInput", "ComponentTextInput", "ComponentText"));
    if (m_consoleInput != nullptr && m_consoleInput->Cast<ComponentTextInput>() != nullptr &&
        m_consoleInput->FindChild("caret") == nullptr)
    {
        // A field made here without its template brings no caret; it looks for one when it finishes loading.
        UserInterfaceManager::GetInstance()->CreateChildComponent(m_consoleInput, "ComponentQuad", "caret");
    }
    if (m_consoleInput != nullptr)
    {
        m_consoleInput->SetProperty<bool>("localiseText", false);
        m_consoleInput->SetProperty<float>("fontSize", m_fontSize.GetValue());
        // Enter reaches SubmitCommandLine through the key event. The focus events matter when the
        // input is a plain ComponentText, which needs this class to run the keyboard for it.
        m_consoleInput->m_keyEvent.Add(this, &ComponentDebugger::OnInputKey);
        m_consoleInput->m_onFocusGainedEvent.Add(this, &ComponentDebugger::OnInputFocusGained);
        m_consoleInput->m_onFocusLostEvent.Add(this, &ComponentDebugger::OnInputFocusLost);
    }
    m_consoleEnterBtn =
        asVisual(FindOrMakeChild(m_console, "consoleEnterBtn", "ComponentButton", "ComponentVisual"));
    if (m_consoleEnterBtn != nullptr)
    {
        m_consoleEnterBtn->SetTextOrTexture("enter");
        // The button may be a bare ComponentVisual when no ComponentButton is registered, so the
        // property is checked for before it is set.
        if (m_consoleEnterBtn->HasProperty<AsciiString>("texture"))
        {
            m_consoleEnterBtn->SetProperty<AsciiString>("texture", "placeholder");
        }
        if (Component* label = m_consoleEnterBtn->FindChild("btnText"))
        {
            label->SetTextOrTexture("enter");
        }
        using PressEvent = UIEvent2<Component*, bool&>;
        // The cast gives null both when the component has no such event and when its signature
        // differs. The press is then not hooked up, and the input's Enter key still submits the
        // line.
        if (auto* pressed = dynamic_cast<PressEvent*>(m_consoleEnterBtn->GetEvent("OnButtonPressed")))
        {
            pressed->Add(this, &ComponentDebugger::OnEnterPressed);
        }
    }
    // The console takes keys and presses whatever its definition says.
    SetInputEnabled(true);
    for (Component* part : {static_cast<Component*>(m_console), static_cast<Component*>(m_consoleInput),
                            static_cast<Component*>(m_consoleEnterBtn)})
    {
        if (part != nullptr)
        {
            part->SetInputEnabled(true);
        }
    }
    m_debugText = asText(FindOrMakeChild(this, "debugTextComponent", "ComponentText", "ComponentText"));
    if (m_debugText != nullptr)
    {
        m_debugText->SetProperty<bool>("localiseText", false);
        m_debugText->SetProperty<AsciiString>("alignment", "topLeft");
        m_debugText->SetProperty<int>("maxLines", 0);
        m_debugText->SetProperty<float>("fontSize", m_fontSize.GetValue());
    }
}

// The workspace size is taken before the first layout. Focus is given once the listeners from
// OnInstantiated are in place, so OnInputFocusGained can hear of it.
void ComponentDebugger::OnFinishedLoading()
{
    ComponentVisual::OnFinishedLoading();
    FitToWorkspace();
    if (m_consoleInput != nullptr)
    {
        m_consoleInput->SetFocus();
    }
    ApplyFonts();
}

void ComponentDebugger::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    ComponentVisual::OnPropertyChanged(entry);
    // Changes made before the component is initialised are passed to the base class alone;
    // OnFinishedLoading applies the size and fonts afterwards.
    if (!IsInitialised() || entry == nullptr)
    {
        return;
    }
    // These comparisons ask which property the entry belongs to, not what value it holds.
    if (m_width == entry || m_height == entry)
    {
        InvalidateLayout();
    }
    else if (m_fontName == entry || m_fontSize == entry)
    {
        ApplyFonts();
        // The input row's height comes from the font's line height, so a new font needs a new
        // layout as well.
        InvalidateLayout();
    }
}

void ComponentDebugger::ApplyFonts()
{
    for (ComponentText* text : {m_consoleOutput, m_consoleInput, m_debugText})
    {
        if (text != nullptr)
        {
            text->SetProperty<AsciiString>("fontName", m_fontName.GetValue());
            text->SetProperty<float>("fontSize", m_fontSize.GetValue());
        }
    }
}

// Runs on every update while the debugger is enabled, so that the console follows a resized
// workspace. Width and height are written only when they differ, since a change to either
// invalidates the layout.
void ComponentDebugger::FitToWorkspace()
{
    const Vector2T<float> size = UserInterfaceManager::GetInstance()->GetWorkspaceSize();
    SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    if (m_width.GetValue() != size.x)
    {
        m_width.SetValue(size.x);
    }
    if (m_height.GetValue() != size.y)
    {
        m_height.SetValue(size.y);
    }
}

// Windowed, the console takes the left half and the watch text the right. In full screen both span
// the width, the watch text stops above the input row, and the output is switched off because it
// would lie in the same place.
void ComponentDebugger::UpdateLayout()
{
    const float w = GetWidth();
    const float h = GetHeight();
    const bool full = bool(m_fullScreen);
    // Stands in until the input has baked text to measure.
    float lineHeight = 50.0f;
    if (m_consoleInput != nullptr && m_consoleInput->GetBakedStringBox() != nullptr)
    {
        lineHeight = float(m_consoleInput->GetBakedStringBox()->GetLineHeight()) * 1.25f;
    }
    // The row is 15% of the height, but no lower than a line and a quarter of text. At a height of
    // 720 that is 108; with the fallback of 50, the line height wins below about 333.
    const float inputHeight = std::max(lineHeight, 0.15f * h);
    const float consoleWidth = full ? w : w * 0.5f;
    auto place = [](ComponentVisual* c, float x, float y, float width, float height)
    {
        if (c != nullptr)
        {
            c->SetPosition(Vector3(x, y, 0.0f));
            c->SetProperty<float>("width", width);
            c->SetProperty<float>("height", height);
        }
    };
    auto stroke = [](ComponentText* text)
    {
        if (text != nullptr)
        {
            text->SetProperty<float>("strokeSize", 1.0f);
            text->SetProperty<Colour>("strokeColour", kStrokeColour);
        }
    };
    if (m_debugText != nullptr)
    {
        if (full)
        {
            place(m_debugText, 0.0f, 0.0f, w, h - inputHeight);
        }
        else
        {
            // Beside the console there is no input row to spare, so the pane runs the full height.
            place(m_debugText, w * 0.5f, 0.0f, w * 0.5f, h);
        }
        stroke(m_debugText);
        m_debugText->SetProperty<bool>("blocksinputfromgame", true);
    }
    if (m_console != nullptr)
    {
        place(m_console, 0.0f, 0.0f, consoleWidth, h);
        m_console->SetProperty<bool>("blocksinputfromgame", true);
    }
    place(m_consoleBg, 0.0f, 0.0f, consoleWidth, h);
    if (m_consoleOutput != nullptr)
    {
        place(m_consoleOutput, 0.0f, 0.0f, consoleWidth, h - inputHeight);
        stroke(m_consoleOutput);
        // Set on the output itself, while HidePanes and ShowPanes switch its parent. Showing the
        // panes again therefore doesn't bring the output back in full screen.
        m_consoleOutput->SetEnabled(!full);
    }
    place(m_consoleInput, 0.0f, h - inputHeight, consoleWidth - kButtonWidth, inputHeight);
    stroke(m_consoleInput);
    place(m_consoleInputBg, 0.0f, h - inputHeight, consoleWidth - kButtonWidth, inputHeight);
    place(m_consoleEnterBtn, consoleWidth - kButtonWidth, h - inputHeight, kButtonWidth, inputHeight);
}

// The base class is updated even while the debugger is disabled; fitting, scrolling and the watch
// text are skipped then.
void ComponentDebugger::Update(float dt)
{
    ComponentVisual::Update(dt);
    if (!UIDebuggerState::Get().m_enabled)
    {
        return;
    }
    FitToWorkspace();
    if (m_consoleOutput != nullptr && m_consoleOutput->GetBakedStringBox() != nullptr && m_console != nullptr)
    {
        const VellumRectangleT<float> bounds = m_consoleOutput->GetBakedStringBox()->GetBounds();
        const float inputHeight = m_consoleInput != nullptr ? m_consoleInput->GetHeight() : 0.0f;
        // The bounds come mirrored while the UI updates with y downwards: only their extent counts.
        const float textHeight = std::fabs(bounds.bottom - bounds.top);
        // Puts the end of the text just above the input row. With a console of 720 and a row of
        // 108, text 200 high starts at 412; text 900 high starts at -288, so the oldest lines run
        // off the top. This replaces the y of 0 given by UpdateLayout.
        const float y = m_console->GetHeight() - inputHeight - textHeight;
        m_consoleOutput->SetPosition(Vector3(0.0f, y, 0.0f));
    }
    RefreshWatchPane();
}

// Shows the component named by the shared state's watch path. With an empty path, or one that
// finds no component, the pane keeps its last text.
void ComponentDebugger::RefreshWatchPane()
{
    const UIDebuggerState& state = UIDebuggerState::Get();
    if (state.m_watchPath[0] == 0 || m_debugText == nullptr)
    {
        return;
    }
    // The path is a fixed buffer. Its terminator is looked for within the buffer's size before the
    // string is built, which would otherwise read past the end.
    if (std::memchr(state.m_watchPath, 0, UIDebuggerState::kWatchPathSize) == nullptr)
    {
        DEBUG_PANIC("The target component path length exceeds the allocated buffer. Perhaps it is missing a "
                    "null-terminator.");
        return;
    }
    Component* watched = UserInterfaceManager::GetInstance()->GetComponent(AsciiString(state.m_watchPath));
    if (watched == nullptr)
    {
        return;
    }
    // Mode 1 dumps the animations; other modes list the members.
    const AsciiString text =
        m_watchMode == 1 ? watched->DumpAnimations(m_watchAnimation) : watched->DescribeMembers();
    // The description is made anew on each call, but the property is set only when the text
    // differs, which spares the text component needless changes.
    if (!m_debugText->GetProperty<AsciiString>("text").GetValue().Equals(text))
    {
        m_debugText->SetProperty<AsciiString>("text", text);
    }
}

// Appends without adding a line end, so several calls can build one line. Null prints as empty
// text. The stored text is cut to its newest lines on each call, which keeps it from growing
// without end.
void ComponentDebugger::PrintToConsole(const char* text)
{
    const char* shown = text != nullptr ? text : "";
    // The text goes in as an argument, not as the format, so a '%' in it is printed as it is.
    DebugPrintf<const char*>("ComponentDebugger.console> %s", shown);
    if (m_consoleOutput != nullptr)
    {
        AsciiString all = m_consoleOutput->GetProperty<AsciiString>("text").GetValue();
        all += shown;
        // NewestLines returns a pointer into "all", so that string has to stay alive and unchanged
        // until the new one is made.
        m_consoleOutput->SetProperty<AsciiString>("text",
                                                  AsciiString(NewestLines(all.c_str(), all.Length())));
    }
    InvalidateLayout();
}

void ComponentDebugger::PrintLine(std::string text)
{
    // Leaves room for a terminator within kPrintBufferSize. The line end is printed separately
    // below, so cutting a long text doesn't lose it.
    if (text.size() > kPrintBufferSize - 1)
    {
        text.resize(kPrintBufferSize - 1);
    }
    PrintToConsole(text.c_str());
    PrintToConsole("\n");
}

void ComponentDebugger::HidePanes()
{
    for (Component* pane : {static_cast<Component*>(m_debugText), static_cast<Component*>(m_console)})
    {
        if (pane != nullptr)
        {
            pane->SetEnabled(false);
        }
    }
}

void ComponentDebugger::ShowPanes()
{
    for (Component* pane : {static_cast<Component*>(m_debugText), static_cast<Component*>(m_console)})
    {
        if (pane != nullptr)
        {
            pane->SetEnabled(true);
        }
    }
}

// ---- the command input ----

AsciiString ComponentDebugger::GetInputLine() const
{
    return m_consoleInput != nullptr ? m_consoleInput->GetProperty<AsciiString>("text").GetValue()
                                     : AsciiString();
}

void ComponentDebugger::ClearInput()
{
    if (m_consoleInput == nullptr)
    {
        return;
    }
    m_consoleInput->SetProperty<AsciiString>("text", AsciiString());
    // The keyboard's buffer would bring the old line back with the next key.
    Keyboard& keyboard = Keyboard::GetInstance();
    // The keyboard is shared, so its text is cleared only when it is serving this input: either
    // this class is editing, or the input has the focus and, as a ComponentTextInput, does its own
    // editing.
    if (keyboard.IsActive() && (m_editingInput || m_consoleInput->HasFocus()))
    {
        keyboard.SetText("");
    }
}

// Takes Enter alone, and only while the input has the focus. Other keys are left unhandled for the
// input's own editing.
void ComponentDebugger::OnInputKey(Component* sender, const u32& key, bool& handled)
{
    if (sender != m_consoleInput || m_consoleInput == nullptr || !m_consoleInput->HasFocus() ||
        key != kEnterKey)
    {
        return;
    }
    handled = true;
    SubmitCommandLine();
}

void ComponentDebugger::OnEnterPressed(Component* sender, bool& handled)
{
    (void)sender;
    (void)handled;
    SubmitCommandLine();
}

// True when FindOrMakeChild had to settle for a plain ComponentText. A real text input talks to
// the keyboard itself, and a second delegate from here would compete with it.
bool ComponentDebugger::EditsInputItself() const
{
    return m_consoleInput != nullptr && !IsOfType(m_consoleInput, "ComponentTextInput");
}

void ComponentDebugger::OnInputFocusGained(Component* sender, bool& handled)
{
    (void)sender;
    (void)handled;
    // The flag keeps a repeated focus event from restarting the session, which would begin again
    // from the stored line.
    if (!EditsInputItself() || m_editingInput)
    {
        return;
    }
    Keyboard& keyboard = Keyboard::GetInstance();
    // The delegate is in place before editing begins, so no change of text from the new session is
    // missed.
    keyboard.SetTextChangedDelegate(KeyboardTextChangedDelegate(this, &ComponentDebugger::OnKeyboardText));
    keyboard.BeginEditing(GetInputLine().c_str(), 0);
    m_editingInput = true;
}

void ComponentDebugger::OnInputFocusLost(Component* sender, bool& handled)
{
    (void)sender;
    (void)handled;
    StopEditingInput();
}

// Can be called at any time: without a session of its own it does nothing. Both the loss of focus
// and the destructor come through here.
void ComponentDebugger::StopEditingInput()
{
    if (!m_editingInput)
    {
        return;
    }
    // Cleared before the keyboard is touched, so a call that comes back in during the shutdown
    // returns at once.
    m_editingInput = false;
    Keyboard& keyboard = Keyboard::GetInstance();
    // Editing is ended only if this delegate was still there to remove. If another user has since
    // set its own, the keyboard is left to it.
    if (keyboard.RemoveTextChangedDelegate(
            KeyboardTextChangedDelegate(this, &ComponentDebugger::OnKeyboardText)))
    {
        keyboard.EndEditing();
    }
}

// Copies the keyboard's whole text into the input, not just the latest key; null empties the line.
void ComponentDebugger::OnKeyboardText(const char* text)
{
    if (m_consoleInput != nullptr)
    {
        m_consoleInput->SetProperty<AsciiString>("text", AsciiString(text != nullptr ? text : ""));
    }
}

// ---- the settings file ----

s32 ComponentDebugger::LoadSettings(ComponentDebuggerSettings& settings)
{
    return settings.Load(ComponentDebuggerSettings::kDefaultPath);
}

// Starts the profile list afresh from the default settings file. Unlike CmdLoadSettings, it leaves
// m_maxProfileFrames alone.
void ComponentDebugger::CmdAddDefaults()
{
    m_profileItems.clear();
    ComponentDebuggerSettings settings;
    LoadSettings(settings);
    for (const AsciiString& item : settings.m_profileItems)
    {
        AddProfileItem(item);
    }
    DebugPrintf("ComponentDebugger::CmdAddDefaults> Done.\n");
}

// Adds the file's items to those already listed, without clearing them first, and takes over its
// frame limit.
void ComponentDebugger::CmdLoadSettings()
{
    ComponentDebuggerSettings settings;
    LoadSettings(settings);
    for (const AsciiString& item : settings.m_profileItems)
    {
        AddProfileItem(item);
    }
    m_maxProfileFrames = settings.m_maxProfileFrames;
    DebugPrintf("ComponentDebugger::CmdLoadSettings> Max frames set to: %u\n", m_maxProfileFrames);
}

bool ComponentDebugger::ApplySettingsFile(const char* path)
{
    if (path == nullptr || !File::Exists(path))
    {
        return false;
    }
    ComponentDebuggerSettings settings;
    // Load reports success as 0. The file is read into a local object first, so a failed load
    // leaves the shared state untouched.
    if (settings.Load(path) != 0)
    {
        return false;
    }
    settings.ApplyTo(UIDebuggerState::Get());
    return true;
}

// Takes a snapshot of the shared debugger state and writes that; the result is the one Save gives.
bool ComponentDebugger::SaveSettingsFile(const char* path)
{
    ComponentDebuggerSettings settings;
    settings.TakeFrom(UIDebuggerState::Get());
    return settings.Save(path);
}
} // namespace Vellum
