// The shell on SDL2: window, event pump, real-time loop; and the headless loop with an offscreen
// target and a simulated clock.
#include <SDL.h>

#include <algorithm>

#include "engine/run/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/run/FrameDriver.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/input/TextInput.h"
#include "engine/run/WindowState.h"
#include "engine/sdl/SdlEventRouter.h"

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

bool Application::headless() const {
    return mImpl->settings.headless;
}
int Application::framesRun() const {
    return mImpl->frames;
}
Renderer* Application::renderer() const {
    return mImpl->renderer.get();
}
bool Application::fullscreen() const {
    return mImpl->fullscreen;
}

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
    // A touch screen (not a touch pad) puts the on-screen controls up before the first touch.
    bool touchScreen = false;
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
    Engine& engine = Engine::Current();
    const ApplicationSettings& s = m.settings;
    bool lastFrame = false;
    if (driver && !driver->Begin()) {
        // The script asked for no frames; a requested screenshot still needs one.
        if (s.finalScreenshot.empty()) return true;
        lastFrame = true;
        driver = nullptr;
    }

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool wasHidden = false;
    bool screenshotOk = true;
    while (!engine.QuitRequested()) {
        float dt = HeadlessFrameTime;
        if (!s.headless) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                m.Route(e, *this);
            if (engine.QuitRequested()) break;
            if (m.Hidden()) {
                // Nothing runs while nobody can see the game; wait for the window to come back.
                wasHidden = true;
                if (SDL_WaitEventTimeout(&e, 200)) m.Route(e, *this);
                continue;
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
            m.SyncTextInput();
            m.UpdateSizes();
        }
        Keyboard::NewFrame();
        Gamepad::NewFrame();
        m.renderer->Clear(Color::black());
        engine.Frame(dt);
        ++m.frames;
        PointerInput::Clear(); // events nobody took this frame

        bool more = !lastFrame && !engine.QuitRequested() && !(s.maxFrames > 0 && m.frames >= s.maxFrames);
        if (more && driver) more = driver->AfterFrame(dt);
        if (!more) {
            if (!s.finalScreenshot.empty()) screenshotOk = m.renderer->SaveScreenshot(s.finalScreenshot);
            m.renderer->Present();
            break;
        }
        m.renderer->Present();
        if (!s.headless && m.limitFrameRate) {
            double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(frequency);
            double budget = 1.0 / 60.0;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    return screenshotOk;
}

bool Application::SystemOpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogWarning("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
