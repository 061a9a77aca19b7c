#pragma once

namespace nuvra {

// Makes the module's pictures, sounds and fonts readable under ":/assets/" (for example
// ":/assets/icon_close.svg", ":/assets/audio/audio-countdown.mp3"). The resources are compiled
// into the static library nuvra_assets; a linker may leave out their registration when nothing
// refers to it, so the module calls this at start-up, before the first lookup. Calling it again
// is harmless.
void initAssets();

// Registers the nine upright Montserrat weights (100 to 900) with the application's font
// database, so the family "Montserrat" resolves to the module's own font. Needs a
// QGuiApplication. Registers each file once per application, however often it is called (a host
// may open the module more than once); waits for a registration that startLoadingModuleFonts()
// began. Returns false if any file could not be registered.
bool loadModuleFonts();

// Begins the same registration on a worker thread and returns at once, so that a start-up can go
// on while the font database reads the files (the worker also loads Qt's image format plugins,
// which the first picture would otherwise load). Whoever draws text calls loadModuleFonts() first.
void startLoadingModuleFonts();

// For the start-up benchmark: how long the worker took, and how long callers of
// loadModuleFonts() waited for it.
struct ModuleFontsTiming {
    double registerMs = 0;
    double waitedMs = 0;
};
ModuleFontsTiming moduleFontsTiming();

} // namespace nuvra
