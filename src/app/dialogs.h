// The message boxes of the program: information boxes and Yes/No questions. Windows ask through
// this interface, so tests can answer in their place.
#pragma once

#include <QString>

class QWidget;

namespace velandor::app {

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // An information box with an OK button.
    virtual void Inform(QWidget* parent, const QString& title, const QString& text);
    // A question box titled as given, with Yes and No; true for Yes.
    virtual bool Ask(QWidget* parent, const QString& title, const QString& text);
    // The usage help: a box with the question-mark icon and an OK button.
    virtual void Explain(QWidget* parent, const QString& title, const QString& text);
};

// The program's own, message boxes on screen.
Dialogs& ScreenDialogs();

}  // namespace velandor::app
