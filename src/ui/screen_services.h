#pragma once

#include "ui/images/image_loader.h"
#include "ui/images/scaled_picture_cache.h"

#include <functional>
#include <memory>

namespace quorvane {
class AppState;
class NewsArticle;
namespace platform {
class Timers;
}
} // namespace quorvane

namespace quorvane::ui {

class UiContext;

// What every screen and panel is built with. The root view owns the pieces; screens keep a copy of this
// struct and read the state through it.
struct ScreenServices {
    AppState *state = nullptr;          // the application state (never null in a running screen)
    UiContext *ui = nullptr;            // theme, language, text scale, direction
    ImageLoader images;                 // pictures of stories and ads
    platform::Timers *timers = nullptr; // one-shot timers (splash, carousel, snack bars); fakes in tests
    // Opens a story by the shell's routing rule (tab, new tab or full-screen page by window width).
    std::function<void(const NewsArticle &)> openStory;
    // The pictures painted cards draw, scaled and rounded, shared by every screen built with these.
    std::shared_ptr<ScaledPictureCache> scaledPictures = std::make_shared<ScaledPictureCache>(kScaledPictureCacheBytes);
};

} // namespace quorvane::ui
