// The catalogue's rows at run time, made from the same table as the classes.
#include "engine/userinterface/comms/editormessagecatalogue.h"

#include <string>

namespace Vellum
{
namespace
{
// Joins the kWire codes of the fields once per field list; the static string lives on after the
// call, so a row can keep the bare pointer. Text, S32, TextList gives "siL".
template <typename... Fields> const char* WireOf()
{
    static const std::string wire = (std::string() + ... + std::string(Fields::kWire));
    return wire.c_str();
}
} // namespace

const EditorMessageRow* GetEditorMessageRows()
{
    using namespace QuillUI::Comms;
#define QUILL_ROW(id, Name, direction, ...) {id, #Name, EditorMessageDirection::direction, WireOf<__VA_ARGS__>()},
#define QUILL_ROW_NONE(id, Name, direction) {id, #Name, EditorMessageDirection::direction, ""},
#define QUILL_ROW_SHARED(id, Name, Shared, direction, ...) QUILL_ROW(id, Name, direction, __VA_ARGS__)
    // The using directive above lets the table's bare field names, such as Text, resolve here.
    static const EditorMessageRow rows[] = {QUILL_EDITOR_MESSAGES(QUILL_ROW, QUILL_ROW_NONE, QUILL_ROW_SHARED, QUILL_ROW)};
#undef QUILL_ROW
#undef QUILL_ROW_NONE
#undef QUILL_ROW_SHARED
    // Checks the count alone; finding id k at row k - 1 also needs the table to list its ids in
    // ascending order.
    static_assert(std::size(rows) == kEditorMessageIdLast, "one row per id");
    return rows;
}
} // namespace Vellum
