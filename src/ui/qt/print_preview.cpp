/*
 * Shows the print preview, the save dialog and a progress box, and picks font families for
 * printing. A save button on the preview asks chooseSaveFile for a path and lets the action write
 * the file. chooseSaveFile notes each chosen path through noteSavedFile and asks saveFolder where
 * to start. The window lookups return an empty result without a QApplication, whereas the preview
 * sets up the runtime itself.
 */
#include "ui/qt/print_preview.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QToolBar>

#include "ui/qt/binding.h"
#include "ui/qt/qt_ui.h"
#include "ui/save_file.h"
#include "ui/services.h"

namespace ui::qt {
namespace {

constexpr int kPreviewWidth = 900;
constexpr int kPreviewHeight = 700;

} // namespace

void openPrintPreview(const std::string& caption, std::function<void(QPrinter&)> prepare,
                      std::function<void(QPrinter&)> paint, std::vector<PreviewSaveAction> actions) {
    // Comes first because QPrinter and the dialog need a QApplication.
    ensureInstalled();
    auto* printer = new QPrinter(QPrinter::HighResolution);
    // The paper and layout are set before the dialog takes the printer, so its first pages already
    // use them.
    if (prepare)
        prepare(*printer);
    // A window that is not a child of the running modal window would be blocked by it.
    auto* dialog = new QPrintPreviewDialog(printer, runningModalWidget());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(qstr(caption));
    // The dialog does not own a printer passed to it. The destroyed signal comes after the
    // dialog's own destructor has run, so the printer outlives its last use.
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    // The signal comes whenever the pages are needed again and also for printing, so paint must be
    // able to run repeatedly. It is captured by value because the dialog outlives this call.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [paint](QPrinter* p) {
        if (paint)
            paint(*p);
    });
    // Our buttons on a bar of their own under the preview's: on a narrow
    // screen the preview's bar hides what does not fit behind its » button.
    auto* bar = new QToolBar(dialog);
    bar->setObjectName(QStringLiteral("保存工具条"));
    if (auto* layout = qobject_cast<QBoxLayout*>(dialog->layout()))
        layout->insertWidget(1, bar);
    for (auto& action : actions) {
        QAction* a = bar->addAction(qstr(action.label));
        // The action is copied, since the vector is gone by the time a button is pressed.
        QObject::connect(a, &QAction::triggered, dialog, [dialog, action] {
            const std::string path =
                chooseSaveFile(dialog, action.label, action.fileName, action.suffix, action.fileFilter);
            if (path.empty())
                return;
            const std::string error = action.save(path);
            if (!error.empty())
                QMessageBox::critical(dialog, QStringLiteral("错误"), qstr(error));
        });
    }
    bar->addSeparator();
    QAction* close = bar->addAction(QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("关闭"));
    QObject::connect(close, &QAction::triggered, dialog, &QWidget::close);
    // Centred on the screen's available area, and no larger than it.
    const Rect area = availableScreenArea();
    // On an area of 1920 by 1040 at the origin this gives left 510 and top 170. On one 800 wide,
    // left would be -50, so the result goes through fitInside.
    const Rect wanted{area.left + (area.width - kPreviewWidth) / 2, area.top + (area.height - kPreviewHeight) / 2,
                      kPreviewWidth, kPreviewHeight};
    const Rect placed = fitInside(wanted, area);
    dialog->resize(placed.width, placed.height);
    // Without a screen the area is empty, and the window system chooses the place.
    if (area.width > 0)
        dialog->move(placed.left, placed.top);
    dialog->show();
    // Its frame, known now, goes on the screen too.
    const int across = dialog->frameGeometry().width() - dialog->width();
    const int down = dialog->frameGeometry().height() - dialog->height();
    if (area.width > 0 && (across > 0 || down > 0)) {
        const Rect framed = fitInside({dialog->x(), dialog->y(), dialog->width(), dialog->height()},
                                      {area.left, area.top, area.width - across, area.height - down});
        // setGeometry places the client area but move places the frame, so move has to come last.
        dialog->setGeometry(QRect(dialog->geometry().topLeft(), QSize(framed.width, framed.height)));
        dialog->move(framed.left, framed.top);
    }
}

