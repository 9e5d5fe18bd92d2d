// The editor's edits against a screen built from its definition: property edits per SKU, event-command and
// keyframe-event-command edits, and animation edits, each checked in the loaded data and on the live
// components; and hostile messages of every kind refused with the tree and the definitions unchanged.
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/uianimation.h"
#include "engine/userinterface/uieventbase.h"
#include "engine/userinterface/uimanagereditor.h"
#include "tests/engine/userinterface/editorpeerlink.h"
#include "tests/engine/userinterface/uiscreenfixture.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace Vellum;
using namespace VellumTest;

namespace
{
// The screen's widgets: components with the two events the screen describes.
class EditedWidget : public Component
{
public:
    // The type is set here, after the base constructor has run. The events are registered by
    // address under the names the messages use, and GetEvent finds them by those names; as members
    // they last as long as the widget.
    EditedWidget()
    {
        m_typeInfo = &GetStaticType();
        RegisterEvent("onPress", &m_press);
        RegisterEvent("onRelease", &m_release);
    }
    // The local static is built on the first call and shared afterwards, so every widget points at
    // the same type object. Its name is "Widget", not the class name, because that is the type the
    // screen's components ask for.
    static const ComponentType& GetStaticType()
    {
        static const ComponentType s_type("Widget", ComponentType::CustomTypeIdFor("Widget"),
                                          &Component::GetStaticType());
        return s_type;
    }

private:
    UIEventBase m_press;
    UIEventBase m_release;
};

// Edits go in as messages from peer, which Receive hands to the editor; what the editor sends back
// reaches peer through Deliver. The tests then compare two copies of the state: the loaded data of
// a component and the live component itself. An edit that reaches just one of them shows up as a
// difference.
class EditorEditsTest : public UIScreenFixture, protected EditorPeerLink
{
protected:
    EditorEditsTest()
    {
        ReportCapture quiet;
        // Must come before InstantiateComponent, so that the screen's widgets are built as
        // EditedWidget with the two events registered.
        RegisterComponentBuilder<EditedWidget>();
        definition = ReadScreenXml(kRichScreen);
        screen = editor->InstantiateComponent(editor->GetRoot(), definition);
        // Each lookup is guarded, so a screen that fails to build leaves null members and the
        // ASSERT_NE at the head of a test reports it, instead of a crash in the constructor.
        play = screen != nullptr ? screen->FindChild("play") : nullptr;
        icon = play != nullptr ? play->FindChild("icon") : nullptr;
        peer.OnMessageSetProperty.Add(&echoes, &decltype(echoes)::On);
        Connect(editor);
    }
    ~EditorEditsTest() override
    {
        ReportCapture quiet;
        // EditorPeerLink is the later base and so is destroyed before UIScreenFixture; the editor
        // has to let go of the link while it still exists.
        editor->SetEditorLink(nullptr);
    }

    // The record the component was built from, not a copy: changes made through it are changes to
    // the definition. A component made by type alone has none, so this suits components that came
    // from the screen.
    ComponentInstantiationDefinition* Data(Component* component) { return component->GetLoadedData(); }
    // Reads the value in its text form, via the property's own type. The text is the normalised
    // one: "shown" edited with "true" reads back as "True".
    static std::string Live(Component* component, const char* property)
    {
        const AsciiString name(property);
        return component
            ->GetPropertyValueString(UIPropertyType::ToName(component->GetPropertyType(name)), name)
            .c_str();
    }
    // Looks in the loaded data, not on the live component; FindAnimation serves for that. The
    // callers use the result unchecked, so the name must exist there.
    ComponentInstantiationAnimation* Animation(Component* component, const char* name)
    {
        ComponentInstantiationAnimation* animation = nullptr;
        Data(component)->TryGetAnimation(AsciiString(name), animation);
        return animation;
    }
    // A template so that it accepts both the list of a live event and that of a loaded keyframe
    // event. The names keep the list's order, which the move tests depend on.
    template <typename List> std::vector<std::string> Commands(const List& commands)
    {
        std::vector<std::string> names;
        for (const UIEventCommand& command : commands)
        {
            names.emplace_back(command.name.c_str());
        }
        return names;
    }
    // Reads float tracks alone, so property has to be one such as alpha. The times are in
    // milliseconds and in stored order, not sorted here, so a wrong order after a move is visible.
    std::vector<u32> KeyframeTimes(Component* component, const char* animation, const char* property)
    {
        std::vector<u32> times;
        for (const auto& keyframe :
             Animation(component, animation)->GetTracks().GetMap<float>()[property].GetKeyframes())
        {
            times.push_back(keyframe.m_time);
        }
        return times;
    }

