#pragma once
// The Qt side of the UI layer.
#include <string>

class QWidget;

namespace ui {
class Control;
class Window;
class ModalRunner;
class MessageBoxService;
} // namespace ui

namespace ui::qt {

// Makes sure a QApplication exists (the host's, or one made here when there
// is none), loads the Chinese translations and font, and installs the Qt
// message boxes and modal runner unless another runner is installed.
void ensureInstalled();

// The Qt services themselves, whatever is installed at the moment.
ModalRunner& qtModalRunner();
MessageBoxService& qtMessageBoxes();

// The widget that mirrors a model, creating the window's widget tree on first use.
QWidget* bind(Window& window);
QWidget* widgetFor(const Control& control);

// A window opened without an owner while a modal window runs belongs to that
// modal window: Qt would otherwise block it as it blocks every window outside
// the modal one, and it could take no input. Null when nothing runs modal.
QWidget* runningModalWidget();

// Saves a picture of the window as it is shown (PNG); false on failure.
bool screenshot(Window& window, const std::string& path);

} // namespace ui::qt
