#pragma once
// The persistent managers as the levels reach them. A level scene opened on its
// own (a test, `--scene`) has no ad or sound manager; the calls then do nothing,
// as screens are never told whether an ad appeared anyway.

#include "game/ads/ads_manager.h"
#include "game/services/sound_manager.h"

inline AdsManager* ads() {
    return AdsManager::instance.get();
}
inline SoundManager* sound_manager() {
    return SoundManager::Instance.get();
}
