/*
 * Runs desktop::parse_window_size over a table of texts: two positive whole numbers joined by x or
 * X give a size, while a missing side, a zero, a minus sign or a stray letter gives nullopt.
 */
#include <gtest/gtest.h>

#include "desktop/frontend.h"

TEST(WindowSize, IsWidthByHeightInPositiveIntegers) {
    using Size = std::optional<std::pair<int, int>>;
    const std::pair<const char*, Size> cases[] = {{"1280x720", std::pair{1280, 720}},
                                                  {"800X600", std::pair{800, 600}},
                                                  {"1280", std::nullopt},
                                                  {"0x720", std::nullopt},
                                                  {"12a0x720", std::nullopt},
                                                  {"-5x5", std::nullopt},
                                                  {"640x", std::nullopt}};
    for (const auto& [text, size] : cases)
        EXPECT_EQ(desktop::parse_window_size(text), size) << text;
}
