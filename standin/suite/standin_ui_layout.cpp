// The layout service: minimise, restore and maximise of the three content
// panes stacked in one column, the two splitters between them, and the pane
// buttons on each pane's caption row.
//
// The column is read from the controls themselves: it runs from the top of
// pane 1 to the bottom of pane 3; whatever lies between a pane and the next
// (a paging bar, a splitter, the next caption) keeps its height and moves
// with the pane above it. An open pane never gets less than its minimum
// height (a list: its header and one row) while the column has room for
// every minimum; a resized column is shared in the panes' proportions.
#include <algorithm>
#include <iterator>

#include "standin/suite/native_controls.h"
#include "standin/suite/standin_ui_part.h"

namespace standin {
namespace {

constexpr int kButtonSize = 16;
constexpr int kButtonStep = 18;
// For a pane whose binding has not told its minimum: a header and one row.
constexpr int kFallbackMinimum = 44;

struct Column {
    Handle panes[3] = {};
    Handle splitters[2] = {};
    int top = 0;
    int bottom = 0;
    int fixed = 0; // everything in the column that is not a pane
    // Controls between pane 1 and pane 2, and between pane 2 and pane 3.
    std::vector<Handle> bands[2];

    int available() const { return std::max(0, bottom - top - fixed); }
    ui::Rect rect(int i) const { return native::rectOf(panes[i]); }
    int height(int i) const { return rect(i).height; }
    int minimum(int i) const {
        int m = native::minimumHeight(panes[i]);
        return m > 0 ? m : native::scaled(panes[i], kFallbackMinimum);
    }
};

bool isRegistered(const PaneLayout& l, Handle c) {
    auto holds = [c](const auto& handles) {
        return std::find(std::begin(handles), std::end(handles), c) != std::end(handles);
    };
    return holds(l.panes) || holds(l.splitters) || holds(l.buttons);
}

// The column bottom when pane 3 has been squeezed to nothing: above the
// status bar (or the window's bottom) with the usual margin, even when that
// lies above pane 3's top: a window made smaller than the lists needs the
// panes above to give way.
int columnBottom(Handle lastPane) {
    const ui::Rect last = native::rectOf(lastPane);
    if (last.height > 0)
        return last.bottom();
    Handle parent = native::parentOf(lastPane);
    if (!parent)
        return last.bottom();
    int limit = native::clientHeight(parent);
    for (Handle c : native::childrenOf(parent))
        if (native::isStatusBar(c) && native::isVisible(c))
            limit = std::min(limit, native::rectOf(c).top);
    return limit - native::scaled(parent, 8);
}

std::optional<Column> readColumn(const PaneLayout& l) {
    Column col;
    for (int i = 0; i < 3; ++i)
        if (!native::exists(col.panes[i] = l.panes[i]))
            return std::nullopt;
    for (int i = 0; i < 2; ++i)
        if (!native::exists(col.splitters[i] = l.splitters[i]))
            return std::nullopt;
    const ui::Rect rects[3] = {col.rect(0), col.rect(1), col.rect(2)};
    col.top = rects[0].top;
    col.bottom = std::max(col.top, columnBottom(col.panes[2]));
    col.fixed = 0;
    for (int i = 0; i < 2; ++i)
        col.fixed += std::max(0, rects[i + 1].top - rects[i].bottom());

    const ui::Rect& first = rects[0];
    if (Handle parent = native::parentOf(col.panes[0])) {
        for (Handle c : native::childrenOf(parent)) {
            if (isRegistered(l, c))
                continue;
            const ui::Rect r = native::rectOf(c);
            bool overlapsColumn = r.left < first.right() && r.right() > first.left;
            if (!overlapsColumn)
                continue;
            for (int b = 0; b < 2; ++b) {
                int from = rects[b].bottom();
                int to = rects[b + 1].top;
                if (r.top >= from && r.top < to)
                    col.bands[b].push_back(c);
            }
        }
    }
    return col;
}

// Gives the panes these heights, moving what lies between them.
void applyHeights(PaneLayout& l, Column& col, const int heights[3]) {
    for (int i = 0; i < 3; ++i)
        l.placed[i] = std::max(0, heights[i]);
    int offsets[2];
    for (int b = 0; b < 2; ++b)
        offsets[b] = col.rect(b + 1).top - col.rect(b).bottom();
    auto moveTop = [](Handle c, int shift) {
        ui::Rect r = native::rectOf(c);
        r.top += shift;
        native::setRect(c, r);
    };
    int y = col.top;
    for (int i = 0; i < 3; ++i) {
        Handle p = col.panes[i];
        const ui::Rect r = native::rectOf(p);
        int shift = y - r.top;
        if (i > 0) {
            // The band above this pane moves by the same amount.
            for (Handle c : col.bands[i - 1])
                moveTop(c, shift);
            moveTop(col.splitters[i - 1], shift);
        }
        native::setRect(p, {r.left, y, r.width, std::max(0, heights[i])});
        native::redraw(p);
        if (i < 2)
            y += std::max(0, heights[i]) + offsets[i];
    }
}

// Shares `avail` among the open panes by weight. While the column has room
// for every open pane's minimum, none gets less: a pane that would is held at
// its minimum and the others share the rest. Without that room the minimums
// themselves are scaled down. Closed panes get 0.
void shareColumn(int avail, const double weights[3], const bool open[3], const Column& col, int out[3]) {
    int minimums[3] = {0, 0, 0};
    int minimumSum = 0, last = -1;
    for (int i = 0; i < 3; ++i) {
        out[i] = 0;
        if (!open[i])
            continue;
        minimums[i] = col.minimum(i);
        minimumSum += minimums[i];
        last = i;
    }
    if (last < 0)
        return;
    int given = 0;
    if (avail <= minimumSum) {
        for (int i = 0; i < 3; ++i)
            if (open[i])
                given += out[i] = static_cast<int>(static_cast<long long>(avail) * minimums[i] / minimumSum);
        out[last] += avail - given;
        return;
    }
    bool held[3] = {false, false, false};
    for (bool changed = true; changed;) {
        changed = false;
        int free = avail;
        double weight = 0;
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            if (!open[i])
                continue;
            if (held[i])
                free -= minimums[i];
            else
                weight += std::max(0.0, weights[i]), ++count;
        }
        given = 0;
        int lastFree = -1;
        for (int i = 0; i < 3; ++i) {
            if (!open[i])
                continue;
            if (held[i]) {
                out[i] = minimums[i];
                continue;
            }
            out[i] = weight > 0 ? static_cast<int>(free * std::max(0.0, weights[i]) / weight) : free / count;
            given += out[i];
            lastFree = i;
        }
        if (lastFree >= 0)
            out[lastFree] += free - given; // rounding goes to the lowest free pane
        for (int i = 0; i < 3; ++i)
            if (open[i] && !held[i] && out[i] < minimums[i])
                held[i] = changed = true;
    }
}

// Heights for the panes' states: a maximised pane takes the whole column;
// otherwise minimised panes get nothing and the others share the column in
// the proportions they had before.
void resolveHeights(const PaneLayout& l, const Column& col, int out[3]) {
    int avail = col.available();
    for (int i = 0; i < 3; ++i)
        if (l.state[i] == PaneLayout::State::Maximised) {
            for (int j = 0; j < 3; ++j)
                out[j] = j == i ? avail : 0;
            return;
        }
    double weights[3];
    bool open[3];
    for (int i = 0; i < 3; ++i) {
        open[i] = l.state[i] == PaneLayout::State::Normal;
        weights[i] = open[i] ? std::max(0, l.savedHeights[i].value_or(col.height(i))) : 0;
    }
    shareColumn(avail, weights, open, col, out);
}

void noteShares(PaneLayout& l, const int heights[3]) {
    double total = 0;
    for (int i = 0; i < 3; ++i)
        total += std::max(0, heights[i]);
    std::array<double, 3> shares{1.0 / 3, 1.0 / 3, 1.0 / 3};
    if (total > 0)
        for (int i = 0; i < 3; ++i)
            shares[i] = std::max(0, heights[i]) / total;
    l.shares = shares;
}

void placeButtons(const PaneLayout& l) {
    for (int i = 0; i < 3; ++i) {
        if (!native::exists(l.panes[i]))
            continue;
        const ui::Rect pane = native::rectOf(l.panes[i]);
        int right = pane.right();
        const int size = native::scaled(l.panes[i], kButtonSize), step = native::scaled(l.panes[i], kButtonStep);
        int top = pane.top - size - native::scaled(l.panes[i], 3);
        // Visible buttons line up from the right edge: minimise, restore, maximise.
        int slot = 0;
        for (int k = 2; k >= 0; --k) {
            Handle b = l.buttons[i * 3 + k];
            if (!native::exists(b) || !native::isVisible(b))
                continue;
            ++slot;
            native::setRect(b, {right - slot * step, top, size, size});
        }
    }
}

bool allNormal(const PaneLayout& l) {
    for (auto s : l.state)
        if (s != PaneLayout::State::Normal)
            return false;
    return true;
}

} // namespace

