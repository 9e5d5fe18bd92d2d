// Message dialogs with up to three buttons: one on screen at a time, the rest queued behind it. This
// platform has no dialog of its own: every request yields none unless a dialog factory is installed (the game
// installs one that draws its dialogs in its own window) or a subclass supplies dialogs.
#pragma once

#include "engine/types/delegates/delegate.h"

#include <vector>

namespace Vellum
{
// Called with the result of the chosen button.
using DialogButtonCallback = Delegate1<void, int>;

// What a platform's dialog object answers. The dialog manager's queue does not own dialogs.
class Dialog
{
public:
    virtual ~Dialog() = default;
    virtual void SetText(const char* title, const char* message) = 0;
    // Buttons appear in the order they are added.
    virtual void AddButton(const char* label, const DialogButtonCallback& callback) = 0;
    // The button that Return chooses, and the one that Escape chooses (indices in the order added). The
    // dialog manager's requests leave them at the dialog's own choice; a dialog may ignore them.
    virtual void SetDefaultButton(int index) { (void)index; }
    virtual void SetCancelButton(int index) { (void)index; }
    // Puts the dialog on screen.
    virtual void Show() = 0;
};

struct OneButtonDialogRequest
{
    const char* title;
    const char* message;
    const char* label;
    DialogButtonCallback callback;
    bool show;
};

struct TwoButtonDialogRequest
{
    const char* title;
    const char* message;
    const char* firstLabel;
    DialogButtonCallback firstCallback;
    const char* secondLabel;
    DialogButtonCallback secondCallback;
    bool show;
};

struct ThreeButtonDialogRequest
{
    const char* title;
    const char* message;
    const char* firstLabel;
    DialogButtonCallback firstCallback;
    const char* secondLabel;
    DialogButtonCallback secondCallback;
    const char* thirdLabel;
    DialogButtonCallback thirdCallback;
    bool show;
};

// Main thread only. A request with show true hands the dialog to the queue and returns null; with show false
// it returns the dialog for the caller to add buttons and then AddDialog. Without a dialog implementation
// every request returns null and its callbacks are never called, so callers must not wait for them.
class DialogManager
{
public:
    // Makes a new dialog for CreateDialog, or null. The caller owns the dialog.
    using DialogFactory = Dialog* (*)();

    // Built on first use, destroyed at exit.
    static DialogManager& GetInstance();

    // Installs the factory CreateDialog uses; null goes back to no dialogs.
    void SetDialogFactory(DialogFactory factory) { m_factory = factory; }

    DialogManager() = default;
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;
    virtual ~DialogManager() = default;

    // A new dialog from the installed factory, or null (without one, or when it makes none, logs "Creating a
    // NULL dialog").
    virtual Dialog* CreateDialog();
    virtual Dialog* ShowDialog3(ThreeButtonDialogRequest request);
    virtual Dialog* ShowDialog2(TwoButtonDialogRequest request);
    virtual Dialog* ShowDialog1(OneButtonDialogRequest request);
    virtual Dialog* CreateBasicDialog(const char* title, const char* message, bool show);
    // Appends the dialog; it is shown at once when the queue was empty. Null is ignored.
    virtual void AddDialog(Dialog* dialog);
    // Removes every queue entry of the dialog and, when one was removed, shows the new front dialog. The
    // dialog itself is not destroyed.
    virtual void RemoveDialog(Dialog* dialog);

    // Two buttons: through a platform dialog when this manager makes one (the answer comes later; with
    // cancelable non-zero Escape chooses the first button and Return the second), else through the
    // platform's message box, which blocks and calls the chosen button's callback with its index (0 or 1)
    // before returning; without a display the first button is taken (logged there). A two-button responder
    // (SetTwoButtonResponder) answers in place of either.
    void ShowTwoButtonDialog(const char* title, const char* message, const char* firstLabel,
                             const DialogButtonCallback& firstCallback, const char* secondLabel,
                             const DialogButtonCallback& secondCallback, int cancelable);

    // The window's quit question (SetQuitQuestion's texts): as a dialog when this manager makes one, Yes the
    // default button and No the cancel one, onYes called once Yes is chosen; while that question is queued a
    // second request asks nothing. Else through AskQuitQuestion, which blocks, onYes called before returning
    // when the answer is Yes. A yes/no responder (SetYesNoResponder) answers in place of either.
    void AskQuitQuestion(const DialogButtonCallback& onYes, void* parentWindow);

    // Queued dialogs, the one on screen first.
    const std::vector<Dialog*>& GetQueue() const { return m_queue; }

private:
    // Ends a request: with show, hands the dialog to the queue and returns null; else returns it.
    Dialog* Finish(Dialog* dialog, bool show);

    // The quit question's No: forgets the question.
    void OnQuitDeclined(int button);
    // The quit question's Yes: forgets the question and calls its onYes.
    void OnQuitConfirmed(int button);

    std::vector<Dialog*> m_queue;
    DialogFactory m_factory = nullptr;
    // The quit question while it is queued, and what its Yes calls.
    Dialog* m_quitQuestion = nullptr;
    DialogButtonCallback m_onQuit;
};
} // namespace Vellum
