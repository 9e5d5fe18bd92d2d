// The text field: the limit in code points, the mask, the placeholder and the focus colours, editing started
// and ended by clicks and by the focus, typing through the UI manager, the edit events and their order, the
// text-changing filter, the keyboard kinds, and the blinking caret at the end of the text.
#include "engine/font/bakedstringbox.h"
#include "tests/engine/userinterface/components/componenttextinputtesting.h"
#include "tests/support/buildfolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Time handed to the manager per simulated frame. The caret test counts in these frames, so
// changing this value moves its switch points.
constexpr float kTextInputFrame = 1.0f / 60.0f;

class ComponentTextInputTest : public VellumTest::UITextInputTest
{
protected:
    // Runs whole UI updates. Some effects wait for one, such as handing a cut text back to the
    // keyboard and advancing the caret timer, so tests check the state on both sides of a call to
    // this.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            ui->Update(kTextInputFrame);
        }
    }
    // Reads what is drawn, after the mask or placeholder has been applied. GetInputText gives what
    // the field holds, and the tests compare the two because they can differ.
    static std::string Shown(ComponentTextInput* field) { return field->GetDisplayText().c_str(); }
    // Reads the colour in use now, which the field switches between "focusColour" and
    // "unfocusColour" when "useFocusColours" is on.
    static Colour ColourOf(ComponentTextInput* field)
    {
        return field->GetProperty<Colour>("colour").GetValue();
    }
};

// A template file as the build copied it into the data folder beside the test programs.
std::string ShippedTemplate(const char* name)
{
    // Binary mode keeps the bytes as they are on disk. A file that can't be opened yields an empty
    // string rather than an error, so the caller has to check for that.
    std::ifstream in(std::filesystem::path(VellumTest::BuildFolder()) / "ui" / "components" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Upper-cases every proposed text.
struct UpperCaser
{
    // Edits the accepted text in place and ignores the proposal, so it relies on the accepted text
    // already holding the proposed characters when the listener is called.
    void OnChanging(Component* c, const std::string& proposed, std::string& accepted)
    {
        (void)c;
        (void)proposed;
        for (char& ch : accepted)
        {
            // The cast matters for bytes of 0x80 and above: where char is signed they would reach
            // toupper as negative values, which is undefined behaviour.
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        }
    }
};
} // namespace

// The limit counts code points while the strings are stored as UTF-8 bytes. With a limit of 2,
// "h\xC3\xA9llo" keeps three bytes: one for the h and two for the accented letter. Zero and
// negative limits both leave nothing.
TEST(ComponentTextInputLimit, KeepsWholeCodePointsUpToTheLimit)
{
    struct Case
    {
        const char* text;
        int limit;
        const char* kept;
    };
    const Case cases[] = {
        {"abcd", 3, "abc"},
        {"ab", 5, "ab"},
        {"ab", 2, "ab"},
        {"ab", 0, ""},
        {"ab", -4, ""},
        {"h\xC3\xA9llo", 2, "h\xC3\xA9"}, // a two-byte character stays whole
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 2, "\xE6\x97\xA5\xE6\x9C\xAC"}, // three-byte characters
        {"a\xF0\x9F\x8D\x89z", 2, "a\xF0\x9F\x8D\x89"},                          // a four-byte character
        {"", 3, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ComponentTextInput::LimitCodePoints(c.text, c.limit), c.kept) << c.text << " / " << c.limit;
    }
}

TEST(ComponentTextInputKeyboard, PreferencesNameTheirKindsInAnyCase)
{
    // Letter case is ignored but the rest must match exactly: "number pad" with a space falls back
    // to 0, as do the empty string and "textbox".
    const std::pair<const char*, int> cases[] = {
        {"numberpad", 1},    {"NumberPad", 1},    {"NUMBERPAD", 1},
        {"emailaddress", 2}, {"EmailAddress", 2}, {"url", 3},
        {"URL", 3},          {"textbox", 0},      {"", 0},
        {"number pad", 0},
    };
    for (const auto& [name, kind] : cases)
    {
        EXPECT_EQ(ComponentTextInput::KeyboardTypeFor(name), kind) << name;
    }
}

