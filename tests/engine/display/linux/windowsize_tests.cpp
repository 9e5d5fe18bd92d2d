// The window's size on a desktop: the whole multiple of the logical display that a window opens at, and
// where the picture lands in a surface of any size (letterboxed in its clear colour).
#include "engine/display/linux/displaymanagerpc_gles2.h"

#include <gtest/gtest.h>

using Vellum::DisplayManagerPC_GLES2;
using Rect = VellumRectangleT<Vellum::s32>;

TEST(WindowSize, TheChosenScaleIsTheLargestThatTakesAboutTwoThirdsOfTheUsableArea)
{
    const struct
    {
        int usableWidth, usableHeight, scale;
    } cases[] = {
        {1024, 768, 1},  // 960 x 640 would take 78% of it
        {1280, 800, 2},  // 960 x 640 takes 60%
        {1280, 720, 1},  // 960 x 640 would take two thirds exactly, and 89% of the height
        {1920, 1080, 2}, // 1440 x 960: two thirds exactly
        {1920, 1053, 2}, // below a panel: 1440 x 960 would take 68%
        {2560, 1440, 3}, // 1920 x 1280: two thirds exactly
        {2560, 1600, 4}, // 1920 x 1280 takes 60%
        {3840, 2160, 5}, // 2880 x 1920: two thirds exactly
        {800, 600, 1},   // too small for scale 2 at all
        {300, 200, 1},   // smaller than the logical display: still scale 1
        {100000, 100000, DisplayManagerPC_GLES2::kMaxWindowScale},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DisplayManagerPC_GLES2::ChooseWindowScale(c.usableWidth, c.usableHeight, 480, 320), c.scale)
            << c.usableWidth << " x " << c.usableHeight;
    }
}

TEST(WindowSize, ThePictureKeepsItsShapeCentredInTheSurface)
{
    const struct
    {
        int surfaceWidth, surfaceHeight;
        Rect picture;
    } cases[] = {
        {480, 320, {0, 0, 480, 320}},
        {960, 640, {0, 0, 960, 640}},
        {1000, 700, {0, 16, 1000, 683}},  // bars above and below: 1000 x 666.7 rounds to 667
        {1280, 800, {40, 0, 1240, 800}},  // bars left and right
        {1024, 768, {0, 42, 1024, 725}},  // 682.7 rows round to 683; the odd leftover row goes below
        {481, 320, {0, 0, 480, 320}},     // the odd column goes right
        {1, 1, {0, 0, 1, 1}},
        {0, 320, {0, 0, 0, 0}},
        {480, -5, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        const Rect picture = DisplayManagerPC_GLES2::FitPicture(c.surfaceWidth, c.surfaceHeight, 480, 320);
        EXPECT_EQ(picture, c.picture) << c.surfaceWidth << " x " << c.surfaceHeight << ": (" << picture.left << ", "
                                      << picture.top << ", " << picture.right << ", " << picture.bottom << ")";
    }
    // A logical display of another shape (the editor's resolution request) is fitted the same way.
    EXPECT_EQ(DisplayManagerPC_GLES2::FitPicture(1000, 700, 320, 240), Rect(33, 0, 966, 700));
    EXPECT_EQ(DisplayManagerPC_GLES2::FitPicture(1000, 700, 0, 240), Rect(0, 0, 0, 0));
}
