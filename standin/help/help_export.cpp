// The help library: one export that shows the help of a module.
#include <cstdint>

#include "base/text.h"
#include "standin/suite/standin_ui_part.h"
#include "ui/qt/qt_ui.h"

extern "C" __attribute__((visibility("default"))) void 外部接口_帮助(intptr_t, const char* moduleCode) {
    try {
        ui::qt::ensureInstalled();
        standin::showModuleHelp(base::gbkToUtf8(base::fromC(moduleCode)));
    } catch (...) {
    }
}
