// Name-keyed tables: one type's table, and the eight-table container with its iterator, finds and rules.
#include "engine/userinterface/uistringvaluemapcontainer.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// A family of entries as the UI's tables hold them: a common base with the type, and the typed value.
struct Entry
{
    virtual ~Entry() = default;
    UIPropertyType::UIPropertyType type = UIPropertyType::UIPT_Invalid;
    AsciiString name;
};

template <typename T> struct TypedEntry : Entry
{
    using Generic = Entry;
    TypedEntry() { type = UIPropertyType::Of<T>(); }
    void SetName(const AsciiString& newName) { name = newName; }
    T value{};
};

using Container = UIStringValueMapContainer<TypedEntry>;

// "type:name" of every entry, in iteration order.
std::vector<std::string> Walk(Container& container)
{
    std::vector<std::string> seen;
    for (Container::Iterator it = container.Begin(); it != container.End(); ++it)
    {
        seen.push_back(std::string(UIPropertyType::ToName(it.GetValuePtr()->type).c_str()) + ":" +
                       it.GetKey()->c_str());
    }
    return seen;
}
} // namespace

TEST(UIStringValueMap, IteratesInInsertionOrderAndKeysByExactName)
{
    UIStringValueMap<int> map;
    const char* names[] = {"zeta", "alpha", "Alpha", "mid", "ALPHA", "beta"};
    int n = 0;
    for (const char* name : names)
    {
        map[AsciiString(name)] = n++;
    }
    EXPECT_EQ(map.Size(), 6u);
    std::vector<std::string> order;
    for (const auto& [key, value] : map)
    {
        order.push_back(key.c_str());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"zeta", "alpha", "Alpha", "mid", "ALPHA", "beta"}));
    EXPECT_EQ(map.Find(AsciiString("Alpha"))->second, 2);
    EXPECT_EQ(map.Find(AsciiString("aLPHA")), map.end());

    // Erasing keeps the others' order and positions; re-adding goes to the end.
    auto next = map.Erase(map.Find(AsciiString("alpha")));
    EXPECT_STREQ(next->first.c_str(), "Alpha");
    EXPECT_TRUE(map.Erase(AsciiString("zeta")));
    EXPECT_FALSE(map.Erase(AsciiString("zeta")));
    map[AsciiString("alpha")] = 9;
    order.clear();
    for (const auto& [key, value] : map)
    {
        order.push_back(key.c_str());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "mid", "ALPHA", "beta", "alpha"}));

    // A copy is independent and finds by name like the original.
    UIStringValueMap<int> copy = map;
    copy[AsciiString("mid")] = 100;
    EXPECT_EQ(map.Find(AsciiString("mid"))->second, 3);
    EXPECT_EQ(copy.Find(AsciiString("mid"))->second, 100);
    EXPECT_EQ(copy.Find(AsciiString("ALPHA"))->second, 4);
}

