// Delegate holders and their bindings: calls across free functions and the inheritance cases, comparison,
// copying and replacing, inline storage, and the reports for bindings without a target.
#include "engine/types/delegates/delegate.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using IntDelegate = Delegate1<int, int>;
using PointerDelegate = Delegate1<const void*, int>;

int Twice(int value)
{
    return value * 2;
}
int Negate(int value)
{
    return -value;
}

struct Counter
{
    int base = 0;
    int calls = 0;
    int Add(int value)
    {
        ++calls;
        return base + value;
    }
    int Subtract(int value) { return base - value; }
    int Peek(int value) const { return base * 100 + value; }
    static int Triple(int value) { return value * 3; }
};

// Second base: a method of Second, bound through Both, must see the Second part of the object.
struct First
{
    int padding[3] = {1, 2, 3};
    const void* FirstSelf(int) { return this; }
};
struct Second
{
    int tag = 7;
    const void* Self(int) { return this; }
};
struct Both : First, Second
{
};

// Two Second parts in one object: the same method reaches either through a different adjustment.
struct Left : Second
{
};
struct Right : Second
{
};
struct Twin : Left, Right
{
};

// A diamond over a virtual base.
struct Shared
{
    int id = 0;
    const void* Self(int) { return this; }
    int ReadId(int offset) const { return id + offset; }
};
struct PathA : virtual Shared
{
    int a = 1;
};
struct PathB : virtual Shared
{
    int b = 2;
    int ReadThroughB(int offset) { return id * 10 + b + offset; }
};
struct Diamond : PathA, PathB
{
    int own = 3;
    int ReadOwn(int offset) { return id * 100 + own + offset; }
};

// Results of the kinds holders return.
struct Score
{
    int points = -1;
    std::string name = "none";
};
Score MakeScore(int points)
{
    return Score{points, "made"};
}

std::string Join7(int a, char b, long c, const char* d, double e, unsigned f, short g)
{
    return std::to_string(a) + b + std::to_string(c) + d + std::to_string(static_cast<int>(e)) +
           std::to_string(f) + std::to_string(g);
}

struct Component
{
};
struct Clicker
{
    int clicks = 0;
    void OnClick(Component*, bool& handled)
    {
        ++clicks;
        handled = true;
    }
};

// A binding that logs its life, to show when a holder copies and destroys what it holds. Size picks the
// inline (small) or heap (large) storage.
std::vector<std::string> g_lifeLog;
int g_liveSpies = 0;
int g_isEqualCalls = 0;

template <int Tag, size_t Size>
class Spy final : public Delegate0<int>::BaseDelegate
{
public:
    explicit Spy(int value) : m_value(value) { ++g_liveSpies; }
    Spy(const Spy& other) : Delegate0<int>::BaseDelegate(other), m_value(other.m_value)
    {
        ++g_liveSpies;
        g_lifeLog.push_back("copy " + std::to_string(m_value));
    }
    ~Spy() override
    {
        --g_liveSpies;
        g_lifeLog.push_back("destroy " + std::to_string(m_value));
    }

    void CloneInto(DelegateHolder<int>& holder) const override { holder.Store(*this); }
    int Invoke() const override { return m_value; }
    TypeId GetTypeId() const override { return TypeIdOf<Spy>(); }
    bool IsEqual(const Delegate0<int>::BaseDelegate& other) const override
    {
        ++g_isEqualCalls;
        return m_value == static_cast<const Spy&>(other).m_value;
    }

private:
    int m_value;
    char m_padding[Size] = {};
};
using SmallSpy = Spy<0, 1>;
using OtherSmallSpy = Spy<1, 1>;
using LargeSpy = Spy<2, 64>;

class DelegateBindingLife : public testing::Test
{
protected:
    void SetUp() override
    {
        g_lifeLog.clear();
        g_liveSpies = 0;
        g_isEqualCalls = 0;
    }
    void TearDown() override { EXPECT_EQ(g_liveSpies, 0); }
};

} // namespace

