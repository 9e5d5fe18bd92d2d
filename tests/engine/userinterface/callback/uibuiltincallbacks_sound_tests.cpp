// The sound and message callbacks run from event scripts: one-shot effects and music (with and without a
// cross-fade) through the process's sound manager on a device-less output, and messages posted to the UI
// manager's listeners.
#include "engine/sound/mixer/nullaudiomixerout.h"
#include "engine/sound/soundmanager_vam.h"
#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/uimessagedata.h"
#include "engine/userinterface/uimessagelistener.h"
#include "tests/engine/sound/support/soundmanagerfixture.h"
#include "tests/engine/userinterface/callback/uicallbacktesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UICallbackTest;

namespace
{
// The folder of sound files is shared by the whole suite, while the output and the started sound
// manager belong to one test. A test runs a script, renders some blocks by hand and then measures
// the last one, so the result does not depend on real time or on a sound device.
class SoundCallbackTest : public UICallbackTest
{
protected:
    // Runs once before the first test of the suite, so the sound files are not made again for each
    // test.
    static void SetUpTestSuite() { s_sounds = new VellumTest::ManagerSoundFolder(); }
    static void TearDownTestSuite()
    {
        delete s_sounds;
        s_sounds = nullptr;
    }
    void SetUp() override
    {
        if (!s_sounds->Ok())
        {
            // Skipping leaves SetUp here and the test body is not run, but TearDown still is. It
            // then finds output null and leaves the sound manager alone.
            GTEST_SKIP() << "sox or oggenc is missing (scripts/setup installs them)";
        }
        output = new Audio::NullAudioMixerOut();
        // The output is in place before Init starts the manager. The fixture keeps its own pointer
        // to the same object, so that the tests can render from it and read its buffer.
        Audio::SetAudioMixerOut(SmartPtr<Audio::AudioMixerOut>(output.Get()));
        Sound()->Init("sound", 0x80000, 0);
    }
    void TearDown() override
    {
        if (output)
        {
            // The reverse of SetUp: the manager is shut down while its output is still set, and
            // the output is cleared after that.
            Sound()->Shutdown();
            Audio::SetAudioMixerOut({});
        }
    }
    // The cast is not checked at run time, so it holds as long as the process's manager is a
    // SoundManagerVAM.
    static SoundManagerVAM* Sound() { return static_cast<SoundManagerVAM*>(SoundManager::GetInstance()); }
    // Moves the sound on by whole blocks. At a thirtieth of a second each, 15 blocks are half a
    // second.
    void Blocks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            output->Render(Audio::AudioMixerOut::kBlockFrames);
        }
    }
    // The loudest sample of the last block on the left (0) or right (1) channel.
    int Peak(int channel) const
    {
        int peak = 0;
        const s16* samples = output->GetOutputBuffer();
        // With no buffer the loop does not run and the peak is 0, the same as for silence.
        for (u32 frame = 0; samples != nullptr && frame < Audio::AudioMixerOut::kBlockFrames; ++frame)
        {
            // Samples of the two channels alternate: the right sample of frame 3 is at 2 * 3 + 1 =
            // 7. The sample is widened to int before abs, so that -32768 has a positive
            // counterpart.
            peak = std::max(peak, std::abs(int(samples[2 * frame + channel])));
        }
        return peak;
    }

    static inline VellumTest::ManagerSoundFolder* s_sounds = nullptr;
    SmartPtr<Audio::NullAudioMixerOut> output;
};

TEST_F(SoundCallbackTest, PlaySoundPlaysAOneShotAtTheNormalSpeed)
{
    EXPECT_TRUE(Run(button, {{"PlaySound", "beep"}, {"Mark"}}));
    Blocks(1);
    // The voice is looked for after a single block, while the sound, about three blocks long, is
    // still playing.
    EXPECT_EQ(Sound()->GetEffectsMixer()->GetVoices().size(), 1u);
    EXPECT_GT(Peak(0), 8000);
    EXPECT_EQ(Sound()->GetSoundCount(), 0) << "a one-shot leaves no instance behind";
    // A tenth of a second at the normal speed ends within four blocks of a thirtieth.
    Blocks(5);
    // Six blocks have been rendered, 0.2 s for a sound of 0.1 s. Peak reads the last block alone,
    // so the end of the sound is not in it.
    EXPECT_EQ(Peak(0), 0);
    EXPECT_EQ(trace, " Mark");
}

