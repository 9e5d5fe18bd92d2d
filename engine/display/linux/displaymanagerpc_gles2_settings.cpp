// The Linux EGL display manager's settings files: the window's remembered place and the scale asked for, read
// from the settings folder when a window opens and written there off the main thread (a moved window's place
// once it has stayed put).
#include "engine/display/linux/displaymanagerpc_gles2.h"

#include "engine/debug/debugreport.h"
#include "engine/file/ifile.h"
#include "engine/file/ifilesystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace Vellum
{
namespace
{
constexpr u32 kSettingsFileBufferSize = 512;
} // namespace

void DisplayManagerPC_GLES2::SetSettingsFolder(const char* folder)
{
    m_settingsFolder = folder != nullptr ? folder : "";
}

void DisplayManagerPC_GLES2::TrackWindowPosition()
{
    s32 x = 0;
    s32 y = 0;
    // In full screen the window sits at its screen's corner, which is not a place to come back to.
    if (m_windowPositionFileSystem != nullptr && !m_fullScreen && GetOuterWindowPosition(x, y) &&
        (x != m_rememberedX || y != m_rememberedY))
    {
        m_rememberedX = x;
        m_rememberedY = y;
        // A minimised window lies far off screen: remembered, not written.
        m_positionUnwritten = x > -100 && y > -100;
        m_positionMovedAt = SDL_GetTicks64();
    }
    if (m_positionUnwritten && SDL_GetTicks64() - m_positionMovedAt >= m_windowSettleMilliseconds)
    {
        WritePendingWindowPosition();
    }
}

std::string DisplayManagerPC_GLES2::ReadSettingsFile(const char* name) const
{
    if (m_windowPositionFileSystem == nullptr || !m_windowPositionFileSystem->FileExists(name))
    {
        return std::string();
    }
    char text[kSettingsFileBufferSize] = {};
    if (IFile* file = m_windowPositionFileSystem->OpenFile(name, 0))
    {
        const u32 length = std::min(file->GetSize(), kSettingsFileBufferSize - 1);
        if (!file->Read(text, length))
        {
            text[0] = '\0';
        }
        text[length] = '\0';
        file->Close();
        delete file;
    }
    return text;
}

void DisplayManagerPC_GLES2::WriteSettingsFile(const char* name, const char* text, u32 length)
{
    if (m_windowPositionFileSystem == nullptr)
    {
        return;
    }
    m_settingsWriter.Post(name, text, length);
}

void DisplayManagerPC_GLES2::WritePendingWindowPosition()
{
    if (m_positionUnwritten)
    {
        m_positionUnwritten = false;
        WriteWindowPosition(m_rememberedX, m_rememberedY);
    }
}

void DisplayManagerPC_GLES2::ReadWindowPosition()
{
    if (m_windowPositionFileSystem == nullptr || !m_windowPositionFileSystem->FileExists(kWindowPositionFile))
    {
        return;
    }
    const std::string text = ReadSettingsFile(kWindowPositionFile);
    int x = m_rememberedX;
    int y = m_rememberedY;
    std::sscanf(text.c_str(), "%i %i", &x, &y);
    m_rememberedX = x < -99 ? -100 : x;
    m_rememberedY = y < 1 ? 0 : y;
}

void DisplayManagerPC_GLES2::WriteWindowPosition(s32 x, s32 y)
{
    char text[32];
    const int length = std::snprintf(text, sizeof(text), "%i %i", x, y);
    WriteSettingsFile(kWindowPositionFile, text, u32(length));
}

bool DisplayManagerPC_GLES2::ReadWindowScale(s32& scale) const
{
    const std::string text = ReadSettingsFile(kWindowScaleFile);
    int value = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%i%c", &value, &rest) != 1 || value < 1 || value > kMaxWindowScale)
    {
        if (!text.empty())
        {
            const bool separated = !m_settingsFolder.empty() && m_settingsFolder.back() == '/';
            DEBUG_LOG("DisplayManagerPC_GLES2::CreateMainWindow> %s%s%s holds no scale from 1 to %d; the scale "
                      "is chosen for the desktop.",
                      m_settingsFolder.c_str(), separated ? "" : "/", kWindowScaleFile, kMaxWindowScale);
        }
        return false;
    }
    scale = value;
    return true;
}

void DisplayManagerPC_GLES2::WriteWindowScale(s32 scale)
{
    char text[16];
    const int length = std::snprintf(text, sizeof(text), "%i", scale);
    WriteSettingsFile(kWindowScaleFile, text, u32(length));
}
} // namespace Vellum
