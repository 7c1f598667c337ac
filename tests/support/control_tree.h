#pragma once
// A window's control tree as text, one control a line, indented under its
// parent: kind, design name, rectangle, hidden or disabled, its text, and the
// data a design fixes (toolbar buttons, status-bar panels, combo items). For
// comparing a window's design with a golden file.
#include <sstream>
#include <string>

#include "ui/controls.h"
#include "ui/toolbar.h"

namespace test_support {

inline const char* kindName(ui::Kind kind) {
    static const char* const names[] = {
        "Window",      "Label",      "EditBox",        "Button",      "ImageButton", "ImagePushButton", "CheckBox",
        "RadioButton", "ComboBox",   "CheckedListBox", "GroupBox",    "ShapeFrame",  "PictureBox",      "TabControl",
        "ColorPicker", "FontChoice", "PopupMenu",      "Timer",       "TreeView",    "StatusBar",       "ToolBar",
        "ReportList",  "Splitter",   "DocumentView",   "RichTextEdit"};
    const auto i = static_cast<size_t>(kind);
    return i < std::size(names) ? names[i] : "?";
}

inline void dumpControl(const ui::Control& c, int depth, std::ostringstream& out) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    const ui::Rect& r = c.rect();
    out << indent << kindName(c.kind()) << ' ' << c.name() << ' ' << r.left << ',' << r.top << ' ' << r.width << 'x'
        << r.height;
    if (!c.visible())
        out << " hidden";
    if (!c.enabled())
        out << " disabled";
    if (!c.text().empty())
        out << " \"" << c.text() << '"';
    out << '\n';
    if (const auto* bar = dynamic_cast<const ui::ToolBar*>(&c))
        for (const auto& b : bar->buttons())
            out << indent << "  - button \"" << b.caption << "\" image " << b.image << " style "
                << static_cast<int>(b.style) << '\n';
    if (const auto* status = dynamic_cast<const ui::StatusBar*>(&c))
        for (const auto& p : status->panels())
            out << indent << "  - panel " << p.width << " \"" << p.text << "\"\n";
    if (const auto* combo = dynamic_cast<const ui::ComboBox*>(&c))
        for (const auto& item : combo->items())
            out << indent << "  - item \"" << item << "\"\n";
    for (const ui::Control* child : c.children())
        dumpControl(*child, depth + 1, out);
}

inline std::string controlTree(const ui::Control& root) {
    std::ostringstream out;
    dumpControl(root, 0, out);
    return out.str();
}

} // namespace test_support
