// Yes/no questions through SDL's message box, which needs the X11 video subsystem to be running.
#include "engine/platform/messagebox.h"

#include "engine/debug/debugreport.h"

#include <SDL.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace Vellum
{
namespace
{
// Asks a question with two answers and returns the chosen one, by the first way that is open: an
// installed responder, SDL's blocking message box, or a fixed answer when no box can be shown.
// AskYesNo and AskQuitQuestion share AskLabelledYesNo, while AskTwoButtons takes the same steps
// with a responder of its own and returns a button index. The quit question's texts live in one
// shared object, which SetQuitQuestion changes and AskQuitQuestion and GetQuitQuestion read.
YesNoResponder s_responder = nullptr;
TwoButtonResponder s_twoButtonResponder = nullptr;

// The ids SDL hands back for the chosen button. Neither may be -1, which means that the box was
// closed without one.
constexpr int kButtonNo = 0;
constexpr int kButtonYes = 1;

// Holds its own copies, so the strings given to SetQuitQuestion need not outlive that call.
struct QuitQuestion
{
    std::string title = "Quit?";
    std::string text = "Are you sure you want to quit?";
    std::string yes = "Yes";
    std::string no = "No";
};

QuitQuestion& TheQuitQuestion()
{
    // Built on first use, so it is ready even for a call made while other static objects are still
    // being built.
    static QuitQuestion s_question;
    return s_question;
}

// Shows SDL's message box of two buttons; false when it could not be shown. chosen: the button's id, or -1
// when the box was closed without one.
bool ShowTwoButtonBox(const char* title, const char* text, const SDL_MessageBoxButtonData (&buttons)[2],
                      void* parentWindow, int& chosen)
{
    // Zeroing leaves the colour scheme null, for which SDL uses the system's colours.
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = static_cast<SDL_Window*>(parentWindow);
    box.title = title;
    box.message = text;
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    chosen = -1;
    return SDL_ShowMessageBox(&box, &chosen) == 0;
}
} // namespace

void SetYesNoResponder(YesNoResponder responder)
{
    s_responder = responder;
}

bool HasYesNoResponder()
{
    return s_responder != nullptr;
}

namespace
{
// AskYesNo with the buttons labelled yes and no.
bool AskLabelledYesNo(const char* title, const char* text, const char* yes, const char* no, bool defaultYes,
                      void* parentWindow)
{
    // Comes before the video test, so a responder works without a display. It is given the default
    // answer but not the button labels.
    if (s_responder != nullptr)
    {
        return s_responder(title, text, defaultYes);
    }

    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        // Return picks the default answer and Escape the other: with defaultYes true, Return means
        // Yes and Escape No; with false they swap.
        const SDL_MessageBoxButtonData buttons[] = {
            {defaultYes ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT,
             kButtonNo, no},
            {defaultYes ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
             kButtonYes, yes},
        };
        int chosen = -1;
        if (ShowTwoButtonBox(title, text, buttons, parentWindow, chosen))
        {
            // Closing the box without a button counts as the escape answer.
            if (chosen == kButtonYes || chosen == kButtonNo)
            {
                return chosen == kButtonYes;
            }
            return !defaultYes;
        }
        DEBUG_LOG("AskYesNo> the question \"%s\" could not be shown: %s", text, SDL_GetError());
    }

    // Reached when video is not running and also when the box failed to show, so the caller gets
    // an answer in either case.
    DEBUG_LOG("AskYesNo> no display to ask \"%s\" (%s); answering %s", text, title,
              defaultYes ? "Yes" : "No");
    return defaultYes;
}
} // namespace

bool AskYesNo(const char* title, const char* text, bool defaultYes, void* parentWindow)
{
    return AskLabelledYesNo(title, text, "Yes", "No", defaultYes, parentWindow);
}

void SetQuitQuestion(const char* title, const char* text, const char* yes, const char* no)
{
    QuitQuestion& question = TheQuitQuestion();
    // A null argument keeps the present text, so a call can change the title alone. The pairs hold
    // pointers into the shared object, so assigning through a copied pair still changes it.
    for (auto [target, value] : {std::pair{&question.title, title}, std::pair{&question.text, text},
                                 std::pair{&question.yes, yes}, std::pair{&question.no, no}})
    {
        if (value != nullptr)
        {
            *target = value;
        }
    }
}

bool AskQuitQuestion(void* parentWindow)
{
    const QuitQuestion& question = TheQuitQuestion();
    // The true makes Yes the default, so without a display the quit goes ahead.
    return AskLabelledYesNo(question.title.c_str(), question.text.c_str(), question.yes.c_str(),
                            question.no.c_str(), true, parentWindow);
}

QuitQuestionTexts GetQuitQuestion()
{
    const QuitQuestion& question = TheQuitQuestion();
    // These point into the shared strings and hold until SetQuitQuestion changes them; copy the
    // texts to keep them longer.
    return QuitQuestionTexts{question.title.c_str(), question.text.c_str(), question.yes.c_str(),
                             question.no.c_str()};
}

void SetTwoButtonResponder(TwoButtonResponder responder)
{
    s_twoButtonResponder = responder;
}

bool HasTwoButtonResponder()
{
    return s_twoButtonResponder != nullptr;
}

int AskTwoButtons(const char* title, const char* text, const char* first, const char* second, void* parentWindow)
{
    // Nulls are replaced before the first use, so the responder, SDL and the %s of the log lines
    // below get a real string.
    const char* safeTitle = title != nullptr ? title : "";
    const char* safeText = text != nullptr ? text : "";
    const char* safeFirst = first != nullptr ? first : "";
    const char* safeSecond = second != nullptr ? second : "";
    if (s_twoButtonResponder != nullptr)
    {
        // Any answer but 1 becomes 0, so callers can rely on one of the two: a responder's 7 gives
        // 0.
        return s_twoButtonResponder(safeTitle, safeText, safeFirst, safeSecond) == 1 ? 1 : 0;
    }

    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, safeFirst},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, safeSecond},
        };
        int chosen = -1;
        if (ShowTwoButtonBox(safeTitle, safeText, buttons, parentWindow, chosen))
        {
            // A box closed without a button leaves -1, which counts as the second button, as
            // Escape does.
            return chosen == 0 ? 0 : 1;
        }
        DEBUG_LOG("AskTwoButtons> the dialog \"%s\" could not be shown: %s", safeTitle, SDL_GetError());
    }

    DEBUG_LOG("AskTwoButtons> no display for \"%s\"; taking \"%s\"", safeTitle, safeFirst);
    return 0;
}
} // namespace Vellum