std::string chooseSaveFile(QWidget* parent, const std::string& caption, const std::string& name,
                           const std::string& suffix, const std::string& filter) {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform may name a documents folder that was never created.
    if (!QDir(documents).exists())
        documents = QDir::homePath();
    const QString folder = qstr(saveFolder(ustr(documents)));
    const QString path = QFileDialog::getSaveFileName(
        parent, qstr(caption), QDir(folder).filePath(qstr(offeredFileName(name, suffix))), qstr(filter));
    if (path.isEmpty())
        return {};
    const std::string chosen = withSuffix(ustr(path), suffix);
    // Noted with its suffix, and only after a real choice; a cancelled dialog leaves the
    // remembered folder as it was.
    noteSavedFile(chosen);
    return chosen;
}

std::string printableFamily(const std::string& family) {
    const QString name = qstr(family);
    const QStringList installed = QFontDatabase::families();
    // A PDF maps each glyph back to the lowest code point the font gives it.
    // The Noto CJK fonts share the glyphs of 工, 日, 页… with the Kangxi
    // radicals, so a saved report would be searched and copied as radicals;
    // WenQuanYi Micro Hei has no radicals and comes first.
    const bool radicals = name.startsWith(QStringLiteral("Noto")) && name.contains(QStringLiteral("CJK"));
    // An installed Noto CJK family is still replaced when WenQuanYi Micro Hei is there. If no
    // candidate is installed either, the name comes back unchanged.
    if (installed.contains(name) && !radicals)
        return family;
    for (const char* candidate : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC"})
        if (installed.contains(QString::fromUtf8(candidate)))
            return candidate;
    return family;
}

intptr_t findTopLevelWindow(const std::string& caption) {
    if (!QApplication::instance())
        return 0;
    const QString wanted = qstr(caption);
    // Untitled windows are skipped, so an empty caption finds nothing. The number returned is the
    // QWidget's address, not a window system id.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->windowTitle().isEmpty() && w->windowTitle() == wanted)
            return reinterpret_cast<intptr_t>(w);
    return 0;
}

std::string frontWindowCaption() {
    if (!QApplication::instance())
        return {};
    QWidget* w = QApplication::activeWindow();
    return w ? ustr(w->windowTitle()) : std::string();
}

struct ProgressBox::Impl {
    // The keys go back to the control that had them once the box goes.
    QPointer<QWidget> focus = QApplication::focusWidget();
    QProgressDialog dialog{QApplication::activeWindow()};
    ~Impl() {
        // The box is modal and must be hidden before the focus can go back to a window it blocked.
        dialog.hide();
        if (focus && focus->isVisible() && focus->isEnabled()) {
            focus->window()->activateWindow();
            focus->setFocus(Qt::OtherFocusReason);
        }
    }
};

ProgressBox::ProgressBox(const std::string& text, int total) : m(std::make_unique<Impl>()) {
    m->dialog.setLabelText(qstr(text));
    m->dialog.setCancelButtonText(QStringLiteral("取消"));
    m->dialog.setRange(0, total);
    // The box stays away for work expected to end within 300 ms. This is set before the first
    // value, which starts the timing.
    m->dialog.setMinimumDuration(300);
    m->dialog.setWindowModality(Qt::ApplicationModal);
    m->dialog.setValue(0);
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
ProgressBox::~ProgressBox() = default;

// Events are processed so that a click on cancel is seen before the answer is read. Other handlers
// can therefore run inside this call, and the caller's data must be ready for that.
bool ProgressBox::update(int done) {
    m->dialog.setValue(done);
    QApplication::processEvents();
    return !m->dialog.wasCanceled();
}

} // namespace ui::qt
