// The game task on an EGL pbuffer with the build's data: its bring-up and exit, the order of its UI layers and
// HUD masks in a frame, and the critical-hit and bomb flashes at set timers; the traced order of the steps of
// its bring-up, its update's branches (paused, in play, the game-over sequence, held by the developer menu),
// its render with and without drawing, and its exit.
#include "engine/display/displaymanager.h"
#include "engine/font/fontinterface.h"
#include "engine/sound/soundmanager.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/uimessagedatadraw.h"
#include "engine/userinterface/uimessagelistener.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/controls/misscontrol.h"
#include "game/controls/timecontrol.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/core/steptrace.h"
#include "game/debug/developermenu.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/splatentity.h"
#include "game/entities/splatpool.h"
#include "game/entity/entity.h"
#include "game/gamestartup.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametask.h"
#include "game/gametask/gametask_internal.h"
#include "game/hud/hud.h"
#include "game/hud/hudcontrol.h"
#include "game/hud/tutorialcontrol.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/screens/mainscreen.h"
#include "game/screens/resultsscreen.h"
#include "game/sound/musicplayer.h"
#include "game/wavemanager/wavemanager.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/game/gametask/gametasktesting.h"
#include "tests/game/modes/stubmodecontrol.h"
#include "tests/support/reportcapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Pulpstrike::gameWork;
using Steps = std::vector<std::string>;

namespace
{
// The layers and masks one frame drew, in order.
std::vector<int> s_uiLayers;
// Both lists outlive a test, so whoever reads them clears them just before the frame it wants to
// look at.
std::vector<int> s_hudMasks;

// Called for each message the UI manager passes to its listeners. It leaves the response and the
// handled flag as they came, so watching a frame does not change how its messages are dealt with.
void RecordDraw(const Vellum::UIMessage& message, Vellum::UIMessageResponse& response, bool& handled)
{
    (void)response;
    (void)handled;
    // The type is checked before the cast below, because the data pointer has a type of its own
    // for each kind of message and is read as draw data just for Draw. A draw message without data
    // is passed over.
    if (message.type == Vellum::UIMessageType::Draw && message.data != nullptr)
    {
        s_uiLayers.push_back(static_cast<const Vellum::UIMessageDataDraw*>(message.data)->layer);
    }
}

// A HUD control in every layer that notes each mask it is drawn with.
class RecordingControl : public Pulpstrike::HUDControl
{
public:
    // -1 sets every bit of the mask, so whichever single layer bit the HUD draws with, this
    // control belongs to it.
    RecordingControl() { SetLayerMask(-1); }
    void DrawLayer(const Vector3* tint, Vellum::u32 layerMask) override
    {
        (void)tint;
        // Kept as a signed int so that the list compares directly with a plain vector of ints; the
        // masks expected here are small, 512 at most.
        s_hudMasks.push_back(int(layerMask));
    }
    void Update(float dt) override
    {
        (void)dt;
        // The count tells a held HUD (0 after an update) from one that ran in one step (1) or in
        // several smaller ones (2).
        ++updates;
    }
    int updates = 0;
};

// The steps of the task's entries, as traced, in their order.
const Steps kBringUp = {"displaySetting", "hud",          "missPopups",    "timeControl", "taskStarted",
                        "developerMenu",  "soundManager", "actorManager",  "tutorial",    "userInterface",
                        "background",     "precreate",    "flashTexture",  "splatPool",   "mainScreen",
                        "menus",          "hudControls",  "probabilities", "inputActions", "modeData",
                        "resumeWaves",    "uiUpdate",     "audioOptions",  "displayFlag"};

// The update's steps before its branch and after it.
const Steps kUpdateBefore = {"notification", "pauseLock", "pointerFlags", "input", "background", "audio",
                             "developerMenu"};
// These steps run after the paused branch as well as after play, so a step moved from here into a
// branch changes the traces of the other branches too.
const Steps kUpdateAfter = {"particles", "camera",  "hud",    "fastForward", "networks",
                            "fuse",      "restart", "uiMask", "uiUpdate"};

// The order is what decides which picture covers which: a later pass paints over an earlier one.
// The last entry, "afterPasses", is not a drawing pass and also runs for a frame that is not
// drawn.
const Steps kRenderPasses = {"clear",         "pointer",        "uiBack",      "frontEndReady", "splats",
                             "ui99",          "darkening",      "actors",         "hudBehind",   "ghostsAndBlasts",
                             "raysAndFlashes", "particlesBack", "trailCamera", "trails",        "particlesField",
                             "sliceFlashes",  "hudMain",        "hudFront",    "critHit",       "uiLayers",
                             "particlesTop",  "bombFlash",      "top",         "afterPasses"};

// Saving comes first, while the HUD and the entities still exist; they go near the end, and the
// task's own flags last.
const Steps kExit = {"save", "uiDestroy", "fuseSound", "slashSlots", "releaseData", "hud", "entities", "taskFlags"};

// Builds the whole expected trace of one update. For a paused frame that is 7 steps before, 1 in
// the branch and 9 after, 17 in all; a frame in play has 4 in its branch and so 20.
Steps Concat(const Steps& a, const Steps& b, const Steps& c)
{
    // A copy, so that the shared constant lists stay as they are for the next case.
    Steps all = a;
    all.insert(all.end(), b.begin(), b.end());
    all.insert(all.end(), c.begin(), c.end());
    return all;
}

// The game task brought up as the program does (gametasktesting.h), with a centre-pixel reader and a step
// trace of one update.
class GameTaskTest : public PulpstrikeTest::GameTaskTestBase
{
protected:
    // The pixel at the pbuffer's centre after the camera's plain pass over black and draw().
    template <typename Draw> std::array<int, 4> CentreAfter(Draw draw)
    {
        // Over opaque black a blended colour reads back as colour times alpha, which lets the
        // tests work out the expected channel by hand.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Just the colour buffer was cleared above. With the depth test on, depth values left from
        // an earlier frame could reject the flash.
        display->SetDepthTest(false);
        // The camera's matrices have to be in place before draw(), which places its quads in the
        // game's units.
        camera.Apply(Pulpstrike::FruitCamera::kApplyPlain, true);
        draw();
        // Read straight after the drawing, with no display frame begun or ended around it, so
        // nothing else is painted over the pixel.
        return VellumTest::ReadPixel(VellumTest::kPbufferWidth / 2, VellumTest::kPbufferHeight / 2);
    }

