// Test helper: fruit lists written into an in-memory mount as "xml/fruitlist.xml" and loaded through
// LoadFruitList, with the list freed and the wave manager's generator reseeded around each test.
#pragma once

#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/entities/fruitlist.h"
#include "game/wavemanager/wavemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

namespace PulpstrikeTest
{
// A FruitInfo element of that name with the extra attributes and children.
inline std::string FruitXml(const std::string& name, const std::string& attributes = "",
                            const std::string& children = "")
{
    return "<FruitInfo name=\"" + name + "\" " + attributes + ">" + children + "</FruitInfo>";
}

inline std::string FruitListXml(const std::string& body)
{
    return "<?xml version=\"1.0\"?><fruitInfoFile>" + body + "</fruitInfoFile>";
}

class FruitListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Pulpstrike::FreeFruitData();
        Pulpstrike::WaveManager::GetInstance().SetSeed(1234);
    }
    void TearDown() override { Pulpstrike::FreeFruitData(); }

    // Loads the file text (reports go to log, cleared first).
    bool LoadText(const std::string& text)
    {
        Pulpstrike::FreeFruitData();
        files.Put("xml/fruitlist.xml", text);
        log.Clear();
        return Pulpstrike::LoadFruitList();
    }
    bool Load(const std::string& body) { return LoadText(FruitListXml(body)); }

    static Pulpstrike::FruitInfo& Info(int type)
    {
        Pulpstrike::FruitInfo* info = Pulpstrike::GetFruitTypeInfo(type);
        EXPECT_NE(info, nullptr) << type;
        static Pulpstrike::FruitInfo s_none;
        return info != nullptr ? *info : s_none;
    }
    static Vellum::u32 Id(const char* name) { return Vellum::HashStringNoCase(name); }

    VellumTest::UIDataFiles files;
    VellumTest::ReportCapture log;
};
} // namespace PulpstrikeTest
