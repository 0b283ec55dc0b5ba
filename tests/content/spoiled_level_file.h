#pragma once
// A committed level file with one thing spoiled, for the section readers'
// refusals: each case changes the good document, and the reader must throw a
// message that starts with the file's name and says what is wrong.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "content/level_data.h"

namespace content_test {

struct Spoiled {
    const char* what;
    void (*spoil)(nlohmann::json& doc);
    const char* error;  // a part of the message
};

inline nlohmann::json committed_level_file(const std::string& file) {
    std::ifstream in(content::default_content_paths().level_file(file.c_str()));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// `read` reads the sections of the layout it is given, throwing when it refuses.
inline void expect_each_refused(const std::string& file, const std::vector<Spoiled>& cases,
                                const std::function<void(const content::ModeLayout&)>& read) {
    const nlohmann::json good = committed_level_file(file);
    for (const Spoiled& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json doc = good;
        c.spoil(doc);
        std::string error;
        const auto layout = content::parse_mode_layout(doc.dump(), error);
        ASSERT_TRUE(layout) << error;
        try {
            read(*layout);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(file + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
        }
    }
}

}  // namespace content_test
