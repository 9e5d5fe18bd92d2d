// Test helpers for text components: the visual fixture with Debian's DejaVu Sans copied (never committed)
// into a temporary "fontstruetype" folder, mounted for the engine's files, the program's font manager
// started, and DejaVu Sans the UI's default font.
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/font/fontinterface.h"
#include "engine/stringtable/stringtable.h"
#include "engine/stringtable/stringtablebuilder.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/componenttext.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/font/dejavufiles.h"
#include "tests/engine/userinterface/componentvisualtesting.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace VellumTest
{
constexpr const char* kTextFont = "fontstruetype/DejaVuSans.ttf";

class UITextTest : public UIVisualTest
{
protected:
    explicit UITextTest(Vellum::u32 width = 480, Vellum::u32 height = 320) : UIVisualTest(width, height)
    {
        const std::string sans = DejaVuFile("DejaVuSans.ttf");
        if (!sans.empty())
        {
            std::filesystem::create_directories(m_folder.Path("fontstruetype"));
            std::filesystem::copy_file(sans, m_folder.Path(kTextFont));
        }
        Vellum::FileSystemManager::GetInstance()->Mount(
            Vellum::CreateHostFileSystem(m_folder.Path().c_str(), true), MountId(), 10);
        Vellum::FontInterface& fonts = Vellum::FontInterface::GetInstance();
        if (!fonts.IsInitialised())
        {
            m_startedFonts = fonts.Init(1.0f, 1.0f, 2, false);
        }
        ui->SetDefaultFont(kTextFont);
    }
    ~UITextTest() override
    {
        ui->SetDefaultFont("");
        ui->SetFontOverridePath("");
        ui->SetFontSizes({});
        ui->SetBuildOnLoadEnabled(false);
        // The components (and their baked text) go before the fonts they use.
        ResetUIManager();
        if (m_startedFonts)
        {
            Vellum::FontInterface::GetInstance().Shutdown();
        }
        Vellum::FileSystemManager::GetInstance()->Unmount(MountId());
    }
    void SetUp() override
    {
        ASSERT_FALSE(DejaVuFile("DejaVuSans.ttf").empty())
            << "DejaVu Sans is missing (fonts-dejavu-core, scripts/setup)";
    }

    // A string table of one language loaded from files written here, handed to the manager as id.
    Vellum::StringTable* AddTable(const char* id,
                                  const std::vector<std::pair<std::string, std::string>>& entries)
    {
        Vellum::StringTableBuilder builder;
        std::string error;
        EXPECT_TRUE(builder.AddLanguage("english", error)) << error;
        for (const auto& [key, text] : entries)
        {
            EXPECT_TRUE(builder.AddKey(key, "", error)) << error;
            EXPECT_TRUE(builder.SetText(key, "english", text, error)) << error;
        }
        std::vector<Vellum::u8> header;
        std::map<std::string, std::vector<Vellum::u8>> bodies;
        EXPECT_TRUE(builder.Build(header, bodies, error)) << error;
        const std::string base = std::string("tables/") + id;
        files.Put(base + ".hdr", std::string(header.begin(), header.end()));
        files.Put(base + ".english", std::string(bodies["english"].begin(), bodies["english"].end()));
        Vellum::StringTable* table = new Vellum::StringTable();
        EXPECT_TRUE(table->LoadHeader((base + ".hdr").c_str()));
        EXPECT_TRUE(table->LoadLanguage((base + ".english").c_str()));
        ui->AddStringTable(id, Vellum::UIStringTableReference(table, true));
        return table;
    }
    static Vellum::u32 MountId() { return Vellum::HashStringNoCase("uitextfonts"); }

    // A loaded text component under parent: w x h at (x, y), the test font at size, and text.
    Vellum::ComponentText* Text(Vellum::Component* parent, const char* id, const char* text = "Melon",
                                float size = 20.0f, float w = 200.0f, float h = 50.0f, float x = 10.0f,
                                float y = 10.0f)
    {
        Vellum::ComponentText* t = Add(parent, id, "ComponentText")->Cast<Vellum::ComponentText>();
        t->SetProperty<Vellum::AsciiString>("fontName", kTextFont);
        t->SetProperty<float>("fontSize", size);
        t->SetProperty<float>("width", w);
        t->SetProperty<float>("height", h);
        t->SetProperty<Vellum::AsciiString>("text", text);
        t->SetPosition(Vector3(x, y, 0.0f));
        t->FinishLoading();
        return t;
    }

    TempFolder m_folder;
    bool m_startedFonts = false;
};
} // namespace VellumTest
