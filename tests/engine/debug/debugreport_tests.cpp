// Report layout: which text goes to which stream, in which order, and how sites are silenced.
#include "engine/debug/debugreport.h"
#include "engine/memory/stacktracer.h"
#include "tests/support/reportcapture.h"

#include "bench/countingnew.h"

#include <gtest/gtest.h>

#include <cstring>

using VellumTest::ReportCapture;

namespace
{
// Holds no newline, so each expected text spells out where the line breaks fall.
const std::string kDashes(49, '-');

// Cuts the call-stack lines out of a report so the rest can be compared exactly.
std::string WithoutStack(const std::string& text, const std::string& after)
{
    const size_t start = text.find(after);
    if (start == std::string::npos)
    {
        // Without the marker the text comes back whole, and the caller's comparison then shows
        // what was really printed.
        return text;
    }
    const size_t stackStart = start + after.size();
    // The search starts behind the marker because the same dashes also frame the heading above it.
    // The closing rule itself is kept.
    const size_t end = text.find(kDashes + "\n", stackStart);
    return text.substr(0, stackStart) + text.substr(end);
}
// Keeps what is printed in a fixed buffer, so that hearing a report allocates nothing itself.
class FixedOutput final : public Vellum::DebugOutputSink
{
public:
    // Installs itself as the sink and remembers the one before, which the destructor puts back.
    // Objects of this class must therefore end in the reverse order of their creation.
    FixedOutput() : m_previous(Vellum::SetDebugOutputSink(this)) {}
    ~FixedOutput() { Vellum::SetDebugOutputSink(m_previous); }
    void Write(Vellum::DebugChannel, const char* text) override
    {
        const size_t length = std::strlen(text);
        // Text that does not fit is dropped whole, never cut, so a lost piece shows up as a
        // mismatch in the comparison.
        if (m_length + length < sizeof(m_text))
        {
            std::memcpy(m_text + m_length, text, length);
            m_length += length;
        }
    }
    // Built from the stored length, as Write copies no terminating zero. The string may allocate,
    // so call this only after the allocation count has been read.
    std::string Text() const { return std::string(m_text, m_length); }

private:
    Vellum::DebugOutputSink* m_previous;
    char m_text[4096];
    size_t m_length = 0;
};
} // namespace

TEST(DebugReport, LogLineIsMessageAndNewlineOnStandardOutput)
{
    ReportCapture capture;
    DEBUG_LOG("Loaded %d of %s", 3, "fruit");
    EXPECT_EQ(capture.Output(), "Loaded 3 of fruit\n");
    EXPECT_EQ(capture.Error(), "");
    ASSERT_EQ(capture.Logs(), 1u);
    // The recorded message lacks the newline that the printed line ends with.
    EXPECT_EQ(capture.Reports()[0].message, "Loaded 3 of fruit");
}

TEST(DebugReport, PlainMessagesArePrintedUnchanged)
{
    ReportCapture capture;
    // With no arguments the text is not treated as a format, so the lone % and the %s must come
    // out as written.
    DEBUG_LOG("100% sure: %s stays");
    EXPECT_EQ(capture.Output(), "100% sure: %s stays\n");
}

TEST(DebugReport, AssertionFramesHeadingMessageAndLocation)
{
    ReportCapture capture;
    const int changeDelayCount = 0;
    // The assertion has to stay on the very next line: anything inserted between the two, even a
    // comment, makes the expected line number wrong.
    const int line = __LINE__ + 1;
    DEBUG_ASSERT_MSG(changeDelayCount > 0, "DelayChangesBegin() not matched");

    const std::string location = std::string(__FILE__) + "(" + std::to_string(line) + ") :  error : \n";
    // The message runs straight into the dashes here, because the newline between them is missing
    // from standard error. The interleaved text further down has it in place.
    const std::string expectedError = "\n" + kDashes + "\nAssertion failure: (changeDelayCount > 0)\n\n" + kDashes +
                                      "\nDelayChangesBegin() not matched" + kDashes + "\n" + location + kDashes + "\n";
    EXPECT_EQ(capture.Error(), expectedError);
    // The newline after the message and the stack lines go to standard output.
    EXPECT_EQ(capture.Output().substr(0, 1), "\n");
    // The location is the last fixed text before the stack lines, which makes it the marker to cut
    // after.
    EXPECT_EQ(WithoutStack(capture.Interleaved(), location),
              "\n" + kDashes + "\nAssertion failure: (changeDelayCount > 0)\n\n" + kDashes +
                  "\nDelayChangesBegin() not matched\n" + kDashes + "\n" + location + kDashes + "\n");
    ASSERT_EQ(capture.Assertions(), 1u);
    EXPECT_EQ(capture.Reports()[0].condition, "changeDelayCount > 0");
    EXPECT_EQ(capture.Reports()[0].line, line);
}

TEST(DebugReport, AssertionWithoutMessageRepeatsTheCondition)
{
    ReportCapture capture;
    const int x = 1;
    DEBUG_ASSERT(x == 2);
    // The condition appears twice: in the heading, and again where a message would stand.
    EXPECT_NE(capture.Error().find("Assertion failure: (x == 2)\n\n" + kDashes + "\nx == 2"), std::string::npos);
}

