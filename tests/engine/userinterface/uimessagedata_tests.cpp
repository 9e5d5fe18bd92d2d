// The texts UI message payloads describe themselves with.
#include "engine/input/inputevent.h"
#include "engine/userinterface/uimessagedata.h"
#include "engine/userinterface/uimessagedatadraw.h"
#include "engine/userinterface/uimessagedatadrawcomponent.h"
#include "engine/userinterface/uimessagedatahandleinput.h"
#include "engine/userinterface/uimessagedatastring.h"
#include "engine/userinterface/uimessagedataupdate.h"
#include "engine/userinterface/uimessagesetproperty.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace Vellum;

// Pins the exact text each UI message payload returns from ToString, reached through the base type
// UIMessageData, so the derived versions have to answer. One table covers the derived kinds with
// ordinary, null and empty inputs; the other tests cover the base class's own text, deletion
// through a base pointer and the event text that the input payload embeds. Texts are compared
// character by character, so a change in spacing, line breaks or number format shows up here.
TEST(UIMessageData, KindsDescribeThemselves)
{
    // The payloads below receive pressed, alpha and red by address, so these locals are declared
    // first and outlive the table.
    InputEvent pressed;
    const float alpha = 0.5f;
    const Colour red(255, 0, 0, 128);
    // The flags combine to 65537, that is 65536 + 1; the text prints this raw number before the
    // flag names.
    pressed.eventType = InputEvent::BUTTON | InputEvent::PRESSED;
    pressed.timeStamp = 42;

    struct Case
    {
        std::shared_ptr<const UIMessageData> data;
        const char* text;
    };
    // Floats appear in two formats: dt has six decimals, so 1/60 gives 0.016667, while a float
    // property takes the short form 0.5. A null event prints as null, a null property value as
    // NULL.
    const Case cases[] = {
        {std::make_shared<UIMessageDataDraw>(3), "UIMessageDataDraw {layer = 3; }"},
        {std::make_shared<UIMessageDataDraw>(-7), "UIMessageDataDraw {layer = -7; }"},
        {std::make_shared<UIMessageDataUpdate>(0.5f), "UIMessageDataUpdate {dt = 0.500000; }"},
        {std::make_shared<UIMessageDataUpdate>(1.0f / 60.0f), "UIMessageDataUpdate {dt = 0.016667; }"},
        {std::make_shared<UIMessageDataHandleInput>(&pressed),
         "UIMessageDataHandleInput\n{\n  inputEvent = \n  InputEvent\n  {\n    eventType = { value=65537, "
         "PRESSED, "
         "BUTTON };\n    timeStamp = 42;\n  };\n }"},
        {std::make_shared<UIMessageDataHandleInput>(nullptr),
         "UIMessageDataHandleInput\n{\n  inputEvent = \n  null;\n }"},
        {std::make_shared<UIMessageDataDrawComponent>(2, -1, true),
         "UIMessageDataDrawComponent\n{\n  layer = 2;\n  parentLayer = -1;\n  parentSelected = true;\n }"},
        {std::make_shared<UIMessageDataDrawComponent>(0, 0, false),
         "UIMessageDataDrawComponent\n{\n  layer = 0;\n  parentLayer = 0;\n  parentSelected = false;\n }"},
        {std::make_shared<UIMessageDataString>(AsciiString("Hello, screen")), "Hello, screen"},
        {std::make_shared<UIMessageDataString>(AsciiString()), ""},
        {std::make_shared<UIMessageSetProperty>(AsciiString("btnPlay"), AsciiString("alpha"),
                                                UIPropertyType::UIPT_float, &alpha),
         "UIMessageSetProperty\n{\n  id = \"btnPlay\";\n  propertyName = \"alpha\";\n  propertyType = "
         "UIPT_float;\n"
         "  pPropertyValue = 0.5;\n}"},
        {std::make_shared<UIMessageSetProperty>(AsciiString("title"), AsciiString("colour"),
                                                UIPropertyType::UIPT_colour, &red),
         "UIMessageSetProperty\n{\n  id = \"title\";\n  propertyName = \"colour\";\n  propertyType = "
         "UIPT_colour;\n"
         "  pPropertyValue = 255,0,0,128;\n}"},
        {std::make_shared<UIMessageSetProperty>(AsciiString(), AsciiString("x"), UIPropertyType::UIPT_int,
                                                nullptr),
         "UIMessageSetProperty\n{\n  id = \"\";\n  propertyName = \"x\";\n  propertyType = UIPT_int;\n"
         "  pPropertyValue = NULL;\n}"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.data->ToString().c_str(), c.text);
    }
}

TEST(UIMessageData, BaseNamesItsAddress)
{
    const UIMessageData data;
    char expected[64];
    // The address changes from run to run, so the expected text is built here with the same %p
    // form that ToString has to match.
    std::snprintf(expected, sizeof(expected), "UIMessageData(%p)", static_cast<const void*>(&data));
    EXPECT_STREQ(data.ToString().c_str(), expected);
}

// A shared_ptr made for the derived type remembers how to destroy it, so the table above could not
// reveal a missing virtual destructor. This unique_ptr deletes through UIMessageData itself.
TEST(UIMessageData, KindsAreDestroyedThroughTheBase)
{
    // A kind that owns a string frees it when deleted through the base pointer (checked by the leak and
    // address checkers in sanitizer builds).
    std::unique_ptr<UIMessageData> data = std::make_unique<UIMessageDataString>(
        AsciiString("a text long enough to live on the heap, not inline"));
    // The literal has 50 characters, so a shortened text fails.
    EXPECT_EQ(std::string(data->ToString().c_str()).size(), 50u);
}

// The same layout stands inside the input payload's text, there shifted right by two spaces.
TEST(InputEvent, DescribeGivesTheEventText)
{
    InputEvent moved;
    // The value is 1048576 + 16. The names follow the describer's own order, MOVED before POINTER,
    // not the order of this expression.
    moved.eventType = InputEvent::POINTER | InputEvent::MOVED;
    moved.timeStamp = 7;
    EXPECT_STREQ(moved.Describe().c_str(),
                 "InputEvent\n{\n  eventType = { value=1048592, MOVED, POINTER };\n  timeStamp = 7;\n}");
}
