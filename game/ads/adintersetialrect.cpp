/*
 * Requests a full-screen interstitial, not a rectangle banner, on every enable.
 */
#include "game/ads/adintersetialrect.h"

#include "game/ads/ads_manager.h"

void adintersetialrect::on_enable() {
    AdsManager::instance->showAdmobInterstitial();
}
