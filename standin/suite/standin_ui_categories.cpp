// The category editor: one classification item's category tree, with new,
// rename, remark and delete. Deleting a category deletes its descendants, the
// data rows filed under any of them and the rows that depend on those.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "base/shared_library.h"
#include "base/text.h"
#include "standin/suite/standin_ui_part.h"
#include "ui/controls.h"
#include "ui/services.h"
#include "ui/tree_view.h"
#include "ui/window.h"

namespace standin {
namespace {

// Already carries its backquotes, so it is pasted into statements as it stands; the transaction
// calls of the delete handler take the bare name instead.
constexpr const char* kCategoryTable = "`personmanage_sort`";

void warn(const std::string& text, const std::string& detail = {}) {
    ui::messageBoxes().show(text, "类别设置", ui::Icon::Warning, ui::Buttons::Ok, detail);
}

// A one-line question; `subordinate`, when given, offers a check box.
std::optional<std::string> askText(ui::Window* owner, const std::string& caption, const std::string& prompt,
                                   const std::string& initial, bool* subordinate = nullptr,
                                   bool subordinateAllowed = false) {
    ui::Window dialog("类别输入对话框", caption, owner);
    dialog.setRect({0, 0, 360, subordinate ? 150 : 120});
    ui::Label label("标签_提示", &dialog, prompt);
    label.setRect({12, 12, 336, 20});
    ui::EditBox edit("编辑框_输入", &dialog);
    edit.setRect({12, 36, 336, 22});
    edit.setText(initial);
    std::optional<ui::CheckBox> child;
    if (subordinate) {
        child.emplace("选择框_下级", &dialog, "建为所选类别的下级类别");
        child->setRect({12, 66, 336, 22});
        // Without a selected category the box is unticked and disabled, so accepting writes false
        // back even when the caller passed true.
        child->setChecked(subordinateAllowed && *subordinate);
        child->setEnabled(subordinateAllowed);
    }
    int buttonsTop = subordinate ? 108 : 78;
    ui::Button ok("按钮_确定", &dialog, "确定");
    ok.setRect({172, buttonsTop, 84, 28});
    ui::Button cancel("按钮_取消", &dialog, "取消");
    cancel.setRect({264, buttonsTop, 84, 28});
    // Stays without a value on cancel or Escape, while accepting a blank box gives an empty
    // string; callers end silently on the first and warn about the second where a name is
    // required.
    std::optional<std::string> result;
    auto accept = [&] {
        result = base::trim(edit.text());
        if (subordinate)
            *subordinate = child->checked();
        dialog.close();
    };
    ok.onClicked = accept;
    edit.onReturnPressed = accept;
    cancel.onClicked = [&] { dialog.close(); };
    dialog.setShortcut({ui::Key::Escape}, [&] { dialog.close(); });
    ui::modalRunner().runModal(dialog);
    return result;
}

// The counter of a category number: what follows the prefix, or else what
// follows the first "_".
long long counterOf(const std::string& number, const std::string& prefix) {
    // With the prefix "lb_", "lb_7" gives 7, "old_12" gives 12 through its underscore, and "7"
    // gives 0. Text after the digits is ignored by atoll, and a rest that does not start with a
    // number counts as 0.
    std::string rest;
    if (!prefix.empty() && number.rfind(prefix, 0) == 0)
        rest = number.substr(prefix.size());
    else if (size_t u = number.find('_'); u != std::string::npos)
        rest = number.substr(u + 1);
    else
        return 0;
    return std::atoll(rest.c_str());
}

#ifdef _WIN32
using CategoryCheckExport = const char*(__stdcall*)(intptr_t, const char*, const char*);
#else
using CategoryCheckExport = const char* (*)(intptr_t, const char*, const char*);
#endif

} // namespace

// Finds the library by the address of this very function, then looks the export up by name. When
// the export is absent the answer is empty, which the delete handler treats like "1", because only
// "2" means no data.
std::string askModuleCategoryCheck(Handle mysql, const std::string& classItem, const std::string& number) {
    // The module library that this suite runs in, as the suite asks the
    // module it serves; texts travel in GBK as at every export.
    base::SharedLibrary self = base::SharedLibrary::containing(reinterpret_cast<const void*>(&askModuleCategoryCheck));
    auto check = reinterpret_cast<CategoryCheckExport>(self.symbol("外部接口_删除类别是否有数据"));
    if (!check)
        return {};
    // The converted GBK strings are temporaries that live until the call returns, so the export
    // may read them during the call but not keep their pointers.
    const char* answer = check(mysql, base::utf8ToGbk(classItem).c_str(), base::utf8ToGbk(number).c_str());
    return base::gbkToUtf8(base::fromC(answer));
}

// Passing an empty function brings back the default, since the delete handler tests the member
// before each use.
void StandinSuite::setCategoryCheck(CategoryCheck check) {
    m_ui->categoryCheck = std::move(check);
}

// Builds the dialog, ties the buttons to lambdas over the same tree and arguments, and runs it
// modally. The editing handlers read the selected category from the database again instead of
// relying on the tree's text, and reload the whole tree after a successful change.
void StandinSuite::外部接口_类别设置(Handle mysql, const std::string& classItem, const std::string& title,
                                     const std::string& heading, const std::string& numberPrefix, int,
                                     const std::string& deleteCaption, const std::string& deleteConfirmation,
                                     const std::string&, int, const std::string& dataTable,
                                     const std::string& dataCategoryColumn, const std::string& dataNumberColumn,
                                     const std::string& dependentTable, const std::string& dependentLinkColumn, int,
                                     const std::string&, const std::string&) {
    if (mysql == 0) {
        warn("数据库连接句柄无效，无法设置类别。");
        return;
    }
    // These hold no value for a name that cannot be quoted. Later code dereferences them only
    // under withData or withDependent, which the check below makes sound.
    auto qData = sql::quoteIdentifier(dataTable);
    auto qDataCategory = sql::quoteIdentifier(dataCategoryColumn);
    auto qDataNumber = sql::quoteIdentifier(dataNumberColumn);
    auto qDependent = sql::quoteIdentifier(dependentTable);
    auto qDependentLink = sql::quoteIdentifier(dependentLinkColumn);
    // The data tables are optional as a whole, but a half-named one is an error.
    bool withData = !dataTable.empty();
    // Dependent rows are found through the numbers of the data rows, so a dependent table without
    // a data table is refused. The data number column matters only when there is a dependent
    // table.
    bool withDependent = !dependentTable.empty();
    if ((withData && (!qData || !qDataCategory)) ||
        (withDependent && (!withData || !qDataNumber || !qDependent || !qDependentLink))) {
        warn("类别设置的表名或列名无效。");
        return;
    }

    ui::Window dialog("类别设置对话框", title.empty() ? std::string("类别设置") : title);
    dialog.setRect({0, 0, 480, 420});
    ui::Label headingLabel("标签_说明", &dialog, heading);
    headingLabel.setRect({12, 10, 456, 20});
    ui::TreeView tree("树型框_类别", &dialog);
    tree.setRect({12, 36, 340, 372});
    ui::Button create("按钮_新建", &dialog, "新建");
    ui::Button rename("按钮_重命名", &dialog, "重命名");
    ui::Button remark("按钮_备注", &dialog, "备注");
    ui::Button remove("按钮_删除", &dialog, deleteCaption.empty() ? std::string("删除") : deleteCaption);
    ui::Button close("按钮_关闭", &dialog, "关闭");
    int y = 36;
    for (ui::Button* b : {&create, &rename, &remark, &remove}) {
        b->setRect({364, y, 104, 28});
        y += 36;
    }
    close.setRect({364, 380, 104, 28});

    auto reload = [&](const std::string& selectNumber) {
        tree.clear();
        // Parent -1 loads the top level. The loop after it rereads count() on each pass, so items
        // appended meanwhile get their turn too: with roots 0 and 1, loading item 0 may append
        // item 2, whose children are then loaded when i reaches 2.
        this->外部接口_读类别到树(mysql, tree.handle(), classItem, -1, "", 0);
        // Every level at once: each item's children are appended after it.
        for (int i = 0; i < tree.count(); ++i)
            this->外部接口_读类别到树(mysql, tree.handle(), classItem, i, "", 0);
        // Expanding is a separate pass because an item's children exist only once the loading loop
        // has reached it.
        for (int i = 0; i < tree.count(); ++i)
            if (!tree.childrenOf(i).empty())
                tree.setExpanded(i, true);
        if (selectNumber.empty())
            return;
        std::vector<std::vector<std::string>> rows;
        std::string err;
        // Tree items carry the row's id while callers know the category number, so the number is
        // turned into an id first. If that fails, the tree is still filled and only the selection
        // is left out.
        if (sql::query(mysql, std::string("select `id` from ") + kCategoryTable + " where `类别编号`=? and `分类项`=?",
                       {sql::text(selectNumber), sql::text(classItem)}, rows, err) &&
            !rows.empty()) {
            long long id = std::atoll(rows[0][0].c_str());
            for (int i = 0; i < tree.count(); ++i)
                if (tree.itemData(i) == id)
                    tree.setCurrentItem(i);
        }
    };

    // The selected category's row: number, name, remark.
    auto selected = [&]() -> std::optional<std::vector<std::string>> {
        // No value comes back in three cases: nothing is selected, the query failed (already
        // reported here), or the row is gone from the database.
        int i = tree.currentItem();
        if (i < 0)
            return std::nullopt;
        std::vector<std::vector<std::string>> rows;
        std::string err;
        // The column order is relied on by the callers: 0 is the number, 1 the name and 2 the
        // remark.
        if (!sql::query(mysql,
                        std::string("select `类别编号`,`类别名称`,`类别备注` from ") + kCategoryTable +
                            " where `id`=? and `分类项`=?",
                        {sql::text(base::toText(tree.itemData(i))), sql::text(classItem)}, rows, err)) {
            warn("读取类别失败。", err);
            return std::nullopt;
        }
        if (rows.empty())
            return std::nullopt;
        return rows[0];
    };
    auto requireSelection = [&]() {
        auto row = selected();
        // Asks for a selection only when there is none; after a failed read the user has already
        // seen a warning.
        if (!row && tree.currentItem() < 0)
            ui::messageBoxes().show("请先选择一个类别。", "类别设置", ui::Icon::Information, ui::Buttons::Ok);
        return row;
    };

    create.onClicked = [&] {
        // Uses selected() rather than requireSelection(), because creating without a selection is
        // allowed and makes a top-level category.
        auto parent = selected();
        bool child = parent.has_value();
        auto name = askText(&dialog, "新建类别", "类别名称：", "", &child, parent.has_value());
        if (!name)
            return;
        if (name->empty()) {
            warn("类别名称不能为空。");
            return;
        }
        std::vector<std::vector<std::string>> rows;
        std::string err;
        if (!sql::query(mysql, std::string("select `类别编号` from ") + kCategoryTable + " where `分类项`=?",
                        {sql::text(classItem)}, rows, err)) {
            warn("读取类别编号失败。", err);
            return;
        }
        // One above the highest counter in use, not the number of rows, so gaps below it stay
        // unused: with "lb_1" and "lb_4" present, the new number is "lb_5".
        long long next = 0;
        for (auto& r : rows)
            next = std::max(next, counterOf(r[0], numberPrefix));
        std::string number = numberPrefix + base::toText(next + 1);
        // "0" is the parent number under which the tree loader looks for top-level categories.
        std::string parentNumber = child && parent ? (*parent)[0] : std::string("0");
        // The name is stored twice, as the name and as the initial remark.
        if (!sql::run(
                mysql,
                std::string("insert into ") + kCategoryTable +
                    " (`类别编号`,`类别名称`,`上级编号`,`类别备注`,`分类项`) values (?,?,?,?,?)",
                {sql::text(number), sql::text(*name), sql::text(parentNumber), sql::text(*name), sql::text(classItem)},
                err)) {
            warn("新建类别失败。", err);
            return;
        }
        reload(number);
    };

    // The column name goes into the statement as plain text, so it must be a fixed literal as in
    // the two calls below. The index must point to the same column in the row from selected(), as
    // it supplies the text to edit.
    auto updateColumn = [&](const char* column, const char* caption, const char* prompt, int index) {
        auto row = requireSelection();
        if (!row)
            return;
        auto value = askText(&dialog, caption, prompt, (*row)[index]);
        if (!value)
            return;
        // Only the name (index 1) must not be blank; an empty remark is accepted and clears the
        // old one.
        if (index == 1 && value->empty()) {
            warn("类别名称不能为空。");
            return;
        }
        std::string err;
        if (!sql::run(mysql,
                      std::string("update ") + kCategoryTable + " set `" + column +
                          "`=? where `类别编号`=? and `分类项`=?",
                      {sql::text(*value), sql::text((*row)[0]), sql::text(classItem)}, err)) {
            warn("保存类别失败。", err);
            return;
        }
        reload((*row)[0]);
    };
    rename.onClicked = [&] { updateColumn("类别名称", "重命名类别", "新的类别名称：", 1); };
    remark.onClicked = [&] { updateColumn("类别备注", "类别备注", "备注：", 2); };

    remove.onClicked = [&] {
        auto row = requireSelection();
        if (!row)
            return;
        // The category and all its descendants.
        std::vector<std::vector<std::string>> all;
        std::string err;
        if (!sql::query(mysql, std::string("select `类别编号`,`上级编号` from ") + kCategoryTable + " where `分类项`=?",
                        {sql::text(classItem)}, all, err)) {
            warn("读取类别失败。", err);
            return;
        }
        // Serves as result and work list at once: the loop keeps running over numbers it appends
        // itself. Starting from A, with B under A and C under B, it grows to A, B, C. The set
        // admits each number once, so a loop in the parent links still ends.
        std::vector<std::string> numbers{(*row)[0]};
        std::set<std::string> seen{(*row)[0]};
        for (size_t i = 0; i < numbers.size(); ++i)
            for (auto& r : all)
                if (r[1] == numbers[i] && seen.insert(r[0]).second)
                    numbers.push_back(r[0]);
        // Placeholders and parameters grow together, so three categories give "?,?,?" with three
        // values. The statements below share this pair and must keep the two in step.
        std::string marks;
        std::vector<sql::Param> params;
        for (auto& n : numbers) {
            marks += marks.empty() ? "?" : ",?";
            params.push_back(sql::text(n));
        }

        // The module that owns the data says whether the category still
        // holds any; only then is the warning about deleting it shown. An
        // answer that cannot be had counts as "holds data".
        const std::string holds = m_ui->categoryCheck ? m_ui->categoryCheck(mysql, classItem, (*row)[0])
                                                      : askModuleCategoryCheck(mysql, classItem, (*row)[0]);
        // Decides only what the question says and whether rows are counted; the deletes below go
        // by withData alone.
        const bool withRows = withData && holds != "2";

        std::string detail = "类别：" + (*row)[1];
        if (numbers.size() > 1)
            detail += "（含 " + base::toText(static_cast<int64_t>(numbers.size() - 1)) + " 个下级类别）";
        if (withRows) {
            std::vector<std::vector<std::string>> count;
            // A failed count merely leaves its line out of the details and does not stop the
            // deletion.
            if (sql::query(mysql, "select count(*) from " + *qData + " where " + *qDataCategory + " in (" + marks + ")",
                           params, count, err) &&
                !count.empty())
                detail += "\n将删除的记录：" + count[0][0] + " 条";
        }
        const std::string question =
            withRows && !deleteConfirmation.empty() ? deleteConfirmation : std::string("确定删除该类别吗？");
        ui::Answer answer =
            ui::messageBoxes().show(question, deleteCaption.empty() ? std::string("删除类别") : deleteCaption,
                                    ui::Icon::Question, ui::Buttons::YesNoDefaultNo, detail);
        if (answer != ui::Answer::Yes)
            return;

        // Bare names joined by commas; the same list goes to the start, rollback and save calls.
        std::string tables = "personmanage_sort";
        if (withData)
            tables += "," + dataTable;
        if (withDependent)
            tables += "," + dependentTable;
        this->外部接口_开始事务(mysql, tables);
        bool ok = true;
        // Must run before the data rows are deleted, because its subquery finds the dependent rows
        // through them.
        if (withDependent)
            // Rows without a number belong to no data row.
            ok = sql::run(mysql,
                          "delete from " + *qDependent + " where " + *qDependentLink + " in (select " + *qDataNumber +
                              " from " + *qData + " where " + *qDataCategory + " in (" + marks + ") and " +
                              *qDataNumber + "<>'')",
                          params, err);
        if (ok && withData)
            ok = sql::run(mysql, "delete from " + *qData + " where " + *qDataCategory + " in (" + marks + ")", params,
                          err);
        if (ok) {
            // The classification item is appended last because its placeholder follows the list of
            // numbers; the copy leaves the shared parameters unchanged.
            std::vector<sql::Param> withItem = params;
            withItem.push_back(sql::text(classItem));
            ok = sql::run(mysql,
                          std::string("delete from ") + kCategoryTable + " where `类别编号` in (" + marks +
                              ") and `分类项`=?",
                          withItem, err);
        }
        // Any failed step skips the later ones through ok and ends up here. The error text was
        // copied into err by then, so it can still be shown after the rollback.
        if (!ok) {
            this->外部接口_回滚事务(mysql, tables);
            warn("删除类别失败，没有删除任何数据。", err);
            return;
        }
        this->外部接口_保存事务(mysql, tables);
        // The deleted category cannot be selected again, so the tree comes back without a
        // selection.
        reload({});
    };
    close.onClicked = [&] { dialog.close(); };
    dialog.setShortcut({ui::Key::Escape}, [&] { dialog.close(); });
    dialog.onCreated = [&] { reload({}); };
    // The handlers hold references to this function's locals and arguments, so the dialog has to
    // finish within this call.
    ui::modalRunner().runModal(dialog);
}

} // namespace standin
