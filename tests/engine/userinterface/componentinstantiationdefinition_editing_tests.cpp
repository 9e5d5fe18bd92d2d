// Editing a definition node's explicit values per SKU as the UI editor link does: set, test, read along the
// SKU and template fallbacks, remove, for each of the eight value types, and the reports on misuse.
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// One property of the "editable" template per value type: its name, declared default and two other values.
template <typename T> struct Case;
// Each specialisation names a property of kEditableTemplate, and its Default() must equal the
// default written there, or the fallback checks fail. A() always differs from Default(). For bool
// only two values exist, so B() repeats Default() and A() is the telling one.
template <> struct Case<bool>
{
    static constexpr const char* name = "flag";
    static bool Default() { return true; }
    static bool A() { return false; }
    static bool B() { return true; }
};
template <> struct Case<AsciiString>
{
    static constexpr const char* name = "label";
    static AsciiString Default() { return "d"; }
    static AsciiString A() { return "A"; }
    static AsciiString B() { return "B"; }
};
template <> struct Case<Vector3>
{
    static constexpr const char* name = "position";
    static Vector3 Default() { return {1, 2, 3}; }
    static Vector3 A() { return {4, 5, 6}; }
    static Vector3 B() { return {7, 8, 9}; }
};
template <> struct Case<Vector2>
{
    static constexpr const char* name = "size";
    static Vector2 Default() { return {1, 2}; }
    static Vector2 A() { return {3, 4}; }
    static Vector2 B() { return {5, 6}; }
};
template <> struct Case<float>
{
    static constexpr const char* name = "scale";
    static float Default() { return 1.5f; }
    static float A() { return 2.5f; }
    static float B() { return 3.5f; }
};
template <> struct Case<ComponentRotation>
{
    static constexpr const char* name = "spin";
    static ComponentRotation Default() { return {10, 20, 30}; }
    static ComponentRotation A() { return {40, 50, 60}; }
    static ComponentRotation B() { return {70, 80, 90}; }
};
template <> struct Case<int>
{
    static constexpr const char* name = "count";
    static int Default() { return 7; }
    static int A() { return -3; }
    static int B() { return 12; }
};
template <> struct Case<Colour>
{
    static constexpr const char* name = "tint";
    static Colour Default() { return {1, 2, 3, 4}; }
    static Colour A() { return {10, 20, 30, 40}; }
    static Colour B() { return {50, 60, 70, 80}; }
};

// Declares one property for each Case specialisation. Names, types and defaults are tied to Case
// by hand: changing count's '7' here means changing Case<int>::Default() too.
const char* kEditableTemplate = "<componentDefinition>"
                                "<propertyDefinition name='flag' type='bool' default='True'/>"
                                "<propertyDefinition name='label' type='string' default='d'/>"
                                "<propertyDefinition name='position' type='vector3' default='1,2,3'/>"
                                "<propertyDefinition name='size' type='vector2' default='1,2'/>"
                                "<propertyDefinition name='scale' type='float' default='1.5'/>"
                                "<propertyDefinition name='spin' type='rotation' default='10,20,30'/>"
                                "<propertyDefinition name='count' type='int' default='7'/>"
                                "<propertyDefinition name='tint' type='colour' default='1,2,3,4'/>"
                                "</componentDefinition>";

// Used as a printf format with one %s for the property name. The filled-in text is matched against
// captured messages, so the wording has to follow the logged one exactly.
const char* kRemovedLog = "Property %s has no more explicit values, and it has no aliases. Removed.";

// Fills in kRemovedLog. snprintf cuts off at 159 characters, which leaves ample room for the short
// names used here.
std::string Removed(const char* name)
{
    char text[160];
    std::snprintf(text, sizeof text, kRemovedLog, name);
    return text;
}

