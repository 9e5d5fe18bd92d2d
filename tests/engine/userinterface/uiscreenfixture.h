// A small UI project for tests of screen files and their conversions: SKUs ~base <- phone, a "Widget"
// template with one property of every UI property type, and a screen that uses all of them with per-SKU
// values, per-SKU animations (ghost keyframes, keyframe events) and events.
#pragma once

#include "engine/tinyxml/xmldocument.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/screenxmltesting.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

namespace VellumTest
{
inline const char* kWidgetTemplate =
    "<componentDefinition>"
    "<propertyDefinition name='shown' type='bool' default='True'/>"
    "<propertyDefinition name='label' type='string' default='x'/>"
    "<propertyDefinition name='position' type='vector3'/>"
    "<propertyDefinition name='size' type='vector2' default='10,10'/>"
    "<propertyDefinition name='alpha' type='float' default='1'/>"
    "<propertyDefinition name='spin' type='rotation'/>"
    "<propertyDefinition name='count' type='int'/>"
    "<propertyDefinition name='tint' type='colour' default='255,255,255,255'/>"
    "</componentDefinition>";

inline const char* kRichScreen =
    "<screen version='1.0.1' Id='menu'>"
    "<component type='Widget' Id='play'>"
    "<property name='shown' value='False'><skuval sku='phone' value='True'/></property>"
    "<property name='label' value='Play'><skuval sku='phone' value='Start'/></property>"
    "<property name='position' value='1,2,3'/>"
    "<property name='size' value='40,20'/>"
    "<property name='alpha' value='0.5'><skuval sku='phone' value='0.25'/></property>"
    "<property name='spin' value='0,0,90'/>"
    "<property name='count' value='-7'/>"
    "<property name='tint' value='255,128,0,64'/>"
    "<skuAnims name='intro'>"
    "<sku name='~base' loop='forever' nextAnimation='idle' hasGhostFrame='true'>"
    "<keyframe timeMillis='0'><keyframeValue property='position' value='0,0,0'/>"
    "<ghostKeyframe property='position' interpolation='Sin'/></keyframe>"
    "<keyframe timeMillis='500'><keyframeValue property='position' value='10,20,0' "
    "interpolation='EaseOutQuad'/>"
    "<keyframeValue property='tint' value='1,2,3,4'/><keyframeValue property='label' value='Go'/></keyframe>"
    "<keyframeEvent timeMillis='250'><command name='PlaySound'><parameter value='click'/>"
    "<parameter value='loud'/></command></keyframeEvent>"
    "</sku>"
    "<sku name='phone' loop='2'><keyframe timeMillis='100'><keyframeValue property='alpha' value='0'/>"
    "</keyframe></sku>"
    "</skuAnims>"
    "<animation name='idle'><keyframe timeMillis='0'><keyframeValue property='spin' value='0,0,1'/>"
    "<keyframeValue property='shown' value='True'/><keyframeValue property='count' value='3'/>"
    "<keyframeValue property='size' value='1,2'/></keyframe></animation>"
    "<event name='onPress'><command name='Show'><parameter value='options'/><parameter "
    "value='fade'/></command>"
    "<command name='Hide'/></event>"
    "<event name='onRelease'/>"
    "<component type='Widget' Id='icon'><component type='Widget' Id='glow'/></component>"
    "</component>"
    "<component type='Widget' Id='quit'><property name='label' value='Quit'/></component>"
    "</screen>";

// The UI manager initialised with the small project for the test's lifetime; templates come from memory.
class UIScreenFixture : public ::testing::Test
{
protected:
    UIScreenFixture()
    {
        ResetUIManager();
        Vellum::UIProjectSettings settings;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.skuDefinitions["phone"] = {"phone", "~base", 960, 640};
        files.Put("ui/components/widget.xml", kWidgetTemplate);
        files.Put("ui/components/componentscreen.xml", "<componentDefinition/>");
        ReportCapture quiet;
        ui->Init(settings, "~base");
    }
    ~UIScreenFixture() override { ResetUIManager(); }

    // The screen tree read from XML text; null when the text has no root element.
    static Vellum::ComponentInstantiationDefinition* ReadScreenXml(const std::string& text)
    {
        return VellumTest::ReadScreenXml(text);
    }
    // Everything a tree states (values, animations, events, children) as text, for comparing two trees.
    static std::string TreeText(const Vellum::ComponentInstantiationDefinition* node) { return TreeTextOf(node); }

public:
    static std::string TreeTextOf(const Vellum::ComponentInstantiationDefinition* node)
    {
        return ScreenXmlText(node) + node->ToString().c_str();
    }

protected:

    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    UIDataFiles files;
};
} // namespace VellumTest
