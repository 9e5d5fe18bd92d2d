// Property maps and entries: growth, names, change notification order through wiring, loaded values along
// links, rewiring, refused cycles, dying sources, and typed references.
#include "engine/userinterface/component.h"
#include "engine/userinterface/uipropertymap.h"
#include "engine/userinterface/uipropertyref.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// A component that records the names of the changed properties, prefixed with its id.
class RecordingComponent : public Component
{
public:
    // Drives property maps and their entries: a value set on one entry travels to the entries
    // wired to it, and each owner hears of it in OnPropertyChanged. RecordingComponent appends
    // "id:name " to a log owned by the test, and components sharing one log turn its text into the
    // order of notification. The log is held by reference, so the tests declare it before the
    // components and it is destroyed after them.
    RecordingComponent(const char* id, std::string& log) : m_log(log) { m_label = id; }
    // Logs before calling the base, so this record precedes anything the base call may set off.
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override
    {
        m_log += m_label + ":" + entry->GetName().c_str() + " ";
        Component::OnPropertyChanged(entry);
    }
    std::string m_label;
    std::string& m_log;
};

// Components deleted by the tests themselves, as the UI manager would.
struct PropertyMapDeleter
{
    // The global flag is raised just for this delete and lowered again, so it does not stay set
    // for later deletions.
    void operator()(Component* component) const
    {
        FineToDeleteComponent = true;
        delete component;
        FineToDeleteComponent = false;
    }
};
using Owned = std::unique_ptr<RecordingComponent, PropertyMapDeleter>;
// make_unique cannot supply a custom deleter, hence the explicit new.
Owned Make(const char* id, std::string& log)
{
    return Owned(new RecordingComponent(id, log));
}
} // namespace

// Growth happens when an add finds the slots full, by half rounded down plus one: the ninth entry
// takes 8 to 8 + 4 + 1 = 13, the fourteenth takes 13 to 13 + 6 + 1 = 20.
TEST(UIPropertyMap, GrowsByHalfFromItsEightInitialSlots)
{
    UIPropertyMap<int> map;
    map.Init(nullptr, "int");
    EXPECT_EQ(map.GetCapacity(), 8u);
    EXPECT_EQ(map.GetSize(), 0u);
    const u32 expected[] = {8, 8, 8, 8, 8, 8, 8, 8, 13, 13, 13, 13, 13, 20};
    for (u32 i = 0; i < 14; ++i)
    {
        UIPropertyMapEntry<int>* entry =
            map.AddEntry(AsciiString("p") + AsciiString(std::to_string(i).c_str()), int(i));
        EXPECT_EQ(map.GetCapacity(), expected[i]) << i;
        EXPECT_EQ(entry->GetIndex(), s32(i));
        EXPECT_EQ(map.GetEntry(i), entry);
    }
    // Entries never move: the first one is still where it was.
    EXPECT_EQ(map[0]->GetValue(), 0);
}

TEST(UIPropertyMap, ANameAlreadyHeldInAnyCaseGivesTheExistingEntryUnchanged)
{
    UIPropertyMap<float> map;
    map.Init(nullptr, "float");
    UIPropertyMapEntry<float>* alpha = map.AddEntry("alpha", 1.0f);
    ReportCapture reports;
    EXPECT_EQ(map.AddEntry("Alpha", 2.0f), alpha);
    EXPECT_TRUE(reports.HasMessage("Property 'Alpha' already exists."));
    EXPECT_EQ(alpha->GetValue(), 1.0f);
    EXPECT_EQ(map.GetSize(), 1u);

    // 77 is a marker: a failed FindIndex has to leave the output parameter as it was.
    u32 index = 77;
    EXPECT_FALSE(map.FindIndex("beta", &index));
    EXPECT_EQ(index, 77u);
    EXPECT_EQ(map.Find("beta"), nullptr);
    EXPECT_TRUE(reports.HasMessage("Could not find property 'beta'"));
    // The map holds one entry, at index 0, so 1 is the first index past the end.
    EXPECT_EQ(map.GetEntry(1), nullptr);
    // The cast goes through the untyped base interface, which has to answer null for a bad index
    // as well.
    EXPECT_EQ(static_cast<UIPropertyMapGeneric&>(map).GetEntry(5), nullptr);
    EXPECT_EQ(reports.Assertions(), 3u);

    map.Init(4); // a second Init keeps what the map holds
    EXPECT_TRUE(reports.HasMessage("Double-init. Should not happen."));
    EXPECT_EQ(map.Find("ALPHA"), alpha);
    EXPECT_EQ(map.GetCapacity(), 8u);
}

