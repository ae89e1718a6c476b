// The shell on SDL2: window, event pump, real-time loop; and the headless loop with an offscreen
// target and a simulated clock.
#include <SDL.h>

#include <algorithm>
#include <functional>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WebPage.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TextInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/run/Application.h"
#include "engine/run/FrameDriver.h"
#include "engine/run/WindowState.h"
#include "engine/sdl/SdlEventRouter.h"

#ifdef __EMSCRIPTEN__
// What the page (and the browser smoke test driving it) may ask the game: the scene on show, and
// where an object of the interface is, to touch it.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* murkhold_scene() { return engine::SceneManager::ActiveSceneName().c_str(); }
// "X Y" in pixels from the canvas' top-left corner, or "" when NAME is not on the screen.
EMSCRIPTEN_KEEPALIVE const char* murkhold_locate(const char* name) {
    static std::string answer;
    answer.clear();
    engine::GameObject* obj = engine::GameObject::Find(name);
    if (auto point = obj ? engine::PointerInput::Locate(*obj) : std::nullopt)
        answer = std::to_string(point->x) + " " + std::to_string(engine::Screen::height() - point->y);
    return answer.c_str();
}
// Whether the game wants its touch controls on the screen (a touch screen, or a finger last).
EMSCRIPTEN_KEEPALIVE int murkhold_touch_controls() {
    return engine::InputDevices::TouchControlsWanted() ? 1 : 0;
}
// "X Y" of the world position of the first object tagged TAG, or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* murkhold_tagged_position(const char* tag) {
    static std::string answer;
    answer.clear();
    if (engine::GameObject* obj = engine::GameObject::FindWithTag(tag)) {
        engine::Vector3 p = obj->transform().position();
        answer = std::to_string(p.x) + " " + std::to_string(p.y);
    }
    return answer.c_str();
}
}
#endif

namespace engine {

struct Application::Impl {
    ApplicationSettings settings;
    bool opened = false;
    bool sdlStarted = false;
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SdlEventRouter> router;
    bool fullscreen = false;
    bool limitFrameRate = false; // no vsync: pace frames ourselves
    bool textInput = false;
    int frames = 0;
    // The loop's state between frames.
    FrameDriver* driver = nullptr;
    bool lastFrame = false;
    Uint64 frequency = 1;
    Uint64 last = 0;
    bool wasHidden = false;
    bool screenshotOk = true;
    std::function<void(bool)> endOfRun;

    WindowState windowed; // the window's size and place when it is not fullscreen

