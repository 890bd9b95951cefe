// snake_artgen: draws every sprite of the game into <out>/sprites with a manifest.json, and the
// desktop icon into <out>/icons.
//   snake_artgen <out> [--sheet contact_sheet.png [--cell 128] [--cols 12] [--match text]] [--only
//   group,group]

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "AppIcon.h"
#include "Groups.h"
#include "SpriteWriter.h"
#include "Text.h"

namespace {

// Returns 2 for a wrong command line so that callers can tell it from 1, which main returns when
// the work itself fails.
int usage() {
    std::fprintf(stderr,
                 "usage: snake_artgen <output folder> [--sheet <file.png> [--cell <px>] [--cols <n>] "
                 "[--match <text>]] [--only <group,...>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheet, only, match;
    int cell = 128, cols = 12;
    for (int i = 1; i < argc; ++i) {
        // An option takes a value only if another argument follows. As the last argument it fails
        // this test, falls through to the dash check and ends in usage.
        if (std::strcmp(argv[i], "--sheet") == 0 && i + 1 < argc) {
            sheet = argv[++i];
        } else if (std::strcmp(argv[i], "--cell") == 0 && i + 1 < argc) {
            // atoi gives 0 for text that isn't a number, so such a value becomes the minimum of
            // 32.
            cell = std::max(32, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--cols") == 0 && i + 1 < argc) {
            cols = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--match") == 0 && i + 1 < argc) {
            match = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            // Commas at both ends let a group be found as a whole name: "ui,food" becomes
            // ",ui,food,", which contains ",ui,", while "head" doesn't select "heads".
            only = "," + std::string(argv[++i]) + ",";
        } else if (argv[i][0] == '-') {
            return usage();
        } else if (outDir.empty()) {
            outDir = argv[i];
        } else {
            return usage();
        }
    }
    if (outDir.empty()) return usage();

    const std::string folder = outDir + "/sprites";
    std::error_code ec;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: TTF_Init failed: %s\n", TTF_GetError());
        return 1;
    }

    auto start = std::chrono::steady_clock::now();
    int failures = 0;
    size_t count = 0;
    {
        // This block ends before TTF_Quit so that text closes its fonts while SDL_ttf is still
        // running.
        art::SpriteWriter out(folder, !sheet.empty());
        art::Text text;
        // Only a warning: the missing font doesn't count as a failure by itself, and the passes
        // still run.
        if (!text.ok()) std::fprintf(stderr, "artgen: font missing, letters and labels will be blank\n");

        const std::pair<const char*, std::function<void()>> passes[] = {
            {"body", [&] { art::drawBodySprites(out); }},
            {"faces", [&] { art::drawFaceSprites(out); }},
            {"heads", [&] { art::drawHeadSprites(out); }},
            {"food", [&] { art::drawFoodSprites(out); }},
            {"pickups", [&] { art::drawPickupSprites(out, text); }},
            {"field", [&] { art::drawFieldSprites(out); }},
            {"letters", [&] { art::drawLetterSprites(out, text); }},
            {"ui", [&] { art::drawUiSprites(out, text); }},
            {"icons", [&] { art::drawIconSprites(out, text); }},
            {"logo", [&] { art::drawLogoSprites(out, text); }},
        };
        for (const auto& [name, run] : passes) {
            // An unknown name in --only matches no pass and is skipped silently.
            if (!only.empty() && only.find("," + std::string(name) + ",") == std::string::npos) continue;
            run();
        }
        // Previews need a sheet to appear on and are left out when only some groups are drawn.
        if (!sheet.empty() && only.empty()) art::drawScenePreviews(out, text);
        // The app icons aren't in the pass table, so --only is checked for them separately.
        if ((only.empty() || only.find(",appicon,") != std::string::npos) &&
            !art::writeAppIcons(outDir + "/icons"))
            ++failures;
        // The manifest and sheet come after the passes, once the sprites have been added.
        if (!out.writeManifest()) ++failures;
        if (!sheet.empty() && !out.writeSheet(sheet, cell, cols, match)) ++failures;
        failures += out.failures();
        // Copied out because the writer is destroyed at the end of the block.
        count = out.count();
    }
    TTF_Quit();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu sprites in %.2f s%s\n", count, secs, failures ? " (with failures)" : "");
    return failures ? 1 : 0;
}
