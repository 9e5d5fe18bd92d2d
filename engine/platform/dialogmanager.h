// Message dialogs with up to three buttons: one on screen at a time, the rest queued behind it. This
// platform has no dialog of its own, so every request yields none unless a subclass supplies dialogs.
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
    virtual void Reserved1() {}
    virtual void Reserved2() {}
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
    // Built on first use, destroyed at exit.
    static DialogManager& GetInstance();

    DialogManager() = default;
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;
    virtual ~DialogManager() = default;

    // A new platform dialog, or null (this platform: logs "Creating a NULL dialog").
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

    // Two buttons: through a platform dialog when this manager makes one (the answer comes later), else
    // through the platform's message box, which blocks and calls the chosen button's callback with its
    // index (0 or 1) before returning; without a display the first button is taken (logged there). cancelable
    // is passed on to a platform dialog's request only.
    void ShowTwoButtonDialog(const char* title, const char* message, const char* firstLabel,
                             const DialogButtonCallback& firstCallback, const char* secondLabel,
                             const DialogButtonCallback& secondCallback, int cancelable);

    // Queued dialogs, the one on screen first.
    const std::vector<Dialog*>& GetQueue() const { return m_queue; }

private:
    // Ends a request: with show, hands the dialog to the queue and returns null; else returns it.
    Dialog* Finish(Dialog* dialog, bool show);

    std::vector<Dialog*> m_queue;
};
} // namespace Vellum