    // The steps one update ran.
    Steps TracedUpdate(bool active)
    {
        // Starting a trace drops the steps noted before, so the result holds this one update and
        // not the bring-up or an earlier case.
        Pulpstrike::StartStepTrace();
        Pulpstrike::GameTaskUpdate(1.0f / 60.0f, active);
        return Pulpstrike::TracedSteps();
    }
};
} // namespace

// Follows one full life of the task: the state after the fixture's bring-up, a repeated enter, an
// exit, and an enter after it.
TEST_F(GameTaskTest, BringsTheGameUpOnceAndItsExitTearsItDown)
{
    ASSERT_TRUE(Pulpstrike::IsGameTaskStarted());
    Pulpstrike::HUD* hud = gameWork.hud;
    ASSERT_NE(hud, nullptr);
    // 12 miss pop-ups, the clock, the main screen and the tutorial, in that order.
    ASSERT_EQ(hud->GetControls().size(), 15u);
    // The 12 pop-ups take indices 0 to 11, so the clock is at 12 and the total is 12 + 3 = 15. The
    // casts give the base-class pointers that the HUD's list stores.
    EXPECT_EQ(hud->GetControls()[12], static_cast<Pulpstrike::HUDControl*>(gameWork.timeControl));
    EXPECT_EQ(hud->GetControls()[13], static_cast<Pulpstrike::HUDControl*>(gameWork.mainScreen));
    EXPECT_EQ(hud->GetControls()[14], static_cast<Pulpstrike::HUDControl*>(gameWork.tutorialControl));
    EXPECT_FLOAT_EQ(gameWork.timeControl->GetStartTime(), 90.9f);
    EXPECT_TRUE(gameWork.mainScreen->IsPersistent());
    // The menu comes up through its intro; the first update settles it.
    EXPECT_EQ(gameWork.mainScreen->GetState(), Pulpstrike::MainScreen::kStateReturning);
    EXPECT_EQ(Pulpstrike::Entity::GetHeapSize(), 0x20000u);
    EXPECT_NE(Pulpstrike::GetFlashTexture(), nullptr);
    EXPECT_EQ(Pulpstrike::GetSplatPoolSize(), 256);
    // The state of the menus: no round is being played, and the transition value is at its
    // starting point of -1.
    EXPECT_TRUE(gameWork.roundOver);
    EXPECT_FLOAT_EQ(gameWork.menuTransition, -1.0f);

    // This pointer is used again after the exit below. The manager object outlives the task; what
    // the exit takes away is its initialised state.
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    ASSERT_TRUE(ui->IsInitialised());
    EXPECT_EQ(ui->GetCurrentSkuName(), "~iPhone");
    EXPECT_NE(ui->GetComponent("Background.backdrop"), nullptr);
    EXPECT_NE(ui->GetComponent("mainscreen.title"), nullptr);
    bool listening = false;
    const Vellum::UIMessageListenerList& listeners = ui->GetMessageListenerList();
    // The list is searched by name, and the flag gathers the result over all entries, so the
    // listener's place in the list does not matter.
    for (Vellum::s32 i = 0; i < listeners.GetSize(); ++i)
    {
        listening = listening || listeners.Get(i)->GetName() == "PulpstrikeMxG_Global";
    }
    EXPECT_TRUE(listening);

    // A second enter without an exit brings nothing up again.
    Pulpstrike::GameTaskEnter(0);
    // The same pointer shows that the HUD was not rebuilt, and the same count of 15 that no
    // control was added to it a second time.
    EXPECT_EQ(gameWork.hud, hud);
    EXPECT_EQ(hud->GetControls().size(), 15u);

    // From here on the hud pointer taken above must not be used, as the exit deletes what it
    // points to. The checks go through gameWork, whose pointers the exit sets to null.
    Pulpstrike::GameTaskExit();
    EXPECT_FALSE(Pulpstrike::IsGameTaskStarted());
    EXPECT_EQ(gameWork.hud, nullptr);
    EXPECT_EQ(gameWork.mainScreen, nullptr);
    EXPECT_EQ(gameWork.timeControl, nullptr);
    EXPECT_EQ(gameWork.tutorialControl, nullptr);
    EXPECT_EQ(Pulpstrike::MissControl::GetPoolCount(), 0);
    EXPECT_EQ(Pulpstrike::Entity::GetHeapSize(), 0u);
    EXPECT_FALSE(ui->IsInitialised());

    // The next enter brings it all up again.
    Pulpstrike::GameTaskEnter(0);
    EXPECT_TRUE(Pulpstrike::IsGameTaskStarted());
    EXPECT_NE(gameWork.hud, nullptr);
}

