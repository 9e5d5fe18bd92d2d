// The key samples of the five sampled easing curves; the samples between keys are filled by
// SampledLerpCurve.
#include "engine/userinterface/sampledlerpcurves.h"

#include <iterator>

namespace Vellum
{
namespace
{
using Key = SampledLerpCurve::KeySample;

// Slow start, fast middle, slow end.
constexpr Key kEaseOutEaseIn[] = {{0, 0},    {1, 0},    {2, 0},    {3, 1},    {4, 2},    {10, 6},   {20, 18},
                                  {30, 38},  {40, 71},  {49, 126}, {50, 135}, {60, 191}, {70, 222}, {80, 241},
                                  {90, 251}, {95, 253}, {96, 254}, {97, 254}, {98, 255}, {99, 255}};
// Slow start, a steep last step.
constexpr Key kEaseOutHardIn[] = {{0, 0},    {17, 0},   {20, 1},   {30, 5},   {40, 11},
                                  {50, 20},  {60, 33},  {70, 53},  {80, 83},  {90, 133},
                                  {95, 176}, {96, 189}, {97, 203}, {98, 223}, {99, 255}};
// Slow start, then a steady rate to the end.
constexpr Key kEaseOutLinearIn[] = {{0, 0},    {10, 3},   {20, 11},  {30, 23},  {40, 43}, {50, 71},
                                    {60, 109}, {70, 147}, {80, 185}, {90, 223}, {99, 255}};
// A jump at the start, then a slow approach; 255 from sample 83 on.
constexpr Key kHardOutEaseIn[] = {{0, 0},    {1, 34},   {2, 54},   {3, 69},   {4, 81},   {10, 130},
                                  {20, 176}, {30, 204}, {40, 224}, {50, 237}, {60, 245}, {70, 250},
                                  {80, 254}, {83, 255}, {90, 255}, {99, 255}};
// A steady rate of about 3.9 per sample to 189 at sample 49, then a slow approach.
constexpr Key kLinearOutEaseIn[] = {{0, 0},    {1, 4},    {2, 8},    {3, 12},   {4, 16},   {10, 39},
                                    {20, 77},  {30, 116}, {40, 154}, {49, 189}, {50, 192}, {60, 216},
                                    {70, 233}, {80, 245}, {90, 251}, {99, 255}};
} // namespace

EaseOutEaseInLerpCurve::EaseOutEaseInLerpCurve()
    : SampledLerpCurve(kSampledLerpCurveCount, kEaseOutEaseIn, std::size(kEaseOutEaseIn))
{
}

EaseOutHardInLerpCurve::EaseOutHardInLerpCurve()
    : SampledLerpCurve(kSampledLerpCurveCount, kEaseOutHardIn, std::size(kEaseOutHardIn))
{
}

EaseOutLinearInLerpCurve::EaseOutLinearInLerpCurve()
    : SampledLerpCurve(kSampledLerpCurveCount, kEaseOutLinearIn, std::size(kEaseOutLinearIn))
{
}

HardOutEaseInLerpCurve::HardOutEaseInLerpCurve()
    : SampledLerpCurve(kSampledLerpCurveCount, kHardOutEaseIn, std::size(kHardOutEaseIn))
{
}

LinearOutEaseInLerpCurve::LinearOutEaseInLerpCurve()
    : SampledLerpCurve(kSampledLerpCurveCount, kLinearOutEaseIn, std::size(kLinearOutEaseIn))
{
}
} // namespace Vellum
