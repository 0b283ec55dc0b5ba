/*
 * Compares the running count of failed links with the count last seen and, when it has moved, puts
 * up the notice for the latest failure.
 */
#include "game/common/link_failed_notice.h"

#include "engine/application.h"

namespace kit {

namespace {
constexpr std::size_t kShownAddress = 56;
}

std::string LinkFailedNotice::words_for(const std::string& url) {
    // A 60-character address keeps its first 53 characters and gains three dots, 56 in all; one of
    // exactly 56 stays whole.
    const std::string address =
        url.size() > kShownAddress ? url.substr(0, kShownAddress - 3) + "..." : url;
    return "No web browser could open the link.\n" + address;
}

void LinkFailedNotice::on_start() {
    seen_ = app().link_outcomes()->failures();
}

void LinkFailedNotice::on_update() {
    const engine::LinkOutcomes& outcomes = *app().link_outcomes();
    const std::uint64_t failures = outcomes.failures();
    if (failures == seen_) return;
    seen_ = failures;
    if (words) words->set_text(words_for(outcomes.last_failed()));
    if (notice) notice->set_active(true);
}

}  // namespace kit