void StandinSuite::外部接口_调整窗口_初始化(Handle window, const std::string& splitters, const std::string& panes,
                                            const std::string& buttons) {
    PaneLayout l;
    std::vector<Handle> s = parseHandleList(splitters), p = parseHandleList(panes), b = parseHandleList(buttons);
    for (size_t i = 0; i < 2 && i < s.size(); ++i)
        l.splitters[i] = s[i];
    for (size_t i = 0; i < 3 && i < p.size(); ++i)
        l.panes[i] = p[i];
    for (size_t i = 0; i < 9 && i < b.size(); ++i)
        l.buttons[i] = b[i];
    if (b.size() > 9)
        l.fill = b[9];
    // The banner row reads as one piece at any width: the fill label right of
    // the picture takes the colour the skin's banner ends in.
    if (native::exists(l.fill))
        native::setBackground(l.fill, static_cast<ui::Color>(外部接口_界面色_取背景颜色()));
    bool known = m_ui->layouts.count(window) > 0;
    m_ui->layouts[window] = l;
    placeButtons(m_ui->layouts[window]);
    if (known)
        return;
    // The buttons follow their panes wherever the window's own layout puts
    // them; the registration goes with the window.
    std::weak_ptr<bool> alive = m_ui->alive;
    UiPart* part = m_ui.get();
    for (Handle h : l.panes)
        native::onGeometryChange(h, [alive, part, window] {
            if (alive.expired())
                return;
            auto it = part->layouts.find(window);
            if (it != part->layouts.end())
                placeButtons(it->second);
        });
    native::onDestroyed(window, [alive, part, window] {
        if (!alive.expired())
            part->layouts.erase(window);
    });
}

