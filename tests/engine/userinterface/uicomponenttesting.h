// Test helpers for live components: a manager initialised around each test with in-memory templates, and a
// component class that records what the manager's walk does to it.
#pragma once

#include "engine/display/displaymanager.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace VellumTest
{
// A loaded-data node of the type with the id and children, as a screen file would give it.
inline Vellum::ComponentInstantiationDefinition*
Definition(const char* type, const char* id,
           std::initializer_list<Vellum::ComponentInstantiationDefinition*> children = {})
{
    Vellum::ComponentInstantiationDefinition* definition = Vellum::ComponentInstantiationDefinition::Create();
    definition->SetType(type);
    definition->SetId(id);
    for (Vellum::ComponentInstantiationDefinition* child : children)
    {
        definition->AddChild(child);
    }
    return definition;
}

// The node d with the property's default-SKU value set.
template <typename T>
Vellum::ComponentInstantiationDefinition* With(Vellum::ComponentInstantiationDefinition* d, const char* name,
                                               T value)
{
    d->GetPropertyValues().Get<T>(name).SetSkuValue(value, "~default");
    return d;
}

// Appends "<id>.<step> " to a shared trace for each update, post-update and first-update hook.
class TracingComponent : public Vellum::Component
{
public:
    TracingComponent() { m_typeInfo = &GetStaticType(); }
    static const Vellum::ComponentType& GetStaticType()
    {
        static const Vellum::ComponentType s_type("TracingComponent",
                                                  Vellum::ComponentType::CustomTypeIdFor("TracingComponent"),
                                                  &Vellum::Component::GetStaticType());
        return s_type;
    }
    void Update(float dt) override
    {
        Vellum::Component::Update(dt);
        Trace("update");
    }
    void PostUpdate() override { Trace("post"); }
    void FirstUpdate() override { Trace("first"); }
    void EnabledFirstUpdate() override { Trace("enabledFirst"); }

    static std::string& Log()
    {
        static std::string s_log;
        return s_log;
    }

private:
    void Trace(const char* step) { Log() += std::string(GetId().c_str()) + "." + step + " "; }
};

class UIComponentTest : public ::testing::Test
{
protected:
    // The project's workspace (design size) in pixels: screens scale it onto the display.
    explicit UIComponentTest(Vellum::u32 workspaceWidth = 480, Vellum::u32 workspaceHeight = 320)
    {
        ResetUIManager();
        Vellum::UIProjectSettings settings;
        settings.workspaceWidth = workspaceWidth;
        settings.workspaceHeight = workspaceHeight;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.skuDefinitions["~tall"] = {"~tall", "~base", 480, 640};
        settings.primarySku = "~base";
        settings.layers["hud"] = 7;
        ReportCapture quiet;
        ui->Init(settings, "~tall");
        Vellum::RegisterComponentBuilder<TracingComponent>();
        ui->SetDefaultScreenDrawLayer(0);
        TracingComponent::Log().clear();
    }
    ~UIComponentTest() override
    {
        ui->SetDefaultScreenDrawLayer(-1);
        ui->SetUpdateMask(0xFFFFFFFFu);
        ResetUIManager();
    }

    // A new component of the type with that id under parent (null: none).
    Vellum::Component* Add(Vellum::Component* parent, const char* id, const char* type = "Component")
    {
        Vellum::Component* component = ui->CreateComponent(type);
        component->SetId(id);
        if (parent != nullptr)
        {
            parent->AddChild(component);
        }
        return component;
    }
    void Delete(Vellum::Component* component) { ui->DeleteComponent(component); }

    // The display's size in pixels: the manager takes it from the display manager at every update. The
    // display keeps it after the test (a pbuffer display is resized to it).
    void SetDisplaySize(float width, float height)
    {
        Vellum::DisplayManager::GetInstance()->SetViewport(0, Vellum::s32(height), 0, Vellum::s32(width));
        ui->SetScreenSize(width, height);
    }

    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    UIDataFiles files;
};
} // namespace VellumTest
