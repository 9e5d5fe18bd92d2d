// The news panel: its link mark-up and text filter, the slide in and out, flick momentum with the spring
// back and the rubber band, taps that close it or open its link, and hostile texts.
#include "engine/network/newsrenderer.h"
#include "tests/engine/font/bitmapfontfixture.h"
#include "tests/engine/network/newsrenderertesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Vellum::NewsRenderer;
using Vellum::SmartPtr;
using Vellum::Texture;
using VellumTest::ReportCapture;

namespace
{
// A texture of a given size that draws nothing.
class SizedTexture : public Texture
{
public:
    // Layout code reads the picture's size from m_info, so setting these two fields is enough to
    // stand for a background or button of any height.
    SizedTexture(Vellum::u32 width, Vellum::u32 height)
    {
        m_info.imageWidth = width;
        m_info.imageHeight = height;
    }
    void Set() override {}
    void Unset(Vellum::u32) override {}
    Vellum::u32 GetNameHash() const override { return 0; }
    Vellum::u32 GetGLName() const override { return 0; }
    void OnContextLost(Vellum::DisplayManager*) override {}
    void OnContextRestored(Vellum::DisplayManager*) override {}
};

std::vector<std::string> g_opened;
// Returns true, as an opener that succeeded would. NewsRenderer takes a plain function here, so
// the addresses go into a global list.
bool RecordOpen(const char* url)
{
    g_opened.emplace_back(url);
    return true;
}

// Holds just the pointer, so the characters must live until the panel has read them in Show.
const char* g_news = "";
const char* TestNews()
{
    return g_news;
}

// Builds the run of line breaks that the panel leaves in the text in place of a link, to make room
// for its button.
std::string Breaks(int n)
{
    return std::string(size_t(n), '\n');
}

class NewsRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_opened.clear();
        g_news = "";
        // The opener and the news source belong to the class and not to one panel. The setters
        // return what was installed before, which TearDown puts back so that other tests don't run
        // with these recorders.
        m_previousOpener = NewsRenderer::SetUrlOpener(&RecordOpen);
        m_previousSource = NewsRenderer::SetNewsTextSource(&TestNews);
        const std::string descriptor = VellumTest::BitmapDescriptor();
        ReportCapture quiet; // the font's page picture is not in the tests' texture manager
        ASSERT_TRUE(m_font.LoadFromMemory(descriptor.data(), Vellum::u32(descriptor.size()), "news.fnt"));
        // Built anew for each test, after both hooks are in place, so it starts with default
        // settings and no text.
        m_panel = std::make_unique<NewsRenderer>();
    }
    void TearDown() override
    {
        NewsRenderer::SetUrlOpener(m_previousOpener);
        NewsRenderer::SetNewsTextSource(m_previousSource);
    }

    // Shows the panel with the news text and runs the slide-in to its end.
    void ShowShown(const char* news)
    {
        g_news = news;
        m_panel->Show(m_background.Get(), &m_font);
        // One second is longer than the quarter-second slide, so a single update reaches the shown
        // state.
        m_panel->Update(1.0f);
        ASSERT_EQ(m_panel->GetState(), NewsRenderer::STATE_SHOWN);
        // Measures the text without drawing it, so that the text height is known before a test
        // drags or reads it.
        m_panel->MeasureText();
    }
    // Close zones out of the way so touches in the view scroll.
    void AllowScrolling()
    {
        // The default zone takes a tap anywhere as a wish to close, and a touch in a close zone
        // never starts a drag. Only the first zone is moved away; the second can still be set by a
        // test.
        m_panel->GetSettings().closeZone1 = {-9999, -9999, -9999, -9999};
    }
    void Touch(float x, float y) { VellumTest::NewsTouch(*m_panel, x, y); }
    void TouchEnded(float x, float y) { VellumTest::NewsTouchEnded(*m_panel, x, y); }

    Vellum::Font m_font;
    SmartPtr<Texture> m_background{new SizedTexture(400, 100)};
    std::unique_ptr<NewsRenderer> m_panel;
    NewsRenderer::UrlOpener m_previousOpener = nullptr;
    NewsRenderer::NewsTextSource m_previousSource = nullptr;
};

