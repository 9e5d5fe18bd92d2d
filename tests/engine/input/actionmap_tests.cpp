// Action-map files: parsing line by line into bindings, faulty lines, loading through the file layer,
// duplicate loads, removal and binding callbacks by action name.
#include "engine/file/stringfunctions_common.h"
#include "engine/input/inputdevice.h"
#include "engine/input/inputmanager.h"
#include "tests/engine/file/memorymount.h"
#include "tests/engine/input/inputtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Vellum;
using InputTest::ActionRecorder;
using InputTest::FakeDevice;
using VellumTest::ReportCapture;

namespace
{
const char* const kActionNames[] = {"Jump", "Duck", "PointerMove", "PointerPressed", "B"};

const char* ActionName(u32 hash)
{
    for (const char* name : kActionNames)
    {
        if (HashStringNoCase(name) == hash)
        {
            return name;
        }
    }
    return "?";
}

// Every registration of the device as "Action key state", one per list entry, sorted.
std::vector<std::string> Bindings(const InputDevice& device)
{
    static const char* const s_states[] = {"pressed", "down", "released", "up", "move"};
    std::vector<std::string> bindings;
    for (KCKey key = 0; key < 256; ++key)
    {
        const InputDevice::ActionGroups* groups = device.FindActionGroups(key);
        if (groups == nullptr)
        {
            continue;
        }
        for (u32 bit = 0; bit < InputEvent::kStateBitCount; ++bit)
        {
            for (const InputActionMapper* mapper : groups->lists[bit])
            {
                bindings.push_back(std::string(ActionName(mapper->GetActionHash())) + " " +
                                   std::to_string(key) + " " +
                                   (bit < 5 ? s_states[bit] : "bit" + std::to_string(bit)));
            }
        }
    }
    std::sort(bindings.begin(), bindings.end());
    return bindings;
}

class ActionMapTest : public InputTest::InputManagerTest
{
protected:
    void SetUp() override
    {
        InputManagerTest::SetUp();
        device = new FakeDevice();
        Manager().AddDevice(device);
    }
    bool Load(const std::string& text, const char* name = "test.txt")
    {
        return Manager().LoadActionMapFromMemory(name, text.data(), u32(text.size()));
    }

    FakeDevice* device = nullptr; // owned by the manager
};

struct LineCase
{
    const char* label;
    std::string text;
    std::vector<std::string> bindings;
    std::vector<std::string> logs; // the exact log lines, in order
};
} // namespace

TEST_F(ActionMapTest, LinesBecomeBindingsOrAreSkippedWithALoggedError)
{
    const std::string longName(300, 'A');
    const LineCase cases[] = {
        {"no final line feed", "PointerMove:Pointer;move", {"PointerMove 219 move"}, {}},
        {"final line feed", "PointerMove:Pointer;move\n", {"PointerMove 219 move"}, {}},
        {"CR LF",
         "PointerMove:Pointer;move\r\nJump:Space;pressed\r\n",
         {"Jump 58 pressed", "PointerMove 219 move"},
         {}},
        {"several keys and states",
         "Jump:Space,Enter;pressed,released\n",
         {"Jump 29 pressed", "Jump 29 released", "Jump 58 pressed", "Jump 58 released"},
         {}},
        {"spaces and tabs vanish, case does not matter",
         " jUMP :\tSp ace ; PRE ssed \n",
         {"Jump 58 pressed"},
         {}},
        {"lines of one action add up",
         "Jump:Space;pressed\nJump:Enter;down\n",
         {"Jump 29 down", "Jump 58 pressed"},
         {}},
        {"a repeated line binds once", "Jump:Space;pressed\nJump:Space;pressed\n", {"Jump 58 pressed"}, {}},
        {"blank line after a command",
         "Jump:Space;pressed\n\nDuck:C;down\n",
         {"Duck 47 down", "Jump 58 pressed"},
         {"Error in inputfile test.txt character endline pos 19"}},
        {"line without a colon",
         "JumpSpace;pressed\n",
         {},
         {"Error in inputfile test.txt character 59 pos 9",
          "Error in inputfile test.txt character endline pos 17"}},
        {"semicolon where the colon belongs",
         "Jump;Space;pressed\n",
         {},
         {"Error in inputfile test.txt character 59 pos 4"}},
        {"two colons",
         "Jump:B:Space;pressed\n",
         {},
         {"Error in inputfile test.txt character 58 pos 6", "Error in inputfile test.txt character 59 pos 12",
          "Error in inputfile test.txt character endline pos 20"}},
        {"unknown key is left out",
         "Jump:Spcae,Enter;pressed\n",
         {"Jump 29 pressed"},
         {"Error in inputfile test.txt unknown key \"Spcae\" pos 10"}},
        {"only unknown keys",
         "Jump:Spcae;pressed\n",
         {},
         {"Error in inputfile test.txt unknown key \"Spcae\" pos 10"}},
        {"unknown state",
         "Jump:Space;pressd\n",
         {},
         {"Error in inputfile test.txt unknown state \"pressd\" pos 17"}},
        {"empty action name",
         ":Space;pressed\n",
         {},
         {"Error in inputfile test.txt empty action name pos 0"}},
        {"over-long key name",
         "Jump:" + longName + ";pressed\nDuck:C;down\n",
         {"Duck 47 down"},
         {"Error in inputfile test.txt token longer than 255 characters pos 305"}},
        {"over-long action name",
         longName + ":Space;pressed\n",
         {},
         {"Error in inputfile test.txt token longer than 255 characters pos 300"}},
        {"missing state field", "Jump:Space\n", {}, {"Error in inputfile test.txt character endline pos 10"}},
        {"ends inside the key field", "Jump:Space", {}, {"Error at end of inputfile test.txt"}},
        {"ends with an unusable command",
         "Jump:Space;pressd",
         {},
         {"Error in inputfile test.txt unknown state \"pressd\" pos 17", "Error in inputfile command eof"}},
        {"ends inside the action name", "Jump", {}, {}},
    };
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        ReportCapture capture;
        EXPECT_TRUE(Load(c.text));
        EXPECT_EQ(Bindings(*device), c.bindings);
        std::vector<std::string> logs;
        for (const VellumTest::CapturedReport& report : capture.Reports())
        {
            logs.push_back(report.message);
        }
        EXPECT_EQ(logs, c.logs);
        EXPECT_EQ(device->FindActionGroups(KC_NONE), nullptr);
        Manager().RemoveActionMap(0);
    }
}