// Small tables are walked and large ones hashed: every size must find, erase and copy alike, also across
// the size where a table starts to keep an index and after it shrinks below it again.
TEST(UIStringValueMap, FindsEraseAndCopiesAtEverySize)
{
    for (int size : {1, 7, 8, 9, 10, 40})
    {
        SCOPED_TRACE(size);
        UIStringValueMap<int> map;
        auto nameOf = [](int i) { return AsciiString(("Name" + std::to_string(i)).c_str()); };
        for (int i = 0; i < size; ++i)
        {
            map[nameOf(i)] = i;
            map[AsciiString(("NAME" + std::to_string(i)).c_str())] = 1000 + i; // same hash, other key
        }
        ASSERT_EQ(map.Size(), u32(2 * size));
        for (int i = 0; i < size; ++i)
        {
            ASSERT_NE(map.Find(nameOf(i)), map.end());
            EXPECT_EQ(map.Find(nameOf(i))->second, i);
            EXPECT_EQ(map.Find(AsciiString(("name" + std::to_string(i)).c_str())), map.end());
        }
        // Erase the even names (down past the indexing size for the larger tables), then re-add one.
        for (int i = 0; i < size; i += 2)
        {
            EXPECT_TRUE(map.Erase(nameOf(i)));
            EXPECT_TRUE(map.Erase(AsciiString(("NAME" + std::to_string(i)).c_str())));
        }
        map[nameOf(0)] = -1;
        const UIStringValueMap<int> copy = map;
        UIStringValueMap<int> moved = std::move(map);
        for (const UIStringValueMap<int>* table : {&copy, static_cast<const UIStringValueMap<int>*>(&moved)})
        {
            EXPECT_EQ(table->Find(nameOf(0))->second, -1);
            for (int i = 1; i < size; ++i)
            {
                const bool kept = i % 2 != 0;
                EXPECT_EQ(table->Find(nameOf(i)) != table->end(), kept) << i;
                if (kept)
                {
                    EXPECT_EQ(table->Find(AsciiString(("NAME" + std::to_string(i)).c_str()))->second,
                              1000 + i);
                }
            }
            EXPECT_STREQ(std::prev(table->end())->first.c_str(), "Name0");
        }
    }
}

namespace
{
// Counts the live values of a table, to show each one is destroyed exactly once.
struct CountedValue
{
    static inline int live = 0;
    CountedValue() { ++live; }
    CountedValue(const CountedValue& other) : text(other.text) { ++live; }
    CountedValue& operator=(const CountedValue&) = default;
    ~CountedValue() { --live; }
    std::string text = std::string(40, 'x'); // a heap block of its own: a double free or leak shows
};
} // namespace

TEST(UIStringValueMap, OwnsItsValuesAcrossMovesClearsAndReuse)
{
    auto nameOf = [](int i) { return AsciiString(("Name" + std::to_string(i)).c_str()); };
    {
        UIStringValueMap<CountedValue> map;
        for (int i = 0; i < 30; ++i)
        {
            map[nameOf(i)].text = std::to_string(i);
        }
        EXPECT_EQ(CountedValue::live, 30);
        auto kept = map.Find(nameOf(17));
        UIStringValueMap<CountedValue> moved = std::move(map);
        EXPECT_TRUE(map.IsEmpty());
        EXPECT_EQ(map.begin(), map.end());
        map[nameOf(99)].text = "fresh"; // a moved-from table is usable
        EXPECT_EQ(map.Size(), 1u);
        EXPECT_EQ(kept->second.text, "17"); // positions survive the move
        EXPECT_EQ(moved.Find(nameOf(17)), kept);

        // Erased entries' room is reused; the order stays the insertion order.
        for (int i = 0; i < 30; i += 3)
        {
            EXPECT_TRUE(moved.Erase(nameOf(i)));
        }
        moved[nameOf(0)].text = "again";
        EXPECT_EQ(CountedValue::live, 22);
        std::vector<std::string> order;
        for (auto it = moved.begin(); it != moved.end(); ++it)
        {
            order.push_back(it->second.text);
        }
        ASSERT_EQ(order.size(), 21u);
        EXPECT_EQ(order.front(), "1");
        EXPECT_EQ(order.back(), "again");
        EXPECT_EQ(std::prev(moved.end())->second.text, "again");

        UIStringValueMap<CountedValue> assigned;
        assigned[nameOf(5)];
        assigned = moved; // copy over a table with entries
        EXPECT_EQ(CountedValue::live, 22 + 21);
        moved.Clear();
        EXPECT_EQ(CountedValue::live, 22);
        moved[nameOf(1)];
        moved = std::move(assigned);
        EXPECT_EQ(moved.Size(), 21u);
        EXPECT_EQ(moved.Find(nameOf(29))->second.text, "29");
    }
    EXPECT_EQ(CountedValue::live, 0);
}