// Gives every test a freshly reset manager with three SKUs and one node whose type is the editable
// template. Tests edit the node through its typed methods and watch the reports through their own
// ReportCapture.
class DefinitionEditingTest : public ::testing::Test
{
protected:
    DefinitionEditingTest()
    {
        // The manager is reached through GetInstance and shared by all tests, so state left by an
        // earlier test has to go before Init.
        VellumTest::ResetUIManager();
        UIProjectSettings settings; // ~base <- phone <- tablet
        // The second field is the SKU to fall back to, so a lookup for tablet tries tablet, phone,
        // then ~base. The ~default named by ~base has no entry of its own here.
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.skuDefinitions["phone"] = {"phone", "~base", 960, 640};
        settings.skuDefinitions["tablet"] = {"tablet", "phone", 1024, 768};
        // The template files are in place before Init and SetType, so the type name can be
        // resolved to its template when either asks for it.
        files.Put("ui/components/editable.xml", kEditableTemplate);
        files.Put("ui/components/componentscreen.xml", "<componentDefinition/>");
        // Lives only until the constructor ends, which keeps reports from the set-up apart from
        // those a test counts.
        ReportCapture quiet;
        UserInterfaceManager::GetInstance()->Init(settings, "tablet");
        // Create hands out a raw pointer that the caller owns; the unique_ptr takes it over.
        node.reset(ComponentInstantiationDefinition::Create());
        node->SetType("Editable");
    }
    ~DefinitionEditingTest() override
    {
        // Members are destroyed only after this body has run, so without the explicit reset the
        // node would outlive the manager state it was created against.
        node.reset();
        VellumTest::ResetUIManager();
    }

    VellumTest::UIDataFiles files;
    std::unique_ptr<ComponentInstantiationDefinition> node;
};

// Carries the fixture over to typed tests. Because the base now counts as dependent on T, test
// bodies reach its members through this->.
template <typename T> class DefinitionEditingTypedTest : public DefinitionEditingTest
{
};
using ValueTypes =
    ::testing::Types<bool, AsciiString, Vector3, Vector2, float, ComponentRotation, int, Colour>;
// Every TYPED_TEST below is instantiated once per listed type, and each of these types needs a
// Case specialisation to compile.
TYPED_TEST_SUITE(DefinitionEditingTypedTest, ValueTypes);

// Walks one property through its whole life: no record, a value for phone, a second for ~base,
// then removal of both. Reads for tablet show at each stage which level answers.
TYPED_TEST(DefinitionEditingTypedTest, SetReadAndRemoveFollowTheSkuAndTemplateFallbacks)
{
    using T = TypeParam;
    using C = Case<T>;
    ComponentInstantiationDefinition& node = *this->node;
    ReportCapture reports;

    EXPECT_FALSE(node.template HasExplicitProperty<T>(C::name));
    EXPECT_FALSE(node.HasExplicitProperty(C::name));
    // With no record the read ends at the template's declared default, and does so silently: the
    // last check of this test allows no warnings.
    EXPECT_EQ(node.template GetPropertyValueRef<T>(C::name, "tablet"), C::Default());

    // B goes in first and A second, so a set that ignored an existing value would show up as B in
    // the tablet read below.
    node.template SetPropertyValue<T>(C::name, C::B(), "phone");
    node.template SetPropertyValue<T>(C::name, C::A(), "phone"); // replaces, one record
    EXPECT_TRUE(node.template HasExplicitProperty<T>(C::name));
    EXPECT_TRUE(node.HasExplicitProperty(C::name));
    EXPECT_EQ(node.GetPropertyValues().template GetMap<T>().Size(), 1u);
    EXPECT_EQ(node.template GetProperty<T>(C::name).m_values.Size(), 1u);
    EXPECT_TRUE(node.template HasPropertySkuValue<T>(C::name, "phone"));
    EXPECT_FALSE(node.template HasPropertySkuValue<T>(C::name, "tablet"));
    EXPECT_EQ(node.template GetPropertyValueRef<T>(C::name, "tablet"), C::A()); // tablet falls back to phone
    // The chain runs only towards ~base. The phone value is not on the way from there, so the
    // template default answers.
    EXPECT_EQ(node.template GetPropertyValueRef<T>(C::name, "~base"), C::Default());

    node.template SetPropertyValue<T>(C::name, C::B(), "~base");
    node.template RemovePropertyValue<T>(C::name, "phone"); // ~base is left: the record stays
    EXPECT_TRUE(node.template HasExplicitProperty<T>(C::name));
    // With phone gone, tablet goes through phone to ~base and finds B.
    EXPECT_EQ(node.template GetPropertyValueRef<T>(C::name, "tablet"), C::B());
    EXPECT_FALSE(reports.HasMessage(Removed(C::name)));

    // This takes the last value. The record itself is then erased and logged, and reads go back to
    // the template default.
    node.template RemovePropertyValue<T>(C::name, "~base");
    EXPECT_FALSE(node.template HasExplicitProperty<T>(C::name));
    EXPECT_TRUE(reports.HasMessage(Removed(C::name))) << reports.Interleaved();
    EXPECT_EQ(node.template GetPropertyValueRef<T>(C::name, "tablet"), C::Default());
    // The removal message is an ordinary log entry, so it counts as none of these three kinds.
    EXPECT_EQ(reports.Panics() + reports.Assertions() + reports.Warnings(), 0u) << reports.Interleaved();
}