TEST_F(SoundCallbackTest, WithTheSoundOffPlaySoundPlaysNothingAndTheScriptGoesOn)
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    ui->SetSoundOff(true);
    EXPECT_TRUE(Run(button, {{"PlaySound", "beep"}, {"Mark"}}));
    // The sound is on again before anything is rendered, so silence now means that PlaySound
    // dropped the request and did not just hold it back.
    ui->SetSoundOff(false);
    Blocks(1);
    EXPECT_EQ(Sound()->GetEffectsMixer()->GetVoices().size(), 0u);
    EXPECT_EQ(trace, " Mark");
}

TEST_F(SoundCallbackTest, PlaySoundParameterCountsAreReported)
{
    ReportCapture reports;
    // Both wrong counts are in one script. With no parameter there is nothing to play, with two
    // the extra one is ignored, and a single Mark at the end shows that neither stopped the
    // script.
    EXPECT_TRUE(Run(button, {{"PlaySound"}, {"PlaySound", "beep", "loud"}, {"Mark"}}));
    EXPECT_TRUE(reports.HasMessage(
        "UICallback : Number of parameters passed for event PlaySound is incorrect. 0 passed, 1 needed."));
    EXPECT_TRUE(reports.HasMessage(
        "UICallback : Number of parameters passed for event PlaySound is incorrect. 2 passed, 1 needed."));
    EXPECT_EQ(reports.Assertions(), 2u);
    Blocks(1);
    EXPECT_GT(Peak(0), 8000) << "too many parameters: the first is played";
    EXPECT_EQ(trace, " Mark");
}

TEST_F(SoundCallbackTest, PlayMusicSwitchesAtOnceOrCrossFadesOverTheSecondsGiven)
{
    // "left" plays on the left channel only, "right" on the right.
    EXPECT_TRUE(Run(button, {{"PlayMusic", "Music/left"}}));
    Blocks(3);
    EXPECT_GT(Peak(0), 8000);
    EXPECT_TRUE(Run(button, {{"PlayMusic", "Music/right"}}));
    Blocks(1);
    // One block after the switch the left channel must be nearly silent. The limit is 300 and not
    // 0, which leaves room for a small remainder.
    EXPECT_LT(Peak(0), 300) << "switched without a cross-fade";
    EXPECT_GT(Peak(1), 8000);

    EXPECT_TRUE(Run(button, {{"PlayMusic", "Music/left", "0.5"}}));
    // Three blocks are 0.1 s, well inside the cross-fade of 0.5 s, so both channels must be heard.
    Blocks(3);
    EXPECT_GT(Peak(0), 1000);
    EXPECT_GT(Peak(1), 1000) << "both tracks sound during the cross-fade";
    Blocks(15); // past half a second
    // 18 blocks, or 0.6 s, have passed since the command, so the old track has faded out.
    EXPECT_LT(Peak(1), 300);
    EXPECT_GT(Peak(0), 8000);

    ReportCapture reports;
    // PlayMusic takes one or two parameters. None fails the test of the minimum and three fails
    // that of the maximum; here the failed conditions themselves are looked for, not a message.
    EXPECT_TRUE(Run(button, {{"PlayMusic"}, {"PlayMusic", "Music/left", "0", "x"}}));
    EXPECT_TRUE(reports.HasCondition("NPF_MIN_ONE <= (s32)param.size()"));
    EXPECT_TRUE(reports.HasCondition("(NPF_MAX_TWO >> NPF_MAX_SHIFT) >= (s32)param.size()"));
}

// Records the messages the UI manager broadcasts; answers stop while stopping is set.
struct MessageLog
{
    // A plain static function, as the listener is given a function pointer. What it records
    // therefore lives in static storage and not in an object.
    static void Handle(const UIMessage& message, UIMessageResponse& response, bool& handled)
    {
        // Messages of other types are let through unrecorded, so that they cannot upset the counts
        // in the tests.
        if (message.type != UIMessageType::Command && message.type != UIMessageType::TouchDown)
        {
            return;
        }
        Messages().push_back(message);
        // The text is copied while the message is being handled, so the tests need not follow its
        // data pointer later. "(none)" keeps a message without data apart from one whose text is
        // empty.
        Texts().push_back(message.data != nullptr ? message.data->ToString().c_str() : "(none)");
        // The message is recorded before it is stopped, so a test sees it in the log in either
        // case.
        if (stopping)
        {
            response = kUIMessageResponseStop;
            handled = true;
        }
    }
    static std::vector<UIMessage>& Messages()
    {
        // Built on first use and kept until the process ends, so messages stay from one test to
        // the next unless Reset clears them.
        static std::vector<UIMessage> s_messages;
        return s_messages;
    }
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> s_texts;
        return s_texts;
    }
    // Nothing logged, and messages let through: every test that listens starts here.
    static void Reset()
    {
        Messages().clear();
        Texts().clear();
        stopping = false;
    }
    // Stays set after the test that sets it, until the next Reset.
    static inline bool stopping = false;
};

