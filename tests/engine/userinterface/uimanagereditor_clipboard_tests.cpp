// The editor manager's deletion, unique ids, clipboard document and template preview against a screen built
// from its definition, with the messages the editor hears read back through a peer.
#include "engine/tinyxml/xmldocument.h"
#include "tests/engine/userinterface/editormessagefixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using namespace VellumTest;

namespace
{
// A type with two built-in parts, the second with a part of its own.
class Knobbed : public Component
{
public:
    Knobbed() { m_typeInfo = &GetStaticType(); }
    static const ComponentType& GetStaticType()
    {
        static const ComponentType s_type("Knobbed", ComponentType::CustomTypeIdFor("Knobbed"),
                                          &Component::GetStaticType());
        return s_type;
    }
};

size_t ChildCount(const Component* parent)
{
    size_t count = 0;
    for (const Component* child = parent->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        ++count;
    }
    return count;
}

struct BlockListener
{
    void On(const u8* bytes, u32 size) { blocks.emplace_back(reinterpret_cast<const char*>(bytes), size); }
    std::vector<std::string> blocks;
};

class EditorClipboardTest : public EditorMessageFixture
{
protected:
    EditorClipboardTest()
    {
        ReportCapture quiet;
        RegisterComponentBuilder<Knobbed>();
        files.Put("ui/components/knobbed.xml",
                  "<componentDefinition><component type='Widget' Id='knob'/>"
                  "<component type='Widget' Id='rim'><component type='Widget' Id='bolt'/></component>"
                  "</componentDefinition>");
        peer.OnMessageDeleteComponent.Add(&deleted, &decltype(deleted)::On);
        peer.OnMessagePreviewScreen.Add(&previews, &decltype(previews)::On);
        peer.OnMessageCopy.Add(&copies, &BlockListener::On);
    }
    ~EditorClipboardTest() override
    {
        ReportCapture quiet;
        editor->EndTemplatePreview();
        editor->ClearSelection();
    }
    // A component taken out of the tree that no undo record holds is the test's to delete.
    void Discard(Component* detached)
    {
        if (editor->GetUndoStack().IsEmpty() && detached != nullptr && detached->GetParent() == nullptr)
        {
            editor->UserInterfaceManager::DeleteComponent(detached);
        }
    }

    TextListener<const char*> deleted;
    TextListener<const char*> previews;
    BlockListener copies;
};
} // namespace

TEST_F(EditorClipboardTest, DeletingDetachesDisablesAndTellsTheEditorTheFullPath)
{
    Component* icon = play->FindChild("icon");
    ASSERT_NE(icon, nullptr);
    ComponentInstantiationDefinition* data = icon->GetLoadedData();

    // By pointer, keeping the record: the loaded data comes back and nothing is pushed.
    EXPECT_EQ(editor->DeleteComponent(icon, nullptr, true), data);
    Deliver();
    EXPECT_EQ(deleted.calls, std::vector<std::string>{ShowValues(".menu.play.icon")});
    EXPECT_EQ(icon->GetParent(), nullptr);
    EXPECT_FALSE(icon->IsEnabled());
    EXPECT_EQ(play->FindChild("icon"), nullptr);
    EXPECT_TRUE(editor->GetUndoStack().IsEmpty());
    play->AddChild(icon, 0); // alive: it goes back where it was
    icon->SetEnabled(true);
    EXPECT_EQ(play->FindChild("icon"), icon);

    // By path through the editor's message 12: nothing comes back; the undo history keeps the component.
    deleted.calls.clear();
    peer.SendDeleteComponent(".menu.quit");
    Receive();
    Deliver();
    EXPECT_EQ(deleted.calls, std::vector<std::string>{ShowValues(".menu.quit")});
    EXPECT_EQ(screen->FindChild("quit"), nullptr);
    Discard(quit);
}