// Shows in three steps that the entities made ahead are marked for reuse, that an actor update
// takes them out of the live lists, and that creating new ones then costs no heap.
TEST_F(GameTaskTest, TheBringUpParksThirtyFruitBombsAndBlastsThatTheFirstOnesInPlayReuse)
{
    Pulpstrike::ActorManager* actors = Pulpstrike::ActorManager::GetInstance();
    for (const int type : {Pulpstrike::kEntityTypeFruit, Pulpstrike::kEntityTypeBomb,
                           Pulpstrike::kEntityTypeBombBlast})
    {
        SCOPED_TRACE(type);
        // The main menu's fruit come after the parked ones: the menu is built at the bring-up.
        if (type == Pulpstrike::kEntityTypeFruit)
        {
            // Fruit can number more than 30, so this is a lower bound; bombs and blasts have no
            // such extras and must match exactly.
            ASSERT_GE(actors->GetCount(type), 30u);
        }
        else
        {
            ASSERT_EQ(actors->GetCount(type), 30u);
        }
        // Covers the first 30 entries alone. Any menu fruit sit behind them and are alive, so
        // running on to the end of the list would fail.
        for (int i = 0; i < 30; ++i)
        {
            // Masking with both flags and comparing with both requires the two together; an entity
            // that is just dead or just asleep does not pass.
            const Vellum::u32 flags = actors->GetEntityAt(type, i)->m_flags;
            EXPECT_EQ(flags & (Pulpstrike::Entity::FLAG_DEAD | Pulpstrike::Entity::FLAG_ASLEEP),
                      Pulpstrike::Entity::FLAG_DEAD | Pulpstrike::Entity::FLAG_ASLEEP);
        }
    }
    // A step of no time moves nothing, but it still sweeps the dead entities out of the lists,
    // after which the bomb count is 0.
    actors->Update(0.0f);
    EXPECT_EQ(actors->GetCount(Pulpstrike::kEntityTypeBomb), 0u) << "all parked for reuse";
    // Measured after the sweep. From here each creation that takes a parked entity leaves the
    // figure as it is, while a fresh allocation would lower it.
    const Vellum::u32 free = Pulpstrike::Entity::GetHeapFree();
    for (int i = 0; i < 30; ++i)
    {
        // Creating and initialising alternates between the two types, 60 entities in all, so each
        // type has to find its own parked ones.
        actors->CreateEntity(Pulpstrike::kEntityTypeBomb)->Init(0, 0, 0);
        actors->CreateEntity(Pulpstrike::kEntityTypeBombBlast)->Init(0, 0, 0);
    }
    EXPECT_EQ(Pulpstrike::Entity::GetHeapFree(), free) << "the first 30 of each come from the parked ones";
}

TEST_F(GameTaskTest, AFrameDrawsTheUiLayersInTheirOrderTheTopOnceAndTheHudMasksBetween)
{
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    Vellum::Component* background = ui->GetComponent("Background");
    ASSERT_NE(background, nullptr);
    // Something in every layer the game's screens will use (0 and 1 are the backdrop's and the title's).
    for (int layer : {2, 3, 99, 100})
    {
        // The quads hang on the backdrop component and are named after their layer, "layer2" to
        // "layer100", so that no two share a name.
        Vellum::Component* quad =
            ui->CreateChildComponent(background, "ComponentQuad", Vellum::AsciiString(("layer" + std::to_string(layer)).c_str()));
        ASSERT_NE(quad, nullptr);
        quad->SetProperty<int>("layer", layer);
    }
    RecordingControl* control = new RecordingControl(); // the HUD owns it
    gameWork.hud->AddControl(control, false);
    // The recorder lives on the stack while the manager keeps its address, so it has to be removed
    // again before this function returns.
    Vellum::UIMessageListener recorder("recorder", &RecordDraw);
    ui->AddMessageListener(&recorder);

    Pulpstrike::GameTaskUpdate(1.0f / 60.0f, true);
    // Cleared after the update and right before the render, so that what is compared comes from
    // the render alone.
    s_uiLayers.clear();
    s_hudMasks.clear();
    display->BeginFrame();
    Pulpstrike::GameTaskRender(1.0f / 60.0f, true);
    display->EndFrame();
    ui->RemoveMessageListener(&recorder);

    // The order is not numeric: 99 and 100 are drawn after 0 but before 1, and 1337 closes the
    // frame. Each number occurring once also shows that no layer is drawn twice.
    EXPECT_EQ(s_uiLayers, (std::vector<int>{0, 99, 100, 1, 2, 3, 1337}));
    // Each mask is a single bit. The control is in every layer and therefore notes all five
    // passes, in the order in which the HUD is asked to draw them.
    EXPECT_EQ(s_hudMasks, (std::vector<int>{64, 128, 1, 8, 512}));

    // A frame that is not drawn draws nothing.
    s_uiLayers.clear();
    s_hudMasks.clear();
    // The recorder has been removed by now, so for this frame it is the HUD masks that carry the
    // proof.
    Pulpstrike::GameTaskRender(1.0f / 60.0f, false);
    EXPECT_TRUE(s_uiLayers.empty());
    EXPECT_TRUE(s_hudMasks.empty());
}

// Sets the flash's timer by hand and reads the screen's centre at each value, so that no update
// runs in between and the expected numbers are exact.
TEST_F(GameTaskTest, TheCriticalHitFlashGrowsOverItsFirstTenthAndFadesWithItsTimer)
{
    Pulpstrike::StartCritHit(Vector3(10.0f, 20.0f, 0.0f), Colour(255, 0, 0, 255));
    // The flash lasts half a second, and its timer counts down from here to 0.
    EXPECT_FLOAT_EQ(gameWork.critHitTime, 0.5f);
    EXPECT_EQ(Pulpstrike::GetCritHitColour(), Colour(255, 0, 0, 255));
    const struct
    {
        float time;
        // For example, at 0.45 s this is 255 * 0.45 = 114.75, and at 0.2 s it is 51. At 0.5 s the
        // alpha would give about 127, but the flash still has no size and leaves the black.
        int red; // over black: the colour times alpha = 255 * time
    } cases[] = {
        {0.5f, 0},    // the flash has no size yet
        {0.45f, 114}, // half grown (7500 units) covers the virtual screen
        {0.2f, 51},
        {0.0f, 0},
    };
    for (const auto& c : cases)
    {
        gameWork.critHitTime = c.time;
        const auto centre = CentreAfter([] { Pulpstrike::DrawCritHit(); });
        // A tolerance of 2 takes up the rounding of the blend and of the colour buffer.
        EXPECT_NEAR(centre[0], c.red, 2) << "at " << c.time << " s";
        // The flash is pure red over black, so any green would come from something else being
        // drawn.
        EXPECT_EQ(centre[1], 0) << "at " << c.time << " s";
    }
}