// The y axis points up: the view runs from -23 down to -108, 85 units high, a height that the
// flick limit below also rests on. Changing the width or shown position afterwards does not move
// it, not even when a new text is set.
TEST_F(NewsRendererTest, TheViewIsComputedOnceFromTheDefaults)
{
    Vellum::NewsRendererSettings& s = m_panel->GetSettings();
    EXPECT_FLOAT_EQ(s.view.left, -180.0f);
    EXPECT_FLOAT_EQ(s.view.top, -23.0f);
    EXPECT_FLOAT_EQ(s.view.right, 180.0f);
    EXPECT_FLOAT_EQ(s.view.bottom, -108.0f);
    s.width = 100;
    s.shownPosition.y = 0.0f;
    m_panel->SetText("moved");
    EXPECT_FLOAT_EQ(s.view.left, -180.0f);
    EXPECT_FLOAT_EQ(s.view.top, -23.0f);
}

struct MarkupCase
{
    const char* name;
    std::string input;
    bool upperCase;
    std::string text;
    const char* url; // null: no link
    const char* label;
};

TEST_F(NewsRendererTest, MarkupLaysOutAsTheTableSays)
{
    // A link leaves four line breaks when no button picture is set. Tags match in any case. The
    // target runs to the first closing bracket, so a broken "[url=zzz" swallows the next tag and
    // gives "zzz[url=q"; the label ends at the first opening bracket. The closing tag needs just
    // its characters in the right order, so "[x/yuzrl]" counts.
    const std::vector<MarkupCase> cases = {
        {"example", "Hello [url=x]Go[/url] world", false, "Hello " + Breaks(4) + " world", "x", "Go"},
        {"mixed case tags", "[URL=a]b[/Url]", false, Breaks(4), "a", "b"},
        {"unclosed tag", "[url=a]b", false, "[url=a]b", nullptr, ""},
        {"label ends at a bracket", "[url=a]b[c[/url]", false, Breaks(4), "a", "b"},
        {"closing tag as a subsequence", "[url=a]b[x/yuzrl]", false, Breaks(4), "a", "b"},
        {"capitals keep the link's case", "news [url=x]link[/url]", true, "NEWS " + Breaks(4), "x", "link"},
        {"capitals drop nothing else", "a1b", true, "A1B", nullptr, ""},
        {"tabs and returns become spaces", "a\tb\rc", false, "a b c", nullptr, ""},
        {"plus, angle brackets and high bytes vanish", "a+b<c>\\d\xe9\x80\xff{e}`", false, "abcde", nullptr, ""},
        {"only the first link is one", "A[url=x]1[/url]B[url=y]2[/url]", false, "A" + Breaks(4) + "B[url=y]2[/url]",
         "x", "1"},
        {"a broken tag before a link", "[url=zzz[url=q]r[/url]", false, Breaks(4), "zzz[url=q", "r"},
        {"a bracket that opens no tag", "[b] [url=q]r[/url]", false, "[b] " + Breaks(4), "q", "r"},
    };
    for (const MarkupCase& c : cases)
    {
        // Capitals are applied while the text is laid out, so the setting has to come before
        // SetText, and it is set for each row because the panel is shared. It changes the visible
        // text but neither the target nor the label.
        m_panel->GetSettings().upperCase = c.upperCase;
        m_panel->SetText(c.input.c_str());
        EXPECT_EQ(m_panel->GetText(), c.text) << c.name;
        EXPECT_EQ(m_panel->HasLink(), c.url != nullptr) << c.name;
        // Without a link the getters give an empty string and not null, even right after a row
        // that had one.
        EXPECT_STREQ(m_panel->GetLinkUrl(), c.url != nullptr ? c.url : "") << c.name;
        EXPECT_STREQ(m_panel->GetLinkLabel(), c.label) << c.name;
    }
}

TEST_F(NewsRendererTest, TheLinkSitsOneLineBelowTheTextBeforeIt)
{
    g_news = "ab\nab [url=http://x.test/]gold[/url] tail";
    // Show fetches the text through the installed source and lays it out at once, so the link's
    // place is known before any update.
    m_panel->Show(m_background.Get(), &m_font);
    // Two lines of 16 above the tag, then one line and 8 units.
    EXPECT_FLOAT_EQ(m_panel->GetLinkOffset(), 32.0f + 16.0f + 8.0f);
    // Four letters advancing half a line each at the label's scale of 20.
    EXPECT_FLOAT_EQ(m_panel->GetLinkWidth(), 4 * 0.5f * 20.0f);
    // A new text without a tag must also clear the old target, or a tap could still open it.
    m_panel->SetText("no link now");
    EXPECT_FALSE(m_panel->HasLink());
    EXPECT_STREQ(m_panel->GetLinkUrl(), "");
}

