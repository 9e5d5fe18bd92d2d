// The engine's process-wide random generator.
#include "engine/math/random.h"

namespace Vellum
{
namespace Math
{
namespace
{
constinit Random s_globalRandom;
} // namespace

Random& GetGlobalRandom()
{
    return s_globalRandom;
}
} // namespace Math
} // namespace Vellum
