// What the window tests share: a private data directory, dialogs that answer from a script, and
// a main window built on them; finding a window's controls by name, pressing its toolbar buttons,
// choosing menu entries, running the main window and waiting for the run, a window deleted at the
// end of a test, and the GBK pages the program writes.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "browser_box.h"
#include "combination_window.h"
#include "dialogs.h"
#include "main_window.h"
#include "platform/test_environment.h"
#include "text/gbk.h"

namespace velandor::test {

class ScriptedDialogs : public app::Dialogs {
  public:
    void Inform(QWidget*, const QString& title, const QString& text) override {
        messages << title + QStringLiteral("|") + text;
    }
    bool Ask(QWidget*, const QString& title, const QString& text) override {
        questions << title + QStringLiteral("|") + text;
        if (answers.empty()) {
            return true;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Explain(QWidget*, const QString& title, const QString& text) override {
        messages << title + QStringLiteral("|") + text;
    }

    QStringList messages;
    QStringList questions;
    std::deque<bool> answers;  // Yes when empty
};

// Directories inside a temporary directory, so no test touches a real home.
inline app::ProgramDirectories DirectoriesIn(const TempDirectory& temp) {
    app::ProgramDirectories d;
    d.data_directory = temp.Path();
    d.settings_file = temp / "Kestrinsoft.p";
    d.product_directory = temp / "Velandor";
    return d;
}

// The control of type T named `name` (a UTF-8 literal or a QString); a test without it stops.
template <typename T>
T* Find(QWidget& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return found;
}
template <typename T>
T* Find(QWidget& window, const char* name) {
    return Find<T>(window, QString::fromUtf8(name));
}

// The window's browser box "超文本浏览框1".
inline app::BrowserBox& Browser(QWidget& window) {
    auto* box = window.findChild<app::BrowserBox*>(QStringLiteral("超文本浏览框1"));
    if (box == nullptr) {
        qFatal("no browser box");
    }
    return *box;
}

// Presses the toolbar button (an action) named `button`.
inline void Press(QWidget& window, const char* button) {
    auto* action = window.findChild<QAction*>(QString::fromUtf8(button));
    if (action == nullptr) {
        qFatal("no button %s", button);
    }
    action->trigger();
}

// Triggers the entries among `actions` (a window's or a menu's) whose caption is `text`.
inline void TriggerEntry(const QList<QAction*>& actions, const QString& text) {
    for (QAction* action : actions) {
        if (action->text() == text) {
            action->trigger();
        }
    }
}

// Clicks "立即起名" (or runs `start`) and waits for the run's end; false if it did not end.
inline bool RunAndWait(app::MainWindow& window, const std::function<void()>& start = {}) {
    QSignalSpy finished(&window, &app::MainWindow::RunFinished);
    if (start) {
        start();
    } else {
        Find<QPushButton>(window, "按钮1")->click();
    }
    return finished.count() > 0 || finished.wait(20000);
}

// A combination run of `characters`, typed into the combination window that "立即起名" opens in
// combination mode; `cancel` presses 取消 instead of 确定 and returns at once.
inline bool Combine(app::MainWindow& window, const QString& characters, bool cancel = false) {
    QTimer::singleShot(0, &window, [&window, characters, cancel] {
        auto* combination = window.findChild<app::CombinationWindow*>();
        Find<QPlainTextEdit>(*combination, "编辑框1")->setPlainText(characters);
        Find<QPushButton>(*combination, cancel ? "按钮2" : "按钮1")->click();
    });
    if (cancel) {
        Find<QPushButton>(window, "按钮1")->click();
        return true;
    }
    return RunAndWait(window);
}

// A file's path as the browser box takes addresses.
inline QString PathText(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// A GBK page as the program writes them, declaring gb2312.
inline std::string GbkPage(const char* utf8_body) {
    // Appended in place: GCC 12 warns falsely (-Warray-bounds) on a chain of + inlined here.
    std::string page =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=gb2312\"></head><body>";
    page.append(utf8_body).append("</body></html>");
    return Gbk(page);
}

// A window a test opened, deleted at the end of the test unless it has gone already: a window
// that closes itself is deleted later, by the event loop.
template <typename W>
class OpenedWindow {
  public:
    explicit OpenedWindow(W* window = nullptr) : window_(window) {}
    ~OpenedWindow() { delete window_.data(); }
    OpenedWindow(const OpenedWindow&) = delete;
    OpenedWindow& operator=(const OpenedWindow&) = delete;

    void Reset(W* window) {
        delete window_.data();
        window_ = window;
    }
    W* Get() const { return window_.data(); }
    W& operator*() const { return *window_; }
    W* operator->() const { return window_.data(); }
    // Carries out the deletions the event loop has pending; true once the window has gone.
    bool Gone() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window_.isNull();
    }

  private:
    QPointer<W> window_;
};

}  // namespace velandor::test
