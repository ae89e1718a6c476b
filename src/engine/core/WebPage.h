#pragma once
// The page around the game when it runs in a web browser (web/shell.html). Elsewhere these do
// nothing.
namespace engine {

class WebPage {
public:
    // The data folder changed: the page copies it to the browser's storage, so a save survives
    // closing the tab.
    static void DataChanged();
    // The run is over with this exit code (0 good, 1 failed): the page shows it to the automation
    // that started the run, or starts a player's game over at the title.
    static void RunEnded(int exitCode);
    // The browser has a touch screen (a phone, a tablet, a touch-screen laptop), as the page sees
    // it before the first touch; false outside a browser.
    static bool TouchScreen();
};

} // namespace engine