void StandinSuite::外部接口_调整窗口_执行(Handle window, int pane, int action) {
    auto it = m_ui->layouts.find(window);
    if (it == m_ui->layouts.end() || pane < 1 || pane > 3 || action < 0 || action > 2)
        return;
    PaneLayout& l = it->second;
    std::optional<Column> col = readColumn(l);
    if (!col)
        return;
    if (allNormal(l))
        for (int i = 0; i < 3; ++i)
            l.savedHeights[i] = col->height(i);
    using S = PaneLayout::State;
    // At most one pane is maximised: any action ends the maximised state.
    for (auto& s : l.state)
        if (s == S::Maximised)
            s = S::Normal;
    const S actionState[] = {S::Minimised, S::Normal, S::Maximised};
    l.state[pane - 1] = actionState[action];
    int heights[3];
    resolveHeights(l, *col, heights);
    applyHeights(l, *col, heights);
    if (allNormal(l)) {
        for (auto& h : l.savedHeights)
            h.reset();
        noteShares(l, heights);
    }
    placeButtons(l);
}

void StandinSuite::外部接口_调整窗口_执行分割条(Handle window, int splitter, int value) {
    auto it = m_ui->layouts.find(window);
    if (it == m_ui->layouts.end())
        return;
    PaneLayout& l = it->second;
    std::optional<Column> col = readColumn(l);
    if (!col)
        return;
    int heights[3] = {col->height(0), col->height(1), col->height(2)};
    if (splitter == 1 || splitter == 2) {
        // The splitter's top edge goes to `value`, within the two panes it
        // divides and short of squeezing either below its minimum; the panes
        // take up the difference.
        int upper = splitter - 1;
        const ui::Rect above = col->rect(upper);
        int gap = native::rectOf(col->splitters[upper]).top - above.bottom();
        int pair = std::max(0, heights[upper] + heights[upper + 1]);
        int wanted = value - gap - above.top;
        int low = col->minimum(upper), high = pair - col->minimum(upper + 1);
        if (high < low) // no room for both minimums: they share the pair
            low = high = static_cast<int>(static_cast<long long>(pair) * col->minimum(upper) /
                                          (col->minimum(upper) + col->minimum(upper + 1)));
        heights[upper] = std::clamp(wanted, low, high);
        heights[upper + 1] = pair - heights[upper];
        // A dragged column is a plain one again.
        for (auto& st : l.state)
            st = PaneLayout::State::Normal;
        for (auto& h : l.savedHeights)
            h.reset();
        noteShares(l, heights);
    } else if (!allNormal(l)) {
        resolveHeights(l, *col, heights);
    } else {
        // After a reflow the column is shared in the proportions the panes
        // had. Heights the service did not place (the window's first layout,
        // or its own choice since) set those proportions anew; the last pane
        // stands for whatever the first two leave.
        int avail = col->available();
        if (!l.shares || heights[0] != l.placed[0] || heights[1] != l.placed[1]) {
            int taken[3] = {heights[0], heights[1], std::max(0, avail - heights[0] - heights[1])};
            noteShares(l, taken);
        }
        const bool open[3] = {true, true, true};
        shareColumn(avail, l.shares->data(), open, *col, heights);
    }
    applyHeights(l, *col, heights);
    placeButtons(l);
}

} // namespace standin
