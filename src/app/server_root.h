// Where the product's web server is: its root and the product's base address on it.
#pragma once

#include <QString>

namespace velandor::app {

// The settings key that holds the server root (GBK "服务器地址"); the program writes its default
// there on the first run so the user can find and change it.
inline constexpr const char* kServerRootKey = "服务器地址";

QString DefaultServerRoot();  // "http://127.0.0.1:8936/"

// The server root from the settings, read at start-up; empty means the default.
void ConfigureServerRoot(const QString& root);

// The server root, ending in "/": the environment variable VELANDOR_SERVER_ROOT when it is set,
// else the configured one, else the default. Safe to call from any thread.
QString ServerRootAddress();

// The server root followed by the product path ("http://127.0.0.1:8936/P20111229").
QString ServerBaseAddress();

// The server line whose address is the server root in use: 1, 2 or 3; 0 for none.
int LineInUse();

}  // namespace velandor::app
