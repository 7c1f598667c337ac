#pragma once
// One binding per model: it mirrors the model onto its widget (the model's
// observer) and turns what the user does on the widget into the model's
// user-action methods. Internal to ui/qt.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "ui/control.h"

class QImage;
class QPixmap;

namespace ui::qt {

class Binding : public QObject {
public:
    Binding(Control& model, QWidget* widget);
    ~Binding() override;

    Control& model() const { return m_model; }
    QWidget* widget() const { return m_widget; }
    // Where the model's children are placed (their rects are in its client area).
    virtual QWidget* container() const { return m_widget; }

    // Brings the widget up to the model's whole state (after creation).
    void applyAll();
    void onChange(Change change);

protected:
    virtual void applyGeometry();
    virtual void applyVisibility();
    virtual void applyText() {}
    virtual void applyColors();
    virtual void applyContent() {}
    virtual void applySelection() {}
    virtual void applyPopup() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

    // True while the binding writes to the widget, so that the widget's own
    // signals are not taken for the user's actions.
    bool m_updating = false;
    struct Updating {
        explicit Updating(Binding& b) : binding(b), was(b.m_updating) { b.m_updating = true; }
        ~Updating() { binding.m_updating = was; }
        Binding& binding;
        bool was;
    };

    Control& m_model;
    QPointer<QWidget> m_widget;

private:
    void applyEnabled();
};

// Creates the binding (and widget) for one model under `parent` (nullptr for a window).
Binding* createBinding(Control& model, QWidget* parent);
// The binding of a model, or nullptr.
Binding* bindingFor(const Control& model);
// Binds every not yet bound control below `model`, recursively.
void bindChildren(Control& model);

QString qstr(const std::string& text);
std::string ustr(const QString& text);
QColor qcolor(Color c);
Color modelColor(const QColor& c);
Qt::Alignment qalign(Alignment a);
// Pictures from file bytes (PNG, BMP, JPEG...); null when empty or unreadable.
QImage imageFromBytes(const std::string& bytes);
QPixmap pixmapFromBytes(const std::string& bytes);
// Cell n of a decoded image group; a null pixmap when there is none.
QPixmap groupCell(const QImage& group, int n);

} // namespace ui::qt
