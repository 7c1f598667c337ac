/*
 * Paints the work-log window from the suite's colour scheme. ApplySkin asks the suite for colours
 * and picture paths and hands the results straight to the controls, keeping nothing between calls,
 * so a later call applies whatever the suite returns then. LoadSuperButtonImages fills one push
 * button's three states from a shared image group; ApplySkin uses it for the filter and search
 * buttons.
 */
#include "window/skin.h"

#include "session/module_state.h"
#include "suite/provider.h"
#include "suite/trace.h"
#include "ui/image_group.h"
#include "window/work_log_window.h"

namespace window {
namespace {

// A missing file or an empty path gives empty bytes: the picture stays empty.
std::string pictureFile(const std::string& path) {
    return ui::readFileBytes(path);
}

// The paging buttons get the same background in states 0, 1 and 2, so they blend with the bar in
// each of them.
void skinPagingBar(PagingBar& bar, ui::Color c) {
    bar.frame.setBackground(c);
    for (ui::Label* label : {&bar.current, &bar.pageUnit, &bar.rowsUnit, &bar.rowsLabel, &bar.pageLabel,
                             &bar.jumpCaption, &bar.positionCaption, &bar.rowsCaption})
        label->setBackground(c);
    for (ui::ImagePushButton* button : {&bar.first, &bar.previous, &bar.next, &bar.last})
        for (int i = 0; i < 3; ++i)
            button->setStateColor(i, c);
}

} // namespace

void ApplySkin(WorkLogWindow& w) {
    suite::TraceScope trace("001_005_2002_002", w.state().employeeNo);
    suite::SuiteServices& s = suite::services();

    w.图片框1.setPicture(pictureFile(s.外部接口_界面色_取子窗口图片()));

    // The lists, the tree, the edit box, the combo boxes, the fill label and
    // the content view keep their own colours.
    const auto c = static_cast<ui::Color>(s.外部接口_界面色_取背景颜色());
    // The list type is written out because the elements are pointers to different control classes,
    // from which the compiler could not deduce one common type.
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &w, &w.标签1, &w.标签2, &w.标签3, &w.标签4, &w.标签_人员列表, &w.分组框1, &w.工具条, &w.状态条_提示信息,
             &w.分隔条_纵向, &w.分隔条_人员, &w.分隔条_超之间, &w.分隔条_横向, &w.选择框_模糊, &w.选择框_内容})
        control->setBackground(c);
    skinPagingBar(w.logBar, c);
    skinPagingBar(w.commentBar, c);

    w.分组框1.setBorderColor(static_cast<ui::Color>(s.外部接口_界面色_取边框颜色()));

    LoadSuperButtonImages(w.超级按钮_筛选, 39, 40, 41, w.state().employeeNo);
    LoadSuperButtonImages(w.超级按钮_查找, 36, 37, 38, w.state().employeeNo);

    using State = ui::ImageButton::State;
    ui::ImageButton* minimise[] = {&w.图形按钮_最小化1, &w.图形按钮_最小化2, &w.图形按钮_最小化3};
    ui::ImageButton* maximise[] = {&w.图形按钮_最大化1, &w.图形按钮_最大化2, &w.图形按钮_最大化3};
    ui::ImageButton* restore[] = {&w.图形按钮_恢复1, &w.图形按钮_恢复2, &w.图形按钮_恢复3};
    // Reads the file once and gives the same bytes to three buttons. The array is taken by
    // reference with its size, so passing one of another length does not compile.
    auto assign = [](ui::ImageButton* const(&buttons)[3], State state, const std::string& path) {
        const std::string bytes = pictureFile(path);
        for (ui::ImageButton* b : buttons)
            b->setPicture(state, bytes);
    };
    assign(minimise, State::Normal, s.外部接口_界面色_取最小化正常图片());
    assign(minimise, State::Hot, s.外部接口_界面色_取最小化点燃图片());
    assign(minimise, State::Disabled, s.外部接口_界面色_取最小化禁止图片());
    assign(maximise, State::Normal, s.外部接口_界面色_取最大化正常图片());
    assign(maximise, State::Hot, s.外部接口_界面色_取最大化点燃图片());
    assign(maximise, State::Disabled, s.外部接口_界面色_取最大化禁止图片());
    assign(restore, State::Normal, s.外部接口_界面色_取恢复正常图片());
    assign(restore, State::Hot, s.外部接口_界面色_取恢复点燃图片());
    assign(restore, State::Disabled, s.外部接口_界面色_取恢复禁止图片());
    assign(restore, State::Pressed, s.外部接口_界面色_取恢复按下图片());
    assign(maximise, State::Pressed, s.外部接口_界面色_取最大化按下图片());
    assign(minimise, State::Pressed, s.外部接口_界面色_取最小化按下图片());
}

void LoadSuperButtonImages(ui::ImagePushButton& button, int p1, int p2, int p3, const std::string& employeeNo) {
    suite::TraceScope trace("001_005_2001_003", employeeNo);
    const int pictures[] = {p1, p2, p3};
    // State i gets picture pictures[i]: for 39, 40, 41 state 0 shows picture 39 and state 2 shows
    // 41.
    for (int i = 0; i < 3; ++i) {
        const std::string group = pictureFile(suite::services().外部接口_界面色_取超级按钮图片组());
        button.setStatePicture(i, ui::imageGroupPicture(group, pictures[i]));
    }
}

} // namespace window
