// Numbered messages, the version check, the about box and help.
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "base/text.h"
#include "db/statements.h"
#include "standin/suite/standin_ui_part.h"
#include "ui/controls.h"
#include "ui/services.h"
#include "ui/window.h"

namespace standin {
namespace {

using Kind = MessageText::Kind;

const std::map<std::string, MessageText>& messageTable() {
    // Built on the first call and kept for the life of the process, so a lookup made during
    // another file's static initialisation still finds it filled. Each call returns the same map,
    // which lets messageText compare an iterator from one call with end() from another.
    static const std::map<std::string, MessageText> table = {
        {"001_002_00001", {"数据库连接句柄无效，无法继续操作。", Kind::Warning}},
        {"001_002_00002", {"员工编号为空，无法继续操作。", Kind::Warning}},
        {"001_002_00008", {"查询语句为空，无法显示列表。", Kind::Warning}},
        {"001_002_00016", {"显示方案编号为空，无法显示列表。", Kind::Warning}},
        {"001_012_00001", {"菜单编号为空，无法继续操作。", Kind::Warning}},
        {"001_006_00057", {"没有找到您的默认显示方案，请先设置显示方案。", Kind::Warning}},
        {"001_005_00003", {"读取或创建日志类别失败。", Kind::Warning}},
        {"001_005_00004", {"读取所选类别失败。", Kind::Warning}},
        {"001_005_00005", {"读取日志失败。", Kind::Warning}},
        {"001_005_00006", {"更新日志的点击次数失败。", Kind::Warning}},
        {"001_005_00007", {"读取评论失败。", Kind::Warning}},
        {"001_005_00008", {"您没有执行此操作的权限。", Kind::Warning}},
        {"001_005_00009", {"日志已发布。", Kind::Information}},
        {"001_005_00010", {"请先选择要编辑的日志。", Kind::Information}},
        {"001_005_00011", {"日志已更新。", Kind::Information}},
        {"001_005_00012", {"请先选择要删除的日志。", Kind::Information}},
        {"001_005_00013", {"确定要删除所选的日志吗？日志的评论将一并删除。", Kind::Question}},
        {"001_005_00014", {"删除日志失败，没有删除任何日志。", Kind::Warning}},
        {"001_005_00015", {"所选日志已删除。", Kind::Information}},
        {"001_005_00016", {"请先选择要评论的日志。", Kind::Information}},
        {"001_005_00018", {"发表评论失败。", Kind::Warning}},
        {"001_005_00019", {"评论已发表。", Kind::Information}},
        {"001_005_00020", {"请先选择要编辑的评论。", Kind::Information}},
        {"001_005_00021", {"评论已更新。", Kind::Information}},
        {"001_005_00022", {"请先选择要删除的评论。", Kind::Information}},
        {"001_005_00023", {"确定要删除所选的评论吗？", Kind::Question}},
        {"001_005_00024", {"删除评论失败，没有删除任何评论。", Kind::Warning}},
        {"001_005_00025", {"所选评论已删除。", Kind::Information}},
        {"001_005_00026", {"没有找到所需的记录，无法继续。", Kind::Warning}},
        {"001_005_00027", {"发布日志失败，日志没有保存。", Kind::Warning}},
        {"001_005_00028", {"请先在部门视图中选择一个部门。", Kind::Information}},
        {"001_005_00029", {"读取服务器时间失败。", Kind::Warning}},
    };
    return table;
}

// The stand-in's own libraries, all of one build.
constexpr const char* kLibraryVersion = "2.0.00.06.1229";
// Names are compared whole, with extension: "usedate" and "dll_help" are listed without ".dll", so
// a requirement for "usedate.dll" finds no match.
const char* const kLibraries[] = {
    "dll_界面色.dll", "多用.dll",         "usedate",          "dll_基本接口.dll", "choose.dll",
    "dll_关于.dll",   "dll_调整界面.dll", "dll_公共接口.dll", "dll_help",
};

// Gives the shared version for a listed name, or nullptr for an unlisted one. Both sides are
// lowercased, so " Choose.DLL " matches "choose.dll". The pointer refers to a constant and must
// not be freed.
const char* libraryVersion(const std::string& file) {
    std::string wanted = base::asciiLower(base::trim(file));
    for (const char* lib : kLibraries)
        if (base::asciiLower(lib) == wanted)
            return kLibraryVersion;
    return nullptr;
}

ui::Icon iconFor(Kind kind) {
    switch (kind) {
    case Kind::Warning:
        return ui::Icon::Warning;
    case Kind::Question:
        return ui::Icon::Question;
    default:
        return ui::Icon::Information;
    }
}

} // namespace

// The number must match exactly, with no trimming. The caller gets a copy of the entry, so
// changing it leaves the table alone.
std::optional<MessageText> messageText(const std::string& messageNo) {
    auto it = messageTable().find(messageNo);
    if (it == messageTable().end())
        return std::nullopt;
    return it->second;
}

std::vector<Handle> parseHandleList(const std::string& list) {
    std::vector<std::string> parts = db::splitList(list);
    // A blank after the last comma, or a blank list, names no handle.
    if (base::trim(parts.back()).empty())
        parts.pop_back();
    std::vector<Handle> out;
    // A part that is no number stays in the result as 0 instead of being dropped, so the handles
    // after it keep their positions. strtoll stops at the first character it can't use: "12x"
    // gives 12.
    for (const std::string& part : parts)
        out.push_back(static_cast<Handle>(std::strtoll(base::trim(part).c_str(), nullptr, 10)));
    return out;
}

int compareVersions(const std::string& a, const std::string& b) {
    auto parts = [](const std::string& v) {
        std::vector<long long> out;
        size_t start = 0;
        // Pushes a part before looking for the end, so even an empty string gives one part, 0.
        // atoll reads leading digits only: "6b" counts as 6.
        for (;;) {
            size_t dot = v.find('.', start);
            out.push_back(
                std::atoll(v.substr(start, dot == std::string::npos ? std::string::npos : dot - start).c_str()));
            if (dot == std::string::npos)
                break;
            start = dot + 1;
        }
        return out;
    };
    std::vector<long long> pa = parts(base::trim(a)), pb = parts(base::trim(b));
    size_t n = std::max(pa.size(), pb.size());
    // The shorter version is filled up with zeros, so "2.0" equals "2" and the loop below can
    // index both lists up to n.
    pa.resize(n, 0);
    pb.resize(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (pa[i] != pb[i])
            return pa[i] < pb[i] ? -1 : 1;
    return 0;
}

// The kind alone decides both icon and buttons: a Question asks Yes or No, the other kinds show a
// single OK. The answer is then turned into the number the caller receives.
int StandinSuite::外部接口_信息框(Handle, const std::string& messageNo, const std::string& extra) {
    std::optional<MessageText> m = messageText(messageNo);
    // An unknown number still tells the user something he can report.
    MessageText shown = m ? *m : MessageText{"消息 " + messageNo, Kind::Information};
    ui::Buttons buttons = shown.kind == Kind::Question ? ui::Buttons::YesNo : ui::Buttons::Ok;
    ui::Answer answer = ui::messageBoxes().show(shown.text, "提示", iconFor(shown.kind), buttons, extra);
    switch (answer) {
    case ui::Answer::Yes:
        return 5;
    case ui::Answer::No:
        return 7;
    case ui::Answer::Cancel:
        return 2;
    default:
        return 1;
    }
}

// Expects lines of the form "file,version" up to the first blank line, then runtime file names.
// Returns 1 when nothing is missing or too old, which includes an empty text, and 0 after showing
// the problems. With 2.0.00.06.1229 present, "choose.dll,2.0.00.06.1230" is reported, because 1229
// is less than 1230 in the last part.
int StandinSuite::外部接口_版本需求检查(Handle, const std::string& requirements) {
    std::vector<std::string> problems;
    bool runtimeSection = false;
    for (const std::string& raw : base::splitLines(requirements)) {
        std::string line = base::trim(raw);
        if (line.empty()) {
            // The switch is one way: once a blank line has been met, later lines are treated as
            // runtime names, even if they contain a comma.
            runtimeSection = true;
            continue;
        }
        if (runtimeSection) {
            // Runtime files named for the module's platform: one already in
            // the process is confirmed, the others (names of another
            // platform) are accepted unchecked.
#ifdef _WIN32
            (void)GetModuleHandleA(line.c_str());
#else
            // RTLD_NOLOAD returns a handle only for a library already in the process and loads
            // nothing. A successful call still adds a reference, which dlclose gives back.
            if (void* h = dlopen(line.c_str(), RTLD_LAZY | RTLD_NOLOAD))
                dlclose(h);
#endif
            continue;
        }
        size_t c1 = line.find(',');
        // Without a comma c1 is npos and substr takes the whole line. `wanted` then stays empty,
        // and the library only has to be present, in whatever version.
        std::string file = base::trim(line.substr(0, c1));
        std::string wanted;
        if (c1 != std::string::npos) {
            // The version ends at a second comma if there is one; text after that is ignored.
            size_t c2 = line.find(',', c1 + 1);
            wanted = base::trim(line.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
        }
        const char* have = libraryVersion(file);
        if (!have)
            problems.push_back(file + "：找不到此支持库");
        else if (!wanted.empty() && compareVersions(have, wanted) < 0)
            problems.push_back(file + "：需要 " + wanted + " 或更高版本，当前为 " + have);
    }
    if (problems.empty())
        return 1;
    // Problems are gathered first and shown in one box, so the user sees the whole list instead of
    // one entry per attempt.
    std::string text = "以下支持库不满足模块的要求：";
    for (const std::string& p : problems)
        text += "\n" + p;
    ui::messageBoxes().show(text, "版本检查", ui::Icon::Warning, ui::Buttons::Ok);
    return 0;
}

void StandinSuite::外部接口_关于(Handle, const std::string& caption, const std::string& version) {
    // Declared before its controls, so it is destroyed after them. The handlers below capture it
    // by reference, which holds because the locals live until runModal has returned.
    ui::Window dialog("关于对话框", "关于");
    dialog.setRect({0, 0, 360, 170});
    ui::Label title("标签_标题", &dialog, caption.empty() ? std::string("工作日志") : caption);
    title.setRect({20, 20, 320, 24});
    ui::Label ver("标签_版本", &dialog, "版本：" + version);
    ver.setRect({20, 52, 320, 20});
    ui::Label note("标签_说明", &dialog, "工作日志模块（005）");
    note.setRect({20, 78, 320, 20});
    ui::Button ok("按钮_确定", &dialog, "确定");
    ok.setRect({260, 124, 80, 26});
    ok.onClicked = [&] { dialog.close(); };
    dialog.setShortcut({ui::Key::Escape}, [&] { dialog.close(); });
    dialog.setShortcut({ui::Key::Enter}, [&] { dialog.close(); });
    ui::modalRunner().runModal(dialog);
}

// The stand-in is the help library itself (dll_help exports this function):
// the help is shown here.
void StandinSuite::外部接口_帮助(Handle, const std::string& moduleCode) {
    showModuleHelp(moduleCode);
}

} // namespace standin