TEST_F(NewsRendererTest, ATallButtonReservesMoreLinesAndIsCutToTheTextBeforeIt)
{
    // Height 600: (300 + 16) / 16 rounds up to 20 lines.
    m_panel->GetSettings().linkButton = new SizedTexture(64, 600);
    m_panel->SetText("abcdefghijkl[url=x]y[/url]z");
    // The 20 lines start before the tag: the letters already written stay, then 21 line breaks.
    EXPECT_EQ(m_panel->GetText(), "abcdefghijkl" + Breaks(21) + "z");

    ReportCapture capture;
    // With two letters before the tag, its closing bracket sits at 2 + 14 - 1 = 15, too near the
    // start for 20 lines, so the number is lowered and reported.
    m_panel->SetText("ab[url=x]y[/url]z");
    EXPECT_TRUE(capture.MessageContains("news button texture too large for this URL"));
    // Lowered to the closing bracket's position, 15: everything up to it becomes 16 line breaks.
    EXPECT_EQ(m_panel->GetText(), "ab" + Breaks(16) + "z");
    // Cutting the reserved lines leaves the link itself intact.
    EXPECT_STREQ(m_panel->GetLinkUrl(), "x");
}

TEST_F(NewsRendererTest, HostileTextsLayOutWithinTheirBuffers)
{
    // Both are longer than the 511 characters that the target and the label may hold.
    const std::string longTarget(600, 't');
    const std::string longLabel(700, 'l');
    std::string highBytes;
    // Counts in an int, since a char could not go past its own range to end the loop.
    for (int b = 128; b < 256; ++b)
    {
        highBytes.push_back(char(b));
    }
    std::string manyLinks;
    while (manyLinks.size() < 5000)
    {
        manyLinks += "[url=a]b[/url]";
    }
    // Opening tags nested without a single closing bracket, so the search for the end of a target
    // finds none.
    std::string unclosed;
    while (unclosed.size() < 5000)
    {
        unclosed += "[url=[URL=[/url";
    }
    struct Case
    {
        const char* name;
        std::string input;
    };
    const std::vector<Case> cases = {
        {"4,095 brackets", std::string(4095, '[')},
        {"past the buffer", std::string(6000, 'q')},
        {"long target and label", "[url=" + longTarget + "]" + longLabel + "[/url]"},
        {"many links", manyLinks},
        {"unclosed tags", unclosed},
        {"bytes from 128", highBytes + "ok"},
        {"a tag cut by the length", std::string(4090, 'a') + "[url=x]y[/url]"},
    };
    for (const Case& c : cases)
    {
        ReportCapture quiet;
        m_panel->SetText(c.input.c_str());
        const std::string text = m_panel->GetText();
        // The limits are the buffer sizes less the terminating zero: 4095 for the text, 511 each
        // for target and label.
        EXPECT_LE(text.size(), 4095u) << c.name;
        EXPECT_LE(std::string(m_panel->GetLinkUrl()).size(), 511u) << c.name;
        EXPECT_LE(std::string(m_panel->GetLinkLabel()).size(), 511u) << c.name;
        for (char ch : text)
        {
            // The finished text is tested with the panel's own filter, so the line breaks put in
            // for a link have to pass it as well.
            EXPECT_TRUE(m_panel->IsAllowedCharacter(ch)) << c.name;
        }
    }
    // The table checked upper limits alone; here the parts must be cut at exactly 511 characters,
    // not dropped or shortened further.
    m_panel->SetText(("[url=" + longTarget + "]" + longLabel + "[/url]").c_str());
    EXPECT_EQ(std::string(m_panel->GetLinkUrl()), std::string(511, 't'));
    EXPECT_EQ(std::string(m_panel->GetLinkLabel()), std::string(511, 'l'));
    m_panel->SetText(highBytes.c_str());
    EXPECT_STREQ(m_panel->GetText(), "");
    // 28 characters are two complete links of 14. The first becomes the link and the second stays
    // as plain text.
    m_panel->SetText(manyLinks.substr(0, 28).c_str());
    EXPECT_EQ(m_panel->GetText(), Breaks(4) + "[url=a]b[/url]");
    // After 4090 letters only five characters of the tag, "[url=", fit within 4095, so there is no
    // closing bracket left and no link.
    m_panel->SetText(std::string(4090, 'a').append("[url=x]y[/url]").c_str());
    EXPECT_FALSE(m_panel->HasLink());
}

