// The button "选择诗文…" beside the length list while 诗词模式 is chosen: a menu of the works of
// the classics, each ticked or not, from which a 诗词模式 run takes its lines. Every work is ticked
// at first, and the last ticked one cannot be unticked, since a run needs a work to draw from. The
// menu stays open while works are ticked, so that several can be chosen at one go.
#pragma once

#include <QToolButton>
#include <string>
#include <vector>

class QAction;

namespace velandor::app {

class ClassicalWorksButton : public QToolButton {
  public:
    explicit ClassicalWorksButton(QWidget* parent = nullptr);

    // The ticked works for NamingRequest::classical_works (GBK): empty while every work is ticked.
    std::vector<std::string> ChosenWorks() const;

    // The choice as the settings keep it: the ticked works joined by commas (GBK), or empty for
    // every work; and back. A stored text that names no known work ticks every work.
    std::string SettingValue() const;
    void RestoreSetting(const std::string& value);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void KeepOneTicked(QAction* toggled);
    void ShowChoice();

    std::vector<QAction*> works_;  // in the order of the works' standing
};

}  // namespace velandor::app
