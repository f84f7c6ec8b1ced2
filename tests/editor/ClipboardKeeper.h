// A desktop clipboard keeper (a clipboard manager) for tests: it owns the CLIPBOARD_MANAGER selection
// on the test's display and, when a program hands its clipboard over before it ends, fetches the text
// and keeps it. Kept apart from the tests because the X headers define names that clash with
// everything.
#pragma once

#include <memory>
#include <optional>
#include <string>

class ClipboardKeeper {
public:
    // Takes the manager's selection on the display of DISPLAY; started() says whether it could.
    ClipboardKeeper();
    ~ClipboardKeeper();
    ClipboardKeeper(const ClipboardKeeper&) = delete;
    ClipboardKeeper& operator=(const ClipboardKeeper&) = delete;

    bool started() const;
    // The UTF-8 text handed over so far, if any.
    std::optional<std::string> kept() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};
