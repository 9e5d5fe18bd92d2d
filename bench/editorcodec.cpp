// Encoding and decoding editor messages: a seeded mix of 100,000 (a property set with four texts, a keyframe
// add, a component description, a 4 KiB component state) through the engine's classes (each message written
// from its values into one stream by its class's Write, as the comms base's sends write it and as msgpack-c
// packs into one buffer; then Message::Read and the class's decoding) beside msgpack-c packing the same values
// as an array led by the id and unpacking them. Decoded values are checked equal on both sides first; then
// the sides alternate, encoding in turn and then decoding in turn, and each prints its median messages and MB
// a second with their ratio. Allocations are counted at the C heap (malloc, calloc, realloc), which both
// sides' memory comes from, for one steady pass of each side's encode and decode.
//
//   build/bench_editorcodec [repetitions]      (default 15)
//   valgrind --tool=callgrind --collect-atstart=no build/bench_editorcodec --callgrind encode|decode|msgpack-encode|msgpack-decode
#include "bench/cputimereporter.h"
#include "bench/pairedsides.h"

#include "engine/comms/editormessages/message.h"
#include "engine/userinterface/comms/editormessagecatalogue.h"

#include <msgpack.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// Every block of the C heap, the C++ operators' included, is counted here: msgpack-c takes its memory with
// malloc, so a count of operator new alone would miss it.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);
extern "C" void __libc_free(void* block);
static std::atomic<unsigned long long> g_heapCalls{0};
extern "C" void* malloc(size_t size)
{
    g_heapCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size)
{
    g_heapCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, size_t size)
{
    g_heapCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}
extern "C" void free(void* block)
{
    __libc_free(block);
}

namespace
{
using namespace Vellum;
using namespace Vellum::QuillUI::Comms;
namespace Serialization = Vellum::QuillUI::Serialization;

struct Input
{
    u32 id;
    std::string texts[4];
    u32 number = 0;
    std::vector<u8> block;
    Serialization::UIEditorComponentHeader header; // id 65: the record its sender holds
};

Serialization::UIEditorComponentHeader HeaderOf(const Input& input)
{
    Serialization::UIEditorComponentHeader header;
    header.id = input.texts[0].c_str();
    header.typeName = input.texts[1].c_str();
    header.path = input.texts[2].c_str();
    header.enabled = (input.number & 1) != 0;
    header.editorVisible = (input.number & 2) != 0;
    return header;
}

std::vector<Input> MakeInputs(size_t count)
{
    std::mt19937 random(59);
    const auto text = [&random](size_t length) {
        std::string t(length, 'a');
        for (char& c : t)
        {
            c = char('a' + random() % 26);
        }
        return t;
    };
    const u32 ids[] = {5, 35, 65, 62};
    std::vector<Input> inputs(count);
    for (Input& input : inputs)
    {
        input.id = ids[random() % 4];
        for (std::string& t : input.texts)
        {
            t = text(4 + random() % 28);
        }
        input.number = random();
        if (input.id == 65)
        {
            input.header = HeaderOf(input);
        }
        if (input.id == 62)
        {
            input.block.resize(4096);
            for (u8& b : input.block)
            {
                b = u8(random());
            }
        }
    }
    return inputs;
}

// The engine: every message into one stream, one after the other, as the comms base's sends write them; the
// stream keeps its room from one pass to the next.
void EngineEncode(const std::vector<Input>& inputs, DataStreamWriter& out)
{
    out.Clear();
    for (const Input& in : inputs)
    {
        switch (in.id)
        {
        case 5:
            MessageSetProperty::Write(out, 1, in.texts[0].c_str(), in.texts[1].c_str(), in.texts[2].c_str(),
                                      in.texts[3].c_str());
            break;
        case 35:
            MessageKeyframeAdd::Write(out, 1, in.texts[0].c_str(), in.texts[1].c_str(), in.texts[2].c_str(),
                                      in.number, in.texts[3].c_str());
            break;
        case 65:
            MessageComponentHeader::Write(out, 1, in.header);
            break;
        default:
            MessageComponentState::Write(out, 1, in.block.data(), u32(in.block.size()));
            break;
        }
    }
}

// A digest of the decoded values, so both sides can be checked equal.
struct Digest
{
    u64 value = 1469598103934665603ull;
    void Add(const void* data, size_t size)
    {
        const u8* bytes = static_cast<const u8*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            value = (value ^ bytes[i]) * 1099511628211ull;
        }
    }
    void Add(const char* text) { Add(text, std::strlen(text)); }
    void Add(u32 number) { Add(&number, sizeof(number)); }
};

