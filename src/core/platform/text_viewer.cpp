#include "platform/text_viewer.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#include <system_error>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "platform/file_io.h"
#include "text/gbk.h"

extern char** environ;
#endif

namespace velandor {
namespace {

// The absolute form of the path: a relative one could begin with "-" or "/" and be taken for an
// option by the viewer.
std::filesystem::path AbsolutePath(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    return error ? file : absolute;
}

}  // namespace

#ifdef _WIN32

bool OpenInTextViewer(const std::filesystem::path& file) {
    // A Windows path cannot contain a double quote, so quoting it whole keeps it one argument.
    // CreateProcessW may write into the command line, hence the mutable buffer.
    std::wstring command_line = L"notepad.exe \"" + AbsolutePath(file).wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    // Closing the handles does not stop Notepad; it only tells Windows that nobody will wait for
    // it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::optional<std::filesystem::path> ViewableCopyOfGbkText(const std::filesystem::path& file) {
    return file;  // Notepad reads GBK as the system's code page
}

#else

namespace {

// Spawn settings freed on every path out of OpenInTextViewer.
struct SpawnSetup {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
    bool actions_ready = false;
    bool attributes_ready = false;

    SpawnSetup() {
        actions_ready = posix_spawn_file_actions_init(&actions) == 0;
        attributes_ready = posix_spawnattr_init(&attributes) == 0;
    }
    ~SpawnSetup() {
        if (actions_ready) {
            posix_spawn_file_actions_destroy(&actions);
        }
        if (attributes_ready) {
            posix_spawnattr_destroy(&attributes);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// Collects the viewer's exit status once it ends, so that no zombie is left behind. A thread of
// its own waits for exactly this child: a SIGCHLD handler or a wait for any child would take
// statuses that belong to other parts of the program (a GUI toolkit starting its own processes).
void ReapWhenDone(pid_t child) {
    try {
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child stays a zombie until the program ends, which is harmless.
    }
}

}  // namespace

std::optional<std::filesystem::path> ViewableCopyOfGbkText(const std::filesystem::path& file) {
    std::string text = GbkToUtf8(ReadFileBytes(file));
    std::erase(text, '\r');
    std::error_code error;
    const std::filesystem::path directory = std::filesystem::temp_directory_path(error);
    if (error) {
        return std::nullopt;
    }
    // mkstemps makes the name unique and the file 0600, and never follows a planted link.
    std::string name =
        (directory / (file.stem().string() + "-XXXXXX" + file.extension().string())).string();
    const int suffix = static_cast<int>(file.extension().string().size());
    const int fd = mkstemps(name.data(), suffix);
    if (fd < 0) {
        return std::nullopt;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    if (written != text.size() || !closed) {
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return std::filesystem::path(name);
}

bool OpenInTextViewer(const std::filesystem::path& file) {
    SpawnSetup setup;
    if (!setup.actions_ready || !setup.attributes_ready) {
        return false;
    }
    // The viewer reads nothing from the program's terminal, and a process group of its own keeps
    // a Ctrl+C meant for the program from closing it.
    posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&setup.attributes, 0);

    std::string path = AbsolutePath(file).string();
#ifdef __APPLE__
    std::string program = "open";
    std::string text_option = "-t";  // the default text editor, whatever the file's type
    char* arguments[] = {program.data(), text_option.data(), path.data(), nullptr};
#else
    std::string program = "xdg-open";
    char* arguments[] = {program.data(), path.data(), nullptr};
#endif
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), &setup.actions, &setup.attributes, arguments,
                     environ) != 0) {
        return false;
    }
    ReapWhenDone(child);
    return true;
}

#endif

}  // namespace velandor
