/*
 * Checks which addresses open_url accepts, where they go, and that the reported memory size can be
 * replaced. An accepted address reaches the launcher callback and the opened_urls record, while a
 * refused one reaches neither and leaves a log line.
 */
#include "engine/application.h"

#include <gtest/gtest.h>

#include "engine/log.h"

TEST(Application, OpensOnlyHttpAndHttpsAddresses) {
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case c :
         {Case{"https://example.com/app?id=com.x", true}, Case{"HTTP://example.com", true},
          Case{"https://", false}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"https://a.com/ --flag", false},
          Case{"https://a.com/\n", false}, Case{"market://details?id=x", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        engine::Application app;
        engine::LogCapture log;
        std::string launched;
        app.set_url_launcher([&](const std::string& u) {
            launched = u;
            return true;
        });
        EXPECT_EQ(app.open_url(c.url), c.opens);
        EXPECT_EQ(launched, c.opens ? c.url : "");
        EXPECT_EQ(app.opened_urls().size(), c.opens ? 1u : 0u);
        if (!c.opens) {
            EXPECT_TRUE(log.contains("only http:// and https://"));
        }
    }
}

TEST(Application, HeadlessRunsRecordLinksWithoutLaunching) {
    engine::Application app;
    engine::LogCapture log;
    // No launcher is set here, and the call still reports success and records the address.
    EXPECT_TRUE(app.open_url("https://play.example/store"));
    EXPECT_EQ(app.opened_urls(), (std::vector<std::string>{"https://play.example/store"}));
}

TEST(Application, MemorySizeIsReadAndSettable) {
    engine::Application app;
    EXPECT_GT(app.system_memory_mb(), 0);
    app.set_system_memory_mb(1024);
    EXPECT_EQ(app.system_memory_mb(), 1024);
}
