#pragma once
// What every save dialog of the bindings offers and remembers.
#include <string>

namespace ui {

// The file name offered for `name` (a report's or a document's title): its
// blanks at either end gone, each character no file name may hold (/ \ : * ?
// " < > | and the control characters) a '_', and "." + suffix after it; ""
// when nothing is left of the name.
std::string offeredFileName(const std::string& name, const std::string& suffix);

// The path chosen with its suffix: as it is when it ends in "." + suffix (in
// any case), else with it added.
std::string withSuffix(const std::string& path, const std::string& suffix);

// The folder the next save dialog starts in: the one last saved to in this
// process, else `firstFolder` (the person's documents, as the binding finds them).
std::string saveFolder(const std::string& firstFolder);
// A file was saved at `path`: its folder is where the next dialog starts.
void noteSavedFile(const std::string& path);

} // namespace ui
