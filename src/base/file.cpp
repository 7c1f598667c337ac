/*
 * Reads and writes whole files as raw bytes, turning each UTF-8 name into a filesystem path just
 * before the stream opens.
 */
#include "base/file.h"

#include <fstream>
#include <iterator>

namespace base {

std::filesystem::path filePath(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream in(filePath(path), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(filePath(path), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so a failure that shows only then, as on a full
    // disk, reaches the test below.
    out.close();
    return !out.fail();
}

} // namespace base
