/*
 * Makes one request per start and leaves gating to AdsManager.
 */
#include "game/ads/ads_calling.h"

#include "game/ads/ads_manager.h"

void AdsCalling::on_start() {
    AdsManager::instance->showAdmobInterstitial();
}
