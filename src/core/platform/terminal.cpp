#include "platform/terminal.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string_view>

#include "platform/wide_text.h"
#endif

namespace velandor {

#ifdef _WIN32

namespace {

// Typed console text as UTF-8. ReadConsoleW gives a whole line, CR LF included; Ctrl+Z at the
// start of a read ends the input, as it does for the C run time.
class ConsoleInput : public std::streambuf {
  public:
    explicit ConsoleInput(HANDLE console) : console_(console) {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        std::array<wchar_t, 4096> wide{};
        std::size_t length = 0;
        if (pending_high_surrogate_ != 0) {
            wide[length++] = pending_high_surrogate_;
            pending_high_surrogate_ = 0;
        }
        DWORD read = 0;
        if (!ReadConsoleW(console_, wide.data() + length, static_cast<DWORD>(wide.size() - length),
                          &read, nullptr) ||
            read == 0 || wide[length] == L'\x1A') {
            return traits_type::eof();
        }
        length += read;
        // A character outside the basic plane can arrive in two reads; its first half waits.
        if (const wchar_t last = wide[length - 1]; last >= 0xD800 && last <= 0xDBFF) {
            pending_high_surrogate_ = last;
            --length;
        }
        bytes_ = Utf8FromWide(std::wstring_view(wide.data(), length));
        if (bytes_.empty()) {
            return underflow();
        }
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
        return traits_type::to_int_type(*gptr());
    }

  private:
    HANDLE console_;
    wchar_t pending_high_surrogate_ = 0;
    std::string bytes_;
};

// UTF-8 written to a console, shown through WriteConsoleW. Bytes are collected until a flush or a
// full buffer; a character whose bytes are split across two writes waits for its rest.
class ConsoleOutput : public std::streambuf {
  public:
    explicit ConsoleOutput(HANDLE console) : console_(console) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

  protected:
    int_type overflow(int_type c) override {
        if (sync() != 0) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override {
        const std::string_view bytes(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const std::size_t complete = CompleteLength(bytes);
        const std::wstring wide = WideFromUtf8(bytes.substr(0, complete));
        const std::string rest(bytes.substr(complete));
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        std::copy(rest.begin(), rest.end(), pbase());
        pbump(static_cast<int>(rest.size()));
        DWORD written = 0;
        return wide.empty() || WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()),
                                             &written, nullptr)
                   ? 0
                   : -1;
    }

  private:
    // The length of `bytes` without an unfinished UTF-8 sequence at its end.
    static std::size_t CompleteLength(std::string_view bytes) {
        std::size_t start = bytes.size();
        while (start > 0 && bytes.size() - start < 4 &&
               (static_cast<unsigned char>(bytes[start - 1]) & 0xC0) == 0x80) {
            --start;
        }
        if (start == 0) {
            return bytes.size();
        }
        const auto lead = static_cast<unsigned char>(bytes[start - 1]);
        const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return bytes.size() - (start - 1) < needed ? start - 1 : bytes.size();
    }

    HANDLE console_;
    std::array<char, 4096> buffer_{};
};

// The console behind a standard handle, or nullptr when the stream is a file or a pipe.
HANDLE ConsoleOf(DWORD standard_handle) {
    const HANDLE handle = GetStdHandle(standard_handle);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode)
               ? handle
               : nullptr;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> arguments;
    if (!wide) {
        arguments.assign(argv, argv + argc);
        return arguments;
    }
    for (int i = 0; i < count; ++i) {
        arguments.push_back(Utf8FromWide(wide.get()[i]));
    }
    return arguments;
}

void UseUtf8StandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The buffers are never freed: the streams are flushed through them after static objects
    // have been destroyed, as the program exits.
    if (const HANDLE console = ConsoleOf(STD_INPUT_HANDLE)) {
        std::cin.rdbuf(new ConsoleInput(console));
    }
    if (const HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE)) {
        std::cout.flush();
        std::cout.rdbuf(new ConsoleOutput(console));
    }
    if (const HANDLE console = ConsoleOf(STD_ERROR_HANDLE)) {
        std::cerr.flush();
        std::cerr.rdbuf(new ConsoleOutput(console));
    }
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void UseUtf8StandardStreams() {}

#endif

}  // namespace velandor
