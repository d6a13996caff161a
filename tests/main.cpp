/*
 * Keeps one sandbox alive around the whole test run.
 */
#include "support/sandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const kavina::test::Sandbox sandbox;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
