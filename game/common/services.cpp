/*
 * Forwards each call to the live manager, looked up anew every time, and drops the call when there
 * is none. Two helpers hold that check, so the methods pass them only the action to run. The
 * facade objects carry no state, so copies are interchangeable.
 */
#include "game/common/services.h"

#include "game/services/ad_calls.h"
#include "game/services/sound_manager.h"

namespace kit {

namespace {

template <class F>
void with_ads(F&& f) {
    if (AdCalls* a = AdCalls::live()) f(*a);
}
template <class F>
void with_sound(F&& f) {
    if (SoundManager* s = SoundManager::Instance.get()) f(*s);
}

}  // namespace

void Ads::showAdmobInterstitial() const {
    with_ads([](AdCalls& a) { a.showAdmobInterstitial(); });
}
void Ads::showAdmobAdpativeBannerTop() const {
    with_ads([](AdCalls& a) { a.showAdmobAdpativeBannerTop(); });
}
void Ads::showAdMobRectangleBannerBottomLeft() const {
    with_ads([](AdCalls& a) { a.showAdMobRectangleBannerBottomLeft(); });
}
void Ads::hideAdmobTopBanner() const {
    with_ads([](AdCalls& a) { a.hideAdmobTopBanner(); });
}
void Ads::hideAdmobBottomLeftBanner() const {
    with_ads([](AdCalls& a) { a.hideAdmobBottomLeftBanner(); });
}
bool Ads::live() const {
    return AdCalls::live() != nullptr;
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
bool Music::playing() const {
    // Stays false when with_sound skips the lambda, so no manager reads as no music. Capturing the
    // local by reference works because the lambda runs before with_sound returns.
    bool on = false;
    with_sound([&on](SoundManager& s) { on = s.music_source().is_playing(); });
    return on;
}
bool Music::live() const {
    return static_cast<bool>(SoundManager::Instance);
}

}  // namespace kit
