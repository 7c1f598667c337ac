#include "ui/qt/print_preview.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QToolBar>

#include "ui/qt/binding.h"
#include "ui/qt/qt_ui.h"

namespace ui::qt {

void openPrintPreview(const std::string& caption, std::function<void(QPrinter&)> prepare,
                      std::function<void(QPrinter&)> paint, std::vector<PreviewSaveAction> actions) {
    ensureInstalled();
    auto* printer = new QPrinter(QPrinter::HighResolution);
    if (prepare)
        prepare(*printer);
    auto* dialog = new QPrintPreviewDialog(printer, runningModalWidget());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(qstr(caption));
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [paint](QPrinter* p) {
        if (paint)
            paint(*p);
    });
    if (auto* bar = dialog->findChild<QToolBar*>()) {
        bar->addSeparator();
        for (auto& action : actions) {
            QAction* a = bar->addAction(qstr(action.label));
            QObject::connect(a, &QAction::triggered, dialog, [dialog, action] {
                QString path =
                    QFileDialog::getSaveFileName(dialog, qstr(action.label), QString(), qstr(action.fileFilter));
                if (path.isEmpty())
                    return;
                const QString suffix = QStringLiteral(".") + qstr(action.suffix);
                if (!path.endsWith(suffix, Qt::CaseInsensitive))
                    path += suffix;
                const std::string error = action.save(ustr(path));
                if (!error.empty())
                    QMessageBox::critical(dialog, QStringLiteral("错误"), qstr(error));
            });
        }
    }
    dialog->resize(900, 700);
    dialog->show();
}

intptr_t findTopLevelWindow(const std::string& caption) {
    if (!QApplication::instance())
        return 0;
    const QString wanted = qstr(caption);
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
    QProgressDialog dialog;
};

ProgressBox::ProgressBox(const std::string& text, int total) : m(std::make_unique<Impl>()) {
    m->dialog.setLabelText(qstr(text));
    m->dialog.setCancelButtonText(QStringLiteral("取消"));
    m->dialog.setRange(0, total);
    m->dialog.setMinimumDuration(300);
    m->dialog.setWindowModality(Qt::ApplicationModal);
    m->dialog.setValue(0);
}

ProgressBox::~ProgressBox() = default;

bool ProgressBox::update(int done) {
    m->dialog.setValue(done);
    QApplication::processEvents();
    return !m->dialog.wasCanceled();
}

} // namespace ui::qt
