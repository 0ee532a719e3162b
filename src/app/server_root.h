// Where the product's web server is: its root and the product's base address on it.
#pragma once

#include <QString>

namespace velandor::app {

// The server root, ending in "/": the environment variable VELANDOR_SERVER_ROOT when it is set,
// else "http://127.0.0.1:8936/".
QString ServerRootAddress();

// The server root followed by the product path ("http://127.0.0.1:8936/P20111229").
QString ServerBaseAddress();

}  // namespace velandor::app
