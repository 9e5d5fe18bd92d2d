// A string table as the UI manager holds it: the table and whether the manager deletes it when it lets go.
#pragma once

#include "engine/containers/bool32.h"
#include "engine/stringtable/stringtable.h"

namespace Vellum
{
struct UIStringTableReference
{
    UIStringTableReference() = default;
    UIStringTableReference(StringTable* t, bool isOwned) : table(t), owned(Bool32(isOwned)) {}

    // Deletes the table when it is owned; the reference is empty afterwards either way.
    void Release()
    {
        if (table != nullptr && owned)
        {
            delete table;
        }
        table = nullptr;
    }

    StringTable* table = nullptr;
    Bool32 owned;
};
} // namespace Vellum
