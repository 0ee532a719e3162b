// What the window tests share: a private data directory, dialogs that answer from a script, and
// a main window built on them.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <memory>

#include "dialogs.h"
#include "main_window.h"
#include "platform/test_environment.h"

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

}  // namespace velandor::test