TEST_F(NewsRendererTest, ShowWithoutABackgroundOrFontIsRefused)
{
    ReportCapture capture;
    // Each call lacks one of the two, and either is enough for a refusal. Nothing of a refused
    // call is kept, so the background stays empty.
    m_panel->Show(nullptr, &m_font);
    m_panel->Show(m_background.Get(), nullptr);
    EXPECT_EQ(capture.Logs(), 2u);
    EXPECT_TRUE(capture.MessageContains("NewsRenderer::Show> refused"));
    EXPECT_FALSE(m_panel->GetSettings().background);
    // Without a background, touches are ignored.
    Touch(0.0f, -60.0f);
    TouchEnded(0.0f, -60.0f);
    // This is the state a new panel starts in; the tap has not moved it to sliding out.
    EXPECT_EQ(m_panel->GetState(), NewsRenderer::STATE_SLIDING_IN);
}

TEST_F(NewsRendererTest, ThePanelSlidesInAndOutInAQuarterSecond)
{
    g_news = "slide";
    m_panel->Show(m_background.Get(), &m_font);
    EXPECT_STREQ(m_panel->GetText(), "slide");
    // From 100 below the shown position, in a straight line.
    EXPECT_FLOAT_EQ(m_panel->GetPosition().y, -155.0f);
    // 100 units in 0.25 seconds are 400 a second, so 0.1 second moves the panel 40 units, from
    // -155 to -115.
    EXPECT_TRUE(m_panel->Update(0.1f));
    EXPECT_FLOAT_EQ(m_panel->GetPosition().y, -115.0f);
    EXPECT_TRUE(m_panel->Update(0.1f));
    EXPECT_FLOAT_EQ(m_panel->GetPosition().y, -75.0f);
    EXPECT_EQ(m_panel->GetState(), NewsRenderer::STATE_SLIDING_IN);
    // The third step would go 20 units too far; the panel stops at -55 and changes to the shown
    // state.
    EXPECT_TRUE(m_panel->Update(0.1f));
    EXPECT_EQ(m_panel->GetState(), NewsRenderer::STATE_SHOWN);
    EXPECT_FLOAT_EQ(m_panel->GetPosition().y, -55.0f);

    // With the default close zone any tap closes it.
    Touch(100.0f, 100.0f);
    TouchEnded(100.0f, 100.0f);
    EXPECT_EQ(m_panel->GetState(), NewsRenderer::STATE_SLIDING_OUT);
    EXPECT_TRUE(m_panel->Update(0.2f));
    EXPECT_FLOAT_EQ(m_panel->GetPosition().y, -55.0f - 80.0f);
    // The background has to stay while the panel is still moving, since it can still be drawn.
    EXPECT_TRUE(m_panel->GetSettings().background);
    // The slide ends inside this step. Update then answers false and lets go of background and
    // font, so the panel needs a new Show before it can appear again.
    EXPECT_FALSE(m_panel->Update(0.1f));
    EXPECT_FLOAT_EQ(m_panel->GetPosition().y, -155.0f);
    EXPECT_FALSE(m_panel->GetSettings().background);
    EXPECT_EQ(m_panel->GetSettings().font, nullptr);
}

