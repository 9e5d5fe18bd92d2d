// The fruit component: its entity's place and spin, the slice reported once, the scatter, the bomb, the
// enabled switch, "recreate" and the back request, with real fruit and bombs in the actor manager.
#include "engine/userinterface/componentscreen.h"
#include "game/core/gamehelpers.h"
#include "game/entities/bomb.h"
#include "game/gametask/gametaskservices.h"
#include "game/screens/componentfruit.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/game/entities/fruittesting.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Pulpstrike;

namespace
{
// Fixture for the fruit component's tests. Each test starts with a fresh UI manager holding one
// screen, and MakeFruit puts components on that screen. The tests act on the entity a component
// holds and call the component's Update by hand, because that is where the component notices what
// became of its entity. Slices come back through a plain static listener, so their count is static
// too. Component pointers are good only until the next ResetUIManager or StartUI.
class FruitComponentTest : public PulpstrikeTest::FruitPlayTest
{
protected:
    void SetUp() override
    {
        FruitPlayTest::SetUp();
        // The fruit's textures are uploaded as they load: into a current context, as in the game.
        ASSERT_NE(VellumTest::StartPbufferDisplay(), nullptr);
        // Reached only with a display. When the assertion above fails, SetUp returns, GoogleTest
        // skips the test body and still runs TearDown, so TearDown must not use screen.
        StartUI();
        // Static, so the count of the previous test would otherwise still be there.
        s_slices = 0;
        SetBackRequested(false);
    }
    // A fresh UI manager with the game's builders and one screen.
    void StartUI()
    {
        // StartUI is also called in the middle of tests, so it begins with the reset and sets
        // screen anew at the end.
        VellumTest::ResetUIManager();
        Vellum::UIProjectSettings settings;
        // Workspace, SKU and screen size agree on 480 by 320. The middle is therefore (240, 160),
        // which is MakeFruit's default position and the origin of the game's view.
        settings.workspaceWidth = 480;
        settings.workspaceHeight = 320;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.primarySku = "~base";
        {
            // The block ends this capture right after Init, so it takes none of the later reports.
            VellumTest::ReportCapture quiet;
            ui->Init(settings, "~base");
        }
        // The height pair comes before the width pair here, the other way round from
        // SetScreenSize.
        Vellum::DisplayManager::GetInstance()->SetViewport(0, 320, 0, 480);
        ui->SetScreenSize(480.0f, 320.0f);
        RegisterGameComponentBuilders();
        screen = ui->CreateComponent(Vellum::AsciiString("ComponentScreen"));
        screen->SetId(Vellum::AsciiString("screen"));
        ui->GetRoot()->AddChild(screen);
    }
    // The built data file (beside the test programs), or "" when it is missing.
    static std::string ReadBuilt(const std::string& relative)
    {
        const char* dir = std::getenv("VELLUM_TEST_BINARY_DIR");
        // Binary mode keeps the compiled screen's bytes unchanged. A file that does not open gives
        // an iterator already at its end, hence an empty string and no error, which is why the
        // tests assert that the text is not empty.
        std::ifstream in(std::string(dir != nullptr ? dir : ".") + "/" + relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Every built component template into the in-memory data, where the UI manager finds it first.
    void PutBuiltTemplates()
    {
        const char* dir = std::getenv("VELLUM_TEST_BINARY_DIR");
        const std::filesystem::path folder = std::filesystem::path(dir != nullptr ? dir : ".") / "ui/components";
        // This form of the iterator throws when the folder is missing, so the test fails there
        // instead of going on without templates.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            // The relative name is both the path on disk and the key in memory. A test that later
            // puts a damaged copy under the same name replaces the good one.
            const std::string name = "ui/components/" + entry.path().filename().string();
            files.Put(name, ReadBuilt(name));
        }
    }
    void TearDown() override
    {
        // A failed assertion can leave a test between switching the request on and off, so it is
        // cleared here as well.
        SetBackRequested(false);
        // Components go before the base class cleans up, since a component that is destroyed still
        // reaches for its entity to mark it dead.
        VellumTest::ResetUIManager();
        ui->SetScreenSize(0.0f, 0.0f);
        FruitPlayTest::TearDown();
    }

    // A loaded fruit component of the type at (x, y) UI pixels, with a slice listener that claims the slice.
    ComponentFruit* MakeFruit(const char* type, float x = 240.0f, float y = 160.0f, bool listen = true)
    {
        Vellum::Component* made = ui->CreateComponent(Vellum::AsciiString("ComponentFruit"));
        made->SetId(Vellum::AsciiString("fruit"));
        screen->AddChild(made);
        auto* fruit = made->Cast<ComponentFruit>();
        // Type, scale and position are all set before FinishLoading, so the component finishes
        // loading with its final values.
        fruit->SetProperty<Vellum::AsciiString>("fruittype", Vellum::AsciiString(type));
        fruit->SetProperty<float>("fruitscale", 1.0f);
        fruit->SetProperty<Vector3>("position", Vector3(x, y, 0.0f));
        if (listen)
        {
            // Without this listener nobody sets handled, and a slice ends in the "UNHANDLED FRUIT
            // ACTION" report.
            fruit->GetSliceEvent().Add(ComponentFruit::SliceEvent::Listener(&CountSlice));
        }
        fruit->FinishLoading();
        // A new fruit has a y scale of 0 until an update after the one that made it, so two
        // updates return a component whose fruit is showing.
        fruit->Update(0.016f);
        fruit->Update(0.016f);
        return fruit;
    }
    static void CountSlice(Vellum::Component*, const Vellum::AsciiString&, bool& handled)
    {
        ++s_slices;
        handled = true;
    }
    static void Cut(Entity* entity)
    {
        // Works for fruit and bombs alike, through their common base. The cut only changes the
        // entity; the component reports it from its own Update, so tests update the component
        // after each cut.
        const Vector3 direction(1.0f, 0.0f, 0.0f);
        entity->Slice(nullptr, 0, 0, &direction);
    }

    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    // Belongs to the fixture and not to the UI manager, so files put here stay in place across
    // StartUI.
    VellumTest::UIDataFiles files;
    Vellum::Component* screen = nullptr;
    static inline int s_slices = 0;
};
} // namespace

// The view has its origin in the middle of the screen and y pointing up. UI y becomes 160 - y, so
// 0 gives 160 and 320 gives -160, while x from 0 to 480 spreads over the game's own width w, from
// -w/2 to w/2.
TEST_F(FruitComponentTest, PlacesItsFruitInTheGamesViewSpace)
{
    const float w = GetScreenWidth();
    const struct
    {
        float x, y;
        Vector3 view;
    } cases[] = {{240.0f, 160.0f, {0.0f, 0.0f, 0.0f}}, {0.0f, 0.0f, {-w / 2.0f, 160.0f, 0.0f}},
                 {480.0f, 320.0f, {w / 2.0f, -160.0f, 0.0f}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        ComponentFruit* component = MakeFruit("apple", c.x, c.y);
        ASSERT_NE(component->GetFruit(), nullptr);
        EXPECT_EQ(component->GetFruitTypeIndex(), kApple);
        EXPECT_NEAR(component->GetFruit()->m_position.x, c.view.x, 1e-3f);
        EXPECT_NEAR(component->GetFruit()->m_position.y, c.view.y, 1e-3f);
        EXPECT_TRUE(component->GetFruit()->m_isMenuFruit);
        Vellum::Component* doomed = component;
        // The deletion is followed by an update of no length before the next case adds another
        // component with the same id.
        ui->DeleteComponent(doomed);
        ui->Update(0.0f);
    }
}

// Taming divides each part by five and keeps its sign, then holds x to a size of at least 0.75 and
// y to at least 0.5; z has no minimum. So (1, -0.1, 2) gives 0.2, -0.02 and 0.4, which become
// 0.75, -0.5 and 0.4. A negative zero counts as negative: y of -0 gives -0.5.
TEST_F(FruitComponentTest, AZeroRotationSpeedTamesTheFruitsOwnSpinAndBombsSpinAtTheirZ)
{
    const struct
    {
        Vector3 random, tamed;
    } spins[] = {{{1.0f, -0.1f, 2.0f}, {0.75f, -0.5f, 0.4f}},
                 {{5.0f, 4.0f, 1.0f}, {1.0f, 0.8f, 0.2f}},
                 {{0.0f, -0.0f, -5.0f}, {0.75f, -0.5f, -1.0f}}};
    for (const auto& c : spins)
    {
        const Vector3 tamed = ComponentFruit::TameSpin(c.random);
        EXPECT_NEAR(tamed.x, c.tamed.x, 1e-6f);
        EXPECT_NEAR(tamed.y, c.tamed.y, 1e-6f);
        EXPECT_NEAR(tamed.z, c.tamed.z, 1e-6f);
    }
    // The fraction is cut off towards zero, so -3.9 gives -3 and not -4. A z of 0 stands for no
    // speed given and yields the default of 5.
    const struct
    {
        float z;
        int rate;
    } rates[] = {{12.7f, 12}, {0.0f, 5}, {-3.9f, -3}};
    for (const auto& c : rates)
    {
        EXPECT_EQ(ComponentFruit::BombSpinRate(c.z), c.rate);
    }

    ComponentFruit* component = MakeFruit("apple");
    Fruit* fruit = component->GetFruit();
    ASSERT_NE(fruit, nullptr);
    // The spin is random, so only the minimum sizes that taming guarantees can be checked.
    EXPECT_GE(std::fabs(fruit->m_spin[0].x), 0.75f);
    EXPECT_GE(std::fabs(fruit->m_spin[0].y), 0.5f);
    // A speed that is not zero replaces the tamed spin at once, with no update in between. One
    // half is checked on z and the other on y.
    component->SetProperty<Vellum::ComponentRotation>("rotationspeed", Vellum::ComponentRotation(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(fruit->m_spin[0].z, 3.0f);
    EXPECT_EQ(fruit->m_spin[1].y, 2.0f) << "both halves";
}

TEST_F(FruitComponentTest, ASliceIsReportedOnceAndWithoutRecreateTheComponentEmpties)
{
    ComponentFruit* component = MakeFruit("plum");
    Fruit* fruit = component->GetFruit();
    ASSERT_NE(fruit, nullptr);
    Cut(fruit);
    component->Update(0.016f);
    // The second update would raise the count to 2 if the component reported the same cut again.
    component->Update(0.016f);
    EXPECT_EQ(s_slices, 1);
    EXPECT_EQ(component->GetFruit(), nullptr);

    // Cleared so that the message found below can only come from the component without a listener.
    log.Clear();
    ComponentFruit* unheard = MakeFruit("plum", 100.0f, 100.0f, false);
    Cut(unheard->GetFruit());
    unheard->Update(0.016f);
    EXPECT_TRUE(log.MessageContains(" UNHANDLED FRUIT ACTION - fruit"));
}

TEST_F(FruitComponentTest, WithRecreateANewFruitComesInOnceTheCutOneHasGone)
{
    ComponentFruit* component = MakeFruit("kiwifruit");
    component->SetProperty<bool>("recreate", true);
    Fruit* first = component->GetFruit();
    Cut(first);
    component->Update(0.016f);
    component->Update(0.016f);
    EXPECT_EQ(s_slices, 1);
    EXPECT_EQ(component->GetFruit(), first) << "kept until it has gone";
    // Nothing updates the actors in this test, so the flag is set by hand. Until it is set the
    // component holds on to the cut fruit, and the first update after it makes the replacement.
    first->m_flags |= Entity::FLAG_DEAD;
    component->Update(0.016f);
    Fruit* second = component->GetFruit();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_scale.y, 0.0f) << "shown from the next update";
    component->Update(0.016f);
    EXPECT_GT(second->m_scale.y, 0.0f);
    // Also tells the new fruit from the old one, which was cut.
    EXPECT_FALSE(second->IsSliced());
}

// The scatter is a global call that names no component. The component finds out in its next Update
// and lets go of the fruit, as after a cut, but the slice count stays at 0.
TEST_F(FruitComponentTest, AScatteredFruitIsForgottenWithoutAnEvent)
{
    ComponentFruit* component = MakeFruit("apple");
    ScatterMenuFruit();
    component->Update(0.016f);
    EXPECT_EQ(s_slices, 0);
    EXPECT_EQ(component->GetFruit(), nullptr);
}

// A component holds either a fruit or a bomb, never both in these checks, and the type name is
// accepted as "Bomb" and as "bomb".
TEST_F(FruitComponentTest, ABombComponentAndASwitchFromFruitToBomb)
{
    ComponentFruit* bombComponent = MakeFruit("Bomb");
    ASSERT_NE(bombComponent->GetBomb(), nullptr);
    EXPECT_EQ(bombComponent->GetFruit(), nullptr);
    // No rotation speed was set, so this is the default that BombSpinRate gives for a z of 0.
    EXPECT_EQ(bombComponent->GetBomb()->m_spinSpeed[0], 5);
    Cut(bombComponent->GetBomb());
    bombComponent->Update(0.016f);
    bombComponent->Update(0.016f);
    EXPECT_EQ(s_slices, 1);
    EXPECT_EQ(bombComponent->GetBomb(), nullptr);

    ComponentFruit* component = MakeFruit("apple", 50.0f, 50.0f);
    Fruit* fruit = component->GetFruit();
    component->SetProperty<Vellum::AsciiString>("fruittype", Vellum::AsciiString("bomb"));
    // The change of type acts without an update. The old fruit is flagged, not deleted on the
    // spot, so its pointer can still be read here.
    EXPECT_TRUE(Entity::FLAG_DEAD & fruit->m_flags);
    EXPECT_EQ(component->GetFruit(), nullptr);
    ASSERT_NE(component->GetBomb(), nullptr);

    // Destroying the component kills its bomb, which then no longer points back at it.
    Bomb* bomb = component->GetBomb();
    Vellum::Component* doomed = component;
    ui->DeleteComponent(doomed);
    ui->Update(0.0f);
    EXPECT_TRUE(Entity::FLAG_DEAD & bomb->m_flags);
    // The dead bomb is still in memory after its component has gone, so an owner left in place
    // would point at a deleted object.
    EXPECT_EQ(bomb->m_owner, nullptr);
}

// Both switches act at once, without an update. The fruit is fetched again after enabling, because
// the old pointer still refers to the dead one.
TEST_F(FruitComponentTest, DisablingKillsTheFruitAndEnablingMakesANewOne)
{
    ComponentFruit* component = MakeFruit("apple");
    Fruit* fruit = component->GetFruit();
    component->SetEnabled(false);
    EXPECT_TRUE(Entity::FLAG_DEAD & fruit->m_flags);
    EXPECT_EQ(component->GetFruit(), nullptr);
    component->SetEnabled(true);
    ASSERT_NE(component->GetFruit(), nullptr);
    EXPECT_FALSE(Entity::FLAG_DEAD & component->GetFruit()->m_flags);
}

TEST_F(FruitComponentTest, ABackRequestSlicesOnlyTheFruitOfComponentsThatRespondToIt)
{
    ComponentFruit* plain = MakeFruit("apple", 100.0f, 100.0f);
    ComponentFruit* back = MakeFruit("plum", 300.0f, 100.0f);
    // The property is added to this one component; the plain one lacks it altogether, which the
    // check below relies on.
    back->SetOrAddProperty<bool>(Vellum::AsciiString("respondsToBackButton"), true);
    // Taking input, as a shown page's fruit do (and as the blade needs to cut them).
    for (Vellum::Component* taking : {screen, static_cast<Vellum::Component*>(plain), static_cast<Vellum::Component*>(back)})
    {
        taking->SetInputEnabled(true);
    }
    EXPECT_FALSE(plain->RespondsToBackButton()) << "missing counts as false";
    SetBackRequested(true);
    plain->Update(0.016f);
    back->Update(0.016f);
    SetBackRequested(false);
    EXPECT_FALSE(plain->GetFruit()->IsSliced());
    // The request is already off, so this update can only pass on the cut made before. The count
    // of 1 covers both components, so the plain one reported nothing.
    back->Update(0.016f);
    EXPECT_EQ(s_slices, 1);

    // A back fruit whose page animates out, its input off, is left alone.
    ComponentFruit* leaving = MakeFruit("pear", 200.0f, 200.0f);
    leaving->SetOrAddProperty<bool>(Vellum::AsciiString("respondsToBackButton"), true);
    // This component has the property and sits on a screen that takes input, so its own switch is
    // all that keeps the fruit whole.
    leaving->SetInputEnabled(false);
    SetBackRequested(true);
    leaving->Update(0.016f);
    SetBackRequested(false);
    EXPECT_FALSE(leaving->GetFruit()->IsSliced()) << "a page on its way out takes no back";
}

// Every damaged copy must end in one of two ways: a component of the right type that survives
// loading and two updates, or no component and at least one report.
TEST_F(FruitComponentTest, DamagedTemplatesOfTheGamesComponentsGiveALogNeverACrash)
{
    const char* const types[] = {"ComponentFruit",       "ComponentBackgroundControl", "ComponentScore",
                                 "ComponentTextValue",   "ComponentGameTimer",         "ComponentChallengeScore",
                                 "ComponentChallengeTotalScore", "ComponentLeaderboard"};
    PutBuiltTemplates();
    for (const char* type : types)
    {
        std::string file = std::string("ui/components/") + type + ".xml";
        for (char& c : file)
        {
            // The cast is needed because tolower is undefined for negative values, which a plain
            // char may hold. The built names are lower case: ComponentFruit is read from
            // componentfruit.xml.
            c = char(std::tolower(static_cast<unsigned char>(c)));
        }
        const std::string good = ReadBuilt(file);
        ASSERT_FALSE(good.empty()) << file;
        for (const std::string& copy : VellumTest::DamagedCopies(good, 12, 12))
        {
            SCOPED_TRACE(std::string(type) + ":\n" + copy);
            // One capture per copy, so a report about an earlier copy cannot excuse a silent
            // refusal of this one.
            VellumTest::ReportCapture capture;
            StartUI();
            files.Put(file, copy);
            Vellum::Component* made = ui->CreateComponent(Vellum::AsciiString(type));
            if (made != nullptr)
            {
                EXPECT_EQ(made->GetTypeInfo()->GetName(), type);
                screen->AddChild(made);
                made->FinishLoading();
                made->Update(0.016f);
                made->Update(0.016f);
            }
            else
            {
                EXPECT_FALSE(capture.Reports().empty()) << "refused without a word";
            }
            // Done inside the capture's scope, so reports made while the components go are caught
            // too.
            VellumTest::ResetUIManager();
        }
        // The good text goes back before the next type, so only one template is damaged at a time.
        files.Put(file, good);
    }
    actors->DestroyAllEntities();
    // The last reset left screen pointing at a component of the old UI; this sets it again.
    StartUI();
}

TEST_F(FruitComponentTest, DamagedCopiesOfTheCompiledGalleryScreenGiveALogNeverACrash)
{
    const std::string good = ReadBuilt("ui/screens/hudgallery.uiscreen");
    ASSERT_FALSE(good.empty()) << "the gallery screen is compiled by the build";
    PutBuiltTemplates();
    {
        // The undamaged screen is shown first, which proves that a refusal further down comes from
        // the damage.
        VellumTest::ReportCapture capture;
        files.Put("ui/screens/hudgallery.uiscreen", good);
        Vellum::Component* shown = ui->DisplayScreen(Vellum::AsciiString("hudgallery"));
        ASSERT_NE(shown, nullptr) << capture.Interleaved();
        EXPECT_NE(shown->GetComponent(Vellum::AsciiString("fruits.apple")), nullptr);
        ui->Update(0.016f);
    }
    for (const std::string& copy : VellumTest::DamagedCopies(good, 40, 60))
    {
        VellumTest::ReportCapture capture;
        StartUI();
        files.Put("ui/screens/hudgallery.uiscreen", copy);
        if (ui->DisplayScreen(Vellum::AsciiString("hudgallery")) == nullptr)
        {
            // Refused, and said why.
            EXPECT_FALSE(capture.Reports().empty()) << "a copy of " << copy.size() << " bytes";
        }
        // Runs after a refusal as well, so a half-read screen left in the manager would show up
        // here.
        ui->Update(0.016f);
        ui->Update(0.016f);
        // Components first, then their entities, the same order as in TearDown.
        VellumTest::ResetUIManager();
        actors->DestroyAllEntities();
    }
    StartUI();
}

namespace
{
// text with the first from made to (as long), or empty when text has no from.
std::string Renamed(std::string text, const std::string& from, const std::string& to)
{
    // Both names must have the same length, so that everything after them in a compiled file stays
    // at its offset: ComponentFruit and ComponentFruix have 14 letters each. The empty result lets
    // the caller assert that the name was really found.
    const size_t at = text.find(from);
    return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
}
} // namespace

// The two cases end differently. A screen with a child of an unknown type is refused as a whole,
// while a component whose template has one is still built, only without that child. Both must name
// the unknown type in a report.
TEST_F(FruitComponentTest, ChildrenOfAnUnknownTypeInTheGalleryScreenOrATemplateAreReportedNeverBuiltOrUsed)
{
    PutBuiltTemplates();
    // The compiled screen names each type once in its table: the menu fruit become a type nobody builds.
    const std::string goodScreen = ReadBuilt("ui/screens/hudgallery.uiscreen");
    const std::string screenFile = Renamed(goodScreen, "ComponentFruit", "ComponentFruix");
    ASSERT_FALSE(screenFile.empty());
    {
        // A screen that cannot be built whole is not shown.
        VellumTest::ReportCapture capture;
        files.Put("ui/screens/hudgallery.uiscreen", screenFile);
        EXPECT_EQ(ui->DisplayScreen(Vellum::AsciiString("hudgallery")), nullptr);
        ui->Update(0.016f);
        EXPECT_NE(capture.Interleaved().find("ComponentFruix"), std::string::npos) << capture.Interleaved();
    }
    {
        // Nothing of the broken one is left behind: the whole screen shows once it is whole again.
        VellumTest::ReportCapture capture;
        files.Put("ui/screens/hudgallery.uiscreen", goodScreen);
        Vellum::Component* shown = ui->DisplayScreen(Vellum::AsciiString("hudgallery"));
        ASSERT_NE(shown, nullptr) << capture.Interleaved();
        // Asking by type shows that the child is a real fruit component and not just something
        // with that id.
        EXPECT_NE(shown->GetComponent<ComponentFruit>(Vellum::AsciiString("fruits.apple")), nullptr);
        ui->Update(0.016f);
    }
    VellumTest::ResetUIManager();
    actors->DestroyAllEntities();

    // The leaderboard's template with its button of an unknown type.
    StartUI();
    const std::string good = ReadBuilt("ui/components/componentleaderboard.xml");
    // The quotes are part of the search, so a longer name that merely contains ComponentButton is
    // not hit.
    const std::string broken = Renamed(good, "\"ComponentButton\"", "\"NoSuchComponent\"");
    ASSERT_FALSE(broken.empty());
    {
        VellumTest::ReportCapture capture;
        files.Put("ui/components/componentleaderboard.xml", broken);
        Vellum::Component* board = ui->CreateComponent(Vellum::AsciiString("ComponentLeaderboard"));
        EXPECT_NE(capture.Interleaved().find("NoSuchComponent"), std::string::npos) << capture.Interleaved();
        ASSERT_NE(board, nullptr) << capture.Interleaved();
        screen->AddChild(board);
        board->FinishLoading();
        // One and a half seconds in three steps, in which the board has to run without its button.
        for (int i = 0; i < 3; ++i)
        {
            board->Update(0.5f);
        }
        // The path names the button inside addFriends; null means the child was left out and
        // nothing was put in its place.
        EXPECT_EQ(board->GetComponent(Vellum::AsciiString("addFriends.button")), nullptr);
        VellumTest::ResetUIManager();
    }
    files.Put("ui/components/componentleaderboard.xml", good);
    StartUI();
}