TEST_F(ComponentTextInputTest, TheBuilderMakesAFieldOfTheTextFamily)
{
    Component* c = Add(screen, "f", "ComponentTextInput");
    ASSERT_NE(c->Cast<ComponentTextInput>(), nullptr);
    EXPECT_NE(c->Cast<ComponentText>(), nullptr);
    EXPECT_TRUE(c->GetTypeInfo()->GetName().Equals("ComponentTextInput"));
    EXPECT_NE(c->GetEvent("OnTextInputEdited"), nullptr);
    EXPECT_NE(c->GetEvent("onTextInputFinishedEdit"), nullptr);
}

TEST_F(ComponentTextInputTest, TheShippedTemplateGivesAFieldWithItsCaretThatTakesInputOnceEnabled)
{
    // The real template files go into the test's file store before the field is added, so the
    // field is built from what ships and not from a template written for the test.
    for (const char* name :
         {"component.xml", "componentvisual.xml", "componentquad.xml", "componenttext.xml",
          "componenttextinput.xml"})
    {
        const std::string text = ShippedTemplate(name);
        ASSERT_FALSE(text.empty()) << name << " is not in the data folder";
        files.Put(std::string("ui/components/") + name, text);
    }
    // Capturing starts before the field is created, so a complaint about the caret is caught
    // whether it comes from building or from loading.
    ReportCapture capture;
    auto* field = Add(screen, "field", "ComponentTextInput")->Cast<ComponentTextInput>();
    ASSERT_NE(field, nullptr);
    field->SetProperty<AsciiString>("fontName", VellumTest::kTextFont);
    field->FinishLoading();
    EXPECT_FALSE(capture.MessageContains("caret")) << capture.Output();
    ASSERT_NE(field->GetCaret(), nullptr);
    // Like every visual, it takes input once its screen says so.
    EXPECT_FALSE(field->GetProperty<bool>("inputEnabled").GetValue());
    field->SetProperty<bool>("inputEnabled", true);
    EXPECT_FALSE(field->GetProperty<bool>("maskText").GetValue());
    EXPECT_EQ(field->GetProperty<int>("charsLimit").GetValue(), 0);
    EXPECT_EQ(field->GetProperty<Colour>("focusColour").GetValue(), Colour(255, 255, 255, 255));
    EXPECT_TRUE(field->HasProperty<AsciiString>("KeyboardTypePreference"));
    Watch(field);
    Click(50.0f, 30.0f); // the template's default size and place: 100 x 100 at the origin
    Type("go");
    EXPECT_EQ(field->GetInputText(), "go");
}

// Properties set between Unloaded and FinishLoading stand in for a definition. Loading then
// overrides the layout ones: four lines become one, the height confinement is switched off and
// "topright" gives way to the text box alignment. The text itself survives as input.
TEST_F(ComponentTextInputTest, LoadingForcesOneUnwrappedLineAndFindsTheCaret)
{
    ComponentTextInput* field = Unloaded();
    field->SetProperty<int>("maxLines", 4);
    field->SetProperty<bool>("confineToHeight", true);
    field->SetProperty<AsciiString>("alignment", "topright");
    field->SetProperty<AsciiString>("text", "Kiwi");
    field->FinishLoading();
    EXPECT_EQ(field->GetProperty<int>("maxLines").GetValue(), 1);
    EXPECT_FALSE(field->GetProperty<bool>("confineToHeight").GetValue());
    EXPECT_EQ(field->GetAlignmentFlags(), ComponentText::kAlignTextBox);
    EXPECT_EQ(field->GetInputText(), "Kiwi") << "a definition's text is the first input";
    ASSERT_NE(field->GetCaret(), nullptr);
    // Loading finds the caret but leaves it hidden, since nothing is being edited yet.
    EXPECT_FALSE(field->GetCaret()->IsEnabled());
}

// The cut comes before the mask: "secret" is limited to "secr", and the four remaining characters
// show as four asterisks.
TEST_F(ComponentTextInputTest, ADefinitionTextIsShownAsInputIsCutAndMasked)
{
    ComponentTextInput* field = Unloaded();
    field->SetProperty<AsciiString>("text", "secret");
    field->SetProperty<bool>("charsLimitEnabled", true);
    field->SetProperty<int>("charsLimit", 4);
    field->SetProperty<bool>("maskText", true);
    field->FinishLoading();
    EXPECT_EQ(field->GetInputText(), "secr");
    EXPECT_EQ(Shown(field), "****");
}

