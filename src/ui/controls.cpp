/*
 * Checks a radio button and clears its checked siblings under the same parent, whose notices go
 * out before its own; unchecking selects no replacement.
 */
#include "ui/controls.h"

namespace ui {

void RadioButton::setChecked(bool v) {
    if (v == m_checked)
        return;
    m_checked = v;
    if (v && parent()) {
        for (Control* sibling : parent()->children()) {
            auto* radio = dynamic_cast<RadioButton*>(sibling);
            if (radio && radio != this && radio->m_checked) {
                radio->m_checked = false;
                radio->changed(Change::Selection);
            }
        }
    }
    changed(Change::Selection);
}

} // namespace ui
