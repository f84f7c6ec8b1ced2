// undo_bench: the undo store under the editor's heaviest uses. 9,999 key modifies pushed, undone and
// redone one by one; then 1,000 keys spread over a full key table deleted as one group, the group undone
// and redone as one step each. Prints milliseconds per phase; the group goal is under 200 ms each way.
// Also the resident memory the store takes when made (what every editor start pays) and after the
// 9,999 steps: its slots are reserved at once but touched only as they fill.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "document/AppData.h"
#include "editor/UndoStore.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The resident set of this process in MB, from /proc.
double resident_mb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void fill_keys(zov::AppData& d) {
    for (int i = 1; i <= zov::kMaxKeys; ++i) {
        zov::KeyRecord& k = d.keys[static_cast<std::size_t>(i)];
        k = zov::KeyRecord{};
        std::snprintf(k.name, sizeof k.name, "key %d", i);
        k.x = i;
        k.key_code = static_cast<std::uint32_t>(i);
        k.group = i % 4 == 0 && i / 4 <= 1000 ? 7 : 0;  // 1,000 members spread over the table
    }
    d.key_count = zov::kMaxKeys;
}

}  // namespace

int main() {
    using namespace zov;
    const auto start_store = Clock::now();
    auto doc = std::make_unique<AppData>();
    const double resident_before = resident_mb();
    UndoStore store(*doc);
    std::printf("store created: %.1f ms, %.1f MB resident (capacity %d steps a side)\n", ms_since(start_store),
                resident_mb() - resident_before, kUndoDepth);
    fill_keys(*doc);
    AppData& d = *doc;

    // Modifies, one step each.
    auto t = Clock::now();
    for (int n = 0; n < kUndoDepth; ++n) {
        const std::size_t i = static_cast<std::size_t>(1 + n % kMaxKeys);
        d.key_before = d.keys[i];
        d.keys[i].x += 1;
        d.pending_change = PendingChange::Modify;
        store.push_undo(EditorPage::Key, static_cast<std::int32_t>(i), 0);
    }
    const double push_ms = ms_since(t);
    t = Clock::now();
    while (store.undo_steps() > 0) store.undo();
    const double undo_ms = ms_since(t);
    t = Clock::now();
    while (store.redo_steps() > 0) store.redo();
    const double redo_ms = ms_since(t);
    std::printf("9999 modifies: push %.2f ms, undo %.2f ms, redo %.2f ms; store now %.1f MB resident\n", push_ms,
                undo_ms, redo_ms, resident_mb() - resident_before);

    // A group of 1,000 keys deleted the way the group page does it: scan, delete, look at the same index.
    store.clear();
    fill_keys(d);
    t = Clock::now();
    int members = 0;
    for (int i = 1; i <= d.key_count;) {
        const std::size_t s = static_cast<std::size_t>(i);
        if (d.keys[s].group != 7) {
            ++i;
            continue;
        }
        d.key_before = d.keys[s];
        std::memmove(&d.keys[s], &d.keys[s + 1], sizeof(KeyRecord) * static_cast<std::size_t>(d.key_count - i));
        --d.key_count;
        d.pending_change = PendingChange::Delete;
        store.push_undo(EditorPage::Key, i, 0);
        ++members;
    }
    d.current_group = 7;
    d.pending_change = PendingChange::Delete;
    store.push_undo(EditorPage::Grp, 7, members + 1);
    const double delete_ms = ms_since(t);

    t = Clock::now();
    store.undo();
    const double group_undo_ms = ms_since(t);
    const int restored = d.key_count;
    t = Clock::now();
    store.redo();
    const double group_redo_ms = ms_since(t);
    std::printf("group of %d keys in %d: delete and record %.2f ms, undo %.2f ms (keys %d), redo %.2f ms (keys %d)\n",
                members, kMaxKeys, delete_ms, group_undo_ms, restored, group_redo_ms, d.key_count);
    std::printf("goal: group undo and redo under 200 ms each: %s\n",
                group_undo_ms < 200.0 && group_redo_ms < 200.0 ? "met" : "missed");
    return restored == kMaxKeys && d.key_count == kMaxKeys - members ? 0 : 1;
}