TEST_F(ActionMapTest, MaximumLengthNamesAreAccepted)
{
    const std::string name(InputManager::kMaxTokenLength, 'J');
    ASSERT_TRUE(Load(name + ":Space;pressed\n"));
    EXPECT_NE(device->FindActionMapper(HashStringNoCase(name.c_str())), nullptr);
}

TEST_F(ActionMapTest, LoadingTheSameFileTwiceRegistersNothingNew)
{
    const std::string text = "Jump:Space;pressed\nDuck:C;down\n";
    ASSERT_TRUE(Load(text, "Input/Input.txt"));
    const std::vector<std::string> first = Bindings(*device);

    ReportCapture capture;
    EXPECT_TRUE(Load(text, "input/INPUT.txt")); // the same name, other case
    EXPECT_EQ(Bindings(*device), first);
    EXPECT_TRUE(capture.HasMessage("Error in inputfile input/INPUT.txt already loaded"));

    // A different file may add to the same actions; their bindings are still registered once.
    EXPECT_TRUE(Load(text, "Input/PauseMenu.txt"));
    EXPECT_EQ(Bindings(*device), first);
    EXPECT_EQ(device->FindActionMapper(HashStringNoCase("Jump"))->GetFileHashes().size(), 2u);
}

TEST_F(ActionMapTest, RemovalIsByTheNameAsLoadedIgnoringCase)
{
    ASSERT_TRUE(Load("Jump:Space;pressed\n", "Input/Input.txt"));
    ASSERT_TRUE(Load("Duck:C;down\nJump:Enter;pressed\n", "Input/PauseMenu.txt"));

    Manager().RemoveActionMap(HashStringNoCase("Input\\Input.txt"));
    EXPECT_EQ(Bindings(*device).size(), 3u);

    Manager().RemoveActionMap(HashStringNoCase("INPUT/INPUT.TXT"));
    EXPECT_FALSE(Manager().IsActionMapLoaded(HashStringNoCase("Input/Input.txt")));
    // Jump lives on through the pause menu's line, with the keys of both files.
    EXPECT_EQ(Bindings(*device),
              (std::vector<std::string>{"Duck 47 down", "Jump 29 pressed", "Jump 58 pressed"}));

    Manager().RemoveActionMap(HashStringNoCase("Input/PauseMenu.txt"));
    EXPECT_TRUE(Bindings(*device).empty());

    // Once removed, the file may be loaded again.
    ASSERT_TRUE(Load("Jump:Space;pressed\n", "Input/Input.txt"));
    EXPECT_EQ(Bindings(*device), (std::vector<std::string>{"Jump 58 pressed"}));
}

TEST_F(ActionMapTest, BoundCallbacksFireForTheFilesKeysAndStates)
{
    ASSERT_TRUE(Load("Jump:Space,Enter;pressed\n"));
    ActionRecorder jump;
    jump.Bind("jump");
    device->PostButtonEvent(KC_ENTER, InputEvent::PRESSED, 1.0f, 1, 0);
    device->PostButtonEvent(KC_SPACE, InputEvent::DOWN, 1.0f, 1, 0);
    device->PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    EXPECT_EQ(jump.events.size(), 2u);

    // Binding before loading is not remembered.
    ActionRecorder duck;
    duck.Bind("Duck");
    ASSERT_TRUE(Load("Duck:C;pressed\n", "other.txt"));
    device->PostButtonEvent(KC_C, InputEvent::PRESSED, 1.0f, 1, 0);
    EXPECT_TRUE(duck.events.empty());
}

TEST_F(ActionMapTest, EveryDeviceSharesTheMapperOfAnAction)
{
    auto* second = new FakeDevice();
    Manager().AddDevice(second);
    ASSERT_TRUE(Load("Jump:Space;pressed\n"));
    EXPECT_EQ(device->FindActionMapper(HashStringNoCase("Jump")),
              second->FindActionMapper(HashStringNoCase("Jump")));
    ActionRecorder jump;
    jump.Bind("Jump");
    second->PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    EXPECT_EQ(jump.events.size(), 1u);

    Manager().RemoveActionMap(HashStringNoCase("test.txt"));
    EXPECT_EQ(device->FindActionMapper(HashStringNoCase("Jump")), nullptr);
    EXPECT_EQ(second->FindActionMapper(HashStringNoCase("Jump")), nullptr);
}

TEST_F(ActionMapTest, FilesLoadThroughTheFileLayer)
{
    VellumTest::MemoryMount mount;
    mount.Add("Input/Input.txt",
              "PointerMove:MouseAxisX,MouseAxisY;move\r\nPointerPressed:Pointer;pressed\r\n");
    ASSERT_TRUE(Manager().LoadActionMap("Input/Input.txt"));
    EXPECT_EQ(Bindings(*device), (std::vector<std::string>{"PointerMove 134 move", "PointerMove 135 move",
                                                           "PointerPressed 219 pressed"}));
    EXPECT_FALSE(Manager().IsParsing());

    EXPECT_FALSE(Manager().LoadActionMap("Input/Missing.txt"));
}
