// An assertion report whose condition text is given as written, for checks whose literal expression would
// change what it looks at (a map's operator[] adds an entry). Like DEBUG_ASSERT_MSG, execution goes on.
#pragma once

#include "engine/debug/debugreport.h"

#define COMMS_REPORT_ASSERTION(conditionText, ...)                                                                 \
    do                                                                                                             \
    {                                                                                                              \
        static std::atomic<bool> s_vellumSiteSilenced{false};                                                      \
        if (::Vellum::Report::Assertion(conditionText, ::Vellum::Report::Message(__VA_ARGS__).c_str(), __FILE__,   \
                                        __LINE__, s_vellumSiteSilenced))                                           \
            ::Vellum::DebugBreak();                                                                                \
    } while (false)
