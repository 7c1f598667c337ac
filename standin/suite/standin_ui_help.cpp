// The module's help. Kept apart from the rest of the stand-in so that the
// help library links only this and the UI layer.
#include "standin/suite/module_help.h"
#include "standin/suite/standin_ui_part.h"
#include "ui/controls.h"
#include "ui/services.h"
#include "ui/window.h"

namespace standin {
namespace {

// The help text, kept as a file that the Windows release ships as well.
constexpr const char* kWorkLogHelp = kModuleHelp005;

} // namespace

// Returns when the window has been closed. The controls are locals, and the close handlers refer
// to the dialog by reference, so both must outlive the modal run.
void showModuleHelp(const std::string& moduleCode) {
    ui::Window dialog("帮助对话框", "帮助");
    dialog.setRect({0, 0, 560, 460});
    ui::EditBox text("编辑框_帮助", &dialog, true);
    text.setRect({12, 12, 536, 396});
    text.setReadOnly(true);
    // The code is compared as text: "005" or an empty code gives the work log help, while "5" gets
    // the notice that names the module.
    if (moduleCode == "005" || moduleCode.empty())
        text.setText(kWorkLogHelp);
    else
        text.setText("模块 " + moduleCode + " 没有帮助内容。");
    ui::Button close("按钮_关闭", &dialog, "关闭");
    // The button's right edge, 468 + 80 = 548, lines up with that of the text box, 12 + 536, and
    // it leaves a margin of 12 above and below. Change these numbers together with the window
    // size.
    close.setRect({468, 420, 80, 28});
    close.onClicked = [&] { dialog.close(); };
    dialog.setShortcut({ui::Key::Escape}, [&] { dialog.close(); });
    ui::modalRunner().runModal(dialog);
}

} // namespace standin
