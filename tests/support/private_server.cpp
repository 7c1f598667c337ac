/*
 * Runs the tools/db script through the shell to start and stop a server on a temporary directory,
 * and signals the server process directly to crash it. start() copies the settings the script
 * wrote into this process's environment, so connections opened afterwards use this server. The
 * directory outlives a kill, which lets restart() bring the same data back.
 */
#include "support/private_server.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <utility>

namespace testing_support {
namespace {

// Closes the quote, adds an escaped one and opens it again: a'b becomes 'a'\''b'.
std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

PrivateServer::PrivateServer(std::string serverOptions) : m_options(std::move(serverOptions)) {
    std::string base = std::filesystem::temp_directory_path() / "worklog-kill-XXXXXX";
    if (!mkdtemp(base.data())) {
        m_error = "cannot make a data directory";
        return;
    }
    // Set only once the directory exists, so the destructor has nothing to stop or delete when
    // mkdtemp failed.
    m_dir = base;
    m_ok = start();
}

PrivateServer::~PrivateServer() {
    if (m_dir.empty())
        return;
    std::string stop = WORKLOG_SOURCE_DIR "/tools/db stop " + shellQuoted(m_dir) + " >/dev/null 2>&1";
    if (std::system(stop.c_str()) != 0) {
        // Nothing more to do: the directory goes either way.
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

bool PrivateServer::start() {
    std::string cmd = "WORKLOG_DB_SERVER_OPTIONS=" + shellQuoted(m_options) +
                      " " WORKLOG_SOURCE_DIR "/tools/db start " + shellQuoted(m_dir) + " >/dev/null";
    if (std::system(cmd.c_str()) != 0) {
        m_error = "tools/db could not start a server in " + m_dir;
        return false;
    }
    std::ifstream env(m_dir + "/env");
    std::string line;
    while (std::getline(env, line)) {
        // export NAME=value
        if (!line.starts_with("export "))
            continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        // For "export WORKLOG_DB_PORT=3307" eq is 22, so the name is the 15 characters from index
        // 7 and the value is "3307". An earlier value is overwritten.
        setenv(line.substr(7, eq - 7).c_str(), line.substr(eq + 1).c_str(), 1);
    }
    return true;
}

bool PrivateServer::killHard() {
    std::ifstream pidFile(m_dir + "/mariadbd.pid");
    pid_t pid = 0;
    // Zero or a negative pid would make kill() signal a whole process group, so such a value is
    // refused.
    if (!(pidFile >> pid) || pid <= 0) {
        m_error = "no pid file in " + m_dir;
        return false;
    }
    if (kill(pid, SIGKILL) != 0) {
        m_error = "kill failed";
        return false;
    }
    // Gone, or a zombie that nobody here can reap: either way it serves nothing.
    auto gone = [pid] {
        if (kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        // The third field is the state; a zombie still answers kill(pid, 0), so the probe above is
        // not enough.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string pidField, name, state;
        return stat >> pidField >> name >> state && state == "Z";
    };
    // Sleeps for at most about 5 seconds (500 times 10 ms); the last gone() call decides the
    // result.
    for (int i = 0; i < 500 && !gone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // tools/db would otherwise wait for the dead pid to stop.
    std::filesystem::remove(m_dir + "/mariadbd.pid");
    return gone();
}

bool PrivateServer::restart() {
    m_ok = start();
    return m_ok;
}

} // namespace testing_support
