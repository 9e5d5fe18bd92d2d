// Test helper: super fruit in play through the real actor manager, fruit list, HUD and camera, with the
// super-fruit family loaded (hooks on the fruit events) and taken down after each test.
#pragma once

#include "tests/game/entities/fruittesting.h"

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/ifilesystem.h"
#include "game/gametask/gametaskservices.h"
#include "game/save/savefile.h"
#include "game/wavemanager/wavemanager.h"
#include "tests/engine/file/tempfolder.h"

#include "game/controls/superfruitcontrol.h"
#include "game/core/fruitcamera.h"
#include "game/entities/slashentity.h"
#include "game/hud/hud.h"

namespace PulpstrikeTest
{
class SuperFruitTest : public FruitPlayTest
{
protected:
    static constexpr int kChest = 0, kPomegranate = 1, kOddSuper = 2, kPlain = 3;

    void SetUp() override
    {
        FruitPlayTest::SetUp();
        ASSERT_TRUE(Load("<critical score=\"5\" chance=\"5\" chance_inc=\"30\" splats=\"10\"/>" +
                         FruitXml("super_chest", "chance=\"0\" score=\"50\" scale=\"40\" collision=\"4\" superFruit=\"1\"") +
                         FruitXml("super_pomegranate", "chance=\"0\" score=\"50\" superFruit=\"1\"") +
                         FruitXml("super_other", "chance=\"0\" score=\"50\" superFruit=\"1\"") +
                         FruitXml("apple", "chance=\"10\"") + FruitXml("spare", "chance=\"0\"")));
        Pulpstrike::gameWork.hud = &hud;
        Pulpstrike::gameWork.camera = &camera;
        Pulpstrike::SuperFruitControl::LoadStatics();
        log.Clear();
    }
    void TearDown() override
    {
        Pulpstrike::gameWork.pointerPosition = Vector3(0.0f, 0.0f, 0.0f);
        hud.Clear();
        Pulpstrike::SuperFruitControl::UnloadStatics();
        Pulpstrike::WaveManager::GetInstance().SetHalted(false);
        Pulpstrike::WaveManager::GetInstance().SetTimeMultiplier(1.0f);
        FruitPlayTest::TearDown();
    }

    // A super fruit of type hanging still at position.
    Pulpstrike::Fruit* Hang(int type, Vector3 position = Vector3(0.0f, 0.0f, 0.0f))
    {
        Pulpstrike::Fruit* fruit = Throw(type, position, Vector3(0.0f, 0.0f, 0.0f));
        fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        return fruit;
    }
    // A slice from left to right; true when the fruit took it.
    static void Cut(Pulpstrike::Fruit* fruit)
    {
        const Vector3 stroke(30.0f, 0.0f, 0.0f);
        fruit->Slice(nullptr, 0, 0, &stroke);
    }
    // The stroke is over: the held super fruit may be cut by the next.
    static void EndStroke() { Pulpstrike::SlashComboEvent().Invoke(nullptr); }
    // A real blade drawn up and to the right across the fruit, along (2, 1), run once as the actor manager
    // runs it (the stroke's points are play-field points: no camera maps them), and its stroke ended. The
    // blade stays for the next strokes.
    Pulpstrike::SlashEntity* DrawBladeAcross(const Pulpstrike::Fruit* fruit)
    {
        if (blade == nullptr)
        {
            blade = static_cast<Pulpstrike::SlashEntity*>(actors->CreateEntity(Pulpstrike::kEntityTypeSlash));
            blade->Init(0, 0, 0);
            blade->UpdateAnimation(0.0f);
        }
        Pulpstrike::FruitCamera* camera = Pulpstrike::gameWork.camera;
        Pulpstrike::gameWork.camera = nullptr;
        // The blade cuts with the newer half of its last move: from 20 left of the fruit to 60 right of it.
        for (float dx : {-100.0f, 60.0f})
        {
            Pulpstrike::gameWork.pointerPosition = fruit->m_position + Vector3(dx, dx * 0.5f, 0.0f);
            blade->HandlePointer(nullptr);
        }
        Pulpstrike::gameWork.scaledFrameTime = 1.0f / 60.0f;
        blade->Update(1.0f / 60.0f);
        Pulpstrike::gameWork.camera = camera;
        // Two drawn frames without pointer events end the stroke, as the game's trail pass does.
        blade->AgeStroke();
        blade->AgeStroke();
        return blade;
    }
    // Game frames of dt: the HUD, then the play field.
    void Play(float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            hud.Update(dt);
            Run(dt);
        }
    }
    // The game task's save on suspend into a fresh save folder, the play field emptied as a new run finds
    // it, the file read back and the play field rebuilt by the waves' resume. False when any step failed.
    bool SuspendAndResume()
    {
        VellumTest::TempFolder folder;
        Vellum::IFileSystem* mount = Vellum::CreateHostFileSystem(folder.Path().c_str(), false);
        Vellum::FileSystemManager* files = Vellum::FileSystemManager::GetInstance();
        files->Mount(mount, Vellum::HashStringNoCase("save"), 1000);
        Pulpstrike::gameWork.resumeGame = true;
        Pulpstrike::SaveOnSuspend();
        const bool written = !folder.Get(Pulpstrike::kSaveFileName).empty();
        Pulpstrike::SuperFruitControl::ResetAll();
        hud.Update(0.0f);
        hud.Clear();
        actors->DestroyAllEntities();
        Pulpstrike::WaveManager::GetInstance().SetHalted(false);
        Pulpstrike::WaveManager::GetInstance().SetTimeMultiplier(1.0f);
        resumed = Pulpstrike::SaveData();
        const bool read = Pulpstrike::LoadSaveData(&resumed);
        files->Unmount(mount);
        Pulpstrike::gameWork.resumeGame = false;
        Pulpstrike::gameWork.saveData = &resumed;
        Pulpstrike::WaveManager::GetInstance().RestoreFromSave();
        Pulpstrike::gameWork.saveData = &save;
        return written && read;
    }
    // The first control of the kind on the HUD, or null.
    template <typename Kind> Kind* FindControl() const
    {
        for (Pulpstrike::HUDControl* control : hud.GetControls())
        {
            if (Kind* kind = dynamic_cast<Kind*>(control))
            {
                return kind;
            }
        }
        return nullptr;
    }
    template <typename Kind> int CountControls() const
    {
        int n = 0;
        for (Pulpstrike::HUDControl* control : hud.GetControls())
        {
            n += dynamic_cast<Kind*>(control) != nullptr ? 1 : 0;
        }
        return n;
    }

    Pulpstrike::HUD hud;
    Pulpstrike::FruitCamera camera;
    Pulpstrike::SlashEntity* blade = nullptr; // the actor manager's
    Pulpstrike::SaveData resumed; // the record the last resume read
};
} // namespace PulpstrikeTest
