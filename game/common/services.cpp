/*
 * Forwards ad and music calls to the manager instance that exists at that moment, and drops them
 * when there is none. The facades hold no state: each forwarded call goes through with_ads or
 * with_sound, which look the instance up afresh, so a manager set or cleared later is noticed on
 * the next call.
 */
#include "game/common/services.h"

#include "game/ads/ads_manager.h"
#include "game/services/sound_manager.h"

namespace kit {

namespace {

template <class F>
void with_ads(F&& f) {
    // The pointer is tested and used within this one call and not stored; on null, f does not run
    // at all.
    if (AdsManager* a = AdsManager::instance.get()) f(*a);
}
template <class F>
void with_sound(F&& f) {
    if (SoundManager* s = SoundManager::Instance.get()) f(*s);
}

}  // namespace

void Ads::showAdmobInterstitial() const {
    with_ads([](AdsManager& a) { a.showAdmobInterstitial(); });
}
void Ads::showAdmobAdpativeBannerTop() const {
    with_ads([](AdsManager& a) { a.showAdmobAdpativeBannerTop(); });
}
void Ads::showAdMobRectangleBannerBottomLeft() const {
    with_ads([](AdsManager& a) { a.showAdMobRectangleBannerBottomLeft(); });
}
void Ads::hideAdmobTopBanner() const {
    with_ads([](AdsManager& a) { a.hideAdmobTopBanner(); });
}
void Ads::hideAdmobBottomLeftBanner() const {
    with_ads([](AdsManager& a) { a.hideAdmobBottomLeftBanner(); });
}
bool Ads::live() const {
    return static_cast<bool>(AdsManager::instance);
}

void Music::PlaymenuSound() const {
    with_sound([](SoundManager& s) { s.PlaymenuSound(); });
}
void Music::PlaymenuSoundoff() const {
    with_sound([](SoundManager& s) { s.PlaymenuSoundoff(); });
}
void Music::set_music_volume(float volume) const {
    with_sound([volume](SoundManager& s) { s.music_source().set_volume(volume); });
}
bool Music::live() const {
    return static_cast<bool>(SoundManager::Instance);
}

}  // namespace kit
