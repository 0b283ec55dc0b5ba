/*
 * The request goes through AdsManager::instance, so a manager must exist first.
 */
#include "game/ads/ad_inters.h"

#include "game/ads/ads_manager.h"

void Ad_Inters::on_start() {
    AdsManager::instance->showAdmobInterstitial();
}
