// The record form: title, optional category and content of one row of a
// table, for a new row (mode 1) or an existing one (mode 2).
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/text.h"
#include "standin/suite/standin_ui_part.h"
#include "ui/controls.h"
#include "ui/rich_text_edit.h"
#include "ui/services.h"
#include "ui/window.h"

namespace standin {
namespace {

// A statement larger than the server's max_allowed_packet makes the server
// drop the connection ("server has gone away"): its size is checked first,
// and the user is told the text is too long. The UTF-8 size of the texts is
// at least what the connection carries.
bool fitsThePacket(Handle mysql, const std::string& statement, const std::vector<sql::Param>& params) {
    std::vector<std::vector<std::string>> rows;
    std::string error;
    if (!sql::query(mysql, "select @@max_allowed_packet", {}, rows, error) || rows.empty() || rows[0].empty())
        return true; // unknown: the statement itself will say
    const unsigned long long limit = std::strtoull(rows[0][0].c_str(), nullptr, 10);
    // An upper estimate: a 100-byte statement with values of 3 and 2000 bytes counts as 100 + 1024
    // + 19 + 2016 = 3159. The 16 bytes added per value leave room for what is sent along with it.
    unsigned long long size = statement.size() + 1024; // the packet's own headers, with room to spare
    for (const sql::Param& p : params)
        size += p.value.size() + 16;
    // strtoull gives 0 for text that holds no number, so 0 is treated like an unknown limit and
    // the save goes ahead. A size equal to the limit passes.
    if (limit == 0 || size <= limit)
        return true;
    ui::messageBoxes().show("内容太长，无法保存。", "提示", ui::Icon::Warning, ui::Buttons::Ok,
                            "数据库一次最多接收 " + std::to_string(limit / 1024) + " KB，此记录约 " +
                                std::to_string(size / 1024) + " KB。请删减内容后再保存。");
    return false;
}

// The longest text the column takes, in characters; 0 when unknown.
int columnLength(Handle mysql, const std::string& table, const std::string& column) {
    std::vector<std::vector<std::string>> rows;
    std::string error;
    // database() restricts the search to the connection's current schema; a table of the same name
    // in another schema would otherwise supply its length. The names are compared as values here,
    // so they are passed as parameters, not quoted as identifiers.
    if (!sql::query(mysql,
                    "select `character_maximum_length` from information_schema.`columns` where "
                    "`table_schema`=database() and `table_name`=? and `column_name`=?",
                    {sql::text(table), sql::text(column)}, rows, error) ||
        rows.empty())
        return 0;
    // atoi gives 0 when the column's entry holds no number, which matches the "unknown" answer.
    return std::atoi(rows[0][0].c_str());
}

// The edited document as it is stored: the characters GBK lacks as
// character references, so that a reader of any code page shows them.
std::string documentToStore(const ui::RichTextEdit& edit) {
    return base::referencesOutsideGbk(edit.document());
}

} // namespace

int StandinSuite::外部接口_数据库操作(Handle mysql, const std::string& caption, const std::string& buttonCaption,
                                      const std::string& heading, const std::string& table,
                                      const std::string& titleColumn, const std::string& categoryColumn,
                                      const std::string& contentColumn, const std::string& keyColumn,
                                      const std::string& keyValue, int mode, const std::string& categoryTable,
                                      const std::string& classItem, const std::string&, Handle parentWindow) {
    auto fail = [](const std::string& text, const std::string& detail = {}) {
        ui::messageBoxes().show(text, "提示", ui::Icon::Warning, ui::Buttons::Ok, detail);
        return 0;
    };
    if (mysql == 0)
        return fail("数据库连接句柄无效，无法保存记录。");
    if (mode != 1 && mode != 2)
        return fail("记录操作方式无效。");
    bool withCategory = !categoryColumn.empty();
    auto qTable = sql::quoteIdentifier(table);
    auto qTitle = sql::quoteIdentifier(titleColumn);
    auto qContent = sql::quoteIdentifier(contentColumn);
    auto qCategory = withCategory ? sql::quoteIdentifier(categoryColumn) : std::optional<std::string>("");
    auto qKey = mode == 2 ? sql::quoteIdentifier(keyColumn) : std::optional<std::string>("");
    if (!qTable || !qTitle || !qContent || !qCategory || !qKey)
        return fail("记录表单的表名或列名无效。");

    // The categories the record may be filed under.
    std::vector<std::pair<std::string, std::string>> categories; // number, name
    std::string error;
    auto qCatTable = sql::quoteIdentifier(categoryTable.empty() ? std::string("personmanage_sort") : categoryTable);
    if (withCategory) {
        if (!qCatTable)
            return fail("记录表单的表名或列名无效。");
        std::vector<std::vector<std::string>> rows;
        if (!sql::query(mysql, "select `类别编号`,`类别名称` from " + *qCatTable + " where `分类项`=? order by `id`",
                        {sql::text(classItem)}, rows, error))
            return fail("读取类别失败。", error);
        for (auto& r : rows)
            categories.emplace_back(r[0], r[1]);
    }

    std::string storedTitle, storedCategory, storedContent;
    if (mode == 2) {
        std::string cols = *qTitle + "," + (withCategory ? *qCategory : std::string("''")) + "," + *qContent;
        std::vector<std::vector<std::string>> rows;
        if (!sql::query(mysql, "select " + cols + " from " + *qTable + " where " + *qKey + "=?", {sql::text(keyValue)},
                        rows, error, {2}))
            return fail("读取记录失败。", error);
        if (rows.empty())
            return fail("找不到要编辑的记录。");
        storedTitle = rows[0][0];
        storedCategory = rows[0][1];
        storedContent = rows[0][2];
    }
    // A record filed under a category of another classification (a
    // colleague's log) keeps it: the form offers it first, by its own name.
    if (withCategory && mode == 2 && !storedCategory.empty() &&
        std::none_of(categories.begin(), categories.end(), [&](const auto& c) { return c.first == storedCategory; })) {
        std::vector<std::vector<std::string>> rows;
        if (!sql::query(mysql, "select `类别名称` from " + *qCatTable + " where `类别编号`=?",
                        {sql::text(storedCategory)}, rows, error))
            return fail("读取类别失败。", error);
        categories.insert(categories.begin(), {storedCategory, rows.empty() ? storedCategory : rows[0][0]});
    }

    // Owned by the module's window, which may live in another library.
    ui::Window dialog("记录表单", caption);
    dialog.setOwnerHandle(parentWindow);
    dialog.setRect({0, 0, 560, 440});
    ui::Label headingLabel("标签_标题栏", &dialog, heading);
    headingLabel.setRect({12, 10, 536, 22});
    ui::Label titleLabel("标签_标题", &dialog, "标题：");
    titleLabel.setRect({12, 44, 60, 22});
    ui::EditBox titleEdit("编辑框_标题", &dialog);
    titleEdit.setRect({76, 44, 472, 22});
    titleEdit.setText(storedTitle);
    // More than the column holds would be cut off by the database, after
    // the form has said it saved.
    titleEdit.setMaxLength(columnLength(mysql, table, titleColumn));
    int contentTop = 76;
    std::optional<ui::Label> categoryLabel;
    std::optional<ui::ComboBox> categoryCombo;
    if (withCategory) {
        categoryLabel.emplace("标签_类别", &dialog, "类别：");
        categoryLabel->setRect({12, 76, 60, 22});
        categoryCombo.emplace("组合框_类别", &dialog);
        categoryCombo->setRect({76, 76, 240, 22});
        for (auto& [number, name] : categories)
            categoryCombo->addString(name);
        int current = categories.empty() ? -1 : 0;
        for (size_t i = 0; i < categories.size(); ++i)
            if (mode == 2 && categories[i].first == storedCategory)
                current = static_cast<int>(i);
        categoryCombo->select(current);
        contentTop = 108;
    }
    ui::Label contentLabel("标签_内容", &dialog, "内容：");
    contentLabel.setRect({12, contentTop, 60, 22});
    // The formatting toolbar beside the content's label.
    struct Tool {
        const char* name;
        const char* caption;
        ui::TextCommand command;
    };
    const Tool tools[] = {{"按钮_粗体", "B", ui::TextCommand::Bold},
                          {"按钮_斜体", "I", ui::TextCommand::Italic},
                          {"按钮_下划线", "U", ui::TextCommand::Underline},
                          {"按钮_项目符号", "• 列表", ui::TextCommand::BulletList},
                          {"按钮_编号", "1. 列表", ui::TextCommand::NumberedList},
                          {"按钮_标题", "标题", ui::TextCommand::Heading}};
    ui::RichTextEdit contentEdit("编辑框_内容", &dialog);
    contentEdit.setRect({12, contentTop + 26, 536, 440 - contentTop - 26 - 50});
    contentEdit.load(storedContent);
    std::vector<std::unique_ptr<ui::Button>> toolButtons;
    int toolLeft = 76;
    for (const Tool& tool : tools) {
        auto& button = *toolButtons.emplace_back(std::make_unique<ui::Button>(tool.name, &dialog, tool.caption));
        const int width = std::string(tool.caption).size() > 2 ? 56 : 28;
        button.setRect({toolLeft, contentTop, width, 22});
        toolLeft += width + 4;
        const ui::TextCommand command = tool.command;
        button.onClicked = [&contentEdit, command] { contentEdit.run(command); };
    }
    ui::ColorPicker colour("按钮_颜色", &dialog);
    colour.setText("颜色");
    colour.setColor(ui::rgb(192, 0, 0));
    colour.setRect({toolLeft, contentTop, 64, 22});
    colour.onChanged = [&] { contentEdit.run(ui::TextCommand::Colour, colour.color()); };
    ui::Button ok("按钮_确定", &dialog, buttonCaption.empty() ? std::string("确定") : buttonCaption);
    ok.setRect({368, 400, 84, 28});
    ui::Button cancel("按钮_取消", &dialog, "取消");
    cancel.setRect({464, 400, 84, 28});

    int result = -1;
    // A failed save keeps the form open with what the user typed, so nothing
    // is lost; giving up afterwards reports the failure, not a cancel.
    bool saveFailed = false;
    ok.onClicked = [&] {
        std::string title = base::trim(titleEdit.text());
        if (title.empty()) {
            ui::messageBoxes().show("请输入标题。", "提示", ui::Icon::Information, ui::Buttons::Ok);
            // Where the title is to be typed.
            titleEdit.setFocus();
            return;
        }
        // The title column holds GBK: a character it lacks would be stored as
        // "?" behind the person's back.
        if (const std::u32string lacking = base::outsideGbk(title); !lacking.empty()) {
            std::string names;
            for (char32_t c : lacking)
                names += (names.empty() ? "" : "、") + base::nameOfCharacter(c);
            ui::messageBoxes().show(
                "标题中的字符" + names + "无法保存。", "提示", ui::Icon::Warning, ui::Buttons::Ok,
                "标题按 GBK 编码保存，GBK 中没有这个字符。请删去或换用其他字符；内容中可以使用它。");
            return;
        }
        std::string category;
        if (withCategory) {
            int i = categoryCombo->currentIndex();
            if (i < 0 || i >= static_cast<int>(categories.size())) {
                ui::messageBoxes().show("请选择类别。", "提示", ui::Icon::Information, ui::Buttons::Ok);
                return;
            }
            category = categories[i].first;
        }
        // What the editor cannot hold of the blocks the person edited is
        // said before it is lost; untouched blocks are kept as stored.
        if (contentEdit.modified()) {
            const std::vector<std::string> changed = contentEdit.changedBeyondEdit();
            if (!changed.empty()) {
                std::string names;
                for (const std::string& c : changed)
                    names += (names.empty() ? "" : "、") + c;
                if (ui::messageBoxes().show(
                        "保存后，内容中的" + names + "将不能保持原样。仍要保存吗？", "提示", ui::Icon::Question,
                        ui::Buttons::YesNoDefaultNo,
                        "编辑框不能原样显示这些内容；没有改动的段落会原样保存。选择“否”可继续编辑。") !=
                    ui::Answer::Yes)
                    return;
            }
        }
        std::string err;
        if (mode == 1) {
            std::string cols = *qTitle + (withCategory ? "," + *qCategory : std::string()) + "," + *qContent;
            std::string marks = withCategory ? "?,?,?" : "?,?";
            std::vector<sql::Param> params{sql::text(title)};
            if (withCategory)
                params.push_back(sql::text(category));
            params.push_back(
                sql::blob(contentEdit.modified() ? documentToStore(contentEdit) : ui::plainTextToHtml("")));
            const std::string insert = "insert into " + *qTable + " (" + cols + ") values (" + marks + ")";
            if (!fitsThePacket(mysql, insert, params))
                return;
            long long id = 0;
            if (!sql::run(mysql, insert, params, err, &id) || id <= 0) {
                fail("保存记录失败。", err);
                saveFailed = true;
                return;
            }
            result = static_cast<int>(id);
        } else {
            std::string sets = *qTitle + "=?";
            std::vector<sql::Param> params{sql::text(title)};
            if (withCategory) {
                sets += "," + *qCategory + "=?";
                params.push_back(sql::text(category));
            }
            // An untouched document keeps its stored bytes.
            if (contentEdit.modified()) {
                sets += "," + *qContent + "=?";
                params.push_back(sql::blob(documentToStore(contentEdit)));
            }
            params.push_back(sql::text(keyValue));
            const std::string update = "update " + *qTable + " set " + sets + " where " + *qKey + "=?";
            if (!fitsThePacket(mysql, update, params))
                return;
            if (!sql::run(mysql, update, params, err)) {
                fail("保存记录失败。", err);
                saveFailed = true;
                return;
            }
            long long id = std::atoll(keyValue.c_str());
            result = id > 0 ? static_cast<int>(id) : 1;
        }
        dialog.close();
    };
    cancel.onClicked = [&] {
        result = saveFailed ? 0 : -1;
        dialog.close();
    };
    dialog.setShortcut({ui::Key::Escape}, [&] { cancel.click(); });
    ui::modalRunner().runModal(dialog);
    return result;
}

} // namespace standin