TEST(Delegate, BindsFreeAndStaticFunctions)
{
    const IntDelegate twice(&Twice);
    const IntDelegate triple(&Counter::Triple);
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(triple.Invoke(5), 15);
    EXPECT_FALSE(twice.IsEmpty());
}

TEST(Delegate, BindsMethodsThroughEveryConstructionPath)
{
    Counter counter;
    counter.base = 10;
    const IntDelegate fromPair(&counter, &Counter::Add);
    const IntDelegate fromMakeCallee(MakeCallee(&counter, &Counter::Add));
    const IntDelegate fromCallee(IntDelegate::Callee<Counter>(&counter, &Counter::Add));
    IntDelegate assigned;
    assigned = MakeCallee(&counter, &Counter::Add);

    for (const IntDelegate* holder :
         {&fromPair, &fromMakeCallee, &fromCallee, const_cast<const IntDelegate*>(&assigned)})
    {
        EXPECT_EQ((*holder)(5), 15);
        EXPECT_TRUE(*holder == fromPair);
    }
    EXPECT_EQ(counter.calls, 4);
}

TEST(Delegate, BindsConstMethodsOnConstAndMutableObjects)
{
    Counter counter;
    counter.base = 2;
    const Counter& readOnly = counter;
    const IntDelegate onConst(&readOnly, &Counter::Peek);
    const IntDelegate onMutable(MakeCallee(&counter, &Counter::Peek));
    EXPECT_EQ(onConst(3), 203);
    EXPECT_EQ(onMutable(4), 204);
    // Both bind the const method to the same object.
    EXPECT_TRUE(onConst == onMutable);
}

TEST(Delegate, MethodOfASecondBaseSeesItsOwnPartOfTheObject)
{
    Both both;
    const Delegate1<const void*, int> second(&both, &Second::Self);
    const Delegate1<const void*, int> first(&both, &First::FirstSelf);
    EXPECT_EQ(second(0), static_cast<const Second*>(&both));
    EXPECT_NE(second(0), static_cast<const void*>(&both));
    EXPECT_EQ(first(0), static_cast<const First*>(&both));
    EXPECT_EQ(MakeCallee(&both, &Second::Self).GetCallee(), static_cast<Second*>(&both));
}

TEST(Delegate, SameCodeAddressWithAnotherAdjustmentIsAnotherBinding)
{
    using TwinMethod = const void* (Twin::*)(int);
    const TwinMethod viaLeft = static_cast<const void* (Left::*)(int)>(&Second::Self);
    const TwinMethod viaRight = static_cast<const void* (Right::*)(int)>(&Second::Self);
    Twin twin;
    const Delegate1<const void*, int> left(&twin, viaLeft);
    const Delegate1<const void*, int> right(&twin, viaRight);

    EXPECT_EQ(left(0), static_cast<const Second*>(static_cast<const Left*>(&twin)));
    EXPECT_EQ(right(0), static_cast<const Second*>(static_cast<const Right*>(&twin)));
    EXPECT_FALSE(left == right);
    EXPECT_TRUE(left == PointerDelegate(&twin, viaLeft));

    const PointerDelegate leftPart(static_cast<Left*>(&twin), &Second::Self);
    const PointerDelegate rightPart(static_cast<Right*>(&twin), &Second::Self);
    EXPECT_EQ(leftPart(0), left(0));
    EXPECT_EQ(rightPart(0), right(0));
    EXPECT_FALSE(leftPart == rightPart);
}

