// The shortlist ("自选列表"): the name bodies the user has picked for one region prefix and
// industry suffix, one file per pair. The file is GBK text without a header, each body followed
// by CR LF, in the order added.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace velandor {

class Questions;

// The shortlist file of a region prefix and industry suffix (GBK) in the product directory, which
// is created when missing: 软件有限公司 and 苏州 give 软件有限公司_苏州__Name.txt. Both texts come
// from the user, so characters that could lead out of the directory or that Windows file names
// cannot hold (path separators, ":", runs of dots, control characters, * ? " < > |) become "_";
// the bytes of double-byte characters are never touched.
std::filesystem::path OwnListPath(const std::filesystem::path& product_directory,
                                  std::string_view region_prefix, std::string_view industry_suffix);

// The entries of a shortlist file; a missing file has none. Each line is an entry, an empty line
// too; a last line without a line end (a file edited by hand) is kept. Lines end in CR LF; a bare
// LF from a hand-edited file is taken as a line end as well.
std::vector<std::string> OwnListEntries(const std::filesystem::path& file);

// What a change of a shortlist did. `error` set: the file could not be locked or written, and it
// holds what it held before. Otherwise `changed` tells whether the file now holds the change.
struct [[nodiscard]] OwnListChange {
    bool changed = false;
    std::error_code error;
};

// The changes below read, change and rewrite the file while they hold the lock on
// LockFileFor(file), so that two programs adding to one list at once lose nothing.

// Appends `body` unless it is already present: present means found anywhere in the file at a
// character boundary, also inside a longer entry (瑞天成 holds 天成), exact bytes. Not changed
// when present (the file is then left alone) or when the body holds a line break and so cannot be
// one entry; changed when it was appended.
OwnListChange OwnListAdd(const std::filesystem::path& file, std::string_view body);

// Removes every entry equal to `body`. Changed when one was removed; the file is rewritten only
// then.
OwnListChange OwnListRemove(const std::filesystem::path& file, std::string_view body);

// Asks "是否清空自选列表？" and, unless the answer is No, empties the file. Changed when the list
// was cleared.
OwnListChange OwnListClear(const std::filesystem::path& file, Questions& questions);

}  // namespace velandor