    // Fetched after both base constructors have run and before the body of this one, which already
    // needs it.
    UIManagerEditor* editor = UIManagerEditor::GetInstance();
    ComponentInstantiationDefinition* definition = nullptr;
    Component* screen = nullptr;
    Component* play = nullptr;
    Component* icon = nullptr;
    // One entry for each property message the peer hears: path, property, SKU and text.
    TextListener<const char*, const char*, const char*, const char*> echoes;
};
} // namespace

// The rows build on each other, since all edit the same component without a reset. The refused
// "abc" expects 0.75 because the first row stored it, and the phone row expects the live 0.75 for
// the same reason; reordering rows changes the expected values.
TEST_F(EditorEditsTest, PropertyEditsPerSku)
{
    ASSERT_NE(play, nullptr);
    ReportCapture capture;
    struct Case
    {
        const char* property;
        const char* sku;
        const char* text;
        const char* stored; // the definition's text for that SKU afterwards
        const char* live;   // the live component's text afterwards
        bool echoed;        // message 5 with the requested text
    } cases[] = {
        {"alpha", "~base", "0.75", "0.75", "0.75", true},
        {"alpha", "phone", "0.125", "0.125", "0.75", true}, // another SKU: the live component untouched
        {"shown", "~base", "true", "True", "True", true},
        {"label", "~base", "~default", "x", "x", true},   // the explicit value goes: the template's default
        {"alpha", "~base", "abc", "0.75", "0.75", false}, // not a number: refused
        {"count", "~base", "", "0", "0", true},           // empty: the type's default
    };
    for (const Case& c : cases)
    {
        // Emptied for each row, so that a refused edit is seen as an empty list rather than as the
        // echo of the row before.
        echoes.calls.clear();
        editor->EditProperty(play, AsciiString(c.property), AsciiString(c.sku), AsciiString(c.text));
        Deliver();
        EXPECT_EQ(
            std::string(Data(play)->GetPropertyText(AsciiString(c.property), AsciiString(c.sku)).c_str()),
            c.stored)
            << c.property << " " << c.text;
        EXPECT_EQ(Live(play, c.property), c.live) << c.property << " " << c.text;
        // The echo repeats the text as requested, not as stored: "true" comes back as "true"
        // though the data holds "True", and "~default" comes back though the data then answers
        // "x".
        EXPECT_EQ(echoes.calls,
                  c.echoed ? std::vector<std::string>{ShowValues(".menu.play", c.property, c.sku, c.text)}
                           : std::vector<std::string>{})
            << c.property << " " << c.text;
    }
    EXPECT_TRUE(capture.MessageContains("\"abc\" is not a float value"));

    // The current SKU's own value, or the SKU it falls back to when it has none.
    EXPECT_EQ(std::string(editor->GetPropertyText(Data(play), AsciiString("alpha")).c_str()), "0.75");
    // The editor answers with the marker "~default" where the definition's own GetPropertyText, in
    // the table above, gave the resolved text "x".
    EXPECT_EQ(std::string(editor->GetPropertyText(Data(play), AsciiString("label")).c_str()), "~default");

    // Refusals: nothing changes, nothing is sent.
    editor->EditProperty(play, AsciiString("nothing"), AsciiString("~base"), AsciiString("1"));
    EXPECT_TRUE(
        capture.HasMessage("The edited property nothing cannot be edited. Its' component property template "
                           "does not have the property definition."));
    editor->GetPropertyText(nullptr, AsciiString("alpha"));
    EXPECT_TRUE(capture.HasMessage("Property alpha could not be retrieved."));
    // Nothing was delivered since the loop, so a message from either refused call would still be
    // waiting here.
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(EditorEditsTest, EventCommandAndKeyframeEventCommandEdits)
{
    ASSERT_NE(play, nullptr);
    ReportCapture capture;
    auto& events = Data(play)->GetEvents();
    // The screen describes this event, so its entry is erased to make the next message create the
    // list from nothing. The live event is a member of the widget and stays registered.
    events.Erase(events.Find(AsciiString("onRelease")));
    // 51 creates the definition's list; 52 of its last command drops it, the live event keeps an empty list.
    peer.SendEventCommandAdd(".menu.play", "onRelease");
    Receive();
    ASSERT_NE(events.Find(AsciiString("onRelease")), events.end());
    EXPECT_EQ(events.Find(AsciiString("onRelease"))->second.size(), 1u);
    peer.SendEventCommandRemove(".menu.play", "onRelease", 0u);
    Receive();
    EXPECT_EQ(events.Find(AsciiString("onRelease")), events.end());
    // The lookup still finds the event, since removing the definition's entry leaves the
    // registration alone; only its commands are gone.
    EXPECT_EQ(play->GetEvent(AsciiString("onRelease"))->GetCommandCount(), 0u);

    // 53 from 0 to 2 of three: second, third, first, live and loaded alike; 50 replaces one.
    peer.SendEventCommandAdd(".menu.play", "onPress");
    // The three messages are handled in sending order by one Receive. Show, Hide and the new
    // command become Hide, new, Show after the move; the set then replaces index 1, which is the
    // new command, giving Hide, Show, Show.
    peer.SendEventCommandMove(".menu.play", "onPress", 0u, 2u);
    const char* parameters[] = {"credits", "slide"};
    peer.SendEventCommandSet(".menu.play", "onPress", 1u, "Show", parameters, 2u);
    Receive();
    const std::vector<std::string> order{"Hide", "Show", "Show"};
    EXPECT_EQ(Commands(play->GetEvent(AsciiString("onPress"))->GetCommands()), order);
    std::vector<std::string> loaded;
    for (const auto& command : events.Find(AsciiString("onPress"))->second)
    {
        loaded.emplace_back(command.name.c_str());
    }
    EXPECT_EQ(loaded, order);
    // Two commands are now called Show, so the parameters are what tells that the set reached
    // index 1 and not index 2.
    EXPECT_EQ(events.Find(AsciiString("onPress"))->second[1].parameters,
              (std::vector<AsciiString>{AsciiString("credits"), AsciiString("slide")}));

    // A keyframe event's commands: the component owns the live event first.
    UIAnimation* intro = play->FindAnimation(AsciiString("intro"));
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->GetEvents().size(), 1u);
    // Cleared on purpose, so that the owner found after the add can only have been set by handling
    // that message.
    intro->GetEvents()[0].m_event.SetOwner(nullptr);
    peer.SendAnimationEventCommandAdd(".menu.play", "intro", 0u);
    Receive();
    EXPECT_EQ(intro->GetEvents()[0].m_event.GetOwner(), play);
    // The event had one command and the add made it two. Moving index 1 to 0 puts the new one
    // first, the set turns the old one at index 1 into Hide, and the removal of index 0 leaves
    // Hide alone. The count of 1 passes just "credits" from the array.
    peer.SendAnimationEventCommandMove(".menu.play", "intro", 0u, 1u, 0u);
    peer.SendAnimationEventCommandSet(".menu.play", "intro", 0u, 1u, "Hide", parameters, 1u);
    peer.SendAnimationEventCommandRemove(".menu.play", "intro", 0u, 0u);
    Receive();
    EXPECT_EQ(Commands(intro->GetEvents()[0].m_event.GetCommands()), std::vector<std::string>{"Hide"});
    EXPECT_EQ(Commands(Animation(play, "intro")->GetKeyframeEvents()[0].commands),
              std::vector<std::string>{"Hide"});
}