// Each message's length is in its header (its body size after the header's length), as msgpack-c finds the
// end of each array by reading it.
u64 EngineDecode(const u8* bytes, u32 total)
{
    Digest digest;
    u32 at = 0;
    while (at < total)
    {
        const u32 header = QuillEditorMessages::kMessageHeaderLength;
        const u8* bodySize = bytes + at + 16;
        const u64 size = total - at < header ? 0u
                                             : header + u64(u32(bodySize[0]) << 24 | u32(bodySize[1]) << 16 |
                                                            u32(bodySize[2]) << 8 | bodySize[3]);
        QuillEditorMessages::Message message;
        if (size < header || size > total - at ||
            QuillEditorMessages::Message::Read(bytes + at, u32(size), message) != QuillEditorMessages::MessageCheck::Passed)
        {
            std::fprintf(stderr, "engine: a message failed its checks\n");
            std::exit(1);
        }
        at += u32(size);
        switch (message.GetHeader().GetMessageId())
        {
        case 5: {
            const MessageSetProperty m(message);
            for (const char* t : {m.Get<0>().c_str(), m.Get<1>().c_str(), m.Get<2>().c_str(), m.Get<3>().c_str()})
                digest.Add(t);
            break;
        }
        case 35: {
            const MessageKeyframeAdd m(message);
            digest.Add(m.Get<0>().c_str()), digest.Add(m.Get<1>().c_str()), digest.Add(m.Get<2>().c_str());
            digest.Add(m.Get<3>()), digest.Add(m.Get<4>().c_str());
            break;
        }
        case 65: {
            const MessageComponentHeader m(message);
            const auto& h = m.Get<0>();
            digest.Add(h.id.ToAsciiString().c_str()), digest.Add(h.typeName.ToAsciiString().c_str());
            digest.Add(h.path.ToAsciiString().c_str()), digest.Add(h.enabled.GetValue() | h.editorVisible.GetValue() << 1);
            break;
        }
        default: {
            const MessageComponentState m(message);
            digest.Add(m.Get<0>().data(), m.Get<0>().size());
            break;
        }
        }
    }
    return digest.value;
}

void PackText(msgpack_packer& packer, const std::string& text)
{
    msgpack_pack_str(&packer, text.size());
    msgpack_pack_str_body(&packer, text.data(), text.size());
}

void PackEncode(const std::vector<Input>& inputs, msgpack_sbuffer& buffer)
{
    msgpack_sbuffer_clear(&buffer);
    msgpack_packer packer;
    msgpack_packer_init(&packer, &buffer, msgpack_sbuffer_write);
    for (const Input& in : inputs)
    {
        switch (in.id)
        {
        case 5:
            msgpack_pack_array(&packer, 5);
            msgpack_pack_uint32(&packer, in.id);
            for (const std::string& t : in.texts)
                PackText(packer, t);
            break;
        case 35:
            msgpack_pack_array(&packer, 6);
            msgpack_pack_uint32(&packer, in.id);
            PackText(packer, in.texts[0]), PackText(packer, in.texts[1]), PackText(packer, in.texts[2]);
            msgpack_pack_uint32(&packer, in.number);
            PackText(packer, in.texts[3]);
            break;
        case 65:
            msgpack_pack_array(&packer, 9);
            msgpack_pack_uint32(&packer, in.id);
            PackText(packer, in.texts[0]), PackText(packer, in.texts[1]), PackText(packer, in.texts[2]);
            msgpack_pack_uint32(&packer, in.number & 1), msgpack_pack_uint32(&packer, (in.number >> 1) & 1);
            msgpack_pack_uint32(&packer, 0), msgpack_pack_uint32(&packer, 0), msgpack_pack_int32(&packer, 0);
            break;
        default:
            msgpack_pack_array(&packer, 2);
            msgpack_pack_uint32(&packer, in.id);
            msgpack_pack_bin(&packer, in.block.size());
            msgpack_pack_bin_body(&packer, in.block.data(), in.block.size());
            break;
        }
    }
}

void DigestText(Digest& digest, const msgpack_object& o)
{
    // Texts travel without a zero; hash exactly the characters, as the engine's side does.
    digest.Add(o.via.str.ptr, o.via.str.size);
}

