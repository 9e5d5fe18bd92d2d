// The text-entry keyboard's base: one-time initialisation, the defaults it gives every platform keyboard,
// and the text-changed callback.
#include "engine/keyboard/keyboard.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// The least a platform keyboard supplies: editing that becomes active and reports each edit.
class EditingKeyboard final : public Keyboard
{
public:
    // Stores the text without reporting it; only SetText calls the delegate, so starting to edit
    // does not count as a change.
    void BeginEditing(const char* text, u32) override
    {
        m_text = text;
        SetActive(true);
    }
    void EndEditing() override { SetActive(false); }
    void SetText(const char* text) override
    {
        m_text = text;
        NotifyTextChanged(m_text.c_str());
    }

private:
    std::string m_text;
};

struct LastTextListener
{
    // Copies the text into a string, so the check does not depend on how long the keyboard's
    // buffer stays unchanged.
    void OnTextChanged(const char* text) { last = text; }
    std::string last;
};
} // namespace

TEST(Keyboard, StartsInactiveAndUninitialisedAndInitialisesOnce)
{
    EditingKeyboard keyboard;
    EXPECT_FALSE(keyboard.IsInitialised());
    EXPECT_FALSE(keyboard.IsActive());
    EXPECT_EQ(keyboard.GetTypePreference(), 0u);

    // A position set before initialisation has to survive InitDefault, which leaves the size at
    // zero.
    keyboard.SetPosition(Vector2T<float>(10.0f, 20.0f));
    keyboard.InitDefault();
    EXPECT_TRUE(keyboard.IsInitialised());
    EXPECT_EQ(keyboard.GetPosition(), Vector2T<float>(10.0f, 20.0f));
    EXPECT_EQ(keyboard.GetSize(), Vector2T<float>(0.0f, 0.0f));

    ReportCapture capture;
    // The second Init fails the assertion on m_initialised, which the capture records so that the
    // test can check it.
    keyboard.Init(Vector2T<float>(1.0f, 2.0f), Vector2T<float>(3.0f, 4.0f));
    EXPECT_TRUE(capture.HasCondition("m_initialised == false"));
}

TEST(Keyboard, CheckInitialisedReportsAnUninitialisedKeyboard)
{
    EditingKeyboard keyboard;
    ReportCapture capture;
    keyboard.CheckInitialised();
    EXPECT_TRUE(capture.HasCondition("m_initialised"));
    keyboard.InitDefault();
    // Clears the first report, so the count of zero below speaks only for the initialised
    // keyboard.
    capture.Clear();
    keyboard.CheckInitialised();
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST(Keyboard, EditingTogglesActiveAndEditsReachTheTextCallback)
{
    EditingKeyboard keyboard;
    LastTextListener listener;
    keyboard.SetTextChangedDelegate(KeyboardTextChangedDelegate(&listener, &LastTextListener::OnTextChanged));
    keyboard.BeginEditing("name", 0);
    EXPECT_TRUE(keyboard.IsActive());
    // If this key did cause an edit, the next check could not show it, as SetText replaces the
    // whole text.
    keyboard.OnKey(KC_A); // the base ignores keys
    keyboard.SetText("named");
    EXPECT_EQ(listener.last, "named");
    EXPECT_TRUE(keyboard.AcceptsValue(7));
    keyboard.EndEditing();
    EXPECT_FALSE(keyboard.IsActive());
}
