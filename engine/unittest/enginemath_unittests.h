// The engine math self-tests: square roots, quotients, random numbers, ordering, swapping, wrapping, 2D
// segment intersection and plane sides, with the tolerance rule and swap check they share.
#pragma once

#include "engine/math/enginemath.h"
#include "engine/unittest/unittest.h"

#include <cmath>
#include <type_traits>

namespace Vellum
{
// Registers the thirteen math tests, in their run order, the first time it is called.
void RegisterEngineMathUnitTests();
// The four geometry tests (line intersection, plane side, closest point, Catmull-Rom), in run order.
void RegisterEngineMathGeometryUnitTests();

// True when expected - |tolerance| <= value <= expected + |tolerance|, both bounds included. The bounds are
// computed in expected's type after widening (an integer expected value becomes a float, a double one makes
// the tolerance a double). A NaN value or bound is never close.
template <typename Value, typename Expected> bool CLOSE_TO(Value value, Expected expected, float tolerance)
{
    using Bound = std::conditional_t<std::is_integral_v<Expected>, float, Expected>;
    const Bound center = Bound(expected);
    const Bound spread = Bound(std::fabs(tolerance));
    const Bound low = center - spread;
    const Bound high = center + spread;
    return low <= value && value <= high;
}

// The engine's math headers have no generic Max, Min and Swap yet; these are the forms the suite checks, with
// the results callers rely on: Max gives a when a > b, else b; Min gives a when a < b, else b; Swap exchanges
// through a temporary.
namespace UnitTestMath
{
template <typename T> T Max(T a, T b)
{
    return a > b ? a : b;
}

template <typename T> T Min(T a, T b)
{
    return a < b ? a : b;
}

template <typename T> void Swap(T& a, T& b)
{
    T temporary = b;
    b = a;
    a = temporary;
}
} // namespace UnitTestMath

// Copies a and b, swaps the copies and tells whether they were exchanged exactly. A copy that does not
// compare equal to its original (a NaN) is logged as a failure on the current test and gives false.
template <typename T> bool SwapTest(T a, T b)
{
    T first = a;
    T second = b;
    if (first != a || second != b)
    {
        if (IUnitTest* test = GetCurrentUnitTest())
        {
            test->LogFormat(
                __FILE__, __LINE__, UnitTestSeverity::Failed, nullptr,
                "Following test failed because swap hasn't been performed yet, this means the copy failed");
        }
        return false;
    }
    UnitTestMath::Swap(first, second);
    return first == b && second == a;
}
} // namespace Vellum
