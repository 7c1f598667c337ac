#pragma once
#include "ui/qt/binding.h"

namespace ui {
class CheckedListBox;
class ComboBox;
class GroupBox;
class PictureBox;
class RichTextEdit;
class ShapeFrame;
class TabControl;
} // namespace ui

namespace ui::qt {

// The bindings by kind; nullptr when the kind is not theirs.
Binding* createBasicBinding(Control& model, QWidget* parent);
Binding* createViewBinding(Control& model, QWidget* parent);
Binding* createRichTextBinding(RichTextEdit& model, QWidget* parent);

// The simple kinds that have a file of their own.
Binding* createComboBinding(ComboBox& model, QWidget* parent);
Binding* createCheckedListBinding(CheckedListBox& model, QWidget* parent);
Binding* createGroupBoxBinding(GroupBox& model, QWidget* parent);
Binding* createShapeFrameBinding(ShapeFrame& model, QWidget* parent);
Binding* createPictureBoxBinding(PictureBox& model, QWidget* parent);
Binding* createTabBinding(TabControl& model, QWidget* parent);

} // namespace ui::qt
