// How callback parameters name components and screens: the keywords "this", "parent" and "parentscreen"
// alone and followed by a path, paths from the scene root, and misses.
#include "engine/userinterface/callback/uicallbackresolvers.h"

#include "engine/userinterface/uianimation.h"
#include "tests/engine/userinterface/callback/uicallbacktesting.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UICallbackTest;

namespace
{
using ResolverTest = UICallbackTest;

// Each row holds an owner, a text and the component it should give; the keywords match in any
// letter case. What follows a keyword is walked from the component the keyword named, so for
// button "Parent.button" goes up to panel and down to button again. Without a keyword the owner's
// place plays no part, and "menu" resolves even for a null owner.
TEST_F(ResolverTest, ComponentReferencesFollowTheKeywordsThenPathsFromTheRoot)
{
    Component* nothing = nullptr;
    const struct
    {
        Component* owner;
        const char* text;
        Component* expected;
    } cases[] = {
        {panel, "this", panel},
        {panel, "THIS", panel},
        {panel, "tHiS", panel},
        {panel, "this.button", button},
        {panel, "this..button", button}, // leading dots are skipped
        {panel, "this^", menu},
        {panel, "this@button", button},
        {button, "this:", menu},        // the top-level ancestor
        {panel, "thisbutton", nothing}, // no path operator: a path from the root, which has no such id
        {button, "parent", panel},
        {button, "Parent.button", button},
        {button, "parent^", menu},
        {menu, "parent", ui->GetRoot()},
        {button, "parentscreen", menu},
        {button, "PARENTSCREEN.panel.button", button},
        {loose, "parentscreen", nothing}, // in no screen
        {loose, "parentscreen.panel", nothing},
        {button, "menu.panel", panel}, // from the scene root
        {button, ".menu.panel.button", button},
        {button, "menu.nothing", nothing},
        {button, "", nothing},
        {nullptr, "this", nothing},
        {nullptr, "parent.panel", nothing},
        {nullptr, "menu", menu},
    };
    for (const auto& c : cases)
    {
        ReportCapture quiet; // misses may log
        EXPECT_EQ(ResolveComponentParam(c.owner, c.text), c.expected)
            << (c.owner != nullptr ? c.owner->GetId().c_str() : "null") << " " << c.text;
    }
}

TEST_F(ResolverTest, ARootLevelParentlessComponentHasNoParentToFollow)
{
    ReportCapture quiet;
    // Added with no parent, so it hangs outside the tree under the scene root, and the test
    // deletes it itself at the end.
    Component* orphan = Add(nullptr, "orphan");
    // The bare keyword and the keyword with a path both end in null; neither falls back to the
    // scene root.
    EXPECT_EQ(ResolveComponentParam(orphan, "parent"), nullptr);
    EXPECT_EQ(ResolveComponentParam(orphan, "parent.x"), nullptr);
    EXPECT_EQ(ResolveComponentParam(orphan, "this"), orphan);
    Delete(orphan);
}

TEST_F(ResolverTest, ScreenReferencesGiveScreensOnly)
{
    // Here "this" stands for the enclosing screen and not for the owner: button gives menu, and
    // loose, which no screen encloses, gives null. A path may find a component and still give null
    // because that component is not a screen.
    const struct
    {
        Component* owner;
        const char* text;
        ComponentScreen* expected;
    } cases[] = {
        {button, "this", menu},          {button, "This", menu},     {loose, "this", nullptr},
        {loose, "menu", menu},           {button, "loose", nullptr}, // there, but not a screen
        {button, "menu.panel", nullptr},                             // the same
        {button, "absent", nullptr},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ResolveScreenParam(c.owner, c.text), c.expected) << c.text;
    }
}

TEST_F(ResolverTest, PropertyAndAnimationReferencesAreTheOwnersOwn)
{
    panel->AddProperty<float>("alpha", 0.5f);
    UIAnimation* show = panel->AddAnimation("show", 0, "");
    ReportCapture reports;
    // Two nulls would compare equal too, so the next check makes sure that the entry exists.
    EXPECT_EQ(ResolvePropertyParam(panel, "ALPHA"), panel->GetPropertyEntry("alpha"));
    EXPECT_NE(ResolvePropertyParam(panel, "alpha"), nullptr);
    // button is a child of panel, yet the lookup does not climb to the parent's properties.
    EXPECT_EQ(ResolvePropertyParam(button, "alpha"), nullptr);
    // Read before the null owner is tried, so the count covers just the three lookups above.
    EXPECT_EQ(reports.Panics(), 0u) << "a missing property is an answer, not a misuse";
    EXPECT_EQ(ResolvePropertyParam(nullptr, "alpha"), nullptr);
    EXPECT_EQ(ResolveAnimationParam(panel, "show"), show);
    EXPECT_EQ(ResolveAnimationParam(button, "show"), nullptr);
}
} // namespace