    // Notes the window's size and place, unless it is fullscreen (those are the screen's) or
    // minimised (some systems move it far off screen then).
    void NoteWindowed() {
        if (fullscreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)) return;
        SDL_GetWindowSize(window, &windowed.width, &windowed.height);
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        windowed.placed = true;
    }
    static std::vector<WindowState::Area> Displays() {
        std::vector<WindowState::Area> areas;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r{};
            if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
                areas.push_back({r.x, r.y, r.w, r.h});
        }
        return areas;
    }
    void SaveWindowState() {
        if (!window || settings.windowStateFile.empty()) return;
        NoteWindowed();
        windowed.fullscreen = fullscreen;
        std::string error;
        if (!windowed.Save(settings.windowStateFile, &error))
            Debug::LogWarning("cannot remember the window: " + error);
    }

    void UpdateSizes() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        int ow = renderer->width(), oh = renderer->height();
        if (ow <= 0 || oh <= 0) return;
        Screen::SetSize(ow, oh);
        router->SetSizes(ww, wh, ow, oh);
    }
    bool Hidden() const {
        return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    }
    // Handles one event; true when it asked for the fullscreen toggle.
    void Route(const SDL_Event& e, Application& app) {
        switch (router->Handle(e)) {
        case SdlEventRouter::Action::Quit:
            Engine::Current().RequestQuit();
            break;
        case SdlEventRouter::Action::ToggleFullscreen:
            app.ToggleFullscreen();
            break;
        case SdlEventRouter::Action::Resized:
            UpdateSizes();
            break;
        default:
            break;
        }
    }
    void SyncTextInput() {
        if (TextInput::active() == textInput) return;
        textInput = TextInput::active();
        if (textInput)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // One pass of the real-time loop (or one simulated frame headless); false when the run is over.
    bool Step(Application& app) {
        Engine& engine = Engine::Current();
        const ApplicationSettings& s = settings;
        if (engine.QuitRequested()) return false;
        float dt = HeadlessFrameTime;
        if (!s.headless) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                Route(e, app);
            if (engine.QuitRequested()) return false;
            if (Hidden()) {
                // Nothing runs while nobody can see the game; wait for the window to come back.
                wasHidden = true;
#ifndef __EMSCRIPTEN__ // the browser stops calling a hidden page by itself
                if (SDL_WaitEventTimeout(&e, 200)) Route(e, app);
#endif
                return true;
            }
            Uint64 now = SDL_GetPerformanceCounter();
            if (wasHidden) {
                wasHidden = false;
                last = now - frequency / 60; // the time away does not count
            }
            dt = std::clamp(
                static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency)), 0.0f,
                MaxFrameTime);
            last = now;
            SyncTextInput();
            UpdateSizes();
        }
        Keyboard::NewFrame();
        Gamepad::NewFrame();
        renderer->Clear(Color::black());
        engine.Frame(dt);
        ++frames;
        PointerInput::Clear(); // events nobody took this frame

        bool more = !lastFrame && !engine.QuitRequested() && !(s.maxFrames > 0 && frames >= s.maxFrames);
        if (more && driver) more = driver->AfterFrame(dt);
        if (!more) {
            if (!s.finalScreenshot.empty()) screenshotOk = renderer->SaveScreenshot(s.finalScreenshot);
            renderer->Present();
            return false;
        }
        renderer->Present();
#ifndef __EMSCRIPTEN__ // the browser paces its animation frames
        if (!s.headless && limitFrameRate) {
            double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(frequency);
            double budget = 1.0 / 60.0;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
#endif
        return true;
    }
};

Application::Application(ApplicationSettings settings) : mImpl(std::make_unique<Impl>()) {
    mImpl->settings = std::move(settings);
}

Application::~Application() {
    Impl& m = *mImpl;
    m.SaveWindowState();
    if (m.opened) {
        // Objects first: their sources stop their sounds while the device is still there.
        Engine::Current().Reset();
        Engine::Current().audio().Close();
        PointerInput::Clear();
        Keyboard::Reset();
        TextInput::Stop();
    }
    if (Renderer::Current() == m.renderer.get()) Renderer::SetCurrent(nullptr);
    m.renderer.reset();
    m.router.reset();
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.sdlStarted) SDL_Quit();
    sLogUrlsOnly = false;
}

bool Application::headless() const { return mImpl->settings.headless; }
int Application::framesRun() const { return mImpl->frames; }
Renderer* Application::renderer() const { return mImpl->renderer.get(); }
bool Application::fullscreen() const { return mImpl->fullscreen; }

