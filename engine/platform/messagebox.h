// Modal yes/no questions to the person at the screen (the window's "Quit?" confirmation).
#pragma once

namespace Vellum
{
// Shows title and text with Yes and No buttons, owned by parentWindow (the native window handle of the
// display manager, or null), and blocks until answered; Return answers Yes, Escape No. Without a display
// (no window system, as in tests and CI) nothing is shown: the default answer is logged and returned.
bool AskYesNo(const char* title, const char* text, bool defaultYes, void* parentWindow);

// The question the window asks when it is told to close, and its two answers, in the player's language. Until
// a game sets them they are English: "Quit?", "Are you sure you want to quit?", "Yes" and "No". The texts are
// copied; a null one keeps its text.
void SetQuitQuestion(const char* title, const char* text, const char* yes, const char* no);
// Asks the quit question as AskYesNo does, Yes being the default: true to quit.
bool AskQuitQuestion(void* parentWindow);
// The quit question's texts as set (valid until the next SetQuitQuestion).
struct QuitQuestionTexts
{
    const char* title;
    const char* text;
    const char* yes;
    const char* no;
};
QuitQuestionTexts GetQuitQuestion();

// Answers questions in place of the box while set (tests); null shows the box again.
using YesNoResponder = bool (*)(const char* title, const char* text, bool defaultYes);
void SetYesNoResponder(YesNoResponder responder);
bool HasYesNoResponder();

// Shows title and text with two labelled buttons and blocks until one is chosen: 0 the first, 1 the second.
// Return chooses the first, Escape or closing the box the second. Without a display nothing is shown: the
// first button is logged and answered.
int AskTwoButtons(const char* title, const char* text, const char* first, const char* second, void* parentWindow);

// Chooses in place of the box while set (tests); null shows the box again.
using TwoButtonResponder = int (*)(const char* title, const char* text, const char* first, const char* second);
void SetTwoButtonResponder(TwoButtonResponder responder);
bool HasTwoButtonResponder();
} // namespace Vellum
