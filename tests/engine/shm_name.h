// A block name of its own for every test, removed again when the test ends.
#pragma once

#include "common/OwnBlock.h"
#include "engine/link/ComMem.h"

#include <gtest/gtest.h>

#include <string>

namespace zov::test {

class ShmName {
public:
    explicit ShmName(const std::string& tag) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        name_ = spawn::own_block_name(tag, info ? info->name() : "");
        SharedMemoryHolder::remove(name_);
    }
    ~ShmName() { SharedMemoryHolder::remove(name_); }
    ShmName(const ShmName&) = delete;
    ShmName& operator=(const ShmName&) = delete;

    const std::string& str() const { return name_; }
    const char* c_str() const { return name_.c_str(); }

private:
    std::string name_;
};

}  // namespace zov::test
