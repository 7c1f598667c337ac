// Installing the Qt side, and the widgets of a window bound on demand.
#include "ui/qt/qt_ui.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

#include "ui/qt/binding.h"
#include "ui/services.h"
#include "ui/window.h"

namespace ui::qt {

void ensureInstalled() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    if (!QCoreApplication::instance()) {
        // QApplication keeps references to both for its whole life.
        static int argc = 1;
        static char name[] = "worklog";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // Without an explicit family the CJK fallback may pick the Japanese face
    // for characters that both share.
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Noto Sans CJK SC"));
    QApplication::setFont(font);

    setScreenAreaSource([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return Rect{};
        const QRect area = screen->availableGeometry();
        return Rect{area.x(), area.y(), area.width(), area.height()};
    });

    if (!modalRunnerInstalled()) {
        if (!messageBoxesInstalled())
            setMessageBoxes(&qtMessageBoxes());
        setModalRunner(&qtModalRunner());
    }
}

QWidget* bind(Window& window) {
    ensureInstalled();
    Binding* binding = bindingFor(window);
    if (!binding)
        binding = createBinding(window, nullptr);
    bindChildren(window);
    return binding ? binding->widget() : nullptr;
}

QWidget* widgetFor(const Control& control) {
    if (Binding* b = bindingFor(control))
        return b->widget();
    // A control added since the window was bound: bind what is missing now.
    const Control* root = &control;
    while (root->parent())
        root = root->parent();
    if (Binding* rootBinding = bindingFor(*root)) {
        bindChildren(rootBinding->model());
        if (Binding* b = bindingFor(control))
            return b->widget();
    }
    return nullptr;
}

bool screenshot(Window& window, const std::string& path) {
    QWidget* widget = bind(window);
    if (!widget)
        return false;
    return widget->grab().save(qstr(path), "PNG");
}

} // namespace ui::qt
