// The engine math self-tests of geometry and curves: 2D segment intersection, the side of a plane, and the
// placeholders for closest points on lines and Catmull-Rom curves.
#include "engine/unittest/enginemath_unittests.h"

#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/math/random.h"
#include "engine/unittest/defaultunittestfixture.h"
#include "engine/unittest/unittestregistrar.h"

namespace Vellum
{
namespace
{
// Each case names its four points; crossings also check the point. Overlapping collinear segments are only
// expected to meet at Warning severity.
VELLUM_UNIT_TEST(LineIntersect2DTest, "LineIntersect2D", DefaultUnitTestFixture)
{
    // Shared by every check in this test. A hit reads it on the right of &&, and C++ finishes the
    // left side first, so Equals sees the point that the call in the same row has just stored. The
    // misses and the overlap checks look at the return value alone, so a point left over from an
    // earlier row cannot change their outcome.
    Vector2 result;
    // clang-format off
    // axial hit
    UT_CHECK(LineIntersect2D(Vector2(5,10), Vector2(5,20), Vector2(0,15), Vector2(10,15), result) == true && result.Equals(Vector2(5,15), 0.0001f),
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , x+)  axial hit test");
    // The cases come in fours that vary which end each segment starts from, because the answer
    // must not depend on it. The signs in a message give the direction of travel, first segment
    // and then second. Here x = 5 and y = 15 cross at (5,15), the middle of both segments, so the
    // crossing lies at fraction 0.5 counted from either end.
    UT_CHECK(LineIntersect2D(Vector2(5,20), Vector2(5,10), Vector2(0,15), Vector2(10,15), result) == true && result.Equals(Vector2(5,15), 0.0001f),
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , x+)  axial hit test");
    UT_CHECK(LineIntersect2D(Vector2(5,10), Vector2(5,20), Vector2(10,15), Vector2(0,15), result) == true && result.Equals(Vector2(5,15), 0.0001f),
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , x-)  axial hit test");
    UT_CHECK(LineIntersect2D(Vector2(5,20), Vector2(5,10), Vector2(10,15), Vector2(0,15), result) == true && result.Equals(Vector2(5,15), 0.0001f),
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , x-)  axial hit test");
    // axial miss
    UT_CHECK(LineIntersect2D(Vector2(5,10), Vector2(5,20), Vector2(0,150), Vector2(10,150), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , x+) axial miss test");
    // The lines through these segments do meet, at (5,150), which is inside the horizontal segment
    // but far beyond the vertical one. Counted from (5,10) the crossing is at fraction (150 - 10)
    // / 10 = 14, and from (5,20), as in this row, at (150 - 20) / -10 = -13. Reversing the segment
    // therefore exercises the lower limit of 0 as well as the upper limit of 1.
    UT_CHECK(LineIntersect2D(Vector2(5,20), Vector2(5,10), Vector2(0,150), Vector2(10,150), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , x+) axial miss test");
    UT_CHECK(LineIntersect2D(Vector2(5,10), Vector2(5,20), Vector2(10,150), Vector2(0,150), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , x-) axial miss test");
    UT_CHECK(LineIntersect2D(Vector2(5,20), Vector2(5,10), Vector2(10,150), Vector2(0,150), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , x-) axial miss test");
    // axial miss
    UT_CHECK(LineIntersect2D(Vector2(5,10), Vector2(5,20), Vector2(0,150), Vector2(10,-150), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , x+) axial miss test");
    // The slanted segment passes x = 5 at y = 0, just below the vertical segment's 10 to 20. The
    // fraction along the vertical is -1 when it starts at (5,10) and 2 when it starts at (5,20),
    // so both limits are tried again, this time against a segment that is not axis-aligned.
    UT_CHECK(LineIntersect2D(Vector2(5,20), Vector2(5,10), Vector2(0,150), Vector2(10,-150), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , x+) axial miss test");
    // The x- rows of this group are a mirror image rather than the same segment reversed: (10,150)
    // to (0,-150) climbs with x where (0,150) to (10,-150) falls. Both pass through (5,0), so the
    // expected miss is the same.
    UT_CHECK(LineIntersect2D(Vector2(5,10), Vector2(5,20), Vector2(10,150), Vector2(0,-150), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , x-) axial miss test");
    UT_CHECK(LineIntersect2D(Vector2(5,20), Vector2(5,10), Vector2(10,150), Vector2(0,-150), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , x-) axial miss test");
    // axial miss
    UT_CHECK(LineIntersect2D(Vector2(50,10), Vector2(50,20), Vector2(0,150), Vector2(10,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , x+) axial miss test");
    // The crossing now lies outside both segments. The line through (0,150) and (10,15) drops 13.5
    // per unit of x, so it reaches x = 50 at y = 150 - 675 = -525, which is fraction 5 along the
    // slanted segment and well below the vertical one.
    UT_CHECK(LineIntersect2D(Vector2(50,20), Vector2(50,10), Vector2(0,150), Vector2(10,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , x+) axial miss test");
    // Another mirrored segment: (10,150) to (0,15) rises 13.5 per unit of x and reaches x = 50 at
    // y = 15 + 675 = 690. Started from x = 10, the fraction along it is (50 - 10) / -10 = -4, so
    // this row misses past the start of the second segment where the rows above miss past its end.
    UT_CHECK(LineIntersect2D(Vector2(50,10), Vector2(50,20), Vector2(10,150), Vector2(0,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , x-) axial miss test");
    UT_CHECK(LineIntersect2D(Vector2(50,20), Vector2(50,10), Vector2(10,150), Vector2(0,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , x-) axial miss test");
    // axial miss
    UT_CHECK(LineIntersect2D(Vector2(-50,10), Vector2(-50,20), Vector2(0,150), Vector2(10,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , x+) axial miss test");
    // With the vertical at x = -50 the miss moves to the other side. The line through (0,150) and
    // (10,15) gets there at y = 150 + 675 = 825, fraction -5 along the slanted segment.
    UT_CHECK(LineIntersect2D(Vector2(-50,20), Vector2(-50,10), Vector2(0,150), Vector2(10,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , x+) axial miss test");
    // For the mirrored segment the line meets x = -50 at y = 15 - 675 = -660, and the fraction
    // counted from (10,150) is (-50 - 10) / -10 = 6.
    UT_CHECK(LineIntersect2D(Vector2(-50,10), Vector2(-50,20), Vector2(10,150), Vector2(0,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , x-) axial miss test");
    UT_CHECK(LineIntersect2D(Vector2(-50,20), Vector2(-50,10), Vector2(10,150), Vector2(0,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , x-) axial miss test");
    // diagonal hit
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(10,20), Vector2(0,20), Vector2(10,10), result) == true && result.Equals(Vector2(5,15), 0.0001f),
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x+ y-) diagonal hit test");
    // The first segment follows y = x + 10 and the second y = 20 - x, which agree at x = 5, y =
    // 15. As in the axial hits this is the midpoint of both, so each choice of starting ends must
    // give the same point.
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(10,20), Vector2(10,10), Vector2(0,20), result) == true && result.Equals(Vector2(5,15), 0.0001f),
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x- y+) diagonal hit test");
    UT_CHECK(LineIntersect2D(Vector2(10,20), Vector2(0,10), Vector2(0,20), Vector2(10,10), result) == true && result.Equals(Vector2(5,15), 0.0001f),
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x+ y-) diagonal hit test");
    UT_CHECK(LineIntersect2D(Vector2(10,20), Vector2(0,10), Vector2(10,10), Vector2(0,20), result) == true && result.Equals(Vector2(5,15), 0.0001f),
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x- y+) diagonal hit test");
    // diagonal miss
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(2,15), Vector2(0,20), Vector2(10,10), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x+ y-) diagonal miss test");
    // Here the first segment stops short. Its line y = 10 + 2.5x meets y = 20 - x at about
    // (2.86,17.14), past the end at (2,15). That is fraction 1.43 from (0,10) and -0.43 from
    // (2,15), while the second segment does contain the point, at fraction 0.29 from (0,20). A
    // test of the second segment's limits alone would report a hit.
    UT_CHECK(LineIntersect2D(Vector2(2,15), Vector2(0,10), Vector2(0,20), Vector2(10,10), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x+ y-) diagonal miss test");
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(2,15), Vector2(10,10), Vector2(0,20), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x- y+) diagonal miss test");
    UT_CHECK(LineIntersect2D(Vector2(2,15), Vector2(0,10), Vector2(10,10), Vector2(0,20), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x- y+) diagonal miss test");
    // diagonal miss
    UT_CHECK(LineIntersect2D(Vector2(8,15), Vector2(10,20), Vector2(0,20), Vector2(10,10), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x+ y-) diagonal miss test");
    // The short segment now sits on the far side of the crossing. Its line y = 2.5x - 5 meets y =
    // 20 - x at about (7.14,12.86), before the segment begins at (8,15), so the fractions of the
    // previous group trade places: -0.43 from (8,15) and 1.43 from (10,20).
    UT_CHECK(LineIntersect2D(Vector2(10,20), Vector2(8,15), Vector2(0,20), Vector2(10,10), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x+ y-) diagonal miss test");
    UT_CHECK(LineIntersect2D(Vector2(8,15), Vector2(10,20), Vector2(10,10), Vector2(0,20), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x- y+) diagonal miss test");
    UT_CHECK(LineIntersect2D(Vector2(10,20), Vector2(8,15), Vector2(10,10), Vector2(0,20), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x- y+) diagonal miss test");
    // diagonal miss
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(10,20), Vector2(0,20), Vector2(2,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x+ y-) diagonal miss test");
    // The roles change: the first segment contains the crossing and the second falls short. The
    // line y = 20 - 2.5x meets y = x + 10 at about (2.86,12.86), fraction 0.29 along the first
    // segment but 1.43 along the second from (0,20). These rows fail if only the first segment's
    // limits are applied.
    UT_CHECK(LineIntersect2D(Vector2(10,20), Vector2(0,10), Vector2(0,20), Vector2(2,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x+ y-) diagonal miss test");
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(10,20), Vector2(2,15), Vector2(0,20), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x- y+) diagonal miss test");
    UT_CHECK(LineIntersect2D(Vector2(10,20), Vector2(0,10), Vector2(2,15), Vector2(0,20), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x- y+) diagonal miss test");
    // diagonal miss
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(10,20), Vector2(8,15), Vector2(10,10), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x+ y-) diagonal miss test");
    // The same with the second segment beyond the crossing. Its line y = 35 - 2.5x meets y = x +
    // 10 at about (7.14,17.14), short of (8,15), which is fraction -0.43 from that end and 1.43
    // from (10,10).
    UT_CHECK(LineIntersect2D(Vector2(10,20), Vector2(0,10), Vector2(8,15), Vector2(10,10), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x+ y-) diagonal miss test");
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(10,20), Vector2(10,10), Vector2(8,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x- y+) diagonal miss test");
    UT_CHECK(LineIntersect2D(Vector2(10,20), Vector2(0,10), Vector2(10,10), Vector2(8,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x- y+) diagonal miss test");
    // conincident miss
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(10,20), Vector2(0,5), Vector2(10,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x+ y+) conincident miss test");
    // Parallel lines that stay apart, y = x + 10 against y = x + 5. The cross product of the
    // directions (10,10) and (10,10) is 10 * 10 - 10 * 10 = 0, so there is no crossing to compute
    // a fraction for, and the expected answer is false for every choice of starting ends.
    UT_CHECK(LineIntersect2D(Vector2(10,20), Vector2(0,10), Vector2(0,5), Vector2(10,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x+ y+) conincident miss test");
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(10,20), Vector2(10,15), Vector2(0,5), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y+ , x- y-) conincident miss test");
    UT_CHECK(LineIntersect2D(Vector2(10,20), Vector2(0,10), Vector2(10,15), Vector2(0,5), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y- , x- y-) conincident miss test");
    // conincident miss
    UT_CHECK(LineIntersect2D(Vector2(0,20), Vector2(10,10), Vector2(0,15), Vector2(10,5), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y- , x+ y-) conincident miss test");
    // The falling counterpart, y = 20 - x against y = 15 - x. The cross product of the directions
    // is zero here too, but their components have opposite signs.
    UT_CHECK(LineIntersect2D(Vector2(10,10), Vector2(0,20), Vector2(0,15), Vector2(10,5), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y+ , x+ y-) conincident miss test");
    UT_CHECK(LineIntersect2D(Vector2(0,20), Vector2(10,10), Vector2(10,5), Vector2(0,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ y- , x- y+) conincident miss test");
    UT_CHECK(LineIntersect2D(Vector2(10,10), Vector2(0,20), Vector2(10,5), Vector2(0,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- y+ , x- y+) conincident miss test");
    // axial conincident miss
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(10,10), Vector2(5,5), Vector2(15,5), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ , x+) axial conincident miss test");
    // Horizontal and parallel, at y = 10 and y = 5. The x ranges 0 to 10 and 5 to 15 share 5 to
    // 10, so comparing extents along x alone would not tell these segments apart; the distance
    // between the lines has to count.
    UT_CHECK(LineIntersect2D(Vector2(10,10), Vector2(0,10), Vector2(5,5), Vector2(15,5), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- , x+) axial conincident miss test");
    UT_CHECK(LineIntersect2D(Vector2(0,10), Vector2(10,10), Vector2(15,5), Vector2(5,5), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x+ , x-) axial conincident miss test");
    UT_CHECK(LineIntersect2D(Vector2(10,10), Vector2(0,10), Vector2(15,5), Vector2(5,5), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(x- , x-) axial conincident miss test");
    // axial conincident miss
    UT_CHECK(LineIntersect2D(Vector2(10,0), Vector2(10,10), Vector2(5,5), Vector2(5,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , y+) axial conincident miss test");
    // The vertical counterpart: x = 10 against x = 5, with y shared from 5 to 10. Both directions
    // have an x component of 0, so a slope taken as dy / dx would divide by zero.
    UT_CHECK(LineIntersect2D(Vector2(10,10), Vector2(10,0), Vector2(5,5), Vector2(5,15), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , y+) axial conincident miss test");
    UT_CHECK(LineIntersect2D(Vector2(10,0), Vector2(10,10), Vector2(5,15), Vector2(5,5), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y+ , y-) axial conincident miss test");
    UT_CHECK(LineIntersect2D(Vector2(10,10), Vector2(10,0), Vector2(5,15), Vector2(5,5), result) == false,
             UnitTestSeverity::Failed, "Failed LineIntersect(y- , y-) axial conincident miss test");
    // conincident hit
    UT_CHECK(LineIntersect2D(Vector2(0, 10), Vector2(10, 20), Vector2(-5, 5), Vector2(5, 15), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x+ y+ , x+ y+) conincident hit test");
    // Both segments lie on y = x + 10 and share the stretch from (0,10) to (5,15). The cross
    // product is zero as in the parallel misses, so it cannot separate the two situations; whether
    // the lines coincide and the extents overlap decides. No point is compared, because a whole
    // stretch is common and no single answer is expected.
    UT_CHECK(LineIntersect2D(Vector2(10, 20), Vector2(0, 10), Vector2(-5, 5), Vector2(5, 15), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x- y- , x+ y+) conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(0, 10), Vector2(10, 20), Vector2(5, 15), Vector2(-5, 5), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x+ y+ , x- y-) conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(10, 20), Vector2(0, 10), Vector2(5, 15), Vector2(-5, 5), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x- y- , x- y-) conincident hit test");
    // conincident hit
    UT_CHECK(LineIntersect2D(Vector2(10, 10), Vector2(0, 20), Vector2(15, 5), Vector2(5, 15), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x- y+ , x- y+) conincident hit test");
    // On y = 20 - x, with the part from (5,15) to (10,10) in common.
    UT_CHECK(LineIntersect2D(Vector2(0, 20), Vector2(10, 10), Vector2(15, 5), Vector2(5, 15), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x+ y- , x- y+) conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(10, 10), Vector2(0, 20), Vector2(5, 15), Vector2(15, 5), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x- y+ , x+ y-) conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(0, 20), Vector2(10, 10), Vector2(5, 15), Vector2(15, 5), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x+ y- , x+ y-) conincident hit test");
    // conincident hit
    UT_CHECK(LineIntersect2D(Vector2(10, 20), Vector2(0, 10), Vector2(15, 25), Vector2(5, 15), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x- y- , x- y-) conincident hit test");
    // Back on y = x + 10, but the second segment now extends past the upper end of the first,
    // leaving (5,15) to (10,20) in common.
    UT_CHECK(LineIntersect2D(Vector2(0, 10), Vector2(10, 20), Vector2(15, 25), Vector2(5, 15), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x+ y+ , x- y-) conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(10, 20), Vector2(0, 10), Vector2(5, 15), Vector2(15, 25), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x- y- , x+ y+) conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(0, 10), Vector2(10, 20), Vector2(5, 15), Vector2(15, 25), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x+ y+ , x+ y+) conincident hit test");
    // conincident hit
    UT_CHECK(LineIntersect2D(Vector2(0, 20), Vector2(10, 10), Vector2(-5, 25), Vector2(5, 15), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x+ y- , x+ y-) conincident hit test");
    // On y = 20 - x, with the second segment extending past (0,20), so the common part runs from
    // there to (5,15).
    UT_CHECK(LineIntersect2D(Vector2(10, 10), Vector2(0, 20), Vector2(-5, 25), Vector2(5, 15), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x- y+ , x+ y-) conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(0, 20), Vector2(10, 10), Vector2(5, 15), Vector2(-5, 25), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x+ y- , x- y+) conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(10, 10), Vector2(0, 20), Vector2(5, 15), Vector2(-5, 25), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x- y+ , x- y+) conincident hit test");
    // axial conincident hit
    UT_CHECK(LineIntersect2D(Vector2(0, 10), Vector2(10, 10), Vector2(5, 10), Vector2(15, 10), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x+ , x+) axial conincident hit test");
    // Both on y = 10, sharing x from 5 to 10. The y extent has zero length, so the overlap can be
    // measured along x only.
    UT_CHECK(LineIntersect2D(Vector2(10, 10), Vector2(0, 10), Vector2(5, 10), Vector2(15, 10), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x- , x+) axial conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(0, 10), Vector2(10, 10), Vector2(15, 10), Vector2(5, 10), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x+ , x-) axial conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(10, 10), Vector2(0, 10), Vector2(15, 10), Vector2(5, 10), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(x- , x-) axial conincident hit test");
    // axial conincident hit
    UT_CHECK(LineIntersect2D(Vector2(10, 0), Vector2(10, 10), Vector2(10, 5), Vector2(10, 15), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(y+ , y+) axial conincident hit test");
    // Both on x = 10, sharing y from 5 to 10. Here x has zero length, so an overlap measured along
    // x alone would see a single value.
    UT_CHECK(LineIntersect2D(Vector2(10, 10), Vector2(10, 0), Vector2(10, 5), Vector2(10, 15), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(y- , y+) axial conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(10, 0), Vector2(10, 10), Vector2(10, 15), Vector2(10, 5), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(y+ , y-) axial conincident hit test");
    UT_CHECK(LineIntersect2D(Vector2(10, 10), Vector2(10, 0), Vector2(10, 15), Vector2(10, 5), result) == true,
             UnitTestSeverity::Warning, "Failed LineIntersect(y- , y-) axial conincident hit test");
    // clang-format on
}

// Checks both outputs of PointOnPlaneSide, called with the point, a point on the plane and the
// normal. The expected values are those of the signed distance dot(point - planePoint, normal):
// positive with a return of true on the side the normal points to, negative with false on the
// other. The first rows use axis normals, the next a diagonal one, and the loop at the end uses
// generated planes.
VELLUM_UNIT_TEST(PointOnPlaneSideTest, "PointOnPlaneSide", DefaultUnitTestFixture)
{
    // Starts at 0, outside the 9.9999 to 10.0001 that the first row accepts, so that row cannot
    // pass on the initial value. Every row relies on && running the call before CLOSE_TO copies
    // result; with the operands exchanged, the previous row's distance would be compared.
    float result = 0;
    // clang-format off
    UT_CHECK(PointOnPlaneSide(Vector3(25, 35, 15), Vector3(15, 5, 10), Vector3( 1,0,0), result) == true && CLOSE_TO(result, 10, 0.0001f), UnitTestSeverity::Failed, "");
    // Turning the normal around changes both the sign and the side: the offset is (10,30,5), and
    // its product with (-1,0,0) is -10.
    UT_CHECK(PointOnPlaneSide(Vector3(25, 35, 15), Vector3(15, 5, 10), Vector3(-1,0,0), result) == false && CLOSE_TO(result, -10, 0.0001f), UnitTestSeverity::Failed, "");
    // The point moves to the other side while the normal stays: 5 - 15 = -10 along x.
    UT_CHECK(PointOnPlaneSide(Vector3( 5, 35, 15), Vector3(15, 5, 10), Vector3( 1,0,0), result) == false && CLOSE_TO(result, -10, 0.0001f), UnitTestSeverity::Failed, "");
    // Point and normal are both on the opposite side now, and the two changes cancel: -10 * -1 =
    // 10.
    UT_CHECK(PointOnPlaneSide(Vector3( 5, 35, 15), Vector3(15, 5, 10), Vector3(-1,0,0), result) == true && CLOSE_TO(result, 10, 0.0001f), UnitTestSeverity::Failed, "");
    // The same four combinations along y. The offset is (30,10,5), different on each axis, so a
    // distance taken from the wrong component would be 30 or 5 and miss the expected 10.
    UT_CHECK(PointOnPlaneSide(Vector3(35, 25, 15), Vector3(5, 15, 10), Vector3(0, 1,0), result) == true && CLOSE_TO(result, 10, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(PointOnPlaneSide(Vector3(35, 25, 15), Vector3(5, 15, 10), Vector3(0,-1,0), result) == false && CLOSE_TO(result, -10, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(PointOnPlaneSide(Vector3(35, 5, 15), Vector3(5, 15, 10), Vector3(0, 1,0), result) == false && CLOSE_TO(result, -10, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(PointOnPlaneSide(Vector3(35, 5, 15), Vector3(5, 15, 10), Vector3(0,-1,0), result) == true && CLOSE_TO(result, 10, 0.0001f), UnitTestSeverity::Failed, "");
    // The same along z, with an offset of (30,5,10).
    UT_CHECK(PointOnPlaneSide(Vector3(35, 15, 25), Vector3(5, 10, 15), Vector3(0,0, 1), result) == true && CLOSE_TO(result, 10, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(PointOnPlaneSide(Vector3(35, 15, 25), Vector3(5, 10, 15), Vector3(0,0,-1), result) == false && CLOSE_TO(result, -10, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(PointOnPlaneSide(Vector3(35, 15, 5), Vector3(5, 10, 15), Vector3(0,0, 1), result) == false && CLOSE_TO(result, -10, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(PointOnPlaneSide(Vector3(35, 15, 5), Vector3(5, 10, 15), Vector3(0,0,-1), result) == true && CLOSE_TO(result, 10, 0.0001f), UnitTestSeverity::Failed, "");

    // Left non-const because the loop below reuses center and normal for its own planes. The four
    // diagonal checks must therefore stay ahead of it.
    Vector3 center(35, 15, 25);
    // The unit length matters: the distance is a dot product with the normal, so it comes out in
    // plain units only when that length is 1. Scaled, (1,1,0) becomes about (0.707,0.707,0) and a
    // step of 3 gives 3; left unscaled, the same step would give 3 * (1 + 1) = 6.
    Vector3 normal = Normalised(Vector3(1, 1, 0));
    // The point is built from the plane itself, so the step of 3 is the expected distance whatever
    // center is. The four rows repeat the sign combinations of the axis cases.
    UT_CHECK(PointOnPlaneSide(center + normal * 3, center, normal, result) == true && CLOSE_TO(result, 3, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(PointOnPlaneSide(center - normal * 3, center, normal, result) == false && CLOSE_TO(result, -3, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(PointOnPlaneSide(center + normal * 3, center,-normal, result) == false && CLOSE_TO(result, -3, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(PointOnPlaneSide(center - normal * 3, center,-normal, result) == true && CLOSE_TO(result, 3, 0.0001f), UnitTestSeverity::Failed, "");
    // clang-format on

    // Ten planes from the default seed: every run checks the same ones, and a failure's message carries the
    // generator's state so the plane can be rebuilt.
    Math::Random rand;
    // Every pass assigns all components of center and normal, so only the generator's state
    // carries over from one plane to the next.
    for (int i = 0; i < 10; ++i)
    {
        // The order of the seven calls in a pass is part of the test data: moving, adding or
        // removing one gives different planes from that point on. The state printed on a failure
        // is read after all seven, so it belongs to the end of the failing pass and not to its
        // start.
        const float dist = rand.GetRandomFloat(10);
        // Subtracting 20 lets coordinates fall on both sides of zero: a draw of 5 gives -15 and
        // one of 35 gives 15. Separate statements also fix the order z, y, x. As arguments of one
        // Vector3 constructor call, the draws could run in an order that C++ leaves to the
        // compiler.
        center.z = rand.GetRandomFloat(40) - 20;
        center.y = rand.GetRandomFloat(40) - 20;
        center.x = rand.GetRandomFloat(40) - 20;
        // The shift by 1 does the same for the direction, so normals can point either way along
        // each axis: a draw of 0.5 gives -0.5.
        normal.z = rand.GetRandomFloat(2) - 1;
        normal.y = rand.GetRandomFloat(2) - 1;
        normal.x = rand.GetRandomFloat(2) - 1;
        // Needed for dist to be the expected result. With components (0.5,-0.5,0.5) and dist 4,
        // the unscaled normal would give 4 * 0.75 = 3. The scaling must come after all three
        // components are set and before the check uses the normal.
        normal = Normalised(normal);
        // clang-format off
        UT_CHECK(PointOnPlaneSide(center + normal * dist, center, normal, result) == true && CLOSE_TO(result, dist, 0.0001f), UnitTestSeverity::Failed,
                 "where center:=(%f,%f,%f), normal:=(%f,%f,%f), dist:=%f, rand:=(add: 0x%016llx, mul: 0x%016llx, x: 0x%016llx)",
                 double(center.x), double(center.y), double(center.z), double(normal.x), double(normal.y), double(normal.z),
                 double(dist), (unsigned long long)Math::Random::kIncrement, (unsigned long long)Math::Random::kMultiplier,
                 (unsigned long long)rand.GetState());
        // clang-format on
    }
}

VELLUM_UNIT_TEST(ClosestPointOnLineTest, "ClosestPointOnLine", DefaultUnitTestFixture)
{
    // The pointer is tested before use, so running this body with no current test logs nothing
    // instead of dereferencing null.
    if (IUnitTest* test = GetCurrentUnitTest())
    {
        // __FILE__ and __LINE__ expand at this call, so the logged position is this test and not a
        // shared helper.
        test->LogFormat(__FILE__, __LINE__, UnitTestSeverity::Warning, nullptr,
                        "No unit tests for this function yet!!!");
    }
}

VELLUM_UNIT_TEST(CatmullRomTest, "CatmullRom", DefaultUnitTestFixture)
{
    if (IUnitTest* test = GetCurrentUnitTest())
    {
        test->LogFormat(__FILE__, __LINE__, UnitTestSeverity::Warning, nullptr,
                        "No unit tests for this function yet!!!");
    }
}
} // namespace

// The test types sit in an unnamed namespace, so other source files cannot name them and have to
// go through this function. A test added above needs its own line here.
void RegisterEngineMathGeometryUnitTests()
{
    // The macro takes the type name, the first argument of VELLUM_UNIT_TEST, and not the quoted
    // display name. All four tests pass the same priority, which therefore does not rank them
    // against each other; the run order promised in the header is the order of these lines.
    VELLUM_REGISTER_UNIT_TEST(LineIntersect2DTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(PointOnPlaneSideTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(ClosestPointOnLineTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(CatmullRomTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
}
} // namespace Vellum
