// wk_models_gen: writes every 3D asset of the game (templates, materials, textures, track scenes) into the
// asset folder. Deterministic: the same sources give the same bytes.
#include "tools/models/AssetOutput.h"
#include "tools/models/SharedContent.h"
#include "tools/models/TrackContent.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::filesystem::path tracks, out, stamp;
    bool list = false;
};

// Fails on an unknown option, on an option without its value, and when --tracks or --out is
// missing. --list is handled first because it alone takes no value.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") {
            o.list = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        if (a == "--tracks")
            o.tracks = argv[++i];
        else if (a == "--out")
            o.out = argv[++i];
        else if (a == "--stamp")
            o.stamp = argv[++i];
        else
            return false;
    }
    return !o.tracks.empty() && !o.out.empty();
}

} // namespace

// Returns 2 for bad arguments, 1 when generation fails and 0 on success.
int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: wk_models_gen --tracks DIR --out DIR [--stamp FILE] [--list]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(options.tracks))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory iteration has no specified order; sorting fixes the order of the tracks, and
        // with it which error is reported first.
        std::sort(files.begin(), files.end());
        // All definitions are loaded before any content is generated, so a faulty one stops the
        // run early.
        std::vector<models::TrackDefinition> tracks;
        for (const auto& f : files)
            tracks.push_back(models::LoadTrackDefinition(f));

        models::AssetOutput output(options.out);
        models::GenerateSharedContent(output);
        // Tracks are independent: one thread each.
        std::vector<std::exception_ptr> errors(tracks.size());
        std::vector<std::thread> threads;
        // The index is captured by value because the loop goes on changing it; everything else is
        // shared by reference and must outlive the threads.
        for (std::size_t i = 0; i < tracks.size(); ++i)
            threads.emplace_back([&, i] {
                try {
                    models::GenerateTrack(tracks[i], output);
                } catch (...) {
                    // An exception escaping a thread would end the process, so it is carried over
                    // to the main thread. Each thread writes only its own slot, which needs no
                    // lock.
                    errors[i] = std::current_exception();
                }
            });
        // All threads are joined before any error is rethrown, since destroying a running
        // std::thread terminates the program.
        for (std::thread& t : threads)
            t.join();
        // If several tracks fail, only the first in sorted order is reported.
        for (const auto& e : errors)
            if (e) std::rethrow_exception(e);

        std::uintmax_t total = 0;
        for (const auto& w : output.written()) {
            total += w.bytes;
            if (options.list) std::printf("%10ju  %s\n", w.bytes, w.file.c_str());
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("wk_models_gen: %zu files, %.1f MB, %zu tracks, %.2f s\n", output.written().size(),
                    static_cast<double>(total) / 1e6, tracks.size(), seconds);
        // Written last, so a run that failed above never touches the stamp.
        if (!options.stamp.empty()) {
            std::ofstream stamp(options.stamp);
            stamp << "models\n";
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wk_models_gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