void Application::ToggleFullscreen() {
    Impl& m = *mImpl;
    if (!m.window) return;
    bool on = !m.fullscreen;
    if (on) m.NoteWindowed();
    if (SDL_SetWindowFullscreen(m.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    m.fullscreen = on;
    m.UpdateSizes();
}

bool Application::Open() {
    Impl& m = *mImpl;
    const ApplicationSettings& s = m.settings;
    if (s.headless) {
        m.renderer = Renderer::CreateOffscreen(s.width, s.height);
        if (!m.renderer) return false;
        Renderer::SetCurrent(m.renderer.get());
        Screen::SetSize(s.width, s.height);
        Engine::Current().audio().OpenSilent(s.audioChannels);
        sLogUrlsOnly = true;
        m.opened = true;
        return true;
    }

    // Fingers are routed as fingers; SDL's mouse copies of them (and touch copies of the mouse) would
    // be second pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Debug::LogError(std::string("cannot start the video system: ") + SDL_GetError());
        return false;
    }
    m.sdlStarted = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::LogWarning(std::string("game controllers unavailable: ") + SDL_GetError());
    // The window as the player left it last time, made to fit the displays there are now.
    m.windowed.width = s.width;
    m.windowed.height = s.height;
    bool startFullscreen = false;
    if (auto remembered = s.windowStateFile.empty() ? std::nullopt : WindowState::Load(s.windowStateFile)) {
        WindowState fitted = remembered->FitTo(Impl::Displays());
        if (!s.sizeGiven) {
            m.windowed.width = fitted.width;
            m.windowed.height = fitted.height;
            startFullscreen = fitted.fullscreen;
        }
        m.windowed.placed = fitted.placed;
        m.windowed.x = fitted.x;
        m.windowed.y = fitted.y;
    }
    const int x = m.windowed.placed ? m.windowed.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = m.windowed.placed ? m.windowed.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    m.window = SDL_CreateWindow(s.title.c_str(), x, y, m.windowed.width, m.windowed.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) {
        Debug::LogError(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    m.renderer = Renderer::CreateForWindow(m.window, s.vsync);
    if (!m.renderer) return false;
    Renderer::SetCurrent(m.renderer.get());
    SDL_RendererInfo info{};
    SDL_Renderer* sdlRenderer = SDL_GetRenderer(m.window);
    m.limitFrameRate = !sdlRenderer || SDL_GetRendererInfo(sdlRenderer, &info) != 0 ||
                       !(info.flags & SDL_RENDERER_PRESENTVSYNC);
    m.router = std::make_unique<SdlEventRouter>();
    // A touch screen (not a touch pad) puts the on-screen controls up before the first touch. In
    // the browser SDL learns of one only with that touch; the page knows at once.
    bool touchScreen = WebPage::TouchScreen();
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        touchScreen = touchScreen || SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT;
    InputDevices::touchScreen(touchScreen);
    m.UpdateSizes();
    SDL_StopTextInput(); // SDL starts it on desktops; the input fields ask for it
    m.textInput = false;
    Engine::Current().audio().Open(s.audioChannels);
    m.opened = true;
    if (startFullscreen) ToggleFullscreen();
    return true;
}

bool Application::Run(FrameDriver* driver) {
    Impl& m = *mImpl;
    if (!m.opened) return false;
    const ApplicationSettings& s = m.settings;
    m.driver = driver;
    m.lastFrame = false;
    if (driver && !driver->Begin()) {
        // The script asked for no frames; a requested screenshot still needs one.
        if (s.finalScreenshot.empty()) return true;
        m.lastFrame = true;
        m.driver = nullptr;
    }
    m.frequency = SDL_GetPerformanceFrequency();
    m.last = SDL_GetPerformanceCounter();
    m.wasHidden = false;
    m.screenshotOk = true;
#ifdef __EMSCRIPTEN__
    if (!s.headless) {
        // The browser owns the loop: it calls one frame per animation frame, and this call does
        // not return (the rest of the run happens in those calls; the end reports through
        // SetEndOfRun).
        emscripten_set_main_loop_arg(
            [](void* arg) {
                auto* app = static_cast<Application*>(arg);
                if (app->mImpl->Step(*app)) return;
                emscripten_cancel_main_loop();
                if (app->mImpl->endOfRun) app->mImpl->endOfRun(app->mImpl->screenshotOk);
            },
            this, 0, true);
    }
#endif
    while (m.Step(*this)) {
    }
    return m.screenshotOk;
}

void Application::SetEndOfRun(std::function<void(bool)> handler) { mImpl->endOfRun = std::move(handler); }

bool Application::SystemOpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogWarning("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