TEST_F(ComponentTextInputTest, WithoutACaretTheFieldReportsOnceAndStillEdits)
{
    // The capture has to exist before Field runs, because loading is what reports the absent
    // caret.
    ReportCapture capture;
    ComponentTextInput* field = Field("field", false);
    size_t caretReports = 0;
    for (const VellumTest::CapturedReport& report : capture.Reports())
    {
        caretReports +=
            report.message == "ComponentTextInput could not find its' caret ComponentQuad." ? 1 : 0;
    }
    EXPECT_EQ(caretReports, 1u);
    field->FinishLoading(); // loaded once only
    field->SetFocus();
    Type("ok");
    // Forty frames are about 0.67 s. Starting from 0.42 s, the blink passes both 0.5 s, where a
    // caret would appear, and 1 s, where it would vanish, so both switches run without a caret to
    // act on.
    Step(40);
    EXPECT_EQ(field->GetInputText(), "ok");
    EXPECT_EQ(Shown(field), "ok");
}

TEST_F(ComponentTextInputTest, TypingThroughTheManagerEditsTheFocusedField)
{
    ComponentTextInput* field = Field();
    field->SetFocus();
    ASSERT_TRUE(Keys().IsActive());
    Type("melon");
    EXPECT_EQ(field->GetInputText(), "melon");
    EXPECT_EQ(Shown(field), "melon");
    Type("\b\b");
    EXPECT_EQ(field->GetInputText(), "mel");
    std::string expected;
    // Seven edits: five letters and two Backs.
    for (int i = 0; i < 7; ++i)
    {
        expected += "ui.edited field.edited ";
    }
    EXPECT_EQ(trace, expected) << "the manager's event, then the field's, after every edit";
}

// The field and the keyboard each hold a text. The fourth letter makes the keyboard hold "abcd"
// while the field keeps "abc", and the field marks a resync as pending instead of changing the
// keyboard at once. The next update writes "abc" back.
TEST_F(ComponentTextInputTest, TheLimitDropsTheFourthCharacterAndTheKeyboardFollowsTheCut)
{
    ComponentTextInput* field = Unloaded();
    field->SetProperty<bool>("charsLimitEnabled", true);
    field->SetProperty<int>("charsLimit", 3);
    field->FinishLoading();
    // The events are counted from the trace below, so the field is watched before the typing
    // starts.
    Watch(field);
    field->SetFocus();
    Type("abcd");
    EXPECT_EQ(field->GetInputText(), "abc");
    EXPECT_EQ(Shown(field), "abc");
    EXPECT_EQ(std::string(Keys().GetText()), "abcd") << "the keyboard's own text is cut at the next update";
    EXPECT_TRUE(field->IsKeyboardResyncPending());
    size_t edits = 0;
    // Each search begins one past the previous match, otherwise the same entry would be found
    // again and the loop would not end.
    for (size_t at = trace.find("field.edited"); at != std::string::npos;
         at = trace.find("field.edited", at + 1))
    {
        ++edits;
    }
    EXPECT_EQ(edits, 4u) << "a dropped character still reports an edit";

    // Without this update, Back would only remove the dropped d from the keyboard's text, and the
    // field would still read "abc".
    Step();
    EXPECT_EQ(std::string(Keys().GetText()), "abc");
    EXPECT_FALSE(field->IsKeyboardResyncPending());
    Type("\b");
    EXPECT_EQ(field->GetInputText(), "ab") << "Back removes the third character, not the dropped fourth";
}

TEST_F(ComponentTextInputTest, TheLimitCountsCodePointsOfTypedUtf8)
{
    ComponentTextInput* field = Unloaded();
    field->SetProperty<bool>("charsLimitEnabled", true);
    field->SetProperty<int>("charsLimit", 2);
    field->FinishLoading();
    field->SetFocus();
    // The text is placed in the keyboard and the field's handler is then called by hand, in place
    // of key presses. Three two-byte letters make six bytes, and the limit of 2 keeps the first
    // four.
    Keys().SetText("\xC3\xA9\xC3\xA8\xC3\xAA"); // a keyboard that types accents
    field->OnKeyboardTextChanged(Keys().GetText());
    EXPECT_EQ(field->GetInputText(), "\xC3\xA9\xC3\xA8");
    Step();
    EXPECT_EQ(std::string(Keys().GetText()), "\xC3\xA9\xC3\xA8");
    Type("\b");
    EXPECT_EQ(field->GetInputText(), "\xC3\xA9") << "Back takes the whole last character";
}

