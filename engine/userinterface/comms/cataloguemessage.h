// The message class template behind every catalogue message with values: the fields of its kinds in order,
// built from send arguments (a block or a text list takes two: pointer and count) or decoded from a received
// message with every check, and handed to the message's event as one argument list.
#pragma once

#include "engine/comms/editormessages/message.h"
#include "engine/userinterface/comms/messagefields.h"
#include "engine/userinterface/comms/quilluicommsmessage.h"

#include <tuple>

namespace Vellum
{
template <u32 Id, typename... Fields>
class CatalogueMessage : public QuillUICommsMessage
{
public:
    static constexpr u32 kId = Id;
    static constexpr u32 kArguments = (Fields::kArity + ... + 0);
    using Stored = std::tuple<typename Fields::Stored...>;
    // The event's argument types, every field's in order.
    using EventArguments = decltype(std::tuple_cat(Fields::Pass(std::declval<const typename Fields::Stored&>())...));

    // For sending: the fields from arguments in catalogue order.
    template <typename... A>
    explicit CatalogueMessage(u32 stamp, const A&... arguments) : QuillUICommsMessage(stamp, Id)
    {
        static_assert(sizeof...(A) == kArguments, "one argument per field (two for blocks and text lists)");
        Assign<0, 0>(std::forward_as_tuple(arguments...));
    }
    // From a received message: stamp and id from its header, the fields from its values. A value missing,
    // of another kind or inconsistent stops the decoding; GetCheck then tells why and the fields must not be
    // used.
    explicit CatalogueMessage(const QuillEditorMessages::Message& received)
        : QuillUICommsMessage(received.GetHeader().timeStamp, received.GetHeader().messageId)
    {
        Decode(received.GetBody(), std::index_sequence_for<Fields...>());
    }

    void WriteValues(QuillEditorMessages::MessageStreamWriter& out) const override
    {
        WriteFields(out, std::index_sequence_for<Fields...>());
    }

    QuillEditorMessages::MessageCheck GetCheck() const { return m_check; }
    // Field I as stored.
    template <size_t I> const auto& Get() const { return std::get<I>(m_fields); }
    // The event's arguments; pointers into this object, valid while it lives.
    EventArguments GetEventArguments() const { return Pass(std::index_sequence_for<Fields...>()); }

private:
    template <size_t F, size_t Offset, typename Arguments> void Assign(const Arguments& arguments)
    {
        if constexpr (F < sizeof...(Fields))
        {
            using Field = std::tuple_element_t<F, std::tuple<Fields...>>;
            if constexpr (Field::kArity == 1)
                Field::Set(std::get<F>(m_fields), std::get<Offset>(arguments));
            else
                Field::Set(std::get<F>(m_fields), std::get<Offset>(arguments), std::get<Offset + 1>(arguments));
            Assign<F + 1, Offset + Field::kArity>(arguments);
        }
    }
    template <size_t... I>
    void WriteFields(QuillEditorMessages::MessageStreamWriter& out, std::index_sequence<I...>) const
    {
        (Fields::Write(out, std::get<I>(m_fields)), ...);
    }
    template <size_t... I> EventArguments Pass(std::index_sequence<I...>) const
    {
        return std::tuple_cat(Fields::Pass(std::get<I>(m_fields))...);
    }
    template <size_t... I> void Decode(const QuillEditorMessages::MessageBody& body, std::index_sequence<I...>)
    {
        u32 index = 0;
        ((m_check = m_check == QuillEditorMessages::MessageCheck::Passed
                        ? Fields::Decode(body, index, std::get<I>(m_fields))
                        : m_check),
         ...);
    }

    Stored m_fields;
    QuillEditorMessages::MessageCheck m_check = QuillEditorMessages::MessageCheck::Passed;
};
} // namespace Vellum
