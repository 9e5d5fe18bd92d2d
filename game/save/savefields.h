// The save file's runs of plain attributes, each written and read through one table of (name, form, field)
// so that the writer's order and the reader's names cannot drift apart.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

class TiXmlElement;

namespace Pulpstrike
{
enum class SaveFieldForm
{
    Int,
    Float,
    Bool,
    Vector,
};

// One attribute and the field behind it (not owned).
struct SaveField
{
    const char* name;
    SaveFieldForm form;
    void* field; // s32, float, bool or Vector3 by form

    SaveField(const char* n, Vellum::s32& value) : name(n), form(SaveFieldForm::Int), field(&value) {}
    SaveField(const char* n, float& value) : name(n), form(SaveFieldForm::Float), field(&value) {}
    SaveField(const char* n, bool& value) : name(n), form(SaveFieldForm::Bool), field(&value) {}
    SaveField(const char* n, Vector3& value) : name(n), form(SaveFieldForm::Vector), field(&value) {}
};

// Sets every attribute of the table on element, in table order.
void WriteSaveFields(TiXmlElement* element, const SaveField* fields, Vellum::u32 count);
// Reads every attribute of the table: a missing number keeps its field, a boolean is true only for "true",
// a missing vector is (0, 0, 0).
void ReadSaveFields(const TiXmlElement* element, const SaveField* fields, Vellum::u32 count);
} // namespace Pulpstrike
