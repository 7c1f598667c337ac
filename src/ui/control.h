#pragma once
// Toolkit-neutral control models. The module's logic reads and writes these;
// ui/qt mirrors each one onto a widget. Every control has an integer handle
// from one process-wide registry, the way windows have window handles.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

using Handle = intptr_t;

// Colours as the suite hands them over: 0x00BBGGRR.
using Color = uint32_t;
constexpr Color rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red(Color c) {
    return c & 0xFF;
}
constexpr int green(Color c) {
    return (c >> 8) & 0xFF;
}
constexpr int blue(Color c) {
    return (c >> 16) & 0xFF;
}

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const Rect&) const = default;
};

// `window` moved, and shrunk where it is larger, as little as needed to lie
// inside `area`; unchanged when the area is empty.
Rect fitInside(Rect window, Rect area);

// What a top-level window's frame (title bar, borders) adds on each side of
// its client area.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where a top-level window opens. `window` is held as the window models hold
// it: left and top are the frame's, width and height the client area's.
// With an owner's frame the window is centred on that frame; then its frame
// is moved, and shrunk where larger, to lie inside `area` (ignored while
// empty). Both bindings place every window through this, so none relies on
// a window manager.
Rect placeWindow(Rect window, const FrameMargins& frame, const std::optional<Rect>& ownerFrame, Rect area);

// Where a main window that remembers its place opens: where the person last
// left it; the first time centred on the area, taking `share` of it but never
// less than its design size; always inside the area (while it is known).
Rect openingPlace(const std::optional<Rect>& remembered, Rect design, Rect area, double share = 0.8);

enum class Kind {
    Window,
    Label,
    EditBox,
    Button,
    ImageButton,
    ImagePushButton,
    CheckBox,
    RadioButton,
    ComboBox,
    CheckedListBox,
    GroupBox,
    ShapeFrame,
    PictureBox,
    TabControl,
    ColorPicker,
    FontChoice,
    PopupMenu,
    Timer,
    TreeView,
    StatusBar,
    ToolBar,
    ReportList,
    Splitter,
    DocumentView,
    RichTextEdit,
};

// What changed on a model, for the binding that mirrors it.
enum class Change {
    Geometry,
    Visibility,
    Enabled,
    Text,
    Colors,
    Content,   // items, rows, columns, pictures, document bytes: the kind's own data
    Selection, // current item, row, index, check state
    Focus,
    Redraw,
    Children,
    Popup, // a drop-down or pop-up menu asked to open
    Front, // a top-level window asked to come to the front
    Destroyed,
};

enum class Alignment { Left, Center, Right };

// The keys the windows act on, with or without Ctrl.
enum class Key { Enter, Delete, Escape, F1, N };
struct KeyChord {
    Key key;
    bool ctrl = false;
    bool operator==(const KeyChord&) const = default;
};

class Control;

// A binding that keys controls by their native window makes that window as
// the model is constructed (its parent always exists by then) and returns its
// handle; 0 lets the registry number the control. It may keep only the
// model's base state at this point: the derived parts are not yet built, so
// what the native window must know from them at once comes as traits.
enum NativeTrait : unsigned { MultiLineTrait = 1, EditableTrait = 2 };
using NativeCreator = Handle (*)(Control& model, unsigned traits);
// Installs the creator for the controls constructed from now on; nullptr
// gives plain registry handles again.
void setNativeCreator(NativeCreator creator);

class Control {
public:
    Control(Kind kind, std::string name, Control* parent, unsigned traits = 0);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Handle handle() const { return m_handle; }
    Kind kind() const { return m_kind; }
    const std::string& name() const { return m_name; }
    Control* parent() const { return m_parent; }
    const std::vector<Control*>& children() const { return m_children; }

    // The live control with this handle, or nullptr once it has been destroyed.
    static Control* find(Handle handle);
    template <class T> static T* findAs(Handle handle) { return dynamic_cast<T*>(find(handle)); }

    // The first descendant of this kind with the design name `name`, depth first.
    template <class T> T* findChild(const std::string& name) const {
        for (Control* c : m_children) {
            if (c->name() == name)
                if (T* t = dynamic_cast<T*>(c))
                    return t;
            if (T* t = c->findChild<T>(name))
                return t;
        }
        return nullptr;
    }

