#pragma once
// Files by their UTF-8 names on every platform. On Windows the names go
// through the wide-character calls, so that a folder or file named in
// Chinese (or any script) opens as named, whatever the ANSI code page.
#include <filesystem>
#include <string>
#include <string_view>

namespace base {

std::filesystem::path filePath(std::string_view utf8);
// A path's name as UTF-8.
std::string pathText(const std::filesystem::path& path);

// The file's bytes; false when it cannot be read.
bool readFile(const std::string& path, std::string& bytes);
// Writes (replaces) the file; false when it cannot be written whole.
bool writeFile(const std::string& path, std::string_view bytes);

} // namespace base
