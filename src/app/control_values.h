// Putting a value into a control the way every window does it: unchanged text is not set again
// (which would move the cursor and clear the undo history), and an index the list does not have
// leaves it without a selection.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace velandor::app {

inline void ShowText(QLineEdit* box, const QString& text) {
    if (box->text() != text) {
        box->setText(text);
    }
}

// An index outside the list (the main window's hour "未知" in a list without it, or -1) selects
// nothing.
inline void SelectIndex(QComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

}  // namespace velandor::app
