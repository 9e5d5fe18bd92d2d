// The game's dialogs on the screen "dialog".
#include "game/screens/gamedialog.h"

#include "engine/debug/debugreport.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/componentvisual.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/screens/menuwiring.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
// Set by Show and cleared by RunAnswer, CloseAll or the destructor. It does not own the dialog;
// the key handlers and RunAnswer find the current dialog through it.
GameDialog* s_shown = nullptr;

// Matches the factory's function pointer type, hence the base class return type. RunAnswer and
// CloseAll delete the dialogs made here.
Vellum::Dialog* MakeGameDialog()
{
    return new GameDialog();
}

constexpr const char* kButtonPaths[GameDialog::kMaxButtons] = {"card.button0", "card.button1",
                                                               "card.button2"};
// The buttons' left edges on the card, by how many there are: centred alone, two apart, three side by side
// across the card's whole width.
constexpr float kButtonLefts[GameDialog::kMaxButtons][GameDialog::kMaxButtons] = {
    {150.0f, 0.0f, 0.0f}, {60.0f, 240.0f, 0.0f}, {5.0f, 150.0f, 295.0f}};

// A path that leads to no text component is skipped, so a screen without a title or message field
// still shows the rest. The screen itself must not be null.
void SetTextAt(Vellum::Component* screen, const char* path, const std::string& text)
{
    if (auto* component = screen->GetComponent<Vellum::ComponentText>(Vellum::AsciiString(path)))
    {
        component->SetText(Vellum::AsciiString(text.c_str()));
    }
}
} // namespace

void GameDialog::Install(bool install)
{
    Vellum::DialogManager::GetInstance().SetDialogFactory(install ? &MakeGameDialog : nullptr);
}

GameDialog* GameDialog::GetShown()
{
    return s_shown;
}

// True means a dialog was up, not that this key decided it: the key is also consumed when an
// answer already stands and Choose ignores it.
bool GameDialog::TakeBackKey()
{
    if (s_shown == nullptr)
    {
        return false;
    }
    s_shown->Choose(s_shown->GetCancelButton());
    return true;
}

bool GameDialog::TakeAcceptKey()
{
    if (s_shown == nullptr)
    {
        return false;
    }
    s_shown->Choose(s_shown->GetDefaultButton());
    return true;
}

void GameDialog::RunAnswer()
{
    GameDialog* dialog = s_shown;
    if (dialog == nullptr || dialog->m_answer < 0)
    {
        return;
    }
    const int answer = dialog->m_answer;
    // Copied out because the button list dies with the dialog, and the callback runs after the
    // delete.
    const Vellum::DialogButtonCallback callback = dialog->m_buttons[size_t(answer)].callback;
    DEBUG_LOG("GameDialog> \"%s\" answered with \"%s\"", dialog->m_title.c_str(),
              dialog->m_buttons[size_t(answer)].label.c_str());
    // Hidden before RemoveDialog, since the next dialog acquires the same screen and a later Hide
    // would switch that one off.
    dialog->Hide();
    // Cleared before RemoveDialog, which may call Show on the next dialog and so set s_shown
    // again. Clearing it afterwards would lose that dialog, and neither keys nor RunAnswer would
    // reach it.
    s_shown = nullptr;
    // The next queued dialog comes up before the callback runs, so a dialog the callback asks for waits
    // behind it as any other would.
    Vellum::DialogManager::GetInstance().RemoveDialog(dialog);
    delete dialog;
    if (!callback.IsEmpty())
    {
        callback(answer);
    }
}

void GameDialog::CloseAll()
{
    Vellum::DialogManager& manager = Vellum::DialogManager::GetInstance();
    if (s_shown != nullptr)
    {
        s_shown->Hide();
    }
    // With this null, the destructors run below skip their own clean-up of the shown dialog, which
    // has been done here.
    s_shown = nullptr;
    // A copy of the queue, because RemoveDialog changes the manager's own list during the loop.
    // Dialogs of another type are left in the queue.
    std::vector<Vellum::Dialog*> queued = manager.GetQueue();
    // Removed from the back, so that no removal shows another of them.
    for (auto it = queued.rbegin(); it != queued.rend(); ++it)
    {
        if (auto* dialog = dynamic_cast<GameDialog*>(*it))
        {
            manager.RemoveDialog(dialog);
            delete dialog;
        }
    }
}

// Covers a dialog deleted while still shown: the modal screen goes away and s_shown is not left
// pointing at freed memory.
GameDialog::~GameDialog()
{
    if (s_shown == this)
    {
        Hide();
        s_shown = nullptr;
    }
}

void GameDialog::SetText(const char* title, const char* message)
{
    // Constructing a std::string from a null pointer is undefined, so null becomes empty text.
    m_title = title != nullptr ? title : "";
    m_message = message != nullptr ? message : "";
}

