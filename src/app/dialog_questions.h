// The core's Yes/No questions put to the user through the program's dialogs, titled "询问".
#pragma once

#include "dialogs.h"
#include "gbk_qt.h"
#include "shell/questions.h"

namespace velandor::app {

class DialogQuestions : public Questions {
  public:
    DialogQuestions(Dialogs& dialogs, QWidget* parent) : dialogs_(dialogs), parent_(parent) {}
    bool AskYesNo(std::string_view question) override {
        return dialogs_.Ask(parent_, QStringLiteral("询问"), FromGbk(question));
    }

  private:
    Dialogs& dialogs_;
    QWidget* parent_;
};

}  // namespace velandor::app
