#include "ZovClasses/UnchangedElements.h"

#include <algorithm>

namespace zov {

namespace {

// Inputs kept for this many elements at most; then all are forgotten and learnt again.
constexpr std::size_t kMaxEntries = 8192;

}  // namespace

bool UnchangedElements::unchanged(const Inputs& inputs) const {
    if (inputs.empty()) return false;
    const auto found = entries_.find(inputs);
    if (found == entries_.end()) return false;
    const Entry& e = found->second;
    // Every draw after it must be remembered, and none may have touched its reach.
    if (history_.empty() || history_.front().first > e.at + 1) return false;
    return std::none_of(history_.begin(), history_.end(), [&](const auto& draw) {
        return draw.first > e.at && draw.second.Intersects(e.reach);
    });
}

void UnchangedElements::drawn(const wxRect& reach, const Inputs& inputs) {
    ++draws_;
    history_.emplace_back(draws_, reach);
    if (history_.size() > kHistory) history_.pop_front();
    if (inputs.empty()) return;
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_[inputs] = Entry{reach, draws_};
}

void UnchangedElements::forget_all() {
    entries_.clear();
    history_.clear();
}

}  // namespace zov