void GameDialog::AddButton(const char* label, const Vellum::DialogButtonCallback& callback)
{
    if (m_buttons.size() >= size_t(kMaxButtons))
    {
        DEBUG_LOG("GameDialog> \"%s\" has room for %d buttons; \"%s\" is dropped", m_title.c_str(),
                  kMaxButtons, label != nullptr ? label : "");
        return;
    }
    m_buttons.push_back(Button{label != nullptr ? label : "", callback});
}

// The index is checked when read, not when set, so it may be set before the buttons are added. A
// stored 2 with two buttons gives 0.
int GameDialog::GetDefaultButton() const
{
    return m_defaultButton >= 0 && m_defaultButton < GetButtonCount() ? m_defaultButton : 0;
}

// A stored -1 with three buttons gives 2. With no buttons the result is -1, which Choose ignores;
// Show avoids that case by adding a button first.
int GameDialog::GetCancelButton() const
{
    return m_cancelButton >= 0 && m_cancelButton < GetButtonCount() ? m_cancelButton : GetButtonCount() - 1;
}

void GameDialog::Choose(int index)
{
    if (m_answer < 0 && index >= 0 && index < GetButtonCount())
    {
        m_answer = index;
    }
}

void GameDialog::Show()
{
    // Set before the screen is acquired, so RunAnswer also finds a dialog that has no screen and
    // can finish it.
    s_shown = this;
    if (m_buttons.empty())
    {
        // Nothing to press: the dialog still needs a way out.
        m_buttons.push_back(Button{"OK", Vellum::DialogButtonCallback()});
    }
    m_screen =
        gameWork.screenCache != nullptr ? gameWork.screenCache->AcquireScreen(kScreenName, true) : nullptr;
    if (m_screen == nullptr)
    {
        DEBUG_LOG("GameDialog> no screen \"%s\" to ask \"%s\"; taking \"%s\"", kScreenName, m_message.c_str(),
                  m_buttons[size_t(GetCancelButton())].label.c_str());
        // The answer is just recorded here, because Show can run inside RunAnswer's RemoveDialog
        // call; the callback and the delete wait for a later RunAnswer.
        Choose(GetCancelButton());
        return;
    }
    SetTextAt(m_screen, "card.title", m_title);
    SetTextAt(m_screen, "card.message", m_message);
    const ButtonHandler handlers[kMaxButtons] = {ButtonHandler(this, &GameDialog::OnButton0),
                                                 ButtonHandler(this, &GameDialog::OnButton1),
                                                 ButtonHandler(this, &GameDialog::OnButton2)};
    const int count = GetButtonCount();
    // Goes through all three slots, not just the ones in use: the screen is shared between
    // dialogs, and a slot the previous one enabled has to be turned off.
    for (int i = 0; i < kMaxButtons; ++i)
    {
        Vellum::Component* found = BindButton(m_screen, kButtonPaths[i], handlers[i]);
        auto* button = found != nullptr ? found->Cast<Vellum::ComponentButton>() : nullptr;
        if (button == nullptr)
        {
            continue;
        }
        button->SetEnabled(i < count);
        if (i < count)
        {
            button->SetText(Vellum::AsciiString(m_buttons[size_t(i)].label.c_str()));
            const Vector3& at = button->GetPosition();
            // The row is chosen by the number of buttons, the column by the slot: two buttons use
            // row 1 and sit at 60 and 240. Height and depth stay as the layout has them.
            button->SetPosition(Vector3(kButtonLefts[count - 1][i], at.y, at.z));
        }
    }
    m_screen->PlayAnimation(Vellum::AsciiString("animate_in"), true);
    DEBUG_LOG("GameDialog> asks \"%s\": \"%s\"", m_title.c_str(), m_message.c_str());
}

void GameDialog::Hide()
{
    // A null screen marks a dialog that is already hidden or never got one, so a repeated Hide
    // does not touch the screen another dialog may be using.
    if (m_screen == nullptr)
    {
        return;
    }
    m_screen->SetEnabled(false);
    m_screen->Reset();
    // Disabled once more so that the screen ends up off whatever Reset does to its enabled state.
    m_screen->SetEnabled(false);
    m_screen = nullptr;
}

void GameDialog::OnButton0(Vellum::Component* button, bool& handled)
{
    (void)button;
    handled = true;
    Choose(0);
}

void GameDialog::OnButton1(Vellum::Component* button, bool& handled)
{
    (void)button;
    handled = true;
    Choose(1);
}

void GameDialog::OnButton2(Vellum::Component* button, bool& handled)
{
    (void)button;
    handled = true;
    Choose(2);
}
} // namespace Pulpstrike
