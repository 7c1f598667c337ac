/*
 * Takes the suite's settings from environment variables and builds the suite with its two private
 * parts. Both part headers are needed here because the unique_ptr members can only be created and
 * destroyed where DbPart and UiPart are complete types.
 */
#include "standin/suite/standin_suite.h"

#include <cstdlib>

#include "standin/suite/native_controls.h"
#include "standin/suite/standin_db_part.h"
#include "standin/suite/standin_ui_part.h"

namespace standin {

Settings Settings::fromEnvironment() {
    Settings s;
    if (const char* v = std::getenv("WORKLOG_TRACE_FILE"))
        s.traceFile = v;
    // A variable that is set but empty still counts as given and suppresses the fallback.
    if (const char* v = std::getenv("WORKLOG_SKIN_DIR"))
        s.skinDir = v;
    else
        s.skinDir = WORKLOG_STANDIN_DIR "/skin";
    if (const char* v = std::getenv("WORKLOG_PROGRAM_DIR"))
        s.programDir = v;
    return s;
}

StandinSuite::StandinSuite(Settings settings)
    : m_settings(std::move(settings)), m_db(std::make_unique<DbPart>()), m_ui(std::make_unique<UiPart>()) {
    native::prepareDialogs();
}

StandinSuite::~StandinSuite() = default;

StandinSuite& instance() {
    static StandinSuite suite;
    return suite;
}

} // namespace standin
