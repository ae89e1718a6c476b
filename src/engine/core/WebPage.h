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
};

} // namespace engine
