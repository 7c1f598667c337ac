#pragma once
// The stand-in suite: every suite function the module calls, working for real
// over the same MariaDB database and the same UI layer. The database-facing
// services live in standin_db*.cpp, the dialogs, messages, layout and skin in
// standin_ui*.cpp; each part keeps its own state behind its own pointer.
#include <functional>
#include <memory>
#include <string>

#include "suite/suite_services.h"

namespace standin {

using suite::Handle;
using suite::Text;

struct Settings {
    // Trace reports go to this file; nothing is written when it is empty.
    std::string traceFile;
    // Directory of the skin pictures.
    std::string skinDir;
    // Directory of the host program, where "dll_help" lives.
    std::string programDir;
    // Read from the environment: WORKLOG_TRACE_FILE, WORKLOG_SKIN_DIR, WORKLOG_PROGRAM_DIR.
    static Settings fromEnvironment();
};

class StandinSuite : public suite::SuiteServices {
public:
    explicit StandinSuite(Settings settings = Settings::fromEnvironment());
    ~StandinSuite() override;

    const Settings& settings() const { return m_settings; }

    // How the category editor asks the module whether a category still holds
    // data before deleting it (classification item, category number: "1" yes
    // or unknown, "2" no). By default it calls the module's export
    // 外部接口_删除类别是否有数据 by name in the library this suite runs in.
    using CategoryCheck =
        std::function<std::string(Handle mysql, const std::string& classItem, const std::string& categoryNumber)>;
    void setCategoryCheck(CategoryCheck check);

    // Every suite function: the database-facing ones live in standin_db*.cpp;
    // messages, dialogs, layout, skin, about and help in standin_ui*.cpp.
#define STANDIN_DECLARE(library, result, name, gbk, params, args) result name params override;
    WORKLOG_SUITE_FUNCTIONS(STANDIN_DECLARE)
#undef STANDIN_DECLARE

    struct DbPart;
    struct UiPart;

private:
    Settings m_settings;
    std::unique_ptr<DbPart> m_db;
    std::unique_ptr<UiPart> m_ui;
};

// The stand-in of this process, behind every library of the stand-in suite
// (made on first use, with the settings of the environment).
StandinSuite& instance();

// Called with each statement of the stand-in's dialogs (the category editor,
// the record form) before it runs, so a test can stop the server at an exact
// point; nothing by default.
void setDialogStatementObserver(std::function<void(const std::string&)> observer);

} // namespace standin
