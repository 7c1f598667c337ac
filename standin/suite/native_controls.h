#pragma once
// The module's controls as the suite's services reach them: by handle. On
// Linux a handle names a model of the process's one UI registry; on Windows
// it is a window handle in another library, reached with window messages as
// a real suite reaches it. Each platform has its own implementation file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/suite_services.h"
#include "ui/control.h"

namespace standin::native {

using suite::Handle;

struct ListColumn {
    std::string title;
    int width = 100;
    ui::Alignment alignment = ui::Alignment::Left;
};

// A report list. What it is told reaches the screen in one piece when the
// object goes.
class List {
public:
    virtual ~List() = default;
    // Removes every row and column, then lays out these columns.
    virtual void setColumns(const std::vector<ListColumn>& columns) = 0;
    virtual void addRow(const std::vector<std::string>& texts, int64_t itemValue) = 0;
    virtual int rowCount() const = 0;
    virtual int64_t itemValue(int row) const = 0;
    virtual void setRow(int row, const std::vector<std::string>& texts) = 0;
};
// Nothing when the handle names no report list.
std::unique_ptr<List> openList(Handle handle);

// A tree whose items the suite addresses by index, in the order they were
// added (the module's own tree counts them so).
class Tree {
public:
    virtual ~Tree() = default;
    virtual void clear() = 0;
    // Adds an item under `parent` (-1 top level); its index, or -1.
    virtual int addItem(int parent, const std::string& text, int64_t data, bool expandable) = 0;
    // The item's data; nothing when there is no such item.
    virtual std::optional<int64_t> itemData(int item) const = 0;
    virtual bool hasChildren(int item) const = 0;
};
std::unique_ptr<Tree> openTree(Handle handle);

// Any control, for the layout service. Rectangles are in the parent's client
// area.
bool exists(Handle handle);
ui::Rect rectOf(Handle handle);
void setRect(Handle handle, const ui::Rect& rect);
bool isVisible(Handle handle);
bool isStatusBar(Handle handle);
// A length of the suite's design (its 96-DPI pixels) in the control's pixels:
// a suite's own forms and measures grow with the display's DPI.
int scaled(Handle handle, int designPixels);

// The least height that still shows what the control is for (a list: its
// header and one row); 0 while unknown.
int minimumHeight(Handle handle);
void redraw(Handle handle);
// The control's parent, 0 for a top-level window.
Handle parentOf(Handle handle);
std::vector<Handle> childrenOf(Handle handle);
// The height of the control's client area.
int clientHeight(Handle handle);
void setBackground(Handle handle, ui::Color color);
// Runs after every move or resize of the control, while it lives.
void onGeometryChange(Handle handle, std::function<void()> listener);
// Runs once when the control is destroyed.
void onDestroyed(Handle handle, std::function<void()> listener);

// Makes the process's dialogs and message boxes show on this platform's
// toolkit, where the stand-in has a UI layer of its own.
void prepareDialogs();

} // namespace standin::native
