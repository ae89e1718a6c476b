#include "engine/core/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void WebPage::DataChanged() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.murkholdDataChanged) Module.murkholdDataChanged();
    });
#endif
}

void WebPage::RunEnded([[maybe_unused]] int exitCode) {
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.murkholdRunEnded) Module.murkholdRunEnded($0);
        },
        exitCode);
#endif
}

} // namespace engine