TEST_F(ComponentTextInputTest, EnablingOrLoweringTheLimitCutsTheTextAtOnce)
{
    ComponentTextInput* field = Field();
    field->SetInputText("abcdef");
    // A limit set while "charsLimitEnabled" is off is stored without touching the text or firing
    // an event.
    field->SetProperty<int>("charsLimit", 2);
    EXPECT_EQ(field->GetInputText(), "abcdef") << "the limit is off";
    EXPECT_TRUE(trace.empty());

    // Switching the limit on applies the stored value of 2 straight away. This counts as an edit,
    // so both edit events fire once, and the display follows without an update.
    field->SetProperty<bool>("charsLimitEnabled", true);
    EXPECT_EQ(field->GetInputText(), "ab");
    EXPECT_EQ(Shown(field), "ab");
    EXPECT_EQ(trace, "ui.edited field.edited ");

    field->SetProperty<int>("charsLimit", 1);
    EXPECT_EQ(field->GetInputText(), "a");
    field->SetProperty<int>("charsLimit", -3);
    EXPECT_EQ(field->GetInputText(), "") << "a negative limit counts as 0";
}

TEST_F(ComponentTextInputTest, AMaskShowsOneAsteriskPerCharacterAndHoldsTheText)
{
    ComponentTextInput* field = Unloaded();
    field->SetProperty<bool>("maskText", true);
    field->FinishLoading();
    field->SetFocus();
    Type("hello");
    EXPECT_EQ(field->GetInputText(), "hello");
    EXPECT_EQ(Shown(field), "*****");
    // This text has one, two and three byte characters, six bytes in all, so a mask counted in
    // bytes would show six asterisks instead of three.
    field->OnKeyboardTextChanged("h\xC3\xA9\xE6\x97\xA5");
    EXPECT_EQ(Shown(field), "***") << "one per code point, not per byte";

    // Toggling the mask redraws from the held text at once, which works because masking never
    // replaces the input itself.
    field->SetProperty<bool>("maskText", false); // "show the text"
    EXPECT_EQ(Shown(field), "h\xC3\xA9\xE6\x97\xA5");
    field->SetProperty<bool>("maskText", true);
    EXPECT_EQ(Shown(field), "***");
}

// All fields type into one keyboard, so a text left there by a masked field could be read after it
// finishes. Finishing clears the keyboard's copy, while the field keeps its own "pin".
TEST_F(ComponentTextInputTest, AMaskedFieldEmptiesTheSharedKeyboardWhenItFinishes)
{
    ComponentTextInput* secret = Unloaded("secret");
    secret->SetProperty<bool>("maskText", true);
    secret->FinishLoading();
    ComponentTextInput* plain = Field("plain");
    secret->SetFocus();
    Type("pin");
    plain->SetFocus(); // the secret field finishes, the plain one starts with its own (empty) text
    EXPECT_EQ(std::string(Keys().GetText()), "");
    Type("ab");
    ui->SetFocus(nullptr);
    EXPECT_EQ(std::string(Keys().GetText()), "ab") << "an unmasked field leaves its text";
    EXPECT_EQ(secret->GetInputText(), "pin");
}