TEST(UIPropertyMapEntry, NotifiesOnlyRealChangesByItsTypesComparison)
{
    std::string log;
    Owned a = Make("a", log);
    // Starting from negative zero makes the later set to 0.0f differ in its bits but not under ==,
    // so a bytewise comparison would wrongly notify.
    UIPropertyMapEntry<float>* f = a->AddProperty<float>("f", -0.0f);
    UIPropertyMapEntry<AsciiString>* s = a->AddProperty<AsciiString>("s", "Play");
    EXPECT_EQ(log, ""); // adding notifies nobody
    EXPECT_EQ(f->GetLoadedValue(), -0.0f);

    f->SetValue(-0.0f);
    f->SetValue(0.0f); // 0 equals -0
    EXPECT_EQ(log, "");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    f->SetValue(nan);
    f->SetValue(nan); // a NaN differs from itself
    EXPECT_EQ(log, "a:f a:f ");
    log.clear();
    s->SetValue("play"); // case-sensitive
    s->SetValue("play");
    EXPECT_EQ(log, "a:s ");

    UIPropertyMapEntry<bool>* b = a->AddProperty<bool>("b", false);
    b->FromString("True");
    EXPECT_TRUE(b->GetValue());
    UIPropertyMapEntry<Vector3>* v = a->AddProperty<Vector3>("v");
    v->FromString("0,0,1");
    EXPECT_EQ(v->GetValue(), Vector3(0, 0, 1));
    EXPECT_STREQ(v->ToString().c_str(), "0,0,1");
}

TEST(UIPropertyMapEntry, ASetReachesWiredEntriesDepthFirstInWiringOrder)
{
    std::string log;
    Owned a = Make("A", log), b = Make("B", log), c = Make("C", log), d = Make("D", log);
    UIPropertyMapEntry<int>* ea = a->AddProperty<int>("v", 1);
    UIPropertyMapEntry<int>* eb = b->AddProperty<int>("v", 2);
    UIPropertyMapEntry<int>* ec = c->AddProperty<int>("v", 3);
    UIPropertyMapEntry<int>* ed = d->AddProperty<int>("v", 4);
    // B and C read from A, and D reads from B. A set on A visits B and everything behind B before
    // it turns to C, which is why D is logged ahead of C.
    ASSERT_TRUE(eb->SetReference(a.get(), ea));
    ASSERT_TRUE(ec->SetReference(a.get(), ea));
    ASSERT_TRUE(ed->SetReference(b.get(), eb));
    EXPECT_EQ(ed->GetValue(), 1); // reads through the chain

    ea->SetValue(10);
    EXPECT_EQ(log, "A:v B:v D:v C:v ");
    EXPECT_STREQ(ed->ToString().c_str(), "10"); // the mirrored copy
    log.clear();

    // Setting a wired entry moves the set to its source: the source's owner hears first.
    eb->SetValue(20);
    EXPECT_EQ(log, "A:v B:v D:v C:v ");
    EXPECT_EQ(ea->GetValue(), 20);
    EXPECT_STREQ(eb->ToString().c_str(), "20");
    log.clear();
    ea->SetValue(20); // unchanged: nobody hears
    EXPECT_EQ(log, "");

    // Through a typed reference, too.
    UIPropertyRef<int> ref(ed);
    ref.SetValue(30);
    EXPECT_EQ(ea->GetValue(), 30);
    EXPECT_TRUE(ref == ed);
    // A reference equals the entry it was built on, not any entry with the same value: ec is wired
    // to A and reads 30 as well.
    EXPECT_FALSE(ref == ec);
}

