#pragma once
// The print settings as a value: what the settings dialog shows and the
// person edits, checked, turned into the engine's ReportSettings, kept in the
// settings store and remembered per list for the next print of the process.
// The dialog only shows a form and reads one back.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "print/report_settings.h"
#include "ui/controls.h"

namespace print {

class SettingsStore;

enum class Totals { None, Count, Statistics };
// The background colours: exclusive, or none of them ticked.
enum class ColourChoice { None, Default, Own, Rows, Columns };

// The entry a problem is about, so the dialog can show its tab and focus it.
enum class FormField { None, Header, Footer, CustomDecimals, StatisticsDecimals };

struct FormProblem {
    int tab = 0;
    FormField field = FormField::None;
    std::string message;
    // An entry out of bounds is a hint ("提示"); a choice that leaves nothing
    // to print is an error ("错误").
    bool error = false;
    bool operator==(const FormProblem&) const = default;
};

struct PrintSettingsForm {
    struct Choice {
        std::string title;
        bool ticked = false;
        bool operator==(const Choice&) const = default;
    };

    // Tab 基本设置
    std::string title, header, footer, remark, rowsPerPage, fontSize = "30";
    int paper = 0, pageNumber = 5;
    bool landscape = false;
    int lineType = 1; // 1..4: 全部格线, 外框标题线, 外框行线, 外框列线
    ui::Font titleFont{"宋体", 18, true};
    bool centred = false;

    // Tab 行列设置: the list's columns, ticked to print; formula columns as
    // pairs of title and formula.
    std::vector<Choice> columns;
    bool serialColumn = false;
    std::vector<std::string> customColumns;
    std::string customDecimals = "2";
    bool customThousands = false;

    // Tab 统计/颜色: the columns offered for the statistics line (the printed
    // ones, then the formula columns), ticked to be summed.
    Totals totals = Totals::None;
    std::vector<Choice> statistics;
    std::string statisticsDecimals = "2";
    bool statisticsThousands = false;
    ColourChoice colours = ColourChoice::None;
    // Heading, odd and even colours of the rows, then of the columns.
    std::array<ui::Color, 6> palette{ui::rgb(255, 255, 255), ui::rgb(255, 255, 255), ui::rgb(255, 255, 255),
                                     ui::rgb(255, 255, 255), ui::rgb(255, 255, 255), ui::rgb(255, 255, 255)};

    // The entries: decimal places within -3..3, at most three "|" in the
    // header and in the footer.
    std::optional<FormProblem> validateEntries() const;
    // The choices: a column to print, and a statistics column when the
    // statistics line is chosen.
    std::optional<FormProblem> validateChoices() const;
    // The first problem of either.
    std::optional<FormProblem> validate() const;

    ReportSettings toReportSettings(ui::ReportList* list) const;

    // The offered statistics columns follow the printed and formula columns;
    // a column that stays offered keeps its tick.
    void refreshStatistics(bool tickAll);

    // The saved part of the form, when a save left one (store "ID" = 1).
    // Returns false, leaving the form as it is, when there is none.
    bool loadFrom(SettingsStore& store);
    void saveTo(SettingsStore& store) const;
    // "ID" = 0: the next print starts from the dialog's defaults.
    static void forgetSaved(SettingsStore& store);

    // What a remembered form of the same list brings back over this one:
    // every entry but the columns, which it matches by title (another list
    // keeps only what it shares), and no formula columns.
    void takeRemembered(const PrintSettingsForm& remembered);
};

// The form last printed from each list (by the list's name), for this process.
const PrintSettingsForm* rememberedForm(const std::string& list);
void rememberForm(const std::string& list, const PrintSettingsForm& form);
// Forgets every remembered form.
void forgetLastPrintEntries();

// "a|b||c" -> a, b, "", c; the empty text has no parts.
std::vector<std::string> splitParts(const std::string& text);

} // namespace print
