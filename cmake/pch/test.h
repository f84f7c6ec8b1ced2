// GoogleTest on top of a set above, for the test programs (cmake/ZovPch.cmake).
#pragma once

#include <gtest/gtest.h>