// Colour and alignment follow the same rule as the placeholder. The unfocused settings apply only
// while the field is empty and not edited; focus or any text brings the focus colour back.
TEST_F(ComponentTextInputTest, ThePlaceholderShowsWhileEmptyAndNotEdited)
{
    ComponentTextInput* field = Unloaded();
    field->SetProperty<AsciiString>("defaultText", "Your name");
    field->SetProperty<bool>("useFocusColours", true);
    field->SetProperty<Colour>("unfocusColour", Colour(128, 128, 128, 255));
    field->SetProperty<Colour>("focusColour", Colour(255, 255, 0, 255));
    field->SetProperty<AsciiString>("unfocusAlign", "right");
    field->FinishLoading();
    Step();
    EXPECT_EQ(Shown(field), "Your name");
    // The placeholder is display only. It never becomes input, which is why the keyboard opens
    // empty after the click below.
    EXPECT_EQ(field->GetInputText(), "");
    EXPECT_EQ(ColourOf(field), Colour(128, 128, 128, 255));

    Click(50.0f, 30.0f);
    EXPECT_TRUE(Keys().IsActive());
    EXPECT_EQ(std::string(Keys().GetText()), "");
    EXPECT_EQ(Shown(field), "") << "the placeholder goes while the field is edited";
    EXPECT_EQ(ColourOf(field), Colour(255, 255, 0, 255));
    EXPECT_EQ(field->GetAlignmentFlags(), ComponentText::kAlignTextBox);

    ui->SetFocus(nullptr);
    EXPECT_EQ(Shown(field), "Your name");
    EXPECT_EQ(ColourOf(field), Colour(128, 128, 128, 255));
    EXPECT_EQ(field->GetAlignmentFlags(), ComponentText::kAlignRight) << "\"unfocusAlign\" applies";

    field->SetFocus();
    Type("ann");
    ui->SetFocus(nullptr);
    EXPECT_EQ(Shown(field), "ann");
    EXPECT_EQ(ColourOf(field), Colour(255, 255, 0, 255)) << "a field with text keeps the focus colour";

    // Clearing a field that isn't being edited brings back the placeholder and its colour without
    // a focus change or an update.
    field->ClearText();
    EXPECT_EQ(Shown(field), "Your name");
    EXPECT_EQ(ColourOf(field), Colour(128, 128, 128, 255));
}

TEST_F(ComponentTextInputTest, APlaceholderGoesThroughTheStringTableButTypedTextNever)
{
    // The table also has an entry for "kiwi", so if typed text were looked up, the field would
    // show "translated" and the last check would fail.
    ui->SetDefaultStringTable(AddTable("main", {{"NAME_HINT", "Enter a name"}, {"kiwi", "translated"}}));
    ComponentTextInput* field = Unloaded();
    field->SetProperty<AsciiString>("defaultText", "NAME_HINT");
    field->SetProperty<bool>("localiseText", true);
    field->FinishLoading();
    EXPECT_EQ(Shown(field), "Enter a name");
    field->SetFocus();
    Type("kiwi");
    EXPECT_EQ(Shown(field), "kiwi");
}

// Press and release are routed separately here because they do different work: the press takes the
// focus and marks a touch as pending, and the release clears that mark, opens the keyboard and
// sets the caret timer to its restart phase.
TEST_F(ComponentTextInputTest, ATouchDownTakesTheFocusAndOnlyTheTouchUpStartsEditing)
{
    ComponentTextInput* field = Field();
    Step();
    ui->RoutePointerPress(Vector2T<float>(50.0f, 30.0f));
    EXPECT_TRUE(field->HasFocus());
    EXPECT_TRUE(field->IsTouchPending());
    EXPECT_FALSE(Keys().IsActive());
    ui->RoutePointerRelease(Vector2T<float>(50.0f, 30.0f));
    EXPECT_FALSE(field->IsTouchPending());
    EXPECT_TRUE(Keys().IsActive());
    EXPECT_TRUE(field->IsCaretVisible());
    EXPECT_FLOAT_EQ(field->GetCaretTimer(), ComponentTextInput::kCaretRestartPhase);
}

// The release at x = 400 lies outside the 200 wide field. Editing still starts, because the press
// gave the field the focus and the release belongs to that touch.
TEST_F(ComponentTextInputTest, AReleaseDraggedOffTheFieldStillStartsEditing)
{
    ComponentTextInput* field = Field();
    Step();
    ui->RoutePointerPress(Vector2T<float>(50.0f, 30.0f));
    ui->RoutePointerMove(Vector2T<float>(400.0f, 300.0f));
    ui->RoutePointerRelease(Vector2T<float>(400.0f, 300.0f));
    EXPECT_TRUE(field->HasFocus());
    EXPECT_TRUE(Keys().IsActive());
}

