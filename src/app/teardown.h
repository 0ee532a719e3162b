// Tearing a window down safely.
#pragma once

#include <QObject>

namespace velandor::app {

// QWidget deletes a window's controls after the window's own members are gone, and a control can
// still signal then (a line edit losing the focus): disconnect every child from `owner` first, in
// the owner's destructor, so no slot runs on a half-destroyed window.
inline void DisconnectChildren(QObject& owner) {
    for (QObject* child : owner.findChildren<QObject*>()) {
        child->disconnect(&owner);
    }
}

}  // namespace velandor::app