// The steps share one growing state: later indexes refer to the order earlier messages left
// behind, so a step can't be moved or dropped on its own.
TEST_F(EditorEditsTest, AnimationEdits)
{
    ASSERT_NE(icon, nullptr);
    ReportCapture capture;
    // A new animation on two components of the subtree, keyframes through both add messages.
    for (const char* path : {".menu.play", ".menu.play.icon"})
    {
        // The animation has to exist before its keyframes are sent, since those messages find it
        // by name.
        peer.SendAnimationAdd(path, "fade");
        peer.SendKeyframeAdd(path, "fade", "alpha", 0u, "0");
        peer.SendKeyframeAddVariant(path, "fade", "alpha", 2000u, "1");
    }
    Receive();
    EXPECT_EQ(KeyframeTimes(icon, "fade", "alpha"), (std::vector<u32>{0, 2000}));
    ASSERT_NE(icon->FindAnimation(AsciiString("fade")), nullptr);

    // 31 at 1500 shows the animation 1.5 s in on the component and below it.
    peer.SendAnimationSeek(".menu.play", "fade", 1500u);
    Receive();
    EXPECT_EQ(play->FindAnimation(AsciiString("fade"))->GetTimeMs(), 1500u);
    // The seek named only the parent. The icon follows because it has an animation of the same
    // name, which is why fade was added to both.
    EXPECT_EQ(icon->FindAnimation(AsciiString("fade"))->GetTimeMs(), 1500u);

    // 33 moving the first keyframe past the second reorders them.
    peer.SendKeyframeMove(".menu.play", "fade", "alpha", 0, 3000u);
    // 38 at 500, then 100: the events by time.
    peer.SendAnimationEventAdd(".menu.play", "fade", 500u);
    peer.SendAnimationEventAdd(".menu.play", "fade", 100u);
    Receive();
    // Keyframe 0 stood at time 0 and went to 3000, so the one at 2000 now comes first and the
    // indexes have swapped.
    EXPECT_EQ(KeyframeTimes(play, "fade", "alpha"), (std::vector<u32>{2000, 3000}));
    auto eventTimes = [&](const char* name)
    {
        std::vector<u32> times;
        for (const auto& event : Animation(play, name)->GetKeyframeEvents())
        {
            times.push_back(event.time);
        }
        return times;
    };
    EXPECT_EQ(eventTimes("fade"), (std::vector<u32>{100, 500}));
    // 40 later than the next event reorders them; 39 removes one.
    peer.SendAnimationEventSetTime(".menu.play", "fade", 0, 900u);
    Receive();
    // Index 0 was the event at 100; at 900 it falls behind the one at 500, so index 1 in the next
    // message means the event at 900.
    EXPECT_EQ(eventTimes("fade"), (std::vector<u32>{500, 900}));
    peer.SendAnimationEventRemove(".menu.play", "fade", 1);
    Receive();
    EXPECT_EQ(eventTimes("fade"), std::vector<u32>{500});
    EXPECT_EQ(play->FindAnimation(AsciiString("fade"))->GetEvents().size(), 1u);

    // 34 with -2 changes only the ghost keyframe's curve; with -1 nothing.
    auto& position = Animation(play, "intro")->GetTracks().GetMap<Vector3>()["position"];
    // Remembered before any curve edit, to show afterwards that neither -2 nor -1 touched the
    // first keyframe.
    const s32 firstCurve = position.GetKeyframe(0).GetInterpolator();
    peer.SendKeyframeSetParameter(".menu.play", "intro", "position", -2, "interpolation", "Linear");
    // Uses another curve than the message before, so if -1 were taken for the ghost or the first
    // keyframe, the checks below would find Sin.
    peer.SendKeyframeSetParameter(".menu.play", "intro", "position", -1, "interpolation", "Sin");
    Receive();
    EXPECT_EQ(position.GetGhostInterpolation(), s32(UIAnimationLerp::FromName("Linear")));
    EXPECT_EQ(position.GetKeyframe(0).GetInterpolator(), firstCurve);
    peer.SendKeyframeSetParameter(".menu.play", "intro", "position", 1, "interpolation", "Sin");
    Receive();
    EXPECT_EQ(position.GetKeyframe(1).GetInterpolator(), s32(UIAnimationLerp::FromName("Sin")));

    // 24 sets a keyframe's value; 37 removing a track's last keyframe removes the track.
    peer.SendKeyframeSetValue(".menu.play", "intro", "position", 1, "7,8,9");
    // The tint track has a single keyframe, so removing index 0 empties it and the track itself
    // must go.
    peer.SendKeyframeRemove(".menu.play", "intro", "tint", 0);
    Receive();
    EXPECT_EQ(position.GetKeyframes()[1].m_value, Vector3(7.0f, 8.0f, 9.0f));
    EXPECT_FALSE(Animation(play, "intro")->GetTracks().Contains<Colour>(AsciiString("tint")));

    // 32: the attributes by their exact names.
    peer.SendAnimationSetParameter(".menu.play", "fade", "looping", "3");
    // Differs from the line before only in case. The count staying at 3 shows that this name was
    // not accepted; the value "TRUE" below, in contrast, is accepted in capitals.
    peer.SendAnimationSetParameter(".menu.play", "fade", "Looping", "5");
    peer.SendAnimationSetParameter(".menu.play", "fade", "nextanimation", "idle");
    peer.SendAnimationSetParameter(".menu.play", "fade", "hasGhostKeyframe", "TRUE");
    Receive();
    EXPECT_EQ(Animation(play, "fade")->GetLoopCount(), 3);
    EXPECT_EQ(std::string(Animation(play, "fade")->GetNextAnimation().c_str()), "idle");
    EXPECT_TRUE(Animation(play, "fade")->HasGhostFrame());
    EXPECT_TRUE(capture.HasMessage("Ok. Animation fade now has a ghost frame."));

    // 18 twice: played, then stopped; 22 renames in the definition and on the component; 41 deletes.
    peer.SendAnimationPlay(".menu.play", "idle", 0u);
    // Handled on its own, so that the playing state can be seen before the second play message
    // stops it again.
    Receive();
    EXPECT_TRUE(play->FindAnimation(AsciiString("idle"))->IsPlaying());
    peer.SendAnimationPlay(".menu.play", "idle", 0u);
    peer.SendAnimationRename(".menu.play", "fade", "fadeIn");
    peer.SendAnimationRemove(".menu.play", "idle");
    Receive();
    // Both copies are checked for the new name, and the live component also for the old one, so a
    // rename that merely added an animation would fail.
    EXPECT_NE(play->FindAnimation(AsciiString("fadeIn")), nullptr);
    EXPECT_EQ(play->FindAnimation(AsciiString("fade")), nullptr);
    EXPECT_TRUE(Data(play)->HasAnimation(AsciiString("fadeIn")));
    EXPECT_EQ(play->FindAnimation(AsciiString("idle")), nullptr);
    EXPECT_FALSE(Data(play)->HasAnimation(AsciiString("idle")));
}

