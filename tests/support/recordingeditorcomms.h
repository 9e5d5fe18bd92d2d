// An editor link for tests: records every message the UI sends, in order, instead of sending it.
#pragma once

#include "engine/file/datastreamwriter.h"
#include "engine/userinterface/uieditorcomms.h"
#include "engine/userinterface/serialization/editorcomponentsummary.h"

#include <string>
#include <vector>

namespace VellumTest
{
// Overrides the link's send calls so that each appends its arguments to a public vector, which a
// test reads afterwards. Order holds within one vector, but nothing relates a property change to a
// block or an animation message. Text and bytes are copied, so the entries outlive the caller's
// buffers.
class RecordingEditorComms : public Vellum::UIEditorComms
{
public:
    struct PropertyChange
    {
        std::string path;
        std::string property;
        std::string sku;
        std::string value;
    };
    struct AnimationMessage
    {
        int kind; // 18 started, 19 stopped, 21 time, as the editor numbers them
        std::string path;
        std::string animation;
        Vellum::u32 timeMs;
    };

    void SendPropertyChanged(const Vellum::AsciiString& path, const Vellum::AsciiString& propertyName,
                             const Vellum::AsciiString& skuName,
                             const Vellum::AsciiString& valueText) override
    {
        propertyChanges.push_back({path.c_str(), propertyName.c_str(), skuName.c_str(), valueText.c_str()});
    }
    void SendData(const Vellum::u8* data, Vellum::u32 size) override
    {
        // A size of 0 still adds an entry, an empty one, so blocks.size() counts the calls.
        blocks.emplace_back(data, data + size);
    }
    // Keeps the summary's bytes, as the link would write them.
    void SendComponentSummary(const Vellum::QuillUI::Serialization::EditorComponentSummary& summary) override
    {
        // A fresh writer per call keeps each entry to one summary's bytes; they are copied out
        // before the writer is destroyed.
        Vellum::DataStreamWriter writer(4096, Vellum::kEndianMarkerBig);
        writer << summary;
        summaries.emplace_back(writer.GetData(), writer.GetData() + writer.GetSize());
        // Pushed together with the bytes, so summaryPaths[i] names the summary held in
        // summaries[i].
        summaryPaths.push_back(summary.path.ToAsciiString().c_str());
    }
    // Neither pointer may be null here or in the two methods below, as each becomes a std::string.
    void SendAnimationStarted(const char* path, const char* animationName, Vellum::u32 timeMs) override
    {
        animations.push_back({18, path, animationName, timeMs});
    }
    void SendAnimationStopped(const char* path, const char* animationName) override
    {
        // A stop carries no time; the 0 only fills timeMs.
        animations.push_back({19, path, animationName, 0});
    }
    void SendAnimationTime(const char* path, const char* animationName, Vellum::u32 timeMs) override
    {
        animations.push_back({21, path, animationName, timeMs});
    }

    std::vector<PropertyChange> propertyChanges;
    std::vector<std::vector<Vellum::u8>> blocks;
    std::vector<std::vector<Vellum::u8>> summaries;
    std::vector<std::string> summaryPaths;
    std::vector<AnimationMessage> animations;
};
} // namespace VellumTest