TEST_F(ComponentTextInputTest, FocusByCodeStartsAtOnceAndEndsWhenAnotherTakesIt)
{
    ComponentTextInput* first = Field("first");
    ComponentTextInput* second = Field("second", true, 200.0f, 40.0f, 10.0f, 100.0f);
    // The kind is passed on when editing starts: 1 for this field, then back to 0 once the second
    // field, which sets no preference, takes over the same keyboard.
    first->SetProperty<AsciiString>("KeyboardTypePreference", "NumberPad");
    first->SetFocus();
    EXPECT_TRUE(Keys().IsActive());
    EXPECT_EQ(Keys().GetTypePreference(), 1u);
    Type("12");

    Click(50.0f, 120.0f); // the second field takes over: the first finishes before the second starts
    // Two edits from typing "12", then the finish. The second field adds nothing to the trace by
    // starting.
    EXPECT_EQ(trace, "ui.edited first.edited ui.edited first.edited ui.finished first.finished ");
    EXPECT_TRUE(second->HasFocus());
    EXPECT_TRUE(Keys().IsActive());
    EXPECT_EQ(std::string(Keys().GetText()), "");
    EXPECT_EQ(Keys().GetTypePreference(), 0u);
    Type("x");
    EXPECT_EQ(first->GetInputText(), "12");
    EXPECT_EQ(second->GetInputText(), "x");

    trace.clear();
    Click(400.0f, 300.0f); // a press on nothing releases the focus
    EXPECT_EQ(trace, "ui.finished second.finished ");
    EXPECT_FALSE(Keys().IsActive());
    ui->RouteKeyPress(KeyFor('y'));
    EXPECT_EQ(second->GetInputText(), "x") << "no field edits once the keyboard closed";
}

TEST_F(ComponentTextInputTest, EnterNeitherEndsEditingNorChangesTheText)
{
    ComponentTextInput* field = Field();
    field->SetFocus();
    Type("ab");
    trace.clear();
    // The refusal happens in the keyboard, before the field is called, so no edit event fires.
    ReportCapture capture; // the keyboard refuses the line feed
    Type("\n");
    EXPECT_TRUE(Keys().IsActive());
    EXPECT_TRUE(field->HasFocus());
    EXPECT_EQ(field->GetInputText(), "ab");
    EXPECT_TRUE(trace.empty());
}

TEST_F(ComponentTextInputTest, AFieldRefusedTheFocusDoesNotEdit)
{
    ComponentTextInput* field = Field();
    Component* dialog = Visual(screen, "dialog");
    // While the dialog holds exclusive focus, neither way of starting may open the keyboard: not
    // the direct call to StartEditing, nor taking the focus.
    ui->SetExclusiveFocus(dialog);
    ReportCapture capture; // the refusal is logged
    field->StartEditing();
    field->SetFocus();
    EXPECT_FALSE(field->HasFocus());
    EXPECT_FALSE(Keys().IsActive());
}

// The field stores the listener's accepted text instead of the proposal, and the keyboard is
// brought into line at the next update, by the same route as a text cut by the limit.
TEST_F(ComponentTextInputTest, ATextChangingListenerRewritesWhatTheFieldAndTheKeyboardHold)
{
    ComponentTextInput* field = Field();
    UpperCaser upper;
    field->m_onTextChanging.Add(&upper, &UpperCaser::OnChanging);
    field->SetFocus();
    Type("fig");
    EXPECT_EQ(field->GetInputText(), "FIG");
    EXPECT_EQ(Shown(field), "FIG");
    Step();
    EXPECT_EQ(std::string(Keys().GetText()), "FIG");
}

// Only the held text changes at once. The display stays at "ab", no event fires, and the keyboard
// receives "lime" at the next update.
TEST_F(ComponentTextInputTest, SetInputTextChangesNeitherTheDisplayNorFiresButReachesTheKeyboard)
{
    ComponentTextInput* field = Field();
    field->SetFocus();
    Type("ab");
    trace.clear();
    field->SetInputText("lime");
    EXPECT_EQ(Shown(field), "ab");
    EXPECT_TRUE(trace.empty());
    Step();
    EXPECT_EQ(std::string(Keys().GetText()), "lime");
}

