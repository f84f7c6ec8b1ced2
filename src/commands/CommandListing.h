// The command listing as text, decided without a display: every command of the list as the text data
// file stores it, one line each, and where the current command's line begins.
#pragma once

#include <cstddef>
#include <string>

namespace zov {

struct AppData;

struct CommandListing {
    std::string text;                 // ISO 8859-1 bytes; each line ends with "\n"
    std::size_t current_position = 0;  // the character where the current command's line begins
};

// Commands 1 to count (held to the table) in list order, each its "c:" record line and a line feed; an
// empty list gives an empty text. With no current command the position is 0; with the index past the
// end (a key without commands) it is the end of the text.
CommandListing command_listing(const AppData& doc);

}  // namespace zov
