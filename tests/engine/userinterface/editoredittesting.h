// The editor manager connected to a peer through two keeping links, with a screen of nested and side-by-side
// visuals on a 480 x 320 display: the ground of the tests of the editor's structural edits, undo and
// edit-mode input. Input goes through the manager's input pass as the devices post it.
#pragma once

#include "engine/display/displaymanager.h"
#include "engine/input/inputevent.h"
#include "engine/input/inputmanager.h"
#include "engine/input/keycodes.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/uimanagereditor.h"
#include "tests/engine/userinterface/editorpeerlink.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

namespace VellumTest
{
// menu (the screen) > a (10,10 200x200) > b (10,10 100x100) > c (10,10 50x50); d and e beside them.
inline const char* kEditedScreen =
    "<screen Id='menu'>"
    "<component type='ComponentVisual' Id='a'><property name='position' value='10,10,0'/>"
    "<property name='width' value='200'/><property name='height' value='200'/>"
    "<component type='ComponentVisual' Id='b'><property name='position' value='10,10,0'/>"
    "<property name='width' value='100'/><property name='height' value='100'/>"
    "<component type='ComponentVisual' Id='c'><property name='position' value='10,10,0'/>"
    "<property name='width' value='50'/><property name='height' value='50'/></component>"
    "</component></component>"
    "<component type='ComponentVisual' Id='d'><property name='position' value='300,10,0'/>"
    "<property name='width' value='50'/><property name='height' value='50'/></component>"
    "<component type='ComponentVisual' Id='e'><property name='position' value='300,100,0'/>"
    "<property name='width' value='50'/><property name='height' value='50'/></component>"
    "</screen>";

class EditorEditFixture : public ::testing::Test, protected EditorPeerLink
{
protected:
    EditorEditFixture()
    {
        ResetUIManager();
        files.Put("ui/components/component.xml", "<componentDefinition><propertyDefinition name='position' "
                                                 "type='vector3'/></componentDefinition>");
        files.Put("ui/components/componentvisual.xml",
                  "<componentDefinition baseDefinition='Component'>"
                  "<propertyDefinition name='width' type='float' default='100'/>"
                  "<propertyDefinition name='height' type='float' default='100'/>"
                  "<propertyDefinition name='origin' type='vector3'/>"
                  "<propertyDefinition name='scale' type='vector3' default='1,1,1'/>"
                  "<propertyDefinition name='clipsChildren' type='bool' default='True'/>"
                  "</componentDefinition>");
        files.Put("ui/components/componentscreen.xml", "<componentDefinition baseDefinition='Component'/>");
        Vellum::UIProjectSettings settings;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.rootPath = "ui";
        ReportCapture quiet;
        editor->Init(settings, "~base");
        editor->SetDefaultScreenDrawLayer(0);
        Vellum::DisplayManager::GetInstance()->SetViewport(0, 320, 0, 480);
        editor->SetScreenSize(480.0f, 320.0f);
        Vellum::XmlDocument document;
        const std::string text = kEditedScreen;
        document.LoadFromMemory(text.data(), Vellum::u32(text.size()));
        Vellum::ComponentInstantiationDefinition* definition =
            Vellum::ComponentInstantiationDefinition::CreateScreen();
        definition->ParseXml(document.RootElement(), false);
        screen = editor->InstantiateComponent(editor->GetRoot(), definition);
        screen->FinishLoading();
        a = Find(".menu.a");
        b = Find(".menu.a.b");
        c = Find(".menu.a.b.c");
        d = Find(".menu.d");
        e = Find(".menu.e");
        Connect(editor);
        Frame();
        link.sent.clear();
    }
    ~EditorEditFixture() override
    {
        ReportCapture quiet;
        editor->SetEditorLink(nullptr);
        editor->SetScreenSize(0.0f, 0.0f);
        editor->SetDefaultScreenDrawLayer(-1);
        ResetUIManager();
        // The pointer state is the program's: back to how it starts.
        Vellum::UIManagerEditor::s_dragStart = Vellum::UIManagerEditor::s_dragLast = {0.0f, 0.0f};
        Vellum::UIManagerEditor::s_previousPress = {0.0f, 0.0f};
        Vellum::UIManagerEditor::s_dragging = false;
        Vellum::UIManagerEditor::s_repeatPick = false;
        Vellum::UIManagerEditor::s_havePreviousPress = false;
    }

    // One frame of the manager: the link's pump, the keys' deferred edits, the drag's step.
    void Frame() { editor->Update(0.016f); }
    Vellum::Component* Find(const char* path) { return editor->FindComponentByPath(path); }
    // A property's text on the live component.
    static std::string Live(Vellum::Component* component, const char* property)
    {
        const Vellum::AsciiString name(property);
        return component
            ->GetPropertyValueString(Vellum::UIPropertyType::ToName(component->GetPropertyType(name)), name)
            .c_str();
    }
    // The ids of the component's children in order.
    static std::string Children(Vellum::Component* parent)
    {
        std::string ids;
        for (Vellum::Component* child = parent->GetFirstChild(); child != nullptr;
             child = child->GetNextSibling())
        {
            ids += std::string(ids.empty() ? "" : " ") + child->GetId().c_str();
        }
        return ids;
    }

    // ---- input through the manager's pass, one event a pass ----
    void Post(Vellum::InputEvent& event)
    {
        editor->BeginHandleInput();
        editor->HandleInput(&event);
        editor->EndHandleInput();
    }
    // The pointer to (x, y) in UI units.
    void PointerTo(float x, float y)
    {
        const VellumRectangleT<float>& range = Vellum::InputManager::GetInstance().GetInputRange();
        const auto& size = editor->GetUISize();
        Axis(Vellum::KC_MOUSEAXISX, range.left + x / size.x * (range.right - range.left));
        Axis(Vellum::KC_MOUSEAXISY, range.top + y / size.y * (range.bottom - range.top));
    }
    void Axis(Vellum::u32 axis, float value)
    {
        Vellum::InputEvent event;
        event.eventType = Vellum::InputEvent::AXIS | Vellum::InputEvent::MOVED;
        event.axis = {0, Vellum::u16(axis), value, 0.0f};
        Post(event);
    }
    void Button(Vellum::u32 key, Vellum::u32 state)
    {
        Vellum::InputEvent event;
        event.eventType = Vellum::InputEvent::BUTTON | state;
        event.button = {0, key, 1.0f};
        Post(event);
    }
    void Click(float x, float y)
    {
        PointerTo(x, y);
        Button(Vellum::KC_MOUSEBUTTON1, Vellum::InputEvent::PRESSED);
        Button(Vellum::KC_MOUSEBUTTON1, Vellum::InputEvent::RELEASED);
    }
    // A key pressed with a modifier held in the same frame (0: none).
    void Key(Vellum::u32 key, Vellum::u32 modifier = 0)
    {
        if (modifier != 0)
        {
            Button(modifier, Vellum::InputEvent::DOWN);
        }
        Button(key, Vellum::InputEvent::PRESSED);
    }

    Vellum::UIManagerEditor* editor = Vellum::UIManagerEditor::GetInstance();
    UIDataFiles files;
    Vellum::Component* screen = nullptr;
    Vellum::Component* a = nullptr;
    Vellum::Component* b = nullptr;
    Vellum::Component* c = nullptr;
    Vellum::Component* d = nullptr;
    Vellum::Component* e = nullptr;
};
} // namespace VellumTest
