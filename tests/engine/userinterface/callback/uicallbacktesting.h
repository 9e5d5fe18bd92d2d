// Test helpers for the built-in UI callbacks: the UI manager initialised with its callbacks, a small tree
// (a screen "menu" holding "panel" holding "button", and "loose" under the scene root outside any screen),
// a script runner that fires real event scripts, and compiled screen files written at run time.
#pragma once

#include "engine/file/datastreamwriter.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/uieventbase.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/engine/userinterface/uitestcallbacks.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VellumTest
{
class UICallbackTest : public UIComponentTest
{
protected:
    UICallbackTest()
    {
        files.Put("ui/components/componentscreen.xml",
                  "<componentDefinition baseDefinition='Component'>"
                  "<propertyDefinition name='screenPriority' type='int' default='0'/>"
                  "<propertyDefinition name='stringtable' type='string'/>"
                  "</componentDefinition>");
        ReportCapture quiet; // no template files for the plain types
        menu = Add(ui->GetRoot(), "menu", "ComponentScreen")->Cast<Vellum::ComponentScreen>();
        panel = Add(menu, "panel");
        button = Add(panel, "button");
        loose = Add(ui->GetRoot(), "loose");
        marks.Add("Mark", trace);
    }

    // Fires a script of commands ({name, parameters...}) owned by owner; true when it ran to its end. The
    // command "Mark" appends " Mark(<parameters>)" to trace.
    bool Run(Vellum::Component* owner, const std::vector<std::vector<const char*>>& commands)
    {
        Vellum::UIEventBase event;
        event.SetOwner(owner);
        for (const std::vector<const char*>& command : commands)
        {
            std::vector<Vellum::AsciiString> parameters(command.begin() + 1, command.end());
            event.AddCommand(Vellum::UIEventCommand(command.front(), parameters));
        }
        return event.Fire();
    }
    // Runs one command directly and answers its script state.
    int Call(Vellum::Component* owner, const char* name, const std::vector<const char*>& parameters)
    {
        return ui->InvokeCallback(owner, name,
                                  std::vector<Vellum::AsciiString>(parameters.begin(), parameters.end()));
    }

    // Compiles screen XML into "ui/screens/<name>.uiscreen".
    void PutScreen(const std::string& name, const std::string& xml)
    {
        Vellum::XmlDocument document;
        ASSERT_TRUE(document.LoadFromMemory(xml.data(), Vellum::u32(xml.size())));
        std::unique_ptr<Vellum::ComponentInstantiationDefinition> tree(
            Vellum::ComponentInstantiationDefinition::CreateScreen());
        tree->ParseXml(document.RootElement(), false);
        Vellum::ComponentSerializer serializer;
        tree->WriteToSerializer(serializer);
        const auto file = serializer.BuildScreenFile();
        Vellum::DataStreamWriter writer(0x1000, Vellum::kEndianMarkerBig);
        writer << *file;
        files.Put("ui/screens/" + name + ".uiscreen",
                  std::string(reinterpret_cast<const char*>(writer.GetData()), writer.GetSize()));
    }

    Vellum::ComponentScreen* menu = nullptr;
    Vellum::Component* panel = nullptr;
    Vellum::Component* button = nullptr;
    Vellum::Component* loose = nullptr;
    std::string trace;
    UITest::CallbackRegistration marks;
};
} // namespace VellumTest