TEST_F(EditorEditsTest, TenThousandHostileMessagesChangeNothing)
{
    ASSERT_NE(play, nullptr);
    // Text snapshots of the loaded and the live tree, compared at the end. Any edit that slips
    // through at any point of the loop and shows in them fails the test.
    const std::string treeBefore = TreeText(definition);
    const std::string liveBefore = screen->DumpTree().c_str();
    // A fixed seed, so a failure can be repeated by running the test again.
    std::mt19937 random(61);
    // Works for arrays of any element type and returns the element by value; the array must not be
    // empty, as its size is the divisor.
    auto pick = [&](const auto& pool) { return pool[random() % std::size(pool)]; };
    const char* const unknownPaths[] = {"",       ".nobody",     ".menu.play.gone",
                                        "$NULL$", "menu.nobody", ".menu..play"};
    const char* const paths[] = {".menu.play", ".menu.play.icon", ".menu.quit"};
    // Near misses as well as plain unknown names: "INTRO " differs from a real one in case and by
    // a trailing space.
    const char* const unknownAnimations[] = {"", "nothing", "INTRO ", "idle2"};
    const char* const animations[] = {"intro", "idle"};
    // -1 and -2 are left out, since -2 addresses the ghost keyframe in parameter messages. The
    // last two values are the limits of s32.
    const s32 badIndexes[] = {-1000, -3, 5, 99, 0x7FFFFFFF, s32(0x80000000u)};
    // The smallest is 5, so the lists these messages address must stay at five entries or fewer;
    // with a sixth, 5 would be a valid index and the edit would go through.
    const u32 badUnsigned[] = {5u, 99u, 0x7FFFFFFFu};
    const u32 times[] = {0u, 1500u, 0xFFFFFFFFu, 0x7FFFFFFFu};
    // Several of these are valid values, such as "1" and "Sin", so a message can be wrong in its
    // target alone. "\xff\xfe" is no valid UTF-8.
    const char* const texts[] = {"", "1", "abc", "~default", "Sin", "\xff\xfe", "1,2,3,4,5,6"};
    const char* const parameters[] = {"a", "b"};

    ReportCapture capture;
    for (int i = 0; i < 10000; ++i)
    {
        // Each message is wrong in at least one way: an unknown path or animation, an index out of range,
        // an empty property name, an unknown curve or attribute.
        const char* path = random() % 2 ? pick(unknownPaths) : pick(paths);
        // Recognises the entries of unknownPaths by their shape. A real path mistaken for an
        // unknown one would be paired with a real animation below and make a valid edit, so new
        // entries in paths must not match these patterns.
        const bool knownPath = path[0] == '.' && std::string(path).find("gone") == std::string::npos &&
                               std::string(path).find("..") == std::string::npos &&
                               std::string(path) != ".nobody";
        // Crosses the pools: a real path gets an unknown animation and an unknown path a real one,
        // so messages built from the pair never name an existing animation.
        const char* animation = knownPath ? pick(unknownAnimations) : pick(animations);
        switch (random() % 24)
        {
        case 0:
            peer.SendAnimationPlay(pick(unknownPaths), pick(animations), pick(times));
            break;
        case 1:
            peer.SendAnimationRename(path, animation, pick(texts));
            break;
        case 2:
            peer.SendKeyframeSetValue(pick(paths), pick(animations), "position", pick(badIndexes),
                                      pick(texts));
            break;
        case 3:
            peer.SendAnimationAdd(pick(unknownPaths), pick(texts));
            break;
        case 4:
            peer.SendAnimationChangeSku(pick(unknownPaths), animation, pick(texts));
            break;
        case 5:
            peer.SendAnimationSeek(pick(unknownPaths), pick(animations), pick(times));
            break;
        case 6:
            peer.SendAnimationSetParameter(path, animation, "looping", pick(texts));
            break;
        case 7:
            peer.SendKeyframeMove(pick(paths), pick(animations), "position", pick(badIndexes), pick(times));
            break;
        case 8:
            // Both indexes are valid here, the ghost and the first keyframe; the curve name is
            // what has to be refused.
            peer.SendKeyframeSetParameter(".menu.play", "intro", "position", random() % 2 ? -2 : 0,
                                          "interpolation", "NoSuchCurve");
            break;
        case 9:
            peer.SendKeyframeSetParameter(path, animation, pick(texts), pick(badIndexes), "interpolation",
                                          "Sin");
            break;
        case 10:
            // The path comes from the real ones and the empty property name is the mistake, which
            // leads to the last report checked below.
            peer.SendKeyframeAdd(pick(paths), pick(animations), "", pick(times), pick(texts));
            break;
        case 11:
            peer.SendKeyframeAddVariant(path, animation, "alpha", pick(times), "1");
            break;
        case 12:
            // The cast keeps the values positive, as the largest is 0x7FFFFFFF.
            peer.SendKeyframeRemove(pick(paths), pick(animations), "position",
                                    s32(badUnsigned[random() % 3]));
            break;
        case 13:
            peer.SendAnimationEventAdd(path, animation, pick(times));
            break;
        case 14:
            peer.SendAnimationEventRemove(pick(paths), "intro", pick(badIndexes));
            break;
        case 15:
            peer.SendAnimationEventSetTime(pick(paths), "intro", pick(badIndexes), pick(times));
            break;
        case 16:
            peer.SendAnimationRemove(path, animation);
            break;
        case 17:
            peer.SendEventCommandSet(".menu.play", "onPress", pick(badUnsigned), "Show", parameters, 2u);
            break;
        case 18:
            peer.SendEventCommandAdd(pick(unknownPaths), "onPress");
            break;
        case 19:
            peer.SendEventCommandRemove(".menu.play", random() % 2 ? "onPress" : "nothing",
                                        pick(badUnsigned));
            break;
        case 20:
            // Only the source index is out of range; the destination is 0 or 1.
            peer.SendEventCommandMove(".menu.play", "onPress", pick(badUnsigned), random() % 2);
            break;
        case 21:
            peer.SendAnimationEventCommandAdd(".menu.play", random() % 2 ? "intro" : "nothing",
                                              pick(badUnsigned));
            break;
        case 22:
            // Keyframe event 0 exists, so with it the command index alone is wrong; with 3 the
            // event index is too.
            peer.SendAnimationEventCommandRemove(".menu.play", "intro", random() % 2 ? 0u : 3u,
                                                 pick(badUnsigned));
            break;
        default:
            peer.SendAnimationEventCommandMove(".menu.play", "intro", 0u, pick(badUnsigned), 0u);
            break;
        }
        // Every fourth one also arrives cut short, and now and then as noise.
        const std::vector<u8> bytes = peerLink.sent.back();
        if (i % 4 == 0)
        {
            // The length runs from 0 to one byte less than the full message, so the message is
            // never whole. It goes straight to comms, 2500 times in all.
            comms.OnMessage(bytes.data(), u32(random() % bytes.size()));
        }
        if (i % 16 == 0)
        {
            std::vector<u8> noise = bytes;
            // The first 16 bytes stay as sent; after them a byte is overwritten every 1 to 7
            // positions. This happens 625 times, each time after a cut message.
            for (size_t k = 16; k < noise.size(); k += 1 + random() % 7)
            {
                noise[k] = u8(random());
            }
            comms.OnMessage(noise.data(), u32(noise.size()));
        }
        Receive();
    }
    EXPECT_EQ(TreeText(definition), treeBefore);
    EXPECT_EQ(std::string(screen->DumpTree().c_str()), liveBefore);
    // Shows that cut or noisy messages were counted as malformed. Together with the reports below
    // it proves that the messages arrived and were refused, as an unchanged tree alone would also
    // result if nothing had been handled.
    EXPECT_GT(comms.GetMessageStatistics().messagesMalformed, 0u);
    EXPECT_TRUE(capture.MessageContains("not found."));
    EXPECT_TRUE(capture.MessageContains("does not exist. Ignored."));
    EXPECT_TRUE(capture.HasMessage("Empty keyframes not supported."));
}