TEST(Delegate, MethodsAcrossAVirtualBaseReachTheSharedPart)
{
    Diamond diamond;
    diamond.id = 4;
    const Delegate1<const void*, int> shared(&diamond, &Shared::Self);
    const IntDelegate readId(&diamond, &Shared::ReadId);
    const IntDelegate throughB(&diamond, &PathB::ReadThroughB);
    const IntDelegate own(&diamond, &Diamond::ReadOwn);

    EXPECT_EQ(shared(0), static_cast<const Shared*>(&diamond));
    EXPECT_EQ(readId(1), 5);
    EXPECT_EQ(throughB(1), 43);
    EXPECT_EQ(own(1), 404);
    EXPECT_TRUE(shared == PointerDelegate(MakeCallee(&diamond, &Shared::Self)));
    EXPECT_FALSE(throughB == own);
}

TEST(Delegate, ResultsOfEveryKindComeBack)
{
    Score made = Delegate1<Score, int>(&MakeScore)(9);
    EXPECT_EQ(made.points, 9);
    EXPECT_EQ(made.name, "made");

    const Delegate7<std::string, int, char, long, const char*, double, unsigned, short> seven(&Join7);
    EXPECT_EQ(seven(1, '-', 2L, "x", 3.9, 4u, static_cast<short>(5)), "1-2x345");
}

TEST(Delegate, EmptyHoldersReturnValueInitialisedResultsSilently)
{
    ReportCapture capture;
    EXPECT_FALSE(Delegate0<bool>().Invoke());
    EXPECT_EQ(IntDelegate()(3), 0);
    EXPECT_EQ(Delegate0<long>()(), 0L);
    EXPECT_EQ(Delegate0<Counter*>()(), nullptr);
    const Score score = Delegate1<Score, int>()(3);
    EXPECT_EQ(score.points, -1);
    EXPECT_EQ(score.name, "none");
    Delegate0<void>()();
    EXPECT_EQ(capture.Reports().size(), 0u);
}

