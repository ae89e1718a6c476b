/*
 * Passes events from the game to the web page through optional functions on Module, and asks the
 * browser about touch input.
 */
#include "engine/core/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void WebPage::DataChanged() {
#ifdef __EMSCRIPTEN__
    // A page that has not defined the hook is left alone.
    EM_ASM({
        if (Module.murkholdDataChanged) Module.murkholdDataChanged();
    });
#endif
}

void WebPage::RunEnded([[maybe_unused]] int exitCode) {
#ifdef __EMSCRIPTEN__
    // $0 stands for exitCode, handed over as the macro's argument.
    EM_ASM(
        {
            if (Module.murkholdRunEnded) Module.murkholdRunEnded($0);
        },
        exitCode);
#endif
}

bool WebPage::TouchScreen() {
#ifdef __EMSCRIPTEN__
    // Touch points the browser can track, or a coarse main pointer (browsers without the count).
    return EM_ASM_INT({
               try {
                   var touch = (navigator.maxTouchPoints || 0) > 0 || matchMedia('(pointer: coarse)').matches;
                   return touch ? 1 : 0;
               } catch (e) {
                   // A browser in which the query throws counts as having no touch screen.
                   return 0;
               }
           }) != 0;
#else
    return false;
#endif
}

} // namespace engine
