/*
 * Takes over the engine log's terminal output for as long as the object lives, holding back
 * consecutive repeats. The sink captures this, so the destructor removes it, after printing any
 * pending count and before giving stderr back to the log.
 */
#include "app/log_printer.h"

#include <cstdio>

CollapsingLogPrinter::CollapsingLogPrinter(engine::LogLevel threshold) : threshold_(threshold) {
    engine::Log::get().set_stderr(false);
    sink_ = engine::Log::get().add_sink([this](const engine::LogEntry& e) { print(e); });
}

CollapsingLogPrinter::~CollapsingLogPrinter() {
    flush_repeats();
    engine::Log::get().remove_sink(sink_);
    engine::Log::get().set_stderr(true);
}

void CollapsingLogPrinter::flush_repeats() {
    if (repeats_ > 0) std::printf("  (\"%s\" %d more times)\n", last_.c_str(), repeats_);
    repeats_ = 0;
}

void CollapsingLogPrinter::print(const engine::LogEntry& e) {
    if (e.level < threshold_) return;
    const char* prefix = e.level == engine::LogLevel::Error     ? "error: "
                         : e.level == engine::LogLevel::Warning ? "warning: "
                                                                : "";
    const std::string line = prefix + e.text;
    // Only neighbours are compared: A, A, A, B prints A, then "2 more times", then B.
    if (line == last_) {
        ++repeats_;
        return;
    }
    flush_repeats();
    last_ = line;
    // The story goes to stdout in order with the bot's lines; problems to stderr.
    std::fprintf(e.level == engine::LogLevel::Info ? stdout : stderr, "%s\n", line.c_str());
}
