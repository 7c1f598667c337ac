/*
 * Turns titles into file names, completes chosen paths with a suffix, and keeps one process-wide
 * folder string that noteSavedFile writes and saveFolder reads, so the next dialog can start where
 * the last noted save went.
 */
#include "ui/save_file.h"

#include <cctype>
#include <cstring>

namespace ui {
namespace {

std::string& lastFolder() {
    static std::string folder;
    return folder;
}

} // namespace

std::string offeredFileName(const std::string& name, const std::string& suffix) {
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t first = 0, end = name.size();
    while (first < end && blank(static_cast<unsigned char>(name[first])))
        ++first;
    while (end > first && blank(static_cast<unsigned char>(name[end - 1])))
        --end;
    if (first == end)
        return {};
    // Every character replaced is ASCII, which no byte of another UTF-8
    // character can be.
    std::string file = name.substr(first, end - first);
    // strchr also matches the terminating zero, so an embedded NUL becomes '_' too; " Q1/Q2 " with
    // suffix "txt" gives "Q1_Q2.txt".
    for (char& c : file)
        if (std::strchr("/\\:*?\"<>|", c) || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return file + "." + suffix;
}

std::string withSuffix(const std::string& path, const std::string& suffix) {
    const std::string ending = "." + suffix;
    // Without this check the index below would wrap around on a path shorter than the ending.
    if (path.size() >= ending.size()) {
        bool same = true;
        for (size_t i = 0; same && i < ending.size(); ++i)
            same = std::tolower(static_cast<unsigned char>(path[path.size() - ending.size() + i])) ==
                   std::tolower(static_cast<unsigned char>(ending[i]));
        if (same)
            return path;
    }
    return path + ending;
}

std::string saveFolder(const std::string& firstFolder) {
    return lastFolder().empty() ? firstFolder : lastFolder();
}

void noteSavedFile(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    // A bare file name leaves the remembered folder as it was; "/a.txt" keeps its slash, since an
    // empty string would mean nothing saved yet.
    if (slash != std::string::npos)
        lastFolder() = path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace ui
