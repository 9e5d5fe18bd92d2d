// Test helper of the online services: a scratch save folder (savetesting.h) with the social manager's
// preferred provider at start-up's 2 and loaded, empty high-score lists whose reloads are counted.
#pragma once

#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "game/save/highscoremanager.h"
#include "tests/game/save/savetesting.h"

namespace PulpstrikeTest
{
class OnlineTest : public SaveFolderTest
{
protected:
    void SetUp() override
    {
        SaveFolderTest::SetUp();
        Vellum::SocialNetworkManager::GetInstance().SetPreferredProvider(2);
        Pulpstrike::HighscoreManager::GetInstance().Reset();
        Pulpstrike::HighscoreManager::GetInstance().Load();
    }
    void TearDown() override
    {
        Pulpstrike::HighscoreManager::GetInstance().Reset();
        SaveFolderTest::TearDown();
    }
};
} // namespace PulpstrikeTest