TEST_F(EditorClipboardTest, RefusedDeletionsChangeNothingAndSendNothing)
{
    ReportCapture capture;
    EXPECT_EQ(editor->DeleteComponent(nullptr, ".menu.nothing", false), nullptr);
    EXPECT_EQ(editor->DeleteComponent(nullptr, nullptr, false), nullptr);
    EXPECT_EQ(editor->DeleteComponent(nullptr, "", true), nullptr);
    EXPECT_EQ(capture.Reports().size(), 0u); // an unknown path is no error

    quit->SetCanDelete(false);
    EXPECT_EQ(editor->DeleteComponent(quit, nullptr, true), nullptr);
    EXPECT_NE(capture.Output().find("The component Widget{id=\"quit\"} does not give permission to be deleted.\n"),
              std::string::npos)
        << capture.Output();
    EXPECT_EQ(editor->DeleteComponent(editor->GetRoot(), nullptr, true), nullptr);
    Deliver();
    EXPECT_TRUE(deleted.calls.empty());
    EXPECT_EQ(screen->FindChild("quit"), quit);
    EXPECT_TRUE(quit->IsEnabled());
}

TEST_F(EditorClipboardTest, UniqueIdsAlwaysSuffixTheWantedIdAndHonourTheRenameFlag)
{
    Component* parent = editor->CreateChildComponent(screen, AsciiString("Widget"), AsciiString("list"));
    for (const char* id : {"item", "ITEM_1", "title"})
    {
        editor->CreateChildComponent(parent, AsciiString("Widget"), AsciiString(id));
    }
    struct Case
    {
        const char* wanted;
        const char* expected;
    } cases[] = {{"Item", "Item_2"}, {"free", "free"}, {"Title", "Title_1"}, {"item_1", "item_1_1"}};
    for (const Case& c : cases)
    {
        EXPECT_STREQ(editor->MakeUniqueId(nullptr, parent, AsciiString(c.wanted)).c_str(), c.expected) << c.wanted;
    }

    // No rename permission: the current id stays unless it is the one wanted, which is then made unique.
    Component* title = editor->CreateComponent(AsciiString("Widget"));
    title->SetId(AsciiString("Title"));
    title->SetCanRename(false);
    ReportCapture capture;
    EXPECT_STREQ(editor->MakeUniqueId(title, parent, AsciiString("Title")).c_str(), "Title_1");
    EXPECT_EQ(capture.Output().find("permission"), std::string::npos);
    EXPECT_STREQ(editor->MakeUniqueId(title, parent, AsciiString("other")).c_str(), "Title");
    EXPECT_NE(capture.Output().find("The component Widget{id=\"Title\"} does not give permission to rename.\n"),
              std::string::npos);
    editor->UserInterfaceManager::DeleteComponent(title);
}

TEST_F(EditorClipboardTest, CopyingWritesTheSelectionInOrderSkippingPrefabPartsAndEndsWithOneNul)
{
    Component* knobbed = editor->CreateChildComponent(screen, AsciiString("Knobbed"), AsciiString("dial"));
    Component* knob = knobbed->FindChild("knob");
    ASSERT_NE(knob, nullptr);
    ASSERT_TRUE(knob->IsFromTemplate());
    Component* bare = editor->CreateComponent(AsciiString("Widget")); // made by type: no loaded data
    bare->SetId(AsciiString("bare"));
    screen->AddChild(bare);

    editor->SetSelected(quit, true);
    editor->SetSelected(knob, true);
    editor->SetSelected(play, true);
    ReportCapture capture;
    editor->CopySelection();
    Deliver();
    ASSERT_EQ(copies.blocks.size(), 1u);
    const std::string& block = copies.blocks.front();
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block.back(), '\0');
    EXPECT_EQ(block.find('\0'), block.size() - 1);
    XmlDocument document;
    ASSERT_TRUE(document.LoadFromMemory(block.data(), u32(block.size() - 1)));
    const TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "QUI");
    EXPECT_STREQ(root->Attribute("type"), "components");
    std::vector<std::string> ids;
    for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
    {
        EXPECT_STREQ(e->Value(), "component");
        ids.emplace_back(e->Attribute("Id") != nullptr ? e->Attribute("Id") : "?");
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"quit", "play"}));
    EXPECT_NE(block.find("glow"), std::string::npos); // the whole subtree
    EXPECT_FALSE(editor->GetEditorLink() == nullptr);

    // The scratch file is gone; a component without loaded data is skipped with a report.
    EXPECT_EQ(capture.Warnings(), 0u);
    editor->ClearSelection();
    editor->SetSelected(bare, true);
    ASSERT_EQ(bare->GetLoadedData(), nullptr);
    editor->CopySelection();
    Deliver();
    EXPECT_EQ(capture.Warnings(), 1u);
    ASSERT_EQ(copies.blocks.size(), 2u);
    EXPECT_EQ(copies.blocks.back(), std::string("<QUI type=\"components\" />\n") + '\0');
}

