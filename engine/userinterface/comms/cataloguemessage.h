// The message class template behind every catalogue message with values: the fields of its kinds in order,
// built from send arguments (a block or a text list takes two: pointer and count) or decoded from a received
// message with every check, and handed to the message's event as one argument list. A send need not build
// the object at all: Write puts the message its arguments make straight into the stream.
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
        VisitArguments(std::forward_as_tuple(arguments...), [this](auto field, const auto&... values) {
            using F = decltype(field);
            FieldAt<F::value>::Set(std::get<F::value>(m_fields), values...);
        });
    }
    // The bytes Serialize gives for the message built from these arguments, written from the arguments
    // themselves: no text, block or record is copied on the way but into the stream.
    template <typename... A> static void Write(DataStreamWriter& writer, u32 stamp, const A&... arguments)
    {
        static_assert(sizeof...(A) == kArguments, "one argument per field (two for blocks and text lists)");
        Frame(writer, stamp, Id, [&arguments...](QuillEditorMessages::MessageStreamWriter& out) {
            VisitArguments(std::forward_as_tuple(arguments...), [&out](auto field, const auto&... values) {
                FieldAt<decltype(field)::value>::Write(out, values...);
            });
        });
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
    template <size_t F> using FieldAt = std::tuple_element_t<F, std::tuple<Fields...>>;

    // visit(field index as an integral constant, that field's send arguments...) for every field in order.
    template <size_t F = 0, size_t Offset = 0, typename Arguments, typename Visit>
    static void VisitArguments(const Arguments& arguments, const Visit& visit)
    {
        if constexpr (F < sizeof...(Fields))
        {
            const std::integral_constant<size_t, F> field;
            if constexpr (FieldAt<F>::kArity == 1)
                visit(field, std::get<Offset>(arguments));
            else
                visit(field, std::get<Offset>(arguments), std::get<Offset + 1>(arguments));
            VisitArguments<F + 1, Offset + FieldAt<F>::kArity>(arguments, visit);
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
