// wk_media_gen: makes the game's sounds, music, interface atlas and font copy.
//   wk_media_gen --out DIR --manifest FILE --font FILE [--only audio|images]
//   wk_media_gen --icon FILE --font FILE     (the desktop icon alone, a 256-pixel PNG)
// Every output is a pure function of the sources: running it twice gives the same bytes.
#include "tools/media/AudioOutput.h"
#include "tools/media/ImageOutput.h"
#include "tools/media/Manifest.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::filesystem::path out, manifest, font, icon;
    std::string only;
};

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--out")
            options.out = argv[i + 1];
        else if (flag == "--manifest")
            options.manifest = argv[i + 1];
        else if (flag == "--font")
            options.font = argv[i + 1];
        else if (flag == "--icon")
            options.icon = argv[i + 1];
        else if (flag == "--only")
            options.only = argv[i + 1];
        else
            throw std::runtime_error("unknown option " + flag);
    }
    if (!options.icon.empty() && !options.font.empty()) return options;
    if (options.out.empty() || options.manifest.empty() || options.font.empty())
        throw std::runtime_error(
            "usage: wk_media_gen --out DIR --manifest FILE --font FILE [--only audio|images]\n"
            "       wk_media_gen --icon FILE --font FILE");
    if (!options.only.empty() && options.only != "audio" && options.only != "images")
        throw std::runtime_error("--only takes audio or images");
    return options;
}

// The stamp lists what was made, so a build log or a report can show it.
void WriteStamp(const std::filesystem::path& root, const std::vector<std::filesystem::path>& files) {
    std::ofstream stamp(root / "media.stamp", std::ios::binary | std::ios::trunc);
    stamp << "# Files written by wk_media_gen: size in bytes, path below the asset root\n";
    for (const auto& file : files)
        stamp << std::filesystem::file_size(root / file) << ' ' << file.string() << '\n';
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options options = Parse(argc, argv);
        if (!options.icon.empty()) {
            media::WriteIcon(options.icon, options.font);
            return 0;
        }
        const auto start = std::chrono::steady_clock::now();
        const media::Manifest manifest = media::Manifest::Load(options.manifest);
        std::vector<std::filesystem::path> files;
        if (options.only != "images") {
            auto audio = media::WriteAudio(manifest, options.out);
            files.insert(files.end(), audio.begin(), audio.end());
        }
        if (options.only != "audio") {
            auto images = media::WriteImages(manifest, options.out, options.font);
            files.insert(files.end(), images.begin(), images.end());
        }
        if (options.only.empty()) WriteStamp(options.out, files);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("wk_media_gen: %zu files in %.2f s\n", files.size(), took.count());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "wk_media_gen: %s\n", error.what());
        return 1;
    }
}
