// The play field's entity type numbers: the index of each entity's list in the actor manager.
#pragma once

namespace Pulpstrike
{
constexpr int kEntityTypeBalloon = 0;
constexpr int kEntityTypeFruit = 1;
constexpr int kEntityTypeBomb = 2;
constexpr int kEntityTypeCoin = 3; // named in level data; no class builds it
constexpr int kEntityTypeSlash = 4;
constexpr int kEntityTypeBombBlast = 5;
constexpr int kEntityTypeJiblet = 6;
constexpr int kEntityTypeFruitRay = 7;
constexpr int kEntityTypeCount = 8;
} // namespace Pulpstrike
