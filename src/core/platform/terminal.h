// A command-line program's text as UTF-8 on every platform: its arguments, and what it reads and
// writes on its standard streams.
#pragma once

#include <string>
#include <vector>

namespace velandor {

// The program's arguments as UTF-8 texts, the program's name first. On Windows they are read
// again from the process's UTF-16 command line, since `argv` holds them in the ANSI code page,
// which turns Chinese into "?" in most locales; elsewhere they are `argv` as given.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Makes std::cin, std::cout and std::cerr carry UTF-8 bytes unchanged. On Windows line ends are
// no longer translated, and a stream that is a console is read and written as UTF-16, which every
// console shows correctly whatever its code page; elsewhere nothing changes. Call it once at the
// start, after any std::ios::sync_with_stdio(false), which would put back the standard buffers.
void UseUtf8StandardStreams();

}  // namespace velandor
