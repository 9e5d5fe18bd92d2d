// The content of a scrolling pane: a plain visual whose "position" is the pane's scroll offset. Its type
// record names Component as its parent type, so it never answers as a ComponentVisual to type tests.
#pragma once

#include "engine/userinterface/componentvisual.h"

namespace Vellum
{
class ComponentScrollableSpace : public ComponentVisual
{
public:
    ComponentScrollableSpace();
    ~ComponentScrollableSpace() override = default;

    static const ComponentType& GetStaticType();
};
} // namespace Vellum
