// The dialog queue and the one-, two- and three-button requests built on top of each other.
#include "engine/platform/dialogmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/platform/messagebox.h"

#include <algorithm>

namespace Vellum
{
// Builds dialogs in layers and feeds them to a queue whose front entry is on screen. ShowDialog3
// starts from ShowDialog2, which starts from ShowDialog1, which starts from CreateBasicDialog; a
// layer adds its own button and lets Finish queue the dialog or return it. AddDialog and
// RemoveDialog drive the queue and decide when a dialog is shown. ShowTwoButtonDialog and
// AskQuitQuestion prefer that queue, answered later through callbacks, and fall back on the
// blocking functions of messagebox.h, which they also use when a responder is installed.
DialogManager& DialogManager::GetInstance()
{
    static DialogManager s_manager;
    return s_manager;
}

Dialog* DialogManager::CreateDialog()
{
    Dialog* dialog = m_factory != nullptr ? m_factory() : nullptr;
    if (dialog == nullptr)
    {
        DEBUG_LOG("Creating a NULL dialog");
    }
    return dialog;
}

Dialog* DialogManager::Finish(Dialog* dialog, bool show)
{
    if (show)
    {
        AddDialog(dialog);
        return nullptr;
    }
    return dialog;
}

Dialog* DialogManager::CreateBasicDialog(const char* title, const char* message, bool show)
{
    Dialog* dialog = CreateDialog();
    if (dialog == nullptr)
    {
        return nullptr;
    }
    dialog->SetText(title, message);
    return Finish(dialog, show);
}

Dialog* DialogManager::ShowDialog1(OneButtonDialogRequest request)
{
    // Passing false keeps the dialog out of the queue until its button is on it; with an empty
    // queue it would otherwise be shown at once without one.
    Dialog* dialog = CreateBasicDialog(request.title, request.message, false);
    if (dialog == nullptr)
    {
        return nullptr;
    }
    dialog->AddButton(request.label, request.callback);
    return Finish(dialog, request.show);
}

Dialog* DialogManager::ShowDialog2(TwoButtonDialogRequest request)
{
    Dialog* dialog = ShowDialog1(OneButtonDialogRequest{request.title, request.message, request.firstLabel,
                                                        request.firstCallback, false});
    if (dialog == nullptr)
    {
        return nullptr;
    }
    dialog->AddButton(request.secondLabel, request.secondCallback);
    return Finish(dialog, request.show);
}

Dialog* DialogManager::ShowDialog3(ThreeButtonDialogRequest request)
{
    // Only the outermost request applies its show flag. A shown three-button request runs the
    // inner ones with false, gets buttons 0, 1 and 2, and is queued once, by the Finish below.
    Dialog* dialog = ShowDialog2(TwoButtonDialogRequest{request.title, request.message, request.firstLabel,
                                                        request.firstCallback, request.secondLabel,
                                                        request.secondCallback, false});
    if (dialog == nullptr)
    {
        return nullptr;
    }
    dialog->AddButton(request.thirdLabel, request.thirdCallback);
    return Finish(dialog, request.show);
}

void DialogManager::AddDialog(Dialog* dialog)
{
    if (dialog == nullptr)
    {
        return;
    }
    // Has to be read before push_back, after which the queue is never empty. With A on screen,
    // adding B only makes it wait.
    const bool wasEmpty = m_queue.empty();
    m_queue.push_back(dialog);
    if (wasEmpty)
    {
        dialog->Show();
    }
}

void DialogManager::RemoveDialog(Dialog* dialog)
{
    DEBUG_LOG("Remove dialog");
    // A quit question taken off the queue by other means than its buttons is forgotten too;
    // otherwise AskQuitQuestion would refuse every later request.
    if (dialog != nullptr && dialog == m_quitQuestion)
    {
        m_quitQuestion = nullptr;
    }
    const size_t before = m_queue.size();
    m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), dialog), m_queue.end());
    // The size tells whether anything was erased, so removing a dialog that is not queued does not
    // show the front one again. Removing A from {A, B} shows B.
    if (m_queue.size() != before && !m_queue.empty())
    {
        m_queue.front()->Show();
    }
}

void DialogManager::ShowTwoButtonDialog(const char* title, const char* message, const char* firstLabel,
                                        const DialogButtonCallback& firstCallback, const char* secondLabel,
                                        const DialogButtonCallback& secondCallback, int cancelable)
{
    if (!HasTwoButtonResponder())
    {
        // With show true this would return null even on success, and the code would go on to ask a
        // second time through the message box.
        Dialog* dialog = ShowDialog2(TwoButtonDialogRequest{title, message, firstLabel, firstCallback,
                                                            secondLabel, secondCallback, false});
        if (dialog != nullptr)
        {
            if (cancelable != 0)
            {
                dialog->SetCancelButton(0);
                dialog->SetDefaultButton(1);
            }
            AddDialog(dialog);
            return;
        }
    }
    const int chosen = AskTwoButtons(title, message, firstLabel, secondLabel, nullptr);
    const DialogButtonCallback& callback = chosen == 0 ? firstCallback : secondCallback;
    if (!callback.IsEmpty())
    {
        callback(chosen);
    }
}

void DialogManager::AskQuitQuestion(const DialogButtonCallback& onYes, void* parentWindow)
{
    if (m_quitQuestion != nullptr)
    {
        DEBUG_LOG("DialogManager> the quit question is already asked");
        return;
    }
    if (!HasYesNoResponder())
    {
        const QuitQuestionTexts texts = GetQuitQuestion();
        Dialog* dialog = ShowDialog2(TwoButtonDialogRequest{
            texts.title, texts.text, texts.yes, DialogButtonCallback(this, &DialogManager::OnQuitConfirmed),
            texts.no, DialogButtonCallback(this, &DialogManager::OnQuitDeclined), false});
        if (dialog != nullptr)
        {
            dialog->SetDefaultButton(0);
            dialog->SetCancelButton(1);
            // Both members are set before AddDialog, which may show the dialog at once, so that
            // its buttons find them ready.
            m_quitQuestion = dialog;
            m_onQuit = onYes;
            AddDialog(dialog);
            return;
        }
    }
    // The namespace is needed: the plain name would find this member function. The 0 passed to
    // onYes is the index Yes has in the dialog too.
    if (Vellum::AskQuitQuestion(parentWindow) && !onYes.IsEmpty())
    {
        onYes(0);
    }
}

void DialogManager::OnQuitDeclined(int button)
{
    (void)button;
    m_quitQuestion = nullptr;
    m_onQuit = DialogButtonCallback();
}

void DialogManager::OnQuitConfirmed(int button)
{
    // Copied because OnQuitDeclined clears m_onQuit. Clearing before the call also lets onYes ask
    // the quit question anew.
    const DialogButtonCallback onYes = m_onQuit;
    OnQuitDeclined(button);
    if (!onYes.IsEmpty())
    {
        onYes(button);
    }
}
} // namespace Vellum
