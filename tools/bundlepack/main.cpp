// Packs the authored content into scrambled bundles and their catalog:
//   snake_bundlepack <content folder> <output folder> <application identifier>
#include <cstdio>
#include <string>

#include "engine/content/BundleBuilder.h"
#include "engine/content/EncryptedBundleUtils.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: snake_bundlepack <content folder> <output folder> <application identifier>\n");
        return 2;
    }
    std::string error;
    if (!engine::BundleBuilder::Build(argv[1], argv[2], engine::EncryptedBundleUtils::Pad(argv[3]), error)) {
        std::fprintf(stderr, "snake_bundlepack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