TEST_F(EditorClipboardTest, APreviewHidesTheEnabledScreensShowsTheTypeEditableAndEndsOnlyOnce)
{
    Component* hidden = editor->InstantiateComponent(
        editor->GetRoot(), ReadScreenXml("<screen version='1.0.1' Id='hidden'/>"));
    hidden->SetEnabled(false);
    screen->SetEnabled(true);

    auto partFlags = [](Component* knobbed)
    {
        std::string flags;
        for (const char* path : {"knob", "rim", "rim.bolt"})
            flags += knobbed->GetComponent(AsciiString(path))->IsFromTemplate() ? 'T' : '-';
        return flags;
    };
    const std::string before =
        partFlags(editor->CreateChildComponent(screen, AsciiString("Knobbed"), AsciiString("before")));
    ASSERT_EQ(before.front(), 'T');
    ReportCapture capture; // a component that is no screen under the root is reported
    editor->BeginTemplatePreview(AsciiString("Knobbed"));
    EXPECT_TRUE(editor->IsTemplatePreviewActive());
    EXPECT_FALSE(screen->IsEnabled());
    Component* preview = editor->GetRoot()->FindChild("_Knobbed_");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsEnabled());
    Component* bolt = preview->GetComponent(AsciiString("rim.bolt"));
    ASSERT_NE(bolt, nullptr);
    EXPECT_FALSE(bolt->IsFromTemplate());
    EXPECT_FALSE(preview->FindChild("knob")->IsFromTemplate());

    // A second preview first restores, then hides again; the first instance stays.
    editor->BeginTemplatePreview(AsciiString("Widget"));
    EXPECT_FALSE(screen->IsEnabled());
    EXPECT_EQ(editor->GetRoot()->FindChild("_Knobbed_"), preview);
    EXPECT_FALSE(preview->IsEnabled()); // it was an enabled child of the root when the second began

    // Later instances of the type get their parts as template parts again.
    Component* later = editor->CreateChildComponent(screen, AsciiString("Knobbed"), AsciiString("later"));
    EXPECT_EQ(partFlags(later), before);

    peer.SendPreviewScreen("$null$");
    Receive();
    EXPECT_FALSE(editor->IsTemplatePreviewActive());
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_TRUE(preview->IsEnabled());
    EXPECT_FALSE(hidden->IsEnabled());
    editor->EndTemplatePreview(); // none runs: nothing sent
    Deliver();
    EXPECT_EQ(previews.calls,
              (std::vector<std::string>{ShowValues("Knobbed"), ShowValues("$NULL$"), ShowValues("Widget"),
                                        ShowValues("$NULL$")}));
}

TEST_F(EditorClipboardTest, APreviewOfATypeNoDefinitionServesIsRefusedAndHidesNothing)
{
    screen->SetEnabled(true);
    const size_t children = ChildCount(editor->GetRoot());
    ReportCapture capture;
    editor->BeginTemplatePreview(AsciiString("NoSuchType"));
    EXPECT_EQ(capture.Warnings(), 1u);
    EXPECT_FALSE(editor->IsTemplatePreviewActive());
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_EQ(ChildCount(editor->GetRoot()), children);
    EXPECT_EQ(editor->FindComponentDefinition(AsciiString("NoSuchType")), nullptr);
    Deliver();
    EXPECT_TRUE(previews.calls.empty());
}