TEST_F(GameTaskTest, TheBombFlashGrowsFromTheBombThenFadesOutWithTheGameOverTimer)
{
    // The origin is the middle of the view, so the pixel read at the centre lies on the bomb
    // itself.
    Pulpstrike::SetBombPoint(Vector3(0.0f, 0.0f, 0.0f));
    const struct
    {
        float time;
        // A range instead of one value, since the glow's picture has a share in the grey. Half
        // faded is 255 / 2 = 127.5, inside 115 to 135.
        int low, high; // the centre's grey over black
    } cases[] = {
        {2.0f, 0, 0},     // not started
        {1.0f, 240, 255}, // grown over the screen, opaque
        {0.5f, 115, 135}, // half faded
    };
    for (const auto& c : cases)
    {
        // The flash has no timer of its own; its size and fade follow from the time left in the
        // game-over sequence.
        gameWork.gameOverTime = c.time;
        const auto centre = CentreAfter([] { Pulpstrike::DrawBombFlash(); });
        EXPECT_GE(centre[0], c.low) << "at " << c.time << " s";
        EXPECT_LE(centre[0], c.high) << "at " << c.time << " s";
    }
    // Far from the bomb the grown flash's glow has faded to nothing: it is centred on the bomb point.
    Pulpstrike::SetBombPoint(Vector3(-200000.0f, 0.0f, 0.0f));
    gameWork.gameOverTime = 1.0f;
    // The same moment gave at least 240 with the bomb at the centre, so a value under 16 can come
    // from the distance alone.
    EXPECT_LT(CentreAfter([] { Pulpstrike::DrawBombFlash(); })[0], 16);
}

// The update mask chooses which groups of UI components advance: one bit while paused, all of them
// in play.
TEST_F(GameTaskTest, APausedFrameMarksTheGameResumableAndUpdatesOnlyThePauseMenusGroup)
{
    gameWork.paused = true;
    // Here gameWork.paused is set as well as the frame being inactive. The developer menu's test
    // takes the paused step without setting it, and there the flag stays false.
    Pulpstrike::GameTaskUpdate(0.1f, false);
    EXPECT_TRUE(save.hasGameState);
    // 2 is bit 1 alone, so the other groups stand still behind the pause menu.
    EXPECT_EQ(Vellum::UserInterfaceManager::GetInstance()->GetUpdateMask(), 2u);
    gameWork.paused = false;
    Pulpstrike::GameTaskUpdate(0.1f, true);
    EXPECT_TRUE(save.hasGameState) << "no game-over sequence runs";
    // All 32 bits are set again by the first active update, which means that no separate call is
    // needed on resuming.
    EXPECT_EQ(Vellum::UserInterfaceManager::GetInstance()->GetUpdateMask(), 0xFFFFFFFFu);
}

TEST_F(GameTaskTest, TheFastForwardFactorFallsBackToOneAtTenPerSecond)
{
    Pulpstrike::SetTimeScale(3.0f);
    Pulpstrike::GameTaskUpdate(0.1f, true);
    // 3 - 10 * 0.1 = 2, still above 1, so it is kept as it is.
    EXPECT_FLOAT_EQ(Pulpstrike::GetTimeScale(), 2.0f);
    Pulpstrike::GameTaskUpdate(0.1f, true);
    EXPECT_FLOAT_EQ(Pulpstrike::GetTimeScale(), 1.0f) << "2 - 1 is not above 1";
    EXPECT_FLOAT_EQ(Pulpstrike::GetParticleFrameScale(), 1.0f);
}

TEST_F(GameTaskTest, ARequestedResumeTogglesThePauseAfterTheFrame)
{
    gameWork.paused = true;
    Pulpstrike::RequestPauseToggle();
    // With drawing off the render still runs its work after the passes, and that is where the
    // request is taken up.
    Pulpstrike::GameTaskRender(0.0f, false);
    EXPECT_FALSE(gameWork.paused);
    // A request while not paused waits.
    Pulpstrike::RequestPauseToggle();
    Pulpstrike::GameTaskRender(0.0f, false);
    // The request must not turn into a pause: the toggle works in one direction here, from paused
    // to running.
    EXPECT_FALSE(gameWork.paused);
}

// Covers the three conditions of the request in turn: music off, music on for the first time, and
// a later frame when the request has already been made.
TEST_F(GameTaskTest, TheMenuMusicIsAskedForOnceOnTheFirstMenuUpdateWithMusicOn)
{
    // Once per program run: this test stands for the run's first menu frame.
    Pulpstrike::TaskState().menuMusicStarted = 0;
    Pulpstrike::MusicPlayer& music = Pulpstrike::MusicPlayer::GetInstance();
    // Copied into a string, so that the later comparison is by content and with the value from
    // before the update.
    const std::string before = music.GetTrackPath();
    gameWork.musicOn = false;
    // This frame must not use up the one request either, or the frame below with music on would
    // ask for nothing.
    Pulpstrike::GameTaskUpdate(0.016f, true);
    EXPECT_EQ(music.GetTrackPath(), before) << "asked for with music off";

    gameWork.musicOn = true;
    Pulpstrike::GameTaskUpdate(0.016f, true);
    // The player puts the "Music/" folder in front of the name it is given, as the track set below
    // shows too.
    EXPECT_STREQ(music.GetTrackPath(), "Music/Music-menu");
    // Another track set later is not replaced by the menus' request.
    music.SetTrack("Music-act1");
    Pulpstrike::GameTaskUpdate(0.016f, true);
    EXPECT_STREQ(music.GetTrackPath(), "Music/Music-act1");
}

