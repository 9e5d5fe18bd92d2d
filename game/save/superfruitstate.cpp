// The super-fruit block's attributes.
#include "game/save/superfruitstate.h"

#include "game/save/entityresumerecord.h"
#include "game/save/savefields.h"

#include <tinyxml.h>

#include <iterator>

namespace Pulpstrike
{
namespace
{
// The attribute table is built over a copy so that the writer can take the state as const.
void Exchange(SuperFruitSavedState& state, TiXmlElement* out, const TiXmlElement* in)
{
    const SaveField fields[] = {
        {"time", state.time},
        {"sliceTime", state.sliceTime},
        {"hits", state.hits},
        {"rot", state.rot},
    };
    if (out != nullptr)
    {
        WriteSaveFields(out, fields, Vellum::u32(std::size(fields)));
    }
    else
    {
        ReadSaveFields(in, fields, Vellum::u32(std::size(fields)));
    }
}
} // namespace

void WriteSuperFruitState(TiXmlElement* parent, const SuperFruitSavedState& state)
{
    SuperFruitSavedState copy = state;
    TiXmlElement* element = new TiXmlElement("superFruitState");
    Exchange(copy, element, nullptr);
    parent->LinkEndChild(element);
}

void ReadSuperFruitState(const TiXmlElement* element, SuperFruitSavedState& state)
{
    Exchange(state, nullptr, element);
}
} // namespace Pulpstrike
