/*
 * Runs the template side of the work-log window: the drop-down menu of the new-log button, the
 * dialogs to save and manage templates, and the status bar panel with its reminder.
 * wireTemplateCommands installs the handlers and openTemplates loads the shared list,
 * tp::current(), from which the menu, the dialogs and the reminder read. Changes go to the
 * database first and then come back through tp::reload(), so pointers and indexes into the list
 * must not be kept across one. File-level variables hold the notes and the reminder flag, and
 * sayNotes rebuilds the panel text from them.
 */
#include "window/template_commands.h"

#include "base/text.h"
#include "session/close_guard.h"
#include "session/module_state.h"
#include "suite/execution.h"
#include "suite/provider.h"
#include "ui/services.h"
#include "window/permissions.h"
#include "worklog/commands.h"
#include "worklog/reminder.h"
#include "worklog/statements.h"
#include "worklog/templates.h"

namespace window {
namespace {

namespace tp = worklog::templates;

constexpr const char* kCaption = "日志模板";
constexpr const char* kSaveItem = "存为模板…";
constexpr const char* kManageItem = "管理模板…";

void say(const std::string& text, const std::string& detail = {}) {
    ui::messageBoxes().show(text, kCaption, ui::Icon::Information, ui::Buttons::Ok, detail);
}

// A personal template 周报 that is the default reads 我的：周报（默认）; one that is neither departmental nor
// personal gets no prefix.
std::string menuText(const tp::Template& t, const std::string& defaultKey) {
    std::string text = t.scope == tp::Scope::Department ? "部门：" + t.name
                       : t.scope == tp::Scope::Personal ? "我的：" + t.name
                                                        : t.name;
    return t.key == defaultKey ? text + "（默认）" : text;
}

std::string scopeText(tp::Scope scope) {
    return scope == tp::Scope::Department ? "部门" : scope == tp::Scope::Personal ? "个人" : "内置";
}

// The reminder and the note on the templates share the status bar's middle panel.
constexpr int kNotePanel = 1;
constexpr int kReminderPeriod = 60 * 1000;
// Empty when the templates could be read; otherwise why just the built-in ones are there.
std::string g_templateNote;
// Result of the latest checkReminder; it also decides what a click on the panel does.
bool g_reminding = false;

std::string g_otherNote; // the new comments, said after the reminder
std::function<void()> g_otherClicked;

// Empty notes are skipped and the separator goes in just between texts: an empty note, A and B
// give A；B.
std::string joined(const std::vector<std::string>& notes) {
    std::string text;
    for (const std::string& n : notes)
        if (!n.empty())
            text += (text.empty() ? "" : "；") + n;
    return text;
}

void sayNotes(WorkLogWindow& w) {
    // All at once: the reminder first, the others still said.
    w.状态条_提示信息.setPanelText(kNotePanel,
                                   joined({g_reminding ? worklog::reminder::kText : "", g_otherNote, g_templateNote}));
}

// Asks again whether a reminder is due and redraws the panel at once, so callers run it after
// anything that could end or start the reminder.
void checkReminder(WorkLogWindow& w) {
    const tp::Current& c = tp::current();
    g_reminding = worklog::reminder::remindNow(w.state().mysqlHandle, c.employeeNo, c.settings.reminder);
    sayNotes(w);
}

void newLogOnDefault(WorkLogWindow& w) {
    const tp::Current& c = tp::current();
    const tp::Template t = tp::byKey(c.all, c.settings.defaultKey);
    worklog::newLogFromTemplate(w.view, t);
}

// What the template menu's items stand for, in its order.
std::vector<int> g_menuTemplates; // template index, or -1 / -2 for the two commands
// Negative, so that neither command can be mistaken for a template index.
constexpr int kSaveCommand = -1;
constexpr int kManageCommand = -2;

// Built anew for each press, because the list or the default may have changed. Three templates
// give g_menuTemplates 0, 1, 2, -1, -2, so item 3 saves and item 4 manages.
void templateMenu(WorkLogWindow& w, int x, int y) {
    const tp::Current& c = tp::current();
    w.模板菜单.clear();
    g_menuTemplates.clear();
    for (size_t i = 0; i < c.all.size(); ++i) {
        w.模板菜单.addItem(menuText(c.all[i], c.settings.defaultKey));
        g_menuTemplates.push_back(static_cast<int>(i));
    }
    w.模板菜单.addItem(kSaveItem);
    g_menuTemplates.push_back(kSaveCommand);
    w.模板菜单.addItem(kManageItem);
    g_menuTemplates.push_back(kManageCommand);
    const ui::Rect& bar = w.工具条.rect();
    w.模板菜单.popup(bar.left + x, bar.top + y);
}

// The selected log's title and formatted content; false once the user has been told why not.
bool selectedLog(WorkLogWindow& w, std::string& title, std::string& content) {
    ui::ReportList& logs = w.超级列表框_日志;
    const int row = logs.currentRow();
    if (row < 0) {
        say("请先选择要存为模板的日志。");
        return false;
    }
    auto& st = w.state();
    db::RecordSet rs = suite::queryBySuite(suite::services(), st.mysqlHandle,
                                           worklog::statements::logById(std::to_string(logs.itemValue(row))));
    // A log deleted since the list was filled gives no rows and is reported like a failed read.
    // Callers may use title and content only when true is returned.
    if (!rs || rs.rowCount() == 0 || !rs.read("日志标题", title) || !rs.readBytes("日志内容", content)) {
        say("读取日志失败。", suite::services().外部接口_取mysql错误(st.mysqlHandle));
        return false;
    }
    return true;
}

} // namespace

void wireTemplateCommands(WorkLogWindow& w) {
    auto previous = std::move(w.工具条.onDropDown);
    w.工具条.onDropDown = [&w, previous](int button, int x, int y) {
        if (button == WorkLogWindow::NewLog)
            templateMenu(w, x, y);
        else if (previous)
            previous(button, x, y);
    };
    // A log written by any way ends the reminder.
    auto clicked = std::move(w.工具条.onClicked);
    // The earlier handler runs first, so a log it has just written counts in the check. The window
    // is compared because w may no longer be the current one once the click has been handled.
    w.工具条.onClicked = [&w, clicked](int button) {
        if (clicked)
            clicked(button);
        if (g_reminding && WorkLogWindow::current() == &w)
            checkReminder(w);
    };
    // The panel serves two purposes: during a reminder a click starts a new log on the default
    // template, otherwise it runs the handler set through setOtherNote.
    w.状态条_提示信息.onPanelClicked = [&w](int panel) {
        if (panel != kNotePanel)
            return;
        if (!g_reminding) {
            if (g_otherClicked && !g_otherNote.empty())
                g_otherClicked();
            return;
        }
        newLogOnDefault(w);
        checkReminder(w);
    };
    // Assigned without keeping an earlier handler, so whoever else wants the ticks has to be wired
    // later and pass them on.
    w.定时器_提醒.onTimer = [&w] { checkReminder(w); };
    w.模板菜单.onItemChosen = [&w](int item) {
        // The item is a position in the menu, looked up in g_menuTemplates; the index found there
        // is checked against the list again, as a reload may have shortened it.
        if (item < 0 || item >= static_cast<int>(g_menuTemplates.size()))
            return;
        const int chosen = g_menuTemplates[item];
        if (chosen == kSaveCommand)
            saveAsTemplate(w);
        else if (chosen == kManageCommand)
            manageTemplates(w);
        else if (chosen < static_cast<int>(tp::current().all.size())) {
            // A copy: the list is read again while the form is open.
            const tp::Template t = tp::current().all[chosen];
            worklog::newLogFromTemplate(w.view, t);
            if (g_reminding)
                checkReminder(w);
        }
    };
}

void openTemplates(WorkLogWindow& w) {
    tp::load(w.state().mysqlHandle, w.state().employeeNo);
    const tp::Current& c = tp::current();
    g_templateNote.clear();
    if (!c.store.available)
        g_templateNote = "只有内置模板：模板表无法使用（" + c.store.why + "）";
    else if (!c.listError.empty())
        g_templateNote = "只有内置模板：读取模板失败（" + c.listError + "）";
    checkReminder(w);
    // A window opened in the morning reminds in the afternoon.
    w.定时器_提醒.setInterval(kReminderPeriod);
}

// Text and handler are replaced together, so a click does not run the handler of an older note. An
// empty text removes the note from the panel.
void setOtherNote(WorkLogWindow& w, std::string text, std::function<void()> clicked) {
    g_otherNote = std::move(text);
    g_otherClicked = std::move(clicked);
    sayNotes(w);
}

void saveAsTemplate(WorkLogWindow& w) {
    auto& st = w.state();
    if (!suite::hasPermission(st.permissions, "01")) {
        say("您没有新建日志的权限，不能保存模板。");
        return;
    }
    const tp::Current& current = tp::current();
    if (!current.store.available) {
        say("模板表无法使用，不能保存模板。", current.store.why);
        return;
    }
    std::string title, content;
    if (!selectedLog(w, title, content))
        return;
    session::CloseGuardScope guard(w.state(), w.handle());

    ui::Window dialog("存为模板", "存为模板");
    dialog.setOwnerHandle(w.handle());
    dialog.setRect({0, 0, 420, 200});
    ui::Label nameLabel("标签_模板名称", &dialog, "模板名称：");
    nameLabel.setRect({12, 16, 80, 22});
    ui::EditBox name("编辑框_模板名称", &dialog);
    name.setRect({96, 16, 308, 22});
    name.setMaxLength(100);
    // The log's title is the starting value for both the name and the title pattern; the user can
    // then put placeholders such as {日期} into the pattern.
    name.setText(title);
    ui::Label patternLabel("标签_标题格式", &dialog, "标题格式：");
    patternLabel.setRect({12, 48, 80, 22});
    ui::EditBox pattern("编辑框_标题格式", &dialog);
    pattern.setRect({96, 48, 308, 22});
    pattern.setMaxLength(200);
    pattern.setText(title);
    ui::Label hint("标签_格式说明", &dialog, "可用 {日期} {年} {月} {日} {周} {星期}，按服务器的今天填写");
    hint.setRect({96, 76, 308, 22});
    ui::CheckBox department("选择框_部门模板", &dialog, "存为部门模板（本部门的人都可使用）");
    department.setRect({96, 104, 308, 22});
    // Offered to holders of the department right whose department is known; without one the
    // template would have no department to belong to.
    department.setVisible(holdsDepartmentRight(st) && !current.store.department.empty());
    ui::Button ok("按钮_确定", &dialog, "确定");
    ok.setRect({228, 160, 84, 28});
    ui::Button cancel("按钮_取消", &dialog, "取消");
    cancel.setRect({320, 160, 84, 28});

    // Captures the local controls by reference, which holds because runModal returns before they
    // are destroyed.
    ok.onClicked = [&] {
        tp::Template t;
        t.name = base::trim(name.text());
        if (t.name.empty()) {
            say("请输入模板名称。");
            return;
        }
        // A hidden box counts as unticked, so the template is then personal.
        t.scope = department.visible() && department.checked() ? tp::Scope::Department : tp::Scope::Personal;
        t.owner = st.employeeNo;
        t.department = current.store.department;
        t.titlePattern = base::trim(pattern.text());
        t.content = content;
        std::string error;
        if (!tp::saveTemplate(st.mysqlHandle, t, error)) {
            say("保存模板失败。", error);
            return;
        }
        dialog.close();
    };
    cancel.onClicked = [&] { dialog.close(); };
    name.onReturnPressed = [&] { ok.click(); };
    pattern.onReturnPressed = [&] { ok.click(); };
    dialog.setShortcut({ui::Key::Escape}, [&] { cancel.click(); });
    ui::modalRunner().runModal(dialog);
    tp::reload();
}

void manageTemplates(WorkLogWindow& w) {
    auto& st = w.state();
    session::CloseGuardScope guard(w.state(), w.handle());
    const std::string department = tp::current().store.department;
    const bool right = holdsDepartmentRight(st);

    ui::Window dialog("管理模板", "管理模板");
    dialog.setOwnerHandle(w.handle());
    dialog.setRect({0, 0, 520, 400});
    ui::ReportList list("超级列表框_模板", &dialog);
    list.setRect({12, 12, 496, 220});
    list.addColumn("模板名称", 150);
    list.addColumn("范围", 50);
    list.addColumn("标题格式", 200);
    list.addColumn("默认", 50);
    ui::Label nameLabel("标签_新名称", &dialog, "新名称：");
    nameLabel.setRect({12, 244, 60, 22});
    ui::EditBox name("编辑框_新名称", &dialog);
    name.setRect({76, 244, 240, 22});
    name.setMaxLength(100);
    ui::Button rename("按钮_重命名", &dialog, "重命名");
    rename.setRect({324, 244, 84, 24});
    ui::Button remove("按钮_删除", &dialog, "删除");
    remove.setRect({416, 244, 84, 24});
    ui::Button makeDefault("按钮_设为默认", &dialog, "设为默认");
    makeDefault.setRect({12, 280, 100, 24});
    ui::Label note("标签_说明", &dialog, "默认模板用于“新建日志”按钮和 Ctrl+N。");
    note.setRect({120, 282, 388, 22});
    // The reminder to write, by the server's clock.
    const std::string reminderTime = tp::current().settings.reminder;
    ui::CheckBox remind("选择框_提醒", &dialog, "没写日志时提醒，从");
    remind.setRect({12, 316, 150, 22});
    remind.setChecked(!reminderTime.empty());
    ui::EditBox time("编辑框_提醒时间", &dialog);
    time.setRect({164, 316, 60, 22});
    time.setMaxLength(5);
    time.setText(reminderTime.empty() ? worklog::reminder::kDefaultTime : reminderTime);
    ui::Label timeNote("标签_提醒说明", &dialog, "起（服务器时间）");
    timeNote.setRect({228, 318, 116, 22});
    ui::Button saveReminder("按钮_保存提醒", &dialog, "保存提醒");
    saveReminder.setRect({348, 316, 84, 24});
    ui::Button close("按钮_关闭", &dialog, "关闭");
    close.setRect({424, 360, 84, 28});

    // Each row's item value is its index in tp::current().all, so the table must be filled again
    // after a reload that changes the list, or the indexes would point at other templates.
    auto fill = [&] {
        const tp::Current& c = tp::current();
        list.clearRows();
        for (size_t i = 0; i < c.all.size(); ++i) {
            const tp::Template& t = c.all[i];
            list.addRow({t.name, scopeText(t.scope), t.titlePattern, t.key == c.settings.defaultKey ? "是" : ""},
                        static_cast<int64_t>(i));
        }
    };
    // The pointer goes into the shared list and may be used until the next tp::reload(); the
    // handlers finish with it before they reload.
    auto chosen = [&]() -> const tp::Template* {
        const int row = list.currentRow();
        const auto& all = tp::current().all;
        if (row < 0 || list.itemValue(row) >= static_cast<int64_t>(all.size())) {
            say("请先选择一个模板。");
            return nullptr;
        }
        return &all[static_cast<size_t>(list.itemValue(row))];
    };
    auto changeable = [&](const tp::Template& t) {
        if (tp::mayChange(t, st.employeeNo, department, right))
            return true;
        say(t.scope == tp::Scope::BuiltIn ? "内置模板不能修改。" : "您没有修改此模板的权限。");
        return false;
    };
    list.onRowSelected = [&](int row) {
        if (row >= 0 && row < list.rowCount())
            name.setText(list.cellText(row, 0));
    };
    rename.onClicked = [&] {
        const tp::Template* t = chosen();
        if (!t || !changeable(*t))
            return;
        const std::string newName = base::trim(name.text());
        if (newName.empty()) {
            say("请输入新名称。");
            return;
        }
        std::string error;
        if (!tp::renameTemplate(st.mysqlHandle, *t, newName, st.employeeNo, department, error))
            say("重命名模板失败。", error);
        // Reloaded after a failure as well, so the table shows what is really stored.
        tp::reload();
        fill();
    };
    remove.onClicked = [&] {
        const tp::Template* t = chosen();
        if (!t || !changeable(*t))
            return;
        if (ui::messageBoxes().show("确定删除模板“" + t->name + "”吗？", kCaption, ui::Icon::Question,
                                    ui::Buttons::YesNo) != ui::Answer::Yes)
            return;
        std::string error;
        if (!tp::deleteTemplate(st.mysqlHandle, *t, st.employeeNo, department, error))
            say("删除模板失败。", error);
        tp::reload();
        fill();
    };
    // There is no changeable() test here: the default is a setting of the person and leaves the
    // template itself untouched, so a built-in one can be chosen too.
    makeDefault.onClicked = [&] {
        const tp::Template* t = chosen();
        if (!t)
            return;
        if (!tp::current().store.available) {
            say("模板表无法使用，不能保存默认模板。", tp::current().store.why);
            return;
        }
        std::string error;
        // The key is stored, not the row or index, which can shift when the list is reloaded.
        if (!tp::saveDefault(st.mysqlHandle, st.employeeNo, t->key, error))
            say("保存默认模板失败。", error);
        tp::reload();
        fill();
    };
    saveReminder.onClicked = [&] {
        // An unticked box gives an empty time, which is stored as no reminder and skips the format
        // check.
        const std::string at = remind.checked() ? base::trim(time.text()) : std::string();
        if (!at.empty() && !worklog::reminder::minutesOf(at)) {
            say("请按“17:00”的样子输入提醒时间。");
            return;
        }
        if (!tp::current().store.available) {
            say("模板表无法使用，不能保存提醒。", tp::current().store.why);
            return;
        }
        std::string error;
        if (!tp::saveReminder(st.mysqlHandle, st.employeeNo, at, error))
            say("保存提醒失败。", error);
        tp::reload();
        // Uses the reloaded time, so the panel follows the new setting without waiting for the
        // next tick.
        checkReminder(w);
    };
    close.onClicked = [&] { dialog.close(); };
    name.onReturnPressed = [&] { rename.click(); };
    time.onReturnPressed = [&] { saveReminder.click(); };
    dialog.setShortcut({ui::Key::Escape}, [&] { close.click(); });
    fill();
    ui::modalRunner().runModal(dialog);
}

} // namespace window
