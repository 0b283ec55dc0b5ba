#pragma once
// The persistent managers as screens and levels reach them. A scene opened on
// its own (a test, `--scene`) has no ad or sound manager; the calls then go to a
// stand-in that does nothing, as screens are never told whether an ad appeared
// anyway. Call sites carry no checks.

#include "engine/audio/audio_source.h"

namespace kit {

class Ads {
public:
    void showAdmobInterstitial() const;
    void showAdmobAdpativeBannerTop() const;
    void showAdMobRectangleBannerBottomLeft() const;
    void hideAdmobTopBanner() const;
    void hideAdmobBottomLeftBanner() const;
    // True when a live ad manager receives the calls.
    bool live() const;
};

class Music {
public:
    void PlaymenuSound() const;
    void PlaymenuSoundoff() const;
    // The volume of the persistent music source (the menu and level music).
    void set_music_volume(float volume) const;
    // Music is playing; never without a live sound manager.
    bool playing() const;
    bool live() const;
};

inline Ads ads() {
    return {};
}
inline Music sound_manager() {
    return {};
}

}  // namespace kit
