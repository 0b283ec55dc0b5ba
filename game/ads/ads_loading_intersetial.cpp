/*
 * Each activation asks again; the shared AdsManager decides what happens.
 */
#include "game/ads/ads_loading_intersetial.h"

#include "game/ads/ads_manager.h"

void AdsLoadingIntersetial::on_enable() {
    AdsManager::instance->showAdmobInterstitial();
}
