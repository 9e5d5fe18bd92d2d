// A UI manager with a connected editor for tests: installed as the UI manager's instance for the fixture's
// lifetime, it hands out a recording editor link, reports the components a test selects as selected in the
// editor and can answer drop-down lists.
#pragma once

#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/recordingeditorcomms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace VellumTest
{
class EditorTestManager : public Vellum::UserInterfaceManager
{
public:
    EditorTestManager() = default;
    // Destroys the manager's content while it is still the instance, then uninstalls it.
    ~EditorTestManager() override
    {
        Destroy();
        Install(false);
    }

    void Install(bool installed) { SetInstance(installed ? this : nullptr); }

    bool IsEditorConnected() override { return connected; }
    Vellum::UIEditorComms* GetEditorComms() override { return &comms; }
    bool IsComponentSelected(Vellum::Component* component) override
    {
        return std::find(selected.begin(), selected.end(), component) != selected.end();
    }
    bool GetDropDownItems(Vellum::Component*, const Vellum::AsciiString& sourceName,
                          std::vector<Vellum::AsciiString>& items) override
    {
        const auto found = lists.find(sourceName.c_str());
        if (found == lists.end())
        {
            return false;
        }
        items.insert(items.end(), found->second.begin(), found->second.end());
        return true;
    }

    void ForgetComponent(Vellum::Component* component) override { forgotten.push_back(component); }

    RecordingEditorComms comms;
    std::vector<Vellum::Component*> forgotten;
    bool connected = true;
    std::vector<Vellum::Component*> selected;
    std::map<std::string, std::vector<Vellum::AsciiString>> lists;
};

// The editor manager installed and initialised with two SKUs ("~tall" current, falling back to "~base").
// Templates written with Template before the first component of their type is made take effect.
class EditorLinkTest : public ::testing::Test
{
protected:
    EditorLinkTest()
    {
        ResetUIManager();
        manager.Install(true);
        Vellum::UIProjectSettings settings;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.skuDefinitions["~tall"] = {"~tall", "~base", 480, 640};
        settings.primarySku = "~base";
        settings.rootPath = "ui";
        ReportCapture quiet;
        manager.Init(settings, "~tall");
    }
    ~EditorLinkTest() override
    {
        ReportCapture quiet;
        owned.reset();
    }

    void Template(const std::string& lowerName, const std::string& body, const std::string& base = "")
    {
        files.Put("ui/components/" + lowerName + ".xml",
                  "<componentDefinition" + (base.empty() ? "" : " baseDefinition='" + base + "'") + ">" +
                      body + "</componentDefinition>");
    }
    Vellum::Component* Add(Vellum::Component* parent, const char* id, const char* type = "Component")
    {
        Vellum::Component* component = manager.CreateComponent(type);
        component->SetId(id);
        if (parent != nullptr)
        {
            parent->AddChild(component);
        }
        return component;
    }

    UIDataFiles files;
    std::unique_ptr<EditorTestManager> owned = std::make_unique<EditorTestManager>();
    EditorTestManager& manager = *owned;
};
} // namespace VellumTest
