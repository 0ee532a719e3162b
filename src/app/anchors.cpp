#include "anchors.h"

#include <QEvent>

namespace velandor::app {

Anchors::Anchors(QWidget* parent, QSize design_size)
    : QObject(parent), parent_(parent), design_size_(design_size) {
    parent->installEventFilter(this);
}

void Anchors::Register(QWidget* control, AnchorEdges edges) {
    const QRect r = control->geometry();
    anchored_.push_back({control, edges, r.left(), r.top(), design_size_.width() - r.right() - 1,
                         design_size_.height() - r.bottom() - 1, r.size()});
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent_ && event->type() == QEvent::Resize) {
        Replace(parent_->size());
    }
    return QObject::eventFilter(watched, event);
}

// With both edges of a direction anchored the control stretches; with only the far edge it moves;
// otherwise it stays.
void Anchors::Replace(QSize client) {
    for (const Anchored& a : anchored_) {
        QRect r = a.control->geometry();
        if (a.edges.right && a.edges.left) {
            r.setLeft(a.left);
            r.setWidth(std::max(0, client.width() - a.left - a.right));
        } else if (a.edges.right) {
            r.moveLeft(client.width() - a.size.width() - a.right);
        }
        if (a.edges.top && a.edges.bottom) {
            r.setTop(a.top);
            r.setHeight(std::max(0, client.height() - a.top - a.bottom));
        } else if (!a.edges.top) {
            r.moveTop(client.height() - a.size.height() - a.bottom);
        }
        a.control->setGeometry(r);
    }
}

}  // namespace velandor::app
