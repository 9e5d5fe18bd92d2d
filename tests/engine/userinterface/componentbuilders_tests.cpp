// The engine's built-in component builders: every built-in type name builds exactly its own class, whose
// type record carries that name; registering them again adds nothing, and a builder registered later under
// a built-in name is never used.
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/components/componentbuttonradio.h"
#include "engine/userinterface/components/componentbuttontoggle.h"
#include "engine/userinterface/components/componentcredits.h"
#include "engine/userinterface/components/componentdebugger.h"
#include "engine/userinterface/components/componentexpandingitem.h"
#include "engine/userinterface/components/componentgenericscrollingpane.h"
#include "engine/userinterface/components/componentmodel.h"
#include "engine/userinterface/components/componentquad.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/components/componentscrollablespace.h"
#include "engine/userinterface/components/componentsprite.h"
#include "engine/userinterface/components/componentswipie.h"
#include "engine/userinterface/components/componentswipiepage.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/components/componenttextinput.h"
#include "engine/userinterface/components/componenttexture.h"
#include "engine/userinterface/components/componenttimer.h"
#include "engine/userinterface/componenttrigger.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/components/componentwindow.h"
#include "tests/engine/userinterface/uicomponenttesting.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UIComponentTest;

namespace
{
// Ties a type name to the class it must build and to the function that returns that class's type
// record. The tests loop over these rows, so a new built-in type needs just one more row to be
// covered by them.
struct BuiltInRow
{
    const char* name;
    // Objects returned by typeid live until the program ends, so the row can hold a reference.
    const std::type_info& type;
    const ComponentType& (*record)();
};

// The class is given once as the template argument, so the typeid and the record function cannot
// belong to different classes. The name is the one part written out separately.
template <typename T> BuiltInRow Row(const char* name)
{
    return {name, typeid(T), &T::GetStaticType};
}

// The built-in types in registration order, one line each.
const std::vector<BuiltInRow>& BuiltInRows()
{
    // The list is built on the first call and shared afterwards. The order is therefore the same
    // on each call, and the re-registration test relies on that when it matches builders to rows
    // by index.
    static const std::vector<BuiltInRow> s_rows = {
        Row<Component>("Component"),
        Row<ComponentVisual>("ComponentVisual"),
        Row<ComponentTexture>("ComponentTexture"),
        Row<ComponentSprite>("ComponentSprite"),
        Row<ComponentWindow>("ComponentWindow"),
        Row<ComponentText>("ComponentText"),
        Row<ComponentButton>("ComponentButton"),
        Row<ComponentButtonToggle>("ComponentButtonToggle"),
        Row<ComponentButtonRadio>("ComponentButtonRadio"),
        Row<ComponentGenericScrollingPane>("ComponentGenericScrollingPane"),
        Row<ComponentScrollableSpace>("ComponentScrollableSpace"),
        Row<ComponentSwipie>("ComponentSwipie"),
        Row<ComponentSwipiePage>("ComponentSwipiePage"),
        Row<ComponentCredits>("ComponentCredits"),
        Row<ComponentModel>("ComponentModel"),
        Row<ComponentQuad>("ComponentQuad"),
        Row<ComponentTextInput>("ComponentTextInput"),
        Row<ComponentScreen>("ComponentScreen"),
        Row<ComponentExpandingItem>("ComponentExpandingItem"),
        Row<ComponentDebugger>("ComponentDebugger"),
        Row<ComponentTimer>("ComponentTimer"),
        Row<ComponentTrigger>("ComponentTrigger"),
    };
    return s_rows;
}

// Claims a built-in name for a class of its own; its builder must never be the one used.
class ImpostorText : public ComponentText
{
public:
    // The base constructor has already run here, so this assignment replaces the record pointer it
    // left behind. Without it the object would not report this class's own record.
    ImpostorText() { m_typeInfo = &GetStaticType(); }
    static const ComponentType& GetStaticType()
    {
        // The record has the built-in's name but an id made from a different string. Comparing
        // names therefore cannot tell the two types apart, which is why the test below compares
        // classes.
        static const ComponentType s_type("ComponentText", ComponentType::CustomTypeIdFor("ImpostorText"),
                                          &ComponentText::GetStaticType());
        return s_type;
    }
};
} // namespace

TEST_F(UIComponentTest, EveryBuiltInNameBuildsItsOwnClassCarryingThatName)
{
    ReportCapture quiet; // templates missing from the test's files are logged
    for (const BuiltInRow& row : BuiltInRows())
    {
        Component* component = ui->CreateComponent(row.name);
        // A null component would be dereferenced by the next checks, so this one ends the test.
        // The row name in the message tells which pass of the loop failed.
        ASSERT_NE(component, nullptr) << row.name;
        // typeid on the dereferenced pointer gives the class of the object itself. A builder that
        // made a base or a derived class would fail here, where a dynamic_cast could let a derived
        // one through.
        EXPECT_EQ(typeid(*component), row.type) << row.name;
        EXPECT_STREQ(component->GetTypeInfo()->GetName().c_str(), row.name);
        // Addresses are compared, so it must be the very record of that class. A class that forgot
        // to set its record and kept its base's would be caught here.
        EXPECT_EQ(component->GetTypeInfo(), &row.record());
        EXPECT_TRUE(component->GetTypeInfo()->IsA(Component::GetStaticType())) << row.name;
        Delete(component);
    }
}

TEST_F(UIComponentTest, RegisteringTheBuiltInBuildersAgainAddsNothing)
{
    // The builder pointers are kept from before the second registration, in row order, so that
    // each can be compared with what the same name finds afterwards.
    std::vector<IComponentBuilder*> before;
    for (const BuiltInRow& row : BuiltInRows())
    {
        before.push_back(ui->FindComponentBuilder(row.name));
        ASSERT_NE(before.back(), nullptr) << row.name;
    }
    const size_t types = ui->GetComponentDefinitions().Size();
    ui->RegisterBuiltInComponentBuilders();
    // An unchanged count shows that no type was added. The loop below covers the other
    // possibility, a builder swapped for a new one under the same name, which would leave the
    // count as it was.
    EXPECT_EQ(ui->GetComponentDefinitions().Size(), types);
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(ui->FindComponentBuilder(BuiltInRows()[i].name), before[i]) << BuiltInRows()[i].name;
    }
}

TEST_F(UIComponentTest, ABuilderRegisteredLaterUnderABuiltInNameIsNeverUsed)
{
    // Fetched before the other builder exists, so it is known to be the built-in one.
    IComponentBuilder* builtIn = ui->FindComponentBuilder("ComponentText");
    ASSERT_NE(builtIn, nullptr);
    // The name is claimed in two ways: through the registration helper, and by constructing a
    // builder object with the name directly. The lookup after both must still give the first
    // pointer.
    RegisterComponentBuilder<ImpostorText>();
    ComponentBuilder<ImpostorText> direct("ComponentText");
    EXPECT_EQ(ui->FindComponentBuilder("ComponentText"), builtIn);

    ReportCapture quiet;
    Component* text = ui->CreateComponent("ComponentText");
    ASSERT_NE(text, nullptr);
    // ImpostorText derives from ComponentText and its record has the same name, so only the exact
    // class shows which builder ran.
    EXPECT_EQ(typeid(*text), typeid(ComponentText));
    // Cloning is a second way to get a new object, so it is checked too: the copy must be the
    // built-in class as well.
    Component* copy = text->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(typeid(*copy), typeid(ComponentText));
    // The copy is an object apart from the original, so each is deleted on its own.
    Delete(text);
    Delete(copy);
}
