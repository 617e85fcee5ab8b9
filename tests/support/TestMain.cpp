// Test entry point: quiet engine log unless ZORB_TEST_LOG is set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("ZORB_TEST_LOG")) engine::setLogQuiet(true);
    return RUN_ALL_TESTS();
}
