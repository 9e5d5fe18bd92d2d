// The editor's side of the comms base: one listener object on every event it handles, reached by its
// message, held in place in its binding, and the property records it copies into definitions.
#include "tests/support/editorcommstesting.h"

#include "engine/userinterface/componentinstantiationdefinition.h"

#include <optional>

using namespace Vellum;
using namespace Vellum::QuillUI::Comms;
using namespace VellumTest;

namespace
{
// Stands in for the editor object: one handler per message it handles.
struct EditorStandIn
{
    // The id is a template argument, so each message gets a handler function of its own and heard
    // tells them apart, whatever values the event passes.
    template <u32 Id, typename... A> void On(A...) { ++heard[Id]; }
    void OnNothing(u32 id) { ++heard[id]; }

    // A, the event's own value types, is deduced from the event, so the handler bound to it has
    // the matching signature. Events without values come as Event0 and take the overload below.
    template <u32 Id, template <typename...> class E, typename... A> void Subscribe(E<A...>& event)
    {
        event.Add(this, &EditorStandIn::On<Id, A...>);
        ++subscriptions;
    }
    template <u32 Id> void Subscribe(Event0& event)
    {
        event.Add(this, &EditorStandIn::On<Id>);
        ++subscriptions;
    }

    // Indexed by message id. Ids run from 1 to 66, so 67 slots are needed and slot 0 belongs to no
    // message.
    int heard[67] = {};
    int subscriptions = 0;
};

// The messages the editor does not listen to: files, the unused pair, templates, state and descriptions.
constexpr bool Unheard(u32 id)
{
    return (id >= 58 && id <= 62) || id == 65;
}
} // namespace

TEST(EditorListeners, EachOfThe59EventsReachesItsHandlerOnceFromItsMessage)
{
    KeepingCommsManager manager;
    QuillUICommsBase comms(&manager);
    EditorStandIn editor;
#define QUILL_SUBSCRIBE(id, Name, direction, ...)                                                                  \
    if (!Unheard(id))                                                                                              \
        editor.Subscribe<id>(comms.OnMessage##Name);
// A shared message has no event of its own, so it adds no subscription. Of the 66 messages six are
// unheard and one is shared, which leaves 59.
#define QUILL_SUBSCRIBE_SHARED(id, Name, Shared, direction, ...)
    QUILL_EDITOR_MESSAGES(QUILL_SUBSCRIBE, QUILL_SUBSCRIBE, QUILL_SUBSCRIBE_SHARED, QUILL_SUBSCRIBE)
    EXPECT_EQ(editor.subscriptions, 59);

#define QUILL_SEND(id, Name, direction, ...)                                                                       \
    std::apply([&comms](const auto&... a) { comms.Send##Name(a...); }, MakeSamples<Message##Name>());
#define QUILL_SEND_NONE(id, Name, direction) comms.Send##Name();
#define QUILL_SEND_SHARED(id, Name, Shared, direction, ...) QUILL_SEND(id, Name, direction, __VA_ARGS__)
    // Sending only stores the bytes in manager.sent; the handlers run when the loop below hands
    // them to OnMessage.
    QUILL_EDITOR_MESSAGES(QUILL_SEND, QUILL_SEND_NONE, QUILL_SEND_SHARED, QUILL_SEND)
#undef QUILL_SUBSCRIBE
#undef QUILL_SUBSCRIBE_SHARED
#undef QUILL_SEND
#undef QUILL_SEND_NONE
#undef QUILL_SEND_SHARED
    ASSERT_EQ(manager.sent.size(), 66u);
    for (const std::vector<u8>& message : manager.sent)
    {
        comms.OnMessage(message.data(), u32(message.size()));
    }
    // Messages nobody subscribed to count as dispatched too, so this is 66 and not 60.
    EXPECT_EQ(comms.GetMessageStatistics().messagesDispatched, 66u);
    for (u32 id = 1; id <= 66; ++id)
    {
        // Id 36 raises the event of 35.
        const int expected = Unheard(id) || id == 36 ? 0 : id == 35 ? 2 : 1;
        EXPECT_EQ(editor.heard[id], expected) << id;
    }
}

TEST(EditorListeners, AHandlerIsHeldInPlaceInItsBindingAndItsCopyWhichOutlivesTheSource)
{
    EditorStandIn editor;
    using Holder = Delegate4<void, const char*, const char*, const char*, s32>;
    // An optional, so that the source can be destroyed while its copy lives on.
    auto source = std::make_optional<Holder>(&editor, &EditorStandIn::On<3, const char*, const char*, const char*, s32>);
    const Holder copy(*source);
    const Holder empty;
    const Holder emptyCopy(empty);
    // In place: neither the binding nor its copy took a heap block for the callable.
    EXPECT_TRUE(source->IsStoredInline());
    EXPECT_TRUE(copy.IsStoredInline());
    EXPECT_TRUE(emptyCopy.IsEmpty());

    // From here the copy must stand on its own: a pointer into the source's storage would now
    // dangle.
    source.reset();
    copy.Invoke("a", "b", "c", -1);
    EXPECT_EQ(editor.heard[3], 1);
    // Invoking an empty delegate does nothing, so the count stays at 1.
    emptyCopy.Invoke("a", "b", "c", -1);
    EXPECT_EQ(editor.heard[3], 1);
}

TEST(EditorListeners, ACopiedPropertyRecordIsIndependentOfItsSource)
{
    using Record = ComponentInstantiationDefinition::Property<AsciiString>;
    auto source = std::make_unique<Record>();
    source->SetSkuValue("one", "~default");
    source->SetSkuValue("two", "wide");
    source->SetSkuValue("three", "tall");
    PropertyAliasDefinition first, second;
    // The part before the last dot becomes the child id: "panel.label.text" gives "panel.label",
    // and "title", which has no dot, gives an empty one.
    first.SetTarget("panel.label.text");
    second.SetTarget("title");
    source->m_aliases = {first, second};

    Record copy(*source);
    // Writes to the copy must not reach the source, and the end of the source must not take the
    // copy's values or aliases with it.
    copy.SetSkuValue("changed", "wide");
    EXPECT_STREQ(source->GetSkuValue("wide").c_str(), "two");
    source.reset();
    EXPECT_STREQ(copy.GetSkuValue("~default").c_str(), "one");
    EXPECT_STREQ(copy.GetSkuValue("wide").c_str(), "changed");
    EXPECT_STREQ(copy.GetSkuValue("tall").c_str(), "three");
    ASSERT_EQ(copy.m_aliases.size(), 2u);
    EXPECT_EQ(copy.m_aliases[0].m_childId, AsciiString("panel.label"));
    EXPECT_EQ(copy.m_aliases[1].m_childId, AsciiString(""));
}