    // Rectangle in the parent's client area. Negative widths and heights are
    // clamped at 0 here, where every layout result is applied.
    const Rect& rect() const { return m_rect; }
    void setRect(Rect r);
    void move(int left, int top, int width, int height) { setRect({left, top, width, height}); }
    void setLeft(int v) { setRect({v, m_rect.top, m_rect.width, m_rect.height}); }
    void setTop(int v) { setRect({m_rect.left, v, m_rect.width, m_rect.height}); }
    void setWidth(int v) { setRect({m_rect.left, m_rect.top, v, m_rect.height}); }
    void setHeight(int v) { setRect({m_rect.left, m_rect.top, m_rect.width, v}); }

    bool visible() const { return m_visible; }
    void setVisible(bool v);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool v);
    // The toolkit's "disabled" property, as the module's logic speaks of it.
    bool disabled() const { return !m_enabled; }
    void setDisabled(bool v) { setEnabled(!v); }

    // Caption or text, whatever the kind shows as its text.
    const std::string& text() const { return m_text; }
    void setText(std::string text);

    const std::optional<Color>& background() const { return m_background; }
    void setBackground(Color c);
    const std::optional<Color>& foreground() const { return m_foreground; }
    void setForeground(Color c);

    // The least height at which the control still shows what it is for (a
    // list: its header and one row); 0 while unknown. The binding sets it.
    int minimumHeight() const { return m_minimumHeight; }
    void setMinimumHeight(int h) { m_minimumHeight = h > 0 ? h : 0; }

    void redraw() { changed(Change::Redraw); }
    void setFocus();
    bool hasFocus() const { return m_focus; }

    // One observer, the binding that mirrors this model.
    using Observer = std::function<void(Control&, Change)>;
    void setObserver(Observer observer) { m_observer = std::move(observer); }

    // The binding reports a focus change the user made.
    void noteFocus(bool focus) { m_focus = focus; }

    // Runs when the control is destroyed, with its handle, after the binding
    // has been told; lets process-wide state forget the handle.
    void addDestroyListener(std::function<void(Handle)> listener) { m_destroyListeners.push_back(std::move(listener)); }

    // Runs after every change of the rectangle; lets a service that places
    // other controls beside this one follow it.
    void addGeometryListener(std::function<void(Control&)> listener) {
        m_geometryListeners.push_back(std::move(listener));
    }

    // Bumped by every change of the kind's own data other than an addition
    // at its end, so a binding that mirrored the items at one revision may
    // append just the new ones while the revision stands.
    uint64_t contentRevision() const { return m_contentRevision; }

protected:
    // The data changed other than by additions at its end.
    void contentReplaced() {
        ++m_contentRevision;
        changed(Change::Content);
    }
    void changed(Change change) {
        if (m_heldBy > 0 && change != Change::Destroyed) {
            m_heldChanges |= 1u << static_cast<unsigned>(change);
            return;
        }
        if (m_observer)
            m_observer(*this, change);
        if (change == Change::Geometry)
            for (size_t i = 0; i < m_geometryListeners.size(); ++i)
                m_geometryListeners[i](*this);
    }

private:
    Kind m_kind;
    std::string m_name;
    Control* m_parent;
    std::vector<Control*> m_children;
    Handle m_handle = 0;
    Rect m_rect;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_focus = false;
    int m_minimumHeight = 0;
    std::string m_text;
    std::optional<Color> m_background;
    std::optional<Color> m_foreground;
    Observer m_observer;
    std::vector<std::function<void(Handle)>> m_destroyListeners;
    std::vector<std::function<void(Control&)>> m_geometryListeners;
    uint64_t m_contentRevision = 0;
    int m_heldBy = 0;
    unsigned m_heldChanges = 0;
    friend class ChangeBatch;
};

// Holds a control's change notices while it lives and then gives each kind
// of change once, so a run of additions (a page of rows, a tree's items, the
// pages of a jump combo) reaches the widget in one piece. Batches nest; a
// control destroyed meanwhile is left alone.
class ChangeBatch {
public:
    explicit ChangeBatch(Control* control);
    ~ChangeBatch();
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

private:
    Handle m_handle = 0;
};

} // namespace ui