TEST(Delegate, ReferenceArgumentsReachTheCallersObject)
{
    Clicker clicker;
    Component component;
    const Delegate2<void, Component*, bool&> onClick(&clicker, &Clicker::OnClick);
    bool handled = false;
    onClick(&component, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(clicker.clicks, 1);
}

TEST(Delegate, ComparisonFollowsTheBoundTarget)
{
    Counter one;
    Counter two;
    const IntDelegate empty;
    const IntDelegate fromNull(static_cast<IntDelegate::FunctionPtr>(nullptr));
    const IntDelegate twice(&Twice);
    const IntDelegate oneAdd(&one, &Counter::Add);
    const IntDelegate oneSubtract(&one, &Counter::Subtract);
    const IntDelegate twoAdd(&two, &Counter::Add);
    const IntDelegate staticTriple(&Counter::Triple);
    const IntDelegate constPeek(&one, &Counter::Peek);

    struct Case
    {
        const IntDelegate& left;
        const IntDelegate& right;
        bool equal;
        const char* what;
    };
    const Case cases[] = {
        {empty, fromNull, true, "two empty holders"},
        {empty, twice, false, "empty and bound"},
        {twice, empty, false, "bound and empty"},
        {twice, IntDelegate(&Twice), true, "same function"},
        {twice, IntDelegate(&Negate), false, "different functions"},
        {oneAdd, IntDelegate(MakeCallee(&one, &Counter::Add)), true, "same object and method"},
        {oneAdd, oneSubtract, false, "same object, other method"},
        {oneAdd, twoAdd, false, "same method, other object"},
        {twice, staticTriple, false, "different static functions"},
        {twice, oneAdd, false, "Global and Callee"},
        {oneAdd, twice, false, "Callee and Global"},
        {oneAdd, constPeek, false, "Callee over Counter and over const Counter"},
        {twice, IntDelegate(twice), true, "a copy"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
    }
}

TEST(Delegate, BindingsCompareByClassBeforeTarget)
{
    Counter counter;
    const auto callee = MakeCallee(&counter, &Counter::Add);
    const auto copy = callee;
    const IntDelegate::Global global(&Twice);
    EXPECT_TRUE(callee == copy);
    EXPECT_FALSE(callee == global);
    const IntDelegate holder(callee);
    EXPECT_TRUE(*holder.GetTarget() == callee);
    EXPECT_EQ(holder.GetTarget()->GetTypeId(), IntDelegate::Callee<Counter>::StaticTypeId());
}

TEST_F(DelegateBindingLife, DifferentBindingClassesNeverReachIsEqual)
{
    const Delegate0<int> small(SmallSpy(1));
    const Delegate0<int> otherClass(OtherSmallSpy(1));
    EXPECT_FALSE(small == otherClass);
    EXPECT_EQ(g_isEqualCalls, 0);
    EXPECT_TRUE(small == Delegate0<int>(SmallSpy(1)));
    EXPECT_EQ(g_isEqualCalls, 1);
}

TEST(Delegate, ComparingAHolderWithItselfIsReportedAndTrue)
{
    ReportCapture capture;
    const IntDelegate twice(&Twice);
    EXPECT_TRUE(twice == twice);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasCondition("myPtr == NULL"));
    EXPECT_TRUE(capture.HasMessage(
        "Internal error, each Delegate class should have its own copy of the 'BaseDelegate'"));

    const IntDelegate empty;
    EXPECT_TRUE(empty == empty);
    EXPECT_EQ(capture.Assertions(), 1u);
}

TEST(Delegate, CopiesOutliveTheirOriginal)
{
    Counter counter;
    counter.base = 1;
    IntDelegate copy;
    {
        const IntDelegate original(&counter, &Counter::Add);
        copy = original;
        EXPECT_NE(copy.GetTarget(), original.GetTarget());
    }
    EXPECT_EQ(copy(1), 2);

    IntDelegate reset(copy);
    reset.Reset();
    EXPECT_TRUE(reset.IsEmpty());
    EXPECT_EQ(copy(2), 3);
}

TEST_F(DelegateBindingLife, ReplacingABindingDestroysTheOldBeforeCopyingTheNew)
{
    Delegate0<int> holder(SmallSpy(1));
    g_lifeLog.clear();
    holder = SmallSpy(2);
    const std::vector<std::string> expected = {"destroy 1", "copy 2", "destroy 2"};
    EXPECT_EQ(g_lifeLog, expected); // the last entry is the temporary
    EXPECT_EQ(holder(), 2);

    g_lifeLog.clear();
    holder = Delegate0<int>();
    EXPECT_EQ(g_lifeLog, std::vector<std::string>{"destroy 2"});
    EXPECT_TRUE(holder.IsEmpty());
}

TEST_F(DelegateBindingLife, AssigningAHolderItsOwnBindingKeepsIt)
{
    Delegate0<int> holder(SmallSpy(5));
    Delegate0<int>& alias = holder;
    g_lifeLog.clear();
    holder = alias;
    holder = *holder.GetTarget();
    EXPECT_TRUE(g_lifeLog.empty());
    EXPECT_EQ(holder(), 5);
}

TEST(Delegate, NullFunctionPointerEmptiesTheHolder)
{
    IntDelegate holder(&Twice);
    holder = static_cast<IntDelegate::FunctionPtr>(nullptr);
    EXPECT_TRUE(holder.IsEmpty());
    holder = &Negate;
    EXPECT_EQ(holder(4), -4);
}

TEST(Delegate, EveryBindingOfTheEngineIsStoredInPlace)
{
    static_assert(sizeof(IntDelegate::Global) <= kDelegateBufferSize);
    static_assert(IntDelegate::kStoresInline<IntDelegate::Callee<Counter>>);
    static_assert(IntDelegate::kStoresInline<IntDelegate::Callee<Diamond>>);
    static_assert(IntDelegate::kStoresInline<IntDelegate::Callee<const Shared>>);
    static_assert(Delegate1<const void*, int>::kStoresInline<Delegate1<const void*, int>::Callee<Twin>>);
    static_assert(
        Delegate7<void, int, int, int, int, int, int,
                  int>::kStoresInline<Delegate7<void, int, int, int, int, int, int, int>::Callee<Both>>);
    // The buffer and a flag: no pointer to separate storage.
    static_assert(sizeof(IntDelegate) == kDelegateBufferSize + kDelegateBufferAlignment);

    Diamond diamond;
    const IntDelegate method(&diamond, &PathB::ReadThroughB);
    const IntDelegate function(&Twice);
    const IntDelegate copy(method);
    EXPECT_TRUE(method.IsStoredInline());
    EXPECT_TRUE(function.IsStoredInline());
    EXPECT_TRUE(copy.IsStoredInline());
    EXPECT_EQ(static_cast<const void*>(copy.GetTarget()), static_cast<const void*>(&copy));
    EXPECT_FALSE(IntDelegate().IsStoredInline());
}

TEST_F(DelegateBindingLife, ABindingTooLargeForTheBufferLivesOnTheHeap)
{
    static_assert(!Delegate0<int>::kStoresInline<LargeSpy>);
    {
        Delegate0<int> holder(LargeSpy(3));
        Delegate0<int> copy(holder);
        EXPECT_FALSE(holder.IsStoredInline());
        EXPECT_NE(copy.GetTarget(), holder.GetTarget());
        EXPECT_EQ(copy(), 3);
        EXPECT_TRUE(copy == holder);
        holder = SmallSpy(4);
        EXPECT_TRUE(holder.IsStoredInline());
        EXPECT_EQ(g_liveSpies, 2);
    }
}

TEST(Delegate, CalleeWithoutObjectOrMethodIsReportedAtConstruction)
{
    using Binding = IntDelegate::Callee<Counter>;
    Counter counter;
    const char* condition = "callee != NULL && function != (FuncPtr)NULL";
    {
        ReportCapture capture;
        const Binding noObject(nullptr, &Counter::Add);
        EXPECT_EQ(capture.Assertions(), 1u);
        EXPECT_TRUE(capture.HasCondition(condition));
        EXPECT_TRUE(capture.HasMessage("Trying to create a callee without a function"));
        EXPECT_EQ(noObject.GetCallee(), nullptr);
    }
    {
        ReportCapture capture;
        const Binding noMethod(&counter, nullptr);
        EXPECT_EQ(capture.Assertions(), 1u);
        EXPECT_TRUE(capture.HasCondition(condition));
    }
    {
        ReportCapture capture;
        const Binding allowed(nullptr, &Counter::Add, AllowNullCallee());
        EXPECT_EQ(capture.Assertions(), 0u);
        const Binding stillNoMethod(&counter, nullptr, AllowNullCallee());
        EXPECT_EQ(capture.Assertions(), 1u);
        EXPECT_TRUE(capture.HasCondition("function != NULL"));
    }
}

TEST(Delegate, CallingABindingWithoutTargetIsReportedAndReturnsTheEmptyResult)
{
    ReportCapture capture;
    Counter* missing = nullptr;
    const IntDelegate noObject(missing, &Counter::Add);
    EXPECT_EQ(capture.Assertions(), 1u); // at construction
    EXPECT_EQ(noObject(5), 0);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(capture.HasMessage("Trying to invoke a callee without an object or a method"));

    const Delegate1<Score, int> noFunction(Delegate1<Score, int>::Global(nullptr));
    EXPECT_FALSE(noFunction.IsEmpty());
    EXPECT_EQ(noFunction(5).points, -1);
    EXPECT_EQ(capture.Assertions(), 3u);
    EXPECT_TRUE(capture.HasCondition("m_function != NULL"));

    Diamond* noDiamond = nullptr;
    const Delegate1<const void*, int> acrossVirtualBase(noDiamond, &Shared::Self);
    EXPECT_EQ(acrossVirtualBase(0), nullptr);
}
