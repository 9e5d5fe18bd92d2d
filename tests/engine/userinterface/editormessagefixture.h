// The editor manager on the small screen project (uiscreenfixture.h), its "menu" screen built, with a link
// that keeps what it sends and an editor peer already greeted: Send hands the peer's messages to the game,
// Deliver the game's to the peer, whose events the test listens to.
#pragma once

#include "engine/userinterface/component.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/uimanagereditor.h"
#include "tests/engine/userinterface/uiscreenfixture.h"
#include "tests/support/editorcommstesting.h"
#include "tests/support/reportcapture.h"

namespace VellumTest
{
// The screen's "Widget" components.
class EditorTestWidget : public Vellum::Component
{
public:
    EditorTestWidget() { m_typeInfo = &GetStaticType(); }
    static const Vellum::ComponentType& GetStaticType()
    {
        static const Vellum::ComponentType s_type("Widget", Vellum::ComponentType::CustomTypeIdFor("Widget"),
                                                  &Vellum::Component::GetStaticType());
        return s_type;
    }
};

class EditorMessageFixture : public UIScreenFixture
{
protected:
    EditorMessageFixture()
    {
        ReportCapture quiet;
        Vellum::RegisterComponentBuilder<EditorTestWidget>();
        definition = ReadScreenXml(kRichScreen);
        screen = editor->InstantiateComponent(editor->GetRoot(), definition);
        play = screen != nullptr ? screen->FindChild("play") : nullptr;
        quit = screen != nullptr ? screen->FindChild("quit") : nullptr;
        editor->SetEditorLink(&comms);
        peer.SendCustom("CONNECTED");
        Send();
        link.sent.clear();
    }
    ~EditorMessageFixture() override
    {
        ReportCapture quiet;
        editor->SetEditorLink(nullptr);
    }

    void Send()
    {
        for (const auto& bytes : peerLink.sent)
        {
            comms.OnMessage(bytes.data(), Vellum::u32(bytes.size()));
        }
        peerLink.sent.clear();
    }
    void Deliver()
    {
        for (const auto& bytes : link.sent)
        {
            peer.OnMessage(bytes.data(), Vellum::u32(bytes.size()));
        }
        link.sent.clear();
    }

    Vellum::UIManagerEditor* editor = Vellum::UIManagerEditor::GetInstance();
    Vellum::ComponentInstantiationDefinition* definition = nullptr; // owned by the screen
    Vellum::Component* screen = nullptr;
    Vellum::Component* play = nullptr;
    Vellum::Component* quit = nullptr;
    KeepingCommsManager link;
    Vellum::QuillUICommsBase comms{&link};
    KeepingCommsManager peerLink;
    Vellum::QuillUICommsBase peer{&peerLink};
};
} // namespace VellumTest
