// Shared ground of the comms base tests: a comms manager that keeps what is sent instead of using a socket,
// sample send arguments for every field kind, and a listener that writes what its event received as text,
// so that what was sent and what arrived compare as strings.
#pragma once

#include "engine/comms/commsmanager.h"
#include "engine/userinterface/comms/quilluicommsbase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VellumTest
{
class KeepingCommsManager final : public Vellum::CommsManager
{
public:
    void Update() override {}
    void Send(Vellum::u32, const void* data, Vellum::u32 size) override
    {
        const auto* bytes = static_cast<const Vellum::u8*>(data);
        sent.emplace_back(bytes, bytes + size);
    }
    bool IsConnected(Vellum::u32) override { return connected; }
    bool Connect(Vellum::u32) override
    {
        ++connects;
        return connected;
    }
    void RegisterPipe(const Vellum::AsciiString&) override {}
    Vellum::CommsStatistics GetStatistics() const override { return {}; }

    std::vector<std::vector<Vellum::u8>> sent;
    bool connected = true;
    int connects = 0;
};

// Text of a value list: numbers in decimal, texts quoted, a pointer followed by its count as the elements it
// counts. Send arguments and event arguments give the same text for the same values.
class ValueText
{
public:
    void Add(const char* text) { Put(std::string("\"") + (text != nullptr ? text : "") + "\""); }
    void Add(const Vellum::u8* bytes) { m_bytes = bytes, m_pending = true; }
    void Add(const char* const* texts) { m_texts = texts, m_pending = true; }
    void Add(const Vellum::QuillUI::Comms::MessageSkuDefinition* skus) { m_skus = skus, m_pending = true; }
    void Add(const std::vector<Vellum::QuillUI::Comms::MessageSkuDefinition>& skus)
    {
        Add(skus.empty() ? nullptr : skus.data());
        Add(Vellum::u32(skus.size()));
    }
    void Add(const std::vector<Vellum::AsciiString>& paths);
    void Add(const Vellum::QuillUI::Serialization::UIEditorComponentHeader& header);
    void Add(bool value) { Put(value ? "true" : "false"); }
    void Add(Vellum::u32 value);
    void Add(Vellum::s32 value) { Put(std::to_string(value)); }
    void Add(Vellum::u64 value) { Put(std::to_string(value) + "q"); }

    const std::string& Get() const { return m_text; }

private:
    void Put(const std::string& item) { m_text += m_text.empty() ? item : "|" + item; }

    std::string m_text;
    bool m_pending = false;
    const Vellum::u8* m_bytes = nullptr;
    const char* const* m_texts = nullptr;
    const Vellum::QuillUI::Comms::MessageSkuDefinition* m_skus = nullptr;
};

template <typename... A> std::string ShowValues(const A&... values)
{
    ValueText text;
    (text.Add(values), ...);
    return text.Get();
}

// Sample send arguments for a message class, from its field kinds: different in every field and message.
struct Samples
{
    // The arguments of field kind F of message id, position k, appended to a tuple.
    static std::tuple<const char*> Of(Vellum::QuillUI::Comms::Text*, Vellum::u32 id, Vellum::u32 k);
    static std::tuple<Vellum::u32> Of(Vellum::QuillUI::Comms::U32*, Vellum::u32 id, Vellum::u32 k);
    static std::tuple<Vellum::s32> Of(Vellum::QuillUI::Comms::S32*, Vellum::u32 id, Vellum::u32 k);
    static std::tuple<Vellum::u64> Of(Vellum::QuillUI::Comms::U64*, Vellum::u32 id, Vellum::u32 k);
    static std::tuple<bool> Of(Vellum::QuillUI::Comms::Bool*, Vellum::u32 id, Vellum::u32 k);
    static std::tuple<Vellum::u32> Of(Vellum::QuillUI::Comms::IndexAsS32*, Vellum::u32 id, Vellum::u32 k);
    static std::tuple<const Vellum::u8*, Vellum::u32> Of(Vellum::QuillUI::Comms::Block*, Vellum::u32 id,
                                                         Vellum::u32 k);
    static std::tuple<const char* const*, Vellum::u32> Of(Vellum::QuillUI::Comms::TextList*, Vellum::u32 id,
                                                          Vellum::u32 k);
    static std::tuple<std::vector<Vellum::QuillUI::Comms::MessageSkuDefinition>> Of(
        Vellum::QuillUI::Comms::SkuList*, Vellum::u32 id, Vellum::u32 k);
    static std::tuple<std::vector<Vellum::AsciiString>> Of(Vellum::QuillUI::Comms::PathList*, Vellum::u32 id,
                                                           Vellum::u32 k);
    static std::tuple<Vellum::QuillUI::Serialization::UIEditorComponentHeader> Of(
        Vellum::QuillUI::Comms::ComponentHeaderRecord*, Vellum::u32 id, Vellum::u32 k);
};

// The sample arguments of every field of a message class, as one tuple.
template <typename M> struct SampleArguments;
template <Vellum::u32 Id, typename... Fields> struct SampleArguments<Vellum::CatalogueMessage<Id, Fields...>>
{
    template <size_t... K> static auto Make(std::index_sequence<K...>)
    {
        return std::tuple_cat(Samples::Of(static_cast<Fields*>(nullptr), Id, Vellum::u32(K))...);
    }
    static auto Make() { return Make(std::index_sequence_for<Fields...>()); }
};
template <typename M> auto MakeSamples()
{
    return SampleArguments<typename M::CatalogueMessage>::Make();
}

// A listener of one event that keeps the text of every call.
template <typename... A> struct TextListener
{
    void On(A... values) { calls.push_back(ShowValues(values...)); }
    std::vector<std::string> calls;
};
template <typename E> struct ListenerFor;
template <> struct ListenerFor<Vellum::Event0>
{
    struct Type
    {
        void On() { calls.push_back(""); }
        std::vector<std::string> calls;
    };
};
template <template <typename...> class E, typename... A> struct ListenerFor<E<A...>>
{
    using Type = TextListener<A...>;
};
} // namespace VellumTest
