// The kinds of field an editor message is made of, each knowing how it is stored in a message object, which
// send arguments set it, which values carry it on the wire (written straight into the message's stream, from
// the stored field or from the send arguments themselves, with the same bytes), how it is decoded with every
// check, and which event arguments pass it on. The catalogue (editormessagecatalogue.h) builds its classes
// from these.
#pragma once

#include "engine/comms/editormessages/messagebody.h"
#include "engine/comms/editormessages/messagestreamwriter.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/userinterface/comms/messageblock.h"
#include "engine/userinterface/comms/messageskudefinition.h"
#include "engine/userinterface/serialization/editorcomponentsummary.h"

#include <cstring>
#include <tuple>
#include <vector>

namespace Vellum::QuillUI::Serialization
{
// The description of one component as the editor receives it (message 65).
using UIEditorComponentHeader = EditorComponentSummary;
} // namespace Vellum::QuillUI::Serialization

namespace Vellum::QuillUI::Comms
{
using QuillEditorMessages::MessageBody;
using QuillEditorMessages::MessageBodyComponent;
using QuillEditorMessages::MessageCheck;
using QuillEditorMessages::MessageStreamWriter;

// The value at index when it holds the kind (and width), else null with check set.
inline const MessageBodyComponent* Take(const MessageBody& body, u32& index,
                                        QuillEditorMessages::MessageBodyComponentType type, MessageCheck& check)
{
    const MessageBodyComponent* value = body.GetComponent(index);
    if (value == nullptr)
    {
        check = MessageCheck::MissingValue;
        return nullptr;
    }
    if (!value->Holds(type))
    {
        check = MessageCheck::ValueKind;
        return nullptr;
    }
    ++index;
    return value;
}

// Takes the value at index when it holds the kind and gives it to read.
template <typename Read>
MessageCheck DecodeOne(const MessageBody& body, u32& index, QuillEditorMessages::MessageBodyComponentType type,
                       Read&& read)
{
    MessageCheck check = MessageCheck::Passed;
    if (const MessageBodyComponent* value = Take(body, index, type, check))
    {
        read(*value);
    }
    return check;
}

// A DATA value and the U32 beside it that repeats its size (before it when countFirst): the DATA value, or
// null with check set when either is missing or the two disagree.
inline const MessageBodyComponent* TakeCountedData(const MessageBody& body, u32& index, bool countFirst,
                                                   MessageCheck& check)
{
    const auto take = [&](QuillEditorMessages::MessageBodyComponentType type) {
        return check == MessageCheck::Passed ? Take(body, index, type, check) : nullptr;
    };
    const MessageBodyComponent* first =
        take(countFirst ? QuillEditorMessages::COMPONENT_TYPE_U32 : QuillEditorMessages::COMPONENT_TYPE_DATA);
    const MessageBodyComponent* second =
        take(countFirst ? QuillEditorMessages::COMPONENT_TYPE_DATA : QuillEditorMessages::COMPONENT_TYPE_U32);
    if (second == nullptr)
    {
        return nullptr;
    }
    const MessageBodyComponent* data = countFirst ? second : first;
    const MessageBodyComponent* count = countFirst ? first : second;
    if (count->GetU32() != data->GetDataSize())
    {
        check = MessageCheck::DataSize;
        return nullptr;
    }
    return data;
}

// A text: a STRING value; a null pointer sends the empty text.
struct Text
{
    using Stored = AsciiString;
    static constexpr u32 kArity = 1;
    static constexpr const char* kWire = "s";
    static void Set(Stored& stored, const char* text) { stored = text != nullptr ? text : ""; }
    static void Set(Stored& stored, const AsciiString& text) { stored = text; }
    static void Write(MessageStreamWriter& out, const Stored& stored) { out.String(stored); }
    static void Write(MessageStreamWriter& out, const char* text)
    {
        out.String(text, text != nullptr ? u32(std::strlen(text)) : 0u);
    }
    static MessageCheck Decode(const MessageBody& body, u32& index, Stored& stored)
    {
        return DecodeOne(body, index, QuillEditorMessages::COMPONENT_TYPE_STRING,
                         [&stored](const MessageBodyComponent& value) { stored = value.GetString(); });
    }
    static std::tuple<const char*> Pass(const Stored& stored) { return {stored.c_str()}; }
};

// A number of one of the three integer kinds.
template <typename T, QuillEditorMessages::MessageBodyComponentType Type, const char* Wire>
struct Number
{
    using Stored = T;
    static constexpr u32 kArity = 1;
    static constexpr const char* kWire = Wire;
    static void Set(Stored& stored, T value) { stored = value; }
    static void Write(MessageStreamWriter& out, const Stored& stored)
    {
        if constexpr (Type == QuillEditorMessages::COMPONENT_TYPE_U64)
            out.U64(stored);
        else if constexpr (Type == QuillEditorMessages::COMPONENT_TYPE_S32)
            out.S32(stored);
        else
            out.U32(stored);
    }
    static MessageCheck Decode(const MessageBody& body, u32& index, Stored& stored)
    {
        return DecodeOne(body, index, Type, [&stored](const MessageBodyComponent& value) {
            if constexpr (Type == QuillEditorMessages::COMPONENT_TYPE_U64)
                stored = value.GetU64();
            else if constexpr (Type == QuillEditorMessages::COMPONENT_TYPE_S32)
                stored = value.GetS32();
            else
                stored = value.GetU32();
        });
    }
    static std::tuple<T> Pass(const Stored& stored) { return {stored}; }
};
inline constexpr char kWireU32[] = "u";
inline constexpr char kWireS32[] = "i";
inline constexpr char kWireU64[] = "q";
using U32 = Number<u32, QuillEditorMessages::COMPONENT_TYPE_U32, kWireU32>;
using S32 = Number<s32, QuillEditorMessages::COMPONENT_TYPE_S32, kWireS32>;
using U64 = Number<u64, QuillEditorMessages::COMPONENT_TYPE_U64, kWireU64>;

// A boolean: a U32 of 0 or 1; any value but 0 reads as true.
struct Bool
{
    using Stored = Bool32;
    static constexpr u32 kArity = 1;
    static constexpr const char* kWire = "b";
    static void Set(Stored& stored, bool value) { stored = value; }
    static void Write(MessageStreamWriter& out, bool value) { out.U32(value ? 1u : 0u); }
    static MessageCheck Decode(const MessageBody& body, u32& index, Stored& stored)
    {
        return DecodeOne(body, index, QuillEditorMessages::COMPONENT_TYPE_U32,
                         [&stored](const MessageBodyComponent& value) { stored = value.GetBool32(); });
    }
    static std::tuple<bool> Pass(const Stored& stored) { return {bool(stored)}; }
};

// A U32 on the wire that listeners receive as s32 (a keyframe index); 2^31 and above are refused.
struct IndexAsS32
{
    using Stored = u32;
    static constexpr u32 kArity = 1;
    static constexpr const char* kWire = "u";
    static void Set(Stored& stored, u32 value) { stored = value; }
    static void Write(MessageStreamWriter& out, const Stored& stored) { out.U32(stored); }
    static MessageCheck Decode(const MessageBody& body, u32& index, Stored& stored)
    {
        const MessageCheck check = U32::Decode(body, index, stored);
        return check == MessageCheck::Passed && stored > 0x7FFFFFFFu ? MessageCheck::ValueRange : check;
    }
    static std::tuple<s32> Pass(const Stored& stored) { return {s32(stored)}; }
};

// An opaque block: a DATA value, then a U32 that must repeat its size.
struct Block
{
    using Stored = MessageBlock;
    static constexpr u32 kArity = 2;
    static constexpr const char* kWire = "Du";
    static void Set(Stored& stored, const void* data, u32 size) { stored.Assign(static_cast<const u8*>(data), size); }
    static void Write(MessageStreamWriter& out, const Stored& stored) { Write(out, stored.data(), stored.size()); }
    // Null bytes send the empty block, as they set it.
    static void Write(MessageStreamWriter& out, const void* data, u32 size)
    {
        const u32 sent = data != nullptr ? size : 0u;
        out.Value(QuillEditorMessages::COMPONENT_TYPE_DATA, sent, data);
        out.U32(sent);
    }
    static MessageCheck Decode(const MessageBody& body, u32& index, Stored& stored)
    {
        MessageCheck check = MessageCheck::Passed;
        const MessageBodyComponent* data = TakeCountedData(body, index, false, check);
        if (data == nullptr)
        {
            return check;
        }
        stored.Assign(data->GetData(), data->GetDataSize());
        return check;
    }
    static std::tuple<const u8*, u32> Pass(const Stored& stored)
    {
        return {stored.empty() ? nullptr : stored.data(), u32(stored.size())};
    }
};

// A text list closing the message: a U32 count, then exactly that many STRING values.
struct TextList
{
    struct Stored
    {
        std::vector<AsciiString> texts;
        std::vector<const char*> pointers; // into texts, for the event
    };
    static constexpr u32 kArity = 2;
    static constexpr const char* kWire = "L";
    static void Set(Stored& stored, const char* const* texts, u32 count)
    {
        stored.texts.clear();
        stored.texts.reserve(count);
        for (u32 i = 0; texts != nullptr && i < count; ++i)
        {
            stored.texts.emplace_back(texts[i] != nullptr ? texts[i] : "");
        }
        GetStringPointers(stored);
    }
    static void Write(MessageStreamWriter& out, const Stored& stored)
    {
        out.U32(u32(stored.texts.size()));
        for (const AsciiString& text : stored.texts)
        {
            Text::Write(out, text);
        }
    }
    // A null list sends no texts, a null text the empty one, as they set it.
    static void Write(MessageStreamWriter& out, const char* const* texts, u32 count)
    {
        const u32 sent = texts != nullptr ? count : 0u;
        out.U32(sent);
        for (u32 i = 0; i < sent; ++i)
        {
            Text::Write(out, texts[i]);
        }
    }
    static MessageCheck Decode(const MessageBody& body, u32& index, Stored& stored)
    {
        MessageCheck check = MessageCheck::Passed;
        const MessageBodyComponent* count = Take(body, index, QuillEditorMessages::COMPONENT_TYPE_U32, check);
        if (count == nullptr)
        {
            return check;
        }
        if (count->GetU32() != body.GetComponentCount() - index)
        {
            return MessageCheck::ListCount;
        }
        stored.texts.clear();
        stored.texts.reserve(count->GetU32());
        for (u32 i = 0; i < count->GetU32(); ++i)
        {
            AsciiString text;
            if ((check = Text::Decode(body, index, text)) != MessageCheck::Passed)
            {
                return check;
            }
            stored.texts.push_back(std::move(text));
        }
        GetStringPointers(stored);
        return check;
    }
    // Refills the pointer list from the texts (exact reserve).
    static void GetStringPointers(Stored& stored)
    {
        stored.pointers.clear();
        stored.pointers.reserve(stored.texts.size());
        for (const AsciiString& text : stored.texts)
        {
            stored.pointers.push_back(text.c_str());
        }
    }
    static std::tuple<const char* const*, u32> Pass(const Stored& stored)
    {
        return {stored.pointers.empty() ? nullptr : stored.pointers.data(), u32(stored.pointers.size())};
    }
};

// Reads a list in the engine's vector stream form whose elements take at least minimumSize bytes; a count
// the bytes cannot hold, or a list that runs past them, is refused before or while reading.
template <typename T>
MessageCheck ReadRecordList(const MessageBodyComponent& value, u32 minimumSize, std::vector<T>& list)
{
    DataStreamReader reader(value.GetData(), value.GetDataSize(), kEndianMarkerBig);
    u32 count = 0;
    reader >> count;
    if (reader.ReadError() || count > reader.GetRemaining() / minimumSize)
    {
        return MessageCheck::ListRecord;
    }
    list.assign(count, T());
    for (T& element : list)
    {
        reader >> element;
        if (reader.ReadError())
        {
            list.clear();
            return MessageCheck::ListRecord;
        }
    }
    return MessageCheck::Passed;
}

// A list of records inside one DATA value (the SKU list of message 13, the selection of message 63).
template <typename T, u32 MinimumSize, bool PassAsPointer>
struct RecordList
{
    using Stored = std::vector<T>;
    static constexpr u32 kArity = 1;
    static constexpr const char* kWire = "D";
    static void Set(Stored& stored, const std::vector<T>& list) { stored = list; }
    static void Write(MessageStreamWriter& out, const Stored& stored) { out.RecordValue(stored); }
    static MessageCheck Decode(const MessageBody& body, u32& index, Stored& stored)
    {
        MessageCheck listCheck = MessageCheck::Passed;
        const MessageCheck check = DecodeOne(body, index, QuillEditorMessages::COMPONENT_TYPE_DATA,
                                             [&](const MessageBodyComponent& value) {
                                                 listCheck = ReadRecordList(value, MinimumSize, stored);
                                             });
        return check != MessageCheck::Passed ? check : listCheck;
    }
    static auto Pass(const Stored& stored)
    {
        if constexpr (PassAsPointer)
            return std::tuple<const T*, u32>(stored.empty() ? nullptr : stored.data(), u32(stored.size()));
        else
            return std::tuple<const std::vector<T>&>(stored);
    }
};
// Name and fallback take at least their lengths, the viewport eight bytes.
using SkuList = RecordList<MessageSkuDefinition, 16, true>;
using PathList = RecordList<AsciiString, 4, false>;

// A component description: a U32 byte count, then the DATA value it counts.
struct ComponentHeaderRecord
{
    using Stored = Serialization::UIEditorComponentHeader;
    static constexpr u32 kArity = 1;
    static constexpr const char* kWire = "uD";
    static void Set(Stored& stored, const Stored& record) { stored = record; }
    static void Write(MessageStreamWriter& out, const Stored& stored) { out.CountedRecordValue(stored); }
    static MessageCheck Decode(const MessageBody& body, u32& index, Stored& stored)
    {
        MessageCheck check = MessageCheck::Passed;
        const MessageBodyComponent* data = TakeCountedData(body, index, true, check);
        if (data == nullptr)
        {
            return check;
        }
        DataStreamReader reader(data->GetData(), data->GetDataSize(), kEndianMarkerBig);
        reader >> stored;
        return reader.ReadError() ? MessageCheck::ListRecord : check;
    }
    static std::tuple<const Stored&> Pass(const Stored& stored) { return {stored}; }
};
} // namespace Vellum::QuillUI::Comms