u64 PackDecode(const msgpack_sbuffer& buffer)
{
    Digest digest;
    msgpack_unpacked result;
    msgpack_unpacked_init(&result);
    size_t offset = 0;
    while (msgpack_unpack_next(&result, buffer.data, buffer.size, &offset) == MSGPACK_UNPACK_SUCCESS)
    {
        const msgpack_object_array& a = result.data.via.array;
        const u32 id = u32(a.ptr[0].via.u64);
        if (id == 5)
        {
            for (u32 i = 1; i < 5; ++i)
                DigestText(digest, a.ptr[i]);
        }
        else if (id == 35)
        {
            DigestText(digest, a.ptr[1]), DigestText(digest, a.ptr[2]), DigestText(digest, a.ptr[3]);
            digest.Add(u32(a.ptr[4].via.u64)), DigestText(digest, a.ptr[5]);
        }
        else if (id == 65)
        {
            DigestText(digest, a.ptr[1]), DigestText(digest, a.ptr[2]), DigestText(digest, a.ptr[3]);
            digest.Add(u32(a.ptr[4].via.u64 | a.ptr[5].via.u64 << 1));
        }
        else
        {
            digest.Add(a.ptr[1].via.bin.ptr, a.ptr[1].via.bin.size);
        }
    }
    msgpack_unpacked_destroy(&result);
    return digest.value;
}

} // namespace

int main(int argc, char** argv)
{
    TakeBenchSmoke(argc, argv);
    const bool callgrind = argc == 3 && std::strcmp(argv[1], "--callgrind") == 0;
    const int repetitions = argc == 2 ? std::max(3, std::atoi(argv[1])) : BenchSmokeOr(15, 3);
    const size_t count = BenchSmokeOr(100000, 10000);
    const std::vector<Input> inputs = MakeInputs(count);

    DataStreamWriter engineBytes(4096, kEndianMarkerBig);
    msgpack_sbuffer packBytes;
    msgpack_sbuffer_init(&packBytes);
    EngineEncode(inputs, engineBytes);
    PackEncode(inputs, packBytes);
    const u64 engineDigest = EngineDecode(engineBytes.GetData(), engineBytes.GetSize());
    const u64 packDigest = PackDecode(packBytes);
    if (engineDigest != packDigest)
    {
        std::fprintf(stderr, "the two sides decoded different values\n");
        return 1;
    }
    if (callgrind)
    {
        const std::string job = argv[2];
        CALLGRIND_TOGGLE_COLLECT;
        if (job == "encode")
            EngineEncode(inputs, engineBytes);
        else if (job == "decode")
            (void)EngineDecode(engineBytes.GetData(), engineBytes.GetSize());
        else if (job == "msgpack-encode")
            PackEncode(inputs, packBytes);
        else if (job == "msgpack-decode")
            (void)PackDecode(packBytes);
        CALLGRIND_TOGGLE_COLLECT;
        msgpack_sbuffer_destroy(&packBytes);
        return 0;
    }

    // One steady pass of each, its heap calls counted.
    const auto heapCalls = [](auto&& job) {
        const unsigned long long before = g_heapCalls.load();
        job();
        return double(g_heapCalls.load() - before);
    };
    const double engineEncodeCalls = heapCalls([&] { EngineEncode(inputs, engineBytes); });
    const double engineDecodeCalls = heapCalls([&] { (void)EngineDecode(engineBytes.GetData(), engineBytes.GetSize()); });
    const double packEncodeCalls = heapCalls([&] { PackEncode(inputs, packBytes); });
    const double packDecodeCalls = heapCalls([&] { (void)PackDecode(packBytes); });

    const PairedTimes encode = RunPaired(
        repetitions, [&] { EngineEncode(inputs, engineBytes); }, [&] { PackEncode(inputs, packBytes); });
    const PairedTimes decode = RunPaired(
        repetitions, [&] { (void)EngineDecode(engineBytes.GetData(), engineBytes.GetSize()); },
        [&] { (void)PackDecode(packBytes); });
    const auto line = [count](const char* side, const char* what, const std::vector<double>& seconds,
                              size_t bytes) {
        std::printf("%-8s %-7s %10.0f messages/s %8.1f MB/s\n", side, what, double(count) / Median(seconds),
                    double(bytes) / Median(seconds) / 1e6);
    };
    line("engine", "encode", encode.a, engineBytes.GetSize());
    line("msgpack", "encode", encode.b, packBytes.size);
    line("engine", "decode", decode.a, engineBytes.GetSize());
    line("msgpack", "decode", decode.b, packBytes.size);
    std::printf("heap allocations per message in a steady pass: encode engine %.2f, msgpack %.2f; decode engine "
                "%.2f, msgpack %.2f\n",
                engineEncodeCalls / double(count), packEncodeCalls / double(count), engineDecodeCalls / double(count),
                packDecodeCalls / double(count));
    PrintPaired("editorcodec encode (thread CPU)", "engine", "msgpack", encode, 1e3, "ms");
    PrintPaired("editorcodec decode (thread CPU)", "engine", "msgpack", decode, 1e3, "ms");
    std::printf("bytes engine/msgpack %.2f\n", double(engineBytes.GetSize()) / double(packBytes.size));
    msgpack_sbuffer_destroy(&packBytes);
    return 0;
}
