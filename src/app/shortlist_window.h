// The shortlist window "自选列表": the shortlist of the current region prefix and industry suffix.
#pragma once

#include <QWidget>
#include <filesystem>

namespace velandor::app {

class Dialogs;
class ShortlistPanel;

class ShortlistWindow : public QWidget {
    Q_OBJECT

  public:
    ShortlistWindow(std::filesystem::path list_file, std::filesystem::path product_directory,
                    Dialogs& dialogs, QWidget* parent);

    ShortlistPanel* Panel() const { return panel_; }

  private:
    ShortlistPanel* panel_ = nullptr;
};

}  // namespace velandor::app
