#pragma once
// -o FILE: the result replaces a file whole or not at all. It is written to
// a temporary file beside the file, synced and renamed over it; the file's
// owner, group and permission bits go over with it, a set-user-ID or
// set-group-ID bit excepted. An interrupt, a hang-up or a termination on the
// way takes the temporary file along before the program ends.
//
// What is no file to replace takes the text as it comes, as --append would
// write it: a pipe or a device, and a descriptor of this process
// (/dev/stdout, /dev/stderr, /proc/self/fd/N), which keeps what the shell
// opened it as ("-o /dev/stdout >> log" appends to the log).

#include "CliIo.h"

#include <string>
#include <sys/stat.h>

namespace linfuse::cli {

class ReplacedFile {
public:
    ReplacedFile() = default;
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;
    ~ReplacedFile();  // a temporary file not renamed yet goes

    // Before anything is read: where the text will go, refused at once where
    // it could not go (a folder, a file without write permission, a file of
    // several names); a file to replace gets its temporary file now. A
    // symbolic link stays: its target is replaced, or made.
    IoResult Prepare(const std::string& path);
    // The whole text, then the replacement.
    IoResult Write(const OutgoingText& text);

    // A file to replace takes a result in pieces: the temporary file's
    // descriptor to write them to, then Commit. None (-1) for the others,
    // which take the text whole.
    int PiecesDescriptor() const { return kind_ == Kind::Replace ? temporaryFd_ : -1; }
    // The temporary file synced, closed and renamed over the file.
    IoResult Commit();

private:
    enum class Kind { Replace, Into, Descriptor };

    IoResult PrepareReplacement(const struct stat* existing);
    IoResult WriteInto(const OutgoingText& text) const;

    Kind kind_ = Kind::Replace;
    std::string target_;   // the file replaced or written into
    int descriptor_ = -1;  // Descriptor: the one named
    int temporaryFd_ = -1;
    std::string temporary_;
};

}  // namespace linfuse::cli