// The menus run the waves with no mode controller: the shipped wave lists loaded and the field's fruit list
// too, ten seconds of menu frames throw no fruit behind the menus.
TEST_F(GameTaskTest, TheMainMenuThrowsNoFruitForTenSecondsOfFrames)
{
    // The fruit and the waves are loaded on purpose. Without them nothing could be thrown, and a
    // count of 0 would say nothing about the menus.
    ASSERT_TRUE(Pulpstrike::LoadFruitList());
    Pulpstrike::WaveManager& waves = Pulpstrike::WaveManager::GetInstance();
    waves.Init();
    ASSERT_FALSE(waves.GetList(0).empty()) << "the shipped classic waves";
    // No mode controller is the very condition under test, so it is checked and not taken for
    // granted.
    ASSERT_EQ(Pulpstrike::GetModeControl(), nullptr);
    int most = 0;
    // 600 frames at 1/60 s make the ten seconds.
    for (int frame = 0; frame < 60 * 10; ++frame)
    {
        Pulpstrike::GameTaskUpdate(1.0f / 60.0f, true);
        int thrown = 0;
        Pulpstrike::ActorManager* actors = Pulpstrike::ActorManager::GetInstance();
        Pulpstrike::ActorManager::Iterator it;
        // Walks the live fruit through the manager's own iterator, which keeps the position
        // between the two calls.
        for (Pulpstrike::Entity* e = actors->GetFirst(Pulpstrike::kEntityTypeFruit, it); e != nullptr;
             e = actors->GetNext(Pulpstrike::kEntityTypeFruit, it))
        {
            const auto* fruit = static_cast<const Pulpstrike::Fruit*>(e);
            // The parked fruit are dead and the menu's own fruit are marked, so both stay out of
            // the count; what is left would have come from a wave.
            thrown += (e->m_flags & Pulpstrike::Entity::FLAG_DEAD) == 0 && !fruit->m_isMenuFruit ? 1 : 0;
        }
        // The highest count of any frame is kept, because a fruit thrown early could have fallen
        // out of the field again before the last frame.
        most = std::max(most, thrown);
    }
    EXPECT_EQ(most, 0) << "fruit flew behind the menus";
    waves.Shutdown();
    Pulpstrike::FreeFruitData();
}

// The task's second music fade and its time-scale ramp, which nothing in the game uses: the fade moves a
// level of its own by 4 x dt, towards full with music on and back with it off, and the music volume follows;
// the ramp puts the time scale back to 1 and records where it would go and how fast.
TEST_F(GameTaskTest, TheSecondMusicFadeAndTheTimeScaleRampKeepTheirValues)
{
    Vellum::SoundManager* sound = Vellum::SoundManager::GetInstance();
    // The level runs from 0, silent, down to -1, full. Starting from 0 makes the first step
    // predictable.
    Pulpstrike::TaskState().musicFadeLevel = 0.0f;
    gameWork.musicOn = true;
    Pulpstrike::UpdateMusicFade(0.1f);
    // 0 - 4 * 0.1 = -0.4.
    EXPECT_FLOAT_EQ(Pulpstrike::GetMusicFadeLevel(), -0.4f);
    const float partVolume = sound->GetMusicVolume();
    Pulpstrike::UpdateMusicFade(1.0f);
    // -0.4 - 4 * 1.0 would be -4.4, and the level stops at -1.
    EXPECT_FLOAT_EQ(Pulpstrike::GetMusicFadeLevel(), -1.0f) << "no further than full";
    // A ratio of two volumes is compared, 0.4 to 1, so the check does not depend on what the full
    // volume is.
    EXPECT_NEAR(partVolume / sound->GetMusicVolume(), 0.4f, 1e-4f) << "the volume follows the level";
    gameWork.musicOn = false;
    Pulpstrike::UpdateMusicFade(1.0f);
    // -1 + 4 * 1.0 would be 3, and the level stops at 0.
    EXPECT_FLOAT_EQ(Pulpstrike::GetMusicFadeLevel(), 0.0f) << "without the effect player, back to silent";
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.0f);

    Pulpstrike::SetTimeScale(3.0f);
    Pulpstrike::SetTimeScaleRamp(0.5f, 2.0f);
    // The scale was 3 a moment ago, so 1 shows that setting a ramp resets it at once and does not
    // move it towards the target.
    EXPECT_FLOAT_EQ(Pulpstrike::GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Pulpstrike::GetTimeScaleRampTarget(), 0.5f);
    // The rate is one over the duration, 1 / 2 = 0.5. It does not depend on the distance to the
    // target, which would give (1 - 0.5) / 2 = 0.25.
    EXPECT_FLOAT_EQ(Pulpstrike::GetTimeScaleRampRate(), 0.5f);
    Pulpstrike::SetTimeScaleRamp(2.0f, 0.0f);
    // A duration of 0 is a case of its own, which avoids dividing by it.
    EXPECT_FLOAT_EQ(Pulpstrike::GetTimeScaleRampRate(), 0.0f) << "no duration, no rate";
    // gameWork is shared with the rest of the program, so the music setting is not left switched
    // off.
    gameWork.musicOn = true;
}

