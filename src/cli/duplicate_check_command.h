// velandor-cli duplicate-check: asks the product's web server which registered companies use a
// name body, as the desktop program's 公司重名查询 does.
#pragma once

#include "command_app.h"

namespace velandor::cli {

// Prints the answer's lines (exit status 0, with names or without); when the server could not be
// asked, a message on standard error and exit status 3. The server: --server, else the
// environment variable VELANDOR_SERVER_ROOT, else http://127.0.0.1:8936/.
void AddDuplicateCheckCommand(CLI::App& app);

}  // namespace velandor::cli
