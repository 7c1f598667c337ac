#pragma once
// A private MariaDB server of one test, for tests that kill it: started with
// tools/db on a data directory of its own, its settings put into this
// process's WORKLOG_DB_* environment (TestDatabase reads them), killed hard
// by its pid and started again on the same data.
#include <string>

namespace testing_support {

class PrivateServer {
public:
    // `serverOptions` go to the server as WORKLOG_DB_SERVER_OPTIONS.
    explicit PrivateServer(std::string serverOptions = {});
    ~PrivateServer(); // stops it and removes its data
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }

    // SIGKILL of the mariadbd, by its pid, then waits until it is gone.
    bool killHard();
    // Starts it again on the same data directory (crash recovery runs).
    bool restart();

private:
    bool start();

    bool m_ok = false;
    std::string m_error;
    std::string m_dir;
    std::string m_options;
};

} // namespace testing_support
