// The forms lay their controls out at fixed places, as the windows of the original program did,
// and name each control so that tests and settings find it.
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

namespace velandor::app {

// `widget` with its object name; the name is UTF-8 when given as bytes.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}
template <typename Widget>
Widget* Named(Widget* widget, const char* utf8_name) {
    return Named(widget, QString::fromUtf8(utf8_name));
}

// `widget` with its object name, at `geometry` in its parent.
template <typename Widget, typename Name>
Widget* Named(Widget* widget, const Name& name, QRect geometry) {
    Named(widget, name);
    widget->setGeometry(geometry);
    return widget;
}

// A caption label at `geometry`, with no name: nothing looks for it.
inline QLabel* Label(QWidget* parent, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

}  // namespace velandor::app