// GetPropertyValue reads exactly the SKU asked for, unlike GetPropertyValueRef, which follows the
// chain.
TYPED_TEST(DefinitionEditingTypedTest, ExactReadsWarnOnTheTemplateDefaultAndReportAMissingSku)
{
    using T = TypeParam;
    using C = Case<T>;
    ComponentInstantiationDefinition& node = *this->node;
    ReportCapture reports;

    EXPECT_EQ(node.template GetPropertyValue<T>(C::name, "phone"), C::Default());
    EXPECT_EQ(reports.Warnings(), 1u);
    EXPECT_TRUE(reports.MessageContains(std::string("The property ") + C::name +
                                        " does not have an explicit definition. Template default returned."));

    node.template SetPropertyValue<T>(C::name, C::A(), "phone");
    // Drops the warning from the first read, so the zero below speaks for the exact hit alone.
    reports.Clear();
    EXPECT_EQ(node.template GetPropertyValue<T>(C::name, "phone"), C::A());
    EXPECT_EQ(reports.Reports().size(), 0u);
    // No fallback for the exact read: tablet has no value of its own.
    EXPECT_EQ(node.template GetPropertyValue<T>(C::name, "tablet"), UIPropertyType::DefaultValue<T>());
    // Once a record exists, a missing SKU gives the static default of the type and this report,
    // instead of the template default with its warning.
    EXPECT_TRUE(reports.HasMessage("Property Sku value missing for \"tablet\""));
}

// The node gets no SetType, so there is no declared default to end at; values it holds itself must
// still work.
TYPED_TEST(DefinitionEditingTypedTest, ANodeWithoutTemplateKeepsItsValuesAndNeverFailsARead)
{
    using T = TypeParam;
    using C = Case<T>;
    std::unique_ptr<ComponentInstantiationDefinition> bare(ComponentInstantiationDefinition::Create());
    ReportCapture reports;

    EXPECT_EQ(bare->template GetPropertyValueRef<T>(C::name, "phone"), UIPropertyType::DefaultValue<T>());
    EXPECT_EQ(bare->template GetPropertyValue<T>(C::name, "phone"), UIPropertyType::DefaultValue<T>());
    EXPECT_TRUE(reports.HasMessage("The property definition template does not exist. Default returned."));

    bare->template SetPropertyValue<T>(C::name, C::A(), "phone");
    reports.Clear();
    EXPECT_EQ(bare->template GetPropertyValue<T>(C::name, "phone"), C::A());
    // The SKU chain comes from the manager's settings and not from a template, so tablet still
    // reaches phone.
    EXPECT_EQ(bare->template GetPropertyValueRef<T>(C::name, "tablet"), C::A());
    EXPECT_EQ(reports.Reports().size(), 0u) << reports.Interleaved();
    // Nothing along the chain and no template: the static default after a panic.
    EXPECT_EQ(bare->template GetPropertyValueRef<T>(C::name, "~base"), UIPropertyType::DefaultValue<T>());
    // The count was zero before the ~base read, so this single panic belongs to it.
    EXPECT_EQ(reports.Panics(), 1u);
}

TEST_F(DefinitionEditingTest, IdIsRefusedAfterTheAssertion)
{
    ReportCapture reports;
    // "id" is not an ordinary property. The call continues past the assertion and returns without
    // creating a record.
    node->SetPropertyValue<AsciiString>("id", "x", "phone");
    EXPECT_TRUE(reports.HasCondition("!name.Equals(\"id\")")) << reports.Interleaved();
    EXPECT_FALSE(node->HasExplicitProperty<AsciiString>("id"));
    EXPECT_TRUE(node->GetPropertyValues().IsEmpty());
}

