// The record form: title, optional category and content of one row of a
// table, for a new row (mode 1) or an existing one (mode 2).
#include <cstdlib>

#include "base/text.h"
#include "standin/suite/standin_ui_part.h"
#include "ui/controls.h"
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
    unsigned long long size = statement.size() + 1024; // the packet's own headers, with room to spare
    for (const sql::Param& p : params)
        size += p.value.size() + 16;
    if (limit == 0 || size <= limit)
        return true;
    ui::messageBoxes().show("内容太长，无法保存。", "提示", ui::Icon::Warning, ui::Buttons::Ok,
                            "数据库一次最多接收 " + std::to_string(limit / 1024) + " KB，此记录约 " +
                                std::to_string(size / 1024) + " KB。请删减内容后再保存。");
    return false;
}

void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool looksLikeHtml(const std::string& bytes) {
    std::string head = lowerAscii(base::trim(bytes.substr(0, 200)));
    return head.rfind("<", 0) == 0 &&
           (head.find("<html") != std::string::npos || head.find("<p") != std::string::npos ||
            head.find("<!doctype") != std::string::npos || head.find("<div") != std::string::npos ||
            head.find("<h") != std::string::npos || head.find("<body") != std::string::npos);
}

} // namespace

std::string plainTextToHtml(const std::string& text) {
    std::string out = "<html><body>";
    for (const std::string& line : splitLines(text)) {
        out += "<p>";
        appendEscaped(out, line);
        out += "</p>";
    }
    return out + "</body></html>";
}

std::string htmlToPlainText(const std::string& html) {
    const std::string lowered = lowerAscii(html);
    std::string out;
    size_t i = 0;
    while (i < html.size()) {
        char c = html[i];
        if (c == '<') {
            size_t end = html.find('>', i);
            if (end == std::string::npos)
                break;
            std::string tag = lowered.substr(i + 1, end - i - 1);
            std::string name;
            for (char t : tag) {
                if (t == ' ' || (t == '/' && !name.empty()) || t == '\t' || t == '\n')
                    break;
                name += t;
            }
            i = end + 1;
            // Nothing of the head, styles or scripts is text.
            for (const char* skip : {"head", "style", "script", "title"}) {
                if (name == skip) {
                    size_t close = lowered.find(std::string("</") + skip, i);
                    i = close == std::string::npos ? html.size() : html.find('>', close) + 1;
                }
            }
            if (name == "br" || name == "br/" || name == "/p" || name == "/div" || name == "/li" || name == "/tr" ||
                (name.size() == 3 && name[0] == '/' && name[1] == 'h' && name[2] >= '1' && name[2] <= '6'))
                out += '\n';
            continue;
        }
        if (c == '&') {
            size_t semi = html.find(';', i);
            if (semi != std::string::npos && semi - i <= 10) {
                std::string e = html.substr(i + 1, semi - i - 1);
                std::string rep;
                if (e == "amp")
                    rep = "&";
                else if (e == "lt")
                    rep = "<";
                else if (e == "gt")
                    rep = ">";
                else if (e == "quot")
                    rep = "\"";
                else if (e == "apos")
                    rep = "'";
                else if (e == "nbsp")
                    rep = " ";
                else if (!e.empty() && e[0] == '#') {
                    unsigned long cp = (e.size() > 1 && (e[1] == 'x' || e[1] == 'X'))
                                           ? std::strtoul(e.c_str() + 2, nullptr, 16)
                                           : std::strtoul(e.c_str() + 1, nullptr, 10);
                    appendUtf8(rep, cp);
                }
                if (!rep.empty()) {
                    out += rep;
                    i = semi + 1;
                    continue;
                }
            }
        }
        if (c != '\r' && c != '\n')
            out += c;
        ++i;
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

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
    if (withCategory) {
        auto qCatTable = sql::quoteIdentifier(categoryTable.empty() ? std::string("personmanage_sort") : categoryTable);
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
    std::string shownContent = looksLikeHtml(storedContent) ? htmlToPlainText(storedContent) : storedContent;

    ui::Window dialog("记录表单", caption, ui::Control::findAs<ui::Window>(parentWindow));
    dialog.setRect({0, 0, 560, 440});
    ui::Label headingLabel("标签_标题栏", &dialog, heading);
    headingLabel.setRect({12, 10, 536, 22});
    ui::Label titleLabel("标签_标题", &dialog, "标题：");
    titleLabel.setRect({12, 44, 60, 22});
    ui::EditBox titleEdit("编辑框_标题", &dialog);
    titleEdit.setRect({76, 44, 472, 22});
    titleEdit.setText(storedTitle);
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
    ui::EditBox contentEdit("编辑框_内容", &dialog, true);
    contentEdit.setRect({12, contentTop + 26, 536, 440 - contentTop - 26 - 50});
    contentEdit.setText(shownContent);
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
        std::string err;
        if (mode == 1) {
            std::string cols = *qTitle + (withCategory ? "," + *qCategory : std::string()) + "," + *qContent;
            std::string marks = withCategory ? "?,?,?" : "?,?";
            std::vector<sql::Param> params{sql::text(title)};
            if (withCategory)
                params.push_back(sql::text(category));
            params.push_back(sql::blob(plainTextToHtml(contentEdit.text())));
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
            // Unchanged text keeps the stored document, formatting and all.
            if (contentEdit.text() != shownContent) {
                sets += "," + *qContent + "=?";
                params.push_back(sql::blob(plainTextToHtml(contentEdit.text())));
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
    ui::modalRunner().runModal(dialog);
    return result;
}

} // namespace standin
