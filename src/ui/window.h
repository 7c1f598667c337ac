#pragma once
#include "ui/control.h"

namespace ui {

// A top-level window or dialog. Its rectangle is the client area; the
// binding places the frame around it.
class Window : public Control {
public:
    explicit Window(std::string name, std::string caption = {}, Window* owner = nullptr)
        : Control(Kind::Window, std::move(name), nullptr), m_owner(owner) {
        setText(std::move(caption));
    }

    Window* owner() const { return m_owner; }
    // An owner outside this library's controls (a native window of another
    // library or of the host), named by its handle. The owner model, when
    // there is one, comes first.
    Handle ownerHandle() const { return m_owner ? m_owner->handle() : m_ownerHandle; }
    void setOwnerHandle(Handle owner) { m_ownerHandle = owner; }
    int clientWidth() const { return rect().width; }
    int clientHeight() const { return rect().height; }

    // The close filter decides whether a close request goes on; it plays the
    // part of a window procedure that may swallow the close message. Installing
    // one returns the filter it replaces, so a caller can chain to it.
    using CloseFilter = std::function<bool(Window&)>;
    CloseFilter setCloseFilter(CloseFilter filter) {
        CloseFilter previous = std::move(m_closeFilter);
        m_closeFilter = std::move(filter);
        return previous;
    }

    // The user (close box, Alt+F4) or a command asks to close: the filter may
    // refuse. Returns whether the window closed.
    bool requestClose() {
        if (m_closed)
            return true;
        if (m_closeFilter && !m_closeFilter(*this))
            return false;
        close();
        return true;
    }

    // Closes without asking the filter: the about-to-be-destroyed handler
    // runs, then the modal loop that shows the window ends.
    void close() {
        if (m_closed)
            return;
        m_closed = true;
        if (onDestroying)
            onDestroying();
        changed(Change::Visibility);
    }
    bool isClosed() const { return m_closed; }

    // Runs the created handler once, when the window and its controls exist.
    void create() {
        if (m_created)
            return;
        m_created = true;
        if (onCreated)
            onCreated();
    }
    bool isCreated() const { return m_created; }

    // Shows the window again if minimised, above the others, active.
    void bringToFront() {
        ++m_frontRequests;
        changed(Change::Front);
    }
    int frontRequests() const { return m_frontRequests; }

    // The client area got a new size (the user or the binding resized it).
    void resizeClient(int width, int height) {
        Rect r = rect();
        if (r.width == width && r.height == height)
            return;
        setRect({r.left, r.top, width, height});
        if (onResized)
            onResized();
    }

    // Before it first shows: centred on its owner's frame (unless it places
    // itself), then moved, and shrunk where it is larger, so that its frame
    // lies inside the screen's available area; a smaller size is a resize
    // the window's own handler lays out.
    void placeOnScreen(const FrameMargins& frame, const std::optional<Rect>& ownerFrame, Rect area) {
        const Rect placed = placeWindow(rect(), frame, m_placesItself ? std::nullopt : ownerFrame, area);
        if (placed.width != rect().width || placed.height != rect().height)
            resizeClient(placed.width, placed.height);
        setRect(placed);
    }
    // A window that chooses its own place (a main window that remembers where
    // it was) is not centred on its owner.
    bool placesItself() const { return m_placesItself; }
    void setPlacesItself(bool v) { m_placesItself = v; }
    // A modeless window that opens over its owner but is not kept above it,
    // so that the owner may come to the front (where the toolkit allows:
    // Qt keeps a modal owner's windows its children, or they would take no input).
    bool staysAboveOwner() const { return m_staysAboveOwner; }
    void setStaysAboveOwner(bool v) { m_staysAboveOwner = v; }
    // The least client size the person may resize the window to; 0 is none.
    int minimumWidth() const { return m_minimumWidth; }
    int minimumClientHeight() const { return m_minimumClientHeight; }
    void setMinimumSize(int width, int height) {
        m_minimumWidth = width > 0 ? width : 0;
        m_minimumClientHeight = height > 0 ? height : 0;
    }

    // Window-wide keys: they act while the window is the active one, whatever
    // control has the focus (a control that takes the key itself comes first).
    struct Shortcut {
        KeyChord chord;
        std::function<void()> action;
    };
    const std::vector<Shortcut>& shortcuts() const { return m_shortcuts; }
    void setShortcut(KeyChord chord, std::function<void()> action) {
        for (Shortcut& s : m_shortcuts)
            if (s.chord == chord) {
                s.action = std::move(action);
                return;
            }
        m_shortcuts.push_back({chord, std::move(action)});
        changed(Change::Content);
    }
    // The user pressed the chord in this window; false when it is no shortcut here.
    bool pressShortcut(KeyChord chord) {
        for (const Shortcut& s : m_shortcuts)
            if (s.chord == chord) {
                if (s.action)
                    s.action();
                return true;
            }
        return false;
    }

    std::function<void()> onCreated;
    std::function<void()> onResized;
    std::function<void()> onDestroying;

private:
    Window* m_owner;
    Handle m_ownerHandle = 0;
    CloseFilter m_closeFilter;
    std::vector<Shortcut> m_shortcuts;
    bool m_closed = false;
    bool m_created = false;
    int m_frontRequests = 0;
    bool m_placesItself = false;
    bool m_staysAboveOwner = true;
    int m_minimumWidth = 0;
    int m_minimumClientHeight = 0;
};

// How every binding brings a window up, in this order: `show` shows it
// (unless it was closed before it showed), then its created handler runs,
// then its first size notification (the reflow of what depends on the size),
// then `bindAdded` binds what they added. False when the window did not
// survive them: a created handler may close it or even destroy it.
inline bool presentWindow(Window& window, const std::function<void()>& show, const std::function<void()>& bindAdded) {
    const Handle handle = window.handle();
    auto alive = [&window, handle] { return Control::find(handle) == &window && !window.isClosed(); };
    if (!window.isClosed() && show)
        show();
    if (Control::find(handle) != &window)
        return false;
    window.create();
    if (!alive())
        return false;
    if (window.onResized)
        window.onResized();
    if (!alive())
        return false;
    if (bindAdded)
        bindAdded();
    return true;
}

// The steps that bring a window to the front, in order.
enum class FrontStep { Restore, Raise, Activate };
inline std::vector<FrontStep> frontSteps(bool minimised) {
    if (minimised)
        return {FrontStep::Restore, FrontStep::Raise, FrontStep::Activate};
    return {FrontStep::Raise, FrontStep::Activate};
}

} // namespace ui
