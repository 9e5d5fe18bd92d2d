// The dialogs of the engine's dialog manager drawn in the game's own window: the screen "dialog" over
// whatever is showing, with the title, the message and up to three buttons in the game's fonts and language.
// It is modal: its shade keeps every press from the screens and the play field under it, and the back key
// chooses its cancel button (by default the last) while Return chooses its default one (by default the
// first). The game keeps running and drawing behind it.
//
// A press records the answer; the game's frame runs it afterwards (RunAnswer), outside the UI's input walk:
// the screen is hidden, the dialog leaves the dialog manager's queue (which shows the next one), the chosen
// button's callback is called with the button's index, and the dialog is deleted.
#pragma once

#include "engine/platform/dialogmanager.h"

#include <string>
#include <vector>

namespace Vellum
{
class Component;
}

namespace Pulpstrike
{
// Main thread only. Made by the dialog manager's factory (Install); each deletes itself once answered.
class GameDialog : public Vellum::Dialog
{
public:
    static constexpr const char* kScreenName = "dialog";
    static constexpr int kMaxButtons = 3;

    // Installs (or, with false, removes) the factory that makes the dialog manager's dialogs game dialogs.
    static void Install(bool install);
    // The dialog on screen, or null.
    static GameDialog* GetShown();
    // The back key and Return for the dialog on screen: its cancel or default button is chosen. False, and
    // nothing done, when no dialog is shown.
    static bool TakeBackKey();
    static bool TakeAcceptKey();
    // Once a frame: runs the answer of the dialog on screen, when it has one (see the file comment).
    static void RunAnswer();
    // Forgets every game dialog: hidden, out of the queue, deleted, no callback called (the game's exit).
    static void CloseAll();

    GameDialog() = default;
    ~GameDialog() override;
    GameDialog(const GameDialog&) = delete;
    GameDialog& operator=(const GameDialog&) = delete;

    void SetText(const char* title, const char* message) override;
    // Buttons past the third are dropped (logged).
    void AddButton(const char* label, const Vellum::DialogButtonCallback& callback) override;
    void SetDefaultButton(int index) override { m_defaultButton = index; }
    void SetCancelButton(int index) override { m_cancelButton = index; }
    // Acquires the screen, fills it in and binds its buttons. Without the screen the dialog cannot be
    // answered by the player: it is logged and its cancel button is taken at the next frame.
    void Show() override;

    // Records the answer (the first one stands); out-of-range indices are ignored.
    void Choose(int index);

    const std::string& GetTitle() const { return m_title; }
    const std::string& GetMessage() const { return m_message; }
    int GetButtonCount() const { return int(m_buttons.size()); }
    const std::string& GetButtonLabel(int index) const { return m_buttons[size_t(index)].label; }
    int GetDefaultButton() const;
    int GetCancelButton() const;

private:
    struct Button
    {
        std::string label;
        Vellum::DialogButtonCallback callback;
    };

    void OnButton0(Vellum::Component* button, bool& handled);
    void OnButton1(Vellum::Component* button, bool& handled);
    void OnButton2(Vellum::Component* button, bool& handled);
    void Hide();

    std::string m_title;
    std::string m_message;
    std::vector<Button> m_buttons;
    int m_defaultButton = -1; // -1: the first
    int m_cancelButton = -1;  // -1: the last
    int m_answer = -1;
    Vellum::Component* m_screen = nullptr; // the UI manager's
};
} // namespace Pulpstrike
