#include "classical_works_button.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>

#include "classics/classical_index.h"
#include "gbk_qt.h"

namespace velandor::app {

ClassicalWorksButton::ClassicalWorksButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("诗词出处按钮"));
    setText(QStringLiteral("选择诗文…"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The ellipsis already says a choice follows; the corner arrow would sit on it.
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("诗词出处菜单"));
    auto* all = menu->addAction(QStringLiteral("全部选中"));
    connect(all, &QAction::triggered, this, [this] {
        for (QAction* work : works_) {
            const QSignalBlocker block(work);
            work->setChecked(true);
        }
        ShowChoice();
    });
    menu->addSeparator();
    for (const std::string& work : ClassicalIndex::Instance().Works()) {
        QAction* action = menu->addAction(FromGbk(work));
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::toggled, this, [this, action] { KeepOneTicked(action); });
        works_.push_back(action);
    }
    menu->installEventFilter(this);
    setMenu(menu);
    ShowChoice();
}

std::vector<std::string> ClassicalWorksButton::ChosenWorks() const {
    std::vector<std::string> chosen;
    for (const QAction* work : works_) {
        if (work->isChecked()) {
            chosen.push_back(ToGbk(work->text()));
        }
    }
    if (chosen.size() == works_.size()) {
        chosen.clear();
    }
    return chosen;
}

std::string ClassicalWorksButton::SettingValue() const {
    std::string value;
    for (const std::string& work : ChosenWorks()) {
        value += (value.empty() ? "" : ",") + work;
    }
    return value;
}

void ClassicalWorksButton::RestoreSetting(const std::string& value) {
    const QStringList stored = FromGbk(value).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const bool any_known = std::any_of(works_.begin(), works_.end(), [&stored](QAction* work) {
        return stored.contains(work->text());
    });
    for (QAction* work : works_) {
        const QSignalBlocker block(work);
        work->setChecked(!any_known || stored.contains(work->text()));
    }
    ShowChoice();
}

bool ClassicalWorksButton::eventFilter(QObject* watched, QEvent* event) {
    // A click on a work ticks or unticks it without closing the menu.
    if (watched == menu() && event->type() == QEvent::MouseButtonRelease) {
        QAction* action = menu()->activeAction();
        if (action != nullptr && action->isCheckable()) {
            action->trigger();
            return true;
        }
    }
    return QToolButton::eventFilter(watched, event);
}

void ClassicalWorksButton::KeepOneTicked(QAction* toggled) {
    if (std::none_of(works_.begin(), works_.end(),
                     [](const QAction* work) { return work->isChecked(); })) {
        const QSignalBlocker block(toggled);
        toggled->setChecked(true);
    }
    ShowChoice();
}

void ClassicalWorksButton::ShowChoice() {
    QStringList chosen;
    for (const QAction* work : works_) {
        if (work->isChecked()) {
            chosen << work->text();
        }
    }
    setToolTip(chosen.size() == static_cast<qsizetype>(works_.size())
                   ? QStringLiteral("字号的两个字取自所选诗文的同一句；现选：全部诗文")
                   : QStringLiteral("字号的两个字取自所选诗文的同一句；现选：") +
                         chosen.join(QStringLiteral("、")));
}

}  // namespace velandor::app