// Takes the menu through open, one frame step, closed, and an exit with a new enter. The
// saved-game flag shows whether the game ran, and the recording control whether the HUD did.
TEST_F(GameTaskTest, TheDeveloperMenuComesWithTheTaskAndHoldsTheGameAndTheHudWhileOpen)
{
    Pulpstrike::DeveloperMenu* menu = gameWork.developerMenu;
    ASSERT_NE(menu, nullptr);
    RecordingControl* control = new RecordingControl(); // the HUD owns it
    gameWork.hud->AddControl(control, false);

    Pulpstrike::ToggleDeveloperMenu();
    ASSERT_TRUE(menu->IsOpen());
    // Cleared first, because a frame in play sets it; if it is still false afterwards, no such
    // frame has run.
    save.hasGameState = false;
    Pulpstrike::GameTaskUpdate(0.1f, true);
    EXPECT_FALSE(save.hasGameState) << "the game is held: only the paused branch ran";
    EXPECT_EQ(control->updates, 0);
    // Drawn last, its black backdrop covers the frame.
    display->BeginFrame();
    Pulpstrike::GameTaskRender(1.0f / 60.0f, true);
    // Read before the frame ends, while the menu's backdrop is the last thing painted.
    EXPECT_EQ(VellumTest::ReadPixel(VellumTest::kPbufferWidth / 2, VellumTest::kPbufferHeight / 2),
              (std::array<int, 4>{0, 0, 0, 255}));
    display->EndFrame();

    menu->OnButtonPressed(Pulpstrike::DeveloperMenu::kFrameStep);
    Pulpstrike::GameTaskUpdate(0.1f, true);
    EXPECT_TRUE(save.hasGameState) << "FRAME STEP runs one frame";
    // The step moves the game but not the HUD, which stays held for as long as the menu is open.
    EXPECT_EQ(control->updates, 0);

    Pulpstrike::ToggleDeveloperMenu();
    Pulpstrike::GameTaskUpdate(0.1f, true);
    // Exactly 1: none of the updates held before are made up for when the menu closes.
    EXPECT_EQ(control->updates, 1);

    // The menu and the control go with the task, so neither local pointer may be used after this.
    Pulpstrike::GameTaskExit();
    EXPECT_EQ(gameWork.developerMenu, nullptr);
    Pulpstrike::GameTaskEnter(0);
    EXPECT_NE(gameWork.developerMenu, nullptr);
}

TEST_F(GameTaskTest, SplatsAgeWithTheUnscaledTimeAndDrawInTheirPass)
{
    // The splat pass needs the textures and the pool ready before the first splat is taken.
    Pulpstrike::LoadSplatTextures(); // as start-up does, from the build's picture
    Pulpstrike::SplatEntity& splat = *Pulpstrike::GetFreeSplat();
    splat.Init();
    splat.m_shape = 0;
    splat.m_position = Vector3(0.0f, 0.0f, -50.0f);
    splat.m_size = Vector3(100.0f, -100.0f, 100.0f);
    splat.m_axisU = Vector3(0.5f, 0.0f, 0.0f);
    splat.m_axisV = Vector3(0.0f, 0.5f, 0.0f);
    splat.m_colour = Colour(255, 0, 0, 255);
    splat.m_alpha = 255.0f;
    splat.m_life = 5.0f;
    splat.m_fadeRate = 0.5f;

    Pulpstrike::SetTimeScale(3.0f); // the frame's game time is twice its own
    Pulpstrike::GameTaskUpdate(0.1f, true);
    // With the frame's own 0.1 s and a fade rate of 0.5 the loss is 0.05 times the ageing factor.
    // Ageing with the scaled time would take twice that.
    EXPECT_NEAR(splat.m_life, 5.0f - 0.1f * Pulpstrike::GetSplatAgeingFactor() * 0.5f, 1e-5f);
    EXPECT_EQ(Pulpstrike::GetActiveSplatCount(), 1);

    display->BeginFrame();
    Pulpstrike::GameTaskRender(1.0f / 60.0f, true);
    display->EndFrame();
    // Active and drawn are separate counts: the update keeps the first, and this one shows that
    // the render's splat pass reached the splat.
    EXPECT_EQ(Pulpstrike::GetDrawnSplatCount(), 1);
    Pulpstrike::UnloadSplats();
}

