// The editor link's catalogue: every message id with its class name, direction and field kinds in wire order,
// in one table from which the message classes, the comms base's sends and events and its dispatch are all
// made. Field names and meanings are those of the editor's protocol description.
//
// Rows: X(id, Name, direction, fields...) a message with values; N(id, Name, direction) one without (a
// MessageNoBody); V(id, Name, SharedEvent, direction, fields...) a message whose listeners are those of
// another id's event; C(id, Name, direction, fields...) the custom text, whose send is written by hand.
#pragma once

#include "engine/userinterface/comms/cataloguemessage.h"

namespace Vellum
{
enum class EditorMessageDirection : u8
{
    ToGame,   // the editor sends it, the game listens
    ToEditor, // the game sends it
    Both,
    Neither, // defined for the layout only
};

// clang-format off
#define QUILL_EDITOR_MESSAGES(X, N, V, C)                                                                          \
    C(1, Custom, Both, Text)                                                                                       \
    N(2, SaveAll, Both)                                                                                            \
    X(3, MoveComponent, Both, Text, Text, Text, S32)                                                               \
    X(4, AddComponent, ToGame, Text, Text)                                                                         \
    X(5, SetProperty, Both, Text, Text, Text, Text)                                                                \
    X(6, PropertyChanged, ToEditor, Text, Text, Text, Text)                                                        \
    X(7, SetComponentSelected, ToGame, Text, Bool)                                                                 \
    N(8, ClearSelection, ToGame)                                                                                   \
    X(9, FileData, ToGame, Text, U32, Block)                                                                       \
    X(10, FileSaved, ToGame, Text, Bool)                                                                           \
    X(11, SaveUnsavedChanges, Both, Text, Bool)                                                                    \
    X(12, DeleteComponent, Both, Text)                                                                             \
    X(13, ProjectInfo, ToEditor, Text, Text, SkuList)                                                              \
    X(14, ScreenDisplayed, ToEditor, Text, Text, U32)                                                              \
    X(15, SetEditMode, Both, Bool)                                                                                 \
    X(16, Copy, Both, Block)                                                                                       \
    X(17, Paste, Both, Text, Text)                                                                                 \
    X(18, AnimationPlay, Both, Text, Text, U32)                                                                    \
    X(19, AnimationStopped, ToEditor, Text, Text)                                                                  \
    X(20, SetCurrentComponent, Both, Text)                                                                         \
    X(21, AnimationTime, ToEditor, Text, Text, U32)                                                                \
    X(22, AnimationRename, ToGame, Text, Text, Text)                                                               \
    X(23, PreviewScreen, Both, Text)                                                                               \
    X(24, KeyframeSetValue, ToGame, Text, Text, Text, S32, Text)                                                   \
    X(25, SetComponentSelectable, Both, Text, Bool)                                                                \
    X(26, ReparentComponent, ToGame, Text, Text)                                                                   \
    X(27, ReorderComponent, ToGame, Text, S32)                                                                     \
    N(28, Cut, ToGame)                                                                                             \
    X(29, AnimationAdd, ToGame, Text, Text)                                                                        \
    X(30, AnimationChangeSku, ToGame, Text, Text, Text)                                                            \
    X(31, AnimationSeek, ToGame, Text, Text, U32)                                                                  \
    X(32, AnimationSetParameter, ToGame, Text, Text, Text, Text)                                                   \
    X(33, KeyframeMove, ToGame, Text, Text, Text, S32, U32)                                                        \
    X(34, KeyframeSetParameter, ToGame, Text, Text, Text, S32, Text, Text)                                         \
    X(35, KeyframeAdd, ToGame, Text, Text, Text, U32, Text)                                                        \
    V(36, KeyframeAddVariant, KeyframeAdd, ToGame, Text, Text, Text, U32, Text)                                    \
    X(37, KeyframeRemove, ToGame, Text, Text, Text, IndexAsS32)                                                    \
    X(38, AnimationEventAdd, ToGame, Text, Text, U32)                                                              \
    X(39, AnimationEventRemove, ToGame, Text, Text, S32)                                                           \
    X(40, AnimationEventSetTime, ToGame, Text, Text, S32, U32)                                                     \
    X(41, AnimationRemove, ToGame, Text, Text)                                                                     \
    X(42, SetAspectRatio, ToGame, U32, U32)                                                                        \
    N(43, EmptyNoticeA, ToGame)                                                                                    \
    N(44, EmptyNoticeB, ToGame)                                                                                    \
    X(45, ScreenSave, ToGame, Text)                                                                                \
    X(46, ChangeSku, Both, Text)                                                                                   \
    X(47, ScreenNew, ToGame, Text)                                                                                 \
    X(48, CallbackAdded, ToEditor, Text, S32, TextList)                                                            \
    X(49, CallbackRemoved, ToEditor, Text)                                                                         \
    X(50, EventCommandSet, ToGame, Text, Text, U32, Text, TextList)                                                \
    X(51, EventCommandAdd, ToGame, Text, Text)                                                                     \
    X(52, EventCommandRemove, ToGame, Text, Text, U32)                                                             \
    X(53, EventCommandMove, ToGame, Text, Text, U32, U32)                                                          \
    X(54, AnimationEventCommandAdd, ToGame, Text, Text, U32)                                                       \
    X(55, AnimationEventCommandRemove, ToGame, Text, Text, U32, U32)                                               \
    X(56, AnimationEventCommandSet, ToGame, Text, Text, U32, U32, Text, TextList)                                  \
    X(57, AnimationEventCommandMove, ToGame, Text, Text, U32, U32, U32)                                            \
    X(58, ScreenFile, ToEditor, Text, U32, Block)                                                                  \
    X(59, DataBlock, Neither, Block)                                                                               \
    X(60, NamedValue, Neither, Text, U32)                                                                          \
    X(61, ComponentTemplates, ToEditor, Block)                                                                     \
    X(62, ComponentState, ToEditor, Block)                                                                         \
    X(63, SetSelectedComponents, Both, PathList)                                                                   \
    X(64, SetParentWindow, Both, U64)                                                                              \
    X(65, ComponentHeader, ToEditor, ComponentHeaderRecord)                                                        \
    X(66, DisplayScreen, ToGame, Text)
// clang-format on

constexpr u32 kEditorMessageIdFirst = 1;
constexpr u32 kEditorMessageIdLast = 66;

#define QUILL_MESSAGE_CLASS(id, Name, direction, ...)                                                              \
    class Message##Name final : public CatalogueMessage<id, __VA_ARGS__>                                           \
    {                                                                                                              \
    public:                                                                                                        \
        using CatalogueMessage<id, __VA_ARGS__>::CatalogueMessage;                                                                  \
    };
#define QUILL_MESSAGE_CLASS_NONE(id, Name, direction)
#define QUILL_MESSAGE_CLASS_SHARED(id, Name, Shared, direction, ...) QUILL_MESSAGE_CLASS(id, Name, direction, __VA_ARGS__)
namespace QuillUI::Comms
{
QUILL_EDITOR_MESSAGES(QUILL_MESSAGE_CLASS, QUILL_MESSAGE_CLASS_NONE, QUILL_MESSAGE_CLASS_SHARED, QUILL_MESSAGE_CLASS)
} // namespace QuillUI::Comms
#undef QUILL_MESSAGE_CLASS
#undef QUILL_MESSAGE_CLASS_NONE
#undef QUILL_MESSAGE_CLASS_SHARED

// One row of the catalogue for code that needs it at run time (tests, tools): the class name without its
// "Message", the direction, and the wire kinds of the values in order: s STRING, u U32, i S32, q U64,
// b U32 of 0 or 1, D DATA, L a U32 count and that many STRING values.
struct EditorMessageRow
{
    u32 id;
    const char* name;
    EditorMessageDirection direction;
    const char* wire;
};

// The 66 rows in id order (row k - 1 is id k).
const EditorMessageRow* GetEditorMessageRows();
} // namespace Vellum
