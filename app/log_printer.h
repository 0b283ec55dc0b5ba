#pragma once
// The game's log for a headless run (the story on stdout, problems on stderr), with a line repeated
// every frame (a screen that logs while it refreshes) shown once with its count, so the run's story
// stays readable.

#include <string>

#include "engine/log.h"

class CollapsingLogPrinter {
public:
    explicit CollapsingLogPrinter(engine::LogLevel threshold);
    ~CollapsingLogPrinter();
    CollapsingLogPrinter(const CollapsingLogPrinter&) = delete;
    CollapsingLogPrinter& operator=(const CollapsingLogPrinter&) = delete;

private:
    void print(const engine::LogEntry& e);
    void flush_repeats();

    engine::LogLevel threshold_;
    int sink_ = 0;
    std::string last_;
    int repeats_ = 0;
};