// The caret is hidden in the first half of each one-second period and shown in the second. Focus
// and edits set the timer to 0.42 s, so the caret appears 0.08 s later, on the fifth frame: 0.42 +
// 5/60 is about 0.503.
TEST_F(ComponentTextInputTest, TheCaretBlinksOncePerSecondAndRestartsAfterAnEdit)
{
    ComponentTextInput* field = Field();
    ComponentQuad* caret = field->GetCaret();
    ASSERT_NE(caret, nullptr);
    Step();
    EXPECT_FALSE(caret->IsEnabled());

    field->SetFocus(); // 0.42 s into the period
    Step(4);           // 0.487 s
    EXPECT_FALSE(caret->IsEnabled());
    Step(1); // 0.503 s
    EXPECT_TRUE(caret->IsEnabled());
    Step(29); // 0.987 s
    EXPECT_TRUE(caret->IsEnabled());
    Step(1); // past 1 s: the period starts again
    EXPECT_FALSE(caret->IsEnabled());

    // Half a second more brings the new period into its visible half, so that the edit below has a
    // visible caret to hide.
    Step(30);
    ASSERT_TRUE(caret->IsEnabled());
    Type("a");
    EXPECT_FALSE(caret->IsEnabled()) << "an edit hides the caret until the phase comes back to 0.5";
    EXPECT_FLOAT_EQ(field->GetCaretTimer(), ComponentTextInput::kCaretRestartPhase);
    Step(5);
    EXPECT_TRUE(caret->IsEnabled());

    ui->SetFocus(nullptr);
    Step();
    EXPECT_FALSE(caret->IsEnabled());
}

TEST_F(ComponentTextInputTest, TheCaretFollowsTheEndOfTheTextAndStopsAtTheRightMargin)
{
    ComponentTextInput* field = Unloaded();
    field->SetProperty<int>("marginsLeft", 4);
    field->SetProperty<int>("marginsRight", 6);
    field->FinishLoading();
    ComponentQuad* caret = field->GetCaret();
    field->SetFocus();
    // Five frames carry the timer from its restart phase past 0.5 s, so the caret is shown when
    // its position is read. Each edit below restarts the timer and needs the same wait.
    Step(5);
    ASSERT_TRUE(caret->IsEnabled());
    const float emptyX = caret->GetPosition().x;
    EXPECT_FLOAT_EQ(emptyX, 4.0f) << "an empty field has its caret at the left margin";
    const float lineHeight = float(field->GetBakedStringBox()->GetLineHeight());
    // The caret is a fifth taller than the line, and its origin moves by a tenth, half of that
    // excess, so it overhangs equally above and below.
    EXPECT_FLOAT_EQ(caret->GetHeight(), lineHeight * 1.2f);
    EXPECT_FLOAT_EQ(caret->GetProperty<Vector3>("origin").GetValue().y, lineHeight * 0.1f);

    Type("ww");
    Step(5);
    const float twoX = caret->GetPosition().x;
    EXPECT_GT(twoX, emptyX + 10.0f);
    Type("w");
    Step(5);
    EXPECT_GT(caret->GetPosition().x, twoX);

    // The text now runs past the field's right edge. The caret stops at 200 - 6 - 2 = 192 instead
    // of following it out.
    Type("wwwwwwwwwwwwwwwwwwww");
    Step(5);
    EXPECT_FLOAT_EQ(caret->GetPosition().x, 200.0f - 6.0f - 2.0f) << "width less right margin and caret";
}

// Deleting the field has to give up both the focus and the keyboard. If the keyboard still held
// the field as its listener, the next key press would call into a destroyed object.
TEST_F(ComponentTextInputTest, AFieldDeletedWhileEditingClosesTheKeyboard)
{
    ComponentTextInput* field = Field();
    field->SetFocus();
    Type("abc");
    Delete(field);
    Step();
    EXPECT_FALSE(Keys().IsActive());
    EXPECT_FALSE(ui->HasFocusHolder());
    ui->RouteKeyPress(KeyFor('d')); // nobody is called back
    // The closed keyboard ignores the d and keeps its last text, since this field was not masked.
    EXPECT_EQ(std::string(Keys().GetText()), "abc");
}