TEST_F(DefinitionEditingTest, NamesDifferingInCaseAreDifferentProperties)
{
    node->SetPropertyValue<float>("scale", 2.0f, "phone");
    // "Scale" is not declared by the template and is stored all the same: setting a value does not
    // check the declaration.
    node->SetPropertyValue<float>("Scale", 9.0f, "phone");
    EXPECT_EQ(node->GetPropertyValues().GetMap<float>().Size(), 2u);
    EXPECT_EQ(node->GetPropertyValueRef<float>("scale", "phone"), 2.0f);
    // Removing the only value of "Scale" logs the removal of its record, which is of no interest
    // here.
    ReportCapture quiet;
    node->RemovePropertyValue<float>("Scale", "phone");
    EXPECT_TRUE(node->HasExplicitProperty<float>("scale"));
    EXPECT_FALSE(node->HasExplicitProperty<float>("Scale"));
}

TEST_F(DefinitionEditingTest, RemovingWhatIsNotThereChangesNothingOrDropsAnEmptyRecord)
{
    ReportCapture reports;
    node->RemovePropertyValue<int>("count", "phone"); // no record
    EXPECT_EQ(reports.Reports().size(), 0u);

    node->SetPropertyValue<int>("count", 3, "phone");
    // Removal does not follow the fallback chain. Tablet reads phone's value, but removing for
    // tablet leaves that value alone.
    node->RemovePropertyValue<int>("count", "tablet"); // another SKU: the record and its value stay
    EXPECT_TRUE(node->HasPropertySkuValue<int>("count", "phone"));
    EXPECT_EQ(reports.Reports().size(), 0u);

    // A record that holds no value (as a reader may leave it) goes on any removal.
    node->GetPropertyValues().GetMap<int>()["empty"];
    // Whether the record may stay is decided by what it holds after the removal, even if nothing
    // was stored for this SKU.
    node->RemovePropertyValue<int>("empty", "phone");
    EXPECT_FALSE(node->HasExplicitProperty<int>("empty"));
    EXPECT_TRUE(reports.HasMessage(Removed("empty")));

    // A record with an alias entry stays without values.
    ComponentInstantiationDefinition::Property<int>& aliased =
        node->GetPropertyValues().GetMap<int>()["aliased"];
    aliased.SetSkuValue(1, "phone");
    // The default-made entry is enough: an alias keeps the record alive whatever it contains.
    aliased.m_aliases.emplace_back();
    node->RemovePropertyValue<int>("aliased", "phone");
    EXPECT_TRUE(node->HasExplicitProperty<int>("aliased"));
}

TEST_F(DefinitionEditingTest, TheUntypedTestGoesByTheTemplatesType)
{
    ReportCapture reports;
    node->SetPropertyValue<int>("scale", 3, "phone"); // the template says float: lands in the int table
    EXPECT_TRUE(node->HasExplicitProperty<int>("scale"));
    // The untyped test looks up the declared type first, here float, and searches only that table.
    // The int record is not seen.
    EXPECT_FALSE(node->HasExplicitProperty("scale"));
    EXPECT_FALSE(node->HasExplicitProperty("undeclared"));
    // Asking for a property the record does not hold is reported and answers false.
    EXPECT_FALSE(node->HasPropertySkuValue<float>("scale", "phone"));
    EXPECT_TRUE(reports.HasMessage("Property scale not found."));

    std::unique_ptr<ComponentInstantiationDefinition> bare(ComponentInstantiationDefinition::Create());
    reports.Clear();
    // Without a template there is no type to choose a table by, hence a panic and the answer
    // false.
    EXPECT_FALSE(bare->HasExplicitProperty("scale"));
    EXPECT_EQ(reports.Panics(), 1u);
}

TEST_F(DefinitionEditingTest, TheOtherNamesReachTheSameOperations)
{
    node->SetProperty<Vector2>("size", Vector2(8, 9), "phone");
    EXPECT_TRUE(node->HasValueForSku<Vector2>("size", "phone"));
    // With a SKU argument GetProperty returns a value along the chain, here phone's for tablet.
    // With the name alone it returns the whole record.
    EXPECT_EQ(node->GetProperty<Vector2>("size", "tablet"), Vector2(8, 9));
    ReportCapture quiet;
    node->RemoveProperty<Vector2>("size", "phone");
    EXPECT_FALSE(node->HasExplicitProperty<Vector2>("size"));
}
} // namespace
