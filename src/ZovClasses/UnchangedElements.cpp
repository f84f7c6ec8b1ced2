#include "ZovClasses/UnchangedElements.h"

#include <algorithm>
#include <functional>

namespace zov {

namespace {

// Inputs kept for this many elements at most; then all are forgotten and learnt again.
constexpr std::size_t kMaxEntries = 8192;

std::uint64_t hash_of(std::string_view inputs) { return std::hash<std::string_view>{}(inputs); }

}  // namespace

std::size_t UnchangedElements::RectHash::operator()(const wxRect& r) const {
    const std::uint64_t a = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x)) << 32) ^
                            static_cast<std::uint32_t>(r.y);
    const std::uint64_t b = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.width)) << 32) ^
                            static_cast<std::uint32_t>(r.height);
    return static_cast<std::size_t>(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a >> 7)));
}

bool UnchangedElements::unchanged(std::string_view inputs) const {
    if (inputs.empty()) return false;
    const auto found = entries_.find(hash_of(inputs));
    if (found == entries_.end() || found->second.inputs != inputs) return false;
    const Entry& e = found->second;
    // Every draw after it must be remembered, and none may have touched its reach.
    if (history_.empty() || history_.front().first > e.at + 1) return false;
    const auto after = history_.begin() + static_cast<std::ptrdiff_t>(e.at + 1 - history_.front().first);
    return std::none_of(after, history_.end(), [&](const auto& draw) { return draw.second.Intersects(e.reach); });
}

void UnchangedElements::drawn(const wxRect& reach, std::string_view inputs) {
    ++draws_;
    history_.emplace_back(draws_, reach);
    if (history_.size() > kHistory) history_.pop_front();
    if (inputs.empty()) return;
    if (entries_.size() >= kMaxEntries || by_reach_.size() >= kMaxEntries) {
        entries_.clear();
        by_reach_.clear();
    }
    const std::uint64_t key = hash_of(inputs);
    auto [at_reach, first] = by_reach_.try_emplace(reach, key);
    if (!first && at_reach->second != key) {
        // The entry of what was drawn here before is taken over, storage and all.
        if (auto node = entries_.extract(at_reach->second); !node.empty()) {
            node.key() = key;
            entries_.erase(key);
            entries_.insert(std::move(node));
        }
        at_reach->second = key;
    }
    Entry& e = entries_[key];
    e.inputs.assign(inputs);
    e.reach = reach;
    e.at = draws_;
}

void UnchangedElements::forget_all() {
    entries_.clear();
    by_reach_.clear();
    history_.clear();
}

}  // namespace zov
