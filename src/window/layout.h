#pragma once
// The work-log window's pane arithmetic as pure functions: current
// rectangles, the client width W, the status bar's top S and option texts in;
// new rectangles out. Everything is computed in floating point and each
// coordinate is truncated toward zero as it is placed, as a control holds it.
#include <array>
#include <string>
#include <string_view>

namespace window::layout {

struct RectF {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const RectF&) const = default;
};

// Every control the layout moves, under the role it plays.
struct Panes {
    RectF banner;         // 图片框1
    RectF fill;           // 填充标签
    RectF toolbar;        // 工具条
    RectF search;         // 分组框1
    RectF searchLabel;    // 标签4 (in 分组框1)
    RectF searchEdit;     // 编辑框_查找 (in 分组框1)
    RectF fuzzy;          // 选择框_模糊 (in 分组框1)
    RectF findButton;     // 超级按钮_查找 (in 分组框1)
    RectF filterButton;   // 超级按钮_筛选 (in 分组框1)
    RectF filterCombo;    // 组合框_筛选
    RectF viewSelector;   // 组合框_类别
    RectF tree;           // 树型框_分类
    RectF personSplitter; // 分隔条_人员
    RectF personLabel;    // 标签_人员列表
    RectF personList;     // 超级列表框1
    RectF vSplitter;      // 分隔条_纵向
    RectF label1;         // 标签1
    RectF logList;        // 超级列表框_日志
    RectF logFrame;       // 外形框_外形
    RectF splitter1;      // 分隔条_超之间
    RectF label2;         // 标签2
    RectF commentList;    // 超级列表框_评论
    RectF commentFrame;   // 外形框_外形1
    RectF splitter2;      // 分隔条_横向
    RectF label3;         // 标签3
    RectF content;        // 办公组件_日志内容
};

// The client width and the status bar's top edge.
struct Client {
    double width = 0;     // W
    double statusTop = 0; // S
};

// ---- Interface options (section "009") -------------------------------------

struct OptionKey {
    const char* key;
    int defaultValue;
};
// The eleven keys in the order they are read.
inline constexpr std::array<OptionKey, 11> kInterfaceOptionKeys = {{
    {"界面图片是否存在", 1},
    {"界面图片存在高度", 60},
    {"工具条列表方式", 1},
    {"工具条高度", 55},
    {"工具条是否存在", 1},
    {"查询分组框是否存在", 1},
    {"是否显示最小化", 1},
    {"是否显示恢复", 1},
    {"是否显示最大化", 1},
    {"树型框是否存在", 1},
    {"树型框存在宽度", 180},
}};

// One option value: trimmed; empty gives the default; otherwise the leading
// number (a text without one counts 0), truncated.
int optionValue(std::string_view raw, int defaultValue);

struct InterfaceOptions {
    int bannerHeight = 60;
    bool toolbarListStyle = true;
    int toolbarHeight = 55;
    int searchHeight = 46;
    int treeWidth = 180; // also the view selector's width
    bool showMinimise = true;
    bool showRestore = true;
    bool showMaximise = true;
};

// The raw values in the order of kInterfaceOptionKeys.
InterfaceOptions parseInterfaceOptions(const std::array<std::string, 11>& values);

// ---- Options read at a drag or at the first layout -------------------------

// "分隔条是否移动": empty enables; otherwise the number, 0 disabling. Not trimmed.
bool splitterEnabled(std::string_view raw);

// "分隔条拖动值": trimmed, "%" removed, absolute value, truncated; empty is 0.
int dragMargin(std::string_view raw);

// "两超一办高度1"/"2": trimmed; empty is a third of the budget, "n%" is n per
// cent of it, anything else pixels.
double listHeight(std::string_view raw, double budget);

// "树型框高度" (section "009") for the left column: trimmed; empty is
// clientHeight × 0.35, "n%" is P × n / 100, anything else the number.
float treeHeightOption(std::string_view raw, double budget, double clientHeight);

// ---- Arrangements ----------------------------------------------------------

// The full layout made once at creation (the person pane is left alone).
Panes computeLayout(Panes p, const Client& c, std::string_view logHeightOption, std::string_view commentHeightOption);

// The reflow after a size change. The list heights stay as they are.
Panes computeReflow(Panes p, const Client& c, bool departmentView, float personSplitRatio);

// Status bar: each of the three panels gets a third of the bar's width.
int statusPanelWidth(int statusBarWidth);
// "当前日期：2026年1月5日": no leading zeros.
std::string dateText(int year, int month, int day);

// A drag of the vertical splitter to x.
Panes computeVerticalSplitterMove(Panes p, const Client& c, double x);

struct PersonSplit {
    Panes panes;
    // The splitter's distance below the tree top as a fraction of the vertical
    // splitter's height; unchanged (the given one) when that height is 0.
    float ratio = 0;
};
// A drag of the person splitter to y, with the margin option's raw text.
PersonSplit computePersonSplitterMove(Panes p, const Client& c, double y, std::string_view marginOption,
                                      float oldRatio);

// The view change's placement of the tree and the person pane.
Panes computeLeftColumn(Panes p, const Client& c, double clientHeight, bool departmentView, bool feedPending,
                        std::string_view treeHeightRaw);

} // namespace window::layout
