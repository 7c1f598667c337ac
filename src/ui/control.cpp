#include "ui/control.h"

#include <algorithm>
#include <unordered_map>

namespace ui {

Rect fitInside(Rect window, Rect area) {
    if (area.width <= 0 || area.height <= 0)
        return window;
    window.width = std::min(window.width, area.width);
    window.height = std::min(window.height, area.height);
    window.left = std::clamp(window.left, area.left, area.right() - window.width);
    window.top = std::clamp(window.top, area.top, area.bottom() - window.height);
    return window;
}

Rect placeWindow(Rect window, const FrameMargins& frame, const std::optional<Rect>& ownerFrame, Rect area) {
    Rect outer{window.left, window.top, window.width + frame.left + frame.right,
               window.height + frame.top + frame.bottom};
    if (ownerFrame) {
        outer.left = ownerFrame->left + (ownerFrame->width - outer.width) / 2;
        outer.top = ownerFrame->top + (ownerFrame->height - outer.height) / 2;
    }
    outer = fitInside(outer, area);
    return {outer.left, outer.top, std::max(0, outer.width - frame.left - frame.right),
            std::max(0, outer.height - frame.top - frame.bottom)};
}

Rect openingPlace(const std::optional<Rect>& remembered, Rect design, Rect area, double share) {
    if (remembered && remembered->width > 0 && remembered->height > 0)
        return fitInside(*remembered, area);
    if (area.width <= 0 || area.height <= 0)
        return design;
    Rect r;
    r.width = std::max(design.width, static_cast<int>(area.width * share));
    r.height = std::max(design.height, static_cast<int>(area.height * share));
    r.left = area.left + (area.width - r.width) / 2;
    r.top = area.top + (area.height - r.height) / 2;
    return fitInside(r, area);
}

namespace {

struct Registry {
    std::unordered_map<Handle, Control*> controls;
    // Handles are never reused in a process, so a stale handle finds nothing.
    Handle next = 0x1000;
};

Registry& registry() {
    static Registry r;
    return r;
}

NativeCreator g_creator = nullptr;

} // namespace

void setNativeCreator(NativeCreator creator) {
    g_creator = creator;
}

Control::Control(Kind kind, std::string name, Control* parent, unsigned traits)
    : m_kind(kind), m_name(std::move(name)), m_parent(parent) {
    Registry& r = registry();
    m_handle = g_creator ? g_creator(*this, traits) : 0;
    if (m_handle == 0) {
        m_handle = r.next;
        r.next += 4;
    }
    r.controls.emplace(m_handle, this);
    if (m_parent) {
        m_parent->m_children.push_back(this);
        m_parent->changed(Change::Children);
    }
}

Control::~Control() {
    // Told first, while the handle still resolves and the parent link stands; Destroyed passes
    // even an open batch.
    changed(Change::Destroyed);
    registry().controls.erase(m_handle);
    auto listeners = std::move(m_destroyListeners);
    for (auto& listener : listeners)
        if (listener)
            listener(m_handle);
    // Children are not owned: they live on without a parent.
    for (Control* child : m_children)
        child->m_parent = nullptr;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

ChangeBatch::ChangeBatch(Control* control) : m_handle(control ? control->handle() : 0) {
    if (control)
        ++control->m_heldBy;
}

ChangeBatch::~ChangeBatch() {
    Control* c = Control::find(m_handle);
    // The control may be gone by now, and of nested batches only the last to end replays the held
    // changes.
    if (!c || --c->m_heldBy > 0)
        return;
    const unsigned held = c->m_heldChanges;
    c->m_heldChanges = 0;
    // In the order of the kinds: the data before the selection that refers to it.
    for (unsigned k = 0; k < static_cast<unsigned>(Change::Destroyed); ++k)
        if ((held & (1u << k)) && Control::find(m_handle) == c)
            c->changed(static_cast<Change>(k));
}

Control* Control::find(Handle handle) {
    auto& controls = registry().controls;
    auto it = controls.find(handle);
    return it == controls.end() ? nullptr : it->second;
}

void Control::setRect(Rect r) {
    // Clamped before comparing, so a width of -5 on a zero-width control is no change.
    r.width = std::max(0, r.width);
    r.height = std::max(0, r.height);
    if (r == m_rect)
        return;
    m_rect = r;
    changed(Change::Geometry);
}

void Control::setVisible(bool v) {
    if (v == m_visible)
        return;
    m_visible = v;
    changed(Change::Visibility);
}

void Control::setEnabled(bool v) {
    if (v == m_enabled)
        return;
    m_enabled = v;
    changed(Change::Enabled);
}

void Control::setText(std::string text) {
    if (text == m_text)
        return;
    m_text = std::move(text);
    changed(Change::Text);
}

void Control::setBackground(Color c) {
    m_background = c;
    changed(Change::Colors);
}

void Control::setForeground(Color c) {
    m_foreground = c;
    changed(Change::Colors);
}

void Control::setFocus() {
    m_focus = true;
    changed(Change::Focus);
}

} // namespace ui
