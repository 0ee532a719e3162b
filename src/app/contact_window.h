// The window "联系我们": what the product is, who makes it and its home page.
#pragma once

#include <QMainWindow>

namespace velandor::app {

class ContactWindow : public QMainWindow {
    Q_OBJECT

  public:
    // The home page, ServerRootAddress(), is a link that opens in the system's browser. The window
    // deletes itself when closed.
    explicit ContactWindow(QWidget* parent = nullptr);
};

}  // namespace velandor::app
