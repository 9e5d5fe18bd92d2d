// Attribute tables of the save file.
#include "game/save/savefields.h"

#include "game/save/savexml.h"

#include <tinyxml.h>

namespace Pulpstrike
{
// The casts rely on form matching the pointer's real type, which the SaveField constructors ensure
// by setting both from one reference.
void WriteSaveFields(TiXmlElement* element, const SaveField* fields, Vellum::u32 count)
{
    for (Vellum::u32 i = 0; i < count; ++i)
    {
        const SaveField& f = fields[i];
        // There is no default case: a new form needs a case here and in ReadSaveFields, or its
        // attributes are passed over without a message.
        switch (f.form)
        {
        case SaveFieldForm::Int:
            SetIntAttribute(element, f.name, *static_cast<Vellum::s32*>(f.field));
            break;
        case SaveFieldForm::Float:
            SetFloatAttribute(element, f.name, *static_cast<float*>(f.field));
            break;
        case SaveFieldForm::Bool:
            SetBoolAttribute(element, f.name, *static_cast<bool*>(f.field));
            break;
        case SaveFieldForm::Vector:
            SetVectorAttribute(element, f.name, *static_cast<Vector3*>(f.field));
            break;
        }
    }
}

void ReadSaveFields(const TiXmlElement* element, const SaveField* fields, Vellum::u32 count)
{
    for (Vellum::u32 i = 0; i < count; ++i)
    {
        const SaveField& f = fields[i];
        switch (f.form)
        {
        case SaveFieldForm::Int:
            // The field goes in by reference, so the value it held before stays when the attribute
            // is missing.
            ReadIntAttribute(element, f.name, *static_cast<Vellum::s32*>(f.field));
            break;
        case SaveFieldForm::Float:
            ReadFloatAttribute(element, f.name, *static_cast<float*>(f.field));
            break;
        // The result is assigned whatever the element holds, so a flag that was true before the
        // read does not survive a missing attribute. Vectors behave the same way.
        case SaveFieldForm::Bool:
            *static_cast<bool*>(f.field) = ReadBoolAttribute(element, f.name);
            break;
        case SaveFieldForm::Vector:
            *static_cast<Vector3*>(f.field) = ReadVectorAttribute(element, f.name);
            break;
        }
    }
}
} // namespace Pulpstrike