TEST(UIStringValueMapContainer, EmptyContainer)
{
    Container container;
    EXPECT_TRUE(container.Begin() == container.End());
    EXPECT_EQ(container.Size(), 0u);
    EXPECT_TRUE(container.IsEmpty());
    UIPropertyType::UIPropertyType type = UIPropertyType::UIPT_int;
    EXPECT_FALSE(container.GetEntryType(AsciiString("x"), type));
    EXPECT_EQ(type, UIPropertyType::UIPT_Invalid);
    EXPECT_FALSE(container.Remove(AsciiString("x"), false));
    EXPECT_EQ(container.FindValuePtr(AsciiString("x"), false), nullptr);

    ReportCapture capture;
    Container::Iterator end = container.Begin();
    EXPECT_EQ(end.GetValuePtr(), nullptr);
    EXPECT_EQ(end.GetKey(), nullptr);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(capture.HasMessage(
        "Current value pointer is NULL. Be sure to check the bool operator first, or call IsValid()."));
}

TEST(UIStringValueMapContainer, WalksTypeByTypeInInsertionOrder)
{
    Container container;
    container.Get<Colour>(AsciiString("tint")).value = Colour(1, 2, 3, 4);
    container.Get<float>(AsciiString("width"));
    container.Get<bool>(AsciiString("visible"));
    container.Get<float>(AsciiString("alpha"));
    container.Get<bool>(AsciiString("enabled"));
    EXPECT_EQ(container.Size(), 5u);
    EXPECT_EQ(Walk(container), (std::vector<std::string>{"bool:visible", "bool:enabled", "float:width",
                                                         "float:alpha", "colour:tint"}));
    // The entries carry their own names.
    EXPECT_STREQ(container.Get<float>(AsciiString("alpha")).name.c_str(), "alpha");

    // Past the last entry: the end marker, and advancing it again is reported and changes nothing.
    Container::Iterator it = container.Begin();
    for (int i = 0; i < 5; ++i)
    {
        ++it;
    }
    EXPECT_TRUE(it == container.End());
    EXPECT_FALSE(it.IsValid());
    EXPECT_EQ(it.GetCurrentType(), UIPropertyType::UIPT_Invalid);
    ReportCapture capture;
    ++it;
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage(
        "CurrentType is not valid. Check if this iterator is valid-, or if it is an end-marker first."));
    EXPECT_TRUE(it == container.End());

    // The same walk through a const container.
    const Container& constant = container;
    u32 count = 0;
    for (Container::ConstIterator c = constant.Begin(); c != constant.End(); ++c)
    {
        ++count;
    }
    EXPECT_EQ(count, 5u);
}

TEST(UIStringValueMapContainer, NamesDifferingInCaseAreSeparateEntries)
{
    Container container;
    container.Get<int>(AsciiString("Alpha")).value = 1;
    container.Get<int>(AsciiString("alpha")).value = 2;
    EXPECT_EQ(container.GetMap<int>().Size(), 2u);
    auto& ints = container.GetMap<int>();
    EXPECT_EQ(container.Find<int>(AsciiString("ALPHA"), true), ints.end());
    const auto folded = container.Find<int>(AsciiString("ALPHA"), false);
    ASSERT_NE(folded, ints.end());
    EXPECT_STREQ(folded->first.c_str(), "Alpha"); // the first in the table's order
    // An exact match wins over one that only matches with case folded.
    EXPECT_EQ(container.Find<int>(AsciiString("alpha"), false)->second.value, 2);
    // The same entry on a second Get.
    EXPECT_EQ(&container.Get<int>(AsciiString("alpha")),
              &container.Find<int>(AsciiString("alpha"), true)->second);
    EXPECT_EQ(container.Size(), 2u);
}

