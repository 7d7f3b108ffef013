#pragma once
// A terminal's compiled terminfo entry (the format of term(5)), read for the
// few capabilities the program asks of it, and found where ncurses finds it:
// setupterm would read and convert the whole entry and search its
// directories by stat and access first, which cost the start more than the
// rest of the terminal's set-up.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

struct TerminfoEntry {
  bool cursorAddress = false;  // cup, a string in the entry's table
  int colours = -1;            // colors; negative when absent or cancelled
  // Booleans are set where their byte is 1 (not where it is cancelled).
  bool backColourErase = false;  // bce
  bool genericType = false;      // gn
  bool hardCopy = false;         // hc
  friend bool operator==(const TerminfoEntry&, const TerminfoEntry&) = default;
};

// The capabilities of a compiled entry, or nothing when the bytes are not
// a whole one.
std::optional<TerminfoEntry> parseTerminfoEntry(std::string_view bytes);

// Where entries are looked for, in order, from the variables TERMINFO, HOME
// and TERMINFO_DIRS (null when unset): TERMINFO, then $HOME/.terminfo, then
// TERMINFO_DIRS (an empty element is the system's folder), then the
// folders Debian's ncurses was built with.
std::vector<std::string> terminfoDirectories(const char* terminfo, const char* home,
                                             const char* terminfoDirs);

// The entry of terminal `name` in the first of `dirs` that holds a whole
// one (as <dir>/<first letter>/<name>); nothing for a name that is no file
// name of an entry.
std::optional<TerminfoEntry> findTerminfoEntry(std::string_view name, const std::vector<std::string>& dirs);

// The same with the folders from this process's environment, ignored where
// the process runs with privileges it was given (setuid, say).
std::optional<TerminfoEntry> findTerminfoEntry(std::string_view name);

}  // namespace zelt
