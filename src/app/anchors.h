// Anchored controls: a control keeps its distances to chosen edges of its parent when the parent
// is resized, the way the window's form places them.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace velandor::app {

struct AnchorEdges {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
};

class Anchors : public QObject {
  public:
    // Watches `parent`; distances are measured against `design_size`, the size the controls were
    // placed for.
    Anchors(QWidget* parent, QSize design_size);

    // RegisterAnchors: records the control's distances to the parent's edges now.
    void Register(QWidget* control, AnchorEdges edges);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Anchored {
        QWidget* control;
        AnchorEdges edges;
        int left, top, right, bottom;  // distances at design size
        QSize size;
    };
    void Replace(QSize client);

    QWidget* parent_;
    QSize design_size_;
    std::vector<Anchored> anchored_;
};

}  // namespace velandor::app