TEST(UIStringValueMapContainer, WholeContainerFindTakesTheFirstInTypeOrder)
{
    Container container;
    container.Get<float>(AsciiString("Size"));
    container.Get<Vector2>(AsciiString("size"));
    const Container::Iterator any = container.Find(AsciiString("Size"), false);
    ASSERT_TRUE(any.IsValid());
    EXPECT_EQ(any.GetValuePtr()->type, UIPropertyType::UIPT_vector2);
    const Container::Iterator exact = container.Find(AsciiString("Size"), true);
    EXPECT_EQ(exact.GetValuePtr()->type, UIPropertyType::UIPT_float);
    EXPECT_TRUE(container.Find(AsciiString("SIZE"), true) == container.End());
    EXPECT_EQ(container.FindValuePtr(AsciiString("SIZE"), false)->type, UIPropertyType::UIPT_vector2);
}

TEST(UIStringValueMapContainer, ANameHeldByAnotherTypeIsReportedAndAddedAnyway)
{
    Container container;
    container.Get<Vector3>(AsciiString("position"));
    ReportCapture capture;
    container.Get<Vector2>(AsciiString("position"));
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("The entry 'position' of type 'UIPT_vector2' already exists for another "
                                   "type 'UIPT_vector3' in this table."));
    UIPropertyType::UIPropertyType type = UIPropertyType::UIPT_Invalid;
    EXPECT_TRUE(container.GetEntryType(AsciiString("position"), type));
    EXPECT_EQ(type, UIPropertyType::UIPT_vector3);
    EXPECT_TRUE(container.Contains<Vector2>(AsciiString("position")));
    EXPECT_EQ(container.Size(), 2u);

    // The string table holding the name and the int table asked for it.
    container.Get<AsciiString>(AsciiString("label"));
    container.GetOrCreate<int>(AsciiString("label"));
    EXPECT_TRUE(capture.HasMessage(
        "The entry 'label' of type 'UIPT_int' already exists for another type 'UIPT_string' in this table."));
    // A second Get of an existing entry reports nothing.
    container.Get<int>(AsciiString("label"));
    EXPECT_EQ(capture.Panics(), 2u);
}

TEST(UIStringValueMapContainer, RemoveAndErase)
{
    Container container;
    container.Get<bool>(AsciiString("alpha"));
    container.Get<float>(AsciiString("Alpha"));
    container.Get<Colour>(AsciiString("ALPHA"));
    container.Get<int>(AsciiString("beta"));
    EXPECT_FALSE(container.Remove(AsciiString("Alpha "), false));
    EXPECT_EQ(container.Size(), 4u);
    EXPECT_TRUE(container.Remove(AsciiString("alpha"), true));
    EXPECT_EQ(Walk(container), (std::vector<std::string>{"float:Alpha", "int:beta", "colour:ALPHA"}));
    EXPECT_TRUE(container.Remove(AsciiString("aLpHa"), false));
    EXPECT_EQ(Walk(container), (std::vector<std::string>{"int:beta"}));

    auto& ints = container.GetMap<int>();
    EXPECT_EQ(container.Erase<int>(AsciiString("BETA"), true), ints.end());
    EXPECT_EQ(container.Size(), 1u);
    EXPECT_EQ(container.Erase<int>(AsciiString("BETA"), false), ints.end());
    EXPECT_TRUE(container.IsEmpty());
}

TEST(UIStringValueMapContainer, CopiesAreIndependent)
{
    Container original;
    original.Get<int>(AsciiString("count")).value = 1;
    original.Get<AsciiString>(AsciiString("text")).value = "hello";
    Container copy = original;
    copy.Get<int>(AsciiString("count")).value = 2;
    copy.Get<float>(AsciiString("extra"));
    EXPECT_EQ(original.Get<int>(AsciiString("count")).value, 1);
    EXPECT_EQ(original.Size(), 2u);
    EXPECT_EQ(copy.Size(), 3u);
    original = copy;
    EXPECT_EQ(original.Get<int>(AsciiString("count")).value, 2);
    EXPECT_EQ(Walk(original), Walk(copy));
    EXPECT_STREQ(copy.Find<AsciiString>(AsciiString("text"), true)->second.value.c_str(), "hello");
}