TEST(UIPropertyMapEntry, RewiringMovesTheEntryAndCyclesAreRefused)
{
    std::string log;
    Owned a = Make("A", log), b = Make("B", log), c = Make("C", log);
    UIPropertyMapEntry<int>* ea = a->AddProperty<int>("v", 1);
    UIPropertyMapEntry<int>* eb = b->AddProperty<int>("v", 2);
    UIPropertyMapEntry<int>* ec = c->AddProperty<int>("v", 3);
    UIPropertyMapEntry<int>* other = c->AddProperty<int>("w", 4);
    ec->SetReference(a.get(), ea);
    other->SetReference(a.get(), ea);
    // Moving ec to B has to take it off A's list too; otherwise a set on A would still reach it.
    // Only other stays behind.
    ec->SetReference(b.get(), eb);
    EXPECT_EQ(ea->GetReferencingEntries(), std::vector<UIPropertyMapEntry<int>*>{other});
    EXPECT_EQ(eb->GetReferencingEntries(), std::vector<UIPropertyMapEntry<int>*>{ec});
    ec->SetReference(b.get(), eb); // again: once, at the end
    EXPECT_EQ(eb->GetReferencingEntries().size(), 1u);

    ReportCapture reports;
    // The chain is now C to B to A. Wiring A to C would leave reads with no end to arrive at and
    // notifications going round.
    eb->SetReference(a.get(), ea);               // B -> A, C -> B
    EXPECT_FALSE(ea->SetReference(c.get(), ec)); // A -> C would close the loop
    // An entry wired to itself is the shortest loop and is refused the same way.
    EXPECT_FALSE(ea->SetReference(a.get(), ea));
    EXPECT_EQ(reports.Assertions(), 2u);
    EXPECT_FALSE(ea->HasReference());
    // The refusals left the existing links intact, so a set on A still arrives at C through B.
    ea->SetValue(9);
    EXPECT_EQ(ec->GetValue(), 9);
}

TEST(UIPropertyMapEntry, LoadedValuesComeFromTheEndOfTheChainUntilTheLinkEnds)
{
    std::string log;
    Owned a = Make("A", log), b = Make("B", log), c = Make("C", log);
    UIPropertyMapEntry<int>* ea = a->AddProperty<int>("v", 1);
    UIPropertyMapEntry<int>* eb = b->AddProperty<int>("v", 2);
    UIPropertyMapEntry<int>* ec = c->AddProperty<int>("v", 3);
    // A reads from B and B from C, so C, with loaded value 3, answers for all three.
    ea->SetReference(b.get(), eb);
    eb->SetReference(c.get(), ec);
    EXPECT_EQ(ea->GetLoadedValue(), 3);
    // The set travels to the end of the chain and makes C's current value 7, while C's loaded
    // value stays 3. Storing then puts 7 into A's own loaded field.
    ea->SetValue(7);
    ea->StoreLoadedValue(); // the own field is written while linked, but hidden
    EXPECT_EQ(ea->GetLoadedValue(), 3);
    // Moves C's current value away from its loaded 3, so the restore has something to undo.
    ec->SetValue(8);
    ea->RestoreLoadedValue(); // resets the source to the source's own loaded value
    EXPECT_EQ(ec->GetValue(), 3);
    // Without the link, A answers from its own field again, which brings out the 7 stored earlier.
    ea->ClearReference();
    EXPECT_EQ(ea->GetLoadedValue(), 7);
}

TEST(UIPropertyMapEntry, ADyingSourceUnwiresItsEntriesWhichKeepTheirValues)
{
    std::string log;
    Owned b = Make("B", log);
    UIPropertyMapEntry<int>* eb = b->AddProperty<int>("v", 2);
    {
        // The inner scope destroys A while B is still wired to it.
        Owned a = Make("A", log);
        UIPropertyMapEntry<int>* ea = a->AddProperty<int>("v", 5);
        eb->SetReference(a.get(), ea);
        EXPECT_EQ(eb->GetValue(), 5);
    }
    EXPECT_FALSE(eb->HasReference());
    // B keeps 5, the last value it read from the source, and does not fall back to its original 2.
    EXPECT_EQ(eb->GetValue(), 5);
    {
        // A dying wired entry leaves its source's list.
        Owned c = Make("C", log);
        // The new entry is wired straight to B and dies with C at the end of this scope.
        c->AddProperty<int>("v", 0)->SetReference(b.get(), eb);
        EXPECT_EQ(eb->GetReferencingEntries().size(), 1u);
    }
    EXPECT_TRUE(eb->GetReferencingEntries().empty());
    // Both former partners are gone; a link or list item left behind would make this set touch a
    // destroyed entry.
    eb->SetValue(6);
}

TEST(UIPropertyRef, ANullReferenceReportsAndFallsBackToTheDefault)
{
    UIPropertyRef<Colour> ref;
    EXPECT_TRUE(ref.IsNull());
    ReportCapture reports;
    // The default colour is opaque white, so the comparison also tells a real fallback from a
    // zeroed value.
    EXPECT_EQ(ref.GetValue(), UIPropertyType::DefaultValue<Colour>());
    ref.SetValue(Colour());
    // The read and the write each report once.
    EXPECT_EQ(reports.Assertions(), 2u);
}