// Adds the log as a listener for the length of one test. The log is cleared before the listener is
// added, so nothing from an earlier test is counted.
class MessageCallbackTest : public UICallbackTest
{
protected:
    MessageCallbackTest()
    {
        MessageLog::Reset();
        ui->AddMessageListener(&listener);
    }
    // The manager was given the address of a member, so the listener is taken out before that
    // member is destroyed.
    ~MessageCallbackTest() override { ui->RemoveMessageListener(&listener); }

    // Members are initialised before the constructor's body runs, so the listener is complete when
    // it is added there.
    UIMessageListener listener{"log", &MessageLog::Handle};
};

TEST_F(MessageCallbackTest, SendMessagePostsTheNamedTypeWithTheOwnerAndText)
{
    EXPECT_TRUE(
        Run(button, {{"SendMessage", "Command", "start game"}, {"SendMessage", "TouchDown"}, {"Mark"}}));
    // Stops the test unless there are two messages, as the lines below index them.
    ASSERT_EQ(MessageLog::Messages().size(), 2u);
    const UIMessage& first = MessageLog::Messages()[0];
    EXPECT_EQ(s32(first.type), s32(UIMessageType::Command));
    EXPECT_EQ(first.target, button);
    // The value is the hash of the owner's id without regard to case, so "BUTTON" gives the same
    // number as the id "button".
    EXPECT_EQ(u32(first.value), HashStringNoCase("BUTTON"));
    EXPECT_EQ(MessageLog::Texts()[0], "start game");
    EXPECT_EQ(s32(MessageLog::Messages()[1].type), s32(UIMessageType::TouchDown));
    // A left-out text still arrives as data holding an empty string; without data the log would
    // read "(none)".
    EXPECT_EQ(MessageLog::Texts()[1], "") << "no text: empty";
    EXPECT_EQ(trace, " Mark");
}

TEST_F(MessageCallbackTest, AStoppedMessageStopsTheScript)
{
    MessageLog::stopping = true;
    // The listener's answer travels back through SendMessage: the script ends there, Run returns
    // false and Mark is not reached.
    EXPECT_FALSE(Run(button, {{"SendMessage", "Command", "quit"}, {"Mark"}}));
    EXPECT_EQ(MessageLog::Messages().size(), 1u);
    EXPECT_EQ(trace, "");
}

TEST_F(MessageCallbackTest, UnknownTypesAndWrongCountsAreReportedAndNothingIsPosted)
{
    // Type names are matched with their case, so "command" is not "Command", and "None" is refused
    // as well. Unlike PlaySound, SendMessage does nothing at all when it gets too many parameters.
    const struct
    {
        std::vector<const char*> command;
        const char* message;
    } cases[] = {
        {{"SendMessage", "custom", "x"}, "Sorry, could not recognize message type 'custom'. Ignored."},
        {{"SendMessage", "command"}, "Sorry, could not recognize message type 'command'. Ignored."},
        {{"SendMessage", "None"}, "Sorry, could not recognize message type 'None'. Ignored."},
        {{"SendMessage"},
         "UICallback : Number of parameters passed for event SendMessage is incorrect. 0 passed, minimum 1."},
        {{"SendMessage", "Command", "a", "b"},
         "UICallback : Number of parameters passed for event SendMessage is incorrect. 3 passed, maximum 2."},
    };
    for (const auto& c : cases)
    {
        ReportCapture reports;
        EXPECT_TRUE(Run(button, {c.command, {"Mark"}}));
        EXPECT_TRUE(reports.HasMessage(c.message)) << reports.Interleaved();
    }
    EXPECT_TRUE(MessageLog::Messages().empty());
    // Each of the five scripts went on to its Mark: 5 times the 5 characters of " Mark" make 25.
    EXPECT_EQ(trace.size(), std::size(cases) * std::string(" Mark").size());
}
} // namespace