TEST_F(NewsRendererTest, ATapOnTheLinkHandsOnlyWebAddressesToTheOpener)
{
    struct Case
    {
        const char* url;
        bool opened;
    };
    for (const Case& c : {Case{"https://pulpstrike.example/store", true}, Case{"javascript:alert(1)", false},
                          Case{"file:///etc/passwd", false}})
    {
        g_opened.clear();
        // Has to stay alive in this scope because g_news points into it.
        const std::string news = std::string("Hi [url=") + c.url + "]Store[/url]";
        ShowShown(news.c_str());
        Vector3 centre;
        Vector2 size;
        m_panel->GetLinkButtonRect(centre, size);
        EXPECT_FLOAT_EQ(centre.y, -55.0f + 43.0f - m_panel->GetLinkOffset());
        ReportCapture quiet;
        Touch(centre.x + size.x / 2.0f + 10.0f, centre.y); // the widened edge still counts
        EXPECT_TRUE(m_panel->IsLinkPressed());
        TouchEnded(centre.x, centre.y);
        EXPECT_FALSE(m_panel->IsLinkPressed());
        // Must stop on a mismatch, since the next check reads the first entry.
        ASSERT_EQ(g_opened.size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened)
        {
            EXPECT_EQ(g_opened[0], c.url);
        }
        // The tap closes the panel whether or not the address was accepted: refusing to open is
        // not refusing to close.
        EXPECT_EQ(m_panel->GetState(), NewsRenderer::STATE_SLIDING_OUT) << c.url;
    }
    // Away from the button nothing opens.
    g_opened.clear();
    ShowShown("Hi [url=https://a.test/]Store[/url]");
    // Inside the view but away from the button, so the press is not taken as one on the link.
    Touch(-170.0f, -100.0f);
    EXPECT_FALSE(m_panel->IsLinkPressed());
    TouchEnded(-170.0f, -100.0f);
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(NewsRendererTest, DraggingPastTheStartMovesAtHalfSpeed)
{
    // One line of 16 is shorter than the view of 85, so there is no room to scroll and any pull is
    // already past the end.
    ShowShown("short");
    AllowScrolling();
    // The first touch only marks where the drag starts; scrolling begins with the next one.
    Touch(0.0f, -60.0f);
    EXPECT_EQ(m_panel->GetState(), NewsRenderer::STATE_DRAGGING);
    EXPECT_FLOAT_EQ(m_panel->GetScroll().y, 0.0f);
    Touch(0.0f, -70.0f);
    EXPECT_FLOAT_EQ(m_panel->GetScroll().y, -5.0f);
    Touch(0.0f, -80.0f);
    EXPECT_FLOAT_EQ(m_panel->GetScroll().y, -10.0f);
    // The distance counts the finger's pull, before the band halves it.
    EXPECT_FLOAT_EQ(m_panel->GetDragDistance(), 20.0f);
    // Held still for nine moves: the flick is gone.
    for (int i = 0; i < 9; ++i)
    {
        Touch(0.0f, -80.0f);
    }
    EXPECT_FLOAT_EQ(m_panel->GetVelocity(), 0.0f);
    TouchEnded(0.0f, -80.0f);
    EXPECT_EQ(m_panel->GetState(), NewsRenderer::STATE_SHOWN);
    EXPECT_FLOAT_EQ(m_panel->GetDragDistance(), 0.0f);
    // Springs back 10 % an update and snaps within 2 units.
    m_panel->Update(0.016f);
    EXPECT_FLOAT_EQ(m_panel->GetScroll().y, -9.0f);
    int updates = 1;
    while (m_panel->GetScroll().y != 0.0f && updates < 100)
    {
        // A value not yet snapped to 0 came from one beyond 2 units and lost 10 % of it, so it
        // must still be beyond 1.8. The smallest seen is 10 x 0.9^16 = 1.85.
        EXPECT_LT(m_panel->GetScroll().y, -2.0f * 0.9f);
        m_panel->Update(0.016f);
        ++updates;
    }
    EXPECT_EQ(updates, 17); // -10 x 0.9^16 = -1.85 is within 2 units: the 17th update snaps it
}

TEST_F(NewsRendererTest, AFlickDecaysThenSpringsBackFromTheEnd)
{
    ShowShown("short"); // one line of 16: nothing to scroll through
    EXPECT_FLOAT_EQ(m_panel->GetTextHeight(), 16.0f);
    AllowScrolling();
    Touch(0.0f, -60.0f);
    Touch(0.0f, -40.0f); // up 20: past the end, so the text follows by half
    EXPECT_FLOAT_EQ(m_panel->GetScroll().y, 10.0f);
    // The velocity follows the finger and not the halved text: 20, just below the limit of 21.25
    // for this view.
    EXPECT_FLOAT_EQ(m_panel->GetVelocity(), 20.0f);
    TouchEnded(0.0f, -40.0f);

    // Each update keeps 80 % of the velocity, 20 to 16. That would carry the scroll from 10 past
    // the text's height, so it stops at 16.
    m_panel->Update(0.016f);
    EXPECT_FLOAT_EQ(m_panel->GetVelocity(), 16.0f);
    EXPECT_FLOAT_EQ(m_panel->GetScroll().y, 16.0f); // held at the text's height
    m_panel->Update(0.016f);
    EXPECT_FLOAT_EQ(m_panel->GetVelocity(), 12.8f);
    int updates = 2;
    while (m_panel->GetVelocity() != 0.0f && updates < 100)
    {
        // A velocity below 0.25 is set to 0, so a value that is not 0 has to be above it. The
        // limit of 100 keeps a flick that never decays from hanging the test.
        EXPECT_GT(m_panel->GetVelocity(), 0.25f);
        m_panel->Update(0.016f);
        ++updates;
    }
    EXPECT_EQ(updates, 20); // 20 x 0.8^19 = 0.288, 0.8^20 = 0.23
    // The spring starts once the velocity is gone and then takes back 10 % an update: 16, 14.4,
    // 12.96.
    m_panel->Update(0.016f);
    EXPECT_FLOAT_EQ(m_panel->GetScroll().y, 14.4f);
    m_panel->Update(0.016f);
    EXPECT_FLOAT_EQ(m_panel->GetScroll().y, 12.96f);
    for (int i = 0; i < 100 && m_panel->GetScroll().y != 0.0f; ++i)
    {
        m_panel->Update(0.016f);
    }
    EXPECT_FLOAT_EQ(m_panel->GetScroll().y, 0.0f);
}

TEST_F(NewsRendererTest, AFastDragIsCappedToAQuarterOfTheView)
{
    // Ten lines of 16 make 160 units, 75 more than the view's 85. A drag of 70 stays within that
    // and moves the text at full speed.
    ShowShown("a\nb\nc\nd\ne\nf\ng\nh\ni\nj");
    AllowScrolling();
    Touch(0.0f, -100.0f);
    Touch(0.0f, -30.0f); // 70 up, inside the text's 160 - 85 of room
    EXPECT_FLOAT_EQ(m_panel->GetScroll().y, 70.0f);
    // The finger moved 70 in one step, but the velocity is held to a quarter of the view's height,
    // 21.25, while the scroll itself is not limited.
    EXPECT_FLOAT_EQ(m_panel->GetVelocity(), 85.0f / 4.0f);
    // Touches in a close zone never start a drag.
    TouchEnded(0.0f, -30.0f);
    // This zone spans y from -20 down to -110 and so covers the next touch at -60. AllowScrolling
    // has moved only the first zone, so the second works on its own.
    m_panel->GetSettings().closeZone2 = {-200, -20, 200, -110};
    Touch(0.0f, -60.0f);
    EXPECT_EQ(m_panel->GetState(), NewsRenderer::STATE_SHOWN);
}

TEST(NewsRendererClip, QuadsAreCutVerticallyWithTheirTextureRange)
{
    struct Case
    {
        const char* name;
        VellumRectangleT<float> clip;
        bool inside;
        float centreY, sizeY, t0, t1;
    };
    // The quad spans y from 10 down to -10 with the texture range 0 to 0.5. A clip top of 5
    // removes 5 of 20 units, a quarter: the height becomes 15, the centre (5 - 10) / 2 = -2.5 and
    // t0 0.25 x 0.5 = 0.125. A quad fully outside, sideways too, gives false and keeps its values.
    const std::vector<Case> cases = {
        {"wholly inside", {-100, 100, 100, -100}, true, 0.0f, 20.0f, 0.0f, 0.5f},
        {"top cut", {-100, 5, 100, -100}, true, -2.5f, 15.0f, 0.125f, 0.5f},
        {"bottom cut", {-100, 100, 100, -5}, true, 2.5f, 15.0f, 0.0f, 0.375f},
        {"both cut", {-100, 5, 100, -5}, true, 0.0f, 10.0f, 0.125f, 0.375f},
        {"below", {-100, 100, 100, 20}, false, 0.0f, 20.0f, 0.0f, 0.5f},
        {"to the right", {50, 100, 100, -100}, false, 0.0f, 20.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        // ClipQuadToRect changes these through references, so each row needs its own fresh quad.
        Vector3 centre(0.0f, 0.0f, 0.0f);
        Vector2 size(10.0f, 20.0f);
        float t0 = 0.0f;
        float t1 = 0.5f;
        EXPECT_EQ(NewsRenderer::ClipQuadToRect(centre, size, t0, t1, &c.clip), c.inside) << c.name;
        EXPECT_FLOAT_EQ(centre.y, c.centreY) << c.name;
        EXPECT_FLOAT_EQ(size.y, c.sizeY) << c.name;
        EXPECT_FLOAT_EQ(t0, c.t0) << c.name;
        EXPECT_FLOAT_EQ(t1, c.t1) << c.name;
    }
    Vector3 centre(0.0f, 0.0f, 0.0f);
    Vector2 size(10.0f, 20.0f);
    float t0 = 0.0f;
    float t1 = 1.0f;
    // A null rectangle means no clipping, so the quad counts as inside.
    EXPECT_TRUE(NewsRenderer::ClipQuadToRect(centre, size, t0, t1, nullptr));
}
} // namespace