TEST(DebugReport, TrueConditionReportsNothing)
{
    ReportCapture capture;
    DEBUG_ASSERT(1 + 1 == 2);
    // The unused message has an argument too, and still nothing may be printed or recorded.
    DEBUG_ASSERT_MSG(true, "never %s", "shown");
    EXPECT_TRUE(capture.Reports().empty());
    EXPECT_EQ(capture.Interleaved(), "");
}

TEST(DebugReport, PanicHeadingHasNoNewlineOfItsOwn)
{
    ReportCapture capture;
    DEBUG_PANIC("The justifyStyle is unrecognized. %d", 7);
    // Only one newline follows the word Panic, whereas an assertion's heading is followed by an
    // empty line before its dashes.
    const std::string heading = "\n" + kDashes + "\nPanic\n" + kDashes + "\n";
    EXPECT_EQ(capture.Error().substr(0, heading.size()), heading);
    EXPECT_TRUE(capture.HasMessage("The justifyStyle is unrecognized. 7"));
    EXPECT_EQ(capture.Panics(), 1u);
}

TEST(DebugReport, WarningGoesEntirelyToStandardOutput)
{
    // Unlike an assertion or a panic, whose headings go to standard error, a warning must leave
    // that stream empty.
    ReportCapture capture;
    DEBUG_WARNING("Falling back to %s", "defaults");
    EXPECT_EQ(capture.Error(), "");
    const std::string heading = "\n" + kDashes + "\nWarning\n" + kDashes + "\n";
    EXPECT_EQ(capture.Output().substr(0, heading.size()), heading);
    EXPECT_NE(capture.Output().find("Falling back to defaults\n" + kDashes + "\n"), std::string::npos);
    EXPECT_EQ(capture.Warnings(), 1u);
}

TEST(DebugReport, ReportCarriesTheCallStackOfItsSite)
{
    Vellum::InitStackTracer();
    ReportCapture capture;
    // The name searched for below is built by TEST from the suite and test names joined with an
    // underscore, so renaming this test means changing that string too.
    DEBUG_PANIC("stack please");
    // The test body is a named function of this program: the stack section names it.
    EXPECT_NE(capture.Output().find("DebugReport_ReportCarriesTheCallStackOfItsSite"), std::string::npos)
        << capture.Output();
    EXPECT_NE(capture.Output().find("( --Params Not Available-- )\n\n"), std::string::npos);
}

TEST(DebugReport, SilencedSiteStillPrintsItsReport)
{
    ReportCapture capture;
    // A loop makes both failures come from one and the same site; two separate statements would be
    // two sites. The condition i < 0 is false for 0 and for 1, so two reports are due.
    for (int i = 0; i < 2; ++i)
    {
        DEBUG_ASSERT_MSG(i < 0, "again");
    }
    EXPECT_EQ(capture.Assertions(), 2u);
}

TEST(DebugReport, PromptNeverWaitsWhenNobodyCanAnswer)
{
    // The test programs switch the prompt off; without a debugger it continues at once.
    EXPECT_EQ(Vellum::AssertPrompt(), 1);
}

TEST(DebugReport, AFormattedLogLineAllocatesNothingAndALongOneIsPrintedWhole)
{
    // Passed to %s as a std::string object, just as the bool below prints as the word true; the
    // log macro accepts both.
    const std::string fruit = "pomegranate";
    const std::string longName(1500, 'x');
    const std::string longFormat = std::string(700, '-') + "%d";
    struct Case
    {
        const char* name;
        std::string expected;
        // False demands a count of zero. True demands nothing: the count is then left unchecked,
        // and only the text is compared.
        bool allocates;
    };
    const Case cases[] = {
        {"short", "burst of cycle 3: pomegranate 0.500000 true", false},
        {"long argument", "name " + longName, true},
        {"long format", std::string(700, '-') + "7", true},
    };
    for (const Case& c : cases)
    {
        // Created before the counter is read, so that installing the sink stays outside the
        // measured span.
        FixedOutput output;
        const Vellum::u64 before = g_allocationCount.load();
        // The cases differ in the number and types of their arguments, so each needs a log
        // statement of its own.
        if (std::strcmp(c.name, "short") == 0)
        {
            DEBUG_LOG("burst of cycle %d: %s %f %s", 3, fruit, 0.5f, true);
        }
        else if (std::strcmp(c.name, "long argument") == 0)
        {
            DEBUG_LOG("name %s", longName);
        }
        else
        {
            DEBUG_LOG(longFormat.c_str(), 7);
        }
        // Read before Text() and the comparison, whose strings would otherwise be counted as the
        // log line's allocations.
        const Vellum::u64 allocations = g_allocationCount.load() - before;
        EXPECT_EQ(output.Text(), c.expected + "\n") << c.name;
        if (!c.allocates)
        {
            EXPECT_EQ(allocations, 0u) << c.name;
        }
    }
}
