#include "commands/CommandListing.h"

#include <algorithm>

#include "document/AppData.h"

namespace zov {

CommandListing command_listing(const AppData& doc) {
    CommandListing out;
    const int count = std::clamp(doc.command_count, 0, kMaxCommands);
    for (int i = 1; i <= count; ++i) {
        // Every byte stands for one character, so the text's length is the character position.
        if (i == doc.current_command) out.current_position = out.text.size();
        out.text += AppData::format_command_line(doc.commands[static_cast<std::size_t>(i)]);
        out.text += '\n';
    }
    if (doc.current_command > count) out.current_position = out.text.size();
    return out;
}

}  // namespace zov
