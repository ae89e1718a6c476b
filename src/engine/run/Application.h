#pragma once
// The application shell: the game window (resizable, high-DPI aware, vsync, fullscreen on F11 and
// Alt+Enter) or, headless, an offscreen target with a simulated clock; input from mouse, fingers,
// keyboard and game controllers; sound; and the real-time loop that runs one engine frame per drawn
// frame. While the window is minimised or hidden no frames run, so game time stands still.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace engine {

class FrameDriver;
class Renderer;

struct ApplicationSettings {
    bool headless = false; // no window, no audio device, fixed frame delta
    int width = 1280;      // window (or offscreen target) size in pixels
    int height = 720;
    std::string title = "murkhold";
    bool vsync = true;
    int audioChannels = AudioDevice::DefaultChannels;
    int maxFrames = 0;                     // run this many frames, then stop; 0: no limit
    std::filesystem::path finalScreenshot; // a PNG of the last frame, when set
    // Remembers the window's size, place and fullscreen state between windowed runs (WindowState);
    // empty: nothing is remembered. A size given on the command line wins over the remembered one.
    std::filesystem::path windowStateFile;
    bool sizeGiven = false;
};

class Application {
public:
    static constexpr float HeadlessFrameTime = 1.0f / 60.0f;
    // Longer frames (a breakpoint, a stalled disk) count as this much, so the game never leaps.
    static constexpr float MaxFrameTime = 0.1f;

    explicit Application(ApplicationSettings settings);
    // Closes everything cleanly: the scene's objects, the sound, the window.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates the window (or the offscreen target), its renderer, input and sound. False with a log
    // line when the window or the renderer cannot be made.
    bool Open();
    // Runs frames until the window is closed, the game asks to quit (Engine::RequestQuit), the frame
    // limit is reached or the driver ends the run. False when the final screenshot failed.
    bool Run(FrameDriver* driver = nullptr);
    // In the web browser Run does not return (the page's animation frames run the frames); the end
    // of the run calls this instead, with what Run would have returned. Elsewhere it is not called.
    void SetEndOfRun(std::function<void(bool ok)> handler);

    bool headless() const;
    int framesRun() const;
    Renderer* renderer() const;
    void ToggleFullscreen();
    bool fullscreen() const;

    // Opens a web address in the system browser. Only http and https addresses are opened; anything
    // else is refused with a log line. Headless runs only log the address.
    static bool OpenURL(std::string_view url);
    static bool IsWebAddress(std::string_view url);
    // Replaces the system browser (tests; headless runs); an empty function restores it.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    // The system browser (SDL).
    static bool SystemOpenURL(const std::string& url);
    static inline bool sLogUrlsOnly = false; // headless runs
};

} // namespace engine