namespace
{
// Runs the callbacks from a screen file instead of from a script built in the test. The screen's
// transition in starts an animation, the animation's timed events run the commands, and the
// updates below step past one event at a time.
TEST_F(SoundCallbackTest, ACompiledScreenRunsItsKeyframeEventScriptsAsScripted)
{
    // Defines the type Widget used by the screen, with the two properties the animation works on:
    // alpha for its keyframes and count for SetProperty_int.
    files.Put("ui/components/widget.xml", "<componentDefinition baseDefinition='Component'>"
                                          "<propertyDefinition name='count' type='int'/>"
                                          "<propertyDefinition name='alpha' type='float'/>"
                                          "</componentDefinition>");
    // The screen's transition in plays "show" on its widget; at 0.1 s the widget sets its count, plays a
    // sound, sends a message and fires the trigger; at 0.2 s it moves on to "options".
    PutScreen(
        "intro",
        "<screen version='1.0.1' Id='intro'>"
        "<event name='OnScreenTransitionInComplete'><command name='PlayAnimation'><parameter value='this.w'/>"
        "<parameter value='show'/></command></event>"
        "<component type='Widget' Id='w'>"
        "<animation name='show'>"
        "<keyframe timeMillis='0'><keyframeValue property='alpha' value='0'/></keyframe>"
        "<keyframe timeMillis='300'><keyframeValue property='alpha' value='1'/></keyframe>"
        "<keyframeEvent timeMillis='100'>"
        "<command name='SetProperty_int'><parameter value='this'/><parameter value='count'/>"
        "<parameter value='7'/></command>"
        "<command name='PlaySound'><parameter value='beep'/></command>"
        "<command name='SendMessage'><parameter value='Command'/><parameter value='intro shown'/></command>"
        "<command name='InvokeTrigger'><parameter value='parent.go'/></command>"
        "</keyframeEvent>"
        "<keyframeEvent timeMillis='200'><command name='TransitionToScreen'><parameter value='this'/>"
        "<parameter value='options'/></command></keyframeEvent>"
        "</animation>"
        "</component>"
        "<component type='ComponentTrigger' Id='go'><event name='OnTrigger'><command name='Mark'>"
        "<parameter value='fired'/></command></event></component>"
        "</screen>");
    PutScreen("options", "<screen version='1.0.1' Id='options'/>");
    // This fixture has no message log of its own, so the log is cleared and the listener added by
    // hand.
    MessageLog::Reset();
    UIMessageListener listener("log", &MessageLog::Handle);
    ui->AddMessageListener(&listener);

    ReportCapture reports;
    Component* intro = ui->DisplayScreenAndEnable("intro");
    ASSERT_NE(intro, nullptr) << reports.Interleaved();
    Component* widget = intro->GetComponent("w");
    ASSERT_NE(widget, nullptr);
    // The component took its animation from the screen file's data when it was built.
    ASSERT_NE(widget->FindAnimation("show"), nullptr);
    // The transition in completes in this update and starts the animation. Its first event, at 0.1
    // s, is not reached yet, so count is still 0.
    ui->Update(0.05f);
    EXPECT_TRUE(widget->IsAnimationPlaying("show", false)) << reports.Interleaved();
    EXPECT_EQ(widget->GetProperty<int>("count").GetValue(), 0);

    // 0.15 s have passed in all, beyond the event at 0.1 s but short of the one at 0.2 s, so the
    // results of the first can be checked while the screen is still up.
    ui->Update(0.1f);
    EXPECT_EQ(widget->GetProperty<int>("count").GetValue(), 7);
    // The trigger is a sibling of the widget, reached through "parent.go", and its own script
    // leaves the Mark.
    EXPECT_EQ(trace, " Mark(fired)");
    ASSERT_EQ(MessageLog::Texts().size(), 1u);
    EXPECT_EQ(MessageLog::Texts()[0], "intro shown");
    // The owner of a keyframe script is the component that plays the animation, so the widget is
    // the target and not the screen.
    EXPECT_EQ(MessageLog::Messages()[0].target, widget);
    // The sound was requested during the update, but is not heard until a block is rendered.
    Blocks(1);
    EXPECT_GT(Peak(0), 8000);

    ui->Update(0.1f); // the transition out starts
    ui->Update(0.1f); // and ends
    EXPECT_FALSE(intro->IsEnabled());
    Component* options = ui->GetComponent("options");
    ASSERT_NE(options, nullptr) << reports.Interleaved();
    EXPECT_TRUE(options->IsEnabled());
    // The capture was opened before the screen was loaded, so this covers the loading and all the
    // scripts.
    EXPECT_EQ(reports.Panics() + reports.Assertions(), 0u) << reports.Interleaved();
    ui->RemoveMessageListener(&listener);
}
} // namespace
