#pragma once
#include "ui/qt/binding.h"

namespace ui {
class RichTextEdit;
}

namespace ui::qt {

// The bindings by kind; nullptr when the kind is not theirs.
Binding* createBasicBinding(Control& model, QWidget* parent);
Binding* createViewBinding(Control& model, QWidget* parent);
Binding* createRichTextBinding(RichTextEdit& model, QWidget* parent);

} // namespace ui::qt
