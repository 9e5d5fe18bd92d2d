// A definition list (a stored track's keyframes, an event's commands): its first elements in place, more in
// one arena block, and every copy, move, growth and erasure keeping the elements, their order and the count
// of live objects exact.
#include "engine/userinterface/definitionlist.h"

#include "engine/userinterface/definitionarena.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Vellum;

namespace
{
// An element that counts its live objects and whose text would show a moved-from or stale copy.
struct CountedEntry
{
    static inline int s_live = 0;
    explicit CountedEntry(std::string value) : text(std::move(value)) { ++s_live; }
    CountedEntry(const CountedEntry& other) : text(other.text) { ++s_live; }
    CountedEntry(CountedEntry&& other) noexcept : text(std::move(other.text)) { ++s_live; }
    CountedEntry& operator=(const CountedEntry&) = default;
    CountedEntry& operator=(CountedEntry&&) = default;
    ~CountedEntry() { --s_live; }
    std::string text;
};

using List = DefinitionList<CountedEntry, 2>;

std::vector<std::string> ListTexts(const List& list)
{
    std::vector<std::string> texts;
    for (const CountedEntry& element : list)
    {
        texts.push_back(element.text);
    }
    return texts;
}

List Filled(int count)
{
    List list;
    for (int i = 0; i < count; ++i)
    {
        list.emplace_back("k" + std::to_string(i) + std::string(24, '.')); // past a short string's room
    }
    return list;
}

std::vector<std::string> Expected(int count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
    {
        texts.push_back("k" + std::to_string(i) + std::string(24, '.'));
    }
    return texts;
}
} // namespace

TEST(DefinitionList, TheFirstTwoStayInPlaceAndMoreTakeOneArenaBlock)
{
    const DefinitionArena::Scope scope;
    {
        List list = Filled(2);
        EXPECT_TRUE(list.IsInPlace());
        EXPECT_EQ(scope.GetArena()->GetLiveBlocks(), 0u);
        list.emplace_back("k2" + std::string(24, '.'));
        EXPECT_FALSE(list.IsInPlace());
        EXPECT_EQ(DefinitionArena::OwnerOf(list.data()), scope.GetArena());
        EXPECT_EQ(scope.GetArena()->GetLiveBlocks(), 1u);
        EXPECT_EQ(ListTexts(list), Expected(3));

        List reserved;
        reserved.reserve(5);
        const CountedEntry* const block = reserved.data();
        for (int i = 0; i < 5; ++i)
        {
            reserved.emplace_back("r");
        }
        EXPECT_EQ(reserved.data(), block) << "appending up to the reserved room takes no further block";
    }
    EXPECT_EQ(scope.GetArena()->GetLiveBlocks(), 0u);
    EXPECT_EQ(CountedEntry::s_live, 0);
}

// Every copy and move between lists in place and lists in a block, both ways, keeps the elements and leaves
// the source usable.
TEST(DefinitionList, CopiesAndMovesKeepTheElementsWhereverTheyLive)
{
    for (int from : {0, 1, 2, 3, 6})
    {
        for (int into : {0, 2, 4})
        {
            const std::string what = std::to_string(from) + " into " + std::to_string(into);
            {
                List source = Filled(from);
                List copy(source);
                EXPECT_EQ(ListTexts(copy), Expected(from)) << what;
                List assigned = Filled(into);
                assigned = source;
                EXPECT_EQ(ListTexts(assigned), Expected(from)) << what;
                EXPECT_EQ(ListTexts(source), Expected(from)) << what;

                List moved(std::move(source));
                EXPECT_EQ(ListTexts(moved), Expected(from)) << what;
                EXPECT_TRUE(source.empty()) << what;
                List moveAssigned = Filled(into);
                moveAssigned = std::move(moved);
                EXPECT_EQ(ListTexts(moveAssigned), Expected(from)) << what;
                EXPECT_TRUE(moved.empty()) << what;

                moved.emplace_back("again");
                source = std::move(moved);
                EXPECT_EQ(ListTexts(source), std::vector<std::string>{"again"}) << what;
            }
            EXPECT_EQ(CountedEntry::s_live, 0) << what;
        }
    }
}

TEST(DefinitionList, ErasingMovesTheRestDownAndAppendingAnOwnElementWhileGrowingCopiesItFirst)
{
    {
        List list = Filled(4);
        EXPECT_EQ(list.erase(list.begin() + 1), list.begin() + 1);
        EXPECT_EQ(ListTexts(list),
                  (std::vector<std::string>{Expected(4)[0], Expected(4)[2], Expected(4)[3]}));
        list.erase(list.end() - 1);
        EXPECT_EQ(list.size(), 2u);

        // Full (two in place): the element is copied before the list moves to a block.
        List full = Filled(2);
        full.push_back(full[0]);
        EXPECT_EQ(ListTexts(full),
                  (std::vector<std::string>{Expected(2)[0], Expected(2)[1], Expected(2)[0]}));
        EXPECT_EQ(full.at(2).text, Expected(2)[0]);
        full.clear();
        EXPECT_TRUE(full.empty());
    }
    EXPECT_EQ(CountedEntry::s_live, 0);
}
