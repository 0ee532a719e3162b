#include "secondary_window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace velandor::app {
namespace {

// Closes its window on an Esc that no control of the window took for itself (an open list, an
// edit box's completion).
class EscapeCloser : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                static_cast<QWidget*>(watched)->close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ShowSecondaryWindow(QWidget* window, const QWidget* owner, WindowSize size) {
    window->installEventFilter(new EscapeCloser(window));
    if (size == WindowSize::Maximised) {
        window->showMaximized();
        return;
    }
    QRect placed = window->frameGeometry();
    placed.moveCenter(owner->frameGeometry().center());
    window->move(placed.topLeft());
    window->show();
}

}  // namespace velandor::app
