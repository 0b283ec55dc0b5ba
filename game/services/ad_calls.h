#pragma once
// The ad calls that screens and levels make, as the persistent ad manager answers
// them. The kit every screen shares reaches the ads only through this, so no
// screen or level depends on the ad manager's headers (the build keeps it so).
// The manager that becomes the instance makes its calls the live ones; they read
// as none once it is destroyed, and while there is none (a scene opened on its
// own) the kit's stand-in does nothing.

#include "engine/component.h"
#include "engine/handle.h"

class AdCalls {
public:
    virtual void showAdmobInterstitial() = 0;
    virtual void showAdmobAdpativeBannerTop() = 0;
    virtual void showAdMobRectangleBannerBottomLeft() = 0;
    virtual void hideAdmobTopBanner() = 0;
    virtual void hideAdmobBottomLeftBanner() = 0;

    static AdCalls* live() { return owner_ ? calls_ : nullptr; }
    static void set_live(engine::Ref<engine::Component> owner, AdCalls* calls) {
        owner_ = owner;
        calls_ = calls;
    }

protected:
    ~AdCalls() = default;

private:
    static inline engine::Ref<engine::Component> owner_;
    static inline AdCalls* calls_ = nullptr;
};