TEST_F(EditorEditsTest, TheDebuggerScreensDefinitionsAndReloadingEveryScreen)
{
    ASSERT_NE(play, nullptr);
    ReportCapture capture;
    editor->DisplayUIDebuggerScreen();
    ComponentScreen* debugger = editor->GetUIDebuggerScreen();
    ASSERT_NE(debugger, nullptr);
    Component* console = debugger->FindChild("uidebuggerComponent");
    ASSERT_NE(console, nullptr);
    // The definition is found by its path, with the leading dot, and below by a component inside
    // the screen; both must give the very record the component was loaded from.
    EXPECT_EQ(editor->FindDebuggerDefinition(".uidebugger"), debugger->GetLoadedData());
    EXPECT_EQ(editor->FindDebuggerDefinitionFor(console), console->GetLoadedData());
    EXPECT_EQ(editor->FindDebuggerDefinitionFor(play), nullptr); // not the debugger's
    // Shown a second time: refused, nothing added.
    editor->DisplayUIDebuggerScreen();
    EXPECT_TRUE(capture.MessageContains("Debugger screen already initialised"));
    EXPECT_EQ(editor->GetUIDebuggerScreen(), debugger);
    editor->RemoveUIDebuggerScreen();
    EXPECT_EQ(editor->FindDebuggerDefinition(".uidebugger"), nullptr);
    // Removed like any other screen, its definition goes from the lookups as well (it is deleted with it).
    editor->DisplayUIDebuggerScreen();
    // The screen has to be there again first, or the null results after the removal would prove
    // nothing.
    ASSERT_NE(editor->GetUIDebuggerScreen(), nullptr);
    // Takes the screen's id without the leading dot that the definition lookup uses.
    EXPECT_TRUE(editor->RemoveActiveScreen("uidebugger"));
    EXPECT_EQ(editor->GetUIDebuggerScreen(), nullptr);
    EXPECT_EQ(editor->FindDebuggerDefinition(".uidebugger"), nullptr);

    // Every screen's components back to the values their loaded data states.
    play->SetProperty<float>("alpha", 0.9f);
    // SetProperty changes the live component and not its loaded data, which is what lets the
    // reload bring back 0.5 and "Quit". One float and one string are tried, on two components.
    screen->FindChild("quit")->SetProperty<AsciiString>("label", AsciiString("Exit"));
    editor->ReloadAllComponents();
    EXPECT_EQ(Live(play, "alpha"), "0.5");
    EXPECT_EQ(Live(screen->FindChild("quit"), "label"), "Quit");

    // Still shown when the manager is destroyed: it goes with every other screen, and from the lookups.
    editor->DisplayUIDebuggerScreen();
    // Checks that the lookup holds the entry before the manager goes, so that its absence
    // afterwards means something.
    ASSERT_NE(editor->FindDebuggerDefinition(".uidebugger"), nullptr);
    editor->Destroy();
    EXPECT_EQ(editor->FindDebuggerDefinition(".uidebugger"), nullptr);
}