// Steps through the whole sequence by its timer, which counts down: the rewind above 1.55 s,
// doubled camera time from there on, the end of the game at 1.5 s, and the stop at 0.
TEST_F(GameTaskTest, TheBombSequenceRewindsTheCameraThenRunsItDoubleInHudStepsAndEndsTheClassicGameAtOneAndAHalf)
{
    // The mode has to be chosen before the call below, which builds the controller for it.
    gameWork.gameMode = 0;
    Pulpstrike::CreateModeControl();
    gameWork.roundOver = false;
    gameWork.menuTransition = 0.0f;
    RecordingControl* control = new RecordingControl(); // the HUD owns it
    gameWork.hud->AddControl(control, false);
    Pulpstrike::OnBombHit(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_FLOAT_EQ(camera.GetShakeTime(), 1.6f);

    // Above 1.55 s the camera runs backwards; the HUD advances in steps of at most 1/60 s.
    Pulpstrike::GameTaskUpdate(0.025f, true);
    // 3.2 - 0.025 = 3.175, so the sequence starts at 3.2 s and runs at the frame's own pace.
    EXPECT_NEAR(gameWork.gameOverTime, 3.175f, 1e-5f);
    // Rewinding adds the frame's time to the shake: 1.6 + 0.025 = 1.625.
    EXPECT_NEAR(camera.GetShakeTime(), 1.625f, 1e-5f);
    EXPECT_TRUE(gameWork.slowMotionStep);
    // 0.025 s is one step of about 0.0167 s and a rest of about 0.0083 s.
    EXPECT_EQ(control->updates, 2) << "1/60 s and the rest";
    EXPECT_FALSE(save.hasGameState) << "the waves stand during the sequence";

    // Sixteen steps of 0.1 s take the timer from 3.175 to 1.575, just above both thresholds, so
    // that the next step crosses the two at once and ends at 1.475.
    while (gameWork.gameOverTime > 1.6f)
    {
        Pulpstrike::GameTaskUpdate(0.1f, true);
    }
    EXPECT_FALSE(gameWork.roundOver);
    // Taken right before the one step that is measured, since the rewinding frames before it have
    // changed the value.
    const float shake = camera.GetShakeTime();
    Pulpstrike::GameTaskUpdate(0.1f, true); // crosses 1.55 and 1.5 s
    EXPECT_NEAR(camera.GetShakeTime(), shake - 0.2f, 1e-4f) << "twice the time at or below 1.55 s";
    EXPECT_TRUE(gameWork.roundOver) << "the classic mode ended its game";
    bool results = false;
    for (Pulpstrike::HUDControl* c : gameWork.hud->GetControls())
    {
        // The HUD's list holds base pointers, so the results screen is recognised by its dynamic
        // type.
        results = results || dynamic_cast<Pulpstrike::ResultsScreen*>(c) != nullptr;
    }
    EXPECT_TRUE(results);

    // 2 seconds in all, more than the 1.475 s left, so the timer would go below 0 if it were not
    // clamped.
    for (int i = 0; i < 20; ++i)
    {
        Pulpstrike::GameTaskUpdate(0.1f, true);
    }
    EXPECT_FLOAT_EQ(gameWork.gameOverTime, 0.0f) << "clamped at 0";
}

// Differs from the classic bomb in three ways: a shorter timer, no slow motion, and no call that
// ends the round when 1.5 s is passed.
TEST_F(GameTaskTest, AChallengeBombsSequenceRunsWithoutSlowMotionTwiceAsFastBeforeTheScreenIsInAndTellsNoMode)
{
    gameWork.gameMode = 1;
    Pulpstrike::CreateModeControl();
    gameWork.roundOver = false;
    // A transition still under way; this is what makes the timer run at double speed in the first
    // update.
    gameWork.menuTransition = 0.5f;
    gameWork.mainScreen->Hide();
    Pulpstrike::OnChallengeBombHit(Vector3(0.0f, 0.0f, 0.0f));
    Pulpstrike::GameTaskUpdate(0.1f, true);
    // 2 - 2 * 0.1 = 1.8.
    EXPECT_NEAR(gameWork.gameOverTime, 1.8f, 1e-5f);
    EXPECT_FALSE(gameWork.slowMotionStep);
    // Five steps take 1.8 s to 0.8 s at double speed, and to 1.3 s even at single speed, so either
    // way the 1.5 s mark is passed.
    for (int i = 0; i < 5; ++i)
    {
        Pulpstrike::GameTaskUpdate(0.1f, true);
    }
    EXPECT_LT(gameWork.gameOverTime, 1.5f);
    EXPECT_FALSE(gameWork.roundOver) << "the challenge ends its game itself";
}

// The restart is spread over several updates: the first ends the running round and leaves the
// request pending, and a later one begins the new game.
TEST_F(GameTaskTest, ARestartPullsInForItsCountdownThenStartsTheNewGame)
{
    gameWork.gameMode = 0;
    Pulpstrike::CreateModeControl();
    gameWork.roundOver = false;
    // Any score other than 0 will do; it shows below that the new game resets it.
    gameWork.score = 12;
    Pulpstrike::RequestRestart();
    Pulpstrike::GameTaskUpdate(0.05f, true);
    EXPECT_TRUE(gameWork.restartPending);
    EXPECT_TRUE(gameWork.roundOver);
    for (int i = 0; i < 4; ++i)
    {
        // With these four a total of 0.25 s has passed, enough for the countdown to run out.
        Pulpstrike::GameTaskUpdate(0.05f, true);
    }
    EXPECT_FALSE(gameWork.restartPending);
    EXPECT_FALSE(gameWork.roundOver);
    EXPECT_EQ(gameWork.score, 0);
    EXPECT_FLOAT_EQ(gameWork.restartCountdown, 0.0f);
}

namespace
{
int s_earlierListenerCalls = 0;
void EarlierListener(Vellum::Component* button, bool& handled)
{
    (void)button;
    (void)handled;
    ++s_earlierListenerCalls;
}

// A mode whose in-game screen is the backdrop with a pause button on it.
class ModeWithPauseButton : public PulpstrikeTest::StubModeControl
{
public:
    // Sets the screen directly, so that starting a game finds its pause button on the component
    // the test passes in.
    explicit ModeWithPauseButton(Vellum::Component* screen) { m_screen = screen; }
    int GetGameMode() const override { return 0; }
    // Counts the calls, so a pause that was refused can be told from one that went through.
    void OnPaused() override { ++pauses; }
    int pauses = 0;
};
} // namespace

// Presses the same button three times: before play, in play but locked, and in play unlocked. The
// handled flag and the paused flag together tell the three outcomes apart.
TEST_F(GameTaskTest, StartingAGameBindsTheModeScreensPauseButtonWhichPausesOnlyInPlayAndNotWhileLocked)
{
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    Vellum::Component* screen = ui->GetComponent("Background");
    ASSERT_NE(screen, nullptr);
    // The button must exist, under the name "pause", before the game starts, because the binding
    // is made at that point.
    auto* button = dynamic_cast<Vellum::ComponentButton*>(ui->CreateChildComponent(screen, "ComponentButton", "pause"));
    ASSERT_NE(button, nullptr);
    s_earlierListenerCalls = 0;
    // A listener that is there beforehand, to show that the binding replaces the button's
    // callbacks and does not add to them.
    button->m_onButtonPressed.Add(Vellum::Delegate2<void, Vellum::Component*, bool&>(&EarlierListener));
    auto* mode = new ModeWithPauseButton(screen); // gameWork's, deleted with it
    gameWork.modeControl = mode;
    gameWork.gameMode = 0;

    Pulpstrike::StartGame();
    EXPECT_TRUE(gameWork.resumeGame);
    bool handled = false;
    // Invokes the button's listeners directly, which stands for a press without any pointer input.
    button->m_onButtonPressed.GetListeners().Invoke(button, handled);
    EXPECT_FALSE(handled) << "the game has not begun";
    EXPECT_EQ(s_earlierListenerCalls, 0) << "the binding is the button's only callback";
    EXPECT_FALSE(gameWork.paused);

    Pulpstrike::GameTaskUpdate(0.01f, true);
    ASSERT_TRUE(gameWork.roundOver) << "the waves alone do not begin play";
    gameWork.roundOver = false; // as the mode choice does once its fade has settled
    // No update follows before the press, so the half second cannot run out in between.
    Pulpstrike::BlockPauseFor(0.5f);
    button->m_onButtonPressed.GetListeners().Invoke(button, handled);
    EXPECT_TRUE(handled) << "swallowed while locked";
    EXPECT_FALSE(gameWork.paused);

    // The lock is lifted by hand, which spares the updates that would let it expire and everything
    // else they would do.
    Pulpstrike::TaskState().pauseLock = false;
    // The locked press left it true, so without this the next check would hold whatever the press
    // did.
    handled = false;
    button->m_onButtonPressed.GetListeners().Invoke(button, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(gameWork.paused);
    EXPECT_EQ(mode->pauses, 1);
}

// Runs one traced update for each case and compares the whole list, so an extra, missing or
// displaced step fails as well.
TEST_F(GameTaskTest, EachUpdateBranchRunsBetweenTheSameStepsInOrder)
{
    const struct
    {
        const char* name;
        bool active;
        float gameOverTime;
        bool menuOpen;
        Steps branch;
    } cases[] = {
        {"paused", false, 0.0f, false, {"paused"}},
        {"in play", true, 0.0f, false, {"active", "waves", "modeControl", "actors"}},
        {"game-over sequence", true, 3.0f, false, {"active", "gameOverSequence", "modeControl", "actors"}},
        // The open developer menu holds an active frame unless a frame step was asked for.
        {"developer menu open", true, 0.0f, true, {"paused"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set for each case, also to 0, because the game-over case before would otherwise carry on
        // into the next one.
        gameWork.gameOverTime = c.gameOverTime;
        if (c.menuOpen)
        {
            gameWork.developerMenu->Open();
        }
        EXPECT_EQ(TracedUpdate(c.active), Concat(kUpdateBefore, c.branch, kUpdateAfter));
        if (c.menuOpen)
        {
            gameWork.developerMenu->Close();
        }
    }
}

TEST_F(GameTaskTest, ADrawnFrameRunsEveryPassInOrderAndAnUndrawnOneOnlyTheWorkAfterThem)
{
    for (const bool draw : {true, false})
    {
        SCOPED_TRACE(draw);
        // Each render follows an update, as in the running game; the trace started after it leaves
        // that update's steps out.
        TracedUpdate(true);
        Pulpstrike::StartStepTrace();
        display->BeginFrame();
        Pulpstrike::GameTaskRender(1.0f / 60.0f, draw);
        display->EndFrame();
        EXPECT_EQ(Pulpstrike::TracedSteps(), draw ? kRenderPasses : Steps{"afterPasses"});
    }
}

TEST_F(GameTaskTest, TheExitTearsDownInOrderTheNextEnterBringsUpAgainAndALaterOneOnlySetsTheDisplay)
{
    Pulpstrike::StartStepTrace();
    Pulpstrike::GameTaskExit();
    // The fixture has already brought the task up, so this exit has a complete task to take down.
    EXPECT_EQ(Pulpstrike::TracedSteps(), kExit);
    Pulpstrike::StartStepTrace();
    Pulpstrike::GameTaskEnter(0);
    EXPECT_EQ(Pulpstrike::TracedSteps(), kBringUp);
    Pulpstrike::StartStepTrace();
    Pulpstrike::GameTaskEnter(0);
    // The one step left is also the last of the full bring-up, so it runs on each enter whether
    // the task was started or not.
    EXPECT_EQ(Pulpstrike::TracedSteps(), Steps{"displayFlag"});
}

TEST_F(GameTaskTest, TheSuperFruitsSecondTintDarkensTheSplatsBehindThePlayField)
{
    ASSERT_NE(gameWork.hud, nullptr);
    Pulpstrike::LoadSplatTextures();
    Pulpstrike::SplatEntity& splat = *Pulpstrike::GetFreeSplat();
    splat.Init();
    splat.m_shape = 0;
    splat.m_position = Vector3(0.0f, 0.0f, -50.0f);
    splat.m_size = Vector3(400.0f, -400.0f, 100.0f);
    splat.m_axisU = Vector3(0.5f, 0.0f, 0.0f);
    splat.m_axisV = Vector3(0.0f, 0.5f, 0.0f);
    splat.m_colour = Colour(255, 255, 255, 255);
    splat.m_alpha = 255.0f;
    splat.m_life = 50.0f;
    // No fading, and no update runs in this test either, so the splat looks the same in every
    // frame and the tint alone changes the pixel.
    splat.m_fadeRate = 0.0f;
    // Draws a whole frame with the given grey tint and returns its centre pixel, read before the
    // frame ends.
    auto centre = [this](float tint) {
        gameWork.hud->m_secondTint = Vector3(tint, tint, tint);
        display->BeginFrame();
        Pulpstrike::GameTaskRender(1.0f / 60.0f, true);
        const std::array<int, 4> pixel = VellumTest::ReadPixel(VellumTest::kPbufferWidth / 2, VellumTest::kPbufferHeight / 2);
        display->EndFrame();
        return pixel;
    };
    const std::array<int, 4> lit = centre(1.0f);
    // Guards the comparisons below: with a black pixel any tint would seem to match.
    ASSERT_GT(lit[0], 100) << "the splat shows at the centre";
    for (const float tint : {0.5f, 0.3f})
    {
        const std::array<int, 4> dark = centre(tint);
        for (int channel = 0; channel < 3; ++channel)
        {
            // The tint multiplies each channel, so a channel of 200 would go to 100 at 0.5 and to
            // 60 at 0.3. The tolerance of 3 covers rounding.
            EXPECT_NEAR(dark[channel], lit[channel] * tint, 3.0f) << "tint " << tint << ", channel " << channel;
        }
    }
    // Exact equality, because with a tint of 1 nothing is blended and so nothing is rounded; it
    // also shows that the darker frames left no trace.
    EXPECT_EQ(centre(1.0f), lit) << "a tint of 1 draws nothing over it";
    gameWork.hud->m_secondTint = Vector3(1.0f, 1.0f, 1.0f);
    Pulpstrike::UnloadSplats();
}
