// The editor manager on the small screen project (uiscreenfixture.h), its "menu" screen built, with an
// editor peer already greeted (editorpeerlink.h).
#pragma once

#include "engine/userinterface/component.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/uimanagereditor.h"
#include "tests/engine/userinterface/editorpeerlink.h"
#include "tests/engine/userinterface/uiscreenfixture.h"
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
        // A function-local static is built on the first call, which obtains the Component type for
        // it first, so the order in which files initialise their statics does not matter.
        static const Vellum::ComponentType s_type("Widget", Vellum::ComponentType::CustomTypeIdFor("Widget"),
                                                  &Vellum::Component::GetStaticType());
        return s_type;
    }
};

class EditorMessageFixture : public UIScreenFixture, protected EditorPeerLink
{
protected:
    EditorMessageFixture()
    {
        ReportCapture quiet;
        // The type must be known before the screen is instantiated below, because the screen names
        // "Widget" components.
        Vellum::RegisterComponentBuilder<EditorTestWidget>();
        definition = ReadScreenXml(kRichScreen);
        screen = editor->InstantiateComponent(editor->GetRoot(), definition);
        // A screen that could not be built leaves both children null instead of being
        // dereferenced.
        play = screen != nullptr ? screen->FindChild("play") : nullptr;
        quit = screen != nullptr ? screen->FindChild("quit") : nullptr;
        // Connecting last also drops whatever the game's link carried, so a test starts with
        // nothing pending.
        Connect(editor);
    }
    ~EditorMessageFixture() override
    {
        ReportCapture quiet;
        // The link belongs to the EditorPeerLink base and dies with the fixture, while the manager
        // is a shared instance that would keep pointing at it.
        editor->SetEditorLink(nullptr);
    }

    Vellum::UIManagerEditor* editor = Vellum::UIManagerEditor::GetInstance();
    Vellum::ComponentInstantiationDefinition* definition = nullptr; // owned by the screen
    Vellum::Component* screen = nullptr;
    Vellum::Component* play = nullptr;
    Vellum::Component* quit = nullptr;
};
} // namespace VellumTest
