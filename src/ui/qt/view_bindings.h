#pragma once
// The composite kinds' bindings, a file each, and what they share.
#include <QImage>
#include <string>

#include "ui/qt/binding.h"

namespace ui {
class DocumentView;
class ReportList;
class Splitter;
class StatusBar;
class ToolBar;
class TreeView;
} // namespace ui

namespace ui::qt {

// A model's image group, decoded again only when its bytes change.
class DecodedGroup {
public:
    const QImage& of(const std::string& bytes) {
        if (bytes != m_bytes) {
            m_bytes = bytes;
            m_image = imageFromBytes(bytes);
        }
        return m_image;
    }

private:
    std::string m_bytes;
    QImage m_image;
};

Binding* createTreeBinding(TreeView& model, QWidget* parent);
Binding* createReportBinding(ReportList& model, QWidget* parent);
Binding* createToolBarBinding(ToolBar& model, QWidget* parent);
Binding* createStatusBarBinding(StatusBar& model, QWidget* parent);
Binding* createSplitterBinding(Splitter& model, QWidget* parent);
Binding* createDocumentBinding(DocumentView& model, QWidget* parent);

} // namespace ui::qt
