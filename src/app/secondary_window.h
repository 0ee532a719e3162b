// How the main window opens its secondary windows: centred on it (or maximised), each closed by
// Esc like a dialog.
#pragma once

class QWidget;

namespace velandor::app {

enum class WindowSize { AsDesigned, Maximised };

void ShowSecondaryWindow(QWidget* window, const QWidget* owner, WindowSize size);

}  // namespace velandor::app
